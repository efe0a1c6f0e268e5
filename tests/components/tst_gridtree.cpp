#include "components/gridtree.h"

#include <QTest>

// The tree of a grid's rows: which rows are shown after expanding, collapsing and hiding, and
// which rows report a change.
class TestGridTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expandCollapseAndHide();
};

namespace {

// Root 0 with child 1 (grandchildren 2, 3) and child 4; root 5.
TGridTree sampleTree()
{
    TGridTree tree;
    tree.InsertRows(0, 1, 0);
    tree.InsertRows(1, 1, 1);
    tree.InsertRows(2, 2, 2);
    tree.InsertRows(4, 1, 1);
    tree.InsertRows(5, 1, 0);
    return tree;
}

QList<int> shownRows(const TGridTree &tree)
{
    QList<int> rows;
    for (int row = 0; row < tree.Count(); ++row)
        if (tree.Shown(row))
            rows.append(row);
    return rows;
}

} // namespace

void TestGridTree::expandCollapseAndHide()
{
    TGridTree tree = sampleTree();
    QCOMPARE(tree.SubtreeEnd(0), 5);
    QCOMPARE(tree.SubtreeEnd(1), 4);
    QCOMPARE(tree.Parent(3), 1);
    QCOMPARE(tree.Parent(4), 0);
    QCOMPARE(tree.Parent(5), -1);
    QVERIFY(tree.HasChildren(1));
    QVERIFY(!tree.HasChildren(4));

    // Collapsing an inner row, then its root: expanding the root keeps the inner one collapsed.
    QCOMPARE(tree.SetExpanded(1, false), (std::vector<int>{2, 3}));
    QCOMPARE(tree.SetExpanded(0, false), (std::vector<int>{1, 4}));
    QCOMPARE(shownRows(tree), (QList<int>{0, 5}));
    QCOMPARE(tree.SetExpanded(0, true), (std::vector<int>{1, 4}));
    QCOMPARE(shownRows(tree), (QList<int>{0, 1, 4, 5}));
    QVERIFY(tree.SetExpanded(0, true).empty());

    // A hidden row hides its subtree; showing it again brings back what its expansion allows.
    tree.SetExpanded(1, true);
    QCOMPARE(tree.SetVisible(1, false), (std::vector<int>{1, 2, 3}));
    QCOMPARE(tree.SetVisible(1, true), (std::vector<int>{1, 2, 3}));

    // Removing the inner subtree leaves root 0 with child 4 (now row 1).
    tree.Compact({1, 0, 0, 0, 1, 1});
    QCOMPARE(tree.Count(), 3);
    QCOMPARE(tree.Parent(1), 0);
    QVERIFY(tree.HasTreeRows());
    tree.Compact({1, 0, 1});
    QVERIFY(!tree.HasTreeRows());
}

QTEST_GUILESS_MAIN(TestGridTree)
#include "tst_gridtree.moc"
