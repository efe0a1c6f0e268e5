/*
 * Builds the column of encoder panels and converts between its controls and a TEncoderSettings
 * record. Settings reads the controls and SetSettings fills them. A change by the user runs
 * InitControls, which takes a fresh record, derives the enabled states from it through
 * EncoderControlStates and applies them. Code that changes many controls at once holds
 * UpdatingControls true, so that the handlers connected by wireInitControls do not react to a
 * half-filled state. The free functions work out list items, colours, typed values and the help
 * file from their arguments, without the panel object.
 */
#include "app/encoderpanels.h"

#include "app/formmain.h"
#include "app/outputnames.h"
#include "base/atomicfile.h"
#include "base/colors.h"
#include "base/conversion.h"
#include "base/exceptionguard.h"
#include "base/files.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "base/textencoding.h"
#include "base/winsystem.h"
#include "components/captionsetters.h"
#include "components/vycolumncombobox.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vyppngbutton.h"
#include "core/apppaths.h"
#include "core/consolerunner.h"
#include "core/coreutils.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The designed width of the browse button beside the output folder.
constexpr int BrowseButtonWidth = 26;

// Serves both the closed quality box and the rows of its list, so the two stay equally high.
constexpr int AudioQualityRowHeight = 17;
constexpr int AudioQualityDropHeight = 400;
const QString FFmpegHelpFileName = QStringLiteral("ffmpeg_HELP_long.txt");
// The room under a flip panel's last control.
constexpr int FlipPanelBottomRoom = 4;
constexpr int FlipPanelHeaderHeight = 26;
const QString DesignFlipPanelFontName = QStringLiteral("Segoe UI");

// The first " - " followed by an unknown bit rate goes, with the rate.
QString withoutUnknownBitrate(QString line)
{
    // The match needs the 0 right after the dash: "1: h264 - 640 x 480 - 0 kbit/s" loses its end,
    // while " - 320 kbit/s" does not match and stays.
    const qsizetype at = line.indexOf(QStringLiteral(" - 0 kbit/s"));
    if (at >= 0)
        line.remove(at, QStringLiteral(" - 0 kbit/s").size());
    return line;
}

TVypComboBox *comboBox(QWidget *parent, const QStringList &items, bool editable = false)
{
    auto *box = new TVypComboBox(parent);
    // The window's designed disabled colour is the light desktop's button face: the palette's
    // button face stands for it, so a dark palette gets a dark box with its own disabled text.
    box->SetColorDisabled(clBtnFace);
    box->setEditable(editable);
    // Adding items to an empty combo box selects the first one, so a new box stands on item 0 and
    // an editable one shows that item's text.
    box->addItems(items);
    box->setMaxVisibleItems(20);
    return box;
}

QSpinBox *upDown(QWidget *parent, int min, int max, int step = 1)
{
    auto *box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setSingleStep(step);
    return box;
}

QSlider *trackBar(QWidget *parent, int min, int max)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(min, max);
    // The brightness and saturation bars count in tenths, so a tick every 10 positions marks one
    // whole unit there. On the volume bar it marks 10 percent.
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

