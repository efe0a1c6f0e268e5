/*
 * Stores encoder settings as ini profiles, reads them back, lists the profile files of a folder
 * and works out how each list entry is drawn. WriteProfile and ReadProfile mirror each other, so a
 * key or its stored form has to change in both. Auto is stored as an empty text, which keeps a
 * profile independent of the language; reading puts the caller's Auto text back. While reading,
 * one TProfileReader gathers the values it refuses and notes whether the file held any setting at
 * all. Listing takes a file only when its AppName and AppVer match this program's.
 */
#include "app/settings/profiles.h"

#include "base/colors.h"
#include "base/conversion.h"
#include "base/filesearch.h"
#include "base/meminifile.h"
#include "base/strings.h"
#include "core/coreutils.h"
#include "core/stylecolors.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString MainSection = QStringLiteral("MAIN");
const QString VideoSection = QStringLiteral("VIDEO");
const QString AudioSection = QStringLiteral("AUDIO");
const QString AdditionalSection = QStringLiteral("ADDITIONAL");

const QString AppNameKey = QStringLiteral("AppName");
const QString AppVerKey = QStringLiteral("AppVer");
const QString DisplayNameKey = QStringLiteral("DisplayName");
const QString SortIndexKey = QStringLiteral("SortIndex");
const QString TypeKey = QStringLiteral("Type");
const QString BgColorKey = QStringLiteral("BgColor");
const QString FontColorKey = QStringLiteral("FontColor");

// Both words go into the file as they are and are compared exactly when read, so they must not be
// translated.
const QString ResolutionAuto = QStringLiteral("Auto");
const QString ResolutionCustom = QStringLiteral("Custom");
const QString QuoteEntity = QStringLiteral("&quot;");

// The three counts must agree with the enums TCodecChoice, TInterlacingChoice and
// TColorConversion; an index at or above its count is refused on reading and becomes 0.
constexpr int CodecItemCount = 3;
constexpr int InterlacingItemCount = 3;
constexpr int ColorConversionItemCount = 2;
constexpr int DefaultRotateAngle = 180;
// The sort index of a profile that stores none, or one that is not a number.
constexpr double MissingSortIndex = -1;

// Endings put after "TimeStart" or "TimeEnd", as in "TimeStartMs". Their order must match the
// arrays of time parts and TimeOffsetLimits, which share the same index.
const char *const TimeKeys[4] = {"H", "M", "S", "Ms"};

bool isIntegerText(const QString &text)
{
    int value = 0;
    return TryTextToInt(text, value);
}

// Takes out blanks inside the number as well as around it: "1 500" becomes "1500".
QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// The text as a profile stores an integer setting: the integer, else empty (Auto).
QString storedInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    return isIntegerText(trimmed) ? trimmed : QString();
}

