#pragma once

#include "app/encoderpanels/panelcontrols.h"
#include "app/settings/encodersettings.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class TVyNxFlipPanel;
class TVypComboBox;
struct TMainModuleStrings;

// The additional panel of the settings column: the time range, what follows a conversion, and
// ffmpeg parameters of the user's own.

// The long help of ffmpeg as a file to open: "ffmpeg_HELP_long.txt" beside ffmpeg when that exists,
// else "ffmpeg -h long" written into cacheDir under that name, once (and again when ffmpeg is newer
// than the file). Empty, with error saying why, when ffmpeg cannot give it or it cannot be written.
[[nodiscard]] QString FFmpegHelpFile(const QString &ffmpegPath, const QString &cacheDir, QString &error);

// The panel's controls, under the names the main window knows them by, and what the panel does with
// them; TEncoderPanels builds it into the settings column.
class TAdditionalPanel
{
public:
    // Opens ffmpeg's long help (see TEncoderPanels::SetInfoFiles).
    void btnFFmpegHelpClick();

    TVyNxFlipPanel *fpAdditional = nullptr;

    QLabel *lblTimeRange = nullptr;
    QLabel *lblTimeUnits[4] = {}; // over the hours, minutes, seconds and milliseconds
    QLabel *lblAfterConversion = nullptr;
    QLabel *lblFFmpegParams = nullptr;

    QCheckBox *chTimeStart = nullptr;
    QSpinBox *udTimeStart[4] = {}; // hours, minutes, seconds, milliseconds
    QCheckBox *chTimeEnd = nullptr;
    QSpinBox *udTimeEnd[4] = {};
    TVypComboBox *cbAfterConversion = nullptr;
    QPlainTextEdit *meParams = nullptr;

protected:
    // Fills panel (fpAdditional) with the controls.
    void createAdditionalPanel(TVyNxFlipPanel &panel);
    // The panel's part of the settings, of the enabled states and of the texts.
    void readAdditionalSettings(TEncoderSettings &s) const;
    void writeAdditionalSettings(const TEncoderSettings &s);
    void enableAdditionalControls(const TEncoderControlStates &states);
    void setAdditionalTexts(const TMainModuleStrings &t);

    // ffmpeg found at each click, its help written into m_helpCacheDir when ffmpeg has none beside it.
    std::function<QString()> m_ffmpegPath;
    QString m_helpCacheDir;
};
