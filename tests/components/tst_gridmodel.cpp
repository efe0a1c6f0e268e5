/*
 * Drives a TGridModel directly and through Qt's model interface, and checks that what it keeps
 * about its rows stays in step with them. Where order matters, rows are recognized by a number
 * stored in the image column, since row indexes change with a sort, move or deletion. Checked
 * counts, the path index, persistent indexes and tree levels are read after such changes. Signal
 * spies count what a view would be told. RowCount() is the model's own count and rowCount() the
 * announced one; they differ inside an update bracket.
 */
#include "components/gridmodel.h"

#include <QSignalSpy>
#include <QTest>

// The grid's row model: typed values, batched row operations, stable sorting over values,
// checked counts, the path index and the tree rows, driven without a window.
class TestGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newRowsTakeDefaults();
    void sortsByValue_data();
    void sortsByValue();
    void sortKeepsPersistentRows();
    void treeRowsAreNotSorted();
    void deleteRows_data();
    void deleteRows();
    void moveRow_data();
    void moveRow();
    void rootRowsStayOutOfSubtrees_data();
    void rootRowsStayOutOfSubtrees();
    void checkedCountFollowsEveryChange();
    void pathIndexFollowsRows();
    void updateBracketAnnouncesOnce();
    void cellTexts();
    void childRowsAndExpansion();
    void editingThroughQtRoles();
};

namespace {

// Column indexes. addColumns() must add its columns in this order, as they are numbered in the
// order they come.
enum { ColNumber, ColText, ColCheck, ColImage };

// A model with one column of each flat kind; the number column's default is 7.
void addColumns(TGridModel &model)
{
    TGridColumn number;
    number.Name = QStringLiteral("colNumber");
    number.Kind = gckNumber;
    // Neither 0 nor -1, so a row that took the default can be told from one that was merely
    // cleared.
    number.DefaultNumber = 7;
    model.AddColumn(number);
    // Kind is left at its default, which has to be a text column for the tests below.
    TGridColumn text;
    text.Name = QStringLiteral("colText");
    model.AddColumn(text);
    TGridColumn check;
    check.Name = QStringLiteral("colCheck");
    check.Kind = gckCheckBox;
    model.AddColumn(check);
    TGridColumn image;
    image.Name = QStringLiteral("colImage");
    image.Kind = gckImage;
    model.AddColumn(image);
}

// Rows with the texts given, each numbered 0, 1, 2, ... by its image index.
void addRows(TGridModel &model, const QStringList &texts)
{
    for (const QString &text : texts) {
        // The number stored is the row's index at this moment and travels with the row afterwards;
        // 0, 1, 2, ... results when the model starts empty.
        const int row = model.AddRow();
        model.SetImageIndex(ColImage, row, row);
        model.SetText(ColText, row, text);
    }
}

// The rows' numbers from top to bottom.
QList<int> numbers(const TGridModel &model)
{
    QList<int> result;
    // A result of 1, 2, 0 means that the row that began first is now last.
    for (int row = 0; row < model.RowCount(); ++row)
        result.append(model.ImageIndex(ColImage, row));
    return result;
}

} // namespace

void TestGridModel::newRowsTakeDefaults()
{
    TGridModel model;
    addColumns(model);
    model.AddRows(2);
    // Goes between the two added rows, so both ways of making rows must fill in the defaults.
    model.InsertRows(1, 1);
    QCOMPARE(model.RowCount(), 3);
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.Number(ColNumber, row), 7.0);
        QVERIFY(model.Text(ColText, row).isEmpty());
        QVERIFY(!model.Checked(ColCheck, row));
        QCOMPARE(model.ImageIndex(ColImage, row), -1);
    }
    // A column added later gives the existing rows its default.
    TGridColumn late;
    late.Kind = gckNumber;
    // Differs from the 7 of the first number column, so a default taken from the wrong column
    // shows.
    late.DefaultNumber = -1;
    const int column = model.AddColumn(late);
    QCOMPARE(model.Number(column, 2), -1.0);
}

