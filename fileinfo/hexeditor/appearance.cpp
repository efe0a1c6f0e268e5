/*
 * Copies values between the objects of the hex editor's look, hands change handlers down to the
 * objects they own, and reports replaced parts. An Assign goes through the fields and owned
 * objects and leaves the target's handlers alone, so a setter can call it and then send one report
 * with the owner as the sender. The gutter, the whole header and the title area are reported as
 * size changes, the parts replaced by the other setters here as repaints. Owned objects are
 * overwritten in place, so references taken from the getters stay valid.
 */
#include "fileinfo/hexeditor/appearance.h"

// Every Assign copies the values only, without reports of its own: the owner's setter
// reports the replacement as its property says.

THexEditorFont::THexEditorFont(TColor color)
    : m_font(QString::fromLatin1(kHexEditorFontFamily), kHexEditorFontSize)
    , m_color(color)
{
}

// The target keeps its own OnChange. A field added to the class later has to be added here too, or
// the target would keep its old value after a replacement.
void THexEditorFont::Assign(const THexEditorFont &source)
{
    m_font = source.m_font;
    m_color = source.m_color;
}

void THexEditorFont::SetFont(const QFont &font)
{
    // There is no comparison here, so an equal font is reported as well. The colour is not part of
    // the QFont and stays as it was.
    m_font = font;
    PropsChanged(this);
}

void THexEditorFont::SetName(const QString &value)
{
    // QFont::family() gives the family that was asked for, not the face the system picked in its
    // place, so asking again for a face that is not installed is no change.
    if (m_font.family() == value)
        return;
    m_font.setFamily(value);
    PropsChanged(this);
}

void THexEditorFont::SetSize(int value)
{
    // QFont needs a point size above zero, so 0 or a negative value is dropped without a report. A
    // font sized in pixels has pointSize() -1: SetSize(12) then differs, sets 12 points and
    // reports, while a second SetSize(12) stops here.
    if (value <= 0 || m_font.pointSize() == value)
        return;
    m_font.setPointSize(value);
    PropsChanged(this);
}

void THexEditorFont::SetBold(bool value)
{
    // QFont::bold() is true for weights above Medium. On a semi-bold font taken by SetFont,
    // SetBold(true) therefore keeps that weight, while SetBold(false) goes back to the normal one.
    if (m_font.bold() == value)
        return;
    m_font.setBold(value);
    PropsChanged(this);
}

void THexEditorEdge::Assign(const THexEditorEdge &source)
{
    m_color = source.m_color;
    m_width = source.m_width;
    m_style = source.m_style;
    m_line3D = source.m_line3D;
}

// Builds a new pen on each call, so later edits of the edge do not reach a pen already handed out.
// Line3D is not put in the pen and has to be read from the edge; a width of 0 is passed on as it
// stands.
TPen THexEditorEdge::Pen() const
{
    TPen pen;
    pen.SetColor(m_color);
    pen.SetWidth(m_width);
    pen.SetStyle(m_style);
    return pen;
}

void THexEditorMargins::Assign(const THexEditorMargins &source)
{
    m_left = source.m_left;
    m_right = source.m_right;
    m_top = source.m_top;
    m_bottom = source.m_bottom;
}

void THexEditorBorders::Assign(const THexEditorBorders &source)
{
    m_leftColor = source.m_leftColor;
    m_rightColor = source.m_rightColor;
    m_topColor = source.m_topColor;
    m_bottomColor = source.m_bottomColor;
    m_leftWidth = source.m_leftWidth;
    m_rightWidth = source.m_rightWidth;
    m_topWidth = source.m_topWidth;
    m_bottomWidth = source.m_bottomWidth;
    m_borders3D = source.m_borders3D;
    m_visible = source.m_visible;
}

void THexEditorCurrentOffset::Assign(const THexEditorCurrentOffset &source)
{
    m_color = source.m_color;
    m_font.Assign(source.m_font);
}

// The font reports its own changes, so it needs the handler too: setting OnChange alone would
// leave edits made through Font() unheard.
void THexEditorCurrentOffset::SetOnChange(const TNotifyEvent &handler)
{
    OnChange = handler;
    m_font.OnChange = handler;
}

void THexEditorCurrentOffset::SetFont(const THexEditorFont &value)
{
    m_font.Assign(value);
    PropsChanged(this);
}

void THexEditorCharHighlighter::Assign(const THexEditorCharHighlighter &source)
{
    m_color = source.m_color;
    m_bold = source.m_bold;
    m_enabled = source.m_enabled;
}

void THexEditorHeaderArea::Assign(const THexEditorHeaderArea &source)
{
    m_caption = source.m_caption;
    m_captionAlignment = source.m_captionAlignment;
    // Margins, borders and font are copied by their own Assign, which takes values and no
    // handlers, so they go on reporting to the target's listener.
    m_captionMargins.Assign(source.m_captionMargins);
    m_borders.Assign(source.m_borders);
    m_font.Assign(source.m_font);
    m_color = source.m_color;
    m_colorTo = source.m_colorTo;
    m_drawGradient = source.m_drawGradient;
    m_gradientDirection = source.m_gradientDirection;
}

