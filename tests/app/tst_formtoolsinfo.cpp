/*
 * Drives the tools information window through its public calls and through key presses, finding
 * the inner widgets by their object names, so renaming a widget breaks these tests. The first test
 * needs no visible window, the keyboard test does, and the border test changes the global
 * AppParams for a moment.
 */
#include "app/formtoolsinfo.h"
#include "core/appstate.h"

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
    void showsTheReportOnce()
    {
        TFormToolsInfo form;
        form.SetReport(QStringLiteral("FFmpeg\n  File name: /usr/bin/ffmpeg"));
        // Setting the report a second time must replace the text; appending would show it twice.
        form.SetReport(QStringLiteral("FFmpeg\n  File name: /usr/bin/ffmpeg"));
        QCOMPARE(form.Report(), QStringLiteral("FFmpeg\n  File name: /usr/bin/ffmpeg"));
        auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("me"));
        QVERIFY(memo->isReadOnly());
        // The font may only ask for a family without the fixed pitch flag, so QFontInfo is asked
        // as well what font was really resolved.
        QVERIFY(memo->font().fixedPitch() || QFontInfo(memo->font()).fixedPitch());
    }

    void selectAllAndEscape()
    {
        TFormToolsInfo form;
        form.SetReport(QStringLiteral("line one\nline two"));
        form.show();
        // The window has to be on screen before focus and keys can be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("me"));
        auto *close = form.findChild<QPushButton *>(QStringLiteral("btnClose"));
        // Ctrl+A from the button selects the whole report, and the selection stays.
        close->setFocus();
        QTest::keyClick(close, Qt::Key_A, Qt::ControlModifier);
        // QTextCursor gives a line break back as U+2029, not as a newline.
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
        // The style name is global, so it is put back before the check, because a failing QTEST
        // returns at once. The form is built and coloured while the row's style is in force.
        const QString saved = AppParams.StyleName;
        AppParams.StyleName = style;
        TFormToolsInfo form;
        form.SetStyleColors(style);
        AppParams.StyleName = saved;
        // The form is never shown, so isVisible would be false in both rows; isHidden tells
        // whether the border itself was hidden.
        QTEST(!form.findChild<QFrame *>(QStringLiteral("pnBottomTopBorder"))->isHidden(), "border");
    }
};

QTEST_MAIN(TestFormToolsInfo)
#include "tst_formtoolsinfo.moc"
