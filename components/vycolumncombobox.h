#pragma once

#include "components/notifyevent.h"
#include "components/vypboundlabel.h"
#include "components/vypcanvas.h"
#include "components/vypcontrol.h"
#include "components/vypfont.h"
#include "components/vypgradient.h"

#include "base/exceptions.h"
#include "base/rects.h"
#include "base/tcolor.h"

#include <QComboBox>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TVyColumnComboBox;

enum TVyColumnType : quint8 { ctText, ctImage };

// Where the attached label of a multi-column combo box sits ("lpRighBottom" is the designed name).
enum TVyLabelPosition : quint8 {
    lpLeftTop, lpLeftCenter, lpLeftBottom, lpTopLeft, lpBottomLeft, lpLeftTopLeft, lpLeftCenterLeft,
    lpLeftBottomLeft, lpTopCenter, lpBottomCenter, lpRightTop, lpRightCenter, lpRighBottom, lpTopRight,
    lpBottomRight
};

// The top left corner of the attached label: box is the combo box's geometry, label the label's
// size, textWidth the width of its text and margin the gap. "Centred" takes the halves of the
// positive difference, so a larger label sticks out equally on both sides.
[[nodiscard]] QPoint ColumnComboLabelPlace(TVyLabelPosition position, const QRect &box, QSize label, int textWidth,
                                           int margin);

// Type-ahead over the texts of the lookup column: the row to select after the character ch was
// typed with selected as the selected row (-1: none), or -1 to keep the selection. lookup is the
// typed text so far and is updated. Without incremental lookup the typed character alone is looked
// for after the selected row, wrapping to the first match; with it the text grows while it matches
// from the selected row on, and restarts as the character alone when it no longer matches.
[[nodiscard]] int ColumnComboLookup(const QStringList &texts, int selected, QString &lookup, QChar ch,
                                    bool incremental);

// One column of a multi-column combo box. Every writer ignores an equal value (Width also a
// negative one) and reports PropsChanged(this), which repaints the box; a font change clears
// ParentFont. Assign copies Color, ColumnType, Width, Alignment, Font and ParentFont.
class TVyComboColumnItem : public TVypPersistent
{
public:
    TVyComboColumnItem();

    void Assign(const TVyComboColumnItem &source);

    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] TVyColumnType ColumnType() const { return m_columnType; }
    void SetColumnType(TVyColumnType value);
    [[nodiscard]] int Width() const { return m_width; }
    void SetWidth(int value);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    [[nodiscard]] Qt::AlignmentFlag Alignment() const { return m_alignment; }
    void SetAlignment(Qt::AlignmentFlag value);
    [[nodiscard]] TFont &Font() { return m_font; }
    [[nodiscard]] const TFont &Font() const { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    // While set, the column draws in the box's font.
    [[nodiscard]] bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool value);
    [[nodiscard]] int Margin() const { return m_margin; }
    void SetMargin(int value);
    [[nodiscard]] TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor value);
    [[nodiscard]] TVypGradientType GradientType() const { return m_gradientType; }
    void SetGradientType(TVypGradientType value);

private:
    template<typename T>
    void store(T &field, const T &value);

    TColor m_color = clWindow;
    TVyColumnType m_columnType = ctText;
    int m_width = 100;
    Qt::AlignmentFlag m_alignment = Qt::AlignLeft;
    TFont m_font;
    bool m_parentFont = true;
    int m_margin = 2;
    TColor m_colorTo = clNone;
    TVypGradientType m_gradientType = gtVertical;
};

// One row: one text per column, an image index and a tag. A change of ImageIndex or Strings
// reports PropsChanged(this), which rebuilds the box's rows.
class TVyComboItem : public TVypPersistent
{
public:
    void Assign(const TVyComboItem &source);

    [[nodiscard]] int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    [[nodiscard]] const QStringList &Strings() const { return m_strings; }
    void SetStrings(const QStringList &value);
    [[nodiscard]] int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }

private:
    int m_imageIndex = -1;
    QStringList m_strings;
    int m_tag = 0;
};

// An owned list of T. OnChange(index) reports a change of the element at index (also a new last
// element) and OnChange(-1) any other change of the list (the owner wires it).
template<typename T>
class TVyComboCollection
{
public:
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] T &Items(int index) { return *m_items.at(size_t(index)); }
    [[nodiscard]] const T &Items(int index) const { return *m_items.at(size_t(index)); }
    T &Add()
    {
        m_items.push_back(std::make_unique<T>());
        wire(Count() - 1);
        changed(Count() - 1);
        return *m_items.back();
    }
    // Out of range does nothing.
    void Delete(int index)
    {
        if (index < 0 || index >= Count())
            return;
        m_items.erase(m_items.begin() + index);
        for (int i = index; i < Count(); ++i)
            wire(i);
        changed(-1);
    }
    void Clear()
    {
        m_items.clear();
        changed(-1);
    }
    // Exchanges two elements without a report.
    void Swap(int a, int b)
    {
        std::swap(m_items[size_t(a)], m_items[size_t(b)]);
        wire(a);
        wire(b);
    }

    std::function<void(int index)> OnChange;