// A named caption beside a control, reachable by SetLang.
QLabel *caption(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// An editable combo box shows its text; the item is chosen when the list holds it.
void setComboText(TVypComboBox *box, const QString &text)
{
    // The search is exact and case-sensitive. When nothing matches, an editable box still shows
    // the text but its currentIndex stays where it was, so such a box has to be read by
    // currentText, as Settings does. A box that is not editable keeps its former choice.
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
}

void setComboIndex(QComboBox *box, int index)
{
    // An index past the end, such as 3 in a list of two, falls back to item 0. A value of -1
    // passes through and leaves nothing selected.
    box->setCurrentIndex(index < box->count() ? index : 0);
}

// Replaces item 0 (the Auto item) with the language's text.
void setAutoItem(QComboBox *box, const QString &autoText)
{
    // Taken before the item's text changes. A box standing on another item keeps what it shows.
    const bool autoShown = box->currentIndex() == 0;
    box->setItemText(0, autoText);
    if (autoShown && box->isEditable())
        box->setEditText(autoText);
}

void setUpDowns(QSpinBox *const (&boxes)[4], const TTimeOffset &time)
{
    // The array runs from hours to milliseconds, the order in which createAdditionalPanel fills it
    // and upDownsTime reads it. Passing it by reference keeps the length of four in the type, so
    // an array of another length does not compile.
    boxes[0]->setValue(time.Hours);
    boxes[1]->setValue(time.Minutes);
    boxes[2]->setValue(time.Seconds);
    boxes[3]->setValue(time.Milliseconds);
}

TTimeOffset upDownsTime(QSpinBox *const (&boxes)[4])
{
    return {boxes[0]->value(), boxes[1]->value(), boxes[2]->value(), boxes[3]->value()};
}

void setItems(QComboBox *box, const QStringList &items)
{
    // The choice is carried over by number, not by text, because the items describe a different
    // file each time. With item 3 chosen and a new list of items 0 to 2, setComboIndex goes back
    // to item 0.
    const int index = box->currentIndex();
    box->clear();
    box->addItems(items);
    setComboIndex(box, index);
}

// An editable box's list changes; what it shows stays.
void setEditableItems(QComboBox *box, const QStringList &items)
{
    // Has to be read before clear, which empties the edit field together with the list.
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

// An editable box offering items and showing no text until one is chosen or typed.
TVypComboBox *suggestionBox(QWidget *parent, const QStringList &items)
{
    TVypComboBox *box = comboBox(parent, items, true);
    // The first item was selected when the list was filled. Left in the field, it would be read by
    // Settings as a prefix or suffix that nobody chose.
    box->setEditText(QString());
    return box;
}

// Opens one of the program's help files with the desktop; says why when it cannot.
void openHelpFile(const QString &fileName, QWidget *owner)
{
    if (!QFileInfo(fileName).isFile())
        WinMsgWarning(QStringLiteral("The file \"%1\" was not found.").arg(fileName), QLatin1String(ErrorBoxCaption), owner);
    else if (!PlatformServices::instance().openFile(fileName))
        WinMsgWarning(QStringLiteral("No program could be started to show the file \"%1\".").arg(fileName),
                      QLatin1String(ErrorBoxCaption), owner);
}

// The light highlight tint of the option column.
TColor lightTint(const TAudioQualityLook &look, bool selected, bool enabled)
{
    TColor color = PaleColor(look.Highlight, 50);
    // The steps build on each other: the selection shifts the pale tint, and the disabled look is
    // then made from that result. A selected row in a disabled box therefore starts from a
    // different colour than its neighbours.
    if (selected)
        color = ModifyColorHsl(color, 0, 20, -35);
    if (!enabled)
        color = PaleColor(color, 80);
    return color;
}

} // namespace

// Works on the record alone and touches no control, so the rules for enabling can be followed and
// checked without a window. A state that depends on a check box is also tied to the codec where
// the option belongs to encoding: a ticked brightness box gives Brightness false while the video
// is not converted.
TEncoderControlStates EncoderControlStates(const TEncoderSettings &s)
{
    const bool video = s.VideoCodec == ccConvert;
    const bool audio = s.AudioCodec == ccConvert;
    TEncoderControlStates states;
    states.VideoOptions = video;
    // Choosing a stream makes sense for a copied stream too, so it is off only with ccDontCopy.
    // With a codec value that is neither ccConvert nor ccDontCopy, VideoOptions and Filters are
    // false while VideoStream is true.
    states.VideoStream = s.VideoCodec != ccDontCopy;
    states.Filters = video;
    states.CustomSize = video && s.Resolution == rcCustom;
    states.ConvertColors = video && s.ConvertColors;
    states.Brightness = video && s.Brightness;
    states.Saturation = video && s.Saturation;
    states.Rotate = video && s.Rotate;
    states.AudioModes = audio;
    // At most one of AudioBitrate and AudioQuality is true; both are false when the audio is not
    // converted.
    states.AudioBitrate = audio && s.AudioBitrateMode;
    states.AudioQuality = audio && !s.AudioBitrateMode;
    states.AudioOptions = audio;
    states.AudioTrack = s.AudioCodec != ccDontCopy;
    // The time range and the output folder do not depend on either codec.
    states.TimeStart = s.TimeStart;
    states.TimeEnd = s.TimeEnd;
    states.OutDir = s.OutDirMode == odCustom;
    return states;
}

QStringList VideoStreamItems(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    // The Auto item takes position 0, so the item index equals the stream number shown in the line
    // and 0 stands for the automatic choice. The array itself counts from 0, hence k - 1.
    // NumberOfVideoStreams must not exceed the entries held in VideoStreams.
    QStringList items{texts.Auto + QLatin1Char(' ') + texts.FirstVideoStream};
    for (int k = 1; k <= info.NumberOfVideoStreams; ++k) {
        const TVideoStreamInfo &stream = info.VideoStreams[size_t(k - 1)];
        items << withoutUnknownBitrate(QStringLiteral("%1: %2 - %3 x %4 - %5 kbit/s")
                                           .arg(k).arg(stream.Codec).arg(stream.Width).arg(stream.Height).arg(stream.Bitrate));
    }
    return items;
}

QStringList AudioTrackItems(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    // Numbered like the video streams: item 0 is the automatic choice and item k is track k, read
    // from AudioStreams at k - 1.
    QStringList items{texts.Auto + QLatin1Char(' ') + texts.FirstAudioTrack};
    for (int k = 1; k <= info.NumberOfAudioStreams; ++k) {
        const TAudioStreamInfo &stream = info.AudioStreams[size_t(k - 1)];
        // Any codec description that contains "(MP3)" is cut down to those three letters, which
        // keeps the line short.
        const QString codec = stream.Codec.contains(QStringLiteral("(MP3)")) ? QStringLiteral("MP3") : stream.Codec;
        const QString language = stream.Language.isEmpty() ? texts.AudioLanguageUndefined : stream.Language;
        // A rate of 0 leaves the middle of the line without a gap: "1: vorbis - 0 kbit/s - ..."
        // becomes "1: vorbis - ...". The last two values go in through one arg call, so a percent
        // sign in the first cannot be taken for a place of the second.
        items << withoutUnknownBitrate(QStringLiteral("%1: %2 - %3 kbit/s - %4 %5 - %6 %7")
                                           .arg(k).arg(codec).arg(stream.Bitrate).arg(texts.AudioChannels)
                                           .arg(stream.Channels).arg(texts.AudioLanguage, language));
    }
    return items;
}

QString AudioVolumeText(int percent)
{
    return VolumeToFactorStr(percent) + QLatin1Char('x');
}

QString TrackBarValueText(int position)
{
    // The sliders hold whole numbers that stand for tenths: position 15 is the value 1.5 and
    // position -20 is -2.
    return FloatToStrEx(position / 10.0, 2, GetDecimalSeparator());
}

std::optional<QStringList> ReadDataListFile(const QString &listFile, TTextEncoding encoding)
{
    // A missing file gives nullopt, while an existing file gives a list even when it is empty. The
    // callers put their built-in entries in place of nullopt only, so an empty file is respected
    // as the user's own list. MaxDataListBytes is passed as the bound for the read.
    if (listFile.isEmpty() || !QFileInfo::exists(listFile))
        return std::nullopt;
    return SplitTextLines(DecodeText(ReadRegularFile(listFile, MaxDataListBytes), encoding));
}

QStringList LoadResolutionEntries(const QString &listFile)
{
    // The file's lines and the built-in ones both pass through ResolutionEntries, so they follow
    // the same line format.
    return ResolutionEntries(ReadDataListFile(listFile, TTextEncoding::Detect).value_or(BuiltInResolutionLines()));
}

std::optional<QStringList> LoadFileNameAffixEntries(const QString &listFile)
{
    // Lines are not trimmed here, since spaces belong to entries like "<TIMESTAMP> - ". The
    // comment mark counts only at the very start of a line. A file holding nothing but comments
    // gives an empty list and not nullopt, so the box then offers no entries instead of the
    // built-in ones.
    std::optional<QStringList> entries = ReadDataListFile(listFile, TTextEncoding::Utf8);
    if (entries)
        entries->removeIf([](const QString &line) { return line.isEmpty() || line.startsWith(QLatin1String("//")); });
    return entries;
}

QStringList FileNamePrefixItems(const std::optional<QStringList> &entries)
{
    return entries.value_or(QStringList{QStringLiteral("<TIMESTAMP> - "), QStringLiteral("<VideoCodec> - "),
                                        QStringLiteral("<AudioCodec> - "), QStringLiteral("[<VideoCodec> <AudioCodec>] - ")});
}

QStringList FileNameSuffixItems(const std::optional<QStringList> &entries)
{
    return entries.value_or(QStringList{QStringLiteral(" - <TIMESTAMP>"), QStringLiteral(" - <VideoCodec>"),
                                        QStringLiteral(" - <AudioCodec>"), QStringLiteral(" - [<VideoCodec> <AudioCodec>]")});
}

QString FFmpegHelpFile(const QString &ffmpegPath, const QString &cacheDir, QString &error)
{
    // Three sources are tried in order: a help file beside ffmpeg, a cached one, and at last the
    // output of ffmpeg itself. Each failure returns an empty path and fills error; on success
    // error is left as the caller passed it.
    const QFileInfo ffmpeg(ffmpegPath);
    const QString beside = ffmpeg.dir().filePath(FFmpegHelpFileName);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString cached = QDir(cacheDir).filePath(FFmpegHelpFileName);
    const QFileInfo cache(cached);
    // A cached text older than the executable is made anew, so a replaced ffmpeg with a later file
    // time gets its own help. Equal times count as fresh.
    if (cache.isFile() && cache.lastModified() >= ffmpeg.lastModified())
        return cached;
    QStringList output;
    int exitCode = -1;
    try {
        exitCode = RunConsoleApp(ffmpegPath, {QStringLiteral("-hide_banner"), QStringLiteral("-h"), QStringLiteral("long")}, output);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return {};
    }
    // Checked before anything is written: the output of a failed call would otherwise sit in the
    // cache and be returned as the help until ffmpeg's file time moved past it.
    if (exitCode != 0) {
        error = QStringLiteral("\"%1 -h long\" ended with exit code %2:\n%3")
                    .arg(ffmpegPath).arg(exitCode).arg(output.join(QLatin1Char('\n')).trimmed());
        return {};
    }
    try {
        // Makes missing parent folders as well and accepts a folder that already exists, so a
        // first call and a refresh take the same way.
        QDir().mkpath(cacheDir);
        WriteFileAtomically(cached, output.join(QLatin1Char('\n')).toUtf8());
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return {};
    }
    return cached;
}

TAudioQualityLook AudioQualityLookFor(const QPalette &palette)
{
    TAudioQualityLook look;
    // Lightness runs from 0 to 255 and the middle decides: a white base (255) counts as light, a
    // black one (0) as dark.
    look.Dark = palette.color(QPalette::Base).lightness() < 128;
    return look;
}

TAudioQualityLook AudioQualityLookFor(const QString &styleName, const TStyleColors &colors, const QPalette &palette)
{
    // The system look has no colours of its own and follows the palette. For other styles
    // WindowsStyle becomes false, which makes changeEvent leave the look alone and
    // AudioQualityLineColor return clNone.
    if (IsWindowsStyle(styleName))
        return AudioQualityLookFor(palette);
    TAudioQualityLook look;
    look.CellColor = colors[scCell];
    look.Dark = IsDarkStyle(styleName);
    look.WindowsStyle = false;
    return look;
}

TColor AudioQualityCellBgColor(const TAudioQualityLook &look, int column, bool selected, bool enabled)
{
    // Columns other than the first take the plain cell or highlight colour. In a dark look the
    // first column passes once through PaleColor, or twice when selected, and the enabled state
    // plays no part; in a light look lightTint takes all three into account.
    const TColor cell = selected ? look.Highlight : look.CellColor;
    if (column != 0)
        return cell;
    if (look.Dark)
        return selected ? PaleColor(PaleColor(cell, 10), 10) : PaleColor(cell, 10);
    return lightTint(look, selected, enabled);
}

TColor AudioQualityLineColor(const TAudioQualityLook &look, int column, bool selected, bool enabled)
{
    // clNone means that no line colour is wanted. The remaining case, the first column in the
    // light system look, derives the line from the same tint as the cell, so the line follows the
    // selected and disabled states with it.
    if (column != 0 || !look.WindowsStyle || look.Dark)
        return clNone;
    return ColorSetPercentBrightness(lightTint(look, selected, enabled), 10, false);
}

TEncoderPanels::TEncoderPanels(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnSettings"));
    // The panels keep their full heights and the column scrolls: a window lower than the column
    // would otherwise squeeze the panels and hide their lower controls.
    sboxNav = new QScrollArea(this);
    sboxNav->setObjectName(QStringLiteral("sboxNav"));
    sboxNav->setFrameShape(QFrame::NoFrame);
    // The scroll area gives content its own width, so the panels widen with the column. With the
    // horizontal bar off, fitColumnWidth has to keep the area wide enough, or controls at the
    // right edge would be out of reach.
    sboxNav->setWidgetResizable(true);
    sboxNav->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(sboxNav);
    // The column grows and shrinks with its flip panels: only what moved is repainted.
    content->setAttribute(Qt::WA_StaticContents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(sboxNav);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);

    // addPanel appends to the column, so the order of these calls is the order of the panels from
    // top to bottom.
    fpVideo = addPanel(QStringLiteral("fpVideo"));
    pcVideo = new QTabWidget(fpVideo);
    pcVideo->setObjectName(QStringLiteral("pcVideo"));
    pcVideo->addTab(createVideoBasicPage(), QString());
    pcVideo->addTab(createVideoFiltersPage(), QString());
    fpVideo->layout()->addWidget(pcVideo);
    connect(pcVideo, &QTabWidget::currentChanged, this, &TEncoderPanels::pcVideoActiveChange);
    // The tab widget chose its first page while the tabs were being added, before the connection
    // above existed, so the tab's look is set by hand this once.
    pcVideoActiveChange();
    fpAudio = addPanel(QStringLiteral("fpAudio"));
    createAudioPanel();
    fpAdditional = addPanel(QStringLiteral("fpAdditional"));
    createAdditionalPanel();
    fpOutput = addPanel(QStringLiteral("fpOutput"));
    createOutputPanel();
    // Reads and fills controls of all four panels and therefore waits until they are built. It
    // also has to precede SetLang, which exchanges the first items: the boxes then stand on the
    // English Auto text, which the typed-value rule recognises and replaces with the language's
    // own.
    SetDefaultParams(EnglishAutoText);
    SetLang(CurrentAppStrings().Main);
    // Takes up the spare height below the last panel, so that folded panels stay together at the
    // top instead of spreading over the column.
    m_column->addStretch(1);
    // The page control's own hint holds the taller page with the tab bar and the frame.
    pcVideo->setMinimumHeight(pcVideo->sizeHint().height());
    // Done once the captions and the height of the tab pages are set, since both count in what the
    // panels have to hold.
    for (TVyNxFlipPanel *panel : {fpVideo, fpAudio, fpAdditional, fpOutput})
        FitFlipPanel(panel);
    // The additional settings start folded away, until the settings file says otherwise.
    fpAdditional->SetExpanded(false);
    sboxNav->setWidget(content);
    // The first real measure: the call at the end of SetLang above returned at once, because the
    // scroll area had no widget yet.
    fitColumnWidth();

    // Connected last, so that filling the controls during construction does not run InitControls
    // once for every changed value.
    wireInitControls();
    m_audioQualityLook = AudioQualityLookFor(palette());
}

// The scroll bar takes its room beside the panels, never from them. The column's splitter sets the
// width beyond that.
void TEncoderPanels::fitColumnWidth()
{
    QWidget *content = sboxNav->widget();
    if (!content)
        return;
    // Changed captions reach the column's measure now, innermost layouts first: each passes its new
    // size on to the one around it only when it is activated.
    QList<std::pair<int, QLayout *>> layouts;
    for (QWidget *widget : content->findChildren<QWidget *>()) {
        // Depth is the number of steps up to content: a direct child has 1, a widget inside it 2.
        // The walk always ends, because findChildren returns descendants of content only.
        int depth = 0;
        for (const QWidget *up = widget; up != content; up = up->parentWidget())
            ++depth;
        if (widget->layout())
            layouts.append({depth, widget->layout()});
    }
    // The deepest layouts come first. Activating an outer layout before an inner one would measure
    // it with the inner one's old size.
    std::stable_sort(layouts.begin(), layouts.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[depth, layout] : std::as_const(layouts))
        layout->activate();
    // findChildren does not return content itself, so its layout is missing from the list and is
    // activated here, after all the inner ones.
    content->layout()->activate();
    // The width of the vertical bar is counted even while the bar is hidden, so unfolding a panel
    // does not take room from the controls when the bar appears.
    sboxNav->setMinimumWidth(content->minimumSizeHint().width() + sboxNav->verticalScrollBar()->sizeHint().width());
}

void TEncoderPanels::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Under the system look the list follows the palette; a visual style sets its look itself.
    const bool paletteChange = event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
    // WindowsStyle is the guard: without it a palette change would overwrite the colours that
    // SetStyleColors took from a visual style.
    if (paletteChange && m_audioQualityLook.WindowsStyle)
        SetAudioQualityLook(AudioQualityLookFor(palette()));
}

