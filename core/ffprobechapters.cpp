/*
 * Turns ffprobe's INI report into chapter records. ReadChaptersFFprobe runs the tool and hands its
 * output lines to ParseChaptersFFprobe, which loads them with LoadFFprobeIni and walks the
 * numbered chapter sections. Escapes are handled in two stages: ProtectKey rewrites key characters
 * before the INI reader sees them, and UnescapeFFprobeText decodes each value once it has been
 * read. Text held in the INI object is therefore still escaped.
 */
#include "core/ffprobechapters.h"

#include "base/conversion.h"
#include "base/meminifile.h"
#include "base/rounding.h"
#include "core/consolerunner.h"

#include <QFileInfo>

#include <limits>

namespace {

constexpr QChar Backslash = u'\\';

// The character that a backslash and c stand for, apart from "\x00" escapes.
QChar EscapedCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    default:
        return c;
    }
}

// The code of the "\x00HH" escape that starts at position, or -1 when none starts there.
int HexEscapeCode(QStringView text, qsizetype position)
{
    // The length test covers the four fixed characters and both digits, so the reads below stay in
    // range. Without two hex digits the caller falls back to EscapedCharacter: "\x00zz" becomes
    // "x00zz".
    if (!text.mid(position).startsWith(u"\\x00") || position + 6 > text.size())
        return -1;
    const int high = HexDigitValue(text.at(position + 4));
    const int low = HexDigitValue(text.at(position + 5));
    return high >= 0 && low >= 0 ? high * 16 + low : -1;
}

QString HexEscape(QChar c)
{
    // Padding to two digits gives the form HexEscapeCode reads back: "=" becomes "\x003d".
    return QStringLiteral("\\x00%1").arg(c.unicode(), 2, 16, QChar(u'0'));
}

// The position of the first "=" that no backslash escapes, or -1.
qsizetype FirstUnescapedEquals(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Stepping over the escaped character makes "a\=b=c" give 4, while in "a\\=b" the
        // backslashes pair up and the "=" at 3 ends the key.
        if (line.at(i) == Backslash)
            ++i;
        else if (line.at(i) == u'=')
            return i;
    }
    return -1;
}

// The line with "=", ";" and "[" of its key written as escapes the INI reader leaves alone.
QString ProtectKey(const QString &line)
{
    const qsizetype equals = FirstUnescapedEquals(line);
    if (equals < 0)
        return line;
    QString result;
    result.reserve(line.size() + 8);
    for (qsizetype i = 0; i < equals; ++i) {
        const QChar c = line.at(i);
        // The backslash goes too, since the new escape brings its own: key "a\=b" becomes
        // "a\x003db".
        if (c == Backslash && i + 1 < equals && line.at(i + 1) == u'=') {
            result += HexEscape(line.at(++i));
        } else if (c == Backslash && i + 1 < equals) {
            // Copied as a pair, so that the second backslash of "\\" is not taken as the start of
            // another escape.
            result += c;
            result += line.at(++i);
        } else if (c == u';' || c == u'[') {
            result += HexEscape(c);
        } else {
            result += c;
        }
    }
    // The separator and the value are appended untouched, further "=" included.
    result += QStringView(line).mid(equals);
    return result;
}

QString ChapterSection(int index)
{
    return QStringLiteral("chapters.chapter.") + QString::number(index);
}

// Seconds as printed by ffprobe, in whole milliseconds; -1 when missing, not a number, negative or
// beyond the range of a chapter time.
int ChapterTimeMs(const TVypMemIniFile &ini, const QString &section, const QString &key)
{
    // The fallback of -1 second becomes -1000 ms, which the range test below rejects.
    const double seconds = StrToFloatAnySep(UnescapeFFprobeText(ini.ReadString(section, key, QString())), -1);
    const double ms = seconds * 1000;
    // -0.5 still rounds to 0.
    if (ms < -0.5 || ms > std::numeric_limits<int>::max())
        return -1;
    // The range test comes first because converting a double outside int's range is undefined.
    // "12.3456" gives 12345.6 and so 12346.
    return int(RoundHalfEven(ms));
}

