#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TVypCustomComboBox;
class TVypCustomLinkLabel;
class TVypDoubleLabel;
class TVypPngButtonBase;

// The caption setters the windows' language code uses: each sets one caption and repaints the
// control at once (an action has nothing to repaint).
void SetLabelCaption(QLabel &label, const QString &caption);
void SetButtonCaption(QAbstractButton &button, const QString &caption);
void SetLinkLabelCaption(TVypCustomLinkLabel &label, const QString &caption);
// The left caption with leftCaption, else the right one.
void SetDoubleLabelCaption(TVypDoubleLabel &label, const QString &caption, bool leftCaption);
void SetPngButtonCaption(TVypPngButtonBase &button, const QString &caption);
// The action's text; with setHint also its tool tip.
void SetActionCaption(QAction &action, const QString &caption, bool setHint);
void SetCheckBoxCaption(QCheckBox &checkBox, const QString &caption);
void SetGroupBoxCaption(QGroupBox &groupBox, const QString &caption);
// The design's second group box kind is a QGroupBox here too.
void SetAdvGroupBoxCaption(QGroupBox &groupBox, const QString &caption);
// A labelled edit is an edit with a label whose buddy it is: that label, found among the edit's
// siblings, takes the caption; nothing happens without one.
void SetLabeledEditCaption(QLineEdit &edit, const QString &caption);
// The caption of the combo box's bound label; nothing happens once that label is gone.
void SetComboBoxLabelCaption(TVypCustomComboBox &comboBox, const QString &caption);
