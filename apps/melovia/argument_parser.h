#pragma once

// The one parser of the tool's arguments, after git's and ripgrep's conventions: options
// anywhere among the other arguments, "--name value" or "--name=value", "--" before
// arguments that begin with "-", "-h" and "--help" for the command's help.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melovia::cli {

struct OptionSpec {
    std::string_view name;      // "--json"
    std::string_view valueName; // "N" when the option takes a value; empty for a switch
    std::string_view help;      // one line for the command's help
};

class ParsedArguments {
public:
    std::vector<std::string> positional;
    // How many positional arguments came before a "--"; nothing without one.
    std::optional<std::size_t> separatorAt;
    bool helpAsked = false;

    bool has(std::string_view option) const { return given_.contains(option); }
    // The last value given for the option.
    std::optional<std::string> value(std::string_view option) const;
    void set(std::string_view option, std::string value) {
        given_.insert_or_assign(std::string(option), std::move(value));
    }

private:
    std::map<std::string, std::string, std::less<>> given_;
};

// The parsed arguments, or the problem in one line ("unknown option --jsn").
struct ParseResult {
    std::optional<ParsedArguments> arguments;
    std::string problem;
};

ParseResult parseArguments(const std::vector<std::string>& arguments,
                           const std::vector<OptionSpec>& options);

} // namespace melovia::cli
