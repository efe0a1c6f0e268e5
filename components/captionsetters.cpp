/*
 * Each setter stores the caption and then calls repaint(), which paints synchronously where
 * update() would wait for the event loop; a new caption therefore shows even while the caller
 * keeps that loop busy. The two setters that have to look up a separate label return quietly when
 * there is none.
 */
#include "components/captionsetters.h"

#include "components/vypcombobox.h"
#include "components/vypdoublelabel.h"
#include "components/vyplinklabel.h"
#include "components/vyppngbutton.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void SetLabelCaption(QLabel &label, const QString &caption)
{
    label.setText(caption);
    label.repaint();
}

void SetButtonCaption(QAbstractButton &button, const QString &caption)
{
    button.setText(caption);
    button.repaint();
}

void SetLinkLabelCaption(TVypCustomLinkLabel &label, const QString &caption)
{
    label.SetCaption(caption);
    label.repaint();
}

void SetDoubleLabelCaption(TVypDoubleLabel &label, const QString &caption, bool leftCaption)
{
    // One call changes one of the two captions; the other keeps its text.
    if (leftCaption)
        label.SetCaption(caption);
    else
        label.SetRightCaption(caption);
    label.repaint();
}

void SetPngButtonCaption(TVypPngButtonBase &button, const QString &caption)
{
    button.SetCaption(caption);
    button.repaint();
}

void SetActionCaption(QAction &action, const QString &caption, bool setHint)
{
    action.setText(caption);
    // Without setHint a tool tip set earlier stays as it is, and an action that never had one
    // shows a tip Qt derives from its text.
    if (setHint)
        action.setToolTip(caption);
}

void SetCheckBoxCaption(QCheckBox &checkBox, const QString &caption)
{
    checkBox.setText(caption);
    checkBox.repaint();
}

void SetGroupBoxCaption(QGroupBox &groupBox, const QString &caption)
{
    groupBox.setTitle(caption);
    groupBox.repaint();
}

void SetAdvGroupBoxCaption(QGroupBox &groupBox, const QString &caption)
{
    SetGroupBoxCaption(groupBox, caption);
}

void SetLabeledEditCaption(QLineEdit &edit, const QString &caption)
{
    QWidget *parent = edit.parentWidget();
    if (!parent)
        return;
    // Only direct children of the edit's parent are searched, so a label nested in another
    // container is not found. The first label with this buddy takes the caption and ends the
    // search.
    for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &edit) {
            SetLabelCaption(*label, caption);
            return;
        }
    }
}

void SetComboBoxLabelCaption(TVypCustomComboBox &comboBox, const QString &caption)
{
    TVypControlBoundLabel *label = comboBox.BoundLabel();
    if (!label)
        return;
    label->SetCaption(caption);
    label->repaint();
}
