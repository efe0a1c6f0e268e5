/*
 * Resizes the neighbour on one side of a movable bar and paints that bar. The free functions work
 * out geometry, gradient and snapping from plain values; the widget feeds them its own and its
 * siblings' rectangles and applies the results. A press stores the pointer position, the start
 * size and a limit, each move computes a size from these and passes it to SetControlSize, and the
 * release ends the drag and records the size in m_sizes.Last. With persistence on, the destructor
 * stores that size and Loaded applies it in a later run.
 */
#include "components/vyadvsplitter.h"

#include "components/vypcanvas.h"

#include "base/colors.h"
#include "base/exceptions.h"
#include "base/meminifile.h"
#include "base/rounding.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// Nine dots of 2 pixels at a pitch of 4 cover 8 * 4 + 2 = 34 pixels, and the grip is centred by
// that length. The lines begin one pixel earlier and are 36 long, so they reach one pixel past the
// dots at both ends. Change these four values together.
constexpr int GripLength = 34;
constexpr int GripLineLength = 36;
constexpr int GripDotCount = 9;
constexpr int GripDotPitch = 4;

// Tells the direction of the bar itself, not of its movement: a left or right bar stands upright
// and moves along x. alNone and alClient count as horizontal here.
bool isVertical(TAlign align)
{
    return align == alLeft || align == alRight;
}

bool isNearSide(TAlign align)
{
    return align == alTop || align == alLeft;
}

// A zero-width or zero-height rectangle widened by one pixel towards the probe side.
TRect widenedWhenEmpty(TAlign align, TRect r)
{
    // An empty rectangle holds no point, so a collapsed control would be lost to the search. For a
    // left bar at x = 100 the probe is at 99; a control collapsed at 100 is widened to 99..100 and
    // is hit.
    const bool nearSide = isNearSide(align);
    if (RectWidth(r) == 0) {
        if (nearSide)
            --r.Left;
        else
            ++r.Right;
    }
    if (RectHeight(r) == 0) {
        if (nearSide)
            --r.Top;
        else
            ++r.Bottom;
    }
    return r;
}

// Unlike TRectToQRect, keeps the place of a zero-width or zero-height rectangle: a collapsed
// control stays where the splitter can find it again.
QRect boundsToQRect(const TRect &r)
{
    return {r.Left, r.Top, std::max(0, RectWidth(r)), std::max(0, RectHeight(r))};
}

// Whether the layout or one nested in it places the widget.
bool layoutHolds(QLayout *layout, const QWidget *widget)
{
    // Goes down into nested layouts, but not into the layout of a child widget, whose item has no
    // layout of its own.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && layoutHolds(item->layout(), widget)))
            return true;
    }
    return false;
}

