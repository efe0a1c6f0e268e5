/*
 * Shows rows split into columns of text and images in a combo box, with type-ahead and an attached
 * label. The column and item collections are the data. rebuildRows and onItemChanged flatten them
 * into the plain row texts that QComboBox holds, while painting and lookup read the cells back
 * from the items. The closed field and the open list both end in DrawItem, told apart by
 * odComboBoxEdit. m_updateCount holds back the flattening, m_disableSelChange mutes selection
 * handling while the box changes itself, and m_dropped with m_selItemIndex decides what the field
 * shows while the list is open. The label is a separate widget that is placed again whenever the
 * box moves, resizes or changes font.
 */
#include "components/vycolumncombobox.h"

#include "components/vyptextlayout.h"

#include "base/colors.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Shared by all boxes in the program and read when a row text is built, so a new value shows up in
// rows built after it was set.
QChar delimiter = QLatin1Char('|');

// Paints the open list's rows through the box's own row drawing.
class TVyColumnComboDelegate : public QAbstractItemDelegate
{
public:
    // The box is also the QObject parent, so it owns the delegate and the plain pointer stays
    // valid for as long as painting can happen.
    explicit TVyColumnComboDelegate(TVyColumnComboBox *box) : QAbstractItemDelegate(box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // odComboBoxEdit is left out of the state, which makes DrawItem paint a full list row with
        // its grid lines instead of the closed field.
        TVyOwnerDrawState state;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocus;
        // DrawItem changes font, pen and brush through the canvas; save and restore keep those
        // changes from leaking into the next row the view paints.
        painter->save();
        TVypCanvas canvas(*painter);
        m_box->DrawItem(canvas, index.row(), QRectToTRect(option.rect), state);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {option.rect.width(), m_box->MeasureItem(index.row())};
    }

private:
    TVyColumnComboBox *m_box;
};

// Changes a to z only: 'b' is 98 - 97 + 65 = 66, 'B'. Accented letters stay as they are, unlike in
// LocaleStartsWith, so here "é" does not match "É".
QString AsciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

bool LocaleStartsWith(const QString &text, const QString &lookup)
{
    const QLocale locale;
    return locale.toUpper(text).startsWith(locale.toUpper(lookup));
}

// The first row from `from` on whose text starts with lookup, upper-cased by the locale.
int FirstLocaleMatch(const QStringList &texts, int from, const QString &lookup)
{
    // The start row itself is tested, and a start of -1, meaning no selection, becomes 0.
    for (int row = std::max(from, 0); row < texts.size(); ++row)
        if (LocaleStartsWith(texts[row], lookup))
            return row;
    return -1;
}

// These keys end a typed lookup: both key handlers clear m_lookup on them, so the next letter
// begins a new search.
bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// A typed character that type-ahead takes: printable, not Enter.
bool LookupCharacter(const QKeyEvent *event, QChar &ch)
{
    // Text of any length but one is refused, which also drops characters that need a surrogate
    // pair. A space counts as printable and is taken. ch is written only when the result is true.
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint())
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    ch = text[0];
    return true;
}

} // namespace

// Works in the coordinates of box, which placeLabel passes as the geometry in the parent. Places
// left of the box step back by the text width, not the label width. With a box at (100, 50) of 120
// x 24, a label 16 high, text 58 wide and a margin of 4, lpLeftCenter gives x = 100 - 58 - 4 = 38
// and y = 50 + (24 - 16) / 2 = 54.
QPoint ColumnComboLabelPlace(TVyLabelPosition position, const QRect &box, QSize label, int textWidth, int margin)
{
    // One past the last pixel: QRect::right() would be 219 for x = 100 and width 120, this is 220.
    const int boxRight = box.x() + box.width();
    const int boxBottom = box.y() + box.height();
    const int centredTop = box.y() + (box.height() - label.height()) / 2;
    const int centredLeft = box.x() + (box.width() - label.width()) / 2;
    const int leftOfBox = box.x() - textWidth - margin;
    const int above = box.y() - label.height() - margin;
    const int below = boxBottom + margin;
    switch (position) {
    case lpLeftTop:
        return {leftOfBox, box.y()};
    case lpLeftCenter:
        return {leftOfBox, centredTop};
    case lpLeftBottom:
        return {leftOfBox, boxBottom - label.height()};
    case lpTopLeft:
        return {box.x(), above};
    case lpBottomLeft:
        return {box.x(), below};
    // In these three places the margin alone is the distance from the box's left edge to the
    // label's left edge; the text width plays no part.
    case lpLeftTopLeft:
        return {box.x() - margin, box.y()};
    case lpLeftCenterLeft:
        return {box.x() - margin, centredTop};
    case lpLeftBottomLeft:
        return {box.x() - margin, boxBottom - label.height()};
    case lpTopCenter:
        return {centredLeft, above};
    case lpBottomCenter:
        return {centredLeft, below};
    case lpRightTop:
        return {boxRight + margin, box.y()};
    case lpRightCenter:
        return {boxRight + margin, centredTop};
    case lpRighBottom:
        return {boxRight + margin, boxBottom - label.height()};
    case lpTopRight:
        return {boxRight - label.width(), above};
    case lpBottomRight:
        return {boxRight - label.width(), below};
    }
    // Reached only by a value that matches none of the cases above.
    return box.topLeft();
}

