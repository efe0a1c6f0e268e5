/*
 * Builds executable images in memory, cuts or patches them at chosen offsets, and checks what the
 * reader and its helper functions report. The header and packer tests pass their bytes through
 * readInBothModes, which writes them to a numbered file in a temporary directory and reads that
 * file with two differently configured readers, so both have to give the same results. Rows come
 * from the _data slots, which Qt Test pairs with the slot of the same name without the suffix.
 * Further slots call the helper functions directly on small inputs, or cover the reuse of a reader
 * and a file that cannot be opened.
 */
#include "base/exceptions.h"
#include "base/pefile.h"
#include "tests/support/executablefixtures.h"
#include "tests/support/filepermissions.h"
#include "tests/support/testfiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <limits>

namespace {

// File offset of UPX1's data. A 37-byte header that ends right before it starts at 1024 - 37 =
// 987.
constexpr qint64 UpxSectionData = 0x400;

// The 37 bytes the packer puts before its second section: version text, then its header.
[[nodiscard]] QByteArray upxHeaderBytes(QByteArrayView version, quint8 format, quint8 method, QByteArrayView magic = "UPX!")
{
    ByteImage image;
    image.reserve(37);
    // The version field is five bytes wide. Longer text is cut so that it cannot run into the
    // magic at offset 5.
    image.putBytes(0, version.first(std::min<qsizetype>(version.size(), 5)));
    image.putBytes(5, magic);
    image.put<quint8>(9, 0xA1);
    image.put<quint8>(10, format);
    image.put<quint8>(11, method);
    image.put<quint8>(12, 9);
    // A recognisable value that detectsUpx expects back in u_len, which shows that the header was
    // read from the right offset.
    image.put<quint32>(13, 0x11223344);
    return image.bytes();
}

// A packed-looking PE32 file: sections UPX0, UPX1 and .rsrc, UPX1's data at UpxSectionData.
[[nodiscard]] PeLayout upxLayout(int sections = 3)
{
    PeLayout layout;
    // Passing 2 drops .rsrc and leaves the names UPX0 and UPX1, a file that must not count as
    // packed.
    layout.sectionNames = QList<QByteArray>{"UPX0", "UPX1", ".rsrc"}.first(sections);
    layout.rawDataPointers = {UpxSectionData, UpxSectionData, 0x600};
    // Leaves room for the header before UPX1's data and for the area searched after the section
    // table. One row of detectsUpx_data sets this to 0 to get a shorter file.
    layout.minimumSize = 0x700;
    return layout;
}

// Returns a patched copy and leaves the input as it was, so patches can be stacked: the id text
// goes in first, then the packer header.
[[nodiscard]] QByteArray withBytes(const QByteArray &file, qint64 offset, QByteArrayView bytes)
{
    ByteImage image;
    image.putBytes(0, file);
    image.putBytes(offset, bytes);
    return image.bytes();
}

[[nodiscard]] QByteArray withBytes(const PeLayout &layout, qint64 offset, QByteArrayView bytes)
{
    return withBytes(BuildPeImage(layout), offset, bytes);
}

// Builds a file whose e_lfanew, stored at offset 60, leads to the given mark at 0x40 instead of a
// PE signature. The mark holds "NE" and the two linker version bytes.
[[nodiscard]] QByteArray neFile(QByteArrayView mark)
{
    ByteImage image;
    image.putBytes(0, "MZ");
    image.put<qint32>(60, 0x40);
    image.putBytes(0x40, mark);
    image.reserve(0x100);
    return image.bytes();
}

} // namespace

// Reading executables built byte by byte: headers, the summary text, the packer's marks, and files
// that are broken in every way that could make a reader go astray.
class TestPeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsHeaders_data();
    void readsHeaders();
    void readsHeaderFields_data();
    void readsHeaderFields();
    void rejectsMalformedFiles_data();
    void rejectsMalformedFiles();
    void detectsUpx_data();
    void detectsUpx();
    void clearsResultsBeforeEachRead();
    void openErrorIsRaised();
    void machineTypeStr_data();
    void machineTypeStr();
    void upxHeaderChecks_data();
    void upxHeaderChecks();
    void findBytesInBuffer_data();
    void findBytesInBuffer();
    void readFirst4Bytes_data();
    void readFirst4Bytes();

