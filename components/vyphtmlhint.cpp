/*
 * Shows the tooltips of widgets as HTML hints in a window of its own. An application-wide event
 * filter restarts a rest timer at mouse moves; when it fires, a help event is sent to the widget
 * under the mouse and comes back through the same filter, which now opens the window. Tooltip
 * events outside such a rest are held back. The window measures and paints through one layout
 * routine, so its size follows from what is drawn. Live components share a list whose first entry
 * handles the events and supplies fonts and colours.
 */
#include "components/vyphtmlhint.h"

#include "components/markuplimits.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Every live hint component, in the order of creation; the first one serves.
std::vector<TVypHtmlHint *> &registeredHints()
{
    static std::vector<TVypHtmlHint *> hints;
    return hints;
}

// The arrow's tip sits two pixels inside the strip and the shape reaches seven further, so it
// takes columns 2 to 9 of the 14, or 11 down to 4 when mirrored.
constexpr int arrowStripWidth = 14;

// The pack's font for a canvas font in the canvas font colour.
TFont fontOfCanvas(const TVypCanvas &canvas)
{
    TFont font;
    font.SetName(canvas.Font.family());
    // QFont reports a point size of -1 for a font set in pixels; its pixel size is then passed on
    // as a negative number, 16 pixels as -16.
    font.SetSize(canvas.Font.pointSize() > 0 ? canvas.Font.pointSize() : -canvas.Font.pixelSize());
    TFontStyles style;
    style.setFlag(fsBold, canvas.Font.bold());
    style.setFlag(fsItalic, canvas.Font.italic());
    style.setFlag(fsUnderline, canvas.Font.underline());
    style.setFlag(fsStrikeOut, canvas.Font.strikeOut());
    font.SetStyle(style);
    font.SetColor(canvas.FontColor);
    return font;
}

// The NW arrow: a two-pixel corner with six-pixel legs and a two-pixel diagonal shaft.
constexpr std::array<TPoint, 18> arrowOffsets{{{0, 0}, {0, 6}, {1, 6}, {1, 0}, {6, 0}, {6, 1}, {2, 1}, {2, 4}, {5, 7},
                                               {6, 7}, {3, 4}, {3, 3}, {6, 6}, {7, 6}, {3, 2}, {4, 2}, {7, 5}, {7, 6}}};

TPoint cursorOf(const QHelpEvent *event)
{
    return {event->globalPos().x(), event->globalPos().y()};
}

// Whether Qt would show a tooltip of the control now: its window, or one that holds it, is active,
// or its window always shows tooltips.
bool showsToolTips(const QWidget &control)
{
    if (control.window()->testAttribute(Qt::WA_AlwaysShowToolTips))
        return true;
    for (const QWidget *window = control.window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window->isActiveWindow())
            return true;
    }
    return false;
}

} // namespace

TVypHtmlHintAppearance::TVypHtmlHintAppearance()
{
    RestoreDefaultLightColors();
    RestoreDefaultDarkColors();
}

void TVypHtmlHintAppearance::Assign(const TVypHtmlHintAppearance &source)
{
    m_colorMode = source.m_colorMode;
    m_light.Assign(source.m_light);
    m_dark.Assign(source.m_dark);
    m_showArrow = source.m_showArrow;
    m_marginX = source.m_marginX;
    m_marginY = source.m_marginY;
    m_extraBottomMargin = source.m_extraBottomMargin;
}

void TVypHtmlHintAppearance::RestoreDefaultLightColors()
{
    m_light.SetLightDefaults();
}

void TVypHtmlHintAppearance::RestoreDefaultDarkColors()
{
    m_dark.SetDarkDefaults();
}

