/*
 * Turns a marked-up hint text into positioned runs of styled text. ParseHtmlHintMarkup splits the
 * text into runs, tags and breaks; LayoutHtmlHint then walks these tokens with one current style
 * and one position, and stores a copy of the style with each run. Style tags go through
 * ApplyHtmlHintTag, while a numeric indent moves the position instead. Colour values are resolved
 * against the colour set in the context, whose Colors must therefore be set before a colour tag is
 * applied.
 */
#include "components/htmlhintmarkup.h"

#include "components/colornames.h"
#include "components/htmlentities.h"
#include "components/markuplimits.h"

#include "base/colors.h"
#include "base/strings.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Pairs a name with a pointer to member, so one table serves both the lookup by name and the
// copying in Assign.
struct TNamedModeColor
{
    const char *name;
    TColor TVypHtmlHintModeColors::*field;
};

// Names must be lower-case, because ModeColorByName lowers the name it looks for. A name without
// "dark" or "light" means the light shade. Each mcl field needs an entry here, or Assign would not
// copy it.
constexpr std::array<TNamedModeColor, 27> modeColorNames{{
    {"mcldarkgray", &TVypHtmlHintModeColors::mclDarkGray},
    {"mcldarkgrey", &TVypHtmlHintModeColors::mclDarkGray},
    {"mcllightgray", &TVypHtmlHintModeColors::mclLightGray},
    {"mcllightgrey", &TVypHtmlHintModeColors::mclLightGray},
    {"mclgrey", &TVypHtmlHintModeColors::mclLightGray},
    {"mclgray", &TVypHtmlHintModeColors::mclLightGray},
    {"mclsilver", &TVypHtmlHintModeColors::mclLightGray},
    {"mcldarkblue", &TVypHtmlHintModeColors::mclDarkBlue},
    {"mcllightblue", &TVypHtmlHintModeColors::mclLightBlue},
    {"mclblue", &TVypHtmlHintModeColors::mclLightBlue},
    {"mcldarkgreen", &TVypHtmlHintModeColors::mclDarkGreen},
    {"mcllightgreen", &TVypHtmlHintModeColors::mclLightGreen},
    {"mclgreen", &TVypHtmlHintModeColors::mclLightGreen},
    {"mcldarkred", &TVypHtmlHintModeColors::mclDarkRed},
    {"mcllightred", &TVypHtmlHintModeColors::mclLightRed},
    {"mclred", &TVypHtmlHintModeColors::mclLightRed},
    {"mcldarkcyan", &TVypHtmlHintModeColors::mclDarkCyan},
    {"mcllightcyan", &TVypHtmlHintModeColors::mclLightCyan},
    {"mclcyan", &TVypHtmlHintModeColors::mclLightCyan},
    {"mclaqua", &TVypHtmlHintModeColors::mclLightCyan},
    {"mcldarkmagenta", &TVypHtmlHintModeColors::mclDarkMagenta},
    {"mcllightmagenta", &TVypHtmlHintModeColors::mclLightMagenta},
    {"mclmagenta", &TVypHtmlHintModeColors::mclLightMagenta},
    {"mclfuchsia", &TVypHtmlHintModeColors::mclLightMagenta},
    {"mcldarkyellow", &TVypHtmlHintModeColors::mclDarkYellow},
    {"mcllightyellow", &TVypHtmlHintModeColors::mclLightYellow},
    {"mclyellow", &TVypHtmlHintModeColors::mclLightYellow},
}};

struct TTagText
{
    const char *text; // lower-case, with its ">" or ":"
    THtmlHintTagKind kind;
};

// With the closing ">" or ":" included, no text is the beginning of another, so the order of the
// table does not matter: "b>" cannot match "bg:".
constexpr TTagText tagTexts[] = {
    {"b>", htBold},          {"/b>", htBoldOff},       {"i>", htItalic},         {"/i>", htItalicOff},
    {"u>", htUnderline},     {"/u>", htUnderlineOff},  {"s>", htStrikeOut},      {"/s>", htStrikeOutOff},
    {"c:", htColor},         {"/c>", htColorOff},      {"bg:", htBackground},    {"/bg>", htBackgroundOff},
    {"fn:", htFontName},     {"/fn>", htFontNameOff},  {"fs:", htFontSize},      {"/fs>", htFontSizeOff},
    {"ind:", htIndent},      {"aind:", htAbsoluteIndent},
};