private:
    // Each element reports its own index.
    void wire(int index)
    {
        m_items[size_t(index)]->OnChange = [this, index](void *) { changed(index); };
    }
    void changed(int index)
    {
        if (OnChange)
            OnChange(index);
    }

    std::vector<std::unique_ptr<T>> m_items;
};

using TVyComboColumnCollection = TVyComboCollection<TVyComboColumnItem>;
using TVyComboItemCollection = TVyComboCollection<TVyComboItem>;

// The state of a row being drawn.
enum TVyOwnerDrawStateFlag : quint8 { odSelected = 0x1, odFocus = 0x2, odComboBoxEdit = 0x4 };
Q_DECLARE_FLAGS(TVyOwnerDrawState, TVyOwnerDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVyOwnerDrawState)

using TVyOnGetCellTextColor = std::function<void(void *sender, int itemIndex, int columnIndex, bool selected,
                                                 const QString &cellText, TColor &textColor)>;
using TVyOnGetCellBgColor = std::function<void(void *sender, int itemIndex, int columnIndex, bool selected,
                                               const QString &cellText, TColor &bgColor, TColor &bgColorTo)>;
using TVyOnGetCellHorizontalLineColor = std::function<void(void *sender, int itemIndex, int columnIndex,
                                                           bool selected, const QString &cellText,
                                                           TColor &lineColor)>;
using TVyOnMeasureItem = std::function<void(void *sender, int index, int &height)>;

// A drop-down list whose rows are split into columns, each with its own width, alignment, font,
// background (plain or a gradient) and type (text or an image of Images). The box draws every
// row itself, with grid lines, highlight colours, a frame around the selected row and three
// colour events for single cells and grid-line segments; it adds type-ahead on LookupColumn,
// sorting on SortColumn, an attached label (a bound label that lives beside the box) and a grey
// EmptyText while nothing is selected.
// Each row's text (the box's item text) is "#", the image index, then "|" and one string per
// column; the cells themselves are read from ComboItems, so a string holding the delimiter stays
// one cell. Column c shows string c of its row, also after an image column.
class TVyColumnComboBox : public TVypControl<QComboBox>
{
    Q_OBJECT

public:
    explicit TVyColumnComboBox(QWidget *parent = nullptr);
    ~TVyColumnComboBox() override;

    [[nodiscard]] static QString Version() { return QStringLiteral("1.5.1.0"); }
    [[nodiscard]] static int GetVersionNr() { return 0x01050100; }
    // The field delimiter of the row texts, shared by all boxes.
    [[nodiscard]] static QChar Delimiter();
    static void SetDelimiter(QChar value);

    [[nodiscard]] TVyComboColumnCollection &Columns() { return m_columns; }
    [[nodiscard]] TVyComboItemCollection &ComboItems() { return m_items; }

    // Rebuilding the rows waits until the last EndUpdate; EndUpdate without BeginUpdate does nothing.
    void BeginUpdate();
    void EndUpdate();

    // The text of column j in row i; throws EBaseException "Item index out of range" for a row outside
    // the list (negative too). A column beyond the row's strings gives an empty text.
    [[nodiscard]] QString GetColumnItems(int i, int j) const;
    // The row texts as the list holds them.
    [[nodiscard]] QString RowText(int index) const;

    [[nodiscard]] int ItemIndex() const { return m_pendingIndex >= 0 ? m_pendingIndex : currentIndex(); }
    // -1 clears the selection; the open list scrolls to the row. An index beyond the rows is kept
    // and selected once the items reach it.
    void SetItemIndex(int value);
    [[nodiscard]] QString Text() const { return currentText(); }
    // The EditColumn text of the selected row, or the box text.
    [[nodiscard]] QString EditText() const;

    // The box's font (columns with ParentFont draw in it too); also the widget's font.
    [[nodiscard]] TFont &Font() { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    // The label takes the box's font when set (see Loaded), else LabelFont.
    [[nodiscard]] bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);

