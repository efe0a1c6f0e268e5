#pragma once

#include "core/types.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class TBottomPanel;
class TNextGrid;
class TVypPngButton;

// The folder-list editor: the output folders the main window offers, one row each with an
// "Active" check box and the folder, edited in place, added by hand, through the folder dialog or
// by dropping a folder, removed, and loaded from and saved to ".dirlist" files. Folders are the
// same when their paths are equal after one trailing "/" is removed. A folder whose name holds a
// line break cannot be kept in a folder list, so the editor refuses it where it is entered (the
// message says why) and a save never meets one. Shown modally; OK keeps the edits, Cancel (button,
// Esc or the close box) leaves the caller's list as it was. It lives from the start of the program
// to its end in FormListFileEdit and only hides when closed.
class TFormListFileEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFormListFileEdit(QWidget *parent = nullptr);

    // The grid's columns.
    enum : int { colNo, colActive, colItemValue, colAcceptedValue };

    // Fills the grid from items, numbering the rows from 1, and adds currentValue as one more
    // active row unless it is empty or some row already holds that folder.
    void LoadGridData(const QList<TListFileRec> &items, const QString &currentValue);
    // The rows in grid order, without those whose folder is empty.
    void SaveGridData(QList<TListFileRec> &items) const;
    // Adds an active row for the folder (without its trailing "/") unless it is listed already or
    // cannot be kept; false when nothing was added.
    bool AddDirectoryToList(const QString &dir);

    void InitControls();
    // Applies the texts of the loaded language.
    void SetLang();
    // The buttons take the look of the style in force, the grid the colour set of styleName; the
    // bottom panel shows its top border only under the system look.
    void SetStyleColors(const QString &styleName);

    // The first dropped name is added when it is an existing folder; files are ignored.
    void dropFolderDropFiles(const QStringList &fileNames);
    void actAddNewRowExecute();
    void actAddNewFolderExecute();
    void actRemoveSelectedExecute();
    void actSelectAllExecute();
    void actUnselectAllExecute();
    void actLoadListExecute();
    void actSaveListExecute();

    [[nodiscard]] int ngGetSelectedCount() const;
    [[nodiscard]] int ngGetUnselectedCount() const;
    [[nodiscard]] TNextGrid *Grid() const { return ng; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    void createGrid();
    QAction *createAction(const char *name, int image, void (TFormListFileEdit::*work)());
    int addFolderRow(int number, bool active, const QString &folder);
    // False, after saying why, when the folder cannot be kept in a folder list.
    bool acceptFolder(const QString &folder);
    void ngAfterEdit(int column, int row);

    TNextGrid *ng = nullptr;
    QToolBar *tbToolbar = nullptr;
    QMenu *popNg = nullptr;
    TBottomPanel *pnBottom = nullptr;
    QLabel *lblDragInfo = nullptr;
    TVypPngButton *btnOk = nullptr;
    TVypPngButton *btnCancel = nullptr;
    QAction *actAddNewRow = nullptr;
    QAction *actAddNewFolder = nullptr;
    QAction *actRemoveSelected = nullptr;
    QAction *actLoadList = nullptr;
    QAction *actSaveList = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actUnselectAll = nullptr;
    QAction *actOk = nullptr;
    QAction *actCancel = nullptr;
    // The actions and the indexes of their glyphs in the main window's image list.
    QList<QPair<QAction *, int>> m_actionImages;
    // Where the folder dialog opens: the caller's folder when it exists.
    QString m_folderDialogStart;
};

extern TFormListFileEdit *FormListFileEdit;