private:
    // Reads the bytes as a file, once from memory and once through a file stream.
    QList<TPeFile> readInBothModes(const QByteArray &bytes);

    // Holds the files of all tests and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    // One test object serves all slots and rows, so the count keeps growing and each call gets its
    // own name: file1.exe, file2.exe and so on.
    int m_fileNumber = 0;
};

// Qt Test runs this once before the other slots and skips them if it fails, so they can rely on
// the directory.
void TestPeFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QList<TPeFile> TestPeFile::readInBothModes(const QByteArray &bytes)
{
    const QString fileName = m_dir.filePath(QStringLiteral("file%1.exe").arg(++m_fileNumber));
    // QVERIFY cannot be used here: on failure it returns without a value, and this method has to
    // return a list.
    if (!WriteTestFile(fileName, bytes))
        qFatal("cannot write the test file");
    // The order matters: entry 0 keeps the default memory limit, and clearsResultsBeforeEachRead
    // takes that entry and checks the limit.
    QList<TPeFile> results(2);
    // A limit of 0 is what sends this reader down the file stream path.
    results[1].SetMaxMemoryStreamSize(0);
    for (TPeFile &pe : results) {
        pe.SetFileName(fileName);
        pe.ReadFileInfo();
    }
    return results;
}

// Values are streamed in the order of the columns and must have the column's exact type. A plain
// string literal is stored as QString, so it fits the text columns.
void TestPeFile::readsHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("magicStr");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("sectionNames");

    const QString i386 = QStringLiteral("Intel 386 or later processors and compatible processors");
    const QStringList twoSections{".text", ".data"};
    PeLayout layout;
    QTest::newRow("PE32 executable") << BuildPeImage(layout) << true << 32 << "PE32"
                                     << "Executable / Win PE32 / " + i386 << twoSections;

    layout = {};
    layout.magic = 0x20B;
    layout.machine = 0x8664;
    // Has both the executable bit 0x0002 and the library bit 0x2000; the library bit decides the
    // text.
    layout.characteristics = 0x2022;
    QTest::newRow("PE32+ library") << BuildPeImage(layout) << true << 64 << "PE32+" << "Library / Win PE32+ / AMD64 (x64)"
                                   << twoSections;

    layout = {};
    // The MZ mark is not required: a correct e_lfanew and PE signature are enough for a valid
    // result.
    layout.mzMark = false;
    QTest::newRow("no MZ mark") << BuildPeImage(layout) << true << 32 << "PE32" << "Executable / Win PE32 / " + i386
                                << twoSections;

    layout = {};
    // An unknown magic leaves the bitness at 0 and drops the "Win" part of the text. The section
    // names still have to come out right, which shows that the table was looked for after a
    // 240-byte optional header.
    layout.magic = 0x107;
    QTest::newRow("unknown magic read with 240 bytes")
        << BuildPeImage(layout) << true << 0 << "" << "Executable / " + i386 << twoSections;

    layout = {};
    // With neither bit set the first part of the text is empty but its separator stays, so the
    // text begins with " / ".
    layout.characteristics = 0x0100;
    QTest::newRow("neither library nor executable")
        << BuildPeImage(layout) << true << 32 << "PE32" << " / Win PE32 / " + i386 << twoSections;

    // The layout is not reset here, so the characteristics stay 0x0100. With both the kind and the
    // magic unknown the whole text is empty, even though the machine is known.
    layout.magic = 0x107;
    QTest::newRow("neither bit and unknown magic") << BuildPeImage(layout) << true << 0 << "" << "" << twoSections;

    layout = {};
    // The machine part is empty but its separator stays, so the text ends with " / ".
    layout.machine = 0x1234;
    QTest::newRow("machine not in table") << BuildPeImage(layout) << true << 32 << "PE32" << "Executable / Win PE32 / "
                                          << twoSections;

    layout = {};
    // ".textbss" fills all eight bytes and has no terminating null. The second name loses its
    // leading space and trailing tab, and the third becomes empty but still counts as a section.
    layout.sectionNames = {".textbss", QByteArray(" .rdat\t\0", 8), QByteArray("\x01", 1)};
    QTest::newRow("section names trimmed") << BuildPeImage(layout) << true << 32 << "PE32"
                                           << "Executable / Win PE32 / " + i386
                                           << QStringList{".textbss", ".rdat", ""};

    // The section table is read as far as the file holds whole headers.
    layout = {};
    // Keeps one whole 40-byte section header and half of the next, so only .text is listed.
    QTest::newRow("section table cut short")
        << BuildPeImage(layout).left(PeSectionTableOffset(layout) + 40 + 20) << true << 32 << "PE32"
        << "Executable / Win PE32 / " + i386 << QStringList{".text"};
    // The layout still has its two default sections; only the count in the header claims 65535.
    // The reader has to stop at the end of the file, not at that count.
    layout.numberOfSections = 0xFFFF;
    QTest::newRow("more sections than the file holds")
        << BuildPeImage(layout) << true << 32 << "PE32" << "Executable / Win PE32 / " + i386 << twoSections;

    layout = {};
    layout.sectionNames = {};
    QTest::newRow("no sections") << BuildPeImage(layout) << true << 32 << "PE32" << "Executable / Win PE32 / " + i386
                                 << QStringList();

    // Linker version bytes 5 and 10 give the 16-bit text, yet the file is not a valid PE file.
    // With other version bytes the bitness stays 0 and the text empty.
    QTest::newRow("NE linker 5.10") << neFile("NE\x05\x0A") << false << 16 << "" << "Win16 NE" << QStringList();
    QTest::newRow("NE other linker") << neFile("NE\x06\x01") << false << 0 << "" << "" << QStringList();
}

