/*
 * Checks the file helpers on real directory entries: deletion, sizes, bounded reading, times,
 * attributes, and the name and info records. init gives each row a fresh folder, and make puts one
 * named kind of entry into it, so a table can state a case by its kind and the expected values.
 * ModeOf and Exists look at the entry itself and do not follow links, which lets a test tell a
 * link from its target. Several tests first put false values into records and output variables, to
 * show what a call overwrites and what it leaves.
 */
#include "base/exceptions.h"
#include "base/files.h"
#include "tests/support/filepermissions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

// Deleting, sizes, times, attributes and the file records, on real files, links and a FIFO.
class TestFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void delFile_data();
    void delFile();
    void failedDeleteKeepsFileAndMode();
    void fileSizes_data();
    void fileSizes();
    void unreadableFileStillGivesItsSize();
    void readRegularFile_data();
    void readRegularFile();
    void fileTimes();
    void attributes_data();
    void attributes();
    void fileNameRec_data();
    void fileNameRec();
    void fileInfoRec_data();
    void fileInfoRec();

private:
    // Builds the named kind of entry as "subject" in a fresh folder and returns its path:
    // file (5 bytes), read-only, hidden, folder, fifo, link (to a read-only file "target"),
    // dirlink, dangling, device (a link to an endless one), missing.
    QString make(const QString &kind);

    std::unique_ptr<QTemporaryDir> m_temp;
};

namespace {

mode_t ModeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

bool Exists(const QString &path)
{
    struct stat st {};
    // lstat finds a dangling link too, where QFile::exists would follow it and answer false.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

void WriteFile(const QString &fileName, const QByteArray &data)
{
    // Closed by the destructor on return, which flushes the data, so the entry is complete when
    // the caller goes on to chmod or link it.
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The record's Booleans as fa* bits, so a table can state them in one value.
quint32 BitsOf(const TFileAttributesRec &rec)
{
    // ValidAttributes and AnyFile have no bit here, so attributes() compares them separately.
    return (rec.ReadOnly ? faReadOnly : 0) | (rec.Hidden ? faHidden : 0) | (rec.SysFile ? faSysFile : 0)
        | (rec.VolumeID ? faVolumeID : 0) | (rec.Directory ? faDirectory : 0) | (rec.Archive ? faArchive : 0)
        | (rec.Normal ? faNormal : 0) | (rec.Temporary ? faTemporary : 0) | (rec.SymLink ? faSymLink : 0)
        | (rec.Compressed ? faCompressed : 0) | (rec.Encrypted ? faEncrypted : 0) | (rec.Virtual ? faVirtual : 0);
}

} // namespace

void TestFiles::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temp->isValid());
}

QString TestFiles::make(const QString &kind)
{
    const QString dir = m_temp->path();
    // Only the leading dot makes an entry hidden, so that kind needs another name.
    const QString subject = dir + (kind == u"hidden" ? QStringLiteral("/.subject") : QStringLiteral("/subject"));
    const QString target = dir + QStringLiteral("/target");
    if (kind == u"file" || kind == u"read-only" || kind == u"hidden")
        WriteFile(subject, "12345");
    // The mode is set after the content, because a file of mode 0444 could not normally be opened
    // for writing.
    if (kind == u"read-only")
        ::chmod(QFile::encodeName(subject).constData(), 0444);
    if (kind == u"folder")
        QDir(dir).mkdir(QStringLiteral("subject"));
    if (kind == u"fifo")
        ::mkfifo(QFile::encodeName(subject).constData(), 0644);
    if (kind == u"link") {
        // Seven bytes against the five of a plain file, so a size shows which of the two was
        // measured.
        WriteFile(target, "1234567");
        ::chmod(QFile::encodeName(target).constData(), 0444);
        // A relative target is resolved from the link's own folder, so it means the file next to
        // it.
        QFile::link(QStringLiteral("target"), subject);
    }
    if (kind == u"dirlink") {
        QDir(dir).mkdir(QStringLiteral("target"));
        QFile::link(QStringLiteral("target"), subject);
    }
    if (kind == u"dangling")
        QFile::link(QStringLiteral("missing"), subject);
    if (kind == u"device")
        QFile::link(QStringLiteral("/dev/zero"), subject);
    // For "missing" no branch applies, so the path is returned with nothing at it.
    return subject;
}

