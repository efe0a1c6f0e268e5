#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QString>

#include <array>

// How data bytes become shown characters and typed characters become data bytes. The
// characters are those of Windows-1252 ("ANSI"); tkDos8 and tkASCII go through code page 850.
using TVyHTranslationTable = std::array<quint8, 256>;

// The character shown for a data byte, before masking.
[[nodiscard]] quint8 TranslateByteToAnsi(TVyHTranslationKind kind, quint8 byte, char maskChar);
// The data byte of a typed character, before masking; 0 when it cannot be entered.
[[nodiscard]] quint8 TranslateAnsiToByte(TVyHTranslationKind kind, quint8 character);
// Converts count 8-bit characters into data bytes (no masking); source and dest may be the same.
void TranslateBuffer(TVyHTranslationKind kind, const quint8 *source, quint8 *dest, qint64 count);

// The custom translation: text to data and data to text, identity until the program sets them.
[[nodiscard]] TVyHTranslationTable &CustomTranslationToData();
[[nodiscard]] TVyHTranslationTable &CustomTranslationFromData();

// The value of a hexadecimal digit (either case); -1 for any other character.
[[nodiscard]] int HexDigitValue(char16_t c);

// The names of the kinds for user interfaces ("Windows", ...), and their short forms ("WIN", ...).
[[nodiscard]] QString TranslationName(TVyHTranslationKind kind);
[[nodiscard]] QString TranslationShortName(TVyHTranslationKind kind);
