#pragma once

#include "components/vypcommon.h"
#include "components/vypfont.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QFont>
#include <QString>

#include <functional>
#include <vector>

enum TVypHtmlHintColorMode : quint8 { hhcmLight, hhcmDark };

// The colours of one colour mode of the hint. The setters only store.
class TVypHtmlHintModeColors : public TVypPersistent
{
public:
    TVypHtmlHintModeColors();

    void Assign(const TVypHtmlHintModeColors &source);

    // The designed light and dark sets.
    void SetLightDefaults();
    void SetDarkDefaults();

    TColor Background;      // text area; what "/bg" restores
    TColor Text;            // text; what "/c" restores; the hint font's colour
    TColor Border;          // one-pixel frame
    TColor Arrow;           // arrow lines
    TColor ArrowBackground; // the arrow strip
    TColor ArrowRectBorder; // line between arrow strip and text area; clNone: none
    TColor mclDarkGray;
    TColor mclLightGray;
    TColor mclDarkBlue;
    TColor mclLightBlue;
    TColor mclDarkGreen;
    TColor mclLightGreen;
    TColor mclDarkRed;
    TColor mclLightRed;
    TColor mclDarkCyan;
    TColor mclLightCyan;
    TColor mclDarkMagenta;
    TColor mclLightMagenta;
    TColor mclDarkYellow;
    TColor mclLightYellow;
};

// A named colour of the set ("mclred", "mclDarkGray", "mclSilver", ...: trimmed, any case), or
// invalid when the name does not start with "mcl" or names no colour of the set.
[[nodiscard]] TColor ModeColorByName(const TVypHtmlHintModeColors &colors, const QString &name, TColor invalid);

// The colour a "c:" or "bg:" tag value names: "DEFAULT" gives defaultColor, an "mcl" name
// the set's colour, then the colour texts of base/colors.h, then a colour name with or
// without its "cl" ("Red", "clRed", "clWindow"). clNone when nothing reads it.
[[nodiscard]] TColor HtmlHintColorValue(const QString &value, TColor defaultColor,
                                        const TVypHtmlHintModeColors &colors);

// The tags of the hint markup.
enum THtmlHintTagKind : quint8 {
    htBold, htBoldOff, htItalic, htItalicOff, htUnderline, htUnderlineOff, htStrikeOut, htStrikeOutOff,
    htColor, htColorOff, htBackground, htBackgroundOff, htFontName, htFontNameOff, htFontSize, htFontSizeOff,
    htIndent, htAbsoluteIndent
};

// One piece of a marked-up text: a run of text, a tag (Value: the text after a value tag's
// colon up to ">" or the end of the text) or a line break (CR, LF or CR LF).
struct THtmlHintToken
{
    enum TKind : quint8 { tkText, tkTag, tkBreak };
    TKind Kind = tkText;
    QString Text; // tkText: as written, entities not yet replaced
    THtmlHintTagKind Tag = htBold;
    QString Value;

    friend bool operator==(const THtmlHintToken &, const THtmlHintToken &) = default;
};

// Splits a marked-up text. A "<" starts a tag only when a tag text follows it (any case):
// "b", "/b", "i", "/i", "u", "/u", "s", "/s", "/c", "/bg", "/fn", "/fs" followed by ">", or
// "c:", "bg:", "fn:", "fs:", "ind:", "aind:" followed by the value; any other "<" is text.
// Neighbouring text is one run; a run ends at every tag and line break, also when empty.
[[nodiscard]] std::vector<THtmlHintToken> ParseHtmlHintMarkup(const QString &text);

// The number of lines: one more than the line breaks outside tags.
[[nodiscard]] int HtmlHintLineCount(const QString &text);

// How text is measured: the width and the cell height of a text in a font. The real one asks
// QFontMetrics; tests give their own.
struct THtmlHintMetrics
{
    std::function<int(const QFont &, const QString &)> TextWidth;
    std::function<int(const QFont &, const QString &)> TextHeight;
};
[[nodiscard]] THtmlHintMetrics FontMetricsOfFonts();

// The text attributes the markup changes.
struct THtmlHintStyle
{
    TFont Font;
    TColor Background = clWhite;
};

// What the tags fall back to: the hint font and the active colour set. With valueTagsAct
// false (a selected row that keeps its selection colours) the value tags are read but do nothing.
struct THtmlHintContext
{
    const TVypHtmlHintModeColors *Colors = nullptr;
    TFont HintFont;
    bool ValueTagsAct = true;
};

// Applies one tag to the style; the indents are the layout's.
void ApplyHtmlHintTag(THtmlHintStyle &style, THtmlHintTagKind tag, const QString &value,
                      const THtmlHintContext &context);

// One run at its place, in its style, entities replaced.
struct THtmlHintRun
{
    TPoint Pos;
    QString Text;
    THtmlHintStyle Style;
};

// A marked-up text laid out from origin. Width is the widest line's extent from origin.X + 2;
// every run, also an empty one, advances by its width + 1. A style stays in force across line
// breaks, so a later line is measured in the style it is drawn in. Positions and widths stay within
// MaxLayoutCoordinate, font sizes within MaxMarkupFontSize (markuplimits.h).
struct THtmlHintLayout
{
    std::vector<THtmlHintRun> Runs;
    QString PlainText;
    int Width = 0;
    int LineCount = 1;
    TPoint End; // the drawing position after the last run
    THtmlHintStyle EndStyle;
};
[[nodiscard]] THtmlHintLayout LayoutHtmlHint(const QString &text, TPoint origin, const THtmlHintStyle &start,
                                             const THtmlHintContext &context, const THtmlHintMetrics &metrics);
