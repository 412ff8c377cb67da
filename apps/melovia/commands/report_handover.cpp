// melovia export ... and melovia print ...: run by the report program next to
// this one.

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "command_registry.h"
#include "core/text/unicode_conversion.h"
#include "path_argument.h"
#include "platform/process_info.h"
#include "platform/program_handover.h"
#include "report_commands.h"

namespace melovia::cli {
namespace {

// The arguments were checked here already; the report program reads them the
// same way.
std::function<int(CommandContext&)> handedOver(const std::string& name) {
    return [name](CommandContext& context) {
        const auto folder = text::utf16ToFileNameBytes(platform::programDir());
        const std::filesystem::path program = std::filesystem::path(folder) / reportProgramName;
        std::vector<std::string> arguments{name};
        arguments.insert(arguments.end(), context.rawArguments.begin(), context.rawArguments.end());
        context.out.flush();
        std::error_code error;
        const int exitCode = platform::handOverToProgram(program, arguments, error);
        if (error) {
            return fail(context.err,
                        "cannot start " + quotedPath(program) + ": " + error.message());
        }
        return exitCode;
    };
}

const CommandRegistration exportRegistration{"export", exportCommand(handedOver("export"))};
const CommandRegistration printRegistration{"print", printCommand(handedOver("print"))};

} // namespace
} // namespace melovia::cli