    [[nodiscard]] TColor ColorHighlight() const { return m_colorHighlight; }
    void SetColorHighlight(TColor value) { m_colorHighlight = value; }
    [[nodiscard]] TColor ColorHighlightTo() const { return m_colorHighlightTo; }
    void SetColorHighlightTo(TColor value) { m_colorHighlightTo = value; }
    [[nodiscard]] TColor ColorHighlightText() const { return m_colorHighlightText; }
    void SetColorHighlightText(TColor value) { m_colorHighlightText = value; }
    [[nodiscard]] TColor ColorBorderSelected() const { return m_colorBorderSelected; }
    void SetColorBorderSelected(TColor value) { m_colorBorderSelected = value; }
    [[nodiscard]] bool VerticalGridLinesVisible() const { return m_verticalGridLinesVisible; }
    void SetVerticalGridLinesVisible(bool value);
    [[nodiscard]] bool VerticalGridLinesVisibleWhenSelected() const { return m_verticalGridLinesVisibleWhenSelected; }
    void SetVerticalGridLinesVisibleWhenSelected(bool value) { m_verticalGridLinesVisibleWhenSelected = value; }
    [[nodiscard]] TColor VerticalGridLinesColor() const { return m_verticalGridLinesColor; }
    void SetVerticalGridLinesColor(TColor value);
    [[nodiscard]] TColor VerticalGridLinesColorWhenSelected() const { return m_verticalGridLinesColorWhenSelected; }
    void SetVerticalGridLinesColorWhenSelected(TColor value) { m_verticalGridLinesColorWhenSelected = value; }
    [[nodiscard]] bool HorizontalGridLinesVisible() const { return m_horizontalGridLinesVisible; }
    void SetHorizontalGridLinesVisible(bool value);
    [[nodiscard]] TColor HorizontalGridLinesColor() const { return m_horizontalGridLinesColor; }
    void SetHorizontalGridLinesColor(TColor value);
    [[nodiscard]] bool DrawFocus() const { return m_drawFocus; }
    void SetDrawFocus(bool value) { m_drawFocus = value; }

    // The column the closed box shows; -1: all columns.
    [[nodiscard]] int EditColumn() const { return m_editColumn; }
    void SetEditColumn(int value);
    // The height of the closed box's row; the box is this plus its frame.
    [[nodiscard]] int EditHeight() const { return m_editHeight; }
    void SetEditHeight(int value);
    [[nodiscard]] QString EmptyText() const { return m_emptyText; }
    void SetEmptyText(const QString &value);
    [[nodiscard]] bool EmptyTextFocused() const { return m_emptyTextFocused; }
    void SetEmptyTextFocused(bool value) { m_emptyTextFocused = value; }
    [[nodiscard]] TFontStyles EmptyTextStyle() const { return m_emptyTextStyle; }
    void SetEmptyTextStyle(TFontStyles value);
    // Shown in the closed box while nothing is selected.
    [[nodiscard]] QString UnSelectedText() const { return m_unSelectedText; }
    void SetUnSelectedText(const QString &value);
    // The open list's width (0: the box's) and height in pixels.
    [[nodiscard]] int DropWidth() const { return m_dropWidth; }
    void SetDropWidth(int value) { m_dropWidth = value; }
    [[nodiscard]] int DropHeight() const { return m_dropHeight; }
    void SetDropHeight(int value) { m_dropHeight = value; }
    // The images of ctImage columns, by a row's ImageIndex; all of one height.
    [[nodiscard]] const QList<QImage> &Images() const { return m_images; }
    void SetImages(const QList<QImage> &value);

    [[nodiscard]] bool LookupIncr() const { return m_lookupIncr; }
    void SetLookupIncr(bool value) { m_lookupIncr = value; }
    [[nodiscard]] int LookupColumn() const { return m_lookupColumn; }
    void SetLookupColumn(int value) { m_lookupColumn = value; }
    // The typed text so far.
    [[nodiscard]] QString Lookup() const { return m_lookup; }
    // While the list is open the edit column shows the typed text.
    [[nodiscard]] bool ShowLookup() const { return m_showLookup; }
    void SetShowLookup(bool value) { m_showLookup = value; }
    [[nodiscard]] bool ShowItemHint() const { return m_showItemHint; }
    void SetShowItemHint(bool value) { m_showItemHint = value; }
    // The hint the box shows now.
    [[nodiscard]] QString HintText() const;

    // The field compared when sorting: 0 is the "#" image field, n the text of column n - 1.
    [[nodiscard]] int SortColumn() const { return m_sortColumn; }
    void SetSortColumn(int value) { m_sortColumn = value; }
    [[nodiscard]] bool Sorted() const { return m_sorted; }
    // True sorts at once.
    void SetSorted(bool value);
    // Sorts the rows by SortColumn, moving the items along (locale order, case-sensitive).
    void Sort();

