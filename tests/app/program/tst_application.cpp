/*
 * Tests how start-up picks a Qt platform from arguments and environment, what happens when
 * start-up goes wrong, and that an exception in an event handler ends in a message box. The
 * platform tables call plain functions with a made-up environment, and one test runs the built
 * program as a child process. The others build the main window or send an event inside this
 * process, with FakePlatformServices recording the message boxes. They touch program-wide state
 * such as run arguments, environment variables and main globals, so the order of set-up and
 * clean-up inside them matters.
 */
#include "app/mainwindow/formmain.h"
#include "app/program/application.h"
#include "app/shared/programstate.h"
#include "app/shared/runparams.h"
#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "core/formprogress.h"
#include "tests/support/builtprogram.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/filepermissions.h"
#include "tests/support/testfiles.h"

#include <QtTest>

#include <stdexcept>

namespace {

// An object whose event handler raises.
class TThrowingObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // Just the User event raises. Other events go on to QObject, so the object behaves
        // normally until the test sends that one.
        if (event->type() == QEvent::User)
            throw std::runtime_error("broken handler");
        return QObject::event(event);
    }
};

} // namespace

// How the program chooses its display, and its application object's guard around event handlers.
class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chooseDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        // The enum travels as int, which QtTest can already store and print, so the enum needs no
        // metatype declaration.
        QTest::addColumn<int>("choice");
        const QStringList unattended{"-AUTOCONVERT", "-AUTOCLOSE", "a.mp4"};
        QTest::newRow("X display") << QStringList{"a.mp4"} << QStringList{"DISPLAY=:0"} << int(dcDisplay);
        QTest::newRow("Wayland") << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0"} << int(dcDisplay);
        QTest::newRow("platform chosen") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << int(dcDisplay);
        QTest::newRow("platform argument") << QStringList{"-platform", "vnc"} << QStringList{} << int(dcDisplay);
        QTest::newRow("no display") << QStringList{"a.mp4"} << QStringList{} << int(dcNone);
        // A variable that is set but empty counts as no display, the same as a missing one.
        QTest::newRow("empty DISPLAY") << QStringList{} << QStringList{"DISPLAY="} << int(dcNone);
        // Drawing offscreen takes both switches. With one alone the run may still need a user, so
        // the answer stays dcNone.
        QTest::newRow("only auto-convert") << QStringList{"-AUTOCONVERT"} << QStringList{} << int(dcNone);
        QTest::newRow("unattended") << unattended << QStringList{} << int(dcOffscreen);
        QTest::newRow("unattended any case") << QStringList{"-autoclose", "-AutoConvert"} << QStringList{} << int(dcOffscreen);
        // A named display wins even for an unattended run; offscreen is the answer when nothing is
        // named.
        QTest::newRow("unattended with display") << unattended << QStringList{"DISPLAY=:1"} << int(dcDisplay);
    }
    void chooseDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, choice);
        QProcessEnvironment env;
        // The name is what stands before the first "=" and the value is all that follows, later
        // "=" signs included. "DISPLAY=" therefore inserts the variable with an empty value
        // instead of leaving it out.
        for (const QString &entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        QCOMPARE(int(ChooseDisplay(arguments, env)), choice);
    }

    // An unattended run tries the display named or the platform chosen, and then draws offscreen.
    void unattendedPlatforms_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("platforms");
        const QStringList unattended{"-AUTOCONVERT", "-AUTOCLOSE", "a.mp4"};
        QTest::newRow("nothing named") << unattended << QStringList{} << "offscreen";
        QTest::newRow("X display") << unattended << QStringList{"DISPLAY=:1"} << "xcb;offscreen";
        QTest::newRow("Wayland") << unattended << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "wayland;offscreen";
        QTest::newRow("both") << unattended << QStringList{"DISPLAY=:1", "WAYLAND_DISPLAY=wayland-0"}
                              << "xcb;wayland;offscreen";
        // With both displays named, xcb comes first by default, and a session type of wayland
        // swaps the two. The order matters because Qt tries the platforms of such a list from left
        // to right.
        QTest::newRow("both, Wayland session")
            << unattended << QStringList{"DISPLAY=:1", "WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"}
            << "wayland;xcb;offscreen";
        // A chosen platform replaces the named displays: DISPLAY=:1 adds no xcb here. The "="
        // inside the platform's own parameters has to survive the splitting of the entry, hence
        // the open-ended section() in the test.
        QTest::newRow("chosen") << unattended << QStringList{"DISPLAY=:1", "QT_QPA_PLATFORM=vnc:size=800x600"}
                                << "vnc:size=800x600;offscreen";
        QTest::newRow("chosen offscreen") << unattended << QStringList{"QT_QPA_PLATFORM=offscreen"} << "offscreen";
        // The list already has an offscreen entry, recognised in spite of its ":x" parameter, so
        // none is appended and the given order stays.
        QTest::newRow("chosen list with offscreen")
            << unattended << QStringList{"QT_QPA_PLATFORM=xcb;offscreen:x;eglfs"} << "xcb;offscreen:x;eglfs";
        QTest::newRow("argument wins") << unattended + QStringList{"-platform", "xcb"}
                                       << QStringList{"QT_QPA_PLATFORM=wayland"} << "xcb;offscreen";
    }
    void unattendedPlatforms()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, platforms);
        QProcessEnvironment env;
        for (const QString &entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        QCOMPARE(UnattendedPlatforms(arguments, env), platforms);
    }

    // The program itself, started without a display: it must end at once with a message, not abort in Qt.
    void programWithoutDisplayEndsAtOnce()
    {
        const QString exe = BuiltProgram();
        QVERIFY2(QFileInfo(exe).isExecutable(), qPrintable(exe));
        // The child gets the real environment minus the variables that could give it a display or
        // platform, so the result is the same on a desktop and on a build machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        QProcess program;
        program.setProcessEnvironment(env);
        StartBuiltProgram(program, exe, {QStringLiteral("video.mp4")});
        QVERIFY(program.waitForFinished(30000));
        // An abort inside Qt would show up as CrashExit. NormalExit together with code 2 proves
        // that the program ended by its own decision.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(program.readAllStandardError().contains("no display"));
    }

    // An unreadable file read at start: reported once, the windows start with their defaults, and
    // closing the main window leaves the file as it was.
    void unreadableFileAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments"); // "%P" stands for the program folder
        QTest::newRow("settings file") << QStringLiteral("kavrinApp.ini") << QStringList{};
        QTest::newRow("profile named on the command line") << QStringLiteral("mine.ini")
                                                           << QStringList{"-PROFILE=%P/mine.ini"};
    }
    void unreadableFileAtStart()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QTemporaryDir programDir;
        const QString file = programDir.filePath(name);
        const QByteArray content = "[MAIN]\r\nLeft=0\r\nRowHeight=30\r\n";
        QVERIFY(WriteTestFile(file, content));
        // Write permission without read permission: opening the file for reading fails, while an
        // unwanted save on close could still overwrite it and would be caught by the comparison at
        // the end.
        QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
        // The temporary folder has a new name on each run, so the data table holds a placeholder
        // that is filled in here.
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("%P"), programDir.path());
        SetProgramRunArguments(arguments);
        const auto noArguments = qScopeGuard([] { SetProgramRunArguments({}); });
        FakePlatformServices platform;
        {
            // File permissions do not stop a privileged user from reading, so the test is skipped
            // where the file would stay readable. The object lives in the inner block together
            // with the windows, and is destroyed after them.
            const FilePermissionsEnforced enforced;
            if (!enforced.active())
                QSKIP("file permissions cannot be enforced here");
            TFormMain form(programDir.path());
            const TFormProgress progress;
            // A settings file or profile that cannot be read makes the start count as a first run,
            // which is what brings the defaults.
            QVERIFY(FirstRun);
            QCOMPARE(platform.calls.size(), 1);
            QVERIFY2(platform.calls[0].text.contains(file), qPrintable(platform.calls[0].text));
            QVERIFY(form.close());
        }
        // The globals are freed after the inner block has destroyed the windows, and read
        // permission returns after that, since the content could not be compared without it.
        FreeMainGlobals();
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadTestFile(file), content);
    }

    // A window whose set-up fails takes the file-icon cache over its image list with it: nothing is
    // left that the shutdown could free through.
    void failedStartLeavesNoIconCache()
    {
        QTemporaryDir programDir;
        const QString notAFolder = programDir.filePath(QStringLiteral("file"));
        QVERIFY(WriteTestFile(notAFolder, "x"));
        const QByteArray tmpDir = qgetenv("TMPDIR");
        const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("TMPDIR", tmpDir);
            qputenv("XDG_CACHE_HOME", cacheHome);
        });
        // No private folder for temporary files can be made: the window's set-up fails after the cache exists.
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(notAFolder + QStringLiteral("/cache")));
        FakePlatformServices platform;
        // The constructor throws, so C++ never runs the destructor of TFormMain. The cache has to
        // be released by the unwinding of the constructor itself, and FileIcons must be null
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(EOSError, TFormMain{programDir.path()});
        QVERIFY(!FileIcons);
    }

    void eventHandlerExceptionIsReported()
    {
        FakePlatformServices platform;
        TThrowingObject object;
        QEvent event(QEvent::User);
        // sendEvent delivers through the virtual notify() of the application object, where the
        // exception has to be caught. It does not take ownership, so the event can live on the
        // stack.
        QCoreApplication::sendEvent(&object, &event);
        QCOMPARE(platform.calls.size(), 1);
        QCOMPARE(platform.calls[0].caption, QStringLiteral("Kavrin"));
        QCOMPARE(platform.calls[0].text, QStringLiteral("broken handler"));
        // The flags also carry bits for other choices such as the buttons, so the icon part is
        // masked out before comparing.
        QCOMPARE(platform.calls[0].flags & MB_ICONMASK, MB_ICONERROR);
    }
};

// Written out in place of QTEST_MAIN, which would create a plain QApplication without the guard
// around event handlers. The application object comes first because widgets need one.
int main(int argc, char **argv)
{
    TKavrinApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
