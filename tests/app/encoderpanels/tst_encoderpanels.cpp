/*
 * Tests the encoder settings column by driving TEncoderPanels objects directly, without showing
 * them, and by calling the free functions that compute enabling states, list items, colours and
 * texts. Qt Test fills a table through a slot ending in _data and then runs the slot of the same
 * name once for each row. The tests build their own panels, so no control state passes from one to
 * the next. The application palette and BrowseStartFolder do outlive a test. Clicks that would
 * open a dialog, a message or a file go to a FakePlatformServices, which hands back prepared
 * answers and records the calls for comparison.
 */
#include "app/encoderpanels/encoderpanels.h"
#include "app/settings/encodersettings.h"
#include "base/browseforfolder.h"
#include "base/colors.h"
#include "base/exceptions.h"
#include "base/winsystem.h"
#include "components/vycolumncombobox.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vyptextlayout.h"
#include "core/stylecolors.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/fiforeleaser.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

// The settings and the expected control states travel through data tables as columns, and
// addColumn and QFETCH identify a column by its Qt metatype.
Q_DECLARE_METATYPE(TEncoderSettings)
Q_DECLARE_METATYPE(TEncoderControlStates)

// The settings column: its round trip through the plain settings value, the enabling rules, the
// stream lists and the small texts that follow the controls.
class TestEncoderPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name, so a test and its _data slot have to be renamed together.
    // Without its table a test runs once with no row, and its first QFETCH fails.
    void enablingRules_data();
    void enablingRules();
    void settingsRoundTrip();
    void defaultsKeepTheOutputPanel();
    void designedLook();
    void codecSwitchDisablesControls();
    void streamLists();
    void streamChoiceFallsBackToAuto();
    void audioQualityColours_data();
    void audioQualityColours();
    void disabledBoxesFollowThePalette();
    void audioQualityListTakesTheStyle_data();
    void audioQualityListTakesTheStyle();
    void volumeAndValueTexts_data();
    void volumeAndValueTexts();
    void outputPanelTexts_data();
    void outputPanelTexts();
    void fileNameAffixLists_data();
    void fileNameAffixLists();
    void dataListsThatCannotBeRead_data();
    void dataListsThatCannotBeRead();
    void fileNameAffixBoxes();
    void infoButtons_data();
    void infoButtons();
    void ffmpegHelpIsWrittenOnce();
    void outputPanelCaption_data();
    void outputPanelCaption();
    void browseOutDir_data();
    void browseOutDir();
    void languageKeepsTypedValues_data();
    void languageKeepsTypedValues();
    void languageKeepsChosenItems_data();
    void languageKeepsChosenItems();
};

// Builds the expected states by copying a baseline and changing just the flags a row is about, so
// a new flag needs a look at the baseline first.
void TestEncoderPanels::enablingRules_data()
{
    // QFETCH finds a column by this name, and the values streamed into a row must follow the order
    // in which the columns are added.
    QTest::addColumn<TEncoderSettings>("settings");
    QTest::addColumn<TEncoderControlStates>("expected");

    // Baseline for default settings, where both streams are converted. Flags not named here, such
    // as CustomSize, TimeEnd or OutDir, stay at their default, and the rows below rely on that.
    TEncoderControlStates convertAll;
    convertAll.VideoOptions = convertAll.VideoStream = convertAll.Filters = true;
    convertAll.AudioModes = convertAll.AudioBitrate = convertAll.AudioOptions = convertAll.AudioTrack = true;
    QTest::newRow("defaults") << TEncoderSettings{} << convertAll;

    // Brightness, Rotate and the custom size are switched on although the video is copied. The
    // expected states leave their flags unset, so a checked filter must not enable its slider
    // while the filters as a whole are off.
    TEncoderSettings copyVideo;
    copyVideo.VideoCodec = ccCopy;
    copyVideo.Brightness = copyVideo.Rotate = true;
    copyVideo.Resolution = rcCustom;
    TEncoderControlStates copyVideoStates = convertAll;
    copyVideoStates.VideoOptions = copyVideoStates.Filters = false;
    QTest::newRow("video copied: no video option or filter, stream list kept") << copyVideo << copyVideoStates;

    // Starts from the states for copied video: dropping the stream takes away the same controls
    // and the stream list as well.
    TEncoderSettings noVideo;
    noVideo.VideoCodec = ccDontCopy;
    TEncoderControlStates noVideoStates = copyVideoStates;
    noVideoStates.VideoStream = false;
    QTest::newRow("no video: stream list off too") << noVideo << noVideoStates;

    // The four checked filters each bring their own flag, and rcCustom brings the size fields. The
    // baseline is otherwise unchanged.
    TEncoderSettings filters;
    filters.ConvertColors = filters.Brightness = filters.Saturation = filters.Rotate = true;
    filters.Resolution = rcCustom;
    TEncoderControlStates filterStates = convertAll;
    filterStates.ConvertColors = filterStates.Brightness = filterStates.Saturation = filterStates.Rotate = true;
    filterStates.CustomSize = true;
    QTest::newRow("checked filters and custom size") << filters << filterStates;

    // A preset from the resolution list expects exactly the default states, which ties CustomSize
    // to rcCustom and not to any choice other than Auto.
    TEncoderSettings listSize;
    listSize.Resolution = rcFirstListEntry;
    QTest::newRow("a listed size is not the custom one") << listSize << convertAll;

    // Bit rate and quality exclude each other: leaving bit rate mode turns one flag off and the
    // other on, while the mode buttons stay usable.
    TEncoderSettings quality;
    quality.AudioBitrateMode = false;
    TEncoderControlStates qualityStates = convertAll;
    qualityStates.AudioBitrate = false;
    qualityStates.AudioQuality = true;
    QTest::newRow("audio quality mode") << quality << qualityStates;

    // Quality mode is chosen here too, yet AudioQuality stays off in the expected states, because
    // the codec choice outranks the mode.
    TEncoderSettings copyAudio;
    copyAudio.AudioCodec = ccCopy;
    copyAudio.AudioBitrateMode = false;
    TEncoderControlStates copyAudioStates = convertAll;
    copyAudioStates.AudioModes = copyAudioStates.AudioBitrate = copyAudioStates.AudioOptions = false;
    QTest::newRow("audio copied: track list kept") << copyAudio << copyAudioStates;

    TEncoderSettings noAudio;
    noAudio.AudioCodec = ccDontCopy;
    TEncoderControlStates noAudioStates = copyAudioStates;
    noAudioStates.AudioTrack = false;
    QTest::newRow("no audio: track list off") << noAudio << noAudioStates;

    // TimeStart is left unchecked, so the end time is shown to be enabled independently of the
    // start time.
    TEncoderSettings range;
    range.TimeEnd = true;
    range.OutDirMode = odCustom;
    TEncoderControlStates rangeStates = convertAll;
    rangeStates.TimeEnd = rangeStates.OutDir = true;
    QTest::newRow("end time and custom output folder") << range << rangeStates;
}

