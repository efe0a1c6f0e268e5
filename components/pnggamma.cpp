/*
 * Brightens or darkens an image by filling a 256-entry table once and then passing the red, green
 * and blue of each pixel through it, so the power function isn't run per pixel.
 */
#include "components/pnggamma.h"

#include "base/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

bool PngSetGamma(QImage &png, float gamma)
{
    if (gamma == 1.0f || png.isNull())
        return false;
    // Written so that NaN counts as 0.1 too: it would make every table entry undefined.
    if (!(gamma >= 0.1f))
        gamma = 0.1f;

    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // With gamma 2, channel 64 gives 255 * sqrt(64 / 255) = 127.75, stored as 128.
        const double value = std::min(255.0 * std::pow(i / 255.0, 1.0 / double(gamma)), 255.0);
        table[size_t(i)] = quint8(RoundHalfEven(value));
    }

    if (png.format() != QImage::Format_ARGB32)
        png = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < png.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(png.scanLine(y));
        for (int x = 0; x < png.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p));
        }
    }
    return true;
}
