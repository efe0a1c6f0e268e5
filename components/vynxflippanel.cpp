/*
 * Paints a panel whose header folds the body away and opens it again, and keeps its height right
 * within layouts and enclosing flip panels. A click or the caption's mnemonic leads through Flip
 * to SetExpanded, which changes the height, passes the difference to the flip panels around it and
 * runs the pending layouts. The height the panel wants is m_height, which both size hints return;
 * the widget's real height may differ while a layout squeezes it. Geometry helpers work in client
 * coordinates, inside the border, and are shifted by the border width for widget coordinates.
 * Painting goes border, header, body, captions, and the header step leaves behind the background
 * colour and hot state that later steps and mouse handlers read.
 */
#include "components/vynxflippanel.h"

#include "components/vypcanvas.h"
#include "components/vypgraphics.h"
#include "components/vypstyleservices.h"

#include "base/colors.h"
#include "base/rounding.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QShortcutEvent>

#include <algorithm>

namespace {

// One row of SchemeTable; SchemeColor picks the field. The rows are found by the scheme's numeric
// value, so a new scheme needs its row at the matching place.
struct TSchemeColors
{
    TColor border;
    TColor headerLower;
    TColor headerUpper;
    TColor header;
};

// Per scheme, in the order of TColorScheme; csDefault is the global scheme, csBlue.
constexpr TSchemeColors SchemeTable[] = {
    {TColor(0xB99D7F), TColor(0xFFD2AF), TColor(0xFFEFE3), TColor(0xFFDBBF)}, // csDefault
    {TColor(0x5C534C), TColor(0xC8C1BD), TColor(0xF2F1F0), TColor(0x535353)}, // csBlack
    {TColor(0xB99D7F), TColor(0xFFD2AF), TColor(0xFFEFE3), TColor(0xFFDBBF)}, // csBlue
    {TColor(0x74706F), TColor(0xD5CAC8), TColor(0xFAF8F8), TColor(0xDDD4D0)}, // csSilver
    {TColor(0xBCA08B), TColor(0xEDD9C8), TColor(0xFAF0E9), TColor(0xEEDDCF)}, // csBlue2010
    {TColor(0xB5ACA5), TColor(0xE5DEDA), TColor(0xFCFBFA), TColor(0xF1ECE9)}, // csSilver2010
    {TColor(0x545454), TColor(0x6A6A6A), TColor(0x919191), TColor(0x464646)}, // csBlack2010
};

// Row (or column) i of n takes (1 - i/n) x from + i/n x to per channel, halves to even.
TColor blend(TColor from, TColor to, int i, int n)
{
    // Both colours are resolved to plain RGB first, so palette colours can be mixed too. Halfway
    // (i = 1, n = 2) from channel 255 to 0 gives 127.5, which rounds to the even 128. n must not
    // be zero.
    int r1, g1, b1, r2, g2, b2;
    ColorToRGBInts(ColorToRGB(from), r1, g1, b1);
    ColorToRGBInts(ColorToRGB(to), r2, g2, b2);
    const double t = double(i) / n;
    const auto channel = [t](int a, int b) { return quint8(RoundHalfEven((1 - t) * a + t * b)); };
    return RGBToColor(channel(r1, r2), channel(g1, g2), channel(b1, b2));
}

// A linear gradient over r, row by row (vertical) or column by column.
void fillGradient(TVypCanvas &canvas, const TRect &r, TColor from, TColor to, bool vertical)
{
    // An empty or inverted rectangle gives n <= 0: the loop does not run and blend never divides
    // by zero. The last line is i = n - 1, so the end colour is approached but not reached: with n
    // = 4 it holds three quarters of it.
    const int n = vertical ? RectHeight(r) : RectWidth(r);
    for (int i = 0; i < n; ++i) {
        canvas.Brush = {blend(from, to, i, n), bsSolid};
        if (vertical)
            canvas.FillRect({r.Left, r.Top + i, r.Right, r.Top + i + 1});
        else
            canvas.FillRect({r.Left + i, r.Top, r.Left + i + 1, r.Bottom});
    }
}

void fillSolid(TVypCanvas &canvas, const TRect &r, TColor color)
{
    canvas.Brush = {color, bsSolid};
    canvas.FillRect(r);
}

// A header in two parts: the upper part (upperHeight rows) lightened from the upper colour, the
// rest from the lower colour to the upper one.
void drawTwoPartHeader(TVypCanvas &canvas, const TRect &r, TColor upper, TColor lower, int upperHeight)
{
    // The split is held inside the rectangle. An upperHeight larger than the header leaves the
    // lower part empty instead of painting below the header.
    const int split = std::min(r.Bottom, r.Top + upperHeight);
    fillGradient(canvas, {r.Left, r.Top, r.Right, split}, PaleColorPercent(upper, 50), upper, true);
    fillGradient(canvas, {r.Left, split, r.Right, r.Bottom}, lower, upper, true);
}

// A glass highlight over a black strip: a grey sheen on the upper half.
void drawGlassHighlight(TVypCanvas &canvas, const TRect &r)
{
    // With an odd height the lower part gets the extra row: 21 rows split into 10 and 11.
    const int split = r.Top + RectHeight(r) / 2;
    fillGradient(canvas, {r.Left, r.Top, r.Right, split}, GrayColor(0x70), GrayColor(0x38), true);
    fillGradient(canvas, {r.Left, split, r.Right, r.Bottom}, GrayColor(0x00), GrayColor(0x20), true);
}

// The upper half rows fade from the lighter colour into the brush colour; the rest is the brush.
void drawLiveHeader(TVypCanvas &canvas, const TRect &r, TColor color, int upperHeight, TColor lighter)
{
    const int split = std::min(r.Bottom, r.Top + upperHeight);
    fillGradient(canvas, {r.Left, r.Top, r.Right, split}, lighter, color, true);
    fillSolid(canvas, {r.Left, split, r.Right, r.Bottom}, color);
}

// The picture with every pixel of its bottom-left pixel's colour made transparent.
QImage transparentByCorner(const QImage &image)
{
    // A null image has no bottom-left pixel to read, so it goes back unchanged.
    if (image.isNull())
        return image;
    // The conversion guarantees one 32-bit QRgb per pixel, which the cast of the scan line below
    // relies on. The work is done on a separate image, so the caller's glyph keeps its pixels.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // The key includes the alpha value, so a pixel of the same colour but another opacity is kept.
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return result;
}

// A one-pixel pen draws drawRect(0, 0, 8, 8) over columns and rows 0 to 8, which is the full 9 x 9
// image. Row 4 and column 4 are its centre, so the bars from 2 to 6 leave an equal gap on each
// side.
QImage boxBitmap(bool plus)
{
    QImage image(9, 9, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, 8, 8);
    painter.setPen(Qt::black);
    painter.drawLine(2, 4, 6, 4);
    if (plus)
        painter.drawLine(4, 2, 4, 6);
    return image;
}

} // namespace

