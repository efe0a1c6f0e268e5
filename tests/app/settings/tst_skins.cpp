/*
 * Loads skins through AddSkinFromResource, first from the program's own resources and then from
 * files in a temporary folder. That function returns an empty string when a skin was added to the
 * manager and a reason when it was not. The tests compare those answers with the manager's list,
 * which keeps the order of loading, and check how one skin is selected.
 */
#include "app/settings/skins.h"
#include "base/resourcecontainerwriter.h"

#include <QtTest>

// The toolbar skins: packed into the program, unpacked and registered by name; damage is skipped.
class TestSkins : public QObject
{
    Q_OBJECT

    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        // A failed QVERIFY returns from this helper only, so the calling test is marked as failed
        // but carries on. The file is closed when the function ends, so its bytes are there for
        // the loader to read.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void programHoldsTheTenSkins()
    {
        TSkinManager manager;
        for (const QString &name : SkinResourceNames())
            QCOMPARE(AddSkinFromResource(manager, name), QString());
        QStringList names;
        for (const TSkin &skin : manager.Skins())
            names << skin.Name;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(names, (QStringList{"main", "Carbon", "Auric", "Charcoal", "Cobalt", "Iceberg", "Luna", "Silver",
                                     "Slate", "TabletDark"}));
        QVERIFY(manager.Skins()[1].StyleSheet().contains(QLatin1String("QToolBar")));
        // Nothing is selected until SelectSkin is called, so this check has to come first. Names
        // are case-sensitive, and a failed selection leaves the earlier one in place.
        QVERIFY(!manager.SelectedSkin());
        QVERIFY(manager.SelectSkin(QStringLiteral("main")));
        QCOMPARE(manager.SelectedSkin()->Name, QStringLiteral("main"));
        QVERIFY(!manager.SelectSkin(QStringLiteral("MAIN")));
        QCOMPARE(manager.SelectedSkin()->Name, QStringLiteral("main"));
    }

    void damagedSkinsAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        TSzlWriteOptions scrambled;
        scrambled.scrambled = true;
        const QByteArray good = SzlCompress("/* skin: Good */\nQMenu { color: red; }\n", scrambled);
        QByteArray flipped = good;
        // XOR with a value other than zero always changes the byte, so the content near the end is
        // damaged while the length stays the same.
        flipped[flipped.size() - 5] = char(flipped[flipped.size() - 5] ^ 0x5A);
        QTest::newRow("truncated") << good.left(good.size() - 10);
        QTest::newRow("payload damaged") << flipped;
        QTest::newRow("too short") << QByteArray("SKIN");
        QTest::newRow("not packed") << QByteArray("/* skin: Plain */\nQMenu {}\n");
        // This one unpacks properly but lacks the leading comment that gives a skin its name, so
        // it cannot be registered.
        QTest::newRow("no skin name") << SzlCompress("QMenu { color: red; }\n", scrambled);
    }
    void damagedSkinsAreSkipped()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        TSzlWriteOptions scrambled;
        scrambled.scrambled = true;
        writeFile(dir.filePath(QStringLiteral("SKA")), SzlCompress("/* skin: First */\nQToolBar {}\n", scrambled));
        writeFile(dir.filePath(QStringLiteral("SKB")), bytes);
        // Packed with the default options, unlike SKA. It is loaded last to show that the failures
        // before it do not stop later skins.
        writeFile(dir.filePath(QStringLiteral("SKC")), SzlCompress("/* skin: Last */\nQToolBar {}\n"));
        TSkinManager manager;
        QStringList problems;
        // Adds one answer per name, so the indexes below follow this order. SKMISSING has no file
        // at all.
        for (const QString &name : QStringList{"SKA", "SKB", "SKMISSING", "SKC"})
            problems << AddSkinFromResource(manager, name, dir.path());
        // Each skipped skin says why: the damaged one and the missing one.
        QCOMPARE(problems.at(0), QString());
        QVERIFY2(problems.at(1).contains(dir.filePath(QStringLiteral("SKB"))), qPrintable(problems.at(1)));
        QVERIFY2(problems.at(2).contains(QStringLiteral("cannot be read")), qPrintable(problems.at(2)));
        QCOMPARE(problems.at(3), QString());
        QCOMPARE(manager.Skins().size(), 2);
        QCOMPARE(manager.Skins()[0].Name, QStringLiteral("First"));
        QCOMPARE(manager.Skins()[1].Name, QStringLiteral("Last"));
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
