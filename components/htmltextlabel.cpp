/*
 * Draws marked-up text and tracks the link under the mouse. Rebuild has TBuilder place the words
 * and then lists those that belong to links. Painting and CheckMouse both shift these words by the
 * left margin and bitmapTop(), so a change to the shift in one must be made in the other. Hover
 * state lives in the words' Hover flags and in m_selectedLinkID, both written by setHoveredLink,
 * and Click acts on that state instead of a mouse position.
 */
#include "components/htmltextlabel.h"

#include "components/vypcanvas.h"

#include "base/colors.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace {

// How a piece of text is written: clNone as BackColor leaves the background as it is.
struct TTextLook
{
    QFont Font;
    TColor Color;
    TColor BackColor;
};

// Writes text on a cell as tall as the font, filled with the back colour first.
void WriteText(QPainter &painter, const TTextLook &look, const QString &text, QPoint cellTopLeft, int cellWidth)
{
    const QFontMetrics metrics(look.Font);
    if (look.BackColor != clNone)
        painter.fillRect(QRect(cellTopLeft, QSize(cellWidth, metrics.height())),
                         TColorToQColor(ColorToRGB(look.BackColor)));
    painter.setFont(look.Font);
    painter.setPen(TColorToQColor(ColorToRGB(look.Color)));
    // drawText wants the baseline, so the ascent is added to the cell's top: a cell at y 20 with
    // an ascent of 12 has its baseline at 32.
    painter.drawText(cellTopLeft.x(), cellTopLeft.y() + metrics.ascent(), text);
}

} // namespace

bool IsOpenableLinkTarget(const QString &target)
{
    // Strict parsing rejects a malformed target that Qt's tolerant mode would try to repair.
    // openLink parses the trimmed text the same way, so the address tested is the one opened; keep
    // the two calls alike.
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
           || scheme == QLatin1String("file");
}

TQmHTMLText2::TQmHTMLText2(QWidget *parent) : TVypControl<QWidget>(parent)
{
    // Without tracking, move events come only while a button is held, and links would not react to
    // a passing mouse.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint event, so paintTo has to cover the whole
    // control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto rebuild = [this](void *) { Rebuild(); };
    m_options.Font.OnChange = rebuild;
    // A new parameter object that shapes the layout or the picture has to join this list, or a
    // change to it would leave the old layout on screen.
    for (TVypPersistent *params : std::initializer_list<TVypPersistent *>{
             &m_options.TagHRParams, &m_options.TagH1Params, &m_options.TagH2Params, &m_options.TagH3Params,
             &m_options.TagLIParams, &m_options.TagLI2Params, &m_options.TagSUBParams, &m_options.TagSUPParams,
             &m_options.InternalMargins, &m_styleLinkNormal, &m_styleLinkHover, &m_border})
        params->OnChange = rebuild;
}

void TQmHTMLText2::SetText(const QString &value)
{
    if (m_text == value)
        return;
    m_text = value;
    Rebuild();
}

void TQmHTMLText2::SetColor(TColor value)
{
    if (m_color == value)
        return;
    m_color = value;
    update();
}

void TQmHTMLText2::SetAutoWidth(bool value)
{
    if (m_options.AutoWidth == value)
        return;
    m_options.AutoWidth = value;
    if (value)
        Rebuild();
}

void TQmHTMLText2::SetAutoHeight(bool value)
{
    if (m_autoHeight == value)
        return;
    m_autoHeight = value;
    if (value)
        Rebuild();
}

void TQmHTMLText2::SetMaxWidth(int value)
{
    if (m_options.MaxWidth == value)
        return;
    m_options.MaxWidth = value;
    Rebuild();
}

void TQmHTMLText2::SetVerticalAlignment(TQHVerticalAlignment value)
{
    if (m_verticalAlignment == value)
        return;
    m_verticalAlignment = value;
    Rebuild();
}

void TQmHTMLText2::SetExtraLineSpacing(qint8 value)
{
    if (m_options.ExtraLineSpacing == value)
        return;
    m_options.ExtraLineSpacing = value;
    Rebuild();
}

void TQmHTMLText2::SetExtraWordSpacing(quint8 value)
{
    if (m_options.ExtraWordSpacing == value)
        return;
    m_options.ExtraWordSpacing = value;
    Rebuild();
}

void TQmHTMLText2::SetPngCollection(const QList<QImage> &images)
{
    // Images take no room in the layout and are looked up while painting, so a repaint is enough.
    m_pngCollection = images;
    update();
}