void TestEncoderPanels::enablingRules()
{
    QFETCH(TEncoderSettings, settings);
    QFETCH(TEncoderControlStates, expected);
    // The rules are checked on plain settings without any control. codecSwitchDisablesControls
    // checks that the widgets follow them.
    QCOMPARE(EncoderControlStates(settings), expected);
}

// Every field but the stream and track choices and the resolution entry differs from its default: a
// control that drops a value shows up as a difference.
void TestEncoderPanels::settingsRoundTrip()
{
    TEncoderPanels panels;
    TEncoderSettings s;
    // Copying the video and dropping the audio disables most of the controls filled below. Their
    // values are still expected back, so a disabled control must keep what it holds.
    s.VideoCodec = ccCopy;
    s.VideoBitrate = QStringLiteral("1234"); // typed, not in the list
    s.VideoFPS = QStringLiteral("29.97");
    s.VideoAspect = QStringLiteral("16:9");
    s.Video2Pass = true;
    s.GOPSize = QStringLiteral("250");
    s.Interlacing = icDeinterlace;
    s.ConvertColors = true;
    s.ColorConversion = ccSepia;
    s.Brightness = true;
    // The slider counts in tenths: -15 stands for -1.5, as the label text in
    // codecSwitchDisablesControls shows. A negative position also covers the side below zero.
    s.BrightnessPos = -15;
    s.Saturation = true;
    s.SaturationPos = 25;
    s.FlipHorizontal = s.FlipVertical = s.Negative = s.Rotate = true;
    s.RotateAngle = QStringLiteral("90");
    s.CropTop = 8;
    s.CropBottom = 16;
    s.CropLeft = 24;
    s.CropRight = 4999;
    s.Resolution = rcCustom;
    s.ResWidth = 1280;
    s.ResHeight = 720;
    s.AudioCodec = ccDontCopy;
    // Both the bit rate and the quality item are set, although the mode uses one of them. The
    // unused one has to survive as well, or switching the mode back would lose it.
    s.AudioBitrateMode = false;
    s.AudioBitrate = QStringLiteral("192");
    s.AudioQualityItem = 11;
    s.AudioSampling = QStringLiteral("22050");
    s.AudioChannels = QStringLiteral("2 - Stereo");
    s.AudioVolume = 250;
    s.TimeStart = true;
    // Four different numbers, so that two fields swapped between the value and the controls would
    // show up as a difference.
    s.TimeStartOffset = {1, 2, 3, 456};
    s.TimeEnd = true;
    s.TimeEndOffset = {10, 60, 60, 999};
    s.AfterConversion = 2;
    // The line break has to come back unchanged, so the parameters need a control that holds
    // several lines.
    s.Params = QStringLiteral("-threads 2\n-map_metadata -1");
    s.OutDirMode = odCustom;
    s.OutDir = QStringLiteral("/films/out put");
    s.OutputExists = oeSkip;
    // The blank at the end of the prefix and the one at the start of the suffix are part of the
    // file name. Trimming either box would break the comparison.
    s.OutputFilePrefix = QStringLiteral("<TIMESTAMP> - ");
    s.OutputFileSuffix = QStringLiteral(" (ogv)");
    s.SaveHtml = s.KeepDates = true;
    panels.SetSettings(s);
    QCOMPARE(panels.Settings(), s);
}

// Changes one encoder setting and two output settings, resets the panels, and compares the outcome
// with DefaultEncoderSettings, which is given the settings from before the reset.
void TestEncoderPanels::defaultsKeepTheOutputPanel()
{
    TEncoderPanels panels;
    // Freshly built controls must read back as a default-constructed settings value. A changed
    // default therefore has to be changed both in the struct and in the controls.
    QCOMPARE(panels.Settings(), TEncoderSettings{});
    TEncoderSettings s;
    s.VideoCodec = ccCopy;
    s.OutDirMode = odDesktop;
    s.OutputFilePrefix = QStringLiteral("x-");
    panels.SetSettings(s);
    // The argument is the word for the automatic choice. It ends up as the first item of the
    // lists, as the bit rate box shows below, and in the settings that are read back.
    panels.SetDefaultParams(QStringLiteral("Automatisch"));
    const TEncoderSettings reset = panels.Settings();
    QCOMPARE(reset, DefaultEncoderSettings(QStringLiteral("Automatisch"), s));
    QCOMPARE(panels.cbVideoBitrate->itemText(0), QStringLiteral("Automatisch"));
    // The texts that follow the controls must be renewed by the reset too: the caption showed the
    // copied stream before and has to name Theora again.
    QCOMPARE(panels.lblAudioVolume->text(), QStringLiteral("1.00x"));
    QCOMPARE(panels.fpVideo->RightCaption(), QStringLiteral("Theora"));
}

// Pins down fonts, sizes and grid options that the panels set on their components, so a changed
// component default cannot alter the look unnoticed.
void TestEncoderPanels::designedLook()
{
    TEncoderPanels panels;
    for (TVyNxFlipPanel *panel : {panels.fpVideo, panels.fpAudio, panels.fpAdditional, panels.fpOutput}) {
        QCOMPARE(panel->HeaderHeight(), 26);
        // The header font belongs to the panel itself. If it followed the parent, the name, size
        // and style checked below would change with the surrounding window.
        QCOMPARE(panel->ParentHeaderFont(), false);
        const TFont &header = panel->HeaderFont();
        QCOMPARE(header.Name(), QStringLiteral("Segoe UI"));
        QCOMPARE(header.Size(), -12);
        QCOMPARE(header.Style(), TFontStyles(fsBold));
        const TFont &right = panel->RightCaptionFont();
        QCOMPARE(right.Name(), QStringLiteral("Segoe UI"));
        QCOMPARE(right.Size(), -11);
        QCOMPARE(right.Style(), TFontStyles());
    }
    for (const TVyNxFlipPanel *panel : {panels.fpVideo, panels.fpAudio, panels.fpOutput})
        QVERIFY(panel->Expanded());
    // The additional panel starts collapsed, and its height then equals the header height of 26
    // checked above.
    QVERIFY(!panels.fpAdditional->Expanded());
    QCOMPARE(panels.fpAdditional->height(), 26);
    TVyColumnComboBox &quality = *panels.cbAudioQuality;
    for (int i = 0; i < quality.Columns().Count(); ++i)
        QCOMPARE(quality.Columns().Items(i).Alignment(), Qt::AlignHCenter);
    QVERIFY(quality.VerticalGridLinesVisible());
    QVERIFY(quality.VerticalGridLinesVisibleWhenSelected());
    QVERIFY(!quality.DrawFocus());
    QCOMPARE(quality.DropHeight(), 400);
    // With the parent's font switched off, the list keeps the font checked in the next two lines
    // wherever the panels are placed.
    QVERIFY(!quality.ParentFont());
    QCOMPARE(quality.Font().Name(), QStringLiteral("Segoe UI"));
    QCOMPARE(quality.Font().Size(), -11);
}

