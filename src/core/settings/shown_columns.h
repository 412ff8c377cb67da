#pragma once

// Which columns the song grid shows before the user changes anything: the one place the
// window's column settings and the command line's defaults (export, search) take them from.

#include <array>
#include <string_view>
#include <vector>

#include "core/catalogue/song_columns.h"

namespace melovia::settings {

using catalogue::SongColumn;

// The grid's columns in their designed order: every record column but "AbsoluteFileName"
// and "LangCount".
inline constexpr std::array<SongColumn, 28> designedColumnOrder{SongColumn::Title,
                                                                SongColumn::TitleLang2,
                                                                SongColumn::TitleLang3,
                                                                SongColumn::TitleLang4,
                                                                SongColumn::OTitle,
                                                                SongColumn::Key,
                                                                SongColumn::HasChords,
                                                                SongColumn::Author,
                                                                SongColumn::Musik,
                                                                SongColumn::Translation,
                                                                SongColumn::Copyright,
                                                                SongColumn::NatCopyright,
                                                                SongColumn::Rights,
                                                                SongColumn::SongBook,
                                                                SongColumn::CCLI,
                                                                SongColumn::Bible,
                                                                SongColumn::QuickFind,
                                                                SongColumn::ChurchSongID,
                                                                SongColumn::Folder,
                                                                SongColumn::FileName,
                                                                SongColumn::Comment,
                                                                SongColumn::AddCopyrightInfo,
                                                                SongColumn::SongQAText,
                                                                SongColumn::SongQACopyright,
                                                                SongColumn::SongQALayout,
                                                                SongColumn::SongQASongID,
                                                                SongColumn::SongQAPublisher,
                                                                SongColumn::AblaufplanIndex};

// Hidden from the start and never offered in the column chooser.
inline constexpr SongColumn alwaysHiddenColumn = SongColumn::SongQAPublisher;

// The columns fresh settings hide, with the caption "HiddenColumns" stores for each. Hidden
// columns are kept by caption, and these are the German ones: an English window shows them.
struct InitiallyHiddenColumn {
    SongColumn column;
    std::u16string_view storedCaption;
};
inline constexpr std::array<InitiallyHiddenColumn, 3> initiallyHiddenColumns{{
    {SongColumn::TitleLang2, u"Titel #2"},
    {SongColumn::TitleLang3, u"Titel #3"},
    {SongColumn::TitleLang4, u"Titel #4"},
}};

// The columns a window with fresh settings shows, in the designed order.
std::vector<SongColumn> defaultShownColumns(bool german);

} // namespace melovia::settings
