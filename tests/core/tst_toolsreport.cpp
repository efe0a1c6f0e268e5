/*
 * Writes small fake executables into a temporary folder and compares the text that
 * GetExeFileReport and GetToolsReport make of them, character by character. The format of one
 * file's report is pinned with literal text; the report of all tools is then compared with a text
 * put together from such single reports, so those tests are about headings, order and separators.
 * The test object's folder and saved PATH are set up before each data row and undone after it.
 * Tests that must not find installed programs point PATH at a folder that does not exist before
 * they call InitAppParams.
 */
#include "core/apppaths.h"
#include "core/toolsreport.h"
#include "tests/support/executablefixtures.h"
#include "tests/support/filepermissions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zlib.h>

#include <memory>

// The report of one executable and the report of all tools with the FFmpeg libraries.
class TestToolsReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void exeFileReport_data();
    void exeFileReport();
    void exeFileReportIsEmptyWithoutFile_data();
    void exeFileReportIsEmptyWithoutFile();
    void unreadableFileHasNoCrcLine();

    void toolsReport_data();
    void toolsReport();
    void missingToolsGiveEmptyReports();
    void realToolsOfThisMachine();

private:
    [[nodiscard]] QString path(const QString &relative) const { return m_dir->filePath(relative); }
    [[nodiscard]] QString programDir() const { return path(QStringLiteral("prog")); }
    [[nodiscard]] QString toolPath(const QString &fileName) const
    {
        return programDir() + QStringLiteral("/tools/") + FFmpegDefaultSubDir + u'/' + fileName;
    }
    // QVERIFY and QCOMPARE return from the function they stand in, so a failure in this helper
    // marks the test as failed but lets the calling test run on.
    void makeFile(const QString &fileName, const QByteArray &content) const;
    void makeFakeTools() const;

    // Owns the folder all fake files live in; replacing or resetting the pointer deletes the
    // folder with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
    // PATH as it was before the test. The environment belongs to the whole process, so a changed
    // PATH would otherwise reach the tests that follow.
    QByteArray m_savedPath;
};

namespace {

// The labels are right-aligned to this width, colon included: "File name:" has 10 characters and
// gets 8 blanks before it, "Binary type:" has 12 and gets 6.
constexpr int WindowLabelWidth = 18;

// Starts with a line break but does not end with one, so whatever follows a separator must bring
// its own. The text before it therefore ends without a break, which the endsWith checks on
// sections depend on.
const QString Separator = QStringLiteral("\r\n") + QString(83, u'-');

// The inner crc32 call with a null buffer yields zlib's start value. The result is padded to 8
// digits, so empty content gives "00000000" and not "0"; toUpper is needed because arg() writes
// hexadecimal digits in lower case.
QString Crc32Hex(const QByteArray &bytes)
{
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                            uInt(bytes.size()));
    return QStringLiteral("%1").arg(quint32(crc), 8, 16, QChar(u'0')).toUpper();
}

// Size is passed on as it is; the rows that compare rounded or large sizes set it, the others keep
// the default of -1.
ElfImageSpec ElfSpec(int bits, bool bigEndian, quint16 machine, qint64 size = -1)
{
    ElfImageSpec spec;
    spec.bits = bits;
    spec.bigEndian = bigEndian;
    spec.machine = machine;
    spec.size = size;
    return spec;
}

// The sections of a tools report, cut at its separator lines.
QStringList Sections(const QString &report)
{
    // Sections after the first begin with "\r\n", because the separator does not contain the break
    // that ends its own line.
    return report.split(Separator);
}

} // namespace

