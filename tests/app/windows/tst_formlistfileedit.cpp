/*
 * Drives the folder-list window through its actions, drag events and public methods, then compares
 * whole grid columns with plain lists. Expected lists are written in a shorthand that folders()
 * turns into records, while values() and numbers() read the grid back. Where a message box or a
 * dialog is expected, a FakePlatformServices is created before the form; it logs the calls made
 * and hands out prepared answers. The files and folders that tests create lie in one temporary
 * directory shared by the whole class, so names made by one test are still there for the next.
 */
#include "app/windows/formlistfileedit.h"
#include "base/msgdialogs.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/folderlists.h"
#include "tests/support/fakeplatformservices.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

namespace {

using Folders = QList<TListFileRec>;

// A leading minus marks an unchecked record and is cut off: "-/b" gives {false, "/b"} and "/a"
// gives {true, "/a"}. A path that itself starts with a minus cannot be written this way.
Folders folders(const QStringList &values)
{
    Folders items;
    for (const QString &value : values)
        items.append(TListFileRec{!value.startsWith(u'-'), value.startsWith(u'-') ? value.mid(1) : value});
    return items;
}

// Takes the folder column from row 0 up, in model order. Rows without a folder come back as empty
// strings, so they count in a comparison although saving skips them.
QStringList values(const TFormListFileEdit &form)
{
    QStringList shown;
    const TGridModel &model = form.Grid()->Model();
    for (int row = 0; row < model.RowCount(); ++row)
        shown.append(model.Text(TFormListFileEdit::colItemValue, row));
    return shown;
}

// Reads the stored numbers, which are not row positions: they stay with their rows after a
// removal, and a row made by actAddNewRow holds 0. The cast gives the list the same type as the
// int lists it is compared with.
QList<int> numbers(const TFormListFileEdit &form)
{
    QList<int> shown;
    const TGridModel &model = form.Grid()->Model();
    for (int row = 0; row < model.RowCount(); ++row)
        shown.append(int(model.Number(TFormListFileEdit::colNo, row)));
    return shown;
}

// Finds an action by its object name, at any depth below the form. Callers use the pointer
// unchecked, so a name passed here must match the form's object name exactly.
QAction *action(const TFormListFileEdit &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1StringView(name));
}

// The log also holds dialog calls such as browseForFolder, so the entries are filtered by kind
// instead of taking the size of the log.
int messageCount(const FakePlatformServices &platform)
{
    return int(std::count_if(platform.calls.cbegin(), platform.calls.cend(),
                             [](const FakePlatformServices::Call &call) { return call.kind == u"messageBox"; }));
}

} // namespace

