// melovia stream to-text IN [OUT] | to-binary IN [OUT]: converts a component stream file
// between its binary and text forms; standard output when OUT is absent.

#include <ostream>

#include "command_registry.h"
#include "core/fileio/safe_file_replace.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

std::filesystem::path pathFromArgument(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

int runStream(CommandContext& context) {
    const auto& arguments = context.arguments;
    if (arguments.size() < 2 || arguments.size() > 3 ||
        (arguments[0] != "to-text" && arguments[0] != "to-binary")) {
        context.err << "usage: melovia stream to-text|to-binary IN [OUT]\n";
        return exitUsage;
    }
    std::string converted;
    try {
        const std::string input = stream::readWholeFile(pathFromArgument(arguments[1]));
        converted = arguments[0] == "to-text" ? stream::convertBinaryToText(input)
                                              : stream::convertTextToBinary(input);
    } catch (const stream::StreamError& error) {
        context.err << printable(error.what()) << '\n';
        return exitFailure;
    }
    if (arguments.size() == 2) {
        context.out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        return context.out ? exitSuccess : exitFailure;
    }
    if (auto error = fileio::replaceFileContents(pathFromArgument(arguments[2]), converted)) {
        context.err << printable(*error) << '\n';
        return exitFailure;
    }
    return exitSuccess;
}

const CommandRegistration registration{"stream", {"stream to-text|to-binary IN [OUT]", runStream}};

} // namespace
} // namespace melovia::cli