void TestGridModel::sortsByValue_data()
{
    // Cells need the column's exact type, hence the int() around the enumerators.
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QList<int>>("order");
    // Rows 0..4: texts "b", "A", "a10", "a9", "B"; values 10, 9, 100, -1, 9; rows 1 and 3 checked.
    QTest::newRow("text, ascending, ignoring case, stable") << int(ColText) << true << QList<int>{1, 2, 3, 0, 4};
    // Not the ascending order reversed: "b" and "B" count as equal, so row 0 stays before row 4.
    // Texts compare character by character, which puts "a9" after "a10" ascending and before it
    // here.
    QTest::newRow("text, descending, stable") << int(ColText) << false << QList<int>{0, 4, 3, 2, 1};
    // As texts, 100 would come before 9. As values -1 is first, the two nines follow in row order,
    // then 10 and 100.
    QTest::newRow("numbers numerically") << int(ColNumber) << true << QList<int>{3, 1, 4, 0, 2};
    QTest::newRow("numbers descending, equal ones keep order") << int(ColNumber) << false << QList<int>{2, 0, 1, 4, 3};
    // Unchecked rows come before checked ones, and both groups keep their row order.
    QTest::newRow("check boxes by Boolean") << int(ColCheck) << true << QList<int>{0, 2, 4, 1, 3};
}

void TestGridModel::sortsByValue()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QList<int>, order);

    TGridModel model;
    addColumns(model);
    addRows(model, {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a10"), QStringLiteral("a9"),
                    QStringLiteral("B")});
    const double values[] = {10, 9, 100, -1, 9};
    for (int row = 0; row < 5; ++row)
        model.SetNumber(ColNumber, row, values[row]);
    model.SetChecked(ColCheck, 1, true);
    model.SetChecked(ColCheck, 3, true);

    // Attached after the setup, so it counts the sort alone, which views must see as a single
    // layout change.
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QVERIFY(model.SortColumn(column, ascending));
    QCOMPARE(numbers(model), order);
    QCOMPARE(model.SortedColumn(), column);
    QCOMPARE(model.SortAscending(), ascending);
    QCOMPARE(layout.count(), 1);
    // The check marks move with their rows, so the count stays at 2.
    QCOMPARE(model.CheckedCount(ColCheck), 2);
}