void TestPeFile::readsHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, bits);
    QFETCH(QString, magicStr);
    QFETCH(QString, info);
    QFETCH(QStringList, sectionNames);

    // A failed check returns from the slot at once, so a failure in the memory reader hides the
    // result of the stream reader.
    for (const TPeFile &pe : readInBothModes(bytes)) {
        QCOMPARE(pe.IsValidPeFile(), valid);
        QCOMPARE(pe.Bits(), bits);
        QCOMPARE(pe.Is16bit(), bits == 16);
        QCOMPARE(pe.Is32bit(), bits == 32);
        QCOMPARE(pe.Is64bit(), bits == 64);
        QCOMPARE(pe.OptionalHeaderMagicStr(), magicStr);
        QCOMPARE(pe.InfoStr(), info);
        QCOMPARE(pe.SectionNames(), sectionNames);
        QCOMPARE(pe.SectionCount(), sectionNames.size());
        // -1 marks a file without a PE optional header, as for the NE rows.
        QCOMPARE(pe.DataDirectoryCount(), valid ? 16 : -1);
        QCOMPARE(pe.FileSize(), bytes.size());
        // The file's contents must be released again once its headers have been read.
        QVERIFY(!pe.IsFileLoaded());
        QVERIFY(!pe.IsPackedByUpx());
    }
}

void TestPeFile::readsHeaderFields_data()
{
    QTest::addColumn<quint16>("magic");
    QTest::addColumn<quint64>("imageBase");
    QTest::addColumn<qint64>("sectionsTable");
    // The section table follows the 4-byte signature, the 20-byte file header and the optional
    // header, which takes 224 bytes for PE32 and 240 for PE32+.
    QTest::newRow("PE32") << quint16(0x10B) << quint64(0x00400000) << qint64(DefaultLfanew + 24 + 224);
    QTest::newRow("PE32+") << quint16(0x20B) << Q_UINT64_C(0x0000000140000000) << qint64(DefaultLfanew + 24 + 240);
}

