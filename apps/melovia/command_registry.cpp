#include "command_registry.h"

namespace melovia::cli {

CommandRegistry& CommandRegistry::instance() {
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

const Command* CommandRegistry::find(const std::string& name) const {
    const auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

CommandRegistration::CommandRegistration(const std::string& name, Command command) {
    CommandRegistry::instance().add(name, std::move(command));
}

} // namespace melovia::cli
