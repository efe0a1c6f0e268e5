/*
 * Shows the facts of one video file, its checksums, the MediaInfo and ffprobe reports and a hex
 * view of its first bytes. An update carries a request number; runUpdate empties the window, fills
 * in the facts at hand and starts two background jobs, whose results arrive later through
 * callbacks. The ffprobe run and the banner reads can let other events in, so code that writes to
 * the window after them first asks isCurrent. The report for the clipboard or a text file is made
 * from what the window holds at that moment, plus a fresh banner reading and the tools report.
 */
#include "fileinfo/formfileinfo.h"

#include "base/colors.h"
#include "base/conversion.h"
#include "base/exceptionguard.h"
#include "base/exceptions.h"
#include "base/atomicfile.h"
#include "base/meminifile.h"
#include "base/platformservices.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vypdoublelabel.h"
#include "components/vyplinklabel.h"
#include "components/vyppngbutton.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/ffmpegbanner.h"
#include "core/ffprobe.h"
#include "core/mediainfo.h"
#include "core/stylecolors.h"
#include "core/toolsreport.h"
#include "core/windowplacement.h"
#include "fileinfo/checksumjob.h"
#include "fileinfo/detailtree.h"
#include "fileinfo/fileinforeport.h"
#include "fileinfo/hexeditor/hexeditorex.h"
#include "fileinfo/jsonhighlighter.h"
#include "fileinfo/latestjob.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <array>

TFormFileInfo *FormFileInfo = nullptr;

namespace {

constexpr int DesignedWidth = 713;
constexpr int DesignedHeight = 700;
// The lower bounds before any text is measured; SetLang raises them when the layout needs more
// room for the current language.
constexpr int MinWidth = 560;
constexpr int MinHeight = 620;
// Hidden, the window needs no ffprobe run any more; this long after hiding they are ended.
constexpr int TerminateFFprobeDelayMs = 2000;

// Saving and loading share these names, so a changed name loses the value users have stored under
// the old one.
const QString IniSection = QStringLiteral("FileInfo");
const QString IniWidth = QStringLiteral("Width");
const QString IniHeight = QStringLiteral("Height");
const QString IniActiveTab = QStringLiteral("ActiveTab");
const QString IniMediaInfoTab = QStringLiteral("MediaInfoTab");
// The settings names of the pages, in the page control's order.
const std::array<QString, 4> TabNames{QStringLiteral("Basic"), QStringLiteral("MediaInfo"), QStringLiteral("FFprobe"),
                                      QStringLiteral("HEX")};
// The notebook's pages, in its order.
const std::array<QString, 3> MediaInfoPageNames{QStringLiteral("HTML"), QStringLiteral("TXT"), QStringLiteral("JSON")};

// A TColor holds red in its lowest byte and blue in its third, the reverse of the usual hex
// notation: red 0x12, green 0x34 and blue 0x56 give 0x563412. The TColor constants further down
// read the same way, blue first.
TColor toTColor(const QColor &color)
{
    return TColor(quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16);
}

// The save dialog of the platform services, offering the file's own name.
QString chooseSaveFile(QWidget *owner, const QString &startFile, const QString &filter)
{
    return PlatformServices::instance().saveFileName(startFile, filter, QStringLiteral("txt"), owner);
}

// The save dialog's filter: the language's description with the report's pattern (a pattern the
// text names in upper case would hide the reports on Linux).
QString saveFilter(const QString &text)
{
    // Only a bracket that ends the text is cut, from the last opening one on: "Text files (*.TXT)"
    // becomes "Text files" and then "Text files (*.txt)". Brackets inside the description stay.
    QString description = text.trimmed();
    if (description.endsWith(u')') && description.contains(QStringLiteral("(")))
        description = description.left(description.lastIndexOf(u'(')).trimmed();
    return description + QStringLiteral(" (*.txt)");
}

// Takes the colours the label has at this moment, so it must run before a style is applied to that
// label.
void storeLinkColors(TStyleColors &colors, TVypCustomLinkLabel &label)
{
    colors[scLinkNormal] = label.FontNormal().Color();
    colors[scLinkHot] = label.FontHot().Color();
    colors[scLinkDisabled] = label.FontDisabled().Color();
    colors[scLinkVisited] = label.FontVisitedNormal().Color();
    colors[scLinkVisitedHot] = label.FontVisitedHot().Color();
}

// The box behind a codec's name: the flip panels' body shade, lifted (Cobalt) or darkened (other
// dark styles) or a little lighter (light styles), framed a shade apart.
std::pair<TColor, TColor> codecBoxColors(const QString &styleName, const TStyleColors &colors)
{
    // Each branch derives the frame from the finished box colour and not from the body, so the two
    // stay a fixed step apart whatever the panel's shade. The pair is returned as box, then frame.
    const TColor body = ColorToRGB(colors[scFlipPanel]);
    if (IsCobaltStyle(styleName)) {
        const TColor box = ModifyColorHsl(body, 0, 0, 14);
        return {box, ColorSetPercentBrightness(box, 16, true)};
    }
    if (IsDarkStyle(styleName)) {
        const TColor box = ColorSetPercentBrightness(body, 20, false);
        return {box, ColorSetPercentBrightness(box, 25, false)};
    }
    const TColor box = ColorSetPercentBrightness(body, 5, true);
    return {box, ColorSetPercentBrightness(box, 14, false)};
}

// The label's width with a whole checksum of this length in its right part.
int wholeChecksumWidth(TVypDoubleLabel &label, const QString &checksum)
{
    // Measures a label that need not show the checksum yet: fonts, caption, prefix, postfix and
    // spacing are the label's own, only the digits come from the caller. The caption must be set
    // before, as it is part of the width.
    TDoubleLabelInput input;
    input.LeftFont = label.Font().ToQFont();
    input.RightFont = label.RightCaptionFont().ToQFont();
    input.Caption = label.Caption();
    input.RightText = label.RightCaptionPrefix() + checksum + label.RightCaptionPostfix();
    input.Spacing = label.Spacing();
    input.LeftCaptionWidth = label.LeftCaptionWidth();
    return CalcDoubleLabelGeometry(input).NaturalSize.width();
}

// The report's file offered beside the file. The save dialog reads double quotes in its name field
// as the bounds of several names ("a" "b"), so the name offers apostrophes in their place: as it
// stands, it is the name the report is saved to.
QString reportFileName(const QString &fileName)
{
    const QFileInfo file(fileName);
    // The suffix follows the whole name, extension included, so a.mkv and a.avi in one folder get
    // separate reports: a.mkv_info.txt and a.avi_info.txt. A file named x"y.mkv is offered as
    // x'y.mkv_info.txt.
    QString name = file.fileName() + QStringLiteral("_info.txt");
    name.replace(u'"', u'\'');
    return QDir(file.path()).filePath(name);
}

} // namespace

