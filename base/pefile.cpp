/*
 * Parses the headers of Windows executables and recognises files packed with UPX. ReadFileInfo is
 * the entry: it resets the shared m_info, fills in the file status and hands the content to
 * readFrom through a Reader, which works alike on a file and on a memory buffer. Each step then
 * reads at an offset that an earlier one found: DOS header, PE signature, file header, optional
 * header, section table, packer's header. LeCursor turns the bytes into structures, so struct
 * padding and host byte order play no part. A main header that cannot be read ends the parse, and
 * m_info keeps what was found until then.
 */
#include "base/pefile.h"

#include "base/conversion.h"
#include "base/exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <type_traits>

// GetMachineTypeStr returns the first row with a matching code, so the rows need no sorting but
// each code should occur once. The array size must grow with every added row, since surplus rows
// do not compile.
const std::array<TMachineTypeRec, 36> MachineTable = {{
    {"IMAGE_FILE_MACHINE_UNKNOWN", 0x0000, "Unknown machine"},
    {"IMAGE_FILE_MACHINE_I386", 0x014C, "Intel 386 or later processors and compatible processors"},
    {"IMAGE_FILE_MACHINE_I486", 0x014D, "Intel 486"},
    {"IMAGE_FILE_MACHINE_I586", 0x014E, "Intel 586"},
    {"IMAGE_FILE_MACHINE_R3000", 0x0162, "MIPS little endian R3000"},
    {"0x0160", 0x0160, "MIPS big-endian"},
    {"IMAGE_FILE_MACHINE_R4000", 0x0166, "MIPS little endian R4000"},
    {"IMAGE_FILE_MACHINE_R10000", 0x0168, "MIPS little endian R10000"},
    {"IMAGE_FILE_MACHINE_WCEMIPSV2", 0x0169, "MIPS little endian WCE v2"},
    {"IMAGE_FILE_MACHINE_RISCV32", 0x5032, "RISC-V 32-bit address space"},
    {"IMAGE_FILE_MACHINE_RISCV64", 0x5064, "RISC-V 64-bit address space"},
    {"IMAGE_FILE_MACHINE_RISCV128", 0x5128, "RISC-V 128-bit address space"},
    {"IMAGE_FILE_MACHINE_ALPHA", 0x0184, "Alpha_AXP"},
    {"IMAGE_FILE_MACHINE_SH3", 0x01A2, "Hitachi SH3 little endian"},
    {"IMAGE_FILE_MACHINE_SH3DSP", 0x01A3, "Hitachi SH3 DSP"},
    {"IMAGE_FILE_MACHINE_SH3E", 0x01A4, "SH3E little endian"},
    {"IMAGE_FILE_MACHINE_SH4", 0x01A6, "Hitachi SH4 little endian"},
    {"IMAGE_FILE_MACHINE_SH5", 0x01A8, "Hitachi SH5"},
    {"IMAGE_FILE_MACHINE_ARM", 0x01C0, "ARM little endian"},
    {"IMAGE_FILE_MACHINE_ARM64", 0xAA64, "ARM64 little endian"},
    {"IMAGE_FILE_MACHINE_ARMNT", 0x01C4, "ARM Thumb-2 little endian"},
    {"IMAGE_FILE_MACHINE_THUMB", 0x01C2, "ARM or Thumb"},
    {"IMAGE_FILE_MACHINE_AM33", 0x01D3, "Matsushita AM33"},
    {"IMAGE_FILE_MACHINE_POWERPC", 0x01F0, "IBM PowerPC little endian"},
    {"IMAGE_FILE_MACHINE_POWERPCFP", 0x01F1, "IBM PowerPC with floating point support"},
    {"IMAGE_FILE_MACHINE_IA64", 0x0200, "Intel Itanium 64 processor family"},
    {"IMAGE_FILE_MACHINE_MIPS16", 0x0266, "MIPS16"},
    {"IMAGE_FILE_MACHINE_ALPHA64", 0x0284, "ALPHA64"},
    {"IMAGE_FILE_MACHINE_MIPSFPU", 0x0366, "MIPS with FPU"},
    {"IMAGE_FILE_MACHINE_MIPSFPU16", 0x0466, "MIPS16 with FPU"},
    {"IMAGE_FILE_MACHINE_TRICORE", 0x0520, "Infineon"},
    {"IMAGE_FILE_MACHINE_CEF", 0x0CEF, "CEF"},
    {"IMAGE_FILE_MACHINE_EBC", 0x0EBC, "EFI byte code"},
    {"IMAGE_FILE_MACHINE_AMD64", 0x8664, "AMD64 (x64)"},
    {"IMAGE_FILE_MACHINE_M32R", 0x9041, "Mitsubishi M32R little endian"},
    {"IMAGE_FILE_MACHINE_CEE", 0xC0EE, "CEE"},
}};