void TestFiles::delFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::newRow("file") << "file" << true;
    // Removing a name needs write permission on the folder, not on the file.
    QTest::newRow("read-only file") << "read-only" << true;
    // Success means that nothing is left at the path, so deleting what is not there counts too.
    QTest::newRow("missing file") << "missing" << true;
    QTest::newRow("FIFO") << "fifo" << true;
    QTest::newRow("link: removed, target kept unchanged") << "link" << true;
    QTest::newRow("dangling link") << "dangling" << true;
    QTest::newRow("folder is not deleted") << "folder" << false;
}

void TestFiles::delFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    const QString subject = make(kind);
    QCOMPARE(DelFile(subject), result);
    QCOMPARE(Exists(subject), !result);
    if (kind == u"link") {
        const QString target = m_temp->path() + QStringLiteral("/target");
        QVERIFY(Exists(target));
        // chmod follows links, so a mode changed on the way to deleting the link would show up
        // here on the target.
        QCOMPARE(ModeOf(target), mode_t(0444));
    }
    if (kind == u"folder")
        QCOMPARE(ModeOf(subject) & 0200, mode_t(0200));
}

void TestFiles::failedDeleteKeepsFileAndMode()
{
    const QString subject = make(QStringLiteral("read-only"));
    const QByteArray dir = QFile::encodeName(m_temp->path());
    ::chmod(dir.constData(), 0555);
    // Results are kept and checked only after the folder is writable again: a failed QVERIFY
    // returns at once, and QTemporaryDir could then not remove the folder's content.
    bool enforced = false;
    bool deleted = false;
    {
        const FilePermissionsEnforced permissions;
        // A process that may ignore permission bits, such as root, would delete the file despite
        // the folder's mode 0555, so the test insists on active().
        enforced = permissions.active();
        deleted = DelFile(subject);
    }
    ::chmod(dir.constData(), 0755);
    QVERIFY(enforced);
    QVERIFY(!deleted);
    QVERIFY(Exists(subject));
    QCOMPARE(ModeOf(subject), mode_t(0444));
}

void TestFiles::fileSizes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("int64");
    // Only this column tells a missing file, -1, from an empty one, 0.
    QTest::addColumn<qint64>("api");
    QTest::addColumn<qint64>("stream");
    QTest::newRow("file") << "file" << qint64(5) << qint64(5) << qint64(5);
    QTest::newRow("read-only file") << "read-only" << qint64(5) << qint64(5) << qint64(5);
    // The link's own size would be 6, the length of the text "target".
    QTest::newRow("link gives the target's size") << "link" << qint64(7) << qint64(7) << qint64(7);
    QTest::newRow("missing") << "missing" << qint64(0) << qint64(-1) << qint64(0);
    QTest::newRow("dangling link") << "dangling" << qint64(0) << qint64(-1) << qint64(0);
    QTest::newRow("folder is no file") << "folder" << qint64(0) << qint64(-1) << qint64(0);
    // The FIFO exists, so api gives 0 and not -1; opening it for reading would wait for a writer.
    QTest::newRow("FIFO without writer does not block") << "fifo" << qint64(0) << qint64(0) << qint64(0);
}

void TestFiles::fileSizes()
{
    QFETCH(QString, kind);
    QFETCH(qint64, int64);
    QFETCH(qint64, api);
    QFETCH(qint64, stream);
    const QString subject = make(kind);
    QCOMPARE(GetFileSizeInt64(subject), int64);
    QCOMPARE(GetFileSizeApi(subject), api);
    QCOMPARE(GetFileSizeStream(subject), stream);
}

void TestFiles::unreadableFileStillGivesItsSize()
{
    const QString subject = make(QStringLiteral("file"));
    ::chmod(QFile::encodeName(subject).constData(), 0);
    const FilePermissionsEnforced permissions;
    QVERIFY(permissions.active());
    // The stream variant has to open the file, which mode 0 forbids; the size alone needs only
    // access to the folder.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, (void)GetFileSizeStream(subject));
    QCOMPARE(GetFileSizeInt64(subject), qint64(5));
}

