/*
 * Calls the caption setters on real widgets and an action, then reads the texts back from the
 * controls. The captions within controls() all differ, so a setter that writes to the wrong place
 * is noticed. Two setters must reach a label that is not their argument: for a line edit it is the
 * label that has the edit as its buddy, for a combo box its bound label.
 */
#include "components/captionsetters.h"
#include "components/vypcombobox.h"
#include "components/vypdoublelabel.h"
#include "components/vyplinklabel.h"
#include "components/vyppngbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The caption setters of the language code: each reaches the caption it names.
class TestCaptionSetters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controls();
    void action();
    void labeledEdit();
    void comboBoxLabel();
};

void TestCaptionSetters::controls()
{
    // The window owns the controls created with it as parent and deletes them when it goes out of
    // scope.
    QWidget window;
    auto *label = new QLabel(&window);
    auto *button = new QPushButton(&window);
    auto *pngButton = new TVypPngButton(&window);
    auto *checkBox = new QCheckBox(&window);
    auto *groupBox = new QGroupBox(&window);
    auto *advGroupBox = new QGroupBox(&window);
    auto *linkLabel = new TVypLinkLabel(&window);
    auto *doubleLabel = new TVypDoubleLabel(&window);
    SetLinkLabelCaption(*linkLabel, QStringLiteral("video.ogv"));
    // With true the setter writes Caption(), with false RightCaption(). Both are set before either
    // is read, so the second call must leave the first caption alone.
    SetDoubleLabelCaption(*doubleLabel, QStringLiteral("CRC32:"), true);
    SetDoubleLabelCaption(*doubleLabel, QStringLiteral("DEADBEEF"), false);
    SetLabelCaption(*label, QStringLiteral("Label"));
    SetButtonCaption(*button, QStringLiteral("Button"));
    SetPngButtonCaption(*pngButton, QStringLiteral("&Close"));
    SetCheckBoxCaption(*checkBox, QStringLiteral("Check"));
    SetGroupBoxCaption(*groupBox, QStringLiteral("Group"));
    SetAdvGroupBoxCaption(*advGroupBox, QStringLiteral("Options"));
    QCOMPARE(label->text(), QStringLiteral("Label"));
    QCOMPARE(button->text(), QStringLiteral("Button"));
    QCOMPARE(pngButton->Caption(), QStringLiteral("&Close"));
    QCOMPARE(checkBox->text(), QStringLiteral("Check"));
    QCOMPARE(groupBox->title(), QStringLiteral("Group"));
    QCOMPARE(advGroupBox->title(), QStringLiteral("Options"));
    QCOMPARE(linkLabel->Caption(), QStringLiteral("video.ogv"));
    QCOMPARE(doubleLabel->Caption(), QStringLiteral("CRC32:"));
    QCOMPARE(doubleLabel->RightCaption(), QStringLiteral("DEADBEEF"));
}

void TestCaptionSetters::action()
{
    QAction action;
    // A QAction without a hint of its own reports one derived from its text, so a hint is set
    // first to show whether the setter touches it.
    action.setToolTip(QStringLiteral("old hint"));
    SetActionCaption(action, QStringLiteral("Open"), false);
    QCOMPARE(action.text(), QStringLiteral("Open"));
    QCOMPARE(action.toolTip(), QStringLiteral("old hint"));
    // With true the caption replaces the hint as well.
    SetActionCaption(action, QStringLiteral("Save"), true);
    QCOMPARE(action.text(), QStringLiteral("Save"));
    QCOMPARE(action.toolTip(), QStringLiteral("Save"));
}

void TestCaptionSetters::labeledEdit()
{
    QWidget window;
    // Made first and nobody's buddy, so a search that simply took the window's first label would
    // change this one.
    auto *other = new QLabel(QStringLiteral("other"), &window);
    auto *label = new QLabel(QStringLiteral("old"), &window);
    auto *edit = new QLineEdit(&window);
    label->setBuddy(edit);
    SetLabeledEditCaption(*edit, QStringLiteral("Output folder:"));
    QCOMPARE(label->text(), QStringLiteral("Output folder:"));
    QCOMPARE(other->text(), QStringLiteral("other"));

    QLineEdit alone; // no label, no parent: nothing happens
    SetLabeledEditCaption(alone, QStringLiteral("x"));
}

void TestCaptionSetters::comboBoxLabel()
{
    QWidget window;
    auto *box = new TVypComboBox(&window);
    SetComboBoxLabelCaption(*box, QStringLiteral("Audio encoder:"));
    QCOMPARE(box->BoundLabel()->Caption(), QStringLiteral("Audio encoder:"));
    // The setter must leave the label at the size its new text asks for, or a longer caption would
    // be cut.
    QCOMPARE(box->BoundLabel()->size(), box->BoundLabel()->sizeHint());
    // With the label deleted the setter has nothing to write to; the last call only has to return.
    delete box->BoundLabel();
    SetComboBoxLabelCaption(*box, QStringLiteral("Video encoder:"));
}

// Widgets need a QApplication, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestCaptionSetters)
#include "tst_captionsetters.moc"
