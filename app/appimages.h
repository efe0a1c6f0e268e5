#pragma once

#include <QIcon>

// Images of the program, painted for it in code.

// The program icon: a film frame with a play mark, at the usual icon sizes.
[[nodiscard]] QIcon ProgramIcon();
// The icon of chapter rows in the file list (16 pixels): a bookmarked page.
[[nodiscard]] QIcon ChapterIcon();
