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

const QString ResolutionAuto = QStringLiteral("Auto");
const QString ResolutionCustom = QStringLiteral("Custom");
const QString QuoteEntity = QStringLiteral("&quot;");

constexpr int CodecItemCount = 3;
constexpr int InterlacingItemCount = 3;
constexpr int ColorConversionItemCount = 2;
constexpr int DefaultRotateAngle = 180;
constexpr double MissingSortIndex = -1;

const char *const TimeKeys[4] = {"H", "M", "S", "Ms"};

bool isIntegerText(const QString &text)
{
    int value = 0;
    return TryTextToInt(text, value);
}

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

// A bit rate, sampling rate or GOP size read back: an integer, else Auto.
QString readIntegerText(const TVypMemIniFile &ini, const QString &section, const QString &key, const QString &current,
                        const QString &autoText)
{
    const QString value = withoutBlanks(ini.ReadString(section, key, current));
    return isIntegerText(value) ? value : autoText;
}

// A decimal number in the C locale ("29,97" becomes "29.97"); empty when the text is not one.
QString decimalText(const QString &text)
{
    const QString value = withoutBlanks(text);
    const double number = StrToFloatAnySep(value, std::nan(""));
    if (value.isEmpty() || std::isnan(number))
        return {};
    return QString(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

int rotateAngle(const QString &text)
{
    int angle = DefaultRotateAngle;
    if (!TryTextToInt(text.trimmed(), angle))
        angle = DefaultRotateAngle;
    return angle;
}

int indexIn(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

int inRangeOr(int value, int min, int max, int fallback)
{
    return value >= min && value <= max ? value : fallback;
}

QString joinedParams(const QString &memo)
{
    return memo.split(QLatin1Char('\n')).join(QLatin1Char(' ')).trimmed().replace(QLatin1Char('"'), QuoteEntity);
}

void writeTime(TVypMemIniFile &ini, const QString &prefix, bool on, const TTimeOffset &time)
{
    ini.WriteBool(AdditionalSection, prefix, on);
    const int parts[4] = {time.Hours, time.Minutes, time.Seconds, time.Milliseconds};
    for (int i = 0; i < 4; ++i)
        ini.WriteInteger(AdditionalSection, prefix + QLatin1StringView(TimeKeys[i]), parts[i]);
}

void readTime(const TVypMemIniFile &ini, const QString &prefix, bool &on, TTimeOffset &time)
{
    on = ini.ReadBool(AdditionalSection, prefix, on);
    int *parts[4] = {&time.Hours, &time.Minutes, &time.Seconds, &time.Milliseconds};
    for (int i = 0; i < 4; ++i)
        *parts[i] = ini.ReadInteger(AdditionalSection, prefix + QLatin1StringView(TimeKeys[i]), *parts[i]);
}

// The colour of a mark "[clb=RRR,GGG,BBB": three three-digit numbers at 1, 5 and 9 after it.
bool markColor(const QString &text, const QString &mark, TColor &color)
{
    const qsizetype at = text.indexOf(mark);
    if (at < 0)
        return false;
    const QString numbers = text.mid(at + mark.size());
    int rgb[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!TryTextToInt(numbers.mid(i * 4, 3), rgb[i]))
            return false;
    color = RGBToColor(quint8(rgb[0]), quint8(rgb[1]), quint8(rgb[2]));
    return true;
}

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

void WriteProfile(TVypMemIniFile &ini, const TEncoderSettings &s, const QString &autoText, const QString &displayName,
                  const QString &profileType, const QString &sortIndex)
{
    ini.WriteString(MainSection, AppNameKey, ProfileAppName);
    ini.WriteString(MainSection, AppVerKey, ProfileAppVer);
    ini.WriteString(MainSection, DisplayNameKey, displayName);
    if (!sortIndex.isEmpty())
        ini.WriteString(MainSection, SortIndexKey, sortIndex);
    ini.WriteString(MainSection, TypeKey, profileType);

    const QString &v = VideoSection;
    ini.WriteInteger(v, QStringLiteral("VideoCodec"), s.VideoCodec);
    ini.WriteString(v, QStringLiteral("VideoBitrate"), storedInteger(s.VideoBitrate));
    ini.WriteString(v, QStringLiteral("VideoFPS"), decimalText(s.VideoFPS));
    const QString aspect = s.VideoAspect.trimmed();
    ini.WriteString(v, QStringLiteral("VideoAspect"), aspect == autoText ? QString() : aspect);
    ini.WriteBool(v, QStringLiteral("Video2Pass"), s.Video2Pass);
    ini.WriteInteger(v, QStringLiteral("Interlacing"), s.Interlacing);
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
    ini.WriteInteger(v, QStringLiteral("BrightnessValue"), s.BrightnessPos);
    ini.WriteBool(v, QStringLiteral("Saturation"), s.Saturation);
    ini.WriteInteger(v, QStringLiteral("SaturationValue"), s.SaturationPos);
    ini.WriteBool(v, QStringLiteral("FlipHorizontal"), s.FlipHorizontal);
    ini.WriteBool(v, QStringLiteral("FlipVertical"), s.FlipVertical);
    ini.WriteBool(v, QStringLiteral("Negative"), s.Negative);
    ini.WriteBool(v, QStringLiteral("Rotate"), s.Rotate);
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
    WriteProfile(ini, settings, autoText, QFileInfo(presetFile).completeBaseName(), profileType, sortIndex);
    ini.UpdateFile();
}

TEncoderSettings ReadProfile(const TVypMemIniFile &ini, const TEncoderSettings &current, const QString &autoText)
{
    TEncoderSettings s = current;
    const QString &v = VideoSection;
    s.VideoCodec = indexIn(ini.ReadInteger(v, QStringLiteral("VideoCodec"), s.VideoCodec), CodecItemCount);
    s.VideoBitrate = readIntegerText(ini, v, QStringLiteral("VideoBitrate"), s.VideoBitrate, autoText);
    const QString fps = decimalText(ini.ReadString(v, QStringLiteral("VideoFPS"), s.VideoFPS));
    s.VideoFPS = fps.isEmpty() ? autoText : fps;
    const QString aspect = ini.ReadString(v, QStringLiteral("VideoAspect"), s.VideoAspect).trimmed();
    s.VideoAspect = aspect.isEmpty() ? autoText : aspect;
    s.Video2Pass = ini.ReadBool(v, QStringLiteral("Video2Pass"), s.Video2Pass);
    s.Interlacing = indexIn(ini.ReadInteger(v, QStringLiteral("Interlacing"), s.Interlacing), InterlacingItemCount);
    const QString currentResolution = s.Resolution == rcSource   ? ResolutionAuto
                                      : s.Resolution == rcCustom ? ResolutionCustom
                                                                 : s.ResolutionEntry;
    const QString resolution = ini.ReadString(v, QStringLiteral("Resolution"), currentResolution);
    s.Resolution = resolution == ResolutionAuto ? rcSource : resolution == ResolutionCustom ? rcCustom : rcFirstListEntry;
    s.ResolutionEntry = s.Resolution == rcFirstListEntry ? resolution : QString();
    s.ResWidth = ini.ReadInteger(v, QStringLiteral("ResWidth"), s.ResWidth);
    s.ResHeight = ini.ReadInteger(v, QStringLiteral("ResHeight"), s.ResHeight);
    s.CropTop = ini.ReadInteger(v, QStringLiteral("CropTop"), s.CropTop);
    s.CropBottom = ini.ReadInteger(v, QStringLiteral("CropBottom"), s.CropBottom);
    s.CropLeft = ini.ReadInteger(v, QStringLiteral("CropLeft"), s.CropLeft);
    s.CropRight = ini.ReadInteger(v, QStringLiteral("CropRight"), s.CropRight);
    s.ConvertColors = ini.ReadBool(v, QStringLiteral("ConvertColors"), s.ConvertColors);
    s.ColorConversion = indexIn(ini.ReadInteger(v, QStringLiteral("ConvertColorsValue"), s.ColorConversion),
                                ColorConversionItemCount);
    s.Brightness = ini.ReadBool(v, QStringLiteral("Brightness"), s.Brightness);
    s.BrightnessPos = inRangeOr(ini.ReadInteger(v, QStringLiteral("BrightnessValue"), s.BrightnessPos), -20, 20, 0);
    s.Saturation = ini.ReadBool(v, QStringLiteral("Saturation"), s.Saturation);
    s.SaturationPos = inRangeOr(ini.ReadInteger(v, QStringLiteral("SaturationValue"), s.SaturationPos), 1, 30, 10);
    s.FlipHorizontal = ini.ReadBool(v, QStringLiteral("FlipHorizontal"), s.FlipHorizontal);
    s.FlipVertical = ini.ReadBool(v, QStringLiteral("FlipVertical"), s.FlipVertical);
    s.Negative = ini.ReadBool(v, QStringLiteral("Negative"), s.Negative);
    s.Rotate = ini.ReadBool(v, QStringLiteral("Rotate"), s.Rotate);
    s.RotateAngle = QString::number(ini.ReadInteger(v, QStringLiteral("RotateValue"), rotateAngle(s.RotateAngle)));
    s.GOPSize = readIntegerText(ini, v, QStringLiteral("GOPSize"), s.GOPSize, autoText);

    const QString &a = AudioSection;
    s.AudioCodec = indexIn(ini.ReadInteger(a, QStringLiteral("AudioCodec"), s.AudioCodec), CodecItemCount);
    s.AudioBitrate = readIntegerText(ini, a, QStringLiteral("AudioBitrate"), s.AudioBitrate, autoText);
    s.AudioBitrateMode = ini.ReadBool(a, QStringLiteral("AudioBitrateMode"), s.AudioBitrateMode);
    s.AudioQualityItem = std::clamp(ini.ReadInteger(a, QStringLiteral("AudioQuality"), s.AudioQualityItem), 0,
                                    int(AudioQualityRows().size()) - 1);
    s.AudioSampling = readIntegerText(ini, a, QStringLiteral("AudioSampling"), s.AudioSampling, autoText);
    const QStringList channels = AudioChannelsItems(autoText);
    const int channel = ini.ReadInteger(a, QStringLiteral("AudioChannels"), std::max<int>(0, channels.indexOf(s.AudioChannels)));
    s.AudioChannels = channels.at(indexIn(channel, int(channels.size())));
    s.AudioVolume = std::clamp(ini.ReadInteger(a, QStringLiteral("Volume"), s.AudioVolume), 0, 300);

    s.Params = ini.ReadString(AdditionalSection, QStringLiteral("AdditionalParams"), joinedParams(s.Params))
                   .replace(QuoteEntity, QStringLiteral("\""));
    readTime(ini, QStringLiteral("TimeStart"), s.TimeStart, s.TimeStartOffset);
    readTime(ini, QStringLiteral("TimeEnd"), s.TimeEnd, s.TimeEndOffset);
    return s;
}

bool AP_AddProfile(const QString &fName, QList<TProfileInfo> &profiles)
{
    if (!QFileInfo(fName).isFile())
        return false;
    const TVypMemIniFile ini(fName, TTextEncoding::Utf8);
    if (TrimUp(ini.ReadString(MainSection, AppVerKey, QString())) != TrimUp(ProfileAppVer)
        || TrimUp(ini.ReadString(MainSection, AppNameKey, QString())) != TrimUp(ProfileAppName))
        return false;
    TProfileInfo profile;
    profile.ShortFileName = QFileInfo(fName).fileName();
    profile.DisplayName = ini.ReadString(MainSection, DisplayNameKey, QString());
    if (profile.DisplayName.isEmpty())
        profile.DisplayName = QFileInfo(fName).completeBaseName();
    profile.SortIndex = StrToFloatAnySep(ini.ReadString(MainSection, SortIndexKey, QString()), MissingSortIndex);
    profile.BgColor = TColor::fromInt(ini.ReadInteger(MainSection, BgColorKey, ProfileNoColor.toInt()));
    profile.FontColor = TColor::fromInt(ini.ReadInteger(MainSection, FontColorKey, ProfileNoColor.toInt()));
    profiles.append(profile);
    return true;
}

QList<TProfileInfo> GetProfiles(const QString &profilesDir, const QString &lastProfileFile)
{
    QStringList files;
    FindFiles(QStringLiteral("*.ini"), profilesDir, files, 0, false, true);
    std::sort(files.begin(), files.end());
    const QString last = QFileInfo(lastProfileFile).absoluteFilePath();
    QList<TProfileInfo> profiles;
    for (const QString &file : std::as_const(files)) {
        if (QFileInfo(file).absoluteFilePath() == last)
            continue;
        try {
            AP_AddProfile(file, profiles);
        } catch (const std::exception &) {
            // An unreadable file is not offered.
        }
    }
    SortProfiles(profiles);
    return profiles;
}

QString ProfileListText(const QString &displayName)
{
    return QString(displayName).replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
}

TProfileEntryLook ProfileEntryLook(int index, const QString &text, const TProfileInfo *profile, const QString &styleName,
                                   TColor windowText, bool selected)
{
    TProfileEntryLook look;
    setStyleColors(styleName, windowText, look);
    const QString shown = profile ? ProfileListText(profile->DisplayName) : text;
    markColor(shown, QStringLiteral("[clb="), look.Background);
    markColor(shown, QStringLiteral("[clf="), look.TextColor);
    if (profile && !(profile->BgColor == ProfileNoColor && profile->FontColor == ProfileNoColor)) {
        look.Background = profile->BgColor;
        look.TextColor = profile->FontColor;
    }
    qsizetype end = shown.size();
    for (const QString &mark : {QStringLiteral("[clb="), QStringLiteral("[clf=")}) {
        const qsizetype at = shown.indexOf(mark);
        if (at >= 0)
            end = std::min(end, at);
    }
    look.Text = shown.left(end).trimmed();
    look.Bold = index == 1;
    look.WordWrap = look.Text.contains(QLatin1Char('\n'));

    if (selected) {
        look.Background = TColor(0xCDA836);
        look.TextColor = clWhite;
    }
    if (IsCobaltStyle(styleName) || IsTabletDarkStyle(styleName))
        look.Background = ColorSetPercentBrightness(look.Background, 26, false);
    else if (IsDarkStyle(styleName))
        look.Background = ColorSetPercentBrightness(look.Background, 10, false);
    return look;
}

TProfileEntryGradient ProfileEntryGradient(TColor background, bool selected)
{
    if (selected)
        return {background, ColorSetPercentBrightness(background, 15, false)};
    return {ColorSetPercentBrightness(background, 4, true), background};
}