QSize HtmlHintWindowSize(int plainTextWidth, int lineCount, int lineHeight, const TVypHtmlHintAppearance &appearance)
{
    // Of the 22 pixels, 18 lie left of the text: border 1, strip 14 and the inset of 3 in
    // ItemHtDrawEx. Without the arrow 4 of the 7 do. The sums are 64-bit so that a hint with very
    // many lines can't overflow before it is clamped.
    const qint64 width = qint64(plainTextWidth) + appearance.MarginX() + (appearance.ShowArrow() ? 22 : 7);
    const qint64 height = qint64(lineHeight) * lineCount + appearance.MarginY() + appearance.ExtraBottomMargin() + 4;
    return {ClampedCoordinate(width), ClampedCoordinate(height)};
}

// The hint opens from the cursor towards the middle of the screen, and the arrow names the corner
// facing the cursor. On a 1920 by 1080 screen, a cursor at (1900, 1000) and a size of 200 by 50
// give SE with the top left corner at (1695, 945). A cursor exactly on a middle line counts as
// right or bottom.
THtmlHintPlacement PlaceHtmlHint(TPoint cursor, QSize size, const TRect &screen)
{
    const int midX = screen.Left + RectWidth(screen) / 2;
    const int midY = screen.Top + RectHeight(screen) / 2;
    const bool left = cursor.X < midX;
    const bool top = cursor.Y < midY;
    THtmlHintPlacement placement;
    placement.Arrow = top ? (left ? NW : NE) : (left ? SW : SE);
    const int gap = placement.Arrow == NW ? 12 : 5;
    // Limiting the size to the screen keeps the upper bound of the clamps below from falling under
    // the lower one, which std::clamp does not allow.
    const int w = std::min(size.width(), RectWidth(screen));
    const int h = std::min(size.height(), RectHeight(screen));
    int x = left ? cursor.X + gap : cursor.X - size.width() - gap;
    int y = top ? cursor.Y + gap : cursor.Y - size.height() - gap;
    x = std::clamp(x, screen.Left, screen.Right - w);
    y = std::clamp(y, screen.Top, screen.Bottom - h);
    placement.Bounds = {x, y, x + w, y + h};
    return placement;
}

TVypHtmlHintWindow::TVypHtmlHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    // Taking the activation would send a WindowDeactivate through the filter and end the hint as
    // it opens.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TVypHtmlHintWindow::ActivateHint(TPoint cursor, const QString &hint, const TRect &screen)
{
    m_text = hint;
    const TVypHtmlHint *owner = TVypHtmlHint::Current();
    if (!owner)
        return;
    // Measuring needs a canvas but paints nothing, so one pixel is enough, and the rectangle
    // passed below needs only its left and top.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    TVypCanvas canvas(painter);
    canvas.SetFont(owner->Font());
    canvas.FontColor = owner->ModeColors().Text;
    QString plain;
    int width = 0;
    ItemHtDrawEx(&canvas, {2, 2, 0, 0}, {}, hint, false, plain, width, true);
    m_plainTextWidth = width;
    m_lineCount = HtmlHintLineCount(hint);
    const int lineHeight = QFontMetrics(owner->Font().ToQFont()).height();
    const QSize size = HtmlHintWindowSize(m_plainTextWidth, m_lineCount, lineHeight, owner->Appearance());
    const THtmlHintPlacement placement = PlaceHtmlHint(cursor, size, screen);
    // Stored before the repaint, because paintEvent picks the side of the strip and the direction
    // of the arrow from it.
    m_arrowPos = placement.Arrow;
    setGeometry(TRectToQRect(placement.Bounds));
    // A window that is already visible may keep its geometry while the text changes, so the
    // repaint is requested explicitly.
    update();
    show();
    raise();
}

void TVypHtmlHintWindow::ItemHtDraw(TVypCanvas *canvas, const TRect &rect, TVyOwnerDrawState state,
                                    const QString &text, bool hideSelColor)
{
    QString plain;
    int width = 0;
    ItemHtDrawEx(canvas, rect, state, text, hideSelColor, plain, width, false);
}

