#pragma once

#include "base/files.h"
#include "base/tdatetime.h"

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class QFileInfo;
class QIODevice;

// The executable headers as the PE/COFF layout defines them, little-endian on disk.
// They are filled field by field from the file's bytes.

// The 64-byte DOS header; only e_lfanew (offset 60) is used.
struct TImageDosHeader
{
    quint16 e_magic = 0;
    quint16 e_cblp = 0;
    quint16 e_cp = 0;
    quint16 e_crlc = 0;
    quint16 e_cparhdr = 0;
    quint16 e_minalloc = 0;
    quint16 e_maxalloc = 0;
    quint16 e_ss = 0;
    quint16 e_sp = 0;
    quint16 e_csum = 0;
    quint16 e_ip = 0;
    quint16 e_cs = 0;
    quint16 e_lfarlc = 0;
    quint16 e_ovno = 0;
    std::array<quint16, 4> e_res{};
    quint16 e_oemid = 0;
    quint16 e_oeminfo = 0;
    std::array<quint16, 10> e_res2{};
    qint32 e_lfanew = 0;
};

// The 20-byte file header that follows the "PE\0\0" signature.
struct TImageFileHeader
{
    quint16 Machine = 0;
    quint16 NumberOfSections = 0;
    quint32 TimeDateStamp = 0;
    quint32 PointerToSymbolTable = 0;
    quint32 NumberOfSymbols = 0;
    quint16 SizeOfOptionalHeader = 0;
    quint16 Characteristics = 0;
};

// One entry of the optional header's data directory.
struct TImageDataDirectory
{
    quint32 VirtualAddress = 0;
    quint32 Size = 0;
};

inline constexpr int ImageNumberOfDirectoryEntries = 16;
using TImageDataDirectories = std::array<TImageDataDirectory, ImageNumberOfDirectoryEntries>;

// The 224-byte optional header of a PE32 file.
struct TImageOptionalHeader32
{
    quint16 Magic = 0;
    quint8 MajorLinkerVersion = 0;
    quint8 MinorLinkerVersion = 0;
    quint32 SizeOfCode = 0;
    quint32 SizeOfInitializedData = 0;
    quint32 SizeOfUninitializedData = 0;
    quint32 AddressOfEntryPoint = 0;
    quint32 BaseOfCode = 0;
    quint32 BaseOfData = 0;
    quint32 ImageBase = 0;
    quint32 SectionAlignment = 0;
    quint32 FileAlignment = 0;
    quint16 MajorOperatingSystemVersion = 0;
    quint16 MinorOperatingSystemVersion = 0;
    quint16 MajorImageVersion = 0;
    quint16 MinorImageVersion = 0;
    quint16 MajorSubsystemVersion = 0;
    quint16 MinorSubsystemVersion = 0;
    quint32 Win32VersionValue = 0;
    quint32 SizeOfImage = 0;
    quint32 SizeOfHeaders = 0;
    quint32 CheckSum = 0;
    quint16 Subsystem = 0;
    quint16 DllCharacteristics = 0;
    quint32 SizeOfStackReserve = 0;
    quint32 SizeOfStackCommit = 0;
    quint32 SizeOfHeapReserve = 0;
    quint32 SizeOfHeapCommit = 0;
    quint32 LoaderFlags = 0;
    quint32 NumberOfRvaAndSizes = 0;
    TImageDataDirectories DataDirectory{};
};

// The 240-byte optional header of a PE32+ file.
struct TImageOptionalHeader64
{
    quint16 Magic = 0;
    quint8 MajorLinkerVersion = 0;
    quint8 MinorLinkerVersion = 0;
    quint32 SizeOfCode = 0;
    quint32 SizeOfInitializedData = 0;
    quint32 SizeOfUninitializedData = 0;
    quint32 AddressOfEntryPoint = 0;
    quint32 BaseOfCode = 0;
    quint64 ImageBase = 0;
    quint32 SectionAlignment = 0;
    quint32 FileAlignment = 0;
    quint16 MajorOperatingSystemVersion = 0;
    quint16 MinorOperatingSystemVersion = 0;
    quint16 MajorImageVersion = 0;
    quint16 MinorImageVersion = 0;
    quint16 MajorSubsystemVersion = 0;
    quint16 MinorSubsystemVersion = 0;
    quint32 Win32VersionValue = 0;
    quint32 SizeOfImage = 0;
    quint32 SizeOfHeaders = 0;
    quint32 CheckSum = 0;
    quint16 Subsystem = 0;
    quint16 DllCharacteristics = 0;
    quint64 SizeOfStackReserve = 0;
    quint64 SizeOfStackCommit = 0;
    quint64 SizeOfHeapReserve = 0;
    quint64 SizeOfHeapCommit = 0;
    quint32 LoaderFlags = 0;
    quint32 NumberOfRvaAndSizes = 0;
    TImageDataDirectories DataDirectory{};
};

