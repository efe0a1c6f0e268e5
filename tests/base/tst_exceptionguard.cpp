/*
 * Runs work that throws, and work that does not, through GuardExceptions and checks its return
 * value and the message box calls recorded in FakePlatformServices.
 */
#include "base/exceptionguard.h"
#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "tests/support/fakeplatformservices.h"

#include <QtTest>

#include <stdexcept>

// The guard that keeps exceptions out of Qt's event loop and reports them.
class TestExceptionGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reports_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard exception") << 0 << "disk full";
        // A std::runtime_error with empty text has nothing to show, so the same fallback sentence
        // is expected as for the thrown int.
        QTest::newRow("empty message") << 1 << "An unexpected error occurred.";
        QTest::newRow("not a standard exception") << 2 << "An unexpected error occurred.";
    }
    void reports()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        FakePlatformServices platform;
        const bool ok = GuardExceptions([kind] {
            if (kind == 0)
                throw std::runtime_error("disk full");
            if (kind == 1)
                throw std::runtime_error("");
            throw 42;
        });
        // GuardExceptions swallows the exception and answers false; were it to escape, the test
        // would end before these checks.
        QVERIFY(!ok);
        QCOMPARE(platform.calls.size(), 1);
        QCOMPARE(platform.calls[0].kind, QStringLiteral("messageBox"));
        QCOMPARE(platform.calls[0].caption, QStringLiteral("Kavrin"));
        QCOMPARE(platform.calls[0].text, text);
        QCOMPARE(platform.calls[0].flags, MB_OK | MB_ICONERROR);
    }

    void workWithoutErrorIsSilent()
    {
        FakePlatformServices platform;
        int runs = 0;
        // The count shows that the work ran once, so the silence cannot come from skipping it.
        QVERIFY(GuardExceptions([&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(platform.calls.isEmpty());
    }
};

QTEST_MAIN(TestExceptionGuard)
#include "tst_exceptionguard.moc"