// The tag starting with "<" at pos; end is then the index after its ">".
bool tagAt(const QString &text, qsizetype pos, THtmlHintToken &tag, qsizetype &end)
{
    const QStringView rest = QStringView(text).mid(pos + 1);
    for (const TTagText &candidate : tagTexts) {
        const QLatin1String tagText(candidate.text);
        if (!rest.startsWith(tagText, Qt::CaseInsensitive))
            continue;
        tag = {THtmlHintToken::tkTag, {}, candidate.kind, {}};
        // For "<c:red>" at 0 the value starts at 3, the ">" is at 6 and end becomes 7.
        const qsizetype afterText = pos + 1 + tagText.size();
        if (tagText.endsWith(u'>')) {
            end = afterText;
            return true;
        }
        const qsizetype close = text.indexOf(u'>', afterText);
        // Without a ">" the value takes the whole rest of the text. A line break inside a value
        // belongs to the value and starts no new line.
        const qsizetype valueEnd = close < 0 ? text.size() : close;
        tag.Value = text.mid(afterText, valueEnd - afterText);
        end = close < 0 ? text.size() : close + 1;
        return true;
    }
    return false;
}

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The value of "fs:" applied to a size in points; false for an empty value or a non-number.
bool fontSizeValue(const QString &value, int points, int &result)
{
    QString number = value.trimmed();
    const QChar sign = number.isEmpty() ? QChar() : number.at(0);
    if (sign == u'+' || sign == u'-')
        number = number.mid(1);
    bool ok = false;
    // The clamp also applies to a signed step: at 10 points "+4" gives 14, "+1" counts as 2 and
    // gives 12, and "-20" ends at 1. A failed toInt gives 0, which the clamp turns into 2, so only
    // ok tells a bad value.
    const int n = std::clamp(number.toInt(&ok), 2, 100);
    if (!ok)
        return false;
    result = sign == u'+' ? points + n : sign == u'-' ? points - n : n;
    result = std::clamp(result, 1, MaxMarkupFontSize);
    return true;
}

// A font's size in points: a negative size is a pixel height (96 pixels to the inch).
int sizeInPoints(const TFont &font)
{
    // A size of -16 is 16 pixels, which gives 12 points; "fs:" steps need points to add to.
    return font.Size() >= 0 ? font.Size() : qRound(-font.Size() * 72.0 / 96.0);
}

void setStyleFlag(THtmlHintStyle &style, TFontStyle flag, bool on)
{
    // The whole set is read and written back, so the other styles stay on.
    TFontStyles styles = style.Font.Style();
    styles.setFlag(flag, on);
    style.Font.SetStyle(styles);
}

void applyColorTag(TColor &target, const QString &value, TColor defaultColor, const THtmlHintContext &context)
{
    const TColor color = HtmlHintColorValue(value, defaultColor, *context.Colors);
    // An unreadable value comes back as clNone and leaves the colour as it was.
    if (color != clNone)
        target = color;
}

void applyValueTag(THtmlHintStyle &style, THtmlHintTagKind tag, const QString &value, const THtmlHintContext &context)
{
    switch (tag) {
    case htColor: {
        TColor color = style.Font.Color();
        applyColorTag(color, value, context.Colors->Text, context);
        style.Font.SetColor(color);
        break;
    }
    case htBackground:
        applyColorTag(style.Background, value, context.Colors->Background, context);
        break;
    case htFontName: {
        const QString name = UnquoteStr(value, true);
        style.Font.SetName(name.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0 ? context.HintFont.Name()
                                                                                           : name);
        break;
    }
    case htFontSize: {
        int points = 0;
        // The step starts from the current size, not the hint font's, so repeated "+2" tags add
        // up: 10, 12, 14.
        if (fontSizeValue(value, sizeInPoints(style.Font), points))
            style.Font.SetSize(points);
        break;
    }
    // Indents whose value is no number end here and change nothing.
    default:
        break;
    }
}

} // namespace

TVypHtmlHintModeColors::TVypHtmlHintModeColors()
{
    // Gives every colour field a value before the first use.
    SetLightDefaults();
}

void TVypHtmlHintModeColors::Assign(const TVypHtmlHintModeColors &source)
{
    Background = source.Background;
    Text = source.Text;
    Border = source.Border;
    Arrow = source.Arrow;
    ArrowBackground = source.ArrowBackground;
    ArrowRectBorder = source.ArrowRectBorder;
    // A field with several names is copied once per name, with the same result.
    for (const TNamedModeColor &named : modeColorNames)
        this->*named.field = source.*named.field;
}