// Only a regular file is read, and only as far as the limit: nothing waits for a FIFO's writer or
// reads a device without end.
void TestFiles::readRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("mayCut");
    QTest::addColumn<QByteArray>("content"); // the content read; a null array: EFOpenError
    QTest::addColumn<bool>("cut");
    QTest::newRow("file") << "file" << qint64(5) << false << QByteArray("12345") << false;
    QTest::newRow("file, room to spare") << "file" << qint64(100) << true << QByteArray("12345") << false;
    // The read takes memory for what the file holds, not for the whole limit.
    QTest::newRow("file, a limit beyond any memory") << "file" << (qint64(1) << 50) << true << QByteArray("12345")
                                                     << false;
    // Without a flag to report the cut, a file over the limit is an error, not a shortened result.
    QTest::newRow("file over the limit") << "file" << qint64(4) << false << QByteArray() << false;
    QTest::newRow("file over the limit, its start") << "file" << qint64(4) << true << QByteArray("1234") << true;
    QTest::newRow("link to a file") << "link" << qint64(100) << false << QByteArray("1234567") << false;
    QTest::newRow("FIFO without writer") << "fifo" << qint64(100) << true << QByteArray() << false;
    QTest::newRow("link to an endless device") << "device" << qint64(100) << true << QByteArray() << false;
    QTest::newRow("folder") << "folder" << qint64(100) << true << QByteArray() << false;
    QTest::newRow("dangling link") << "dangling" << qint64(100) << true << QByteArray() << false;
    QTest::newRow("missing") << "missing" << qint64(100) << true << QByteArray() << false;
}

void TestFiles::readRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(bool, mayCut);
    QFETCH(QByteArray, content);
    QFETCH(bool, cut);
    const QString subject = make(kind);
    // Starts as the opposite of what is expected, so a call that never sets the flag fails the
    // row.
    bool wasCut = !cut;
    if (content.isNull()) {
        QVERIFY_THROWS_EXCEPTION(EFOpenError, (void)ReadRegularFile(subject, limit, mayCut ? &wasCut : nullptr));
        return;
    }
    QCOMPARE(ReadRegularFile(subject, limit, mayCut ? &wasCut : nullptr), content);
    if (mayCut)
        QCOMPARE(wasCut, cut);
}

void TestFiles::fileTimes()
{
    const QString subject = make(QStringLiteral("file"));
    // The 250 ms here and 500 ms below check that fractions of a second survive the way through
    // TDateTime.
    const QDateTime written(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::LocalTime);
    const QDateTime read(QDate(2022, 8, 9), QTime(10, 11, 12, 500), Qt::LocalTime);
    QFile file(subject);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    QVERIFY(file.setFileTime(read, QFileDevice::FileAccessTime));
    file.close();

    TDateTime created = 1;
    TDateTime lastAccess = 1;
    TDateTime lastWrite = 1;
    QVERIFY(GetFileTimes(subject, created, lastAccess, lastWrite));
    QCOMPARE(TDateTimeToQDateTime(lastWrite), written);
    QCOMPARE(TDateTimeToQDateTime(lastAccess), read);
    // The birth time is today's where the file system keeps one.
    if (created != NoDateTime)
        QVERIFY(qAbs(created - NowDateTime()) < 1);

    // A failed call must leave all three alone: 1 + 1 + 1 is the 3.0 compared below.
    created = lastAccess = lastWrite = 1;
    QVERIFY(!GetFileTimes(m_temp->path() + QStringLiteral("/missing"), created, lastAccess, lastWrite));
    QCOMPARE(created + lastAccess + lastWrite, 3.0);
}

void TestFiles::attributes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<bool>("anyFile");
    // faNormal stands for a file with no other attribute; the read-only and hidden rows below lack
    // it.
    QTest::newRow("file") << "file" << true << faNormal << true;
    QTest::newRow("read-only") << "read-only" << true << faReadOnly << true;
    QTest::newRow("hidden") << "hidden" << true << faHidden << true;
    QTest::newRow("folder") << "folder" << true << faDirectory << true;
    // faReadOnly comes from the target's mode 0444, faSymLink from the link itself.
    QTest::newRow("link to read-only file") << "link" << true << (faReadOnly | faSymLink) << true;
    QTest::newRow("link to folder") << "dirlink" << true << (faDirectory | faSymLink) << true;
    // The link can be examined without its target, so the attributes are valid, but AnyFile needs
    // something at its end.
    QTest::newRow("dangling link") << "dangling" << true << faSymLink << false;
    QTest::newRow("missing") << "missing" << false << quint32(0) << false;
}

