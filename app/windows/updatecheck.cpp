#include "app/windows/updatecheck.h"

#include "base/meminifile.h"
#include "base/textencoding.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <limits>

namespace {

const QString VersionInfoSection = QStringLiteral("VersionInfo");
const QString LastVersionKey = QStringLiteral("LastVersion");
const QString ReleaseDateKey = QStringLiteral("ReleaseDate");
// The agent the version file's site has always been asked by.
const QByteArray UserAgent = QByteArrayLiteral("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)");

// The number a version part starts with; a part without leading digits is 0. Digits beyond
// what fits are ignored, so a huge part still compares as huge, never as a wrapped value.
quint64 partNumber(QStringView part)
{
    quint64 number = 0;
    for (const QChar ch : part) {
        if (ch < u'0' || ch > u'9')
            break;
        const quint64 digit = ch.unicode() - u'0';
        if (number > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::numeric_limits<quint64>::max();
        number = number * 10 + digit;
    }
    return number;
}

bool isVersionText(const QString &text)
{
    return !text.isEmpty() && text.front().isDigit();
}

} // namespace

int CompareVersions(const QString &a, const QString &b)
{
    const QList<QStringView> partsA = QStringView(a).trimmed().split(u'.');
    const QList<QStringView> partsB = QStringView(b).trimmed().split(u'.');
    const qsizetype count = std::max(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint64 numberA = i < partsA.size() ? partNumber(partsA.at(i)) : 0;
        const quint64 numberB = i < partsB.size() ? partNumber(partsB.at(i)) : 0;
        if (numberA != numberB)
            return numberA < numberB ? -1 : 1;
    }
    return 0;
}

TUpdateCheckOutcome EvaluateVersionAnswer(const QByteArray &answer, const QString &ownVersion)
{
    TUpdateCheckOutcome outcome;
    QByteArray bytes = answer.left(MaxVersionAnswerSize);
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    if (bytes.isEmpty())
        return outcome;
    TVypMemIniFile ini(QString(), TTextEncoding::Utf8);
    ini.SetStrings(SplitTextLines(QString::fromUtf8(bytes)));
    const QString latest = ini.ReadString(VersionInfoSection, LastVersionKey, QString());
    if (!isVersionText(latest)) {
        outcome.Result = ucrCannotCheck;
        return outcome;
    }
    outcome.LatestVersion = latest;
    outcome.ReleaseDate = ini.ReadString(VersionInfoSection, ReleaseDateKey, QString());
    outcome.Result = CompareVersions(latest, ownVersion) > 0 ? ucrUpdateAvailable : ucrNoUpdates;
    return outcome;
}

TUrlTextRequest::TUrlTextRequest(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    m_deadline.setSingleShot(true);
    // Never early: a coarse timer may fire a twentieth of its interval before time.
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(false); });
}

TUrlTextRequest::~TUrlTextRequest()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TUrlTextRequest::Start(const QUrl &url, int timeoutMs)
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_answer.clear();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_network->get(request);
    connect(m_reply, &QIODevice::readyRead, this, &TUrlTextRequest::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        readAvailable();
        if (!m_reply)
            return;
        // A status line means the server answered: its body is the answer, whatever the status.
        const bool answered = m_reply->error() == QNetworkReply::NoError
            || m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        finish(answered);
    });
    // The whole request has this long: a server that trickles bytes is stopped as well as a silent one.
    m_deadline.start(timeoutMs);
}

void TUrlTextRequest::readAvailable()
{
    if (!m_reply)
        return;
    m_answer += m_reply->read(MaxVersionAnswerSize - m_answer.size());
    if (m_answer.size() >= MaxVersionAnswerSize)
        finish(true);
}

void TUrlTextRequest::finish(bool answered)
{
    m_deadline.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    const QByteArray answer = answered ? m_answer : QByteArray();
    m_answer.clear();
    Q_EMIT Finished(answer);
}
