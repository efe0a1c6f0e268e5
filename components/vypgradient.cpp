/*
 * Paints two-colour gradients as a limited number of solid areas. DrawGradient() translates a
 * simple type into the parameters of DrawGradientEx(), which has MakePlan() work out colours and
 * step budgets and then picks a painter by orientation. Linear gradients are bands, radial and
 * rectangular ones are nested shapes painted from the outside in, and angled ones are a linear
 * gradient drawn in an off-screen square, turned and centred on the target. The canvas brush, and
 * for ellipses the pen, is left changed afterwards.
 */
#include "components/vypgradient.h"

#include "base/colors.h"
#include "base/rounding.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace {

// Channels are int so that differences between two colours can be negative while steps are
// computed.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb ToRgb(TColor color)
{
    const TColor plain = ColorToRGB(color);
    return {plain.red(), plain.green(), plain.blue()};
}

// The casts keep just the low eight bits, so channels must already lie in 0..255. StepColor()
// stays between its ends and MakePlan() clamps the meeting colours.
TColor ToColor(const Rgb &c)
{
    return RGBToColor(quint8(c.r), quint8(c.g), quint8(c.b));
}

// from + MulDiv(k, to - from, steps) per channel: stays between the two colours.
Rgb StepColor(const Rgb &from, const Rgb &to, int k, int steps)
{
    // For a channel from 0 to 200 in 4 steps, k = 1 gives 50 and k = 4 exactly 200. steps must not
    // be 0; the callers' loops do not run in that case.
    return {from.r + MulDiv(k, to.r - from.r, steps), from.g + MulDiv(k, to.g - from.g, steps),
            from.b + MulDiv(k, to.b - from.b, steps)};
}

// One part of a gradient: its colour pair and its budget of colour steps.
struct Half
{
    Rgb from;
    Rgb to;
    // Upper limit for the number of bands or rings; with 0 this part paints nothing.
    int maxDegrade = 0;
};

// What the two paths of DrawGradientEx paint: the whole gradient at once (plain), or two
// halves that meet at balance percent of the extent.
struct Plan
{
    bool plain = true;
    int balance = 50;
    Half whole;
    Half a;
    Half b;
};

Plan MakePlan(const Rgb &from, const Rgb &to, quint16 balance, TDgradBalanceMode mode, int maxDegrade,
              int speedPercent)
{
    Plan plan;
    // Filled in for split plans as well, because DrawCentred() takes its background from
    // whole.from.
    plan.whole = {from, to, maxDegrade};
    plan.balance = balance;
    // With these values both halves would meet in the middle on the same colour, so one run over
    // the whole extent does the job.
    plan.plain = balance == 50 && mode == bmNormal && speedPercent == 100;
    if (plan.plain)
        return plan;

    // Below 50 % the meeting colours would overshoot the ends: keep them inside 0..255.
    const auto mid = [speedPercent](int fromChannel, int toChannel, int sign) {
        // For a channel from 0 to 200, speed 100 gives d = 100, and both meeting colours are 100.
        // Speed 150 gives d = 200, so each half runs through the full range and the colour jumps
        // where they meet. Speed 50 gives d = 0, which leaves each half in a single colour.
        const int d = MulDiv(toChannel - fromChannel, speedPercent - 50, 100);
        return std::clamp((sign > 0 ? fromChannel : toChannel) + sign * d, 0, 255);
    };
    const Rgb mid1{mid(from.r, to.r, 1), mid(from.g, to.g, 1), mid(from.b, to.b, 1)};
    const Rgb mid2{mid(from.r, to.r, -1), mid(from.g, to.g, -1), mid(from.b, to.b, -1)};
    // Steps are shared out in proportion to the halves' sizes, so bands come out about equally
    // thick: of 200 steps at balance 30, the first half gets 60 and the second 140.
    const int budgetA = MulDiv(maxDegrade, balance, 100) & 0xFF;
    const int budgetB = maxDegrade - budgetA;

    switch (mode) {
    case bmNormal:
        plan.a = {from, mid1, budgetA};
        plan.b = {mid2, to, budgetB};
        break;
    case bmMirror:
        plan.a = {from, to, budgetA};
        plan.b = {to, from, budgetB};
        break;
    // The second half runs backwards. From 0 to 200 at speed 100, a channel goes 0 to 100 and then
    // 200 to 100; bmReverseFromColor takes the second half on from 200 down to 0.
    case bmReverse:
        plan.a = {from, mid1, budgetA};
        plan.b = {to, mid2, budgetB};
        break;
    case bmReverseFromColor:
        plan.a = {from, mid1, budgetA};
        plan.b = {to, from, budgetB};
        break;
    // Here the first half starts at the meeting colour: with the same numbers 100 to 200, then 100
    // to 0. bmInvertReverseFromColor begins at the start colour instead, 0 to 200, then 100 to 0.
    case bmInvertReverse:
        plan.a = {mid2, to, budgetA};
        plan.b = {mid1, from, budgetB};
        break;
    case bmInvertReverseFromColor:
        plan.a = {from, to, budgetA};
        plan.b = {mid1, from, budgetB};
        break;
    }
    return plan;
}

