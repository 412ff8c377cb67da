#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace melovia::cli {

// Exit codes shared by every sub-command.
inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;
// "search" and "duplicates" found nothing, as grep says it.
inline constexpr int exitNoMatch = 1;

struct CommandContext {
    std::vector<std::string> arguments; // after the sub-command's name
    std::ostream& out;
    std::ostream& err;
    std::string programPath; // argv[0], for commands that need the tool's own folder
};

struct Command {
    std::string usage; // one line, shown by "melovia help"
    std::function<int(CommandContext&)> run;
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

// Registers a sub-command at start-up: `static CommandRegistration r{"scan", {...}};`
struct CommandRegistration {
    CommandRegistration(const std::string& name, Command command);
};

} // namespace melovia::cli