// Switches the controls as a user would and checks the enabled states right after each change. The
// panels must update within the change signal, since no event loop runs in between.
void TestEncoderPanels::codecSwitchDisablesControls()
{
    TEncoderPanels panels;
    // The codec constants double as list indexes in this box, so the order of its items and the
    // order of the constants must stay the same.
    panels.cbVideoCodec->setCurrentIndex(ccCopy);
    QVERIFY(!panels.cbVideoBitrate->isEnabled());
    QVERIFY(!panels.chVideo2Pass->isEnabled());
    QVERIFY(!panels.chBrightness->isEnabled());
    // The unit label beside a box is disabled along with it. Labels need their own handling, as
    // they are separate widgets.
    QVERIFY(!panels.lblVideoKbps->isEnabled());
    QVERIFY(panels.cbVideoStream->isEnabled());
    QCOMPARE(panels.fpVideo->RightCaption(), QStringLiteral("Copy original video stream"));
    panels.cbVideoCodec->setCurrentIndex(ccDontCopy);
    QVERIFY(!panels.cbVideoStream->isEnabled());

    // The box is checked while the video is dropped and the filters are disabled. Going back to
    // converting must then enable the slider from the check mark alone, with no new click.
    panels.chBrightness->setChecked(true);
    panels.cbVideoCodec->setCurrentIndex(ccConvert);
    QVERIFY(panels.tbBrightness->isEnabled());
    panels.tbBrightness->setValue(-15);
    // Position -15 is divided by ten and shown as -1.5. The decimal sign comes from the locale, so
    // the expected text is put together instead of being written out.
    QCOMPARE(panels.lblBrightnessValue->text(), QString(QStringLiteral("-1") + QLocale().decimalPoint() + QStringLiteral("5")));

    panels.rbAudioQuality->setChecked(true);
    // Quality mode turns off the bit rate's unit label, but the sampling rate applies in both
    // modes and its label stays enabled.
    QVERIFY(!panels.lblAudioKbps->isEnabled());
    QVERIFY(panels.lblAudioHz->isEnabled());
    panels.cbResolution->setCurrentIndex(rcCustom);
    QVERIFY(panels.lblResX->isEnabled());
    // Quality mode is still chosen here. Copying the audio keeps the track list usable and
    // disables the sampling rate, its unit and the volume text.
    panels.cbAudioCodec->setCurrentIndex(ccCopy);
    QVERIFY(panels.cbAudioTrackNo->isEnabled());
    QVERIFY(!panels.cbAudioSampling->isEnabled());
    QVERIFY(!panels.lblAudioHz->isEnabled());
    QVERIFY(!panels.lblAudioVolumeInfo->isEnabled());
    panels.cbAudioCodec->setCurrentIndex(ccDontCopy);
    QVERIFY(!panels.cbAudioTrackNo->isEnabled());
}

// Builds stream descriptions by hand and checks the list texts. Item 0 is the automatic choice, so
// the stream at array index 0 is listed as item 1 and carries the number 1.
void TestEncoderPanels::streamLists()
{
    TMainModuleStrings texts;
    texts.Auto = QStringLiteral("Auto");
    texts.FirstVideoStream = QStringLiteral("(first video stream)");
    texts.FirstAudioTrack = QStringLiteral("(first audio track)");
    texts.AudioChannels = QStringLiteral("Channels:");
    texts.AudioLanguage = QStringLiteral("Language:");
    texts.AudioLanguageUndefined = QStringLiteral("(undefined)");
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 2;
    // This stream has no bit rate set, and its text ends after the size. The second one has 800
    // and gains the part "800 kbit/s".
    info.VideoStreams[0].Codec = QStringLiteral("h264");
    info.VideoStreams[0].Width = 1920;
    info.VideoStreams[0].Height = 1080;
    info.VideoStreams[1].Codec = QStringLiteral("theora");
    info.VideoStreams[1].Width = 640;
    info.VideoStreams[1].Height = 360;
    info.VideoStreams[1].Bitrate = 800;
    QCOMPARE(VideoStreamItems(info, texts), QStringList({QStringLiteral("Auto (first video stream)"),
                                                         QStringLiteral("1: h264 - 1920 x 1080"),
                                                         QStringLiteral("2: theora - 640 x 360 - 800 kbit/s")}));
    info.NumberOfAudioStreams = 2;
    // When the codec text has a name in parentheses, that name is shown: "mp3 (MP3)" becomes
    // "MP3", while "vorbis" is listed as it stands.
    info.AudioStreams[0].Codec = QStringLiteral("mp3 (MP3)");
    info.AudioStreams[0].Bitrate = 128;
    info.AudioStreams[0].Channels = 2;
    // No bit rate is given here, so that part is left out. A missing language is treated
    // differently: the first track shows the text for undefined instead of dropping the part.
    info.AudioStreams[1].Codec = QStringLiteral("vorbis");
    info.AudioStreams[1].Channels = 6;
    info.AudioStreams[1].Language = QStringLiteral("eng");
    QCOMPARE(AudioTrackItems(info, texts),
             QStringList({QStringLiteral("Auto (first audio track)"),
                          QStringLiteral("1: MP3 - 128 kbit/s - Channels: 2 - Language: (undefined)"),
                          QStringLiteral("2: vorbis - Channels: 6 - Language: eng")}));
}

// Refilling the stream list keeps the chosen index as long as the new list still has it, and
// otherwise goes back to item 0.
void TestEncoderPanels::streamChoiceFallsBackToAuto()
{
    TEncoderPanels panels;
    TMainModuleStrings texts;
    TVideoFileInfo three;
    // Three streams and the automatic choice make four items, so index 3 is the last one, the
    // third stream.
    three.NumberOfVideoStreams = 3;
    panels.UpdateCbVideoStream(three, texts);
    panels.cbVideoStream->setCurrentIndex(3);
    // The same file again: clearing and refilling the box would lose the choice unless it is put
    // back.
    panels.UpdateCbVideoStream(three, texts);
    QCOMPARE(panels.cbVideoStream->currentIndex(), 3);
    TVideoFileInfo one;
    one.NumberOfVideoStreams = 1;
    panels.UpdateCbVideoStream(one, texts);
    // One stream leaves two items, 0 and 1. The old index 3 is gone, and the automatic choice
    // takes its place, not the nearest stream.
    QCOMPARE(panels.cbVideoStream->count(), 2);
    QCOMPARE(panels.cbVideoStream->currentIndex(), 0);
}

