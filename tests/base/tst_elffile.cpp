/*
 * Checks the parsing of ELF headers, from bytes in memory and from files on disk, and the text
 * made from a parsed header. Images come from a spec that a row adjusts before it is built, or
 * from a valid image with one byte changed or its end cut off. A parse gives an optional header,
 * and the fields are compared only when a row expects one. The invalid rows aim at size checks:
 * tables that pass the end of the file, and offsets or products that would wrap.
 */
#include "base/elffile.h"
#include "tests/support/executablefixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Reading the identity of ELF files from untrusted bytes, and its one-line description.
class TestElfFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseHeader_data();
    void parseHeader();
    void readHeaderFromFile_data();
    void readHeaderFromFile();
    void infoStr_data();
    void infoStr();
};

namespace {

// Sets only what nearly every row varies; the remaining members keep the defaults of ElfImageSpec,
// which the rows rely on, for example for type 3.
ElfImageSpec Spec(int bits, bool bigEndian, quint16 machine)
{
    ElfImageSpec spec;
    spec.bits = bits;
    spec.bigEndian = bigEndian;
    spec.machine = machine;
    return spec;
}

// The spec is taken by value, so change works on a copy and can't affect another row. As a
// template it accepts a different lambda from each caller.
template <typename Change>
QByteArray Build(ElfImageSpec spec, Change change)
{
    change(spec);
    return BuildElfImage(spec);
}

} // namespace

void TestElfFile::parseHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize"); // -1: the size of bytes
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("machine");

    const QByteArray lsb64 = BuildElfImage(Spec(64, false, 62));
    QTest::newRow("64-bit little-endian") << lsb64 << qint64(-1) << true << 64 << false << 3 << 62;
    QTest::newRow("32-bit little-endian executable")
        << Build(Spec(32, false, 3), [](ElfImageSpec &s) { s.type = 2; }) << qint64(-1) << true << 32 << false << 2
        << 3;
    // Byte-swapped reading shows as wrong numbers: 21 read little-endian would be 0x1500.
    QTest::newRow("64-bit big-endian") << BuildElfImage(Spec(64, true, 21)) << qint64(-1) << true << 64 << true
                                       << 3 << 21;
    // Both bytes of 0x0102 are non-zero and differ, so a swapped read would give 0x0201, or 513,
    // instead of 258.
    QTest::newRow("32-bit big-endian") << BuildElfImage(Spec(32, true, 0x0102)) << qint64(-1) << true << 32 << true
                                       << 3 << 0x0102;
    QTest::newRow("no tables, bare 32-bit header")
        << Build(Spec(32, false, 40), [](ElfImageSpec &s) { s.programHeaders = 0; }) << qint64(-1) << true << 32
        << false << 3 << 40;
    // A 64-bit section entry has 64 bytes, so three of them from 176 end at 368, exactly the file
    // size. The end may equal the size but not exceed it.
    QTest::newRow("section table ends at the end of the file")
        << Build(Spec(64, false, 183), [](ElfImageSpec &s) { s.sectionTableOffset = 176; s.sections = 3; s.size = 368; })
        << qint64(-1) << true << 64 << false << 3 << 183;
    // In ELF, a section count of zero with a non-zero table offset means that the real count is
    // kept in the first section entry. That entry takes 176 to 240 here, and the header must still
    // be accepted.
    QTest::newRow("section count kept elsewhere")
        << Build(Spec(64, false, 62), [](ElfImageSpec &s) { s.sectionTableOffset = 176; s.size = 240; })
        << qint64(-1) << true << 64 << false << 3 << 62;
    // Only the 64 header bytes are passed, with a file size of 1 MiB. Tables must be measured
    // against the file size, since they lie beyond the bytes given.
    QTest::newRow("header taken from a larger file") << lsb64.left(64) << qint64(1 << 20) << true << 64 << false
                                                     << 3 << 62;

    // The zeros after false only fill the remaining columns; the test returns before it reads
    // them.
    auto invalid = [](const char *name, const QByteArray &bytes, qint64 fileSize = -1) {
        QTest::newRow(name) << bytes << fileSize << false << 0 << false << 0 << 0;
    };
    invalid("empty", QByteArray());
    // The literal is split because E is a hex digit: in one piece, the escape would take it in as
    // \x7FE.
    invalid("magic only", QByteArray("\x7F" "ELF"));
    invalid("wrong magic", PatchedByte(lsb64, 3, 'G'));
    invalid("PE file", BuildPeImage(64, false));
    invalid("class 0", PatchedByte(lsb64, 4, 0));
    invalid("class 3", PatchedByte(lsb64, 4, 3));
    invalid("data encoding 0", PatchedByte(lsb64, 5, 0));
    invalid("data encoding 3", PatchedByte(lsb64, 5, 3));
    invalid("identification version 0", PatchedByte(lsb64, 6, 0));
    // 52 bytes are a whole 32-bit header but not a 64-bit one, so the needed length must depend on
    // the class byte.
    invalid("64-bit header cut to 52 bytes", lsb64.left(52), 52);
    invalid("32-bit header cut to 51 bytes", BuildElfImage(Spec(32, false, 3)).left(51), 51);
    invalid("file smaller than the bytes given", lsb64, 10);
    invalid("program table cut short", lsb64.left(lsb64.size() - 1));
    invalid("program table past the end",
            Build(Spec(64, false, 62), [](ElfImageSpec &s) { s.programTableOffset = 4096; s.size = 1024; }));
    // The offset is 2^64 - 9, so offset plus table size wraps: with 100 bytes the sum would be 91
    // and seem to lie inside the file.
    invalid("huge 64-bit program table offset",
            Build(Spec(64, false, 62), [](ElfImageSpec &s) { s.programTableOffset = ~quint64(0) - 8; s.size = 1024; }));
    invalid("huge 32-bit program table offset",
            Build(Spec(32, false, 3), [](ElfImageSpec &s) { s.programTableOffset = 0xFFFFFFF0u; s.size = 1024; }));
    invalid("huge program table size",
            Build(Spec(64, false, 62), [](ElfImageSpec &s) {
                // 0xFFFF * 0xFFFF is 4294836225, which is beyond a signed 32-bit int. Two quint16
                // values are promoted to int, so the product needs a wider type.
                s.programHeaders = 0xFFFF;
                s.programEntrySize = 0xFFFF;
                s.size = 4096;
            }));
    invalid("huge section table offset",
            Build(Spec(64, true, 22), [](ElfImageSpec &s) { s.sectionTableOffset = ~quint64(0); s.sections = 1; }));
    // A 32-bit section entry has 40 bytes, so four from 200 end at 360, past the 300 bytes of the
    // file.
    invalid("section table past the end",
            Build(Spec(32, true, 8), [](ElfImageSpec &s) { s.sectionTableOffset = 200; s.sections = 4; s.size = 300; }));
}