void TestGridModel::sortKeepsPersistentRows()
{
    TGridModel model;
    addColumns(model);
    addRows(model, {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
    // The sorted texts are a, b, c, so this row goes from 0 to 2. Views hold their current and
    // selected cells as persistent indexes; if the sort did not update them, this one would stay
    // on row 0, which then holds "a".
    const QPersistentModelIndex first(model.index(0, ColText));
    model.SortColumn(ColText, true);
    QCOMPARE(first.row(), 2);
    QCOMPARE(first.data().toString(), QStringLiteral("c"));
}

void TestGridModel::treeRowsAreNotSorted()
{
    TGridModel model;
    addColumns(model);
    addRows(model, {QStringLiteral("b"), QStringLiteral("a")});
    // One child row makes the model a tree, where a flat sort could part children from their
    // parent. SortColumn() must refuse and leave no column marked as sorted.
    model.AddChildRow(0);
    QVERIFY(!model.SortColumn(ColText, true));
    QCOMPARE(model.SortedColumn(), -1);
}

void TestGridModel::deleteRows_data()
{
    // Qt knows a std::vector of int as a metatype without a declaration.
    QTest::addColumn<std::vector<int>>("deleted");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<int>("checked");
    // Rows 1 and 3 are checked.
    QTest::newRow("one run keeps the views' rows") << std::vector<int>{1, 2} << QList<int>{0, 3, 4} << 1;
    // Both checked rows go, so the count drops to 0. The indexes may come in any order.
    QTest::newRow("scattered, any order") << std::vector<int>{3, 1} << QList<int>{0, 2, 4} << 0;
    // Just row 4 is deleted: -1 and 9 are out of range and the second 4 counts for nothing, so
    // both check marks stay.
    QTest::newRow("invalid and repeated ignored") << std::vector<int>{4, -1, 4, 9} << QList<int>{0, 1, 2, 3} << 2;
    QTest::newRow("all") << std::vector<int>{0, 1, 2, 3, 4} << QList<int>{} << 0;
}

void TestGridModel::deleteRows()
{
    QFETCH(std::vector<int>, deleted);
    QFETCH(QList<int>, left);
    QFETCH(int, checked);

    TGridModel model;
    addColumns(model);
    addRows(model, {QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"),
                    QStringLiteral("r4")});
    model.SetChecked(ColCheck, 1, true);
    model.SetChecked(ColCheck, 3, true);
    // Set when the rows already exist, so the path index has to take them in as well.
    model.SetKeyColumn(ColText);
    QSignalSpy shown(&model, &TGridModel::rowDeleted);
    model.DeleteRows(deleted);
    QCOMPARE(numbers(model), left);
    QCOMPARE(model.rowCount(), int(left.size()));
    QCOMPARE(model.CheckedCount(ColCheck), checked);
    // The texts are unique, so each row that is left must be found under its new index.
    for (int row = 0; row < model.RowCount(); ++row)
        QCOMPARE(model.FindRow(model.Text(ColText, row)), row);
    // Every deleted row is reported, last first.
    QCOMPARE(shown.count(), 5 - int(left.size()));
    // Because the numbers strictly fall, a receiver can drop its own entries one by one: removing
    // a row does not shift a lower one still to be reported.
    for (int i = 1; i < shown.count(); ++i)
        QVERIFY(shown.at(i).at(0).toInt() < shown.at(i - 1).at(0).toInt());
}

void TestGridModel::moveRow_data()
{
    QTest::addColumn<int>("from");
    // The row's final index, unlike the destination of Qt's beginMoveRows(), which names the row
    // to move in front of. Moving 0 to 2 takes row 0 out of 0, 1, 2, 3 and gives 1, 2, 0, 3.
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("down") << 0 << 2 << true << QList<int>{1, 2, 0, 3};
    QTest::newRow("up") << 3 << 1 << true << QList<int>{0, 3, 1, 2};
    QTest::newRow("to the last row") << 1 << 3 << true << QList<int>{0, 2, 3, 1};
    QTest::newRow("same row") << 2 << 2 << false << QList<int>{0, 1, 2, 3};
    // With four rows, 4 is past the end and is refused, not pulled back to the last row.
    QTest::newRow("invalid") << 1 << 4 << false << QList<int>{0, 1, 2, 3};
}

void TestGridModel::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, moved);
    QFETCH(QList<int>, order);

    TGridModel model;
    addColumns(model);
    addRows(model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    model.SetKeyColumn(ColText);
    // Asked before the move, so the index has already answered once and the move must correct it.
    QCOMPARE(model.FindRow(QStringLiteral("a")), 0);
    // A persistent index has to start on a valid row, hence the fallback to 0.
    const QPersistentModelIndex follow(model.index(from < 4 ? from : 0, 0));
    QCOMPARE(model.MoveRow(from, to), moved);
    QCOMPARE(numbers(model), order);
    if (moved) {
        // The persistent index and the path lookup must both have followed the row to its new
        // place.
        QCOMPARE(follow.row(), to);
        QCOMPARE(model.FindRow(model.Text(ColText, to)), to);
    }
}

void TestGridModel::rootRowsStayOutOfSubtrees_data()
{
    // Rows 0 A, 1 B with the children 2 b1 and 3 b2, 4 C, numbered by their index. An insert
    // adds row 5; "move" names from and to, "insert" the row to insert before.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // For a move, 1 means done and 0 refused; for an insert it is the row where the new one really
    // lands.
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("order");
    // With A taken out, B is row 0 and b1 row 1, so A at row 1 would come between them. The move
    // is refused and the order stays.
    QTest::newRow("move down onto a parent") << "move" << 0 << 1 << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("move down onto a child") << "move" << 0 << 2 << 0 << QList<int>{0, 1, 2, 3, 4};
    // Row 3 is behind b2 once A is taken out, past the whole subtree, so this move is allowed.
    QTest::newRow("move down past a subtree") << "move" << 0 << 3 << 1 << QList<int>{1, 2, 3, 0, 4};
    // At row 3 C would stand between b1 and b2.
    QTest::newRow("move up onto a child") << "move" << 4 << 3 << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("move up onto the first child") << "move" << 4 << 2 << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("move up before a subtree") << "move" << 4 << 1 << 1 << QList<int>{0, 4, 1, 2, 3};
    // Unlike a move, an insert inside a subtree is not refused but shifted up to the root parent's
    // row, here from 3 to 1.
    QTest::newRow("insert before a child") << "insert" << 3 << -1 << 1 << QList<int>{0, 5, 1, 2, 3, 4};
    QTest::newRow("insert before a parent") << "insert" << 1 << -1 << 1 << QList<int>{0, 5, 1, 2, 3, 4};
    QTest::newRow("insert after a subtree") << "insert" << 4 << -1 << 4 << QList<int>{0, 1, 2, 3, 5, 4};
    QTest::newRow("insert at the end") << "insert" << 5 << -1 << 5 << QList<int>{0, 1, 2, 3, 4, 5};
}

void TestGridModel::rootRowsStayOutOfSubtrees()
{
    QFETCH(QString, operation);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, result);
    QFETCH(QList<int>, order);

    TGridModel model;
    TGridColumn tree;
    tree.Kind = gckTree;
    model.AddColumn(tree);
    addColumns(model);
    // The tree column was added first and shifts the flat columns by one.
    const int image = ColImage + 1;
    model.AddRow();
    // B's row and, once the rows are numbered, also its number; the parent check at the end relies
    // on the two being equal.
    const int b = model.AddRow();
    model.AddChildRow(b);
    model.AddChildRow(b);
    model.AddRow();
    // Numbered once all five rows are in place, so a number equals the row's starting index.
    for (int row = 0; row < model.RowCount(); ++row)
        model.SetImageIndex(image, row, row);
    if (operation == QStringLiteral("move")) {
        QCOMPARE(model.MoveRow(from, to), result != 0);
    } else {
        const int inserted = model.InsertRows(from, 1);
        QCOMPARE(inserted, result);
        model.SetImageIndex(image, inserted, 5);
    }
    QList<int> rows;
    for (int row = 0; row < model.RowCount(); ++row)
        rows.append(model.ImageIndex(image, row));
    QCOMPARE(rows, order);
    // B keeps its two children, and every other row is a root row.
    for (int row = 0; row < model.RowCount(); ++row) {
        // Recognized by number and not by row, as the operation may have shifted the subtree.
        const bool child = rows[row] == 2 || rows[row] == 3;
        QCOMPARE(model.Tree().Level(row), child ? 1 : 0);
        if (child)
            QCOMPARE(rows[model.Tree().Parent(row)], b);
    }
}

