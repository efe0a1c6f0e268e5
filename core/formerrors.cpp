/*
 * Keeps the error log in a window's memo and lets the user clear or save it. Callers go through
 * the free functions AddErrorToLog and ClearErrorLog, which reach the window by the global
 * FormErrors and also work while it is null. Records become text lines as they arrive, and saving
 * reads those lines back from the memo, so what the memo shows is exactly what is written to the
 * file.
 */
#include "core/formerrors.h"

#include "base/platformservices.h"
#include "base/windowactions.h"
#include "base/winsystem.h"
#include "components/vypfont.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/coreutils.h"
#include "core/stylecolors.h"
#include "core/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The constructor does not set this pointer, so whoever creates the window must do so before
// records can reach it.
TFormErrors *FormErrors = nullptr;

namespace {

constexpr int MinWidth = 400;
constexpr int MinHeight = 200;
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 420;

// The save dialog of the platform services, offering the file's own name.
QString chooseSaveFile(QWidget *owner, const QString &startFile, const QString &filter)
{
    return PlatformServices::instance().saveFileName(startFile, filter, QStringLiteral("log"), owner);
}
} // namespace

TFormErrors::TFormErrors(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      SaveLogChooser(chooseSaveFile),
      m_saveFileName(QDir(GetExeDir()).filePath(QLatin1StringView(ErrorLogFileName)))
{
    setObjectName(QStringLiteral("FormErrors"));
    // The controls must exist first: SetLang writes to the actions, and SetStyleColors uses the
    // buttons, the bottom panel and the memo without testing them for null.
    createControls();
    setMinimumSize(MinWidth, MinHeight);
    resize(DefaultWidth, DefaultHeight);
    SetLang();
    SetStyleColors(AppParams.StyleName);
    OpenCentredOnOwner(*this);
}

QAction *TFormErrors::createAction(const char *name, const QKeySequence &shortcut, void (TFormErrors::*work)())
{
    return AddWindowAction(*this, name, shortcut, [this, work] { (this->*work)(); });
}

void TFormErrors::createControls()
{
    actClearLog = createAction("actClearLog", {}, &TFormErrors::actClearLogExecute);
    actSaveLog = createAction("actSaveLog", QKeySequence::Save, &TFormErrors::actSaveLogExecute);
    actClose = createAction("actClose", {}, &TFormErrors::actCloseExecute);
    // Escape has an action of its own that runs the same method as actClose. It has no button, so
    // SetLang gives it no text.
    actEsc = createAction("actEsc", Qt::Key_Escape, &TFormErrors::actCloseExecute);

    me = new QPlainTextEdit(this);
    me->setObjectName(QStringLiteral("me"));
    me->setLineWrapMode(QPlainTextEdit::NoWrap);
    me->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    me->setFont(MonospaceFont(AppParams.MonospaceFont));
    me->document()->setDocumentMargin(6);

    pnBottom = new QFrame(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    TFont buttonFont;
    buttonFont.SetName(QStringLiteral("Segoe UI"));
    buttonFont.SetSize(8);
    const auto button = [&](const char *name, QAction *action) {
        auto *result = new TVypPngButton(pnBottom);
        result->setObjectName(QLatin1StringView(name));
        result->SetFont(buttonFont);
        result->SetAction(action);
        result->AppearanceBase().SetDefaultDrawing(true);
        result->setMinimumWidth(96);
        return result;
    };
    btnClearLog = button("btnClearLog", actClearLog);
    btnSaveLog = button("btnSaveLog", actSaveLog);
    btnClose = button("btnClose", actClose);
    auto *buttons = new QHBoxLayout(pnBottom);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->setSpacing(6);
    buttons->addWidget(btnClearLog);
    buttons->addWidget(btnSaveLog);
    // The stretch takes up the spare width, which keeps the close button at the right edge, away
    // from the other two.
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(me, 1);
    layout->addWidget(pnBottom);
}

void TFormErrors::SetLang()
{
    const TErrorsModuleStrings &texts = CurrentAppStrings().Errors;
    setWindowTitle(texts.Caption);
    for (const auto &[action, text] : {std::pair{actClose, texts.actClose}, std::pair{actSaveLog, texts.actSaveLog},
                                       std::pair{actClearLog, texts.actClearLog}}) {
        action->setText(text);
        action->setToolTip(text);
    }
}

void TFormErrors::SetStyleColors(const QString &styleName)
{
    // The argument is not read. The look comes from AppParams.StyleName, so that must hold the new
    // style before this is called.
    Q_UNUSED(styleName);
    for (TVypPngButton *button : {btnClearLog, btnSaveLog, btnClose})
        RestylePngButton(*button, AppParams.StyleName);
    pnBottom->setFrameShape(IsWindowsStyle(AppParams.StyleName) ? QFrame::StyledPanel : QFrame::NoFrame);
    keepSelectionVisible();
}

// Starts from the application's palette for the memo rather than the memo's own, which still holds
// the colours set by the previous call. After a change of style this must therefore run again, as
// SetStyleColors does.
void TFormErrors::keepSelectionVisible()
{
    // The selection stays visible when the memo loses the focus, in the colours of the palette in use.
    QPalette memoPalette = QApplication::palette(me);
    memoPalette.setColor(QPalette::Inactive, QPalette::Highlight, memoPalette.color(QPalette::Active, QPalette::Highlight));
    memoPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         memoPalette.color(QPalette::Active, QPalette::HighlightedText));
    me->setPalette(memoPalette);
}

void TFormErrors::AddRecord(const TErrorRecord &record)
{
    // Each line is appended as a paragraph of its own, which is what lets LogLines split the text
    // back into the same lines.
    for (const QString &line : ErrorRecordLines(record, QDateTime::currentDateTime()))
        me->appendPlainText(line);
}

void TFormErrors::actClearLogExecute()
{
    me->clear();
}

void TFormErrors::actSaveLogExecute()
{
    const QString filter = DialogFilter(CurrentAppStrings().Errors.dlgSaveLogFilter, QStringLiteral("*.log"));
    const QString fileName = SaveLogChooser(this, m_saveFileName, filter);
    if (fileName.isEmpty())
        return;
    // Remembered before the save is tried, so after a failed save the next dialog still starts at
    // the file the user chose.
    m_saveFileName = fileName;
    SaveErrorLog(LogLines(), fileName);
}

void TFormErrors::actCloseExecute()
{
    // WA_DeleteOnClose is not set here, so closing only hides the window and the log stays in the
    // memo.
    close();
}

// The empty case needs its own test: splitting an empty text would give a list with one empty line
// instead of no lines.
QStringList TFormErrors::LogLines() const
{
    // The memo's paragraphs are the log's lines.
    return me->document()->isEmpty() ? QStringList() : me->toPlainText().split(u'\n');
}

void ClearErrorLog()
{
    // The count is reset even without a window, as it is kept apart from the memo.
    ErrorCount = 0;
    if (FormErrors)
        FormErrors->actClearLogExecute();
}

void AddErrorToLog(const QString &errorText, const QString &inputFile, const QString &outputFile,
                   const QString &parameters, int errorNumber)
{
    // ErrorCount is not raised here; counting is left to the caller. The window and standard error
    // are served independently, so without a display a record can go to both.
    const TErrorRecord record{errorText, inputFile, outputFile, parameters, errorNumber};
    if (FormErrors)
        FormErrors->AddRecord(record);
    if (!PlatformServices::hasDisplay())
        WriteErrorLogToStandardError(ErrorRecordLines(record, QDateTime::currentDateTime()));
}
