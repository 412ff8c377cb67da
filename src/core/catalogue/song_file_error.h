#pragma once

#include <stdexcept>
#include <string>

namespace melovia::catalogue {

// A song file that cannot be read or whose header is malformed. what() is the user's
// message (UTF-8), e.g. 'three' is not a valid integer value for field 'LangCount'.
class SongFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace melovia::catalogue
