/*
 * Replaces the running process with another program. execv returns only when it fails, so whatever
 * follows it is the error path.
 */
#include "platform/program_handover.h"

#include <unistd.h>

#include <cerrno>

namespace melovia::platform {

int handOverToProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, std::error_code& error) {
    std::vector<char*> argv;
    // Two more than the arguments: the program path in front and the null pointer that ends the
    // list.
    argv.reserve(arguments.size() + 2);
    std::string path = program.string();
    argv.push_back(path.data());
    std::vector<std::string> copies = arguments; // execv wants them writable
    for (auto& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    error = std::error_code(errno, std::generic_category());
    return -1;
}

} // namespace melovia::platform
