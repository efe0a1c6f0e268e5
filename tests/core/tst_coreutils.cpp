/*
 * Checks helper functions against tables: a _data function fills the rows, and the function it is
 * named after runs once for each of them. Before each run init() makes a new empty folder, in
 * which path() and touch() work, so files of one row can't take names in the next. cleanup() puts
 * the default locale back, because a test changes it for the whole process.
 */
#include "core/coreutils.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

// Console text, unique output names, resolution texts, the volume factor and the profile order.
class TestCoreUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void strToOem();
    void uniqueFileName_data();
    void uniqueFileName();
    void uniqueFileNameCounterGrowsPastItsDigits();
    void parseResolution_data();
    void parseResolution();
    void volumeFactorIgnoresLocale_data();
    void volumeFactorIgnoresLocale();
    void startsWithDigit_data();
    void startsWithDigit();
    void sortProfiles_data();
    void sortProfiles();

private:
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }
    // Creates an empty file and tells whether that worked. It makes no folders, so a row must list
    // a folder before the files in it.
    [[nodiscard]] bool touch(const QString &name) const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCoreUtils::init()
{
    // Assigning the new folder destroys the old one, which deletes it with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCoreUtils::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

bool TestCoreUtils::touch(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::WriteOnly);
}

void TestCoreUtils::strToOem()
{
    QCOMPARE(StrToOem(QStringLiteral("q")), QByteArray("q"));
    // The expected bytes are UTF-8: é is C3 A9 and ü is C3 BC. A hex escape takes in all hex
    // digits that follow, so a letter from a to f right after one would need a split literal.
    QCOMPARE(StrToOem(QStringLiteral("/Vidéos/ü.mkv")), QByteArray("/Vid\xC3\xA9os/\xC3\xBC.mkv"));
}

void TestCoreUtils::uniqueFileName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name") << QStringList{"other.ogv"} << "name.ogv" << "_" << 3 << "name.ogv";
    // Columns: what exists, the wanted name, the separator, the least number of digits and the
    // result. The counter starts at 1, and with 001 and 002 taken it gives 003.
    QTest::newRow("next after two taken") << QStringList{"name.ogv", "name_001.ogv", "name_002.ogv"} << "name.ogv"
                                          << "_" << 3 << "name_003.ogv";
    // The search takes the first free number, not the one after the highest: 002 exists, yet 001
    // is given.
    QTest::newRow("first gap") << QStringList{"name.ogv", "name_002.ogv"} << "name.ogv" << "_" << 3 << "name_001.ogv";
    // A slash at the end makes the entry a folder; a folder blocks a name just as a file does.
    QTest::newRow("folder in the way") << QStringList{"name.ogv", "name_001.ogv/"} << "name.ogv" << "_" << 3
                                       << "name_002.ogv";
    QTest::newRow("no extension") << QStringList{"name"} << "name" << "-" << 2 << "name-01";
    // The counter goes before the last dot only, so a.b.ogv becomes "a.b 1.ogv".
    QTest::newRow("only the last dot") << QStringList{"a.b.ogv"} << "a.b.ogv" << " " << 1 << "a.b 1.ogv";
    // The dot belongs to the folder, so the name has no extension and the counter goes at its end,
    // not into d.x.
    QTest::newRow("dot in the folder") << QStringList{"d.x/", "d.x/name"} << "d.x/name" << "_" << 3 << "d.x/name_001";
    // Names given out before count as existing ones ("+" marks such a name).
    QTest::newRow("given out before") << QStringList{"name.ogv", "+name_001.ogv"} << "name.ogv" << "_" << 3 << "name_002.ogv";
    QTest::newRow("given out, not on disk") << QStringList{"+name.ogv"} << "name.ogv" << "_" << 3 << "name_001.ogv";
}