void CompleteFileInfoStyleColors(TStyleColors &colors)
{
    // The window's link labels keep the designed fonts of a fresh link label.
    TVypLinkLabel designed;
    storeLinkColors(colors, designed);
}

// The order of the steps counts. The jobs come first because ClearAll cancels them, and the
// controls must exist before SetLang, ClearAll and the settings touch them. The window is centred
// last, when its stored size is already in place.
TFormFileInfo::TFormFileInfo(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      SaveChooser(chooseSaveFile)
{
    setObjectName(QStringLiteral("FormFileInfo"));
    m_checksums = std::make_unique<TLatestJob<TFileChecksums>>();
    m_mediaInfo = std::make_unique<TLatestJob<MediaInfoResult>>();
    tmTerminateFFprobe = new QTimer(this);
    tmTerminateFFprobe->setSingleShot(true);
    tmTerminateFFprobe->setInterval(TerminateFFprobeDelayMs);
    // Runs once, when the window has stayed hidden for the whole delay; showEvent stops the timer,
    // so hiding and soon showing the window again interrupts nothing. The results already shown
    // are kept, only running work ends.
    connect(tmTerminateFFprobe, &QTimer::timeout, this, [this] {
        TerminateFFprobeRuns();
        m_checksums->Cancel();
        m_mediaInfo->Cancel();
    });
    createControls();
    setMinimumSize(MinWidth, MinHeight);
    setMaximumWidth(DesignedWidth + 400);
    resize(DesignedWidth, DesignedHeight);
    SetLang();
    ClearAll();
    // The designed link colours are saved before SetStyleColors, which reads AppColors and then
    // recolours this same label; afterwards the designed values could no longer be taken from it.
    storeLinkColors(AppColors[scsWindows], *lblFileName);
    LoadSettingsFromIni();
    SetStyleColors(AppParams.StyleName);
    OpenCentredOnOwner(*this);
}

TFormFileInfo::~TFormFileInfo() = default;

bool TFormFileInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The viewport is watched, not the grid: its width is the room the columns really have,
        // without frame and scroll bar. The event is passed on to the base class, so the viewport
        // still handles its own resize.
        for (TNextGrid *grid : {ngStreams, ngDetails}) {
            if (watched == grid->View()->viewport())
                stretchLastColumn(grid);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormFileInfo::stretchLastColumn(TNextGrid *grid)
{
    // The last visible column gets what the others leave: with a viewport of 600 and 150 taken, it
    // becomes 450 wide. It never goes below 100, so in a very narrow grid the columns may exceed
    // the viewport.
    TGridColumns &columns = grid->Columns();
    const int last = columns.LastVisibleColumn();
    int others = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        if (i != last && columns.Visible(i))
            others += columns.Width(i);
    }
    const int available = grid->View()->viewport()->width() - others;
    columns.SetWidth(last, std::max(available, 100));
}

void TFormFileInfo::SetLang()
{
    const TFileInfoModuleStrings &t = CurrentAppStrings().FileInfo;
    setWindowTitle(t.Caption);
    ngStreams->Columns()[0].Header = t.ColumnTitle_Stream;
    ngStreams->Columns()[1].Header = t.ColumnTitle_Details;
    // The label serves as a heading over the stream list, so a closing colon is dropped from the
    // translated text before the source is added.
    QString dataStreams = t.lblDataStreams;
    if (dataStreams.endsWith(u':'))
        dataStreams.chop(1);
    lblDataStreams->setText(QStringLiteral("  ") + dataStreams + QStringLiteral("   (FFmpeg)"));
    pnGeneralInfo->SetCaption(t.gbGeneralInfo);
    pnVideoStream->SetCaption(t.gbVideoStream);
    pnAudioStream->SetCaption(t.gbAudioStream);
    for (const auto &[label, text] :
         {std::pair{lblFileSizeDesc, &t.lblFileSize}, {lblDurationDesc, &t.lblDuration}, {lblFileNameDesc, &t.lblFileName},
          {lblDirectoryDesc, &t.lblDirectory}, {lblOverallBitrateDesc, &t.lblOverallBitrate}, {lblFormatDesc, &t.lblFormat},
          {lblNumberOfDataStreamsDesc, &t.lblNumberOfDataStreams}, {lblNumberOfVideoStreamsDesc, &t.lblNumberOfVideoStreams},
          {lblNumberOfAudioStreamsDesc, &t.lblNumberOfAudioStreams}, {lblEncodedApplicationDesc, &t.lblEncodedApplication}})
        label->setText(*text);
    // The texts are matched to the labels by position. This order has to agree with
    // m_videoDescriptions here and with the values in showVideoStream, or descriptions and values
    // would no longer belong together; the audio array below is bound to showAudioStream in the
    // same way.
    const std::array videoTexts{&t.lblVideoProfile, &t.lblVideoBitrate, &t.lblResolution, &t.lblDisplayAspectRatio,
                                &t.lblFPS, &t.lblScanType, &t.lblPixelFormat, &t.lblBitsPerPixel, &t.lblVideoFrames,
                                &t.lblVideoStreamSize, &t.lblVideoEncodedLibrary, &t.lblVideoStreamIndex};
    for (size_t i = 0; i < videoTexts.size(); ++i)
        m_videoDescriptions[qsizetype(i)]->setText(*videoTexts[i]);
    const std::array audioTexts{&t.lblAudioProfile, &t.lblAudioBitrate, &t.lblChannels, &t.lblSamplingRate,
                                &t.lblBitsPerSample, &t.lblAudioFrames, &t.lblVideoDelay, &t.lblAudioLanguage,
                                &t.lblAudioStreamSize, &t.lblAudioEncodedLibrary, &t.lblAudioStreamIndex};
    for (size_t i = 0; i < audioTexts.size(); ++i)
        m_audioDescriptions[qsizetype(i)]->setText(*audioTexts[i]);
    dlblVideoCodec->SetCaption(t.lblVideoCodec);
    dlblAudioCodec->SetCaption(t.lblAudioCodec);
    // Comes after the descriptions have their new texts, because the codec caption is aligned with
    // them.
    alignCodecCaption(dlblVideoCodec, m_videoDescriptions);
    alignCodecCaption(dlblAudioCodec, m_audioDescriptions);
    dlblCrc32->SetCaption(QStringLiteral("CRC32:"));
    dlblMd5->SetCaption(QStringLiteral("MD5:"));
    // The checksums' column is never narrower than their whole digits: a cut checksum is no use.
    dlblCrc32->setMinimumWidth(wholeChecksumWidth(*dlblCrc32, Crc32Text(0)));
    dlblMd5->setMinimumWidth(wholeChecksumWidth(*dlblMd5, Md5Text(QString(32, u'0'))));
    for (const auto &[action, text] : {std::pair{actClose, &t.actClose}, {actSave, &t.actSave}, {actCopyToClipboard, &t.actCopy}}) {
        action->setText(*text);
        action->setToolTip(*text);
    }
    btnCopy->setText(t.btnCopy);
    pc->setTabText(0, t.tabBasicInfo);
    dlblHexFileContent->SetCaption(t.lblHexFileContent);
    dlblHexCurrentOffset->SetCaption(t.lblHexCurrentOffset);
    alignHexCaptions();
    // An explicit minimum size keeps the layout from raising it by itself.
    setMinimumSize(QSize(MinWidth, MinHeight).expandedTo(layout()->totalMinimumSize()));
    ngStreams->RefreshGrid();
}

void TFormFileInfo::SetStyleColors(const QString &styleName)
{
    // Set first, since the value, hex and JSON colours below depend on it. A window background of
    // lightness under 128, on Qt's scale of 0 to 255, counts as dark even when the application's
    // own style does not say so.
    m_dark = AppParams.DarkStyle || palette().color(QPalette::Window).lightness() < 128;
    const TStyleColors colors = StyleColorsFor(styleName, AppColors);
    for (THeaderPanel *panel : {pnGeneralInfo, pnVideoStream, pnAudioStream})
        ApplyHeaderPanelColors(*panel, colors);
    ApplyGridColors(*ngStreams, colors);
    KeepGridHeadersReadable(*ngStreams);
    ngStreams->SetVy_BorderColor(colors[scHeaderGrid]);
    // The details grid copies its border from the stream grid, which therefore has to be coloured
    // before it.
    ngDetails->SetHasBorder(ngStreams->HasBorder());
    ngDetails->SetVy_BorderColor(ngStreams->Vy_BorderColor());
    for (TVypLinkLabel *label : {lblFileName, lblDirectory})
        ApplyLinkLabelColors(*label, colors);
    // The caption of the stream list sits on the header panels' band colour, in a text colour that
    // reads on it.
    QPalette band = lblDataStreams->palette();
    band.setColor(QPalette::Window, TColorToQColor(colors[scHeaderPanelHeader]));
    band.setColor(QPalette::WindowText,
                  TColorToQColor(ReadableTextColor(colors[scHeaderPanelHeader], toTColor(palette().color(QPalette::WindowText)))));
    lblDataStreams->setPalette(band);
    pnBottom->setFrameShape(IsWindowsStyle(styleName) ? QFrame::StyledPanel : QFrame::NoFrame);
    applyValueColors(styleName, colors);
    applyHexColors();
    meJson->SetGutterColors(palette().color(QPalette::Button), palette().color(QPalette::WindowText));
    meJson->Highlighter().SetDark(m_dark);
    ngStreams->RefreshGrid();
    ngDetails->RefreshGrid();
}

void TFormFileInfo::applyValueColors(const QString &styleName, const TStyleColors &colors)
{
    // The codec, language and bits-per-pixel values stand out: in light colours under a dark look,
    // in the designed dark ones else.
    const auto pick = [this](QColor light, QColor dark) { return m_dark ? dark : light; };
    const auto colour = [](QLabel *label, QColor color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    };
    // Index 7 is the language among the audio values and the bits per pixel among the video
    // values, by the order used in showAudioStream and showVideoStream. A value inserted before
    // them there moves these numbers too.
    colour(m_audioValues[7], pick(QColor(0x00, 0x00, 0xFF), QColor(141, 191, 245)));
    colour(m_videoValues[7], pick(QColor(0x80, 0x00, 0x80), QColor(203, 167, 207)));
    const auto [box, frame] = codecBoxColors(styleName, colors);
    for (auto [label, light, dark] : {std::tuple{dlblAudioCodec, QColor(0x00, 0x80, 0x00), QColor(102, 255, 102)},
                                      std::tuple{dlblVideoCodec, QColor(0xFF, 0x00, 0x00), QColor(255, 119, 119)}}) {
        // The font is changed as a copy and set back as a whole, so its size and style stay as
        // they are and only the colour differs.
        TFont font = label->RightCaptionFont();
        font.SetColor(toTColor(pick(light, dark)));
        label->SetRightCaptionFont(font);
        label->SetRightCaptionColor(box);
        label->SetRightCaptionBorderColor(frame);
    }
}

void TFormFileInfo::applyHexColors()
{
    // The hexadecimal columns have colours of their own: the designed light ones on a dark
    // background, the editor's dark ones on a light background. The rest follows the palette.
    THexEditorHexInputArea &hex = hexFile->Appearance().HexInputArea();
    hex.SetOddColumnTextColor(m_dark ? TColor(0xFFECD9) : m_lightHexColors[0]);
    hex.SetEvenColumnTextColor(m_dark ? TColor(0xBFBFFF) : m_lightHexColors[1]);
    hex.SetActiveColor(m_dark ? TColor(0x232323) : m_lightHexColors[2]);
}

void TFormFileInfo::SaveSettingsToIni()
{
    // Without a settings file name nothing is remembered.
    if (AppParams.IniName.isEmpty())
        return;
    TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
    ini.WriteInteger(IniSection, IniWidth, width());
    ini.WriteInteger(IniSection, IniHeight, height());
    // The page is stored by name, not by number. An index of -1, which Qt gives when no page is
    // current, is stored as the first page.
    ini.WriteString(IniSection, IniActiveTab, TabNames[size_t(std::max(pc->currentIndex(), 0))]);
    ini.WriteString(IniSection, IniMediaInfoTab, MediaInfoPageNames[size_t(std::max(ntbMediaInfo->currentIndex(), 0))]);
    ini.UpdateFile();
}

void TFormFileInfo::LoadSettingsFromIni()
{
    // When there is no settings file yet, the designed size and the pages chosen by createControls
    // stay.
    if (AppParams.IniName.isEmpty() || !QFileInfo(AppParams.IniName).isFile())
        return;
    const TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
    // The current size is the default for a missing value. Qt keeps the result within the minimum
    // and maximum size set on the window, so a stored width of 5000 ends at the maximum of 713 +
    // 400 = 1113.
    resize(ini.ReadInteger(IniSection, IniWidth, width()), ini.ReadInteger(IniSection, IniHeight, height()));
    // Page names are compared without regard to case. An unknown or missing name leads to the
    // first page.
    const QString tab = ini.ReadString(IniSection, IniActiveTab, QString()).toLower();
    int tabIndex = 0;
    for (size_t i = 0; i < TabNames.size(); ++i) {
        if (tab == TabNames[i].toLower())
            tabIndex = int(i);
    }
    pc->setCurrentIndex(tabIndex);
    // The stored name is put in upper case because MediaInfoPageNames holds its names that way;
    // "html" selects HTML. An unknown name leaves the current page alone.
    const QString page = ini.ReadString(IniSection, IniMediaInfoTab, MediaInfoPageNames[size_t(ntbMediaInfo->currentIndex())]).toUpper();
    if (std::find(MediaInfoPageNames.begin(), MediaInfoPageNames.end(), page) != MediaInfoPageNames.end())
        selectMediaInfoPage(page);
}

void TFormFileInfo::selectMediaInfoPage(const QString &name)
{
    const auto found = std::find(MediaInfoPageNames.begin(), MediaInfoPageNames.end(), name);
    if (found == MediaInfoPageNames.end())
        return;
    const int index = int(found - MediaInfoPageNames.begin());
    ntbMediaInfo->setCurrentIndex(index);
    // These actions must stand in the order of MediaInfoPageNames, as one index picks both the
    // page and the action to check. This keeps the menu's mark and the visible page together.
    const std::array actions{actMediaInfoFormat_HTML, actMediaInfoFormat_Text, actMediaInfoFormat_JSON};
    actions[size_t(index)]->setChecked(true);
}

void TFormFileInfo::closeEvent(QCloseEvent *event)
{
    // An exception must not leave a Qt event handler, so the saving runs under GuardExceptions. It
    // comes before the base class handles the close.
    GuardExceptions([this] { SaveSettingsToIni(); });
    QWidget::closeEvent(event);
}

void TFormFileInfo::showEvent(QShowEvent *event)
{
    // Stops the countdown begun by hideEvent, so work still running for this file can finish when
    // the window returns in time.
    tmTerminateFFprobe->stop();
    QWidget::showEvent(event);
}

void TFormFileInfo::hideEvent(QHideEvent *event)
{
    tmTerminateFFprobe->start();
    QWidget::hideEvent(event);
}

void TFormFileInfo::ClearAll()
{
    // The jobs are cancelled before anything is emptied: their results belong to the file that is
    // being cleared away and must not fill the labels again.
    m_checksums->Cancel();
    m_mediaInfo->Cancel();
    m_fileName.clear();
    m_failures.clear();
    m_general = {};
    m_streamRows.clear();
    m_detailsText.clear();
    lblStatus->clear();
    hexFile->CreateEmptyFile(QString());
    FillDetailList(nullptr);
    meMediaInfo->clear();
    meJson->clear();
    htv->clear();
    for (TVypLinkLabel *label : {lblFileName, lblDirectory}) {
        label->SetCaption(QString());
        label->SetURL(QString());
        // A link the user followed for the file before would otherwise make the next file's link
        // look visited.
        label->SetVisited(false);
    }
    for (QLabel *label : {lblFileSize, lblDuration, lblOverallBitrate, lblFormat, lblEncodedApplication,
                          lblNumberOfDataStreams, lblNumberOfVideoStreams, lblNumberOfAudioStreams})
        label->clear();
    for (TVypDoubleLabel *label : {dlblCrc32, dlblMd5, dlblVideoCodec, dlblAudioCodec})
        label->SetRightCaption(QString());
    for (QLabel *label : m_videoValues + m_audioValues)
        label->clear();
    ngStreams->Model().ClearRows();
    update();
}

void TFormFileInfo::UpdateList(const TVideoFileInfo &Info, int AudioStreamNo, int VideoStreamNo)
{
    // Takes a new request number at once, which makes this update the current one and any earlier
    // update still under way outdated.
    UpdateList(Info, AudioStreamNo, VideoStreamNo, NewRequest());
}

void TFormFileInfo::UpdateList(const TVideoFileInfo &Info, int AudioStreamNo, int VideoStreamNo, quint64 request)
{
    // A caller may take its number early and do slow work before this call. If a newer request
    // came in between, the call does nothing and the window keeps the newer file. The facts are
    // copied into shared ownership, so the update does not depend on the caller's record.
    if (isCurrent(request))
        runUpdate(request, std::make_shared<const TVideoFileInfo>(Info), AudioStreamNo, VideoStreamNo);
}

void TFormFileInfo::runUpdate(quint64 request, const std::shared_ptr<const TVideoFileInfo> &info, int audioStreamNo,
                              int videoStreamNo)
{
    // The guard ends the grid's update on each way out, including the early return after ffprobe
    // and an exception; without it the details grid could be left in its update state.
    ngDetails->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { ngDetails->EndUpdate(); });
    ClearAll();
    // Set after ClearAll, which empties it, and before the steps below, which read the member for
    // links, jobs, ffprobe and the hex view.
    m_fileName = info->FileName;
    const QFileInfo file(m_fileName);
    // A file that is missing, or a path that is no regular file, counts as size 0, and the update
    // goes on with the facts already in info.
    const qint64 fileSize = file.isFile() ? file.size() : 0;
    // A negative number counts as 1; 0 shows no stream of that kind.
    const int audio = audioStreamNo < 0 ? 1 : audioStreamNo;
    const int video = videoStreamNo < 0 ? 1 : videoStreamNo;
    // Starts early so that the library reads in the background while the rest is filled in. The
    // slow ffprobe run comes almost last, when the other values already stand in the window.
    startMediaInfo(*info);
    fillStreamCombos(*info, audio, video);
    showFileLabels();
    showGeneral(*info, fileSize);
    startChecksums(fileSize);
    showVideoStream(*info, video);
    showAudioStream(*info, audio);
    fillStreamGrid(*info);
    showFFprobe(request);
    // While ffprobe ran, a newer update may have filled the whole window; going on would put this
    // file's bytes beside the other file's facts.
    if (!isCurrent(request))
        return;
    showHexHead();
}

