/*
 * Fills the tools information window from code and reads its child widgets, found by object name,
 * to check text, selection, colours and button look. Tests that change the global style name or
 * the application palette restore it before their first comparison, because a failing check
 * returns at once and would leave the change to later tests. Only the keyboard test shows the
 * window.
 */
#include "app/windows/formtoolsinfo.h"
#include "components/vypfont.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/stylecolors.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// The tools information window: the report it shows, selecting and closing.
class TestFormToolsInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same report is set twice, and its text must appear once: SetReport replaces what is
    // there instead of appending.
    void showsTheReportOnce()
    {
        TFormToolsInfo form;
        form.SetReport(QStringLiteral("FFmpeg\n  File name: /usr/bin/ffmpeg"));
        form.SetReport(QStringLiteral("FFmpeg\n  File name: /usr/bin/ffmpeg"));
        QCOMPARE(form.Report(), QStringLiteral("FFmpeg\n  File name: /usr/bin/ffmpeg"));
        auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("me"));
        QVERIFY(memo->isReadOnly());
        // The report is expected in a font whose characters are equally wide. On failure the
        // message names the family Qt actually resolved, which can differ from the one requested.
        QVERIFY2(HasEqualAdvances(memo->font()), qPrintable(QFontInfo(memo->font()).family()));
    }

    void selectAllAndEscape()
    {
        TFormToolsInfo form;
        form.SetReport(QStringLiteral("line one\nline two"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("me"));
        auto *close = form.findChild<QPushButton *>(QStringLiteral("btnClose"));
        // Ctrl+A from the button selects the whole report, and the selection stays.
        close->setFocus();
        QTest::keyClick(close, Qt::Key_A, Qt::ControlModifier);
        // QTextCursor marks a paragraph break in selected text with U+2029, so the line feed of
        // the report appears here as that character.
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("line one\u2029line two"));
        QTest::keyClick(close, Qt::Key_Escape);
        QVERIFY(form.isHidden());
    }

    void topBorderOnlyUnderTheSystemLook_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("border");
        QTest::newRow("system look") << "Windows" << true;
        QTest::newRow("another style") << "Carbon" << false;
    }
    void topBorderOnlyUnderTheSystemLook()
    {
        QFETCH(QString, style);
        const QString saved = AppParams.StyleName;
        AppParams.StyleName = style;
        TFormToolsInfo form;
        form.SetStyleColors(style);
        AppParams.StyleName = saved;
        // isHidden reads the frame's own state and works although the form is never shown.
        QTEST(!form.findChild<QFrame *>(QStringLiteral("pnBottomTopBorder"))->isHidden(), "border");
    }

    // The close button takes the button look of the style in force, as a fresh button would.
    void closeButtonFollowsTheStyle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("style");
        QTest::newRow("a button style") << "Windows" << "Jet";
        QTest::newRow("button style to none") << "Glossy" << "Carbon";
        QTest::newRow("button style to the system look") << "Cobalt XEMedia" << "Windows";
    }
    // The form is built under one style and then switched, so anything left over from the first
    // would show up against a new button given only the second.
    void closeButtonFollowsTheStyle()
    {
        QFETCH(QString, before);
        QFETCH(QString, style);
        const QString saved = AppParams.StyleName;
        AppParams.StyleName = before;
        TFormToolsInfo form;
        AppParams.StyleName = style;
        form.SetStyleColors(style);
        AppParams.StyleName = saved;
        TVypPngButton fresh;
        // Default drawing is the starting state that ApplyPngButtonStyle works from, and it
        // decides below whether the colour maps are compared at all.
        fresh.Appearance().SetDefaultDrawing(true);
        ApplyPngButtonStyle(fresh, style);
        auto &close = *form.findChild<TVypPngButton *>(QStringLiteral("btnClose"));
        QCOMPARE(close.Appearance().DefaultDrawing(), fresh.Appearance().DefaultDrawing());
        if (!fresh.Appearance().DefaultDrawing())
            QCOMPARE(int(close.ColorMapType()), int(fresh.ColorMapType()));
    }

    // The selection, kept visible without the focus, takes the highlight of the palette in use.
    void selectionColoursFollowThePalette()
    {
        const QPalette saved = QApplication::palette();
        // The form is created under the old palette, so the new colours can reach the memo only by
        // a later update.
        TFormToolsInfo form;
        QPalette dark = saved;
        dark.setColor(QPalette::Highlight, QColor(20, 60, 120));
        dark.setColor(QPalette::HighlightedText, QColor(240, 240, 240));
        QApplication::setPalette(dark);
        form.SetStyleColors(AppParams.StyleName);
        // The memo's palette is copied before the application palette is restored, since restoring
        // could change the memo again.
        const QPalette memo = form.findChild<QPlainTextEdit *>(QStringLiteral("me"))->palette();
        QApplication::setPalette(saved);
        // Qt uses the inactive group for a window without the focus, so both groups must carry the
        // highlight colours.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(memo.color(group, QPalette::Highlight), QColor(20, 60, 120));
            QCOMPARE(memo.color(group, QPalette::HighlightedText), QColor(240, 240, 240));
        }
    }
};

QTEST_MAIN(TestFormToolsInfo)
#include "tst_formtoolsinfo.moc"