TVyNxFlipPanel *TEncoderPanels::addPanel(const QString &name)
{
    auto *panel = new TVyNxFlipPanel(this);
    panel->setObjectName(name);
    SetDesignedFlipPanelHeader(*panel);
    // The functions that fill the panels cast this layout back to QVBoxLayout and use the result
    // unchecked, so a layout of another type here would give them a null pointer. Adding the panel
    // to m_column moves it from this widget to the column's content widget.
    auto *body = new QVBoxLayout(panel);
    body->setSpacing(4);
    m_column->addWidget(panel);
    return panel;
}

void TEncoderPanels::InsertPanel(int index, QWidget *panel)
{
    // The index counts the column's items from the top, the closing stretch included: 0 is above
    // the video panel. A negative index would put the panel below the stretch, at the bottom edge
    // of the column.
    m_column->insertWidget(index, panel);
}

void SetDesignedFlipPanelHeader(TVyNxFlipPanel &panel)
{
    panel.SetHeaderHeight(FlipPanelHeaderHeight);
    // Only the name, size and style: the colours belong to the visual style.
    TFont &header = panel.HeaderFont();
    header.SetName(DesignFlipPanelFontName);
    header.SetSize(-12);
    header.SetStyle(fsBold);
    TFont &right = panel.RightCaptionFont();
    right.SetName(DesignFlipPanelFontName);
    right.SetSize(-11);
}

void FitFlipPanel(TVyNxFlipPanel *panel)
{
    panel->InnerMargins().SetBottom(FlipPanelBottomRoom);
    panel->FitToContents();
}

QWidget *TEncoderPanels::createVideoBasicPage()
{
    // Made without a parent; the tab widget takes it over in addTab. The same holds for the
    // filters page.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsVideoBasicSettings"));
    auto *form = new QFormLayout(page);
    // The order of the items is a contract: Settings stores the index as VideoCodec, which
    // EncoderControlStates compares with the codec constants, and SetLang takes the last two items
    // for copying and leaving out.
    cbVideoCodec = comboBox(page, {QStringLiteral("Theora"), QStringLiteral("Copy original video stream"),
                                   QStringLiteral("Do not copy video stream")});
    cbVideoBitrate = comboBox(page, VideoBitrateItems(EnglishAutoText), true);
    cbVideoFPS = comboBox(page, VideoFPSItems(EnglishAutoText), true);
    cbVideoAspect = comboBox(page, VideoAspectItems(EnglishAutoText), true);
    chVideo2Pass = new QCheckBox(page);
    cbVideoStream = comboBox(page, {EnglishAutoText + QStringLiteral(" (first video stream)")});
    cbGOPSize = comboBox(page, GOPSizeItems(EnglishAutoText), true);
    auto *bitrateRow = new QHBoxLayout;
    bitrateRow->addWidget(cbVideoBitrate, 1);
    lblVideoKbps = new QLabel(QStringLiteral("kbit/s"), page);
    bitrateRow->addWidget(lblVideoKbps);
    lblVideoCodec = caption(page, "lblVideoCodec");
    lblVideoBitrate = caption(page, "lblVideoBitrate");
    lblVideoFPS = caption(page, "lblVideoFPS");
    lblVideoAspect = caption(page, "lblVideoAspect");
    lblGOPSize = caption(page, "lblGOPSize");
    lblVideoStream = caption(page, "lblVideoStream");
    form->addRow(lblVideoCodec, cbVideoCodec);
    form->addRow(lblVideoBitrate, bitrateRow);
    form->addRow(lblVideoFPS, cbVideoFPS);
    form->addRow(lblVideoAspect, cbVideoAspect);
    form->addRow(lblGOPSize, cbGOPSize);
    form->addRow(lblVideoStream, cbVideoStream);
    form->addRow(QString(), chVideo2Pass);
    return page;
}

