/*
 * Holds the colours, fonts, edges, margins and sizes a hex editor is drawn with, and tells a
 * listener when they change. Parts are owned by value, so creating the root creates the whole tree
 * with its defaults, and the getters give references that last as long as the owner. A plain value
 * is compared, stored and then reported by SetChanged or SetVisibleChanged; a whole part is
 * overwritten by Assign, which leaves handlers alone. Handlers are best set from the root, because
 * an object calls its own handler and does not pass a change up to its owner.
 */
#pragma once

#include "components/vypcommon.h"
#include "components/vyppen.h"

#include "base/tcolor.h"

#include <QFont>
#include <QString>

// The look of the hex editor: a tree of value objects under THexEditorAppearance. The editor
// paints and measures with them and hears two notifications:
// - OnChange: a value that needs a repaint;
// - OnVisibleChange: a value that changes sizes (only the header, the gutter and the root
//   carry it).
// Every object reports with itself as the sender. A setter reports only when the value
// differs; setting an object-valued property (a font, the borders, an area, ...) copies the
// given object's values into the owned one and reports every time. SetOnChange and
// SetOnVisibleChange hand the handler down the tree as well; the CurrentOffset objects of the
// hex and text header areas stay outside that chain, so their changes show at the next repaint.

// The face the design's "Courier New" maps onto here.
inline constexpr const char *kHexEditorFontFamily = "DejaVu Sans Mono";
// In points, as the QFont constructor takes it. Every THexEditorFont starts with this size.
inline constexpr int kHexEditorFontSize = 10;

// Takes one byte, counted from 0. Header areas start with the vertical direction, the gutter with
// the horizontal one.
enum THexEditorGradientDirection : quint8 { hegdHorizontal, hegdVertical };
// What a header area shows: its caption, or the ruler with the current-offset mark.
enum THexEditorHeaderCaptionMode : quint8 { hcmText, hcmOffset };
// The numbers run left 0, right 1, centre 2, so the centre is not the middle value.
enum THexEditorAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };

// The shared setters of the appearance classes.
class THexEditorPersistent : public TVypPersistent
{
protected:
    // Stores first and reports afterwards, so a handler that reads the property gets the new
    // value. The comparison also ends loops: a handler that sets the same value again returns at
    // once. With a border width of 1, SetLeftWidth(1) does nothing and SetLeftWidth(2) stores 2
    // and reports once. T is deduced from both arguments, so field and value must have the same
    // type. No range is checked; a negative number is stored as given.
    template <typename T>
    void SetChanged(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        PropsChanged(this);
    }
    // Works like SetChanged, but reports to the event passed in, because this base has no
    // OnVisibleChange: the classes that need one declare their own. PropsChanged is not called, so
    // a header height going from 20 to 24 is told to the OnVisibleChange listener and no repaint
    // report follows.
    template <typename T>
    void SetVisibleChanged(T &field, const T &value, const TNotifyEvent &event)
    {
        if (field == value)
            return;
        field = value;
        Notify(event);
    }
    void Notify(const TNotifyEvent &event)
    {
        // A handler is optional. With an empty one the new value is still stored, just not
        // announced.
        if (event)
            event(this);
    }
};

// A font with its colour, reporting its own changes.
class THexEditorFont : public THexEditorPersistent
{
public:
    // Being explicit, it keeps a bare colour from passing as a font: SetFont(clRed) on an area
    // does not compile.
    explicit THexEditorFont(TColor color = clWindowText);

    void Assign(const THexEditorFont &source);

