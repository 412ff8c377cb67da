#pragma once

#include "core/stream/streamable.h"

namespace melovia::stream {

// The names of the colour type ("clBlack", "clDefault", ...), which a colour property may
// hold instead of its number.
const IdentifierTable& colourIdentifiers();

} // namespace melovia::stream