void reportOnStandardError(const QString &message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

void TSplitterAppearance::Assign(const TSplitterAppearance &source)
{
    // The fields are written directly instead of through the setters, so the whole copy causes one
    // report, not one per colour.
    m_borderColor = source.m_borderColor;
    m_color = source.m_color;
    m_colorTo = source.m_colorTo;
    m_borderColorHot = source.m_borderColorHot;
    m_colorHot = source.m_colorHot;
    m_colorHotTo = source.m_colorHotTo;
    m_direction = source.m_direction;
    m_steps = source.m_steps;
    PropsChanged(this);
}

void TSplitterAppearance::SetDirection(TGradientDirection value)
{
    if (m_direction == value)
        return;
    m_direction = value;
    PropsChanged(this);
}

void TSplitterAppearance::setReported(TColor &field, TColor value)
{
    if (field == value)
        return;
    field = value;
    PropsChanged(this);
}

void TPersistence::Assign(const TPersistence &source)
{
    m_enable = source.m_enable;
    m_key = source.m_key;
    m_section = source.m_section;
    m_location = source.m_location;
}

// Right and bottom are exclusive, so the far-side probe needs no extra pixel. For a bar {100, 0,
// 104, 200}, alLeft gives (99, 100) and alRight gives (104, 100). Taking the middle of the bar
// avoids hitting a sibling that merely touches one of its corners.
std::optional<TPoint> SplitterProbePoint(TAlign align, const TRect &splitter)
{
    const int width = RectWidth(splitter);
    const int height = RectHeight(splitter);
    switch (align) {
    case alTop:
        return TPoint{splitter.Left + width / 2, splitter.Top - 1};
    case alBottom:
        return TPoint{splitter.Left + width / 2, splitter.Top + height};
    case alLeft:
        return TPoint{splitter.Left - 1, splitter.Top + height / 2};
    case alRight:
        return TPoint{splitter.Left + width, splitter.Top + height / 2};
    default:
        return std::nullopt;
    }
}

int FindSplitterControl(TAlign align, const TRect &splitter, const std::vector<TSplitterSibling> &siblings)
{
    const std::optional<TPoint> probe = SplitterProbePoint(align, splitter);
    if (!probe)
        return -1;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const TSplitterSibling &sibling = siblings[i];
        // Where several siblings cover the probe, their order in the list decides, so the caller's
        // order matters.
        if (sibling.Visible && sibling.Enabled && PointInRect(*probe, widenedWhenEmpty(align, sibling.Bounds), false))
            return int(i);
    }
    return -1;
}

int SplitterControlSize(TAlign align, const TRect &control)
{
    switch (align) {
    case alTop:
    case alBottom:
        return RectHeight(control);
    case alLeft:
    case alRight:
        return RectWidth(control);
    default:
        return 0;
    }
}

TRect ResizedControlBounds(TAlign align, const TRect &control, int newSize)
{
    // The edge touching the splitter is the one that moves. At size 60, alLeft turns a control
    // spanning x 0..100 into 0..60, while alRight turns one spanning 104..204 into 144..204.
    TRect r = control;
    switch (align) {
    case alTop:
        r.Bottom = r.Top + newSize;
        break;
    case alLeft:
        r.Right = r.Left + newSize;
        break;
    case alBottom:
        r.Top = r.Bottom - newSize;
        break;
    case alRight:
        r.Left = r.Right - newSize;
        break;
    default:
        break;
    }
    return r;
}

// Takes the control's new bounds, so it has to run after ResizedControlBounds. A left control now
// ending at 60 puts a bar 4 pixels wide at 60..64; the bar's position across the movement is kept.
TRect SplitterBoundsBeside(TAlign align, const TRect &control, const TRect &splitter)
{
    const int width = RectWidth(splitter);
    const int height = RectHeight(splitter);
    switch (align) {
    case alTop:
        return {splitter.Left, control.Bottom, splitter.Right, control.Bottom + height};
    case alBottom:
        return {splitter.Left, control.Top - height, splitter.Right, control.Top};
    case alLeft:
        return {control.Right, splitter.Top, control.Right + width, splitter.Bottom};
    case alRight:
        return {control.Left - width, splitter.Top, control.Left, splitter.Bottom};
    default:
        return splitter;
    }
}

int DraggedControlSize(TAlign align, int startSize, QPoint delta, int minSize, int maxSize)
{
    const int along = isVertical(align) ? delta.x() : delta.y();
    // A control before the bar grows when the pointer moves right or down, and one behind it
    // shrinks. With a start size of 100 and a movement of +20, alLeft gives 120 and alRight gives
    // 80.
    const int size = isNearSide(align) ? startSize + along : startSize - along;
    // The minimum wins over the far side's room, as the platform splitter has it.
    if (size < minSize)
        return std::max(0, minSize);
    return std::max(0, std::min(size, maxSize));
}