TColor SchemeColor(TColorScheme scheme, TSchemeColorIndex index)
{
    // A scheme value beyond the table takes the last row instead of reading past the end.
    const TSchemeColors &colors = SchemeTable[std::min<int>(scheme, std::size(SchemeTable) - 1)];
    switch (index) {
    case sciBorder:
        return colors.border;
    case sciHeaderLower:
        return colors.headerLower;
    case sciHeaderUpper:
        return colors.headerUpper;
    case sciHeader:
        return colors.header;
    }
    return clNone;
}

void TNxMargins::Assign(const TNxMargins &source)
{
    // All four sides are compared and copied together, so the owner hears of one change with the
    // complete new margins, or of none when they are equal.
    if (m_left == source.m_left && m_top == source.m_top && m_right == source.m_right && m_bottom == source.m_bottom)
        return;
    m_left = source.m_left;
    m_top = source.m_top;
    m_right = source.m_right;
    m_bottom = source.m_bottom;
    PropsChanged(this);
}

void TNxMargins::store(int &field, int value)
{
    if (field == value)
        return;
    field = value;
    PropsChanged(this);
}

QImage FlipPlusBitmap()
{
    return boxBitmap(true);
}

QImage FlipCollapseBitmap()
{
    return boxBitmap(false);
}

// The fixed vertical policy makes a layout take the height from sizeHint, which is how folding
// moves the widgets below. Mouse tracking delivers moves without a pressed button, which the hot
// header needs. The OnChange handlers capture this, and the margins are set up once at the end
// because no handler has run for the initial values.
TVyNxFlipPanel::TVyNxFlipPanel(QWidget *parent)
    : TVypControl<QWidget>(parent), m_collapseGlyph(FlipCollapseBitmap()), m_expandGlyph(FlipPlusBitmap())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    resize(200, 200);
    // The header font follows the panel's font only while m_parentHeaderFont is set.
    m_font.OnChange = [this](void *) {
        if (m_parentHeaderFont)
            copyFontToHeaderFont();
        update();
    };
    m_headerFont.OnChange = [this](void *) { onHeaderFontChange(); };
    m_rightCaptionFont.OnChange = [this](void *) { onHeaderFontChange(); };
    m_innerMargins.OnChange = [this](void *) {
        updateMargins();
        update();
    };
    updateMargins();
    updateOpaque();
}

// An equal value is stored and repainted too; setters that should skip it test before the call.
// The whole panel is repainted, which suits values that affect the body or the border.
template<typename T>
void TVyNxFlipPanel::storeAndUpdate(T &field, const T &value)
{
    field = value;
    update();
}

// Invalidates the header area alone, so it fits values that change nothing outside the header.
template<typename T>
void TVyNxFlipPanel::storeAndRepaintHeader(T &field, const T &value)
{
    field = value;
    RepaintHeader();
}

void TVyNxFlipPanel::SetAdaptiveColors(bool value)
{
    storeAndUpdate(m_adaptiveColors, value);
}

void TVyNxFlipPanel::SetBackgroundColor(TColor value)
{
    storeAndUpdate(m_backgroundColor, value);
}

void TVyNxFlipPanel::SetBackgroundStyle(TFlipBackgroundStyle value)
{
    storeAndUpdate(m_backgroundStyle, value);
    updateOpaque();
}

void TVyNxFlipPanel::SetBorderColor(TColor value)
{
    storeAndUpdate(m_borderColor, value);
}

// A negative width counts as 0. The border is part of the contents margins, so the children have
// to move with it.
void TVyNxFlipPanel::SetBorderWidth(int value)
{
    storeAndUpdate(m_borderWidth, std::max(0, value));
    updateMargins();
}

