#pragma once

#include "components/vypcanvas.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QImage>

// The gradient painters of the pack. They are stateless and paint on any canvas (a widget
// or an image). Colours are resolved to RGB first and built channel by channel; every
// gradient stays inside its rectangle, and an empty or inverted rectangle paints nothing.
// The painters set the canvas brush (and, for ellipses, the pen colour) as they go.

// The simple gradient forms of DrawGradient.
enum TVypGradientType : quint8 {
    gtVertical,
    gtHorizontal,
    gtDiagonal,
    gtDiagonal2,
    gtVerticalBar,
    gtHorizontalBar,
    gtDiagonalBar,
    gtDiagonalBar2,
    gtRadial,
    gtTopBar,
    gtBottomBar
};

// dgdVertical: ColorFrom at the top to ColorTo at the bottom; dgdHorizontal: left to
// right; dgdAngle: left to right turned clockwise by AngleDegree; dgdRadial and
// dgdRectangle: ColorFrom outside to ColorTo at the centre, in ellipses or rectangles.
enum TDgradOrientation : quint8 { dgdVertical, dgdHorizontal, dgdAngle, dgdRadial, dgdRectangle };

// The colour pairs of the two halves of a balanced gradient.
enum TDgradBalanceMode : quint8 {
    bmNormal,
    bmMirror,
    bmReverse,
    bmReverseFromColor,
    bmInvertReverse,
    bmInvertReverseFromColor
};

// Paints a gradient over rect.
// balance 0..100: percentage of the extent where the two halves meet;
// angleDegree 0..359: clockwise turn for dgdAngle; maxDegrade 1..255: most colour steps;
// speedPercent 0..100: how far the colour at the meeting point has moved from the ends
// (the meeting colours are clamped to 0..255 per channel).
// dgdAngle paints a square of the rectangle's diagonal, turned and centred on rect, clipped
// to rect only with angleClipRect (otherwise its corners reach beyond rect); dgdRadial paints
// ellipses in the square around the centre, always clipped to rect. The caller's own clip is
// back afterwards. With angleViewCache given, the turned square is left in it (32-bit RGB,
// resized to the diagonal) so that it can be drawn again without repainting. An image too
// large to create paints nothing.
void DrawGradientEx(TVypCanvas &canvas, const TRect &rect, TColor colorFrom, TColor colorTo,
                    TDgradOrientation orientation, quint16 balance, quint16 angleDegree,
                    TDgradBalanceMode balanceMode, quint8 maxDegrade, int speedPercent, bool angleClipRect,
                    QImage *angleViewCache = nullptr);

// The simple form: equal colours fill rect with a solid brush; otherwise the gradient of
// gradientType with full speed.
void DrawGradient(TVypCanvas &canvas, const TRect &rect, TColor colorFrom, TColor colorTo,
                  TVypGradientType gradientType, quint8 maxDegrade);

// Draws a square made by DrawGradientEx for dgdAngle centred on rect, clipped to rect when
// clipToRect is set.
void DrawAngleSquare(TVypCanvas &canvas, const TRect &rect, const QImage &square, bool clipToRect);

// The side of the square an angle gradient over rect paints: its diagonal, rounded.
[[nodiscard]] int AngleSquareSide(const TRect &rect);
