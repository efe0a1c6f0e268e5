#pragma once

#include "app/encodersettings.h"
#include "base/tcolor.h"
#include "base/textencoding.h"
#include "core/appstrings.h"
#include "core/stylecolors.h"
#include "core/types.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPalette;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TVyColumnComboBox;
class TVyNxFlipPanel;
class TVypComboBox;
class TVypPngButton;

// Which settings controls are enabled: follows from the settings alone, so a table drives it.
struct TEncoderControlStates
{
    bool VideoOptions = false;   // bit rate, frame rate, aspect, GOP size, two-pass
    bool VideoStream = false;
    bool Filters = false;        // every filter control with no check box of its own
    bool CustomSize = false;     // the custom width and height
    bool ConvertColors = false;  // cbConvertColors
    bool Brightness = false;     // tbBrightness and its value
    bool Saturation = false;     // tbSaturation and its value
    bool Rotate = false;         // cbRotate
    bool AudioModes = false;     // the bit-rate and quality radio buttons
    bool AudioBitrate = false;
    bool AudioQuality = false;
    bool AudioOptions = false;   // sampling, channels, volume
    bool AudioTrack = false;
    bool TimeStart = false;
    bool TimeEnd = false;
    bool OutDir = false;         // the custom output folder and its buttons

    friend bool operator==(const TEncoderControlStates &, const TEncoderControlStates &) = default;
};
[[nodiscard]] TEncoderControlStates EncoderControlStates(const TEncoderSettings &settings);

// The stream lists of the selected file: Auto and "(first video stream)" or "(first audio track)",
// then one line per stream; an unknown bit rate is left out of its line.
[[nodiscard]] QStringList VideoStreamItems(const TVideoFileInfo &info, const TMainModuleStrings &texts);
[[nodiscard]] QStringList AudioTrackItems(const TVideoFileInfo &info, const TMainModuleStrings &texts);
// The volume label: the factor with two decimals and "x" (150 -> "1.50x").
[[nodiscard]] QString AudioVolumeText(int percent);
// A track-bar position / 10 as the value label shows it (two decimals at most, no trailing zeros).
[[nodiscard]] QString TrackBarValueText(int position);
// The most a data list file may hold; its lists are a few kilobytes.
inline constexpr qint64 MaxDataListBytes = 1024 * 1024;
// The lines of a data list file of the data folder, decoded as encoding says; none when no file is
// there. A file that is no regular file (a FIFO, a device), cannot be read or holds more than
// MaxDataListBytes raises EFOpenError at once, so that the start neither waits nor reads without end.
[[nodiscard]] std::optional<QStringList> ReadDataListFile(const QString &listFile, TTextEncoding encoding);
// The entries of the resolution list from the list file (byte-order mark, else UTF-8), or the
// built-in ones when it does not exist. Raises EFOpenError as ReadDataListFile.
[[nodiscard]] QStringList LoadResolutionEntries(const QString &listFile);
// The entries of a file-name prefix or suffix list ("FileNamePrefix.txt", "FileNameSuffix.txt"): its
// UTF-8 lines as they are (blanks are part of an entry), without empty lines and "//" comments;
// none (nullopt) when the file does not exist. Raises EFOpenError as ReadDataListFile.
[[nodiscard]] std::optional<QStringList> LoadFileNameAffixEntries(const QString &listFile);
// The items of the prefix and suffix boxes: a list file's entries in place of the four designed
// token items, which stay when there is no list file.
[[nodiscard]] QStringList FileNamePrefixItems(const std::optional<QStringList> &entries = std::nullopt);
[[nodiscard]] QStringList FileNameSuffixItems(const std::optional<QStringList> &entries = std::nullopt);

// The long help of ffmpeg as a file to open: "ffmpeg_HELP_long.txt" beside ffmpeg when that exists,
// else "ffmpeg -h long" written into cacheDir under that name, once (and again when ffmpeg is newer
// than the file). Empty, with error saying why, when ffmpeg cannot give it or it cannot be written.
[[nodiscard]] QString FFmpegHelpFile(const QString &ffmpegPath, const QString &cacheDir, QString &error);

// The designed tab colours of the video pages: grey for the basic settings, light blue for the filters.
inline constexpr TColor VideoBasicTabColor{0xCDCDCD};
inline constexpr TColor VideoFiltersTabColor{0xF1BD7C};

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

// The settings column of the main window: the flip panels of video (basic settings and filters),
// audio, additional settings and output, with their controls. The controls hold the settings while
// the program runs; Settings and SetSettings move them to and from the plain value.
class TEncoderPanels : public QWidget
{
    Q_OBJECT
public:
    explicit TEncoderPanels(QWidget *parent = nullptr);

