#pragma once

#include "components/vypcommon.h"
#include "components/vypcontrol.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TVypCanvas;

// The parent edge a splitter bar is placed against; the control it resizes lies on that side.
enum TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TGradientDirection : quint8 { gdHorizontal, gdVertical };
// dtFixed follows Direction; dtAuto runs the colour across the bar; dtAutoInvers along it.
enum TDirectionType : quint8 { dtFixed, dtAuto, dtAutoInvers };
enum TSplitterGripStyle : quint8 { sgDots, sgSingleLine, sgDoubleLine, sgFlatDots, sgNone };
// dbaDefault jumps to DefaultSize; dbaOpenClose collapses to the minimum size + 1 and reopens.
enum TDblClickAction : quint8 { dbaDefault, dbaOpenClose };
enum TPersistenceLocation : quint8 { plInifile, plRegistry };

// The splitter's colours. Colours, border colours and Direction report a change when they
// differ; DirectionType and the grip colours only store.
class TSplitterAppearance : public TVypPersistent
{
public:
    void Assign(const TSplitterAppearance &source);

    [[nodiscard]] TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor value) { setReported(m_borderColor, value); }
    [[nodiscard]] TColor BorderColorHot() const { return m_borderColorHot; }
    void SetBorderColorHot(TColor value) { setReported(m_borderColorHot, value); }
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { setReported(m_color, value); }
    [[nodiscard]] TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor value) { setReported(m_colorTo, value); }
    [[nodiscard]] TColor ColorHot() const { return m_colorHot; }
    void SetColorHot(TColor value) { setReported(m_colorHot, value); }
    [[nodiscard]] TColor ColorHotTo() const { return m_colorHotTo; }
    void SetColorHotTo(TColor value) { setReported(m_colorHotTo, value); }
    [[nodiscard]] TGradientDirection Direction() const { return m_direction; }
    void SetDirection(TGradientDirection value);
    [[nodiscard]] TDirectionType DirectionType() const { return m_directionType; }
    void SetDirectionType(TDirectionType value) { m_directionType = value; }
    [[nodiscard]] TColor GripBrushColor() const { return m_gripBrushColor; }
    void SetGripBrushColor(TColor value) { m_gripBrushColor = value; }
    [[nodiscard]] TColor GripPenColor() const { return m_gripPenColor; }
    void SetGripPenColor(TColor value) { m_gripPenColor = value; }
    [[nodiscard]] int Steps() const { return m_steps; }

private:
    void setReported(TColor &field, TColor value);

    int m_steps = 64;
    TColor m_color{0xFFFFFFu};
    TColor m_colorTo{0xC0C0C0u};
    TColor m_colorHot{0xFFFFFFu};
    TColor m_colorHotTo{0x808080u};
    TColor m_borderColor = clNone;
    TColor m_borderColorHot = clNone;
    TGradientDirection m_direction = gdHorizontal;
    TDirectionType m_directionType = dtAuto;
    TColor m_gripBrushColor{0xA5A5A5u};
    TColor m_gripPenColor{0xA5A5A5u};
};

// Where the size of the resized control is kept between runs. The setters only store.
class TPersistence : public TVypPersistent
{
public:
    void Assign(const TPersistence &source);

    [[nodiscard]] bool Enable() const { return m_enable; }
    void SetEnable(bool value) { m_enable = value; }
    // The INI file name (empty: the program's path with the extension ".INI").
    [[nodiscard]] QString Key() const { return m_key; }
    void SetKey(const QString &value) { m_key = value; }
    // The INI section (empty: the splitter's name).
    [[nodiscard]] QString Section() const { return m_section; }
    void SetSection(const QString &value) { m_section = value; }
    [[nodiscard]] TPersistenceLocation Location() const { return m_location; }
    void SetLocation(TPersistenceLocation value) { m_location = value; }

private:
    bool m_enable = false;
    QString m_key;
    QString m_section;
    TPersistenceLocation m_location = plInifile;
};

// ---- Geometry: plain functions over rectangles, so that tests drive them without widgets.

// A child of the splitter's parent as the search for the resized control sees it.
struct TSplitterSibling
{
    TRect Bounds;
    bool Visible = true;
    bool Enabled = true;
};

