/*
 * Keeps a table from sub-command name to Command and derives the usage and help texts from it. The
 * table fills during static initialisation, when the CommandRegistration objects of the command
 * files call add; find and commands read it afterwards. Both help writers go through usageLine, so
 * arguments and options are described once, in the registration. fail and usageError print a
 * message and answer an exit code, which lets a command return their result directly.
 */
#include "command_registry.h"

#include <algorithm>
#include <ostream>

namespace melovia::cli {

CommandRegistry& CommandRegistry::instance() {
    // Built on the first call, so a registration in another source file can use the registry
    // whatever order static objects are initialised in.
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(const std::string& name, Command command) {
    // A second registration of a name replaces the first without a word. Two files that register
    // the same name, as for "export", belong in different programs, or initialisation order
    // decides which one stays.
    commands_[name] = std::move(command);
}

const Command* CommandRegistry::find(const std::string& name) const {
    const auto it = commands_.find(name);
    // The pointer leads into the map and stays valid while other commands are added.
    return it == commands_.end() ? nullptr : &it->second;
}

CommandRegistration::CommandRegistration(const std::string& name, Command command) {
    CommandRegistry::instance().add(name, std::move(command));
}

namespace {

std::string optionSynopsis(const OptionSpec& option) {
    std::string text(option.name);
    if (!option.valueName.empty()) {
        text += ' ';
        text += option.valueName;
    }
    return text;
}

} // namespace

std::string usageLine(const std::string& name, const Command& command) {
    std::string line = "melovia " + name;
    if (!command.arguments.empty()) {
        line += ' ';
        line += command.arguments;
    }
    for (const OptionSpec& option : command.options) {
        line += " [" + optionSynopsis(option) + ']';
    }
    return line;
}

void writeCommandHelp(std::ostream& out, const std::string& name, const Command& command) {
    out << "usage: " << usageLine(name, command) << "\n\n" << command.summary << '\n';
    if (!command.details.empty()) {
        out << '\n' << command.details << '\n';
    }
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const OptionSpec& option : command.options) {
        rows.emplace_back(optionSynopsis(option), option.help);
    }
    rows.emplace_back("-h, --help", "print this help");
    // The help texts line up two blanks after the widest synopsis. With "--lang-count N" (14
    // characters) and "-h, --help" (10) the width is 14, and the second row gets 14 - 10 + 2 = 6
    // blanks.
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    out << "\noptions:\n";
    for (const auto& [synopsis, help] : rows) {
        out << "  " << synopsis << std::string(width - synopsis.size() + 2, ' ') << help << '\n';
    }
}

void writeToolHelp(std::ostream& out) {
    out << "usage: melovia COMMAND [ARGUMENTS...]\n"
           "       melovia help [COMMAND]\n"
           "       melovia COMMAND --help\n\n"
           "commands:\n";
    for (const auto& [name, command] : CommandRegistry::instance().commands()) {
        // Cuts the leading "melovia " that usageLine puts first, which leaves "scan FOLDER
        // [--json]".
        out << "  " << usageLine(name, command).substr(std::string_view("melovia ").size())
            << "\n      " << command.summary << '\n';
    }
    out << "\n"
           "Arguments that begin with \"-\" come after \"--\". Errors go to "
           "standard error,\n"
           "each on a line that begins with \"melovia:\".\n\n"
           "exit status:\n"
           "  0  success\n"
           "  1  failure; for search and duplicates: nothing found\n"
           "  2  wrong arguments; for search and duplicates: any error\n";
}

int fail(std::ostream& err, std::string_view message) {
    err << "melovia: " << message << '\n';
    return exitFailure;
}

int usageError(CommandContext& context, std::string_view message) {
    context.err << "melovia: " << message << "\nusage: " << context.usage << '\n';
    return exitUsage;
}

} // namespace melovia::cli