void TestGridModel::checkedCountFollowsEveryChange()
{
    TGridModel model;
    addColumns(model);
    model.AddRows(4);
    model.SetChecked(ColCheck, 0, true);
    // Checking a cell that is already checked must not count twice.
    model.SetChecked(ColCheck, 0, true);
    model.SetChecked(ColCheck, 2, true);
    QCOMPARE(model.CheckedCount(ColCheck), 2);
    model.SetChecked(ColCheck, 2, false);
    QCOMPARE(model.CheckedCount(ColCheck), 1);
    // Pushes the checked row from 0 to 2, so deleting row 2 below takes the last check mark away.
    model.InsertRows(0, 2);
    QCOMPARE(model.CheckedCount(ColCheck), 1);
    model.DeleteRow(2);
    QCOMPARE(model.CheckedCount(ColCheck), 0);
    // Leaves one mark for ClearRows() to take out of the count.
    model.SetChecked(ColCheck, 0, true);
    model.ClearRows();
    QCOMPARE(model.CheckedCount(ColCheck), 0);
    QCOMPARE(model.RowCount(), 0);
}

void TestGridModel::pathIndexFollowsRows()
{
    TGridModel model;
    addColumns(model);
    model.SetKeyColumn(ColText);
    // The key column is already set here, so the index has to follow texts as they are written
    // into rows.
    addRows(model, {QStringLiteral("/b/x.mkv"), QStringLiteral("/a/x.mkv"), QStringLiteral("/b/x.mkv")});
    // Paths compare exactly; a repeated path finds its first row.
    QCOMPARE(model.FindRow(QStringLiteral("/b/x.mkv")), 0);
    QCOMPARE(model.FindRow(QStringLiteral("/A/x.mkv")), -1);
    QCOMPARE(model.FindRow(QString()), -1);
    // The sorted paths are /a/x.mkv and twice /b/x.mkv, so the first row of the repeated path is
    // now 1.
    model.SortColumn(ColText, true);
    QCOMPARE(model.FindRow(QStringLiteral("/a/x.mkv")), 0);
    QCOMPARE(model.FindRow(QStringLiteral("/b/x.mkv")), 1);
    // A changed path leaves the index; the other row of that path is found then.
    model.SetText(ColText, 1, QStringLiteral("/c/y.mkv"));
    QCOMPARE(model.FindRow(QStringLiteral("/b/x.mkv")), 2);
    QCOMPARE(model.FindRow(QStringLiteral("/c/y.mkv")), 1);
    // The deletion moves /c/y.mkv from row 1 to 0, and the insertion at 0 moves it back to 1; the
    // lookup has to follow both.
    model.DeleteRow(0);
    QCOMPARE(model.FindRow(QStringLiteral("/a/x.mkv")), -1);
    QCOMPARE(model.FindRow(QStringLiteral("/c/y.mkv")), 0);
    model.InsertRows(0, 1);
    QCOMPARE(model.FindRow(QStringLiteral("/c/y.mkv")), 1);
    // Rows added one by one are found at once, without rebuilding.
    const int added = model.AddRow();
    model.SetText(ColText, added, QStringLiteral("/d/z.mkv"));
    QCOMPARE(model.FindRow(QStringLiteral("/d/z.mkv")), added);
}

