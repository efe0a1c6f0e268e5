#pragma once

#include <QLocale>
#include <QString>

struct TAppParams;
class TAppStrings;

// The language file that the system's language chooses on the first run: one file per language
// the program has been translated into, "English.ini" for any other. Languages that the desktop
// tells apart but that share one translation share its file (Serbian and Bosnian read Croatian,
// every Norwegian reads Norwegian, every Portuguese reads Brazilian Portuguese).
[[nodiscard]] QString StartupLanguageFileName(QLocale::Language language);

// A new LangIniList over the language files of langDir (the files whose "INFO" section names the
// language in English); a previous list goes.
void PrepareLangIniList(const QString &langDir);

// Chooses and loads the start-up language (after PrepareLangIniList). A later run takes the file
// that the settings file params.IniName names ("LanguageIni" of "MAIN"; none when it is missing or
// cannot be read); the first run takes the file of the system's language when the language folder
// has it, and keeps English otherwise. params.LanguageIni names the file taken (empty for English
// on a first run). A named file that does not exist leaves the texts English.
void InitLang(TAppParams &params, TAppStrings &strings, bool firstRun, const QLocale &systemLocale);
