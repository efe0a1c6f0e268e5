/*
 * Exercises the seam through which message boxes, folder and file dialogs and file opening reach
 * the platform. The flag tests feed MB_ combinations to the plain helper functions and to an
 * unshown QMessageBox. The remaining tests call LinuxPlatformServices directly or put a
 * FakePlatformServices in place, which becomes the current instance while it lives and records the
 * calls it receives. They need the offscreen Qt platform, where no display is reported and a
 * question is answered with its default button.
 */
#include "base/browseforfolder.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "tests/support/fakeplatformservices.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Collects what is written to standard error while it lives.
class StderrCapture
{
public:
    // Points descriptor 2 at the temporary file, so output is caught whether it comes through
    // stdio or straight from a write. If the file cannot be opened, m_saved stays -1, nothing is
    // redirected and text() has nothing to return.
    StderrCapture()
    {
        if (m_file.open()) {
            // Text buffered before this moment belongs to the old target; without the flush it
            // would turn up in the captured file.
            std::fflush(stderr);
            // Keeps a second descriptor for the original target, because the dup2() below closes
            // the one that standard error used.
            m_saved = ::dup(STDERR_FILENO);
            ::dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    // Puts standard error back when a test leaves early, for instance through a failing QCOMPARE
    // before text() was called.
    ~StderrCapture() { restore(); }
    // Ends the capture and returns what was caught. Anything written to standard error afterwards
    // goes to the original target again, so call this after the code under test has run.
    QString text()
    {
        // Has to come before the read: restore() flushes stdio, which moves text still in the
        // buffer into the file.
        restore();
        // The duplicated descriptor shares its file offset with m_file, so the writes have left
        // the position at the end of the text.
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        // Makes a second call harmless: text() restores first and the destructor calls this again.
        // It also covers the case where the constructor redirected nothing.
        if (m_saved < 0)
            return;
        // Flush while descriptor 2 still leads to the file; after the dup2() the buffered text
        // would go to the original target instead.
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    // Descriptor of the original standard error, owned by this object while it is 0 or more; -1
    // means that nothing is redirected.
    int m_saved = -1;
};

} // namespace

// The platform seam: installing services, the fake, the message-box routines and the folder dialog
// over it, and the Linux services agreeing with the fake where both run without a display.
class TestPlatformServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultButton_data();
    void defaultButton();
    void messageBoxFromFlags_data();
    void messageBoxFromFlags();
    void noDisplayOffscreen();
    void linuxAndFakeAgreeWithoutDisplay_data();
    void linuxAndFakeAgreeWithoutDisplay();
    void linuxServicesActOnNothingWithoutDisplay();
    void fakeRestoresPreviousServices();
    void messageRoutinesPassFlagsAndAnswers();
    void browseForFolder_data();
    void browseForFolder();
};

// Each row gives the flags, the answers the set offers in order, and the answer that the
// MB_DEFBUTTON part picks. The order matters because that part counts positions: with
// MB_YESNOCANCEL, MB_DEFBUTTON3 means the third entry, IDCANCEL.
void TestPlatformServices::defaultButton_data()
{
    // The streamed values must have exactly the column's type, which Qt Test checks at run time,
    // not when compiling.
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok") << MB_OK << QList<int>{IDOK} << IDOK;
    QTest::newRow("ok cancel, second") << (MB_OKCANCEL | MB_DEFBUTTON2) << QList<int>{IDOK, IDCANCEL} << IDCANCEL;
    QTest::newRow("yes no, first") << MB_YESNO << QList<int>{IDYES, IDNO} << IDYES;
    // The icon and topmost bits share the value with the button set and the default, so this row
    // shows that they are masked out of both.
    QTest::newRow("yes no, second, icon and topmost")
        << (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST) << QList<int>{IDYES, IDNO} << IDNO;
    QTest::newRow("yes no cancel, third")
        << (MB_YESNOCANCEL | MB_DEFBUTTON3) << QList<int>{IDYES, IDNO, IDCANCEL} << IDCANCEL;
    QTest::newRow("abort retry ignore, second")
        << (MB_ABORTRETRYIGNORE | MB_DEFBUTTON2) << QList<int>{IDABORT, IDRETRY, IDIGNORE} << IDRETRY;
    QTest::newRow("retry cancel") << MB_RETRYCANCEL << QList<int>{IDRETRY, IDCANCEL} << IDRETRY;
    // Two buttons have no third position, so the choice falls back to the first, IDYES.
    QTest::newRow("default beyond the set is the first") << (MB_YESNO | MB_DEFBUTTON3) << QList<int>{IDYES, IDNO} << IDYES;
    // No MB_ button set used here has the value 0xE. The result is a lone OK button, and
    // MB_DEFBUTTON2 then points past the end, so the default is IDOK.
    QTest::newRow("unknown set shows ok") << (0xEu | MB_DEFBUTTON2) << QList<int>{IDOK} << IDOK;
}

void TestPlatformServices::defaultButton()
{
    QFETCH(unsigned, flags);
    QFETCH(QList<int>, buttons);
    QFETCH(int, expected);
    QCOMPARE(MsgBoxButtons(flags), buttons);
    QCOMPARE(MsgBoxDefaultButton(flags), expected);
}

// Each row describes the box that the flags should produce and then one way of ending it: the
// button pressed and the answer expected for it.
void TestPlatformServices::messageBoxFromFlags_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("icon"); // QMessageBox::Icon
    QTest::addColumn<QList<int>>("shown"); // QMessageBox::StandardButton; the layout orders them itself
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<bool>("topMost");
    QTest::addColumn<int>("pressed"); // the button clicked
    QTest::addColumn<int>("expected");
    QTest::newRow("ok, no icon") << MB_OK << int(QMessageBox::NoIcon) << QList<int>{QMessageBox::Ok}
                                 << int(QMessageBox::Ok) << false << int(QMessageBox::Ok) << IDOK;
    QTest::newRow("warning") << (MB_OK | MB_ICONWARNING) << int(QMessageBox::Warning) << QList<int>{QMessageBox::Ok}
                             << int(QMessageBox::Ok) << false << int(QMessageBox::Ok) << IDOK;
    QTest::newRow("error, ok cancel, cancel pressed")
        << (MB_OKCANCEL | MB_ICONERROR) << int(QMessageBox::Critical)
        << QList<int>{QMessageBox::Ok, QMessageBox::Cancel} << int(QMessageBox::Ok) << false
        << int(QMessageBox::Cancel) << IDCANCEL;
    QTest::newRow("question, yes no, second default, topmost, no pressed")
        << (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST) << int(QMessageBox::Question)
        << QList<int>{QMessageBox::Yes, QMessageBox::No} << int(QMessageBox::No) << true << int(QMessageBox::No)
        << IDNO;
    QTest::newRow("information, yes no cancel, yes pressed")
        << (MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3) << int(QMessageBox::Information)
        << QList<int>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel} << int(QMessageBox::Cancel) << false
        << int(QMessageBox::Yes) << IDYES;
    // MB_ICONSTOP is expected to give the same Critical icon as MB_ICONERROR in the row above.
    QTest::newRow("abort retry ignore, ignore pressed")
        << (MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_DEFBUTTON2) << int(QMessageBox::Critical)
        << QList<int>{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore} << int(QMessageBox::Retry)
        << false << int(QMessageBox::Ignore) << IDIGNORE;
    QTest::newRow("retry cancel, retry pressed")
        << MB_RETRYCANCEL << int(QMessageBox::NoIcon) << QList<int>{QMessageBox::Retry, QMessageBox::Cancel}
        << int(QMessageBox::Retry) << false << int(QMessageBox::Retry) << IDRETRY;
    // NoButton stands for closing the box without a press. The answer is IDCANCEL although a
    // yes/no box offers no cancel button, so callers must be ready for it.
    QTest::newRow("closed without a button") << MB_YESNO << int(QMessageBox::NoIcon)
                                             << QList<int>{QMessageBox::Yes, QMessageBox::No}
                                             << int(QMessageBox::Yes) << false << int(QMessageBox::NoButton)
                                             << IDCANCEL;
}

