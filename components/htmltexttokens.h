#pragma once

#include "base/tcolor.h"

#include <QString>

#include <vector>

// The tag language of the marked-up label (TQmHTMLText2) and its tokenizer.

enum TTokenKind : quint8 {
    ttInvalid, ttBold, ttItalic, ttUnderline, ttStrike, ttFontName, ttFontSize, ttFontColor, ttBackColor,
    ttTab, ttTabF, ttSpace, ttBreak, ttText, ttLink, ttAlignLeft, ttAlignCenter, ttAlignRight,
    ttHorizontalLine, ttHeader1, ttHeader2, ttHeader3, ttLineColor, ttListItem, ttListItem2, ttImage,
    ttBodyBackgroundColor, ttSubscript, ttSuperscript, ttLine
};

// One piece of a marked-up text. Text: the characters of a text or blank token, or the parameter
// of FN, A, LI, LI2 and IMG; Value: the parameter of FS, T, TF, HR and the colour tags (a TColor's
// value for those). A size or position beyond the markup's limits (markuplimits.h) holds at them.
struct TToken
{
    TTokenKind Kind = ttInvalid;
    bool TagClose = false;
    QString Text;
    qint32 Value = 0;

    friend bool operator==(const TToken &, const TToken &) = default;
};

using TListToken = std::vector<TToken>;

// A tag colour parameter: "#rgb" or "#rrggbb" (blanks ignored); "rgb(r,g,b)", "r,g,b", "r g b" or a
// single gray 0..255 (a blank after a comma makes it fail); "$bbggrr" (read as a colour value); a
// colour name such as "clBlack"; or a decimal colour value. clNone when none of them reads it.
[[nodiscard]] TColor ParamToColor(const QString &param);

// The token of the text between "<" and ">": the tag with its closing flag and parameter, or a
// ttInvalid token when it is no valid tag.
[[nodiscard]] TToken ReadTag(const QString &tagText);

// Splits a marked-up text into tokens in one pass. CR LF is a line break; a lone CR or LF is text.
// A blank is a token of its own; "/" and "\" are text tokens of one character (a line may break
// there); a "<" with a ">" later is a tag; a lone "<" or ">" is an invalid token. The named HTML
// entities of text runs are replaced.
[[nodiscard]] TListToken ReadText(const QString &text);
