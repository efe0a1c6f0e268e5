/*
 * Shows the progress of a conversion and lets the user abort it. For console output the runner
 * calls conev, which lets events through, notes from which line FFmpegOutput has changed
 * (followOutput) and limits how often refresh redraws. refresh reads the figures from the changed
 * lines and passes them to showProgress and showMemo. These steps share marks that hold the first
 * changed line, so the list must be emptied through ClearOutput, as BeginFile does for each file.
 * An abort first asks FFmpeg to quit and, when the timer runs out, ends it by force.
 */
#include "core/formprogress.h"

#include "base/colors.h"
#include "base/datetimetexts.h"
#include "base/exceptions.h"
#include "base/meminifile.h"
#include "components/vypbasicpngbutton.h"
#include "components/vyptimer.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/childprocesses.h"
#include "core/consolerunner.h"
#include "core/coreutils.h"
#include "core/levelprogressbar.h"
#include "core/outputmemo.h"
#include "core/stylecolors.h"
#include "core/windowplacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TFormProgress *FormProgress = nullptr;

namespace {

// The window whose conev the console runner calls: the one made last.
TFormProgress *ParsingWindow = nullptr;

const QString SettingsSection = QStringLiteral("PROGRESS");
// The key's text differs from the constant's name. The texts of these keys are what settings files
// hold, so a renamed key would make a saved choice read as missing.
const QString KeyHideEncoderOutput = QStringLiteral("DontShowEncoderOutput");
const QString KeyWidth = QStringLiteral("Width");
const QString KeyHeight = QStringLiteral("Height");
const QString KeyCloseAfterConversion = QStringLiteral("CloseAfterConversion");
const QString KeyScrollToBottom = QStringLiteral("AutoScrollMemoToBottom");

constexpr int MinWidth = 600;
constexpr int MinHeight = 300;
constexpr int DefaultWidth = 720;
constexpr int DefaultHeight = 480;

// The separator of the status line's parts: two blanks, four colons, two blanks.
const QString StatusSeparator = QStringLiteral("  ::::  ");
const QString ProductName = QStringLiteral("Kavrin");

// The memo's look: light text on a dark background, whatever the style.
const QColor MemoBackground(0x1E, 0x22, 0x28);
const QColor MemoForeground(0xD8, 0xDE, 0xE6);

// The bar's colours: blue up to the first mark, teal up to the second, green to the end.
const std::array<TLevelProgressBar::TLevelColors, 3> BarLevels{{
    {TColor(0x00E8A45Cu), TColor(0x00B06A2Au)},
    {TColor(0x00C0B040u), TColor(0x00907A1Eu)},
    {TColor(0x0070C850u), TColor(0x00389A28u)},
}};

QLabel *captionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A value label that never widens the window for a long text; the whole text is its tool tip. Its
// text is shown as it is: a file name such as "<b>clip</b>.mp4" is no markup.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1StringView(name));
    return frame;
}

QString fileNumberText(const QString &separator)
{
    // For file 2 of 5 the separator " / " gives "2 / 5" and "/" gives "2/5".
    return QString::number(CurrentFileNo) + separator + QString::number(CheckedFileCount);
}
} // namespace

QString ConversionStatusText(const TFFmpegProgress &progress)
{
    const TProgressModuleStrings &texts = CurrentAppStrings().Progress;
    QString status = texts.ConvertingFile + u' ' + fileNumberText(QStringLiteral(" / "));
    // Must return before the text below is built: that reads VideoStreams[0] and so needs at least
    // one video stream.
    if (AudioOnlyConversion)
        return status;
    if (TwoPassConversion)
        status += QStringLiteral(" (") + texts.Conversion_Pass + u' ' + QString::number(CurrentPass) + u')';
    // A negative frame number is shown as 0. The total carries a "~" because it is only an
    // estimate to compare with: frame 120 of 3000 reads "120 / ~3000".
    return status + StatusSeparator + texts.Conversion_Speed + u' ' + progress.FpsText + u' '
           + texts.Conversion_FramesPerSecond + StatusSeparator + texts.Conversion_Frame + u' '
           + QString::number(std::max(progress.Frames, 0)) + QStringLiteral(" / ~")
           + QString::number(InputFileInfo.VideoStreams[0].Frames) + StatusSeparator
           + texts.Conversion_Complete + u' ' + QString::number(progress.Percent) + QStringLiteral(" %");
}