// Adds to ChapterCount without resetting it, so the count matches the filled entries only when it
// starts at 0.
void ReadChapters(const TVypMemIniFile &ini, TVideoFileInfo &info)
{
    for (int n = 0; n < MaxChapters; ++n) {
        TMediaChapter &chapter = info.Chapters[n];
        const QString section = ChapterSection(n);
        if (!ini.SectionExists(section)) {
            // Marks the end of the list; entries behind it are not cleared. When all MaxChapters
            // entries are filled no mark is written, so a loop over them needs that bound as well.
            chapter.Exists = false;
            return;
        }
        chapter.IDStr = UnescapeFFprobeText(ini.ReadString(section, QStringLiteral("id"), QString()));
        chapter.StartTimeMs = ChapterTimeMs(ini, section, QStringLiteral("start_time"));
        chapter.EndTimeMs = ChapterTimeMs(ini, section, QStringLiteral("end_time"));
        // Ends the reading instead of skipping the chapter. The entry keeps the values just
        // stored, and only Exists tells that they do not count.
        if (chapter.StartTimeMs < 0 || chapter.EndTimeMs < 0) {
            chapter.Exists = false;
            return;
        }
        chapter.DurationMs = chapter.EndTimeMs - chapter.StartTimeMs;
        chapter.Exists = true;
        ++info.ChapterCount;
        const QString tagsSection = section + QStringLiteral(".tags");
        if (ini.SectionExists(tagsSection)) {
            chapter.Title = UnescapeFFprobeText(ini.ReadString(tagsSection, QStringLiteral("title"), QString()));
            // ChapterCount is already raised here, so with a count that began at 0 the first
            // chapter becomes "Chapter 1".
            if (chapter.Title.isEmpty())
                chapter.Title = QStringLiteral("Chapter ") + QString::number(info.ChapterCount);
        }
    }
}

} // namespace

QString UnescapeFFprobeText(const QString &text)
{
    const qsizetype backslash = text.indexOf(Backslash);
    if (backslash < 0)
        return text;
    QString result = text.left(backslash);
    result.reserve(text.size());
    for (qsizetype i = backslash; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone backslash at the end is kept here, which also guarantees a next character for the
        // last branch.
        if (c != Backslash || i + 1 == text.size()) {
            result += c;
        } else if (const int code = HexEscapeCode(text, i); code >= 0) {
            result += QChar(code);
            // Five more characters, and the loop's own step makes six, the length of the escape.
            i += 5;
        } else {
            result += EscapedCharacter(text.at(++i));
        }
    }
    return result;
}

void LoadFFprobeIni(TVypMemIniFile &ini, const QStringList &lines)
{
    QStringList protectedLines;
    protectedLines.reserve(lines.size());
    for (const QString &line : lines)
        protectedLines.append(ProtectKey(line));
    ini.SetStrings(protectedLines);
}

void ReadChaptersFFprobe(const QString &fileName, const QString &ffprobeExe, TVideoFileInfo &info)
{
    info.Chapters[0].Exists = false;
    const QFileInfo file(fileName);
    if (!file.isFile() || !QFileInfo(ffprobeExe).isFile())
        return;
    QStringList output;
    const QStringList params{QStringLiteral("-show_chapters"), QStringLiteral("-print_format"), QStringLiteral("ini"),
                             QStringLiteral("-i"), file.absoluteFilePath()};
    if (RunConsoleApp(ffprobeExe, params, output) != 0)
        return;
    ParseChaptersFFprobe(output, info);
}

void ParseChaptersFFprobe(const QStringList &lines, TVideoFileInfo &info)
{
    TVypMemIniFile ini{QString()};
    LoadFFprobeIni(ini, lines);
    ReadChapters(ini, info);
}
