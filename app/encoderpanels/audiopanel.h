#pragma once

#include "app/encoderpanels/panelcontrols.h"
#include "app/settings/encodersettings.h"
#include "base/tcolor.h"
#include "core/stylecolors.h"
#include "core/types.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPalette;
class QRadioButton;
class QSlider;
class TVyColumnComboBox;
class TVyNxFlipPanel;
class TVypComboBox;
struct TMainModuleStrings;

// The audio panel of the settings column: codec, bit rate or quality, sampling, channels, volume and
// track.

// The track list of the selected file: Auto and "(first audio track)", then one line per stream; an
// unknown bit rate is left out of its line.
[[nodiscard]] QStringList AudioTrackItems(const TVideoFileInfo &info, const TMainModuleStrings &texts);
// The volume label: the factor with two decimals and "x" (150 -> "1.50x").
[[nodiscard]] QString AudioVolumeText(int percent);

// The colours of the audio quality list's cells: only the option column (0) is tinted.
struct TAudioQualityLook
{
    TColor CellColor = clWindow; // the colour of a grid cell of the style
    TColor Highlight = clHighlight;
    bool Dark = false; // a dark style
    bool WindowsStyle = true;
};
// The look under the system style over a palette: a dark palette tints as dark styles do.
[[nodiscard]] TAudioQualityLook AudioQualityLookFor(const QPalette &palette);
// The look under a visual style: the system look's over the palette; any other style's cells in
// the set's scCell colour, tinted as a dark style when IsDarkStyle.
[[nodiscard]] TAudioQualityLook AudioQualityLookFor(const QString &styleName, const TStyleColors &colors,
                                                    const QPalette &palette);
[[nodiscard]] TColor AudioQualityCellBgColor(const TAudioQualityLook &look, int column, bool selected, bool enabled);
// clNone keeps the component's own line colour (every column but the option column, and dark looks).
[[nodiscard]] TColor AudioQualityLineColor(const TAudioQualityLook &look, int column, bool selected, bool enabled);

// The panel's controls, under the names the main window knows them by, and what the panel does with
// them; TEncoderPanels builds it into the settings column.
class TAudioPanel
{
public:
    void tbAudioVolumeChange();
    // The track list for a file's facts; the chosen item is kept when the new list has it.
    void UpdateCbAudioTrackNo(const TVideoFileInfo &info, const TMainModuleStrings &texts);
    void SetAudioQualityLook(const TAudioQualityLook &look);
    // Opens the data-folder file "audio_bitrates.txt" (see TEncoderPanels::SetInfoFiles).
    void btnInfoAudioBitratesClick();

    TVyNxFlipPanel *fpAudio = nullptr;

    QLabel *lblAudioCodec = nullptr;
    QLabel *lblAudioEncodingMode = nullptr;
    QLabel *lblAudioSampling = nullptr;
    QLabel *lblAudioChannels = nullptr;
    QLabel *lblAudioTrackNo = nullptr;

    TVypComboBox *cbAudioCodec = nullptr;
    QRadioButton *rbAudioBitrate = nullptr;
    TVypComboBox *cbAudioBitrate = nullptr;
    QLabel *lblAudioKbps = nullptr;
    QRadioButton *rbAudioQuality = nullptr;
    TVyColumnComboBox *cbAudioQuality = nullptr;
    TVypComboBox *cbAudioSampling = nullptr;
    QLabel *lblAudioHz = nullptr;
    TVypComboBox *cbAudioChannels = nullptr;
    QLabel *lblAudioVolumeInfo = nullptr;
    QSlider *tbAudioVolume = nullptr;
    QLabel *lblAudioVolume = nullptr;
    TVypComboBox *cbAudioTrackNo = nullptr;

protected:
    // Fills panel (fpAudio) with the controls.
    void createAudioPanel(TVyNxFlipPanel &panel);
    // The panel's part of the settings, of the enabled states and of the texts.
    void readAudioSettings(TEncoderSettings &s) const;
    void writeAudioSettings(const TEncoderSettings &s);
    void enableAudioControls(const TEncoderControlStates &states);
    // The Auto items of the lists take autoText.
    void setAudioAutoItems(const QString &autoText);
    void setAudioTexts(const TMainModuleStrings &t);
    // The right caption names the codec.
    void updateAudioCaption();

    TAudioQualityLook m_audioQualityLook;
    QString m_audioBitratesTxt;
};