void TestElfFile::parseHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSize);
    QFETCH(bool, valid);

    const auto header = ParseElfHeader(bytes, fileSize < 0 ? bytes.size() : fileSize);
    QCOMPARE(header.has_value(), valid);
    // An invalid row has no header, and dereferencing the empty optional below would be undefined
    // behaviour.
    if (!valid)
        return;
    QTEST(header->Bits, "bits");
    QTEST(header->BigEndian, "bigEndian");
    // QTEST compares with the column of the given name and needs the same type, so the field is
    // converted to the int of the column.
    QTEST(int(header->Type), "type");
    QTEST(int(header->Machine), "machine");
}

void TestElfFile::readHeaderFromFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("bits");

    QTest::newRow("ELF file") << "elf" << true << 32;
    QTest::newRow("text file") << "text" << false << 0;
    QTest::newRow("missing file") << "missing" << false << 0;
    QTest::newRow("folder") << "folder" << false << 0;
    // Opening a FIFO for reading normally waits for a writer, and this test has none, so a reader
    // that opened it would hang the run instead of failing.
    QTest::newRow("FIFO is not read") << "fifo" << false << 0;
#if defined(Q_PROCESSOR_X86_64) && defined(Q_OS_LINUX)
    QTest::newRow("this test program") << "self" << true << int(sizeof(void *) * 8);
#endif
}

void TestElfFile::readHeaderFromFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, valid);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // For "missing" none of the branches below applies, so the name points into a new, empty
    // folder where nothing exists.
    QString fileName = dir.filePath(kind);
    if (kind == u"elf" || kind == u"text") {
        // The file object ends with this block, which flushes and closes it before ReadElfHeader
        // opens the same name.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == u"elf" ? BuildElfImage(Spec(32, true, 20)) : QByteArray("#!/bin/sh\nexit 0\n"));
    } else if (kind == u"folder") {
        fileName = dir.path();
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    } else if (kind == u"self") {
        fileName = QCoreApplication::applicationFilePath();
    }

    const auto header = ReadElfHeader(fileName);
    QCOMPARE(header.has_value(), valid);
    if (valid) {
        QTEST(header->Bits, "bits");
        if (kind == u"self")
            QCOMPARE(ElfInfoStr(*header), sizeof(void *) == 8 ? QStringLiteral("ELF 64-bit / x86-64")
                                                              : QStringLiteral("ELF 32-bit / x86"));
    }
}

void TestElfFile::infoStr_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<int>("machine");
    QTest::addColumn<QString>("expected");

    QTest::newRow("x86-64") << 64 << false << 62 << "ELF 64-bit / x86-64";
    QTest::newRow("x86") << 32 << false << 3 << "ELF 32-bit / x86";
    QTest::newRow("AArch64") << 64 << false << 183 << "ELF 64-bit / AArch64";
    QTest::newRow("RISC-V") << 64 << false << 243 << "ELF 64-bit / RISC-V";
    // 258 doesn't fit in one byte; cut to eight bits it would become 2 and name another machine.
    QTest::newRow("LoongArch (code above 255)") << 64 << false << 258 << "ELF 64-bit / LoongArch";
    QTest::newRow("big-endian PowerPC64") << 64 << true << 21 << "ELF 64-bit big-endian / PowerPC64";
    QTest::newRow("big-endian MIPS") << 32 << true << 8 << "ELF 32-bit big-endian / MIPS";
    QTest::newRow("unknown machine") << 32 << false << 4660 << "ELF 32-bit / machine 4660";
    QTest::newRow("no machine") << 64 << false << 0 << "ELF 64-bit / machine 0";
}

void TestElfFile::infoStr()
{
    QFETCH(int, bits);
    QFETCH(bool, bigEndian);
    QFETCH(int, machine);

    // The header is filled by hand, without any parsing, so these rows check the text alone.
    TElfHeader header;
    header.Bits = bits;
    header.BigEndian = bigEndian;
    header.Machine = quint16(machine);
    QTEST(ElfInfoStr(header), "expected");
    // An unnamed machine gives an empty string here, and the number appears only in the full text.
    // The condition lists the unnamed codes of the table, so a new row with another such code must
    // be added to it.
    QCOMPARE(GetElfMachineStr(quint16(machine)).isEmpty(), machine == 4660 || machine == 0);
}

// This main creates a QCoreApplication, which applicationFilePath needs for the row that reads the
// test program itself.
QTEST_GUILESS_MAIN(TestElfFile)
#include "tst_elffile.moc"
