#pragma once

#include "core/settings/stored_names.h"

#include <filesystem>
#include <optional>
#include <string>

#include "core/settings/saved_placements.h"
#include "core/stream/streamable.h"
#include "core/stream/string_list.h"

namespace melovia::settings {

// The plug-in's settings: window placements, hidden columns, column order and the print
// option, kept in the text form of the component stream ("Korvane/Melovia.cfg").
class PluginSettings final : public stream::Streamable {
public:
    PluginSettings(); // HiddenColumns starts with the captions of initiallyHiddenColumns

    std::string className() const override { return storedNames::pluginSettingsClass; }
    std::vector<stream::Property> properties() override;

    SavedPlacements& formStorage() { return formStorage_; }
    const SavedPlacements& formStorage() const { return formStorage_; }
    stream::StringList& hiddenColumns() { return hiddenColumns_; }
    const stream::StringList& hiddenColumns() const { return hiddenColumns_; }
    stream::StringList& columnOrder() { return columnOrder_; }
    const stream::StringList& columnOrder() const { return columnOrder_; }
    bool printVisibleColumns() const { return printVisibleColumns_; }
    void setPrintVisibleColumns(bool value) { printVisibleColumns_ = value; }
    // "Search lyrics too"; written only when on, so older files and readers are unaffected.
    bool searchLyrics() const { return searchLyrics_; }
    void setSearchLyrics(bool value) { searchLyrics_ = value; }

    const std::filesystem::path& settingsFileName() const { return settingsFileName_; }

    // Remembers the name, creates the file's folder and reads the file when it exists.
    // Answers the message to show on failure; whatever was read before it stays.
    std::optional<std::string> load(const std::filesystem::path& fileName);
    // Writes the text form safely to settingsFileName(); the message to show on failure.
    std::optional<std::string> save();
    std::optional<std::string> save(const std::filesystem::path& fileName);

private:
    SavedPlacements formStorage_;
    stream::StringList hiddenColumns_;
    stream::StringList columnOrder_;
    bool printVisibleColumns_ = false;
    bool searchLyrics_ = false;
    std::filesystem::path settingsFileName_;
};

} // namespace melovia::settings
