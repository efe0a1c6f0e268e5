#pragma once

#include <QRect>

// A point in pixels.
struct TPoint
{
    int X = 0;
    int Y = 0;

    friend constexpr bool operator==(const TPoint &, const TPoint &) = default;
};

// A rectangle in pixels whose right and bottom edges lie just outside it.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

// Bottom - Top.
[[nodiscard]] int RectHeight(const TRect &r);
// Right - Left.
[[nodiscard]] int RectWidth(const TRect &r);
// Whether r holds no pixel: Right <= Left or Bottom <= Top (an inverted rectangle is empty).
[[nodiscard]] bool IsRectEmpty(const TRect &r);
// The same pixels as a QRect; an empty rectangle gives an empty QRect.
[[nodiscard]] QRect TRectToQRect(const TRect &r);
// The same pixels as a TRect.
[[nodiscard]] TRect QRectToTRect(const QRect &r);
// r grown by dx on the left and right and by dy at the top and bottom (shrunk when negative).
[[nodiscard]] TRect InflatedRect(const TRect &r, int dx, int dy);
// r moved by dx and dy.
[[nodiscard]] TRect OffsetRect(const TRect &r, int dx, int dy);

// Whether pt lies in r. The left and top edges always count; the right and bottom edges
// count only when includeRightBottom is true.
[[nodiscard]] bool PointInRect(const TPoint &pt, const TRect &r, bool includeRightBottom);