void FillWith(TVypCanvas &canvas, const TRect &rect, TColor color)
{
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = color;
    canvas.FillRect(rect);
}

// Bands from top to bottom (vertical) or left to right; the last band carries half.to.
void DrawBands(TVypCanvas &canvas, const TRect &rect, const Half &half, bool vertical)
{
    const int extent = vertical ? RectHeight(rect) : RectWidth(rect);
    // No more steps than pixels, so no band is planned thinner than one pixel. An extent of 0
    // gives no steps and avoids a division by zero.
    const int steps = std::min(extent, half.maxDegrade);
    const int start = vertical ? rect.Top : rect.Left;
    const int end = vertical ? rect.Bottom : rect.Right;
    int bandStart = start;
    for (int k = 1; k <= steps; ++k) {
        // Each edge is computed from the start rather than from the previous edge, so rounding
        // errors do not add up, and the last band closes exactly at the end. With extent 100, 4
        // steps and a channel from 0 to 200, the first band covers 0..25 with 50 and the last
        // 75..100 with 200.
        const int bandEnd = k == steps ? end : start + MulDiv(k, extent, steps);
        const TRect band = vertical ? TRect{rect.Left, bandStart, rect.Right, bandEnd}
                                    : TRect{bandStart, rect.Top, bandEnd, rect.Bottom};
        FillWith(canvas, band, ToColor(StepColor(half.from, half.to, k, steps)));
        bandStart = bandEnd;
    }
}

void DrawLinear(TVypCanvas &canvas, const TRect &rect, const Plan &plan, bool vertical)
{
    if (plan.plain) {
        DrawBands(canvas, rect, plan.whole, vertical);
        return;
    }
    TRect a = rect;
    TRect b = rect;
    if (vertical) {
        // Both halves share this edge, so there is neither gap nor overlap: a height of 200 at
        // balance 30 splits 60 below the top. At balance 0 or 100 one half is empty and paints
        // nothing.
        a.Bottom = rect.Top + MulDiv(plan.balance, RectHeight(rect), 100);
        b.Top = a.Bottom;
    } else {
        a.Right = rect.Left + MulDiv(plan.balance, RectWidth(rect), 100);
        b.Left = a.Right;
    }
    DrawBands(canvas, a, plan.a, vertical);
    DrawBands(canvas, b, plan.b, vertical);
}

// Rings from outer (half.from) to inner (half.to), ellipses or filled rectangles.
void DrawConcentricGradient(TVypCanvas &canvas, const TRect &outer, const TRect &inner, const Half &half,
                            bool ellipses)
{
    const int dx = std::abs(RectWidth(outer) - RectWidth(inner)) / 2;
    const int dy = std::abs(RectHeight(outer) - RectHeight(inner)) / 2;
    const int m = std::max(dx, dy);
    // One ring per pixel of the larger inset is the finest useful division, plus the inner shape
    // itself. Going from 100 x 60 down to 0 x 0 gives insets of 50 and 30, so a budget of 255 is
    // cut to 51 steps.
    const int steps = half.maxDegrade > m ? m + 1 : half.maxDegrade;
    for (int k = 1; k <= steps; ++k) {
        TRect ring = outer;
        Rgb color = half.from;
        bool asEllipse = ellipses;
        // A single step paints the outer shape in the start colour, since the inner shape needs a
        // step of its own.
        if (k > 1 && k == steps) {
            ring = inner;
            color = half.to;
            // A one-pixel line has no ellipse shape: it is filled.
            if (RectWidth(inner) == 1 || RectHeight(inner) == 1)
                asEllipse = false;
        } else if (k > 1) {
            // Both insets are scaled by the same fraction, so the sides close in on the inner
            // shape together. Each ring is filled completely and covers the middle of the one
            // before, which makes the order from outside in essential.
            const int sx = MulDiv(k - 1, dx, steps);
            const int sy = MulDiv(k - 1, dy, steps);
            ring = {outer.Left + sx, outer.Top + sy, outer.Right - sx, outer.Bottom - sy};
            color = StepColor(half.from, half.to, k - 1, steps);
        }
        if (asEllipse) {
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = ToColor(color);
            // The outline takes the fill colour, or it would show as a line around every ring.
            canvas.Pen.SetColor(canvas.Brush.Color);
            canvas.Ellipse(ring);
        } else {
            FillWith(canvas, ring, ToColor(color));
        }
    }
}