void TestEncoderPanels::audioQualityColours_data()
{
    // Column 0 is the option column, the one that gets a tint of its own. A line colour of clNone
    // leaves the grid line to the component.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("line");
    // Light: the highlight $D77800 paled by half tints the option column, once more by 80 % when
    // disabled; its line is that tint darkened by a tenth. Dark: the cell colour $1E1E1E paled by a
    // tenth, and the component's own line.
    QTest::newRow("light, other column") << false << 1 << false << true << 0x1E1E1Eu << clNone.value();
    // Worked for the first channel: 0xD7 is 215, halfway to 255 is 235 or 0xEB, and a tenth less
    // gives 212 or 0xD4 for the line.
    QTest::newRow("light, option column") << false << 0 << false << true << 0xEBBC80u << 0xD4AA74u;
    // Continues from the tint above: 235 moves 80 % of the remaining 20 towards 255, giving 251 or
    // 0xFB, and the line is a tenth darker at 226 or 0xE2.
    QTest::newRow("light, disabled") << false << 0 << false << false << 0xFBF2E6u << 0xE2DACFu;
    // 0x1E is 30, and a tenth of the 225 left to 255 adds 22, giving 52 or 0x34. The row is
    // disabled, yet the dark look does not pale it further.
    QTest::newRow("dark, option column") << true << 0 << false << false << 0x343434u << clNone.value();
    // A selected option cell takes its tint from the highlight and not from the cell colour. It
    // comes out a little paler than the plain highlight of the next row, so the column still
    // stands out.
    QTest::newRow("dark, selected") << true << 0 << true << true << 0xDF9231u << clNone.value();
    QTest::newRow("dark, other column selected") << true << 2 << true << true << 0xD77800u << clNone.value();
}

// Calls the colour functions with a look filled in by hand, so the result does not depend on the
// palette or style of the machine.
void TestEncoderPanels::audioQualityColours()
{
    QFETCH(bool, dark);
    QFETCH(int, column);
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(quint32, background);
    QFETCH(quint32, line);
    TAudioQualityLook look;
    look.CellColor = TColor(0x1E1E1E);
    look.Highlight = TColor(0xD77800);
    look.Dark = dark;
    QCOMPARE(AudioQualityCellBgColor(look, column, selected, enabled).value(), background);
    QCOMPARE(AudioQualityLineColor(look, column, selected, enabled).value(), line);
}

// Disabled boxes and the quality list take their colours from the palette: a dark palette gives a
// dark disabled box and a dark option column.
void TestEncoderPanels::disabledBoxesFollowThePalette()
{
    // The two-colour constructor takes the button colour first and the window colour second. Base
    // and text are set apart from them, so the check below can tell which colour a disabled box
    // uses.
    QPalette dark(QColor(53, 53, 56), QColor(45, 45, 48));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    // The palette belongs to the whole application, so the old one is kept to be set again at the
    // end.
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(dark);
    {
        // The panels live in an inner block: they are built after the dark palette is in place and
        // are gone before the old one returns.
        TEncoderPanels panels;
        panels.cbVideoCodec->setCurrentIndex(ccCopy);
        QVERIFY(!panels.cbVideoBitrate->isEnabled());
        // A disabled box shows the button colour as its background, not the base colour of 30, 30,
        // 30 that an enabled one has.
        QCOMPARE(panels.cbVideoBitrate->palette().color(QPalette::Disabled, QPalette::Base), QColor(53, 53, 56));
        // The handler is called as the list would call it for a cell in column 0. Starting from
        // clNone shows that the handler really supplies a colour.
        TColor background = clNone;
        TColor backgroundTo = clNone;
        panels.cbAudioQuality->OnGetCellBgColor(panels.cbAudioQuality, 0, 0, false, QString(), background, backgroundTo);
        QVERIFY2(TColorToQColor(background).lightness() < 128, qPrintable(TColorToQColor(background).name()));
    }
    QApplication::setPalette(previous);
}

void TestEncoderPanels::audioQualityListTakesTheStyle_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<quint32>("cell");   // the cells of the other columns
    QTest::addColumn<bool>("darkTint"); // the option column paled from the cell colour
    // Under the system look the palette's base colour (white here); a style's own cell colour
    // otherwise, also when the palette changes after the switch.
    QTest::newRow("system look") << "Windows" << 0xFFFFFFu << false;
    // The expected cell comes from the style's own colour set, although the palette's base colour
    // is white when the cells are read.
    QTest::newRow("dark style") << "Carbon" << 0x191919u << true;
    QTest::newRow("light style") << "Iceberg Classico" << 0xFFFFFFu << false;
}

// Applies a style, changes the palette twice and then asks the quality list for its cell colours,
// which shows whether a palette change overrides the style.
void TestEncoderPanels::audioQualityListTakesTheStyle()
{
    QFETCH(QString, styleName);
    QFETCH(quint32, cell);
    QFETCH(bool, darkTint);
    TAppColors sets;
    InitStyleColorSets(sets);
    // The system look gets a system colour instead of a fixed one. It stands for whatever base
    // colour the palette has, which is how this row follows the palette.
    sets[scsWindows][scCell] = clWindow;
    const QPalette previous = QApplication::palette();
    QPalette light = previous;
    // The base colour is set to white explicitly, since the palette of the machine running the
    // test may have another one.
    light.setColor(QPalette::Base, Qt::white);
    QApplication::setPalette(light);
    TEncoderPanels panels;
    panels.SetStyleColors(styleName, GetStyleColors(styleName, sets));
    QPalette changed = light;
    changed.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    // A palette change, told to the panels as a style switch tells every widget, shown or not.
    const auto switchPalette = [&panels](const QPalette &palette) {
        QApplication::setPalette(palette);
        // The event is sent straight to the panels and handled before sendEvent returns, so the
        // colours can be read directly afterwards.
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(&panels, &paletteChange);
    };
    // Goes to a dark base and back. A system colour remembered from the first change would be grey
    // now, and a style's colour replaced by the palette's would be white.
    switchPalette(changed);
    switchPalette(light);
    const auto cellColor = [&](int column) {
        TColor background = clNone;
        TColor backgroundTo = clNone;
        panels.cbAudioQuality->OnGetCellBgColor(panels.cbAudioQuality, 0, column, false, QString(), background, backgroundTo);
        // Resolves a system colour such as clWindow to its present value, so that all rows can be
        // compared as plain numbers.
        return ColorToRGB(background).value();
    };
    // Both colours are read while the test's palette is active, because system colours depend on
    // it. The comparisons come after the old palette is back, since a failing QCOMPARE leaves the
    // function at once.
    const quint32 otherColumn = cellColor(1);
    const quint32 optionColumn = cellColor(0);
    QApplication::setPalette(previous);
    QCOMPARE(otherColumn, cell);
    // White paled by a tenth is still white, so for the light rows this means that the option
    // column is not white and has a tint of its own.
    QCOMPARE(optionColumn == PaleColor(TColor(cell), 10).value(), darkTint);
}