QImage TQmHTMLText2::GetPngImage(int index) const
{
    if (index < 0 || index >= m_pngCollection.size())
        return QImage();
    return m_pngCollection[index];
}

QImage TQmHTMLText2::GetPngImageFromFile(const QString &fileName)
{
    // For a missing file whose name has no extension, QImageReader tries the supported extensions
    // in turn. This test keeps a reference such as "logo" from picking up logo.png.
    if (!QFileInfo(fileName).isFile())
        return QImage();
    QImageReader reader(fileName, "png");
    return reader.read();
}

int TQmHTMLText2::bitmapWidth() const
{
    return width() - m_options.InternalMargins.EffectiveLeft() - m_options.InternalMargins.EffectiveRight();
}

void TQmHTMLText2::Rebuild()
{
    // resize() below can come back here through resizeEvent, and so can a link handler that
    // changes the text; the flag makes such nested calls return at once. A text set by OnLinkLeave
    // is still shown, because m_text is read after setHoveredLink returns.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    // This has to come before the new layout: it walks m_linkWords and hands OnLinkLeave an entry
    // of Links, and both still belong to the old text.
    setHoveredLink(-1);
    m_layout = TBuilder(m_options, bitmapWidth()).Build(ReadText(m_text));
    m_linkWords.clear();
    for (size_t i = 0; i < m_layout.Words.size(); ++i) {
        if (m_layout.Words[i].Link)
            m_linkWords.push_back(i);
    }
    if (m_options.AutoWidth || m_autoHeight)
        resize(m_options.AutoWidth ? m_layout.CalcWidth : width(), m_autoHeight ? m_layout.CalcHeight : height());
    m_rebuilding = false;
    update();
}

int TQmHTMLText2::bitmapTop() const
{
    // Text as tall as the control or taller starts at the top, so its first lines stay visible
    // under every alignment.
    if (m_autoHeight || m_layout.CalcHeight >= height())
        return 0;
    switch (m_verticalAlignment) {
    case vaCenter:
        return height() / 2 - m_layout.CalcHeight / 2;
    case vaBottom:
        return height() - m_layout.CalcHeight;
    case vaTop:
        break;
    }
    return 0;
}

void TQmHTMLText2::CheckMouse(int x, int y)
{
    int hovered = -1;
    if (x >= 0 || y >= 0) {
        // Undoes the shift of paintTo to get layout coordinates. With a left margin of 4 and a
        // bitmapTop of 30, the point (10, 35) becomes (6, 5).
        const TPoint point{x - m_options.InternalMargins.EffectiveLeft(), y - bitmapTop()};
        for (const size_t index : m_linkWords) {
            const TRect &r = m_layout.Words[index].Rect;
            if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom) {
                hovered = m_layout.Words[index].LinkID;
                break;
            }
        }
    }
    setHoveredLink(hovered);
}

// Goes on only if some link word's Hover flag changed, so further moves over the same link raise
// no event and no repaint. The words of a link share its LinkID, so a link broken over several
// lines changes as a whole.
void TQmHTMLText2::setHoveredLink(int linkID)
{
    bool changed = false;
    for (const size_t index : m_linkWords) {
        TQHWord &word = m_layout.Words[index];
        const bool hover = word.LinkID == linkID;
        changed = changed || word.Hover != hover;
        word.Hover = hover;
    }
    if (!changed)
        return;
    const int left = m_selectedLinkID;
    m_selectedLinkID = linkID;
    setLinkCursor(linkID >= 0);
    // Moving straight from link 0 to link 1 raises OnLinkEnter for 1 and no OnLinkLeave for 0;
    // OnLinkLeave is raised when no link is hovered any more.
    if (linkID >= 0) {
        if (OnLinkEnter)
            OnLinkEnter(this, linkID, m_layout.Links[size_t(linkID)]);
    } else if (left >= 0 && OnLinkLeave) {
        OnLinkLeave(this, left, m_layout.Links[size_t(left)]);
    }
    update();
}

void TQmHTMLText2::setLinkCursor(bool overLink)
{
    // setCursor sends CursorChange at once. Without the flag, event() would store the pointing
    // hand as the control's own cursor, and it would stay after the mouse left the link.
    m_settingLinkCursor = true;
    setCursor(overLink ? Qt::PointingHandCursor : m_ownCursor);
    m_settingLinkCursor = false;
}

