#pragma once

#include <QtGlobal>

// Two fixed single-byte code pages: Windows-1252 (the "ANSI" characters of the Windows design)
// and code page 850 (its "OEM" characters). They show and enter bytes as characters; they are
// not the program's text encoding, which is UTF-8.

[[nodiscard]] char16_t Windows1252ToUnicode(quint8 byte);
[[nodiscard]] char16_t CodePage850ToUnicode(quint8 byte);
// The Windows-1252 byte of a character; -1 when the code page has none (the euro sign is 0x80).
[[nodiscard]] int UnicodeToWindows1252(char32_t codePoint);
// Between the two code pages by character; a character the target lacks becomes '?'.
[[nodiscard]] quint8 Windows1252ToCodePage850(quint8 byte);
[[nodiscard]] quint8 CodePage850ToWindows1252(quint8 byte);
