/*
 * Starts the two previews of the grid's selected row: the filters preview runs ffplay directly,
 * the encoding preview pipes ffmpeg into ffplay through a shell script. A click on a button or on
 * one of its menu items first stores the start point in m_start and then triggers the action,
 * whose handler calls prepare to turn row, settings and start point into a TEncodingParams. The
 * handlers run inside GuardExceptions, because starting a preview can throw. CmdLineParams uses
 * the same builder to give the command line for a row, or for placeholders when there is no file.
 */
#include "app/conversion/previews.h"

#include "app/conversion/commandlines.h"
#include "app/filelist/filefacts.h"
#include "app/filelist/filegrid.h"
#include "app/shared/appimages.h"
#include "base/atomicfile.h"
#include "base/exceptionguard.h"
#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "base/rounding.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/commandline.h"
#include "core/consolerunner.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QToolButton>

#include <cerrno>

namespace {

// Mode 0755. StartEncodingPreview passes the script to /bin/sh as an argument, so the execute bits
// matter only when the file is run directly.
constexpr QFileDevice::Permissions ScriptPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                       | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                       | QFileDevice::ExeOther;

QString shellCommand(const QString &exeFile, const QStringList &arguments)
{
    // Program and arguments are both quoted, so a space or "$" in a path reaches the tool
    // unchanged instead of being read by the shell.
    return PosixQuote(exeFile) + QLatin1Char(' ') + PosixQuoteArgs(arguments);
}

// GetEncodingParams for the row of the source; ep's paths (and the start offset of a preview
// from a percentage) are set before.
void buildParams(TEncodingParams &ep, const TSelectedRowSource &source, const TVideoFileInfo &input, bool fromPercent)
{
    TCommandLineSource builder(source.Settings, input);
    // Points at the chapter held inside source, which outlives the builder; null stands for a row
    // without a chapter.
    builder.Chapter = source.Chapter ? &*source.Chapter : nullptr;
    builder.PreviewFromPercent = fromPercent;
    builder.FFmpeg = source.FFmpeg;
    builder.FFplay = source.FFplay;
    builder.Messages = source.Messages;
    GetEncodingParams(ep, builder);
}

} // namespace

int StartPercentFromTag(int tag)
{
    // Out of range falls back to the start and is not clamped: 101 gives 0, not 100.
    return tag < 0 || tag > 100 ? 0 : tag;
}

QString StartFromPercentCaption(int percent)
{
    // The percent sign is joined to the number first, so the translated text receives "25%" as one
    // piece and needs no sign of its own.
    return FormatLangStr(CurrentAppStrings().Main.StartFrom_Percent, QString::number(percent) + QLatin1Char('%'),
                         {});
}

std::optional<TMediaChapter> RowChapter(const TGridModel &model, int row)
{
    if (!IsChapterRow(model, row))
        return std::nullopt;
    TMediaChapter chapter;
    chapter.Exists = true;
    chapter.Title = model.Text(colChapterTitle, row);
    chapter.StartTimeMs = int(model.Number(colChapterStart, row));
    chapter.EndTimeMs = int(model.Number(colChapterEnd, row));
    // Derived from the two cells above: 60000 to 90000 ms gives 30000 ms.
    chapter.DurationMs = chapter.EndTimeMs - chapter.StartTimeMs;
    return chapter;
}

TEncodingParams PreparePreview(const TSelectedRowSource &source, const TPreviewStart &start, TVideoFileInfo &inputFileInfo)
{
    // A percentage left over from an earlier menu choice is ignored unless FromPercent is set.
    const int percent = start.FromPercent ? start.Percent : 0;
    // Has to come before the offset below, which is a share of the Duration read here.
    ReadFullFacts(source.Facts, source.FileName, source.FFmpeg, inputFileInfo);
    TEncodingParams ep;
    ep.fIn = source.FileName;
    // 25 percent of a Duration of 80000 gives 20000. The share is taken of the file's Duration for
    // a chapter row too; the chapter itself reaches the builder separately.
    ep.StartOffsetMs = percent == 0 ? 0 : RoundHalfEvenToInt32(percent * inputFileInfo.Duration / 100);
    buildParams(ep, source, inputFileInfo, start.FromPercent);
    return ep;
}

TEncodingParams CmdLineParams(const TSelectedRowSource &source, TVideoFileInfo &inputFileInfo)
{
    // Cleared because without a file name nothing fills it, and the facts of a previously shown
    // row would otherwise shape the command line.
    inputFileInfo = TVideoFileInfo();
    TEncodingParams ep;
    // Only the input placeholder is replaced when a file is given; the output stays a placeholder
    // in either case.
    ep.fIn = InputFilePlaceholder;
    ep.fOut = OutputFilePlaceholder;
    if (!source.FileName.isEmpty()) {
        ep.fIn = source.FileName;
        ReadFullFacts(source.Facts, source.FileName, source.FFmpeg, inputFileInfo);
    }
    buildParams(ep, source, inputFileInfo, false);
    return ep;
}

