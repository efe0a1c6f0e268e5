/*
 * Checks how encoder settings travel between a TEncoderSettings value, the text of an ini profile
 * and the controls of a window. The first tests work on in-memory ini files and pin down the
 * stored keys, the corrections made on reading and the lines reported as refused. Others fill
 * temporary folders to see which files are listed, in what order and with what colours. The last
 * ones join TEncoderPanels and TProfiles on a real QWidget and drive the load, save and choose
 * commands, with recorded dialogs where a command asks the user. These window tests share the
 * global AppParams, whose two profile paths they set before they build their objects.
 */
#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/settings/profiles.h"
#include "base/colors.h"
#include "base/meminifile.h"
#include "base/msgdialogs.h"
#include "components/vypcombobox.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "tests/support/defaultlocale.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/filepermissions.h"
#include "tests/support/testfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Settings in which every stored value differs from the defaults.
TEncoderSettings sampleSettings()
{
    TEncoderSettings s;
    s.VideoCodec = ccCopy;
    s.VideoBitrate = QStringLiteral("2500");
    s.VideoFPS = QStringLiteral("29.97");
    s.VideoAspect = QStringLiteral("16:9");
    s.Video2Pass = true;
    s.GOPSize = QStringLiteral("250");
    s.Interlacing = icDeinterlace;
    s.ConvertColors = true;
    s.ColorConversion = ccSepia;
    s.Brightness = true;
    s.BrightnessPos = -7;
    s.Saturation = true;
    s.SaturationPos = 25;
    s.FlipHorizontal = true;
    s.FlipVertical = true;
    s.Negative = true;
    s.Rotate = true;
    s.RotateAngle = QStringLiteral("90");
    // The four margins differ from each other, as do the parts of the two time offsets below, so a
    // key stored under its neighbour's name (CropTop for CropBottom, say) makes the round trip
    // fail instead of cancelling out.
    s.CropTop = 8;
    s.CropBottom = 16;
    s.CropLeft = 24;
    s.CropRight = 32;
    s.Resolution = rcFirstListEntry;
    s.ResolutionEntry = QStringLiteral("1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720");
    // A size is given although the resolution is a list entry: ResWidth and ResHeight have their
    // own keys and have to survive the round trip whatever kind of resolution is chosen.
    s.ResWidth = 1000;
    s.ResHeight = 500;
    s.AudioCodec = ccDontCopy;
    s.AudioBitrateMode = false;
    s.AudioBitrate = QStringLiteral("192");
    s.AudioQualityItem = 9;
    s.AudioSampling = QStringLiteral("48000");
    s.AudioChannels = QStringLiteral("1 - Mono");
    s.AudioVolume = 250;
    s.TimeStart = true;
    s.TimeStartOffset = {1, 2, 3, 4};
    s.TimeEnd = true;
    s.TimeEndOffset = {5, 6, 7, 8};
    // The double quotes matter here: the round-trip test expects them in the file as &quot; and as
    // plain quotes again after reading.
    s.Params = QStringLiteral("-metadata title=\"My film\"");
    return s;
}

// Reads a profile straight from its lines, without a file on disk. `current` supplies the settings
// that the lines do not mention. With a null `resolutionEntries` a resolution is taken unchecked;
// with a list, an entry outside it ends up in Refused.
TProfileReading readProfile(const QStringList &lines, const TEncoderSettings &current = {},
                            const QStringList *resolutionEntries = nullptr)
{
    // The braces in QString{} keep this an object: with QString() the line could be parsed as the
    // declaration of a function named ini.
    TVypMemIniFile ini(QString{});
    ini.SetStrings(lines);
    return ReadProfile(ini, current, EnglishAutoText, resolutionEntries);
}

QString shippedProfiles()
{
    // KAVRIN_SOURCE_DIR has to expand to a string literal, because it is joined with the path at
    // compile time. The tests thus read the profiles of the source tree, not installed copies.
    return QStringLiteral(KAVRIN_SOURCE_DIR "/resources/profiles");
}

// Gives the [MAIN] lines that make a file a listed profile. `extra` follows directly, so its keys
// still belong to [MAIN] unless it opens a section of its own, as the odd.ini text further down
// does. The caller ends the lines of `extra` itself.
QByteArray profileHeader(const char *extra = "")
{
    return QByteArray("[MAIN]\r\nAppName=Kavrin\r\nAppVer=1.3\r\n") + extra;
}

} // namespace

