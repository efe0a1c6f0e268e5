/*
 * Translates between the editor's bytes and the formats of the clipboard and of drags. One table
 * ties each format to its MIME type and display name, and the other functions look formats up
 * there. On the way out, CreateHexMimeData() offers the data both as a private block and as text;
 * on the way in, OfferedHexClipFormats() finds what can be read and ClipFormatBytes() turns the
 * raw data of one format into bytes.
 */
#include "fileinfo/hexeditor/hexclipboard.h"

#include "fileinfo/hexeditor/hexeditor.h"

#include <QMimeData>
#include <QtEndian>

#include <algorithm>

namespace {

// The array also holds a terminating zero; only the four letters go into a block.
constexpr char kMagic[] = "VYXC";
constexpr quint32 kVersion = 65537;
constexpr int kHeaderSize = 12;

} // namespace

const std::vector<HexClipFormatInfo> &HexClipFormats()
{
    // The entries must stand in the order of the enum, because HexClipFormatOf() uses the enum
    // value as an index. The same order decides the priority of the offered formats, so a new
    // format needs the same place in both.
    static const std::vector<HexClipFormatInfo> formats{
        {HexClipFormat::Private, "application/x-vyhexeditor-clipboard", "TVyHexeditorEx Clipboard Format"},
        {HexClipFormat::FileList, "text/uri-list", "File List"},
        {HexClipFormat::Text, "text/plain", "Text"},
        {HexClipFormat::RichText, "text/rtf", "Rich Text Format"},
        {HexClipFormat::UnicodeLE, "text/plain;charset=utf-16le", "Unicode Text"},
        {HexClipFormat::UnicodeBE, "text/plain;charset=utf-16be", "Unicode Text"},
        {HexClipFormat::Bitmap, "image/bmp", "Bitmap Picture"},
        {HexClipFormat::Tiff, "image/tiff", "Tagged Image File Format (TIFF) Picture"},
        {HexClipFormat::Png, "image/png", "image/png"},
        {HexClipFormat::Riff, "audio/x-riff", "RIFF Audio Data"},
        {HexClipFormat::Wave, "audio/wav", "Wave Audio"},
        {HexClipFormat::Html, "text/html", "HTML Format"},
    };
    return formats;
}

const HexClipFormatInfo &HexClipFormatOf(HexClipFormat format)
{
    return HexClipFormats()[static_cast<size_t>(format)];
}

bool IsHexTextFormat(HexClipFormat format)
{
    return format == HexClipFormat::Text;
}

std::vector<HexClipFormat> OfferedHexClipFormats(const QMimeData &mime, bool otherFormats)
{
    std::vector<HexClipFormat> offered;
    for (const HexClipFormatInfo &info : HexClipFormats()) {
        const bool basic = info.format == HexClipFormat::Private || info.format == HexClipFormat::FileList;
        if ((basic || otherFormats) && mime.hasFormat(QString::fromLatin1(info.mimeType)))
            offered.push_back(info.format);
    }
    return offered;
}

// Three bytes of data give a block of 16: 12 of header, 3 of data and the closing zero, which the
// stored count leaves out.
QByteArray EncodePrivateClipBlock(const QByteArray &data)
{
    QByteArray block(kHeaderSize, Qt::Uninitialized);
    std::copy_n(kMagic, 4, block.data());
    qToLittleEndian<quint32>(kVersion, block.data() + 4);
    qToLittleEndian<quint32>(quint32(data.size()), block.data() + 8);
    block += data;
    block += '\0';
    return block;
}

QByteArray DecodePrivateClipBlock(const QByteArray &block)
{
    if (block.size() < kHeaderSize || !block.startsWith(kMagic)
        || qFromLittleEndian<quint32>(block.constData() + 4) != kVersion)
        return {};
    // Widened to 64 bits, so the comparison with the block's size is signed and a huge count
    // cannot turn negative. Bytes after the counted ones, such as the closing zero, are neither
    // required nor returned.
    const qint64 count = qFromLittleEndian<quint32>(block.constData() + 8);
    if (count > block.size() - kHeaderSize)
        return {};
    return block.mid(kHeaderSize, count);
}

QByteArray ClipTextOf(const QByteArray &data, bool asHex, bool swap)
{
    // Hex output covers all of the data, zero bytes included; only plain text stops at the first
    // one.
    if (asHex)
        return TCustomVyHexEditor::BinToHex(data, swap);
    const qsizetype zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

QByteArray ClipFormatBytes(HexClipFormat format, const QByteArray &raw, bool bigEndian)
{
    switch (format) {
    case HexClipFormat::Private:
        return DecodePrivateClipBlock(raw);
    case HexClipFormat::Text:
    case HexClipFormat::RichText:
    case HexClipFormat::Html:
        return ClipTextOf(raw, false, false);
    case HexClipFormat::UnicodeLE:
    case HexClipFormat::UnicodeBE: {
        // The source's byte order in, the editor's out; the text ends at its zero character.
        const bool sourceBig = format == HexClipFormat::UnicodeBE;
        QByteArray bytes;
        bytes.reserve(raw.size());
        // Works on whole pairs, so an odd last byte is dropped.
        for (qsizetype i = 0; i + 1 < raw.size(); i += 2) {
            const char first = raw[i];
            const char second = raw[i + 1];
            if (first == 0 && second == 0)
                break;
            // Bytes change places only when the two orders differ: 41 00 from a little-endian
            // source becomes 00 41 for a big-endian editor.
            const bool swap = sourceBig != bigEndian;
            bytes += swap ? second : first;
            bytes += swap ? first : second;
        }
        return bytes;
    }
    default:
        return raw;
    }
}

// The caller owns the returned object until it hands it to the clipboard or a drag. The private
// block keeps every byte, while the plain text may end early.
QMimeData *CreateHexMimeData(const QByteArray &data, bool asHex, bool swap)
{
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(HexClipFormatOf(HexClipFormat::Private).mimeType),
                  EncodePrivateClipBlock(data));
    mime->setData(QString::fromLatin1(HexClipFormatOf(HexClipFormat::Text).mimeType), ClipTextOf(data, asHex, swap));
    return mime;
}