void TFormFileInfo::addFailure(const QString &step, const QString &reason)
{
    const QString line = step + QStringLiteral(": ") + reason;
    // Failures gather over one update, one line each, and ClearAll empties the list. A late job
    // result can thus add its line without replacing that of ffprobe.
    m_failures.append(line);
    lblStatus->setText(m_failures.join(u'\n'));
    qWarning().noquote() << QFileInfo(m_fileName).fileName() + QStringLiteral(": ") + line;
}

void TFormFileInfo::startMediaInfo(const TVideoFileInfo &info)
{
    // The text that came with the facts fills the page until the library's own report replaces it.
    // If the library fails, this text remains.
    meMediaInfo->setPlainText(info.MediaInfoFull_Text.trimmed());
    const QString library = AppParams.MediaInfoDll;
    // The job gets its own copies of the path and the library name, since m_fileName can change
    // while the job is running.
    const QString fileName = m_fileName;
    m_mediaInfo->Start(
        [library, fileName](const std::atomic_bool &) {
            MediaInfoResult result;
            try {
                // An exception is turned into an error text inside the job, so the callback
                // handles it like any other failure. In the result, reports is set only on
                // success; when it is null, error holds the reason.
                auto reports = std::make_shared<const TMediaInfo>(library, fileName, false);
                if (reports->Valid())
                    result.reports = std::move(reports);
                else
                    result.error = QFileInfo(library).isFile() ? QStringLiteral("the library could not read the file")
                                                               : QStringLiteral("the MediaInfo library was not found");
            } catch (const std::exception &error) {
                result.error = QString::fromUtf8(error.what());
            }
            return result;
        },
        [this](const MediaInfoResult &result) { showMediaInfo(result); });
}

