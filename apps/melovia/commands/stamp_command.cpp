// melovia stamp FILE: the file's size and modification time as SIZE:MTIME, to
// pass back to `melovia set --if-unchanged` so that a script never overwrites
// someone else's edit.

#include <ostream>

#include "command_registry.h"
#include "core/catalogue/file_stamp.h"
#include "path_argument.h"

namespace melovia::cli {
namespace {

int runStamp(CommandContext& context) {
    const std::string& file = context.arguments.positional[0];
    const auto stamp = catalogue::readFileStamp(pathOf(file));
    if (!stamp) {
        return fail(context.err, quotedName(file) + " is no readable regular file");
    }
    context.out << catalogue::formatFileStamp(*stamp) << '\n';
    return exitSuccess;
}

const CommandRegistration registration{"stamp",
                                       {"FILE",
                                        "the file's size and modification time "
                                        "as SIZE:MTIME, for set --if-unchanged",
                                        {},
                                        1,
                                        1,
                                        runStamp}};

} // namespace
} // namespace melovia::cli