void TQmHTMLText2::Click()
{
    if (IsLinkHover()) {
        const int linkID = m_selectedLinkID;
        // A copy, because an OnLinkClick handler may set a new text. Rebuild then replaces Links,
        // and a reference into it would dangle before openLink uses the target.
        const TQHLinkData link = m_layout.Links[size_t(linkID)];
        bool handled = false;
        if (OnLinkClick)
            OnLinkClick(this, linkID, link, handled);
        if (m_autoOpenLink && !handled)
            openLink(link.Target);
    }
    if (OnClick)
        OnClick(this);
}

void TQmHTMLText2::openLink(const QString &target)
{
    PlatformServices &services = PlatformServices::instance();
    const QString caption = window()->windowTitle();
    if (!IsOpenableLinkTarget(target)) {
        services.messageBox(QStringLiteral("This link is not opened: only http, https, mailto and file addresses "
                                           "are.\n\n%1")
                                .arg(target),
                            caption, window(), MB_OK | MB_ICONWARNING);
        return;
    }
    services.openOrTell(QUrl(target.trimmed(), QUrl::StrictMode), window());
}

bool TQmHTMLText2::event(QEvent *event)
{
    if (event->type() == QEvent::CursorChange && !m_settingLinkCursor)
        m_ownCursor = cursor().shape();
    else if (event->type() == QEvent::PaletteChange)
        update(); // system colours are resolved on the palette
    return TVypControl<QWidget>::event(event);
}

void TQmHTMLText2::resizeEvent(QResizeEvent *event)
{
    TVypControl<QWidget>::resizeEvent(event);
    if (parentWidget())
        Rebuild();
}

void TQmHTMLText2::mouseMoveEvent(QMouseEvent *event)
{
    TVypControl<QWidget>::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    CheckMouse(pos.x(), pos.y());
}

void TQmHTMLText2::mouseReleaseEvent(QMouseEvent *event)
{
    TVypControl<QWidget>::mouseReleaseEvent(event);
    // A press that is dragged off the control and released outside does not count as a click.
    if (!rect().contains(event->position().toPoint()))
        return;
    if (event->button() == Qt::LeftButton) {
        Click();
    } else if (event->button() == Qt::RightButton && IsLinkHover() && OnLinkRightClick) {
        bool handled = false;
        OnLinkRightClick(this, m_selectedLinkID, m_layout.Links[size_t(m_selectedLinkID)], handled);
    }
}

void TQmHTMLText2::DoMouseLeave()
{
    CheckMouse(-1, -1);
    TVypControl<QWidget>::DoMouseLeave();
}

void TQmHTMLText2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter);
}

QImage TQmHTMLText2::PaintToImage()
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintTo(painter);
    return image;
}

void TQmHTMLText2::paintTo(QPainter &painter)
{
    painter.fillRect(rect(), TColorToQColor(ColorToRGB(m_color)));
    const QImage bitmap = paintBitmap();
    painter.drawImage(m_options.InternalMargins.EffectiveLeft(), bitmapTop(), bitmap);
    if (m_border.Visible() && m_border.Pen().Width() > 0) {
        const int penWidth = m_border.Pen().Width();
        const QColor color = TColorToQColor(ColorToRGB(m_border.Pen().Color()));
        const QRect r = rect();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), penWidth), color);
        // QRect::bottom() is the last row inside: for a height of 50 and a pen of 2 it is 49, so
        // the strip starts at 48.
        painter.fillRect(QRect(r.left(), r.bottom() - penWidth + 1, r.width(), penWidth), color);
        painter.fillRect(QRect(r.left(), r.top(), penWidth, r.height()), color);
        painter.fillRect(QRect(r.right() - penWidth + 1, r.top(), penWidth, r.height()), color);
    }
}

QImage TQmHTMLText2::paintBitmap() const
{
    // Margins wider than the control make bitmapWidth() negative, and a QImage without pixels
    // cannot be painted on.
    const int w = std::max(1, bitmapWidth());
    const int h = std::max(1, height());
    QImage bitmap(w, h, QImage::Format_RGB32);
    bitmap.fill(TColorToQColor(ColorToRGB(m_color)));
    QPainter painter(&bitmap);
    const int top = bitmapTop();
    // Words are drawn in layout order and later ones cover earlier ones, so a coloured band has to
    // precede the text that stands on it.
    for (const TQHWord &word : m_layout.Words) {
        // Words wholly below the control are never seen; bands reach down from their top.
        if (word.Rect.Top + top >= h)
            continue;
        paintWord(painter, word, w, h);
    }
    return bitmap;
}