void TFormFileInfo::showMediaInfo(const MediaInfoResult &result)
{
    if (!result.reports) {
        addFailure(QStringLiteral("MediaInfo"), result.error);
        return;
    }
    // The library indents its values; the page shows them one step less deep.
    QStringList lines = result.reports->FullTextReport().split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // One run of five blanks is taken out, at the first place where five stand together, so
        // ten blanks before a value become five. Lines with shorter gaps stay as they are.
        const qsizetype blanks = line.indexOf(QStringLiteral("     "));
        if (blanks >= 0)
            line.remove(blanks, 5);
    }
    meMediaInfo->setPlainText(lines.join(u'\n'));
    meJson->setPlainText(result.reports->FullJsonReport());
    htv->setHtml(result.reports->AsHtml(m_dark));
}

void TFormFileInfo::fillStreamCombos(const TVideoFileInfo &info, int audioStreamNo, int videoStreamNo)
{
    // Filling a combo box changes its current index, which would look like a choice by the user;
    // onStreamChoice returns while this flag is set. The flag gets its old value back when the
    // function ends.
    const QScopedValueRollback filling(m_fillingCombos, true);
    const auto fill = [](QComboBox *combo, int count, int number) {
        combo->clear();
        for (int i = 1; i <= count; ++i)
            combo->addItem(QString::number(i));
        // Stream numbers start at 1, indexes at 0. With two streams, number 2 selects index 1,
        // while number 3 and number 0 both give -1, an empty choice.
        combo->setCurrentIndex(number - 1 < count ? number - 1 : -1);
        combo->setEnabled(count > 1);
    };
    fill(cbAudioStreamNo, info.NumberOfAudioStreams, audioStreamNo);
    fill(cbVideoStreamNo, info.NumberOfVideoStreams, videoStreamNo);
}