// The mnemonic comes from this caption alone, also while the collapsed caption is on show.
void TVyNxFlipPanel::SetCaption(const QString &value)
{
    storeAndUpdate(m_caption, value);
    updateShortcut();
}

// The text is drawn only in the collapsed state, so an expanded panel needs no repaint.
void TVyNxFlipPanel::SetCaptionCollapsed(const QString &value)
{
    m_captionCollapsed = value;
    if (!m_expanded)
        update();
}

void TVyNxFlipPanel::SetCollapseGlyph(const QImage &value)
{
    storeAndUpdate(m_collapseGlyph, value);
}

void TVyNxFlipPanel::SetColor(TColor value)
{
    storeAndUpdate(m_color, value);
}

void TVyNxFlipPanel::SetColorScheme(TColorScheme value)
{
    storeAndUpdate(m_colorScheme, value);
}

void TVyNxFlipPanel::SetDrawDirection(TDirection value)
{
    storeAndUpdate(m_drawDirection, value);
}

// The width of this glyph also places the button and the caption while the panel is expanded, so
// it matters in both states.
void TVyNxFlipPanel::SetExpandGlyph(const QImage &value)
{
    m_expandGlyph = value;
    RepaintHeader();
}

void TVyNxFlipPanel::SetGlyph(const QImage &value)
{
    storeAndUpdate(m_glyph, value);
}

void TVyNxFlipPanel::SetHeaderColor(TColor value)
{
    storeAndRepaintHeader(m_headerColor, value);
}

void TVyNxFlipPanel::SetHeaderColorTo(TColor value)
{
    storeAndRepaintHeader(m_headerColorTo, value);
}

void TVyNxFlipPanel::SetHeaderHotColor(TColor value)
{
    storeAndRepaintHeader(m_headerHotColor, value);
}

void TVyNxFlipPanel::SetHeaderHotColorTo(TColor value)
{
    storeAndRepaintHeader(m_headerHotColorTo, value);
}

void TVyNxFlipPanel::SetHeaderHotTrack(bool value)
{
    storeAndRepaintHeader(m_headerHotTrack, value);
}

void TVyNxFlipPanel::SetHeaderHotBorderColor(TColor value)
{
    storeAndRepaintHeader(m_headerHotBorderColor, value);
}

void TVyNxFlipPanel::SetHeaderHotBorderSize(int value)
{
    storeAndRepaintHeader(m_headerHotBorderSize, value);
}

void TVyNxFlipPanel::SetHeaderTopGradientSize(int value)
{
    storeAndRepaintHeader(m_headerTopGradientSize, value);
}

void TVyNxFlipPanel::SetCaptionDeltaY(int value)
{
    storeAndRepaintHeader(m_captionDeltaY, value);
}

void TVyNxFlipPanel::SetCaptionDeltaX(int value)
{
    storeAndRepaintHeader(m_captionDeltaX, value);
}

void TVyNxFlipPanel::SetToggleTriangle(bool value)
{
    storeAndRepaintHeader(m_toggleTriangle, value);
}

void TVyNxFlipPanel::SetToggleTriangleColor(TColor value)
{
    storeAndRepaintHeader(m_toggleTriangleColor, value);
}

void TVyNxFlipPanel::SetToggleTriangleHotColor(TColor value)
{
    storeAndRepaintHeader(m_toggleTriangleHotColor, value);
}

void TVyNxFlipPanel::SetToggleTriangleCollapsedDeltaY(int value)
{
    storeAndRepaintHeader(m_triangleCollapsedDeltaY, value);
}

void TVyNxFlipPanel::SetToggleTriangleExpandedDeltaY(int value)
{
    storeAndRepaintHeader(m_triangleExpandedDeltaY, value);
}

void TVyNxFlipPanel::SetToggleTriangleSize(int value)
{
    storeAndRepaintHeader(m_toggleTriangleSize, value);
}

void TVyNxFlipPanel::SetToggleTriangleCollapsedDeltaX(int value)
{
    storeAndRepaintHeader(m_triangleCollapsedDeltaX, value);
}

void TVyNxFlipPanel::SetToggleTriangleExpandedDeltaX(int value)
{
    storeAndRepaintHeader(m_triangleExpandedDeltaX, value);
}

void TVyNxFlipPanel::SetHeaderFont(const TFont &value)
{
    m_headerFont.Assign(value);
    update();
}

// The body starts below the header, so the contents margins change as well. The panel's own height
// stays as it is.
void TVyNxFlipPanel::SetHeaderHeight(int value)
{
    storeAndUpdate(m_headerHeight, value);
    updateMargins();
}

void TVyNxFlipPanel::SetHeaderStyle(THeaderStyle value)
{
    storeAndRepaintHeader(m_headerStyle, value);
    updateOpaque();
}

void TVyNxFlipPanel::SetHeaderExpandedBottomLineColor(TColor value)
{
    if (m_headerExpandedBottomLineColor != value)
        storeAndRepaintHeader(m_headerExpandedBottomLineColor, value);
}

void TVyNxFlipPanel::SetIndent(int value)
{
    storeAndUpdate(m_indent, value);
}

