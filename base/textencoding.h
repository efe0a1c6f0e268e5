#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The encodings the program reads and writes text files in. The Windows "ANSI" code page is
// UTF-8 without a byte-order mark here.
enum class TTextEncoding {
    Detect,  // reading: from a byte-order mark, else UTF-8; writing: as Ansi
    Ansi,
    Utf8,    // written with the byte-order mark EF BB BF
    Utf16LE, // written with the byte-order mark FF FE
    Utf16BE, // written with the byte-order mark FE FF
};

// The byte-order mark that starts a file written in the encoding (empty for Ansi and Detect).
[[nodiscard]] QByteArray TextPreamble(TTextEncoding encoding);

// The encoding that the byte-order mark at the start of bytes stands for; Detect when there is none.
[[nodiscard]] TTextEncoding EncodingOfMark(const QByteArray &bytes);

// The text of a file's bytes. A byte-order mark (UTF-8, or UTF-16 of either byte order) names the
// encoding whatever the given one, and is skipped; without a mark the UTF-16 encodings read UTF-16
// and everything else is read as UTF-8.
[[nodiscard]] QString DecodeText(const QByteArray &bytes, TTextEncoding encoding);

// The preamble of the encoding followed by the text in it (UTF-8 unless a UTF-16 encoding).
[[nodiscard]] QByteArray EncodeText(const QString &text, TTextEncoding encoding);

// The lines of a text split at CR LF, a lone CR or a lone LF. A final line break ends the last
// line and does not start an empty one.
[[nodiscard]] QStringList SplitTextLines(const QString &text);
