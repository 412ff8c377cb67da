// melovia stamp FILE: the file's size and modification time as SIZE:MTIME, to pass back to
// `melovia set --if-unchanged` so that a script never overwrites someone else's edit.

#include <ostream>

#include "command_registry.h"
#include "core/catalogue/file_stamp.h"
#include "core/catalogue/song_path.h"
#include "core/text/unicode_conversion.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "stamp FILE";

int runStamp(CommandContext& context) {
    if (context.arguments.size() != 1) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    const auto stamp = catalogue::readFileStampWithContent(
        catalogue::toNativePath(text::utf8ToUtf16(context.arguments[0])));
    if (!stamp) {
        context.err << "melovia: " << context.arguments[0] << " is no readable regular file\n";
        return exitFailure;
    }
    context.out << catalogue::formatFileStamp(*stamp) << '\n';
    return exitSuccess;
}

const CommandRegistration registration{"stamp", {usage, runStamp}};

} // namespace
} // namespace melovia::cli