    // The reference follows later setter calls. Code that needs the font as it is now should copy
    // the QFont.
    [[nodiscard]] const QFont &Font() const { return m_font; }
    // Takes the face, size and style of font.
    void SetFont(const QFont &font);
    [[nodiscard]] QString Name() const { return m_font.family(); }
    void SetName(const QString &value);
    // Points.
    [[nodiscard]] int Size() const { return m_font.pointSize(); }
    void SetSize(int value);
    [[nodiscard]] bool Bold() const { return m_font.bold(); }
    void SetBold(bool value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { SetChanged(m_color, value); }

private:
    QFont m_font;
    TColor m_color;
};

// One edge line drawn with a pen; Width 0 draws nothing.
class THexEditorEdge : public THexEditorPersistent
{
public:
    void Assign(const THexEditorEdge &source);

    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { SetChanged(m_color, value); }
    [[nodiscard]] int Width() const { return m_width; }
    void SetWidth(int value) { SetChanged(m_width, value); }
    [[nodiscard]] TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle value) { SetChanged(m_style, value); }
    [[nodiscard]] bool Line3D() const { return m_line3D; }
    void SetLine3D(bool value) { SetChanged(m_line3D, value); }
    // The pen the edge painters take: colour, width and style.
    [[nodiscard]] TPen Pen() const;

private:
    TColor m_color = clGray;
    // With this default the right edges of the gutter and of both input areas stay undrawn until
    // SetWidth gives them a width.
    int m_width = 0;
    TPenStyle m_style = psSolid;
    bool m_line3D = false;
};

// Margins in pixels.
class THexEditorMargins : public THexEditorPersistent
{
public:
    void Assign(const THexEditorMargins &source);

    [[nodiscard]] int Left() const { return m_left; }
    void SetLeft(int value) { SetChanged(m_left, value); }
    [[nodiscard]] int Right() const { return m_right; }
    void SetRight(int value) { SetChanged(m_right, value); }
    [[nodiscard]] int Top() const { return m_top; }
    void SetTop(int value) { SetChanged(m_top, value); }
    [[nodiscard]] int Bottom() const { return m_bottom; }
    void SetBottom(int value) { SetChanged(m_bottom, value); }

private:
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
};

// The four borders of a header area.
class THexEditorBorders : public THexEditorPersistent
{
public:
    void Assign(const THexEditorBorders &source);

