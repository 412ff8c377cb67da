#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "core/fileio/opened_file.h"

namespace melovia::fileio {

// A file read through standard C++ only: it is judged by its path before it is opened, so a
// file swapped in between is not noticed, and only a regular file is opened at all.
class PortableOpenedFile final : public OpenedFile {
public:
    static std::unique_ptr<OpenedFile> open(const std::filesystem::path& path,
                                            std::error_code& error);

    FileKind kind() const override { return kind_; }
    std::uintmax_t size() const override { return size_; }
    std::size_t read(char* data, std::size_t count, std::error_code& error) override;

private:
    PortableOpenedFile(FileKind kind, std::uintmax_t size) : kind_(kind), size_(size) {}

    FileKind kind_;
    std::uintmax_t size_;
    std::ifstream stream_;
};

} // namespace melovia::fileio
