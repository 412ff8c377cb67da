#pragma once

// The library's whole boundary: three functions, exported undecorated by name (and on
// Windows by ordinal through Melovia.def, with the Windows API calling convention).

#include <cstdint>

#if defined(_WIN32)
#define MELOVIA_CALL __stdcall
#define MELOVIA_EXPORT
#else
#define MELOVIA_CALL
#define MELOVIA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Opens the song overview modally over the caller's active window; returns once it has
// been closed and destroyed. The argument is the host's and is not used.
MELOVIA_EXPORT void MELOVIA_CALL ExecutePlugIn(std::int32_t hostValue);

// A stable identifier of the window class; creates no window.
MELOVIA_EXPORT const void* MELOVIA_CALL GetForm();

// The plug-in interface this library speaks: 4.
MELOVIA_EXPORT std::int32_t MELOVIA_CALL GetInterfaceVersion();
}