namespace {

// Sizes as stored in the file, not sizeof of the structures; the parse routines consume exactly
// these byte counts. The optional header sizes include 16 data directories of 8 bytes: 96 + 128 =
// 224 and 112 + 128 = 240.
constexpr qint64 DosHeaderSize = 64;
constexpr qint64 FileHeaderSize = 20;
constexpr qint64 OptionalHeader32Size = 224;
constexpr qint64 OptionalHeader64Size = 240;
constexpr qint64 SectionHeaderSize = 40;
// How far past the section table the packer's marks are looked for.
constexpr qint64 UpxSearchAreaSize = 1024;

// "NE" followed by linker version 5.10, and "PE\0\0".
constexpr quint32 NeSignature = 0x0A05454E;
constexpr quint32 PeSignatureValue = 0x4550;
constexpr quint16 MagicPe32 = 0x10B;
constexpr quint16 MagicPe32Plus = 0x20B;
constexpr quint16 CharacteristicExecutable = 0x0002;
constexpr quint16 CharacteristicDll = 0x2000;

// The views leave out the literals' closing NUL, so they hold 4 and 8 bytes. The comparisons with
// the 4-byte magic field and the offset computed in findUpxVersionText depend on that.
constexpr QByteArrayView UpxMagic("UPX!");
constexpr QByteArrayView UpxIdText("Id: UPX ");

// Takes little-endian values one after the other; past the end it yields zeros, so a short
// buffer can never be read beyond.
class LeCursor
{
public:
    // Keeps only a view, so the bytes must outlive the cursor.
    explicit LeCursor(QByteArrayView bytes) : m_bytes(bytes) {}

    template <typename T>
    T take()
    {
        T value = 0;
        if (m_pos + qsizetype(sizeof(T)) <= m_bytes.size())
            value = qFromLittleEndian<T>(m_bytes.data() + m_pos);
        // The position advances even when nothing was read, so after the first value that does not
        // fit, all later ones are zero too. With 3 bytes, two quint16 takes give the first two
        // bytes and then 0, without using the third byte alone.
        m_pos += qsizetype(sizeof(T));
        return value;
    }

