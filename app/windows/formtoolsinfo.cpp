/*
 * Shows a report as read-only text above a bottom panel with a close button. The constructor
 * builds the controls first and then runs the language and style steps, which work on those
 * controls. The same steps can run again at any time on the finished window, and a new report
 * replaces the old text without touching anything else. The button's action and Escape both end in
 * close().
 */
#include "app/windows/formtoolsinfo.h"

#include "base/windowactions.h"
#include "components/bottompanel.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/coreutils.h"
#include "core/stylecolors.h"
#include "core/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormToolsInfo *FormToolsInfo = nullptr;

namespace {

constexpr int DesignedWidth = 782;
constexpr int DesignedHeight = 579;
constexpr int BottomHeight = 41;
} // namespace

TFormToolsInfo::TFormToolsInfo(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormToolsInfo"));
    // Comes before SetLang and SetStyleColors: both dereference the action, button, panel and memo
    // pointers, which are null until createControls has run.
    createControls();
    resize(DesignedWidth, DesignedHeight);
    SetLang();
    SetStyleColors(AppParams.StyleName);
    OpenCentredOnOwner(*this);
}

void TFormToolsInfo::createControls()
{
    // The actions are created before the controls because the close button below is built around
    // actClose. Escape sits on an action of its own with the same handler.
    actClose = AddWindowAction(*this, "actClose", {}, [this] { actCloseExecute(); });
    actEsc = AddWindowAction(*this, "actEsc", Qt::Key_Escape, [this] { actCloseExecute(); });
    actSelectAll = AddWindowAction(*this, "actSelectAll", QKeySequence::SelectAll, [this] { actSelectAllExecute(); });

    me = new QPlainTextEdit(this);
    me->setObjectName(QStringLiteral("me"));
    me->setReadOnly(true);
    me->setFrameShape(QFrame::NoFrame);
    me->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With the bar permanently shown, the width the text wraps at does not depend on whether the
    // report is long enough to scroll.
    me->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    me->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    me->setFont(MonospaceFont(AppParams.MonospaceFont));
    me->document()->setDocumentMargin(6);

    pnBottom = new TBottomPanel(this, QMargins(8, 6, 8, 7));
    pnBottom->setFixedHeight(BottomHeight);
    btnClose = CreateDialogPngButton(pnBottom, "btnClose", actClose, QSize(120, 27), {QStringLiteral("Segoe UI"), 8});
    // The stretch in front of the button pushes it to the right edge of the panel.
    pnBottom->Row()->addStretch(1);
    pnBottom->Row()->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the memo has a stretch factor, so it takes up the height changes while the panel keeps
    // its fixed height.
    layout->addWidget(me, 1);
    layout->addWidget(pnBottom);
}

void TFormToolsInfo::SetReport(const QString &report)
{
    me->clear();
    me->setPlainText(report);
}

QString TFormToolsInfo::Report() const
{
    return me->toPlainText();
}

void TFormToolsInfo::SetLang()
{
    const TToolsInfoModuleStrings &texts = CurrentAppStrings().ToolsInfo;
    setWindowTitle(texts.Caption);
    actClose->setText(texts.actClose);
    actClose->setToolTip(texts.actClose);
}

void TFormToolsInfo::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
    // The argument is not consulted: the style in force decides.
    RestylePngButton(*btnClose, AppParams.StyleName);
    pnBottom->SetTopBorderVisible(IsWindowsStyle(AppParams.StyleName));
    // Repeated on each style change because the memo holds copies of the selection colours, and
    // copies do not follow a new application palette.
    keepSelectionVisible();
}

void TFormToolsInfo::keepSelectionVisible()
{
    // The selection stays visible when the memo loses the focus, in the colours of the palette in
    // use (a style switch brings another).
    const QPalette window = QApplication::palette(me);
    // Starts empty, so only the two selection roles are set on the memo and its other colours are
    // still inherited.
    QPalette memoPalette;
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        memoPalette.setColor(QPalette::Active, role, window.color(QPalette::Active, role));
        // The inactive group deliberately gets the active colour; this is what keeps the selection
        // looking the same without the focus.
        memoPalette.setColor(QPalette::Inactive, role, window.color(QPalette::Active, role));
    }
    me->setPalette(memoPalette);
}

void TFormToolsInfo::actCloseExecute()
{
    close();
}

void TFormToolsInfo::actSelectAllExecute()
{
    me->selectAll();
}