std::optional<TSnapFix> SplitterSnapFix(TAlign align, const TRect &splitter, int minSize, bool autoSnap,
                                        const std::vector<TSplitterSibling> &siblings)
{
    // Both the left and the top of the bar must be at most minSize for the fix to go on: with a
    // minimum of 30, a bar at Left 40 gets none.
    if (!autoSnap || minSize < splitter.Left || minSize < splitter.Top)
        return std::nullopt;
    const bool vertical = isVertical(align);
    // The probe lies in the bar's last pixel column or row, and the sibling is grown by one pixel
    // towards it. For a bar at 10..14 the probe is at 13, and a sibling collapsed at 14 grows to
    // 13..14 and is hit.
    const TPoint probe = vertical ? TPoint{splitter.Right - 1, splitter.Top} : TPoint{splitter.Left, splitter.Bottom - 1};
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const TSplitterSibling &sibling = siblings[i];
        if (!sibling.Visible || !sibling.Enabled)
            continue;
        TRect grown = sibling.Bounds;
        if (vertical) {
            if (RectWidth(grown) != 0)
                continue;
            --grown.Left;
        } else {
            if (RectHeight(grown) != 0)
                continue;
            --grown.Top;
        }
        if (!PointInRect(probe, grown, false))
            continue;
        // The shift is taken from the original bounds, not from the grown copy, so the sibling
        // keeps its zero extent. In the case of a bar at 10..14 it goes from 14 to 9.
        const TRect moved = vertical ? OffsetRect(sibling.Bounds, splitter.Left - 1 - sibling.Bounds.Left, 0)
                                     : OffsetRect(sibling.Bounds, 0, splitter.Top - 1 - sibling.Bounds.Top);
        return TSnapFix{int(i), moved};
    }
    return std::nullopt;
}

// The handler runs before the snap, so a size it sets is snapped as well: with a minimum of 30, a
// handler that returns 30 gets 0, and one that returns 31 keeps 31. After a refusal newSize may
// already hold the handler's value, so the caller must not use it.
bool CheckSplitterResize(void *sender, const TCanResizeEvent &onCanResize, int &newSize, int minSize, bool autoSnap)
{
    bool accept = true;
    if (onCanResize)
        onCanResize(sender, newSize, accept);
    if (accept && autoSnap && newSize <= minSize)
        newSize = 0;
    return accept;
}

int TSplitterSizes::OpenOrClose(int minSize)
{
    int newSize = 0;
    // Being collapsed is recorded nowhere else; this value of Last is the mark. With a minimum of
    // 30 and Last 200, the first call stores 200 and returns 31, and the next returns 200. The
    // extra pixel keeps the collapsed size above the auto-snap limit, which would turn 30 into 0.
    if (Last == minSize + 1) {
        newSize = BeforeCollapse;
    } else {
        BeforeCollapse = Last;
        newSize = minSize + 1;
    }
    Last = newSize;
    return newSize;
}

// The automatic types depend on how the bar stands: across an upright bar is x, across a lying one
// is y, so dtAuto and dtAutoInvers swap their answers between the two. With alNone or alClient
// both give y.
bool SplitterGradientAlongX(TDirectionType type, TGradientDirection direction, TAlign align)
{
    if (type == dtFixed)
        return direction == gdHorizontal;
    if (align == alLeft || align == alRight)
        return type == dtAuto;
    if (align == alTop || align == alBottom)
        return type == dtAutoInvers;
    return false;
}