    template <typename T, std::size_t N>
    void takeInto(std::array<T, N> &values)
    {
        // Each element is read as the unsigned type of the same width and cast back, so that
        // character arrays go through the same code as number arrays.
        for (T &value : values)
            value = T(take<std::make_unsigned_t<T>>());
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

TImageDosHeader parseDosHeader(QByteArrayView bytes)
{
    LeCursor in(bytes);
    TImageDosHeader h;
    h.e_magic = in.take<quint16>();
    h.e_cblp = in.take<quint16>();
    h.e_cp = in.take<quint16>();
    h.e_crlc = in.take<quint16>();
    h.e_cparhdr = in.take<quint16>();
    h.e_minalloc = in.take<quint16>();
    h.e_maxalloc = in.take<quint16>();
    h.e_ss = in.take<quint16>();
    h.e_sp = in.take<quint16>();
    h.e_csum = in.take<quint16>();
    h.e_ip = in.take<quint16>();
    h.e_cs = in.take<quint16>();
    h.e_lfarlc = in.take<quint16>();
    h.e_ovno = in.take<quint16>();
    in.takeInto(h.e_res);
    h.e_oemid = in.take<quint16>();
    h.e_oeminfo = in.take<quint16>();
    in.takeInto(h.e_res2);
    // The fields before this one fill 60 bytes, so the order of the takes puts it at offset 60. It
    // is signed; a negative value is refused later by the Reader's range check.
    h.e_lfanew = in.take<qint32>();
    return h;
}

TImageFileHeader parseFileHeader(QByteArrayView bytes)
{
    LeCursor in(bytes);
    TImageFileHeader h;
    h.Machine = in.take<quint16>();
    h.NumberOfSections = in.take<quint16>();
    h.TimeDateStamp = in.take<quint32>();
    h.PointerToSymbolTable = in.take<quint32>();
    h.NumberOfSymbols = in.take<quint32>();
    h.SizeOfOptionalHeader = in.take<quint16>();
    h.Characteristics = in.take<quint16>();
    return h;
}

// Takes the cursor by reference, because the directories start where the caller's last fixed field
// ended.
void takeDataDirectories(LeCursor &in, TImageDataDirectories &directories)
{
    for (TImageDataDirectory &directory : directories) {
        directory.VirtualAddress = in.take<quint32>();
        directory.Size = in.take<quint32>();
    }
}

// The two optional header layouts differ only in the width of a few fields (those of ImageBase's type)
// and in PE32's BaseOfData, so one routine fills both.
template <typename Header>
Header parseOptionalHeader(QByteArrayView bytes)
{
    using Wide = decltype(Header::ImageBase);
    LeCursor in(bytes);
    Header h;
    h.Magic = in.take<quint16>();
    h.MajorLinkerVersion = in.take<quint8>();
    h.MinorLinkerVersion = in.take<quint8>();
    h.SizeOfCode = in.take<quint32>();
    h.SizeOfInitializedData = in.take<quint32>();
    h.SizeOfUninitializedData = in.take<quint32>();
    h.AddressOfEntryPoint = in.take<quint32>();
    h.BaseOfCode = in.take<quint32>();
    // PE32 has 4 bytes here and a 4-byte ImageBase, PE32+ only an 8-byte ImageBase. Either way
    // SectionAlignment starts at offset 32 (24 + 4 + 4 or 24 + 8).
    if constexpr (std::is_same_v<Header, TImageOptionalHeader32>)
        h.BaseOfData = in.take<quint32>();
    h.ImageBase = in.take<Wide>();
    h.SectionAlignment = in.take<quint32>();
    h.FileAlignment = in.take<quint32>();
    h.MajorOperatingSystemVersion = in.take<quint16>();
    h.MinorOperatingSystemVersion = in.take<quint16>();
    h.MajorImageVersion = in.take<quint16>();
    h.MinorImageVersion = in.take<quint16>();
    h.MajorSubsystemVersion = in.take<quint16>();
    h.MinorSubsystemVersion = in.take<quint16>();
    h.Win32VersionValue = in.take<quint32>();
    h.SizeOfImage = in.take<quint32>();
    h.SizeOfHeaders = in.take<quint32>();
    h.CheckSum = in.take<quint32>();
    h.Subsystem = in.take<quint16>();
    h.DllCharacteristics = in.take<quint16>();
    h.SizeOfStackReserve = in.take<Wide>();
    h.SizeOfStackCommit = in.take<Wide>();
    h.SizeOfHeapReserve = in.take<Wide>();
    h.SizeOfHeapCommit = in.take<Wide>();
    h.LoaderFlags = in.take<quint32>();
    h.NumberOfRvaAndSizes = in.take<quint32>();
    takeDataDirectories(in, h.DataDirectory);
    return h;
}

TImageSectionHeader parseSectionHeader(QByteArrayView bytes)
{
    LeCursor in(bytes);
    TImageSectionHeader h;
    in.takeInto(h.Name);
    h.VirtualSize = in.take<quint32>();
    h.VirtualAddress = in.take<quint32>();
    h.SizeOfRawData = in.take<quint32>();
    h.PointerToRawData = in.take<quint32>();
    h.PointerToRelocations = in.take<quint32>();
    h.PointerToLinenumbers = in.take<quint32>();
    h.NumberOfRelocations = in.take<quint16>();
    h.NumberOfLinenumbers = in.take<quint16>();
    h.Characteristics = in.take<quint32>();
    return h;
}

TPeUpxHeader parsePeUpxHeader(QByteArrayView bytes)
{
    LeCursor in(bytes);
    TPeUpxHeader p;
    // The version text takes 5 bytes and the header proper 32, together the 37 bytes that
    // readUpxHeaderAt reads. The magic therefore lies 5 bytes into the record.
    in.takeInto(p.UpxVersion);
    TUpxHeader &h = p.Header;
    in.takeInto(h.UpxMagic);
    h.Compressor = in.take<quint8>();
    h.Format = in.take<quint8>();
    h.Method = in.take<quint8>();
    h.Level = in.take<quint8>();
    h.u_len = in.take<quint32>();
    h.c_len = in.take<quint32>();
    h.u_adler = in.take<quint32>();
    h.c_adler = in.take<quint32>();
    h.UncompressedFileSize = in.take<quint32>();
    h.Filter1 = in.take<quint8>();
    h.Filter2 = in.take<quint8>();
    h.n_mru = in.take<quint8>();
    h.header_cheksum = in.take<quint8>();
    return p;
}

bool isBlankOrControl(QChar c)
{
    // QChar::isSpace does not count NUL as a space, so the category test is what removes the
    // padding of section names.
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// The name bytes as one character each, without blanks and control characters at either end
// (the NUL padding among them).
QString sectionName(const TImageSectionHeader &section)
{
    // The length is passed explicitly because a name that fills all 8 bytes has no closing NUL.
    // Latin-1 maps each byte to one character, so no byte is lost; NULs between other characters
    // stay.
    QString name = QString::fromLatin1(reinterpret_cast<const char *>(section.Name.data()), qsizetype(section.Name.size()));
    while (!name.isEmpty() && isBlankOrControl(name.back()))
        name.chop(1);
    while (!name.isEmpty() && isBlankOrControl(name.front()))
        name.remove(0, 1);
    return name;
}


} // namespace

QString GetMachineTypeStr(quint16 machine)
{
    const auto found = std::find_if(MachineTable.cbegin(), MachineTable.cend(),
                                    [machine](const TMachineTypeRec &rec) { return rec.Code == machine; });
    // A code that is not in the table gives a null string, unlike code 0, which has a row of its
    // own and gives "Unknown machine".
    return found == MachineTable.cend() ? QString() : QString::fromLatin1(found->Description);
}

bool CheckUpxHeader(const TUpxHeader &header)
{
    // Stricter than the test in readUpxHeaderAt, which looks at the magic alone: here the format
    // and method bytes must be in range as well.
    return QByteArrayView(header.UpxMagic.data(), qsizetype(header.UpxMagic.size())) == UpxMagic
        && IsValidUpxFormat(header.Format) && IsValidUpxMethod(header.Method);
}

bool IsValidUpxFormat(quint8 format)
{
    return (format >= 1 && format <= 36) || format == 127 || (format >= 129 && format <= 138);
}

bool IsValidUpxMethod(quint8 method)
{
    return method >= 2 && method <= 15;
}

qsizetype FindBytesInBuffer(QByteArrayView buffer, qsizetype lastIndex, QByteArrayView pattern)
{
    // An empty pattern would otherwise be found at index 0.
    if (pattern.isEmpty() || lastIndex < 0)
        return -1;
    // lastIndex is inclusive and bounds the whole match, not just its start: with lastIndex 1023,
    // a 4-byte pattern is found at 1020 at the latest. A lastIndex beyond the buffer is cut to its
    // end.
    return buffer.first(std::min(lastIndex + 1, buffer.size())).indexOf(pattern);
}

bool ReadFirst4Bytes(QIODevice *stream, TBitsInfo &info, QChar replacement)
{
    // The bytes are fetched by seeking to the start and back, which a sequential device cannot do.
    if (!stream || !stream->isReadable() || stream->isSequential() || stream->size() < 4)
        return false;
    const qint64 position = stream->pos();
    const QByteArray bytes = stream->seek(0) ? stream->read(4) : QByteArray();
    // The caller's position is restored before the result is checked, so a short read leaves the
    // stream where it was too. info is written only after that check and stays untouched on
    // failure.
    stream->seek(position);
    if (bytes.size() != 4)
        return false;
    info.B1 = quint8(bytes[0]);
    info.B2 = quint8(bytes[1]);
    info.B3 = quint8(bytes[2]);
    info.B4 = quint8(bytes[3]);
    info.BitsStr.clear();
    for (const char byte : bytes) {
        const auto code = quint8(byte);
        // Code 32, the space, is replaced too. With "." as replacement, the bytes 4D 5A 90 00 give
        // "MZ..".
        info.BitsStr += (code >= 33 && code <= 126) ? QChar(code) : replacement;
    }
    return true;
}

// Reads byte ranges of the open file, refusing any range that does not lie wholly inside it.
class TPeFile::Reader
{
public:
    // The size is taken once, and later range checks rely on it. The device is held by reference
    // and must outlive the Reader.
    explicit Reader(QIODevice &device) : m_device(device), m_size(device.size()) {}

    [[nodiscard]] QIODevice &device() { return m_device; }

    [[nodiscard]] bool fits(qint64 offset, qint64 count) const
    {
        // Subtracting instead of adding offset and count avoids overflow on large values; the test
        // offset <= m_size before it keeps the difference from going negative. In a 100-byte file,
        // offset 90 fits 10 bytes but not 11, and offset 100 fits a count of 0.
        return offset >= 0 && count >= 0 && offset <= m_size && count <= m_size - offset;
    }

    // False, with bytes empty, unless all count bytes at offset were read.
    bool readAt(qint64 offset, qint64 count, QByteArray &bytes)
    {
        bytes.clear();
        if (!fits(offset, count) || !m_device.seek(offset))
            return false;
        bytes = m_device.read(count);
        return bytes.size() == count;
    }

    // How many whole records of recordSize lie between offset and the end of the file.
    [[nodiscard]] qint64 recordsAvailable(qint64 offset, qint64 recordSize) const
    {
        // The range check with count 0 rejects offsets before the start or past the end. For
        // example, 130 bytes left and 40-byte records give 3.
        return fits(offset, 0) ? (m_size - offset) / recordSize : 0;
    }

private:
    QIODevice &m_device;
    qint64 m_size;
};

void TPeFile::ReadFileInfo()
{
    // Clears the results of an earlier call first, so a return or exception further down cannot
    // leave another file's data behind. readOptionalHeader also relies on bits starting at 0.
    m_info = {};
    const QFileInfo fileInfo(m_fileName);
    // Folders, devices and pipes are no executables (and a pipe would block the read).
    if (m_fileName.isEmpty() || !fileInfo.isFile())
        return;
    readFileStatus();

    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(m_fileName, file.errorString()));
    m_isFileLoaded = true;
    // The flag is true only while the content is being parsed; the guard clears it on each way
    // out, exceptions included.
    const auto unload = qScopeGuard([this] { m_isFileLoaded = false; });

    // A file above the limit is parsed in place with seeks, so that only the needed ranges are
    // held in memory. One of exactly the limit is still loaded whole.
    if (file.size() > m_maxMemoryStreamSize) {
        Reader reader(file);
        readFrom(reader);
        return;
    }
    QByteArray data = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot read file \"%1\". %2").arg(m_fileName, file.errorString()));
    // The content is in data by now, so the file need not stay open during the parse. The buffer
    // works on data itself, which is why data is declared first and outlives it.
    file.close();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Reader reader(buffer);
    readFrom(reader);
}