// The box is prepared but never shown or executed; click() stands in for the user, and the answer
// is then read from the box.
void TestPlatformServices::messageBoxFromFlags()
{
    QFETCH(unsigned, flags);
    QFETCH(int, icon);
    QFETCH(QList<int>, shown);
    QFETCH(int, defaultButton);
    QFETCH(bool, topMost);
    QFETCH(int, pressed);
    QFETCH(int, expected);
    QMessageBox box;
    PrepareMessageBox(box, flags);
    QCOMPARE(int(box.icon()), icon);
    QList<int> buttons;
    for (QAbstractButton *button : box.buttons())
        buttons.append(int(box.standardButton(button)));
    // buttons() returns the buttons in an order that depends on the layout, so both lists are
    // sorted and only the set of buttons is compared.
    std::sort(buttons.begin(), buttons.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(buttons, shown);
    QCOMPARE(int(box.standardButton(box.defaultButton())), defaultButton);
    QCOMPARE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topMost);
    // There is no button object for NoButton, so in that row nothing is clicked and the box stays
    // unanswered.
    if (pressed != QMessageBox::NoButton)
        box.button(QMessageBox::StandardButton(pressed))->click();
    QCOMPARE(MessageBoxResult(box, flags), expected);
}

// Pins the condition that the tests without a display rest on. It fails under any other Qt
// platform plugin, and it shows that having an application object alone does not count as having a
// display.
void TestPlatformServices::noDisplayOffscreen()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!PlatformServices::hasDisplay());
}