// Lays out the text in both modes and paints only without calcWidth. A null canvas returns early
// and leaves plainItem and width as they were. Font and font colour are put back at the end; the
// brush keeps the last background used.
void TVypHtmlHintWindow::ItemHtDrawEx(TVypCanvas *canvas, const TRect &rect, TVyOwnerDrawState state,
                                      const QString &text, bool hideSelColor, QString &plainItem, int &width,
                                      bool calcWidth)
{
    if (!canvas)
        return;
    plainItem.clear();
    const QFont savedFont = canvas->Font;
    const TColor savedColor = canvas->FontColor;
    const TVypHtmlHint *owner = TVypHtmlHint::Current();
    // A named local, because colors may refer to it until the end of the method.
    const TVypHtmlHintModeColors fallbackColors;
    const TVypHtmlHintModeColors &colors = owner ? owner->ModeColors() : fallbackColors;
    // Must come before the start style, which takes its text colour from the canvas.
    if (hideSelColor)
        canvas->FontColor = clWindowText;
    THtmlHintStyle start{fontOfCanvas(*canvas), colors.Background};
    const THtmlHintContext context{&colors, owner ? owner->Font() : start.Font,
                                   !state.testFlag(odSelected) || hideSelColor};
    const TRect r{rect.Left + 3, rect.Top + 1, rect.Right, rect.Bottom - 1};
    const THtmlHintLayout layout = LayoutHtmlHint(text, {r.Left, r.Top}, start, context, FontMetricsOfFonts());
    plainItem = layout.PlainText;
    width = layout.Width;
    if (!calcWidth) {
        for (const THtmlHintRun &run : layout.Runs) {
            canvas->SetFont(run.Style.Font);
            canvas->Brush = {run.Style.Background, bsSolid};
            canvas->TextOut(run.Pos.X, run.Pos.Y, run.Text);
        }
        // Fills only from the end of the layout to the lower right corner. The space beside
        // earlier lines keeps what was there, so paintEvent fills the whole text area beforehand.
        canvas->Brush = {layout.EndStyle.Background, bsSolid};
        canvas->FillRect({layout.End.X, layout.End.Y, r.Right, r.Bottom});
    }
    canvas->Font = savedFont;
    canvas->FontColor = savedColor;
}

void TVypHtmlHintWindow::paintEvent(QPaintEvent *)
{
    const TVypHtmlHint *owner = TVypHtmlHint::Current();
    if (!owner)
        return;
    const TVypHtmlHintAppearance &appearance = owner->Appearance();
    const TVypHtmlHintModeColors &colors = owner->ModeColors();
    QPainter painter(this);
    TVypCanvas canvas(painter);
    const TRect c{0, 0, width(), height()};
    TRect textArea = InflatedRect(c, -1, -1);
    if (appearance.ShowArrow()) {
        const bool arrowLeft = m_arrowPos == NW || m_arrowPos == SW;
        // In a window 100 pixels wide the strip covers 1 to 15 on the left or 85 to 99 on the
        // right, right edges excluded, and the text area takes the rest inside the border.
        const TRect strip = arrowLeft ? TRect{c.Left + 1, c.Top + 1, c.Left + 1 + arrowStripWidth, c.Bottom - 1}
                                      : TRect{c.Right - 1 - arrowStripWidth, c.Top + 1, c.Right - 1, c.Bottom - 1};
        textArea = arrowLeft ? TRect{strip.Right, c.Top + 1, c.Right - 1, c.Bottom - 1}
                             : TRect{c.Left + 1, c.Top + 1, strip.Left, c.Bottom - 1};
        canvas.Brush = {colors.ArrowBackground, bsSolid};
        canvas.FillRect(strip);
        canvas.Brush = {colors.Background, bsSolid};
        canvas.FillRect(textArea);
        if (colors.ArrowRectBorder != clNone) {
            // The dividing line uses the strip's own column next to the text, so the text area
            // loses no width.
            const int x = arrowLeft ? strip.Right - 1 : strip.Left;
            canvas.Pen.SetColor(colors.ArrowRectBorder);
            canvas.MoveTo(x, strip.Top);
            canvas.LineTo(x, strip.Bottom);
        }
        paintArrow(canvas, strip, colors);
    } else {
        canvas.Brush = {colors.Background, bsSolid};
        canvas.FillRect(textArea);
    }
    canvas.Pen.SetColor(colors.Border);
    // The border is drawn over the finished areas, and a solid brush would fill them again.
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(c);
    // Half of each margin goes before the text and the rest stays behind it: a margin of 5 gives 2
    // and 3.
    textArea.Left += appearance.MarginX() / 2;
    textArea.Top += appearance.MarginY() / 2;
    canvas.SetFont(owner->Font());
    canvas.FontColor = colors.Text;
    ItemHtDraw(&canvas, textArea, {}, m_text, false);
}