std::vector<TGradientBand> SplitterGradientBands(const TRect &client, TColor from, TColor to, bool alongX, int steps)
{
    std::vector<TGradientBand> bands;
    // No steps means no bands, and it also keeps the divisions by steps below from dividing by
    // zero.
    if (steps <= 0)
        return bands;
    // The extent is one pixel short because every band is made one pixel longer than its share;
    // the last band then still ends within client.
    TRect r = client;
    if (alongX)
        --r.Right;
    else
        --r.Bottom;
    const int extent = alongX ? RectWidth(r) : RectHeight(r);
    int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    ColorToRGBInts(from, r1, g1, b1);
    ColorToRGBInts(to, r2, g2, b2);
    // Interpolates one channel. The index stops at steps - 1, so the end colour is approached but
    // not quite reached: from 255 to 192 in 64 steps, the last band has 255 - 62 = 193.
    const auto channel = [steps](int first, int last, int i) {
        return int(std::clamp<qint64>(first + RoundHalfEven(double(i) * (last - first) / steps), 0, 255));
    };
    // The added pixel makes neighbouring bands overlap, so rounding leaves no gaps. A client 101
    // wide has an extent of 100; 64 steps give a length of 2 + 1 = 3, with starts at 0, 2, 3, 5
    // and so on up to 98, whose band ends at 101.
    const int bandLength = RoundHalfEvenToInt32(double(extent) / steps) + 1;
    bands.reserve(std::size_t(steps));
    for (int i = 0; i < steps; ++i) {
        // The colour value holds red in its lowest byte, then green, then blue.
        const TColor color(quint32(channel(r1, r2, i)) | quint32(channel(g1, g2, i)) << 8 |
                           quint32(channel(b1, b2, i)) << 16);
        // On a bar thinner than the number of steps, several bands share a start. They must be
        // painted in list order, as the later one covers the earlier.
        const int start = RoundHalfEvenToInt32(double(i) * extent / steps);
        TRect band = r;
        if (alongX) {
            band.Left = r.Left + start;
            band.Right = band.Left + bandLength;
        } else {
            band.Top = r.Top + start;
            band.Bottom = band.Top + bandLength;
        }
        bands.push_back({band, color});
    }
    return bands;
}

namespace {

// A rectangle of the grip in bar coordinates: `along` runs along the bar, `across` across it.
TRect gripRect(bool verticalBar, int along, int across, int alongLength, int acrossLength)
{
    // Rectangles are given as left, top, right, bottom, so an upright bar just swaps the two axes;
    // the drawing code can then treat both kinds of bar alike.
    if (verticalBar)
        return {across, along, across + acrossLength, along + alongLength};
    return {along, across, along + alongLength, across + acrossLength};
}

void fillGripRect(TVypCanvas &canvas, const TRect &r, TColor color)
{
    canvas.Brush.Color = color;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(r);
}

} // namespace

void DrawSplitterGrip(TVypCanvas &canvas, const TRect &client, bool verticalBar, TSplitterGripStyle style,
                      const TSplitterAppearance &appearance)
{
    const int barLength = verticalBar ? RectHeight(client) : RectWidth(client);
    // A bar 200 long starts its grip at (200 - 34) / 2 + 1 = 84 and its last dot ends at 118. On a
    // bar shorter than the grip the start falls before the bar, and the ends lie outside it.
    const int along = (verticalBar ? client.Top : client.Left) + (barLength - GripLength) / 2 + 1;
    const int middle = verticalBar ? (client.Left + client.Right) / 2 : (client.Top + client.Bottom) / 2;
    switch (style) {
    case sgDots:
        for (int i = 0; i < GripDotCount; ++i) {
            const int at = along + i * GripDotPitch;
            // Each dot is three layers and their order matters: the black square sits one pixel up
            // and left, the white one covers all of it but an edge on those two sides, and the
            // white square's top-left pixel is then recoloured.
            const TRect white = gripRect(verticalBar, at, middle - 1, 2, 2);
            fillGripRect(canvas, OffsetRect(white, -1, -1), clBlack);
            fillGripRect(canvas, white, clWhite);
            fillGripRect(canvas, {white.Left, white.Top, white.Left + 1, white.Top + 1}, appearance.ColorTo());
        }
        break;
    case sgSingleLine:
        // The white and the shadow line lie directly next to each other, which gives an engraved
        // look; the double line below leaves one free pixel between its two lines.
        fillGripRect(canvas, gripRect(verticalBar, along - 1, middle - 1, GripLineLength, 1), clWhite);
        fillGripRect(canvas, gripRect(verticalBar, along - 1, middle, GripLineLength, 1), clBtnShadow);
        break;
    case sgDoubleLine:
        fillGripRect(canvas, gripRect(verticalBar, along - 1, middle - 1, GripLineLength, 1), appearance.GripPenColor());
        fillGripRect(canvas, gripRect(verticalBar, along - 1, middle + 1, GripLineLength, 1), appearance.GripPenColor());
        break;
    case sgFlatDots:
        canvas.Pen.SetColor(appearance.GripPenColor());
        canvas.Brush.Color = appearance.GripBrushColor();
        canvas.Brush.Style = bsSolid;
        for (int i = 0; i < GripDotCount; ++i)
            canvas.Rectangle(gripRect(verticalBar, along + i * GripDotPitch, middle - 1, 2, 2));
        break;
    case sgNone:
        break;
    }
}