// Returns the row to select or -1, and leaves in lookup what the next key builds on. Take Apple,
// Apricot, Banana. Without incremental, "a" with row 0 selected goes on to row 1, and another "a"
// wraps back to row 0. With incremental, row 0 and lookup "ap", typing "r" gives "apr" and finds
// row 1.
int ColumnComboLookup(const QStringList &texts, int selected, QString &lookup, QChar ch, bool incremental)
{
    if (incremental)
        lookup += ch;
    else
        lookup = QString(ch);

    // A longer lookup may still fit the selected row, so the search starts at that row and not
    // after it.
    if (incremental && selected >= 0) {
        const int row = FirstLocaleMatch(texts, selected, lookup);
        if (row >= 0)
            return row;
    }
    const QString upperLookup = AsciiUpper(lookup);
    int wrapped = -1;
    for (int row = 0; row < texts.size(); ++row) {
        if (!AsciiUpper(texts[row]).startsWith(upperLookup))
            continue;
        if (row > selected)
            return row;
        // Remembers the first match at or before the selection, to be used when none follows it.
        if (wrapped < 0)
            wrapped = row;
    }
    if (!incremental)
        return wrapped;
    // The grown text matched nothing usable, so the search starts afresh from the last character:
    // "apb" with Apricot selected becomes "b" and finds Banana.
    lookup = QString(ch);
    return FirstLocaleMatch(texts, 0, lookup);
}

// Columns

TVyComboColumnItem::TVyComboColumnItem()
{
    // Editing the column's own font detaches it from the box font, since columnFont reads it only
    // while m_parentFont is false. The handler captures this, so the column must stay at its
    // address while the handler is set.
    m_font.OnChange = [this](void *) {
        m_parentFont = false;
        PropsChanged(this);
    };
}

void TVyComboColumnItem::Assign(const TVyComboColumnItem &source)
{
    m_color = source.m_color;
    m_columnType = source.m_columnType;
    m_width = source.m_width;
    m_alignment = source.m_alignment;
    m_font = source.m_font;
    // Copied after the font: should assigning the font run its change handler, which clears this
    // flag, the source's value still wins.
    m_parentFont = source.m_parentFont;
    PropsChanged(this);
}

// An equal value returns without notification, so setting the same property twice causes no second
// repaint or rebuild.
template<typename T>
void TVyComboColumnItem::store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    PropsChanged(this);
}

void TVyComboColumnItem::SetColor(TColor value) { store(m_color, value); }
void TVyComboColumnItem::SetColumnType(TVyColumnType value) { store(m_columnType, value); }

// A negative width is ignored and the old one stays. Zero is a valid width and hides the column
// from drawCells and HintText.
void TVyComboColumnItem::SetWidth(int value)
{
    if (value >= 0)
        store(m_width, value);
}

void TVyComboColumnItem::SetAlignment(Qt::AlignmentFlag value) { store(m_alignment, value); }

void TVyComboColumnItem::SetParentFont(bool value)
{
    m_parentFont = value;
    PropsChanged(this);
}

void TVyComboColumnItem::SetMargin(int value) { store(m_margin, value); }
void TVyComboColumnItem::SetColorTo(TColor value) { store(m_colorTo, value); }
void TVyComboColumnItem::SetGradientType(TVypGradientType value) { store(m_gradientType, value); }

// Items

void TVyComboItem::Assign(const TVyComboItem &source)
{
    m_imageIndex = source.m_imageIndex;
    m_tag = source.m_tag;
    m_strings = source.m_strings;
    PropsChanged(this);
}

void TVyComboItem::SetImageIndex(int value)
{
    m_imageIndex = value;
    PropsChanged(this);
}

void TVyComboItem::SetStrings(const QStringList &value)
{
    m_strings = value;
    PropsChanged(this);
}

// The box

TVyColumnComboBox::TVyColumnComboBox(QWidget *parent) : TVypControl<QComboBox>(parent)
{
    setItemDelegate(new TVyColumnComboDelegate(this));
    setMaxVisibleItems(8);
    // Keys typed while the list is open go to the view, not to the box; the filter brings them to
    // lookupKey.
    view()->installEventFilter(this);
    // Width, colour and font changes need only a repaint; a different column count changes the row
    // texts. Inside an update rebuildRows returns before it stores m_rowColumns, so the difference
    // stays noticed until EndUpdate.
    m_columns.OnChange = [this](int) {
        // A row text holds one field per column.
        if (m_columns.Count() != m_rowColumns)
            rebuildRows();
        update();
    };
    m_items.OnChange = [this](int index) { onItemChanged(index); };
    m_font.OnChange = [this](void *) {
        setFont(m_font.ToQFont());
        if (m_parentFont)
            SetEditHeight(QFontMetrics(m_font.ToQFont()).height() + 2);
        if (m_label && labelShowsBoxFont())
            updateLabel();
        update();
    };
    m_labelFont.OnChange = [this](void *) { updateLabel(); };
    // No font change has been reported yet, so the starting font and edit height are applied by
    // hand, with the same height formula as in the handler.
    setFont(m_font.ToQFont());
    m_editHeight = QFontMetrics(m_font.ToQFont()).height() + 2;
    connect(this, &QComboBox::currentIndexChanged, this, &TVyColumnComboBox::onSelectionChanged);
}

