#include "components/vycolumncombobox.h"

#include "tests/components/imagetesting.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

// The multi-column combo box: row texts and cells, the index errors, type-ahead and sorting as
// tables, owner-drawn rows and the colour events in pixels, the attached label's places, the
// open list's size and the empty text.
class TestVyColumnComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowTextsAndCells();
    void indexErrors_data();
    void indexErrors();
    void lookup_data();
    void lookup();
    void typeAheadOnTheBox();
    void typeAheadInTheOpenList();
    void itemIndexBeforeItsRow();
    void itemHint();
    void sorting_data();
    void sorting();
    void updatesWaitForLastEnd();
    void drawnRow_data();
    void drawnRow();
    void colourEvents();
    void selectedRow();
    void labelPlace_data();
    void labelPlace();
    void attachedLabelFollowsBox();
    void labelIsNotWatchedWhileDestroyed();
    void dropHeightAndWidth();
    void listOpensAboveWithoutRoomBelow();
    void emptyText();
};

namespace {

// Three columns of 40, 90 and 40 pixels and rows of (switch, description, range).
void Fill(TVyColumnComboBox &box, const QList<QStringList> &rows)
{
    for (int width : {40, 90, 40}) {
        TVyComboColumnItem &column = box.Columns().Add();
        column.SetWidth(width);
        column.SetColor(clWhite);
    }
    box.Font().SetColor(clBlack);
    for (const QStringList &strings : rows)
        box.ComboItems().Add().SetStrings(strings);
}

// The row is drawn at the image's top; below leaves that many pixel rows under it.
QImage DrawRow(TVyColumnComboBox &box, int index, TVyOwnerDrawState state, QSize size = QSize(200, 17), int below = 0)
{
    QImage image = FilledImage(size.width(), size.height() + below);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    box.DrawItem(canvas, index, {0, 0, size.width(), size.height()}, state);
    return image;
}

QList<int> ColumnsOfColour(const QImage &image, int y, TColor color)
{
    QList<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (PixelAt(image, x, y) == color)
            xs.append(x);
    return xs;
}

// Text is drawn antialiased: its stems carry the exact colour.
int CountColour(const QImage &image, TColor color, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += PixelAt(image, x, y) == color;
    return n;
}

const QList<QStringList> Qualities{{"q0", "Lowest", "64"}, {"q1", "Low", "80"}, {"q2", "Medium", "96"},
                                   {"q3", "Mid", "112"},   {"q4", "High", "128"}};

} // namespace

void TestVyColumnComboBox::rowTextsAndCells()
{
    TVyColumnComboBox box;
    Fill(box, {{"a", "b", "c"}, {"x"}, {"p|q", "r", "s"}});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.RowText(0), QStringLiteral("#-1|a|b|c"));
    box.ComboItems().Items(1).SetImageIndex(4);
    QCOMPARE(box.RowText(1), QStringLiteral("#4|x||"));
    QCOMPARE(box.GetColumnItems(1, 0), QStringLiteral("x"));
    QCOMPARE(box.GetColumnItems(1, 2), QString());
    // A text holding the delimiter stays one cell.
    QCOMPARE(box.GetColumnItems(2, 0), QStringLiteral("p|q"));
    QCOMPARE(box.GetColumnItems(2, 1), QStringLiteral("r"));
    box.ComboItems().Delete(0);
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.RowText(0), QStringLiteral("#4|x||"));
    QCOMPARE(TVyColumnComboBox::Version(), QStringLiteral("1.5.1.0"));
    box.Columns().Add();
    QCOMPARE(box.RowText(0), QStringLiteral("#4|x|||"));
}

void TestVyColumnComboBox::indexErrors_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("negative") << -1;
    QTest::newRow("far negative") << -100;
    QTest::newRow("one past the end") << 5;
    QTest::newRow("far past the end") << 1000;
}

void TestVyColumnComboBox::indexErrors()
{
    QFETCH(int, row);
    TVyColumnComboBox box;
    Fill(box, Qualities);
    try {
        (void)box.GetColumnItems(row, 0);
        QFAIL("no exception");
    } catch (const EBaseException &e) {
        QCOMPARE(e.message(), QStringLiteral("Item index out of range"));
    }
}

