#pragma once

// Names written into settings and schedule files. They come from the host's original
// components and must stay exactly as they are whatever our C++ types are called, or a
// user's stored placement, columns and schedules would no longer be read.
namespace melovia::settings::storedNames {

inline constexpr char pluginSettingsClass[] = "TIniSFS";
inline constexpr char formPositionStorageClass[] = "TFormPositionStorage";
inline constexpr char formPositionItemClass[] = "TFormPositionItem";
inline constexpr char scheduleItemsClass[] = "TAblaufPlanItems";
inline constexpr char scheduleItemClass[] = "TAblaufPlanItem";
// The collection name a schedule file is written under when it was read without one.
inline constexpr char16_t scheduleItemsObject[] = u"AblaufPlanItems";

// The key of the overview window's placement in "TFormPositionStorage".
inline constexpr char16_t overviewWindow[] = u"TMeloviaForm";

} // namespace melovia::settings::storedNames
