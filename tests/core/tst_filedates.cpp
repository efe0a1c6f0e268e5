/*
 * Sets access and write times on small files and reads them back, expecting them to match to the
 * millisecond. Before each test function and data row, init() makes a fresh temporary directory,
 * so files do not carry over. The other tests cover links, missing files and a date that is not a
 * number; there a failed call must leave the file, and the dates passed in for reading, unchanged.
 */
#include "core/filedates.h"

#include "base/files.h"
#include "tests/support/testfiles.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

// Reading and copying the dates of a file.
class TestFileDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void setThenGet_data();
    void setThenGet();
    void linkIsFollowed();
    void missingFile();
    void notANumberSetsNothing();

private:
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }
    // Returns an empty string when writing fails, which the callers check before going on.
    [[nodiscard]] QString makeFile(const QString &name) const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The result is in local time, since a QDateTime built without a time zone uses the system's.
TDateTime Local(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return QDateTimeToTDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms)));
}

// The same millisecond.
bool SameTime(TDateTime a, TDateTime b)
{
    // QDateTime holds whole milliseconds, so a tiny rounding difference between the TDateTime
    // values does not matter.
    return TDateTimeToQDateTime(a) == TDateTimeToQDateTime(b);
}

} // namespace

void TestFileDates::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestFileDates::makeFile(const QString &name) const
{
    const QString file = path(name);
    return WriteTestFile(file, "data") ? file : QString();
}

void TestFileDates::setThenGet_data()
{
    QTest::addColumn<TDateTime>("access");
    QTest::addColumn<TDateTime>("write");
    QTest::newRow("recent, with milliseconds") << Local(2023, 4, 5, 6, 7, 8, 125) << Local(2022, 11, 30, 23, 59, 59, 999);
    // Dates before 1970 are negative Unix times, whose milliseconds still count forward from the
    // second below. The next row lies beyond the range of signed 32-bit seconds.
    QTest::newRow("before 1970") << Local(1960, 1, 2, 3, 4, 5, 250) << Local(1969, 12, 31, 12, 0, 0, 1);
    QTest::newRow("after 2038") << Local(2100, 6, 1, 12, 0, 0, 0) << Local(2040, 2, 29, 0, 0, 0, 500);
}

void TestFileDates::setThenGet()
{
    QFETCH(TDateTime, access);
    QFETCH(TDateTime, write);
    const QString file = makeFile(QStringLiteral("out.ogv"));
    QVERIFY(!file.isEmpty());

    TFileDates dates;
    // Passed in to show that it is ignored without making the call fail.
    dates.CreationTime = Local(2001, 1, 1, 0, 0, 0, 0);
    dates.LastAccessTime = access;
    dates.LastWriteTime = write;
    QVERIFY(SetFileDates(file, dates));

    TFileDates read;
    QVERIFY(GetFileDates(file, read));
    QVERIFY2(SameTime(read.LastAccessTime, access), qPrintable(TDateTimeToQDateTime(read.LastAccessTime).toString()));
    QVERIFY2(SameTime(read.LastWriteTime, write), qPrintable(TDateTimeToQDateTime(read.LastWriteTime).toString()));
    // The creation time cannot be set: it stays the file's own (or none where not kept).
    QVERIFY(read.CreationTime == NoDateTime || !SameTime(read.CreationTime, dates.CreationTime));
}

void TestFileDates::linkIsFollowed()
{
    const QString target = makeFile(QStringLiteral("target.ogv"));
    QVERIFY(!target.isEmpty());
    const QString link = path(QStringLiteral("link.ogv"));
    QVERIFY(QFile::link(target, link));

    TFileDates dates;
    dates.LastAccessTime = Local(2010, 3, 4, 5, 6, 7, 0);
    dates.LastWriteTime = Local(2011, 3, 4, 5, 6, 7, 0);
    // Set through the link but read from the target: had the link itself been dated, the target
    // would still carry the time it was just written.
    QVERIFY(SetFileDates(link, dates));
    TFileDates read;
    QVERIFY(GetFileDates(target, read));
    QVERIFY(SameTime(read.LastWriteTime, dates.LastWriteTime));
}

void TestFileDates::missingFile()
{
    TFileDates dates;
    // A marker value: the failed read must not overwrite it.
    dates.LastWriteTime = 5;
    QVERIFY(!GetFileDates(path(QStringLiteral("missing.ogv")), dates));
    QCOMPARE(dates.LastWriteTime, TDateTime(5));
    QVERIFY(!SetFileDates(path(QStringLiteral("missing.ogv")), dates));
    QVERIFY(!QFile::exists(path(QStringLiteral("missing.ogv"))));
    QVERIFY(!SetFileDates(QString(), dates));
}

// A date that names no time must not be set as some arbitrary day.
void TestFileDates::notANumberSetsNothing()
{
    const QString file = makeFile(QStringLiteral("out.ogv"));
    QVERIFY(!file.isEmpty());
    TFileDates before;
    QVERIFY(GetFileDates(file, before));
    TFileDates dates;
    dates.LastAccessTime = std::numeric_limits<double>::quiet_NaN();
    dates.LastWriteTime = Local(2011, 3, 4, 5, 6, 7, 0);
    // The write date is valid, yet the call must refuse both: applying it before the bad access
    // date is noticed would leave the file half changed.
    QVERIFY(!SetFileDates(file, dates));
    TFileDates after;
    QVERIFY(GetFileDates(file, after));
    QVERIFY(SameTime(after.LastWriteTime, before.LastWriteTime));
}

QTEST_GUILESS_MAIN(TestFileDates)
#include "tst_filedates.moc"