void TestVyColumnComboBox::lookup_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("lookupBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("incremental");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<QString>("expectedLookup");

    const QStringList words{"apple", "Banana", "berry", "cherry", "blue"};
    QTest::newRow("first match, nothing selected") << words << -1 << "" << "b" << false << 1 << "b";
    QTest::newRow("same letter moves on") << words << 1 << "b" << "b" << false << 2 << "b";
    QTest::newRow("and again") << words << 2 << "b" << "b" << false << 4 << "b";
    QTest::newRow("wraps to the first match") << words << 4 << "b" << "b" << false << 1 << "b";
    QTest::newRow("no match keeps the selection") << words << 2 << "" << "z" << false << -1 << "z";
    QTest::newRow("single match stays") << words << 3 << "" << "C" << false << 3 << "c";
    QTest::newRow("incremental extends") << words << 1 << "b" << "e" << true << 2 << "be";
    QTest::newRow("incremental keeps a matching row") << words << 1 << "b" << "a" << true << 1 << "ba";
    QTest::newRow("incremental restarts") << words << 2 << "be" << "c" << true << 3 << "c";
    QTest::newRow("incremental restarts without match") << words << 2 << "be" << "z" << true << -1 << "z";
    QTest::newRow("incremental, nothing selected") << words << -1 << "b" << "l" << true << 4 << "bl";
    QTest::newRow("empty list") << QStringList() << -1 << "" << "a" << false << -1 << "a";
}

void TestVyColumnComboBox::lookup()
{
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(QString, lookupBefore);
    QFETCH(QString, typed);
    QFETCH(bool, incremental);
    QFETCH(int, expectedRow);
    QFETCH(QString, expectedLookup);
    QString lookup = lookupBefore;
    QCOMPARE(ColumnComboLookup(texts, selected, lookup, typed[0], incremental), expectedRow);
    QCOMPARE(lookup.toLower(), expectedLookup);
}

void TestVyColumnComboBox::typeAheadOnTheBox()
{
    TVyColumnComboBox box;
    Fill(box, Qualities);
    box.SetLookupColumn(1);
    int changes = 0;
    box.OnChange = [&changes](void *) { ++changes; };
    QTest::keyClick(&box, 'm');
    QCOMPARE(box.ItemIndex(), 2);
    QTest::keyClick(&box, 'm');
    QCOMPARE(box.ItemIndex(), 3);
    QTest::keyClick(&box, 'm');
    QCOMPARE(box.ItemIndex(), 2);
    QCOMPARE(changes, 3);
    QCOMPARE(box.Lookup(), QStringLiteral("m"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.Lookup(), QString());
}

void TestVyColumnComboBox::typeAheadInTheOpenList()
{
    QWidget form;
    auto *box = new TVyColumnComboBox(&form);
    Fill(*box, Qualities);
    box->SetLookupColumn(1);
    box->SetLookupIncr(true);
    box->SetItemIndex(0);
    form.show();
    box->showPopup();
    QTest::keyClick(box->view(), 'm');
    QTest::keyClick(box->view(), 'i');
    QCOMPARE(box->ItemIndex(), 3);
    QCOMPARE(box->Lookup(), QStringLiteral("mi"));
    QCOMPARE(box->view()->currentIndex().row(), 3);
    box->hidePopup();
}

void TestVyColumnComboBox::itemIndexBeforeItsRow()
{
    TVyColumnComboBox box;
    box.SetItemIndex(3);
    QCOMPARE(box.ItemIndex(), 3);
    int changes = 0;
    box.OnChange = [&changes](void *) { ++changes; };
    Fill(box, Qualities);
    QCOMPARE(box.currentIndex(), 3);
    QCOMPARE(box.ItemIndex(), 3);
    QCOMPARE(changes, 0);
    box.SetItemIndex(-1);
    QCOMPARE(box.ItemIndex(), -1);
}

void TestVyColumnComboBox::itemHint()
{
    TVyColumnComboBox box;
    Fill(box, Qualities);
    box.setToolTip(QStringLiteral("own hint"));
    box.SetItemIndex(2);
    QCOMPARE(box.HintText(), QStringLiteral("own hint"));
    box.SetShowItemHint(true);
    box.Columns().Items(1).SetWidth(0);
    QCOMPARE(box.HintText(), QStringLiteral(" q2 96"));
}

void TestVyColumnComboBox::sorting_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QStringList>("expectedFirstCells");
    QTest::addColumn<QList<int>>("expectedTags");
    // Rows (image, cells, tag): (3, c/Zed, 0), (1, a/Mid, 1), (2, b/Alpha, 2), (0, d/Alpha, 3).
    QTest::newRow("image field") << 0 << QStringList{"d", "a", "b", "c"} << QList<int>{3, 1, 2, 0};
    QTest::newRow("first column") << 1 << QStringList{"a", "b", "c", "d"} << QList<int>{1, 2, 0, 3};
    QTest::newRow("second column") << 2 << QStringList{"b", "d", "a", "c"} << QList<int>{2, 3, 1, 0};
}

