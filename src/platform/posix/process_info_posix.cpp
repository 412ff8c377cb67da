/*
 * Answers questions about the running process and the files around it, with arguments and program
 * folder taken from /proc/self. Nothing is kept between calls, and a failed look-up gives an empty
 * or false answer.
 */
#include "platform/process_info.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/environment/path_rules.h"
#include "core/text/unicode_conversion.h"
#include "platform/path_conversion.h"

namespace melovia::platform {

std::vector<std::u16string> processArguments() {
    std::ifstream stream("/proc/self/cmdline", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)),
                            std::istreambuf_iterator<char>());
    std::vector<std::u16string> arguments;
    std::size_t start = 0;
    // Each argument ends in a zero byte, and empty ones are kept: `app\0-x\0\0` gives "app", "-x"
    // and "", with start at 0, 4, 7 and then 8, the end.
    while (start < bytes.size()) {
        auto end = bytes.find('\0', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        arguments.push_back(text::utf8ToUtf16(std::string_view(bytes).substr(start, end - start)));
        start = end + 1;
    }
    if (!arguments.empty()) {
        arguments.erase(arguments.begin()); // the program path
    }
    return arguments;
}

std::u16string programDir() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    auto folder = fromPath(program.parent_path());
    // The result ends in one slash, so a file name can be appended directly; for a program in the
    // root folder it is "/" already.
    if (folder.empty() || folder.back() != u'/') {
        folder.push_back(u'/');
    }
    return folder;
}

std::u16string currentDirectory() {
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    return error ? std::u16string() : fromPath(current);
}

std::u16string systemFullPath(std::u16string_view path) {
    return environment::expandPath(path, currentDirectory(), environment::PathStyle::Posix);
}

bool fileExists(std::u16string_view path) {
    std::error_code error;
    const auto status = std::filesystem::status(toPath(path), error);
    // Anything but a folder counts, devices included. Links are followed, so one whose target is
    // gone does not exist.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool isWindows6OrLater() {
    return true;
}

} // namespace melovia::platform
