/*
 * Exercises the column to the right of the file grid through a real main window: its collapsed and
 * expanded state, navigation bar, panel commands, look and splitter. A test creates the window
 * over its own temporary folder, triggers an action or calls the column, and compares widths,
 * visible items and panel states. Tests that measure layout, scrolling or focus use a window that
 * is shown and exposed, and let pending events run before they measure. The collapsed state lives
 * in the column, in the global SettingsPanelCollapsed and in kavrinApp.ini, and the tests hold the
 * three together.
 */
#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/settingscolumn.h"
#include "app/shared/appimages.h"
#include "app/shared/programstate.h"
#include "base/meminifile.h"
#include "components/vyadvsplitter.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vyptimer.h"
#include "core/appstrings.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// The items visible while the column is expanded, in the bar's order. The comparison is by list
// equality, so a new or moved item has to be entered here too.
const QStringList ExpandedItems{"spbtnShowOutput", "spbtnShowProfile", "spbtnShowAudio", "spbtnShowVideo",
                                "spbtnShowAdditional", "sepNav1", "spbtnExpand", "spbtnCollapse", "sepNav2",
                                "spbtnExpander"};
// The order matches FlipPanels(): showOnePanel uses one index both for the action and for the
// panel it expects open.
const QStringList ShowActions{"actPanels_ShowOutput", "actPanels_ShowProfile", "actPanels_ShowAudio",
                              "actPanels_ShowVideo", "actPanels_ShowAdditional"};

QList<bool> expandedStates(const TSettingsColumn &column)
{
    // One flag per panel in column order, so a whole arrangement can be compared at once. Expanded
    // means unfolded, which is separate from hidden: a collapsed column hides its panels
    // altogether.
    QList<bool> states;
    for (const TVyNxFlipPanel *panel : column.FlipPanels())
        states.append(panel->Expanded());
    return states;
}