void TestVyColumnComboBox::sorting()
{
    QFETCH(int, sortColumn);
    QFETCH(QStringList, expectedFirstCells);
    QFETCH(QList<int>, expectedTags);
    TVyColumnComboBox box;
    Fill(box, {{"c", "Zed"}, {"a", "Mid"}, {"b", "Alpha"}, {"d", "Alpha"}});
    const QList<int> images{3, 1, 2, 0};
    for (int row = 0; row < 4; ++row) {
        box.ComboItems().Items(row).SetImageIndex(images[row]);
        box.ComboItems().Items(row).SetTag(row);
    }
    box.SetSortColumn(sortColumn);
    box.SetSorted(true);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(box.GetColumnItems(row, 0), expectedFirstCells[row]);
        QCOMPARE(box.ComboItems().Items(row).Tag(), expectedTags[row]);
        QCOMPARE(box.ComboItems().Items(row).ImageIndex(), images[expectedTags[row]]);
        QVERIFY(box.RowText(row).startsWith('#' + QString::number(images[expectedTags[row]]) + '|'));
    }
}

void TestVyColumnComboBox::updatesWaitForLastEnd()
{
    TVyColumnComboBox box;
    box.BeginUpdate();
    box.BeginUpdate();
    Fill(box, Qualities);
    box.EndUpdate();
    QCOMPARE(box.count(), 0);
    box.EndUpdate();
    QCOMPARE(box.count(), 5);
    box.EndUpdate();
    QCOMPARE(box.count(), 5);
}

void TestVyColumnComboBox::drawnRow_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("expectedVertical");
    QTest::newRow("no lines") << false << false << QList<int>{};
    QTest::newRow("vertical lines") << true << false << QList<int>{40, 130};
    QTest::newRow("both") << true << true << QList<int>{40, 130};
}

void TestVyColumnComboBox::drawnRow()
{
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, expectedVertical);
    TVyColumnComboBox box;
    Fill(box, Qualities);
    box.Columns().Items(2).SetColor(clSilver);
    box.SetVerticalGridLinesVisible(vertical);
    box.SetVerticalGridLinesColor(clRed);
    box.SetHorizontalGridLinesVisible(horizontal);
    box.SetHorizontalGridLinesColor(clBlue);
    const QImage image = DrawRow(box, 1, {}, QSize(200, 17), 1);
    // Three columns: lines after the first two only, in every pixel row but the line under it,
    // and on an unselected row one pixel further down than the row.
    QCOMPARE(ColumnsOfColour(image, 0, clRed), expectedVertical);
    QCOMPARE(ColumnsOfColour(image, 15, clRed), expectedVertical);
    QCOMPARE(ColumnsOfColour(image, 17, clRed), expectedVertical);
    // The vertical lines are drawn last, over the line under the row.
    QCOMPARE(ColumnsOfColour(image, 16, clBlue).size(), horizontal ? 200 - int(expectedVertical.size()) : 0);
    // Backgrounds: white cells, the last column reaching the right edge in its own colour.
    QCOMPARE(PixelAt(image, 20, 0), clWhite);
    QCOMPARE(PixelAt(image, 199, 0), clSilver);
    // Text in the box font's colour.
    QVERIFY(CountColour(image, clBlack, image.rect()) > 0);
}

void TestVyColumnComboBox::colourEvents()
{
    TVyColumnComboBox box;
    Fill(box, Qualities);
    box.SetHorizontalGridLinesVisible(true);
    box.SetHorizontalGridLinesColor(clBlue);
    QStringList asked;
    box.OnGetCellBgColor = [&asked](void *, int item, int column, bool, const QString &text, TColor &bg, TColor &) {
        asked.append(QStringLiteral("%1/%2/%3").arg(item).arg(column).arg(text));
        if (column == 1)
            bg = clYellow;
    };
    box.OnGetCellTextColor = [](void *, int, int column, bool, const QString &, TColor &color) {
        if (column == 0)
            color = clGreen;
    };
    box.OnGetCellHorizontalLineColor = [](void *, int, int column, bool, const QString &, TColor &color) {
        if (column == 1)
            color = clLime;
    };
    const QImage image = DrawRow(box, 4, {});
    QCOMPARE(asked, (QStringList{"4/0/q4", "4/1/High", "4/2/128"}));
    QCOMPARE(PixelAt(image, 41, 0), clYellow);
    QCOMPARE(PixelAt(image, 171, 0), clWhite);
    QVERIFY(CountColour(image, clGreen, QRect(0, 0, 40, 16)) > 0);
    QCOMPARE(CountColour(image, clGreen, image.rect()), CountColour(image, clGreen, QRect(0, 0, 40, 16)));
    // The line segment of the middle column only (the last column is never asked).
    const QList<int> lime = ColumnsOfColour(image, 16, clLime);
    QCOMPARE(lime.size(), 90);
    QCOMPARE(lime.first(), 40);
    QCOMPARE(ColumnsOfColour(image, 16, clBlue).size(), 110);
}

