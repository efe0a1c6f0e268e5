/*
 * Creates the audio controls of the settings column, moves their values to and from
 * TEncoderSettings, and colours the audio quality list. createAudioPanel has to run first, because
 * the other methods of TAudioPanel use the widget pointers it sets. After that the controls
 * themselves hold the state: readAudioSettings and writeAudioSettings copy it out and in, while
 * enabled states and texts are pushed in from outside. The list's paint callbacks read
 * m_audioQualityLook through the two colour functions, so a new look takes effect with the next
 * repaint.
 */
#include "app/encoderpanels/audiopanel.h"

#include "app/shared/programstate.h"
#include "base/colors.h"
#include "base/conversion.h"
#include "components/captionsetters.h"
#include "components/vycolumncombobox.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "core/appstrings.h"
#include "core/coreutils.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Used for the closed box and for each row of the open list, so both have the same height.
constexpr int AudioQualityRowHeight = 17;
constexpr int AudioQualityDropHeight = 400;

// The light highlight tint of the option column.
TColor lightTint(const TAudioQualityLook &look, bool selected, bool enabled)
{
    // The selected shade is derived from the paled highlight, and the disabled paling is applied
    // last, so it acts on the selected shade as well.
    TColor color = PaleColor(look.Highlight, 50);
    if (selected)
        color = ModifyColorHsl(color, 0, 20, -35);
    if (!enabled)
        color = PaleColor(color, 80);
    return color;
}

} // namespace

// The position in the list is the track number: item 0 is Auto and item k is stream k, which reads
// AudioStreams[k - 1]. The settings store this index, so a line added or left out would shift the
// stored choice.
QStringList AudioTrackItems(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    QStringList items{texts.Auto + QLatin1Char(' ') + texts.FirstAudioTrack};
    for (int k = 1; k <= info.NumberOfAudioStreams; ++k) {
        const TAudioStreamInfo &stream = info.AudioStreams[size_t(k - 1)];
        const QString codec = stream.Codec.contains(QStringLiteral("(MP3)")) ? QStringLiteral("MP3") : stream.Codec;
        const QString language = stream.Language.isEmpty() ? texts.AudioLanguageUndefined : stream.Language;
        // Each arg call fills the lowest marker still open. The language caption and its value go
        // in together, so a percent marker inside the caption text is not replaced by the value.
        items << withoutUnknownBitrate(QStringLiteral("%1: %2 - %3 kbit/s - %4 %5 - %6 %7")
                                           .arg(k).arg(codec).arg(stream.Bitrate).arg(texts.AudioChannels)
                                           .arg(stream.Channels).arg(texts.AudioLanguage, language));
    }
    return items;
}

QString AudioVolumeText(int percent)
{
    return VolumeToFactorStr(percent) + QLatin1Char('x');
}

TAudioQualityLook AudioQualityLookFor(const QPalette &palette)
{
    TAudioQualityLook look;
    // Lightness runs from 0 to 255, so a base colour in the lower half counts as dark. The other
    // fields keep their defaults, including WindowsStyle, which lets later palette changes renew
    // this look.
    look.Dark = palette.color(QPalette::Base).lightness() < 128;
    return look;
}

TAudioQualityLook AudioQualityLookFor(const QString &styleName, const TStyleColors &colors, const QPalette &palette)
{
    if (IsWindowsStyle(styleName))
        return AudioQualityLookFor(palette);
    TAudioQualityLook look;
    look.CellColor = colors[scCell];
    look.Dark = IsDarkStyle(styleName);
    // Stops TEncoderPanels::changeEvent from replacing this look when the palette changes, and
    // makes AudioQualityLineColor leave the grid lines alone.
    look.WindowsStyle = false;
    return look;
}

TColor AudioQualityCellBgColor(const TAudioQualityLook &look, int column, bool selected, bool enabled)
{
    const TColor cell = selected ? look.Highlight : look.CellColor;
    if (column != 0)
        return cell;
    // Dark looks pale the cell colour by one step, or the highlight by two when selected. The
    // enabled state plays no part here, unlike in the light tint.
    if (look.Dark)
        return selected ? PaleColor(PaleColor(cell, 10), 10) : PaleColor(cell, 10);
    return lightTint(look, selected, enabled);
}

