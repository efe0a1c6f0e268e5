/*
 * Supplies what the settings panels have in common: widget factories, helpers that change a combo
 * box without losing what the user chose, and the rule for which controls are enabled. The
 * functions keep no state of their own and work on the widgets or settings handed to them. Several
 * combo helpers share one pattern: save the index or text, alter the list, then put it back,
 * because Qt moves the selection and the edit field when items change.
 */
#include "app/encoderpanels/panelcontrols.h"

#include "base/exceptionguard.h"
#include "base/textfiles.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QSpinBox>

namespace {

// The room under a flip panel's last control.
constexpr int FlipPanelBottomRoom = 4;
constexpr int FlipPanelHeaderHeight = 26;
const QString DesignFlipPanelFontName = QStringLiteral("Segoe UI");

} // namespace

std::optional<QStringList> ReadDataListFile(const QString &listFile, TTextEncoding encoding)
{
    if (listFile.isEmpty() || !QFileInfo::exists(listFile))
        return std::nullopt;
    return LoadTextFileLines(listFile, encoding, MaxDataListBytes);
}

TEncoderControlStates EncoderControlStates(const TEncoderSettings &s)
{
    // A codec that is neither ccConvert nor ccDontCopy leaves video false but VideoStream true, so
    // the stream choice stays enabled while the conversion options do not. Audio follows the same
    // rule.
    const bool video = s.VideoCodec == ccConvert;
    const bool audio = s.AudioCodec == ccConvert;
    TEncoderControlStates states;
    states.VideoOptions = video;
    states.VideoStream = s.VideoCodec != ccDontCopy;
    states.Filters = video;
    states.CustomSize = video && s.Resolution == rcCustom;
    states.ConvertColors = video && s.ConvertColors;
    states.Brightness = video && s.Brightness;
    states.Saturation = video && s.Saturation;
    states.Rotate = video && s.Rotate;
    states.AudioModes = audio;
    states.AudioBitrate = audio && s.AudioBitrateMode;
    states.AudioQuality = audio && !s.AudioBitrateMode;
    states.AudioOptions = audio;
    states.AudioTrack = s.AudioCodec != ccDontCopy;
    states.TimeStart = s.TimeStart;
    states.TimeEnd = s.TimeEnd;
    states.OutDir = s.OutDirMode == odCustom;
    return states;
}

QString TypedValueAfterLanguageChange(const QString &text, const QString &oldAuto, const QString &newAuto,
                                      TTypedValueKind kind)
{
    // The trimmed copy is for the test alone; a value that stays is returned as typed. With
    // tvDecimal "29,97" is read as 29.97 and comes back with its comma, while "30 fps" or an empty
    // text becomes newAuto.
    const QString value = text.trimmed();
    bool number = false;
    switch (kind) {
    case tvInteger:
        value.toLongLong(&number);
        break;
    case tvDecimal:
        // Typed in either notation: the point of a tool's value or the comma of many desktops.
        QLocale::c().toDouble(QString(value).replace(u',', u'.'), &number);
        break;
    case tvAnyText:
        return value == oldAuto.trimmed() ? newAuto : text;
    }
    return number ? text : newAuto;
}

void SetDesignedFlipPanelHeader(TVyNxFlipPanel &panel)
{
    panel.SetHeaderHeight(FlipPanelHeaderHeight);
    // Only the name, size and style: the colours belong to the visual style.
    TFont &header = panel.HeaderFont();
    header.SetName(DesignFlipPanelFontName);
    header.SetSize(-12);
    header.SetStyle(fsBold);
    TFont &right = panel.RightCaptionFont();
    right.SetName(DesignFlipPanelFontName);
    right.SetSize(-11);
}

void FitFlipPanel(TVyNxFlipPanel *panel)
{
    panel->InnerMargins().SetBottom(FlipPanelBottomRoom);
    panel->FitToContents();
}

TVypComboBox *comboBox(QWidget *parent, const QStringList &items, bool editable)
{
    auto *box = new TVypComboBox(parent);
    // The window's designed disabled colour is the light desktop's button face: the palette's
    // button face stands for it, so a dark palette gets a dark box with its own disabled text.
    box->SetColorDisabled(clBtnFace);
    box->setEditable(editable);
    box->addItems(items);
    box->setMaxVisibleItems(20);
    return box;
}

QSpinBox *upDown(QWidget *parent, int min, int max, int step)
{
    auto *box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setSingleStep(step);
    return box;
}

QSlider *trackBar(QWidget *parent, int min, int max)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(min, max);
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

QLabel *caption(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

TVypComboBox *suggestionBox(QWidget *parent, const QStringList &items)
{
    TVypComboBox *box = comboBox(parent, items, true);
    // Qt makes the first item added to an empty box current and shows it; without this line the
    // box would start with a suggestion as its text.
    box->setEditText(QString());
    return box;
}

void setComboText(TVypComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // The index comes first because selecting an item overwrites the edit field. The search is
    // case-sensitive; a text the list lacks is still shown in an editable box and leaves another
    // box on its present item.
    if (index >= 0)
        box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
}

void setComboIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index < box->count() ? index : 0);
}

void setAutoItem(QComboBox *box, const QString &autoText)
{
    // Read before the item changes. The index alone decides, so text typed over item 0 gives way
    // to autoText; setAutoItemKeepingTyped is the one that spares it.
    const bool autoShown = box->currentIndex() == 0;
    box->setItemText(0, autoText);
    if (autoShown && box->isEditable())
        box->setEditText(autoText);
}

void setItems(QComboBox *box, const QStringList &items)
{
    // With item 4 chosen and a new list of three, setComboIndex falls back to item 0.
    const int index = box->currentIndex();
    box->clear();
    box->addItems(items);
    setComboIndex(box, index);
}

void setEditableItems(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

void setItemTexts(QComboBox *box, int first, const QStringList &texts)
{
    for (int i = 0; i < texts.size() && first + i < box->count(); ++i)
        box->setItemText(first + i, texts.at(i));
}

void setAutoItemKeepingTyped(QComboBox *box, const QString &autoText, TTypedValueKind kind)
{
    // Both texts are needed from before the change: Qt copies a new text of the current item into
    // the edit field, which would wipe out a typed value.
    const QString text = box->currentText();
    const QString oldAuto = box->itemText(0);
    box->setItemText(0, autoText);
    box->setEditText(TypedValueAfterLanguageChange(text, oldAuto, autoText, kind));
}

QString withoutUnknownBitrate(QString line)
{
    // The leading dash ties the match to a rate of exactly zero: "AAC - 0 kbit/s, stereo" becomes
    // "AAC, stereo", while " - 320 kbit/s" does not match.
    const qsizetype at = line.indexOf(QStringLiteral(" - 0 kbit/s"));
    if (at >= 0)
        line.remove(at, QStringLiteral(" - 0 kbit/s").size());
    return line;
}

void openHelpFile(const QString &fileName, QWidget *owner)
{
    if (!QFileInfo(fileName).isFile())
        WinMsgWarning(QStringLiteral("The file \"%1\" was not found.").arg(fileName), QLatin1String(ErrorBoxCaption), owner);
    else if (!PlatformServices::instance().openFile(fileName))
        WinMsgWarning(QStringLiteral("No program could be started to show the file \"%1\".").arg(fileName),
                      QLatin1String(ErrorBoxCaption), owner);
}
