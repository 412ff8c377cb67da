#pragma once

#include <filesystem>

#include "core/fileio/open_folder.h"

namespace melovia::fileio {

// A folder "held" by its path only, for systems without folder handles: a folder moved in
// between is not noticed. Tests derive from it to make single steps fail.
class PortableFolder : public OpenFolder {
public:
    explicit PortableFolder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const override { return path_; }
    bool isStillAtItsPath() const override { return true; }
    std::unique_ptr<OpenedFile> openForReading(const std::filesystem::path& name,
                                               std::error_code& error) const override;
    std::error_code checkWritable(const std::filesystem::path& name) const override;
    std::error_code createFlushedFile(const std::filesystem::path& name,
                                      std::string_view bytes) const override;
    std::error_code copyAccess(const std::filesystem::path& original,
                               const std::filesystem::path& copy) const override;
    std::optional<std::chrono::seconds>
    ageOfRegularFile(const std::filesystem::path& name) const override;
    std::error_code replace(const std::filesystem::path& from,
                            const std::filesystem::path& to) const override;
    std::error_code remove(const std::filesystem::path& name) const override;

private:
    std::filesystem::path path_;
};

} // namespace melovia::fileio
