#pragma once

#include "core/types.h"

#include <QComboBox>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QPushButton;
class TEncoderPanels;
class TVyNxFlipPanel;
struct TMainModuleStrings;

// The profile list of the main window: every entry drawn in its own colours (the style's, the
// colour marks of its text, or the colours of a hand-made profile), 36 pixels high.
class TProfileComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TProfileComboBox(QWidget *parent = nullptr);

    // The profiles behind the entries from 2 on.
    void SetProfiles(const QList<TProfileInfo> *profiles) { m_profiles = profiles; }
    void SetStyleName(const QString &styleName);
    [[nodiscard]] QString StyleName() const { return m_styleName; }
    // The profile of an entry; null for entries 0 and 1.
    [[nodiscard]] const TProfileInfo *ProfileOf(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QList<TProfileInfo> *m_profiles = nullptr;
    QString m_styleName;
};

// The profile panel fpProfile with its list and "<-- Load" button, and the profile actions of the
// main window: load and save a profile file, load the selected entry, and the default settings.
// The encoder panels hold the settings a profile stores.
class TProfiles : public QObject
{
    Q_OBJECT
public:
    TProfiles(QWidget *window, TEncoderPanels &panels);

    [[nodiscard]] TVyNxFlipPanel *Panel() const { return fpProfile; }
    [[nodiscard]] TProfileComboBox *ComboBox() const { return cbProfile; }
    // The profile list draws its entries in the look of the style.
    void SetStyleColors(const QString &styleName);
    [[nodiscard]] const QList<TProfileInfo> &ProfileList() const { return m_profileList; }

    // Sets the encoder controls from the file when it exists, and always ends with InitControls.
    // Returns why the file could not be used as it is, naming it (empty when it could, or does not
    // exist): it holds no encoder setting (nothing changes), or values that are not valid, named
    // "Key=value" (the other values are taken). Raises EFOpenError when the file exists but cannot
    // be read.
    [[nodiscard]] QString LoadProfile(const QString &presetFile);
    // LoadProfile, and a warning box with what it could not use.
    void LoadProfileOrWarn(const QString &presetFile);
    // Raises EFCreateError when the file cannot be written (the old file then stays whole).
    void SaveProfile(const QString &presetFile, const QString &profileType, const QString &sortIndex);
    // Rebuilds the list from the profiles folder and selects entry 0. While the window is shown,
    // the folder's files that the list leaves out are named at once (ReportNotListed).
    void GetProfiles();
    // A warning box that names the files of the profiles folder the list leaves out, and why; once
    // for each set of such files.
    void ReportNotListed();
    [[nodiscard]] const QStringList &NotListed() const { return m_notListed; }
    void cbProfileChange();
    // The panel's caption, the load button and action, and the list's first two entries from
    // texts; the chosen entry stays (entry 0 when none is chosen).
    void SetLang(const TMainModuleStrings &texts);

    void actLoadProfileExecute();
    void actSaveProfileExecute();
    void actLoadSelectedProfileExecute();
    void actSetDefaultEncoderSettingsExecute();
    // Saves into fileName as "Save encoder settings..." does once the dialog has given a name.
    void SaveUserProfile(const QString &fileName);

private:
    QAction *actLoadSelectedProfile = nullptr;
    QAction *addAction(const char *name, const QString &caption, void (TProfiles::*work)());
    void createPanel();

    QWidget *m_window;
    TEncoderPanels &m_panels;
    QList<TProfileInfo> m_profileList;
    QStringList m_notListed;         // the files GetProfiles left out, each with why
    QStringList m_reportedNotListed; // the set ReportNotListed named last
    TVyNxFlipPanel *fpProfile = nullptr;
    TProfileComboBox *cbProfile = nullptr;
    QPushButton *btnLoadSelectedProfile = nullptr;
};