void TFormFileInfo::showFileLabels()
{
    const QFileInfo file(m_fileName);
    const QString folder = QDir::cleanPath(file.absolutePath());
    lblFileName->SetCaption(file.fileName());
    lblFileName->SetURL(m_fileName);
    lblDirectory->SetCaption(folder);
    lblDirectory->SetURL(folder);
}

void TFormFileInfo::showGeneral(const TVideoFileInfo &info, qint64 fileSize)
{
    // The texts are kept in m_general as well, so that the report repeats exactly what the labels
    // show without reading them back.
    m_general = GeneralTexts(info, fileSize);
    lblFileSize->setText(m_general.FileSize);
    lblDuration->setText(m_general.Duration);
    lblOverallBitrate->setText(m_general.OverallBitrate);
    lblFormat->setText(m_general.Format);
    lblEncodedApplication->setText(m_general.EncodedApplication);
    lblNumberOfDataStreams->setText(m_general.NumberOfDataStreams);
    lblNumberOfVideoStreams->setText(m_general.NumberOfVideoStreams);
    lblNumberOfAudioStreams->setText(m_general.NumberOfAudioStreams);
}

void TFormFileInfo::startChecksums(qint64 fileSize)
{
    // A file of exactly the limit still gets its checksums. Above it the labels are disabled,
    // which also makes copyChecksum ignore them. A missing file counts as size 0, so its job
    // starts and the outcome arrives in showChecksums.
    const bool enabled = ChecksumsShown(fileSize);
    const QString hint = QStringLiteral("Double click to copy to clipboard");
    for (TVypDoubleLabel *label : {dlblCrc32, dlblMd5}) {
        label->setEnabled(enabled);
        label->setToolTip(enabled ? hint : QString());
    }
    if (enabled) {
        const QString fileName = m_fileName;
        m_checksums->Start([fileName](const std::atomic_bool &stop) { return ComputeFileChecksums(fileName, stop); },
                           [this](const TFileChecksums &sums) { showChecksums(sums); });
    }
}

