#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace melovia::platform {

// Lets another program finish the running command: it gets the arguments (UTF-8, its own
// path not included) and the same standard streams, and its exit code becomes this
// process's. On POSIX the process becomes that program and the call returns only when it
// could not be started; on Windows it waits for the program and returns the exit code.
// Sets `error` and returns -1 when the program cannot be started.
int handOverToProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, std::error_code& error);

} // namespace melovia::platform
