#pragma once

#include <string_view>

#include "core/environment/drive_kind.h"

namespace melovia::platform {

// The kind of the drive the path lies on (Windows: of its root "C:\" or "\\server\share\").
environment::DriveKind driveKind(std::u16string_view path);

} // namespace melovia::platform