// Turning this on replaces the header font at once; turning it off keeps the font the header has
// now.
void TVyNxFlipPanel::SetParentHeaderFont(bool value)
{
    if (m_parentHeaderFont == value)
        return;
    m_parentHeaderFont = value;
    if (value)
        copyFontToHeaderFont();
    update();
}

void TVyNxFlipPanel::SetShowButtons(bool value)
{
    storeAndUpdate(m_showButtons, value);
}

void TVyNxFlipPanel::SetShowGlyph(bool value)
{
    storeAndUpdate(m_showGlyph, value);
}

void TVyNxFlipPanel::SetTransparentGlyph(bool value)
{
    storeAndUpdate(m_transparentGlyph, value);
}

void TVyNxFlipPanel::SetTransparentButtons(bool value)
{
    storeAndUpdate(m_transparentButtons, value);
}

void TVyNxFlipPanel::SetRightCaption(const QString &value)
{
    if (m_rightCaption != value)
        storeAndRepaintHeader(m_rightCaption, value);
}

void TVyNxFlipPanel::SetRightCaptionVisible(bool value)
{
    if (m_rightCaptionVisible != value)
        storeAndRepaintHeader(m_rightCaptionVisible, value);
}

void TVyNxFlipPanel::SetRightCaptionFont(const TFont &value)
{
    m_rightCaptionFont.Assign(value);
    RepaintHeader();
}

void TVyNxFlipPanel::SetRightCaptionEllipsis(TEllipsisPosition value)
{
    if (m_rightCaptionEllipsis != value)
        storeAndRepaintHeader(m_rightCaptionEllipsis, value);
}

// Both heights are compared because a layout may have given the widget another height than
// m_height. updateGeometry makes the parent's layout ask sizeHint again; resize alone would be
// undone by the next layout pass.
void TVyNxFlipPanel::SetHeight(int value)
{
    if (value == m_height && value == height())
        return;
    m_height = value;
    resize(width(), value);
    updateGeometry();
}

// Without a layout there is nothing to measure. A collapsed panel only remembers the new full
// height and stays closed.
void TVyNxFlipPanel::FitToContents()
{
    if (!layout())
        return;
    m_fullHeight = contentsHeight();
    if (m_expanded) {
        // The ancestors come first because the difference is taken from the old m_height, which
        // SetHeight overwrites. From 120 to 150 each enclosing flip panel grows by 30.
        growFlipAncestors(m_fullHeight - m_height);
        SetHeight(m_fullHeight);
    }
}

// totalSizeHint includes the widget's contents margins, where updateMargins has put header and
// border. The lower bound keeps the header visible when the body is empty. Without a layout the
// height remembered from the last collapse is used.
int TVyNxFlipPanel::contentsHeight() const
{
    if (!layout())
        return m_fullHeight;
    return std::max(layout()->totalSizeHint().height(), m_headerHeight + m_innerMargins.Top());
}

void TVyNxFlipPanel::resizeEvent(QResizeEvent *event)
{
    TVypControl<QWidget>::resizeEvent(event);
    // A layout's size is not the panel's own: it squeezes panels while their column grows.
    if (!PlacedByLayout())
        m_height = height();
}

// The base hint is -1 wide when there is no layout, hence the bound of 0. The height is m_height
// and not height(), so a squeezed panel still asks for its full size.
QSize TVyNxFlipPanel::sizeHint() const
{
    return {std::max(QWidget::sizeHint().width(), 0), m_height};
}

QSize TVyNxFlipPanel::minimumSizeHint() const
{
    // The body's children never force the panel open: a collapsed panel is its header.
    return {std::max(QWidget::minimumSizeHint().width(), 0), m_height};
}

// A panel with m_allowFlip off ignores the call, also one coming from a sibling. OnChange runs
// with the new state and height set, but before the siblings collapse and before the layouts have
// run.
void TVyNxFlipPanel::SetExpanded(bool value)
{
    if (value == m_expanded || !m_allowFlip)
        return;
    m_expanding = true;
    if (value)
        expand();
    else
        collapse();
    m_expanded = value;
    if (OnChange)
        OnChange(this);
    // The whole header: the collapsed triangle and the collapsed caption reach beyond the button.
    RepaintHeader();
    // Only direct children of the same parent are closed. Their calls pass false and so skip this
    // block, which ends the recursion. Each sibling that closes reports its own OnChange.
    if (value && m_autoCollapse && parentWidget()) {
        for (auto *sibling : parentWidget()->findChildren<TVyNxFlipPanel *>(Qt::FindDirectChildrenOnly))
            if (sibling != this)
                sibling->SetExpanded(false);
    }
    // Comes after the siblings have closed, so the final positions include their new heights as
    // well.
    relayout();
    m_expanding = false;
}

// The height is measured afresh, so children added while the panel was closed are counted. From 24
// to 174 the ancestors grow by 150, and they must do so before SetHeight replaces the old
// m_height.
void TVyNxFlipPanel::expand()
{
    m_fullHeight = contentsHeight();
    growFlipAncestors(m_fullHeight - m_height);
    SetHeight(m_fullHeight);
}

