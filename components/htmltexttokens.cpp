#include "components/htmltexttokens.h"

#include "components/colornames.h"
#include "components/htmlentities.h"
#include "components/markuplimits.h"

#include "base/colors.h"

#include <QStringView>

#include <algorithm>
#include <optional>

namespace {

std::optional<int> decimalInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> byteValue(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || value > 255 || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

TColor htmlColor(QString param)
{
    param.remove(u' ').remove(u'#');
    if (param.size() == 3) {
        QString doubled;
        for (const QChar ch : param)
            doubled.append(ch).append(ch);
        param = doubled;
    }
    if (param.size() != 6)
        return clNone;
    bool ok = false;
    const uint rgb = param.toUInt(&ok, 16);
    return ok ? RGBToColor(quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb)) : clNone;
}

TColor rgbColor(QString param)
{
    param.replace(u' ', u',');
    param.remove(QStringLiteral("rgb"), Qt::CaseInsensitive).remove(u'(').remove(u')');
    const QList<QStringView> parts = QStringView(param).split(u',');
    if (parts.size() == 1) {
        const std::optional<int> gray = byteValue(parts[0]);
        return gray ? GrayColor(quint8(*gray)) : clNone;
    }
    if (parts.size() != 3)
        return clNone;
    const std::optional<int> r = byteValue(parts[0]), g = byteValue(parts[1]), b = byteValue(parts[2]);
    return r && g && b ? RGBToColor(quint8(*r), quint8(*g), quint8(*b)) : clNone;
}

// "$bbggrr" with "00" put after the "$", a colour name, or a decimal value.
TColor valueColor(QString param)
{
    if (param.startsWith(u'$')) {
        bool ok = false;
        const qint64 value = param.mid(1).prepend(QStringLiteral("00")).toLongLong(&ok, 16);
        return ok && value <= 0xFFFFFFFFLL ? TColor(quint32(value)) : clNone;
    }
    if (param.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        return ColorByName(param);
    const std::optional<int> value = decimalInt(param);
    return value ? TColor::fromInt(*value) : clNone;
}

// What a tag accepts besides the rule that a closing tag has no parameter.
enum TParamRule : quint8 {
    prNone,          // opening or closing, no parameter
    prOpenOnly,      // opening only, no parameter
    prText,          // opening: a non-empty text
    prPositive,      // opening: an integer above 0 (a font size, held at MaxMarkupFontSize)
    prColor,         // opening: a colour
    prColorOpenOnly, // opening only: a colour
    prPosition,      // opening only: an integer above 0 (held at MaxLayoutCoordinate)
    prOptionalText,  // with a ":" the text must not be empty
    prWidth,         // an integer (held within the coordinates); anything else counts as 0
    prIgnored,       // a parameter is ignored
    prBullet,        // optional bullet text
    prLineColor,     // a colour, black without a parameter
};

struct TTagRule
{
    const char *name;
    TTokenKind kind;
    TParamRule rule;
};

constexpr TTagRule tagRules[] = {
    {"BR", ttBreak, prOpenOnly},      {"B", ttBold, prNone},           {"I", ttItalic, prNone},
    {"U", ttUnderline, prNone},       {"S", ttStrike, prNone},         {"FN", ttFontName, prText},
    {"FS", ttFontSize, prPositive},   {"FC", ttFontColor, prColor},    {"BC", ttBackColor, prColor},
    {"A", ttLink, prOptionalText},    {"L", ttAlignLeft, prNone},      {"C", ttAlignCenter, prNone},
    {"R", ttAlignRight, prNone},      {"T", ttTab, prPosition},        {"TF", ttTabF, prPosition},
    {"HR", ttHorizontalLine, prWidth}, {"H1", ttHeader1, prIgnored},   {"H2", ttHeader2, prIgnored},
    {"H3", ttHeader3, prIgnored},     {"LC", ttLineColor, prColorOpenOnly},    {"LI", ttListItem, prBullet},
    {"LI2", ttListItem2, prBullet},   {"IMG", ttImage, prOptionalText}, {"BBC", ttBodyBackgroundColor, prColorOpenOnly},
    {"SUB", ttSubscript, prIgnored},  {"SUP", ttSuperscript, prIgnored}, {"LN", ttLine, prLineColor},
};

QString upperAsciiLetters(QString name)
{
    for (QChar &ch : name) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - 32);
    }
    return name;
}