// One 40-byte entry of the section table.
struct TImageSectionHeader
{
    std::array<quint8, 8> Name{};
    quint32 VirtualSize = 0;
    quint32 VirtualAddress = 0;
    quint32 SizeOfRawData = 0;
    quint32 PointerToRawData = 0;
    quint32 PointerToRelocations = 0;
    quint32 PointerToLinenumbers = 0;
    quint16 NumberOfRelocations = 0;
    quint16 NumberOfLinenumbers = 0;
    quint32 Characteristics = 0;
};

// The 32-byte header a UPX-packed file carries.
struct TUpxHeader
{
    std::array<char, 4> UpxMagic{};
    quint8 Compressor = 0;
    quint8 Format = 0;
    quint8 Method = 0;
    quint8 Level = 0;
    quint32 u_len = 0;
    quint32 c_len = 0;
    quint32 u_adler = 0;
    quint32 c_adler = 0;
    quint32 UncompressedFileSize = 0;
    quint8 Filter1 = 0;
    quint8 Filter2 = 0;
    quint8 n_mru = 0;
    quint8 header_cheksum = 0;
};

// The 37 bytes of a packed PE file: the packer's version text (NUL-padded) and its header.
struct TPeUpxHeader
{
    std::array<char, 5> UpxVersion{};
    TUpxHeader Header;
};

inline constexpr qint64 PeUpxHeaderSize = 37;

// A file's first four bytes, and the same as text with every byte outside 33..126 replaced.
struct TBitsInfo
{
    quint8 B1 = 0;
    quint8 B2 = 0;
    quint8 B3 = 0;
    quint8 B4 = 0;
    QString BitsStr;
};

// One record of the machine table: the header constant's name, its code and the text shown.
struct TMachineTypeRec
{
    const char *Name;
    quint16 Code;
    const char *Description;
};

// Machine codes of the file header, searched from the top (the first match wins).
extern const std::array<TMachineTypeRec, 36> MachineTable;

// The description of the first table record with that code; empty when none matches.
[[nodiscard]] QString GetMachineTypeStr(quint16 machine);

// True when the magic is "UPX!" and both the format and the method are known ones.
[[nodiscard]] bool CheckUpxHeader(const TUpxHeader &header);
// True for 1..36, 127 and 129..138.
[[nodiscard]] bool IsValidUpxFormat(quint8 format);
// True for 2..15.
[[nodiscard]] bool IsValidUpxMethod(quint8 method);

// The 0-based index of the first occurrence of pattern that lies wholly within buffer[0..lastIndex],
// or -1. An empty pattern, a negative lastIndex or no match give -1; a lastIndex past the end of
// buffer counts as its last byte.
[[nodiscard]] qsizetype FindBytesInBuffer(QByteArrayView buffer, qsizetype lastIndex, QByteArrayView pattern);

// Reads the first four bytes of stream into info and puts the stream back where it was; BitsStr
// gets replacement for every byte outside 33..126. False, with info untouched, for a null,
// sequential or unreadable stream or one shorter than 4 bytes.
bool ReadFirst4Bytes(QIODevice *stream, TBitsInfo &info, QChar replacement);

// What kind of executable a file is: a 16-bit NE file (linker 5.10), a PE32 or PE32+ file with its
// headers and section table, and whether it carries the marks of the UPX packer.
// Every offset in the file is checked against its size, so any file can be read safely.
class TPeFile
{
public:
    static constexpr qint64 DefaultMaxMemoryStreamSize = 104857600;

    [[nodiscard]] QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    // Files up to this size are read whole into memory, larger ones through a file stream.
    [[nodiscard]] qint64 MaxMemoryStreamSize() const { return m_maxMemoryStreamSize; }
    void SetMaxMemoryStreamSize(qint64 size) { m_maxMemoryStreamSize = size; }

    // Clears every result, then reads FileName. A missing file, a folder or a file in another
    // format leaves IsValidPeFile false and raises nothing; a file that exists but cannot be
    // opened or loaded raises EFOpenError.
    void ReadFileInfo();