void TestVyColumnComboBox::selectedRow()
{
    TVyColumnComboBox box;
    Fill(box, Qualities);
    box.SetColorHighlight(clNavy);
    box.SetColorHighlightText(clWhite);
    box.SetColorBorderSelected(clRed);
    box.SetVerticalGridLinesVisible(true);
    box.SetVerticalGridLinesColor(clGray);
    const QImage image = DrawRow(box, 0, odSelected);
    // The frame around the row, the highlight inside, no vertical lines on a selected row.
    QCOMPARE(PixelAt(image, 0, 0), clRed);
    QCOMPARE(PixelAt(image, 199, 16), clRed);
    QCOMPARE(PixelAt(image, 40, 1), clNavy);
    QVERIFY(ColumnsOfColour(image, 5, clGray).isEmpty());

    box.SetVerticalGridLinesVisibleWhenSelected(true);
    box.SetVerticalGridLinesColorWhenSelected(clLime);
    const QImage withLines = DrawRow(box, 0, odSelected, QSize(200, 17), 1);
    QCOMPARE(ColumnsOfColour(withLines, 5, clLime), (QList<int>{40, 130}));
    QCOMPARE(PixelAt(withLines, 40, 0), clRed);
    // A selected row's lines stay inside it.
    QVERIFY(ColumnsOfColour(withLines, 17, clLime).isEmpty());
}

void TestVyColumnComboBox::labelPlace_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("expected");
    // Box (100, 50) 80 x 20; label 30 x 10 with a text 28 wide; margin 4.
    QTest::newRow("lpLeftTop") << int(lpLeftTop) << QPoint(68, 50);
    QTest::newRow("lpLeftCenter") << int(lpLeftCenter) << QPoint(68, 55);
    QTest::newRow("lpLeftBottom") << int(lpLeftBottom) << QPoint(68, 60);
    QTest::newRow("lpTopLeft") << int(lpTopLeft) << QPoint(100, 36);
    QTest::newRow("lpBottomLeft") << int(lpBottomLeft) << QPoint(100, 74);
    QTest::newRow("lpLeftTopLeft") << int(lpLeftTopLeft) << QPoint(96, 50);
    QTest::newRow("lpLeftCenterLeft") << int(lpLeftCenterLeft) << QPoint(96, 55);
    QTest::newRow("lpLeftBottomLeft") << int(lpLeftBottomLeft) << QPoint(96, 60);
    QTest::newRow("lpTopCenter") << int(lpTopCenter) << QPoint(125, 36);
    QTest::newRow("lpBottomCenter") << int(lpBottomCenter) << QPoint(125, 74);
    QTest::newRow("lpRightTop") << int(lpRightTop) << QPoint(184, 50);
    QTest::newRow("lpRightCenter") << int(lpRightCenter) << QPoint(184, 55);
    QTest::newRow("lpRighBottom") << int(lpRighBottom) << QPoint(184, 60);
    QTest::newRow("lpTopRight") << int(lpTopRight) << QPoint(150, 36);
    QTest::newRow("lpBottomRight") << int(lpBottomRight) << QPoint(150, 74);
}

void TestVyColumnComboBox::labelPlace()
{
    QFETCH(int, position);
    QFETCH(QPoint, expected);
    QCOMPARE(ColumnComboLabelPlace(TVyLabelPosition(position), QRect(100, 50, 80, 20), QSize(30, 10), 28, 4), expected);
}