TSplitterIniPlace SplitterIniPlace(const TPersistence &persist, const QString &splitterName, const QString &programPath)
{
    TSplitterIniPlace place{persist.Key(), persist.Section(), splitterName};
    if (place.FileName.isEmpty()) {
        const QFileInfo program(programPath);
        const QString base = program.fileName();
        // The last dot counts, and a leading dot is not taken for an extension: "tool.v2.bin"
        // gives "tool.v2.INI", "tool" gives "tool.INI" and ".tool" gives ".tool.INI".
        const qsizetype dot = base.lastIndexOf(u'.');
        const QString stem = dot > 0 ? base.left(dot) : base;
        place.FileName = program.path() + u'/' + stem + QStringLiteral(".INI");
    }
    if (place.Section.isEmpty())
        place.Section = splitterName;
    return place;
}

int LoadSplitterPosition(const TPersistence &persist, const QString &splitterName, const QString &programPath)
{
    if (!persist.Enable() || persist.Location() != plInifile)
        return -1;
    const TSplitterIniPlace place = SplitterIniPlace(persist, splitterName, programPath);
    try {
        const TVypMemIniFile ini(place.FileName);
        // The default for a missing value is the same -1 that stands for failure, so callers need
        // one test for both.
        return ini.ReadInteger(place.Section, place.Ident, -1);
    } catch (const EBaseException &e) {
        reportOnStandardError(QStringLiteral("The splitter size could not be read: %1").arg(e.message()));
        return -1;
    }
}

void SaveSplitterPosition(const TPersistence &persist, const QString &splitterName, const QString &programPath,
                          int value)
{
    // This test comes before the one for the registry, so a splitter with persistence off stays
    // silent whatever its location.
    if (!persist.Enable())
        return;
    if (persist.Location() == plRegistry) {
        reportOnStandardError(QStringLiteral("The splitter size of \"%1\" is not saved: there is no registry on this "
                                             "system; keep it in an INI file instead.")
                                  .arg(splitterName));
        return;
    }
    const TSplitterIniPlace place = SplitterIniPlace(persist, splitterName, programPath);
    try {
        TVypMemIniFile ini(place.FileName);
        ini.WriteInteger(place.Section, place.Ident, value);
        ini.UpdateFile();
    } catch (const EBaseException &e) {
        reportOnStandardError(QStringLiteral("The splitter size could not be saved: %1").arg(e.message()));
    }
}

TVyAdvCustomSplitter::TVyAdvCustomSplitter(QWidget *parent) : TVypControl<QWidget>(parent)
{
    // The appearance is a member, so this callback cannot outlive the splitter it captures.
    m_appearance.OnChange = [this](void *) { update(); };
    setAttribute(Qt::WA_Hover);
    // The default alignment did not pass through SetAlign, so the cursor has to be set here once.
    updateCursor();
}

