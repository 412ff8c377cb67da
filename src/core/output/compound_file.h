#pragma once

// A compound file (the OLE2 structured storage of the binary office formats, version 3,
// 512-byte sectors) holding one stream below the root: all a workbook needs.

#include <string>
#include <string_view>

namespace melovia::output {

// The whole file. A stream shorter than the 4096-byte cutoff is padded with zero bytes to
// it, so that it lives in ordinary sectors and no mini stream is needed; readers of the
// formats stored this way stop at their own end record. Names are at most 31 UTF-16 units.
std::string buildCompoundFile(std::u16string_view streamName, std::string_view stream);

} // namespace melovia::output