void TFormFileInfo::showChecksums(const TFileChecksums &sums)
{
    if (!sums.Valid) {
        // A result that is neither valid nor explained by an error text is dropped silently, and
        // the labels stay empty.
        if (!sums.Error.isEmpty())
            addFailure(QStringLiteral("CRC32, MD5"), sums.Error);
        return;
    }
    dlblCrc32->SetRightCaption(Crc32Text(sums.Crc32));
    dlblMd5->SetRightCaption(Md5Text(sums.Md5));
}

bool TFormFileInfo::Pending() const
{
    return m_checksums->Pending() || m_mediaInfo->Pending();
}

void TFormFileInfo::showVideoStream(const TVideoFileInfo &info, int videoStreamNo)
{
    // Without video the descriptions are greyed out, even though the function then returns before
    // writing a value. The enabling is done on each update, so the next file with video has them
    // back.
    const bool hasVideo = info.NumberOfVideoStreams > 0;
    dlblVideoCodec->setEnabled(hasVideo);
    for (QLabel *label : m_videoDescriptions)
        label->setEnabled(hasVideo);
    const int index = videoStreamNo - 1;
    // The number must lie within both the streams reported and the array's capacity; a file can
    // report more streams than are stored. Out of range, as for number 0, the values stay empty
    // from ClearAll.
    if (index < 0 || index >= std::min<int>(info.NumberOfVideoStreams, MaxVideoStreams))
        return;
    const TVideoStreamTexts v = VideoStreamTexts(info.VideoStreams[size_t(index)], CurrentAppStrings().FileInfo);
    dlblVideoCodec->SetRightCaption(v.CodecWithId);
    const std::array values{&v.Profile, &v.Bitrate, &v.Resolution, &v.DisplayAspectRatio, &v.FPS, &v.ScanType,
                            &v.PixelFormat, &v.BitsPerPixel, &v.Frames, &v.StreamSize, &v.EncodedLibrary, &v.StreamIndex};
    for (size_t i = 0; i < values.size(); ++i)
        m_videoValues[qsizetype(i)]->setText(*values[i]);
}

