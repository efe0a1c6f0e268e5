/*
 * Edits a list of folders, each with a tick, in a grid, and loads or saves such lists as files.
 * LoadGridData fills the grid from TListFileRec items and SaveGridData reads it back, while
 * folders picked or dropped pass through AddDirectoryToList, which refuses unstorable names and
 * duplicates. Text typed into a cell is checked afterwards in ngAfterEdit, with a spare column
 * holding the value to return to. Commands that add, replace, remove or save rows directly first
 * apply an open cell edit, and InitControls must follow a change of rows or selection to keep the
 * commands' enabled states right.
 */
#include "app/windows/formlistfileedit.h"

#include "app/shared/appimages.h"
#include "base/exceptionguard.h"
#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "base/strings.h"
#include "components/bottompanel.h"
#include "components/gridroutines.h"
#include "components/nextgrid.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/folderlists.h"
#include "core/stylecolors.h"
#include "core/windowplacement.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

TFormListFileEdit *FormListFileEdit = nullptr;

namespace {

constexpr int DesignedWidth = 554;
constexpr int DesignedHeight = 310;
const QString ListFileFilter = QStringLiteral("DIRLIST files (*.dirlist)");
const QString ListFileSuffix = QStringLiteral("dirlist");
const QString DesignFontName = QStringLiteral("Segoe UI");
constexpr int DesignFontSize = 8;

} // namespace

// createControls must come first: SetLang writes into the grid's columns, InitControls reads its
// row count and SetStyleColors goes through the action list that createAction fills. The folder
// dialog starts at the last used folder until LoadGridData or a picked folder gives a better
// place.
TFormListFileEdit::TFormListFileEdit(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormListFileEdit"));
    setAcceptDrops(true);
    createControls();
    resize(DesignedWidth, DesignedHeight);
    SetLang();
    InitControls();
    SetStyleColors(AppParams.StyleName);
    m_folderDialogStart = AppParams.LastDir;
    OpenCentredOnOwner(*this);
}

// Makes an action that runs one of this class's methods. The icon is not set here: the action and
// its image number are kept in m_actionImages, from which SetStyleColors draws the icons anew for
// each style. A negative image number leaves the action without an icon.
QAction *TFormListFileEdit::createAction(const char *name, int image, void (TFormListFileEdit::*work)())
{
    auto *action = new QAction(this);
    action->setObjectName(QLatin1StringView(name));
    if (image >= 0)
        m_actionImages.append({action, image});
    // The guard catches what a command throws, such as the EFCreateError of actSaveListExecute,
    // before it can reach Qt's signal code.
    connect(action, &QAction::triggered, this, [this, work] { GuardExceptions([this, work] { (this->*work)(); }); });
    return action;
}

void TFormListFileEdit::createControls()
{
    actAddNewRow = createAction("actAddNewRow", miAddNewRow, &TFormListFileEdit::actAddNewRowExecute);
    actAddNewFolder = createAction("actAddNewFolder", miAddFolder, &TFormListFileEdit::actAddNewFolderExecute);
    actRemoveSelected = createAction("actRemoveSelected", miRemoveSelected, &TFormListFileEdit::actRemoveSelectedExecute);
    actLoadList = createAction("actLoadList", miLoadFileList, &TFormListFileEdit::actLoadListExecute);
    actSaveList = createAction("actSaveList", miSaveFileList, &TFormListFileEdit::actSaveListExecute);
    actSelectAll = createAction("actSelectAll", miCheckAll, &TFormListFileEdit::actSelectAllExecute);
    actUnselectAll = createAction("actUnselectAll", miUncheckAll, &TFormListFileEdit::actUnselectAllExecute);
    // The buttons' results end the modal run.
    actOk = createAction("actOk", miOk, &QDialog::accept);
    actCancel = createAction("actCancel", miCancel, &QDialog::reject);

    tbToolbar = new QToolBar(this);
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setIconSize(QSize(MainImageSize, MainImageSize));
    popNg = new QMenu(this);
    popNg->setObjectName(QStringLiteral("popNg"));
    // The same nine entries in both.
    for (QWidget *bar : {static_cast<QWidget *>(tbToolbar), static_cast<QWidget *>(popNg)}) {
        // Each bar owns its two separators, but the seven commands are shared, so one change of
        // text, icon or enabled state shows in both the tool bar and the menu.
        const auto separator = [bar] {
            auto *line = new QAction(bar);
            line->setSeparator(true);
            return line;
        };
        bar->addActions({actAddNewRow, actAddNewFolder, actRemoveSelected, separator(), actLoadList, actSaveList,
                         separator(), actSelectAll, actUnselectAll});
    }
    createGrid();

    pnBottom = new TBottomPanel(this, QMargins(8, 6, 8, 7));
    lblDragInfo = new QLabel(pnBottom);
    lblDragInfo->setObjectName(QStringLiteral("lblDragInfo"));
    const auto button = [this](const char *name, QAction *action) {
        return CreateDialogPngButton(pnBottom, name, action, QSize(75, 25), {DesignFontName, DesignFontSize});
    };
    // Created in the order they stand in the row, since Qt's default tab order follows creation.
    btnCancel = button("btnCancel", actCancel);
    btnOk = button("btnOk", actOk);
    btnOk->setDefault(true);
    pnBottom->Row()->addWidget(lblDragInfo, 1);
    pnBottom->Row()->addWidget(btnCancel);
    pnBottom->Row()->addWidget(btnOk);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbToolbar);
    layout->addWidget(ng, 1);
    layout->addWidget(pnBottom);
}

