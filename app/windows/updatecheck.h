#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Where the newest version is announced, and the page that offers it.
inline const QUrl VersionFileUrl = QUrl(QStringLiteral("https://kavrin.example.org/ver.ini"));
inline const QUrl DownloadPageUrl = QUrl(QStringLiteral("https://kavrin.example.org/download/"));
// Only this much of an answer is read; a longer one is cut here.
inline constexpr qsizetype MaxVersionAnswerSize = 1024;
// A request that has not ended after this long has failed.
inline constexpr int DefaultVersionRequestTimeoutMs = 5000;

// Compares two versions by their numeric parts, separated by "." ("1.10" is newer than "1.9";
// "1.3" and "1.3.0" are equal). A part's leading digits are its number; a part without digits
// counts as 0. Returns < 0, 0 or > 0 as a is older than, equal to or newer than b.
[[nodiscard]] int CompareVersions(const QString &a, const QString &b);

// What an update check found.
enum TUpdateCheckResult : quint8 {
    ucrConnectionFailed, // no answer, or an empty one
    ucrCannotCheck,      // an answer without a version
    ucrNoUpdates,        // the newest version is not newer than this program
    ucrUpdateAvailable,  // a newer version exists
};

struct TUpdateCheckOutcome
{
    TUpdateCheckResult Result = ucrConnectionFailed;
    QString LatestVersion;
    QString ReleaseDate;
};

// Decides the outcome from the answer's bytes (empty: no answer): an INI text whose section
// "VersionInfo" holds "LastVersion" and "ReleaseDate", compared with ownVersion. Only the first
// MaxVersionAnswerSize bytes count, up to the first zero byte; a version must start with a digit.
[[nodiscard]] TUpdateCheckOutcome EvaluateVersionAnswer(const QByteArray &answer, const QString &ownVersion);

// Reads the first MaxVersionAnswerSize bytes an address answers, without blocking the thread:
// Start returns at once and Finished reports the bytes (empty on any failure: no connection, an
// error before any answer, or no end within the timeout). The reading stops at the cap, so an
// endless answer costs no more than that. An answer with an HTTP status other than success still
// counts as an answer. One request at a time; a new Start abandons the running one.
class TUrlTextRequest : public QObject
{
    Q_OBJECT
public:
    explicit TUrlTextRequest(QObject *parent = nullptr);
    ~TUrlTextRequest() override;

    void Start(const QUrl &url, int timeoutMs);

Q_SIGNALS:
    void Finished(const QByteArray &answer);

private:
    void readAvailable();
    void finish(bool answered);

    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTimer m_deadline;
    QByteArray m_answer;
};
