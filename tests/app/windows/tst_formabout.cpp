#include "app/windows/formabout.h"
#include "components/htmltextlabel.h"
#include "core/apppaths.h"

#include "tests/components/imagetesting.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

Q_DECLARE_METATYPE(TToolVersions)

// The about box: its placeholders filled from the tool versions found (or the versions the
// program was made for), filled from the design each time, closing with Esc and with the main
// window's about shortcut, its links, and its own colours under every style.
class TestFormAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. The hook is static and outlives a form,
    // and aReadNeverNests puts in a reader that refers to its own local variables, so it must be
    // set anew here.
    void init()
    {
        m_reads = 0;
        m_versions = {QStringLiteral("7.1-test"), QStringLiteral("99.1")};
        TFormAbout::ToolVersionsReader = [this] {
            ++m_reads;
            return m_versions;
        };
    }

    void placeholdersFromToolVersions_data()
    {
        QTest::addColumn<TToolVersions>("versions");
        QTest::addColumn<QString>("ffmpeg");
        QTest::addColumn<QString>("mediaInfo");
        QTest::newRow("both found") << TToolVersions{QStringLiteral("7.1-test"), QStringLiteral("99.1")}
                                    << QStringLiteral("7.1-test") << QStringLiteral("MediaInfo 99.1");
        // Empty versions fall back to the constants the program was built with.
        QTest::newRow("none found") << TToolVersions{} << QString(FFmpegToolsVersion)
                                    << QStringLiteral("MediaInfo %1").arg(MediaInfoVersion);
    }
    void placeholdersFromToolVersions()
    {
        QFETCH(TToolVersions, versions);
        QFETCH(QString, ffmpeg);
        QFETCH(QString, mediaInfo);
        m_versions = versions;
        TFormAbout form;
        QCOMPARE(m_reads, 0); // never while the box is being made
        // Until the tools have been asked, an ellipsis stands in the place of the version.
        QVERIFY(form.Label()->Text().contains(QStringLiteral("MediaInfo \u2026")));
        form.show();
        QTRY_COMPARE(m_reads, 1);
        const QString text = form.Label()->Text();
        // A placeholder that was not replaced would leave its percent signs in the text.
        QVERIFY(!text.contains(u'%'));
        QVERIFY(text.contains(QStringLiteral("Version 1.3  %1-bit").arg(sizeof(void *) * 8)));
        QVERIFY(text.contains(QStringLiteral(">Kavrin<")));
        QVERIFY(text.contains(ffmpeg));
        QVERIFY(text.contains(mediaInfo));
        QVERIFY(QRegularExpression(QStringLiteral(">20\\d\\d\\.\\d\\d\\.\\d\\d<")).match(text).hasMatch());
    }

    void fillIgnoresCaseAndTakesFirstOccurrence()
    {
        TAboutValues values;
        values.AppName = QStringLiteral("N");
        values.AppVersion = QStringLiteral("V");
        values.AppDate = QStringLiteral("D");
        values.AppLicense = QStringLiteral("L");
        values.FFmpegVersion = QStringLiteral("F");
        values.MediaInfoVersion = QStringLiteral("M");
        // The first %app_name% becomes N although it is in lower case; the second, %APP_NAME%,
        // stays as it is because one occurrence of a placeholder is replaced.
        QCOMPARE(FillAboutText(QStringLiteral("%app_name% %App_Version% %APP_DATE% %APP_LICENSE% %ffmpeg_version% "
                                              "%MediaInfo_Version% %APP_NAME%"),
                               values),
                 QStringLiteral("N V D L F M %APP_NAME%"));
    }

    void languageChangeRefillsFromDesign()
    {
        TFormAbout form;
        form.show();
        QTRY_COMPARE(m_reads, 1);
        const QString once = form.Label()->Text();
        // The text must be built again from the design, where the placeholders still stand. The
        // label's filled text has none left, so it could not take new values.
        form.SetLang();
        form.SetLang();
        QCOMPARE(form.Label()->Text(), once);
        QVERIFY(form.DesignText().contains(QLatin1String("%FFMPEG_VERSION%")));
        QCOMPARE(m_reads, 1); // a language change asks no tool
    }

    void versionsAskedAgainAfterHiding()
    {
        TFormAbout form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(m_reads, 1);
        form.hide();
        m_versions.FFmpeg = QStringLiteral("8.0-new");
        form.show();
        QTRY_COMPARE(m_reads, 2);
        QVERIFY(form.Label()->Text().contains(QLatin1String("8.0-new")));
    }

    void aReadNeverNests()
    {
        TFormAbout form;
        int depth = 0;
        int deepest = 0;
        // The depth goes up on entry and down on leaving, so a read started inside another one
        // would raise deepest to 2.
        TFormAbout::ToolVersionsReader = [&] {
            deepest = std::max(deepest, ++depth);
            // The ffmpeg run handles events: the box is closed and opened again meanwhile.
            if (++m_reads == 1) {
                // Done in the first read alone; repeated in each one, the hiding and showing could
                // go on without end.
                form.hide();
                form.show();
                QCoreApplication::processEvents();
            }
            --depth;
            return m_versions;
        };
        form.show();
        // Opening the box again may bring a second read, so the count is not fixed. The events
        // handled next let a waiting read run before deepest is checked.
        QTRY_VERIFY(m_reads >= 1);
        QCoreApplication::processEvents();
        QCOMPARE(deepest, 1);
        QVERIFY(form.Label()->Text().contains(QLatin1String("7.1-test")));
    }

    void escAndAboutShortcutClose()
    {
        QWidget mainWindow;
        auto *about = new QAction(&mainWindow);
        about->setObjectName(QStringLiteral("actAbout"));
        // The action and its shortcut must exist before the box is made, since the box is expected
        // to have the same shortcut before it is first shown.
        about->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F1")));
        TFormAbout form;
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("actClose"))->shortcut(), about->shortcut());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The key goes to the label, a child of the box, and must still close the box.
        QTest::keyClick(form.Label(), Qt::Key_Escape);
        QVERIFY(form.isHidden());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.Label(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(form.isHidden());
    }

    void everyLinkIsOpenable()
    {
        TFormAbout form;
        const TQHLinkDataList &links = form.Label()->Links();
        QStringList targets;
        for (const TQHLinkData &link : links) {
            QVERIFY2(IsOpenableLinkTarget(link.Target), qPrintable(link.Target));
            QVERIFY(!link.Text.isEmpty());
            targets << link.Target;
        }
        for (const char *project : {"https://www.qt.io", "https://zlib.net", "https://ffmpeg.org",
                                    "https://mediaarea.net/MediaInfo"})
            QVERIFY2(targets.contains(QLatin1String(project)), project);
    }

    void keepsItsColoursUnderADarkPalette()
    {
        TFormAbout form;
        form.resize(605, 624);
        const QImage light = form.grab().toImage();
        const QPalette saved = QApplication::palette();
        QPalette dark = saved;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
        QApplication::setPalette(dark);
        form.SetStyleColors(QStringLiteral("Carbon"));
        const QImage darkImage = form.grab().toImage();
        // The palette belongs to the whole application, so it is put back before the comparisons:
        // a failing one returns at once and would leave the dark palette to later tests.
        QApplication::setPalette(saved);
        QCOMPARE(darkImage, light);
        // The dark frame, the label's border and the first band.
        QCOMPARE(PixelAt(light, 1, 1), TColor(0x515151));
        QCOMPARE(PixelAt(light, 3, 3), TColor(0x3F3F3F));
        QCOMPARE(PixelAt(light, 10, 10), TColor(0xB7F4FD));
    }

private:
    int m_reads = 0;
    TToolVersions m_versions;
};

QTEST_MAIN(TestFormAbout)
#include "tst_formabout.moc"
