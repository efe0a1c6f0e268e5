/*
 * Pixel rectangle arithmetic as stateless functions, built on right and bottom edges that lie
 * outside the rectangle.
 */
#include "base/rects.h"

int RectHeight(const TRect &r)
{
    return r.Bottom - r.Top;
}

bool PointInRect(const TPoint &pt, const TRect &r, bool includeRightBottom)
{
    if (pt.X < r.Left || pt.Y < r.Top)
        return false;
    if (includeRightBottom)
        return pt.X <= r.Right && pt.Y <= r.Bottom;
    return pt.X < r.Right && pt.Y < r.Bottom;
}

int RectWidth(const TRect &r)
{
    return r.Right - r.Left;
}

bool IsRectEmpty(const TRect &r)
{
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

QRect TRectToQRect(const TRect &r)
{
    // An inverted rectangle would otherwise carry a negative width or height into the QRect.
    if (IsRectEmpty(r))
        return {};
    return QRect(r.Left, r.Top, RectWidth(r), RectHeight(r));
}

TRect QRectToTRect(const QRect &r)
{
    // QRect::right() is left() + width() - 1, so Right comes from the width: left 10, width 5
    // gives 15.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

TRect InflatedRect(const TRect &r, int dx, int dy)
{
    return {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}

TRect OffsetRect(const TRect &r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