void TPeFile::readFileStatus()
{
    TFileInfoRec rec;
    if (!GetFileInfoRec(rec, m_fileName)) {
        // Without the full record only the size is filled in; attributes and times keep the values
        // of the reset in ReadFileInfo.
        m_info.fileSize = GetFileSizeInt64(m_fileName);
        return;
    }
    m_info.attributes = rec.Attributes;
    m_info.fileSize = rec.Size;
    m_info.creationTime = rec.CreationTime;
    m_info.lastWriteTime = rec.LastWriteTime;
    m_info.lastAccessTime = rec.LastAccessTime;
}

void TPeFile::readFrom(Reader &reader)
{
    // The result is not needed: for a file shorter than 4 bytes the field keeps its reset value,
    // and the header read below then fails.
    ReadFirst4Bytes(&reader.device(), m_info.firstFile4Bits, u'.');
    if (!readPeHeaders(reader))
        return;
    m_info.infoStr = composeInfoStr();
    // The order matters: the section table's offset comes from readPeHeaders, and detectUpx needs
    // the sections and their names. A short or empty section table does not stop the file from
    // counting as a valid PE file.
    readSections(reader);
    m_info.isValidPeFile = true;
    m_info.dataDirectoryCount = ImageNumberOfDirectoryEntries;
    detectUpx(reader);
}