// The area and its three owned objects get the same handler. An edit such as Font().SetSize(12)
// arrives with the font as the sender, so a handler cannot expect to be given the area.
void THexEditorHeaderArea::SetOnChange(const TNotifyEvent &handler)
{
    OnChange = handler;
    m_captionMargins.OnChange = handler;
    m_borders.OnChange = handler;
    m_font.OnChange = handler;
}

void THexEditorHeaderArea::SetCaptionMargins(const THexEditorMargins &value)
{
    // Assign is silent, so four new margins give one report, where four single setters could give
    // four.
    m_captionMargins.Assign(value);
    PropsChanged(this);
}

void THexEditorHeaderArea::SetFont(const THexEditorFont &value)
{
    m_font.Assign(value);
    PropsChanged(this);
}

void THexEditorHeaderCaptionModeArea::Assign(const THexEditorHeaderCaptionModeArea &source)
{
    // The base fields are private to THexEditorHeaderArea and can be copied only by its Assign;
    // without this call just the mode would be taken over.
    THexEditorHeaderArea::Assign(source);
    m_captionMode = source.m_captionMode;
}

THexEditorHeaderTitleArea::THexEditorHeaderTitleArea()
    : THexEditorHeaderCaptionModeArea(hcmText)
{
    // m_caption is private to the base class, so the text goes through the setter. No one can have
    // set a handler on this object yet.
    SetCaption(QStringLiteral("Offset"));
}

void THexEditorHeaderRulerArea::Assign(const THexEditorHeaderRulerArea &source)
{
    THexEditorHeaderCaptionModeArea::Assign(source);
    m_currentOffset.Assign(source.m_currentOffset);
}

void THexEditorHeaderRulerArea::SetCurrentOffset(const THexEditorCurrentOffset &value)
{
    m_currentOffset.Assign(value);
    PropsChanged(this);
}

// The title area has no Assign of its own and uses the one of THexEditorHeaderCaptionModeArea. Its
// caption is copied like the other values, so a source with another text replaces "Offset".
void THexEditorHeader::Assign(const THexEditorHeader &source)
{
    m_titleArea.Assign(source.m_titleArea);
    m_hexArea.Assign(source.m_hexArea);
    m_textArea.Assign(source.m_textArea);
    m_blankArea.Assign(source.m_blankArea);
    m_autoSize = source.m_autoSize;
    m_height = source.m_height;
    m_visible = source.m_visible;
}

void THexEditorHeader::SetOnChange(const TNotifyEvent &handler)
{
    OnChange = handler;
    m_titleArea.SetOnChange(handler);
    m_hexArea.SetOnChange(handler);
    m_textArea.SetOnChange(handler);
    m_blankArea.SetOnChange(handler);
}

void THexEditorHeader::SetOnVisibleChange(const TNotifyEvent &handler)
{
    OnVisibleChange = handler;
    m_titleArea.SetOnVisibleChange(handler);
    m_hexArea.SetOnVisibleChange(handler);
    m_textArea.SetOnVisibleChange(handler);
    m_blankArea.SetOnVisibleChange(handler);
}

void THexEditorHeader::SetTitleArea(const THexEditorHeaderTitleArea &value)
{
    m_titleArea.Assign(value);
    // The other three area setters report a repaint; a new title area is announced to the
    // size-change listener alone.
    Notify(OnVisibleChange);
}

void THexEditorHeader::SetHexArea(const THexEditorHeaderHexArea &value)
{
    m_hexArea.Assign(value);
    PropsChanged(this);
}

void THexEditorHeader::SetTextArea(const THexEditorHeaderTextArea &value)
{
    m_textArea.Assign(value);
    PropsChanged(this);
}

void THexEditorHeader::SetBlankArea(const THexEditorHeaderBlankArea &value)
{
    m_blankArea.Assign(value);
    PropsChanged(this);
}

void THexEditorFixedArea::Assign(const THexEditorFixedArea &source)
{
    m_font.Assign(source.m_font);
    m_currentOffsetFont.Assign(source.m_currentOffsetFont);
    m_backgroundColor = source.m_backgroundColor;
    m_backgroundColorTo = source.m_backgroundColorTo;
    m_currentOffsetBgColor = source.m_currentOffsetBgColor;
    m_drawGradient = source.m_drawGradient;
    m_gradientDirection = source.m_gradientDirection;
    m_visible = source.m_visible;
    m_autoSize = source.m_autoSize;
    m_size = source.m_size;
}

void THexEditorFixedArea::SetOnChange(const TNotifyEvent &handler)
{
    OnChange = handler;
    m_font.OnChange = handler;
    m_currentOffsetFont.OnChange = handler;
}

void THexEditorFixedArea::SetFont(const THexEditorFont &value)
{
    m_font.Assign(value);
    PropsChanged(this);
}

