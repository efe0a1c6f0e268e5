#pragma once

#include "app/windows/updatecheck.h"
#include "base/tcolor.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;
class TBottomPanel;
class TVypPngButton;
class TVypTimer;

// The background and text colour of the status memo.
struct TStatusColors
{
    TColor Background = clBtnFace;
    TColor Font = clWindowText;

    friend bool operator==(const TStatusColors &, const TStatusColors &) = default;
};

// The update check: asks the program's web site for the newest version and says whether a newer
// one exists, with a button to its download page. The request runs beside the user's work (the
// window keeps painting and answering); "Check now" is disabled while it runs. It lives from the
// start of the program to its end in FormCheckUpdate and only hides when closed.
class TFormCheckUpdate : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCheckUpdate(QWidget *parent = nullptr);

    // Neutral colours, an empty memo, the download command hidden.
    void ClearStatus();
    // A one-shot delay (disabled until the main window enables it) that runs the check.
    [[nodiscard]] TVypTimer *tmCheckUpdate() const { return m_tmCheckUpdate; }
    void tmCheckUpdateTimer();
    // Starts the check; its outcome shows when the answer is in.
    void actCheckNowExecute();
    // Opens the download page in the desktop's browser.
    void actGoToDownloadPageExecute();
    void actCloseExecute();

    // Applies the texts of the loaded language.
    void SetLang();
    // The buttons take the look of the style in force; under the system look the memo is flat and
    // the bottom panel shows its top border, under a visual style the memo has a border instead.
    void SetStyleColors(const QString &styleName);
    void SetStatusColors(const TStatusColors &colors);

    // The address asked and how long a request may take: the program's own unless changed.
    void SetVersionFileUrl(const QUrl &url) { m_versionFileUrl = url; }
    void SetRequestTimeout(int milliseconds) { m_requestTimeoutMs = milliseconds; }

    TStatusColors StatusNone;
    TStatusColors StatusFailed{TColor(0xDADAFAu), TColor(0x0B0B4Fu)};
    TStatusColors StatusNoUpdates;
    TStatusColors StatusUpdateAvailable{TColor(0xE3F0E6u), TColor(0x1A2F1Du)};

private:
    void createControls();
    void showOutcome(const TUpdateCheckOutcome &outcome);
    void showMessage(const QString &langText);
    void applyBackground();

    QLabel *lblUserVersionDesc = nullptr;
    QLabel *lblUserVersion = nullptr;
    QLabel *lblLatestVersionDesc = nullptr;
    QLabel *lblLatestVersion = nullptr;
    QPlainTextEdit *me = nullptr;
    TBottomPanel *pnBottom = nullptr;
    TVypPngButton *btnCheckNow = nullptr;
    TVypPngButton *btnGoToDownloadPage = nullptr;
    TVypPngButton *btnClose = nullptr;
    QAction *actCheckNow = nullptr;
    QAction *actGoToDownloadPage = nullptr;
    QAction *actClose = nullptr;
    QAction *actEsc = nullptr;
    TVypTimer *m_tmCheckUpdate = nullptr;
    TUrlTextRequest *m_request = nullptr;
    QUrl m_versionFileUrl = VersionFileUrl;
    int m_requestTimeoutMs = DefaultVersionRequestTimeoutMs;
};

extern TFormCheckUpdate *FormCheckUpdate;