// The point just outside the splitter on its aligned side; none for alNone and alClient.
[[nodiscard]] std::optional<TPoint> SplitterProbePoint(TAlign align, const TRect &splitter);
// The index of the first visible, enabled sibling holding the probe point, or -1. A sibling of
// zero width or height is widened by one pixel towards the probe (a collapsed neighbour).
[[nodiscard]] int FindSplitterControl(TAlign align, const TRect &splitter,
                                      const std::vector<TSplitterSibling> &siblings);
// The control's height (top and bottom splitters) or width (left and right ones); 0 otherwise.
[[nodiscard]] int SplitterControlSize(TAlign align, const TRect &control);
// The control's bounds at newSize: top and left splitters move its far edge, bottom and right
// ones keep its far edge and move its near one.
[[nodiscard]] TRect ResizedControlBounds(TAlign align, const TRect &control, int newSize);
// The splitter's bounds beside a control of the given bounds (the splitter keeps its thickness).
[[nodiscard]] TRect SplitterBoundsBeside(TAlign align, const TRect &control, const TRect &splitter);
// The size a drag that moved the mouse by delta gives, from startSize: never below minSize (which
// wins when maxSize is smaller), else never above maxSize, and never below 0.
[[nodiscard]] int DraggedControlSize(TAlign align, int startSize, QPoint delta, int minSize, int maxSize);

// A sibling the fix before a drag moves, and where it goes.
struct TSnapFix
{
    int Index = -1;
    TRect Bounds;
};
// Before a drag with auto-snap: a sibling collapsed to zero extent just beyond the splitter's
// far edge is moved to one pixel before the splitter, so the drag finds it again.
[[nodiscard]] std::optional<TSnapFix> SplitterSnapFix(TAlign align, const TRect &splitter, int minSize, bool autoSnap,
                                                      const std::vector<TSplitterSibling> &siblings);

// OnCanResize: may change newSize, or refuse it by clearing accept.
using TCanResizeEvent = std::function<void(void *sender, int &newSize, bool &accept)>;
// The resize check: the handler first, then, with auto-snap, a size at or below the minimum
// becomes 0. Returns whether the size is accepted.
[[nodiscard]] bool CheckSplitterResize(void *sender, const TCanResizeEvent &onCanResize, int &newSize, int minSize,
                                       bool autoSnap);

// The sizes a splitter remembers: the last known size of the resized control (0 at creation,
// -1 after a load that found none) and the size before a collapse.
struct TSplitterSizes
{
    int Last = 0;
    int BeforeCollapse = 0;

    // The size an open-or-close double click sets: reopens to the size before the collapse when
    // collapsed (Last is minSize + 1), otherwise remembers Last and collapses. Last takes it.
    int OpenOrClose(int minSize);
};

// ---- Painting.

// Whether the gradient runs along x.
[[nodiscard]] bool SplitterGradientAlongX(TDirectionType type, TGradientDirection direction, TAlign align);

struct TGradientBand
{
    TRect Rect;
    TColor Color;
};
// The bands that fill client with the gradient from `from` to `to` in `steps` steps.
[[nodiscard]] std::vector<TGradientBand> SplitterGradientBands(const TRect &client, TColor from, TColor to,
                                                               bool alongX, int steps);
// Paints the grip of a style, centred on a bar of client's size (a vertical bar for left and
// right splitters), in the appearance's grip colours (the dots' corner pixel in ColorTo).
void DrawSplitterGrip(TVypCanvas &canvas, const TRect &client, bool verticalBar, TSplitterGripStyle style,
                      const TSplitterAppearance &appearance);

// ---- Persistence.

// Where a splitter's size is stored in an INI file.
struct TSplitterIniPlace
{
    QString FileName;
    QString Section;
    QString Ident;
};
// The INI place of a splitter named splitterName: an empty Key is programPath with the extension
// ".INI", an empty Section the splitter's name; the value is named after the splitter.
[[nodiscard]] TSplitterIniPlace SplitterIniPlace(const TPersistence &persist, const QString &splitterName,
                                                 const QString &programPath);
// The stored size, or -1 when persistence is off, the location is the registry (no store on
// this platform), or the file, section or value is missing. An unreadable file is reported on
// standard error and reads as -1.
[[nodiscard]] int LoadSplitterPosition(const TPersistence &persist, const QString &splitterName,
                                       const QString &programPath);
// Writes value when persistence is on. A failed write, or the registry location, is reported on
// standard error; nothing is thrown (this runs while a window is destroyed).
void SaveSplitterPosition(const TPersistence &persist, const QString &splitterName, const QString &programPath,
                          int value);