void TFormFileInfo::showAudioStream(const TVideoFileInfo &info, int audioStreamNo)
{
    const int index = audioStreamNo - 1;
    // The same double bound as for video: outside the reported count or the array, nothing is
    // written and the emptied labels remain.
    if (index < 0 || index >= std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams))
        return;
    const TAudioStreamTexts a = AudioStreamTexts(info.AudioStreams[size_t(index)]);
    dlblAudioCodec->SetRightCaption(a.CodecWithId);
    const std::array values{&a.Profile, &a.Bitrate, &a.Channels, &a.SamplingRate, &a.BitsPerSample, &a.Frames,
                            &a.VideoDelay, &a.Language, &a.StreamSize, &a.EncodedLibrary, &a.StreamIndex};
    for (size_t i = 0; i < values.size(); ++i)
        m_audioValues[qsizetype(i)]->setText(*values[i]);
}

void TFormFileInfo::fillStreamGrid(const TVideoFileInfo &info)
{
    // Rows are only appended here; those of the file before were removed by ClearAll. The list is
    // kept for the report too, so report and grid show the same rows.
    m_streamRows = StreamRows(info);
    TGridModel &model = ngStreams->Model();
    model.BeginUpdate();
    for (const TStreamRowTexts &row : m_streamRows) {
        const int r = model.AddRow();
        model.SetText(0, r, row.Stream);
        model.SetText(1, r, row.Details);
    }
    model.EndUpdate();
}

void TFormFileInfo::showFFprobe(quint64 request)
{
    const QString ffprobe = GetFFprobePath(AppParams);
    if (!QFileInfo(ffprobe).isFile()) {
        addFailure(QStringLiteral("FFprobe"), QStringLiteral("ffprobe was not found"));
        return;
    }
    TFFProbe probe;
    bool read = false;
    try {
        read = probe.ReadFile(ffprobe, m_fileName);
    } catch (const std::exception &error) {
        // The exception may arrive after a newer update took over, and addFailure would then blame
        // the newer file for it. An outdated update ends without a word.
        if (isCurrent(request))
            addFailure(QStringLiteral("FFprobe"), QString::fromUtf8(error.what()));
        return;
    }
    // ffprobe pumps events: a newer update may own the window by now.
    if (!isCurrent(request))
        return;
    // Reading can end without an exception and still be incomplete. Whether the file is still
    // there decides which of the two reasons is shown.
    if (!read) {
        addFailure(QStringLiteral("FFprobe"), QFileInfo(m_fileName).isFile() ? QStringLiteral("the read was stopped")
                                                                              : QStringLiteral("the file no longer exists"));
        return;
    }
    // A run that failed leaves every part empty: any file ffprobe reads has a format.
    if (probe.Format.FormatInfo.isEmpty() && probe.Streams.Items.isEmpty()) {
        addFailure(QStringLiteral("FFprobe"), QStringLiteral("ffprobe reported nothing about the file"));
        return;
    }
    // The text for the report and the rows of the grid come from the same probe, so they describe
    // the same run. After any failure above, both stay empty.
    m_detailsText = probe.AsText(QStringLiteral("  "));
    FillDetailList(&probe);
}

void TFormFileInfo::showHexHead()
{
    try {
        hexFile->CreateEmptyFile(QString());
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            return;
        // Reads at most HexViewBytes, so even a huge file costs little memory; a shorter file
        // simply gives fewer bytes. The buffer works directly on head, which therefore has to
        // outlive it.
        QByteArray head = file.read(HexViewBytes);
        QBuffer buffer(&head);
        buffer.open(QIODevice::ReadOnly);
        hexFile->LoadFromStream(buffer);
    } catch (const std::exception &) {
        // The hex view then stays empty; it is only a preview of the file's first bytes.
        hexFile->CreateEmptyFile(QString());
    }
    hexFile->update();
}

