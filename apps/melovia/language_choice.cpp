#include "language_choice.h"

#include "core/environment/host_environment.h"
#include "core/environment/ui_language.h"
#include "platform/os_host_system.h"

namespace melovia::cli {

std::optional<bool> germanFromOption(const std::string& value) {
    if (value == "de" || value == "en") {
        return value == "de";
    }
    return std::nullopt;
}

bool germanLikeTheWindow() {
    // No host arguments: the data folder a host started plainly would use.
    const platform::OsHostSystem system(std::vector<std::u16string>{});
    environment::HostEnvironment host(system);
    return environment::isGermanLanguageName(host.iniData().language);
}

} // namespace melovia::cli