// An integer above 0, held at most.
bool positiveValue(const QString &param, int most, TToken &token)
{
    const std::optional<int> value = decimalInt(param);
    token.Value = std::min(value.value_or(0), most);
    return value && *value > 0;
}

bool colorValue(TColor color, TToken &token)
{
    token.Value = color.toInt();
    return color != clNone;
}

// Applies the parameter rule of an opening tag, or checks that a closing one is allowed; false
// when the tag breaks its rule.
bool applyRule(TParamRule rule, bool closing, bool hasParam, const QString &param, TToken &token)
{
    switch (rule) {
    case prNone:
        return !hasParam;
    case prOpenOnly:
        return !closing && !hasParam;
    case prText:
        token.Text = param;
        return closing || !param.isEmpty();
    case prPositive:
        return closing || positiveValue(param, MaxMarkupFontSize, token);
    case prColor:
        return closing || colorValue(ParamToColor(param), token);
    case prColorOpenOnly:
        return !closing && colorValue(ParamToColor(param), token);
    case prPosition:
        return !closing && positiveValue(param, MaxLayoutCoordinate, token);
    case prOptionalText:
        token.Text = param;
        return !hasParam || !param.isEmpty();
    case prWidth:
        token.Value = ClampedCoordinate(decimalInt(param).value_or(0));
        return true;
    case prIgnored:
        return true;
    case prBullet:
        token.Text = param;
        return true;
    case prLineColor:
        return colorValue(hasParam ? ParamToColor(param) : clBlack, token);
    }
    return false;
}

} // namespace

TColor ParamToColor(const QString &param)
{
    if (param.startsWith(u'#'))
        return htmlColor(param);
    if (param.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive) || param.contains(u',') || param.contains(u' '))
        return rgbColor(param);
    return valueColor(param);
}

TToken ReadTag(const QString &tagText)
{
    TToken token;
    const bool closing = tagText.startsWith(u'/');
    const QString body = closing ? tagText.mid(1) : tagText;
    const qsizetype colon = body.indexOf(u':');
    const bool hasParam = colon >= 0;
    const QString name = upperAsciiLetters(hasParam ? body.left(colon) : body);
    const QString param = hasParam ? body.mid(colon + 1) : QString();
    if (closing && hasParam)
        return token;
    for (const TTagRule &rule : tagRules) {
        if (name != QLatin1String(rule.name))
            continue;
        token.Kind = rule.kind;
        token.TagClose = closing;
        if (!applyRule(rule.rule, closing, hasParam, param, token))
            return TToken{};
        return token;
    }
    return TToken{};
}

namespace {

bool endsTextRun(QChar ch)
{
    return ch == u' ' || ch == u'<' || ch == u'>' || ch == u'/' || ch == u'\\';
}

// A run of text up to the next blank, angle bracket, slash or backslash, entities replaced.
TToken textRun(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && !endsTextRun(text[pos]))
        ++pos;
    QString run = text.mid(start, pos - start);
    if (run.contains(u'&'))
        run = ReplaceHtmlEntities(run);
    return TToken{ttText, false, run, 0};
}

} // namespace

TListToken ReadText(const QString &source)
{
    QString text = source;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    TListToken tokens;
    // A "<" opens a tag only when a ">" follows somewhere; the last one decides that in O(1).
    const qsizetype lastClose = text.lastIndexOf(u'>');
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar ch = text[pos];
        if (ch == u' ') {
            tokens.push_back(TToken{ttSpace, false, QStringLiteral(" "), 0});
            ++pos;
        } else if (ch == u'/' || ch == u'\\') {
            tokens.push_back(TToken{ttText, false, QString(ch), 0});
            ++pos;
        } else if (ch == u'<' && lastClose > pos) {
            const qsizetype close = text.indexOf(u'>', pos + 1);
            tokens.push_back(ReadTag(text.mid(pos + 1, close - pos - 1)));
            pos = close + 1;
        } else if (ch == u'<' || ch == u'>') {
            tokens.push_back(TToken{});
            ++pos;
        } else {
            tokens.push_back(textRun(text, pos));
        }
    }
    return tokens;
}