// After a parent change the label is a child of the box's parent, not of the box, so the box
// deletes it itself.
TVyColumnComboBox::~TVyColumnComboBox()
{
    if (!m_label)
        return;
    // The label's destructors send it events on their way down; the box must not take a
    // half-destroyed widget for its label.
    m_label->removeEventFilter(this);
    delete m_label;
}

QChar TVyColumnComboBox::Delimiter()
{
    return delimiter;
}

void TVyColumnComboBox::SetDelimiter(QChar value)
{
    delimiter = value;
}

// Updates nest: after two calls, one EndUpdate leaves the count at 1 and the rows untouched. The
// last EndUpdate rebuilds them all, and one without a matching BeginUpdate does nothing.
void TVyColumnComboBox::BeginUpdate()
{
    ++m_updateCount;
}

void TVyColumnComboBox::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0)
        rebuildRows();
}

// Reuses existing list rows, trims surplus ones from the end and appends missing ones. The
// selection is kept by position, not by item, and is dropped if that position no longer exists.
void TVyColumnComboBox::rebuildRows()
{
    if (m_updateCount > 0)
        return;
    // Read first, because QComboBox moves its current index when rows are removed.
    const int selected = currentIndex();
    m_disableSelChange = true;
    m_rowColumns = m_columns.Count();
    while (count() > m_items.Count())
        removeItem(count() - 1);
    for (int row = 0; row < m_items.Count(); ++row) {
        const QString text = buildRowText(row);
        if (row < count())
            setItemText(row, text);
        else
            addItem(text);
    }
    // Also needed when nothing was selected: QComboBox selects the first row added to an empty
    // list, and this sets it back to -1.
    setCurrentIndex(selected < count() ? selected : -1);
    m_disableSelChange = false;
    // Must follow the reset of m_disableSelChange. The flag is a plain bool that SetItemIndex
    // clears on its way out, so calling it earlier would end the muting too soon.
    applyPendingIndex();
    update();
}

void TVyColumnComboBox::onItemChanged(int index)
{
    if (m_updateCount > 0)
        return;
    // With 3 rows, index 0 to 2 rewrites a row, 3 appends one, and -1 or 4 rebuilds the whole
    // list.
    if (index < 0 || index > count()) {
        rebuildRows();
        return;
    }
    m_disableSelChange = true;
    const int selected = currentIndex();
    if (index < count())
        setItemText(index, buildRowText(index));
    else
        addItem(buildRowText(index));
    // Undoes the automatic selection QComboBox makes when the first row is added.
    setCurrentIndex(selected);
    m_disableSelChange = false;
    applyPendingIndex();
    update();
}

// Completes a SetItemIndex call that came before its row existed. SetItemIndex(5) on an empty box
// waits here until there are 6 rows; the call below then also clears the pending value.
void TVyColumnComboBox::applyPendingIndex()
{
    if (m_pendingIndex >= 0 && m_pendingIndex < count())
        SetItemIndex(m_pendingIndex);
}

// Gives "#2|Ann|Paris|" for image 2, strings Ann and Paris and three columns with the initial
// delimiter. A missing string yields an empty field, so the number of separators equals the number
// of columns. The text is not empty even for an item without strings.
QString TVyColumnComboBox::buildRowText(int index) const
{
    const TVyComboItem &item = m_items.Items(index);
    QString text = QLatin1Char('#') + QString::number(item.ImageIndex());
    for (int column = 0; column < m_columns.Count(); ++column)
        text += delimiter + item.Strings().value(column);
    return text;
}

QString TVyColumnComboBox::RowText(int index) const
{
    return itemText(index);
}

// During an update the list can have more rows than there are items; such rows read as empty, as
// do columns beyond the item's strings.
QString TVyColumnComboBox::cellText(int row, int column) const
{
    if (row < 0 || row >= m_items.Count())
        return {};
    return m_items.Items(row).Strings().value(column);
}

// The range is checked against the list rows, so a row whose item is already gone gives an empty
// text instead of the exception. A column out of range gives an empty text too.
QString TVyColumnComboBox::GetColumnItems(int i, int j) const
{
    if (i < 0 || i >= count())
        throw EBaseException(QStringLiteral("Item index out of range"));
    return cellText(i, j);
}

void TVyColumnComboBox::SetItemIndex(int value)
{
    // An index past the rows is stored and the current selection stays. Any later call replaces
    // the stored value, so a valid index cancels a waiting one.
    m_pendingIndex = value >= count() ? value : -1;
    if (m_pendingIndex >= 0)
        return;
    // Keeps onSelectionChanged from raising OnClick and OnChange for a selection made by code;
    // OnSelect still follows if the index really changes.
    m_disableSelChange = true;
    m_selItemIndex = value;
    setCurrentIndex(value);
    // An open list has its own current row, which has to be moved along for the highlight to
    // follow.
    if (m_dropped && value >= 0) {
        const QModelIndex row = model()->index(value, modelColumn(), rootModelIndex());
        view()->setCurrentIndex(row);
        view()->scrollTo(row);
    }
    m_disableSelChange = false;
    update();
}

// With a chosen edit column this is that one cell; otherwise it is the whole flattened row text,
// including the "#" image field, or empty when nothing is selected.
QString TVyColumnComboBox::EditText() const
{
    if (m_editColumn >= 0 && currentIndex() >= 0)
        return cellText(currentIndex(), m_editColumn);
    return currentText();
}