void TestFiles::attributes()
{
    QFETCH(QString, kind);
    QFETCH(bool, valid);
    QFETCH(quint32, bits);
    QFETCH(bool, anyFile);
    TFileAttributesRec rec;
    rec.Archive = true; // must be cleared
    QCOMPARE(GetFileAttributesRec(rec, make(kind)), valid);
    QCOMPARE(rec.ValidAttributes, valid);
    QCOMPARE(BitsOf(rec), bits);
    QCOMPARE(rec.AnyFile, anyFile);
}

void TestFiles::fileNameRec_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    const QString cwd = QDir::currentPath();
    // Only the last dot splits the name: base "video.tar", extension ".gz". The fields stand in
    // the order of the list in fileNameRec().
    QTest::newRow("two dots")
        << "/data/video.tar.gz"
        << QStringList{"/data/video.tar.gz", "video.tar.gz", "video.tar", "/data", "/data/", ".gz", "gz"};
    QTest::newRow("no dot") << "/data/README"
                            << QStringList{"/data/README", "README", "README", "/data", "/data/", "", ""};
    // In the root, Directory already ends in a slash, so Path adds none and both are "/".
    QTest::newRow("in the root") << "/clip.OGV" << QStringList{"/clip.OGV", "clip.OGV", "clip", "/", "/", ".OGV", "OGV"};
    QTest::newRow("dot in a folder name only")
        << "/data.d/file" << QStringList{"/data.d/file", "file", "file", "/data.d", "/data.d/", "", ""};
    // No folder x is made here, so "./" and "x/.." are resolved from the text.
    QTest::newRow("dots in the path are resolved")
        << "/data/./x/../clip.ogv"
        << QStringList{"/data/clip.ogv", "clip.ogv", "clip", "/data", "/data/", ".ogv", "ogv"};
    QTest::newRow("relative name")
        << "sub/a.b" << QStringList{cwd + "/sub/a.b", "a.b", "a", cwd + "/sub", cwd + "/sub/", ".b", "b"};
}

void TestFiles::fileNameRec()
{
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    TFileNameRec rec;
    rec.Path = QStringLiteral("stale");
    FillFileNameRec(rec, name);
    // The outer parentheses keep the macro from taking the commas in the braces as separate
    // arguments.
    QCOMPARE((QStringList{rec.FullFileName, rec.ShortFileName, rec.BaseFileName, rec.Directory, rec.Path,
                          rec.ExtensionWithDot, rec.ExtensionWithoutDot}),
             fields);
}

void TestFiles::fileInfoRec_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("file") << "file" << true << qint64(5) << false;
    // Size and ReadOnly describe the target, but FullFileName stays the path of the link.
    QTest::newRow("link to a read-only file") << "link" << true << qint64(7) << true;
    QTest::newRow("missing") << "missing" << false << qint64(0) << false;
    QTest::newRow("dangling link") << "dangling" << false << qint64(0) << false;
    // Exists means a file here: a folder, for which GetFileAttributesRec alone gives valid
    // attributes, counts as absent and its Attributes are invalid.
    QTest::newRow("folder") << "folder" << false << qint64(0) << false;
}

void TestFiles::fileInfoRec()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QFETCH(qint64, size);
    QFETCH(bool, readOnly);
    const QString subject = make(kind);
    TFileInfoRec rec;
    // Values a missing file must not keep: the size has to go back to 0 and the time to
    // NoDateTime.
    rec.Size = 99;
    rec.LastWriteTime = 1;
    QCOMPARE(GetFileInfoRec(rec, subject), exists);
    QCOMPARE(rec.Exists, exists);
    QCOMPARE(rec.Size, size);
    QCOMPARE(rec.ReadOnly, readOnly);
    QCOMPARE(rec.Attributes.ValidAttributes, exists);
    QCOMPARE(rec.FileNameRec.FullFileName, exists ? subject : QString());
    if (exists) {
        // TDateTime counts days, so a difference below 1 means written within the last 24 hours.
        QVERIFY(qAbs(rec.LastWriteTime - NowDateTime()) < 1);
    } else {
        QCOMPARE(rec.CreationTime, NoDateTime);
        QCOMPARE(rec.LastWriteTime, NoDateTime);
        QCOMPARE(rec.LastAccessTime, NoDateTime);
    }
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