void TestToolsReport::makeFile(const QString &fileName, const QByteArray &content) const
{
    // The folders above the file are created first, so callers can name nested paths such as
    // "lib/libavfilter.so.8" directly.
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    // Closing writes out buffered bytes, so the report that is made next sees the full size and
    // content.
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

// A shared build of the tools, with things beside them that are no FFmpeg libraries.
void TestToolsReport::makeFakeTools() const
{
    makeFile(toolPath(QStringLiteral("ffmpeg")), BuildElfImage(ElfSpec(64, false, 62, 1536)));
    makeFile(toolPath(QStringLiteral("ffplay")), BuildPeImage(64, false));
    // A script is a tool without a recognised binary format, so its report within the tools report
    // has no "Binary type" line.
    makeFile(toolPath(QStringLiteral("ffprobe")), "#!/bin/sh\nexit 0\n");
    // The MediaInfo library lies in a subfolder of its own and has machine 183 where the other ELF
    // files have 62.
    makeFile(programDir() + QStringLiteral("/tools/") + MediaInfoDefaultSubDir + QStringLiteral("/libmediainfo.so.0"),
             BuildElfImage(ElfSpec(64, false, 183, 4000)));
    // None of these three may show up in the library list: the first has a foreign name, the
    // second is named like a Windows library, and the third has a fitting name but lies one folder
    // deeper.
    makeFile(toolPath(QStringLiteral("libx264.so.164")), BuildElfImage(ElfSpec(64, false, 62)));
    makeFile(toolPath(QStringLiteral("avcodec-59.dll")), BuildPeImage(64, true));
    makeFile(toolPath(QStringLiteral("lib/libavfilter.so.8")), BuildElfImage(ElfSpec(64, false, 62)));
}

void TestToolsReport::init()
{
    // A fresh folder for each row keeps files of one row, such as "tool", from being seen by the
    // next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedPath = qgetenv("PATH");
}

void TestToolsReport::cleanup()
{
    qputenv("PATH", m_savedPath);
    m_dir.reset();
}

void TestToolsReport::exeFileReport_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<QString>("expected"); // with {path} and {crc}: the CRC32 digits

    // 1536 / 1024 = 1.5, hence "1.50 KB"; the exact byte count is grouped in threes with a blank.
    QTest::newRow("ELF program of 1536 bytes")
        << BuildElfImage(ElfSpec(64, false, 62, 1536)) << WindowLabelWidth
        << "        File name: {path}\r\n"
           "        File size: 1 536 bytes (1.50 KB)\r\n"
           "       File CRC32: ${crc}\r\n"
           "      Binary type: ELF 64-bit / x86-64";
    QTest::newRow("big-endian ELF library")
        << BuildElfImage(ElfSpec(32, true, 8)) << WindowLabelWidth
        << "        File name: {path}\r\n"
           "        File size: 116 bytes (116 bytes)\r\n"
           "       File CRC32: ${crc}\r\n"
           "      Binary type: ELF 32-bit big-endian / MIPS";
    QTest::newRow("PE32+ executable")
        << BuildPeImage(64, false) << WindowLabelWidth
        << "        File name: {path}\r\n"
           "        File size: 432 bytes (432 bytes)\r\n"
           "       File CRC32: ${crc}\r\n"
           "      Binary type: 64-bit Executable / Win PE32+ / AMD64 (x64)";
    QTest::newRow("PE32 library")
        << BuildPeImage(32, true) << WindowLabelWidth
        << "        File name: {path}\r\n"
           "        File size: 416 bytes (416 bytes)\r\n"
           "       File CRC32: ${crc}\r\n"
           "      Binary type: 32-bit Library / Win PE32 / Intel 386 or later processors and compatible processors";
    // The digits are written out here and not taken from Crc32Hex, so this row also checks the CRC
    // itself and not merely that two computations agree.
    QTest::newRow("script: no binary type")
        << QByteArray("123456789") << WindowLabelWidth
        << "        File name: {path}\r\n"
           "        File size: 9 bytes ( 9 bytes)\r\n"
           "       File CRC32: $CBF43926";
    // Cutting the image to 100 bytes leaves its start intact, yet that is not enough for a type
    // line. The name, size and CRC lines are still expected.
    QTest::newRow("truncated ELF: no binary type")
        << BuildElfImage(ElfSpec(64, false, 62)).left(100) << WindowLabelWidth
        << "        File name: {path}\r\n"
           "        File size: 100 bytes (100 bytes)\r\n"
           "       File CRC32: ${crc}";
    // An existing file of zero bytes still gets a report, unlike a missing one, whose report is
    // empty.
    QTest::newRow("empty file") << QByteArray() << WindowLabelWidth
                                << "        File name: {path}\r\n"
                                   "        File size: 0 bytes ( 0 bytes)\r\n"
                                   "       File CRC32: $00000000";
    // With width 11, "File CRC32:" fits exactly, "File name:" gets one blank and the 12 characters
    // of "Binary type:" stick out by one without being cut. The size is 2 * 1048576 + 5 = 2097157
    // bytes, which rounds to "2.00 MB".
    QTest::newRow("labels longer than the width are kept whole")
        << BuildElfImage(ElfSpec(64, false, 62, 2 * 1024 * 1024 + 5)) << 11
        << " File name: {path}\r\n"
           " File size: 2 097 157 bytes (2.00 MB)\r\n"
           "File CRC32: ${crc}\r\n"
           "Binary type: ELF 64-bit / x86-64";
}

