#pragma once

#include <QString>

namespace melovia::plugin {

// The folder this library was loaded from, where its Qt plug-ins are shipped beside it; empty
// where the system's Qt serves the library.
QString libraryFolder();

} // namespace melovia::plugin