// The slider counts in percent, and the text gives the factor with two decimals: 150 becomes
// 1.50x. The expected texts have a fixed point, unlike the brightness label's.
void TestEncoderPanels::volumeAndValueTexts_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("expected");
    QTest::newRow("silent") << 0 << QStringLiteral("0.00x");
    QTest::newRow("unchanged") << 100 << QStringLiteral("1.00x");
    QTest::newRow("half more") << 150 << QStringLiteral("1.50x");
    QTest::newRow("loudest") << 300 << QStringLiteral("3.00x");
}

// Checks the text function by itself and then the label that follows the slider.
void TestEncoderPanels::volumeAndValueTexts()
{
    QFETCH(int, percent);
    QFETCH(QString, expected);
    QCOMPARE(AudioVolumeText(percent), expected);
    TEncoderPanels panels;
    // A slider sends its change signal when the value really changes. For a row equal to the
    // starting value the label must already be right from construction.
    panels.tbAudioVolume->setValue(percent);
    QCOMPARE(panels.lblAudioVolume->text(), expected);
}

// The output panel speaks with the program's interface texts.
void TestEncoderPanels::outputPanelTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    // The order counts, not just the wording: other tests pick items of this box by using the
    // odXxx constants as indexes.
    QTest::newRow("output folder") << "cbOutDirMode"
                                   << QStringList{"The same as input file", "System folder: Desktop", "System folder: Videos",
                                                  "System folder: Documents", "Custom"};
    QTest::newRow("existing output") << "cbOutputExists" << QStringList{"Rename file", "Overwrite it", "Skip file"};
    QTest::newRow("HTML page") << "chSaveHtml" << QStringList{"Save HTML file after conversion"};
    QTest::newRow("file dates") << "chKeepDates" << QStringList{"Keep file dates"};
    // "labels" is not the name of a control. It leads to the last branch of the test, which
    // gathers the labels of the whole panel.
    QTest::newRow("labels") << "labels"
                            << QStringList{"Output directory:", "If output file exists:", "File name prefix:", "File name suffix:"};
}

void TestEncoderPanels::outputPanelTexts()
{
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    TEncoderPanels panels;
    // Reads the items in list order, so a missing, additional or moved item makes the comparison
    // fail.
    const auto items = [](const QComboBox *box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    QStringList shown;
    // Any other name collects the output panel's labels, in the order findChildren returns them,
    // and keeps those with an expected text. A changed label is therefore missing from the result
    // and the lists differ.
    if (control == QLatin1String("cbOutDirMode"))
        shown = items(panels.cbOutDirMode);
    else if (control == QLatin1String("cbOutputExists"))
        shown = items(panels.cbOutputExists);
    else if (control == QLatin1String("chSaveHtml"))
        shown = {panels.chSaveHtml->text()};
    else if (control == QLatin1String("chKeepDates"))
        shown = {panels.chKeepDates->text()};
    else
        for (const QLabel *label : panels.fpOutput->findChildren<QLabel *>())
            if (texts.contains(label->text()))
                shown << label->text();
    QCOMPARE(shown, texts);
}

// The prefix and suffix lists: a list file's entries as written (blanks kept), without comments and
// empty lines, in place of the four token items, which are offered only without a list file.
void TestEncoderPanels::fileNameAffixLists_data()
{
    // An empty byte array means that no list file is written at all, which is not the same as a
    // file without entries.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    const QStringList tokens{"<TIMESTAMP> - ", "<VideoCodec> - ", "<AudioCodec> - ", "[<VideoCodec> <AudioCodec>] - "};
    QTest::newRow("no file") << QByteArray() << tokens;
    // Mixes a byte order mark, both kinds of line end, a comment and an empty line. The mark has
    // to go before the comment check, or the first line would count as an entry, and the carriage
    // return goes while the blank before it stays.
    QTest::newRow("entries") << QByteArray("\xEF\xBB\xBF// mine\r\n\r\n - kept blanks \r\n<TIMESTAMP> - \n Grüße_\n")
                             << QStringList{" - kept blanks ", "<TIMESTAMP> - ", " Grüße_"};
    // A list file without entries gives an empty list and not the token items, so a user can
    // switch the suggestions off.
    QTest::newRow("only comments") << QByteArray("// nothing offered\r\n\r\n") << QStringList{};
}

void TestEncoderPanels::fileNameAffixLists()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    QTemporaryDir dir;
    const QString listFile = dir.filePath(QStringLiteral("FileNamePrefix.txt"));
    if (!file.isEmpty())
        QVERIFY(WriteTestFile(listFile, file));
    // An empty optional stands for a missing file and an empty list for a file without entries.
    // FileNamePrefixItems needs that difference to decide whether to offer the tokens.
    const std::optional<QStringList> entries = LoadFileNameAffixEntries(listFile);
    QCOMPARE(entries.has_value(), !file.isEmpty());
    QCOMPARE(FileNamePrefixItems(entries), items);
    // Called without a list, this gives the suffix tokens, which carry the separator in front
    // where the prefix tokens have it behind. The row's file has no influence here.
    QCOMPARE(FileNameSuffixItems(), (QStringList{" - <TIMESTAMP>", " - <VideoCodec>", " - <AudioCodec>",
                                                 " - [<VideoCodec> <AudioCodec>]"}));
}

// A data list that is a FIFO, a link to an endless device or a runaway file is refused at once:
// nothing waits for a writer or reads without end.
void TestEncoderPanels::dataListsThatCannotBeRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("resolutions"); // false: a prefix list
    // Two lists and three kinds give six rows, so both loaders are held to the same limits.
    for (const bool resolutions : {true, false}) {
        const char *list = resolutions ? "resolution list" : "prefix list";
        for (const char *kind : {"FIFO", "link to an endless device", "larger than the bound"})
            QTest::addRow("%s, %s", list, kind) << QString::fromLatin1(kind) << resolutions;
    }
}