TVyAdvCustomSplitter::~TVyAdvCustomSplitter()
{
    // The remembered size is used instead of a measured one, since siblings may be gone while a
    // window is being destroyed. Virtual calls in a destructor stop at this class: an override of
    // SavePosition in a derived class does not run here.
    if (m_persist.Enable() && m_sizes.Last != -1)
        SavePosition(m_sizes.Last);
}

void TVyAdvCustomSplitter::SetAlign(TAlign value)
{
    m_align = value;
    updateCursor();
    update();
}

void TVyAdvCustomSplitter::SetGlyph(const QImage &value)
{
    m_glyph = value;
    update();
}

void TVyAdvCustomSplitter::SetGripStyle(TSplitterGripStyle value)
{
    if (m_gripStyle == value)
        return;
    m_gripStyle = value;
    update();
}

QString TVyAdvCustomSplitter::Version()
{
    const int number = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4")
        .arg((number >> 24) & 0xFF)
        .arg((number >> 16) & 0xFF)
        .arg((number >> 8) & 0xFF)
        .arg(number & 0xFF);
}

int TVyAdvCustomSplitter::GetVersionNr()
{
    return 1 << 24 | 5 << 16;
}

std::vector<QWidget *> TVyAdvCustomSplitter::parentChildren() const
{
    // Child windows such as dialogs are left out, because their geometry is in screen coordinates
    // and cannot be compared with the bar's.
    std::vector<QWidget *> children;
    if (!parentWidget())
        return children;
    for (QObject *child : parentWidget()->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget != this && !widget->isWindow())
            children.push_back(widget);
    }
    return children;
}

// Entry i describes children[i]; callers use an index found in this list to pick the widget, so no
// child may be skipped here.
std::vector<TSplitterSibling> TVyAdvCustomSplitter::siblingsOf(const std::vector<QWidget *> &children) const
{
    std::vector<TSplitterSibling> siblings;
    siblings.reserve(children.size());
    // Hidden is asked for instead of visible: before the window is shown isVisible() is false for
    // its children, and Loaded would find no control to size.
    for (const QWidget *widget : children)
        siblings.push_back({QRectToTRect(widget->geometry()), !widget->isHidden(), widget->isEnabled()});
    return siblings;
}

QWidget *TVyAdvCustomSplitter::FindControl() const
{
    // The neighbour is searched anew on each call and not cached, so a change of alignment,
    // position or visibility counts at once.
    const std::vector<QWidget *> children = parentChildren();
    const int index = FindSplitterControl(m_align, QRectToTRect(geometry()), siblingsOf(children));
    return index < 0 ? nullptr : children[std::size_t(index)];
}

int TVyAdvCustomSplitter::GetControlSize() const
{
    const QWidget *control = FindControl();
    return control ? SplitterControlSize(m_align, QRectToTRect(control->geometry())) : 0;
}

void TVyAdvCustomSplitter::SetControlSize(int newSize)
{
    QWidget *control = FindControl();
    // The check takes newSize by reference, so from here on it may be a handler's value or 0 after
    // a snap.
    if (!control || !CheckSplitterResize(this, OnCanResize, newSize, m_minSize, m_autoSnap))
        return;
    const QWidget *parent = parentWidget();
    // The window's layout may hold the control in a row nested in it (a body under a tool bar).
    const bool placedByLayout = parent && parent->layout() && layoutHolds(parent->layout(), control);
    if (placedByLayout) {
        // A layout never places a control narrower than its contents need: the size stops there
        // (a collapse to 0 stays one).
        const QSize needed = control->minimumSizeHint();
        // A widget without a size hint reports -1, which leaves newSize as it is.
        if (newSize > 0)
            newSize = std::max(newSize, isVertical(m_align) ? needed.width() : needed.height());
        // The layout places both; a fixed extent along the axis is what it honours. It runs at
        // once, so that the size read back at the end of the drag is the one just set.
        if (isVertical(m_align))
            control->setFixedWidth(newSize);
        else
            control->setFixedHeight(newSize);
        parent->layout()->activate();
    } else {
        // The bar is placed from the control's new bounds, and its own geometry supplies the
        // thickness: with a control at 0..100 and a bar at 100..104, size 60 gives 0..60 and
        // 60..64.
        const TRect bounds = ResizedControlBounds(m_align, QRectToTRect(control->geometry()), newSize);
        control->setGeometry(boundsToQRect(bounds));
        setGeometry(boundsToQRect(SplitterBoundsBeside(m_align, bounds, QRectToTRect(geometry()))));
    }
    control->update();
}