TColor AudioQualityLineColor(const TAudioQualityLook &look, int column, bool selected, bool enabled)
{
    if (column != 0 || !look.WindowsStyle || look.Dark)
        return clNone;
    // Derived from the same tint as the cell background, so the line follows the selected and
    // disabled shades.
    return ColorSetPercentBrightness(lightTint(look, selected, enabled), 10, false);
}

// The panel must already have a QVBoxLayout, as addPanel gives it, since the finished grid is
// added to that layout. The English texts set here last only until setAudioTexts replaces them.
void TAudioPanel::createAudioPanel(TVyNxFlipPanel &panel)
{
    fpAudio = &panel;
    auto *grid = new QGridLayout;
    // The copy and no-copy entries must stay the last two, because setAudioTexts finds them by
    // counting back from the end.
    cbAudioCodec = comboBox(fpAudio, {QStringLiteral("Vorbis"), QStringLiteral("Copy original audio stream"),
                                      QStringLiteral("Do not copy audio stream")});
    rbAudioBitrate = new QRadioButton(fpAudio);
    cbAudioBitrate = comboBox(fpAudio, AudioBitrateItems(EnglishAutoText), true);
    rbAudioQuality = new QRadioButton(fpAudio);
    cbAudioQuality = new TVyColumnComboBox(fpAudio);
    // The columns are option, quality and bit rate, in the order of the strings added to each row
    // below.
    for (const int width : {60, 100, 110}) {
        TVyComboColumnItem &column = cbAudioQuality->Columns().Add();
        column.SetWidth(width);
        column.SetAlignment(Qt::AlignHCenter);
    }
    cbAudioQuality->SetVerticalGridLinesVisible(true);
    cbAudioQuality->SetVerticalGridLinesVisibleWhenSelected(true);
    cbAudioQuality->SetDrawFocus(false);
    cbAudioQuality->SetEditHeight(AudioQualityRowHeight);
    cbAudioQuality->SetDropHeight(AudioQualityDropHeight);
    // A font of the box's own: the closed box then draws each column in its column's font too.
    TFont boxFont;
    boxFont.SetName(QStringLiteral("Segoe UI"));
    boxFont.SetSize(-11);
    cbAudioQuality->SetFont(boxFont);
    cbAudioQuality->SetParentFont(false);
    TFont option;
    option.SetName(QStringLiteral("Consolas"));
    option.SetSize(9);
    cbAudioQuality->Columns().Items(0).SetFont(option);
    for (const TAudioQualityRow &row : AudioQualityRows())
        cbAudioQuality->ComboItems().Add().SetStrings({row.Option, row.Quality, row.Bitrate});
    cbAudioQuality->OnMeasureItem = [](void *, int, int &height) { height = AudioQualityRowHeight; };
    // The look and the enabled state are read at each call rather than captured, so changing
    // either needs no new callback.
    cbAudioQuality->OnGetCellBgColor = [this](void *, int, int column, bool selected, const QString &, TColor &bg, TColor &bgTo) {
        bg = AudioQualityCellBgColor(m_audioQualityLook, column, selected, cbAudioQuality->isEnabled());
        bgTo = bg;
    };
    cbAudioQuality->OnGetCellHorizontalLineColor = [this](void *, int, int column, bool selected, const QString &, TColor &line) {
        const TColor color = AudioQualityLineColor(m_audioQualityLook, column, selected, cbAudioQuality->isEnabled());
        if (color != clNone)
            line = color;
    };
    cbAudioSampling = comboBox(fpAudio, AudioSamplingItems(EnglishAutoText), true);
    cbAudioChannels = comboBox(fpAudio, AudioChannelsItems(EnglishAutoText));
    tbAudioVolume = trackBar(fpAudio, 0, MaxAudioVolume);
    lblAudioVolume = new QLabel(fpAudio);
    lblAudioVolume->setMinimumWidth(40);
    cbAudioTrackNo = comboBox(fpAudio, {EnglishAutoText + QStringLiteral(" (first audio track)")});
    auto *info = new QPushButton(QStringLiteral("Info"), fpAudio);
    info->setObjectName(QStringLiteral("btnInfoAudioBitrates"));
    // TAudioPanel is not a QObject, so the button serves as the context object and the connection
    // ends with it.
    QObject::connect(info, &QPushButton::clicked, info, [this] { btnInfoAudioBitratesClick(); });

    // The last widget of each grid line advances row, so a widget added to a line must go before
    // the one with row++.
    int row = 0;
    lblAudioCodec = caption(fpAudio, "lblAudioCodec");
    grid->addWidget(lblAudioCodec, row, 0);
    grid->addWidget(cbAudioCodec, row++, 1, 1, 2);
    lblAudioEncodingMode = caption(fpAudio, "lblAudioEncodingMode");
    grid->addWidget(lblAudioEncodingMode, row++, 0, 1, 3);
    grid->addWidget(rbAudioBitrate, row, 0);
    grid->addWidget(cbAudioBitrate, row, 1);
    lblAudioKbps = new QLabel(QStringLiteral("kbit/s"), fpAudio);
    grid->addWidget(lblAudioKbps, row++, 2);
    grid->addWidget(rbAudioQuality, row, 0);
    grid->addWidget(cbAudioQuality, row, 1);
    grid->addWidget(info, row++, 2);
    lblAudioSampling = caption(fpAudio, "lblAudioSampling");
    grid->addWidget(lblAudioSampling, row, 0);
    grid->addWidget(cbAudioSampling, row, 1);
    lblAudioHz = new QLabel(QStringLiteral("Hz"), fpAudio);
    grid->addWidget(lblAudioHz, row++, 2);
    lblAudioChannels = caption(fpAudio, "lblAudioChannels");
    grid->addWidget(lblAudioChannels, row, 0);
    grid->addWidget(cbAudioChannels, row++, 1, 1, 2);
    lblAudioVolumeInfo = caption(fpAudio, "lblAudioVolumeInfo");
    grid->addWidget(lblAudioVolumeInfo, row, 0);
    grid->addWidget(tbAudioVolume, row, 1);
    grid->addWidget(lblAudioVolume, row++, 2);
    lblAudioTrackNo = caption(fpAudio, "lblAudioTrackNo");
    grid->addWidget(lblAudioTrackNo, row, 0);
    grid->addWidget(cbAudioTrackNo, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    qobject_cast<QVBoxLayout *>(fpAudio->layout())->addLayout(grid);
    QObject::connect(tbAudioVolume, &QSlider::valueChanged, tbAudioVolume, [this] { tbAudioVolumeChange(); });
}

// Codec, quality and track are stored as list positions; bit rate, sampling and channels as the
// shown text, which can be the Auto word of the current language.
void TAudioPanel::readAudioSettings(TEncoderSettings &s) const
{
    s.AudioCodec = cbAudioCodec->currentIndex();
    s.AudioBitrateMode = rbAudioBitrate->isChecked();
    s.AudioBitrate = cbAudioBitrate->currentText();
    s.AudioQualityItem = cbAudioQuality->ItemIndex();
    s.AudioSampling = cbAudioSampling->currentText();
    s.AudioChannels = cbAudioChannels->currentText();
    s.AudioVolume = tbAudioVolume->value();
    s.AudioTrack = cbAudioTrackNo->currentIndex();
}

// SetSettings holds UpdatingControls during this call, so the control signals do not recompute the
// enabled states from half-written settings.
void TAudioPanel::writeAudioSettings(const TEncoderSettings &s)
{
    setComboIndex(cbAudioCodec, s.AudioCodec);
    rbAudioBitrate->setChecked(s.AudioBitrateMode);
    // A checked exclusive radio button cannot be unchecked directly. Changing from bit rate to
    // quality therefore takes effect here, where checking this button clears the other.
    rbAudioQuality->setChecked(!s.AudioBitrateMode);
    setComboText(cbAudioBitrate, s.AudioBitrate);
    cbAudioQuality->SetItemIndex(s.AudioQualityItem);
    setComboText(cbAudioSampling, s.AudioSampling);
    // findText returns -1 for a text not in the list, such as an Auto word of another language;
    // the maximum turns that into item 0, the Auto item.
    setComboIndex(cbAudioChannels, std::max(0, cbAudioChannels->findText(s.AudioChannels)));
    tbAudioVolume->setValue(s.AudioVolume);
    setComboIndex(cbAudioTrackNo, s.AudioTrack);
}

void TAudioPanel::enableAudioControls(const TEncoderControlStates &states)
{
    rbAudioBitrate->setEnabled(states.AudioModes);
    rbAudioQuality->setEnabled(states.AudioModes);
    cbAudioBitrate->setEnabled(states.AudioBitrate);
    lblAudioKbps->setEnabled(states.AudioBitrate);
    cbAudioQuality->setEnabled(states.AudioQuality);
    // The casts give the list one element type; without them the mixed widget pointers would not
    // compile in this loop.
    for (QWidget *control : {static_cast<QWidget *>(cbAudioSampling), static_cast<QWidget *>(cbAudioChannels),
                             static_cast<QWidget *>(lblAudioHz), static_cast<QWidget *>(lblAudioVolumeInfo),
                             static_cast<QWidget *>(tbAudioVolume), static_cast<QWidget *>(lblAudioVolume)})
        control->setEnabled(states.AudioOptions);
    cbAudioTrackNo->setEnabled(states.AudioTrack);
}

// SetDefaultParams calls this before writing the defaults, so that the channels box can find the
// same Auto text among its items.
void TAudioPanel::setAudioAutoItems(const QString &autoText)
{
    for (QComboBox *box : {cbAudioBitrate, cbAudioSampling, cbAudioChannels})
        setAutoItem(box, autoText);
}

void TAudioPanel::setAudioTexts(const TMainModuleStrings &t)
{
    fpAudio->SetCaption(t.cpAudio);
    const std::pair<QLabel *, QString> labels[]{
        {lblAudioCodec, t.lblAudioCodec},       {lblAudioEncodingMode, t.gbAudioEncodingMode},
        {lblAudioSampling, t.lblAudioSampling}, {lblAudioChannels, t.lblAudioChannels},
        {lblAudioVolumeInfo, t.lblAudioVolume}, {lblAudioTrackNo, t.gbAudioTrackNo},
    };
    for (const auto &[label, text] : labels)
        SetLabelCaption(*label, text);
    SetButtonCaption(*rbAudioBitrate, t.lblAudioBitrate);
    SetButtonCaption(*rbAudioQuality, t.lblAudioQuality);

    // With three codecs the start is 3 - 2 = 1, so items 1 and 2 are renamed. Texts are replaced
    // in place, which keeps stored codec positions valid.
    setItemTexts(cbAudioCodec, cbAudioCodec->count() - 2, {t.AudioCodec_Copy, t.AudioCodec_DontCopy});
    setItemTexts(cbAudioCodec, 0, {QStringLiteral("Vorbis")});
    // Only the Auto line is translated here; the stream lines keep their language until
    // UpdateCbAudioTrackNo builds the list again.
    setItemTexts(cbAudioTrackNo, 0, {t.Auto + u' ' + t.FirstAudioTrack});
    for (QComboBox *box : {cbAudioBitrate, cbAudioSampling})
        setAutoItemKeepingTyped(box, t.Auto, tvInteger);
    setItemTexts(cbAudioChannels, 0, {t.Auto});
}

// Copies the displayed codec name, so it has to run after setAudioTexts when the language changes,
// as SetLang does.
void TAudioPanel::updateAudioCaption()
{
    fpAudio->SetRightCaption(cbAudioCodec->currentText());
}

// SetSettings also calls this directly, because the slider sends no signal when it is set to the
// value it already has.
void TAudioPanel::tbAudioVolumeChange()
{
    lblAudioVolume->setText(AudioVolumeText(tbAudioVolume->value()));
}

void TAudioPanel::UpdateCbAudioTrackNo(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    // The previous flag value returns at the end of the scope, so a caller that already holds the
    // flag keeps it.
    const QScopedValueRollback updating(UpdatingControls, true);
    setItems(cbAudioTrackNo, AudioTrackItems(info, texts));
}

void TAudioPanel::SetAudioQualityLook(const TAudioQualityLook &look)
{
    m_audioQualityLook = look;
    cbAudioQuality->update();
}

void TAudioPanel::btnInfoAudioBitratesClick()
{
    openHelpFile(m_audioBitratesTxt, fpAudio->window());
}