void TVypHtmlHintWindow::paintArrow(TVypCanvas &canvas, const TRect &strip, const TVypHtmlHintModeColors &colors)
{
    const bool east = m_arrowPos == NE || m_arrowPos == SE;
    const bool south = m_arrowPos == SW || m_arrowPos == SE;
    // Right and Bottom are exclusive, so subtracting 3 leaves the same two free pixels as adding 2
    // at the other edges. The offsets describe the NW arrow; the signs below mirror it for the
    // other corners.
    m_arrowPoint = {east ? strip.Right - 3 : strip.Left + 2, south ? strip.Bottom - 3 : strip.Top + 2};
    const int dx = east ? -1 : 1;
    const int dy = south ? -1 : 1;
    canvas.Pen.SetColor(colors.Arrow);
    auto point = [&](const TPoint &offset) {
        return TPoint{m_arrowPoint.X + dx * offset.X, m_arrowPoint.Y + dy * offset.Y};
    };
    canvas.MoveTo(point(arrowOffsets.front()).X, point(arrowOffsets.front()).Y);
    for (const TPoint &offset : arrowOffsets)
        canvas.LineTo(point(offset).X, point(offset).Y);
    // LineTo leaves out its end pixel; the arrow's last point belongs to it.
    const TPoint last = point(arrowOffsets.back());
    canvas.LineTo(last.X + 1, last.Y);
}

TVypHtmlHint::TVypHtmlHint(QObject *owner)
    : QObject(owner)
{
    // Later components install their filter too but stay passive until those before them are gone.
    registeredHints().push_back(this);
    m_font.SetColor(ModeColors().Text);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &TVypHtmlHint::endHints);
    m_restTimer.setSingleShot(true);
    // Qt's default coarse timers may be off by about five percent.
    m_restTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_restTimer, &QTimer::timeout, this, &TVypHtmlHint::onRest);
    SetEnabled(true);
}

TVypHtmlHint::~TVypHtmlHint()
{
    // Stops the timers and hides the window while this component is still listed; afterwards the
    // next one in the list takes over.
    SetEnabled(false);
    auto &hints = registeredHints();
    hints.erase(std::remove(hints.begin(), hints.end(), this), hints.end());
}

TVypHtmlHint *TVypHtmlHint::Current()
{
    const auto &hints = registeredHints();
    return hints.empty() ? nullptr : hints.front();
}

void TVypHtmlHint::SetFont(const TFont &value)
{
    m_font.Assign(value);
    // The colour of value is dropped; text takes the colour of the current mode.
    m_font.SetColor(ModeColors().Text);
}

void TVypHtmlHint::SetEnabled(bool value)
{
    m_enabled = value;
    // Without an application object only the flag changes. Enabling twice is harmless, since Qt
    // moves a filter that is already installed instead of adding it again.
    if (!qApp)
        return;
    if (value) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        endHints();
    }
}

const TVypHtmlHintModeColors &TVypHtmlHint::ModeColors() const
{
    return m_appearance.ColorMode() == hhcmDark ? m_appearance.DarkModeColors() : m_appearance.LightModeColors();
}

TColor TVypHtmlHint::GetModeColorByName(const QString &mclColorName, TColor colorInvalid) const
{
    return ModeColorByName(ModeColors(), mclColorName, colorInvalid);
}

