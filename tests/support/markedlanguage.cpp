/*
 * Writes the built-in texts to the file first, then reads them back key by key and stores each
 * again with LanguageMark in front.
 */
#include "tests/support/markedlanguage.h"

#include "base/meminifile.h"
#include "core/appstrings.h"

void WriteMarkedLanguageFile(const QString &fileName)
{
    WriteLanguageFile(TAppStrings(), QStringLiteral("Marked"), fileName);
    TVypMemIniFile ini(fileName, TTextEncoding::Utf8);
    ini.WriteString(LangInfoSection, LangNameInEnglishKey, QStringLiteral("Marked"));
    for (const TLangFileKey &key : LanguageFileKeys())
        ini.WriteString(key.Section, key.Key, LanguageMark + ini.ReadString(key.Section, key.Key, QString()));
    ini.UpdateFile();
}
