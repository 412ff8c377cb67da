/*
 * Presents the settings as named stream properties and loads and saves them through that list.
 * Exceptions from the stream are turned into a message for the caller, and an empty result means
 * success. Call load before the save without arguments, as it sets the file name used there.
 */
#include "core/settings/plugin_settings.h"

#include <system_error>

#include "core/settings/shown_columns.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"

namespace melovia::settings {

PluginSettings::PluginSettings() {
    for (const InitiallyHiddenColumn& hidden : initiallyHiddenColumns) {
        hiddenColumns_.strings().emplace_back(hidden.storedCaption);
    }
}

// The accessors capture this object, so the properties must not outlive it.
std::vector<stream::Property> PluginSettings::properties() {
    stream::Property searchLyrics = stream::Property::boolean(
        "SearchLyrics", [this] { return searchLyrics_; },
        [this](bool value) { searchLyrics_ = value; });
    // Taken when the list is built, so a list made before the option changes keeps the old
    // decision on whether to write it.
    searchLyrics.stored = searchLyrics_;
    return {
        stream::Property::collection("FormStorage", formStorage_),
        stream::Property::object("HiddenColumns", hiddenColumns_),
        stream::Property::object("ColumnOrder", columnOrder_),
        stream::Property::boolean(
            "PrintVisibleColumns", [this] { return printVisibleColumns_; },
            [this](bool value) { printVisibleColumns_ = value; }),
        std::move(searchLyrics),
    };
}

std::optional<std::string> PluginSettings::load(const std::filesystem::path& fileName) {
    // Remembered before anything can fail, so that save() has its target even after a failed load.
    settingsFileName_ = fileName;
    std::error_code error;
    // A bare file name has no parent path, and no folder is created for it.
    if (fileName.has_parent_path()) {
        std::filesystem::create_directories(fileName.parent_path(), error);
        if (error) {
            return "Cannot create folder: " + error.message();
        }
    }
    if (!std::filesystem::exists(fileName, error)) {
        return std::nullopt; // first run: the initial values stay
    }
    try {
        stream::loadObjectFromFile(*this, fileName);
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
    return std::nullopt;
}

std::optional<std::string> PluginSettings::save() {
    return save(settingsFileName_);
}

std::optional<std::string> PluginSettings::save(const std::filesystem::path& fileName) {
    try {
        stream::saveObjectToFile(*this, fileName, true);
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
    return std::nullopt;
}

} // namespace melovia::settings