void TVyColumnComboBox::SetParentFont(bool value)
{
    m_parentFont = value;
    update();
}

void TVyColumnComboBox::SetColor(TColor value)
{
    m_color = value;
    update();
}

void TVyColumnComboBox::SetVerticalGridLinesVisible(bool value)
{
    if (m_verticalGridLinesVisible != value) {
        m_verticalGridLinesVisible = value;
        update();
    }
}

void TVyColumnComboBox::SetVerticalGridLinesColor(TColor value)
{
    if (m_verticalGridLinesColor != value) {
        m_verticalGridLinesColor = value;
        update();
    }
}

void TVyColumnComboBox::SetHorizontalGridLinesVisible(bool value)
{
    if (m_horizontalGridLinesVisible != value) {
        m_horizontalGridLinesVisible = value;
        update();
    }
}

void TVyColumnComboBox::SetHorizontalGridLinesColor(TColor value)
{
    if (m_horizontalGridLinesColor != value) {
        m_horizontalGridLinesColor = value;
        update();
    }
}

void TVyColumnComboBox::SetEditColumn(int value)
{
    m_editColumn = value;
    update();
}

void TVyColumnComboBox::SetEditHeight(int value)
{
    m_editHeight = value;
    // sizeHint uses the edit height, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void TVyColumnComboBox::SetEmptyText(const QString &value)
{
    if (m_emptyText != value) {
        m_emptyText = value;
        update();
    }
}

void TVyColumnComboBox::SetEmptyTextStyle(TFontStyles value)
{
    if (m_emptyTextStyle != value) {
        m_emptyTextStyle = value;
        update();
    }
}

void TVyColumnComboBox::SetUnSelectedText(const QString &value)
{
    m_unSelectedText = value;
    // DrawItem shows this text only for index -1, so a selected row needs no repaint.
    if (currentIndex() < 0)
        update();
}

void TVyColumnComboBox::SetImages(const QList<QImage> &value)
{
    m_images = value;
    update();
}

// Joins the cells of the visible columns, each led by a space: " Ann Paris". Without item hints or
// a selection the widget's ordinary tool tip is returned.
QString TVyColumnComboBox::HintText() const
{
    if (!m_showItemHint || currentIndex() < 0)
        return toolTip();
    QString hint;
    for (int column = 0; column < m_columns.Count(); ++column)
        if (m_columns.Items(column).Width() != 0)
            hint += QLatin1Char(' ') + cellText(currentIndex(), column);
    return hint;
}

// Sorting

void TVyColumnComboBox::SetSorted(bool value)
{
    m_sorted = value;
    if (value)
        Sort();
}

// Sorts the items themselves and then brings the list rows in line. Sort column 0 is the image
// field and 1 the first string, the same numbering as the fields of a row text. Image numbers are
// compared as text after "#".
void TVyColumnComboBox::Sort()
{
    const int n = m_items.Count();
    if (n < 2)
        return;
    std::vector<QString> keys(static_cast<size_t>(n));
    for (int row = 0; row < n; ++row) {
        const TVyComboItem &item = m_items.Items(row);
        keys[size_t(row)] = m_sortColumn == 0 ? QLatin1Char('#') + QString::number(item.ImageIndex())
                                              : item.Strings().value(m_sortColumn - 1);
    }
    const auto compare = [&keys](int a, int b) { return QString::localeAwareCompare(keys[size_t(a)], keys[size_t(b)]); };
    // Keys are read once before sorting, so they must be swapped together with the items or later
    // comparisons would look at the wrong rows.
    const auto exchange = [this, &keys](int a, int b) {
        std::swap(keys[size_t(a)], keys[size_t(b)]);
        m_items.Swap(a, b);
    };
    // Quick sort with the middle element as the pivot, following the pivot through swaps.
    const std::function<void(int, int)> quickSort = [&](int left, int right) {
        int i = left;
        do {
            i = left;
            int j = right;
            int pivot = (left + right) / 2;
            do {
                while (compare(i, pivot) < 0)
                    ++i;
                while (compare(j, pivot) > 0)
                    --j;
                // For keys c, a, b the pivot is a at 1; j stops there and the swap gives a, c, b.
                // The second round covers 1 to 2 with pivot c and gives a, b, c.
                if (i <= j) {
                    if (i != j)
                        exchange(i, j);
                    // The pivot is held as an index, so it has to move when its element is
                    // swapped; otherwise the rest of this pass would compare with another key.
                    if (pivot == i)
                        pivot = j;
                    else if (pivot == j)
                        pivot = i;
                    ++i;
                    --j;
                }
            } while (i <= j);
            // The left part is sorted by recursion and the right part by the next round of the
            // outer loop.
            if (left < j)
                quickSort(left, j);
            left = i;
        } while (i < right);
    };
    quickSort(0, n - 1);
    // An empty update pair gives one rebuildRows. If the caller already has an update open, the
    // rebuild waits for its end.
    BeginUpdate();
    EndUpdate();
}

// Measuring and drawing

QFont TVyColumnComboBox::columnFont(const TVyComboColumnItem &column) const
{
    return column.ParentFont() ? m_font.ToQFont() : column.Font().ToQFont();
}

// A handler decides alone, starting from height 0. Otherwise index -1 means the edit field, and a
// row is as tall as its tallest column: a font height of 15 gives 17, and a 24 pixel image raises
// the row to 24. The first image stands for the height of all images, and columns of width 0 count
// as well.
int TVyColumnComboBox::MeasureItem(int index) const
{
    int height = 0;
    if (OnMeasureItem) {
        OnMeasureItem(const_cast<TVyColumnComboBox *>(this), index, height);
        return height;
    }
    if (index < 0)
        return m_editHeight;
    for (int c = 0; c < m_columns.Count(); ++c) {
        const TVyComboColumnItem &column = m_columns.Items(c);
        const int columnHeight = column.ColumnType() == ctImage
                                     ? (m_images.isEmpty() ? 0 : m_images.first().height())
                                     : QFontMetrics(columnFont(column)).height() + 2;
        height = std::max(height, columnHeight);
    }
    return height;
}

// Paints one row for both the list and the field. Grid lines and the border come after the cells,
// whose backgrounds would otherwise cover them.
void TVyColumnComboBox::DrawItem(TVypCanvas &canvas, int index, const TRect &rect, TVyOwnerDrawState state)
{
    const bool selected = state.testFlag(odSelected);
    canvas.Font = m_font.ToQFont();
    canvas.FontColor = m_font.Color();
    canvas.Brush = {m_color, bsSolid};
    if (selected) {
        canvas.Brush.Color = m_colorHighlight;
        canvas.FontColor = m_colorHighlightText;
    }
    if (index < 0) {
        canvas.FillRect(rect);
        if (!m_unSelectedText.isEmpty()) {
            TRect textRect = rect;
            textRect.Left += 2;
            canvas.DrawText(m_unSelectedText, textRect, tfSingleLine | tfVerticalCenter | tfEndEllipsis | tfNoPrefix);
        }
    } else {
        drawCells(canvas, index, rect, state);
        if (m_horizontalGridLinesVisible && !state.testFlag(odComboBoxEdit))
            drawHorizontalLines(canvas, index, rect, selected);
        // With a single edit column the field shows one cell, so there are no columns to separate.
        if (m_verticalGridLinesVisible && (!state.testFlag(odComboBoxEdit) || m_editColumn == -1))
            drawVerticalLines(canvas, rect, selected);
        if (selected && m_colorBorderSelected != clNone) {
            canvas.Brush.Style = bsClear;
            canvas.Pen.SetStyle(psSolid);
            canvas.Pen.SetColor(m_colorBorderSelected);
            canvas.Rectangle(rect);
        }
    }
    // The focus frame ends one pixel higher than the row, where the horizontal grid line runs.
    if (state.testFlag(odFocus) && m_drawFocus)
        canvas.DrawFocusRect({rect.Left, rect.Top, rect.Right, rect.Bottom - 1});
    // Leaves the canvas in the box's own colours instead of those of the last cell.
    canvas.Brush = {m_color, bsSolid};
    canvas.Pen.SetStyle(psSolid);
    canvas.Pen.SetColor(m_color);
}

void TVyColumnComboBox::drawCells(TVypCanvas &canvas, int index, const TRect &rect, TVyOwnerDrawState state)
{
    const bool selected = state.testFlag(odSelected);
    const bool edit = state.testFlag(odComboBoxEdit);
    int x = rect.Left;
    for (int c = 0; c < m_columns.Count(); ++c) {
        const TVyComboColumnItem &column = m_columns.Items(c);
        // Leaves x where it is, so the next visible column takes the place of the hidden one.
        if (column.Width() == 0)
            continue;
        const QString text = column.ColumnType() == ctText ? cellText(index, c) : QString();
        // In the closed field m_parentFont puts the box font above any font of a column; in the
        // list the column's own choice counts.
        canvas.Font = edit && m_parentFont ? m_font.ToQFont() : columnFont(column);
        TColor textColor = selected ? m_colorHighlightText : m_font.Color();
        TColor background = selected ? m_colorHighlight : column.Color();
        TColor backgroundTo = selected ? m_colorHighlightTo : column.ColorTo();
        // Both handlers receive the colours by reference, already set for the selected or normal
        // state, and whatever they leave there is used. The text they get is empty for a column
        // that is not ctText.
        if (OnGetCellTextColor)
            OnGetCellTextColor(this, index, c, selected, text, textColor);
        if (OnGetCellBgColor)
            OnGetCellBgColor(this, index, c, selected, text, background, backgroundTo);
        const auto paintBackground = [&](const TRect &area) {
            if (backgroundTo == clNone) {
                canvas.Brush = {background, bsSolid};
                canvas.FillRect(area);
            } else {
                DrawGradient(canvas, area, background, backgroundTo, column.GradientType(), 255);
            }
        };
        // Fills from this column to the end of the row, and later columns paint over their share.
        // The fill stays one pixel inside the row, except at the bottom when a horizontal grid
        // line will cover that pixel.
        if (selected)
            paintBackground({x + 1, rect.Top + 1, rect.Right - 1,
                             m_horizontalGridLinesVisible ? rect.Bottom : rect.Bottom - 1});
        // Comes after the colour handler, so a disabled box is grey whatever the handler chose.
        if (!isEnabled())
            textColor = clGrayText;
        canvas.FontColor = textColor;

        // The last column takes what is left: widths 50, 80 and 30 in a row from 0 to 200 give
        // cells 0-50, 50-130 and 130-200.
        const bool last = c == m_columns.Count() - 1;
        const TRect cell{x, rect.Top, last ? rect.Right : x + column.Width(), rect.Bottom};
        TTextFormat format = tfEndEllipsis | tfSingleLine | tfVerticalCenter | tfNoPrefix;
        if (column.Alignment() == Qt::AlignRight)
            format |= tfRight;
        else if (column.Alignment() == Qt::AlignHCenter)
            format |= tfCenter;

        if (edit && m_editColumn != -1) {
            if (c == m_editColumn) {
                QString shown;
                // While the list is open the field shows the typed lookup or the row remembered in
                // m_selItemIndex, so moving through the list does not change it.
                if (m_dropped && m_showLookup)
                    shown = m_lookup;
                else
                    shown = cellText(m_dropped ? m_selItemIndex : index, m_editColumn);
                TRect textRect = OffsetRect(cell, 2, 1);
                canvas.Brush.Style = bsClear;
                canvas.DrawText(shown, textRect, format);
            }
        } else {
            // A selected row already has its background from the fill above.
            if (!selected)
                paintBackground(cell);
            canvas.Brush.Style = bsClear;
            if (column.ColumnType() == ctImage) {
                // Inside an update the list may still hold rows of deleted items.
                const int image = index < m_items.Count() ? m_items.Items(index).ImageIndex() : -1;
                // An index outside the image list, such as -1, leaves the cell with just its
                // background.
                if (image >= 0 && image < m_images.size())
                    canvas.Draw(cell.Left + 2, cell.Top + 1, m_images[image]);
            } else {
                // Two pixels stay free on the right, which keeps right-aligned text off the
                // vertical grid line. The column margin applies to left-aligned text only.
                TRect textRect{cell.Left, cell.Top, cell.Right - 2, cell.Bottom};
                if (column.Alignment() == Qt::AlignLeft)
                    textRect.Left += column.Margin();
                canvas.DrawText(text, textRect, format);
            }
        }
        x = cell.Right;
    }
}

// Draws one line in the common colour across the row, then redraws the stretches for which the
// handler picks another colour.
void TVyColumnComboBox::drawHorizontalLines(TVypCanvas &canvas, int index, const TRect &rect, bool selected)
{
    const int y = rect.Bottom - 1;
    canvas.Pen.SetStyle(psSolid);
    canvas.Pen.SetColor(m_horizontalGridLinesColor);
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
    if (!OnGetCellHorizontalLineColor)
        return;
    int x = rect.Left;
    // The last column is not asked for and keeps the common colour.
    for (int c = 0; c + 1 < m_columns.Count(); ++c) {
        const int width = m_columns.Items(c).Width();
        TColor color = m_horizontalGridLinesColor;
        OnGetCellHorizontalLineColor(this, index, c, selected, cellText(index, c), color);
        if (color != m_horizontalGridLinesColor) {
            canvas.Pen.SetColor(color);
            canvas.MoveTo(x, y);
            canvas.LineTo(x + width, y);
        }
        x += width;
    }
}

// Lines stand at the right edge of each column but the last: widths 50, 80 and 30 give x = 50 and
// 130. A selected row has its own switch and colour, and clNone there means no lines.
void TVyColumnComboBox::drawVerticalLines(TVypCanvas &canvas, const TRect &rect, bool selected)
{
    TColor color = m_verticalGridLinesColor;
    if (selected) {
        if (!m_verticalGridLinesVisibleWhenSelected || m_verticalGridLinesColorWhenSelected == clNone)
            return;
        color = m_verticalGridLinesColorWhenSelected;
    }
    canvas.Pen.SetStyle(psSolid);
    canvas.Pen.SetColor(color);
    // An unselected row's lines reach one pixel below it; a selected row keeps them inside, and
    // off its own line under the row.
    const int top = selected ? rect.Top + 1 : rect.Top;
    // For a row from 0 to 20 an unselected line runs from 0 to 21; a selected one runs from 1 to
    // 19 with horizontal lines and from 1 to 20 without.
    int bottom = rect.Bottom + 1;
    if (selected)
        bottom = m_horizontalGridLinesVisible ? rect.Bottom - 1 : rect.Bottom;
    int x = rect.Left;
    for (int c = 0; c + 1 < m_columns.Count(); ++c) {
        x += m_columns.Items(c).Width();
        canvas.MoveTo(x, top);
        canvas.LineTo(x, bottom);
    }
}

// A row text begins with "#", so an empty current text means that no row is selected. With focus
// the text appears only if m_emptyTextFocused is set.
void TVyColumnComboBox::drawEmptyText(TVypCanvas &canvas)
{
    if (!currentText().isEmpty() || m_emptyText.isEmpty() || (hasFocus() && !m_emptyTextFocused))
        return;
    TFont font = m_font;
    font.SetStyle(m_emptyTextStyle);
    font.SetColor(TColor(0x808080u));
    canvas.SetFont(font);
    canvas.Brush.Style = bsClear;
    // Centred in the whole widget: a height of 24 and text of 14 give y = 5. Text at least as high
    // as the box starts at 1.
    const int textHeight = canvas.TextHeight();
    canvas.TextOut(3, textHeight < height() ? (height() - textHeight) / 2 : 1, m_emptyText);
}

void TVyColumnComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is to draw the frame and arrow; the content comes from DrawItem, and the flattened
    // row text must not show.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);

    TVypCanvas canvas(painter);
    const TRect editRect = QRectToTRect(field);
    {
        // Keeps the cells, and the vertical lines that reach below the row, inside the edit field.
        // The clip ends with this block, because drawEmptyText places its text by the whole
        // widget.
        TVypCanvasClip clip(canvas, editRect);
        TVyOwnerDrawState state = odComboBoxEdit;
        // A focused field is painted like a selected row.
        if (hasFocus())
            state |= odSelected | odFocus;
        DrawItem(canvas, currentIndex(), editRect, state);
    }
    drawEmptyText(canvas);
}