QWidget *TEncoderPanels::createVideoFiltersPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsVideoFilters"));
    auto *grid = new QGridLayout(page);
    // The last cell of a grid row carries the increment, so the cells before it share the row. A
    // control added at the end of a row has to take over that increment, or the next row lands on
    // top of this one.
    int row = 0;
    cbInterlacing = comboBox(page, {EnglishAutoText, QStringLiteral("Deinterlace"), QStringLiteral("Keep original")});
    lblInterlacing = caption(page, "lblInterlacing");
    grid->addWidget(lblInterlacing, row, 0);
    grid->addWidget(cbInterlacing, row++, 1, 1, 2);

    chConvertColors = new QCheckBox(page);
    cbConvertColors = comboBox(page, {QStringLiteral("grayscale"), QStringLiteral("sepia")});
    grid->addWidget(chConvertColors, row, 0);
    grid->addWidget(cbConvertColors, row++, 1, 1, 2);

    chBrightness = new QCheckBox(page);
    // In tenths, from -2 to 2. The saturation bar below runs from 1 to 30, which is 0.1 to 3, and
    // so cannot reach 0.
    tbBrightness = trackBar(page, -20, 20);
    lblBrightnessValue = new QLabel(page);
    // Keeps the slider from changing its length when the value's text grows, for example from "0"
    // to "-1.5".
    lblBrightnessValue->setMinimumWidth(30);
    grid->addWidget(chBrightness, row, 0);
    grid->addWidget(tbBrightness, row, 1);
    grid->addWidget(lblBrightnessValue, row++, 2);

    chSaturation = new QCheckBox(page);
    tbSaturation = trackBar(page, 1, 30);
    lblSaturationValue = new QLabel(page);
    grid->addWidget(chSaturation, row, 0);
    grid->addWidget(tbSaturation, row, 1);
    grid->addWidget(lblSaturationValue, row++, 2);

    chRotate = new QCheckBox(page);
    cbRotate = comboBox(page, RotateItems(), true);
    grid->addWidget(chRotate, row, 0);
    grid->addWidget(cbRotate, row++, 1, 1, 2);

    auto *flips = new QHBoxLayout;
    chFlipHorizontal = new QCheckBox(page);
    chFlipVertical = new QCheckBox(page);
    chNegative = new QCheckBox(page);
    flips->addWidget(chFlipHorizontal);
    flips->addWidget(chFlipVertical);
    flips->addWidget(chNegative);
    grid->addLayout(flips, row++, 0, 1, 3);

    auto *crop = new QGridLayout;
    // The step of 8 holds for the arrows and the wheel. A typed number between two steps is
    // accepted, up to the limit of 5000.
    udCropTop = upDown(page, 0, 5000, 8);
    udCropBottom = upDown(page, 0, 5000, 8);
    udCropLeft = upDown(page, 0, 5000, 8);
    udCropRight = upDown(page, 0, 5000, 8);
    lblCropping = caption(page, "lblCropping");
    grid->addWidget(lblCropping, row++, 0, 1, 3);
    // These are the addresses of the label members, so the loop can create a label and store it in
    // its member at once. The three arrays must keep the same order.
    QLabel **const cropLabels[]{&lblCropTop, &lblCropBottom, &lblCropLeft, &lblCropRight};
    QSpinBox *const cropEdits[]{udCropTop, udCropBottom, udCropLeft, udCropRight};
    const char *const cropNames[]{"lblCropTop", "lblCropBottom", "lblCropLeft", "lblCropRight"};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = *cropLabels[i] = caption(page, cropNames[i]);
        // A shortcut letter in the caption then moves the focus to the spin box, since a label
        // takes no focus itself.
        label->setBuddy(cropEdits[i]);
        // Two label and box pairs stand side by side: i = 1 (bottom) goes to row 0 with columns 2
        // and 3, i = 2 (left) to row 1 with columns 0 and 1.
        crop->addWidget(label, i / 2, (i % 2) * 2);
        crop->addWidget(cropEdits[i], i / 2, (i % 2) * 2 + 1);
    }
    grid->addLayout(crop, row++, 0, 1, 3);

    // These two items are fixed. SetResolutionItems later puts the list's entries after them, and
    // the item's index is what Settings stores and compares with rcFirstListEntry.
    cbResolution = comboBox(page, {EnglishAutoText, QStringLiteral("Custom")});
    lblResolution = caption(page, "lblResolution");
    grid->addWidget(lblResolution, row, 0);
    grid->addWidget(cbResolution, row++, 1, 1, 2);
    auto *size = new QHBoxLayout;
    // Starting at 2 with a step of 2, the arrows stay on even sizes; an odd number can still be
    // typed.
    udResWidth = upDown(page, 2, 150000, 2);
    udResHeight = upDown(page, 2, 150000, 2);
    size->addWidget(udResWidth);
    lblResX = new QLabel(QStringLiteral("x"), page);
    size->addWidget(lblResX);
    size->addWidget(udResHeight);
    grid->addLayout(size, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return page;
}

