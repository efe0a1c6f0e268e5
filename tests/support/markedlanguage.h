#pragma once

#include <QString>

// What every text of a marked language file begins with: a window that shows a text without it
// did not take that text from the language.
inline const QString LanguageMark = QStringLiteral("ZZ~");

// Writes a complete language file ("Marked" in English and natively) whose every text is the
// built-in English one with LanguageMark in front.
void WriteMarkedLanguageFile(const QString &fileName);