// The full height is saved before shrinking, for a later expand without a layout. With a header of
// 20 and a top margin of 4, a panel of 174 becomes 24 and the ancestors change by -150. The
// maximum keeps that difference from turning positive when the panel is already lower than its
// header.
void TVyNxFlipPanel::collapse()
{
    const int collapsedHeight = m_headerHeight + m_innerMargins.Top();
    m_fullHeight = std::max(m_height, collapsedHeight);
    SetHeight(collapsedHeight);
    growFlipAncestors(collapsedHeight - m_fullHeight);
}

// Follows direct parents as long as they are flip panels; another widget in between ends the walk.
// The sum starts from the ancestor's m_height, since its actual height may be one squeezed by a
// layout.
void TVyNxFlipPanel::growFlipAncestors(int delta)
{
    for (auto *ancestor = qobject_cast<TVyNxFlipPanel *>(parentWidget()); ancestor;
         ancestor = qobject_cast<TVyNxFlipPanel *>(ancestor->parentWidget()))
        ancestor->SetHeight(ancestor->m_height + delta);
}

void TVyNxFlipPanel::relayout()
{
    // The layouts run now, before anything is painted: the panels below move in the same frame
    // as this one changes, and only the areas that changed are repainted. A layout that changes
    // its widget's size asks the parent's layout (or scroll area) in turn, and a request made
    // while requests are sent waits for the next round: one round per ancestor.
    for (const QWidget *level = this; level; level = level->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TVyNxFlipPanel::Flip()
{
    SetExpanded(!m_expanded);
}

void TVyNxFlipPanel::RefreshBody()
{
    update(TRectToQRect(clientToWidget(BodyRect())));
}

void TVyNxFlipPanel::RepaintHeader()
{
    update(TRectToQRect(clientToWidget(HeaderRect())));
}

// Asks for the cursor's position itself, for callers such as DoMouseEnter that receive no
// coordinates.
bool TVyNxFlipPanel::IsMouseInHeader() const
{
    return headerContains(mapFromGlobal(QCursor::pos()));
}

// HeaderRect is in client coordinates, so the border is taken off first: with a border of 2 the
// widget point (2, 2) becomes (0, 0).
bool TVyNxFlipPanel::headerContains(QPoint widgetPos) const
{
    return PointInRect({widgetPos.x() - m_borderWidth, widgetPos.y() - m_borderWidth}, HeaderRect(), false);
}

// Multiplying before dividing keeps the precision: 25 at 3/2 gives 37, while 3/2 alone would be
// cut to 1. A zero divisor leaves everything as it is.
void TVyNxFlipPanel::ChangeScale(int m, int d)
{
    if (d == 0)
        return;
    m_fullHeight = m_fullHeight * m / d;
    m_headerHeight = m_headerHeight * m / d;
    SetHeight(m_height * m / d);
    m_innerMargins.SetTop(m_innerMargins.Top() * m / d);
    // Needed even though the margins report their changes: an inner top margin of 0 stays 0 and
    // reports nothing, while the header height has changed.
    updateMargins();
    update();
}

int TVyNxFlipPanel::clientWidth() const
{
    return width() - 2 * m_borderWidth;
}

int TVyNxFlipPanel::clientHeight() const
{
    return height() - 2 * m_borderWidth;
}

TRect TVyNxFlipPanel::clientToWidget(const TRect &r) const
{
    return OffsetRect(r, m_borderWidth, m_borderWidth);
}

TRect TVyNxFlipPanel::HeaderRect() const
{
    return {0, 0, clientWidth(), m_headerHeight};
}

// A collapsed panel can still have a body strip: with no border, a header of 20 and a top margin
// of 4 it spans rows 20 to 24. With a border of 2 the client height is 20 and the strip is empty.
TRect TVyNxFlipPanel::BodyRect() const
{
    return {0, m_headerHeight, clientWidth(), clientHeight()};
}

// Uses the expand glyph's width in both states, so the button keeps its place when the panel
// flips. In the other direction it sits 4 pixels from the right edge.
int TVyNxFlipPanel::buttonX() const
{
    if (m_drawDirection == diLeftToRight)
        return m_indent;
    return clientWidth() - m_expandGlyph.width() - 4;
}

// For a header of 20 and a glyph 9 high, both formulas give 5: 10 - 4 - 1 and 10 - 5.
int TVyNxFlipPanel::buttonTop() const
{
    if (themed())
        return m_headerHeight / 2 - m_expandGlyph.height() / 2 - 1;
    return m_headerHeight / 2 - 5;
}

// This is the click area of fkButton. Without a theme it is the 9 x 9 box that drawButton draws by
// hand, whatever the glyph's size.
TRect TVyNxFlipPanel::ButtonRect() const
{
    const int x = buttonX();
    const int y = buttonTop();
    if (themed())
        return {x, y, x + m_expandGlyph.width(), y + m_expandGlyph.height()};
    return {x, y, x + 9, y + 9};
}

bool TVyNxFlipPanel::themed() const
{
    return IsStyledElement(StyleElements(), seClient);
}

bool TVyNxFlipPanel::hot() const
{
    return MouseInHeader && MouseInControl && m_headerHotTrack;
}

// Unlike hot, this does not depend on m_headerHotTrack, so the triangle can light up in a header
// that keeps its colours.
bool TVyNxFlipPanel::triangleHot() const
{
    return MouseInHeader && MouseInControl;
}

// The base colour for hsAuto and hsWindowsLive. With adaptive colours a panel directly inside
// another flip panel uses its own body colour, and an outer one the scheme or, without a theme,
// the button face.
TColor TVyNxFlipPanel::headerBrushColor() const
{
    if (!m_adaptiveColors)
        return m_headerColor;
    if (qobject_cast<TVyNxFlipPanel *>(parentWidget()))
        return m_color;
    return themed() ? SchemeColor(m_colorScheme, sciHeader) : clBtnFace;
}

// The flag tells onHeaderFontChange that this change comes from the panel's own font. Without it
// the copy would clear m_parentHeaderFont and the header would stop following after the first
// change.
void TVyNxFlipPanel::copyFontToHeaderFont()
{
    m_headerFontUpdating = true;
    m_headerFont.Assign(m_font);
    m_headerFontUpdating = false;
}

void TVyNxFlipPanel::onHeaderFontChange()
{
    if (m_headerFontUpdating)
        return;
    m_parentHeaderFont = false;
    update();
}

// The children's layout stays inside these margins. A border of 1, a header of 20 and an inner top
// margin of 4 start the body at 25. Call this after a change to any of the three parts.
void TVyNxFlipPanel::updateMargins()
{
    setContentsMargins(m_borderWidth + m_innerMargins.Left(), m_borderWidth + m_headerHeight + m_innerMargins.Top(),
                       m_borderWidth + m_innerMargins.Right(), m_borderWidth + m_innerMargins.Bottom());
}

void TVyNxFlipPanel::updateOpaque()
{
    // Transparent parts let the parent's background show through; everything else is painted.
    const bool transparent =
        m_headerStyle == hsTransparent || m_backgroundStyle == TFlipBackgroundStyle::bsTransparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
}

// The old shortcut is released first, or the former mnemonic would keep flipping the panel. An id
// of 0 means that none is held, as for a caption without an ampersand; "&Details" grabs Alt+D on
// most platforms.
void TVyNxFlipPanel::updateShortcut()
{
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    m_shortcutId = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(m_caption);
    if (!mnemonic.isEmpty())
        m_shortcutId = grabShortcut(mnemonic);
}

bool TVyNxFlipPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && m_shortcutId != 0
        && static_cast<QShortcutEvent *>(event)->shortcutId() == m_shortcutId) {
        Flip();
        return true;
    }
    return TVypControl<QWidget>::event(event);
}

