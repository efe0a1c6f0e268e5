/*
 * Builds the options window and applies each change at once, to the main window's file grid, to
 * AppParams or to all windows; the OK button merely closes it. The constructor creates the
 * controls, gives them texts, list items and current values, and connects the handlers last. From
 * then on a change runs through onChange, which drops it while UpdatingControls is set and
 * otherwise calls the handler under an exception guard. The other direction is InitControls, which
 * copies the state of the grid and AppParams into the controls whenever the window is shown or
 * activated. Filling code must hold UpdatingControls, or it would act like a user's input.
 */
#include "app/mainwindow/formoptions.h"

#include "app/mainwindow/formmain.h"
#include "app/mainwindow/mainsettings.h"
#include "app/mainwindow/windowlooks.h"
#include "app/shared/programstate.h"
#include "app/windows/desktopshortcut.h"
#include "base/exceptionguard.h"
#include "base/specialfolders.h"
#include "base/windowactions.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/langfiles.h"
#include "core/stylecolors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

TFormOptions *FormOptions = nullptr;

namespace {

// LanguageRows and StyleRows limit how many entries a drop-down list shows before it scrolls, not
// how many it can hold.
constexpr int LanguageRows = 18;
constexpr int StyleRows = 12;
constexpr int MinFontSize = 6;
constexpr int MaxFontSize = 20;
constexpr int MinRowHeight = 12;
constexpr int MaxRowHeight = 50;
// The window cannot be resized and takes its size from its contents, so this is also a lower bound
// for the window's width.
constexpr int MinimumPanelWidth = 380;

// The analysis list's items, in their order.
constexpr TFileAnalysis AnalysisItems[] = {faFull, faQuick, faNone};

// Looked up at each use and not kept. The result is null without a main window, so callers have to
// check it.
TNextGrid *mainGrid()
{
    return FormMain ? FormMain->Grid() : nullptr;
}

// The reverse of cbFileListFileAnalysisChange: faQuick, for example, gives item 1. A value that is
// not in the table gives item 0, so the list shows faFull for it.
int analysisItem(TFileAnalysis analysis)
{
    for (int item = 0; item < int(std::size(AnalysisItems)); ++item)
        if (AnalysisItems[item] == analysis)
            return item;
    return 0;
}

QCheckBox *newCheckBox(const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The buddy gets the focus when the label's mnemonic key is pressed. It is passed in here, so the
// control has to be created before its label.
QLabel *newLabel(const char *name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

QSpinBox *newUpDown(const char *name, int minimum, int maximum, QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(minimum, maximum);
    return edit;
}

TVypPngButton *newButton(const char *name, QWidget *parent)
{
    auto *button = new TVypPngButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The order matters: SetLang and the Init methods write to controls that createControls makes, and
// InitCbVisualStyles calls StyleNames, which the initializer list has set.
TFormOptions::TFormOptions(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , StyleNames(VisualStyleNames)
{
    setObjectName(QStringLiteral("FormOptions"));
    createControls();
    createActions();
    SetLang();
    InitCbLanguage();
    InitCbVisualStyles();
    InitControls();
    SetStyleColors(AppParams.StyleName);
    // Last, so that filling the controls above reaches no handler, not even where UpdatingControls
    // is not set.
    connectHandlers();
}

void TFormOptions::createControls()
{
    gbLanguage = new QGroupBox(this);
    gbLanguage->setObjectName(QStringLiteral("gbLanguage"));
    cbLanguage = new QComboBox(gbLanguage);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->setMaxVisibleItems(LanguageRows);
    // Stays as the only entry when InitCbLanguage finds no language folder or list, because that
    // method returns before it clears the box.
    cbLanguage->addItem(QStringLiteral("English"));
    auto *languageLayout = new QVBoxLayout(gbLanguage);
    languageLayout->addWidget(cbLanguage);
    cbVisualStyles = new QComboBox(this);
    cbVisualStyles->setObjectName(QStringLiteral("cbVisualStyles"));
    cbVisualStyles->setMaxVisibleItems(StyleRows);
    lblVisualStyle = newLabel("lblVisualStyle", cbVisualStyles, this);
    auto *styleLayout = new QHBoxLayout;
    styleLayout->addWidget(lblVisualStyle);
    styleLayout->addWidget(cbVisualStyles, 1);

    pnFileList = new THeaderPanel(this);
    pnFileList->setObjectName(QStringLiteral("pnFileList"));
    pnFileList->setMinimumWidth(MinimumPanelWidth);
    cbFileListFont = new QFontComboBox(pnFileList);
    cbFileListFont->setObjectName(QStringLiteral("cbFileListFont"));
    lblFileListFontName = newLabel("lblFileListFontName", cbFileListFont, pnFileList);
    edFileListFontSize = newUpDown("edFileListFontSize", MinFontSize, MaxFontSize, pnFileList);
    lblFileListFontSize = newLabel("lblFileListFontSize", edFileListFontSize, pnFileList);
    edFileListRowHeight = newUpDown("edFileListRowHeight", MinRowHeight, MaxRowHeight, pnFileList);
    lblFileListRowHeight = newLabel("lblFileListRowHeight", edFileListRowHeight, pnFileList);
    chFileListGridLines = newCheckBox("chFileListGridLines", pnFileList);
    chFileListFooter = newCheckBox("chFileListFooter", pnFileList);
    chFileListRowIndicator = newCheckBox("chFileListRowIndicator", pnFileList);
    chFileListAllowRowMoving = newCheckBox("chFileListAllowRowMoving", pnFileList);
    chFileListAllowColumnMoving = newCheckBox("chFileListAllowColumnMoving", pnFileList);
    chFileListIconClickOpen = newCheckBox("chFileListIconClickOpen", pnFileList);
    cbFileListFileAnalysis = new QComboBox(pnFileList);
    cbFileListFileAnalysis->setObjectName(QStringLiteral("cbFileListFileAnalysis"));
    // Three empty items hold the places for SetLang, which sets their texts by index; setItemText
    // ignores an index that does not exist.
    cbFileListFileAnalysis->addItems({QString(), QString(), QString()});
    // A language change can lengthen the items: the box follows them.
    cbFileListFileAnalysis->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblFileListAnalysis = newLabel("lblFileListAnalysis", cbFileListFileAnalysis, pnFileList);
    chSplitChapters = newCheckBox("chSplitChapters", pnFileList);

    auto *listLayout = new QGridLayout(pnFileList);
    listLayout->setContentsMargins(10, 8, 10, 10);
    int row = 0;
    // The first pair spells out QWidget * because it fixes the type of the whole list; a deduced
    // QFontComboBox * would not accept the spin boxes in the next pairs.
    for (auto [label, control] : {std::pair<QLabel *, QWidget *>{lblFileListFontName, cbFileListFont},
                                  {lblFileListFontSize, edFileListFontSize},
                                  {lblFileListRowHeight, edFileListRowHeight}}) {
        // The label leaves row unchanged and the control then advances it, so both share a line.
        // The three pairs take rows 0 to 2, the six check boxes 3 to 8, the analysis list 9 and
        // chSplitChapters 10.
        listLayout->addWidget(label, row, 0);
        listLayout->addWidget(control, row++, 1, Qt::AlignLeft);
    }
    for (QCheckBox *box : {chFileListGridLines, chFileListFooter, chFileListRowIndicator, chFileListAllowRowMoving,
                           chFileListAllowColumnMoving, chFileListIconClickOpen})
        listLayout->addWidget(box, row++, 0, 1, 2);
    listLayout->addWidget(lblFileListAnalysis, row, 0);
    listLayout->addWidget(cbFileListFileAnalysis, row++, 1, Qt::AlignLeft);
    listLayout->addWidget(chSplitChapters, row++, 0, 1, 2);
    listLayout->setColumnStretch(1, 1);

    btnCreateShortcutOnDesktop = newButton("btnCreateShortcutOnDesktop", this);
    btnOK = newButton("btnOK", this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnCreateShortcutOnDesktop);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbLanguage);
    layout->addLayout(styleLayout);
    layout->addWidget(pnFileList);
    layout->addLayout(bottom);
    // Not resizable: the window takes the size its texts need, also after a language change.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormOptions::createActions()
{
    // The key that opens the window closes it as well.
    const QAction *show = FormMain ? FormMain->findChild<QAction *>(QStringLiteral("actShowOptions"), Qt::FindDirectChildrenOnly)
                                   : nullptr;
    // The shortcut is read once, here, so the main window's action must already exist; without it
    // actClose gets an empty key sequence.
    actClose = AddWindowAction(*this, "actClose", show ? show->shortcut() : QKeySequence(), [this] { close(); });
    // Needed because this is a plain QWidget: unlike a QDialog, it does not close on Escape by
    // itself.
    actEsc = AddWindowAction(*this, "actEsc", Qt::Key_Escape, [this] { close(); });
}

// These signals also fire when code changes a value, not just the user, which is why the handlers
// go through onChange.
void TFormOptions::connectHandlers()
{
    connect(cbLanguage, &QComboBox::currentIndexChanged, this, [this] { onChange([this] { cbLanguageChange(); }); });
    connect(cbVisualStyles, &QComboBox::currentIndexChanged, this,
            [this] { onChange([this] { cbVisualStylesChange(); }); });
    connect(cbFileListFont, &QFontComboBox::currentFontChanged, this,
            [this] { onChange([this] { cbFileListFontSelect(); }); });
    connect(edFileListFontSize, &QSpinBox::valueChanged, this, [this] { onChange([this] { udFileListFontSizeClick(); }); });
    connect(edFileListRowHeight, &QSpinBox::valueChanged, this,
            [this] { onChange([this] { udFileListRowHeightClick(); }); });
    bindGridSwitch(chFileListGridLines, &TNextGrid::SetGridLines);
    bindGridSwitch(chFileListFooter, &TNextGrid::SetShowFooter);
    bindGridSwitch(chFileListRowIndicator, &TNextGrid::SetRowIndicator);
    bindGridSwitch(chFileListAllowRowMoving, &TNextGrid::SetAllowRowMoving);
    bindGridSwitch(chFileListAllowColumnMoving, &TNextGrid::SetAllowColumnMoving);
    connect(chFileListIconClickOpen, &QCheckBox::toggled, this, [this](bool checked) {
        onChange([checked] { AppParams.OpenFileAfterIconClick = checked; });
    });
    connect(cbFileListFileAnalysis, &QComboBox::currentIndexChanged, this,
            [this] { onChange([this] { cbFileListFileAnalysisChange(); }); });
    // Applies to the files added afterwards.
    connect(chSplitChapters, &QCheckBox::toggled, this,
            [this](bool checked) { onChange([checked] { AppParams.SplitChapters = checked; }); });
    connect(btnCreateShortcutOnDesktop, &QPushButton::clicked, this,
            [this] { onChange([this] { btnCreateShortcutOnDesktopClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, &QWidget::close);
}

// The setter is kept as a member pointer and the grid is looked up at each toggle, so a toggle
// without a main window does nothing.
void TFormOptions::bindGridSwitch(QCheckBox *box, void (TNextGrid::*setter)(bool))
{
    connect(box, &QCheckBox::toggled, this, [this, setter](bool checked) {
        onChange([setter, checked] {
            if (TNextGrid *grid = mainGrid())
                (grid->*setter)(checked);
        });
    });
}

// Qt does not support exceptions that leave a slot, so the work runs inside GuardExceptions. It
// runs before onChange returns.
void TFormOptions::onChange(const std::function<void()> &work)
{
    if (!UpdatingControls)
        GuardExceptions(work);
}

void TFormOptions::InitControls()
{
    // Without the flag each setter below would call its handler and write back to the grid while
    // the remaining controls still show old values. The rollback restores the previous value, so a
    // nested call does not clear the flag too early.
    const QScopedValueRollback updating(UpdatingControls, true);
    if (const TNextGrid *grid = mainGrid()) {
        cbFileListFont->setCurrentFont(QFont(grid->font().family()));
        // The box limits what it shows to 6 to 20, but the grid is left alone: a 24 point font
        // shows as 20 and stays 24. A font sized in pixels reports -1 and shows as 6.
        edFileListFontSize->setValue(grid->font().pointSize());
        edFileListRowHeight->setValue(grid->RowHeight());
        chFileListGridLines->setChecked(grid->GridLines());
        chFileListFooter->setChecked(grid->ShowFooter());
        chFileListRowIndicator->setChecked(grid->RowIndicator());
        chFileListAllowRowMoving->setChecked(grid->AllowRowMoving());
        chFileListAllowColumnMoving->setChecked(grid->AllowColumnMoving());
    }
    // These three come from AppParams, so they are refreshed even when there is no grid.
    chFileListIconClickOpen->setChecked(AppParams.OpenFileAfterIconClick);
    cbFileListFileAnalysis->setCurrentIndex(analysisItem(AppParams.FileAnalysis));
    chSplitChapters->setChecked(AppParams.SplitChapters);
}

void TFormOptions::InitCbLanguage()
{
    if (!DirExists(AppParams.LangDir) || !LangIniList)
        return;
    const QScopedValueRollback updating(UpdatingControls, true);
    cbLanguage->clear();
    // The loop compares addresses, so this must point into the same list that GetItem reads. If it
    // is null no item matches and the first entry is selected, while AppParams.LanguageIni stays
    // as it is.
    const TLangIniListItem *selected = LangIniList->GetItemByShortFileName(AppParams.LanguageIni);
    int selectedIndex = 0;
    for (int index = 0; index < LangIniList->Count(); ++index) {
        const TLangIniListItem &item = LangIniList->GetItem(index);
        // The native name is also the key by which cbLanguageChange finds the item again.
        cbLanguage->addItem(item.LangName_Native);
        if (&item == selected)
            selectedIndex = index;
    }
    cbLanguage->setCurrentIndex(selectedIndex);
}

void TFormOptions::InitCbVisualStyles()
{
    const QScopedValueRollback updating(UpdatingControls, true);
    // Cleared before the checks, unlike the language box, so without a styles folder or a name
    // source the list is empty.
    cbVisualStyles->clear();
    if (!DirExists(AppParams.StylesDir) || !StyleNames)
        return;
    QStringList names = StyleNames();
    // Sorted before the search, so that the position found is also the entry's index in the box.
    names.sort(Qt::CaseInsensitive);
    cbVisualStyles->addItems(names);
    const auto active = std::find_if(names.cbegin(), names.cend(), [](const QString &name) {
        return name.compare(AppParams.StyleName, Qt::CaseInsensitive) == 0;
    });
    // With the names alpha and Beta and the active style BETA, this selects index 1. A style that
    // is not in the list gives -1, which leaves nothing selected.
    cbVisualStyles->setCurrentIndex(active == names.cend() ? -1 : int(active - names.cbegin()));
}

void TFormOptions::SetLang()
{
    const TAppStrings &texts = CurrentAppStrings();
    const TOptionsModuleStrings &options = texts.Options;
    setWindowTitle(options.Caption);
    btnOK->SetCaption(texts.Main.Close);
    gbLanguage->setTitle(options.gbLanguage);
    pnFileList->SetCaption(options.pnFileList);
    for (auto [label, text] : {std::pair{lblFileListFontName, &options.lblFileListFontName},
                               {lblFileListFontSize, &options.lblFileListFontSize},
                               {lblFileListRowHeight, &options.lblFileListRowHeight},
                               {lblVisualStyle, &options.lblVisualStyle},
                               {lblFileListAnalysis, &options.lblFileAnalysis}})
        label->setText(*text);
    for (auto [box, text] : {std::pair{chFileListAllowRowMoving, &options.chFileListAllowRowMoving},
                             {chFileListAllowColumnMoving, &options.chFileListAllowColumnMoving},
                             {chFileListGridLines, &options.chFileListGridLines},
                             {chFileListFooter, &options.chFileListFooter},
                             {chFileListRowIndicator, &options.chFileListRowIndicator},
                             {chFileListIconClickOpen, &options.chFileListIconClickOpen},
                             {chSplitChapters, &options.chSplitChapters}})
        box->setText(*text);
    btnCreateShortcutOnDesktop->SetCaption(options.btnCreateShortcutOnDesktop);
    // The order must match AnalysisItems, since the handler turns the index into a value.
    // Replacing an item's text keeps the current index, so the selection survives a language
    // change.
    const QString *analysisTexts[] = {&options.FileAnalysis_Full, &options.FileAnalysis_Quick, &options.FileAnalysis_None};
    for (int item = 0; item < int(std::size(analysisTexts)); ++item)
        cbFileListFileAnalysis->setItemText(item, *analysisTexts[item]);
}

// The panel takes its colours from styleName but the buttons read AppParams.StyleName, so that
// must hold the same name before the call.
void TFormOptions::SetStyleColors(const QString &styleName)
{
    ApplyHeaderPanelColors(*pnFileList, GetStyleColors(styleName, AppColors));
    for (TVypPngButton *button : {btnOK, btnCreateShortcutOnDesktop})
        RestylePngButton(*button, AppParams.StyleName);
}

void TFormOptions::cbLanguageChange()
{
    if (!LangIniList)
        return;
    const TLangIniListItem *item = LangIniList->GetItemByNativeName(cbLanguage->currentText());
    if (!item)
        return;
    // Stored without its folder, because InitCbLanguage looks the entry up by its short file name.
    AppParams.LanguageIni = QFileInfo(item->FileName).fileName();
    if (AppStrings) {
        // Keys the file lacks read English, not the language shown before.
        AppStrings->SetEN();
        AppStrings->LoadFromFile(item->FileName);
    }
    // Has to follow the loading, because windows take their texts from the application strings
    // when they are relabelled.
    ApplyLanguageToAllWindows();
}

void TFormOptions::cbVisualStylesChange()
{
    ApplyStyleToAllWindows(cbVisualStyles->currentText());
}

// The size comes from the grid and not from the size box, whose limits may hide the real one:
// choosing another family keeps a 24 point font at 24.
void TFormOptions::cbFileListFontSelect()
{
    if (TNextGrid *grid = mainGrid())
        SetFileListFont(*grid, cbFileListFont->currentFont().family(), grid->font().pointSize());
}

void TFormOptions::udFileListFontSizeClick()
{
    if (TNextGrid *grid = mainGrid())
        SetFileListFont(*grid, grid->font().family(), edFileListFontSize->value());
}

void TFormOptions::udFileListRowHeightClick()
{
    TNextGrid *grid = mainGrid();
    if (!grid)
        return;
    grid->BeginUpdate();
    // Ends the update on every way out, also when SetRowHeight throws; the null check comes first
    // because the guard uses the grid.
    const auto resume = qScopeGuard([grid] { grid->EndUpdate(); });
    grid->SetRowHeight(edFileListRowHeight->value());
}

void TFormOptions::cbFileListFileAnalysisChange()
{
    // The rows already listed keep what was read for them.
    const int item = cbFileListFileAnalysis->currentIndex();
    // An index of -1 means that no item is selected, and the stored choice then stays.
    if (item >= 0 && item < int(std::size(AnalysisItems)))
        AppParams.FileAnalysis = AnalysisItems[item];
}

void TFormOptions::btnCreateShortcutOnDesktopClick()
{
    CreateDesktopShortcut(ProgramDesktopShortcut());
}

bool TFormOptions::event(QEvent *event)
{
    // Each activation shows the grid's and the options' current state.
    if (event->type() == QEvent::WindowActivate)
        InitControls();
    return QWidget::event(event);
}

// The first position puts centre on centre: with the main window's centre at 800, 500 and a size
// of 400 by 300, rect().center() is 199, 149 and the window moves to 601, 351.
void TFormOptions::showEvent(QShowEvent *event)
{
    InitControls();
    // Opens centred on the main window the first time; later it stays where the user put it.
    if (!m_placed && FormMain)
        move(FormMain->frameGeometry().center() - rect().center());
    // Set even when there was no main window to centre on, so only the first showing can place the
    // window.
    m_placed = true;
    QWidget::showEvent(event);
}
