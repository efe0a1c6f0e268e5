/*
 * Finds the language file for this start and loads its texts. InitLang first rebuilds the global
 * LangIniList from the language folder, then takes the file name from the saved settings or, on a
 * first run, from the system's language. The folder and the settings file name in params must
 * therefore be filled in before the call.
 */
#include "app/settings/languages.h"

#include "base/exceptions.h"
#include "base/meminifile.h"
#include "core/appstrings.h"
#include "core/langfiles.h"
#include "core/types.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

QString StartupLanguageFileName(QLocale::Language language)
{
    // Only the language is compared, not the script or country, so a Traditional Chinese system
    // gets Chinese_Simplified.ini as well. Names stand here without their ending, which is added
    // on a match.
    static const std::pair<QLocale::Language, const char *> files[]{
        {QLocale::Arabic, "Arabic"},         {QLocale::Bulgarian, "Bulgarian"},
        {QLocale::Chinese, "Chinese_Simplified"}, {QLocale::Czech, "Czech"},
        {QLocale::Danish, "Danish"},         {QLocale::German, "German"},
        {QLocale::Greek, "Greek"},           {QLocale::Spanish, "Spanish"},
        {QLocale::Finnish, "Finnish"},       {QLocale::French, "French"},
        {QLocale::Hebrew, "Hebrew"},         {QLocale::Hungarian, "Hungarian"},
        {QLocale::Icelandic, "Icelandic"},   {QLocale::Italian, "Italian"},
        {QLocale::Japanese, "Japanese"},     {QLocale::Korean, "Korean"},
        {QLocale::Dutch, "Dutch"},           {QLocale::NorwegianBokmal, "Norwegian"},
        {QLocale::NorwegianNynorsk, "Norwegian"}, {QLocale::Polish, "Polish"},
        {QLocale::Portuguese, "Portuguese_BR"}, {QLocale::Romanian, "Romanian"},
        {QLocale::Russian, "Russian"},       {QLocale::Croatian, "Croatian"},
        {QLocale::Serbian, "Croatian"},      {QLocale::Bosnian, "Croatian"},
        {QLocale::Slovak, "Slovak"},         {QLocale::Albanian, "Albanian"},
        {QLocale::Swedish, "Swedish"},       {QLocale::Thai, "Thai"},
        {QLocale::Turkish, "Turkish"},       {QLocale::Ukrainian, "Ukrainian"},
        {QLocale::Belarusian, "Belarusian"}, {QLocale::Slovenian, "Slovenian"},
        {QLocale::Estonian, "Estonian"},     {QLocale::Latvian, "Latvian"},
        {QLocale::Lithuanian, "Lithuanian"}, {QLocale::Vietnamese, "Vietnamese"},
    };
    for (const auto &[known, file] : files)
        if (known == language)
            return QString::fromLatin1(file) + QStringLiteral(".ini");
    return QStringLiteral("English.ini");
}

void PrepareLangIniList(const QString &langDir)
{
    // The previous list is destroyed here, so no pointer into it may be kept across this call.
    LangIniList = std::make_unique<TLangIniList>();
    LangIniList->SectionWithDisplayName = LangInfoSection;
    LangIniList->DisplayNameID = LangNameInEnglishKey;
    LangIniList->AddIniFilesFromDir(langDir, QStringLiteral("ini"));
}

namespace {

QString savedLanguageIni(const QString &iniName)
{
    try {
        const TVypMemIniFile ini(iniName, TTextEncoding::Utf8);
        // A missing key gives an empty text, which InitLang takes as "no language chosen".
        // Exceptions other than EFOpenError pass through to the caller.
        return ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("LanguageIni"), QString());
    } catch (const EFOpenError &) {
        // An unreadable settings file counts as none; reading the settings reports it.
        return {};
    }
}

} // namespace

void InitLang(TAppParams &params, TAppStrings &strings, bool firstRun, const QLocale &systemLocale)
{
    PrepareLangIniList(params.LangDir);
    if (!firstRun) {
        // This replaces whatever name params held; when it comes out empty, nothing is loaded and
        // strings stays as it was passed in.
        params.LanguageIni = savedLanguageIni(params.IniName);
        if (!params.LanguageIni.isEmpty())
            strings.LoadFromFile(QDir(params.LangDir).filePath(params.LanguageIni));
        return;
    }
    const QString fileName = StartupLanguageFileName(systemLocale.language());
    const QString path = QDir(params.LangDir).filePath(fileName);
    // The name is recorded only when the file exists. On a German system without German.ini,
    // LanguageIni keeps the value the caller gave it.
    if (QFileInfo(path).isFile())
        params.LanguageIni = fileName;
    strings.LoadFromFile(path);
}