// True when the signature, the file header and the optional header were read.
bool TPeFile::readPeHeaders(Reader &reader)
{
    QByteArray bytes;
    if (!reader.readAt(0, DosHeaderSize, bytes))
        return false;
    m_info.dosHeader = parseDosHeader(bytes);
    // With e_lfanew 128, the signature is at 128, the file header at 132 and the optional header
    // at 152.
    m_info.offsetPeSignature = m_info.dosHeader.e_lfanew;

    if (!reader.readAt(m_info.offsetPeSignature, 4, bytes))
        return false;
    m_info.peSignature = qFromLittleEndian<quint32>(bytes.constData());
    if (m_info.peSignature == NeSignature) {
        // An NE file is reported through bits and infoStr but returns false, so readFrom neither
        // overwrites the text nor marks the file as a PE file.
        m_info.bits = 16;
        m_info.infoStr = QStringLiteral("Win16 NE");
        return false;
    }
    if (m_info.peSignature != PeSignatureValue)
        return false;

    m_info.offsetFileHeader = m_info.offsetPeSignature + 4;
    m_info.offsetPeHeader = m_info.offsetFileHeader + FileHeaderSize;
    if (!reader.readAt(m_info.offsetFileHeader, FileHeaderSize, bytes))
        return false;
    m_info.fileHeader = parseFileHeader(bytes);

    // Only the magic is read at first, since it decides which layout and size to read from this
    // same offset.
    if (!reader.readAt(m_info.offsetPeHeader, 2, bytes))
        return false;
    return readOptionalHeader(reader, qFromLittleEndian<quint16>(bytes.constData()));
}

