#pragma once

#include <cstdint>

class QWidget;

namespace melovia::plugin {

// Makes `host`, the active native window of a host that is no Qt program, own the overview
// while it is shown, and disables it meanwhile, as Windows does with a modal dialog's owner.
// Does nothing where windows have no native owners (the platform layer's calls do nothing
// there).
void ownByNativeWindow(QWidget& overview, std::uintptr_t host);

} // namespace melovia::plugin
