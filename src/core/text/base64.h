#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melovia::text {

// RFC 4648, standard alphabet, padded, no line breaks.
std::string base64Encode(std::string_view bytes);

// Decodes groups of four characters; one or two trailing "=" shorten the result. The input
// must already be free of blanks and line breaks. Nothing when its length is not a multiple
// of four. Characters outside the alphabet are not checked and count as zero bits.
std::optional<std::string> base64Decode(std::string_view encoded);

} // namespace melovia::text