void TEncoderPanels::createAudioPanel()
{
    auto *grid = new QGridLayout;
    // As with the video codec, the index is the stored value and the last two items are the ones
    // SetLang renames as copying and leaving out.
    cbAudioCodec = comboBox(fpAudio, {QStringLiteral("Vorbis"), QStringLiteral("Copy original audio stream"),
                                      QStringLiteral("Do not copy audio stream")});
    // Both radio buttons need the same parent: Qt then makes them exclude each other without a
    // button group. Settings relies on this and reads only rbAudioBitrate.
    rbAudioBitrate = new QRadioButton(fpAudio);
    cbAudioBitrate = comboBox(fpAudio, AudioBitrateItems(EnglishAutoText), true);
    rbAudioQuality = new QRadioButton(fpAudio);
    cbAudioQuality = new TVyColumnComboBox(fpAudio);
    // One column for each string of a row added below: the option, the quality and the bit rate.
    for (const int width : {60, 100, 110}) {
        TVyComboColumnItem &column = cbAudioQuality->Columns().Add();
        column.SetWidth(width);
        column.SetAlignment(Qt::AlignHCenter);
    }
    cbAudioQuality->SetVerticalGridLinesVisible(true);
    cbAudioQuality->SetVerticalGridLinesVisibleWhenSelected(true);
    cbAudioQuality->SetDrawFocus(false);
    cbAudioQuality->SetEditHeight(AudioQualityRowHeight);
    cbAudioQuality->SetDropHeight(AudioQualityDropHeight);
    // A font of the box's own: the closed box then draws each column in its column's font too.
    TFont boxFont;
    boxFont.SetName(QStringLiteral("Segoe UI"));
    boxFont.SetSize(-11);
    cbAudioQuality->SetFont(boxFont);
    cbAudioQuality->SetParentFont(false);
    TFont option;
    option.SetName(QStringLiteral("Consolas"));
    option.SetSize(9);
    cbAudioQuality->Columns().Items(0).SetFont(option);
    // A row's position is what Settings stores as AudioQualityItem, so a changed order would give
    // an existing number another meaning.
    for (const TAudioQualityRow &row : AudioQualityRows())
        cbAudioQuality->ComboItems().Add().SetStrings({row.Option, row.Quality, row.Bitrate});
    cbAudioQuality->OnMeasureItem = [](void *, int, int &height) { height = AudioQualityRowHeight; };
    // The look and the enabled state are read at each call and not captured, so
    // SetAudioQualityLook needs no more than a repaint to show new colours.
    cbAudioQuality->OnGetCellBgColor = [this](void *, int, int column, bool selected, const QString &, TColor &bg, TColor &bgTo) {
        bg = AudioQualityCellBgColor(m_audioQualityLook, column, selected, cbAudioQuality->isEnabled());
        bgTo = bg;
    };
    cbAudioQuality->OnGetCellHorizontalLineColor = [this](void *, int, int column, bool selected, const QString &, TColor &line) {
        const TColor color = AudioQualityLineColor(m_audioQualityLook, column, selected, cbAudioQuality->isEnabled());
        // With clNone the colour the box passed in stays as it is, so cells without a line of
        // their own keep the usual one.
        if (color != clNone)
            line = color;
    };
    cbAudioSampling = comboBox(fpAudio, AudioSamplingItems(EnglishAutoText), true);
    // Not editable, unlike the sampling box above, so SetSettings has to find an item for the
    // stored text and cannot simply show it.
    cbAudioChannels = comboBox(fpAudio, AudioChannelsItems(EnglishAutoText));
    // In percent: 100 is the original volume and 300 the upper end; AudioVolumeText turns the
    // position into the factor shown beside it.
    tbAudioVolume = trackBar(fpAudio, 0, 300);
    lblAudioVolume = new QLabel(fpAudio);
    lblAudioVolume->setMinimumWidth(40);
    cbAudioTrackNo = comboBox(fpAudio, {EnglishAutoText + QStringLiteral(" (first audio track)")});
    auto *info = new QPushButton(QStringLiteral("Info"), fpAudio);
    info->setObjectName(QStringLiteral("btnInfoAudioBitrates"));
    connect(info, &QPushButton::clicked, this, &TEncoderPanels::btnInfoAudioBitratesClick);

    int row = 0;
    lblAudioCodec = caption(fpAudio, "lblAudioCodec");
    grid->addWidget(lblAudioCodec, row, 0);
    grid->addWidget(cbAudioCodec, row++, 1, 1, 2);
    lblAudioEncodingMode = caption(fpAudio, "lblAudioEncodingMode");
    grid->addWidget(lblAudioEncodingMode, row++, 0, 1, 3);
    grid->addWidget(rbAudioBitrate, row, 0);
    grid->addWidget(cbAudioBitrate, row, 1);
    lblAudioKbps = new QLabel(QStringLiteral("kbit/s"), fpAudio);
    grid->addWidget(lblAudioKbps, row++, 2);
    grid->addWidget(rbAudioQuality, row, 0);
    grid->addWidget(cbAudioQuality, row, 1);
    grid->addWidget(info, row++, 2);
    lblAudioSampling = caption(fpAudio, "lblAudioSampling");
    grid->addWidget(lblAudioSampling, row, 0);
    grid->addWidget(cbAudioSampling, row, 1);
    lblAudioHz = new QLabel(QStringLiteral("Hz"), fpAudio);
    grid->addWidget(lblAudioHz, row++, 2);
    lblAudioChannels = caption(fpAudio, "lblAudioChannels");
    grid->addWidget(lblAudioChannels, row, 0);
    grid->addWidget(cbAudioChannels, row++, 1, 1, 2);
    lblAudioVolumeInfo = caption(fpAudio, "lblAudioVolumeInfo");
    grid->addWidget(lblAudioVolumeInfo, row, 0);
    grid->addWidget(tbAudioVolume, row, 1);
    grid->addWidget(lblAudioVolume, row++, 2);
    lblAudioTrackNo = caption(fpAudio, "lblAudioTrackNo");
    grid->addWidget(lblAudioTrackNo, row, 0);
    grid->addWidget(cbAudioTrackNo, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    qobject_cast<QVBoxLayout *>(fpAudio->layout())->addLayout(grid);
    connect(tbAudioVolume, &QSlider::valueChanged, this, &TEncoderPanels::tbAudioVolumeChange);
}

void TEncoderPanels::createAdditionalPanel()
{
    auto *grid = new QGridLayout;
    lblTimeRange = caption(fpAdditional, "lblTimeRange");
    grid->addWidget(lblTimeRange, 0, 0);
    const char *unitNames[]{"lblTimeH", "lblTimeM", "lblTimeS", "lblTimeMs"};
    // Column 0 belongs to the check boxes, so unit i stands in column i + 1, above spin box i of
    // both time rows.
    for (int i = 0; i < 4; ++i) {
        lblTimeUnits[i] = caption(fpAdditional, unitNames[i]);
        grid->addWidget(lblTimeUnits[i], 0, i + 1, Qt::AlignCenter);
    }
    // The check box and the array are passed by reference because they are members still without
    // controls: the lambda creates the controls and stores them there. The grid row is the only
    // other difference between start and end.
    const auto timeRow = [&](QCheckBox *&check, QSpinBox *(&boxes)[4], int row) {
        check = new QCheckBox(fpAdditional);
        grid->addWidget(check, row, 0);
        // In the order hours, minutes, seconds, milliseconds, which setUpDowns and upDownsTime
        // expect. Both ends of a spin box range can be chosen.
        const int limits[4] = {10, 60, 60, 999};
        for (int i = 0; i < 4; ++i) {
            boxes[i] = upDown(fpAdditional, 0, limits[i]);
            grid->addWidget(boxes[i], row, i + 1);
        }
    };
    timeRow(chTimeStart, udTimeStart, 1);
    timeRow(chTimeEnd, udTimeEnd, 2);
    cbAfterConversion = comboBox(fpAdditional, {QStringLiteral("Do nothing"), QStringLiteral("Close application"),
                                                QStringLiteral("Close Windows")});
    lblAfterConversion = caption(fpAdditional, "lblAfterConversion");
    grid->addWidget(lblAfterConversion, 3, 0);
    grid->addWidget(cbAfterConversion, 3, 1, 1, 4);
    meParams = new QPlainTextEdit(fpAdditional);
    meParams->setFixedHeight(50);
    auto *help = new QPushButton(QStringLiteral("INFO"), fpAdditional);
    help->setObjectName(QStringLiteral("btnFFmpegHelp"));
    // Qt does not support an exception that leaves a slot, so a click handler that may throw runs
    // inside GuardExceptions.
    connect(help, &QPushButton::clicked, this, [this] { GuardExceptions([this] { btnFFmpegHelpClick(); }); });
    lblFFmpegParams = caption(fpAdditional, "lblFFmpegParams");
    grid->addWidget(lblFFmpegParams, 4, 0, 1, 4);
    grid->addWidget(help, 4, 4);
    grid->addWidget(meParams, 5, 0, 1, 5);
    qobject_cast<QVBoxLayout *>(fpAdditional->layout())->addLayout(grid);
}

void TEncoderPanels::createOutputPanel()
{
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    auto *form = new QFormLayout;
    // The index is stored as OutDirMode, and the item at odCustom is the one that enables the
    // folder box and its buttons. SetLang renames the items in this same order.
    cbOutDirMode = comboBox(fpOutput, {texts.OutDirMode_TheSame, texts.OutDirMode_Desktop, texts.OutDirMode_MyVideos,
                                       texts.OutDirMode_MyDocuments, texts.OutDirMode_Custom});
    cbOutDir = comboBox(fpOutput, {}, true);
    btnBrowseOutDir = new TVypPngButton(fpOutput);
    btnBrowseOutDir->setObjectName(QStringLiteral("btnBrowseOutDir"));
    btnBrowseOutDir->Appearance().SetDefaultDrawing(true);
    btnBrowseOutDir->setFixedWidth(BrowseButtonWidth);
    btnBrowseOutDir->setText(QStringLiteral("..."));
    connect(btnBrowseOutDir, &QAbstractButton::clicked, this, [this] { GuardExceptions([this] { actBrowseOutDirExecute(); }); });
    // The main window opens the folder: the button only stands beside the browse button.
    btnExplore = new QToolButton(fpOutput);
    btnExplore->setObjectName(QStringLiteral("btnExplore"));
    btnEditOutputDirList = new QToolButton(fpOutput);
    btnEditOutputDirList->setObjectName(QStringLiteral("btnEditOutputDirList"));
    // The caption names the typed folder as it is typed, not only when the controls are next updated.
    connect(cbOutDir, &QComboBox::editTextChanged, this, [this] { UpdatePanelsRightCaptions(); });
    auto *outDirRow = new QHBoxLayout;
    outDirRow->addWidget(cbOutDir, 1);
    outDirRow->addWidget(btnEditOutputDirList);
    outDirRow->addWidget(btnBrowseOutDir);
    outDirRow->addWidget(btnExplore);
    cbOutputExists = comboBox(fpOutput, {texts.cbOutputExists_Rename, texts.cbOutputExists_Overwrite, texts.cbOutputExists_Skip});
    // Called without entries, so the box starts with the built-in suggestions until
    // SetFileNameAffixItems brings the user's lists.
    cbOutputFilePrefix = suggestionBox(fpOutput, FileNamePrefixItems());
    cbOutputFileSuffix = suggestionBox(fpOutput, FileNameSuffixItems());
    chSaveHtml = new QCheckBox(fpOutput);
    chKeepDates = new QCheckBox(fpOutput);
    lblOutDirMode = caption(fpOutput, "lblOutDirMode");
    lblOutputExists = caption(fpOutput, "lblOutputExists");
    lblOutputFilePrefix = caption(fpOutput, "lblOutputFilePrefix");
    lblOutputFileSuffix = caption(fpOutput, "lblOutputFileSuffix");
    form->addRow(lblOutDirMode, cbOutDirMode);
    // The empty caption puts the folder row in the field column, below the mode it belongs to. The
    // two check boxes at the end are lined up in the same way.
    form->addRow(QString(), outDirRow);
    form->addRow(lblOutputExists, cbOutputExists);
    form->addRow(lblOutputFilePrefix, cbOutputFilePrefix);
    form->addRow(lblOutputFileSuffix, cbOutputFileSuffix);
    form->addRow(QString(), chSaveHtml);
    form->addRow(QString(), chKeepDates);
    qobject_cast<QVBoxLayout *>(fpOutput->layout())->addLayout(form);
}

// Every control whose state decides others recomputes the enabled states.
void TEncoderPanels::wireInitControls()
{
    // While a record is being transferred, each changed control would otherwise run InitControls
    // on a mixture of old and new values.
    const auto init = [this] {
        if (!UpdatingControls)
            InitControls();
    };
    for (QComboBox *box : {static_cast<QComboBox *>(cbVideoCodec), static_cast<QComboBox *>(cbAudioCodec),
                           static_cast<QComboBox *>(cbResolution), static_cast<QComboBox *>(cbOutDirMode)})
        connect(box, &QComboBox::currentIndexChanged, this, init);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(chVideo2Pass), static_cast<QAbstractButton *>(chBrightness),
                                    static_cast<QAbstractButton *>(chSaturation), static_cast<QAbstractButton *>(chConvertColors),
                                    static_cast<QAbstractButton *>(chRotate), static_cast<QAbstractButton *>(rbAudioBitrate),
                                    static_cast<QAbstractButton *>(rbAudioQuality), static_cast<QAbstractButton *>(chTimeStart),
                                    static_cast<QAbstractButton *>(chTimeEnd)})
        connect(button, &QAbstractButton::toggled, this, init);
    // The two sliders decide no enabled state; they are connected because InitControls also writes
    // their values into the labels beside them.
    connect(tbBrightness, &QSlider::valueChanged, this, init);
    connect(tbSaturation, &QSlider::valueChanged, this, init);
}