template <typename Header>
bool TPeFile::readOptionalHeaderAs(Reader &reader, qint64 size, Header &header)
{
    QByteArray bytes;
    if (!reader.readAt(m_info.offsetPeHeader, size, bytes))
        return false;
    header = parseOptionalHeader<Header>(bytes);
    // With the optional header at 152, the section table is placed at 376 for PE32 and at 392 for
    // PE32+. The fields copied below spare callers from asking which of the two headers was
    // filled.
    m_info.offsetSectionsTable = m_info.offsetPeHeader + size;
    m_info.imageBase = header.ImageBase;
    m_info.addressOfEntryPoint = header.AddressOfEntryPoint;
    m_info.dataDirectory = header.DataDirectory;
    return true;
}

// An unknown magic is read with the PE32+ layout and leaves Bits at 0.
bool TPeFile::readOptionalHeader(Reader &reader, quint16 magic)
{
    if (magic == MagicPe32) {
        m_info.optionalHeaderMagicStr = QStringLiteral("PE32");
        m_info.bits = 32;
    } else if (magic == MagicPe32Plus) {
        m_info.optionalHeaderMagicStr = QStringLiteral("PE32+");
        m_info.bits = 64;
    }

    // Tests bits rather than the magic, which works because bits is 0 on entry: ReadFileInfo reset
    // it, and an NE file never gets here.
    if (m_info.bits == 32)
        return readOptionalHeaderAs(reader, OptionalHeader32Size, m_info.optionalHeader32);
    return readOptionalHeaderAs(reader, OptionalHeader64Size, m_info.optionalHeader64);
}

// Reads the section headers that lie wholly inside the file; a table cut short keeps those before the cut.
void TPeFile::readSections(Reader &reader)
{
    // The stated count is 16 bits wide, so the table read below stays under 3 MB whatever the file
    // claims. If it states 5 sections but only 130 bytes remain, 3 are read.
    const qint64 count = std::min<qint64>(m_info.fileHeader.NumberOfSections,
                                          reader.recordsAvailable(m_info.offsetSectionsTable, SectionHeaderSize));
    QByteArray table;
    if (!reader.readAt(m_info.offsetSectionsTable, count * SectionHeaderSize, table))
        return;
    m_info.sections.reserve(count);
    m_info.sectionNames.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const TImageSectionHeader section =
            parseSectionHeader(QByteArrayView(table).sliced(i * SectionHeaderSize, SectionHeaderSize));
        // Both lists grow together, so an index means the same section in each; detectUpx pairs
        // names[1] with sections[1].
        m_info.sections.append(section);
        m_info.sectionNames.append(sectionName(section));
    }
}

