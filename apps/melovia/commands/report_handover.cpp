// melovia export ... and melovia print ...: run by the report program next to this one.

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "command_registry.h"
#include "core/text/unicode_conversion.h"
#include "platform/process_info.h"
#include "platform/program_handover.h"
#include "printable_text.h"
#include "report_commands.h"

namespace melovia::cli {
namespace {

Command handedOver(const std::string& name, const char* usage) {
    return {
        usage, [name](CommandContext& context) {
            const auto folder = text::utf16ToFileNameBytes(platform::programDir());
            const std::filesystem::path program = std::filesystem::path(folder) / reportProgramName;
            std::vector<std::string> arguments{name};
            arguments.insert(arguments.end(), context.arguments.begin(), context.arguments.end());
            context.out.flush();
            std::error_code error;
            const int exitCode = platform::handOverToProgram(program, arguments, error);
            if (error) {
                context.err << "melovia: cannot start " << printable(program.string()) << ": "
                            << error.message() << '\n';
                return exitFailure;
            }
            return exitCode;
        }};
}

const CommandRegistration exportRegistration{"export", handedOver("export", exportUsage)};
const CommandRegistration printRegistration{"print", handedOver("print", printUsage)};

} // namespace
} // namespace melovia::cli
