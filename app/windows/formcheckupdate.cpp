/*
 * Shows whether a newer version of the program exists, in a small window with two version rows, a
 * read-only memo and buttons. A check starts from actCheckNow, which the user or the one-shot
 * timer triggers; it resets the window, disables that action and starts m_request. The Finished
 * signal brings the raw answer back, EvaluateVersionAnswer turns it into a result, and showOutcome
 * sets the memo's colours and text and enables the action again. The action's enabled state is
 * thus what keeps one check from being started on top of another.
 */
#include "app/windows/formcheckupdate.h"

#include "app/shared/appimages.h"
#include "base/colors.h"
#include "base/exceptionguard.h"
#include "base/platformservices.h"
#include "base/windowactions.h"
#include "components/bottompanel.h"
#include "components/vyppngbutton.h"
#include "components/vyptimer.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/coreutils.h"
#include "core/stylecolors.h"
#include "core/windowplacement.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormCheckUpdate *FormCheckUpdate = nullptr;

namespace {

constexpr int DesignedWidth = 465;
constexpr int DesignedHeight = 190;
constexpr TColor DesignedBackground{0xE6E6E6u};
constexpr int CheckUpdateDelayMs = 1000;

// A language text as the memo shows it: its escapes expanded, lines ending in LF.
QString memoText(const QString &langText)
{
    return FormatLangStr(langText, QString(), QString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The version the answer names is shown as the text it is: "1.4<img src=...>" draws no image.
QLabel *versionLabel(QWidget *parent, const char *name, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// The controls must exist before the calls that follow createControls, since SetLang, ClearStatus
// and SetStyleColors use the labels, actions and buttons without testing for null.
TFormCheckUpdate::TFormCheckUpdate(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormCheckUpdate"));
    m_request = new TUrlTextRequest(this);
    // An exception must not leave a slot and travel through Qt's signal code, so the guard
    // encloses both the evaluation and the display. With this as context, the connection ends with
    // the window.
    connect(m_request, &TUrlTextRequest::Finished, this, [this](const QByteArray &answer) {
        GuardExceptions([&] { showOutcome(EvaluateVersionAnswer(answer, ProgramVersion)); });
    });
    m_tmCheckUpdate = new TVypTimer(this);
    // Creating the window starts no check; the timer waits until someone enables it through
    // tmCheckUpdate(), and the check follows 1000 ms later.
    m_tmCheckUpdate->SetEnabled(false);
    m_tmCheckUpdate->SetInterval(CheckUpdateDelayMs);
    m_tmCheckUpdate->OnTimer = [this](void *) { GuardExceptions([this] { tmCheckUpdateTimer(); }); };
    createControls();
    resize(DesignedWidth, DesignedHeight);
    // The version shown is the same ProgramVersion that the answer is compared with.
    lblUserVersion->setText(ProgramVersion);
    SetLang();
    applyBackground();
    ClearStatus();
    SetStyleColors(AppParams.StyleName);
    OpenCentredOnOwner(*this);
}

void TFormCheckUpdate::createControls()
{
    actCheckNow = AddWindowAction(*this, "actCheckNow", {}, [this] { actCheckNowExecute(); });
    actCheckNow->setIcon(RenderMainImage(miCheckNow));
    actGoToDownloadPage = AddWindowAction(*this, "actGoToDownloadPage", {}, [this] { actGoToDownloadPageExecute(); });
    actGoToDownloadPage->setIcon(RenderMainImage(miDownloadPage));
    actClose = AddWindowAction(*this, "actClose", {}, [this] { actCloseExecute(); });
    actClose->setIcon(RenderMainImage(miClose));
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself, so the key has an
    // action of its own that runs the Close button's handler.
    actEsc = AddWindowAction(*this, "actEsc", Qt::Key_Escape, [this] { actCloseExecute(); });

    lblUserVersionDesc = versionLabel(this, "lblUserVersionDesc", false);
    lblUserVersion = versionLabel(this, "lblUserVersion", true);
    lblLatestVersionDesc = versionLabel(this, "lblLatestVersionDesc", false);
    lblLatestVersion = versionLabel(this, "lblLatestVersion", true);
    auto *versions = new QGridLayout;
    versions->setContentsMargins(12, 10, 12, 6);
    versions->setHorizontalSpacing(8);
    versions->addWidget(lblUserVersionDesc, 0, 0);
    versions->addWidget(lblUserVersion, 0, 1);
    versions->addWidget(lblLatestVersionDesc, 1, 0);
    versions->addWidget(lblLatestVersion, 1, 1);
    // Spare width goes to the value column alone, which keeps each caption next to its version.
    versions->setColumnStretch(1, 1);

    me = new QPlainTextEdit(this);
    me->setObjectName(QStringLiteral("me"));
    me->setReadOnly(true);
    me->setFont(MonospaceFont(AppParams.MonospaceFont));
    me->document()->setDocumentMargin(4);
    auto *memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(12, 0, 12, 8);
    memoRow->addWidget(me);

    pnBottom = new TBottomPanel(this, QMargins(12, 7, 12, 7));
    btnCheckNow = CreateDialogPngButton(pnBottom, "btnCheckNow", actCheckNow, QSize(166, 27));
    btnGoToDownloadPage = CreateDialogPngButton(pnBottom, "btnGoToDownloadPage", actGoToDownloadPage, QSize(120, 27));
    btnClose = CreateDialogPngButton(pnBottom, "btnClose", actClose, QSize(100, 27));
    QHBoxLayout *buttons = pnBottom->Row();
    buttons->addWidget(btnCheckNow);
    // The stretch pushes the download and close buttons to the right and leaves the check button
    // at the left edge.
    buttons->addStretch(1);
    buttons->addWidget(btnGoToDownloadPage);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(versions);
    layout->addLayout(memoRow, 1);
    layout->addWidget(pnBottom);
}

// The designed light grey stays under a dark palette; the labels' text is kept readable on it.
void TFormCheckUpdate::applyBackground()
{
    // Only the two window roles change, in a copy of the palette. The labels inherit WindowText
    // from the window, while the memo paints with Base and Text, which SetStatusColors sets
    // separately.
    QPalette look = palette();
    look.setColor(QPalette::Window, TColorToQColor(DesignedBackground));
    look.setColor(QPalette::WindowText, TColorToQColor(ReadableTextColor(DesignedBackground, clWindowText)));
    setPalette(look);
    setAutoFillBackground(true);
}

// Resets the memo and the download command only; the version labels and the enabled state of
// actCheckNow stay as they are.
void TFormCheckUpdate::ClearStatus()
{
    SetStatusColors(StatusNone);
    me->clear();
    actGoToDownloadPage->setVisible(false);
}

void TFormCheckUpdate::tmCheckUpdateTimer()
{
    // Switched off first, so that the timer fires once for each time it is enabled. The check then
    // goes through trigger(), which does nothing on a disabled action: a timer that runs out
    // during a check started by hand does not start a second one.
    m_tmCheckUpdate->SetEnabled(false);
    actCheckNow->trigger();
}

void TFormCheckUpdate::actCheckNowExecute()
{
    me->clear();
    SetStatusColors(StatusNone);
    // Stays disabled until showOutcome, the one place that enables it again, so every Start relies
    // on a Finished signal to follow it.
    actCheckNow->setEnabled(false);
    actGoToDownloadPage->setVisible(false);
    // The two failure results leave this label alone, so without the clearing an earlier answer's
    // version would stand beside a failure message.
    lblLatestVersion->clear();
    showMessage(CurrentAppStrings().CheckUpdate.CheckingUpdates);
    // The address and the time limit are read at each start; a change made through their setters
    // counts from the next check on.
    m_request->Start(m_versionFileUrl, m_requestTimeoutMs);
}

void TFormCheckUpdate::showOutcome(const TUpdateCheckOutcome &outcome)
{
    const TCheckUpdateModuleStrings &texts = CurrentAppStrings().CheckUpdate;
    switch (outcome.Result) {
    case ucrConnectionFailed:
        SetStatusColors(StatusFailed);
        showMessage(texts.ConnectionFailed);
        break;
    case ucrCannotCheck:
        SetStatusColors(StatusFailed);
        showMessage(texts.CannotCheck);
        break;
    case ucrNoUpdates:
        SetStatusColors(StatusNoUpdates);
        showMessage(texts.NoUpdates);
        lblLatestVersion->setText(outcome.LatestVersion);
        break;
    case ucrUpdateAvailable:
        SetStatusColors(StatusUpdateAvailable);
        // Only the language text goes through memoText. Version and date come from the answer and
        // are appended as they are, so nothing in them is taken for an escape. For version 2.1 the
        // memo shows the message, an empty line, "LatestVersion=2.1" and then the "ReleaseDate="
        // line.
        me->setPlainText(memoText(texts.UpdatesAvailable) + QStringLiteral("\n\nLatestVersion=") + outcome.LatestVersion
                         + QStringLiteral("\nReleaseDate=") + outcome.ReleaseDate);
        lblLatestVersion->setText(outcome.LatestVersion);
        // The other three results leave the command hidden, as actCheckNowExecute set it.
        actGoToDownloadPage->setVisible(true);
        break;
    }
    actCheckNow->setEnabled(true);
}

void TFormCheckUpdate::showMessage(const QString &langText)
{
    me->setPlainText(memoText(langText));
}

void TFormCheckUpdate::actGoToDownloadPageExecute()
{
    PlatformServices::instance().openOrTell(DownloadPageUrl, this);
}

void TFormCheckUpdate::actCloseExecute()
{
    // Without WA_DeleteOnClose this hides the window. A running request goes on, and its outcome
    // is written into the hidden window, ready for the next showing.
    close();
}

// Replaces captions, labels and button texts; a message already in the memo keeps its language
// until the next one is written.
void TFormCheckUpdate::SetLang()
{
    const TAppStrings &strings = CurrentAppStrings();
    const TCheckUpdateModuleStrings &texts = strings.CheckUpdate;
    setWindowTitle(texts.Caption);
    actClose->setText(strings.ToolsInfo.actClose);
    actClose->setToolTip(strings.ToolsInfo.actClose);
    lblUserVersionDesc->setText(texts.lblUserVersion);
    lblLatestVersionDesc->setText(texts.lblLatestVersion);
    actCheckNow->setText(texts.CheckNow);
    actGoToDownloadPage->setText(texts.btnDownload);
    actGoToDownloadPage->setToolTip(texts.GoToDownloadPage);
}

void TFormCheckUpdate::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
    // As in the other windows, the style in force decides, not the argument.
    for (TVypPngButton *each : {btnCheckNow, btnGoToDownloadPage, btnClose})
        RestylePngButton(*each, AppParams.StyleName);
    const bool systemLook = IsWindowsStyle(AppParams.StyleName);
    me->setFrameShape(systemLook ? QFrame::NoFrame : QFrame::Box);
    pnBottom->SetTopBorderVisible(systemLook);
}

void TFormCheckUpdate::SetStatusColors(const TStatusColors &colors)
{
    QPalette look = me->palette();
    // Qt picks the colour group by the window's state. Setting all three keeps the status colours
    // when the window loses the focus or is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        look.setColor(group, QPalette::Base, TColorToQColor(colors.Background));
        look.setColor(group, QPalette::Text, TColorToQColor(colors.Font));
    }
    me->setPalette(look);
}