QString TPeFile::composeInfoStr() const
{
    QString info;
    // The DLL flag is tested first because a DLL usually carries the executable flag too: 0x2002
    // gives "Library". A complete text reads like "Executable / Win PE32+ / AMD64 (x64)".
    if (m_info.fileHeader.Characteristics & CharacteristicDll)
        info = QStringLiteral("Library");
    else if (m_info.fileHeader.Characteristics & CharacteristicExecutable)
        info = QStringLiteral("Executable");
    if (!m_info.optionalHeaderMagicStr.isEmpty())
        info += QStringLiteral(" / Win ") + m_info.optionalHeaderMagicStr;
    if (!info.isEmpty())
        info += QStringLiteral(" / ") + GetMachineTypeStr(m_info.fileHeader.Machine);
    return info;
}

// The packer names its first two sections UPX0 and UPX1 and puts its header just before the
// second one's data, or somewhere after the section table.
void TPeFile::detectUpx(Reader &reader)
{
    const QStringList &names = m_info.sectionNames;
    // Three sections are the least accepted, which also makes the accesses to entries 0 and 1
    // valid.
    if (names.size() <= 2 || !names[0].startsWith(u"UPX") || !names[1].startsWith(u"UPX"))
        return;
    // With raw data at 1024, the header is expected at 987. The pointer is widened to a signed
    // type first, so a value below 37 gives a negative offset, which readAt refuses.
    bool found = readUpxHeaderAt(reader, qint64(m_info.sections[1].PointerToRawData) - PeUpxHeaderSize);
    QByteArray area;
    // The area is counted from the start of the section table, so it covers the section headers as
    // well. It must lie wholly inside the file, or this second search is skipped.
    if (!found && reader.readAt(m_info.offsetSectionsTable, UpxSearchAreaSize, area)) {
        const qsizetype hit = FindBytesInBuffer(area, UpxSearchAreaSize - 1, UpxMagic);
        // Steps back from the magic over the 5 version bytes: with the table at 376 and a hit at
        // 600, the record starts at 971. Only the first hit is tried.
        if (hit >= 0)
            found = readUpxHeaderAt(reader, m_info.offsetSectionsTable + hit - 5);
    }
    if (found && !IsValidFloatStr(m_info.upxVersion, false))
        findUpxVersionText(reader);
}

// Takes the 37 bytes at offset as the packer's header when they lie inside the file and carry its magic.
bool TPeFile::readUpxHeaderAt(Reader &reader, qint64 offset)
{
    QByteArray bytes;
    if (!reader.readAt(offset, PeUpxHeaderSize, bytes))
        return false;
    const TPeUpxHeader header = parsePeUpxHeader(bytes);
    // Nothing is stored before the magic matches, so a failed try at the first place leaves no
    // trace when the second is searched.
    if (QByteArrayView(header.Header.UpxMagic.data(), qsizetype(header.Header.UpxMagic.size())) != UpxMagic)
        return false;
    m_info.upxHeader = header;
    m_info.offsetUpxHeader = offset;
    m_info.isPackedByUpx = true;
    const QByteArrayView version(header.UpxVersion.data(), qsizetype(header.UpxVersion.size()));
    const qsizetype end = version.indexOf('\0');
    // The version ends at its first NUL, so "3.96" and a NUL give "3.96"; without a NUL all 5
    // bytes are taken.
    m_info.upxVersion = QString::fromLatin1(end < 0 ? version : version.first(end));
    // Kept apart from isPackedByUpx: a header with the right magic but a format or method out of
    // range still counts as packed, only not as valid.
    m_info.isValidUpxHeader = CheckUpxHeader(header.Header);
    return true;
}

// The packer's "Id: UPX " text after the section table carries its version in the next 4 bytes.
void TPeFile::findUpxVersionText(Reader &reader)
{
    QByteArray bytes;
    if (!reader.readAt(m_info.offsetSectionsTable, UpxSearchAreaSize, bytes))
        return;
    const qsizetype hit = FindBytesInBuffer(bytes, UpxSearchAreaSize - 1, UpxIdText);
    // With the table at 376 and the text found at 100, the version is read from 376 + 100 + 8 =
    // 484. If the text is missing or the file ends too soon, upxVersion keeps what the header
    // gave.
    if (hit >= 0 && reader.readAt(m_info.offsetSectionsTable + hit + UpxIdText.size(), 4, bytes))
        m_info.upxVersion = QString::fromLatin1(bytes);
}
