/*
 * Tests the path from a locale or a saved setting to the texts on screen: choosing a language file
 * name, loading that file into AppStrings, listing the files on offer, and rewriting windows that
 * already exist. The code under test works on globals (AppParams, AppStrings, LangIniList and the
 * window pointers). QtTest therefore calls init() before each test function or data row to give it
 * a new folder and new strings, and cleanup() afterwards to drop the strings and the list.
 * Language files are written by the tests themselves, except where the shipped folder is checked.
 */
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/windowlooks.h"
#include "app/settings/languages.h"
#include "app/windows/formabout.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/langfiles.h"
#include "tests/support/markedlanguage.h"
#include "tests/support/testfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <memory>

// The start-up language: the system's language chooses a file on the first run, the settings file
// on later runs; and the language applied to every window after a change.
class TestLanguages : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString langDir() const { return m_dir->filePath(QStringLiteral("lang")); }

    // Writes the smallest language file these tests need: the English name that the list shows,
    // and one translated text to prove that the file was loaded. For Polish that is
    // LangName_InEnglish=Polish and Yes=Tak.
    void writeLanguage(const QString &fileName, const QByteArray &english, const QByteArray &yes)
    {
        QVERIFY(WriteTestFile(QDir(langDir()).filePath(fileName),
                              "[INFO]\r\nLangName_InEnglish=" + english + "\r\n[MAIN]\r\nYes=" + yes + "\r\n"));
    }

    // Every text a window shows in its title, labels, buttons and actions, with where it was found.
    static QStringList shownTexts(const QWidget &window)
    {
        QStringList texts{QStringLiteral("title: ") + window.windowTitle()};
        // A label without a letter shows a value (a version number), not a text.
        const auto hasLetter = [](const QString &text) { return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }); };
        // findChildren searches all levels below the window, so labels inside panels and tabs are
        // found as well. The object name in front tells which widget a failed check is about.
        for (const QLabel *label : window.findChildren<QLabel *>())
            if (hasLetter(label->text()))
                texts << label->objectName() + QStringLiteral(": ") + label->text();
        // Buttons and actions without a text, such as those with just an icon, have nothing to
        // translate and are passed over.
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
            if (!button->text().isEmpty())
                texts << button->objectName() + QStringLiteral(": ") + button->text();
        for (const QAction *action : window.findChildren<QAction *>())
            if (!action->text().isEmpty())
                texts << action->objectName() + QStringLiteral(": ") + action->text();
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        // The new folder replaces the one of the previous test, which is deleted from disk at that
        // moment, so no language or settings file carries over.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(langDir()));
        AppParams.LangDir = langDir();
        AppParams.IniName = m_dir->filePath(QStringLiteral("kavrinApp.ini"));
        // Some rows expect an empty name because InitLang found no file to use. A name left by an
        // earlier row would break them.
        AppParams.LanguageIni.clear();
        AppStrings = std::make_unique<TAppStrings>();
    }

    // InitLang must build the list itself. If the list of an earlier row stayed alive, the check
    // that it exists would prove nothing.
    void cleanup()
    {
        AppStrings.reset();
        LangIniList.reset();
    }

    void startupLanguageFileName_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("file");
        QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << "Polish.ini";
        QTest::newRow("German of Austria") << QLocale(QLocale::German, QLocale::Austria) << "German.ini";
        // Portuguese has one file, the Brazilian one, which serves Portugal too.
        QTest::newRow("Portuguese of Portugal") << QLocale(QLocale::Portuguese, QLocale::Portugal) << "Portuguese_BR.ini";
        QTest::newRow("Portuguese of Brazil") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "Portuguese_BR.ini";
        QTest::newRow("Chinese of Taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "Chinese_Simplified.ini";
        // Serbian and Bosnian have no file of their own and fall back to the Croatian one.
        QTest::newRow("Serbian") << QLocale(QLocale::Serbian, QLocale::Serbia) << "Croatian.ini";
        QTest::newRow("Bosnian") << QLocale(QLocale::Bosnian) << "Croatian.ini";
        QTest::newRow("Norwegian Nynorsk") << QLocale(QLocale::NorwegianNynorsk) << "Norwegian.ini";
        QTest::newRow("Norwegian Bokmal") << QLocale(QLocale::NorwegianBokmal) << "Norwegian.ini";
        QTest::newRow("Vietnamese") << QLocale(QLocale::Vietnamese) << "Vietnamese.ini";
        QTest::newRow("Hebrew") << QLocale(QLocale::Hebrew) << "Hebrew.ini";
        QTest::newRow("English of the US") << QLocale(QLocale::English, QLocale::UnitedStates) << "English.ini";
        // A language with no translation gives English.ini and not an empty name, so the caller
        // always has a file name to look for.
        QTest::newRow("Esperanto: no translation") << QLocale(QLocale::Esperanto) << "English.ini";
        QTest::newRow("Catalan: no translation") << QLocale(QLocale::Catalan) << "English.ini";
        QTest::newRow("the C locale") << QLocale::c() << "English.ini";
    }
    void startupLanguageFileName()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, file);
        // The language alone is passed on, so the country in a row cannot change the result:
        // German of Austria gives the same file as any German.
        QCOMPARE(StartupLanguageFileName(locale.language()), file);
    }

    // The language folder holds Polish.ini, German.ini and English.ini; the settings file, when
    // there is one, has the content given.
    void initLang_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("languageIni");
        QTest::addColumn<QString>("yes");
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        QTest::newRow("first run, Polish desktop") << true << polish << QByteArray() << "Polish.ini" << "Tak";
        QTest::newRow("first run, German desktop") << true << QLocale(QLocale::German) << QByteArray() << "German.ini" << "Ja";
        QTest::newRow("first run, English desktop") << true << QLocale(QLocale::English) << QByteArray() << "English.ini" << "Yes";
        // French does have a file name, but that file is not in the folder. The name is then not
        // stored and LanguageIni stays empty, unlike the Esperanto row, where English.ini is both
        // chosen and present.
        QTest::newRow("first run, French desktop: no French file, English stays")
            << true << QLocale(QLocale::French) << QByteArray() << "" << "Yes";
        QTest::newRow("first run, Esperanto desktop: no translation, the English file")
            << true << QLocale(QLocale::Esperanto) << QByteArray() << "English.ini" << "Yes";
        QTest::newRow("later run: the settings file wins over the desktop")
            << false << polish << QByteArray("[MAIN]\r\nLanguageIni=German.ini\r\n") << "German.ini" << "Ja";
        QTest::newRow("later run: key and section in other letter case")
            << false << polish << QByteArray("[main]\r\nlanguageini=German.ini\r\n") << "German.ini" << "Ja";
        // A name read from the settings is kept even though its file is missing; just the texts
        // fall back to English. On a first run a missing file leaves the name empty instead.
        QTest::newRow("later run: a file that is gone leaves English")
            << false << polish << QByteArray("[MAIN]\r\nLanguageIni=Gone.ini\r\n") << "Gone.ini" << "Yes";
        QTest::newRow("later run: no language saved")
            << false << polish << QByteArray("[MAIN]\r\nLeft=10\r\n") << "" << "Yes";
        QTest::newRow("later run: no settings file") << false << polish << QByteArray() << "" << "Yes";
    }
    void initLang()
    {
        QFETCH(bool, firstRun);
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, settings);
        QFETCH(QString, languageIni);
        QFETCH(QString, yes);
        writeLanguage(QStringLiteral("Polish.ini"), "Polish", "Tak");
        writeLanguage(QStringLiteral("German.ini"), "German", "Ja");
        writeLanguage(QStringLiteral("English.ini"), "English", "Yes");
        // Empty settings mean that no settings file is written at all, which is the case of the
        // row "no settings file".
        if (!settings.isEmpty())
            QVERIFY(WriteTestFile(AppParams.IniName, settings));

        InitLang(AppParams, *AppStrings, firstRun, locale);
        QCOMPARE(AppParams.LanguageIni, languageIni);
        QCOMPARE(AppStrings->Main.Yes, yes);
        QVERIFY(LangIniList);
        QStringList listed;
        for (int i = 0; i < LangIniList->Count(); ++i)
            listed << LangIniList->GetItem(i).LangName_InEnglish;
        // The files were written as Polish, German, English, but the list comes in alphabetical
        // order. It is complete in every row, whichever language was loaded and even when none
        // was.
        QCOMPARE(listed, QStringList({"English", "German", "Polish"}));
    }

    // The language list is built anew: a file that went away is no longer offered.
    void prepareLangIniListReplacesTheList()
    {
        writeLanguage(QStringLiteral("Polish.ini"), "Polish", "Tak");
        PrepareLangIniList(langDir());
        QCOMPARE(LangIniList->Count(), 1);
        QVERIFY(QFile::remove(QDir(langDir()).filePath(QStringLiteral("Polish.ini"))));
        // The second call has to start from nothing: if it added to the old list, the count would
        // still be 1 after the file was removed.
        PrepareLangIniList(langDir());
        QCOMPARE(LangIniList->Count(), 0);
        // The section and key from which the display name is read are set even when the list is
        // empty. They match what writeLanguage puts into its files.
        QCOMPARE(LangIniList->SectionWithDisplayName, QStringLiteral("INFO"));
        QCOMPARE(LangIniList->DisplayNameID, QStringLiteral("LangName_InEnglish"));
    }

    // The program's own language folder offers English; the template for translators is no language.
    void shippedFolderOffersEnglishOnly()
    {
        // Reads the source tree, not the temporary folder of init(). The macro is a string literal
        // that the compiler joins with the path after it.
        PrepareLangIniList(QStringLiteral(KAVRIN_SOURCE_DIR "/resources/lang"));
        QCOMPARE(LangIniList->Count(), 1);
        QCOMPARE(LangIniList->GetItem(0).LangName_Native, QStringLiteral("English"));
    }

    // After a language change every window that exists shows the new texts.
    void applyLanguageToAllWindows()
    {
        // The windows are created before the marked file is loaded, so they start with English
        // texts and can show marked ones only if ApplyLanguageToAllWindows rewrites them.
        FormProgress = new TFormProgress;
        FormErrors = new TFormErrors;
        FormCmdLine = new TFormCmdLine;
        FormAbout = new TFormAbout;
        FormCheckUpdate = new TFormCheckUpdate;
        FormListFileEdit = new TFormListFileEdit;
        // A failed check returns from the test at once, so the windows are freed by a guard. It
        // runs before cleanup(), while AppStrings still exists, and clears the pointers so that no
        // later code meets a deleted window.
        const auto free = qScopeGuard([] {
            delete FormProgress;
            delete FormErrors;
            delete FormCmdLine;
            delete FormAbout;
            delete FormCheckUpdate;
            delete FormListFileEdit;
            FormProgress = nullptr;
            FormErrors = nullptr;
            FormCmdLine = nullptr;
            FormAbout = nullptr;
            FormCheckUpdate = nullptr;
            FormListFileEdit = nullptr;
        });
        const QString marked = m_dir->filePath(QStringLiteral("Marked.ini"));
        WriteMarkedLanguageFile(marked);
        // English is the base and the file is loaded over it. A text without a key in the file
        // keeps its English words, lacks the mark and is reported below, so a forgotten key is
        // noticed too.
        AppStrings->SetEN();
        AppStrings->LoadFromFile(marked);
        ApplyLanguageToAllWindows();

        for (const QWidget *window : std::initializer_list<const QWidget *>{FormProgress, FormErrors, FormCmdLine, FormAbout,
                                                                            FormCheckUpdate, FormListFileEdit}) {
            const QStringList texts = shownTexts(*window);
            for (const QString &text : texts) {
                // The common "Close" has no key in a language file: it stays as it is.
                if (text.endsWith(QStringLiteral(": ") + AppStrings->ToolsInfo.actClose))
                    continue;
                QVERIFY2(text.contains(LanguageMark), qPrintable(window->objectName() + QStringLiteral(" shows ") + text));
            }
        }
    }
};

// QTEST_MAIN creates a QApplication here, which the windows of the last test need.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