void TestToolsReport::exeFileReport()
{
    QFETCH(QByteArray, content);
    QFETCH(int, labelWidth);
    QFETCH(QString, expected);

    const QString fileName = path(QStringLiteral("tool"));
    makeFile(fileName, content);
    // The path is known only at run time, because the temporary folder has a new name for each
    // row; the placeholders are filled in here.
    expected.replace(QStringLiteral("{path}"), fileName).replace(QStringLiteral("{crc}"), Crc32Hex(content));
    QCOMPARE(GetExeFileReport(fileName, labelWidth), expected);
}

void TestToolsReport::exeFileReportIsEmptyWithoutFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty name") << "";
    QTest::newRow("folder") << "folder";
    QTest::newRow("dangling link") << "link";
    // A FIFO exists but is no regular file. Opening one for reading blocks until a writer appears,
    // and there is none here, so the report has to turn it down before it opens it.
    QTest::newRow("FIFO") << "fifo";
}

void TestToolsReport::exeFileReportIsEmptyWithoutFile()
{
    QFETCH(QString, kind);
    // The kind doubles as the file name. For "missing" nothing is created under it, and the empty
    // kind gives an empty name instead of the folder's own path.
    QString fileName = kind.isEmpty() ? QString() : path(kind);
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(fileName));
    else if (kind == u"link")
        QVERIFY(QFile::link(path(QStringLiteral("gone")), fileName));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    QCOMPARE(GetExeFileReport(fileName, WindowLabelWidth), QString());
}

void TestToolsReport::unreadableFileHasNoCrcLine()
{
    const QString fileName = path(QStringLiteral("ffmpeg"));
    makeFile(fileName, BuildElfImage(ElfSpec(64, false, 62, 1536)));
    // Write permission alone stops reading, while the size can still be asked for. That is why the
    // size line stays, and the CRC and type lines, which need the content, are left out.
    QVERIFY(QFile::setPermissions(fileName, QFile::WriteOwner));
    const FilePermissionsEnforced permissions;
    // A privileged user can read files whatever their permission bits say. This check and the
    // failing open below make sure that the file really is unreadable before the report is judged.
    QVERIFY(permissions.active());
    QVERIFY(!QFile(fileName).open(QIODevice::ReadOnly));
    QCOMPARE(GetExeFileReport(fileName, WindowLabelWidth), QStringLiteral("        File name: %1\r\n"
                                                                          "        File size: 1 536 bytes (1.50 KB)")
                                                               .arg(fileName));
}

void TestToolsReport::toolsReport_data()
{
    QTest::addColumn<QStringList>("created");  // library files made beside ffmpeg, in this order
    QTest::addColumn<QStringList>("expected"); // the libraries the report lists, in its order

    // The files are created in an order that differs from the expected one, so a report that kept
    // the order of creation would fail. libavcodec has to stay last in the created list, because
    // the test links to created.last().
    QTest::newRow("shared build: av, sw, post, each sorted by name")
        << QStringList{"libpostproc.so.56.6.100", "libswscale.so.6.7.100", "libavutil.so.57.28.100",
                       "libswresample.so.4.7.100", "libavformat.so.59.27.100", "libavcodec.so.59.37.100"}
        << QStringList{"libavcodec.so.59.37.100", "libavformat.so.59.27.100", "libavutil.so.57.28.100",
                       "libswresample.so.4.7.100", "libswscale.so.6.7.100", "libpostproc.so.56.6.100"};
    // With no libraries the text ends right after the "FFMPEG LIBRARIES" heading, without a
    // closing separator.
    QTest::newRow("static build: heading alone") << QStringList() << QStringList();
}

