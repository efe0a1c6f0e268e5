/*
 * Finds free output names, turns resolution choices into sizes, orders profiles and builds the
 * monospace font. The functions keep no state and can be called in any order. Resolution parsing
 * is the longest path: SizeForm reads a plain size, a percentage may replace it, the result is
 * rounded, and a prefix form then overwrites sides.
 */
#include "core/coreutils.h"

#include "base/conversion.h"
#include "base/files.h"
#include "base/mathutils.h"
#include "base/strings.h"
#include "components/vypfont.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int MaxUniqueCounter = 100000;
constexpr int ResolutionStep = 8;
constexpr int UnparsedSide = 2;
constexpr int DerivedSide = -2; // FFmpeg's scaler keeps the aspect ratio for this side

// The share of a side, made even: the encoders need even sizes.
int EvenPercentOf(int side, int percent)
{
    // Computed in 64 bits, so the step to even cannot overflow: 427 becomes 428. The cap is one
    // below the largest int because that value is odd.
    qint64 result = IntPercentValue(side, percent);
    result += result & 1;
    return int(std::min<qint64>(result, std::numeric_limits<int>::max() - 1));
}

// Expects text already in lower case and without blanks, as ParseResolutionStr passes it.
// "1280x720-note" is cut at the dash and split at the x into 1280 and 720.
QSize SizeForm(const QString &text)
{
    if (!text.contains(u'x'))
        return QSize(UnparsedSide, UnparsedSide);
    const qsizetype dash = text.indexOf(u'-');
    const QString size = (dash >= 0 ? text.left(dash) : text).trimmed();
    const qsizetype x = size.indexOf(u'x');
    // Reached when the only x stands after the dash, as in "50%-max".
    if (x < 0)
        return QSize(UnparsedSide, UnparsedSide);
    return QSize(WholeNumber(size.left(x)).value_or(UnparsedSide), WholeNumber(size.mid(x + 1)).value_or(UnparsedSide));
}

} // namespace

QByteArray StrToOem(const QString &text)
{
    return text.toUtf8();
}

QString GetUniqueFileName(const QString &fileName, const QString &separator, int digits)
{
    return GetUniqueFileName(fileName, separator, digits, [](const QString &) { return false; });
}

QString GetUniqueFileName(const QString &fileName, const QString &separator, int digits,
                          const std::function<bool(const QString &)> &isTaken)
{
    // The disk is asked first; isTaken sees only names under which nothing exists.
    const auto isFree = [&isTaken](const QString &name) { return !PathInfo(name).has_value() && !isTaken(name); };
    if (isFree(fileName))
        return fileName;
    const QString extension = GetFileExt(fileName, false);
    const QString base = fileName.chopped(extension.size());
    // With 3 digits, counter 7 gives "007" and 1000 stays "1000".
    for (int counter = 1; counter <= MaxUniqueCounter; ++counter) {
        const QString candidate =
            base + separator + QString::number(counter).rightJustified(digits, u'0') + extension;
        if (isFree(candidate))
            return candidate;
    }
    return QString();
}

QSize ParseResolutionStr(const QString &text, const TVideoFileInfo &sourceInfo)
{
    const QString s = RemoveSpaces(text).trimmed().toLower();
    QSize size = SizeForm(s);

    const qsizetype percentSign = s.indexOf(u'%');
    if (percentSign >= 0) {
        if (const auto percent = WholeNumber(s.left(percentSign))) {
            // A whole-number percentage needs at least one video stream in sourceInfo, since
            // front() requires a non-empty list.
            const TVideoStreamInfo &video = sourceInfo.VideoStreams.front();
            size = QSize(EvenPercentOf(video.Width, *percent), EvenPercentOf(video.Height, *percent));
        }
    }
    // 50% of 1918x1080 is 959x540, made even as 960x540, and ends as 960x544. Rounding comes
    // before the prefix forms so that their exact sides and the -2 survive.
    size = QSize(RoundToMultiple(size.width(), ResolutionStep), RoundToMultiple(size.height(), ResolutionStep));

    // Field 0 is the prefix itself, so "+:1920:1080" gives 1920 and 1080.
    const auto first = WholeNumber(s.section(u':', 1, 1));
    const auto second = WholeNumber(s.section(u':', 2, 2));
    if (s.startsWith(u'+')) {
        if (first)
            size.setWidth(*first);
        if (second)
            size.setHeight(*second);
    } else if (s.startsWith(u'|')) {
        size.setWidth(DerivedSide);
        if (first)
            size.setHeight(*first);
    } else if (s.startsWith(u'-')) {
        if (first)
            size.setWidth(*first);
        size.setHeight(DerivedSide);
    }
    return size;
}

QString VolumeToFactorStr(int percent)
{
    // QString::number never uses the locale.
    return QString::number(percent / 100.0, 'f', 2);
}

bool StartsWithDigit(const QString &text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && CharIsDigit(trimmed.front());
}

void SortProfiles(QList<TProfileInfo> &profiles)
{
    // A strict weak order even with NaN, which plain "<" is not.
    const auto before = [](const TProfileInfo &a, const TProfileInfo &b) {
        // NaN goes before nothing and every number goes before NaN, so two NaNs count as equal:
        // NaN, 2, 1 becomes 1, 2, NaN.
        if (std::isnan(a.SortIndex))
            return false;
        return std::isnan(b.SortIndex) || a.SortIndex < b.SortIndex;
    };
    std::stable_sort(profiles.begin(), profiles.end(), before);
}

QFont MonospaceFont(const TFontParams &params)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!params.Name.isEmpty())
        font.setFamily(MapFontFamily(params.Name));
    font.setStyleHint(QFont::Monospace);
    // A size of zero or less keeps the system font's size.
    if (params.Size > 0)
        font.setPointSize(params.Size);
    return FixedWidthFont(font);
}
