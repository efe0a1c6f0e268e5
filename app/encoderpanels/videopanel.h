#pragma once

#include "app/encoderpanels/panelcontrols.h"
#include "app/settings/encodersettings.h"
#include "base/tcolor.h"
#include "core/types.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;
class TVyNxFlipPanel;
class TVypComboBox;
struct TMainModuleStrings;

// The video panel of the settings column: its basic settings (codec, bit rate, frame rate, aspect,
// GOP size, stream, two passes) and its filters (interlacing, colours, brightness, saturation, flips,
// rotation, cropping, resolution) on two pages.

// The stream list of the selected file: Auto and "(first video stream)", then one line per stream;
// an unknown bit rate is left out of its line.
[[nodiscard]] QStringList VideoStreamItems(const TVideoFileInfo &info, const TMainModuleStrings &texts);
// A track-bar position / 10 as the value label shows it (two decimals at most, no trailing zeros).
[[nodiscard]] QString TrackBarValueText(int position);
// The entries of the resolution list from the list file (byte-order mark, else UTF-8), or the
// built-in ones when it does not exist. Raises EFOpenError as ReadDataListFile.
[[nodiscard]] QStringList LoadResolutionEntries(const QString &listFile);

// The designed tab colours of the video pages: grey for the basic settings, light blue for the filters.
inline constexpr TColor VideoBasicTabColor{0xCDCDCD};
inline constexpr TColor VideoFiltersTabColor{0xF1BD7C};

// The panel's controls, under the names the main window knows them by, and what the panel does with
// them; TEncoderPanels builds it into the settings column.
class TVideoPanel
{
public:
    // The selected tab takes the colour of its page.
    void pcVideoActiveChange();
    // The video pages' selected tab in the page's own colour (the system look), or as the style
    // draws it.
    void SetVideoPagesOwnLook(bool ownLook);
    // The stream list for a file's facts; the chosen item is kept when the new list has it.
    void UpdateCbVideoStream(const TVideoFileInfo &info, const TMainModuleStrings &texts);
    // The resolution list: autoText, customText, then the entries (ResolutionEntries); item 0 chosen.
    void SetResolutionItems(const QString &autoText, const QString &customText, const QStringList &entries);

    TVyNxFlipPanel *fpVideo = nullptr;
    QTabWidget *pcVideo = nullptr;

    QLabel *lblVideoCodec = nullptr;
    QLabel *lblVideoBitrate = nullptr;
    QLabel *lblVideoFPS = nullptr;
    QLabel *lblVideoAspect = nullptr;
    QLabel *lblGOPSize = nullptr;
    QLabel *lblVideoStream = nullptr;
    QLabel *lblInterlacing = nullptr;
    QLabel *lblCropping = nullptr;
    QLabel *lblCropTop = nullptr;
    QLabel *lblCropBottom = nullptr;
    QLabel *lblCropLeft = nullptr;
    QLabel *lblCropRight = nullptr;
    QLabel *lblResolution = nullptr;

    TVypComboBox *cbVideoCodec = nullptr;
    TVypComboBox *cbVideoBitrate = nullptr;
    QLabel *lblVideoKbps = nullptr;
    TVypComboBox *cbVideoFPS = nullptr;
    TVypComboBox *cbVideoAspect = nullptr;
    QCheckBox *chVideo2Pass = nullptr;
    TVypComboBox *cbVideoStream = nullptr;
    TVypComboBox *cbGOPSize = nullptr;

    TVypComboBox *cbInterlacing = nullptr;
    QCheckBox *chConvertColors = nullptr;
    TVypComboBox *cbConvertColors = nullptr;
    QCheckBox *chBrightness = nullptr;
    QSlider *tbBrightness = nullptr;
    QLabel *lblBrightnessValue = nullptr;
    QCheckBox *chSaturation = nullptr;
    QSlider *tbSaturation = nullptr;
    QLabel *lblSaturationValue = nullptr;
    QCheckBox *chFlipHorizontal = nullptr;
    QCheckBox *chFlipVertical = nullptr;
    QCheckBox *chNegative = nullptr;
    QCheckBox *chRotate = nullptr;
    TVypComboBox *cbRotate = nullptr;
    QSpinBox *udCropTop = nullptr;
    QSpinBox *udCropBottom = nullptr;
    QSpinBox *udCropLeft = nullptr;
    QSpinBox *udCropRight = nullptr;
    TVypComboBox *cbResolution = nullptr;
    QSpinBox *udResWidth = nullptr;
    QSpinBox *udResHeight = nullptr;
    QLabel *lblResX = nullptr;

protected:
    // Fills panel (fpVideo) with the two pages.
    void createVideoPanel(TVyNxFlipPanel &panel);
    // The panel's part of the settings, of the enabled states and of the texts.
    void readVideoSettings(TEncoderSettings &s) const;
    void writeVideoSettings(const TEncoderSettings &s);
    void enableVideoControls(const TEncoderControlStates &states);
    // The Auto items of the lists take autoText.
    void setVideoAutoItems(const QString &autoText);
    void setVideoTexts(const TMainModuleStrings &t);
    // The right caption names the codec.
    void updateVideoCaption();

private:
    QWidget *createVideoBasicPage();
    QWidget *createVideoFiltersPage();

    bool m_videoPagesOwnLook = true;
};
