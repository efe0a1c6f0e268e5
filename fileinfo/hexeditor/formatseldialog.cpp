/*
 * Runs a small modal dialog in which the user picks one of the given formats. choose() builds it
 * on the stack, waits for the answer and turns it into an index into the caller's vector. List
 * rows are added in the vector's order, so a row number and a vector index mean the same
 * throughout. No layout object is used: resizeEvent places the child widgets by hand.
 */
#include "fileinfo/hexeditor/formatseldialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

TFormatSelDialog::TFormatSelDialog(QWidget *parent, const std::vector<HexClipFormat> &formats, int preselected,
                                   bool hexText)
    : QDialog(parent), m_formats(formats), m_list(new QListWidget(this)),
      m_hexText(new QCheckBox(QStringLiteral("Hex text"), this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Select data format"));
    for (const HexClipFormat format : formats)
        m_list->addItem(QString::fromLatin1(HexClipFormatOf(format).name));
    m_hexText->setChecked(hexText);
    m_ok->setDefault(true);
    m_ok->setEnabled(!formats.empty());
    if (!formats.empty())
        m_list->setCurrentRow(preselected >= 0 && preselected < int(formats.size()) ? preselected : 0);
    // The current row was set before the connection below exists, so the check box needs this
    // first call of its own.
    updateCheckBox();
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateCheckBox(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    // A quarter of the screen each way: the fallback area of 1280 x 1024 gives 320 x 256. The size
    // must be set before move(), which centres by rect().
    setFixedSize(area.width() / 4, area.height() / 4);
    move(area.center() - rect().center());
}

int TFormatSelDialog::chosenIndex() const
{
    return m_list->currentRow();
}

bool TFormatSelDialog::hexText() const
{
    return m_hexText->isChecked();
}

int TFormatSelDialog::choose(QWidget *owner, const std::vector<HexClipFormat> &formats, int preselected, bool &hexText)
{
    TFormatSelDialog dialog(owner, formats, preselected, hexText);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenIndex() < 0)
        return -1;
    // The caller's flag changes only when the chosen format can be read as hex digits; otherwise
    // it keeps its old value, whatever the disabled box shows.
    if (IsHexTextFormat(formats[size_t(dialog.chosenIndex())]))
        hexText = dialog.hexText();
    return dialog.chosenIndex();
}

void TFormatSelDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // At width 320 each button is 128 wide: OK covers 16 to 144, Cancel 176 to 304.
    const int buttonWidth = width() / 2 - 32;
    const int buttonHeight = m_ok->sizeHint().height();
    const int boxHeight = m_hexText->sizeHint().height();
    const int buttonTop = height() - 8 - buttonHeight;
    m_ok->setGeometry(16, buttonTop, buttonWidth, buttonHeight);
    m_cancel->setGeometry(width() - 16 - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    m_hexText->setGeometry(16, buttonTop - 8 - boxHeight, width() - 16, boxHeight);
    // The 24 is three gaps of 8 pixels: under the buttons, above them, and above the check box.
    m_list->setGeometry(0, 0, width(), height() - buttonHeight - boxHeight - 24);
}

void TFormatSelDialog::updateCheckBox()
{
    const int row = m_list->currentRow();
    m_hexText->setEnabled(row >= 0 && IsHexTextFormat(m_formats[size_t(row)]));
}