void THexEditorFixedArea::SetCurrentOffsetFont(const THexEditorFont &value)
{
    m_currentOffsetFont.Assign(value);
    PropsChanged(this);
}

void THexEditorGutter::Assign(const THexEditorGutter &source)
{
    THexEditorFixedArea::Assign(source);
    m_rightEdge.Assign(source.m_rightEdge);
}

void THexEditorGutter::SetOnChange(const TNotifyEvent &handler)
{
    // Sets the handler on the area and its two fonts; without it only the edge would report.
    THexEditorFixedArea::SetOnChange(handler);
    m_rightEdge.OnChange = handler;
}

void THexEditorGutter::SetRightEdge(const THexEditorEdge &value)
{
    m_rightEdge.Assign(value);
    PropsChanged(this);
}

void THexEditorInputArea::Assign(const THexEditorInputArea &source)
{
    m_activeColor = source.m_activeColor;
    m_selectionColor = source.m_selectionColor;
    m_inactiveSelectionColor = source.m_inactiveSelectionColor;
    m_inactiveTextColor = source.m_inactiveTextColor;
    m_rightEdge.Assign(source.m_rightEdge);
}

void THexEditorInputArea::SetOnChange(const TNotifyEvent &handler)
{
    OnChange = handler;
    m_rightEdge.OnChange = handler;
}

void THexEditorInputArea::SetRightEdge(const THexEditorEdge &value)
{
    m_rightEdge.Assign(value);
    PropsChanged(this);
}

// No SetOnChange goes with this class: its two colours are plain values that this object reports
// itself, so the inherited one is enough.
void THexEditorHexInputArea::Assign(const THexEditorHexInputArea &source)
{
    THexEditorInputArea::Assign(source);
    m_oddColumnTextColor = source.m_oddColumnTextColor;
    m_evenColumnTextColor = source.m_evenColumnTextColor;
}

void THexEditorTextInputArea::Assign(const THexEditorTextInputArea &source)
{
    THexEditorInputArea::Assign(source);
    m_charHighlighter.Assign(source.m_charHighlighter);
}

void THexEditorTextInputArea::SetOnChange(const TNotifyEvent &handler)
{
    THexEditorInputArea::SetOnChange(handler);
    m_charHighlighter.OnChange = handler;
}

void THexEditorTextInputArea::SetCharHighlighter(const THexEditorCharHighlighter &value)
{
    m_charHighlighter.Assign(value);
    PropsChanged(this);
}

// Replaces the whole look without any report, so the caller has to see to layout and repaint. The
// target's handlers stay in place for later edits.
void THexEditorAppearance::Assign(const THexEditorAppearance &source)
{
    m_gutter.Assign(source.m_gutter);
    m_header.Assign(source.m_header);
    m_hexInputArea.Assign(source.m_hexInputArea);
    m_textInputArea.Assign(source.m_textInputArea);
    m_blankAreaColor = source.m_blankAreaColor;
    m_backgroundColor = source.m_backgroundColor;
    m_changedBgColor = source.m_changedBgColor;
    m_changedTextColor = source.m_changedTextColor;
    m_cursorFrameColor = source.m_cursorFrameColor;
    m_nonFocusCursorFrameColor = source.m_nonFocusCursorFrameColor;
    m_gridLinesColor = source.m_gridLinesColor;
    m_gridLinesVisible = source.m_gridLinesVisible;
}

// One call reaches 27 objects: the root, the header, four header areas with three owned objects
// each (16), the gutter with two fonts and an edge (4), the hex area with its edge (2) and the
// text area with its edge and highlighter (3).
void THexEditorAppearance::SetOnChange(const TNotifyEvent &handler)
{
    OnChange = handler;
    m_header.SetOnChange(handler);
    m_gutter.SetOnChange(handler);
    m_hexInputArea.SetOnChange(handler);
    m_textInputArea.SetOnChange(handler);
}

// Seven objects get this handler: the root, the header with its four areas, and the gutter. The
// input areas have no such member, as none of their values is reported as a size change.
void THexEditorAppearance::SetOnVisibleChange(const TNotifyEvent &handler)
{
    OnVisibleChange = handler;
    m_header.SetOnVisibleChange(handler);
    m_gutter.SetOnVisibleChange(handler);
}

void THexEditorAppearance::SetGutter(const THexEditorGutter &value)
{
    m_gutter.Assign(value);
    // A gutter carries Visible, AutoSize and Size, so replacing it is reported as a size change
    // even if just its colours differ. No repaint report goes with it.
    Notify(OnVisibleChange);
}

void THexEditorAppearance::SetHeader(const THexEditorHeader &value)
{
    m_header.Assign(value);
    Notify(OnVisibleChange);
}

void THexEditorAppearance::SetHexInputArea(const THexEditorHexInputArea &value)
{
    m_hexInputArea.Assign(value);
    PropsChanged(this);
}

void THexEditorAppearance::SetTextInputArea(const THexEditorTextInputArea &value)
{
    m_textInputArea.Assign(value);
    PropsChanged(this);
}