bool TVypHtmlHint::eventFilter(QObject *watched, QEvent *event)
{
    // The filter also sees events of objects that are not widgets, such as native window objects;
    // these must not reach the casts to QWidget.
    if (!m_enabled || Current() != this || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        return onToolTip(static_cast<QWidget *>(watched), cursorOf(static_cast<QHelpEvent *>(event)));
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // Moves with a button held down, as in dragging, do not start a rest.
        if (mouse->buttons() == Qt::NoButton)
            onMouseMove(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        endHints();
        break;
    case QEvent::Leave:
        // Only hides: the hints stay active, so the next control shows its hint after the short
        // pause. The cases above end the whole sequence.
        if (watched == m_control)
            hideHint();
        break;
    default:
        break;
    }
    return false;
}

bool TVypHtmlHint::onToolTip(QWidget *control, TPoint cursor)
{
    // Outside a rest the event comes from Qt's own timing. It is consumed for a control with a
    // tooltip, so that Qt's window stays away; otherwise it goes on to the parent.
    if (!m_resting)
        return !control->toolTip().isEmpty();
    return showHintFor(control, cursor);
}

bool TVypHtmlHint::showHintFor(QWidget *control, TPoint cursor)
{
    QString text = control->toolTip();
    if (text.isEmpty())
        return false; // Qt passes the event on to the parent
    bool canShow = true;
    // The handler may change the text or refuse the hint. A refusal still returns true, so neither
    // Qt nor a parent shows a tooltip instead.
    if (OnShowHint)
        OnShowHint(text, canShow, control);
    QToolTip::hideText();
    if (!canShow || text.isEmpty()) {
        hideHint();
        return true;
    }
    // The mouse moved within the control: its hint stays where it opened.
    if (m_window && m_window->isVisible() && m_control == control && m_window->Text() == text)
        return true;
    if (!m_window)
        m_window = std::make_unique<TVypHtmlHintWindow>();
    const QPoint cursorPoint(cursor.X, cursor.Y);
    const QScreen *screen = QGuiApplication::screenAt(cursorPoint);
    // A position in a gap between monitors belongs to no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_control = control;
    m_window->ActivateHint(cursor, text, QRectToTRect(screen->availableGeometry()));
    // Restarting gives each newly opened hint the full display time, even when the window was
    // already open for another control.
    m_hideTimer.start(m_hidePause);
    m_hintsActive = true;
    return true;
}

void TVypHtmlHint::onMouseMove(const QPoint &globalPosition)
{
    m_restPosition = globalPosition;
    m_resting = false;
    // Each move restarts the timer, so it fires only after the mouse has been still for the whole
    // pause.
    m_restTimer.start(m_hintsActive ? m_shortPause : m_pause);
}

void TVypHtmlHint::onRest()
{
    // Must be set before the event is sent, or onToolTip would swallow it. It stays set until the
    // next move or endHints.
    m_resting = true;
    QWidget *control = QApplication::widgetAt(m_restPosition);
    if (control && showsToolTips(*control)) {
        QHelpEvent event(QEvent::ToolTip, control->mapFromGlobal(m_restPosition), m_restPosition);
        // Delivery is synchronous, so the event can live on the stack and the check below already
        // sees the result. Qt offers an event not consumed to the parents in turn, so a parent's
        // tooltip can serve a child without one.
        QApplication::sendEvent(control, &event);
    }
    // Resting where no hint shows ends the short pauses.
    if (!m_window || !m_window->isVisible())
        m_hintsActive = false;
}

void TVypHtmlHint::hideHint()
{
    m_hideTimer.stop();
    if (m_window)
        m_window->hide();
}

// Besides hiding, this cancels a pending rest and returns to the long pause. After a click or key
// press no hint comes back until the mouse has moved and rested again.
void TVypHtmlHint::endHints()
{
    hideHint();
    m_restTimer.stop();
    m_resting = false;
    m_hintsActive = false;
}
