#pragma once

#include "core/catalogue/song_record.h"

namespace melovia::catalogue {

// Title, authors and the copyright texts: a change of one of them means the copyright has to
// be checked again, so the song's "SongQACopyright" goes back to 0.
bool clearsCopyrightCheck(SongColumn column);

} // namespace melovia::catalogue