// Lists with fixed items are stored by index and editable boxes by the text shown, since typed
// text has no index. The values are taken as they stand, without a check whether a typed bit rate
// or angle is a number. SetSettings has to write back each field read here, or the field is lost
// on the way through a record.
TEncoderSettings TEncoderPanels::Settings() const
{
    TEncoderSettings s;
    s.VideoCodec = cbVideoCodec->currentIndex();
    s.VideoBitrate = cbVideoBitrate->currentText();
    s.VideoFPS = cbVideoFPS->currentText();
    s.VideoAspect = cbVideoAspect->currentText();
    s.Video2Pass = chVideo2Pass->isChecked();
    s.VideoStream = cbVideoStream->currentIndex();
    s.GOPSize = cbGOPSize->currentText();

    s.Interlacing = cbInterlacing->currentIndex();
    s.ConvertColors = chConvertColors->isChecked();
    s.ColorConversion = cbConvertColors->currentIndex();
    s.Brightness = chBrightness->isChecked();
    s.BrightnessPos = tbBrightness->value();
    s.Saturation = chSaturation->isChecked();
    s.SaturationPos = tbSaturation->value();
    s.FlipHorizontal = chFlipHorizontal->isChecked();
    s.FlipVertical = chFlipVertical->isChecked();
    s.Negative = chNegative->isChecked();
    s.Rotate = chRotate->isChecked();
    s.RotateAngle = cbRotate->currentText();
    s.CropTop = udCropTop->value();
    s.CropBottom = udCropBottom->value();
    s.CropLeft = udCropLeft->value();
    s.CropRight = udCropRight->value();
    s.Resolution = cbResolution->currentIndex();
    // For an entry from the list the text is kept beside the index, because the index can mean
    // another size once the list changes. The fixed items need no text and leave it empty.
    s.ResolutionEntry = s.Resolution >= rcFirstListEntry ? cbResolution->currentText() : QString();
    s.ResWidth = udResWidth->value();
    s.ResHeight = udResHeight->value();

    s.AudioCodec = cbAudioCodec->currentIndex();
    s.AudioBitrateMode = rbAudioBitrate->isChecked();
    s.AudioBitrate = cbAudioBitrate->currentText();
    s.AudioQualityItem = cbAudioQuality->ItemIndex();
    s.AudioSampling = cbAudioSampling->currentText();
    // Stored by text although the box is not editable; SetSettings looks the item up again by this
    // text.
    s.AudioChannels = cbAudioChannels->currentText();
    s.AudioVolume = tbAudioVolume->value();
    s.AudioTrack = cbAudioTrackNo->currentIndex();

    s.TimeStart = chTimeStart->isChecked();
    s.TimeStartOffset = upDownsTime(udTimeStart);
    s.TimeEnd = chTimeEnd->isChecked();
    s.TimeEndOffset = upDownsTime(udTimeEnd);
    s.AfterConversion = cbAfterConversion->currentIndex();
    s.Params = meParams->toPlainText();

    s.OutDirMode = cbOutDirMode->currentIndex();
    s.OutDir = cbOutDir->currentText();
    s.OutputExists = cbOutputExists->currentIndex();
    s.OutputFilePrefix = cbOutputFilePrefix->currentText();
    s.OutputFileSuffix = cbOutputFileSuffix->currentText();
    s.SaveHtml = chSaveHtml->isChecked();
    s.KeepDates = chKeepDates->isChecked();
    return s;
}

void TEncoderPanels::SetSettings(const TEncoderSettings &s)
{
    {
        // The block ends before the two calls at the bottom, so the flag has its former value
        // again when they run. A caller that already held it true still finds it true.
        const QScopedValueRollback updating(UpdatingControls, true);
        setComboIndex(cbVideoCodec, s.VideoCodec);
        setComboText(cbVideoBitrate, s.VideoBitrate);
        setComboText(cbVideoFPS, s.VideoFPS);
        setComboText(cbVideoAspect, s.VideoAspect);
        chVideo2Pass->setChecked(s.Video2Pass);
        setComboIndex(cbVideoStream, s.VideoStream);
        setComboText(cbGOPSize, s.GOPSize);

        setComboIndex(cbInterlacing, s.Interlacing);
        chConvertColors->setChecked(s.ConvertColors);
        setComboIndex(cbConvertColors, s.ColorConversion);
        chBrightness->setChecked(s.Brightness);
        tbBrightness->setValue(s.BrightnessPos);
        chSaturation->setChecked(s.Saturation);
        tbSaturation->setValue(s.SaturationPos);
        chFlipHorizontal->setChecked(s.FlipHorizontal);
        chFlipVertical->setChecked(s.FlipVertical);
        chNegative->setChecked(s.Negative);
        chRotate->setChecked(s.Rotate);
        setComboText(cbRotate, s.RotateAngle);
        udCropTop->setValue(s.CropTop);
        udCropBottom->setValue(s.CropBottom);
        udCropLeft->setValue(s.CropLeft);
        udCropRight->setValue(s.CropRight);
        // A list entry is found by its text: the list may have changed since the settings were taken.
        const int entry = cbResolution->findText(s.ResolutionEntry);
        // A found list entry is chosen by its present position, one that has gone from the list
        // becomes rcSource, and a fixed item keeps its own index. The test on entry rejects both a
        // failed search (-1) and a match among the fixed items.
        setComboIndex(cbResolution, s.Resolution >= rcFirstListEntry && entry >= rcFirstListEntry ? entry
                                    : s.Resolution >= rcFirstListEntry                            ? rcSource
                                                                                                  : s.Resolution);
        udResWidth->setValue(s.ResWidth);
        udResHeight->setValue(s.ResHeight);

        setComboIndex(cbAudioCodec, s.AudioCodec);
        rbAudioBitrate->setChecked(s.AudioBitrateMode);
        // Both buttons are set because Qt does not let the checked button of an exclusive pair be
        // unchecked directly: for quality mode the line above may change nothing, and it is
        // checking this one that releases the other.
        rbAudioQuality->setChecked(!s.AudioBitrateMode);
        setComboText(cbAudioBitrate, s.AudioBitrate);
        cbAudioQuality->SetItemIndex(s.AudioQualityItem);
        setComboText(cbAudioSampling, s.AudioSampling);
        // An unknown text gives -1 from findText, which max turns into item 0, the Auto item.
        setComboIndex(cbAudioChannels, std::max(0, cbAudioChannels->findText(s.AudioChannels)));
        tbAudioVolume->setValue(s.AudioVolume);
        setComboIndex(cbAudioTrackNo, s.AudioTrack);

        chTimeStart->setChecked(s.TimeStart);
        setUpDowns(udTimeStart, s.TimeStartOffset);
        chTimeEnd->setChecked(s.TimeEnd);
        setUpDowns(udTimeEnd, s.TimeEndOffset);
        setComboIndex(cbAfterConversion, s.AfterConversion);
        meParams->setPlainText(s.Params);

        setComboIndex(cbOutDirMode, s.OutDirMode);
        setComboText(cbOutDir, s.OutDir);
        setComboIndex(cbOutputExists, s.OutputExists);
        setComboText(cbOutputFilePrefix, s.OutputFilePrefix);
        setComboText(cbOutputFileSuffix, s.OutputFileSuffix);
        chSaveHtml->setChecked(s.SaveHtml);
        chKeepDates->setChecked(s.KeepDates);
    }
    // Called by hand, since a slider emits no signal when it is set to the value it already has,
    // and the label would then stay empty after construction.
    tbAudioVolumeChange();
    InitControls();
}

void TEncoderPanels::fillAutoItems(const QString &autoText)
{
    // These boxes hold the bare Auto text as item 0. The stream and track boxes are left out,
    // because their first item adds words about the first stream.
    for (QComboBox *box : {cbVideoBitrate, cbVideoFPS, cbVideoAspect, cbGOPSize, cbInterlacing, cbResolution,
                           cbAudioBitrate, cbAudioSampling, cbAudioChannels})
        setAutoItem(box, autoText);
}

