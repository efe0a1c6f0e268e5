#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// Images of the program, painted for it in code.

// The program icon: a film frame with a play mark, at the usual icon sizes.
[[nodiscard]] QIcon ProgramIcon();
// The icon of chapter rows in the file list (16 pixels): a bookmarked page.
[[nodiscard]] QIcon ChapterIcon();

// The size of the navigation toolbar's images.
inline constexpr int NavigationImageSize = 16;
// The twelve images of the navigation toolbar, by index: 0 arrow up dark, 1 arrow down dark, 2 arrow
// up light, 3 arrow down light, 4 output dark, 5 output light, 6 profile dark, 7 profile light,
// 8 additional settings dark, 9 additional settings light, 10 audio, 11 video. "Dark" glyphs are for
// light toolbars, "light" glyphs for dark ones.
[[nodiscard]] QList<QPixmap> NavigationImages();
