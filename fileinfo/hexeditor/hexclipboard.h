#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QMimeData;

// The editor's clipboard and drag-and-drop formats, each mapped onto a MIME type in this one
// place. The formats of the other platform that have no counterpart here (palettes, metafiles,
// locales, symbolic-link and interchange data, pen data, the shell's file descriptors and
// contents, the registry editor's hexadecimal data, the drop-effect reports) are left out.
enum class HexClipFormat : quint8 {
    Private,     // the editor's own block with its header
    FileList,    // dropped files
    Text,        // 8-bit text
    RichText,
    UnicodeLE,   // UTF-16 text, either byte order
    UnicodeBE,
    Bitmap,
    Tiff,
    Png,
    Riff,
    Wave,
    Html,
};

struct HexClipFormatInfo
{
    HexClipFormat format;
    const char *mimeType;
    const char *name; // shown in the format chooser
};

// The accepted formats in priority order (the private block and file lists first).
[[nodiscard]] const std::vector<HexClipFormatInfo> &HexClipFormats();
[[nodiscard]] const HexClipFormatInfo &HexClipFormatOf(HexClipFormat format);
// Text formats may be read as hexadecimal digits.
[[nodiscard]] bool IsHexTextFormat(HexClipFormat format);

// The accepted formats that mime offers, in priority order; with otherFormats false only the
// private block and file lists.
[[nodiscard]] std::vector<HexClipFormat> OfferedHexClipFormats(const QMimeData &mime, bool otherFormats);

// The private block: "VYXC", version 65537, the byte count n (all little-endian Cardinals),
// the n bytes, one zero byte.
[[nodiscard]] QByteArray EncodePrivateClipBlock(const QByteArray &data);
// The bytes of a private block; empty unless magic and version match and the block really
// holds the n bytes it claims.
[[nodiscard]] QByteArray DecodePrivateClipBlock(const QByteArray &block);
// Copied text: as hexadecimal digits (upper case, nibbles swapped with swap), or the bytes up to
// the first zero byte.
[[nodiscard]] QByteArray ClipTextOf(const QByteArray &data, bool asHex, bool swap);

// The bytes of a format's data (file lists are read by the editor, not here): text up to its
// first zero byte; UTF-16 text as two bytes per character, little-endian unless bigEndian.
[[nodiscard]] QByteArray ClipFormatBytes(HexClipFormat format, const QByteArray &raw, bool bigEndian);

// The data the editor puts on the clipboard and into drags.
[[nodiscard]] QMimeData *CreateHexMimeData(const QByteArray &data, bool asHex, bool swap);
