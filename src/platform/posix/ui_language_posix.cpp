/*
 * Passes the four locale variables to the core rule, which decides whether the interface is
 * German.
 */
#include "platform/ui_language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/environment/ui_language.h"

namespace melovia::platform {
namespace {

// An unset variable gives nullopt, an empty one an empty view into the environment.
std::optional<std::string_view> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

} // namespace

bool isGermanUserInterface() {
    return environment::isGermanLocaleSetting(variable("LANGUAGE"), variable("LC_ALL"),
                                              variable("LC_MESSAGES"), variable("LANG"));
}

} // namespace melovia::platform