// A decimal number in the C locale ("29,97" becomes "29.97"); empty when the text is not one.
QString decimalText(const QString &text)
{
    const QString value = withoutBlanks(text);
    // NaN marks a failed conversion, because any ordinary number, 0 or -1 included, could be what
    // the text really says.
    const double number = StrToFloatAnySep(value, std::nan(""));
    if (value.isEmpty() || std::isnan(number))
        return {};
    // The text itself is returned, not the number printed again, so "23.976" keeps exactly its
    // digits.
    return QString(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

int rotateAngle(const QString &text)
{
    int angle = DefaultRotateAngle;
    // The default is set again on failure, so the result does not depend on what a failed
    // conversion leaves in angle.
    if (!TryTextToInt(text.trimmed(), angle))
        angle = DefaultRotateAngle;
    return angle;
}

// An index outside the list becomes the first item, not the nearest one: 3 in a list of 3 gives 0.
int indexIn(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

// Differs from std::clamp in that a value outside the range gives the fallback: 25 within -20 ..
// 20 with fallback 0 gives 0, not 20.
int inRangeOr(int value, int min, int max, int fallback)
{
    return value >= min && value <= max ? value : fallback;
}

QString joinedParams(const QString &memo)
{
    // An ini value has to fit on one line, so line breaks become blanks. Reading does not bring
    // them back: a memo of two lines returns as one. Quotation marks are stored as the entity and
    // restored by ReadProfile.
    return memo.split(QLatin1Char('\n')).join(QLatin1Char(' ')).trimmed().replace(QLatin1Char('"'), QuoteEntity);
}

void writeTime(TVypMemIniFile &ini, const QString &prefix, bool on, const TTimeOffset &time)
{
    // The bare prefix is the key of the switch. The four parts are written even when the switch is
    // off, so that a time entered earlier is not lost.
    ini.WriteBool(AdditionalSection, prefix, on);
    const int parts[4] = {time.Hours, time.Minutes, time.Seconds, time.Milliseconds};
    for (int i = 0; i < 4; ++i)
        ini.WriteInteger(AdditionalSection, prefix + QLatin1StringView(TimeKeys[i]), parts[i]);
}

// Reads the keys of a profile and notes each stored value that is not valid for its setting.
class TProfileReader
{
public:
    // Keeps a reference to ini, which therefore has to outlive the reader.
    TProfileReader(const TVypMemIniFile &ini, const QString &autoText)
        : m_ini(ini),
          m_autoText(autoText)
    {
    }

    // Meaningful only after the keys have been read: it turns true with the first requested key
    // that the file holds.
    [[nodiscard]] bool hasSettings() const { return m_hasSettings; }
    [[nodiscard]] const QStringList &refused() const { return m_refused; }

    // The stored value; none for a missing key (or a line without "=", which reads as missing too).
    [[nodiscard]] std::optional<QString> text(const QString &section, const QString &key)
    {
        std::optional<QString> value = m_ini.Value(section, key);
        // The other reading methods all come through here, so a single found key of any kind sets
        // the flag, and it is never cleared.
        m_hasSettings = m_hasSettings || value.has_value();
        return value;
    }

    // The stored integer; current when it is missing or no integer. A value outside min..max is
    // returned as stored, for the caller to correct, and refused.
    [[nodiscard]] int integer(const QString &section, const QString &key, int current,
                              int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max())
    {
        const std::optional<QString> value = text(section, key);
        if (!value)
            return current;
        const std::optional<qint32> number = IniInteger(*value);
        if (!number) {
            refuse(key, *value);
            return current;
        }
        if (*number < min || *number > max)
            refuse(key, *value);
        // With limits -20 .. 20 a stored "BrightnessValue=25" is noted as refused and still
        // returned as 25; ReadProfile then turns it into 0.
        return *number;
    }

    [[nodiscard]] bool boolean(const QString &section, const QString &key, bool current)
    {
        // Any integer but 0 counts as true. A text that is no integer is refused and leaves the
        // current state.
        return integer(section, key, current ? 1 : 0) != 0;
    }

    // A bit rate, sampling rate or GOP size: the integer (blanks removed), else Auto.
    [[nodiscard]] QString integerText(const QString &section, const QString &key, const QString &current)
    {
        const std::optional<QString> stored = text(section, key);
        // The current value takes the same path as a stored one. Stored "1 500" gives "1500";
        // stored "abc" gives Auto and a refusal; a missing key with "800" current keeps "800", and
        // with Auto current gives Auto without a refusal.
        const QString value = withoutBlanks(stored.value_or(current));
        if (isIntegerText(value))
            return value;
        refuseUnlessAuto(key, stored);
        return m_autoText;
    }

    // A frame rate: the decimal number in the C locale, else Auto.
    [[nodiscard]] QString decimal(const QString &section, const QString &key, const QString &current)
    {
        const std::optional<QString> stored = text(section, key);
        // A stored "29,97" comes back as "29.97", and so does a current value typed with a comma.
        const QString value = decimalText(stored.value_or(current));
        if (!value.isEmpty())
            return value;
        refuseUnlessAuto(key, stored);
        return m_autoText;
    }

    // Both on and time serve as input and output: what they hold on entry is kept for each missing
    // key.
    void readTime(const QString &prefix, bool &on, TTimeOffset &time)
    {
        on = boolean(AdditionalSection, prefix, on);
        int *parts[4] = {&time.Hours, &time.Minutes, &time.Seconds, &time.Milliseconds};
        for (int i = 0; i < 4; ++i)
            *parts[i] = integer(AdditionalSection, prefix + QLatin1StringView(TimeKeys[i]), *parts[i], 0,
                                TimeOffsetLimits[i]);
    }

    // The note reads "key=value", without the section.
    void refuse(const QString &key, const QString &value) { m_refused << key + QLatin1Char('=') + value; }

private:
    // Empty stands for Auto, and so does the word itself.
    void refuseUnlessAuto(const QString &key, const std::optional<QString> &stored)
    {
        // A missing key is no mistake in the file, even when the current value then turns out to
        // be Auto.
        if (!stored)
            return;
        const QString value = withoutBlanks(*stored);
        // The word is accepted in the current language and in English, in any case, so "auto"
        // passes under a translated program too.
        if (!value.isEmpty() && value.compare(m_autoText, Qt::CaseInsensitive) != 0
            && value.compare(EnglishAutoText, Qt::CaseInsensitive) != 0)
            refuse(key, *stored);
    }

    const TVypMemIniFile &m_ini;
    QString m_autoText;
    bool m_hasSettings = false;
    QStringList m_refused;
};

// The colour of a mark "[clb=RRR,GGG,BBB": three three-digit numbers at 1, 5 and 9 after it.
bool markColor(const QString &text, const QString &mark, TColor &color)
{
    const qsizetype at = text.indexOf(mark);
    if (at < 0)
        return false;
    const QString numbers = text.mid(at + mark.size());
    int rgb[3] = {};
    // For "[clb=010,200,030]" the rest is "010,200,030]", and the pieces at 0, 4 and 8 give 10,
    // 200 and 30. Numbers must be padded to three digits, or the later pieces are cut at the wrong
    // places.
    for (int i = 0; i < 3; ++i)
        if (!TryTextToInt(numbers.mid(i * 4, 3), rgb[i]))
            return false;
    // Reached only when all three numbers are read, so a broken mark leaves the caller's colour
    // unchanged.
    color = RGBToColor(quint8(rgb[0]), quint8(rgb[1]), quint8(rgb[2]));
    return true;
}

// Each branch assigns the whole record, which also empties the text and resets the other members.
// It therefore has to run before anything else is put into look. A style not named here gets the
// colours of the last branch.
void setStyleColors(const QString &styleName, TColor windowText, TProfileEntryLook &look)
{
    const QString base = GetStyleBaseName(styleName).toUpper();
    const TColor lightText = RGBToColor(220, 220, 220);
    if (base == QLatin1StringView("AURIC"))
        look = {{}, RGBToColor(63, 63, 63), lightText};
    else if (base == QLatin1StringView("CARBON"))
        look = {{}, RGBToColor(25, 25, 25), lightText};
    else if (base == QLatin1StringView("CHARCOAL"))
        look = {{}, RGBToColor(35, 35, 35), lightText};
    else if (base == QLatin1StringView("ICEBERG") || base == QLatin1StringView("LUNA") || base == QLatin1StringView("SILVER")
             || base == QLatin1StringView("SLATE"))
        // The window text of a dark palette would vanish on the white of these light styles.
        look = {{}, clWhite, ReadableTextColor(clWhite, windowText)};
    else if (base == QLatin1StringView("TABLETDARK"))
        look = {{}, RGBToColor(44, 50, 78), lightText};
    else if (base == QLatin1StringView("COBALT"))
        look = {{}, TColor(0x0E0704), clWhite};
    else
        look = {{}, RGBToColor(91, 91, 91), clWhite};
}

} // namespace

// Fills ini only; SaveProfile then calls UpdateFile. The chosen video stream and audio track, the
// action after conversion and the output panel are not part of a profile.
void WriteProfile(TVypMemIniFile &ini, const TEncoderSettings &s, const QString &autoText, const QString &displayName,
                  const QString &profileType, const QString &sortIndex)
{
    ini.WriteString(MainSection, AppNameKey, ProfileAppName);
    ini.WriteString(MainSection, AppVerKey, ProfileAppVer);
    ini.WriteString(MainSection, DisplayNameKey, displayName);
    // Without an index no key is written, so one that ini already holds stays as it is.
    if (!sortIndex.isEmpty())
        ini.WriteString(MainSection, SortIndexKey, sortIndex);
    ini.WriteString(MainSection, TypeKey, profileType);

    const QString &v = VideoSection;
    ini.WriteInteger(v, QStringLiteral("VideoCodec"), s.VideoCodec);
    // An Auto text in any language is no integer and so becomes empty, which is why autoText is
    // not needed here.
    ini.WriteString(v, QStringLiteral("VideoBitrate"), storedInteger(s.VideoBitrate));
    ini.WriteString(v, QStringLiteral("VideoFPS"), decimalText(s.VideoFPS));
    const QString aspect = s.VideoAspect.trimmed();
    // The aspect is free text such as "16:9" or "1.85", so it cannot be tested as a number; only
    // an exact match with the Auto text is stored as empty.
    ini.WriteString(v, QStringLiteral("VideoAspect"), aspect == autoText ? QString() : aspect);
    ini.WriteBool(v, QStringLiteral("Video2Pass"), s.Video2Pass);
    ini.WriteInteger(v, QStringLiteral("Interlacing"), s.Interlacing);
    // The entry is stored by its text, not its index, so a profile still finds it after the
    // resolution list has been reordered.
    ini.WriteString(v, QStringLiteral("Resolution"), s.Resolution == rcSource   ? ResolutionAuto
                                                     : s.Resolution == rcCustom ? ResolutionCustom
                                                                                : s.ResolutionEntry);
    ini.WriteInteger(v, QStringLiteral("ResWidth"), s.ResWidth);
    ini.WriteInteger(v, QStringLiteral("ResHeight"), s.ResHeight);
    ini.WriteInteger(v, QStringLiteral("CropTop"), s.CropTop);
    ini.WriteInteger(v, QStringLiteral("CropBottom"), s.CropBottom);
    ini.WriteInteger(v, QStringLiteral("CropLeft"), s.CropLeft);
    ini.WriteInteger(v, QStringLiteral("CropRight"), s.CropRight);
    ini.WriteBool(v, QStringLiteral("ConvertColors"), s.ConvertColors);
    ini.WriteInteger(v, QStringLiteral("ConvertColorsValue"), s.ColorConversion);
    ini.WriteBool(v, QStringLiteral("Brightness"), s.Brightness);
    // The raw slider position is stored, not the tenth of it that is shown: 5 stands for 0.5. The
    // saturation is stored the same way.
    ini.WriteInteger(v, QStringLiteral("BrightnessValue"), s.BrightnessPos);
    ini.WriteBool(v, QStringLiteral("Saturation"), s.Saturation);
    ini.WriteInteger(v, QStringLiteral("SaturationValue"), s.SaturationPos);
    ini.WriteBool(v, QStringLiteral("FlipHorizontal"), s.FlipHorizontal);
    ini.WriteBool(v, QStringLiteral("FlipVertical"), s.FlipVertical);
    ini.WriteBool(v, QStringLiteral("Negative"), s.Negative);
    ini.WriteBool(v, QStringLiteral("Rotate"), s.Rotate);
    // A number is written in every case: an angle text that is not an integer is stored as 180.
    ini.WriteInteger(v, QStringLiteral("RotateValue"), rotateAngle(s.RotateAngle));
    ini.WriteString(v, QStringLiteral("GOPSize"), storedInteger(s.GOPSize));

    const QString &a = AudioSection;
    ini.WriteInteger(a, QStringLiteral("AudioCodec"), s.AudioCodec);
    ini.WriteString(a, QStringLiteral("AudioBitrate"), storedInteger(s.AudioBitrate));
    ini.WriteBool(a, QStringLiteral("AudioBitrateMode"), s.AudioBitrateMode);
    ini.WriteInteger(a, QStringLiteral("AudioQuality"), s.AudioQualityItem);
    ini.WriteString(a, QStringLiteral("AudioSampling"), storedInteger(s.AudioSampling));
    // Items 1 and on of the channel list have the same text in every language.
    ini.WriteInteger(a, QStringLiteral("AudioChannels"), std::max<int>(0, AudioChannelsItems(QString()).indexOf(s.AudioChannels, 1)));
    ini.WriteInteger(a, QStringLiteral("Volume"), s.AudioVolume);

    ini.WriteString(AdditionalSection, QStringLiteral("AdditionalParams"), joinedParams(s.Params));
    writeTime(ini, QStringLiteral("TimeStart"), s.TimeStart, s.TimeStartOffset);
    writeTime(ini, QStringLiteral("TimeEnd"), s.TimeEnd, s.TimeEndOffset);
}

void SaveProfile(const QString &presetFile, const TEncoderSettings &settings, const QString &autoText,
                 const QString &profileType, const QString &sortIndex)
{
    TVypMemIniFile ini(presetFile, TTextEncoding::Utf8);
    // The display name is the file name without its last ending: "My.Set.ini" gives "My.Set".
    WriteProfile(ini, settings, autoText, QFileInfo(presetFile).completeBaseName(), profileType, sortIndex);
    ini.UpdateFile();
}

TProfileReading ReadProfile(const TVypMemIniFile &ini, const TEncoderSettings &current, const QString &autoText,
                            const QStringList *resolutionEntries)
{
    TProfileReader r(ini, autoText);
    // Starting from the current settings leaves everything that a profile does not hold, the
    // output panel for example, as it was.
    TEncoderSettings s = current;
    const QString &v = VideoSection;
    // The pattern for list indexes: integer() notes a value outside the limits and indexIn()
    // corrects it. "VideoCodec=5" is refused and becomes 0.
    s.VideoCodec = indexIn(r.integer(v, QStringLiteral("VideoCodec"), s.VideoCodec, 0, CodecItemCount - 1), CodecItemCount);
    s.VideoBitrate = r.integerText(v, QStringLiteral("VideoBitrate"), s.VideoBitrate);
    s.VideoFPS = r.decimal(v, QStringLiteral("VideoFPS"), s.VideoFPS);
    // Any text is accepted here without a refusal; only an empty one is turned into Auto.
    const QString aspect = r.text(v, QStringLiteral("VideoAspect")).value_or(s.VideoAspect).trimmed();
    s.VideoAspect = aspect.isEmpty() ? autoText : aspect;
    s.Video2Pass = r.boolean(v, QStringLiteral("Video2Pass"), s.Video2Pass);
    s.Interlacing = indexIn(r.integer(v, QStringLiteral("Interlacing"), s.Interlacing, 0, InterlacingItemCount - 1),
                            InterlacingItemCount);
    // The current choice is put into its stored form, so that a missing key goes through the same
    // decoding as a stored value.
    const QString currentResolution = s.Resolution == rcSource   ? ResolutionAuto
                                      : s.Resolution == rcCustom ? ResolutionCustom
                                                                 : s.ResolutionEntry;
    const std::optional<QString> storedResolution = r.text(v, QStringLiteral("Resolution"));
    const QString resolution = storedResolution.value_or(currentResolution);
    // Every text but the two fixed words counts as a list entry. rcFirstListEntry then means "some
    // entry of the list", not its position; ResolutionEntry tells which one.
    s.Resolution = resolution == ResolutionAuto ? rcSource : resolution == ResolutionCustom ? rcCustom : rcFirstListEntry;
    s.ResolutionEntry = s.Resolution == rcFirstListEntry ? resolution : QString();
    // Only a value from the file is checked, and only when the caller passes a list. An unknown
    // entry is reported but still kept in the settings.
    if (storedResolution && resolutionEntries && s.Resolution == rcFirstListEntry
        && !resolutionEntries->contains(resolution))
        r.refuse(QStringLiteral("Resolution"), resolution);
    s.ResWidth = r.integer(v, QStringLiteral("ResWidth"), s.ResWidth, MinResolutionSide, MaxResolutionSide);
    s.ResHeight = r.integer(v, QStringLiteral("ResHeight"), s.ResHeight, MinResolutionSide, MaxResolutionSide);
    s.CropTop = r.integer(v, QStringLiteral("CropTop"), s.CropTop, 0, MaxCropPixels);
    s.CropBottom = r.integer(v, QStringLiteral("CropBottom"), s.CropBottom, 0, MaxCropPixels);
    s.CropLeft = r.integer(v, QStringLiteral("CropLeft"), s.CropLeft, 0, MaxCropPixels);
    s.CropRight = r.integer(v, QStringLiteral("CropRight"), s.CropRight, 0, MaxCropPixels);
    s.ConvertColors = r.boolean(v, QStringLiteral("ConvertColors"), s.ConvertColors);
    s.ColorConversion = indexIn(r.integer(v, QStringLiteral("ConvertColorsValue"), s.ColorConversion, 0,
                                          ColorConversionItemCount - 1),
                                ColorConversionItemCount);
    s.Brightness = r.boolean(v, QStringLiteral("Brightness"), s.Brightness);
    // A position outside the slider goes back to the neutral 0, not to the nearer end; the
    // saturation likewise goes back to 10, shown as 1.0.
    s.BrightnessPos = inRangeOr(r.integer(v, QStringLiteral("BrightnessValue"), s.BrightnessPos, -20, 20), -20, 20, 0);
    s.Saturation = r.boolean(v, QStringLiteral("Saturation"), s.Saturation);
    s.SaturationPos = inRangeOr(r.integer(v, QStringLiteral("SaturationValue"), s.SaturationPos, 1, 30), 1, 30, 10);
    s.FlipHorizontal = r.boolean(v, QStringLiteral("FlipHorizontal"), s.FlipHorizontal);
    s.FlipVertical = r.boolean(v, QStringLiteral("FlipVertical"), s.FlipVertical);
    s.Negative = r.boolean(v, QStringLiteral("Negative"), s.Negative);
    s.Rotate = r.boolean(v, QStringLiteral("Rotate"), s.Rotate);
    // The setting is a text but the key an integer, so the current text is converted first; one
    // that is not a number counts as 180.
    s.RotateAngle = QString::number(r.integer(v, QStringLiteral("RotateValue"), rotateAngle(s.RotateAngle)));
    s.GOPSize = r.integerText(v, QStringLiteral("GOPSize"), s.GOPSize);

    const QString &a = AudioSection;
    s.AudioCodec = indexIn(r.integer(a, QStringLiteral("AudioCodec"), s.AudioCodec, 0, CodecItemCount - 1), CodecItemCount);
    s.AudioBitrate = r.integerText(a, QStringLiteral("AudioBitrate"), s.AudioBitrate);
    s.AudioBitrateMode = r.boolean(a, QStringLiteral("AudioBitrateMode"), s.AudioBitrateMode);
    const int lastQualityRow = int(AudioQualityRows().size()) - 1;
    // Here the nearest limit is taken: the 12 rows end at 11, so a stored 20 becomes 11, the best
    // quality.
    s.AudioQualityItem =
        std::clamp(r.integer(a, QStringLiteral("AudioQuality"), s.AudioQualityItem, 0, lastQualityRow), 0, lastQualityRow);
    s.AudioSampling = r.integerText(a, QStringLiteral("AudioSampling"), s.AudioSampling);
    const QStringList channels = AudioChannelsItems(autoText);
    // The current text is looked up to get its index; one that is not in the list gives -1, which
    // becomes 0, the Auto item.
    const int channel = r.integer(a, QStringLiteral("AudioChannels"), std::max<int>(0, channels.indexOf(s.AudioChannels)), 0,
                                  int(channels.size()) - 1);
    // The index turns back into a text, which for item 0 is the Auto text of the current language.
    s.AudioChannels = channels.at(indexIn(channel, int(channels.size())));
    s.AudioVolume = std::clamp(r.integer(a, QStringLiteral("Volume"), s.AudioVolume, 0, MaxAudioVolume), 0, MaxAudioVolume);

    // The current parameters are joined as if they had been stored, so that the replacement that
    // follows restores the quotation marks in both cases.
    s.Params = r.text(AdditionalSection, QStringLiteral("AdditionalParams")).value_or(joinedParams(s.Params))
                   .replace(QuoteEntity, QStringLiteral("\""));
    r.readTime(QStringLiteral("TimeStart"), s.TimeStart, s.TimeStartOffset);
    r.readTime(QStringLiteral("TimeEnd"), s.TimeEnd, s.TimeEndOffset);
    // The flag and the refusals are taken last, because the reads above fill them.
    return {s, r.hasSettings(), r.refused()};
}

namespace {

QString appKeysText(const QString &appName, const QString &appVer)
{
    // Used for the refusal of a file and for ProfileListedKeys, so that the keys found and the
    // keys expected read alike.
    return AppNameKey + QLatin1Char('=') + appName + QStringLiteral(", ") + AppVerKey + QLatin1Char('=') + appVer;
}

// The list entry of a profile file of this program and version; none for another file, whose
// AppName and AppVer then go to refusal (when given). Raises EFOpenError for a file that cannot be read.
std::optional<TProfileInfo> listEntry(const QString &fName, QString *refusal)
{
    const TVypMemIniFile ini(fName, TTextEncoding::Utf8);
    const QString appName = ini.ReadString(MainSection, AppNameKey, QString());
    const QString appVer = ini.ReadString(MainSection, AppVerKey, QString());
    // Case and outer blanks are ignored, but both keys must match. A file without them reads as
    // empty texts and is turned away here.
    if (TrimUp(appVer) != TrimUp(ProfileAppVer) || TrimUp(appName) != TrimUp(ProfileAppName)) {
        if (refusal)
            *refusal = appKeysText(appName, appVer);
        return std::nullopt;
    }
    TProfileInfo profile;
    profile.ShortFileName = QFileInfo(fName).fileName();
    profile.DisplayName = ini.ReadString(MainSection, DisplayNameKey, QString());
    // A profile without a name is listed under its file name without the ending.
    if (profile.DisplayName.isEmpty())
        profile.DisplayName = QFileInfo(fName).completeBaseName();
    profile.SortIndex = StrToFloatAnySep(ini.ReadString(MainSection, SortIndexKey, QString()), MissingSortIndex);
    // A missing colour reads as ProfileNoColor, which ProfileEntryLook tests to decide whether the
    // profile brings its own colours.
    profile.BgColor = TColor::fromInt(ini.ReadInteger(MainSection, BgColorKey, ProfileNoColor.toInt()));
    profile.FontColor = TColor::fromInt(ini.ReadInteger(MainSection, FontColorKey, ProfileNoColor.toInt()));
    return profile;
}

} // namespace

// Returns false for a missing file and for one of another program or version, with nothing
// appended. Unlike in GetProfiles, a file that cannot be read raises EFOpenError to the caller.
bool AP_AddProfile(const QString &fName, QList<TProfileInfo> &profiles)
{
    if (!QFileInfo(fName).isFile())
        return false;
    const std::optional<TProfileInfo> profile = listEntry(fName, nullptr);
    if (profile)
        profiles.append(*profile);
    return profile.has_value();
}

QList<TProfileInfo> GetProfiles(const QString &profilesDir, const QString &lastProfileFile, QStringList *notListed)
{
    QStringList files;
    FindFiles(QStringLiteral("*.ini"), profilesDir, files, 0, false, true);
    // Sorting by path fixes the order in which refused files are reported, whatever order the
    // search finds them in.
    std::sort(files.begin(), files.end());
    // Both sides are compared as absolute paths, so the file with the last used settings is left
    // out even when one of them is given relative to the current folder.
    const QString last = QFileInfo(lastProfileFile).absoluteFilePath();
    QList<TProfileInfo> profiles;
    for (const QString &file : std::as_const(files)) {
        if (QFileInfo(file).absoluteFilePath() == last)
            continue;
        // Declared inside the loop, so that the reason for one file cannot carry over to the next.
        QString refusal;
        try {
            if (const std::optional<TProfileInfo> profile = listEntry(file, &refusal))
                profiles.append(*profile);
        } catch (const std::exception &error) {
            // One file that cannot be read does not end the listing; its error text becomes the
            // reason reported for it.
            refusal = QString::fromUtf8(error.what());
        }
        // An empty reason means that the file was listed. A caller that passes null gets the list
        // without the reasons.
        if (notListed && !refusal.isEmpty())
            notListed->append(file + QStringLiteral(": ") + refusal);
    }
    SortProfiles(profiles);
    return profiles;
}

QString ProfileListedKeys()
{
    return appKeysText(ProfileAppName, ProfileAppVer);
}

QString ProfileListText(const QString &displayName)
{
    // The ini holds a backslash and a letter, two characters, since a real line break would end
    // the value; here they become the real break or tab.
    return QString(displayName).replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
}

// Colours are settled in layers, each one overriding the last: style, marks in the text, the
// profile's own colours, selection, and finally the brightness change for dark styles. Moving a
// layer changes which one wins.
TProfileEntryLook ProfileEntryLook(int index, const QString &text, const TProfileInfo *profile, const QString &styleName,
                                   TColor windowText, bool selected)
{
    TProfileEntryLook look;
    setStyleColors(styleName, windowText, look);
    const QString shown = profile ? ProfileListText(profile->DisplayName) : text;
    // The results are ignored on purpose: without a readable mark the style's colour simply stays.
    markColor(shown, QStringLiteral("[clb="), look.Background);
    markColor(shown, QStringLiteral("[clf="), look.TextColor);
    if (profile && !(profile->BgColor == ProfileNoColor && profile->FontColor == ProfileNoColor)) {
        look.Background = profile->BgColor;
        look.TextColor = profile->FontColor;
    }
    // The text ends at whichever mark comes first: "DVD [clf=...][clb=...]" has marks from 4 on,
    // so "DVD" remains after trimming. This also removes marks whose numbers could not be read.
    qsizetype end = shown.size();
    for (const QString &mark : {QStringLiteral("[clb="), QStringLiteral("[clf=")}) {
        const qsizetype at = shown.indexOf(mark);
        if (at >= 0)
            end = std::min(end, at);
    }
    look.Text = shown.left(end).trimmed();
    look.Bold = index == 1;
    // Tested on the cut text, so a line break behind a mark does not count.
    look.WordWrap = look.Text.contains(QLatin1Char('\n'));

    // Comes after the profile's colours, so that a selected entry looks the same whatever its
    // profile says, and before the style's brightness change, which therefore applies to it too.
    if (selected) {
        look.Background = TColor(0xCDA836);
        look.TextColor = clWhite;
    }
    // These two styles are tested first, so they get 26 percent whatever IsDarkStyle answers for
    // them.
    if (IsCobaltStyle(styleName) || IsTabletDarkStyle(styleName))
        look.Background = ColorSetPercentBrightness(look.Background, 26, false);
    else if (IsDarkStyle(styleName))
        look.Background = ColorSetPercentBrightness(look.Background, 10, false);
    return look;
}

TProfileEntryGradient ProfileEntryGradient(TColor background, bool selected)
{
    // One end of the gradient is the given colour: the first when selected, the second otherwise.
    if (selected)
        return {background, ColorSetPercentBrightness(background, 15, false)};
    return {ColorSetPercentBrightness(background, 4, true), background};
}