// Red is the lowest byte and blue the highest: 0x2222FF is a red.
void TVypHtmlHintModeColors::SetLightDefaults()
{
    Background = TColor(0xFFFFFF);
    Text = TColor(0x000000);
    Border = TColor(0x808080);
    Arrow = TColor(0x000000);
    ArrowBackground = TColor(0x53D2FF);
    ArrowRectBorder = TColor(0x2DCBFF);
    mclDarkGray = TColor(0x666666);
    mclLightGray = TColor(0xBBBBBB);
    mclDarkBlue = TColor(0xA85400);
    mclLightBlue = TColor(0xFF8204);
    mclDarkGreen = TColor(0x589D37);
    mclLightGreen = TColor(0x4AC131);
    mclDarkRed = TColor(0x000093);
    mclLightRed = TColor(0x2222FF);
    mclDarkCyan = TColor(0xC9BB0A);
    mclLightCyan = TColor(0xF5E732);
    mclDarkMagenta = TColor(0x8B008B);
    mclLightMagenta = TColor(0xFF15FF);
    mclDarkYellow = TColor(0x00B6F2);
    mclLightYellow = TColor(0x71EDFF);
}

// Must set the same fields as SetLightDefaults, or a switch of mode would leave colours of the
// other set behind.
void TVypHtmlHintModeColors::SetDarkDefaults()
{
    Background = TColor(0x3B3B3B);
    Text = TColor(0xD3D3D3);
    Border = TColor(0x313131);
    Arrow = TColor(0xEEEEEE);
    ArrowBackground = TColor(0x191919);
    ArrowRectBorder = TColor(0x000000);
    mclDarkGray = TColor(0x707070);
    mclLightGray = TColor(0xB9B9B9);
    mclDarkBlue = TColor(0xF27900);
    mclLightBlue = TColor(0xFFAE5E);
    mclDarkGreen = TColor(0x39AC33);
    mclLightGreen = TColor(0x57EE5B);
    mclDarkRed = TColor(0x2424FF);
    mclLightRed = TColor(0x6F6FFF);
    mclDarkCyan = TColor(0xCECE00);
    mclLightCyan = TColor(0xFFFF51);
    mclDarkMagenta = TColor(0xFF1CFF);
    mclLightMagenta = TColor(0xFF84FF);
    mclDarkYellow = TColor(0x00BED9);
    mclLightYellow = TColor(0x6FEDFF);
}

TColor ModeColorByName(const TVypHtmlHintModeColors &colors, const QString &name, TColor invalid)
{
    const QString key = name.trimmed().toLower();
    for (const TNamedModeColor &named : modeColorNames) {
        if (key == QLatin1String(named.name))
            return colors.*named.field;
    }
    return invalid;
}

TColor HtmlHintColorValue(const QString &value, TColor defaultColor, const TVypHtmlHintModeColors &colors)
{
    const QString key = value.trimmed().toUpper();
    if (key == QLatin1String("DEFAULT"))
        return defaultColor;
    // An "mcl" name is settled here: an unknown one gives clNone without trying the other readers.
    if (key.startsWith(QLatin1String("MCL")))
        return ModeColorByName(colors, value, clNone);
    TColor color = clNone;
    if (TryStrToColor(value, color))
        return color;
    return ColorByName(value);
}

std::vector<THtmlHintToken> ParseHtmlHintMarkup(const QString &text)
{
    std::vector<THtmlHintToken> tokens;
    QString run;
    // Pushes the run even when empty, so a text token stands before each tag, each break and the
    // end. LayoutHtmlHint relies on this: "<b>" gives an empty text, the tag and an empty text.
    auto flush = [&] {
        tokens.push_back({THtmlHintToken::tkText, run, htBold, {}});
        run.clear();
    };
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        THtmlHintToken tag;
        qsizetype end = 0;
        if (c == u'<' && tagAt(text, pos, tag, end)) {
            flush();
            tokens.push_back(tag);
            pos = end;
        } else if (isBreak(c)) {
            flush();
            tokens.push_back({THtmlHintToken::tkBreak, {}, htBold, {}});
            // CR LF is taken as one break, where LF CR makes two.
            pos += c == u'\r' && pos + 1 < text.size() && text.at(pos + 1) == u'\n' ? 2 : 1;
        } else {
            run += c;
            ++pos;
        }
    }
    flush();
    return tokens;
}