void TestCoreUtils::uniqueFileName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, separator);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QStringList givenOut;
    for (const QString &entry : existing) {
        if (entry.startsWith(u'+'))
            givenOut << path(entry.mid(1));
        else if (entry.endsWith(u'/'))
            QVERIFY(QDir().mkpath(path(entry)));
        else
            QVERIFY(touch(entry));
    }
    // Gets the candidate as a full path, which is why the given-out names are stored through
    // path() as well.
    const auto isGivenOut = [&givenOut](const QString &candidate) { return givenOut.contains(candidate); };
    QCOMPARE(GetUniqueFileName(path(name), separator, digits, isGivenOut), path(expected));
    // Without the callback the function can't know of names given out, so the call is compared
    // only for rows that have none.
    if (givenOut.isEmpty())
        QCOMPARE(GetUniqueFileName(path(name), separator, digits), path(expected));
}

void TestCoreUtils::uniqueFileNameCounterGrowsPastItsDigits()
{
    QVERIFY(touch(QStringLiteral("name.ogv")));
    // Takes 001 to 999, all that three digits can hold. The digits are a least width, so the next
    // name has four, not a wrapped or cut number.
    for (int i = 1; i <= 999; ++i)
        QVERIFY(touch(QStringLiteral("name_%1.ogv").arg(i, 3, 10, QLatin1Char('0'))));
    QCOMPARE(GetUniqueFileName(path(QStringLiteral("name.ogv")), QStringLiteral("_"), 3),
             path(QStringLiteral("name_1000.ogv")));

    // A dangling link takes its name too.
    QVERIFY(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("name_1000.ogv"))));
    // QFile::exists follows a link and reports false when its target is missing, so that check
    // alone would hand out name_1000.ogv again.
    QCOMPARE(GetUniqueFileName(path(QStringLiteral("name.ogv")), QStringLiteral("_"), 3),
             path(QStringLiteral("name_1001.ogv")));
}

void TestCoreUtils::parseResolution_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sourceWidth");
    QTest::addColumn<int>("sourceHeight");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("size with a note") << "1280x720 - HD" << 1920 << 1080 << QSize(1280, 720);
    QTest::newRow("upper-case X, blanks") << " 640 X 480 " << 0 << 0 << QSize(640, 480);
    // 1366 / 8 = 170.75 rounds to 171, and 171 * 8 = 1368; 768 is already a multiple of 8.
    QTest::newRow("rounded to 8") << "1366x768" << 0 << 0 << QSize(1368, 768);
    // Both sides lie halfway: 1372 / 8 = 171.5 goes up to 172, giving 1376, but 1364 / 8 = 170.5
    // goes down to 170, giving 1360. Plain rounding up would give 1368 for the height.
    QTest::newRow("tie rounds to even multiple") << "1372x1364" << 0 << 0 << QSize(1376, 1360);
    // A side that can't be read becomes 0 and the other keeps its value.
    QTest::newRow("side not a number") << "1280xabc" << 0 << 0 << QSize(1280, 0);
    // Half of 1918 is 959, rounded to 960; half of 1080 is 540, which is 67.5 * 8 and goes to the
    // even 68, so 544.
    QTest::newRow("percent") << "50%" << 1918 << 1080 << QSize(960, 544);
    QTest::newRow("percent with a note") << "75 % (three quarters)" << 1280 << 720 << QSize(960, 544);
    QTest::newRow("percent of no video") << "50%" << 0 << 0 << QSize(0, 0);
    QTest::newRow("percent not a number") << "half%" << 1920 << 1080 << QSize(0, 0);
    // This form is taken as it stands: 1366 is not rounded to 1368 as in the plain form.
    QTest::newRow("exact size") << "+:1366:768" << 0 << 0 << QSize(1366, 768);
    QTest::newRow("exact size, bad height") << "+:1366:tall" << 0 << 0 << QSize(1366, 0);
    // The side that isn't given comes back as -2, whatever the source size; a bad number gives 0
    // for the given side and leaves the -2.
    QTest::newRow("height only") << "|:480" << 1920 << 1080 << QSize(-2, 480);
    QTest::newRow("height only, not a number") << "|:high" << 1920 << 1080 << QSize(-2, 0);
    QTest::newRow("width only") << "-:640" << 1920 << 1080 << QSize(640, -2);
    QTest::newRow("empty") << "" << 1920 << 1080 << QSize(0, 0);
    QTest::newRow("neither form") << "Auto" << 1920 << 1080 << QSize(0, 0);
}