void TestPeFile::readsHeaderFields()
{
    QFETCH(quint16, magic);
    QFETCH(quint64, imageBase);
    QFETCH(qint64, sectionsTable);

    PeLayout layout;
    layout.magic = magic;
    // Gives the second section a pointer of its own, checked below to show that the second table
    // record is read from the right place.
    layout.rawDataPointers = {0x400, 0x1234567};
    for (const TPeFile &pe : readInBothModes(BuildPeImage(layout))) {
        QCOMPARE(pe.FirstFile4Bits().B1, quint8('M'));
        QCOMPARE(pe.FirstFile4Bits().B3, quint8(0x90));
        // The bytes after "MZ" are not printable and show as dots.
        QCOMPARE(pe.FirstFile4Bits().BitsStr, QStringLiteral("MZ.."));
        QCOMPARE(pe.DosHeader().e_magic, quint16(0x5A4D));
        QCOMPARE(pe.DosHeader().e_lfanew, DefaultLfanew);
        QCOMPARE(pe.PeSignature(), quint32(0x4550));
        QCOMPARE(pe.Offset_PeSignature(), qint64(DefaultLfanew));
        QCOMPARE(pe.Offset_FileHeader(), qint64(DefaultLfanew + 4));
        QCOMPARE(pe.Offset_PeHeader(), qint64(DefaultLfanew + 24));
        QCOMPARE(pe.Offset_SectionsTable(), sectionsTable);
        QCOMPARE(pe.FileHeader().Machine, quint16(0x014C));
        QCOMPARE(pe.FileHeader().NumberOfSections, quint16(2));
        QCOMPARE(pe.FileHeader().Characteristics, quint16(0x0102));
        // For PE32+ the expected base is above 4 GB, so a reader that kept only 32 bits would fail
        // here.
        QCOMPARE(pe.ImageBase(), imageBase);
        QCOMPARE(pe.AddressOfEntryPoint(), quint32(0x1234));
        QCOMPARE(pe.DataDirectory()[1].VirtualAddress, quint32(0x2000));
        QCOMPARE(pe.DataDirectory()[1].Size, quint32(0x50));
        // Index 15 is the last of the 16 directories. Checking it beside index 1 shows that the
        // whole array lines up.
        QCOMPARE(pe.DataDirectory()[15].VirtualAddress, quint32(0xF000));
        QCOMPARE(pe.DataDirectory()[15].Size, quint32(0x10));
        QCOMPARE(pe.Sections()[1].PointerToRawData, quint32(0x1234567));
        // Only the structure that matches the magic is filled; the other one must keep a Magic of
        // 0.
        if (magic == 0x10B) {
            QCOMPARE(pe.OptionalHeader32().CheckSum, quint32(0xC0FFEE));
            QCOMPARE(pe.OptionalHeader32().SizeOfStackReserve, quint32(0x100000));
            QCOMPARE(pe.OptionalHeader64().Magic, quint16(0));
        } else {
            QCOMPARE(pe.OptionalHeader64().CheckSum, quint32(0xC0FFEE));
            QCOMPARE(pe.OptionalHeader64().SizeOfStackReserve, Q_UINT64_C(0x0000000200000000));
            QCOMPARE(pe.OptionalHeader32().Magic, quint16(0));
        }
        QVERIFY(pe.LastWriteTime() > NoDateTime);
        QVERIFY(pe.LastAccessTime() > NoDateTime);
        QVERIFY(pe.Attributes().ValidAttributes);
        QVERIFY(!pe.Attributes().Directory);
    }
}

