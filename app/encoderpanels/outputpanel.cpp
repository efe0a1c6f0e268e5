/*
 * Builds the output controls and carries their values between the widgets and TEncoderSettings.
 * createOutputPanel has to run first, since it creates the widgets that the other methods use
 * through unchecked member pointers. The folder mode and the rule for existing files are stored as
 * item positions, which makes the order of the items part of the stored data. The right caption
 * and the folder dialog work from a fresh reading of the controls, and a changed folder text,
 * typed or set by code, refreshes the caption through a signal.
 */
#include "app/encoderpanels/outputpanel.h"

#include "app/conversion/outputnames.h"
#include "base/exceptionguard.h"
#include "base/textencoding.h"
#include "base/winsystem.h"
#include "components/captionsetters.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vyppngbutton.h"
#include "core/appstrings.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The designed width of the browse button beside the output folder.
constexpr int BrowseButtonWidth = 26;

} // namespace

std::optional<QStringList> LoadFileNameAffixEntries(const QString &listFile)
{
    std::optional<QStringList> entries = ReadDataListFile(listFile, TTextEncoding::Utf8);
    // Comments are recognised by their first two characters: a line with a blank before the
    // slashes stays an entry, and so does a line holding a single blank. A file with nothing but
    // comments gives an empty list, not nullopt.
    if (entries)
        entries->removeIf([](const QString &line) { return line.isEmpty() || line.startsWith(QLatin1String("//")); });
    return entries;
}

QStringList FileNamePrefixItems(const std::optional<QStringList> &entries)
{
    // value_or looks at whether a list was given, not at its length: an empty list is passed on as
    // it is and leaves the box without suggestions.
    return entries.value_or(QStringList{QStringLiteral("<TIMESTAMP> - "), QStringLiteral("<VideoCodec> - "),
                                        QStringLiteral("<AudioCodec> - "), QStringLiteral("[<VideoCodec> <AudioCodec>] - ")});
}

QStringList FileNameSuffixItems(const std::optional<QStringList> &entries)
{
    return entries.value_or(QStringList{QStringLiteral(" - <TIMESTAMP>"), QStringLiteral(" - <VideoCodec>"),
                                        QStringLiteral(" - <AudioCodec>"), QStringLiteral(" - [<VideoCodec> <AudioCodec>]")});
}

void TOutputPanel::createOutputPanel(TVyNxFlipPanel &panel)
{
    fpOutput = &panel;
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    auto *form = new QFormLayout;
    // readOutputSettings stores the position of the chosen item as OutDirMode, so this order must
    // agree with the mode constants, odCustom among them, and with the list in setOutputTexts. A
    // new mode needs its text in both lists.
    cbOutDirMode = comboBox(fpOutput, {texts.OutDirMode_TheSame, texts.OutDirMode_Desktop, texts.OutDirMode_MyVideos,
                                       texts.OutDirMode_MyDocuments, texts.OutDirMode_Custom});
    cbOutDir = comboBox(fpOutput, {}, true);
    btnBrowseOutDir = new TVypPngButton(fpOutput);
    btnBrowseOutDir->setObjectName(QStringLiteral("btnBrowseOutDir"));
    btnBrowseOutDir->Appearance().SetDefaultDrawing(true);
    btnBrowseOutDir->setFixedWidth(BrowseButtonWidth);
    btnBrowseOutDir->setText(QStringLiteral("..."));
    // Exceptions must not leave a Qt slot, hence the GuardExceptions wrapper. The lambda holds
    // this, so the TOutputPanel has to live as long as the button can be clicked.
    QObject::connect(btnBrowseOutDir, &QAbstractButton::clicked, btnBrowseOutDir,
                     [this] { GuardExceptions([this] { actBrowseOutDirExecute(); }); });
    // The main window opens the folder: the button only stands beside the browse button.
    btnExplore = new QToolButton(fpOutput);
    btnExplore->setObjectName(QStringLiteral("btnExplore"));
    btnEditOutputDirList = new QToolButton(fpOutput);
    btnEditOutputDirList->setObjectName(QStringLiteral("btnEditOutputDirList"));
    // The caption names the typed folder as it is typed, not only when the controls are next updated.
    QObject::connect(cbOutDir, &QComboBox::editTextChanged, cbOutDir, [this] { UpdateOutputPanelRightCaption(); });
    auto *outDirRow = new QHBoxLayout;
    outDirRow->addWidget(cbOutDir, 1);
    outDirRow->addWidget(btnEditOutputDirList);
    outDirRow->addWidget(btnBrowseOutDir);
    outDirRow->addWidget(btnExplore);
    cbOutputExists = comboBox(fpOutput, {texts.cbOutputExists_Rename, texts.cbOutputExists_Overwrite, texts.cbOutputExists_Skip});
    cbOutputFilePrefix = suggestionBox(fpOutput, FileNamePrefixItems());
    cbOutputFileSuffix = suggestionBox(fpOutput, FileNameSuffixItems());
    chSaveHtml = new QCheckBox(fpOutput);
    chKeepDates = new QCheckBox(fpOutput);
    lblOutDirMode = caption(fpOutput, "lblOutDirMode");
    lblOutputExists = caption(fpOutput, "lblOutputExists");
    lblOutputFilePrefix = caption(fpOutput, "lblOutputFilePrefix");
    lblOutputFileSuffix = caption(fpOutput, "lblOutputFileSuffix");
    form->addRow(lblOutDirMode, cbOutDirMode);
    form->addRow(QString(), outDirRow);
    form->addRow(lblOutputExists, cbOutputExists);
    form->addRow(lblOutputFilePrefix, cbOutputFilePrefix);
    form->addRow(lblOutputFileSuffix, cbOutputFileSuffix);
    form->addRow(QString(), chSaveHtml);
    form->addRow(QString(), chKeepDates);
    // Relies on the panel already having a QVBoxLayout: with another kind of layout, or none, the
    // cast gives null.
    qobject_cast<QVBoxLayout *>(fpOutput->layout())->addLayout(form);
}

