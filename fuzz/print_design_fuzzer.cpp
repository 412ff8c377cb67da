// The print design file on arbitrary bytes after "TPF0": read, written again, read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/output/print_design.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.starts_with("TPF0")) {
        bytes.insert(0, "TPF0");
    }
    // Both designs start from blank(), so whatever a stream leaves unset has the same value in
    // each and cannot make the comparison fail.
    auto design = melovia::output::PrintDesign::blank();
    try {
        melovia::stream::loadObjectFromStream(design, bytes, [](const std::string&) {});
    } catch (const melovia::stream::StreamError&) {
        // Rejected input is a normal outcome; the round trip is asked only of designs that loaded.
        return 0;
    }
    const std::string saved = melovia::stream::saveObjectToStream(design, false);
    auto again = melovia::output::PrintDesign::blank();
    // Outside any try block on purpose: an exception here escapes and counts as a crash, since a
    // saved design has to load.
    melovia::stream::loadObjectFromStream(again, saved, [](const std::string&) {});
    // Compares the designs rather than the bytes, because the input may spell the same design
    // differently from the writer.
    if (!(again == design)) {
        std::abort();
    }
    (void)melovia::output::expandAutoText(design.footerRight, u"1.1.2026", u"Page # of #", 2, 5);
    return 0;
}