void TestPeFile::rejectsMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray pe32 = BuildPeImage(PeLayout{});

    // The rows cut the file inside one structure after another. 63 bytes is one short of the DOS
    // header, +2 falls inside the 4-byte signature, +10 inside the 20-byte file header, +1 inside
    // the 2-byte magic and +100 inside the 224-byte optional header.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("3 bytes") << QByteArray("MZ\x90");
    QTest::newRow("63 bytes") << pe32.left(63);
    QTest::newRow("cut in signature") << pe32.left(DefaultLfanew + 2);
    QTest::newRow("cut in file header") << pe32.left(DefaultLfanew + 4 + 10);
    QTest::newRow("cut in optional magic") << pe32.left(DefaultLfanew + 24 + 1);
    QTest::newRow("cut in optional header") << pe32.left(DefaultLfanew + 24 + 100);

    PeLayout layout;
    layout.magic = 0x107; // read with the 240-byte layout, which runs past this file
    // 230 bytes would be enough for a PE32 optional header of 224, but not for the 240 used with
    // an unknown magic.
    QTest::newRow("unknown magic, file too short") << BuildPeImage(layout).left(DefaultLfanew + 24 + 230);

    // Covers offsets past the end and before the start of the file. With the largest value, adding
    // even the 4 bytes of the signature would overflow 32-bit arithmetic.
    for (const qint32 lfanew : {std::numeric_limits<qint32>::max(), qint32(0x10000), qint32(-4),
                                std::numeric_limits<qint32>::min()}) {
        QByteArray bytes = pe32;
        // data() detaches the copy first, so pe32 stays intact for the next value.
        qToLittleEndian(lfanew, bytes.data() + 60);
        QTest::addRow("e_lfanew %d", lfanew) << bytes;
    }
    layout = {};
    // The explicit length keeps the two null bytes; without it the text would end after "PX".
    layout.signature = QByteArray("PX\0\0", 4);
    QTest::newRow("wrong signature") << BuildPeImage(layout);
}

void TestPeFile::rejectsMalformedFiles()
{
    QFETCH(QByteArray, bytes);
    for (const TPeFile &pe : readInBothModes(bytes)) {
        QVERIFY(!pe.IsValidPeFile());
        QCOMPARE(pe.InfoStr(), QString());
        QCOMPARE(pe.DataDirectoryCount(), -1);
        QCOMPARE(pe.FileSize(), bytes.size());
        QVERIFY(!pe.IsPackedByUpx());
        // The first four bytes are shown even for a file that is then rejected; the text is empty
        // only if the file has fewer than four.
        QCOMPARE(pe.FirstFile4Bits().BitsStr.isEmpty(), bytes.size() < 4);
    }
}