void TQmHTMLText2::paintWord(QPainter &painter, const TQHWord &word, int width, int height) const
{
    const TRect &r = word.Rect;
    switch (word.TagID) {
    case wkLineColor:
        painter.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(width - 1, r.Bottom - 1)),
                         TColorToQColor(ColorToRGB(word.ExtraColor)));
        return;
    case wkLine:
        painter.fillRect(QRect(r.Left, r.Top, width - r.Left, 1), TColorToQColor(ColorToRGB(word.ExtraColor)));
        return;
    case wkBodyBackground:
        painter.fillRect(QRect(0, r.Top, width, height), TColorToQColor(ColorToRGB(word.ExtraColor)));
        return;
    case wkImage:
        return paintImage(painter, word);
    case wkRule: {
        TVypCanvas canvas(painter);
        canvas.Pen.SetColor(word.FontColor);
        canvas.Pen.SetStyle(m_options.TagHRParams.Style());
        const int lines = m_options.TagHRParams.LineHeight();
        // Centres the strokes in the line: a height of 16 and 2 strokes give (16 - 2) / 2 = 7, so
        // rows 7 and 8 are drawn.
        const int y = r.Top + (RectHeight(r) - lines) / 2;
        for (int i = 0; i < lines; ++i) {
            canvas.MoveTo(r.Left, y + i);
            canvas.LineTo(r.Right, y + i);
        }
        return;
    }
    case wkBullet1:
    case wkBullet2: {
        const TQHTagLIParams &params = word.TagID == wkBullet1 ? m_options.TagLIParams : m_options.TagLI2Params;
        const QString bullet = word.Text.isEmpty() ? params.BulletText() : word.Text;
        // Left is where the item's text begins, and the bullet ends Spacing pixels before it: with
        // Left 20, Spacing 5 and a bullet 6 wide, it starts at 9.
        const int bulletWidth = QFontMetrics(word.Font).horizontalAdvance(bullet);
        WriteText(painter, {word.Font, word.FontColor, word.BColor}, bullet,
                  QPoint(r.Left - params.Spacing() - bulletWidth, r.Top), bulletWidth);
        return;
    }
    default:
        return paintText(painter, word);
    }
}

void TQmHTMLText2::paintText(QPainter &painter, const TQHWord &word) const
{
    QFont font = word.Font;
    TColor color = word.FontColor;
    TColor back = word.BColor;
    if (word.Link) {
        const TQHStyleLinkProp &style = word.Hover ? m_styleLinkHover : m_styleLinkNormal;
        if (style.FontColor() != clNone)
            color = style.FontColor();
        if (style.BackColor() != clNone)
            back = style.BackColor();
        // Underlining is only added here: a link inside underlined text stays underlined even if
        // its style asks for none.
        if (style.Underline())
            font.setUnderline(true);
    }
    // The cell hangs from the word's bottom. The layout keeps Top at the line's top and moves only
    // Bottom for sub- and superscript, so placing by Top would lose their offset.
    const int cellTop = word.Rect.Bottom - QFontMetrics(font).height();
    WriteText(painter, {font, color, back}, word.Text, QPoint(word.Rect.Left, cellTop), RectWidth(word.Rect));
}

// A number picks an image of the collection; any other reference is a PNG file's path.
void TQmHTMLText2::paintImage(QPainter &painter, const TQHWord &word) const
{
    QString reference = word.Text;
    reference.replace(u'\\', u'/');
    bool isIndex = false;
    // toInt succeeds only if the entire text is a number: "12" is an index, "12.png" a path.
    const int index = reference.toInt(&isIndex);
    const QImage image = isIndex ? GetPngImage(index) : GetPngImageFromFile(reference);
    if (image.isNull())
        return;
    // The word marks a position and has no width of its own. For an image 50 wide, alone on a line
    // of 200, a right-aligned word moves to 200 and the image starts at 150; a centred word moves
    // to 100 and the image starts at 75.
    int x = word.Rect.Left;
    if (word.Align == taRightJustify)
        x = word.Rect.Right - image.width();
    else if (word.Align == taCenter)
        x = word.Rect.Left - image.width() / 2;
    painter.drawImage(x, word.Rect.Top, image);
}