void TFormListFileEdit::createGrid()
{
    ng = new TNextGrid(this);
    ng->setObjectName(QStringLiteral("ng"));
    ng->SetHeaderHeight(22);
    ng->SetRowHeight(20);
    ng->SetGridLines(true);
    ng->SetMultiSelect(true);
    ng->SetAllowRowMoving(true);
    ng->SetHasBorder(false);
    // The columns must be added in the order of colNo, colActive, colItemValue and
    // colAcceptedValue, the indexes by which the other methods address cells. None is sortable:
    // the rows' order is the list's order, and SaveGridData writes it out as it stands.
    TGridColumn number;
    number.Name = QStringLiteral("colNo");
    number.Kind = gckNumber;
    number.Alignment = Qt::AlignCenter;
    number.FixedSize = true;
    number.Sortable = false;
    ng->Model().AddColumn(number, 34);
    TGridColumn active;
    active.Name = QStringLiteral("colActive");
    active.Kind = gckCheckBox;
    active.Alignment = Qt::AlignCenter;
    active.Sortable = false;
    ng->Model().AddColumn(active, 56);
    TGridColumn value;
    value.Name = QStringLiteral("colItemValue");
    value.Editable = true;
    value.Sortable = false;
    ng->Model().AddColumn(value, 440);
    // The last folder each row held that can be kept, so that a refused edit puts it back.
    TGridColumn accepted;
    // Storage only: it has no width and SetLang gives it no header.
    accepted.Name = QStringLiteral("colAcceptedValue");
    accepted.Sortable = false;
    ng->Model().AddColumn(accepted, 0, false);
    SetGridFont(*ng, DesignFontName, DesignFontSize);

    ng->OnAfterEdit = [this](void *, int column, int row) { GuardExceptions([&] { ngAfterEdit(column, row); }); };
    // Selecting rows with the mouse or keyboard calls none of this form's commands, so the enabled
    // states are brought up to date from here.
    ng->OnSelectionChange = [this](void *) { InitControls(); };
    ng->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in its viewport's coordinates, so the viewport does the
    // mapping; mapping through the view itself would shift the menu by the header and frame.
    connect(ng->View(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popNg->popup(ng->View()->viewport()->mapToGlobal(at)); });
}

// Writes the folder into both text columns, so a row starts with its own text as the value a
// refused edit returns to. Callers check the folder and choose the number beforehand.
int TFormListFileEdit::addFolderRow(int number, bool active, const QString &folder)
{
    TGridModel &model = ng->Model();
    const int row = model.AddRow();
    model.SetNumber(colNo, row, number);
    model.SetChecked(colActive, row, active);
    model.SetText(colItemValue, row, folder);
    model.SetText(colAcceptedValue, row, folder);
    return row;
}

// Tells whether a folder can be kept in a list file, and warns the user if not. ngAfterEdit also
// calls it for the warning alone, after it has already put the old value back.
bool TFormListFileEdit::acceptFolder(const QString &folder)
{
    if (CanStoreInFolderList(folder))
        return true;
    WinMsgWarning(FolderListLineBreakMessage(folder), QStringLiteral("Kavrin"), this);
    return false;
}

