/*
 * Drives the update window against a small HTTP server on the loopback and checks what it shows
 * for each kind of answer. A test gives the window the server's address, triggers "Check now" and
 * waits until that action is enabled again, which marks the end of a check. Server and window live
 * in the same thread, so a request advances only while the test handles events, as the QTRY macros
 * do. Version comparison, status colours and the download page are tested without the server.
 */
#include "app/windows/formcheckupdate.h"
#include "app/windows/updatecheck.h"
#include "base/colors.h"
#include "components/vyptimer.h"
#include "core/appstrings.h"
#include "tests/support/fakeplatformservices.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// How the loopback server answers a request.
enum ServerMode : quint8 {
    smAnswer,  // a whole HTTP answer with the body, then the connection ends
    smStall,   // reads the request and never answers
    smEndless, // announces a long body, sends the first part of it and then nothing more
};

// An HTTP server on 127.0.0.1 for one kind of answer; the only network any test here touches.
class LoopbackServer : public QObject
{
public:
    // Listens on a port the system picks, which url() then reports. One newConnection signal may
    // stand for several sockets, hence the loop. The sockets become children of this object and
    // are deleted with it.
    LoopbackServer(ServerMode mode, const QByteArray &body) : m_mode(mode), m_body(body)
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequest(socket); });
            }
        });
    }

    [[nodiscard]] QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/ver.ini").arg(m_server.serverPort()));
    }
    [[nodiscard]] int requests() const { return m_requests; }
    // A header of the last request (its name in any case), empty when it was not sent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : m_lastRequest.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

private:
    void onRequest(QTcpSocket *socket)
    {
        // A request may come in pieces, so they are gathered until the blank line that ends the
        // headers. The buffer is shared by the sockets, so requests have to come one after
        // another.
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        m_lastRequest = m_request.left(m_request.indexOf("\r\n\r\n"));
        m_request.clear();
        ++m_requests;
        switch (m_mode) {
        case smAnswer:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            // Bytes still waiting are sent before the connection closes, so the answer arrives
            // whole.
            socket->disconnectFromHost();
            break;
        case smStall:
            break;
        case smEndless:
            // The connection stays open and the announced 100,000,000 bytes never come, so a
            // client waiting for the whole body would not finish by itself.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000000\r\n\r\n" + m_body);
            break;
        }
    }

    QTcpServer m_server;
    ServerMode m_mode;
    QByteArray m_body;
    QByteArray m_request;
    QByteArray m_lastRequest;
    int m_requests = 0;
};

// An address on the loopback where nothing listens: a connection there is refused.
QUrl refusedUrl()
{
    // Listening shortly makes the system name a free port; after close() nothing of this test
    // listens there. An empty URL means that no port could be had.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/ver.ini").arg(port));
}

QByteArray versionAnswer(const char *version)
{
    return QByteArray("[VersionInfo]\r\nLastVersion=") + version + "\r\nReleaseDate=2021-03-01\r\n";
}

// 2,000 bytes whose section starts after the first 1,024.
QByteArray oversizedAnswer()
{
    // The filler line takes 1 + 1,100 + 2 = 1,103 bytes, so the section starts past byte 1,024.
    // The 56 bytes of versionAnswer bring the length to 1,159, and 841 blanks fill it up to 2,000.
    // The check is expected not to find this version.
    QByteArray answer = QByteArray(";").append(QByteArray(1100, 'x')).append("\r\n");
    answer += versionAnswer("1.4");
    return answer.append(QByteArray(2000 - answer.size(), ' '));
}

