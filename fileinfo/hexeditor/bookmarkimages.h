#pragma once

#include <QImage>

#include <vector>

// The bookmark marks of the hex editor's gutter: one strip of twenty 10 x 10 images, 0 to 9
// for bookmarks in the hexadecimal field and 10 to 19 for the same bookmarks in the text field.

inline constexpr int kBookmarkImageSize = 10;
inline constexpr int kBookmarkImageCount = 20;

// The strip drawn for this program: a rounded square with the bookmark's digit, blue for the
// hexadecimal field and green for the text field, on black (the transparent colour).
[[nodiscard]] QImage DefaultBookmarkBitmap();
// Whether a strip has the required size (200 x 10 pixels).
[[nodiscard]] bool IsValidBookmarkBitmap(const QImage &bitmap);
// The twenty images of a valid strip; pixels of the strip's top-left colour are transparent.
[[nodiscard]] std::vector<QImage> CutBookmarkImages(const QImage &bitmap);