void TestGridModel::updateBracketAnnouncesOnce()
{
    TGridModel model;
    addColumns(model);
    model.AddRows(2);
    // Attached after the first two rows, so the announcements counted come from the brackets
    // alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.BeginUpdate();
    // Brackets nest: the first EndUpdate() closes the inner one and announces nothing, the second
    // closes the outer one.
    model.BeginUpdate();
    for (int i = 0; i < 100; ++i)
        model.SetNumber(ColNumber, model.AddRow(), i);
    model.SetText(ColText, 1, QStringLiteral("changed"));
    model.EndUpdate();
    // Views have not been told of the new rows, so rowCount() must hold at 2 while the model
    // already has 2 + 100.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.RowCount(), 102);
    QCOMPARE(inserted.count(), 0);
    model.EndUpdate();
    QCOMPARE(model.rowCount(), 102);
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries parent, first and last: after rows 0 and 1 the hundred new ones run
    // from 2 to 101.
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 101);
    // Values set in the new rows arrive with the insertion. Just row 1, which views knew before,
    // is reported as changed.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);

    // Another row operation inside a bracket announces the added rows first.
    inserted.clear();
    model.BeginUpdate();
    // These rows are still unannounced when InsertRows() puts one at 0. Announcing them first
    // keeps the row numbers in both signals right for a view, whose count goes from 102 to 105 and
    // then to 106.
    model.AddRows(3);
    model.InsertRows(0, 1);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(model.rowCount(), 106);
    model.EndUpdate();
    QCOMPARE(inserted.count(), 2);
}

void TestGridModel::cellTexts()
{
    TGridModel model;
    addColumns(model);
    TGridColumn precise;
    precise.Kind = gckNumber;
    precise.Precision = 2;
    const int withPrecision = model.AddColumn(precise);
    TGridColumn formatted;
    formatted.Kind = gckNumber;
    // Gives an empty text for zero and below, so a cell can look blank while it has a value.
    formatted.Formatter = [](double value) { return value > 0 ? QStringLiteral("#%1").arg(value) : QString(); };
    const int withFormatter = model.AddColumn(formatted);
    const int row = model.AddRow();
    model.SetNumber(withPrecision, row, 23.976);
    model.SetNumber(withFormatter, row, 5);
    model.SetText(ColText, row, QStringLiteral(" text "));
    // Rounded for display, 23.976 to 23.98, and written the way the default locale writes numbers,
    // so the expected text is built with QLocale too.
    QCOMPARE(model.CellText(withPrecision, row), QLocale().toString(23.98, 'f', 2));
    QCOMPARE(model.CellText(withFormatter, row), QStringLiteral("#5"));
    QCOMPARE(model.CellText(ColText, row), QStringLiteral(" text "));
    // A check box cell has no text; its state is read with Checked().
    QVERIFY(model.CellText(ColCheck, row).isEmpty());
    // Without a role data() is asked for the display role, which must give the same text as
    // CellText().
    QCOMPARE(model.data(model.index(row, withFormatter)).toString(), QStringLiteral("#5"));
    // The value stays a value; the shown text is not stored.
    QCOMPARE(model.data(model.index(row, withPrecision), Qt::EditRole).toDouble(), 23.976);
    QVERIFY(model.MemoryUsed() > 0);
}