QString TVyAdvCustomSplitter::programPath() const
{
    return QCoreApplication::applicationFilePath();
}

int TVyAdvCustomSplitter::LoadPosition() const
{
    return LoadSplitterPosition(m_persist, objectName(), programPath());
}

void TVyAdvCustomSplitter::SavePosition(int value) const
{
    SaveSplitterPosition(m_persist, objectName(), programPath(), value);
}

void TVyAdvCustomSplitter::Loaded()
{
    if (!m_persist.Enable())
        return;
    // The object name is the key and the neighbour is found by position, so name, alignment and
    // geometry must be set before this call. When nothing is stored Last becomes -1, which keeps
    // the destructor from saving until a size is known.
    m_sizes.Last = LoadPosition();
    if (m_sizes.Last != -1)
        SetControlSize(m_sizes.Last);
}

void TVyAdvCustomSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TVypCanvas canvas(painter);
    const TRect client{0, 0, width(), height()};
    const bool hot = m_mouseInControl;
    const bool alongX = SplitterGradientAlongX(m_appearance.DirectionType(), m_appearance.Direction(), m_align);
    // The painting order is the stacking order: gradient first, then grip or picture, and the
    // frame last so that neither covers it.
    for (const TGradientBand &band :
         SplitterGradientBands(client, hot ? m_appearance.ColorHot() : m_appearance.Color(),
                               hot ? m_appearance.ColorHotTo() : m_appearance.ColorTo(), alongX, m_appearance.Steps())) {
        canvas.Pen.SetColor(band.Color);
        canvas.Brush.Color = band.Color;
        canvas.Brush.Style = bsSolid;
        canvas.Rectangle(band.Rect);
    }
    if (m_glyph.isNull()) {
        DrawSplitterGrip(canvas, client, isVertical(m_align), m_gripStyle, m_appearance);
    } else {
        // The bottom-left pixel is the transparent colour, as for every transparent picture.
        QImage glyph = m_glyph.convertToFormat(QImage::Format_ARGB32);
        // Read after the conversion, so the comparison below is between values of the same format,
        // alpha included. The changes go to the local image; m_glyph keeps its pixels.
        const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
        for (int y = 0; y < glyph.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(glyph.scanLine(y));
            std::replace(line, line + glyph.width(), transparent, QRgb(0));
        }
        painter.drawImage((width() - glyph.width()) / 2 + 1, (height() - glyph.height()) / 2 + 1, glyph);
    }
    const TColor border = hot ? m_appearance.BorderColorHot() : m_appearance.BorderColor();
    if (border != clNone) {
        canvas.Pen.SetColor(border);
        // The clear brush leaves the inside unpainted; a solid one would cover the gradient and
        // the grip.
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(client);
    }
}

void TVyAdvCustomSplitter::setMouseInControl(bool value)
{
    m_mouseInControl = value;
    update();
}

void TVyAdvCustomSplitter::DoMouseEnter()
{
    setMouseInControl(true);
    TVypControl<QWidget>::DoMouseEnter();
}

void TVyAdvCustomSplitter::DoMouseLeave()
{
    setMouseInControl(false);
    TVypControl<QWidget>::DoMouseLeave();
}