// The content is as wide as all columns together and m_editHeight high; the style adds its frame
// and arrow.
QSize TVyColumnComboBox::sizeHint() const
{
    int contentWidth = 0;
    for (int c = 0; c < m_columns.Count(); ++c)
        contentWidth += m_columns.Items(c).Width();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(contentWidth, m_editHeight), this);
}

QSize TVyColumnComboBox::minimumSizeHint() const
{
    return sizeHint();
}

// The open list

void TVyColumnComboBox::showPopup()
{
    // Runs before anything else, so the handler can still fill or change the rows that are about
    // to be shown.
    if (OnDropDown)
        OnDropDown(this);
    m_selItemIndex = currentIndex();
    // The base class gives the popup its own size and place, which the rest of this method
    // replaces.
    m_dropped = true;
    QComboBox::showPopup();
    QWidget *container = view()->parentWidget();
    if (!container)
        return;
    const int listWidth = m_dropWidth > 0 ? m_dropWidth : width();
    // m_dropHeight is meant for the rows, so the container's own border is added: a container of
    // 106 around a view of 100 and a drop height of 160 give 166.
    const int frame = container->height() - view()->height();
    QRect list(mapToGlobal(QPoint(0, height())), QSize(listWidth, m_dropHeight + frame));
    // Without room below the box the list opens above it.
    const QRect screenArea = screen()->availableGeometry();
    // Moves up only if the full height fits there; with too little room on both sides the list
    // stays below.
    if (list.bottom() > screenArea.bottom() && mapToGlobal(QPoint(0, 0)).y() - list.height() >= screenArea.top())
        list.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    container->setGeometry(list);
    // Done after the resize, since the new height decides which rows are visible.
    if (currentIndex() >= 0)
        view()->scrollTo(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}

void TVyColumnComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Cleared before OnCloseUp, so the handler finds the box already closed.
    m_dropped = false;
    if (OnCloseUp)
        OnCloseUp(this);
}