void TestGridModel::childRowsAndExpansion()
{
    TGridModel model;
    TGridColumn tree;
    tree.Kind = gckTree;
    model.AddColumn(tree);
    QSignalSpy shown(&model, &TGridModel::rowShownChanged);
    // The first five calls give format 0, info 1, pair 2, stream 3 and streamInfo 4.
    const int format = model.AddRow();
    const int info = model.AddChildRow(format);
    const int pair = model.AddChildRow(info);
    const int stream = model.AddRow();
    const int streamInfo = model.AddChildRow(stream);
    // A child added to a parent above goes to the end of that parent's subtree.
    const int tags = model.AddChildRow(format);
    // The new row goes in behind pair and pushes stream to 4 and streamInfo to 5. The two
    // variables keep their old numbers, hence the + 1 on both in the next check.
    QCOMPARE(tags, 3);
    QCOMPARE(model.Tree().Parent(streamInfo + 1), stream + 1);
    // Four child rows were reported as shown; the two root rows were not.
    QCOMPARE(shown.count(), 4);
    // Brings stream and its child back to rows 3 and 4, so the variables fit again.
    model.DeleteRow(tags);
    QCOMPARE(shown.count(), 4);
    // A parent goes with its subtree.
    const int extra = model.AddChildRow(stream);
    model.AddChildRow(extra);
    // Takes out row 5 and its child at row 6 together, which leaves the five rows from before.
    model.DeleteRow(extra);
    QCOMPARE(model.RowCount(), 5);
    // Children follow their parent's subtree: FORMAT, Info, pair, Stream, its Info.
    QCOMPARE(info, 1);
    QCOMPARE(pair, 2);
    QCOMPARE(streamInfo, 4);
    QCOMPARE(model.Tree().Level(pair), 2);
    QCOMPARE(model.Tree().Parent(pair), info);
    QVERIFY(!model.SortColumn(0, true));

    shown.clear();
    model.SetExpanded(format, false);
    // Info and pair disappear. Row 4 hangs under stream and stays shown.
    QCOMPARE(shown.count(), 2);
    QVERIFY(!model.Tree().Shown(info));
    QVERIFY(!model.Tree().Shown(pair));
    QVERIFY(model.Tree().Shown(4));
    // A child added under a collapsed parent stays hidden and is not reported shown.
    shown.clear();
    const int hidden = model.AddChildRow(info);
    QVERIFY(!model.Tree().Shown(hidden));
    QCOMPARE(shown.count(), 0);
    model.SetExpanded(format, true);
    // Info, pair and the row added meanwhile come back together: info itself was not collapsed, so
    // opening format is enough to show its children.
    QCOMPARE(shown.count(), 3);
    QVERIFY(model.Tree().Shown(hidden));
    QCOMPARE(shown.at(0).at(0).toInt(), info);
    QVERIFY(shown.at(0).at(1).toBool());
}

void TestGridModel::editingThroughQtRoles()
{
    TGridModel model;
    addColumns(model);
    // Set after the column was added; flags() must pick it up for the text cells, while the number
    // column, left alone, stays read-only.
    model.Columns()[ColText].Editable = true;
    model.AddRow();
    QVERIFY(model.flags(model.index(0, ColText)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(0, ColNumber)).testFlag(Qt::ItemIsEditable));
    QVERIFY(model.setData(model.index(0, ColText), QStringLiteral("/video")));
    QCOMPARE(model.Text(ColText, 0), QStringLiteral("/video"));
    // Goes in by the check state role, and the count must follow this way of checking a cell as
    // well.
    QVERIFY(model.setData(model.index(0, ColCheck), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model.CheckedCount(ColCheck), 1);
    // A refused edit must leave the old value in place, here the default 7.
    QVERIFY(!model.setData(model.index(0, ColNumber), QStringLiteral("not a number")));
    QCOMPARE(model.Number(ColNumber, 0), 7.0);
}

// The model and the spies work without a window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestGridModel)
#include "tst_gridmodel.moc"