void TFormFileInfo::FillDetailList(const TFFProbe *FFProbe)
{
    // A null probe empties the list, which is how ClearAll uses this function.
    if (FFProbe)
        FillDetailTree(ngDetails->Model(), 0, 1, *FFProbe);
    else
        ngDetails->Model().ClearRows();
}

void TFormFileInfo::colorStreamCell(int row, TColor &cellColor, TColor &gridColor, bool selected)
{
    // The grid can ask about a row that is no longer there, so the row is checked before its text
    // is read. The colour depends on the details text in column 1, not on the stream's name.
    if (ngStreams->Model().IsValidRow(row))
        KindCellColors(StreamRowKind(ngStreams->Model().Text(1, row)), m_dark, selected, cellColor, gridColor);
}

void TFormFileInfo::colorDetailCell(int row, TColor &cellColor, TColor &gridColor, bool selected)
{
    // Here the kind is not worked out from a text: it is read as a number from column 1 of the
    // details model.
    if (ngDetails->Model().IsValidRow(row))
        KindCellColors(int(ngDetails->Model().Number(1, row)), m_dark, selected, cellColor, gridColor);
}

TColor TFormFileInfo::cellTextColor(const TNextGrid &grid, int kind, TCellState state)
{
    // Only a selected row without a kind of its own takes the grid's highlight text colour. Rows
    // with a kind keep the normal window text colour, selected or not.
    return (state & csSelected) != 0 && kind <= dkNone ? grid.HighlightTextColor() : clWindowText;
}

void TFormFileInfo::onStreamChoice()
{
    // Ignores the changes made by fillStreamCombos and any choice while no file is shown.
    if (m_fillingCombos || m_fileName.isEmpty())
        return;
    // The number is taken before the slow banner read, so an update requested during the read
    // outdates this one. The choices and the file name are copied now for the same reason: they
    // may change before the read returns.
    const quint64 request = NewRequest();
    // An empty combo box has index -1, which gives number 0, and runUpdate shows no stream of that
    // kind for it.
    const int audioStreamNo = cbAudioStreamNo->currentIndex() + 1;
    const int videoStreamNo = cbVideoStreamNo->currentIndex() + 1;
    const QString fileName = m_fileName;
    // A record of this update's own: a newer update never sees it.
    auto info = std::make_shared<TVideoFileInfo>();
    ReadVideoFileInfoFFmpeg(fileName, GetFFmpegPath(AppParams), *info);
    if (isCurrent(request))
        runUpdate(request, info, audioStreamNo, videoStreamNo);
}

void TFormFileInfo::onHexSelectionChanged()
{
    const qint64 position = hexFile->GetCursorPos();
    // The hex part is padded to at least four digits and grows when needed: position 31 shows as
    // "$001F  /  31", position 74565 as "$12345  /  74 565".
    dlblHexCurrentOffset->SetRightCaption(QStringLiteral("$%1").arg(QString::number(position, 16).toUpper(), 4, u'0')
                                          + QStringLiteral("  /  ") + Int64ToStrSep(position, u' '));
}

void TFormFileInfo::copyChecksum(TVypDoubleLabel *label)
{
    if (!label->isEnabled())
        return;
    QString text = label->RightCaption();
    // Blanks in the shown checksum are for the eye only; the clipboard gets the bare digits. An
    // empty label leaves the clipboard's content alone, as while the checksums are still being
    // computed.
    text.remove(u' ');
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString TFormFileInfo::GetInfoAsText()
{
    // What the window shows now: a newer update during the banner read below cannot mix in.
    TFileInfoReportInput input;
    input.ProductCaption = ProductCaption;
    input.Path = m_fileName;
    input.General = m_general;
    input.Crc32 = dlblCrc32->RightCaption();
    input.Md5 = dlblMd5->RightCaption();
    input.StreamRows = m_streamRows;
    input.MediaInfoText = meMediaInfo->toPlainText();
    input.FFprobeText = m_detailsText;
    TVideoFileInfo fresh;
    // Without a file Fresh stays null and no banner is read. Otherwise it points to the local
    // record, which lives until FileInfoReport has returned its text.
    if (!input.Path.isEmpty()) {
        ReadVideoFileInfoFFmpeg(input.Path, GetFFmpegPath(AppParams), fresh);
        input.Fresh = &fresh;
    }
    input.ToolsReport = GetToolsReport(20);
    return FileInfoReport(input, CurrentAppStrings().FileInfo);
}

void TFormFileInfo::actCopyToClipboardExecute()
{
    // The report ends its lines with CR LF, so replacing these pairs is enough.
    QString text = GetInfoAsText();
    // Text on the clipboard ends its lines with LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(text);
}

void TFormFileInfo::actSaveExecute()
{
    const QString startFile = m_fileName.isEmpty() ? QString() : reportFileName(m_fileName);
    // The dialog comes first, so cancelling it costs no banner read and no report. The call goes
    // through the SaveChooser member, which the constructor sets to the platform's dialog and
    // which can be replaced.
    const QString fileName = SaveChooser(this, startFile, saveFilter(CurrentAppStrings().FileInfo.dlgSaveFilter));
    if (fileName.isEmpty())
        return;
    // The three leading bytes are the UTF-8 byte order mark, by which text editors recognise the
    // encoding. The report is complete before the write begins, so an exception while making it
    // leaves an existing file untouched.
    WriteFileAtomically(fileName, QByteArray("\xEF\xBB\xBF") + GetInfoAsText().toUtf8());
}
