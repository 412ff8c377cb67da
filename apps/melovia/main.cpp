/*
 * Turns the command line into one command run and its exit status. main answers the help words
 * itself and looks up any other first argument in CommandRegistry. runCommand then parses the
 * options, answers a help request, checks the number of positionals and calls the command's run
 * function.
 */
#include <iostream>

#include "command_registry.h"
#include "platform/file_replace_system.h"
#include "printable_text.h"

namespace {

using namespace melovia::cli;

int generalUsageError(const std::string& message) {
    std::cerr << "melovia: " << message << '\n';
    writeToolHelp(std::cerr);
    return exitUsage;
}

// "melovia help [COMMAND]", "melovia --help", "melovia -h".
int help(const std::vector<std::string>& rest) {
    if (rest.empty()) {
        writeToolHelp(std::cout);
        return exitSuccess;
    }
    const Command* command = CommandRegistry::instance().find(rest.front());
    if (command == nullptr || rest.size() > 1) {
        return generalUsageError("no command '" + printable(rest.front()) + "'");
    }
    writeCommandHelp(std::cout, rest.front(), *command);
    return exitSuccess;
}

int runCommand(const std::string& name, const Command& command, std::vector<std::string> rest,
               const char* programPath) {
    CommandContext context{
        {}, std::cout, std::cerr, std::cin, programPath, rest, usageLine(name, command)};
    if (command.hostArguments) {
        // The host's own options ("/KVAppData", "-KVAppData") are not ours to
        // judge.
        context.arguments.helpAsked = rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h");
        context.arguments.positional = std::move(rest);
    } else {
        ParseResult parsed = parseArguments(rest, command.options);
        if (!parsed.arguments) {
            return usageError(context, printable(parsed.problem));
        }
        context.arguments = std::move(*parsed.arguments);
    }
    // Answered before the count check, so that "melovia set --help" works without the two
    // positionals that set needs.
    if (context.arguments.helpAsked) {
        writeCommandHelp(std::cout, name, command);
        return exitSuccess;
    }
    const std::size_t count = context.arguments.positional.size();
    if (count < command.minPositional || count > command.maxPositional) {
        return usageError(context, count < command.minPositional ? "too few arguments"
                                                                 : "too many arguments");
    }
    // Last stop for exceptions a command does not handle itself; the exit status is the command's
    // own failureExit, so commands can differ in it.
    try {
        return command.run(context);
    } catch (const std::exception& error) {
        fail(std::cerr, printable(error.what()));
        return command.failureExit;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the first input or output on the standard streams.
    std::ios::sync_with_stdio(false);
    melovia::platform::installFileReplaceSystem();
    if (argc < 2) {
        return generalUsageError("no command given");
    }
    const std::string name = argv[1];
    // The argc test above guarantees that argv + 2 is not past the end; with a command name alone
    // the list is empty.
    std::vector<std::string> rest(argv + 2, argv + argc);
    if (name == "help" || name == "--help" || name == "-h") {
        return help(rest);
    }
    const Command* command = CommandRegistry::instance().find(name);
    if (command == nullptr) {
        return generalUsageError("unknown command '" + printable(name) + "'");
    }
    return runCommand(name, *command, std::move(rest), argv[0]);
}
