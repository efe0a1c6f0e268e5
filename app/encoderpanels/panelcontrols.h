#pragma once

#include "app/settings/encodersettings.h"
#include "base/textencoding.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class QWidget;
class TVyNxFlipPanel;
class TVypComboBox;

// What the settings panels share: which of their controls are enabled, how their controls are made
// and filled, and the designed header of their flip panels.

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

// The most a data list file may hold; its lists are a few kilobytes.
inline constexpr qint64 MaxDataListBytes = 1024 * 1024;
// The lines of a data list file of the data folder, decoded as encoding says; none when no file is
// there. A file that is no regular file (a FIFO, a device), cannot be read or holds more than
// MaxDataListBytes raises EFOpenError at once, so that the start neither waits nor reads without end.
[[nodiscard]] std::optional<QStringList> ReadDataListFile(const QString &listFile, TTextEncoding encoding);
[[nodiscard]] TEncoderControlStates EncoderControlStates(const TEncoderSettings &settings);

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

// The controls of the panels, made and filled alike.

// A drop-down list (or, editable, a box that takes typed values) with its items.
TVypComboBox *comboBox(QWidget *parent, const QStringList &items, bool editable = false);
QSpinBox *upDown(QWidget *parent, int min, int max, int step = 1);
QSlider *trackBar(QWidget *parent, int min, int max);
// A named caption beside a control, reachable by SetLang.
QLabel *caption(QWidget *parent, const char *name);
// An editable box offering items and showing no text until one is chosen or typed.
TVypComboBox *suggestionBox(QWidget *parent, const QStringList &items);

// An editable combo box shows its text; the item is chosen when the list holds it.
void setComboText(TVypComboBox *box, const QString &text);
// The item of that index; the first item when the list is shorter.
void setComboIndex(QComboBox *box, int index);
// Replaces item 0 (the Auto item) with the language's text.
void setAutoItem(QComboBox *box, const QString &autoText);
// The list's items change; the chosen index stays where it can.
void setItems(QComboBox *box, const QStringList &items);
// An editable box's list changes; what it shows stays.
void setEditableItems(QComboBox *box, const QStringList &items);
// The texts of the items from first on; the selection stays.
void setItemTexts(QComboBox *box, int first, const QStringList &texts);
// Item 0 of an editable Auto box takes the new Auto text; what was typed follows kind's rule.
void setAutoItemKeepingTyped(QComboBox *box, const QString &autoText, TTypedValueKind kind);

// A stream line without its bit rate when that is unknown: the first " - 0 kbit/s" goes.
[[nodiscard]] QString withoutUnknownBitrate(QString line);

// Opens one of the program's help files with the desktop; says why when it cannot.
void openHelpFile(const QString &fileName, QWidget *owner);