// The folder-list editor: loading and saving the list, adding folders by hand, by the dialog and
// by dropping, removing and selecting rows, and the refusal of folders that a list cannot keep.
class TestFormListFileEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // mkpath also succeeds when the folder is already there, which lets a data-driven test call
    // this again for each of its rows.
    QString folder(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
    // The list becomes the rows, numbered from 1; the current folder joins them unless listed.
    void loadGridData_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("messages");
        // The first folder keeps its slash on purpose: the current folder "/srv/Video" must count
        // as the same one, and the row must keep the text it was loaded with.
        const QStringList videoRows{QStringLiteral("/srv/Video/"), QStringLiteral("/tmp")};
        QTest::newRow("listed with a trailing slash") << videoRows << "/srv/Video" << videoRows << 0;
        QTest::newRow("listed, current with the slash") << QStringList{"/srv/Video"} << "/srv/Video/"
                                                       << QStringList{"/srv/Video"} << 0;
        QTest::newRow("other case is another folder") << QStringList{"/srv/video"} << "/srv/Video"
                                                      << QStringList{"/srv/video", "/srv/Video"} << 0;
        QTest::newRow("added without its slash") << QStringList() << "/out/" << QStringList{"/out"} << 0;
        // The slash is removed from a current folder that is added, except here, where nothing
        // would be left of the path.
        QTest::newRow("the root stays") << QStringList{"/srv"} << "/" << QStringList{"/srv", "/"} << 0;
        QTest::newRow("no current folder") << videoRows << "" << videoRows << 0;
        // Only the current folder is refused; the two listed rows still load, and one message is
        // shown.
        QTest::newRow("current holds a line break") << videoRows << "/srv/a\nb" << videoRows << 1;
    }
    void loadGridData()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, current);
        QFETCH(QStringList, expected);
        QFETCH(int, messages);
        FakePlatformServices platform;
        TFormListFileEdit form;
        // This row must be gone after the second load, which shows that loading replaces the rows
        // instead of adding to them.
        form.LoadGridData(folders({"/left/over"}), QString());
        form.LoadGridData(folders(items), current);
        QCOMPARE(values(form), expected);
        QList<int> ordinal;
        // Builds 1 to n for the whole expected list, so an added current folder must carry the
        // next number: "/srv" is 1 and "/" is 2.
        for (int k = 1; k <= expected.size(); ++k)
            ordinal.append(k);
        QCOMPARE(numbers(form), ordinal);
        QCOMPARE(messageCount(platform), messages);
        // The current folder is offered as an active folder.
        if (expected.size() > items.size())
            QVERIFY(form.Grid()->Model().Checked(TFormListFileEdit::colActive, int(expected.size()) - 1));
    }

    // Rows in grid order with their check boxes; rows left without a folder are dropped.
    void saveGridData()
    {
        TFormListFileEdit form;
        form.LoadGridData(folders({"/a", "-/b", "/c"}), QString());
        // Leaves two of four rows without a folder, one emptied in the middle and one never filled
        // at the end, so skipping is checked in both places.
        form.Grid()->Model().SetText(TFormListFileEdit::colItemValue, 1, QString());
        form.Grid()->Model().AddRow();
        // The stale entry shows that saving clears the list it is given before filling it.
        Folders saved = folders({"/stale"});
        form.SaveGridData(saved);
        QCOMPARE(saved, folders({"/a", "/c"}));
        // Unchecking a row does not drop it: "/a" is still saved, now marked inactive.
        form.Grid()->Model().SetChecked(TFormListFileEdit::colActive, 0, false);
        form.SaveGridData(saved);
        QCOMPARE(saved, folders({"-/a", "/c"}));
    }

    // The grid these rows run against holds "/srv/out" and "/srv/b/", so a listed folder is met
    // both with and without its slash. The value column is used only when added is true.
    void addDirectoryToList_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("messages");
        QTest::newRow("listed") << "/srv/out" << false << "" << 0;
        QTest::newRow("listed, with its slash") << "/srv/out/" << false << "" << 0;
        QTest::newRow("listed with a slash") << "/srv/b" << false << "" << 0;
        QTest::newRow("other case") << "/SRV/OUT" << true << "/SRV/OUT" << 0;
        QTest::newRow("new, slash removed") << "/srv/new/" << true << "/srv/new" << 0;
        QTest::newRow("a trailing dot is a name") << "/srv/out." << true << "/srv/out." << 0;
        QTest::newRow("line feed") << "/srv/a\nb" << false << "" << 1;
        QTest::newRow("carriage return") << "/srv/a\rb" << false << "" << 1;
    }
    // AddDirectoryToList returns false both for a folder already listed and for one it refuses.
    // The message count tells them apart: 0 for the first, 1 for the second.
    void addDirectoryToList()
    {
        QFETCH(QString, dir);
        QFETCH(bool, added);
        QFETCH(QString, value);
        QFETCH(int, messages);
        FakePlatformServices platform;
        TFormListFileEdit form;
        const QStringList rows{QStringLiteral("/srv/out"), QStringLiteral("/srv/b/")};
        form.LoadGridData(folders(rows), QString());
        QCOMPARE(form.AddDirectoryToList(dir), added);
        QCOMPARE(values(form), added ? rows + QStringList{value} : rows);
        // The loaded rows are numbered 1 and 2, so the added one gets 3, unlike a row from
        // actAddNewRow, which starts at 0.
        if (added)
            QCOMPARE(numbers(form).constLast(), 3);
        QCOMPARE(messageCount(platform), messages);
        if (messages > 0) {
            QCOMPARE(platform.calls.constLast().text, FolderListLineBreakMessage(dir));
            // Whatever was refused, the list still saves.
            Folders saved;
            form.SaveGridData(saved);
            QVERIFY(SaveListFile(m_dir.filePath(QStringLiteral("refused.dirlist")), saved, true, true, QString()));
        }
    }

    // A cell edited to hold a line break is refused with a message and gets its folder back.
    void editRefusesLineBreaks()
    {
        FakePlatformServices platform;
        TFormListFileEdit form;
        form.LoadGridData(folders({"/srv/a", "/srv/b"}), QString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TNextGrid &grid = *form.Grid();
        // Edits the folder cell of the second row as a user would: open the editor, replace its
        // text, apply. The editor is found through the current index, so EditCell has to make the
        // edited cell current. A failing QVERIFY in here leaves only the lambda, not the test.
        const auto edit = [&](const QString &text) {
            grid.EditCell(TFormListFileEdit::colItemValue, 1);
            auto *editor = qobject_cast<QLineEdit *>(grid.View()->indexWidget(grid.View()->currentIndex()));
            QVERIFY(editor);
            editor->setText(text);
            grid.ApplyEditing();
        };
        // An accepted edit comes first, so the later refusal must bring back "/srv/c", the last
        // accepted folder, and not "/srv/b" from the load.
        edit(QStringLiteral("/srv/c"));
        QCOMPARE(values(form), (QStringList{"/srv/a", "/srv/c"}));
        edit(QStringLiteral("/srv/x\ny"));
        QCOMPARE(values(form), (QStringList{"/srv/a", "/srv/c"}));
        // Polls while events are processed, because the message need not have been shown by the
        // time ApplyEditing returns.
        QTRY_COMPARE(messageCount(platform), 1);
        QCOMPARE(platform.calls.constLast().text, FolderListLineBreakMessage(QStringLiteral("/srv/x\ny")));
        Folders saved;
        form.SaveGridData(saved);
        QCOMPARE(saved, folders({"/srv/a", "/srv/c"}));
    }

    // A new row is active, numbered 0 and opened for editing; left empty, it is not saved.
    void addNewRow()
    {
        TFormListFileEdit form;
        form.LoadGridData(folders({"/srv/a"}), QString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        action(form, "actAddNewRow")->trigger();
        const TGridModel &model = form.Grid()->Model();
        QCOMPARE(model.RowCount(), 2);
        QCOMPARE(numbers(form), (QList<int>{1, 0}));
        QVERIFY(model.Checked(TFormListFileEdit::colActive, 1));
        // Triggering the action must open the editor by itself; the test makes no EditCell call.
        auto *editor = form.Grid()->View()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        // Saving while the empty editor is open must neither fail nor add a record for the new
        // row.
        Folders saved;
        form.SaveGridData(saved);
        QCOMPARE(saved, folders({"/srv/a"}));
        editor->setText(QStringLiteral("/srv/new"));
        // A second new row applies the pending edit first.
        action(form, "actAddNewRow")->trigger();
        // The grid now has three rows, "/srv/a", "/srv/new" and an empty one still being edited,
        // and only the first two are saved.
        form.SaveGridData(saved);
        QCOMPARE(saved, folders({"/srv/a", "/srv/new"}));
        // OK keeps what is still being typed.
        editor = qobject_cast<QLineEdit *>(form.Grid()->View()->indexWidget(form.Grid()->View()->currentIndex()));
        // The editor is looked up through the current cell this time, so the newest row's editor
        // is taken even if an earlier editor widget still exists.
        QVERIFY(editor);
        editor->setText(QStringLiteral("/srv/typed"));
        action(form, "actOk")->trigger();
        form.SaveGridData(saved);
        QCOMPARE(saved, folders({"/srv/a", "/srv/new", "/srv/typed"}));
    }

    // Removing rows 2 and 3 of five keeps the numbers of the others.
    void removeSelected()
    {
        TFormListFileEdit form;
        form.LoadGridData(folders({"/1", "/2", "/3", "/4", "/5"}), QString());
        // Rows count from 0, so 1 and 2 select "/2" and "/3".
        form.Grid()->SetSelected(1, true);
        form.Grid()->SetSelected(2, true);
        // The selection was set directly on the grid, so the actions are brought in line with it
        // here. Triggering an action that is still disabled would do nothing.
        form.InitControls();
        action(form, "actRemoveSelected")->trigger();
        QCOMPARE(values(form), (QStringList{"/1", "/4", "/5"}));
        QCOMPARE(numbers(form), (QList<int>{1, 4, 5}));
        // Nothing is selected after the removal, and the command must notice that without another
        // InitControls call.
        QVERIFY(!action(form, "actRemoveSelected")->isEnabled());
    }

    // Which commands are offered for the rows and the selection.
    void commandStates_data()
    {
        // The three bool columns hold the expected enabled states. Removing and unselecting need
        // at least one selected row, selecting all needs at least one unselected row, and an empty
        // grid therefore offers none of them.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("unselectAll");
        QTest::newRow("no rows") << 0 << QList<int>() << false << false << false;
        QTest::newRow("none selected") << 3 << QList<int>() << false << true << false;
        QTest::newRow("some selected") << 3 << QList<int>{1} << true << true << true;
        QTest::newRow("all selected") << 2 << QList<int>{0, 1} << true << false << true;
    }
    void commandStates()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, selected);
        TFormListFileEdit form;
        Folders items;
        for (int k = 0; k < rows; ++k)
            items.append(TListFileRec{true, QStringLiteral("/f%1").arg(k)});
        form.LoadGridData(items, QString());
        for (const int row : selected)
            form.Grid()->SetSelected(row, true);
        form.InitControls();
        // QTEST compares with the data column named in its second argument, which is why these
        // three columns are not fetched above.
        QTEST(action(form, "actRemoveSelected")->isEnabled(), "remove");
        QTEST(action(form, "actSelectAll")->isEnabled(), "selectAll");
        QTEST(action(form, "actUnselectAll")->isEnabled(), "unselectAll");
        // Every row is counted exactly once: with one of three rows selected, 1 + 2 gives 3.
        QCOMPARE(form.ngGetSelectedCount() + form.ngGetUnselectedCount(), rows);
    }

    // InitControls is not called here: each command has to refresh the action states itself, and
    // the second trigger works only if the first one enabled actUnselectAll.
    void selectAndUnselectAll()
    {
        TFormListFileEdit form;
        form.LoadGridData(folders({"/a", "/b", "/c"}), QString());
        action(form, "actSelectAll")->trigger();
        QCOMPARE(form.ngGetSelectedCount(), 3);
        QVERIFY(!action(form, "actSelectAll")->isEnabled());
        action(form, "actUnselectAll")->trigger();
        QCOMPARE(form.ngGetSelectedCount(), 0);
        QCOMPARE(form.ngGetUnselectedCount(), 3);
        QVERIFY(!action(form, "actUnselectAll")->isEnabled());
    }

    // Only the first dropped name counts, and only when it is an existing folder.
    void drops_data()
    {
        QTest::addColumn<QStringList>("dropped"); // relative to the test folder
        QTest::addColumn<QStringList>("added");
        QTest::newRow("a folder") << QStringList{"in"} << QStringList{"in"};
        QTest::newRow("the first of two folders") << QStringList{"in", "other"} << QStringList{"in"};
        QTest::newRow("a file") << QStringList{"file.txt"} << QStringList();
        QTest::newRow("a file before a folder") << QStringList{"file.txt", "in"} << QStringList();
        QTest::newRow("a missing folder") << QStringList{"gone"} << QStringList();
        QTest::newRow("a listed folder") << QStringList{"listed"} << QStringList();
    }
    void drops()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, added);
        folder(QStringLiteral("in"));
        folder(QStringLiteral("other"));
        const QString listed = folder(QStringLiteral("listed"));
        // Opening for writing creates the file empty, and the temporary QFile closes it at the end
        // of the statement.
        QFile(m_dir.filePath(QStringLiteral("file.txt"))).open(QIODevice::WriteOnly);
        TFormListFileEdit form;
        // The listed folder is loaded with a slash but dropped without one, so the duplicate check
        // has to ignore the difference.
        form.LoadGridData(folders({listed + u'/'}), QString());
        // Dropped as the desktop drops: file addresses onto the window.
        QList<QUrl> urls;
        for (const QString &name : std::as_const(dropped))
            urls.append(QUrl::fromLocalFile(m_dir.filePath(name)));
        // Both events keep only a pointer to this object, so it has to outlive them.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        // The event is accepted for every data row, even a file or a missing folder. Acceptance
        // therefore says nothing about whether a row is added; only the values compared at the end
        // do.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QVERIFY(drop.isAccepted());
        QStringList expected{listed + u'/'};
        for (const QString &name : std::as_const(added))
            expected.append(m_dir.filePath(name));
        QCOMPARE(values(form), expected);
    }

    // A folder dropped with a line break in its name is refused with a message.
    void dropRefusesLineBreaks()
    {
        FakePlatformServices platform;
        // The folder really is created, so that it is the line break that gets it refused and not
        // a missing path.
        const QString odd = folder(QStringLiteral("a\nb"));
        TFormListFileEdit form;
        // Calls the drop handler directly with a plain path, leaving out the drag events and
        // addresses used in drops().
        form.dropFolderDropFiles({odd});
        QCOMPARE(values(form), QStringList());
        QCOMPARE(messageCount(platform), 1);
    }

    // The folder dialog opens in the caller's folder and adds what it chose, once.
    void addNewFolder()
    {
        FakePlatformServices platform;
        const QString start = folder(QStringLiteral("start"));
        const QString chosen = folder(QStringLiteral("chosen"));
        // One answer for each of the three triggers: a new folder, the same folder again, and an
        // empty string for a cancelled dialog. Only the first adds a row.
        platform.folderAnswers = {chosen, chosen, QString()};
        TFormListFileEdit form;
        form.LoadGridData(Folders(), start);
        action(form, "actAddNewFolder")->trigger();
        action(form, "actAddNewFolder")->trigger();
        action(form, "actAddNewFolder")->trigger();
        // The start row comes from LoadGridData, which adds the caller's folder to the empty list.
        QCOMPARE(values(form), (QStringList{start, chosen}));
        // Three calls for three dialogs means that neither the duplicate nor the cancelled dialog
        // raised a message.
        QCOMPARE(platform.calls.size(), 3);
        QCOMPARE(platform.calls.at(0).kind, QStringLiteral("browseForFolder"));
        QCOMPARE(platform.calls.at(0).text, start);
    }

    // A list saved through the save dialog loads back through the open dialog, trimmed.
    void saveAndLoadList()
    {
        FakePlatformServices platform;
        const QString file = m_dir.filePath(QStringLiteral("out.dirlist"));
        // The first answer serves the save dialog and the second the open dialog. None is left for
        // the later load, which then acts as cancelled.
        platform.fileAnswers = {file, file};
        TFormListFileEdit form;
        form.LoadGridData(folders({"/srv/a/", "-/srv/b"}), QString());
        action(form, "actSaveList")->trigger();
        QVERIFY(QFileInfo::exists(file));
        // Other rows are put in between, so the values checked next can only have come from the
        // file.
        form.LoadGridData(folders({"/other"}), QString());
        action(form, "actLoadList")->trigger();
        QCOMPARE(values(form), (QStringList{"/srv/a", "/srv/b"}));
        // The check box survives the round trip as well: "-/srv/b" was saved inactive and comes
        // back unchecked.
        QVERIFY(!form.Grid()->Model().Checked(TFormListFileEdit::colActive, 1));
        QCOMPARE(platform.calls.at(0).kind, QStringLiteral("saveFileName"));
        QCOMPARE(platform.calls.at(0).caption, QStringLiteral("DIRLIST files (*.dirlist)"));
        QCOMPARE(platform.calls.at(1).kind, QStringLiteral("openFileName"));
        // A cancelled dialog changes nothing; a missing file shows an empty list.
        action(form, "actLoadList")->trigger();
        QCOMPARE(values(form), (QStringList{"/srv/a", "/srv/b"}));
        platform.fileAnswers = {m_dir.filePath(QStringLiteral("missing.dirlist"))};
        action(form, "actLoadList")->trigger();
        QCOMPARE(values(form), QStringList());
    }

    // The title is compared with the strings in force, but the action texts and column headers
    // with fixed English words, so this test needs the English strings to be current.
    void texts()
    {
        TFormListFileEdit form;
        const TDirectoryListModuleStrings &texts = CurrentAppStrings().DirectoryList;
        QCOMPARE(form.windowTitle(), texts.Caption);
        QCOMPARE(action(form, "actAddNewRow")->text(), QStringLiteral("Add new row"));
        QCOMPARE(action(form, "actAddNewRow")->toolTip(), QStringLiteral("Add new row"));
        QCOMPARE(form.Grid()->Columns()[TFormListFileEdit::colItemValue].Header, QStringLiteral("Directory"));
        QCOMPARE(form.Grid()->Columns()[TFormListFileEdit::colNo].Header, QStringLiteral("No"));
        QVERIFY(!form.Grid()->Columns().Visible(TFormListFileEdit::colAcceptedValue));
    }

    void topBorderOnlyUnderTheSystemLook_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("border");
        QTest::newRow("system look") << "Windows" << true;
        QTest::newRow("another style") << "Carbon" << false;
    }
    // The style name is global, so it is restored before the check: a failing QTEST returns at
    // once and would leave the changed style to later tests.
    void topBorderOnlyUnderTheSystemLook()
    {
        QFETCH(QString, style);
        const QString saved = AppParams.StyleName;
        AppParams.StyleName = style;
        TFormListFileEdit form;
        form.SetStyleColors(style);
        AppParams.StyleName = saved;
        // The form is never shown, so isVisible would be false for any child; isHidden tells
        // whether the frame itself was hidden.
        QTEST(!form.findChild<QFrame *>(QStringLiteral("pnBottomTopBorder"))->isHidden(), "border");
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFormListFileEdit)
#include "tst_formlistfileedit.moc"