    // The attached label: created by the first non-empty LabelCaption.
    [[nodiscard]] TVypControlBoundLabel *EditLabel() const { return m_label; }
    [[nodiscard]] QString LabelCaption() const;
    void SetLabelCaption(const QString &value);
    [[nodiscard]] TVyLabelPosition LabelPosition() const { return m_labelPosition; }
    void SetLabelPosition(TVyLabelPosition value);
    [[nodiscard]] int LabelMargin() const { return m_labelMargin; }
    void SetLabelMargin(int value);
    [[nodiscard]] bool LabelTransparent() const { return m_labelTransparent; }
    void SetLabelTransparent(bool value);
    [[nodiscard]] bool LabelAlwaysEnabled() const { return m_labelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool value);
    // The label turns bold while the box has the focus.
    [[nodiscard]] bool FocusLabel() const { return m_focusLabel; }
    void SetFocusLabel(bool value) { m_focusLabel = value; }
    [[nodiscard]] TFont &LabelFont() { return m_labelFont; }
    void SetLabelFont(const TFont &value);

    // What the window calls once the box is configured: sorts when Sorted, lets the label follow
    // the box's enabled state, and fixes from now on whether the label shows the box's font.
    void Loaded();

    // Draws row index (-1: nothing selected) into rect as the list or the closed box shows it.
    void DrawItem(TVypCanvas &canvas, int index, const TRect &rect, TVyOwnerDrawState state);
    // The height of a list row, or of the closed box's row for -1.
    [[nodiscard]] int MeasureItem(int index) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    void showPopup() override;
    void hidePopup() override;
    [[nodiscard]] bool Dropped() const { return m_dropped; }

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    TVyOnGetCellTextColor OnGetCellTextColor;
    TVyOnGetCellBgColor OnGetCellBgColor;
    TVyOnGetCellHorizontalLineColor OnGetCellHorizontalLineColor;
    TVyOnMeasureItem OnMeasureItem;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Replaces the list's rows by the items' row texts, keeping the selection.
    void rebuildRows();
    // Brings one row up to date (a new last row is appended); -1 rebuilds all.
    void onItemChanged(int index);
    [[nodiscard]] QString buildRowText(int index) const;
    // Selects the index kept by SetItemIndex once the rows reach it.
    void applyPendingIndex();
    [[nodiscard]] QString cellText(int row, int column) const;
    [[nodiscard]] QFont columnFont(const TVyComboColumnItem &column) const;
    void drawCells(TVypCanvas &canvas, int index, const TRect &rect, TVyOwnerDrawState state);
    void drawEditColumn(TVypCanvas &canvas, int index, const TRect &rect);
    void drawHorizontalLines(TVypCanvas &canvas, int index, const TRect &rect, bool selected);
    void drawVerticalLines(TVypCanvas &canvas, const TRect &rect, bool selected);
    void drawEmptyText(TVypCanvas &canvas);
    void onSelectionChanged(int index);
    // Type-ahead for one typed character; true when the character was taken.
    bool lookupKey(QKeyEvent *event);
    void selectFromLookup(int row);
    void updateLabel();
    void placeLabel();
    [[nodiscard]] bool labelShowsBoxFont() const;
    void followEnabled();

    TFont m_font;
    bool m_parentFont = true;
    bool m_parentFontWhenLoaded = false;
    TColor m_color = clWindow;
    TVyComboColumnCollection m_columns;
    TVyComboItemCollection m_items;
    int m_updateCount = 0;
    int m_rowColumns = 0;
    TColor m_colorHighlight = clHighlight;
    TColor m_colorHighlightTo = clNone;
    TColor m_colorHighlightText = clHighlightText;
    TColor m_colorBorderSelected = clNone;
    bool m_verticalGridLinesVisible = false;
    bool m_verticalGridLinesVisibleWhenSelected = false;
    TColor m_verticalGridLinesColor{0x808080u};
    TColor m_verticalGridLinesColorWhenSelected = clNone;
    bool m_horizontalGridLinesVisible = false;
    TColor m_horizontalGridLinesColor{0x808080u};
    bool m_drawFocus = true;
    int m_editColumn = -1;
    int m_editHeight = 0;
    QString m_emptyText;
    bool m_emptyTextFocused = false;
    TFontStyles m_emptyTextStyle;
    QString m_unSelectedText;
    int m_dropWidth = 0;
    int m_dropHeight = 200;
    QList<QImage> m_images;
    bool m_lookupIncr = false;
    int m_lookupColumn = 0;
    QString m_lookup;
    bool m_showLookup = false;
    bool m_showItemHint = false;
    int m_sortColumn = 0;
    bool m_sorted = false;
    QPointer<TVypControlBoundLabel> m_label;
    TVyLabelPosition m_labelPosition = lpLeftTop;
    int m_labelMargin = 4;
    bool m_labelTransparent = false;
    bool m_labelAlwaysEnabled = false;
    bool m_focusLabel = false;
    TFont m_labelFont;
    bool m_dropped = false;
    int m_selItemIndex = -1;
    int m_pendingIndex = -1;
    bool m_disableSelChange = false;
};