// ---- The control.

// A splitter bar placed against one side of a control it resizes, painted with a gradient, a
// hot gradient while the mouse is over it, a frame and a grip or a picture. A drag resizes the
// control live; a double click jumps to DefaultSize or collapses and reopens, and a double click that
// sized the control drags nothing until the next press. The bar does not
// move itself when a layout places the control (the window's layout or one nested in it): the
// layout moves both, and the control never gets narrower than its contents need.
class TVyAdvCustomSplitter : public TVypControl<QWidget>
{
public:
    explicit TVyAdvCustomSplitter(QWidget *parent = nullptr);
    // Saves the last known size when persistence is on and a size is known.
    ~TVyAdvCustomSplitter() override;

    // The platform splitter's settings.
    [[nodiscard]] TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    [[nodiscard]] int MinSize() const { return m_minSize; }
    void SetMinSize(int value) { m_minSize = value; }
    [[nodiscard]] bool AutoSnap() const { return m_autoSnap; }
    void SetAutoSnap(bool value) { m_autoSnap = value; }

    [[nodiscard]] TSplitterAppearance &Appearance() { return m_appearance; }
    void SetAppearance(const TSplitterAppearance &value) { m_appearance.Assign(value); }
    [[nodiscard]] const QImage &Glyph() const { return m_glyph; }
    void SetGlyph(const QImage &value);
    [[nodiscard]] TPersistence &Persist() { return m_persist; }
    void SetPersist(const TPersistence &value) { m_persist.Assign(value); }
    [[nodiscard]] TSplitterGripStyle GripStyle() const { return m_gripStyle; }
    void SetGripStyle(TSplitterGripStyle value);
    [[nodiscard]] TDblClickAction DblClickAction() const { return m_dblClickAction; }
    void SetDblClickAction(TDblClickAction value) { m_dblClickAction = value; }
    [[nodiscard]] int DefaultSize() const { return m_defaultSize; }
    void SetDefaultSize(int value) { m_defaultSize = value; }
    [[nodiscard]] bool MouseInControl() const { return m_mouseInControl; }
    [[nodiscard]] const TSplitterSizes &Sizes() const { return m_sizes; }

    // "1.5.0.0"; the number's bytes are 1, 5, 0, 0.
    [[nodiscard]] static QString Version();
    [[nodiscard]] static int GetVersionNr();

    // The control this splitter resizes (a sibling), or null.
    [[nodiscard]] QWidget *FindControl() const;
    [[nodiscard]] virtual int GetControlSize() const;
    // Applies newSize when the resize check accepts it (the check may change it); a control that a
    // layout places keeps at least what its contents need (its minimum size hint), unless collapsed to 0.
    virtual void SetControlSize(int newSize);
    [[nodiscard]] virtual int LoadPosition() const;
    virtual void SavePosition(int value) const;
    // The window calls this once the splitter is configured: applies a stored size.
    void Loaded();

    TCanResizeEvent OnCanResize;
    // After a drag or a double click has ended.
    TNotifyEvent OnMoved;

protected:
    void paintEvent(QPaintEvent *event) override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] std::vector<QWidget *> parentChildren() const;
    [[nodiscard]] std::vector<TSplitterSibling> siblingsOf(const std::vector<QWidget *> &children) const;
    [[nodiscard]] QString programPath() const;
    [[nodiscard]] int dragMaxSize() const;
    void fixSnappedSibling();
    void endSizing();
    void setMouseInControl(bool value);
    void updateCursor();

    TAlign m_align = alLeft;
    int m_minSize = 30;
    bool m_autoSnap = true;
    TSplitterAppearance m_appearance;
    QImage m_glyph;
    TPersistence m_persist;
    TSplitterGripStyle m_gripStyle = sgDots;
    TDblClickAction m_dblClickAction = dbaDefault;
    int m_defaultSize = 0;
    bool m_mouseInControl = false;
    TSplitterSizes m_sizes;
    std::optional<QPoint> m_dragStart;
    int m_dragStartSize = 0;
    int m_dragMaxSize = 0;
};

// The published splitter.
class TVyAdvSplitter : public TVyAdvCustomSplitter
{
public:
    using TVyAdvCustomSplitter::TVyAdvCustomSplitter;
};
