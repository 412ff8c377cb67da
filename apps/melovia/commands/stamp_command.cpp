// melovia stamp FILE: the file's size, times and a hash of its bytes, to pass back to `melovia set
// --if-unchanged` so that a script never overwrites someone else's edit.

#include <ostream>

#include "command_registry.h"
#include "core/catalogue/file_stamp.h"
#include "path_argument.h"

namespace melovia::cli {
namespace {

int runStamp(CommandContext& context) {
    const std::string& file = context.arguments.positional[0];
    const auto stamp = catalogue::readFileStampWithContent(pathOf(file));
    if (!stamp) {
        return fail(context.err, quotedName(file) + " is no readable regular file");
    }
    context.out << catalogue::formatFileStamp(*stamp) << '\n';
    return exitSuccess;
}

const CommandRegistration registration{"stamp",
                                       {"FILE",
                                        "the file's stamp as SIZE:MTIME:CTIME:HASH, "
                                        "for set --if-unchanged",
                                        {},
                                        1,
                                        1,
                                        runStamp}};

} // namespace
} // namespace melovia::cli