void TOutputPanel::readOutputSettings(TEncoderSettings &s) const
{
    s.OutDirMode = cbOutDirMode->currentIndex();
    s.OutDir = cbOutDir->currentText();
    s.OutputExists = cbOutputExists->currentIndex();
    s.OutputFilePrefix = cbOutputFilePrefix->currentText();
    s.OutputFileSuffix = cbOutputFileSuffix->currentText();
    s.SaveHtml = chSaveHtml->isChecked();
    s.KeepDates = chKeepDates->isChecked();
}

void TOutputPanel::writeOutputSettings(const TEncoderSettings &s)
{
    // The mode goes before the folder: a changed folder text refreshes the right caption at once,
    // and the caption is worked out from the mode shown at that moment. A position past the end,
    // say 7 among the five modes, selects the first item.
    setComboIndex(cbOutDirMode, s.OutDirMode);
    setComboText(cbOutDir, s.OutDir);
    setComboIndex(cbOutputExists, s.OutputExists);
    setComboText(cbOutputFilePrefix, s.OutputFilePrefix);
    setComboText(cbOutputFileSuffix, s.OutputFileSuffix);
    chSaveHtml->setChecked(s.SaveHtml);
    chKeepDates->setChecked(s.KeepDates);
}

void TOutputPanel::enableOutputControls(const TEncoderControlStates &states)
{
    cbOutDir->setEnabled(states.OutDir);
    btnBrowseOutDir->setEnabled(states.OutDir);
    btnExplore->setEnabled(states.OutDir);
    btnEditOutputDirList->setEnabled(states.OutDir);
}

void TOutputPanel::setOutputTexts(const TMainModuleStrings &t)
{
    fpOutput->SetCaption(t.cpOutput);
    const std::pair<QLabel *, QString> labels[]{
        {lblOutDirMode, t.OutputDir},           {lblOutputExists, t.lblIfOutputExists},
        {lblOutputFilePrefix, t.cbOutputFilePrefix}, {lblOutputFileSuffix, t.cbOutputFileSuffix},
    };
    for (const auto &[label, text] : labels)
        SetLabelCaption(*label, text);
    SetButtonCaption(*chSaveHtml, t.chSaveHtml);
    SetButtonCaption(*chKeepDates, t.chKeepDates);
    chKeepDates->setToolTip(t.KeepDates);
    btnBrowseOutDir->setText(QStringLiteral("..."));
    btnBrowseOutDir->setToolTip(t.actBrowseOutDir);
    btnExplore->setToolTip(t.actExploreOutDir);
    btnEditOutputDirList->setToolTip(t.EditOutputDirList);

    // Texts are replaced in place rather than by refilling the lists, so the chosen positions, and
    // with them the stored modes, survive a language change.
    setItemTexts(cbOutDirMode, 0, {t.OutDirMode_TheSame, t.OutDirMode_Desktop, t.OutDirMode_MyVideos,
                                   t.OutDirMode_MyDocuments, t.OutDirMode_Custom});
    setItemTexts(cbOutputExists, 0, {t.cbOutputExists_Rename, t.cbOutputExists_Overwrite, t.cbOutputExists_Skip});
}

TEncoderSettings TOutputPanel::outputSettings() const
{
    TEncoderSettings s;
    readOutputSettings(s);
    return s;
}

void TOutputPanel::UpdateOutputPanelRightCaption()
{
    // The mode's name comes from the combo box and so is in the language shown. Within this class
    // an edit of cbOutDir leads here; a new mode or language needs a call from outside.
    fpOutput->SetRightCaption(OutputPanelRightCaption(outputSettings(), cbOutDirMode->currentText()));
}

void TOutputPanel::actBrowseOutDirExecute()
{
    const QString chosen = BrowseOutDir(outputSettings(), GetExeDir(), fpOutput->window());
    if (!chosen.isEmpty())
        cbOutDir->setEditText(chosen);
}

void TOutputPanel::SetFileNameAffixItems(const std::optional<QStringList> &prefixEntries,
                                         const std::optional<QStringList> &suffixEntries)
{
    setEditableItems(cbOutputFilePrefix, FileNamePrefixItems(prefixEntries));
    setEditableItems(cbOutputFileSuffix, FileNameSuffixItems(suffixEntries));
}