// The expected answer is the default button of the flags: the second of yes and no gives IDNO, and
// a set without an MB_DEFBUTTON flag gives its first button, IDYES.
void TestPlatformServices::linuxAndFakeAgreeWithoutDisplay_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("expected");
    QTest::newRow("warning") << (MB_OK | MB_ICONWARNING) << IDOK;
    QTest::newRow("question, no by default") << (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << IDNO;
    QTest::newRow("yes no cancel") << (MB_YESNOCANCEL | MB_TOPMOST) << IDYES;
}

// Both implementations are called directly rather than through instance(), so it does not matter
// here that the fake has made itself the current one.
void TestPlatformServices::linuxAndFakeAgreeWithoutDisplay()
{
    QFETCH(unsigned, flags);
    QFETCH(int, expected);
    LinuxPlatformServices linuxServices;
    FakePlatformServices fake;
    // The quotes, the umlaut and the line break check that the text reaches standard error as
    // UTF-8 and unaltered.
    const QString text = QStringLiteral("Datei „a b.ogv“ existiert.\nÜberschreiben?");
    // Started right before the call, so the comparison sees just the output of this one message
    // box.
    StderrCapture capture;
    const int linuxAnswer = linuxServices.messageBox(text, QStringLiteral("Kavrin"), nullptr, flags);
    // The caption, a colon and the text form the whole output. Calling text() also ends the
    // redirection, so a failure reported from here on reaches the real standard error.
    QCOMPARE(capture.text(), QStringLiteral("Kavrin: ") + text + u'\n');
    QCOMPARE(linuxAnswer, expected);
    QCOMPARE(fake.messageBox(text, QStringLiteral("Kavrin"), nullptr, flags), expected);
}

// Calls each service on both implementations in pairs, so that a fake used in other tests behaves
// like the real services on a machine without a display.
void TestPlatformServices::linuxServicesActOnNothingWithoutDisplay()
{
    LinuxPlatformServices linuxServices;
    FakePlatformServices fake;
    // The start folder exists, so the empty answer comes from the lack of a display and not from a
    // bad path. Null and empty strings compare equal here, so either would pass.
    QCOMPARE(linuxServices.browseForFolder(QStringLiteral("Folder"), QStringLiteral("/"), nullptr), QString());
    QCOMPARE(fake.browseForFolder(QStringLiteral("Folder"), QStringLiteral("/"), nullptr), QString());
    const QString filter = QStringLiteral("DIRLIST files (*.dirlist)");
    QCOMPARE(linuxServices.openFileName(QStringLiteral("/"), filter, nullptr), QString());
    QCOMPARE(fake.openFileName(QStringLiteral("/"), filter, nullptr), QString());
    QCOMPARE(linuxServices.openFileNames(QStringLiteral("/"), filter, nullptr), QStringList());
    QCOMPARE(fake.openFileNames(QStringLiteral("/"), filter, nullptr), QStringList());
    QCOMPARE(linuxServices.saveFileName(QStringLiteral("/"), filter, QStringLiteral("dirlist"), nullptr), QString());
    QCOMPARE(fake.saveFileName(QStringLiteral("/"), filter, QStringLiteral("dirlist"), nullptr), QString());
    QCOMPARE(linuxServices.openFile(QStringLiteral("/tmp/a#b.txt")), false);
    QCOMPARE(fake.openFile(QStringLiteral("/tmp/a#b.txt")), false);
    QCOMPARE(linuxServices.showInFileManager(QStringLiteral("/tmp/a.txt")), false);
    QCOMPARE(fake.showInFileManager(QStringLiteral("/tmp/a.txt")), false);
    // Without a display no tray icon can be shown, so nothing may be hidden into one.
    QCOMPARE(linuxServices.hasSystemTray(), false);
    QCOMPARE(fake.hasSystemTray(), false);
    // A file name is never read as an address: "#" stays part of the path.
    const auto opened = std::find_if(fake.calls.cbegin(), fake.calls.cend(),
                                     [](const FakePlatformServices::Call &call) { return call.kind == QLatin1String("openUrl"); });
    // Must stay ahead of the next line, which would otherwise dereference the end iterator;
    // QVERIFY leaves the function on failure.
    QVERIFY(opened != fake.calls.cend());
    QCOMPARE(QUrl(opened->text).toLocalFile(), QStringLiteral("/tmp/a#b.txt"));
}

