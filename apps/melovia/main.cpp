#include <iostream>

#include "command_registry.h"
#include "platform/file_replace_system.h"
#include "printable_text.h"

namespace {

int printUsage(std::ostream& stream) {
    stream << "usage: melovia COMMAND [ARGUMENTS...]\n\ncommands:\n";
    for (const auto& [name, command] : melovia::cli::CommandRegistry::instance().commands()) {
        stream << "  " << command.usage << '\n';
    }
    return melovia::cli::exitUsage;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    melovia::platform::installFileReplaceSystem();
    if (argc < 2) {
        return printUsage(std::cerr);
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(std::cout);
        return melovia::cli::exitSuccess;
    }
    const auto* command = melovia::cli::CommandRegistry::instance().find(name);
    if (!command) {
        std::cerr << "melovia: unknown command '" << melovia::cli::printable(name) << "'\n";
        return printUsage(std::cerr);
    }
    melovia::cli::CommandContext context{{argv + 2, argv + argc}, std::cout, std::cerr, argv[0]};
    try {
        return command->run(context);
    } catch (const std::exception& error) {
        std::cerr << "melovia: " << melovia::cli::printable(error.what()) << '\n';
        return melovia::cli::exitFailure;
    }
}