void TestEncoderPanels::dataListsThatCannotBeRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, resolutions);
    QTemporaryDir dir;
    const QString listFile = dir.filePath(QStringLiteral("list.txt"));
    if (kind == QLatin1String("FIFO")) {
        // Opening a FIFO for reading normally blocks until something opens it for writing, and
        // nothing here does.
        QCOMPARE(::mkfifo(QFile::encodeName(listFile).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to an endless device")) {
        // Reading from /dev/zero never reaches an end, and the link makes it look like an ordinary
        // list file in its folder.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), listFile));
    } else {
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the bound is the smallest size to be refused. Resizing sets the length
        // without the test having to write that much data.
        QVERIFY(file.resize(MaxDataListBytes + 1));
    }
    const FifoReleaser releaser(listFile);
    // A list that exists but cannot be used raises EFOpenError, whereas a missing prefix list
    // gives an empty optional. The cast drops the unused result.
    if (resolutions)
        QVERIFY_THROWS_EXCEPTION(EFOpenError, (void)LoadResolutionEntries(listFile));
    else
        QVERIFY_THROWS_EXCEPTION(EFOpenError, (void)LoadFileNameAffixEntries(listFile));
}

// The boxes are editable: empty until something is chosen or typed, and a new list keeps the text.
void TestEncoderPanels::fileNameAffixBoxes()
{
    // Nothing has been chosen yet, and both boxes must read as empty although they have items. A
    // preselected first item would put a prefix on the file names unasked.
    TEncoderPanels panels;
    QVERIFY(panels.cbOutputFilePrefix->isEditable());
    QVERIFY(panels.cbOutputFileSuffix->isEditable());
    QCOMPARE(panels.Settings().OutputFilePrefix, QString());
    QCOMPARE(panels.Settings().OutputFileSuffix, QString());
    // Choosing an item copies its text into the edit field, and the settings are read from there.
    // Index 1 is the video codec token.
    panels.cbOutputFileSuffix->setCurrentIndex(1);
    QCOMPARE(panels.Settings().OutputFileSuffix, QStringLiteral(" - <VideoCodec>"));
    panels.cbOutputFilePrefix->setEditText(QStringLiteral("typed "));
    // The prefix box gets a list of its own and the suffix box none, so the first ends with one
    // item and the second with the four tokens again.
    panels.SetFileNameAffixItems(QStringList{QStringLiteral("mine - ")}, std::nullopt);
    QCOMPARE(panels.cbOutputFilePrefix->count(), 1);
    QCOMPARE(panels.cbOutputFilePrefix->itemText(0), QStringLiteral("mine - "));
    QCOMPARE(panels.cbOutputFileSuffix->count(), 4);
    // The typed text is in no list and still survives the refill, and so does the suffix chosen
    // earlier, even though its items were replaced.
    QCOMPARE(panels.Settings().OutputFilePrefix, QStringLiteral("typed "));
    QCOMPARE(panels.Settings().OutputFileSuffix, QStringLiteral(" - <VideoCodec>"));
}

// What each info button opens, and what it says when it cannot: a missing file or tool is named.
// A call is expected as "openUrl <file>" or "messageBox <part of its text>"; files are relative to
// the fixture folder.
void TestEncoderPanels::infoButtons_data()
{
    // The setup names the files put into the fixture folder, and desktopOpens is the answer the
    // fake gives when a file is to be opened.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("audio bit rates") << "btnInfoAudioBitrates" << "bitrates" << true
                                     << QStringList{"openUrl data/audio_bitrates.txt"};
    QTest::newRow("audio bit rates missing") << "btnInfoAudioBitrates" << "" << true
                                             << QStringList{"messageBox data/audio_bitrates.txt"};
    // Two calls are expected in this order: the attempt to open the file and, after its failure,
    // the message.
    QTest::newRow("nothing opens it") << "btnInfoAudioBitrates" << "bitrates" << false
                                      << QStringList{"openUrl data/audio_bitrates.txt",
                                                     "messageBox No program could be started to show the file"};
    // The ffmpeg in this setup is a script that fails, so the row passes only if the help file
    // beside it is used without asking ffmpeg.
    QTest::newRow("help beside ffmpeg") << "btnFFmpegHelp" << "help beside" << true
                                        << QStringList{"openUrl tools/ffmpeg_HELP_long.txt"};
    QTest::newRow("ffmpeg missing") << "btnFFmpegHelp" << "" << true << QStringList{"messageBox Could not find FFmpeg"};
    // The message has to carry both the exit code and what ffmpeg wrote to its error output, so
    // the user can see the cause.
    QTest::newRow("ffmpeg fails") << "btnFFmpegHelp" << "failing ffmpeg" << true
                                  << QStringList{"messageBox exit code 3:\nno help here"};
}

void TestEncoderPanels::infoButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, setup);
    QFETCH(bool, desktopOpens);
    QFETCH(QStringList, calls);
    QTemporaryDir dir;
    const QDir fixture(dir.path());
    fixture.mkpath(QStringLiteral("data"));
    fixture.mkpath(QStringLiteral("tools"));
    const QString ffmpeg = fixture.filePath(QStringLiteral("tools/ffmpeg"));
    if (setup == QLatin1String("bitrates"))
        QVERIFY(WriteTestFile(fixture.filePath(QStringLiteral("data/audio_bitrates.txt")), "Vorbis"));
    if (setup == QLatin1String("failing ffmpeg") || setup == QLatin1String("help beside")) {
        // Stands in for ffmpeg: it writes one line to the error output and ends with code 3, the
        // two things the failure message is checked for.
        QVERIFY(WriteTestScript(ffmpeg, "#!/bin/sh\necho 'no help here' >&2\nexit 3\n"));
    }
    if (setup == QLatin1String("help beside"))
        QVERIFY(WriteTestFile(fixture.filePath(QStringLiteral("tools/ffmpeg_HELP_long.txt")), "help"));
    TEncoderPanels panels;
    // The path of ffmpeg is handed over as a function that refers to the local variable. That
    // variable is declared before the panels and so outlives them.
    panels.SetInfoFiles(fixture.filePath(QStringLiteral("data/audio_bitrates.txt")), [&] { return ffmpeg; },
                        fixture.filePath(QStringLiteral("cache")));
    // Has to exist before the click, because the handler makes its calls during click() itself.
    FakePlatformServices platform;
    platform.resultAnswers = {desktopOpens};
    // The button is looked up by its object name, so the names in the table have to match those
    // set in the panels.
    panels.findChild<QPushButton *>(button)->click();
    // Comparing the numbers first keeps the indexed access below within range and also catches an
    // unexpected additional call.
    QCOMPARE(platform.calls.size(), calls.size());
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const FakePlatformServices::Call &call = platform.calls.at(i);
        // Splits at the first blank: the word before it is the kind of call, and the rest, which
        // may contain blanks, is the file or text.
        const QString kind = calls.at(i).section(QLatin1Char(' '), 0, 0);
        const QString text = calls.at(i).section(QLatin1Char(' '), 1);
        QCOMPARE(call.kind, kind);
        if (kind == QLatin1String("openUrl")) {
            QCOMPARE(call.text, QUrl::fromLocalFile(fixture.filePath(text)).toString());
            continue;
        }
        QCOMPARE(call.caption, QStringLiteral("Kavrin"));
        // A missing file is expected with its full path in the message, so a relative path from
        // the table is completed first. Other texts are looked for as they stand.
        const QString part = text.startsWith(QLatin1String("data/")) ? fixture.filePath(text) : text;
        QVERIFY2(call.text.contains(part), qPrintable(call.text));
    }
}

