#pragma once

// A fresh folder under the system's temp folder for one test, removed afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace melovia::catalogue::testing {

class TempSongFolder {
public:
    TempSongFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("melovia-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempSongFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempSongFolder(const TempSongFolder&) = delete;
    TempSongFolder& operator=(const TempSongFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::u16string text() const { return path_.u16string(); }

    // Writes the bytes to a file below the folder, creating its sub-folders.
    std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

} // namespace melovia::catalogue::testing