bool TerminateApp(const QString &exePath)
{
    // A relative path is resolved against the current directory first. The result is true when at
    // least one process was ended.
    return TerminateChildProcesses(QFileInfo(exePath).absoluteFilePath()) > 0;
}

TFormProgress::TFormProgress(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormProgress"));
    createControls();
    setMinimumSize(MinWidth, MinHeight);
    resize(DefaultWidth, DefaultHeight);
    LoadSettings();
    SetLang();
    SetAbortCaption(CurrentAppStrings().Main.Close);
    // Must come before SetStyleColors, which reads the bar's colours from AppColors.
    storeDesignedBarColors(AppColors[scsWindows]);
    SetStyleColors(AppParams.StyleName);
    OpenCentredOnOwner(*this);
    ParsingWindow = this;
    // The callback holds a bare pointer to this window, so the destructor has to remove it. A
    // window made later replaces both the callback and ParsingWindow.
    ConsoleOutputParser = [this](qint64 processId, const QString &line) { conev(processId, line); };
}

TFormProgress::~TFormProgress()
{
    // Only the window that installed the current callback may remove it; otherwise destroying an
    // older window would cut off the newer one.
    if (ParsingWindow != this)
        return;
    ParsingWindow = nullptr;
    ConsoleOutputParser = nullptr;
}