QImage iconImage(const QAction *item)
{
    // Icons cannot be compared directly, so the picture is drawn at the bar's size and brought to
    // one fixed pixel format. The expected picture must be converted to the same format, or equal
    // pictures could compare as different.
    return item->icon().pixmap(NavigationImageSize).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The main window's settings column: collapse and expand, the navigation bar, the panel commands,
// the collapsed state in the settings file, its look, and the splitter beside it in the window.
class TestSettingsColumn : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_programDir;

    std::unique_ptr<TFormMain> createForm() { return std::make_unique<TFormMain>(m_programDir->path()); }

    QString iniName() const { return m_programDir->filePath(QStringLiteral("kavrinApp.ini")); }

    static QAction *action(const TFormMain &form, const QString &name)
    {
        // Only direct children of the window are searched, so an object of the same name deeper
        // inside a panel is not found by mistake. The result is null for an unknown name, and
        // callers use it without a check.
        return form.findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    }

    // The window shown at its real size.
    std::unique_ptr<TFormMain> shownForm()
    {
        auto form = createForm();
        form->show();
        // Null tells the caller that the window did not appear in time. Callers test it with
        // QVERIFY before use, since a helper that returns a value cannot end the test by itself.
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }

private Q_SLOTS:
    void init() { m_programDir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        // The globals are freed after the test's own window, which is a local object and already
        // gone at this point, and before the folder is removed.
        FreeMainGlobals();
        m_programDir.reset();
    }

    // Each toggle flips the column between its navigation bar alone and the bar with the panels.
    void collapseAndExpand_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("collapsed");
        // Two ways times three counts give six rows. An odd number of toggles ends collapsed and
        // an even number expanded, and the third toggle shows that a full round leaves the column
        // able to collapse again.
        for (const char *how : {"action", "navigation item"}) {
            QTest::addRow("%s: once collapses", how) << QString::fromLatin1(how) << 1 << true;
            QTest::addRow("%s: twice expands again", how) << QString::fromLatin1(how) << 2 << false;
            QTest::addRow("%s: three times collapses", how) << QString::fromLatin1(how) << 3 << true;
        }
    }
    void collapseAndExpand()
    {
        QFETCH(QString, how);
        QFETCH(int, toggles);
        QFETCH(bool, collapsed);
        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        const TMainModuleStrings &texts = CurrentAppStrings().Main;
        for (int i = 0; i < toggles; ++i) {
            // The action is the same for both directions, but the bar has two items, one visible
            // in each state. The item is therefore chosen anew on each pass from the current
            // state.
            if (how == u"action")
                action(*form, QStringLiteral("actShowHideSettingsPanel"))->trigger();
            else
                column.NavigationItem(column.Collapsed() ? QStringLiteral("spbtnShowSettingsPanel") : QStringLiteral("spbtnExpander"))->trigger();
        }
        QCOMPARE(column.Collapsed(), collapsed);
        // The global must follow the column, as it holds the same state outside of it.
        QCOMPARE(SettingsPanelCollapsed, collapsed);
        QCOMPARE(column.VisibleNavigationItems(), collapsed ? QStringList{"spbtnShowSettingsPanel"} : ExpandedItems);
        // The expanded width is asked of the column rather than written as a number, because it
        // depends on how much room the panels need with the current font.
        QCOMPARE(column.Column()->width(), collapsed ? CollapsedColumnWidth : column.ExpandedWidth());
        QCOMPARE(column.Splitter()->isHidden(), collapsed);
        for (const TVyNxFlipPanel *panel : column.FlipPanels())
            QCOMPARE(panel->isHidden(), collapsed);
        // The hints of the two items are fixed, whichever state the column is in; only the text of
        // the shared action changes with the state, naming what the next click would do.
        QCOMPARE(column.NavigationItem(QStringLiteral("spbtnShowSettingsPanel"))->toolTip(), texts.actShowSettingsPanel);
        QCOMPARE(column.NavigationItem(QStringLiteral("spbtnExpander"))->toolTip(), texts.actHideSettingsPanel);
        QCOMPARE(column.NavigationItem(QStringLiteral("spbtnExpander"))->text(), QStringLiteral(">>>"));
        QCOMPARE(action(*form, QStringLiteral("actShowHideSettingsPanel"))->text(),
                 collapsed ? texts.actShowSettingsPanel : texts.actHideSettingsPanel);
    }

    // Expanded, the column is the designed width unless the panels need more.
    void expandedWidthHoldsThePanels()
    {
        const auto form = createForm();
        const TSettingsColumn &column = *form->SettingsColumn();
        QVERIFY(column.ExpandedWidth() >= ExpandedColumnWidth);
        // The larger of the two counts. With a designed width of 300 and panels that need 340, for
        // example, the column would be 340 wide; with panels that need 280 it would stay at 300.
        QCOMPARE(column.ExpandedWidth(), std::max(ExpandedColumnWidth, column.Column()->minimumSizeHint().width()));
        QCOMPARE(column.Column()->width(), column.ExpandedWidth());
    }

    void expandingAgainHoldsThePanels_data()
    {
        QTest::addColumn<bool>("collapsedAtStart");
        QTest::newRow("expanded at start") << false;
        QTest::newRow("collapsed at start") << true;
    }

    // In a shown window an expanded column is as wide as at a start expanded, however often it
    // was collapsed, also when the settings file collapsed it before its panels were ever shown.
    void expandingAgainHoldsThePanels()
    {
        QFETCH(bool, collapsedAtStart);
        // The reference width is measured in a window that starts expanded without a settings
        // file. The inner block destroys that window before the globals are freed and the second
        // one is made.
        int designed = 0;
        {
            const auto reference = shownForm();
            QVERIFY(reference);
            designed = reference->SettingsColumn()->Column()->width();
        }
        FreeMainGlobals();
        // Both rows write a file, so the two cases differ in the one key and not in whether a file
        // exists.
        QVERIFY(WriteTestFile(iniName(), collapsedAtStart ? "[MAIN]\r\nRightPanelCollapsed=1\r\n" : "[MAIN]\r\n"));
        const auto form = shownForm();
        QVERIFY(form);
        TSettingsColumn &column = *form->SettingsColumn();
        // Two rounds, because the first expansion may lay out panels that have not been shown
        // before, while the second starts from panels already laid out. Both must give the
        // reference width.
        for (int round = 0; round < 2; ++round) {
            // The user's clicks come one at a time, with the window's events handled between them.
            column.SetCollapsed(true);
            QCoreApplication::processEvents();
            QCOMPARE(column.Column()->width(), CollapsedColumnWidth);
            column.SetCollapsed(false);
            QCoreApplication::processEvents();
            QCOMPARE(column.Column()->width(), designed);
        }
    }

    void wheelScrollsTheColumn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("profile list") << "cbProfile";
        QTest::newRow("audio codec") << "cbAudioCodec";
        QTest::newRow("after conversion") << "cbAfterConversion";
        QTest::newRow("volume") << "tbAudioVolume";
        QTest::newRow("start hours") << "udTimeStart";
    }

    // Scrolling the column with the wheel passes over its lists, spin boxes and sliders: one the user
    // has not chosen keeps its value (a profile list would replace every setting, the choice after
    // conversion could become a shutdown) and the column scrolls; in the one the user works in, the
    // wheel still steps the value. A turn of the wheel alone does not choose a control.
    void wheelScrollsTheColumn()
    {
        QFETCH(QString, control);
        const auto form = shownForm();
        QVERIFY(form);
        TEncoderPanels &panels = *form->SettingsPanels();
        // The additional panel is unfolded and the start time switched on so that the hours box
        // can be used, and so that the column has more content to scroll.
        panels.fpAdditional->SetExpanded(true);
        panels.chTimeStart->setChecked(true);
        QWidget *const targets[] = {form->Profiles().ComboBox(), panels.cbAudioCodec, panels.cbAfterConversion,
                                    panels.tbAudioVolume, panels.udTimeStart[0]};
        // The names stand in the same order as the widgets above. indexOf gives the position of
        // the row's control in both lists, so an entry added to one must be added to the other.
        const QStringList names{"cbProfile", "cbAudioCodec", "cbAfterConversion", "tbAudioVolume", "udTimeStart"};
        QWidget *target = targets[names.indexOf(control)];
        // With Qt::WheelFocus a single turn would give the control the focus, and the next turn
        // would then change its value.
        QVERIFY(target->focusPolicy() != Qt::WheelFocus);
        // One reading for three kinds of control: the index of a list, the position of a slider,
        // the number in a spin box. The last cast is not checked, so a target of a fourth kind
        // needs its own branch.
        const auto value = [target] {
            if (const auto *box = qobject_cast<QComboBox *>(target))
                return box->currentIndex();
            if (const auto *slider = qobject_cast<QAbstractSlider *>(target))
                return slider->value();
            return qobject_cast<QSpinBox *>(target)->value();
        };
        const int before = value();
        QScrollBar *bar = panels.sboxNav->verticalScrollBar();
        // The range of the scroll bar is known only after the layout has run, so the test waits
        // for it instead of reading it at once.
        QTRY_VERIFY(bar->maximum() > 0);
        // Starting halfway leaves room in both directions, so neither an upward nor a downward
        // turn is swallowed at an end of the range.
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        // Whether any of a few turns either way changed the value.
        const auto turnWheel = [&] {
            bool changed = false;
            const QPointF centre(target->rect().center());
            // Two notches down and three up. The sum is -240 + 360 = 120, one notch up, so a
            // scrolled column does not end where it began. Turning both ways also lets a control
            // that stands at one end of its range move.
            for (const int delta : {-120, -120, 120, 120, 120}) {
                QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                // sendEvent delivers at once, so the value can be read in the next line. A wheel
                // event that the control ignores is passed on to its parents, which is how the
                // column gets to scroll.
                QApplication::sendEvent(target, &wheel);
                // The flag is kept once it is set, because turns in opposite directions may bring
                // the value back to where it was, and looking only at the end would miss that.
                changed = changed || value() != before;
            }
            return changed;
        };
        QVERIFY(!target->hasFocus());
        QVERIFY(!turnWheel());
        // Both halves matter: the control kept its value and the column moved, so the wheel was
        // passed on and not merely dropped.
        QVERIFY(bar->value() != scrolled);

        form->activateWindow();
        // A widget has the keyboard focus only in an active window, so setFocus below would not
        // make hasFocus true before this wait is over.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        target->setFocus();
        QVERIFY(target->hasFocus());
        QVERIFY(turnWheel());
    }

    // A panel command shows its panel alone, expanding a collapsed column first.
    void showOnePanel_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("collapsedFirst");
        // Each command runs from both starting states, which makes ten rows for the five panels.
        for (int i = 0; i < ShowActions.size(); ++i) {
            QTest::addRow("%s, column expanded", qPrintable(ShowActions.at(i))) << i << false;
            QTest::addRow("%s, column collapsed", qPrintable(ShowActions.at(i))) << i << true;
        }
    }
    void showOnePanel()
    {
        QFETCH(int, panel);
        QFETCH(bool, collapsedFirst);
        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        column.SetCollapsed(collapsedFirst);
        // Confirms the starting state, so that a later check cannot pass merely because the column
        // was never collapsed.
        QCOMPARE(column.Collapsed(), collapsedFirst);
        action(*form, ShowActions.at(panel))->trigger();
        QVERIFY(!column.Collapsed());
        QVERIFY(!SettingsPanelCollapsed);
        QCOMPARE(column.VisibleNavigationItems(), ExpandedItems);
        // Exactly one flag is true. The comparison therefore fails both when the wanted panel
        // stays folded and when another one stays open.
        QList<bool> expected(column.FlipPanels().size(), false);
        expected[panel] = true;
        QCOMPARE(expandedStates(column), expected);
        for (const TVyNxFlipPanel *each : column.FlipPanels())
            QVERIFY(!each->isHidden());
    }

    // The navigation items run the column's commands.
    void navigationItemsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("hint");
        // The flags stand for output, profile, audio, video and additional, in the order of
        // FlipPanels(). The single commands open one panel and fold the others; the last two rows
        // set all five alike.
        QTest::addColumn<QList<bool>>("expanded");
        QTest::newRow("output") << "spbtnShowOutput" << "Output" << QList<bool>{true, false, false, false, false};
        QTest::newRow("profile") << "spbtnShowProfile" << "Profile" << QList<bool>{false, true, false, false, false};
        QTest::newRow("audio") << "spbtnShowAudio" << "Audio" << QList<bool>{false, false, true, false, false};
        QTest::newRow("video") << "spbtnShowVideo" << "Video" << QList<bool>{false, false, false, true, false};
        QTest::newRow("additional") << "spbtnShowAdditional" << "Additional settings" << QList<bool>{false, false, false, false, true};
        QTest::newRow("expand all") << "spbtnExpand" << "Expand all panels" << QList<bool>{true, true, true, true, true};
        QTest::newRow("collapse all") << "spbtnCollapse" << "Collapse all panels" << QList<bool>{false, false, false, false, false};
    }
    void navigationItemsRunTheirCommands()
    {
        QFETCH(QString, item);
        QFETCH(QString, hint);
        QFETCH(QList<bool>, expanded);
        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        // From a mixed start, so that every item changes something.
        column.FlipPanels()[1]->SetExpanded(false);
        // The profile panel is folded and the video panel open beforehand. "Expand all" thus has
        // one to open, "collapse all" has one to fold, and a command for a single panel must also
        // fold the video panel unless it is its own.
        column.FlipPanels()[3]->SetExpanded(true);
        QCOMPARE(column.NavigationItem(item)->toolTip(), hint);
        column.NavigationItem(item)->trigger();
        QCOMPARE(expandedStates(column), expanded);
    }

    // The settings file may collapse the column at start; the close saves how it is.
    void collapsedStateInTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("collapsedAtStart");
        QTest::addColumn<bool>("toggle");
        // An empty byte array stands for no file at all, not for an empty file. The column must
        // then start expanded, as it does with the value 0.
        QTest::newRow("no settings file") << QByteArray() << false << false;
        QTest::newRow("collapsed") << QByteArray("[MAIN]\r\nRightPanelCollapsed=1\r\n") << true << false;
        QTest::newRow("expanded") << QByteArray("[MAIN]\r\nRightPanelCollapsed=0\r\n") << false << false;
        QTest::newRow("collapsed, then expanded") << QByteArray("[MAIN]\r\nRightPanelCollapsed=1\r\n") << true << true;
        QTest::newRow("expanded, then collapsed") << QByteArray("[MAIN]\r\nRightPanelCollapsed=0\r\n") << false << true;
    }
    void collapsedStateInTheSettingsFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, collapsedAtStart);
        QFETCH(bool, toggle);
        if (!ini.isEmpty())
            QVERIFY(WriteTestFile(iniName(), ini));
        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        QCOMPARE(column.Collapsed(), collapsedAtStart);
        QCOMPARE(column.Column()->width(), collapsedAtStart ? CollapsedColumnWidth : column.ExpandedWidth());
        QCOMPARE(column.VisibleNavigationItems().contains(QStringLiteral("spbtnShowSettingsPanel")), collapsedAtStart);
        // The toggle runs through the window's action, as a user would do it, so the saved value
        // reflects the state at the close and not the one that was read.
        if (toggle)
            action(*form, QStringLiteral("actShowHideSettingsPanel"))->trigger();
        // The call returns a text, and an empty one is expected here before the file is opened for
        // the check.
        QCOMPARE(form->SaveSettingsToIni(), QString());
        // For two booleans, "not equal" is an exclusive or: collapsed at start and toggled gives
        // false, expanded at start and toggled gives true, and without a toggle the start value
        // stays.
        const bool collapsedAtClose = collapsedAtStart != toggle;
        const TVypMemIniFile saved(iniName());
        // The default is the opposite of the expected value, so a missing key is reported as a
        // failure.
        QCOMPARE(saved.ReadBool(QStringLiteral("MAIN"), QStringLiteral("RightPanelCollapsed"), !collapsedAtClose), collapsedAtClose);
    }

    // The navigation pictures follow the look: dark glyphs on light bars, light ones under dark styles.
    void navigationImagesFollowTheLook_data()
    {
        QTest::addColumn<bool>("windowsStyle");
        QTest::addColumn<bool>("darkStyle");
        QTest::addColumn<QList<int>>("images"); // output, profile, additional, expand, collapse
        // The numbers are positions in NavigationImages(). Only the last row, a dark style that is
        // not the system look, uses the other set; a dark palette under "Windows" keeps the dark
        // glyphs.
        QTest::newRow("Windows") << true << false << QList<int>{4, 6, 8, 1, 0};
        QTest::newRow("Windows over a dark palette") << true << true << QList<int>{4, 6, 8, 1, 0};
        QTest::newRow("light style") << false << false << QList<int>{4, 6, 8, 1, 0};
        QTest::newRow("dark style") << false << true << QList<int>{5, 7, 9, 3, 2};
    }
    void navigationImagesFollowTheLook()
    {
        QFETCH(bool, windowsStyle);
        QFETCH(bool, darkStyle);
        QFETCH(QList<int>, images);
        const TNavigationLook look = NavigationLookFor(windowsStyle, darkStyle);
        // The extra parentheses are needed because the preprocessor would otherwise take the
        // commas inside the braces as separators between macro arguments.
        QCOMPARE((QList<int>{look.Output, look.Profile, look.Additional, look.Expand, look.Collapse}), images);

        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        // From the other pictures, so that each one has to change.
        const bool darkPictures = images.first() == 5;
        // Sets the opposite look first. If the row expects the dark style's pictures, this call is
        // (true, false), the system look; otherwise it is (false, true), a dark style.
        column.SetStyleLook(darkPictures, !darkPictures, false);
        column.SetStyleLook(windowsStyle, darkStyle, false);
        const QList<QPixmap> pictures = NavigationImages();
        const QStringList items{"spbtnShowOutput", "spbtnShowProfile", "spbtnShowAdditional", "spbtnExpand", "spbtnCollapse"};
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(iconImage(column.NavigationItem(items.at(i))), pictures.at(images.at(i)).toImage().convertToFormat(QImage::Format_ARGB32));
        // The window's action and the bar's item for the same panel must show one picture, so a
        // change of look has to reach both.
        QCOMPARE(iconImage(action(*form, QStringLiteral("actPanels_ShowOutput"))), iconImage(column.NavigationItem(items.at(0))));
        // Audio and video use pictures 10 and 11 in every row, so they are compared with fixed
        // positions instead of the table.
        QCOMPARE(iconImage(column.NavigationItem(QStringLiteral("spbtnShowAudio"))), pictures.at(10).toImage().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(iconImage(column.NavigationItem(QStringLiteral("spbtnShowVideo"))), pictures.at(11).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // The bar is drawn as a menu bar exactly under "Carbon", the column's border exactly under
    // "Windows"; the collapsed column keeps its width with or without the border.
    void barAndBorderFollowTheStyle_data()
    {
        QTest::addColumn<bool>("windowsStyle");
        QTest::addColumn<bool>("carbonStyle");
        QTest::newRow("Windows") << true << false;
        QTest::newRow("Carbon") << false << true;
        QTest::newRow("another style") << false << false;
    }
    void barAndBorderFollowTheStyle()
    {
        QFETCH(bool, windowsStyle);
        QFETCH(bool, carbonStyle);
        const auto form = shownForm();
        QVERIFY(form);
        TSettingsColumn &column = *form->SettingsColumn();
        // The second argument says whether the style is dark. Carbon is passed as dark too, so one
        // flag fills both places.
        column.SetStyleLook(windowsStyle, carbonStyle, carbonStyle);
        QCOMPARE(column.NavigationBar()->DrawnAsMenuBar(), carbonStyle);
        QCOMPARE(column.Column()->frameShape() != QFrame::NoFrame, windowsStyle);
        column.SetCollapsed(true);
        QCoreApplication::processEvents();
        QCOMPARE(column.Column()->width(), CollapsedColumnWidth);
        // The bar's rectangle is moved into the column's coordinates before the two are compared.
        // It must lie wholly inside, so the bar is not cut off when the border takes some of the
        // narrow width.
        const QRect bar(column.NavigationBar()->mapTo(column.Column(), QPoint()), column.NavigationBar()->size());
        QVERIFY(column.Column()->rect().contains(bar));
    }

    void separatorsTakeTheirColour()
    {
        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        const QStringList names{"shSepOutput", "shSepProfile", "shSepAudio", "shSepVideo", "shSepAdditional"};
        // Compared first, since the loop below reads the separators by index and relies on there
        // being five of them.
        QCOMPARE(column.Separators().size(), names.size());
        // TColor holds blue, green and red from the high byte down: 0x336699 is blue 0x33, green
        // 0x66 and red 0x99. QColor takes red first, hence 0x99, 0x66, 0x33 in the check below.
        column.SetSeparatorColor(TColor(0x00336699u));
        for (int i = 0; i < names.size(); ++i) {
            const QFrame *separator = column.Separators().at(i);
            QCOMPARE(separator->objectName(), names.at(i));
            QCOMPARE(separator->height(), 1);
            QCOMPARE(separator->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
        }
    }

    // A flip of any panel (and an expanded column) drops the output folder's text selection and has
    // the panels' controls placed again once, shortly after.
    void flipDropsTheOutDirSelection_data()
    {
        QTest::addColumn<int>("panel");
        const char *names[]{"output", "profile", "audio", "video", "additional"};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("%s panel flipped", names[i]) << i;
        // The index -1 marks the row in which no panel is flipped and the column itself is
        // expanded.
        QTest::addRow("column expanded") << -1;
    }
    void flipDropsTheOutDirSelection()
    {
        QFETCH(int, panel);
        const auto form = createForm();
        TSettingsColumn &column = *form->SettingsColumn();
        if (panel < 0)
            column.SetCollapsed(true);
        QLineEdit *outDir = form->SettingsPanels()->cbOutDir->lineEdit();
        outDir->setText(QStringLiteral("/tmp/out"));
        outDir->selectAll();
        // Collapsing the column or creating the window may already have started the timer. It is
        // stopped so that the check after the flip shows a start caused by the flip alone.
        column.FixControlPosTimer()->Stop();
        if (panel < 0)
            column.SetCollapsed(false);
        else
            column.FlipPanels().at(panel)->Flip();
        // The selection is dropped at once, without waiting for the timer.
        QVERIFY(!outDir->hasSelectedText());
        QVERIFY(column.FixControlPosTimer()->Enabled());
        // Selected again on purpose: the selection must be dropped a second time when the timer
        // fires. The wait below ends when the timer is no longer enabled, which also shows that it
        // does not keep repeating.
        outDir->selectAll();
        QTRY_VERIFY(!column.FixControlPosTimer()->Enabled());
        QVERIFY(!outDir->hasSelectedText());
    }

    void flipPanelsDisabledAndEnabled()
    {
        const auto form = createForm();
        // The window's calls must reach all panels of the column, the profile panel included, and
        // enabling must undo the disabling completely.
        form->DisableFlipPanels();
        for (const TVyNxFlipPanel *panel : form->SettingsColumn()->FlipPanels())
            QVERIFY(!panel->isEnabled());
        form->EnableFlipPanels();
        for (const TVyNxFlipPanel *panel : form->SettingsColumn()->FlipPanels())
            QVERIFY(panel->isEnabled());
    }

    // Tab moves through the panels from the top of the column down, each panel once.
    void tabOrderFollowsThePanels()
    {
        const auto form = createForm();
        const TSettingsColumn &column = *form->SettingsColumn();
        // A copy of the panel list, so that it can be sorted by position without changing the
        // column's own order.
        QList<const TVyNxFlipPanel *> columnOrder(column.FlipPanels().cbegin(), column.FlipPanels().cend());
        // All panels are unfolded before the window is shown, so the positions compared below are
        // those of a fully open column.
        form->SettingsColumn()->actPanelsExpandExecute();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The expected order is taken from where the panels really are on the screen, by their
        // upper edge within the window, and not from the order of the list.
        std::sort(columnOrder.begin(), columnOrder.end(),
                  [](const QWidget *a, const QWidget *b) { return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y(); });
        QList<const TVyNxFlipPanel *> visited;
        // Tab passes over a widget that hands its focus to a proxy.
        for (QWidget *w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain()) {
            // Leaves out widgets that Tab would not stop at, as they may stand anywhere in the
            // chain without being noticed by the user.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            // A panel is noted when the chain enters it, and further controls in the same panel
            // add nothing. If the chain left a panel and came back, that panel would appear twice
            // and the final comparison would fail.
            for (const TVyNxFlipPanel *panel : columnOrder)
                if (panel->isAncestorOf(w) && (visited.isEmpty() || visited.last() != panel))
                    visited.append(panel);
        }
        QCOMPARE(visited, columnOrder);
    }

    // A drag of the splitter in the shown window sets the column's width: never below what its
    // panels need, never so far that the grid panel is narrower than the splitter's minimum.
    void splitterDragInTheWindow_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("steps");
        // The column lies to the right of the splitter, so a negative dx widens it. The first two
        // rows cover the same distance in six moves and in one and must end at the same width.
        QTest::newRow("to the left in steps widens the column") << -150 << 6;
        QTest::newRow("to the left in one move") << -150 << 1;
        QTest::newRow("to the right stops at the panels' needs") << 400 << 8;
        QTest::newRow("far to the left leaves the grid its minimum") << -2000 << 10;
    }
    void splitterDragInTheWindow()
    {
        QFETCH(int, dx);
        QFETCH(int, steps);
        const auto form = shownForm();
        QVERIFY(form);
        const TSettingsColumn &column = *form->SettingsColumn();
        TVyAdvSplitter *splitter = column.Splitter();
        QWidget *body = column.Body();
        // The grid panel is the first item in the body's layout; a change in the order of that
        // layout would make this line pick another widget.
        QWidget *grid = body->layout()->itemAt(0)->widget();
        const int startWidth = column.Column()->width();
        const int minimum = column.Column()->minimumSizeHint().width();
        // What is left of the body after the splitter itself and the least width of the grid
        // panel. With a body of 1000, a splitter of 6 and a minimum of 200, the column could grow
        // to 794.
        const int maximum = body->width() - splitter->width() - splitter->MinSize();
        // Subtracting dx turns a move to the left into growth: from 400, a dx of -150 asks for
        // 550, and a dx of 400 asks for 0 and is raised to the minimum.
        const int expected = std::clamp(startWidth - dx, minimum, maximum);

        // The start is kept in screen coordinates because the splitter moves along with the drag.
        // Each step is converted back to the splitter's position at that moment; fixed local
        // points would add its own movement to the distance.
        const QPoint start = splitter->mapToGlobal(QPoint(3, splitter->height() / 2));
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(3, splitter->height() / 2));
        // The multiplication comes before the division, so the last step lands exactly on dx. For
        // -150 in six steps the offsets are -25, -50 and so on to -150.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(splitter, splitter->mapFromGlobal(start + QPoint(dx * i / steps, 0)));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFromGlobal(start + QPoint(dx, 0)));
        QCoreApplication::processEvents();

        QCOMPARE(column.Column()->width(), expected);
        QVERIFY(splitter->isVisible());
        // QRect::right() is the left edge plus the width minus one, hence the -1 here and the +1
        // in the next two lines. Together the three checks show that grid, splitter and column
        // touch without a gap or an overlap.
        QCOMPARE(column.Column()->geometry().right(), body->width() - 1);
        QCOMPARE(splitter->geometry().right() + 1, column.Column()->x());
        QCOMPARE(grid->geometry().right() + 1, splitter->x());
        QVERIFY(grid->width() >= splitter->MinSize());
        // The panels get the whole width beside the navigation bar.
        const QWidget *panels = form->SettingsPanels();
        // The left edge of the panels within the column, their width and the frame on the right
        // add up to the column's width, so no strip beside them stays unused.
        QCOMPARE(panels->mapTo(column.Column(), QPoint()).x() + panels->width() + column.Column()->frameWidth(), expected);
    }

    // A narrower window takes its room from the grid panel first, then from the column.
    void narrowerWindowKeepsTheGridRoom()
    {
        const auto form = shownForm();
        QVERIFY(form);
        const TSettingsColumn &column = *form->SettingsColumn();
        TVyAdvSplitter *splitter = column.Splitter();
        // Measured before the drag; it is the lower limit for the column once the window gets
        // narrow.
        const int minimum = column.Column()->minimumSizeHint().width();
        // A wide column first.
        const QPoint at(3, splitter->height() / 2);
        QTest::mousePress(splitter, Qt::LeftButton, {}, at);
        QTest::mouseMove(splitter, at - QPoint(300, 0));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, at - QPoint(300, 0));
        const int wide = column.Column()->width();
        // Makes sure that the column has well over 100 pixels to give up. Otherwise the later
        // shrinking could not be told from a column that was at its minimum all along.
        QVERIFY(wide > minimum + 100);

        // This width leaves the grid panel about 50 pixels above its minimum, so the whole loss
        // can be taken from the grid and the column must keep its width.
        form->resize(wide + splitter->width() + splitter->MinSize() + 50, form->height());
        QCoreApplication::processEvents();
        QCOMPARE(column.Column()->width(), wide);
        // At the window's smallest width the grid can no longer take up the whole loss, so the
        // column has to give way too.
        form->resize(form->minimumWidth(), form->height());
        QCoreApplication::processEvents();
        QWidget *body = column.Body();
        const int room = body->width() - splitter->width() - splitter->MinSize();
        // The column gets the room left beside the grid's minimum but does not go below its own.
        // With 250 left and a minimum of 300 it stays at 300, and the grid has to yield the rest.
        QCOMPARE(column.Column()->width(), std::max(minimum, room));
        QCOMPARE(column.Column()->geometry().right(), body->width() - 1);
        QVERIFY(splitter->isVisible());
        QCOMPARE(splitter->geometry().right() + 1, column.Column()->x());
    }
};

QTEST_MAIN(TestSettingsColumn)
#include "tst_settingscolumn.moc"