    [[nodiscard]] TColor LeftColor() const { return m_leftColor; }
    void SetLeftColor(TColor value) { SetChanged(m_leftColor, value); }
    [[nodiscard]] TColor RightColor() const { return m_rightColor; }
    void SetRightColor(TColor value) { SetChanged(m_rightColor, value); }
    [[nodiscard]] TColor TopColor() const { return m_topColor; }
    void SetTopColor(TColor value) { SetChanged(m_topColor, value); }
    [[nodiscard]] TColor BottomColor() const { return m_bottomColor; }
    void SetBottomColor(TColor value) { SetChanged(m_bottomColor, value); }
    [[nodiscard]] int LeftWidth() const { return m_leftWidth; }
    void SetLeftWidth(int value) { SetChanged(m_leftWidth, value); }
    [[nodiscard]] int RightWidth() const { return m_rightWidth; }
    void SetRightWidth(int value) { SetChanged(m_rightWidth, value); }
    [[nodiscard]] int TopWidth() const { return m_topWidth; }
    void SetTopWidth(int value) { SetChanged(m_topWidth, value); }
    [[nodiscard]] int BottomWidth() const { return m_bottomWidth; }
    void SetBottomWidth(int value) { SetChanged(m_bottomWidth, value); }
    [[nodiscard]] bool Borders3D() const { return m_borders3D; }
    void SetBorders3D(bool value) { SetChanged(m_borders3D, value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    // Changes the flag alone: the four widths and colours are kept, so switching the borders off
    // and on again brings back the same values. It is reported as a repaint, not as a size change.
    void SetVisible(bool value) { SetChanged(m_visible, value); }

private:
    TColor m_leftColor = clGray;
    TColor m_rightColor = clGray;
    TColor m_topColor = clGray;
    TColor m_bottomColor = clGray;
    int m_leftWidth = 1;
    int m_rightWidth = 1;
    int m_topWidth = 1;
    int m_bottomWidth = 1;
    bool m_borders3D = true;
    bool m_visible = false;
};

// The mark of the cursor's column in the header.
class THexEditorCurrentOffset : public THexEditorPersistent
{
public:
    void Assign(const THexEditorCurrentOffset &source);
    void SetOnChange(const TNotifyEvent &handler);

    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { SetChanged(m_color, value); }
    // Gives write access to the owned font. An edit made through it is reported by the font with
    // its own handler, not by this object. The const overload below is for reading, and the other
    // pairs of getters in these classes work the same way.
    [[nodiscard]] THexEditorFont &Font() { return m_font; }
    [[nodiscard]] const THexEditorFont &Font() const { return m_font; }
    void SetFont(const THexEditorFont &value);

private:
    TColor m_color = clGray;
    // Starts with the highlight text colour, as the gutter's current-offset font does; the plain
    // area fonts start with clWindowText.
    THexEditorFont m_font{clHighlightText};
};

// The highlight of letters and digits in the text area.
class THexEditorCharHighlighter : public THexEditorPersistent
{
public:
    void Assign(const THexEditorCharHighlighter &source);

    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { SetChanged(m_color, value); }
    [[nodiscard]] bool Bold() const { return m_bold; }
    void SetBold(bool value) { SetChanged(m_bold, value); }
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    // Colour and weight can be set while the highlighter is off. They are kept for later, and such
    // a change is reported too.
    void SetEnabled(bool value) { SetChanged(m_enabled, value); }

private:
    TColor m_color = clBlue;
    bool m_bold = true;
    bool m_enabled = false;
};

// The base of the four header areas. OnVisibleChange is held for the header's chain; none of
// the area's own values fires it. A new Borders object reports nothing by itself.
class THexEditorHeaderArea : public THexEditorPersistent
{
public:
    // Not virtual: derived areas with more fields hide it by an Assign of their own. Called
    // through a THexEditorHeaderArea reference, it copies the fields of this class and leaves the
    // caption mode and the current-offset mark as they were.
    void Assign(const THexEditorHeaderArea &source);
    virtual void SetOnChange(const TNotifyEvent &handler);
    // Nothing is passed on here, because margins, borders and font have no size-change handler.
    void SetOnVisibleChange(const TNotifyEvent &handler) { OnVisibleChange = handler; }

    [[nodiscard]] QString Caption() const { return m_caption; }
    // A null QString equals an empty one, so setting an empty caption on an area that never had
    // one is no change and is not reported.
    void SetCaption(const QString &value) { SetChanged(m_caption, value); }
    [[nodiscard]] THexEditorAlignment CaptionAlignment() const { return m_captionAlignment; }
    void SetCaptionAlignment(THexEditorAlignment value) { SetChanged(m_captionAlignment, value); }
    [[nodiscard]] THexEditorMargins &CaptionMargins() { return m_captionMargins; }
    [[nodiscard]] const THexEditorMargins &CaptionMargins() const { return m_captionMargins; }
    void SetCaptionMargins(const THexEditorMargins &value);
    [[nodiscard]] THexEditorBorders &Borders() { return m_borders; }
    [[nodiscard]] const THexEditorBorders &Borders() const { return m_borders; }
    // The owned borders keep their handler, so a later Borders().SetLeftWidth(2) is still
    // reported. After replacing the whole set, the caller has to ask for the repaint.
    void SetBorders(const THexEditorBorders &value) { m_borders.Assign(value); }
    [[nodiscard]] THexEditorFont &Font() { return m_font; }
    [[nodiscard]] const THexEditorFont &Font() const { return m_font; }
    void SetFont(const THexEditorFont &value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { SetChanged(m_color, value); }
    [[nodiscard]] TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor value) { SetChanged(m_colorTo, value); }
    [[nodiscard]] bool DrawGradient() const { return m_drawGradient; }
    // Color, ColorTo and GradientDirection do not depend on this flag, so the gradient can be
    // switched off and on without losing them.
    void SetDrawGradient(bool value) { SetChanged(m_drawGradient, value); }
    [[nodiscard]] THexEditorGradientDirection GradientDirection() const { return m_gradientDirection; }
    void SetGradientDirection(THexEditorGradientDirection value) { SetChanged(m_gradientDirection, value); }

    TNotifyEvent OnVisibleChange;

private:
    QString m_caption;
    THexEditorAlignment m_captionAlignment = taCenter;
    THexEditorMargins m_captionMargins;
    THexEditorBorders m_borders;
    THexEditorFont m_font;
    TColor m_color = clBtnFace;
    TColor m_colorTo = clSilver;
    bool m_drawGradient = false;
    THexEditorGradientDirection m_gradientDirection = hegdVertical;
};

// The header part right of the text area.
class THexEditorHeaderBlankArea : public THexEditorHeaderArea
{
};

// A header area that shows either its caption or the ruler.
class THexEditorHeaderCaptionModeArea : public THexEditorHeaderArea
{
public:
    // There is no default mode, so each derived class has to name one: the title area passes
    // hcmText, the areas over the data fields hcmOffset.
    explicit THexEditorHeaderCaptionModeArea(THexEditorHeaderCaptionMode mode) : m_captionMode(mode) {}

    void Assign(const THexEditorHeaderCaptionModeArea &source);

    [[nodiscard]] THexEditorHeaderCaptionMode CaptionMode() const { return m_captionMode; }
    // The caption is left alone, so changing to hcmOffset and back to hcmText brings back the same
    // text.
    void SetCaptionMode(THexEditorHeaderCaptionMode value) { SetChanged(m_captionMode, value); }

private:
    THexEditorHeaderCaptionMode m_captionMode;
};

// The header area over the gutter: caption "Offset".
class THexEditorHeaderTitleArea : public THexEditorHeaderCaptionModeArea
{
public:
    THexEditorHeaderTitleArea();
};

// A header area over a data field: the ruler and the current-offset mark by default.
class THexEditorHeaderRulerArea : public THexEditorHeaderCaptionModeArea
{
public:
    // No caption is set here. An area changed to hcmText has an empty one until SetCaption is
    // called.
    THexEditorHeaderRulerArea() : THexEditorHeaderCaptionModeArea(hcmOffset) {}

    void Assign(const THexEditorHeaderRulerArea &source);

    [[nodiscard]] THexEditorCurrentOffset &CurrentOffset() { return m_currentOffset; }
    [[nodiscard]] const THexEditorCurrentOffset &CurrentOffset() const { return m_currentOffset; }
    // This one is heard through the normal chain: the header area itself reports, and it has its
    // handler from the header.
    void SetCurrentOffset(const THexEditorCurrentOffset &value);

private:
    THexEditorCurrentOffset m_currentOffset;
};

// Adds no member, just a type of its own, so SetHexArea does not accept a text header area by
// mistake. The inherited Assign is wider: it takes any THexEditorHeaderRulerArea.
class THexEditorHeaderHexArea : public THexEditorHeaderRulerArea
{
};

// Starts with the same values as the hex header area and is kept apart from it by its type alone.
class THexEditorHeaderTextArea : public THexEditorHeaderRulerArea
{
};

// The header row.
class THexEditorHeader : public THexEditorPersistent
{
public:
    void Assign(const THexEditorHeader &source);
    void SetOnChange(const TNotifyEvent &handler);
    void SetOnVisibleChange(const TNotifyEvent &handler);

    // The header is not told of edits made through this reference: the area calls the handler it
    // got from SetOnChange.
    [[nodiscard]] THexEditorHeaderTitleArea &TitleArea() { return m_titleArea; }
    [[nodiscard]] const THexEditorHeaderTitleArea &TitleArea() const { return m_titleArea; }
    void SetTitleArea(const THexEditorHeaderTitleArea &value);
    [[nodiscard]] THexEditorHeaderHexArea &HexArea() { return m_hexArea; }
    [[nodiscard]] const THexEditorHeaderHexArea &HexArea() const { return m_hexArea; }
    void SetHexArea(const THexEditorHeaderHexArea &value);
    [[nodiscard]] THexEditorHeaderTextArea &TextArea() { return m_textArea; }
    [[nodiscard]] const THexEditorHeaderTextArea &TextArea() const { return m_textArea; }
    void SetTextArea(const THexEditorHeaderTextArea &value);
    [[nodiscard]] THexEditorHeaderBlankArea &BlankArea() { return m_blankArea; }
    [[nodiscard]] const THexEditorHeaderBlankArea &BlankArea() const { return m_blankArea; }
    void SetBlankArea(const THexEditorHeaderBlankArea &value);
    [[nodiscard]] bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value) { SetVisibleChanged(m_autoSize, value, OnVisibleChange); }
    [[nodiscard]] int Height() const { return m_height; }
    // Height and AutoSize are stored side by side and neither setter touches the other. From the
    // defaults 20 and true, SetHeight(24) stores 24, reports a size change and leaves AutoSize on.
    void SetHeight(int value) { SetVisibleChanged(m_height, value, OnVisibleChange); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { SetVisibleChanged(m_visible, value, OnVisibleChange); }

    // Assigning this member directly reaches the header alone; SetOnVisibleChange also hands the
    // handler to the four areas.
    TNotifyEvent OnVisibleChange;

private:
    THexEditorHeaderTitleArea m_titleArea;
    THexEditorHeaderHexArea m_hexArea;
    THexEditorHeaderTextArea m_textArea;
    THexEditorHeaderBlankArea m_blankArea;
    bool m_autoSize = true;
    int m_height = 20;
    bool m_visible = true;
};

// The base of the gutter.
class THexEditorFixedArea : public THexEditorPersistent
{
public:
    void Assign(const THexEditorFixedArea &source);
    // Virtual because the gutter owns one more reporting object, its right edge. The override
    // calls this version first.
    virtual void SetOnChange(const TNotifyEvent &handler);
    // Needs no override, unlike SetOnChange: the fonts and the gutter's edge have no size-change
    // handler to fill.
    void SetOnVisibleChange(const TNotifyEvent &handler) { OnVisibleChange = handler; }

    [[nodiscard]] THexEditorFont &Font() { return m_font; }
    [[nodiscard]] const THexEditorFont &Font() const { return m_font; }
    void SetFont(const THexEditorFont &value);
    [[nodiscard]] THexEditorFont &CurrentOffsetFont() { return m_currentOffsetFont; }
    [[nodiscard]] const THexEditorFont &CurrentOffsetFont() const { return m_currentOffsetFont; }
    void SetCurrentOffsetFont(const THexEditorFont &value);
    [[nodiscard]] TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor value) { SetChanged(m_backgroundColor, value); }
    [[nodiscard]] TColor BackgroundColorTo() const { return m_backgroundColorTo; }
    void SetBackgroundColorTo(TColor value) { SetChanged(m_backgroundColorTo, value); }
    [[nodiscard]] TColor CurrentOffsetBgColor() const { return m_currentOffsetBgColor; }
    void SetCurrentOffsetBgColor(TColor value) { SetChanged(m_currentOffsetBgColor, value); }
    [[nodiscard]] bool DrawGradient() const { return m_drawGradient; }
    void SetDrawGradient(bool value) { SetChanged(m_drawGradient, value); }
    [[nodiscard]] THexEditorGradientDirection GradientDirection() const { return m_gradientDirection; }
    void SetGradientDirection(THexEditorGradientDirection value) { SetChanged(m_gradientDirection, value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    // Visible, AutoSize and Size are the values of this class that report a size change. Its
    // fonts, colours and gradient settings report a repaint.
    void SetVisible(bool value) { SetVisibleChanged(m_visible, value, OnVisibleChange); }
    [[nodiscard]] bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value) { SetVisibleChanged(m_autoSize, value, OnVisibleChange); }
    [[nodiscard]] int Size() const { return m_size; }
    void SetSize(int value) { SetVisibleChanged(m_size, value, OnVisibleChange); }

    TNotifyEvent OnVisibleChange;

private:
    THexEditorFont m_font;
    THexEditorFont m_currentOffsetFont{clHighlightText};
    TColor m_backgroundColor = clBtnFace;
    TColor m_backgroundColorTo = clSilver;
    TColor m_currentOffsetBgColor = clGray;
    bool m_drawGradient = false;
    THexEditorGradientDirection m_gradientDirection = hegdHorizontal;
    bool m_visible = true;
    bool m_autoSize = true;
    int m_size = 80;
};

// The offset column.
class THexEditorGutter : public THexEditorFixedArea
{
public:
    void Assign(const THexEditorGutter &source);
    // As an override it reaches the edge even through a THexEditorFixedArea reference. Assign is
    // not virtual, so through such a reference it would leave the edge out.
    void SetOnChange(const TNotifyEvent &handler) override;

    [[nodiscard]] THexEditorEdge &RightEdge() { return m_rightEdge; }
    [[nodiscard]] const THexEditorEdge &RightEdge() const { return m_rightEdge; }
    void SetRightEdge(const THexEditorEdge &value);

private:
    THexEditorEdge m_rightEdge;
};

// The base of the hexadecimal and text input areas.
class THexEditorInputArea : public THexEditorPersistent
{
public:
    void Assign(const THexEditorInputArea &source);
    // Virtual for the text area, which adds its highlighter; the hex area uses this version
    // unchanged.
    virtual void SetOnChange(const TNotifyEvent &handler);

    [[nodiscard]] TColor ActiveColor() const { return m_activeColor; }
    void SetActiveColor(TColor value) { SetChanged(m_activeColor, value); }
    [[nodiscard]] TColor SelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(TColor value) { SetChanged(m_selectionColor, value); }
    [[nodiscard]] TColor InactiveSelectionColor() const { return m_inactiveSelectionColor; }
    void SetInactiveSelectionColor(TColor value) { SetChanged(m_inactiveSelectionColor, value); }
    [[nodiscard]] TColor InactiveTextColor() const { return m_inactiveTextColor; }
    void SetInactiveTextColor(TColor value) { SetChanged(m_inactiveTextColor, value); }
    [[nodiscard]] THexEditorEdge &RightEdge() { return m_rightEdge; }
    [[nodiscard]] const THexEditorEdge &RightEdge() const { return m_rightEdge; }
    void SetRightEdge(const THexEditorEdge &value);

private:
    TColor m_activeColor = clInfoBk;
    TColor m_selectionColor = clHighlight;
    TColor m_inactiveSelectionColor = clInactiveCaption;
    TColor m_inactiveTextColor = clInactiveCaptionText;
    THexEditorEdge m_rightEdge;
};

// The hexadecimal field: digit colours of alternating column groups.
class THexEditorHexInputArea : public THexEditorInputArea
{
public:
    void Assign(const THexEditorHexInputArea &source);

    [[nodiscard]] TColor OddColumnTextColor() const { return m_oddColumnTextColor; }
    // The odd and even colours are separate values, so changing both sends two repaint reports.
    void SetOddColumnTextColor(TColor value) { SetChanged(m_oddColumnTextColor, value); }
    [[nodiscard]] TColor EvenColumnTextColor() const { return m_evenColumnTextColor; }
    void SetEvenColumnTextColor(TColor value) { SetChanged(m_evenColumnTextColor, value); }

private:
    TColor m_oddColumnTextColor = clNavy;
    TColor m_evenColumnTextColor = clMaroon;
};

// The text field.
class THexEditorTextInputArea : public THexEditorInputArea
{
public:
    void Assign(const THexEditorTextInputArea &source);
    void SetOnChange(const TNotifyEvent &handler) override;

    [[nodiscard]] THexEditorCharHighlighter &CharHighlighter() { return m_charHighlighter; }
    [[nodiscard]] const THexEditorCharHighlighter &CharHighlighter() const { return m_charHighlighter; }
    // Takes over colour, weight and the on/off state together and sends one report, with the text
    // area as the sender.
    void SetCharHighlighter(const THexEditorCharHighlighter &value);

private:
    THexEditorCharHighlighter m_charHighlighter;
};

// The root of the editor's look.
class THexEditorAppearance : public THexEditorPersistent
{
public:
    void Assign(const THexEditorAppearance &source);
    // An object holds one handler, not a list: a second call replaces the first handler along the
    // whole chain, and an empty one silences it.
    void SetOnChange(const TNotifyEvent &handler);
    void SetOnVisibleChange(const TNotifyEvent &handler);

    [[nodiscard]] THexEditorGutter &Gutter() { return m_gutter; }
    [[nodiscard]] const THexEditorGutter &Gutter() const { return m_gutter; }
    void SetGutter(const THexEditorGutter &value);
    [[nodiscard]] THexEditorHeader &Header() { return m_header; }
    [[nodiscard]] const THexEditorHeader &Header() const { return m_header; }
    void SetHeader(const THexEditorHeader &value);
    [[nodiscard]] THexEditorHexInputArea &HexInputArea() { return m_hexInputArea; }
    [[nodiscard]] const THexEditorHexInputArea &HexInputArea() const { return m_hexInputArea; }
    void SetHexInputArea(const THexEditorHexInputArea &value);
    [[nodiscard]] THexEditorTextInputArea &TextInputArea() { return m_textInputArea; }
    [[nodiscard]] const THexEditorTextInputArea &TextInputArea() const { return m_textInputArea; }
    void SetTextInputArea(const THexEditorTextInputArea &value);
    [[nodiscard]] TColor BlankAreaColor() const { return m_blankAreaColor; }
    // This colour and the values after it belong to the root itself. They are reported with the
    // root as the sender, and as repaints.
    void SetBlankAreaColor(TColor value) { SetChanged(m_blankAreaColor, value); }
    [[nodiscard]] TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor value) { SetChanged(m_backgroundColor, value); }
    [[nodiscard]] TColor ChangedBgColor() const { return m_changedBgColor; }
    void SetChangedBgColor(TColor value) { SetChanged(m_changedBgColor, value); }
    [[nodiscard]] TColor ChangedTextColor() const { return m_changedTextColor; }
    void SetChangedTextColor(TColor value) { SetChanged(m_changedTextColor, value); }
    [[nodiscard]] TColor CursorFrameColor() const { return m_cursorFrameColor; }
    void SetCursorFrameColor(TColor value) { SetChanged(m_cursorFrameColor, value); }
    [[nodiscard]] TColor NonFocusCursorFrameColor() const { return m_nonFocusCursorFrameColor; }
    void SetNonFocusCursorFrameColor(TColor value) { SetChanged(m_nonFocusCursorFrameColor, value); }
    [[nodiscard]] TColor GridLinesColor() const { return m_gridLinesColor; }
    void SetGridLinesColor(TColor value) { SetChanged(m_gridLinesColor, value); }
    [[nodiscard]] bool GridLinesVisible() const { return m_gridLinesVisible; }
    // Although it shows or hides something, this is reported as a repaint, unlike Visible of the
    // header and the gutter.
    void SetGridLinesVisible(bool value) { SetChanged(m_gridLinesVisible, value); }

    // The root sends this when a whole gutter or header is replaced. A single size changed through
    // Gutter() or Header() is reported by that part, with the part as the sender.
    TNotifyEvent OnVisibleChange;

private:
    // The parts hold no pointer back to the root, so a change in one of them goes straight to the
    // listener without passing through here.
    THexEditorGutter m_gutter;
    THexEditorHeader m_header;
    THexEditorHexInputArea m_hexInputArea;
    THexEditorTextInputArea m_textInputArea;
    // This and the background colour start out equal but are independent: setting one leaves the
    // other as it was.
    TColor m_blankAreaColor = clWindow;
    TColor m_backgroundColor = clWindow;
    TColor m_changedBgColor{0xD5DAEEu};
    TColor m_changedTextColor = clRed;
    TColor m_cursorFrameColor = clRed;
    TColor m_nonFocusCursorFrameColor = clGray;
    TColor m_gridLinesColor = clBtnFace;
    bool m_gridLinesVisible = false;
};
