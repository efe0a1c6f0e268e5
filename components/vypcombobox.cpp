/*
 * Keeps a combo box, its bound label and its background colour in step. The label is a sibling of
 * the box, so moves, resizes and parent changes go through placeLabel, and changes of visibility
 * through updateLabelVisibility. Every colour change, including flash ticks, passes through
 * SetColor to applyColor, which writes the palette and, where needed, a style sheet. The label may
 * be deleted by others, so its pointer is tested before use.
 */
#include "components/vypcombobox.h"

#include "base/colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

QPoint BoundLabelPos(TLabelPosition position, const QRect &box, QSize labelSize, int spacing)
{
    // A box at y 10 of height 21 with a label of height 16 gives 10 + 5 / 2 = 12. A label taller
    // than the box gets a negative offset and starts above it.
    const int centredTop = box.y() + (box.height() - labelSize.height()) / 2;
    switch (position) {
    case lpAbove:
        return {box.x(), box.y() - labelSize.height() - spacing};
    case lpBelow:
        return {box.x(), box.y() + box.height() + spacing};
    case lpLeft:
        return {box.x() - labelSize.width() - spacing, centredTop};
    case lpRight:
        return {box.x() + box.width() + spacing, centredTop};
    }
    return box.topLeft();
}

TVypFlashVypComboBox::TVypFlashVypComboBox(TVypCustomComboBox &edit) : m_edit(edit)
{
    SetFreeOnFlashFinished(false);
}

TColor TVypFlashVypComboBox::ColorToRestore() const
{
    return m_edit.Color();
}

void TVypFlashVypComboBox::FlashColorChanged(TColor color)
{
    m_edit.SetColor(color);
    TVypFlashBase::FlashColorChanged(color);
}

void TVypFlashVypComboBox::FlashFinished()
{
    // Set before the base call, which fires OnFlashFinished, so a handler already sees the
    // restored colour.
    m_edit.SetColor(OriginalColor());
    TVypFlashBase::FlashFinished();
}

TVypCustomComboBox::TVypCustomComboBox(QWidget *parent)
    : TVypControl<QComboBox>(parent), m_boundLabel(new TVypControlBoundLabel(this)), m_flash(*this)
{
    m_boundLabel->setBuddy(this);
    m_boundLabel->OnAdjustBounds = [this](void *) { placeLabel(); };
    setMaxVisibleItems(16);
    // m_flash is declared before m_color and so is constructed first; its constructor must not
    // read the box's colour, which is handed over here instead.
    m_flash.SetOriginalColor(m_color);
    applyColor();
    placeLabel();
    updateLabelVisibility();
}

TVypCustomComboBox::~TVypCustomComboBox()
{
    // The label is a child of the box's parent, so Qt would not delete it with the box, and its
    // callback captures this box. If the parent deleted it earlier, the pointer is null and delete
    // does nothing.
    delete m_boundLabel;
}

void TVypCustomComboBox::SetBoundLabelPosition(TLabelPosition value)
{
    if (!m_boundLabel)
        return;
    m_boundLabelPosition = value;
    placeLabel();
    updateLabelVisibility();
}

void TVypCustomComboBox::SetBoundLabelSpacing(int value)
{
    m_boundLabelSpacing = value;
    placeLabel();
}

void TVypCustomComboBox::SetShowLabel(bool value)
{
    m_showLabel = value;
    updateLabelVisibility();
}

void TVypCustomComboBox::SetColor(TColor value)
{
    if (m_color == value)
        return;
    m_color = value;
    applyColor();
}

void TVypCustomComboBox::SetColorEnabled(TColor value)
{
    if (m_colorEnabled == value)
        return;
    m_colorEnabled = value;
    if (isEnabled())
        update();
}

void TVypCustomComboBox::SetColorDisabled(TColor value)
{
    if (m_colorDisabled == value)
        return;
    m_colorDisabled = value;
    if (!isEnabled())
        update();
}

void TVypCustomComboBox::setVisible(bool visible)
{
    TVypControl<QComboBox>::setVisible(visible);
    // Must follow the base call, because the label's visibility is worked out from the flag that
    // call changes.
    updateLabelVisibility();
}

void TVypCustomComboBox::changeEvent(QEvent *event)
{
    TVypControl<QComboBox>::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (m_boundLabel)
            m_boundLabel->setEnabled(isEnabled());
        // ColorEnabled and ColorDisabled become the box's Color here.
        SetColor(isEnabled() ? m_colorEnabled : m_colorDisabled);
        break;
    case QEvent::LayoutDirectionChange:
        if (m_boundLabel)
            m_boundLabel->setLayoutDirection(layoutDirection());
        break;
    case QEvent::ParentChange:
        if (m_boundLabel && m_boundLabel->parentWidget() != parentWidget()) {
            // setParent hides a widget, and the position refers to the new parent, so both are set
            // again.
            m_boundLabel->setParent(parentWidget());
            placeLabel();
            updateLabelVisibility();
        }
        break;
    default:
        break;
    }
}

bool TVypCustomComboBox::event(QEvent *event)
{
    // A palette change calls applyColor directly, since SetColor returns early when the colour
    // value is the same.
    const bool result = TVypControl<QComboBox>::event(event);
    // A system colour is resolved when it is set: a new application palette resolves it anew.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColor();
    return result;
}

void TVypCustomComboBox::moveEvent(QMoveEvent *event)
{
    TVypControl<QComboBox>::moveEvent(event);
    placeLabel();
}

void TVypCustomComboBox::resizeEvent(QResizeEvent *event)
{
    TVypControl<QComboBox>::resizeEvent(event);
    placeLabel();
}

void TVypCustomComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!m_tabOnEnter) {
        TVypControl<QComboBox>::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    // Accepting the key without the base call keeps it from the box and from its parent. Arrow
    // keys carry no text and go on to the base, so they still change the selection.
    if (!event->text().isEmpty()) {
        event->accept();
        return;
    }
    TVypControl<QComboBox>::keyPressEvent(event);
}

void TVypCustomComboBox::placeLabel()
{
    if (!m_boundLabel)
        return;
    // geometry() is in the parent's coordinates, which are also the label's.
    m_boundLabel->move(BoundLabelPos(m_boundLabelPosition, geometry(), m_boundLabel->size(), m_boundLabelSpacing));
}

void TVypCustomComboBox::updateLabelVisibility()
{
    // A label without a parent would become a window of its own.
    if (m_boundLabel && m_boundLabel->parentWidget())
        m_boundLabel->setVisible(m_showLabel && VisibleFlag());
}

bool TVypCustomComboBox::styleSheetInEffect() const
{
    if (!qApp->styleSheet().isEmpty())
        return true;
    // The box's own sheet is left out of the search: applyColor writes it, so counting it would
    // keep the answer true for good.
    for (const QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (!ancestor->styleSheet().isEmpty())
            return true;
    return false;
}

void TVypCustomComboBox::applyColor()
{
    const QColor color = TColorToQColor(m_color);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    const QColor text = TColorToQColor(ReadableTextColor(m_color, clWindowText));
    // The disabled group is left out, so a disabled box keeps the palette's own text colour for
    // that state.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    setPalette(palette);
    // A style sheet overrides the palette: the box's own rule then carries the colours.
    if (styleSheetInEffect()) {
        setStyleSheet(QStringLiteral("QComboBox { background-color: %1; color: %2; }").arg(color.name(), text.name()));
        m_colorSheetSet = true;
    } else if (m_colorSheetSet) {
        // Cleared only if applyColor set it, so a sheet given to the box by other code is not
        // removed here.
        setStyleSheet(QString());
        m_colorSheetSet = false;
    }
}
