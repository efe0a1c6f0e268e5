#pragma once

#include <QtGlobal>

#include <algorithm>

// The limits of the marked-up texts' layouts (the label's and the hint's): what a number in a tag
// or a sum of widths can reach, so that a text such as "<T:2147483647>" or "<ind:2147483647>" is
// laid out within the range of int.

// The largest coordinate a layout keeps: the largest size a widget can have (QWIDGETSIZE_MAX).
inline constexpr int MaxLayoutCoordinate = (1 << 24) - 1;

// value held within -MaxLayoutCoordinate .. MaxLayoutCoordinate.
[[nodiscard]] constexpr int ClampedCoordinate(qint64 value)
{
    return int(std::clamp<qint64>(value, -MaxLayoutCoordinate, MaxLayoutCoordinate));
}

// The largest font size in points a tag can set; a glyph of it is about 1,500 pixels high, and the
// font engine measures and draws it as it should (far beyond, its metrics wrap).
inline constexpr int MaxMarkupFontSize = 1000;