// A fake installs itself when constructed and puts back its predecessor when destroyed, so fakes
// have to be destroyed in the reverse order of their creation, as nested scopes do.
void TestPlatformServices::fakeRestoresPreviousServices()
{
    PlatformServices *linuxServices = &PlatformServices::instance();
    // Also shows that no earlier test has left a fake installed, since the default instance must
    // be the Linux one.
    QVERIFY(dynamic_cast<LinuxPlatformServices *>(linuxServices));
    {
        FakePlatformServices outer;
        QCOMPARE(&PlatformServices::instance(), &outer);
        {
            FakePlatformServices inner;
            QCOMPARE(&PlatformServices::instance(), &inner);
        }
        // The end of the inner fake has to lead back to the outer one, not straight to the default
        // services.
        QCOMPARE(&PlatformServices::instance(), &outer);
    }
    QCOMPARE(&PlatformServices::instance(), linuxServices);
}

void TestPlatformServices::messageRoutinesPassFlagsAndAnswers()
{
    FakePlatformServices fake;
    QWidget owner;
    // One answer for each of the first three boxes, in call order; the fourth call finds the list
    // used up.
    fake.buttonAnswers = {IDOK, IDOK, IDNO};
    WinMsgBox(QStringLiteral("t1"), QStringLiteral("c1"), &owner, MB_OKCANCEL | MB_ICONERROR | MB_TOPMOST);
    WinMsgWarning(QStringLiteral("t2"), QStringLiteral("c2"), nullptr);
    QCOMPARE(WinMsgQuestion(QStringLiteral("t3"), QStringLiteral("c3"), &owner, MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Without a prepared answer the question takes its default button.
    QCOMPARE(WinMsgQuestion(QStringLiteral("t4"), QStringLiteral("c4"), nullptr, MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);

    // The warning routine supplies MB_OK and MB_ICONWARNING by itself, and the question routine
    // adds MB_ICONQUESTION to the flags it is given. WinMsgBox passes its flags on unchanged.
    const QList<unsigned> flags = {MB_OKCANCEL | MB_ICONERROR | MB_TOPMOST, MB_OK | MB_ICONWARNING,
                                   MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION};
    const QList<QWidget *> owners = {&owner, nullptr, &owner, nullptr};
    // Checked before the loop, because at(i) below needs an entry for each expected call.
    QCOMPARE(fake.calls.size(), flags.size());
    for (int i = 0; i < flags.size(); ++i) {
        const FakePlatformServices::Call &call = fake.calls.at(i);
        QCOMPARE(call.kind, QStringLiteral("messageBox"));
        // The calls above are numbered from 1 in their texts and captions, so index 0 belongs to
        // "t1" and "c1".
        QCOMPARE(call.text, QStringLiteral("t%1").arg(i + 1));
        QCOMPARE(call.caption, QStringLiteral("c%1").arg(i + 1));
        QCOMPARE(call.flags, flags.at(i));
        QCOMPARE(call.owner, owners.at(i));
    }
}

void TestPlatformServices::browseForFolder_data()
{
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chosen") << QStringLiteral("/home/user/Videos") << QStringList{QStringLiteral("/srv/out")}
                            << QStringLiteral("/srv/out");
    // An empty answer list makes the fake act like a user who cancels, and the result is an empty
    // string.
    QTest::newRow("cancelled") << QStringLiteral("/home/user/Videos") << QStringList() << QString();
    QTest::newRow("no start folder") << QString() << QStringList{QStringLiteral("/")} << QStringLiteral("/");
}

void TestPlatformServices::browseForFolder()
{
    QFETCH(QString, startFolder);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    FakePlatformServices fake;
    fake.folderAnswers = answers;
    // A value left from an earlier dialog; the check below shows that each call overwrites it,
    // even when the new start folder is empty.
    BrowseStartFolder = QStringLiteral("/left/over");
    QCOMPARE(BrowseForFolder(QStringLiteral("Output folder"), startFolder, nullptr), expected);
    // Holds the folder the dialog started in, not the one chosen: in the first row it stays
    // /home/user/Videos while the result is /srv/out.
    QCOMPARE(BrowseStartFolder, startFolder);
    // Exactly one dialog may be opened, and the at(0) calls below rely on that entry being there.
    QCOMPARE(fake.calls.size(), 1);
    QCOMPARE(fake.calls.at(0).kind, QStringLiteral("browseForFolder"));
    QCOMPARE(fake.calls.at(0).caption, QStringLiteral("Output folder"));
    QCOMPARE(fake.calls.at(0).text, startFolder);
}

// Creates the application object before the tests run, which the QMessageBox and QWidget objects
// above require.
QTEST_MAIN(TestPlatformServices)
#include "tst_platformservices.moc"