void TEncoderPanels::SetDefaultParams(const QString &autoText)
{
    // The items come first: SetSettings finds a text by exact match, so the lists must already
    // hold the Auto text that the default record is made with.
    fillAutoItems(autoText);
    SetSettings(DefaultEncoderSettings(autoText, Settings()));
}

void TEncoderPanels::InitControls()
{
    const QScopedValueRollback updating(UpdatingControls, true);
    // Everything below follows from this one snapshot and not from what changed, so the method can
    // be called at any time and repeating it gives the same result.
    const TEncoderControlStates states = EncoderControlStates(Settings());
    for (QWidget *control : {static_cast<QWidget *>(cbVideoBitrate), static_cast<QWidget *>(cbVideoFPS),
                             static_cast<QWidget *>(cbVideoAspect), static_cast<QWidget *>(cbGOPSize),
                             static_cast<QWidget *>(chVideo2Pass), static_cast<QWidget *>(lblVideoKbps)})
        control->setEnabled(states.VideoOptions);
    cbVideoStream->setEnabled(states.VideoStream);
    for (QWidget *control : {static_cast<QWidget *>(cbInterlacing), static_cast<QWidget *>(chConvertColors),
                             static_cast<QWidget *>(chBrightness), static_cast<QWidget *>(chSaturation),
                             static_cast<QWidget *>(chFlipHorizontal), static_cast<QWidget *>(chFlipVertical),
                             static_cast<QWidget *>(chNegative), static_cast<QWidget *>(chRotate),
                             static_cast<QWidget *>(cbResolution), static_cast<QWidget *>(udCropTop),
                             static_cast<QWidget *>(udCropBottom), static_cast<QWidget *>(udCropLeft),
                             static_cast<QWidget *>(udCropRight)})
        control->setEnabled(states.Filters);
    for (QWidget *control : {static_cast<QWidget *>(udResWidth), static_cast<QWidget *>(udResHeight),
                             static_cast<QWidget *>(lblResX)})
        control->setEnabled(states.CustomSize);
    cbConvertColors->setEnabled(states.ConvertColors);
    tbBrightness->setEnabled(states.Brightness);
    lblBrightnessValue->setEnabled(states.Brightness);
    // Written here because slider movements arrive through InitControls. The text is refreshed
    // even when the slider is disabled.
    lblBrightnessValue->setText(TrackBarValueText(tbBrightness->value()));
    tbSaturation->setEnabled(states.Saturation);
    lblSaturationValue->setEnabled(states.Saturation);
    lblSaturationValue->setText(TrackBarValueText(tbSaturation->value()));
    cbRotate->setEnabled(states.Rotate);

    rbAudioBitrate->setEnabled(states.AudioModes);
    rbAudioQuality->setEnabled(states.AudioModes);
    cbAudioBitrate->setEnabled(states.AudioBitrate);
    lblAudioKbps->setEnabled(states.AudioBitrate);
    cbAudioQuality->setEnabled(states.AudioQuality);
    for (QWidget *control : {static_cast<QWidget *>(cbAudioSampling), static_cast<QWidget *>(cbAudioChannels),
                             static_cast<QWidget *>(lblAudioHz), static_cast<QWidget *>(lblAudioVolumeInfo),
                             static_cast<QWidget *>(tbAudioVolume), static_cast<QWidget *>(lblAudioVolume)})
        control->setEnabled(states.AudioOptions);
    cbAudioTrackNo->setEnabled(states.AudioTrack);

    for (int i = 0; i < 4; ++i) {
        udTimeStart[i]->setEnabled(states.TimeStart);
        udTimeEnd[i]->setEnabled(states.TimeEnd);
    }
    // The folder box and its three buttons go together: they are usable only in the custom mode,
    // where the typed folder counts.
    cbOutDir->setEnabled(states.OutDir);
    btnBrowseOutDir->setEnabled(states.OutDir);
    btnExplore->setEnabled(states.OutDir);
    btnEditOutputDirList->setEnabled(states.OutDir);
    UpdatePanelsRightCaptions();
}

void TEncoderPanels::SetStyleColors(const QString &styleName, const TStyleColors &colors)
{
    SetAudioQualityLook(AudioQualityLookFor(styleName, colors, palette()));
}

void TEncoderPanels::SetVideoPagesOwnLook(bool ownLook)
{
    m_videoPagesOwnLook = ownLook;
    pcVideoActiveChange();
}

void TEncoderPanels::pcVideoActiveChange()
{
    if (!m_videoPagesOwnLook) {
        // An empty style sheet removes the earlier rule and gives the tab bar back to the current
        // style.
        pcVideo->tabBar()->setStyleSheet(QString());
        return;
    }
    const TColor color = pcVideo->currentIndex() == 0 ? VideoBasicTabColor : VideoFiltersTabColor;
    // The designed colours are light: the text stays readable under any palette.
    const QColor text = TColorToQColor(ReadableTextColor(color, clWindowText));
    // The rule colours whichever tab is selected, so it carries one page's colour at a time and is
    // written again at each page change.
    pcVideo->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background-color: %1; color: %2; }")
                                         .arg(TColorToQColor(color).name(), text.name()));
}

void TEncoderPanels::UpdatePanelsRightCaptions()
{
    // The captions copy the text shown in the boxes, so they must be refreshed after a choice and
    // also after SetLang has renamed the items.
    fpAudio->SetRightCaption(cbAudioCodec->currentText());
    fpVideo->SetRightCaption(cbVideoCodec->currentText());
    fpOutput->SetRightCaption(OutputPanelRightCaption(Settings(), cbOutDirMode->currentText()));
}

void TEncoderPanels::actBrowseOutDirExecute()
{
    const QString chosen = BrowseOutDir(Settings(), GetExeDir(), window());
    // An empty answer means that no folder was chosen, and the typed one stays. Setting the text
    // emits editTextChanged, which updates the panel's caption.
    if (!chosen.isEmpty())
        cbOutDir->setEditText(chosen);
}

void TEncoderPanels::tbAudioVolumeChange()
{
    lblAudioVolume->setText(AudioVolumeText(tbAudioVolume->value()));
}

void TEncoderPanels::UpdateCbVideoStream(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    const QScopedValueRollback updating(UpdatingControls, true);
    setItems(cbVideoStream, VideoStreamItems(info, texts));
}

void TEncoderPanels::UpdateCbAudioTrackNo(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    const QScopedValueRollback updating(UpdatingControls, true);
    setItems(cbAudioTrackNo, AudioTrackItems(info, texts));
}

void TEncoderPanels::SetAudioQualityLook(const TAudioQualityLook &look)
{
    m_audioQualityLook = look;
    cbAudioQuality->update();
}

void TEncoderPanels::SetResolutionItems(const QString &autoText, const QString &customText, const QStringList &entries)
{
    // Clearing and filling move the current index, and that signal is wired to InitControls. The
    // choice ends on rcSource; a caller that wants the former one back takes Settings before this
    // call and passes it to SetSettings after it, which finds the entry by its text.
    const QScopedValueRollback updating(UpdatingControls, true);
    cbResolution->clear();
    cbResolution->addItems(QStringList{autoText, customText} + entries);
    cbResolution->setCurrentIndex(rcSource);
}

void TEncoderPanels::SetFileNameAffixItems(const std::optional<QStringList> &prefixEntries,
                                           const std::optional<QStringList> &suffixEntries)
{
    setEditableItems(cbOutputFilePrefix, FileNamePrefixItems(prefixEntries));
    setEditableItems(cbOutputFileSuffix, FileNameSuffixItems(suffixEntries));
}

void TEncoderPanels::SetInfoFiles(const QString &audioBitratesTxt, const std::function<QString()> &ffmpegPath,
                                  const QString &helpCacheDir)
{
    m_audioBitratesTxt = audioBitratesTxt;
    // The path is kept as a function and asked for at each click, so an ffmpeg chosen later is
    // used without another call here.
    m_ffmpegPath = ffmpegPath;
    m_helpCacheDir = helpCacheDir;
}

void TEncoderPanels::btnInfoAudioBitratesClick()
{
    openHelpFile(m_audioBitratesTxt, window());
}

void TEncoderPanels::btnFFmpegHelpClick()
{
    // Calling an empty std::function throws, so before SetInfoFiles has been called the path
    // counts as empty, which leads to the message that ffmpeg was not found.
    const QString ffmpeg = m_ffmpegPath ? m_ffmpegPath() : QString();
    if (!QFileInfo(ffmpeg).isFile()) {
        ShowFFmpegNotFoundMsg(window());
        return;
    }
    QString error;
    const QString helpFile = FFmpegHelpFile(ffmpeg, m_helpCacheDir, error);
    if (helpFile.isEmpty())
        WinMsgWarning(QStringLiteral("The help of FFmpeg could not be written:\n\n%1").arg(error),
                      QLatin1String(ErrorBoxCaption), window());
    else
        openHelpFile(helpFile, window());
}