int HtmlHintLineCount(const QString &text)
{
    const std::vector<THtmlHintToken> tokens = ParseHtmlHintMarkup(text);
    return 1 + int(std::count_if(tokens.begin(), tokens.end(),
                                 [](const THtmlHintToken &token) { return token.Kind == THtmlHintToken::tkBreak; }));
}

THtmlHintMetrics FontMetricsOfFonts()
{
    // The height depends on the font alone; the text is passed for other metrics that may use it.
    return {[](const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); },
            [](const QFont &font, const QString &) { return QFontMetrics(font).height(); }};
}

void ApplyHtmlHintTag(THtmlHintStyle &style, THtmlHintTagKind tag, const QString &value,
                      const THtmlHintContext &context)
{
    // There is no stack of styles: an off tag goes back to the context's value. In
    // "<c:red>a<c:blue>b</c>c" the last c gets the set's Text colour, not red.
    switch (tag) {
    case htBold: setStyleFlag(style, fsBold, true); break;
    case htBoldOff: setStyleFlag(style, fsBold, false); break;
    case htItalic: setStyleFlag(style, fsItalic, true); break;
    case htItalicOff: setStyleFlag(style, fsItalic, false); break;
    case htUnderline: setStyleFlag(style, fsUnderline, true); break;
    case htUnderlineOff: setStyleFlag(style, fsUnderline, false); break;
    case htStrikeOut: setStyleFlag(style, fsStrikeOut, true); break;
    case htStrikeOutOff: setStyleFlag(style, fsStrikeOut, false); break;
    case htColorOff: style.Font.SetColor(context.Colors->Text); break;
    case htBackgroundOff: style.Background = context.Colors->Background; break;
    case htFontNameOff: style.Font.SetName(context.HintFont.Name()); break;
    case htFontSizeOff: style.Font.SetSize(context.HintFont.Size()); break;
    default:
        // Only the value tags reach this check; style switches and off tags act either way.
        if (context.ValueTagsAct)
            applyValueTag(style, tag, value, context);
        break;
    }
}

THtmlHintLayout LayoutHtmlHint(const QString &text, TPoint origin, const THtmlHintStyle &start,
                               const THtmlHintContext &context, const THtmlHintMetrics &metrics)
{
    THtmlHintLayout layout;
    THtmlHintStyle style = start;
    const TPoint from{ClampedCoordinate(origin.X), ClampedCoordinate(origin.Y)};
    TPoint pos = from;
    // The sum is made in 64 bits, so it cannot overflow an int before it is clamped.
    const auto advance = [](int &coordinate, qint64 by) { coordinate = ClampedCoordinate(coordinate + by); };
    // A line with a single run 30 wide ends 31 from the start and gives a Width of 33.
    auto endLine = [&] { layout.Width = std::max(layout.Width, ClampedCoordinate(qint64(pos.X) - from.X + 2)); };
    for (const THtmlHintToken &token : ParseHtmlHintMarkup(text)) {
        switch (token.Kind) {
        case THtmlHintToken::tkText: {
            // Entities are replaced only after the split, so "&lt;b>" shows as "<b>" and is not
            // taken for a tag.
            const QString shown = ReplaceHtmlEntities(token.Text);
            const QFont font = style.Font.ToQFont();
            layout.Runs.push_back({pos, shown, style});
            layout.PlainText += shown;
            advance(pos.X, qint64(metrics.TextWidth(font, shown)) + 1);
            break;
        }
        case THtmlHintToken::tkBreak: {
            endLine();
            // Runs cannot be empty here, since the parser puts a text token before every break.
            const THtmlHintRun &last = layout.Runs.back();
            // The "W" gives an empty run something to measure. The line's height comes from the
            // style in force at its end, not from its tallest run.
            advance(pos.Y, metrics.TextHeight(style.Font.ToQFont(), last.Text + u'W'));
            pos.X = from.X;
            ++layout.LineCount;
            break;
        }
        case THtmlHintToken::tkTag: {
            bool ok = false;
            const int n = token.Value.trimmed().toInt(&ok);
            // "ind:" moves on from the current X, while "aind:" sets X itself, not counted from
            // origin.
            if (token.Tag == htIndent && ok && context.ValueTagsAct)
                advance(pos.X, n);
            else if (token.Tag == htAbsoluteIndent && ok && context.ValueTagsAct)
                pos.X = ClampedCoordinate(n);
            else
                ApplyHtmlHintTag(style, token.Tag, token.Value, context);
            break;
        }
        }
    }
    // No break follows the last line, so its width is counted here.
    endLine();
    layout.End = pos;
    layout.EndStyle = style;
    return layout;
}