void TestPeFile::detectsUpx_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("packed");
    QTest::addColumn<bool>("validHeader");
    QTest::addColumn<QString>("version");
    QTest::addColumn<qint64>("offset");

    // The place right before the second section's data, looked at through that section's raw data
    // pointer.
    const qint64 beforeData = UpxSectionData - 37;
    // 16 bytes after the three 40-byte section headers, a place that only a search finds.
    const qint64 afterTable = PeSectionTableOffset(upxLayout()) + 3 * 40 + 16;

    QTest::newRow("before second section")
        << withBytes(upxLayout(), beforeData, upxHeaderBytes("3.96", 9, 8)) << true << true << "3.96" << beforeData;
    // A header with the right magic counts as packed even if its method or format is unknown; only
    // the header's validity turns false. The version and offset are still reported.
    QTest::newRow("unknown method") << withBytes(upxLayout(), beforeData, upxHeaderBytes("3.96", 9, 1)) << true
                                    << false << "3.96" << beforeData;
    QTest::newRow("unknown format") << withBytes(upxLayout(), beforeData, upxHeaderBytes("4.0", 37, 8)) << true
                                    << false << "4.0" << beforeData;
    QTest::newRow("only two sections") << withBytes(upxLayout(2), beforeData, upxHeaderBytes("3.96", 9, 8)) << false
                                       << false << "" << qint64(-1);
    QTest::newRow("other magic") << withBytes(upxLayout(), beforeData, upxHeaderBytes("3.96", 9, 8, "UPX?")) << false
                                 << false << "" << qint64(-1);

    PeLayout layout = upxLayout();
    // The header is not in front of UPX1's data at 0x600, so it must be found by searching after
    // the section table.
    layout.rawDataPointers = {0, 0x600, 0x600};
    QTest::newRow("found after the section table")
        << withBytes(layout, afterTable, upxHeaderBytes("3.91", 9, 8)) << true << true << "3.91" << afterTable;
    layout.minimumSize = 0;
    // The header itself is still in the file, but no more than 1023 bytes are left from the start
    // of the section table. That is too short for the search area, so nothing is reported.
    QTest::newRow("search area past the end")
        << withBytes(layout, afterTable, upxHeaderBytes("3.91", 9, 8)).left(PeSectionTableOffset(layout) + 1023) << false
        << false << "" << qint64(-1);
    layout.minimumSize = 0x700;
    // 10 - 37 is negative, so there is no room before the data and the search after the table has
    // to take over.
    layout.rawDataPointers = {0, 10, 0};
    QTest::newRow("data pointer near zero")
        << withBytes(layout, afterTable, upxHeaderBytes("3.91", 9, 8)) << true << true << "3.91" << afterTable;
    // The largest 32-bit pointer must lead to a plain "not packed" and not to a read outside the
    // file.
    layout.rawDataPointers = {0, 0xFFFFFFFF, 0};
    QTest::newRow("data pointer past the end") << BuildPeImage(layout) << false << false << "" << qint64(-1);

    // The id text only stands in for a version field that is not a number: "v?" gives way to 4.02,
    // while "3.96" is kept. If there is no id text, "v?" is reported as it is.
    const QByteArray withIdText = withBytes(upxLayout(), afterTable, "$Id: UPX 4.02 Copyright");
    QTest::newRow("version from id text")
        << withBytes(withIdText, beforeData, upxHeaderBytes("v?", 9, 8)) << true << true << "4.02" << beforeData;
    QTest::newRow("version without id text")
        << withBytes(upxLayout(), beforeData, upxHeaderBytes("v?", 9, 8)) << true << true << "v?" << beforeData;
    QTest::newRow("version as number keeps field")
        << withBytes(withIdText, beforeData, upxHeaderBytes("3.96", 9, 8)) << true << true << "3.96" << beforeData;
}

void TestPeFile::detectsUpx()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, packed);
    QFETCH(bool, validHeader);
    QFETCH(QString, version);
    QFETCH(qint64, offset);

    for (const TPeFile &pe : readInBothModes(bytes)) {
        QVERIFY(pe.IsValidPeFile());
        QCOMPARE(pe.IsPackedByUpx(), packed);
        QCOMPARE(pe.IsValidUpxHeader(), validHeader);
        QCOMPARE(pe.UpxVersion(), version);
        QCOMPARE(pe.Offset_UpxHeader(), offset);
        // The header must stay zeroed when no packer was found.
        QCOMPARE(pe.UpxHeader().Header.u_len, packed ? quint32(0x11223344) : 0u);
    }
}

