#pragma once

#include "app/encoderpanels/panelcontrols.h"
#include "app/settings/encodersettings.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QToolButton;
class TVyNxFlipPanel;
class TVypComboBox;
class TVypPngButton;
struct TMainModuleStrings;

// The output panel of the settings column: the output folder, what happens to an existing output,
// the file-name prefix and suffix, the HTML page and the kept file dates.

// The entries of a file-name prefix or suffix list ("FileNamePrefix.txt", "FileNameSuffix.txt"): its
// UTF-8 lines as they are (blanks are part of an entry), without empty lines and "//" comments;
// none (nullopt) when the file does not exist. Raises EFOpenError as ReadDataListFile.
[[nodiscard]] std::optional<QStringList> LoadFileNameAffixEntries(const QString &listFile);
// The items of the prefix and suffix boxes: a list file's entries in place of the four designed
// token items, which stay when there is no list file.
[[nodiscard]] QStringList FileNamePrefixItems(const std::optional<QStringList> &entries = std::nullopt);
[[nodiscard]] QStringList FileNameSuffixItems(const std::optional<QStringList> &entries = std::nullopt);

// The panel's controls, under the names the main window knows them by, and what the panel does with
// them; TEncoderPanels builds it into the settings column.
class TOutputPanel
{
public:
    // The prefix and suffix boxes: the entries of their list files, or their designed items where
    // there is none (FileNamePrefixItems); the typed texts stay.
    void SetFileNameAffixItems(const std::optional<QStringList> &prefixEntries,
                               const std::optional<QStringList> &suffixEntries);
    // The folder dialog, starting at the typed output folder when it exists, else at the program's
    // folder; a chosen folder becomes the typed one, a cancel changes nothing.
    void actBrowseOutDirExecute();
    // The output panel's right caption names the typed folder in custom mode, else the mode.
    void UpdateOutputPanelRightCaption();

    TVyNxFlipPanel *fpOutput = nullptr;

    QLabel *lblOutDirMode = nullptr;
    QLabel *lblOutputExists = nullptr;
    QLabel *lblOutputFilePrefix = nullptr;
    QLabel *lblOutputFileSuffix = nullptr;

    TVypComboBox *cbOutDirMode = nullptr;
    TVypComboBox *cbOutDir = nullptr;
    TVypPngButton *btnBrowseOutDir = nullptr;
    QToolButton *btnExplore = nullptr; // opens the output folder (actExploreOutDir of the main window)
    QToolButton *btnEditOutputDirList = nullptr; // edits the folder list (actEditOutputDirList of the main window)
    TVypComboBox *cbOutputExists = nullptr;
    TVypComboBox *cbOutputFilePrefix = nullptr;
    TVypComboBox *cbOutputFileSuffix = nullptr;
    QCheckBox *chSaveHtml = nullptr;
    QCheckBox *chKeepDates = nullptr;

protected:
    // Fills panel (fpOutput) with the controls.
    void createOutputPanel(TVyNxFlipPanel &panel);
    // The panel's part of the settings, of the enabled states and of the texts.
    void readOutputSettings(TEncoderSettings &s) const;
    void writeOutputSettings(const TEncoderSettings &s);
    void enableOutputControls(const TEncoderControlStates &states);
    void setOutputTexts(const TMainModuleStrings &t);

private:
    // The settings with the panel's part read, the rest at their defaults.
    [[nodiscard]] TEncoderSettings outputSettings() const;
};