// The rectangle shrunk to its centre: 0 or 1 pixel wide and high.
TRect CentreOf(const TRect &r)
{
    // A width of 7 loses 3 on each side and leaves 1; a width of 8 loses 4 and leaves 0.
    const int hw = RectWidth(r) / 2;
    const int hh = RectHeight(r) / 2;
    return {r.Left + hw, r.Top + hh, r.Right - hw, r.Bottom - hh};
}

// The square around inner whose inscribed circle reaches the middles of r's shorter sides.
TRect EnclosingSquare(const TRect &r, const TRect &inner)
{
    // For 100 x 60 half is 50, giving a square of 100 x 100. Its circle does not reach the corners
    // of r, which lie about 58 from the centre.
    const int half = std::max(RectWidth(r) / 2, RectHeight(r) / 2);
    return {inner.Left - half, inner.Top - half, inner.Right + half, inner.Bottom + half};
}

// balance percent of the way from each side of outer to the same side of inner.
TRect MidRect(const TRect &outer, const TRect &inner, int balance)
{
    // At balance 30 a left side going from 0 to 50 lands on 15, and a right side going from 100 to
    // 50 lands on 85.
    const auto at = [balance](int o, int i) { return o + int(RoundHalfEven(balance * double(i - o) / 100.0)); };
    return {at(outer.Left, inner.Left), at(outer.Top, inner.Top), at(outer.Right, inner.Right),
            at(outer.Bottom, inner.Bottom)};
}

void DrawCentred(TVypCanvas &canvas, const TRect &rect, const Plan &plan, bool radial)
{
    const TRect inner = CentreOf(rect);
    const TRect outer = radial ? EnclosingSquare(rect, inner) : rect;
    // The square of a radial gradient can reach beyond rect, so painting is confined to it.
    TVypCanvasClip clip(canvas, rect);
    // Gives the corners that the outer circle leaves free the start colour.
    FillWith(canvas, rect, ToColor(plan.whole.from));
    if (plan.plain) {
        DrawConcentricGradient(canvas, outer, inner, plan.whole, radial);
        return;
    }
    const TRect mid = MidRect(outer, inner, plan.balance);
    // The outer half must come first: its rings fill the middle too, and the inner half then
    // paints over that from mid inwards.
    DrawConcentricGradient(canvas, outer, mid, plan.a, radial);
    DrawConcentricGradient(canvas, mid, inner, plan.b, radial);
}

// Turns the square picture clockwise about its centre through the parallelogram that
// (0, 0), (d, 0) and (0, d) map onto; pixels outside the turned square keep their colour.
void RotateSquareBitmap(QImage &square, quint16 angleDegree)
{
    if (angleDegree == 0)
        return;
    const double d = square.width();
    const float theta = float(angleDegree) * std::numbers::pi_v<float> / 180.0f;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Where the top left corner lands after the turn about the centre. At 90 degrees c is 0 and s
    // is 1, so it moves to (d, 0), the top right corner.
    const double x0 = (d - d * c + d * s) / 2;
    const double y0 = (d - d * s - d * c) / 2;
    const auto round = [](double v) { return double(RoundHalfEven(v)); };
    const double p0x = round(x0);
    const double p0y = round(y0);
    // The matrix is built from corners rounded to whole pixels, not from the angle itself, so the
    // turned square starts and ends on pixel borders.
    const QTransform turn((round(x0 + c * d) - p0x) / d, (round(y0 + s * d) - p0y) / d,
                          (round(x0 - s * d) - p0x) / d, (round(y0 + c * d) - p0y) / d, p0x, p0y);
    // Painting reads and writes the same picture, so the source must be a separate copy. If the
    // copy cannot be made, the square stays unturned.
    const QImage source = square.copy();
    if (source.isNull())
        return;
    QPainter painter(&square);
    // Without smoothing each pixel takes the colour of one source pixel, so no blended colours
    // appear between bands.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setTransform(turn);
    painter.drawImage(0, 0, source);
}

void DrawAngleGradient(TVypCanvas &canvas, const TRect &rect, const Plan &plan, quint16 angleDegree, bool clipToRect,
                       QImage *cache)
{
    const int side = AngleSquareSide(rect);
    QImage temporary;
    QImage &square = cache ? *cache : temporary;
    // A cached picture of the right size and format saves the allocation, but its contents are
    // painted anew on each call. Afterwards the cache holds the finished, turned picture.
    if (square.width() != side || square.height() != side || square.format() != QImage::Format_RGB32)
        square = QImage(side, side, QImage::Format_RGB32);
    if (square.isNull())
        return;
    {
        // The inner scope ends this painter before RotateSquareBitmap() opens its own on the same
        // image; an image takes one active painter at a time.
        QPainter painter(&square);
        TVypCanvas squareCanvas(painter);
        DrawLinear(squareCanvas, TRect{0, 0, side, side}, plan, false);
    }
    RotateSquareBitmap(square, angleDegree);
    DrawAngleSquare(canvas, rect, square, clipToRect);
}

} // namespace