void TestCoreUtils::parseResolution()
{
    QFETCH(QString, text);
    QFETCH(int, sourceWidth);
    QFETCH(int, sourceHeight);
    QFETCH(QSize, expected);
    auto source = std::make_unique<TVideoFileInfo>();
    // The fields are 16 bits wide, so a source size in the table must stay within 0 to 65535.
    source->VideoStreams[0].Width = quint16(sourceWidth);
    source->VideoStreams[0].Height = quint16(sourceHeight);
    QCOMPARE(ParseResolutionStr(text, *source), expected);
}

void TestCoreUtils::volumeFactorIgnoresLocale_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("expected");
    QTest::newRow("75") << 75 << "0.75";
    QTest::newRow("150") << 150 << "1.50";
    QTest::newRow("100") << 100 << "1.00";
    QTest::newRow("0") << 0 << "0.00";
    QTest::newRow("1") << 1 << "0.01";
    // 0.29 has no exact binary form and is stored slightly too small; cutting after two decimals
    // instead of rounding could give 0.28.
    QTest::newRow("29") << 29 << "0.29";
}

void TestCoreUtils::volumeFactorIgnoresLocale()
{
    QFETCH(int, percent);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Makes sure that the comma is really in force; otherwise the point expected below would prove
    // nothing.
    QCOMPARE(GetLocaleDecimalSep(), QStringLiteral(","));
    QCOMPARE(VolumeToFactorStr(percent), expected);
}

void TestCoreUtils::startsWithDigit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("digit") << "1st" << true;
    QTest::newRow("blanks first") << "  9 lives" << true;
    QTest::newRow("letter") << "a1" << false;
    QTest::newRow("sign") << "-1" << false;
    // U+0663 is a digit in Unicode, and QChar::isDigit accepts it; here only 0 to 9 count.
    QTest::newRow("other digit system") << QStringLiteral("\u0663x") << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
}

void TestCoreUtils::startsWithDigit()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(StartsWithDigit(text), expected);
}

void TestCoreUtils::sortProfiles_data()
{
    QTest::addColumn<QList<double>>("indexes");
    QTest::addColumn<QStringList>("expected");

    // Every ordering comparison with NaN is false, so a bare less-than gives no valid order for a
    // list that holds one; the row below wants them at the end, in their old order.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The expected texts are positions in the input list: -1 stands at 1, 0 at 4, 2.5 at 2, 3 at 0
    // and 10 at 3.
    QTest::newRow("ascending") << QList<double>{3, -1, 2.5, 10, 0} << QStringList{"1", "4", "2", "0", "3"};
    QTest::newRow("equal indexes keep their order") << QList<double>{2, 1, 2, 1, 2}
                                                    << QStringList{"1", "3", "0", "2", "4"};
    QTest::newRow("not a number last") << QList<double>{nan, 5, nan, -1} << QStringList{"3", "1", "0", "2"};
    QTest::newRow("one") << QList<double>{7} << QStringList{"0"};
    QTest::newRow("none") << QList<double>{} << QStringList{};
}

void TestCoreUtils::sortProfiles()
{
    QFETCH(QList<double>, indexes);
    QFETCH(QStringList, expected);
    QList<TProfileInfo> profiles;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        TProfileInfo profile;
        // The name carries the position before sorting, so that profiles with equal indexes can
        // still be told apart afterwards.
        profile.ShortFileName = QString::number(i);
        profile.SortIndex = indexes.at(i);
        profiles.append(profile);
    }
    SortProfiles(profiles);
    QStringList order;
    for (const TProfileInfo &profile : profiles)
        order.append(profile.ShortFileName);
    QCOMPARE(order, expected);
}

QTEST_GUILESS_MAIN(TestCoreUtils)
#include "tst_coreutils.moc"