// Fills one reader with results and then points it at paths that give none, so values left over
// from the first read would show up.
void TestPeFile::clearsResultsBeforeEachRead()
{
    const QByteArray packed = withBytes(upxLayout(), UpxSectionData - 37, upxHeaderBytes("3.96", 9, 8));
    // The first entry is copied because it still has the default memory limit, which is compared
    // below.
    TPeFile pe = readInBothModes(packed).constFirst();
    QVERIFY(pe.IsPackedByUpx());

    pe.SetFileName(m_dir.filePath(QStringLiteral("missing.exe")));
    // A missing file raises no exception; it just leaves the results empty, unlike a file that
    // exists but cannot be opened.
    pe.ReadFileInfo();
    QVERIFY(!pe.IsValidPeFile());
    QCOMPARE(pe.Bits(), 0);
    QCOMPARE(pe.InfoStr(), QString());
    QCOMPARE(pe.FileSize(), 0);
    QCOMPARE(pe.LastWriteTime(), NoDateTime);
    QCOMPARE(pe.Offset_PeSignature(), -1);
    QCOMPARE(pe.Offset_SectionsTable(), -1);
    QCOMPARE(pe.FileHeader().NumberOfSections, quint16(0));
    QCOMPARE(pe.ImageBase(), 0u);
    QCOMPARE(pe.SectionCount(), 0);
    QVERIFY(pe.SectionNames().isEmpty());
    QVERIFY(!pe.IsPackedByUpx());
    QCOMPARE(pe.UpxVersion(), QString());
    QCOMPARE(pe.Offset_UpxHeader(), -1);
    QCOMPARE(pe.FirstFile4Bits().BitsStr, QString());
    // The limit is a setting and not a result, so it must survive the clearing.
    QCOMPARE(pe.MaxMemoryStreamSize(), TPeFile::DefaultMaxMemoryStreamSize);

    // A directory exists but is not a file; reading it must end without an exception and without a
    // valid result.
    pe.SetFileName(m_dir.path());
    pe.ReadFileInfo();
    QVERIFY(!pe.IsValidPeFile());
}