void TVyNxFlipPanel::mouseReleaseEvent(QMouseEvent *event)
{
    TVypControl<QWidget>::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const TPoint pt{pos.x() - m_borderWidth, pos.y() - m_borderWidth};
    // With fkHeaderAndButton the whole header reacts, even when the button is hidden; fkButton
    // needs a visible button.
    switch (m_flipKind) {
    case fkButton:
        if (m_showButtons && PointInRect(pt, ButtonRect(), false))
            Flip();
        break;
    case fkHeaderAndButton:
        if (PointInRect(pt, HeaderRect(), false))
            Flip();
        break;
    case fkNone:
        break;
    }
}

void TVyNxFlipPanel::mouseMoveEvent(QMouseEvent *event)
{
    TVypControl<QWidget>::mouseMoveEvent(event);
    MouseInHeader = headerContains(event->position().toPoint());
    // The comparison is with what was last painted, not with the previous mouse position, so a
    // state changed by DoMouseEnter without a repaint is picked up by the next move.
    if (hot() != HotPainted || triangleHot() != m_triangleHotPainted)
        RepaintHeader();
}

void TVyNxFlipPanel::DoMouseEnter()
{
    TVypControl<QWidget>::DoMouseEnter();
    MouseInControl = true;
    MouseInHeader = IsMouseInHeader();
}

// Both flags are cleared before the repaint is requested, so the header is drawn in its normal
// colours. A header last painted normally needs no repaint.
void TVyNxFlipPanel::DoMouseLeave()
{
    TVypControl<QWidget>::DoMouseLeave();
    MouseInControl = false;
    MouseInHeader = false;
    if (HotPainted || m_triangleHotPainted)
        RepaintHeader();
}

// The border is drawn in widget coordinates, before the painter moves to the client origin; all
// later drawing is relative to that origin and clipped to the client area. m_triangleHotPainted is
// cleared first because only drawTriangle sets it again.
void TVyNxFlipPanel::paintEvent(QPaintEvent *)
{
    m_triangleHotPainted = false;
    QPainter painter(this);
    TVypCanvas canvas(painter);
    DrawBorder(canvas);
    painter.translate(m_borderWidth, m_borderWidth);
    TVypCanvasClip clip(canvas, {0, 0, clientWidth(), clientHeight()});

    canvas.SetFont(m_font);
    // Must precede both the body and the captions: hsTopGradient fills below the header, which
    // DrawBackground then covers, and drawCaptions needs the m_captionBackground chosen here.
    DrawHeader(canvas);
    if (hasFocus())
        canvas.DrawFocusRect(HeaderRect());
    DrawBackground(canvas);

    canvas.SetFont(m_headerFont);
    // x is the left edge of the free space for the caption. An indent of 8 and a button 9 wide
    // move it to 21, with a gap of 4. A button on the right takes nothing from it.
    int x = m_indent;
    if (m_showButtons) {
        drawButton(canvas, buttonX(), buttonTop() + m_captionDeltaY);
        if (m_drawDirection == diLeftToRight)
            x += m_expandGlyph.width() + 4;
    }
    if (!m_glyph.isNull() && m_showGlyph) {
        const int glyphY = m_headerHeight / 2 - m_glyph.height() / 2;
        const QImage glyph = m_transparentGlyph ? transparentByCorner(m_glyph) : m_glyph;
        // The glyph sits on the side opposite the button: at the right edge for diLeftToRight,
        // otherwise at the left, where it pushes the caption along.
        if (m_drawDirection == diLeftToRight) {
            canvas.Draw(clientWidth() - m_glyph.width() - 2, glyphY, glyph);
        } else {
            canvas.Draw(x, glyphY, glyph);
            x += m_glyph.width() + 2;
        }
    }
    drawCaptions(canvas, x);
}