void TFormProgress::createControls()
{
    actAbort = new QAction(this);
    actAbort->setObjectName(QStringLiteral("actAbort"));
    connect(actAbort, &QAction::triggered, this, [this] { actAbortExecute(); });
    addAction(actAbort);

    tmAbort = new TVypTimer(this);
    // Stays off until actAbortExecute asks a running FFmpeg to quit.
    tmAbort->SetEnabled(false);
    tmAbort->SetInterval(AbortTimeoutMs);
    tmAbort->OnTimer = [this](void *) { tmAbortTimer(); };

    me = new QPlainTextEdit(this);
    me->setObjectName(QStringLiteral("me"));
    me->setReadOnly(true);
    me->setFrameShape(QFrame::NoFrame);
    me->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    me->setLineWrapMode(QPlainTextEdit::NoWrap);
    me->setFont(MonospaceFont(AppParams.MonospaceFont));
    me->document()->setDocumentMargin(6);
    QPalette memoPalette = me->palette();
    memoPalette.setColor(QPalette::Base, MemoBackground);
    memoPalette.setColor(QPalette::Text, MemoForeground);
    me->setPalette(memoPalette);
    m_outputMemo = std::make_unique<TOutputMemo>(*me);

    m_refreshTimer = new QTimer(this);
    // Single-shot: conev starts it for each redraw it puts off, so the last lines of a burst are
    // shown even if no further line follows.
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { refresh(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTopPanel());
    layout->addWidget(me, 1);
    layout->addWidget(createBottomPanel());
}

QWidget *TFormProgress::createTopPanel()
{
    pnTop = panel(this, "pnTop");
    lblEncoderOutput = new QLabel(pnTop);
    chHideEncoderOutput = new QCheckBox(pnTop);
    chHideEncoderOutput->setObjectName(QStringLiteral("chHideEncoderOutput"));
    chCloseAfterConversion = new QCheckBox(pnTop);
    chCloseAfterConversion->setObjectName(QStringLiteral("chCloseAfterConversion"));
    // The default when the settings file is missing or lacks the key: LoadSettings runs later and
    // passes the present state as its fallback.
    chCloseAfterConversion->setChecked(true);
    auto *layout = new QHBoxLayout(pnTop);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(16);
    layout->addWidget(lblEncoderOutput);
    layout->addStretch(1);
    layout->addWidget(chHideEncoderOutput);
    layout->addWidget(chCloseAfterConversion);
    return pnTop;
}

QWidget *TFormProgress::createBottomPanel()
{
    pnBottom = panel(this, "pnBottom");
    lblStatusDesc = captionLabel(pnBottom);
    lblInputFileDesc = captionLabel(pnBottom);
    lblOutputFileDesc = captionLabel(pnBottom);
    lblTimeDesc = captionLabel(pnBottom);
    lblSizeDesc = captionLabel(pnBottom);
    lblBitrateDesc = captionLabel(pnBottom);
    lblSpeedDesc = captionLabel(pnBottom);
    lblProgress = captionLabel(pnBottom);
    lblStatus = valueLabel(pnBottom, "lblStatus");
    lblInputFile = valueLabel(pnBottom, "lblInputFile");
    lblOutputFile = valueLabel(pnBottom, "lblOutputFile");
    QFont bold = lblOutputFile->font();
    bold.setBold(true);
    lblOutputFile->setFont(bold);
    lblTime = valueLabel(pnBottom, "lblTime");
    lblSize = valueLabel(pnBottom, "lblSize");
    lblBitrate = valueLabel(pnBottom, "lblBitrate");
    lblSpeed = valueLabel(pnBottom, "lblSpeed");
    pbFile = new TLevelProgressBar(pnBottom);
    pbFile->setObjectName(QStringLiteral("pbFile"));
    btnAbort = new TVypBasicPngButton(pnBottom);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    btnAbort->SetAction(actAbort);
    btnAbort->AppearanceBase().SetDefaultDrawing(true);
    btnAbort->setMinimumWidth(96);

    auto *values = new QGridLayout;
    values->setHorizontalSpacing(8);
    values->setVerticalSpacing(4);
    const auto addRow = [values](int row, QLabel *caption, QLabel *value) {
        values->addWidget(caption, row, 0);
        // The value covers columns 1 to 7, so the long texts get the width that row 3 divides
        // among its four pairs of caption and value.
        values->addWidget(value, row, 1, 1, 7);
    };
    addRow(0, lblStatusDesc, lblStatus);
    addRow(1, lblInputFileDesc, lblInputFile);
    addRow(2, lblOutputFileDesc, lblOutputFile);
    values->addWidget(lblTimeDesc, 3, 0);
    values->addWidget(lblTime, 3, 1);
    values->addWidget(lblSizeDesc, 3, 2);
    values->addWidget(lblSize, 3, 3);
    values->addWidget(lblBitrateDesc, 3, 4);
    values->addWidget(lblBitrate, 3, 5);
    values->addWidget(lblSpeedDesc, 3, 6);
    values->addWidget(lblSpeed, 3, 7);
    // Room for the longest usual value, so that a value is not cut while the window has its usual size.
    const QFontMetrics metrics = fontMetrics();
    for (const auto &[label, sample] : {std::pair{lblTime, "00:00:00.00 / 00:00:00"}, std::pair{lblSize, "999.99 MB"},
                                        std::pair{lblBitrate, "9999.9 kbits/s"}, std::pair{lblSpeed, "99.9x"}})
        label->setMinimumWidth(metrics.horizontalAdvance(QLatin1StringView(sample)) + 4);
    // The odd columns hold the values of row 3. They share the spare width equally, while the
    // captions in the even columns get none of it.
    for (const int column : {1, 3, 5, 7})
        values->setColumnStretch(column, 1);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(8);
    bar->addWidget(lblProgress);
    bar->addWidget(pbFile, 1);
    bar->addWidget(btnAbort);

    auto *layout = new QVBoxLayout(pnBottom);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(values);
    layout->addLayout(bar);
    return pnBottom;
}

void TFormProgress::LoadSettings()
{
    if (AppParams.IniName.isEmpty() || !QFileInfo::exists(AppParams.IniName))
        return;
    try {
        const TVypMemIniFile ini(AppParams.IniName);
        // Here and below the present value is the fallback, so a missing key changes nothing. An
        // unreadable file raises in the line above, before any setting is touched.
        chHideEncoderOutput->setChecked(
            ini.ReadBool(SettingsSection, KeyHideEncoderOutput, chHideEncoderOutput->isChecked()));
        // resize keeps to the minimum size that the constructor has already set: a stored 100 x
        // 100 opens as 600 x 300, or larger if the texts need it.
        resize(ini.ReadInteger(SettingsSection, KeyWidth, width()), ini.ReadInteger(SettingsSection, KeyHeight, height()));
        chCloseAfterConversion->setChecked(
            ini.ReadBool(SettingsSection, KeyCloseAfterConversion, chCloseAfterConversion->isChecked()));
        AppParams.ScrollProgressToBottom =
            ini.ReadBool(SettingsSection, KeyScrollToBottom, AppParams.ScrollProgressToBottom);
    } catch (const EFOpenError &) {
        // An unreadable file leaves the defaults; the main window, which reads it first, reports it.
    }
}

void TFormProgress::SetLang()
{
    const TProgressModuleStrings &texts = CurrentAppStrings().Progress;
    setWindowTitle(texts.Caption);
    lblEncoderOutput->setText(texts.lblEncoderOutput);
    lblStatusDesc->setText(texts.lblStatus);
    lblInputFileDesc->setText(texts.lblInputFile);
    lblOutputFileDesc->setText(texts.lblOutputFile);
    lblProgress->setText(texts.lblProgress);
    chHideEncoderOutput->setText(texts.chHideEncoderOutput);
    chCloseAfterConversion->setText(texts.chCloseAfterConversion);
    lblTimeDesc->setText(texts.lblTime);
    lblSizeDesc->setText(texts.lblSize);
    lblBitrateDesc->setText(texts.lblBitrate);
    lblSpeedDesc->setText(texts.lblSpeed);
    // A change of language during a run must keep the abort caption, as the same button only
    // closes the window when nothing runs.
    SetAbortCaption(ConversionRunning ? texts.btnAbort : CurrentAppStrings().Main.Close);
    // Comes last because the space the layout needs depends on the texts just set.
    fitMinimumSizeToTexts();
}

// The larger value counts for each direction: a layout that needs 680 x 250 gives a minimum of 680
// x 300.
void TFormProgress::fitMinimumSizeToTexts()
{
    // An explicit minimum size keeps the layout from raising it by itself.
    setMinimumSize(QSize(MinWidth, MinHeight).expandedTo(layout()->totalMinimumSize()));
}

void TFormProgress::storeDesignedBarColors(TStyleColors &windowsColors)
{
    // The designed bar takes the palette's base and mid colours for its background and border.
    windowsColors[scProgressBackground] = clNone;
    windowsColors[scProgressBorder] = clNone;
    // The rows must stand in the order of BarLevels, as the loop pairs them by index: Light goes
    // to the "From" colour and Dark to the "To" colour.
    const TStyleColor levels[][2]{{scProgressLevel0From, scProgressLevel0To},
                                  {scProgressLevel1From, scProgressLevel1To},
                                  {scProgressLevel2From, scProgressLevel2To}};
    for (size_t level = 0; level < BarLevels.size(); ++level) {
        windowsColors[levels[level][0]] = BarLevels[level].Light;
        windowsColors[levels[level][1]] = BarLevels[level].Dark;
    }
}

void TFormProgress::SetStyleColors(const QString &styleName)
{
    // The bar goes by styleName but the panels by AppParams.StyleName, so both should name the
    // same style when this is called.
    ApplyProgressBarColors(*pbFile, StyleColorsFor(styleName, AppColors));
    // The panels draw their borders only under the system look.
    const QFrame::Shape shape = IsWindowsStyle(AppParams.StyleName) ? QFrame::StyledPanel : QFrame::NoFrame;
    pnTop->setFrameShape(shape);
    pnBottom->setFrameShape(shape);
    // A status in a colour of the palette takes the new palette's colour.
    applyStatusColor();
}

void TFormProgress::ScrollMemoToBottom()
{
    me->verticalScrollBar()->setValue(me->verticalScrollBar()->maximum());
}

void TFormProgress::actAbortExecute()
{
    // While an abort is under way, further clicks neither send another request nor restart the
    // wait.
    if (AbortRequested)
        return;
    if (ConversionRunning) {
        // FFmpeg takes "q" on its standard input as a request to stop and finish the output file
        // properly. The timer below covers the case that it does not react.
        WriteToChildStdin(QStringLiteral("q"));
        tmAbort->SetCounter(0);
        tmAbort->SetEnabled(true);
        AbortRequested = true;
    } else {
        // Without a run the button serves as the close button.
        hide();
    }
}

void TFormProgress::tmAbortTimer()
{
    // Switched off first, so one abort request leads to one forced abort from here and not to a
    // series of them.
    tmAbort->SetEnabled(false);
    // A run that has ended (or a new one) no longer asks for this abort.
    if (!AbortRequested || !ConversionRunning)
        return;
    // The flag outlasts this call: if FFmpeg survives and goes on printing, conev tries again with
    // each line.
    AbortForced = true;
    // An FFmpeg that prints nothing more would never reach conev: end it now.
    forcedAbort();
}

void TFormProgress::forcedAbort()
{
    // The pause gives FFmpeg time to end by itself and is skipped when the request could not be
    // written. It blocks the calling thread for ForcedAbortGraceMs.
    if (WriteToChildStdin(QStringLiteral("q")))
        QThread::msleep(ForcedAbortGraceMs);
    // Runs whether or not the request was written.
    TerminateApp(GetFFmpegPath(AppParams));
}

void TFormProgress::FilterFFmpegOutput()
{
    // Filters even while the encoder output is hidden, unlike the calls from conev and refresh,
    // which go by the check box.
    followOutput(true);
}

void TFormProgress::conev(qint64 processId, const QString &line)
{
    // The call serves only as a signal that there is output; the text itself is read from
    // FFmpegOutput.
    Q_UNUSED(processId);
    Q_UNUSED(line);
    // Lets clicks, repaints and timers through between two lines. This can run actAbortExecute,
    // tmAbortTimer or refresh, so AbortForced is tested only afterwards.
    QCoreApplication::processEvents();
    if (AbortForced)
        forcedAbort();
    followOutput(!chHideEncoderOutput->isChecked());
    // The first line is shown at once. Later ones redraw only when RefreshIntervalMs has passed; a
    // line that comes 30 ms after a redraw starts the timer for the interval less 30 ms. While the
    // timer runs, further lines simply wait for it.
    if (!m_sinceRefresh.isValid() || m_sinceRefresh.elapsed() >= RefreshIntervalMs)
        refresh();
    else if (!m_refreshTimer->isActive())
        m_refreshTimer->start(int(RefreshIntervalMs - m_sinceRefresh.elapsed()));
}

void TFormProgress::followOutput(bool filter)
{
    qsizetype changedFrom = m_outputTail.changedFrom(FFmpegOutput);
    m_cleanCount = std::min(m_cleanCount, changedFrom);
    if (filter) {
        // Filtering may itself alter lines, so its result can move the first changed line further
        // up.
        changedFrom = std::min(changedFrom, FilterConsoleOutput(FFmpegOutput, m_cleanCount));
        m_cleanCount = FFmpegOutput.size();
    }
    // Must follow the filter, so that the filter's own changes are not taken for new output at the
    // next call.
    m_outputTail.seen(FFmpegOutput);
    m_changedFrom = std::min(m_changedFrom, changedFrom);
}

void TFormProgress::refresh()
{
    // A redraw that was put off is covered by this one.
    m_refreshTimer->stop();
    m_sinceRefresh.start();
    // A refresh that waited may come while a run that changed the list has not called conev yet.
    followOutput(!chHideEncoderOutput->isChecked());
    // Takes the mark and resets it in one step; output that arrives later starts a new one.
    const qsizetype changedFrom = std::exchange(m_changedFrom, NothingChanged);
    // The memo has a mark of its own because it may show the waiting text over many refreshes; the
    // changes add up here until showOutput uses them.
    m_memoChangedFrom = std::min(m_memoChangedFrom, changedFrom);
    bool stale = false;
    const std::optional<TFFmpegProgress> progress = m_progress.latest(FFmpegOutput, changedFrom, CurrentDurationSec, &stale);
    // Called before the test of stale: the mark has already been reset, so these lines would not
    // be offered to this search again.
    const bool finished = m_closingStatistics.found(FFmpegOutput, changedFrom);
    if (stale)
        return;
    if (progress)
        showProgress(*progress);
    showMemo(progress ? progress->Percent : 0, finished);
}

void TFormProgress::showProgress(const TFFmpegProgress &progress)
{
    const int percent = progress.Percent;
    // At 0 percent the bar, status and titles stay as they are, so the waiting text set by
    // BeginFile remains until there is real progress.
    if (percent > 0) {
        pbFile->SetPosition(percent);
        lblStatus->setText(ConversionStatusText(progress));
        // Paints at once instead of waiting for the event loop, which may get its next turn only
        // with the next line of output.
        lblStatus->repaint();
        setWindowTitle(CurrentAppStrings().Progress.lblProgress + u' ' + QString::number(percent) + QStringLiteral("% (")
                       + fileNumberText(QStringLiteral(" / ")) + u')');
        if (ConversionRunning && OnMainCaption)
            OnMainCaption(u'(' + fileNumberText(QStringLiteral("/")) + QStringLiteral(") ") + QString::number(percent)
                          + QStringLiteral(" % - ") + ProductName);
    }
    // Here and below an empty text means that the figure is not known this time; the last one
    // shown then stays.
    if (!progress.TimeText.isEmpty())
        lblTime->setText(progress.TimeText + QStringLiteral(" / ") + SecToTimeStr(CurrentDurationSec));
    if (!progress.SizeText.isEmpty())
        lblSize->setText(progress.SizeText);
    if (!progress.BitrateText.isEmpty())
        lblBitrate->setText(progress.BitrateText);
    if (!progress.SpeedText.isEmpty())
        lblSpeed->setText(progress.SpeedText);
}

void TFormProgress::showMemo(int percent, bool finished)
{
    const bool hidden = chHideEncoderOutput->isChecked();
    // Hidden output gives way to the waiting text only during the run: at 40 percent the memo
    // shows that text, while at 100 percent or once the closing statistics are found it shows the
    // output after all, without scrolling to the end.
    if (hidden && percent != 100 && !finished)
        m_outputMemo->showText(CurrentAppStrings().Main.PleaseWait);
    else
        showOutput(!hidden);
}

void TFormProgress::showOutput(bool followEnd)
{
    // The mark is reset only here, when the memo really receives the lines, so it can update from
    // the first line it has missed.
    m_outputMemo->showOutput(FFmpegOutput, std::exchange(m_memoChangedFrom, NothingChanged));
    if (followEnd && AppParams.ScrollProgressToBottom)
        ScrollMemoToBottom();
}

void TFormProgress::BeginFile(const QString &input, const QString &output)
{
    // A redraw still waiting from the previous file would otherwise fire after the fields have
    // been reset.
    m_refreshTimer->stop();
    ClearOutput();
    for (const auto &[label, fileName] : {std::pair{lblInputFile, input}, std::pair{lblOutputFile, output}}) {
        label->setText(fileName);
        label->setToolTip(fileName);
    }
    SetStatus(CurrentAppStrings().Main.PleaseWait, clWindowText);
    for (QLabel *label : {lblTime, lblSize, lblBitrate, lblSpeed})
        label->clear();
    pbFile->SetPosition(0);
    setWindowTitle(CurrentAppStrings().Progress.Caption);
}

void TFormProgress::SetStatus(const QString &text, TColor color)
{
    // Kept so that SetStyleColors can apply it again: a palette colour such as clWindowText may
    // stand for another shade after a change of style.
    m_statusColor = color;
    applyStatusColor();
    lblStatus->setText(text);
}

void TFormProgress::applyStatusColor()
{
    QPalette statusPalette = lblStatus->palette();
    statusPalette.setColor(QPalette::WindowText, TColorToQColor(m_statusColor));
    lblStatus->setPalette(statusPalette);
}

void TFormProgress::SetProgressPosition(int percent)
{
    pbFile->SetPosition(percent);
}

void TFormProgress::SetAbortCaption(const QString &caption)
{
    actAbort->setText(caption);
    btnAbort->SetCaption(caption);
}

void TFormProgress::ClearOutput()
{
    FFmpegOutput.clear();
    // The tail, the clean count and the marks all describe positions in FFmpegOutput, so they must
    // be reset together with it.
    m_outputTail.reset();
    m_cleanCount = 0;
    // Zero, not NothingChanged: the next refresh then reads the new list from its first line and
    // the memo is rebuilt from the top.
    m_changedFrom = m_memoChangedFrom = 0;
    m_outputMemo->showText(QString());
}

void TFormProgress::ShowFilteredOutput()
{
    followOutput(true);
    // The pending mark is copied to the memo but not reset, so the next refresh still searches the
    // same lines for progress and closing statistics.
    m_memoChangedFrom = std::min(m_memoChangedFrom, m_changedFrom);
    showOutput(true);
}

bool TFormProgress::CloseAfterConversion() const
{
    return chCloseAfterConversion->isChecked();
}

bool TFormProgress::HideEncoderOutput() const
{
    return chHideEncoderOutput->isChecked();
}

QString TFormProgress::MemoText() const
{
    return me->toPlainText();
}

QString TFormProgress::StatusText() const
{
    return lblStatus->text();
}

QString TFormProgress::ValueText(const char *labelName) const
{
    // Finds a label by the object name that valueLabel gave it, such as "lblTime". An unknown name
    // gives an empty text; the captions have no name and cannot be found.
    const auto *label = findChild<QLabel *>(QLatin1StringView(labelName));
    return label ? label->text() : QString();
}

int TFormProgress::ProgressPosition() const
{
    return pbFile->Position();
}

void TFormProgress::closeEvent(QCloseEvent *event)
{
    // Closing during a run asks for an abort just as the button does. The event is accepted either
    // way, so the window disappears while FFmpeg may still be finishing.
    if (ConversionRunning)
        actAbort->trigger();
    event->accept();
}