// Without a help file beside it, ffmpeg's own "-h long" is written into the cache folder once and
// opened from there; it is written again only for a newer ffmpeg.
void TestEncoderPanels::ffmpegHelpIsWrittenOnce()
{
    // Runs a real ffmpeg, and the test is skipped where none is installed.
    const QString ffmpeg = TestFFmpegPath();
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QTemporaryDir dir;
    // Neither of the two nested folders exists yet, so the panels have to create the whole path
    // before writing the help.
    const QString cache = dir.filePath(QStringLiteral("cache/kavrin"));
    const QString help = cache + QStringLiteral("/ffmpeg_HELP_long.txt");
    TEncoderPanels panels;
    panels.SetInfoFiles(QString(), [&] { return ffmpeg; }, cache);
    FakePlatformServices platform;
    // One answer for each of the two clicks below.
    platform.resultAnswers = {true, true};
    QPushButton *button = panels.findChild<QPushButton *>(QStringLiteral("btnFFmpegHelp"));
    button->click();
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls[0].kind, QStringLiteral("openUrl"));
    QCOMPARE(platform.calls[0].text, QUrl::fromLocalFile(help).toString());
    const QByteArray written = ReadTestFile(help);
    // Two options known from ffmpeg's help show that real output was written and not an empty file
    // or an error. On failure the first 200 bytes are reported.
    QVERIFY2(written.contains("-vcodec") && written.contains("-acodec"), written.left(200).constData());

    // Overwriting the file marks it and makes it newer than ffmpeg. If the second click wrote the
    // help again, the mark would be gone.
    QVERIFY(WriteTestFile(help, "kept"));
    button->click();
    QCOMPARE(platform.calls.size(), 2);
    QCOMPARE(platform.calls[1].text, QUrl::fromLocalFile(help).toString());
    QCOMPARE(ReadTestFile(help), QByteArray("kept"));
}

namespace {

// The English texts with another Auto word and marked item texts, as a language file gives them.
TMainModuleStrings otherLanguage()
{
    // The six texts below are replaced and the rest stay English, so a test can tell an item that
    // took its new text from one that was merely kept.
    TMainModuleStrings texts = TAppStrings().Main;
    texts.Auto = QStringLiteral("Automatisch");
    texts.OutDirMode_MyDocuments = QStringLiteral("Dokumente");
    texts.cbOutputExists_Skip = QStringLiteral("Auslassen");
    texts.cbAfterConversion_CloseApplication = QStringLiteral("Programm beenden");
    texts.VideoCodec_DontCopy = QStringLiteral("Kein Video");
    texts.cbInterlacing_Deinterlace = QStringLiteral("Entflechten");
    return texts;
}

// Turns a box name from a data table into a pointer to member, which the test then applies to its
// own panels. The table itself can hold plain strings that way.
TVypComboBox *TEncoderPanels::*panelBox(const QString &name)
{
    static const QHash<QString, TVypComboBox *TEncoderPanels::*> boxes{
        {QStringLiteral("cbVideoBitrate"), &TEncoderPanels::cbVideoBitrate},
        {QStringLiteral("cbVideoFPS"), &TEncoderPanels::cbVideoFPS},
        {QStringLiteral("cbVideoAspect"), &TEncoderPanels::cbVideoAspect},
        {QStringLiteral("cbGOPSize"), &TEncoderPanels::cbGOPSize},
        {QStringLiteral("cbAudioBitrate"), &TEncoderPanels::cbAudioBitrate},
        {QStringLiteral("cbAudioSampling"), &TEncoderPanels::cbAudioSampling},
        {QStringLiteral("cbAudioChannels"), &TEncoderPanels::cbAudioChannels},
        {QStringLiteral("cbOutDirMode"), &TEncoderPanels::cbOutDirMode},
        {QStringLiteral("cbOutputExists"), &TEncoderPanels::cbOutputExists},
        {QStringLiteral("cbAfterConversion"), &TEncoderPanels::cbAfterConversion},
        {QStringLiteral("cbVideoCodec"), &TEncoderPanels::cbVideoCodec},
        {QStringLiteral("cbInterlacing"), &TEncoderPanels::cbInterlacing},
        {QStringLiteral("cbResolution"), &TEncoderPanels::cbResolution},
    };
    // An unknown name gives a null pointer to member, which must not be applied to a panel. A box
    // used in the tables below therefore needs an entry here.
    return boxes.value(name);
}

} // namespace

// A typed number survives a language change; any other typed text becomes the new Auto word.
void TestEncoderPanels::languageKeepsTypedValues_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QString automatic = QStringLiteral("Automatisch");
    QTest::newRow("video bit rate 1234") << "cbVideoBitrate" << "1234" << "1234";
    QTest::newRow("video bit rate abc") << "cbVideoBitrate" << "abc" << automatic;
    QTest::newRow("video bit rate Auto") << "cbVideoBitrate" << "Auto" << automatic;
    // Bit rates are whole numbers, so a fraction counts as other text and gives way to the Auto
    // word. The frame rate rows further down do accept one.
    QTest::newRow("video bit rate 12.5") << "cbVideoBitrate" << "12.5" << automatic;
    QTest::newRow("GOP size 250") << "cbGOPSize" << "250" << "250";
    QTest::newRow("GOP size x") << "cbGOPSize" << "x" << automatic;
    QTest::newRow("audio bit rate 128") << "cbAudioBitrate" << "128" << "128";
    QTest::newRow("audio bit rate Auto") << "cbAudioBitrate" << "Auto" << automatic;
    QTest::newRow("sampling 44100") << "cbAudioSampling" << "44100" << "44100";
    QTest::newRow("sampling 44.1k") << "cbAudioSampling" << "44.1k" << automatic;
    QTest::newRow("frame rate 29.97") << "cbVideoFPS" << "29.97" << "29.97";
    // Both decimal signs count as a number and the text stays as typed: the comma is not turned
    // into a point.
    QTest::newRow("frame rate 29,97") << "cbVideoFPS" << "29,97" << "29,97";
    QTest::newRow("frame rate 25") << "cbVideoFPS" << "25" << "25";
    QTest::newRow("frame rate fast") << "cbVideoFPS" << "fast" << automatic;
    QTest::newRow("frame rate Auto") << "cbVideoFPS" << "Auto" << automatic;
    // An aspect may be a ratio or a plain number, so here the colon does not make the text an
    // invalid one.
    QTest::newRow("aspect 16:9") << "cbVideoAspect" << "16:9" << "16:9";
    QTest::newRow("aspect typed 2.35") << "cbVideoAspect" << "2.35" << "2.35";
    QTest::newRow("aspect Auto") << "cbVideoAspect" << "Auto" << automatic;
}