    [[nodiscard]] TEncoderSettings Settings() const;
    void SetSettings(const TEncoderSettings &settings);
    // Every control of the encoder settings to its default; the output panel is kept.
    void SetDefaultParams(const QString &autoText);
    // Another flip panel of the window joins the scrolling column at index.
    void InsertPanel(int index, QWidget *panel);
    // The enabled states and the texts that follow from the settings.
    void InitControls();
    // The selected tab takes the colour of its page.
    void pcVideoActiveChange();
    // The video pages' selected tab in the page's own colour (the system look), or as the style
    // draws it.
    void SetVideoPagesOwnLook(bool ownLook);
    void UpdatePanelsRightCaptions();
    // Every caption, hint and translatable item from texts. Selections stay; a typed number stays,
    // any other typed text becomes the Auto text (see TypedValueAfterLanguageChange).
    void SetLang(const TMainModuleStrings &texts);
    void tbAudioVolumeChange();
    // The stream lists for a file's facts; the chosen item is kept when the new list has it.
    void UpdateCbVideoStream(const TVideoFileInfo &info, const TMainModuleStrings &texts);
    void UpdateCbAudioTrackNo(const TVideoFileInfo &info, const TMainModuleStrings &texts);
    void SetAudioQualityLook(const TAudioQualityLook &look);
    // The colours of the style's set that the panels' own controls take (the audio quality list).
    void SetStyleColors(const QString &styleName, const TStyleColors &colors);
    // The resolution list: autoText, customText, then the entries (ResolutionEntries); item 0 chosen.
    void SetResolutionItems(const QString &autoText, const QString &customText, const QStringList &entries);
    // The prefix and suffix boxes: the entries of their list files, or their designed items where
    // there is none (FileNamePrefixItems); the typed texts stay.
    void SetFileNameAffixItems(const std::optional<QStringList> &prefixEntries,
                               const std::optional<QStringList> &suffixEntries);
    // What the info buttons open: the data-folder file "audio_bitrates.txt", and ffmpeg's long help
    // (ffmpeg found at each click, its help written into helpCacheDir when ffmpeg has none beside it).
    void SetInfoFiles(const QString &audioBitratesTxt, const std::function<QString()> &ffmpegPath,
                      const QString &helpCacheDir);
    void btnInfoAudioBitratesClick();
    void btnFFmpegHelpClick();
    // The folder dialog, starting at the typed output folder when it exists, else at the program's
    // folder; a chosen folder becomes the typed one, a cancel changes nothing.
    void actBrowseOutDirExecute();

    QScrollArea *sboxNav = nullptr; // the scrolling column of the panels
    QVBoxLayout *m_column = nullptr;
    TVyNxFlipPanel *fpVideo = nullptr;
    TVyNxFlipPanel *fpAudio = nullptr;
    TVyNxFlipPanel *fpAdditional = nullptr;
    TVyNxFlipPanel *fpOutput = nullptr;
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
    QLabel *lblAudioCodec = nullptr;
    QLabel *lblAudioEncodingMode = nullptr;
    QLabel *lblAudioSampling = nullptr;
    QLabel *lblAudioChannels = nullptr;
    QLabel *lblAudioTrackNo = nullptr;
    QLabel *lblTimeRange = nullptr;
    QLabel *lblTimeUnits[4] = {}; // over the hours, minutes, seconds and milliseconds
    QLabel *lblAfterConversion = nullptr;
    QLabel *lblFFmpegParams = nullptr;
    QLabel *lblOutDirMode = nullptr;
    QLabel *lblOutputExists = nullptr;
    QLabel *lblOutputFilePrefix = nullptr;
    QLabel *lblOutputFileSuffix = nullptr;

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

    QCheckBox *chTimeStart = nullptr;
    QSpinBox *udTimeStart[4] = {}; // hours, minutes, seconds, milliseconds
    QCheckBox *chTimeEnd = nullptr;
    QSpinBox *udTimeEnd[4] = {};
    TVypComboBox *cbAfterConversion = nullptr;
    QPlainTextEdit *meParams = nullptr;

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
    void changeEvent(QEvent *event) override;

private:
    TVyNxFlipPanel *addPanel(const QString &name);
    QWidget *createVideoBasicPage();
    QWidget *createVideoFiltersPage();
    void createAudioPanel();
    void createAdditionalPanel();
    void createOutputPanel();
    void fillAutoItems(const QString &autoText);
    void fitColumnWidth();
    void wireInitControls();

    TAudioQualityLook m_audioQualityLook;
    bool m_videoPagesOwnLook = true;
    QString m_audioBitratesTxt;
    std::function<QString()> m_ffmpegPath;
    QString m_helpCacheDir;
};

// What a typed value of an Auto combo box becomes when the language changes.
enum TTypedValueKind : quint8
{
    tvInteger,  // bit rates, GOP size, sampling: a whole number stays
    tvDecimal,  // the frame rate: a decimal number stays
    tvAnyText,  // the aspect ratio: any text but the Auto item stays
};
// text: the typed or chosen text; oldAuto: the Auto item before the change.
[[nodiscard]] QString TypedValueAfterLanguageChange(const QString &text, const QString &oldAuto, const QString &newAuto,
                                                    TTypedValueKind kind);

// The header of a settings panel as the window is designed: its height and the fonts of both captions.
void SetDesignedFlipPanelHeader(TVyNxFlipPanel &panel);

// A flip panel's expanded height becomes what its controls need, with a little room below them;
// the panel measures its controls again whenever it expands.
void FitFlipPanel(TVyNxFlipPanel *panel);
