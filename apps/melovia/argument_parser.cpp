/*
 * Sorts command-line arguments into options, positional arguments and a help flag, guided by a
 * table of option specs. parseArguments() walks the list once and stops at the first error,
 * returning a message and no result; on success the message is empty. Callers then read single
 * options through value().
 */
#include "argument_parser.h"

#include <algorithm>

namespace melovia::cli {

std::optional<std::string> ParsedArguments::value(std::string_view option) const {
    const auto it = given_.find(option);
    return it == given_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

namespace {

const OptionSpec* findOption(const std::vector<OptionSpec>& options, std::string_view name) {
    // Names are compared with their leading dashes, so a spec has to contain them too.
    const auto it = std::find_if(options.begin(), options.end(),
                                 [name](const OptionSpec& option) { return option.name == name; });
    return it == options.end() ? nullptr : &*it;
}

bool looksLikeOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-'; // "-" alone is standard input
}

} // namespace

ParseResult parseArguments(const std::vector<std::string>& arguments,
                           const std::vector<OptionSpec>& options) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--" && !parsed.separatorAt) {
            // Everything after "--" is positional, even with a leading dash: "a -- -b" gives the
            // positionals "a" and "-b" with separatorAt 1.
            parsed.separatorAt = parsed.positional.size();
            parsed.positional.insert(parsed.positional.end(), arguments.begin() + i + 1,
                                     arguments.end());
            break;
        }
        if (!looksLikeOption(argument)) {
            parsed.positional.push_back(argument);
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            // Parsing goes on after a help request, so an unknown option further along still makes
            // the result an error.
            parsed.helpAsked = true;
            continue;
        }
        const auto equals = argument.find('=');
        // Without '=' the position is npos and the name is the whole argument. Only the first '='
        // splits: "--out=x=y" gives "--out" and "x=y".
        const std::string_view name = std::string_view(argument).substr(0, equals);
        // Single-dash arguments other than -h are unknown, whatever the table holds.
        const OptionSpec* option = argument.starts_with("--") ? findOption(options, name) : nullptr;
        if (option == nullptr) {
            return {std::nullopt, "unknown option " + std::string(name)};
        }
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                return {std::nullopt, "the option " + std::string(name) + " takes no value"};
            }
            parsed.set(name, {});
        } else if (equals != std::string::npos) {
            parsed.set(name, argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument as it is, even one that looks like an option, and skips it
            // in the loop.
            parsed.set(name, arguments[++i]);
        } else {
            return {std::nullopt, "the option " + std::string(name) + " needs a value " +
                                      std::string(option->valueName)};
        }
    }
    return {std::move(parsed), {}};
}

} // namespace melovia::cli
