/*
 * Rewrites an image pixel by pixel through one shared loop, which takes the colour change as a
 * function; the two effects differ in that function.
 */
#include "components/pngimageeffects.h"

#include <functional>

namespace {

void ForEachPixel(QImage &png, const std::function<QRgb(QRgb)> &change)
{
    if (png.isNull())
        return;
    if (png.format() != QImage::Format_ARGB32)
        png = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < png.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(png.scanLine(y));
        for (int x = 0; x < png.width(); ++x)
            line[x] = change(line[x]);
    }
}

} // namespace

void PngMakeGrayscale(QImage &png, quint8 amount)
{
    ForEachPixel(png, [amount](QRgb p) {
        const int grey = (77 * qRed(p) + 150 * qGreen(p) + 29 * qBlue(p)) / 256;
        // Pure red has grey 77 * 255 / 256 = 76; at amount 128 its red channel becomes 255 - 89 =
        // 166.
        const auto toGrey = [grey, amount](int c) { return c + (grey - c) * amount / 255; };
        return qRgba(toGrey(qRed(p)), toGrey(qGreen(p)), toGrey(qBlue(p)), qAlpha(p));
    });
}

void PngMakeBlended(QImage &png, quint8 amount)
{
    ForEachPixel(png, [amount](QRgb p) { return qRgba(qRed(p), qGreen(p), qBlue(p), qAlpha(p) * amount / 255); });
}
