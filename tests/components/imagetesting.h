#pragma once

#include "base/tcolor.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <utility>

// Small helpers for pixel tests: an opaque image in one colour, pixels read back as TColor.

Q_DECLARE_METATYPE(TColor)

// A colour as QCOMPARE prints it: "$00BBGGRR".
inline char *toString(const TColor &color)
{
    return qstrdup(QByteArray("$") + QByteArray::number(color.value(), 16).toUpper().rightJustified(8, '0'));
}

inline constexpr TColor TestBackground{0x00FF00FFu};

[[nodiscard]] inline QImage FilledImage(int width, int height, TColor color = TestBackground)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(color.red(), color.green(), color.blue()));
    return image;
}

[[nodiscard]] inline TColor PixelAt(const QImage &image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return TColor(quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16);
}

// Every pixel that no longer has the background colour, row by row.
[[nodiscard]] inline QList<QPoint> ChangedPixels(const QImage &image, TColor background = TestBackground)
{
    QList<QPoint> changed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background)
                changed.append(QPoint(x, y));
    return changed;
}

// The smallest rectangle holding all changed pixels; empty when nothing changed.
[[nodiscard]] inline QRect ChangedBounds(const QImage &image, TColor background = TestBackground)
{
    QRect bounds;
    for (const QPoint &p : ChangedPixels(image, background))
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

// Sorts points into the order ChangedPixels lists them: row by row, left to right.
inline void SortRowWise(QList<QPoint> &points)
{
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
}
