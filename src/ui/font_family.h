#pragma once

// A font family name that may outlive the plug-in. Qt keeps the families of every font it
// has matched in process-wide caches, and the host unloads the plug-in after use: a
// QStringLiteral's text lives in the plug-in's own image, so after a reload at another
// address those caches compared names in memory that was gone, and the window crashed
// while building its grid. A name copied to the heap stays valid.

#include <QString>

namespace melovia::ui {

inline QString fontFamily(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace melovia::ui