void TestEncoderPanels::languageKeepsTypedValues()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TEncoderPanels panels;
    TVypComboBox *combo = panels.*panelBox(box);
    // Sets the text as if typed, without choosing a list item, so the language change has nothing
    // but the text to go by.
    combo->setEditText(typed);
    panels.SetLang(otherLanguage());
    QCOMPARE(combo->currentText(), shown);
    // Whatever happens to the typed text, the first item must have the new Auto word.
    QCOMPARE(combo->itemText(0), QStringLiteral("Automatisch"));
}

// A chosen item stays chosen and shows its new text.
void TestEncoderPanels::languageKeepsChosenItems_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // The list constants are cast because the column holds an int and the box is set by index.
    QTest::newRow("output folder: documents") << "cbOutDirMode" << int(odMyDocuments) << "Dokumente";
    QTest::newRow("existing output: skip") << "cbOutputExists" << 2 << "Auslassen";
    QTest::newRow("after conversion: close") << "cbAfterConversion" << 1 << "Programm beenden";
    QTest::newRow("video codec: none") << "cbVideoCodec" << int(ccDontCopy) << "Kein Video";
    // The name of the format is the same in both languages. The row shows that the refilled list
    // keeps this item chosen too.
    QTest::newRow("video codec: Theora stays Theora") << "cbVideoCodec" << int(ccConvert) << "Theora";
    QTest::newRow("interlacing: deinterlace") << "cbInterlacing" << 1 << "Entflechten";
    QTest::newRow("resolution: Auto") << "cbResolution" << 0 << "Automatisch";
    QTest::newRow("channels: Auto") << "cbAudioChannels" << 0 << "Automatisch";
    QTest::newRow("channels: stereo") << "cbAudioChannels" << 2 << "2 - Stereo";
}

// Chooses an item by index, changes the language and expects the same index with the new text.
// Matching by the old text would fail, as that text no longer exists.
void TestEncoderPanels::languageKeepsChosenItems()
{
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, shown);
    TEncoderPanels panels;
    TVypComboBox *combo = panels.*panelBox(box);
    combo->setCurrentIndex(index);
    panels.SetLang(otherLanguage());
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(combo->currentText(), shown);
}

// Defines main, which creates the application object needed by widgets and runs the slots. It
// needs just the class declaration, so the remaining tests can follow below it.
QTEST_MAIN(TestEncoderPanels)
// The output panel's right-hand caption names the folder choice, or the typed folder for "Custom",
// shown as typed: an "&" in a folder name is no accelerator mark.
void TestEncoderPanels::outputPanelCaption_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    // A folder is typed here although the mode does not use it. The caption must still name the
    // mode.
    QTest::newRow("the same as input") << int(odSameAsInput) << "/videos" << "The same as input file";
    QTest::newRow("desktop") << int(odDesktop) << "/videos" << "System folder: Desktop";
    // The blanks around the folder are dropped in the caption, while a blank inside the path, as
    // in the last row, stays.
    QTest::newRow("custom, trimmed") << int(odCustom) << "  /videos/out " << "/videos/out";
    QTest::newRow("custom, nothing typed") << int(odCustom) << "" << "";
    // Has a single and a doubled "&". An unescaped caption would lose one or more of them when it
    // is laid out.
    QTest::newRow("custom, with &") << int(odCustom) << "/videos/Tom & Jerry &&" << "/videos/Tom & Jerry &&";
}

void TestEncoderPanels::outputPanelCaption()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    TEncoderPanels panels;
    // The mode constant is the index of the folder choice, as in the list order checked by
    // outputPanelTexts.
    panels.cbOutDirMode->setCurrentIndex(mode);
    panels.cbOutDir->setEditText(typed);
    // The caption's own update, as the controls' update and the language switch call it.
    panels.fpOutput->SetRightCaption(QStringLiteral("stale"));
    panels.UpdateOutputPanelRightCaption();
    // Checks the text as it would be drawn, not the stored caption, in which an "&" may be
    // escaped. The width of 2000 leaves room for the whole text.
    const TLaidOutText shown = LayoutText(panels.fpOutput->RightCaptionFont().ToQFont(), panels.fpOutput->RightCaption(),
                                          TRect{0, 0, 2000, 40}, tfSingleLine);
    // Laying out an empty caption may give no line at all, which counts as an empty text.
    QCOMPARE(shown.Lines.empty() ? QString() : shown.Lines.front().Text, caption);
}

// The browse button starts at the typed folder when it exists, else at the program's folder; a chosen
// folder becomes the typed one and a cancel keeps what was typed.
void TestEncoderPanels::browseOutDir_data()
{
    QTest::addColumn<QString>("typed"); // "%T": the test's folder
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("start"); // "%E": the program's folder
    QTest::addColumn<QString>("result");
    QTest::newRow("chosen") << "%T" << "/media/out" << "%T" << "/media/out";
    // An empty answer stands for a cancelled dialog. The typed folder stays as it was.
    QTest::newRow("cancelled") << "%T" << "" << "%T" << "%T";
    // The blanks around the typed folder are ignored when looking for it; otherwise the dialog
    // would start at the program's folder.
    QTest::newRow("typed folder in blanks") << " %T " << "/media/out" << "%T" << "/media/out";
    QTest::newRow("typed folder missing") << "%T/missing" << "/media/out" << "%E" << "/media/out";
    // The dialog starts at the program's folder, but that is just a starting point: after a cancel
    // the box is still empty.
    QTest::newRow("nothing typed, cancelled") << "" << "" << "%E" << "";
}

void TestEncoderPanels::browseOutDir()
{
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, start);
    QFETCH(QString, result);
    QTemporaryDir dir;
    // The two folders are known only at run time, so the table uses marks. The text is taken by
    // value because replace() changes it in place.
    const auto expand = [&dir](QString text) {
        return text.replace(QStringLiteral("%T"), dir.path()).replace(QStringLiteral("%E"), GetExeDir());
    };
    TEncoderPanels panels;
    panels.cbOutDirMode->setCurrentIndex(odCustom);
    panels.cbOutDir->setEditText(expand(typed));
    FakePlatformServices platform;
    platform.folderAnswers = {answer};
    // A leftover start folder that no row expects: if the click did not set a new one, the
    // comparison below would fail.
    BrowseStartFolder = QStringLiteral("/left/over");
    panels.findChild<QAbstractButton *>(QStringLiteral("btnBrowseOutDir"))->click();
    // The program's folder dialog records where it opened.
    QCOMPARE(BrowseStartFolder, expand(start));
    // Exactly one call: a missing folder leads to another starting point and not to a message.
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls.first().kind, QStringLiteral("browseForFolder"));
    QCOMPARE(platform.calls.first().text, expand(start));
    QCOMPARE(panels.cbOutDir->currentText(), expand(result));
}

#include "tst_encoderpanels.moc"