    // True only while ReadFileInfo has the file open.
    [[nodiscard]] bool IsFileLoaded() const { return m_isFileLoaded; }
    // The PE headers were read, and the section table as far as the file holds it.
    [[nodiscard]] bool IsValidPeFile() const { return m_info.isValidPeFile; }
    // 16 for NE, 32 for PE32, 64 for PE32+, 0 otherwise. Set as soon as the format is known,
    // so a truncated file can have Bits without being a valid PE file.
    [[nodiscard]] int Bits() const { return m_info.bits; }
    [[nodiscard]] bool Is16bit() const { return m_info.bits == 16; }
    [[nodiscard]] bool Is32bit() const { return m_info.bits == 32; }
    [[nodiscard]] bool Is64bit() const { return m_info.bits == 64; }
    [[nodiscard]] qint64 FileSize() const { return m_info.fileSize; }
    // Local times; NoDateTime when unknown (a file system without birth times gives no CreationTime).
    [[nodiscard]] TDateTime CreationTime() const { return m_info.creationTime; }
    [[nodiscard]] TDateTime LastWriteTime() const { return m_info.lastWriteTime; }
    [[nodiscard]] TDateTime LastAccessTime() const { return m_info.lastAccessTime; }
    [[nodiscard]] const TFileAttributesRec &Attributes() const { return m_info.attributes; }
    [[nodiscard]] const TBitsInfo &FirstFile4Bits() const { return m_info.firstFile4Bits; }
    [[nodiscard]] const TImageDosHeader &DosHeader() const { return m_info.dosHeader; }
    [[nodiscard]] quint32 PeSignature() const { return m_info.peSignature; }
    [[nodiscard]] const TImageFileHeader &FileHeader() const { return m_info.fileHeader; }
    [[nodiscard]] const TImageOptionalHeader32 &OptionalHeader32() const { return m_info.optionalHeader32; }
    [[nodiscard]] const TImageOptionalHeader64 &OptionalHeader64() const { return m_info.optionalHeader64; }
    // "PE32", "PE32+" or empty.
    [[nodiscard]] QString OptionalHeaderMagicStr() const { return m_info.optionalHeaderMagicStr; }
    // File offsets; -1 when unknown. The signature's is the DOS header's pointer as read, even when
    // it points outside the file.
    [[nodiscard]] qint64 Offset_PeSignature() const { return m_info.offsetPeSignature; }
    [[nodiscard]] qint64 Offset_FileHeader() const { return m_info.offsetFileHeader; }
    [[nodiscard]] qint64 Offset_PeHeader() const { return m_info.offsetPeHeader; }
    [[nodiscard]] qint64 Offset_SectionsTable() const { return m_info.offsetSectionsTable; }
    [[nodiscard]] quint64 ImageBase() const { return m_info.imageBase; }
    [[nodiscard]] quint32 AddressOfEntryPoint() const { return m_info.addressOfEntryPoint; }
    [[nodiscard]] const TImageDataDirectories &DataDirectory() const { return m_info.dataDirectory; }
    // 16 when IsValidPeFile, else -1.
    [[nodiscard]] int DataDirectoryCount() const { return m_info.dataDirectoryCount; }
    [[nodiscard]] const QList<TImageSectionHeader> &Sections() const { return m_info.sections; }
    // One name per section, trimmed of blanks and control characters.
    [[nodiscard]] const QStringList &SectionNames() const { return m_info.sectionNames; }
    [[nodiscard]] int SectionCount() const { return int(m_info.sections.size()); }
    [[nodiscard]] bool IsPackedByUpx() const { return m_info.isPackedByUpx; }
    [[nodiscard]] bool IsValidUpxHeader() const { return m_info.isValidUpxHeader; }
    [[nodiscard]] const TPeUpxHeader &UpxHeader() const { return m_info.upxHeader; }
    [[nodiscard]] QString UpxVersion() const { return m_info.upxVersion; }
    // Where UpxHeader was read; -1 when none.
    [[nodiscard]] qint64 Offset_UpxHeader() const { return m_info.offsetUpxHeader; }
    // Such as "Executable / Win PE32 / Intel 386 or later processors and compatible processors",
    // "Win16 NE", or empty.
    [[nodiscard]] QString InfoStr() const { return m_info.infoStr; }

private:
    class Reader;

    void readFileStatus();
    void readFrom(Reader &reader);
    bool readPeHeaders(Reader &reader);
    bool readOptionalHeader(Reader &reader, quint16 magic);
    template <typename Header>
    bool readOptionalHeaderAs(Reader &reader, qint64 size, Header &header);
    void readSections(Reader &reader);
    void detectUpx(Reader &reader);
    bool readUpxHeaderAt(Reader &reader, qint64 offset);
    void findUpxVersionText(Reader &reader);
    [[nodiscard]] QString composeInfoStr() const;

    QString m_fileName;
    qint64 m_maxMemoryStreamSize = DefaultMaxMemoryStreamSize;
    bool m_isFileLoaded = false;

    // Everything a read finds; cleared as a whole before each read.
    struct Info
    {
        bool isValidPeFile = false;
        int bits = 0;
        qint64 fileSize = 0;
        TDateTime creationTime = NoDateTime;
        TDateTime lastWriteTime = NoDateTime;
        TDateTime lastAccessTime = NoDateTime;
        TFileAttributesRec attributes;
        TBitsInfo firstFile4Bits;
        TImageDosHeader dosHeader;
        quint32 peSignature = 0;
        TImageFileHeader fileHeader;
        TImageOptionalHeader32 optionalHeader32;
        TImageOptionalHeader64 optionalHeader64;
        QString optionalHeaderMagicStr;
        qint64 offsetPeSignature = -1;
        qint64 offsetFileHeader = -1;
        qint64 offsetPeHeader = -1;
        qint64 offsetSectionsTable = -1;
        quint64 imageBase = 0;
        quint32 addressOfEntryPoint = 0;
        TImageDataDirectories dataDirectory{};
        int dataDirectoryCount = -1;
        QList<TImageSectionHeader> sections;
        QStringList sectionNames;
        bool isPackedByUpx = false;
        bool isValidUpxHeader = false;
        TPeUpxHeader upxHeader;
        QString upxVersion;
        qint64 offsetUpxHeader = -1;
        QString infoStr;
    };
    Info m_info;
};