// The text of a QPlainTextEdit comes back with plain line feeds, so the CR LF of the language text
// is changed before the two are compared.
QString memoText(const QString &langText)
{
    return FormatLangStr(langText, QString(), QString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

Q_DECLARE_METATYPE(ServerMode)
Q_DECLARE_METATYPE(TUpdateCheckResult)

// The update check: the version comparison, the answers of the version file and how the window
// shows each, asked from a local loopback server.
class TestFormCheckUpdate : public QObject
{
    Q_OBJECT

    static QAction *action(const TFormCheckUpdate &form, const char *name)
    {
        return form.findChild<QAction *>(QLatin1StringView(name));
    }
    static QString memo(const TFormCheckUpdate &form)
    {
        return form.findChild<QPlainTextEdit *>(QStringLiteral("me"))->toPlainText();
    }
    static TStatusColors memoColors(const TFormCheckUpdate &form)
    {
        const QPalette look = form.findChild<QPlainTextEdit *>(QStringLiteral("me"))->palette();
        return {TColor(look.color(QPalette::Base).rgb()), TColor(look.color(QPalette::Text).rgb())};
    }
    // Colours such as clBtnFace are names to be looked up, so they are turned into real ones
    // first. Both this and memoColors end in QColor::rgb, which makes their results comparable.
    static TStatusColors resolved(const TStatusColors &colors)
    {
        const auto rgb = [](TColor color) { return TColor(TColorToQColor(color).rgb()); };
        return {rgb(colors.Background), rgb(colors.Font)};
    }

private Q_SLOTS:
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << "1.3" << "1.3" << 0;
        QTest::newRow("newer minor") << "1.4" << "1.3" << 1;
        QTest::newRow("older minor") << "1.2" << "1.3" << -1;
        // Parts compare as whole numbers: 10 is more than 9, although as text "1.10" sorts before
        // "1.9".
        QTest::newRow("two digits are more than one") << "1.10" << "1.9" << 1;
        QTest::newRow("1.10 is newer than 1.3") << "1.10" << "1.3" << 1;
        QTest::newRow("newer major") << "2.0" << "1.99" << 1;
        QTest::newRow("missing part is zero") << "1.3.0" << "1.3" << 0;
        QTest::newRow("extra part is newer") << "1.3.1" << "1.3" << 1;
        QTest::newRow("leading zeros") << "1.03" << "1.3" << 0;
        QTest::newRow("suffix after digits") << "1.4beta" << "1.3" << 1;
        QTest::newRow("blanks around") << " 1.4 " << "1.3" << 1;
        // A part too long for a 64-bit integer must still count as newer and not wrap round or
        // become zero.
        QTest::newRow("huge part") << "1.99999999999999999999999" << "1.3" << 1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(CompareVersions(a, b), expected);
        // Swapping the versions must turn the sign, and equal ones stay at 0.
        QCOMPARE(CompareVersions(b, a), -expected);
    }

    // Every kind of answer ends in its state, colours, text and latest version; the window keeps
    // working while the request runs.
    void check_data()
    {
        QTest::addColumn<ServerMode>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<TUpdateCheckResult>("result");
        QTest::addColumn<QString>("latest");
        const QByteArray none;
        // The expected results take 1.3 as the program's own version, so 1.4 is newer and 1.3
        // itself brings no update. A new program version means going through these rows again.
        QTest::newRow("newer") << smAnswer << versionAnswer("1.4") << false << ucrUpdateAvailable << "1.4";
        QTest::newRow("newer by numbers") << smAnswer << versionAnswer("1.10") << false << ucrUpdateAvailable << "1.10";
        QTest::newRow("markup in the version is text") << smAnswer << versionAnswer("1.4<img src=\"x.png\"><b>!</b>")
                                                       << false << ucrUpdateAvailable << "1.4<img src=\"x.png\"><b>!</b>";
        QTest::newRow("markup in an older version is text") << smAnswer << versionAnswer("1.2<b>!</b>") << false
                                                            << ucrNoUpdates << "1.2<b>!</b>";
        QTest::newRow("same") << smAnswer << versionAnswer("1.3") << false << ucrNoUpdates << "1.3";
        QTest::newRow("older") << smAnswer << versionAnswer("1.2") << false << ucrNoUpdates << "1.2";
        // The server did answer, so this is ucrCannotCheck and not a failed connection; no version
        // is shown.
        QTest::newRow("garbage") << smAnswer << QByteArray("<html>Not found</html>\r\n") << false << ucrCannotCheck << "";
        QTest::newRow("no version in the section") << smAnswer << QByteArray("[VersionInfo]\r\nLastVersion=\r\n") << false
                                                   << ucrCannotCheck << "";
        QTest::newRow("version without digits") << smAnswer << QByteArray("[VersionInfo]\r\nLastVersion=latest\r\n")
                                                << false << ucrCannotCheck << "";
        // An answer with status 200 but no body counts as a failed connection.
        QTest::newRow("empty") << smAnswer << none << false << ucrConnectionFailed << "";
        QTest::newRow("oversized") << smAnswer << oversizedAnswer() << false << ucrCannotCheck << "";
        // The server sends 56 + 1,100 = 1,156 bytes and then falls silent. The version stands in
        // that first part and must be found although the announced length is never reached.
        QTest::newRow("endless, version first") << smEndless << versionAnswer("1.4").append(QByteArray(1100, ' '))
                                                << false << ucrUpdateAvailable << "1.4";
        // The zero is appended as a char, since a string literal would end at it. The version
        // stands behind it and must not be read.
        QTest::newRow("zero byte ends the answer") << smAnswer << QByteArray("[VersionInfo]\r\n").append('\0').append("LastVersion=1.4\r\n")
                                                   << false << ucrCannotCheck << "";
        QTest::newRow("slow past the timeout") << smStall << none << false << ucrConnectionFailed << "";
        QTest::newRow("connection refused") << smAnswer << none << true << ucrConnectionFailed << "";
    }
    void check()
    {
        QFETCH(ServerMode, mode);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QFETCH(TUpdateCheckResult, result);
        QFETCH(QString, latest);
        // The server is declared before the form and so outlives it, which keeps the address valid
        // as long as the form may ask. In a refused row it runs but is not asked.
        LoopbackServer server(mode, body);
        TFormCheckUpdate form;
        constexpr int timeoutMs = 1000;
        form.SetVersionFileUrl(refused ? refusedUrl() : server.url());
        form.SetRequestTimeout(timeoutMs);
        QAction *checkNow = action(form, "actCheckNow");
        QAction *download = action(form, "actGoToDownloadPage");
        const TCheckUpdateModuleStrings &texts = CurrentAppStrings().CheckUpdate;

        QElapsedTimer clock;
        clock.start();
        checkNow->trigger();
        // The request runs beside the window: it is asked, and waited for, later.
        QVERIFY(!checkNow->isEnabled());
        QCOMPARE(memo(form), memoText(texts.CheckingUpdates));
        QCOMPARE(memoColors(form), resolved(form.StatusNone));
        // Being enabled again is the sign that the check has ended. The 20 seconds leave ample
        // room above the request's own limit of one second.
        QTRY_VERIFY_WITH_TIMEOUT(checkNow->isEnabled(), 20000);
        if (mode == smStall)
            QVERIFY(clock.elapsed() >= timeoutMs);
        // A refused connection never reaches the server, and the rows with a failed connection are
        // left out of the count. For the others exactly one request is allowed, so a silent retry
        // would show.
        if (!refused && result != ucrConnectionFailed)
            QCOMPARE(server.requests(), 1);

        const auto *latestLabel = form.findChild<QLabel *>(QStringLiteral("lblLatestVersion"));
        QCOMPARE(latestLabel->text(), latest);
        // The whole answer is laid out as text: markup would leave its tags out.
        QVERIFY2(latestLabel->sizeHint().width() >= QFontMetrics(latestLabel->font()).horizontalAdvance(latest),
                 qPrintable(QString::number(latestLabel->sizeHint().width())));
        // QAction::isVisible tells the action's own setting, so it can be checked although the
        // form is never shown.
        QCOMPARE(download->isVisible(), result == ucrUpdateAvailable);
        switch (result) {
        case ucrConnectionFailed:
            QCOMPARE(memo(form), memoText(texts.ConnectionFailed));
            QCOMPARE(memoColors(form), resolved(form.StatusFailed));
            break;
        case ucrCannotCheck:
            QCOMPARE(memo(form), memoText(texts.CannotCheck));
            QCOMPARE(memoColors(form), resolved(form.StatusFailed));
            break;
        case ucrNoUpdates:
            QCOMPARE(memo(form), memoText(texts.NoUpdates));
            QCOMPARE(memoColors(form), resolved(form.StatusNoUpdates));
            break;
        case ucrUpdateAvailable:
            // The file's key LastVersion appears as LatestVersion in the memo, and the date is the
            // fixed one from versionAnswer.
            QCOMPARE(memo(form), QStringLiteral("A new version is available.\n\nLatestVersion=%1\nReleaseDate=2021-03-01")
                                     .arg(latest));
            QCOMPARE(memoColors(form), resolved(form.StatusUpdateAvailable));
            break;
        }
    }

    // The request names the agent the version file's site expects and takes any kind of answer.
    void requestHeaders_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("agent") << QByteArray("User-Agent")
                               << QByteArray("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)");
        QTest::newRow("accept") << QByteArray("Accept") << QByteArray("*/*");
    }
    void requestHeaders()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        LoopbackServer server(smAnswer, versionAnswer("1.3"));
        TFormCheckUpdate form;
        form.SetVersionFileUrl(server.url());
        QAction *checkNow = action(form, "actCheckNow");
        checkNow->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(checkNow->isEnabled(), 20000);
        // Makes sure that header() below looks at this very request.
        QCOMPARE(server.requests(), 1);
        QCOMPARE(server.header(name), value);
    }

    // The designed colour pairs of the four states.
    void statusColors()
    {
        TFormCheckUpdate form;
        // Compared without resolved(), so a pair must hold the named colour itself and not the
        // value it has under the current palette. The outer parentheses keep the macro from
        // splitting its arguments at the comma inside the braces.
        QCOMPARE(form.StatusNone, (TStatusColors{clBtnFace, clWindowText}));
        QCOMPARE(form.StatusFailed, (TStatusColors{TColor(0xDADAFAu), TColor(0x0B0B4Fu)}));
        QCOMPARE(form.StatusNoUpdates, (TStatusColors{clBtnFace, clWindowText}));
        QCOMPARE(form.StatusUpdateAvailable, (TStatusColors{TColor(0xE3F0E6u), TColor(0x1A2F1Du)}));
    }

    // The download page opens through the desktop, at the program's own secure address; a desktop
    // without a browser opens nothing, and the user is told, with the address to open.
    void downloadPageOpensThroughTheDesktop_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << true;
        QTest::newRow("no browser") << false;
    }
    void downloadPageOpensThroughTheDesktop()
    {
        QFETCH(bool, opens);
        // Made before the action is triggered; its list then holds what the form asked of the
        // platform, in order. resultAnswers decides whether opening the page succeeds.
        FakePlatformServices platform;
        platform.resultAnswers = {opens};
        TFormCheckUpdate form;
        action(form, "actGoToDownloadPage")->trigger();
        // A page that opens takes one call; a failure adds the message box as the second. Checking
        // the size first keeps the at() calls below within the list.
        QCOMPARE(platform.calls.size(), opens ? 1 : 2);
        QCOMPARE(platform.calls.at(0).kind, QStringLiteral("openUrl"));
        QCOMPARE(QUrl(platform.calls.at(0).text).scheme(), QStringLiteral("https"));
        QCOMPARE(QUrl(platform.calls.at(0).text), DownloadPageUrl);
        QCOMPARE(VersionFileUrl.scheme(), QStringLiteral("https"));
        if (!opens) {
            QCOMPARE(platform.calls.at(1).kind, QStringLiteral("messageBox"));
            QVERIFY2(platform.calls.at(1).text.contains(DownloadPageUrl.toString()), qPrintable(platform.calls.at(1).text));
            QCOMPARE(platform.calls.at(1).caption, form.windowTitle());
        }
    }

    // Clearing after a found update: neutral colours, empty memo, no download; the timer fires once
    // and runs the check, which "Check now" can repeat.
    void clearStatusAndTheTimer()
    {
        LoopbackServer server(smAnswer, versionAnswer("1.4"));
        TFormCheckUpdate form;
        form.SetVersionFileUrl(server.url());
        QAction *checkNow = action(form, "actCheckNow");
        // A first check brings the window into the state of a found update, so ClearStatus has
        // colours, text and a visible action to undo.
        checkNow->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(checkNow->isEnabled(), 20000);
        QVERIFY(action(form, "actGoToDownloadPage")->isVisible());

        form.ClearStatus();
        QCOMPARE(memo(form), QString());
        QCOMPARE(memoColors(form), resolved(form.StatusNone));
        QVERIFY(!action(form, "actGoToDownloadPage")->isVisible());

        QVERIFY(!form.tmCheckUpdate()->Enabled());
        // Enabling the timer must lead to a second request without "Check now" being triggered. By
        // the time that request arrives, the timer must have switched itself off.
        form.tmCheckUpdate()->SetEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(), 2, 20000);
        QVERIFY(!form.tmCheckUpdate()->Enabled());
        QTRY_VERIFY_WITH_TIMEOUT(checkNow->isEnabled(), 20000);
        // Counted once more after the check has ended, so a further request during it would be
        // noticed.
        QCOMPARE(server.requests(), 2);
    }
};

QTEST_MAIN(TestFormCheckUpdate)
#include "tst_formcheckupdate.moc"