void TestVyColumnComboBox::attachedLabelFollowsBox()
{
    QWidget form;
    form.resize(400, 200);
    auto *box = new TVyColumnComboBox(&form);
    box->setGeometry(150, 50, 120, 23);
    QCOMPARE(box->EditLabel(), nullptr);
    box->SetLabelCaption(QString());
    QCOMPARE(box->EditLabel(), nullptr);
    box->SetLabelCaption(QStringLiteral("Quality:"));
    TVypControlBoundLabel *label = box->EditLabel();
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), &form);
    QCOMPARE(label->buddy(), box);
    form.show();
    const QFontMetrics fm(label->font());
    QCOMPARE(label->x(), 150 - fm.horizontalAdvance(QStringLiteral("Quality:")) - 4);
    QCOMPARE(label->y(), 50);
    box->move(160, 80);
    QCOMPARE(label->y(), 80);
    box->SetLabelPosition(lpTopLeft);
    QCOMPARE(label->pos(), QPoint(160, 80 - label->height() - 4));
    box->setEnabled(false);
    QVERIFY(!label->isEnabled());
    box->SetLabelAlwaysEnabled(true);
    QVERIFY(label->isEnabled());
    box->hide();
    QVERIFY(!label->isVisible());
    int clicks = 0;
    box->OnLabelClick = [&clicks](void *) { ++clicks; };
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    delete box;
    QVERIFY(form.findChildren<TVypControlBoundLabel *>().isEmpty());
}

namespace {

// Sends a left click to the label it watches the first time the label receives an event while
// it is being destroyed (it is no longer a whole bound label then).
class TClickWhileDestroyed : public QObject
{
public:
    bool sent = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!sent && !qobject_cast<TVypControlBoundLabel *>(watched)) {
            sent = true;
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &release);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The box stops watching its label before it destroys it: what reaches the half-destroyed label
// never reaches the box's handlers.
void TestVyColumnComboBox::labelIsNotWatchedWhileDestroyed()
{
    QWidget form;
    auto *box = new TVyColumnComboBox(&form);
    box->SetLabelCaption(QStringLiteral("Quality:"));
    int clicks = 0;
    box->OnLabelClick = [&clicks](void *) { ++clicks; };
    TClickWhileDestroyed probe;
    box->EditLabel()->installEventFilter(&probe);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    delete box;
    QVERIFY(probe.sent);
    QCOMPARE(clicks, 0);
}

void TestVyColumnComboBox::dropHeightAndWidth()
{
    QWidget form;
    auto *box = new TVyColumnComboBox(&form);
    Fill(*box, Qualities);
    box->setMaxVisibleItems(3);
    box->SetDropHeight(400);
    box->SetDropWidth(260);
    box->resize(box->sizeHint());
    form.show();
    bool dropped = false;
    box->OnDropDown = [&dropped](void *) { dropped = true; };
    box->showPopup();
    QVERIFY(dropped);
    QVERIFY(box->Dropped());
    QCOMPARE(box->view()->parentWidget()->width(), 260);
    QVERIFY(box->view()->height() >= 400 - 4);
    QCOMPARE(box->view()->sizeHintForRow(0), QFontMetrics(box->Font().ToQFont()).height() + 2);
    box->hidePopup();
    QVERIFY(!box->Dropped());
}

void TestVyColumnComboBox::listOpensAboveWithoutRoomBelow()
{
    QWidget form;
    auto *box = new TVyColumnComboBox(&form);
    Fill(*box, Qualities);
    box->resize(box->sizeHint());
    form.resize(box->size());
    form.show();
    const QRect screenArea = box->screen()->availableGeometry();
    form.move(screenArea.left(), screenArea.bottom() - 100);
    box->SetDropHeight(300);
    box->showPopup();
    const QRect list = box->view()->window()->geometry();
    QVERIFY(list.bottom() < box->mapToGlobal(QPoint(0, 0)).y());
    box->hidePopup();
}

void TestVyColumnComboBox::emptyText()
{
    TVyColumnComboBox box;
    Fill(box, Qualities);
    box.resize(box.sizeHint());
    box.SetEmptyText(QStringLiteral("Choose"));
    box.Font().SetColor(clBlue);
    const auto grey = [&box] {
        const QImage image = box.grab().toImage();
        // Grey text pixels (antialiased) in the edit field, away from the frame.
        int n = 0;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 3; x < 40; ++x) {
                const TColor c = PixelAt(image, x, y);
                n += c.red() == c.green() && c.green() == c.blue() && c.red() < 0xD0;
            }
        return n;
    };
    QVERIFY(grey() > 0);
    box.SetItemIndex(1);
    QCOMPARE(box.ItemIndex(), 1);
    QCOMPARE(grey(), 0);
}

QTEST_MAIN(TestVyColumnComboBox)
#include "tst_vycolumncombobox.moc"