// Decides what an Auto box shows after a change of language. In the number kinds whatever is no
// number is taken for an Auto word, in whichever language: "2500" stays, "Auto" and "abc" become
// newAuto. A kept value is returned exactly as typed, spaces included, since the trimmed copy
// serves for the test only.
QString TypedValueAfterLanguageChange(const QString &text, const QString &oldAuto, const QString &newAuto,
                                      TTypedValueKind kind)
{
    const QString value = text.trimmed();
    bool number = false;
    switch (kind) {
    case tvInteger:
        // Only the success flag counts here. "29.97" fails this test, which is why the frame rate
        // box uses tvDecimal.
        value.toLongLong(&number);
        break;
    case tvDecimal:
        // Typed in either notation: the point of a tool's value or the comma of many desktops.
        QLocale::c().toDouble(QString(value).replace(u',', u'.'), &number);
        break;
    case tvAnyText:
        // A value such as "16:9" is not a number, so here the comparison with the old Auto text
        // decides, and every other text stays.
        return value == oldAuto.trimmed() ? newAuto : text;
    }
    return number ? text : newAuto;
}

namespace {

// The texts of the items from first on; the selection stays.
void setItemTexts(QComboBox *box, int first, const QStringList &texts)
{
    // Stops at the end of the texts or of the box, whichever comes first, so a shorter box gains
    // no items. Items beyond the texts keep what they show.
    for (int i = 0; i < texts.size() && first + i < box->count(); ++i)
        box->setItemText(first + i, texts.at(i));
}

// Item 0 of an editable Auto box takes the new Auto text; what was typed follows kind's rule.
void setAutoItemKeepingTyped(QComboBox *box, const QString &autoText, TTypedValueKind kind)
{
    // Both texts are read first: changing the text of the current item also overwrites the edit
    // field of an editable box, and what was typed would be gone.
    const QString text = box->currentText();
    const QString oldAuto = box->itemText(0);
    box->setItemText(0, autoText);
    box->setEditText(TypedValueAfterLanguageChange(text, oldAuto, autoText, kind));
}

} // namespace

void TEncoderPanels::SetLang(const TMainModuleStrings &t)
{
    // Renaming items and restoring edit texts must not run InitControls midway. A language changes
    // no choice, so the enabled states need no update afterwards.
    const QScopedValueRollback updating(UpdatingControls, true);
    for (const auto &[panel, text] : {std::pair{fpVideo, t.cpVideo}, std::pair{fpAudio, t.cpAudio},
                                      std::pair{fpAdditional, t.cpAdditional}, std::pair{fpOutput, t.cpOutput}})
        panel->SetCaption(text);
    pcVideo->setTabText(0, t.VideoBasicSettings);
    pcVideo->setTabText(1, t.VideoFilters);

    // Pairs each label with its text. A new label has to be entered here, since the controls were
    // created without a caption and would stay blank.
    const std::pair<QLabel *, QString> labels[]{
        {lblVideoCodec, t.lblVideoCodec},       {lblVideoBitrate, t.lblVideoBitrate},
        {lblVideoFPS, t.lblVideoFPS},           {lblVideoAspect, t.lblVideoAspect},
        {lblGOPSize, t.lblGOPSize},             {lblVideoStream, t.lblVideoStream},
        {lblInterlacing, t.gbInterlacing},      {lblCropping, t.gbCropping},
        {lblCropTop, t.edCropTop},              {lblCropBottom, t.edCropBottom},
        {lblCropLeft, t.edCropLeft},            {lblCropRight, t.edCropRight},
        {lblResolution, t.gbResolution},        {lblAudioCodec, t.lblAudioCodec},
        {lblAudioEncodingMode, t.gbAudioEncodingMode}, {lblAudioSampling, t.lblAudioSampling},
        {lblAudioChannels, t.lblAudioChannels}, {lblAudioVolumeInfo, t.lblAudioVolume},
        {lblAudioTrackNo, t.gbAudioTrackNo},    {lblTimeRange, t.gbTimeRange},
        {lblTimeUnits[0], t.lblTimeH},          {lblTimeUnits[1], t.lblTimeM},
        {lblTimeUnits[2], t.lblTimeS},          {lblTimeUnits[3], t.lblTimeMs},
        {lblAfterConversion, t.lblAfterConversion}, {lblFFmpegParams, t.gbFFmpegParams},
        {lblOutDirMode, t.OutputDir},           {lblOutputExists, t.lblIfOutputExists},
        {lblOutputFilePrefix, t.cbOutputFilePrefix}, {lblOutputFileSuffix, t.cbOutputFileSuffix},
    };
    for (const auto &[label, text] : labels)
        SetLabelCaption(*label, text);
    const std::pair<QAbstractButton *, QString> buttons[]{
        {chVideo2Pass, t.chVideo2Pass},         {chConvertColors, t.chConvertColors},
        {chBrightness, t.chBrightness},         {chSaturation, t.chSaturation},
        {chFlipHorizontal, t.chFlipHorizontal}, {chFlipVertical, t.chFlipVertical},
        {chNegative, t.chNegative},             {chRotate, t.chRotate},
        {chTimeStart, t.chTimeStart},           {chTimeEnd, t.chTimeEnd},
        {rbAudioBitrate, t.lblAudioBitrate},    {rbAudioQuality, t.lblAudioQuality},
        {chSaveHtml, t.chSaveHtml},             {chKeepDates, t.chKeepDates},
    };
    for (const auto &[button, text] : buttons)
        SetButtonCaption(*button, text);
    chKeepDates->setToolTip(t.KeepDates);
    udResWidth->setToolTip(t.edResWidth);
    udResHeight->setToolTip(t.edResHeight);
    btnBrowseOutDir->setText(QStringLiteral("..."));
    btnBrowseOutDir->setToolTip(t.actBrowseOutDir);
    btnExplore->setToolTip(t.actExploreOutDir);
    btnEditOutputDirList->setToolTip(t.EditOutputDirList);

    setItemTexts(cbOutDirMode, 0, {t.OutDirMode_TheSame, t.OutDirMode_Desktop, t.OutDirMode_MyVideos,
                                   t.OutDirMode_MyDocuments, t.OutDirMode_Custom});
    setItemTexts(cbOutputExists, 0, {t.cbOutputExists_Rename, t.cbOutputExists_Overwrite, t.cbOutputExists_Skip});
    setItemTexts(cbAfterConversion, 0, {t.cbAfterConversion_DoNothing, t.cbAfterConversion_CloseApplication,
                                        t.cbAfterConversion_CloseWindows});
    // Counted from the end: with three items the texts go to items 1 and 2, and the encoder's name
    // before them is not translated.
    setItemTexts(cbVideoCodec, cbVideoCodec->count() - 2, {t.VideoCodec_Copy, t.VideoCodec_DontCopy});
    setItemTexts(cbAudioCodec, cbAudioCodec->count() - 2, {t.AudioCodec_Copy, t.AudioCodec_DontCopy});
    setItemTexts(cbAudioCodec, 0, {QStringLiteral("Vorbis")});
    setItemTexts(cbInterlacing, 0, {t.Auto, t.cbInterlacing_Deinterlace, t.cbInterlacing_KeepOriginal});
    // Two texts for the two fixed items; the sizes from the list behind them stay as they are.
    setItemTexts(cbResolution, 0, {t.Auto, t.Custom});
    if (cbVideoStream->currentIndex() >= 0)
        setItemTexts(cbVideoStream, 0, {t.Auto + u' ' + t.FirstVideoStream});
    // Just the Auto item is renamed. The track lines contain words of the language too, but get
    // new ones when UpdateCbAudioTrackNo builds the list again.
    setItemTexts(cbAudioTrackNo, 0, {t.Auto + u' ' + t.FirstAudioTrack});

    // In these boxes a typed whole number is the user's own value and survives the change. The
    // frame rate below may have decimals, and the aspect ratio may be any text.
    for (QComboBox *box : {cbVideoBitrate, cbGOPSize, cbAudioBitrate, cbAudioSampling})
        setAutoItemKeepingTyped(box, t.Auto, tvInteger);
    setAutoItemKeepingTyped(cbVideoFPS, t.Auto, tvDecimal);
    setAutoItemKeepingTyped(cbVideoAspect, t.Auto, tvAnyText);
    setItemTexts(cbAudioChannels, 0, {t.Auto});
    // Has to follow the renaming above, because the captions are copied from the items' texts.
    UpdatePanelsRightCaptions();
    // Longer captions need a wider column.
    fitColumnWidth();
}