void TVyColumnComboBox::onSelectionChanged(int index)
{
    if (!m_disableSelChange) {
        // Cleared before the handlers run, so the field goes back from the lookup or remembered
        // row to the row now selected.
        m_dropped = false;
        m_selItemIndex = index;
        if (OnClick)
            OnClick(this);
        if (OnChange)
            OnChange(this);
        update();
    }
    // Outside the check above, so it also reports index changes the box makes itself.
    if (OnSelect)
        OnSelect(this);
}

// Keys and type-ahead

bool TVyColumnComboBox::lookupKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace) {
        // Shortens the lookup but reports the key as unused, so it still reaches the default
        // handling. An empty lookup stays empty.
        m_lookup.chop(1);
        if (m_showLookup)
            update();
        return false;
    }
    QChar ch;
    if (!LookupCharacter(event, ch))
        return false;
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        texts.append(GetColumnItems(row, m_lookupColumn));
    const int row = ColumnComboLookup(texts, currentIndex(), m_lookup, ch, m_lookupIncr);
    if (row >= 0)
        selectFromLookup(row);
    if (m_showLookup)
        update();
    // The character counts as used even without a match, which keeps QComboBox from running its
    // own keyboard search on it.
    return true;
}

// SetItemIndex mutes OnChange, so it is raised here by hand. OnClick is not raised for a row found
// by typing.
void TVyColumnComboBox::selectFromLookup(int row)
{
    SetItemIndex(row);
    if (OnChange)
        OnChange(this);
}

void TVyColumnComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (lookupKey(event))
        return;
    QComboBox::keyPressEvent(event);
    // Cleared after the base class has moved the selection; the next letter starts a new search
    // from there.
    if (IsNavigationKey(event->key()))
        m_lookup.clear();
}

bool TVyColumnComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Navigation keys and Enter pass on to the list, which needs them to move and to choose; a
        // character taken by the lookup stops here.
        if (IsNavigationKey(key->key()))
            m_lookup.clear();
        else if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && lookupKey(key))
            return true;
    }
    // Label clicks are only observed: the event goes on to the base class afterwards.
    if (m_label && watched == m_label) {
        if (event->type() == QEvent::MouseButtonRelease && OnLabelClick
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            OnLabelClick(this);
        else if (event->type() == QEvent::MouseButtonDblClick && OnLabelDblClick)
            OnLabelDblClick(this);
    }
    return QComboBox::eventFilter(watched, event);
}

bool TVyColumnComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_showItemHint && currentIndex() >= 0) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), HintText(), this);
        return true;
    }
    return QComboBox::event(event);
}

// The attached label

QString TVyColumnComboBox::LabelCaption() const
{
    return m_label ? m_label->Caption() : QString();
}

void TVyColumnComboBox::SetLabelCaption(const QString &value)
{
    // The label is created with the first caption that is not empty. Clearing the caption later
    // keeps the label and its settings.
    if (!m_label && !value.isEmpty()) {
        m_label = new TVypControlBoundLabel(this);
        m_label->setBuddy(this);
        m_label->installEventFilter(this);
        m_label->OnAdjustBounds = [this](void *) { placeLabel(); };
    }
    if (!m_label)
        return;
    m_label->SetCaption(value);
    updateLabel();
}