// The side is the rectangle's diagonal, so apart from rounding the square covers the rectangle at
// whatever angle it is turned: 300 x 400 needs 500.
int AngleSquareSide(const TRect &rect)
{
    const double w = RectWidth(rect);
    const double h = RectHeight(rect);
    return int(RoundHalfEven(std::sqrt(w * w + h * h)));
}

void DrawAngleSquare(TVypCanvas &canvas, const TRect &rect, const QImage &square, bool clipToRect)
{
    if (IsRectEmpty(rect) || square.isNull())
        return;
    // Held in an optional so that the clip, when wanted, lasts beyond the if and until the picture
    // is drawn.
    std::optional<TVypCanvasClip> clip;
    if (clipToRect)
        clip.emplace(canvas, rect);
    // The offset is usually negative: a square of 500 over a width of 300 starts 100 to the left
    // of the rectangle, and the clip trims what sticks out.
    canvas.Draw(rect.Left + (RectWidth(rect) - square.width()) / 2,
                rect.Top + (RectHeight(rect) - square.height()) / 2, square);
}

void DrawGradientEx(TVypCanvas &canvas, const TRect &rect, TColor colorFrom, TColor colorTo,
                    TDgradOrientation orientation, quint16 balance, quint16 angleDegree,
                    TDgradBalanceMode balanceMode, quint8 maxDegrade, int speedPercent, bool angleClipRect,
                    QImage *angleViewCache)
{
    if (IsRectEmpty(rect))
        return;
    // Beyond 100 the first half would reach past the rectangle.
    balance = std::min<quint16>(balance, 100);
    // Takes the balance after capping, on which the split of budgets and extents relies.
    const Plan plan = MakePlan(ToRgb(colorFrom), ToRgb(colorTo), balance, balanceMode, maxDegrade, speedPercent);
    switch (orientation) {
    case dgdVertical:
        DrawLinear(canvas, rect, plan, true);
        break;
    case dgdHorizontal:
        DrawLinear(canvas, rect, plan, false);
        break;
    case dgdAngle:
        DrawAngleGradient(canvas, rect, plan, angleDegree, angleClipRect, angleViewCache);
        break;
    case dgdRadial:
        DrawCentred(canvas, rect, plan, true);
        break;
    case dgdRectangle:
        DrawCentred(canvas, rect, plan, false);
        break;
    }
}

void DrawGradient(TVypCanvas &canvas, const TRect &rect, TColor colorFrom, TColor colorTo,
                  TVypGradientType gradientType, quint8 maxDegrade)
{
    // One fill gives the same result for equal colours and spares the bands, rings or turned
    // picture.
    if (colorFrom == colorTo) {
        FillWith(canvas, rect, colorFrom);
        return;
    }
    struct Form
    {
        TDgradOrientation orientation;
        TDgradBalanceMode mode;
        quint16 angle;
        quint16 balance;
    };
    // Rows are picked by the enumerator's value, so their order must follow TVypGradientType and a
    // new type needs its row. The angle matters for dgdAngle rows alone. A balance of 30 puts the
    // first half of the colour change into the top 30 percent, one of 70 stretches it over the top
    // 70.
    static constexpr Form forms[] = {
        {dgdVertical, bmNormal, 45, 50},   // gtVertical
        {dgdHorizontal, bmNormal, 45, 50}, // gtHorizontal
        {dgdAngle, bmNormal, 45, 50},      // gtDiagonal
        {dgdAngle, bmNormal, 135, 50},     // gtDiagonal2
        {dgdHorizontal, bmMirror, 45, 50}, // gtVerticalBar: an upright bar changes across
        {dgdVertical, bmMirror, 45, 50},   // gtHorizontalBar
        {dgdAngle, bmMirror, 45, 50},      // gtDiagonalBar
        {dgdAngle, bmMirror, 135, 50},     // gtDiagonalBar2
        {dgdRadial, bmNormal, 45, 50},     // gtRadial
        {dgdVertical, bmNormal, 45, 30},   // gtTopBar
        {dgdVertical, bmNormal, 45, 70},   // gtBottomBar
    };
    const Form &form = forms[gradientType];
    DrawGradientEx(canvas, rect, colorFrom, colorTo, form.orientation, form.balance, form.angle, form.mode,
                   maxDegrade, 100, true);
}
