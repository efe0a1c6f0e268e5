#include "base/elffile.h"

#include "base/files.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

constexpr QByteArrayView ElfMagic("\x7F" "ELF");
constexpr qint64 Elf32HeaderSize = 52;
constexpr quint8 ElfClass32 = 1;
constexpr quint8 ElfClass64 = 2;
constexpr quint8 ElfDataLsb = 1;
constexpr quint8 ElfDataMsb = 2;
constexpr quint8 ElfCurrentVersion = 1;
// Positions inside the identification bytes.
constexpr qsizetype IdentClass = 4;
constexpr qsizetype IdentData = 5;
constexpr qsizetype IdentVersion = 6;

struct MachineName
{
    quint16 code;
    const char *name;
};

constexpr std::array<MachineName, 10> MachineNames{{
    {3, "x86"},
    {8, "MIPS"},
    {20, "PowerPC"},
    {21, "PowerPC64"},
    {22, "s390"},
    {40, "ARM"},
    {62, "x86-64"},
    {183, "AArch64"},
    {243, "RISC-V"},
    {258, "LoongArch"},
}};

// Fixed-position fields in the header's byte order; the caller has checked that they lie in the bytes.
class FieldReader
{
public:
    FieldReader(QByteArrayView bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    template <typename T>
    [[nodiscard]] T at(qsizetype offset) const
    {
        const char *p = m_bytes.data() + offset;
        return m_bigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
    }

    // A 32-bit file keeps its offsets in 4 bytes, a 64-bit one in 8.
    [[nodiscard]] quint64 offsetAt(qsizetype offset, bool wide) const
    {
        return wide ? at<quint64>(offset) : at<quint32>(offset);
    }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian;
};

// A table of count entries of entrySize bytes at offset lies inside the file; an empty table always does.
bool TableFits(quint64 offset, quint16 count, quint16 entrySize, qint64 fileSize)
{
    if (count == 0)
        return true;
    const auto size = quint64(fileSize);
    return offset <= size && quint64(count) * entrySize <= size - offset;
}

} // namespace

std::optional<TElfHeader> ParseElfHeader(QByteArrayView head, qint64 fileSize)
{
    if (!head.startsWith(ElfMagic) || head.size() <= IdentVersion || fileSize < head.size())
        return std::nullopt;
    const auto elfClass = quint8(head[IdentClass]);
    const auto data = quint8(head[IdentData]);
    if ((elfClass != ElfClass32 && elfClass != ElfClass64) || (data != ElfDataLsb && data != ElfDataMsb)
        || quint8(head[IdentVersion]) != ElfCurrentVersion)
        return std::nullopt;
    const bool wide = elfClass == ElfClass64;
    if (head.size() < (wide ? ElfHeaderMaxSize : Elf32HeaderSize))
        return std::nullopt;

    const FieldReader in(head, data == ElfDataMsb);
    // After e_version (at 20) come e_entry, e_phoff and e_shoff, each 4 or 8 bytes wide, then e_flags,
    // e_ehsize and the table fields of 2 bytes each.
    const qsizetype offsetSize = wide ? 8 : 4;
    const quint64 programTable = in.offsetAt(24 + offsetSize, wide);
    const quint64 sectionTable = in.offsetAt(24 + 2 * offsetSize, wide);
    const qsizetype tableFields = 24 + 3 * offsetSize + 4 + 2;
    if (!TableFits(programTable, in.at<quint16>(tableFields + 2), in.at<quint16>(tableFields), fileSize))
        return std::nullopt;
    // A file with more sections than fit in e_shnum keeps 0 there and the count elsewhere; its table
    // then holds at least the one entry that tells.
    const quint16 sections = in.at<quint16>(tableFields + 6);
    const quint16 sectionEntries = sections == 0 && sectionTable != 0 ? 1 : sections;
    if (!TableFits(sectionTable, sectionEntries, in.at<quint16>(tableFields + 4), fileSize))
        return std::nullopt;

    TElfHeader header;
    header.Bits = wide ? 64 : 32;
    header.BigEndian = data == ElfDataMsb;
    header.Type = in.at<quint16>(16);
    header.Machine = in.at<quint16>(18);
    return header;
}

std::optional<TElfHeader> ReadElfHeader(const QString &fileName)
{
    const auto info = PathInfo(fileName);
    if (!info || !info->RegularFile)
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(ElfHeaderMaxSize);
    return ParseElfHeader(head, file.size());
}

QString GetElfMachineStr(quint16 machine)
{
    const auto found = std::find_if(MachineNames.cbegin(), MachineNames.cend(),
                                    [machine](const MachineName &rec) { return rec.code == machine; });
    return found == MachineNames.cend() ? QString() : QString::fromLatin1(found->name);
}

QString ElfInfoStr(const TElfHeader &header)
{
    QString machine = GetElfMachineStr(header.Machine);
    if (machine.isEmpty())
        machine = QStringLiteral("machine ") + QString::number(header.Machine);
    return QStringLiteral("ELF %1-bit%2 / %3")
        .arg(QString::number(header.Bits), header.BigEndian ? QStringLiteral(" big-endian") : QString(), machine);
}