void ClosePreview()
{
    // Asks the tool to quit with its own "q" key, then kills it at once without waiting. This
    // reaches only a process of the console runner: the shell of an encoding preview is started
    // detached and is not recorded there.
    WriteToChildStdin(QStringLiteral("q"));
    if (QProcess *process = ConsoleProcessInfo().Process)
        process->kill();
}

int RunFilterPreview(const TEncodingParams &ep, QStringList &output)
{
    // The arguments go over as a list with no shell between, so they need no quoting here.
    return RunConsoleApp(ep.ffplay, ep.ArgsFFplay, output);
}

QString PreviewScriptText(const TEncodingParams &ep)
{
    // An empty encoder argument list means that no command line could be built. The empty text
    // makes StartEncodingPreview return false, which in turn brings up the collected messages.
    if (ep.ArgsPreviewEncoding.isEmpty())
        return {};
    // The encoder writes into the player's input. Once the player is closed, the encoder's next
    // write meets a broken pipe, which normally ends it too.
    return QStringLiteral("#!/bin/sh\n") + shellCommand(ep.ffmpeg, ep.ArgsPreviewEncoding) + QStringLiteral(" | ")
           + shellCommand(ep.ffplay, ep.ArgsPreviewPlayer) + QLatin1Char('\n');
}

bool StartEncodingPreview(const QString &scriptFile, const TEncodingParams &ep)
{
    // Failure has two forms: false when there is no command line to run, an exception when a tool
    // or the shell cannot be started. The text is tested first, so settings that build nothing are
    // reported as such even if a tool is missing as well.
    const QString script = PreviewScriptText(ep);
    if (script.isEmpty())
        return false;
    // The preview script runs its tools out of sight: one that cannot run would fail unseen.
    RequireExecutableFile(ep.ffmpeg);
    RequireExecutableFile(ep.ffplay);
    WriteFileAtomically(scriptFile, script.toUtf8());
    // Set after each write, so that they apply to the file now in place.
    QFile::setPermissions(scriptFile, ScriptPermissions);

    // Like a hidden console window: nobody reads the tools' messages, and ffmpeg gets no keyboard.
    QProcess shell;
    shell.setProgram(QStringLiteral("/bin/sh"));
    shell.setArguments({scriptFile});
    // Any relative path in the commands is resolved from the script's folder, not from the
    // program's current one.
    shell.setWorkingDirectory(QFileInfo(scriptFile).absolutePath());
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(QProcess::nullDevice());
    // Detached, so the preview outlives this local QProcess, whose destructor would kill a child
    // begun with start(). Success says only that the shell started, not that the tools in the
    // script worked.
    if (!shell.startDetached())
        throw EOSError(QStringLiteral("Cannot start /bin/sh for \"%1\": %2").arg(scriptFile, shell.errorString()), ENOENT);
    return true;
}

// The order matters: createButton connects to an existing action, SetLang walks the menus of both
// buttons, and updateEnabled sets both actions. The grid is held by reference and must outlive
// this object.
TPreviewActions::TPreviewActions(QWidget *window, TNextGrid &grid, THost host)
    : QObject(window), m_window(window), m_grid(grid), m_host(std::move(host))
{
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    actPreview_Filters = new QAction(texts.Preview_Filters, window);
    actPreview_Filters->setObjectName(QStringLiteral("actPreview_Filters"));
    connect(actPreview_Filters, &QAction::triggered, this, [this] { GuardExceptions([this] { actPreview_FiltersExecute(); }); });
    actPreview_Encoding = new QAction(texts.Preview_Encoding, window);
    actPreview_Encoding->setObjectName(QStringLiteral("actPreview_Encoding"));
    connect(actPreview_Encoding, &QAction::triggered, this, [this] { GuardExceptions([this] { actPreview_EncodingExecute(); }); });

    btnPreview_Filters = createButton(actPreview_Filters, QStringLiteral("miStartF"),
                                      &TPreviewActions::StartFromPercent_Filters, &TPreviewActions::btnPreview_FiltersClick);
    btnPreview_Filters->setObjectName(QStringLiteral("btnPreview_Filters"));
    btnPreview_Encoding = createButton(actPreview_Encoding, QStringLiteral("miStartE"),
                                       &TPreviewActions::StartFromPercent_Encoding, &TPreviewActions::btnPreview_EncodingClick);
    btnPreview_Encoding->setObjectName(QStringLiteral("btnPreview_Encoding"));
    SetLang();

    TGridModel *model = &grid.Model();
    // The enabled state depends on the row count alone, so these three signals cover it. The
    // selection needs no signal, since prepare picks a row when none is selected.
    connect(model, &QAbstractItemModel::rowsInserted, this, &TPreviewActions::updateEnabled);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TPreviewActions::updateEnabled);
    connect(model, &QAbstractItemModel::modelReset, this, &TPreviewActions::updateEnabled);
    updateEnabled();
}

