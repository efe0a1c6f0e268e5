#include "base/fileclaim.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Claims over a temporary folder: what each claim gets, what another claim of the same names gets
// meanwhile, and what a release leaves.
class TestFileClaim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void claims_data();
    void claims();
    void releaseRemovesOnlyWhatItMadeAndNothingWrote_data();
    void releaseRemovesOnlyWhatItMadeAndNothingWrote();
    void newFolders_data();
    void newFolders();

private:
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }
    [[nodiscard]] QStringList paths(const QStringList &names) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

QStringList TestFileClaim::paths(const QStringList &names) const
{
    QStringList result;
    for (const QString &name : names)
        result << path(name);
    return result;
}

void TestFileClaim::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(WriteTestFile(path(QStringLiteral("old.ogv")), "the user's file"));
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder.html"))));
}

void TestFileClaim::claims_data()
{
    QTest::addColumn<QStringList>("heldByOther"); // claimed (replace) by another claim first
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("present"); // after the claim, before any release

    const int claimed = TFileClaim::Claimed;
    const int taken = TFileClaim::Taken;
    const QStringList none;
    QTest::newRow("a new name") << none << QStringList{"new.ogv"} << false << claimed << QStringList{"new.ogv"};
    QTest::newRow("a new pair") << none << QStringList{"new.ogv", "new.html"} << false << claimed
                                << QStringList{"new.ogv", "new.html"};
    QTest::newRow("an existing name, not to be replaced") << none << QStringList{"old.ogv"} << false << taken
                                                         << QStringList{"old.ogv"};
    QTest::newRow("an existing name to replace") << none << QStringList{"old.ogv"} << true << claimed
                                                 << QStringList{"old.ogv"};
    QTest::newRow("a folder to replace, without a lock") << none << QStringList{"folder.html"} << true << claimed
                                                         << QStringList{"folder.html"};
    QTest::newRow("all or none") << none << QStringList{"new.ogv", "old.ogv"} << false << taken << QStringList{"old.ogv"};
    QTest::newRow("a name another claim made") << QStringList{"new.ogv"} << QStringList{"new.ogv"} << true << taken
                                               << QStringList{"new.ogv"};
    QTest::newRow("a file another claim replaces") << QStringList{"old.ogv"} << QStringList{"old.ogv"} << true << taken
                                                   << QStringList{"old.ogv"};
    QTest::newRow("a page another claim made") << QStringList{"new.html"} << QStringList{"new.ogv", "new.html"} << true
                                               << taken << QStringList{"new.html"};
    QTest::newRow("no such folder") << none << QStringList{"gone/new.ogv"} << false << int(TFileClaim::Failed) << none;
}

// A name is held by one claim at a time: whoever claims it second, to create or to replace it, is told
// that it is taken and holds nothing.
void TestFileClaim::claims()
{
    QFETCH(QStringList, heldByOther);
    QFETCH(QStringList, names);
    QFETCH(bool, replace);
    QFETCH(int, result);
    QFETCH(QStringList, present);
    TFileClaim other;
    if (!heldByOther.isEmpty())
        QCOMPARE(other.Claim(paths(heldByOther), true), TFileClaim::Claimed);
    TFileClaim claim;
    QCOMPARE(int(claim.Claim(paths(names), replace)), result);
    for (const QString &name : names + QStringList{"new.ogv", "new.html"})
        QVERIFY2(QFileInfo::exists(path(name)) == present.contains(name), qPrintable(name));
    QCOMPARE(ReadTestFile(path(QStringLiteral("old.ogv"))), QByteArray("the user's file"));
    const QStringList existing{QStringLiteral("old.ogv"), QStringLiteral("folder.html")};
    for (const QString &name : names)
        QCOMPARE(claim.Created(path(name)), result == TFileClaim::Claimed && !existing.contains(name));
    // Once the other lets go, the name can be claimed to be replaced.
    other.Release();
    if (result == TFileClaim::Taken && !heldByOther.isEmpty())
        QCOMPARE(claim.Claim(paths(names), true), TFileClaim::Claimed);
}

void TestFileClaim::releaseRemovesOnlyWhatItMadeAndNothingWrote_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written"); // into the claimed file before the release
    QTest::addColumn<bool>("replacedByRename"); // a whole new file renamed over the claimed one
    QTest::addColumn<bool>("left");

    QTest::newRow("made, nothing written") << "new.ogv" << QByteArray() << false << false;
    QTest::newRow("made and written") << "new.ogv" << QByteArray("data") << false << true;
    QTest::newRow("made, replaced by an empty file") << "new.ogv" << QByteArray() << true << true;
    QTest::newRow("existing, emptied") << "old.ogv" << QByteArray() << false << true;
}

// Releasing removes a claim nothing came of, and never a file that holds something or that the claim did
// not make.
void TestFileClaim::releaseRemovesOnlyWhatItMadeAndNothingWrote()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    QFETCH(bool, replacedByRename);
    QFETCH(bool, left);
    TFileClaim claim;
    QCOMPARE(claim.Claim({path(name)}, true), TFileClaim::Claimed);
    if (replacedByRename) {
        QVERIFY(WriteTestFile(path(QStringLiteral("other")), written));
        QVERIFY(::rename(QFile::encodeName(path(QStringLiteral("other"))).constData(),
                         QFile::encodeName(path(name)).constData())
                == 0);
    } else {
        QVERIFY(WriteTestFile(path(name), written));
    }
    claim.Release();
    QCOMPARE(QFileInfo::exists(path(name)), left);
    // A release after a release does nothing.
    claim.Release();
    QCOMPARE(QFileInfo::exists(path(name)), left);
}

void TestFileClaim::newFolders_data()
{
    QTest::addColumn<QStringList>("there"); // folders ("name/") and files there before
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("made"); // empty: none
    QTest::newRow("free") << QStringList() << "work" << "work";
    QTest::newRow("a folder there") << QStringList{"work/"} << "work" << "work_2";
    QTest::newRow("a folder and a file there") << QStringList{"work/", "work_2"} << "work" << "work_3";
    QTest::newRow("no such parent") << QStringList() << "gone/work" << "";
}

// A folder made new is nobody else's: a name taken, by a folder or a file, gives the next one.
void TestFileClaim::newFolders()
{
    QFETCH(QStringList, there);
    QFETCH(QString, asked);
    QFETCH(QString, made);
    for (const QString &name : there)
        QVERIFY(name.endsWith(u'/') ? QDir().mkdir(path(name)) : WriteTestFile(path(name), "x"));
    QString folder = path(asked);
    QCOMPARE(MakeNewFolder(folder), !made.isEmpty());
    QCOMPARE(folder, path(made.isEmpty() ? asked : made));
    if (!made.isEmpty()) {
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(!(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }
}

QTEST_GUILESS_MAIN(TestFileClaim)
#include "tst_fileclaim.moc"
