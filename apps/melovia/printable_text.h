#pragma once

#include <string>
#include <string_view>

namespace melovia::cli {

// Text from files and arguments as it may reach a terminal: control characters (CR, LF, ESC,
// the C1 range) and bytes that are not UTF-8 are shown escaped ("\r", "\x1b", "\u0085"), so
// a song cannot move the cursor or recolour the screen through an error message.
std::string printable(std::string_view utf8);

} // namespace melovia::cli