void TVyColumnComboBox::SetLabelPosition(TVyLabelPosition value)
{
    m_labelPosition = value;
    updateLabel();
}

void TVyColumnComboBox::SetLabelMargin(int value)
{
    m_labelMargin = value;
    updateLabel();
}

void TVyColumnComboBox::SetLabelTransparent(bool value)
{
    m_labelTransparent = value;
    updateLabel();
}

void TVyColumnComboBox::SetLabelAlwaysEnabled(bool value)
{
    m_labelAlwaysEnabled = value;
    if (value && m_label)
        m_label->setEnabled(true);
    update();
}

void TVyColumnComboBox::SetLabelFont(const TFont &value)
{
    if (!m_parentFont)
        m_labelFont.Assign(value);
    updateLabel();
}

// Uses the value m_parentFont had in Loaded, so a later SetParentFont does not change which font
// the label takes.
bool TVyColumnComboBox::labelShowsBoxFont() const
{
    return m_parentFontWhenLoaded;
}

// Applies background, colour, font and place together. Without a label or a parent for it there is
// nothing to do.
void TVyColumnComboBox::updateLabel()
{
    if (!m_label || !m_label->parentWidget())
        return;
    m_label->setAutoFillBackground(!m_labelTransparent);
    QFont font = (labelShowsBoxFont() ? m_font : m_labelFont).ToQFont();
    if (m_focusLabel && hasFocus())
        font.setBold(true);
    const TColor color = (labelShowsBoxFont() ? m_font : m_labelFont).Color();
    QPalette colors = m_label->palette();
    colors.setColor(QPalette::WindowText, TColorToQColor(color));
    m_label->setPalette(colors);
    // The label places itself through OnAdjustBounds when the font changes its size.
    m_label->setFont(font);
    // Needed even when the font stays the same, because the label position or margin may be what
    // changed.
    placeLabel();
}

void TVyColumnComboBox::placeLabel()
{
    if (!m_label || !m_label->parentWidget())
        return;
    // The layout rectangle starts at 0, so its right bound is the text width that places left of
    // the box count from.
    const int textWidth = LayoutText(m_label->font(), m_label->Caption(), {0, 0, 1000, 255}, {}).Bounds.Right;
    // geometry() is relative to the box's parent, so the label has to have the same parent to land
    // beside the box.
    m_label->move(ColumnComboLabelPlace(m_labelPosition, geometry(), m_label->size(), textWidth, m_labelMargin));
    m_label->setVisible(VisibleFlag());
}

void TVyColumnComboBox::followEnabled()
{
    if (m_label && !m_labelAlwaysEnabled)
        m_label->setEnabled(isEnabled());
}

// The order matters: rows are built before sorting, and m_parentFontWhenLoaded is set before
// updateLabel, which chooses the label font by it.
void TVyColumnComboBox::Loaded()
{
    rebuildRows();
    if (m_sorted)
        Sort();
    followEnabled();
    m_parentFontWhenLoaded = m_parentFont;
    updateLabel();
}

void TVyColumnComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (m_focusLabel)
        updateLabel();
}

void TVyColumnComboBox::focusOutEvent(QFocusEvent *event)
{
    // Takes the bold off the label's present font directly instead of going through updateLabel,
    // which would decide by hasFocus().
    if (m_focusLabel && m_label) {
        QFont font = m_label->font();
        font.setBold(false);
        m_label->setFont(font);
        placeLabel();
    }
    QComboBox::focusOutEvent(event);
}

void TVyColumnComboBox::changeEvent(QEvent *event)
{
    TVypControl<QComboBox>::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        followEnabled();
    else if (event->type() == QEvent::ParentChange && m_label) {
        // Follows the box so that both use the same coordinates. QWidget::setParent hides the
        // widget it moves; placeLabel, called through updateLabel, sets its visibility again.
        m_label->setParent(parentWidget());
        updateLabel();
    }
}

void TVyColumnComboBox::moveEvent(QMoveEvent *event)
{
    TVypControl<QComboBox>::moveEvent(event);
    placeLabel();
}

void TVyColumnComboBox::resizeEvent(QResizeEvent *event)
{
    TVypControl<QComboBox>::resizeEvent(event);
    placeLabel();
}

void TVyColumnComboBox::showEvent(QShowEvent *event)
{
    TVypControl<QComboBox>::showEvent(event);
    placeLabel();
}

void TVyColumnComboBox::hideEvent(QHideEvent *event)
{
    TVypControl<QComboBox>::hideEvent(event);
    // Uses the same flag by which placeLabel shows the label; while it is set, the label is left
    // alone.
    if (m_label && !VisibleFlag())
        m_label->hide();
}