void TestToolsReport::toolsReport()
{
    QFETCH(QStringList, created);
    QFETCH(QStringList, expected);

    makeFakeTools();
    for (const QString &library : created)
        makeFile(toolPath(library), BuildElfImage(ElfSpec(64, false, 62, 700 + created.indexOf(library))));
    if (!created.isEmpty()) // the usual link names a library that is listed already under its real name
        QVERIFY(QFile::link(created.last(), toolPath(QStringLiteral("libavcodec.so.59"))));
    // This folder does not exist, so tools installed on the machine cannot stand in for the fakes.
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("emptybin"))));

    TAppParams params;
    InitAppParams(params, programDir());
    const QString text = GetToolsReport(WindowLabelWidth, params, programDir());

    const QString mediaInfo =
        programDir() + QStringLiteral("/tools/") + MediaInfoDefaultSubDir + QStringLiteral("/libmediainfo.so.0");
    // The paths are compared after both calls, and the expected text below is built from these
    // same params; checking them first keeps a wrong path from passing unseen on both sides.
    QCOMPARE(params.ffmpeg, toolPath(QStringLiteral("ffmpeg")));
    QCOMPARE(params.ffplay, toolPath(QStringLiteral("ffplay")));
    QCOMPARE(params.ffprobe, toolPath(QStringLiteral("ffprobe")));
    QCOMPARE(params.MediaInfoDll, mediaInfo);

    auto report = [](const QString &fileName) { return GetExeFileReport(fileName, WindowLabelWidth); };
    QString wanted = QStringLiteral("FFmpeg\r\n") + report(params.ffmpeg) + Separator
                     + QStringLiteral("\r\nFFplay\r\n") + report(params.ffplay) + Separator
                     + QStringLiteral("\r\nFFprobe\r\n") + report(params.ffprobe) + Separator
                     + QStringLiteral("\r\nMediaInfo\r\n") + report(mediaInfo) + Separator
                     + QStringLiteral("\r\nFFMPEG LIBRARIES\r\n");
    for (const QString &library : expected)
        wanted += QStringLiteral("\r\n") + report(toolPath(library)) + Separator;
    QCOMPARE(text, wanted);
    // The expected text above comes from GetExeFileReport too and would match even if that
    // returned nothing. These two checks use literal text to rule that out.
    QVERIFY(text.startsWith(QStringLiteral("FFmpeg\r\n        File name: ") + params.ffmpeg + QStringLiteral("\r\n")));
    QVERIFY(Sections(text).at(0).endsWith(QStringLiteral("\r\n      Binary type: ELF 64-bit / x86-64")));
}

void TestToolsReport::missingToolsGiveEmptyReports()
{
    // With ffprobe alone in place, its section is filled while those of ffmpeg and ffplay shrink
    // to heading and separator. The text also ends after MediaInfo: without ffmpeg not even the
    // library heading is expected.
    makeFile(toolPath(QStringLiteral("ffprobe")), BuildElfImage(ElfSpec(64, false, 62)));
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("emptybin"))));

    TAppParams params;
    InitAppParams(params, programDir());
    const QString text = GetToolsReport(WindowLabelWidth, params, programDir());

    QCOMPARE(params.ffmpeg, QString());
    QCOMPARE(params.ffplay, QString());
    // The MediaInfo library may still come from the system's library folders.
    QCOMPARE(text, QStringLiteral("FFmpeg\r\n") + Separator + QStringLiteral("\r\nFFplay\r\n") + Separator
                       + QStringLiteral("\r\nFFprobe\r\n") + GetExeFileReport(params.ffprobe, WindowLabelWidth)
                       + Separator + QStringLiteral("\r\nMediaInfo\r\n")
                       + GetExeFileReport(params.MediaInfoDll, WindowLabelWidth) + Separator);
}

void TestToolsReport::realToolsOfThisMachine()
{
#if !defined(Q_PROCESSOR_X86_64)
    QSKIP("the installed tools are described for x86-64 machines");
#endif
    // PATH stays untouched here and programDir() is never created, so the tools must come from the
    // machine. If ffmpeg or the MediaInfo library is absent, the test fails rather than skips.
    TAppParams params;
    InitAppParams(params, programDir());
    const QStringList sections = Sections(GetToolsReport(WindowLabelWidth, params, programDir()));
    QVERIFY2(!params.ffmpeg.isEmpty() && !params.MediaInfoDll.isEmpty(), "ffmpeg and the MediaInfo library are installed");

    const QString elf64 = QStringLiteral("\r\n      Binary type: ELF 64-bit / x86-64");
    QVERIFY(params.ffmpeg.endsWith(QStringLiteral("/ffmpeg")));
    QVERIFY(sections.at(0).startsWith(QStringLiteral("FFmpeg\r\n        File name: ") + params.ffmpeg + u'\r'));
    QVERIFY2(sections.at(0).endsWith(elf64), qPrintable(sections.at(0)));
    QVERIFY(params.MediaInfoDll.endsWith(QStringLiteral("/libmediainfo.so.0")));
    // Index 3 is MediaInfo, after FFmpeg, FFplay and FFprobe. This holds even when a tool is
    // absent, since its heading and separator are still written.
    QVERIFY(sections.at(3).startsWith(QStringLiteral("\r\nMediaInfo\r\n        File name: ") + params.MediaInfoDll
                                      + u'\r'));
    QVERIFY2(sections.at(3).endsWith(elf64), qPrintable(sections.at(3)));
}

QTEST_GUILESS_MAIN(TestToolsReport)
#include "tst_toolsreport.moc"
