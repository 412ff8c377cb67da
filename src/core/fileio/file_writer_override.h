#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace melovia::fileio {

// Writes `bytes` as the whole content of `path`: nothing on success, else the message.
using WholeFileWriter = std::optional<std::string> (*)(const std::filesystem::path& path,
                                                       std::string_view bytes);

// While it lives, a safe replace on this thread writes its temporary file through `writer`, not the
// system. Tests use it to make a write break off half-way, as on a full disk, on every
// system alike.
class FileWriterOverride {
public:
    explicit FileWriterOverride(WholeFileWriter writer);
    ~FileWriterOverride();
    FileWriterOverride(const FileWriterOverride&) = delete;
    FileWriterOverride& operator=(const FileWriterOverride&) = delete;

    // The writer in place on this thread, or nullptr for the system's own.
    static WholeFileWriter current();

private:
    WholeFileWriter previous_;
};

} // namespace melovia::fileio