void TVyAdvCustomSplitter::updateCursor()
{
    setCursor(isVertical(m_align) ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// Moves a sibling that collapsed beyond the bar, using the same child list for the search and for
// the index it returns.
void TVyAdvCustomSplitter::fixSnappedSibling()
{
    if (!parentWidget())
        return;
    const std::vector<QWidget *> children = parentChildren();
    const std::optional<TSnapFix> fix =
        SplitterSnapFix(m_align, QRectToTRect(geometry()), m_minSize, m_autoSnap, siblingsOf(children));
    if (fix)
        children[std::size_t(fix->Index)]->setGeometry(boundsToQRect(fix->Bounds));
}

int TVyAdvCustomSplitter::dragMaxSize() const
{
    // The control may grow until the space on the splitter's free side is down to the minimum size.
    const QWidget *parent = parentWidget();
    if (!parent)
        return GetControlSize();
    const QRect bar = geometry();
    int freeSpace = 0;
    switch (m_align) {
    case alTop:
        // QRect's bottom() and right() name the last pixel inside, hence the extra 1. With a
        // parent 400 wide and a bar at 100..104, right() is 103 and 296 pixels are free.
        freeSpace = parent->height() - bar.bottom() - 1;
        break;
    case alBottom:
        freeSpace = bar.top();
        break;
    case alLeft:
        freeSpace = parent->width() - bar.right() - 1;
        break;
    case alRight:
        freeSpace = bar.left();
        break;
    default:
        break;
    }
    // For a control of 100, 296 free pixels and a minimum of 30, the limit is 100 + 266 = 366,
    // which leaves 30 behind the bar. If less than the minimum is free, the control can shrink but
    // not grow.
    return GetControlSize() + std::max(0, freeSpace - m_minSize);
}

void TVyAdvCustomSplitter::mousePressEvent(QMouseEvent *event)
{
    // Has to come before FindControl, which searches by position.
    fixSnappedSibling();
    if (event->button() != Qt::LeftButton || !FindControl())
        return;
    // Screen coordinates are needed because the bar moves under the pointer; positions relative to
    // it would shift with every resize.
    m_dragStart = event->globalPosition().toPoint();
    m_dragStartSize = GetControlSize();
    m_dragMaxSize = dragMaxSize();
}

void TVyAdvCustomSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStart)
        return;
    // The movement is counted from the press and not from the last event, so a pointer that
    // overshoots a limit and comes back meets the bar at the same place again.
    const QPoint delta = event->globalPosition().toPoint() - *m_dragStart;
    const int size = DraggedControlSize(m_align, m_dragStartSize, delta, m_minSize, m_dragMaxSize);
    // Skips movements that change nothing, which also spares the OnCanResize handler a call.
    if (size != GetControlSize())
        SetControlSize(size);
}

void TVyAdvCustomSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragStart) {
        // Cleared before the report, so the drag is already over when the OnMoved handler runs.
        m_dragStart.reset();
        endSizing();
    }
    // Measured after the handler, so a size it sets is recorded too. A double click follows a full
    // press and release, so Last is up to date when OpenOrClose reads it.
    m_sizes.Last = GetControlSize();
}

void TVyAdvCustomSplitter::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (m_dblClickAction == dbaOpenClose) {
        SetControlSize(m_sizes.OpenOrClose(m_minSize));
        endSizing();
    } else if (m_defaultSize > 0) {
        SetControlSize(m_defaultSize);
    } else {
        // With no default size there is nothing to jump to; the drag begun by this second press is
        // kept and works as usual.
        return;
    }
    // The base class took the double click for a press: a drag from it would resize from the size
    // before the double click at the first movement before the release.
    m_dragStart.reset();
    endSizing();
    if (QWidget *control = FindControl())
        control->update();
    if (parentWidget())
        parentWidget()->update();
}

void TVyAdvCustomSplitter::endSizing()
{
    // Calling an empty std::function throws, so an unassigned handler must be skipped.
    if (OnMoved)
        OnMoved(this);
}
