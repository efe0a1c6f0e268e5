#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QString>

// The ten bookmarks as one text. Written as "$" and 16 characters per bookmark: 8 characters
// carrying its 16 bytes (position little-endian Int64, text-field byte, 7 zero bytes) two
// bytes per character, then 8 filler characters; the empty text when none is set.
[[nodiscard]] QString BookmarksToText(const TVyHBookmarks &bookmarks);
// Reads that form, or the hexadecimal form (8 digits of the sum of the character codes of the
// rest, then entries of 2 digits index, 16 digits position, 2 digits text-field flag).
// Bookmarks not named stay cleared. Raises EVyHexEditor "Invalid bookmark format" for any
// unreadable text; the empty text gives no bookmarks.
[[nodiscard]] TVyHBookmarks BookmarksFromText(const QString &text);