QImage TVyNxFlipPanel::buttonPicture() const
{
    const QImage &picture = m_expanded ? m_collapseGlyph : m_expandGlyph;
    return m_transparentButtons ? transparentByCorner(picture) : picture;
}

// The triangle takes precedence over the theme. The glyph images appear only with a theme; without
// one the box and its sign are drawn by hand, and the vertical bar makes the minus a plus while
// collapsed.
void TVyNxFlipPanel::drawButton(TVypCanvas &canvas, int x, int y)
{
    if (m_toggleTriangle) {
        drawTriangle(canvas, x, y);
    } else if (themed()) {
        canvas.Draw(x, y, buttonPicture());
    } else {
        canvas.Brush.Style = bsClear;
        TRect box{x, y, x + 9, y + 9};
        DrawRectangle(canvas, box, clGrayText, 1);
        canvas.Pen.SetColor(clBlack);
        canvas.Pen.SetWidth(1);
        canvas.Pen.SetStyle(psSolid);
        canvas.MoveTo(x + 2, y + 4);
        canvas.LineTo(x + 7, y + 4);
        if (!m_expanded) {
            canvas.MoveTo(x + 4, y + 2);
            canvas.LineTo(x + 4, y + 7);
        }
    }
}

// The canvas shares this painter, so its pen and brush are saved and restored around the polygon.
// The hot state is recorded for the mouse handlers.
void TVyNxFlipPanel::drawTriangle(TVypCanvas &canvas, int x, int y)
{
    const int s = m_toggleTriangleSize;
    m_triangleHotPainted = triangleHot();
    const QColor color = TColorToQColor(m_triangleHotPainted ? m_toggleTriangleHotColor : m_toggleTriangleColor);
    QPainter &painter = canvas.Painter();
    painter.save();
    painter.setBrush(color);
    QPolygon triangle;
    if (m_expanded) {
        x += m_triangleExpandedDeltaX;
        y += m_triangleExpandedDeltaY;
        painter.setPen(color);
        // A right-angled triangle with its corner at the bottom right: for s = 6 the points are
        // (x, y + 5), (x + 5, y + 5) and (x + 5, y).
        triangle << QPoint(x, y + s - 1) << QPoint(x + s - 1, y + s - 1) << QPoint(x + s - 1, y);
    } else {
        x += m_triangleCollapsedDeltaX;
        // The collapsed triangle points right and is taller than s, so it starts higher. For s = 6
        // it moves up by 2 and its points are (x, y), (x + 4, y + 4) and (x, y + 8) from there.
        y = y - s / 2 + 1 + m_triangleCollapsedDeltaY;
        painter.setPen(Qt::NoPen);
        triangle << QPoint(x, y) << QPoint(x + s - 2, y + s - 2) << QPoint(x, y + 2 * (s - 2));
    }
    painter.drawPolygon(triangle);
    painter.restore();
}

void TVyNxFlipPanel::drawCaptions(TVypCanvas &canvas, int x)
{
    TRect captionRect = HeaderRect();
    captionRect.Left = x + m_captionDeltaX;
    captionRect.Top = m_captionDeltaY;
    if (m_borderWidth > 0)
        --captionRect.Bottom;
    // An empty collapsed caption means that the normal one serves both states.
    const QString caption = !m_captionCollapsed.isEmpty() && !m_expanded ? m_captionCollapsed : m_caption;
    canvas.FontColor = captionColor(m_headerFont);
    canvas.Brush.Style = bsClear;
    TRect textRect = captionRect;
    canvas.DrawText(caption, textRect, tfSingleLine | tfVerticalCenter | tfEndEllipsis);

    if (!m_rightCaptionVisible || m_rightCaption.isEmpty())
        return;
    // Measured while the canvas still has the header font; after the switch to the right caption's
    // font the width would be wrong. tfCalcRect changes the rectangle it is given, hence the copy.
    // A caption 60 wide starting at 21 lets the right one begin at 89.
    TRect measured = captionRect;
    canvas.DrawText(caption, measured, tfSingleLine | tfCalcRect);
    TRect rightRect = captionRect;
    rightRect.Left += RectWidth(measured) + 8;
    rightRect.Right -= 4;
    canvas.SetFont(m_rightCaptionFont);
    canvas.FontColor = captionColor(m_rightCaptionFont);
    canvas.Brush.Style = bsClear;
    canvas.DrawText(m_rightCaption, rightRect,
                    tfRight | tfSingleLine | tfVerticalCenter | EllipsisFormat(m_rightCaptionEllipsis));
}