void TestPeFile::openErrorIsRaised()
{
    const QString fileName = m_dir.filePath(QStringLiteral("locked.exe"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(BuildPeImage(PeLayout{}));
    file.close();
    // Leaves the owner write access only. This has to come after the contents are written and the
    // file is closed.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    const FilePermissionsEnforced permissions;
    QVERIFY(permissions.active());
    // Makes sure the system really refuses to read the file. Otherwise the missing exception below
    // would be blamed on the reader.
    QVERIFY(!file.open(QIODevice::ReadOnly));

    TPeFile pe;
    pe.SetFileName(fileName);
    QVERIFY_THROWS_EXCEPTION(EFOpenError, pe.ReadFileInfo());
    // After the exception the reader must not be left holding an open or half-read file.
    QVERIFY(!pe.IsFileLoaded());
    QVERIFY(!pe.IsValidPeFile());
}

void TestPeFile::machineTypeStr_data()
{
    QTest::addColumn<quint16>("machine");
    QTest::addColumn<QString>("description");
    // Code 0 has a text of its own, while a code outside the table gives an empty one. That empty
    // text is why InfoStr can end in a separator.
    QTest::newRow("unknown machine") << quint16(0x0000) << "Unknown machine";
    QTest::newRow("named by its code") << quint16(0x0160) << "MIPS big-endian";
    QTest::newRow("ARM64") << quint16(0xAA64) << "ARM64 little endian";
    // Shows that the lookup reaches the end of the table.
    QTest::newRow("last record") << quint16(0xC0EE) << "CEE";
    QTest::newRow("not in table") << quint16(0x1234) << "";
}

void TestPeFile::machineTypeStr()
{
    QFETCH(quint16, machine);
    QFETCH(QString, description);
    QCOMPARE(GetMachineTypeStr(machine), description);
}

void TestPeFile::upxHeaderChecks_data()
{
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("valid");
    const struct
    {
        int format;
        // The values sit on both sides of each limit: 1 to 36, 127 alone, and 129 to 138 are
        // accepted, with 0, 37, 126, 128 and 139 just outside.
        bool valid;
    } formats[] = {{0, false},   {1, true},   {36, true},  {37, false}, {126, false},
                   {127, true},  {128, false}, {129, true}, {138, true}, {139, false}};
    for (const auto &f : formats)
        QTest::addRow("format %d", f.format) << QByteArray("UPX!") << f.format << 2 << f.valid;
    // Methods 2 to 15 are accepted; 1 and 16 lie just outside. Format 1 is valid, so only the
    // method decides.
    for (const int method : {1, 2, 15, 16})
        QTest::addRow("method %d", method) << QByteArray("UPX!") << 1 << method << (method >= 2 && method <= 15);
    // Format and method are both valid here, so the magic alone causes the rejection.
    QTest::newRow("wrong magic") << QByteArray("UPX ") << 1 << 2 << false;
}

void TestPeFile::upxHeaderChecks()
{
    QFETCH(QByteArray, magic);
    QFETCH(int, format);
    QFETCH(int, method);
    QFETCH(bool, valid);
    TUpxHeader header;
    // Copies exactly four characters, so a magic in the data rows must not be shorter.
    std::copy_n(magic.cbegin(), 4, header.UpxMagic.begin());
    header.Format = quint8(format);
    header.Method = quint8(method);
    QCOMPARE(CheckUpxHeader(header), valid);
}

void TestPeFile::findBytesInBuffer_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<qsizetype>("lastIndex");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<qsizetype>("expected");
    // 12 bytes at indexes 0 to 11, with the pattern at 2 to 5 and again at 8 to 11.
    const QByteArray buffer("..UPX!..UPX!");
    QTest::newRow("first of two") << buffer << qsizetype(11) << QByteArray("UPX!") << qsizetype(2);
    // The last index is inclusive: a match on 2 to 5 is found with 5 but not with 4.
    QTest::newRow("ends on last index") << buffer << qsizetype(5) << QByteArray("UPX!") << qsizetype(2);
    QTest::newRow("crosses last index") << buffer << qsizetype(4) << QByteArray("UPX!") << qsizetype(-1);
    // A last index beyond the buffer is limited to the buffer's end, and "X!" is found at 4.
    QTest::newRow("last index past the end") << buffer << qsizetype(1023) << QByteArray("X!") << qsizetype(4);
    QTest::newRow("empty pattern") << buffer << qsizetype(11) << QByteArray() << qsizetype(-1);
    QTest::newRow("negative last index") << buffer << qsizetype(-1) << QByteArray(".") << qsizetype(-1);
    QTest::newRow("longer than buffer") << QByteArray("UP") << qsizetype(1) << QByteArray("UPX!") << qsizetype(-1);
}

void TestPeFile::findBytesInBuffer()
{
    QFETCH(QByteArray, buffer);
    QFETCH(qsizetype, lastIndex);
    QFETCH(QByteArray, pattern);
    QFETCH(qsizetype, expected);
    QCOMPARE(FindBytesInBuffer(buffer, lastIndex, pattern), expected);
}

void TestPeFile::readFirst4Bytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("bitsStr");
    // The explicit length keeps the null byte, which as a literal would otherwise end the array.
    QTest::newRow("MZ header") << QByteArray("MZ\x90\x00\x03", 5) << true << "MZ##";
    // Only 0x21 to 0x7E are shown as they are, so the space (0x20) and 0x7F are both replaced.
    QTest::newRow("edges of printable") << QByteArray(" !~\x7F") << true << "#!~#";
    QTest::newRow("high bytes") << QByteArray("\x80\xFF\x21\x7E") << true << "##!~";
    // A failed read must leave the caller's structure as it was.
    QTest::newRow("3 bytes") << QByteArray("MZ\x90") << false << "unchanged";
}

void TestPeFile::readFirst4Bytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    QFETCH(QString, bitsStr);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Starts away from the beginning: the function has to read from offset 0 and put the position
    // back to 2, also when it fails.
    QVERIFY(buffer.seek(2));
    TBitsInfo info;
    info.BitsStr = QStringLiteral("unchanged");
    QCOMPARE(ReadFirst4Bytes(&buffer, info, u'#'), result);
    QCOMPARE(info.BitsStr, bitsStr);
    QCOMPARE(buffer.pos(), 2);
    if (result)
        QCOMPARE(info.B4, quint8(bytes[3]));
    // A null device is reported as a failed read.
    QVERIFY(!ReadFirst4Bytes(nullptr, info, u'#'));
}

// Needs no GUI application. The moc file included after it is required because the class with
// Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestPeFile)
#include "tst_pefile.moc"
