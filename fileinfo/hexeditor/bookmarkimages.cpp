/*
 * Draws the default strip of bookmark marks and cuts such a strip into separate images with a
 * transparent background. Drawing leaves the corners of each mark in the key colour, and cutting
 * takes the strip's top-left pixel as that key, so the two agree without sharing a constant.
 * Cutting does not check the size, so a strip from elsewhere has to pass the size test first.
 */
#include "fileinfo/hexeditor/bookmarkimages.h"

#include <array>

namespace {

// Digits 3 pixels wide and 5 high, one row per string, "#" = set.
constexpr std::array<std::array<const char *, 5>, 10> kDigitGlyphs{{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

// No drawing colour may equal this one, or its pixels would turn transparent when the strip is
// cut.
const QColor kTransparentKey(0, 0, 0);
const QColor kHexFieldColor(0x1E, 0x5A, 0xC8);
const QColor kTextFieldColor(0x1E, 0x8C, 0x3C);
const QColor kBorderColor(0x10, 0x20, 0x40);
const QColor kDigitColor(0xFF, 0xFF, 0xFF);

// Index 13, for example, starts at x = 130, gets the text field colour and shows glyph 3 at x 133
// to 135, y 3 to 7.
void drawMark(QImage &strip, int index)
{
    const int left = index * kBookmarkImageSize;
    const QColor body = index < 10 ? kHexFieldColor : kTextFieldColor;
    // A square with cut corners: the border on the outer ring, the body inside.
    for (int y = 0; y < kBookmarkImageSize; ++y) {
        for (int x = 0; x < kBookmarkImageSize; ++x) {
            const bool edgeX = x == 0 || x == kBookmarkImageSize - 1;
            const bool edgeY = y == 0 || y == kBookmarkImageSize - 1;
            if (edgeX && edgeY)
                continue;
            strip.setPixelColor(left + x, y, edgeX || edgeY ? kBorderColor : body);
        }
    }
    const auto &glyph = kDigitGlyphs[size_t(index % 10)];
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (glyph[size_t(y)][x] == '#')
                strip.setPixelColor(left + 3 + x, 3 + y, kDigitColor);
}

} // namespace

QImage DefaultBookmarkBitmap()
{
    QImage strip(kBookmarkImageSize * kBookmarkImageCount, kBookmarkImageSize, QImage::Format_RGB32);
    strip.fill(kTransparentKey);
    for (int i = 0; i < kBookmarkImageCount; ++i)
        drawMark(strip, i);
    return strip;
}

bool IsValidBookmarkBitmap(const QImage &bitmap)
{
    // A null image measures 0 x 0 and so fails here.
    return bitmap.width() == kBookmarkImageSize * kBookmarkImageCount && bitmap.height() == kBookmarkImageSize;
}

std::vector<QImage> CutBookmarkImages(const QImage &bitmap)
{
    // The cleared pixels need a format with an alpha channel; an RGB32 strip becomes fully opaque
    // in it.
    const QImage strip = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = strip.pixel(0, 0);
    std::vector<QImage> images;
    images.reserve(kBookmarkImageCount);
    for (int i = 0; i < kBookmarkImageCount; ++i) {
        QImage image = strip.copy(i * kBookmarkImageSize, 0, kBookmarkImageSize, kBookmarkImageSize);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == transparent)
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
        images.push_back(image);
    }
    return images;
}