// Only palette colours are adjusted; a fixed font colour is used as set. clNone stands for a
// transparent header, whose background is unknown here, so there is nothing to compare with.
TColor TVyNxFlipPanel::captionColor(const TFont &font) const
{
    // A colour that follows the palette can meet a fixed header colour: keep the text readable.
    if (!font.Color().isSystemColor() || m_captionBackground == clNone)
        return font.Color();
    return ReadableTextColor(m_captionBackground, font.Color());
}

// The hot colours replace the normal pair, which the fade, gradient and solid styles use; the
// other styles take their colours from the brush, the scheme or black. Each style has to set
// m_captionBackground, or captionColor would judge against the colour of an earlier paint.
void TVyNxFlipPanel::DrawHeader(TVypCanvas &canvas)
{
    const bool isHot = hot();
    HotPainted = isHot;
    const TColor from = isHot ? m_headerHotColor : m_headerColor;
    const TColor to = isHot ? m_headerHotColorTo : m_headerColorTo;
    const TColor brush = headerBrushColor();
    TRect r = HeaderRect();
    switch (m_headerStyle) {
    case hsAuto: {
        const TColor styled = themed() ? StyleServices().PanelColor() : clNone;
        m_captionBackground = styled != clNone ? styled : brush;
        fillSolid(canvas, r, m_captionBackground);
        break;
    }
    case hsFadeAway:
        fillGradient(canvas, r, to, from, false);
        // A gradient has no single background colour, so the midpoint of the two stands for it
        // when the text colour is chosen.
        m_captionBackground = blend(from, to, 1, 2);
        break;
    case hsGradient:
        fillGradient(canvas, r, from, to, true);
        m_captionBackground = blend(from, to, 1, 2);
        break;
    case hsInverseGradient:
        fillGradient(canvas, r, to, from, true);
        m_captionBackground = blend(from, to, 1, 2);
        break;
    case hsOffice2007:
        m_captionBackground = SchemeColor(m_colorScheme, sciHeaderUpper);
        drawTwoPartHeader(canvas, r, m_captionBackground, SchemeColor(m_colorScheme, sciHeaderLower),
                          m_headerHeight / 2);
        break;
    case hsSolid:
        fillSolid(canvas, r, from);
        m_captionBackground = from;
        break;
    case hsTopGradient:
        fillGradient(canvas, {0, 0, clientWidth(), m_headerTopGradientSize}, from, to, true);
        // Reaches down to the client's bottom, beyond the header; a solid or gradient body is
        // painted over it afterwards.
        fillSolid(canvas, {0, m_headerTopGradientSize, clientWidth(), clientHeight()}, to);
        m_captionBackground = to;
        break;
    case hsTransparent:
        // The widget is not opaque: the parent's background is already beneath.
        m_captionBackground = clNone;
        break;
    case hsVista:
        fillSolid(canvas, r, clBlack);
        drawGlassHighlight(canvas, r);
        m_captionBackground = clBlack;
        break;
    case hsWindowsLive:
        DrawRectangle(canvas, r, brush, 1);
        DrawRectangle(canvas, r, m_color, 1);
        drawLiveHeader(canvas, r, brush, RectHeight(r) / 2, m_color);
        m_captionBackground = brush;
        break;
    }
    if (m_expanded && m_headerExpandedBottomLineColor != clNone) {
        canvas.Pen.SetColor(m_headerExpandedBottomLineColor);
        canvas.Pen.SetWidth(1);
        canvas.Pen.SetStyle(psSolid);
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Right, r.Bottom - 1);
    }
    if (isHot && m_headerHotBorderSize > 0) {
        // A collapsed panel's client area can be lower than the header. With a header of 20, no
        // top margin and a border of 1 it is 18 high, so the frame ends at 20 - 2 = 18 and its
        // bottom edge is not clipped away.
        TRect frame = r;
        if (!m_expanded)
            frame.Bottom -= 2 * m_borderWidth;
        DrawRectangle(canvas, frame, m_headerHotBorderColor, m_headerHotBorderSize);
    }
}

// The solid style uses m_color alone; m_backgroundColor serves only as the lower end of the
// vertical gradient.
void TVyNxFlipPanel::DrawBackground(TVypCanvas &canvas)
{
    switch (m_backgroundStyle) {
    case TFlipBackgroundStyle::bsSolid:
        fillSolid(canvas, BodyRect(), m_color);
        break;
    case TFlipBackgroundStyle::bsVertGradient:
        fillGradient(canvas, BodyRect(), m_color, m_backgroundColor, true);
        break;
    case TFlipBackgroundStyle::bsTransparent:
        // The widget is not opaque: the parent's background is already beneath.
        break;
    }
}

// Expects widget coordinates, so it has to run before paintEvent shifts the painter. With adaptive
// colours the scheme's border colour replaces m_borderColor.
void TVyNxFlipPanel::DrawBorder(TVypCanvas &canvas)
{
    if (m_borderWidth <= 0)
        return;
    TRect r{0, 0, width(), height()};
    DrawRectangle(canvas, r, m_adaptiveColors ? SchemeColor(m_colorScheme, sciBorder) : m_borderColor, m_borderWidth);
}