void TFormListFileEdit::LoadGridData(const QList<TListFileRec> &items, const QString &currentValue)
{
    // An open editor belongs to a row that is about to vanish, so its edit is finished before the
    // rows are cleared.
    ng->ApplyEditing();
    ng->BeginUpdate();
    TGridModel &model = ng->Model();
    model.ClearRows();
    // RowCount() is read before the new row is added: in the emptied grid the first folder gets
    // number 1, the second 2.
    for (const TListFileRec &item : items)
        addFolderRow(model.RowCount() + 1, item.Active, item.ItemValue);
    ng->EndUpdate();
    if (!currentValue.isEmpty()) {
        // Adds the current folder, ticked, at the end unless a row already names it. Both sides of
        // the comparison are trimmed, so spellings that differ only in what TrimDirName removes
        // count as the same folder. An empty current value skips all this.
        const QString current = TrimDirName(currentValue);
        bool listed = false;
        for (int row = 0; row < model.RowCount() && !listed; ++row)
            listed = TrimDirName(model.Text(colItemValue, row)) == current;
        if (!listed && acceptFolder(current))
            addFolderRow(model.RowCount() + 1, true, current);
        // Only an existing folder becomes the dialog's starting point; otherwise the earlier one
        // stays.
        if (QFileInfo(current).isDir())
            m_folderDialogStart = current;
    }
    InitControls();
}

// Replaces whatever items held. Only the model is read, so text in an open cell editor counts only
// after ApplyEditing, which is the caller's task. Rows without a folder are left out: three rows
// of which the middle one is empty give two items.
void TFormListFileEdit::SaveGridData(QList<TListFileRec> &items) const
{
    items.clear();
    const TGridModel &model = ng->Model();
    for (int row = 0; row < model.RowCount(); ++row) {
        const QString &folder = model.Text(colItemValue, row);
        if (!folder.isEmpty())
            items.append(TListFileRec{model.Checked(colActive, row), folder});
    }
}

// Returns true only if a row was added. False means either a folder that cannot be stored, which
// the user is told, or one already listed, which passes silently. The trimmed form is what gets
// stored.
bool TFormListFileEdit::AddDirectoryToList(const QString &dir)
{
    const QString folder = TrimDirName(dir);
    if (!acceptFolder(folder))
        return false;
    const TGridModel &model = ng->Model();
    for (int row = 0; row < model.RowCount(); ++row)
        if (TrimDirName(model.Text(colItemValue, row)) == folder)
            return false;
    addFolderRow(model.RowCount() + 1, true, folder);
    InitControls();
    return true;
}

// With 3 rows and 1 selected all three commands are enabled; with all 3 selected "select all" is
// disabled; in an empty grid 0 < 0 fails and all three are disabled.
void TFormListFileEdit::InitControls()
{
    const int selected = ngGetSelectedCount();
    const int rows = ng->RowCount();
    actRemoveSelected->setEnabled(selected > 0);
    actSelectAll->setEnabled(selected < rows);
    actUnselectAll->setEnabled(selected > 0 && rows > 0);
}

int TFormListFileEdit::ngGetSelectedCount() const
{
    return ng->SelectedCount();
}

int TFormListFileEdit::ngGetUnselectedCount() const
{
    return ng->RowCount() - ngGetSelectedCount();
}

void TFormListFileEdit::ngAfterEdit(int column, int row)
{
    TGridModel &model = ng->Model();
    if (column == colItemValue && model.IsValidRow(row)) {
        // A copy, because the cell may be overwritten below and the delayed warning still needs
        // the refused text.
        const QString typed = model.Text(colItemValue, row);
        if (CanStoreInFolderList(typed)) {
            model.SetText(colAcceptedValue, row, typed);
        } else {
            // A row made by actAddNewRowExecute has had nothing accepted yet, so a refused first
            // edit leaves it without a folder, and SaveGridData then skips it.
            model.SetText(colItemValue, row, model.Text(colAcceptedValue, row));
            // Said once the editor has closed: the edit is still being written back here.
            QTimer::singleShot(0, this, [this, typed] { acceptFolder(typed); });
        }
    }
    InitControls();
}

// Looks at the first name only: of two dropped folders the first is added, and if a file comes
// first nothing is.
void TFormListFileEdit::dropFolderDropFiles(const QStringList &fileNames)
{
    if (fileNames.isEmpty() || !QFileInfo(fileNames.constFirst()).isDir())
        return;
    AddDirectoryToList(fileNames.constFirst());
}

void TFormListFileEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Whether the addresses are local folders is decided only at the drop; here it is enough that
    // there are some.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormListFileEdit::dropEvent(QDropEvent *event)
{
    QStringList names;
    // Addresses that are not local files, such as web links dragged from a browser, are skipped
    // and can leave the list empty, which dropFolderDropFiles accepts.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            names.append(url.toLocalFile());
    event->acceptProposedAction();
    // An exception must not pass from an event handler into Qt's event loop.
    GuardExceptions([&] { dropFolderDropFiles(names); });
}

