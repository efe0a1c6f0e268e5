/*
 * Builds small ELF and PE images in memory from a spec, writing just the header fields at their
 * format offsets through a ByteImage that zero-fills every gap. Spec values go in unchecked, so a
 * test can describe inconsistent headers as easily as valid ones. The PE offset helpers are used
 * by the builder itself, so expected and written offsets agree.
 */
#include "executablefixtures.h"



QByteArray BuildElfImage(const ElfImageSpec &spec)
{
    const bool wide = spec.bits == 64;
    const qsizetype headerSize = wide ? 64 : 52;
    const quint16 programEntrySize = spec.programEntrySize ? spec.programEntrySize : quint16(wide ? 56 : 32);
    const quint16 sectionEntrySize = spec.sectionEntrySize ? spec.sectionEntrySize : quint16(wide ? 64 : 40);
    const quint64 programTable = spec.programTableOffset.value_or(quint64(headerSize));

    ByteImage image(spec.bigEndian);
    // The literal is split because a hex escape would otherwise swallow the E as another digit.
    image.putBytes(0, QByteArrayView("\x7F" "ELF"));
    image.put<quint8>(4, wide ? 2 : 1);
    image.put<quint8>(5, spec.bigEndian ? 2 : 1);
    image.put<quint8>(6, 1);
    image.put<quint16>(16, spec.type);
    image.put<quint16>(18, spec.machine);
    image.put<quint32>(20, 1);
    const qsizetype offsetSize = wide ? 8 : 4;
    if (wide) {
        image.put<quint64>(32, programTable);
        image.put<quint64>(40, spec.sectionTableOffset);
    } else {
        image.put<quint32>(28, quint32(programTable));
        image.put<quint32>(32, quint32(spec.sectionTableOffset));
    }
    // Skips the three address-sized fields and the 4-byte flags: 24 + 24 + 4 = 52 for 64-bit, 24 +
    // 12 + 4 = 40 for 32-bit.
    const qsizetype fields = 24 + 3 * offsetSize + 4;
    image.put<quint16>(fields, quint16(headerSize));
    image.put<quint16>(fields + 2, programEntrySize);
    image.put<quint16>(fields + 4, spec.programHeaders);
    image.put<quint16>(fields + 6, sectionEntrySize);
    image.put<quint16>(fields + 8, spec.sections);

    if (spec.size < 0) {
        image.reserve(headerSize);
        // With an explicit table offset the image ends after the header, so the table may point
        // beyond the data.
        if (!spec.programTableOffset)
            image.reserve(headerSize + qsizetype(spec.programHeaders) * programEntrySize);
        return image.bytes();
    }
    // Growing and then truncating gives exactly the requested size, even one that cuts into the
    // header.
    image.reserve(spec.size);
    image.bytes().truncate(spec.size);
    return image.bytes();
}

qint64 PeOptionalHeaderSize(quint16 magic)
{
    return magic == 0x10B ? 224 : 240;
}

qint64 PeSectionTableOffset(const PeLayout &layout)
{
    // The signature takes 4 bytes and the file header 20, so the default PE32 layout gives 128 +
    // 24 + 224 = 376.
    return layout.lfanew + 24 + PeOptionalHeaderSize(layout.magic);
}

QByteArray BuildPeImage(const PeLayout &layout)
{
    ByteImage image;
    if (layout.mzMark)
        image.putBytes(0, "MZ");
    image.put<quint16>(2, 0x0090);
    image.put<qint32>(60, layout.lfanew);
    const qint64 pe = layout.lfanew;
    image.putBytes(pe, layout.signature);
    // An explicit count changes only this header field; the table still gets one row per name.
    const int sections = layout.numberOfSections >= 0 ? layout.numberOfSections : int(layout.sectionNames.size());
    image.put<quint16>(pe + 4, layout.machine);
    image.put<quint16>(pe + 6, quint16(sections));
    image.put<quint16>(pe + 20, quint16(PeOptionalHeaderSize(layout.magic)));
    image.put<quint16>(pe + 22, layout.characteristics);

    const qint64 opt = pe + 24;
    const bool pe32 = layout.magic == 0x10B;
    image.put<quint16>(opt, layout.magic);
    image.put<quint32>(opt + 16, 0x1234);
    if (pe32)
        image.put<quint32>(opt + 28, 0x00400000);
    else
        image.put<quint64>(opt + 24, Q_UINT64_C(0x0000000140000000));
    image.put<quint32>(opt + 64, 0xC0FFEE);
    if (pe32)
        image.put<quint32>(opt + 72, 0x100000);
    else
        image.put<quint64>(opt + 72, Q_UINT64_C(0x0000000200000000));
    // Sixteen 8-byte directories end the optional header: 96 + 128 = 224, or 112 + 128 = 240.
    const qint64 directories = opt + (pe32 ? 96 : 112);
    image.put<quint32>(directories + 8, 0x2000);
    image.put<quint32>(directories + 12, 0x50);
    image.put<quint32>(directories + 15 * 8, 0xF000);
    image.put<quint32>(directories + 15 * 8 + 4, 0x10);

    const qint64 table = PeSectionTableOffset(layout);
    image.reserve(table);
    for (qsizetype i = 0; i < layout.sectionNames.size(); ++i) {
        // A longer name would run into the next field of the 40-byte row.
        image.putBytes(table + i * 40, layout.sectionNames[i].left(8));
        image.put<quint32>(table + i * 40 + 20, layout.rawDataPointers.value(i));
    }
    image.reserve(table + layout.sectionNames.size() * 40);
    // This only grows the image; a smaller minimum cuts nothing.
    image.reserve(layout.minimumSize);
    return image.bytes();
}

QByteArray BuildPeImage(int bits, bool library)
{
    const bool wide = bits == 64;
    PeLayout layout;
    layout.machine = wide ? 0x8664 : 0x014C;
    layout.characteristics = library ? 0x2102 : 0x0102;
    layout.magic = wide ? 0x20B : 0x10B;
    layout.sectionNames = {".text"};
    return BuildPeImage(layout);
}

QByteArray PatchedByte(QByteArray bytes, qsizetype offset, quint8 value)
{
    // The offset must lie inside the array, which is the caller's to ensure.
    bytes[offset] = char(value);
    return bytes;
}