// Builds a button with two parts: its face calls onClick, and the arrow opens a menu whose items
// call onItem with their percentage.
QToolButton *TPreviewActions::createButton(QAction *action, const QString &itemPrefix,
                                           void (TPreviewActions::*onItem)(int), void (TPreviewActions::*onClick)())
{
    auto *button = new QToolButton(m_window);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(button);
    for (int i = 0; i < StartFromItemCount; ++i) {
        const int percent = i * StartFromItemStep;
        // Created without a caption; SetLang writes it from the percentage stored as the item's
        // data, so a change of language needs no new menu.
        QAction *item = menu->addAction(QString());
        item->setObjectName(itemPrefix + QString::number(percent));
        item->setData(percent);
        connect(item, &QAction::triggered, this, [this, onItem, percent] {
            GuardExceptions([this, onItem, percent] { (this->*onItem)(percent); });
        });
    }
    button->setMenu(menu);
    connect(button, &QToolButton::clicked, this, [this, onClick] { GuardExceptions([this, onClick] { (this->*onClick)(); }); });
    // The button follows its action's state; its own click decides the start.
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    // The changed signal reports later changes only, so the present state is copied once.
    button->setEnabled(action->isEnabled());
    return button;
}

void TPreviewActions::SetLang()
{
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    actPreview_Filters->setText(texts.Preview_Filters);
    actPreview_Encoding->setText(texts.Preview_Encoding);
    // Side by side on the tool bar, each button names its own preview.
    for (const auto &[button, caption] : {std::pair{btnPreview_Filters, texts.Preview_Filters},
                                          std::pair{btnPreview_Encoding, texts.Preview_Encoding}}) {
        button->setText(caption);
        button->setToolTip(caption);
        for (QAction *item : button->menu()->actions())
            item->setText(StartFromPercentCaption(item->data().toInt()));
    }
}

void TPreviewActions::SetImages(const QList<QPixmap> &images)
{
    // value() yields a null pixmap for an index beyond the list, so a short list costs the icon
    // and nothing more. Action and button each get the icon, as the button is not bound to the
    // action's look.
    const QIcon filters(images.value(miPreviewFilters));
    const QIcon encoding(images.value(miPreviewEncoding));
    actPreview_Filters->setIcon(filters);
    btnPreview_Filters->setIcon(filters);
    actPreview_Encoding->setIcon(encoding);
    btnPreview_Encoding->setIcon(encoding);
}

void TPreviewActions::updateEnabled()
{
    const bool hasRows = m_grid.RowCount() > 0;
    // The buttons follow through the changed signal connected in createButton.
    actPreview_Filters->setEnabled(hasRows);
    actPreview_Encoding->setEnabled(actPreview_Filters->isEnabled());
}

void TPreviewActions::btnPreview_FiltersClick()
{
    // Stored before the trigger, which runs the handler before it returns. The handler does not
    // reset m_start, so an action triggered by another route starts where the last choice left it.
    m_start.FromPercent = false;
    actPreview_Filters->trigger();
}

void TPreviewActions::btnPreview_EncodingClick()
{
    m_start.FromPercent = false;
    actPreview_Encoding->trigger();
}

void TPreviewActions::StartFromPercent_Filters(int tag)
{
    // A tag out of range becomes 0 but still counts as a start from a percentage, unlike a click
    // on the button's face.
    m_start = {StartPercentFromTag(tag), true};
    actPreview_Filters->trigger();
}

void TPreviewActions::StartFromPercent_Encoding(int tag)
{
    m_start = {StartPercentFromTag(tag), true};
    actPreview_Encoding->trigger();
}

bool TPreviewActions::prepare(TEncodingParams &ep, QStringList *messages)
{
    // Comes before the row check, so a running filters preview is closed even when the grid has
    // become empty.
    ClosePreview();
    if (m_grid.RowCount() == 0)
        return false;
    // The check above guarantees that row 0 exists.
    if (m_grid.SelectedRow() < 0)
        m_grid.SetSelectedRow(0);
    const int row = m_grid.SelectedRow();
    const TEncoderSettings settings = m_host.Settings();
    TSelectedRowSource source(settings);
    source.FileName = GetNgFullFileName(m_grid.Model(), row);
    source.Chapter = RowChapter(m_grid.Model(), row);
    source.FFmpeg = m_host.FFmpeg();
    source.FFplay = m_host.FFplay();
    source.Facts = &TFileFactsStore::of(m_grid.Model());
    source.Messages = messages;
    // Uses the start point stored by the click and leaves the row's facts in m_inputFileInfo.
    ep = PreparePreview(source, m_start, m_inputFileInfo);
    return true;
}

void TPreviewActions::actPreview_FiltersExecute()
{
    TEncodingParams ep;
    if (prepare(ep))
        RunFilterPreview(ep, FFmpegOutput);
}

void TPreviewActions::actPreview_EncodingExecute()
{
    TEncodingParams ep;
    QStringList messages;
    if (!prepare(ep, &messages))
        return;
    // Recorded before the start, so the path is known even if starting throws. In that case the
    // box below is skipped and GuardExceptions handles the error.
    AppParams.BatPreview = m_host.ScriptFile();
    // A setting that builds no command line starts nothing: the user learns which one.
    if (!StartEncodingPreview(AppParams.BatPreview, ep))
        WinMsgBox(messages.join(QLatin1Char('\n')), QStringLiteral("Kavrin"), m_window, MB_ICONWARNING | MB_TOPMOST);
}