void TFormListFileEdit::actAddNewRowExecute()
{
    // Finishes an edit in another row first, then opens the editor in the new one. The new row
    // remains even if nothing is typed into it; being empty, it is not saved.
    ng->ApplyEditing();
    TGridModel &model = ng->Model();
    const int row = model.AddRow();
    ng->ScrollToRow(row);
    model.SetChecked(colActive, row, true);
    ng->EditCell(colItemValue, row);
    InitControls();
}

void TFormListFileEdit::actAddNewFolderExecute()
{
    const QString folder = PlatformServices::instance().browseForFolder(QString(), m_folderDialogStart, this);
    if (folder.isEmpty())
        return;
    // Remembered before the folder is added, so the next dialog starts here even if the folder
    // turns out to be listed already.
    m_folderDialogStart = folder;
    AddDirectoryToList(folder);
}

void TFormListFileEdit::actRemoveSelectedExecute()
{
    // Deleting rows shifts those below them, so an open edit is written back while its row number
    // still holds, and the selection is read only after that.
    ng->ApplyEditing();
    ng->Model().DeleteRows(ng->SelectedRows());
    InitControls();
}

void TFormListFileEdit::actSelectAllExecute()
{
    ng->SelectAll();
    InitControls();
}

void TFormListFileEdit::actUnselectAllExecute()
{
    ng->BeginUpdate();
    ng->ClearSelection();
    ng->EndUpdate();
    InitControls();
}

void TFormListFileEdit::actLoadListExecute()
{
    const QString file = PlatformServices::instance().openFileName(AppParams.DataDir, ListFileFilter, this);
    if (file.isEmpty())
        return;
    QList<TListFileRec> items;
    LoadListFile(file, items, true);
    // The file's rows replace those in the grid; the empty second argument means no current folder
    // is added to them.
    LoadGridData(items, QString());
}

void TFormListFileEdit::actSaveListExecute()
{
    const QString file = PlatformServices::instance().saveFileName(AppParams.DataDir, ListFileFilter, ListFileSuffix, this);
    if (file.isEmpty())
        return;
    // Comes after the file dialog, so cancelling leaves an open editor as it was, and before
    // SaveGridData, so text still being typed is saved too.
    ng->ApplyEditing();
    QList<TListFileRec> items;
    SaveGridData(items);
    if (!SaveListFile(file, items, true, true, QString()))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(file));
}

void TFormListFileEdit::SetLang()
{
    const TDirectoryListModuleStrings &texts = CurrentAppStrings().DirectoryList;
    setWindowTitle(texts.Caption);
    const std::pair<QAction *, const QString *> tools[]{
        {actAddNewRow, &texts.actAddNewRow},   {actAddNewFolder, &texts.actAddNewFolder},
        {actRemoveSelected, &texts.actRemoveSelected}, {actLoadList, &texts.actLoadList},
        {actSaveList, &texts.actSaveList},     {actSelectAll, &texts.actSelectAll},
        {actUnselectAll, &texts.actUnselectAll}};
    for (const auto &[action, text] : tools) {
        action->setText(*text);
        action->setToolTip(*text);
    }
    actOk->setText(texts.actOk);
    actCancel->setText(texts.actCancel);
    TGridColumns &columns = ng->Columns();
    columns[colNo].Header = texts.colNo;
    columns[colActive].Header = texts.colActive;
    columns[colItemValue].Header = texts.colDirectory;
    // The headers were changed directly in the column records, so the grid is told to redraw.
    ng->RefreshGrid();
    lblDragInfo->setText(texts.lblDragInfo);
}

// The grid's colours come from the argument, but glyphs, buttons and the panel's border follow
// AppParams.StyleName. The two agree only if AppParams.StyleName has been set to the new style
// before the call.
void TFormListFileEdit::SetStyleColors(const QString &styleName)
{
    // Dark styles take the light glyphs, as the main window's tool bar does.
    const bool darkImages = IsDarkStyle(AppParams.StyleName);
    for (const auto &[action, image] : std::as_const(m_actionImages)) {
        // Drawn afresh from the image number each time, so the dark conversion never works on an
        // already converted icon and a return to a light style brings back the plain glyph.
        const QPixmap glyph = RenderMainImage(TMainImage(image));
        action->setIcon(darkImages ? QPixmap::fromImage(DarkListImage(glyph.toImage())) : glyph);
    }
    RestylePngButton(*btnOk, AppParams.StyleName);
    RestylePngButton(*btnCancel, AppParams.StyleName);
    ApplyGridColors(*ng, GetStyleColors(styleName, AppColors));
    pnBottom->SetTopBorderVisible(IsWindowsStyle(AppParams.StyleName));
}
