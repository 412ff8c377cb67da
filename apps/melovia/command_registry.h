#pragma once

#include <functional>
#include <iosfwd>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "argument_parser.h"

namespace melovia::cli {

// Exit codes shared by every sub-command.
inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;
// "search" and "duplicates" found nothing (as grep), and exit with exitUsage on
// any error.
inline constexpr int exitNoMatch = 1;
inline constexpr int exitSearchError = 2;

inline constexpr std::size_t anyNumber = std::numeric_limits<std::size_t>::max();

struct CommandContext {
    ParsedArguments arguments;
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
    std::string programPath;               // argv[0], for commands that need the tool's own folder
    std::vector<std::string> rawArguments; // after the sub-command's name, as given
    std::string usage;                     // "melovia NAME ...", for a usage error of the command
};

struct Command {
    std::string_view arguments; // the usage line after the name, options left
                                // out: "FOLDER WORD..."
    std::string_view summary;   // one line for "melovia help"
    std::vector<OptionSpec> options;
    std::size_t minPositional = 0;
    std::size_t maxPositional = anyNumber;
    std::function<int(CommandContext&)> run;
    std::string_view details = {}; // more lines for the command's help
    bool hostArguments = false;    // the arguments are a host's, passed on as they are
    int failureExit = exitFailure; // the exit code of an error while the command runs
};

class CommandRegistry {
public:
    static CommandRegistry& instance();
    void add(const std::string& name, Command command);
    const Command* find(const std::string& name) const;
    const std::map<std::string, Command>& commands() const { return commands_; }

private:
    std::map<std::string, Command> commands_;
};

// Registers a sub-command at start-up: `static CommandRegistration r{"scan",
// {...}};`
struct CommandRegistration {
    CommandRegistration(const std::string& name, Command command);
};

// "melovia scan FOLDER [--json]".
std::string usageLine(const std::string& name, const Command& command);
// The usage line, the summary, the options and the details.
void writeCommandHelp(std::ostream& out, const std::string& name, const Command& command);
// Every command's usage line and what the exit codes mean.
void writeToolHelp(std::ostream& out);

// "melovia: MESSAGE" on standard error; answers exitFailure.
int fail(std::ostream& err, std::string_view message);
// "melovia: MESSAGE" and the command's usage on standard error; answers
// exitUsage.
int usageError(CommandContext& context, std::string_view message);

} // namespace melovia::cli