// Qt Test runs the private slots one by one; a slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row and picks up its columns with QFETCH.
// The names and types in QFETCH have to match those given to addColumn.
class TestProfiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Writes the sample settings, compares sections and keys as ordered lists, then reads the same
    // ini back. Because whole lists are compared, a key that is added, dropped or moved fails
    // here, even if reading it would still work.
    void profileRoundTripsInItsKeyOrder()
    {
        TVypMemIniFile ini(QString{});
        const TEncoderSettings written = sampleSettings();
        WriteProfile(ini, written, EnglishAutoText, QStringLiteral("Film"), ProfileTypeUser, QStringLiteral("-997"));
        QStringList sections;
        ini.ReadSections(sections);
        QCOMPARE(sections, QStringList({"MAIN", "VIDEO", "AUDIO", "ADDITIONAL"}));
        QStringList keys;
        // The same `keys` list serves all four sections, so ReadSection has to replace its
        // content: names left from the section before would break the next comparison.
        ini.ReadSection(QStringLiteral("MAIN"), keys);
        QCOMPARE(keys, QStringList({"AppName", "AppVer", "DisplayName", "SortIndex", "Type"}));
        ini.ReadSection(QStringLiteral("VIDEO"), keys);
        QCOMPARE(keys, QStringList({"VideoCodec", "VideoBitrate", "VideoFPS", "VideoAspect", "Video2Pass", "Interlacing",
                                    "Resolution", "ResWidth", "ResHeight", "CropTop", "CropBottom", "CropLeft",
                                    "CropRight", "ConvertColors", "ConvertColorsValue", "Brightness", "BrightnessValue",
                                    "Saturation", "SaturationValue", "FlipHorizontal", "FlipVertical", "Negative",
                                    "Rotate", "RotateValue", "GOPSize"}));
        ini.ReadSection(QStringLiteral("AUDIO"), keys);
        QCOMPARE(keys, QStringList({"AudioCodec", "AudioBitrate", "AudioBitrateMode", "AudioQuality", "AudioSampling",
                                    "AudioChannels", "Volume"}));
        ini.ReadSection(QStringLiteral("ADDITIONAL"), keys);
        QCOMPARE(keys, QStringList({"AdditionalParams", "TimeStart", "TimeStartH", "TimeStartM", "TimeStartS",
                                    "TimeStartMs", "TimeEnd", "TimeEndH", "TimeEndM", "TimeEndS", "TimeEndMs"}));
        QCOMPARE(ini.ReadString(QStringLiteral("ADDITIONAL"), QStringLiteral("AdditionalParams"), {}),
                 QStringLiteral("-metadata title=&quot;My film&quot;"));
        // The number in front of the channel text is what gets stored: "1 - Mono" becomes "1". The
        // comparison of the whole settings below shows that reading turns it back into "1 - Mono".
        QCOMPARE(ini.ReadString(QStringLiteral("AUDIO"), QStringLiteral("AudioChannels"), {}), QStringLiteral("1"));

        // What a profile does not hold stays as it was.
        TEncoderSettings current;
        // sampleSettings leaves these three fields alone, so they hold different values in
        // `written` and in `current`. Reading that began from fresh settings instead of `current`
        // would lose them and fail the comparison.
        current.OutDir = QStringLiteral("/out");
        current.AfterConversion = 2;
        current.VideoStream = 1;
        TEncoderSettings expected = written;
        expected.OutDir = current.OutDir;
        expected.AfterConversion = current.AfterConversion;
        expected.VideoStream = current.VideoStream;
        // No resolution list is passed, so the long "1280 x 720 ..." entry comes back as stored
        // and Refused can be empty.
        const TProfileReading reading = ReadProfile(ini, current, EnglishAutoText);
        QCOMPARE(reading.Settings, expected);
        QVERIFY(reading.HasSettings);
        QCOMPARE(reading.Refused, QStringList());
    }

    void autoValuesAreStoredEmpty()
    {
        TVypMemIniFile ini(QString{});
        // The automatic value is a translated text, here the German one. It must not reach the
        // file, or a profile saved in one language would carry a word that another language does
        // not know; hence the empty values and the fixed word "Auto" expected below.
        TEncoderSettings settings = DefaultEncoderSettings(QStringLiteral("Automatisch"));
        // An angle that is not a number is expected to be stored as 180.
        settings.RotateAngle = QStringLiteral("tilt");
        // Parameters typed over several lines have to fit one ini line. The line break becomes a
        // blank, which with the two blanks after it gives three between "5" and "-t", and the
        // blanks and the break at the end are dropped.
        settings.Params = QStringLiteral("-ss 5\n  -t 10  \n");
        WriteProfile(ini, settings, QStringLiteral("Automatisch"), QStringLiteral("__Last"), ProfileTypeLast, QString());
        // The fallback "x" tells the two cases apart: a missing key would return "x", whereas a
        // key that is present without a value returns the empty string.
        for (const char *key : {"VideoBitrate", "VideoFPS", "VideoAspect", "GOPSize"})
            QCOMPARE(ini.ReadString(QStringLiteral("VIDEO"), QLatin1StringView(key), QStringLiteral("x")), QString());
        QCOMPARE(ini.ReadString(QStringLiteral("VIDEO"), QStringLiteral("Resolution"), {}), QStringLiteral("Auto"));
        QCOMPARE(ini.ReadString(QStringLiteral("VIDEO"), QStringLiteral("RotateValue"), {}), QStringLiteral("180"));
        QCOMPARE(ini.ReadString(QStringLiteral("ADDITIONAL"), QStringLiteral("AdditionalParams"), {}),
                 QStringLiteral("-ss 5   -t 10"));
        QStringList keys;
        ini.ReadSection(QStringLiteral("MAIN"), keys);
        // The empty sort index passed to WriteProfile leaves the key out altogether rather than
        // storing it without a value.
        QVERIFY(!keys.contains(QStringLiteral("SortIndex")));
    }

    // Each stored value is read, corrected where it is out of range; what is not valid as stored is
    // refused (named as it stands in the file), so that the user hears of it.
    void storedValuesAreCorrected_data()
    {
        // Each row holds one ini line, the field to look at, that field's value as text and
        // whether the line is reported. Value and report are independent: 150002 as a width is
        // kept and reported, 1 000 as a bit rate is changed to 1000 without a report.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("refused");
        QTest::newRow("interlacing") << "VIDEO" << "Interlacing=5" << "Interlacing" << "0" << true;
        QTest::newRow("colours") << "VIDEO" << "ConvertColorsValue=2" << "ColorConversion" << "0" << true;
        // Numbers out of range and texts that are no numbers fall back differently. 30 gives the
        // fixed value 0, while "dark" two rows down leaves the 5 that the test put into `current`.
        // The video codec behaves alike: 7 and 99 give 0, "theora" keeps 2.
        QTest::newRow("brightness") << "VIDEO" << "BrightnessValue=30" << "BrightnessPos" << "0" << true;
        QTest::newRow("brightness kept") << "VIDEO" << "BrightnessValue=-20" << "BrightnessPos" << "-20" << false;
        QTest::newRow("brightness text") << "VIDEO" << "BrightnessValue=dark" << "BrightnessPos" << "5" << true;
        QTest::newRow("saturation") << "VIDEO" << "SaturationValue=0" << "SaturationPos" << "10" << true;
        QTest::newRow("video codec") << "VIDEO" << "VideoCodec=7" << "VideoCodec" << "0" << true;
        QTest::newRow("video codec far out") << "VIDEO" << "VideoCodec=99" << "VideoCodec" << "0" << true;
        QTest::newRow("video codec text") << "VIDEO" << "VideoCodec=theora" << "VideoCodec" << "2" << true;
        // The $ prefix marks a hexadecimal number, and such a number is accepted without a report.
        QTest::newRow("video codec hex") << "VIDEO" << "VideoCodec=$1" << "VideoCodec" << "1" << false;
        QTest::newRow("bit rate blanks") << "VIDEO" << "VideoBitrate=1 000" << "VideoBitrate" << "1000" << false;
        QTest::newRow("bit rate text") << "VIDEO" << "VideoBitrate=fast" << "VideoBitrate" << "Auto" << true;
        // For bit rate, frame rate, aspect and sampling an empty value is the stored form of the
        // automatic setting, so it is valid. An empty flag is not: see the row for TimeEnd, which
        // expects 0 and a report.
        QTest::newRow("bit rate empty") << "VIDEO" << "VideoBitrate=" << "VideoBitrate" << "Auto" << false;
        QTest::newRow("bit rate auto") << "VIDEO" << "VideoBitrate=auto" << "VideoBitrate" << "Auto" << false;
        QTest::newRow("fps comma") << "VIDEO" << "VideoFPS=29,97" << "VideoFPS" << "29.97" << false;
        QTest::newRow("fps text") << "VIDEO" << "VideoFPS=ntsc" << "VideoFPS" << "Auto" << true;
        QTest::newRow("fps empty") << "VIDEO" << "VideoFPS=" << "VideoFPS" << "Auto" << false;
        QTest::newRow("aspect empty") << "VIDEO" << "VideoAspect=" << "VideoAspect" << "Auto" << false;
        QTest::newRow("two passes") << "VIDEO" << "Video2Pass=1" << "Video2Pass" << "1" << false;
        QTest::newRow("two passes text") << "VIDEO" << "Video2Pass=yes" << "Video2Pass" << "0" << true;
        QTest::newRow("gop text") << "VIDEO" << "GOPSize=x" << "GOPSize" << "Auto" << true;
        QTest::newRow("rotate") << "VIDEO" << "RotateValue=90" << "RotateAngle" << "90" << false;
        QTest::newRow("rotate text") << "VIDEO" << "RotateValue=right" << "RotateAngle" << "180" << true;
        QTest::newRow("custom size") << "VIDEO" << "Resolution=Custom" << "Resolution" << "1" << false;
        // The test behind this table passes no resolution list, so any entry text is taken over as
        // it stands.
        QTest::newRow("list size") << "VIDEO" << "Resolution=50%" << "ResolutionEntry" << "50%" << false;
        QTest::newRow("width") << "VIDEO" << "ResWidth=1280" << "ResWidth" << "1280" << false;
        // Sizes, crops and hours beyond what their control accepts are reported but come back
        // unclamped, here 150002, and likewise -8 for the left crop and 11 for the start hours.
        // Volume and quality are clamped instead: 500 becomes 300 and 20 becomes 11.
        QTest::newRow("width beyond the up-down") << "VIDEO" << "ResWidth=150002" << "ResWidth" << "150002" << true;
        QTest::newRow("width text") << "VIDEO" << "ResWidth=wide" << "ResWidth" << "854" << true;
        QTest::newRow("crop below the up-down") << "VIDEO" << "CropLeft=-8" << "CropLeft" << "-8" << true;
        QTest::newRow("volume") << "AUDIO" << "Volume=500" << "AudioVolume" << "300" << true;
        QTest::newRow("quality") << "AUDIO" << "AudioQuality=20" << "AudioQualityItem" << "11" << true;
        QTest::newRow("bit rate xyz") << "AUDIO" << "AudioBitrate=xyz" << "AudioBitrate" << "Auto" << true;
        QTest::newRow("channels") << "AUDIO" << "AudioChannels=9" << "AudioChannels" << "Auto" << true;
        QTest::newRow("channels stereo") << "AUDIO" << "AudioChannels=2" << "AudioChannels" << "2 - Stereo" << false;
        QTest::newRow("sampling empty") << "AUDIO" << "AudioSampling=" << "AudioSampling" << "Auto" << false;
        QTest::newRow("sampling text") << "AUDIO" << "AudioSampling=CD" << "AudioSampling" << "Auto" << true;
        QTest::newRow("audio codec") << "AUDIO" << "AudioCodec=-1" << "AudioCodec" << "0" << true;
        QTest::newRow("quotes") << "ADDITIONAL" << "AdditionalParams=-metadata title=&quot;a b&quot;" << "Params"
                                << "-metadata title=\"a b\"" << false;
        QTest::newRow("start hours") << "ADDITIONAL" << "TimeStartH=11" << "TimeStartH" << "11" << true;
        QTest::newRow("end milliseconds") << "ADDITIONAL" << "TimeEndMs=999" << "TimeEndMs" << "999" << false;
        QTest::newRow("end empty") << "ADDITIONAL" << "TimeEnd=" << "TimeEnd" << "0" << true;
    }

    void storedValuesAreCorrected()
    {
        QFETCH(QString, section);
        QFETCH(QString, line);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(bool, refused);
        TEncoderSettings current;
        // These three differ from the fixed fallbacks (0, 10 and 0), so a result shows whether a
        // bad line fell back to the fixed value or left the current one. SaturationValue=0, for
        // instance, has to give 10 and not 20.
        current.BrightnessPos = 5;
        current.SaturationPos = 20;
        current.VideoCodec = ccDontCopy;
        const TProfileReading reading = readProfile({"[" + section + "]", line}, current);
        const TEncoderSettings &s = reading.Settings;
        QVERIFY(reading.HasSettings);
        // Refused is compared with the line exactly as the row wrote it, so a corrected value in
        // the report would fail.
        QCOMPARE(reading.Refused, refused ? QStringList{line} : QStringList{});
        // Turns every field a row may name into text, which lets one table serve numbers, flags
        // and strings. A new row on another field needs an entry here.
        const QHash<QString, QString> values{
            {"Interlacing", QString::number(s.Interlacing)},
            {"ColorConversion", QString::number(s.ColorConversion)},
            {"BrightnessPos", QString::number(s.BrightnessPos)},
            {"SaturationPos", QString::number(s.SaturationPos)},
            {"VideoCodec", QString::number(s.VideoCodec)},
            {"VideoBitrate", s.VideoBitrate},
            {"VideoFPS", s.VideoFPS},
            {"VideoAspect", s.VideoAspect},
            {"GOPSize", s.GOPSize},
            {"RotateAngle", s.RotateAngle},
            {"Resolution", QString::number(s.Resolution)},
            {"ResolutionEntry", s.ResolutionEntry},
            {"AudioVolume", QString::number(s.AudioVolume)},
            {"AudioQualityItem", QString::number(s.AudioQualityItem)},
            {"AudioChannels", s.AudioChannels},
            {"AudioSampling", s.AudioSampling},
            {"AudioBitrate", s.AudioBitrate},
            {"AudioCodec", QString::number(s.AudioCodec)},
            {"Params", s.Params},
            {"Video2Pass", QString::number(s.Video2Pass)},
            {"ResWidth", QString::number(s.ResWidth)},
            {"CropLeft", QString::number(s.CropLeft)},
            {"TimeStartH", QString::number(s.TimeStartOffset.Hours)},
            {"TimeEndMs", QString::number(s.TimeEndOffset.Milliseconds)},
            {"TimeEnd", QString::number(s.TimeEnd)},
        };
        // value() returns an empty string for an unknown name, so a misspelt field is caught here
        // with its name instead of showing up as a puzzling mismatch in the next line.
        QVERIFY2(values.contains(field), qPrintable(field));
        QCOMPARE(values.value(field), expected);
    }

    // A file that holds none of the encoder settings is no profile: nothing of it is taken.
    void aFileWithoutSettingsGivesNothing_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("hasSettings");
        // A known key in front of the first section header belongs to no section and does not
        // count. In the rows below, neither does Volume under [SOUND], since its section is AUDIO,
        // nor a key without an equals sign.
        QTest::newRow("no section") << QStringList{"\x01\x7f garbage", "VideoCodec=1"} << false;
        QTest::newRow("header only") << QStringList{"[MAIN]", "AppName=Kavrin", "AppVer=1.3"} << false;
        QTest::newRow("unknown keys") << QStringList{"[VIDEO]", "Codec=1", "[SOUND]", "Volume=5"} << false;
        QTest::newRow("keys without values") << QStringList{"[VIDEO]", "VideoCodec", "Video2Pass"} << false;
        QTest::newRow("one setting") << QStringList{"[AUDIO]", "Volume=150"} << true;
        // An equals sign with nothing after it is enough to count as a setting, in contrast to the
        // bare keys two rows above.
        QTest::newRow("one empty setting") << QStringList{"[ADDITIONAL]", "AdditionalParams="} << true;
    }

    void aFileWithoutSettingsGivesNothing()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, hasSettings);
        // The sample is far from the defaults, so a reader that cleared the settings before
        // finding nothing to read would be noticed.
        const TEncoderSettings current = sampleSettings();
        const TProfileReading reading = readProfile(lines, current);
        QCOMPARE(reading.HasSettings, hasSettings);
        QCOMPARE(reading.Refused, QStringList());
        // With a setting present the result rightly differs from `current`: Volume=150, for one,
        // replaces the sample's 250.
        if (!hasSettings)
            QCOMPARE(reading.Settings, current);
    }

    // The resolution list is the window's: an entry it does not hold is refused (the source size stays).
    void resolutionEntryOutsideTheList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("refused");
        // "Auto" and "Custom" are keywords rather than list entries, so the last two rows are
        // accepted though the list holds neither. The empty value is refused once a list is given.
        QTest::newRow("listed") << "Resolution=640 x 480" << QStringList{};
        QTest::newRow("not listed") << "Resolution=Nowhere" << QStringList{"Resolution=Nowhere"};
        QTest::newRow("empty") << "Resolution=" << QStringList{"Resolution="};
        QTest::newRow("auto") << "Resolution=Auto" << QStringList{};
        QTest::newRow("custom") << "Resolution=Custom" << QStringList{};
    }

    void resolutionEntryOutsideTheList()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, refused);
        const QStringList entries{QStringLiteral("640 x 480"), QStringLiteral("50%")};
        // The same line is read twice, first against the list and then without one. The second
        // reading has to accept every row, including "Nowhere" and the empty value, because there
        // is nothing to check against.
        QCOMPARE(readProfile({"[VIDEO]", line}, {}, &entries).Refused, refused);
        QCOMPARE(readProfile({"[VIDEO]", line}).Refused, QStringList());
    }

    void numbersUseTheCLocaleInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        // German and Swedish write a decimal comma and Swedish also has its own minus sign
        // (U+2212), while English uses the point. The expected texts and numbers are the same for
        // all three.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden);
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }

    void numbersUseTheCLocaleInEveryLocale()
    {
        QFETCH(QLocale, locale);
        // Has to be a named object: a temporary would be destroyed at the end of this statement,
        // before the profile is written and read.
        const DefaultLocale scope(locale);
        TVypMemIniFile ini(QString{});
        TEncoderSettings settings;
        settings.VideoFPS = QStringLiteral("23,976"); // as typed by the user of a comma locale
        WriteProfile(ini, settings, EnglishAutoText, QStringLiteral("x"), ProfileTypeUser, QStringLiteral("-997"));
        QCOMPARE(ini.ReadString(QStringLiteral("VIDEO"), QStringLiteral("VideoFPS"), {}), QStringLiteral("23.976"));
        QCOMPARE(ReadProfile(ini, {}, EnglishAutoText).Settings.VideoFPS, QStringLiteral("23.976"));

        QTemporaryDir dir;
        QList<TProfileInfo> profiles;
        // A sort index is accepted with a point, with a comma and with an exponent: "-997,25"
        // gives -997.25 and "1e1" gives 10.
        for (const char *index : {"2.5", "-997,25", "1e1"}) {
            const QString file = dir.filePath(QLatin1StringView(index) + QStringLiteral(".ini"));
            QVERIFY(WriteTestFile(file, profileHeader("SortIndex=") + index + "\r\n"));
            QVERIFY(AP_AddProfile(file, profiles));
        }
        // AP_AddProfile appends in the order of the calls and does not sort: -997.25 stays second
        // although it is the smallest. The sorted order comes from GetProfiles.
        QCOMPARE(profiles.at(0).SortIndex, 2.5);
        QCOMPARE(profiles.at(1).SortIndex, -997.25);
        QCOMPARE(profiles.at(2).SortIndex, 10.0);
    }

    void onlyProfilesOfThisProgramAreListed()
    {
        QTemporaryDir dir;
        // QVERIFY leaves the function it stands in, which here is the lambda. A failed write is
        // recorded as a failure, but the test itself carries on with the next file.
        const auto write = [&](const char *name, const QByteArray &text) { QVERIFY(WriteTestFile(dir.filePath(QLatin1StringView(name)), text)); };
        write("b.ini", profileHeader("SortIndex=5\r\nDisplayName=Bee\r\n"));
        // Without a SortIndex the profile counts as -1, which places it between c.ini (-3) and
        // b.ini (5). The missing FontColor has to come out as ProfileNoColor.
        write("a.ini", profileHeader("BgColor=$FF0000\r\n"));
        write("c.ini", profileHeader("SortIndex=-3\r\n"));
        write("other.ini", "[MAIN]\r\nAppName=Other\r\nAppVer=1.3\r\n");
        write("old.ini", "[MAIN]\r\nAppName=kavrin\r\nAppVer=1.2\r\n");
        // The last session's file, the file with another extension and the one in the subfolder
        // are passed over silently: they appear neither in the list nor in `notListed`.
        write("__Last.ini", profileHeader());
        write("notes.txt", profileHeader());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        write("sub/d.ini", profileHeader());

        QStringList notListed;
        const QList<TProfileInfo> profiles = GetProfiles(dir.path(), dir.filePath(QStringLiteral("__Last.ini")), &notListed);
        // Rejected files are named in the order of their names, not in the order they were
        // written, each with the AppName and AppVer found in it.
        QCOMPARE(notListed, QStringList({dir.filePath(QStringLiteral("old.ini")) + ": AppName=kavrin, AppVer=1.2",
                                         dir.filePath(QStringLiteral("other.ini")) + ": AppName=Other, AppVer=1.3"}));
        QStringList names;
        for (const TProfileInfo &profile : profiles)
            names << profile.ShortFileName + QLatin1Char(':') + profile.DisplayName;
        // A profile without a DisplayName shows its file name without the extension, as in
        // "c.ini:c"; b.ini shows its own name "Bee".
        QCOMPARE(names, QStringList({"c.ini:c", "a.ini:a", "b.ini:Bee"}));
        QCOMPARE(profiles.at(1).SortIndex, -1.0);
        QCOMPARE(profiles.at(1).BgColor, TColor(0xFF0000));
        QCOMPARE(profiles.at(1).FontColor, ProfileNoColor);
        QList<TProfileInfo> missing;
        // A file that does not exist makes AP_AddProfile return false and leaves the list as it
        // was.
        QVERIFY(!AP_AddProfile(dir.filePath(QStringLiteral("none.ini")), missing));
        QVERIFY(missing.isEmpty());
    }

    void anUnreadableProfileIsLeftOut()
    {
        QTemporaryDir dir;
        QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("a.ini")), profileHeader()));
        const QString locked = dir.filePath(QStringLiteral("b.ini"));
        QVERIFY(WriteTestFile(locked, profileHeader()));
        // Write permission alone stays, so the file is still found in the folder but cannot be
        // opened for reading. This has to come after the content is written.
        QVERIFY(QFile::setPermissions(locked, QFile::WriteOwner));
        const FilePermissionsEnforced enforced;
        // Where permission bits do not bind the process, as for root on Unix, b.ini would be read
        // like any other file and the expectations below would not hold, so the test is skipped.
        if (!enforced.active())
            QSKIP("file permissions cannot be enforced here");
        QStringList notListed;
        const QList<TProfileInfo> profiles = GetProfiles(dir.path(), QString(), &notListed);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles.first().ShortFileName, QStringLiteral("a.ini"));
        QCOMPARE(notListed.size(), 1);
        // The report starts with the path and a colon, and the path has to occur again directly
        // before a quotation mark, inside the reason given after the colon.
        QVERIFY2(notListed.first().startsWith(locked + QStringLiteral(": ")) && notListed.first().contains(locked + u'"'),
                 qPrintable(notListed.first()));
    }

    void shippedProfilesAreListedInOrderWithTheirColours()
    {
        const QList<TProfileInfo> profiles = GetProfiles(shippedProfiles(), QString());
        QCOMPARE(profiles.size(), 4);
        QStringList files;
        for (const TProfileInfo &profile : profiles)
            files << profile.ShortFileName;
        QCOMPARE(files, QStringList({"web.ini", "highquality.ini", "smallsize.ini", "audioonly.ini"}));
        // The index is the position in the combo box: two fixed entries come first, so profile 0
        // stands at 2 and profile 2 at 4. The text argument is empty because the text comes from
        // the profile's display name, which may hold a line break.
        QCOMPARE(ProfileEntryLook(2, {}, &profiles.at(0), QStringLiteral("Windows"), clBlack, false),
                 (TProfileEntryLook{QStringLiteral("Web 480p\nfor web pages and streaming"), TColor(0x7A4A1E), clWhite, false, true}));
        // The small-size profile carries colour marks in its name instead.
        QCOMPARE(ProfileEntryLook(4, {}, &profiles.at(2), QStringLiteral("Windows"), clBlack, false),
                 (TProfileEntryLook{QStringLiteral("Small size\n640 x 360, 400 kbit/s"), RGBToColor(150, 80, 0), clWhite, false, true}));

        // The lambda returns a value, so QVERIFY and QCOMPARE, which leave with a plain return,
        // cannot be used in it. Trouble is printed as a warning and answered with untouched
        // TEncoderSettings, which the comparisons below then receive.
        const auto load = [](const QString &name) {
            const TVypMemIniFile ini(shippedProfiles() + QLatin1Char('/') + name);
            // The built-in list is passed along so that a shipped profile naming a resolution
            // outside it counts as refused.
            const QStringList entries = ResolutionEntries(BuiltInResolutionLines());
            const TProfileReading reading = ReadProfile(ini, DefaultEncoderSettings(EnglishAutoText), EnglishAutoText, &entries);
            if (!reading.HasSettings || !reading.Refused.isEmpty())
                qWarning() << name << "refuses" << reading.Refused;
            return reading.HasSettings && reading.Refused.isEmpty() ? reading.Settings : TEncoderSettings{};
        };
        const TEncoderSettings web = load(QStringLiteral("web.ini"));
        QCOMPARE(web.VideoBitrate, QStringLiteral("1000"));
        // The enumerators are cast to int because QCOMPARE wants the same type on both sides and
        // the settings keep these choices as int.
        QCOMPARE(web.Resolution, int(rcCustom));
        QCOMPARE(web.ResWidth, 854);
        const TEncoderSettings high = load(QStringLiteral("highquality.ini"));
        QVERIFY(high.Video2Pass);
        QVERIFY(!high.AudioBitrateMode);
        const TEncoderSettings small = load(QStringLiteral("smallsize.ini"));
        QCOMPARE(small.AudioChannels, QStringLiteral("1 - Mono"));
        const TEncoderSettings audio = load(QStringLiteral("audioonly.ini"));
        QCOMPARE(audio.VideoCodec, int(ccDontCopy));
        QCOMPARE(audio.AudioCodec, int(ccConvert));
    }

    void entryLooks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<uint>("windowText");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("textColor");
        QTest::addColumn<bool>("bold");
        // Expected background for an unselected entry in the "Windows" style when no usable colour
        // mark is given; `light` is the text colour expected in the dark styles.
        const uint grey91 = RGBToColor(91, 91, 91).value();
        const uint light = RGBToColor(220, 220, 220).value();
        // The window text colour 0x123456 appears nowhere else in the table, so a result that
        // contains it must have been taken from the window. Only the Luna row expects that.
        QTest::newRow("last session") << 0 << "The last session settings" << "Windows" << false << 0x123456u << "The last session settings"
                                      << grey91 << 0xFFFFFFu << false;
        QTest::newRow("defaults bold") << 1 << "Encoder default settings" << "Windows" << false << 0x123456u << "Encoder default settings"
                                       << grey91 << 0xFFFFFFu << true;
        // A mark is cut out of the text and what remains is trimmed: "Web 480p [clb=000,064,128]"
        // shows as "Web 480p" on RGB 0, 64, 128. clb sets the background and clf the text colour;
        // the one not given comes from the style.
        QTest::newRow("background mark") << 0 << "Web 480p [clb=000,064,128]" << "Windows" << false << 0x123456u << "Web 480p"
                                         << RGBToColor(0, 64, 128).value() << 0xFFFFFFu << false;
        QTest::newRow("text mark only") << 0 << " Mono [clf=255,000,000] " << "Windows" << false << 0x123456u << "Mono" << grey91
                                        << RGBToColor(255, 0, 0).value() << false;
        // 1x0 is not a number, so the mark gives no colour and the style's grey stays, but the
        // mark is still removed from the text.
        QTest::newRow("broken mark") << 0 << "Odd [clb=1x0,064,128]" << "Windows" << false << 0x123456u << "Odd" << grey91 << 0xFFFFFFu
                                     << false;
        QTest::newRow("carbon") << 0 << "x" << "Carbon" << false << 0x123456u << "x" << ColorSetPercentBrightness(RGBToColor(25, 25, 25), 10, false).value()
                                << light << false;
        QTest::newRow("luna") << 0 << "x" << "Luna Mod" << false << 0x123456u << "x" << 0xFFFFFFu << 0x123456u << false;
        // The background is white here, so the light window text 0xE6E6E6 would hardly show; black
        // is expected in its place. In the Luna row the darker 0x123456 is kept.
        QTest::newRow("silver, light text") << 0 << "x" << "Silver" << false << 0xE6E6E6u << "x" << 0xFFFFFFu << 0u << false;
        QTest::newRow("selected") << 0 << "x" << "Windows" << true << 0x123456u << "x" << 0xCDA836u << 0xFFFFFFu << false;
        // The style shows through a selection as well: the usual selection colour 0xCDA836 is
        // expected with its brightness changed by 26.
        QTest::newRow("selected cobalt") << 0 << "x" << "Cobalt XEMedia" << true << 0x123456u << "x"
                                         << ColorSetPercentBrightness(TColor(0xCDA836), 26, false).value() << 0xFFFFFFu << false;
        // The style is recognised by part of its name and regardless of case, just as "Luna Mod"
        // and "Cobalt XEMedia" are above.
        QTest::newRow("charcoal name") << 0 << "x" << "CHARCOAL DARK SLATE" << false << 0x123456u << "x"
                                       << ColorSetPercentBrightness(RGBToColor(35, 35, 35), 10, false).value() << light << false;
    }

    void entryLooks()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, style);
        QFETCH(bool, selected);
        QFETCH(uint, windowText);
        QFETCH(QString, shown);
        QFETCH(uint, background);
        QFETCH(uint, textColor);
        QFETCH(bool, bold);
        // The null profile makes the entry take its text from the argument and its colours from
        // marks, style and selection.
        const TProfileEntryLook look = ProfileEntryLook(index, text, nullptr, style, TColor(windowText), selected);
        QCOMPARE(look.Text, shown);
        QCOMPARE(look.Background, TColor(background));
        QCOMPARE(look.TextColor, TColor(textColor));
        QCOMPARE(look.Bold, bold);
    }

    void profileColoursWinUnlessBothAreWhite()
    {
        TProfileInfo profile;
        profile.DisplayName = QStringLiteral("Film [clb=000,064,128]");
        profile.BgColor = ProfileNoColor;
        profile.FontColor = ProfileNoColor;
        // With neither colour set in the profile, the mark in its name decides the background.
        QCOMPARE(ProfileEntryLook(2, {}, &profile, {}, clBlack, false).Background, RGBToColor(0, 64, 128));
        // One colour is enough to make the profile's own pair count. The background then is the
        // profile's ProfileNoColor and not the 0, 64, 128 of the mark, yet the mark is still cut
        // from the shown text.
        profile.FontColor = TColor(0x0000FF);
        const TProfileEntryLook look = ProfileEntryLook(2, {}, &profile, {}, clBlack, false);
        QCOMPARE(look.Background, ProfileNoColor);
        QCOMPARE(look.TextColor, TColor(0x0000FF));
        QCOMPARE(look.Text, QStringLiteral("Film"));
    }

    void windowLoadsAndSavesProfiles()
    {
        QTemporaryDir dir;
        // Both paths have to be set before GetProfiles runs, which fills the combo box from this
        // folder. The steps of this test build on each other: later counts and positions rely on
        // the files saved earlier.
        AppParams.ProfilesDir = dir.filePath(QStringLiteral("profiles"));
        AppParams.LastProfileFile = AppParams.ProfilesDir + QStringLiteral("/__Last.ini");
        QVERIFY(QDir().mkpath(AppParams.ProfilesDir));
        for (const char *name : {"web.ini", "highquality.ini", "smallsize.ini"})
            QVERIFY(QFile::copy(shippedProfiles() + QLatin1Char('/') + QLatin1StringView(name),
                                AppParams.ProfilesDir + QLatin1Char('/') + QLatin1StringView(name)));
        // The order of these three matters: locals are destroyed in reverse, so the profiles go
        // before the panels they refer to, and both go before the window.
        QWidget window;
        TEncoderPanels panels(&window);
        TProfiles profiles(&window, panels);
        profiles.GetProfiles();
        // Two fixed entries, the last session and the defaults, plus the three copied profiles.
        QCOMPARE(profiles.ComboBox()->count(), 5);
        QCOMPARE(profiles.ComboBox()->itemText(1), QStringLiteral("Encoder default settings"));

        // A new profile in the folder is numbered after the three listed ones and selected.
        profiles.SaveUserProfile(AppParams.ProfilesDir + QStringLiteral("/mine.ini"));
        const TVypMemIniFile saved(AppParams.ProfilesDir + QStringLiteral("/mine.ini"));
        QCOMPARE(saved.ReadString(QStringLiteral("MAIN"), QStringLiteral("SortIndex"), {}), QStringLiteral("-997"));
        QCOMPARE(saved.ReadString(QStringLiteral("MAIN"), QStringLiteral("Type"), {}), QStringLiteral("user"));
        QCOMPARE(profiles.ComboBox()->count(), 6);
        // Position 2 is the first one after the fixed entries: -997 sorts ahead of the three
        // copied profiles, which move down by one.
        QCOMPARE(profiles.ComboBox()->currentIndex(), 2);
        // Saving elsewhere leaves the list alone.
        profiles.SaveUserProfile(dir.filePath(QStringLiteral("elsewhere.ini")));
        QCOMPARE(profiles.ComboBox()->count(), 6);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere.ini"))));

        // A bit rate the list lacks becomes its item 1.
        const QString odd = dir.filePath(QStringLiteral("odd.ini"));
        QVERIFY(WriteTestFile(odd, profileHeader("[VIDEO]\r\nVideoBitrate=777\r\n[AUDIO]\r\nAudioSampling=\r\n")));
        // Moves the sampling rate away from item 0 first; otherwise the check that the empty
        // AudioSampling leads back to item 0 would pass without the load doing anything.
        panels.cbAudioSampling->setCurrentIndex(2);
        // LoadProfile returns the text of the problem, and an empty string when every value could
        // be used.
        QCOMPARE(profiles.LoadProfile(odd), QString());
        QCOMPARE(panels.cbVideoBitrate->itemText(1), QStringLiteral("777"));
        QCOMPARE(panels.cbVideoBitrate->currentIndex(), 1);
        QCOMPARE(panels.cbAudioSampling->currentIndex(), 0);

        // Choosing an entry applies it at once.
        profiles.ComboBox()->setCurrentIndex(3); // the web profile: listed after mine.ini (-997)
        // The handler takes no argument and works from the entry that is current in the combo box,
        // so the index has to be set before the call.
        profiles.cbProfileChange();
        QCOMPARE(panels.cbVideoBitrate->currentText(), QStringLiteral("1000"));
        QCOMPARE(panels.udResWidth->value(), 854);
        profiles.ComboBox()->setCurrentIndex(1);
        profiles.cbProfileChange();
        QCOMPARE(panels.Settings(), DefaultEncoderSettings(EnglishAutoText, panels.Settings()));
        QCOMPARE(profiles.ComboBox()->currentIndex(), 1);

        // The last session's profile round-trips through the window's controls.
        panels.chVideo2Pass->setChecked(true);
        profiles.SaveProfile(AppParams.LastProfileFile, ProfileTypeLast, QString());
        const TEncoderSettings before = panels.Settings();
        // Puts the controls back to the defaults between saving and loading. Without this step
        // they would still show the saved values and the comparison with `before` would prove
        // nothing.
        profiles.actSetDefaultEncoderSettingsExecute();
        profiles.ComboBox()->setCurrentIndex(0);
        profiles.cbProfileChange();
        QCOMPARE(panels.Settings(), before);
        profiles.GetProfiles();
        QCOMPARE(profiles.ComboBox()->count(), 6); // __Last.ini is never listed
    }

    // A profile that cannot be used as it is says so, naming its file and the values it refused;
    // the values that are valid are taken. A file without any setting changes nothing.
    void windowSaysWhatAProfileCannotGive()
    {
        QTemporaryDir dir;
        AppParams.ProfilesDir = dir.filePath(QStringLiteral("profiles"));
        AppParams.LastProfileFile = AppParams.ProfilesDir + QStringLiteral("/__Last.ini");
        QVERIFY(QDir().mkpath(AppParams.ProfilesDir));
        QWidget window;
        TEncoderPanels panels(&window);
        // The window's list holds a single size, which is what makes Resolution=Nowhere a refused
        // value below.
        panels.SetResolutionItems(EnglishAutoText, QStringLiteral("Custom"), {QStringLiteral("640 x 480")});
        TProfiles profiles(&window, panels);
        // Stands in for the dialogs and message boxes: it records each request in `calls` and
        // answers file dialogs from `fileAnswers`, so nothing waits for a user.
        FakePlatformServices platform;

        const QString wrong = dir.filePath(QStringLiteral("wrong.ini"));
        // There is no [MAIN] section here. AppName and AppVer decide whether a file is listed, but
        // a file loaded by its path is read without them.
        QVERIFY(WriteTestFile(wrong, "[VIDEO]\r\nVideoCodec=99\r\nVideoBitrate=1500\r\nResolution=Nowhere\r\n"
                                     "[AUDIO]\r\nAudioBitrate=xyz\r\nVolume=150\r\n"));
        panels.cbVideoCodec->setCurrentIndex(ccDontCopy);
        const QString problem = profiles.LoadProfile(wrong);
        QVERIFY2(problem.contains(wrong), qPrintable(problem));
        // The refused lines close the message, one per line and as they stand in the file. The
        // valid VideoBitrate and Volume lines are not among them and show up in the controls
        // instead.
        QVERIFY2(problem.endsWith(QStringLiteral("VideoCodec=99\nResolution=Nowhere\nAudioBitrate=xyz")), qPrintable(problem));
        QCOMPARE(panels.cbVideoBitrate->currentText(), QStringLiteral("1500"));
        QCOMPARE(panels.tbAudioVolume->value(), 150);

        const QString garbage = dir.filePath(QStringLiteral("garbage.ini"));
        // The length is given because the data contains zero bytes: without it the array would end
        // at the first one, after 8 of the 20 bytes.
        QVERIFY(WriteTestFile(garbage, QByteArray("\x89PNG\r\n\x1a\n\0\0garbage=\xff\xfe", 20)));
        const TEncoderSettings before = panels.Settings();
        platform.fileAnswers = {garbage};
        profiles.actLoadProfileExecute();
        QCOMPARE(panels.Settings(), before);
        // One call is the file dialog that returned the path, the other the warning about the
        // file.
        QCOMPARE(platform.calls.size(), 2);
        const FakePlatformServices::Call &box = platform.calls.last();
        QCOMPARE(box.kind, QStringLiteral("messageBox"));
        QCOMPARE(box.caption, QStringLiteral("Kavrin"));
        QVERIFY(box.flags & MB_ICONWARNING);
        QCOMPARE(box.text, QStringLiteral("The file \"%1\" holds no encoder settings: nothing was loaded.").arg(garbage));

        // The list leaves out what is not a profile of this program, and names it once.
        QVERIFY(WriteTestFile(AppParams.ProfilesDir + QStringLiteral("/other.ini"), "[MAIN]\r\nAppName=Other\r\n"));
        profiles.GetProfiles();
        QCOMPARE(platform.calls.size(), 2); // the window is not shown yet
        // The file has no AppVer line, so the report shows the name with nothing after the equals
        // sign.
        QCOMPARE(profiles.NotListed(),
                 QStringList{AppParams.ProfilesDir + QStringLiteral("/other.ini: AppName=Other, AppVer=")});
        // An explicit call shows the box even while the window is hidden; GetProfiles had only
        // gathered the names.
        profiles.ReportNotListed();
        QCOMPARE(platform.calls.size(), 3);
        QVERIFY2(platform.calls.last().text.startsWith(QStringLiteral(
                     "These files of the profiles folder are not listed (a profile holds AppName=Kavrin, AppVer=1.3):")),
                 qPrintable(platform.calls.last().text));
        QVERIFY(platform.calls.last().text.endsWith(profiles.NotListed().first()));
        // From here on GetProfiles may report by itself. The count stays at 3 because other.ini
        // has been named already, and a second ReportNotListed adds nothing either.
        window.show();
        profiles.GetProfiles();
        profiles.ReportNotListed();
        QCOMPARE(platform.calls.size(), 3);
        // A file not named before makes GetProfiles show a box at once, now that the window is
        // visible. NotListed still holds both files, the one reported earlier and the new one.
        QVERIFY(WriteTestFile(AppParams.ProfilesDir + QStringLiteral("/old.ini"), profileHeader().replace("1.3", "1.2")));
        profiles.GetProfiles();
        QCOMPARE(platform.calls.size(), 4);
        QCOMPARE(profiles.NotListed().size(), 2);
    }

    void profileCommandsAskTheFileDialogs_data()
    {
        QTest::addColumn<QString>("languageFilter");
        QTest::addColumn<QString>("dialogFilter");
        // A filter text that names the pattern is used unchanged; one without it gets " (*.ini)"
        // added, as the second row shows.
        QTest::newRow("text naming its pattern") << "Profile files (*.ini)" << "Profile files (*.ini)";
        QTest::newRow("text alone") << "Profildateien" << "Profildateien (*.ini)";
    }

    // "Load encoder settings..." and "Save encoder settings..." ask the program's file dialogs,
    // opened in the profiles folder and offering the profiles whatever the language's filter text
    // says; a cancelled dialog changes nothing.
    void profileCommandsAskTheFileDialogs()
    {
        QFETCH(QString, languageFilter);
        QFETCH(QString, dialogFilter);
        AppStrings = std::make_unique<TAppStrings>();
        // QFETCH aside, each failed check returns from the slot early; the guard drops the
        // replaced strings on that way out too, so they do not leak into the next row or test.
        const auto englishAgain = qScopeGuard([] { AppStrings.reset(); });
        AppStrings->Main.dlgOpenProfile_Filter = languageFilter;
        AppStrings->Main.dlgSaveProfile_Filter = languageFilter;
        QTemporaryDir dir;
        AppParams.ProfilesDir = dir.filePath(QStringLiteral("profiles"));
        AppParams.LastProfileFile = AppParams.ProfilesDir + QStringLiteral("/__Last.ini");
        QVERIFY(QDir().mkpath(AppParams.ProfilesDir));
        QWidget window;
        TEncoderPanels panels(&window);
        TProfiles profiles(&window, panels);
        profiles.GetProfiles();
        FakePlatformServices platform;
        const QString saved = AppParams.ProfilesDir + QStringLiteral("/two pass.ini");
        // Used up in order: the save gets the path, the first load an empty name, which is what a
        // cancelled dialog returns, and the second load the path again.
        platform.fileAnswers = {saved, QString(), saved};

        panels.chVideo2Pass->setChecked(true);
        profiles.actSaveProfileExecute();
        QVERIFY(QFileInfo::exists(saved));
        // The folder was empty, so the list had its two fixed entries; the saved profile is the
        // third and is selected at position 2.
        QCOMPARE(profiles.ComboBox()->count(), 3);
        QCOMPARE(profiles.ComboBox()->currentIndex(), 2);

        // Now the box differs from the saved profile. It has to stay unchecked after the cancelled
        // load and become checked after the real one.
        panels.chVideo2Pass->setChecked(false);
        profiles.actLoadProfileExecute(); // cancelled
        QVERIFY(!panels.chVideo2Pass->isChecked());
        profiles.actLoadProfileExecute();
        QVERIFY(panels.chVideo2Pass->isChecked());

        // Three calls for three commands: neither saving, cancelling nor loading brought up a
        // message box.
        QCOMPARE(platform.calls.size(), 3);
        const QStringList kinds{"saveFileName", "openFileName", "openFileName"};
        for (int i = 0; i < platform.calls.size(); ++i) {
            QCOMPARE(platform.calls.at(i).kind, kinds.at(i));
            QCOMPARE(platform.calls.at(i).text, AppParams.ProfilesDir);
            QCOMPARE(platform.calls.at(i).caption, dialogFilter);
            QCOMPARE(platform.calls.at(i).owner, &window);
        }
    }
};

// QTEST_MAIN creates the application object before the slots run, which the widgets in the window
// tests require. The moc file has to be included below because the Q_OBJECT class is defined in
// this source and not in a header.
QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
