/*
 * Builds the two-page video panel and moves values between its controls and TEncoderSettings.
 * createVideoPanel has to run first, because the other members of TVideoPanel use the widget
 * pointers it fills. After that, readVideoSettings and writeVideoSettings copy the same fields in
 * opposite directions, enableVideoControls applies states worked out by the caller, and
 * setVideoTexts puts the language's texts over the English ones used while building. Several lists
 * are addressed by item position, so the order of their items is part of what a setting means.
 */
#include "app/encoderpanels/videopanel.h"

#include "app/shared/programstate.h"
#include "base/colors.h"
#include "base/conversion.h"
#include "base/textencoding.h"
#include "components/captionsetters.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "core/appstrings.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

// The position of an item is its stream number: item 0 is the automatic choice and item k is
// stream k, which readVideoSettings stores as VideoStream. A file without video streams gives just
// item 0.
QStringList VideoStreamItems(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    QStringList items{texts.Auto + QLatin1Char(' ') + texts.FirstVideoStream};
    for (int k = 1; k <= info.NumberOfVideoStreams; ++k) {
        // k counts from 1 for the user while VideoStreams counts from 0. NumberOfVideoStreams must
        // not be larger than the number of elements there.
        const TVideoStreamInfo &stream = info.VideoStreams[size_t(k - 1)];
        items << withoutUnknownBitrate(QStringLiteral("%1: %2 - %3 x %4 - %5 kbit/s")
                                           .arg(k).arg(stream.Codec).arg(stream.Width).arg(stream.Height).arg(stream.Bitrate));
    }
    return items;
}

QString TrackBarValueText(int position)
{
    // Dividing by 10.0 keeps the fraction: position 15 gives 1.5, where an integer division would
    // give 1.
    return FloatToStrEx(position / 10.0, 2, GetDecimalSeparator());
}

QStringList LoadResolutionEntries(const QString &listFile)
{
    const std::optional<QStringList> lines = ReadDataListFile(listFile, TTextEncoding::Detect);
    // The test is whether a list was returned, not whether it has lines, so an existing but empty
    // file does not bring back the built-in resolutions. Both sources pass through
    // ResolutionEntries and end up in the same form.
    return ResolutionEntries(lines ? *lines : BuiltInResolutionLines());
}

// The panel must already have a layout, since the tab widget is added to it. The tabs start
// without titles, which setVideoTexts fills in.
void TVideoPanel::createVideoPanel(TVyNxFlipPanel &panel)
{
    fpVideo = &panel;
    pcVideo = new QTabWidget(fpVideo);
    pcVideo->setObjectName(QStringLiteral("pcVideo"));
    // The page order is fixed: setVideoTexts titles tab 0 as the basic settings and tab 1 as the
    // filters, and pcVideoActiveChange picks the colour by the same index.
    pcVideo->addTab(createVideoBasicPage(), QString());
    pcVideo->addTab(createVideoFiltersPage(), QString());
    fpVideo->layout()->addWidget(pcVideo);
    // TVideoPanel is no QObject, so pcVideo serves as the context and the connection ends with it.
    // Connecting after the pages are added means the first tab is coloured by the direct call
    // below.
    QObject::connect(pcVideo, &QTabWidget::currentChanged, pcVideo, [this] { pcVideoActiveChange(); });
    pcVideoActiveChange();
}

// The page is made without a parent; addTab takes it over. Lists created with a final true are
// read and written by their text, the others by item index.
QWidget *TVideoPanel::createVideoBasicPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsVideoBasicSettings"));
    auto *form = new QFormLayout(page);
    // The two entries that are not codecs stay at the end, because setVideoTexts finds them by
    // counting back from the end.
    cbVideoCodec = comboBox(page, {QStringLiteral("Theora"), QStringLiteral("Copy original video stream"),
                                   QStringLiteral("Do not copy video stream")});
    cbVideoBitrate = comboBox(page, VideoBitrateItems(EnglishAutoText), true);
    cbVideoFPS = comboBox(page, VideoFPSItems(EnglishAutoText), true);
    cbVideoAspect = comboBox(page, VideoAspectItems(EnglishAutoText), true);
    chVideo2Pass = new QCheckBox(page);
    cbVideoStream = comboBox(page, {EnglishAutoText + QStringLiteral(" (first video stream)")});
    cbGOPSize = comboBox(page, GOPSizeItems(EnglishAutoText), true);
    // Only the list stretches, so the unit label stays right beside it at its own width.
    auto *bitrateRow = new QHBoxLayout;
    bitrateRow->addWidget(cbVideoBitrate, 1);
    lblVideoKbps = new QLabel(QStringLiteral("kbit/s"), page);
    bitrateRow->addWidget(lblVideoKbps);
    lblVideoCodec = caption(page, "lblVideoCodec");
    lblVideoBitrate = caption(page, "lblVideoBitrate");
    lblVideoFPS = caption(page, "lblVideoFPS");
    lblVideoAspect = caption(page, "lblVideoAspect");
    lblGOPSize = caption(page, "lblGOPSize");
    lblVideoStream = caption(page, "lblVideoStream");
    form->addRow(lblVideoCodec, cbVideoCodec);
    form->addRow(lblVideoBitrate, bitrateRow);
    form->addRow(lblVideoFPS, cbVideoFPS);
    form->addRow(lblVideoAspect, cbVideoAspect);
    form->addRow(lblGOPSize, cbGOPSize);
    form->addRow(lblVideoStream, cbVideoStream);
    // The empty label puts the check box in the field column, in line with the lists above.
    form->addRow(QString(), chVideo2Pass);
    return page;
}

// Column 0 holds the caption or check box, column 1 the control and column 2 the slider's value;
// controls without a value span columns 1 and 2. The last widget of each row advances row, so a
// new control has to keep row++ in its final addWidget.
QWidget *TVideoPanel::createVideoFiltersPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsVideoFilters"));
    auto *grid = new QGridLayout(page);
    int row = 0;
    cbInterlacing = comboBox(page, {EnglishAutoText, QStringLiteral("Deinterlace"), QStringLiteral("Keep original")});
    lblInterlacing = caption(page, "lblInterlacing");
    grid->addWidget(lblInterlacing, row, 0);
    grid->addWidget(cbInterlacing, row++, 1, 1, 2);

    chConvertColors = new QCheckBox(page);
    cbConvertColors = comboBox(page, {QStringLiteral("grayscale"), QStringLiteral("sepia")});
    grid->addWidget(chConvertColors, row, 0);
    grid->addWidget(cbConvertColors, row++, 1, 1, 2);

    chBrightness = new QCheckBox(page);
    // Slider positions are tenths: -20 to 20 is shown as -2 to 2, and the saturation range of 1 to
    // 30 below as 0.1 to 3.
    tbBrightness = trackBar(page, -20, 20);
    lblBrightnessValue = new QLabel(page);
    // The minimum width keeps column 2 from growing and shrinking with the text, for example
    // between 0 and -1.5, which would make the sliders change length while being dragged.
    lblBrightnessValue->setMinimumWidth(30);
    grid->addWidget(chBrightness, row, 0);
    grid->addWidget(tbBrightness, row, 1);
    grid->addWidget(lblBrightnessValue, row++, 2);

    chSaturation = new QCheckBox(page);
    tbSaturation = trackBar(page, 1, 30);
    lblSaturationValue = new QLabel(page);
    grid->addWidget(chSaturation, row, 0);
    grid->addWidget(tbSaturation, row, 1);
    grid->addWidget(lblSaturationValue, row++, 2);

    chRotate = new QCheckBox(page);
    cbRotate = comboBox(page, RotateItems(), true);
    grid->addWidget(chRotate, row, 0);
    grid->addWidget(cbRotate, row++, 1, 1, 2);

    auto *flips = new QHBoxLayout;
    chFlipHorizontal = new QCheckBox(page);
    chFlipVertical = new QCheckBox(page);
    chNegative = new QCheckBox(page);
    flips->addWidget(chFlipHorizontal);
    flips->addWidget(chFlipVertical);
    flips->addWidget(chNegative);
    grid->addLayout(flips, row++, 0, 1, 3);

    auto *crop = new QGridLayout;
    udCropTop = upDown(page, 0, MaxCropPixels, 8);
    udCropBottom = upDown(page, 0, MaxCropPixels, 8);
    udCropLeft = upDown(page, 0, MaxCropPixels, 8);
    udCropRight = upDown(page, 0, MaxCropPixels, 8);
    lblCropping = caption(page, "lblCropping");
    grid->addWidget(lblCropping, row++, 0, 1, 3);
    // The three arrays run in parallel, so their order must agree: top, bottom, left, right. The
    // first holds the addresses of the label members, which lets the loop fill them.
    QLabel **const cropLabels[]{&lblCropTop, &lblCropBottom, &lblCropLeft, &lblCropRight};
    QSpinBox *const cropEdits[]{udCropTop, udCropBottom, udCropLeft, udCropRight};
    const char *const cropNames[]{"lblCropTop", "lblCropBottom", "lblCropLeft", "lblCropRight"};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = *cropLabels[i] = caption(page, cropNames[i]);
        label->setBuddy(cropEdits[i]);
        // Two label and field pairs go on each line: i = 3 (right) gives row 1, with the label in
        // column 2 and the field in column 3.
        crop->addWidget(label, i / 2, (i % 2) * 2);
        crop->addWidget(cropEdits[i], i / 2, (i % 2) * 2 + 1);
    }
    grid->addLayout(crop, row++, 0, 1, 3);

    // Only the two fixed items are made here; SetResolutionItems adds the list entries behind
    // them.
    cbResolution = comboBox(page, {EnglishAutoText, QStringLiteral("Custom")});
    lblResolution = caption(page, "lblResolution");
    grid->addWidget(lblResolution, row, 0);
    grid->addWidget(cbResolution, row++, 1, 1, 2);
    auto *size = new QHBoxLayout;
    udResWidth = upDown(page, MinResolutionSide, MaxResolutionSide, 2);
    udResHeight = upDown(page, MinResolutionSide, MaxResolutionSide, 2);
    size->addWidget(udResWidth);
    lblResX = new QLabel(QStringLiteral("x"), page);
    size->addWidget(lblResX);
    size->addWidget(udResHeight);
    grid->addLayout(size, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return page;
}

// Values are taken as they stand, without checking typed texts. Slider values are stored as raw
// positions, so a brightness shown as 1.5 is stored as 15. A field added here needs its
// counterpart in writeVideoSettings.
void TVideoPanel::readVideoSettings(TEncoderSettings &s) const
{
    s.VideoCodec = cbVideoCodec->currentIndex();
    s.VideoBitrate = cbVideoBitrate->currentText();
    s.VideoFPS = cbVideoFPS->currentText();
    s.VideoAspect = cbVideoAspect->currentText();
    s.Video2Pass = chVideo2Pass->isChecked();
    s.VideoStream = cbVideoStream->currentIndex();
    s.GOPSize = cbGOPSize->currentText();

    s.Interlacing = cbInterlacing->currentIndex();
    s.ConvertColors = chConvertColors->isChecked();
    s.ColorConversion = cbConvertColors->currentIndex();
    s.Brightness = chBrightness->isChecked();
    s.BrightnessPos = tbBrightness->value();
    s.Saturation = chSaturation->isChecked();
    s.SaturationPos = tbSaturation->value();
    s.FlipHorizontal = chFlipHorizontal->isChecked();
    s.FlipVertical = chFlipVertical->isChecked();
    s.Negative = chNegative->isChecked();
    s.Rotate = chRotate->isChecked();
    s.RotateAngle = cbRotate->currentText();
    s.CropTop = udCropTop->value();
    s.CropBottom = udCropBottom->value();
    s.CropLeft = udCropLeft->value();
    s.CropRight = udCropRight->value();
    s.Resolution = cbResolution->currentIndex();
    // The text is stored beside the index because an index loses its meaning once the resolution
    // list is reloaded. For the fixed items it stays empty, as their positions do not change.
    s.ResolutionEntry = s.Resolution >= rcFirstListEntry ? cbResolution->currentText() : QString();
    s.ResWidth = udResWidth->value();
    s.ResHeight = udResHeight->value();
}

// Sliders and spin boxes limit a value to their range, so a BrightnessPos of 35 ends up as 20. The
// stream is set by index and therefore refers to the stream list loaded at that moment.
void TVideoPanel::writeVideoSettings(const TEncoderSettings &s)
{
    setComboIndex(cbVideoCodec, s.VideoCodec);
    setComboText(cbVideoBitrate, s.VideoBitrate);
    setComboText(cbVideoFPS, s.VideoFPS);
    setComboText(cbVideoAspect, s.VideoAspect);
    chVideo2Pass->setChecked(s.Video2Pass);
    setComboIndex(cbVideoStream, s.VideoStream);
    setComboText(cbGOPSize, s.GOPSize);

    setComboIndex(cbInterlacing, s.Interlacing);
    chConvertColors->setChecked(s.ConvertColors);
    setComboIndex(cbConvertColors, s.ColorConversion);
    chBrightness->setChecked(s.Brightness);
    tbBrightness->setValue(s.BrightnessPos);
    chSaturation->setChecked(s.Saturation);
    tbSaturation->setValue(s.SaturationPos);
    chFlipHorizontal->setChecked(s.FlipHorizontal);
    chFlipVertical->setChecked(s.FlipVertical);
    chNegative->setChecked(s.Negative);
    chRotate->setChecked(s.Rotate);
    setComboText(cbRotate, s.RotateAngle);
    udCropTop->setValue(s.CropTop);
    udCropBottom->setValue(s.CropBottom);
    udCropLeft->setValue(s.CropLeft);
    udCropRight->setValue(s.CropRight);
    // A list entry is found by its text: the list may have changed since the settings were taken.
    const int entry = cbResolution->findText(s.ResolutionEntry);
    // With entries from index 2 on, a stored index 5 whose text now stands at 3 selects 3. If the
    // text is gone, findText gives -1 and the choice falls back to rcSource. A match among the
    // fixed items is refused too, so an entry cannot turn into Custom. Stored fixed items are used
    // by index.
    setComboIndex(cbResolution, s.Resolution >= rcFirstListEntry && entry >= rcFirstListEntry ? entry
                                : s.Resolution >= rcFirstListEntry                            ? rcSource
                                                                                              : s.Resolution);
    udResWidth->setValue(s.ResWidth);
    udResHeight->setValue(s.ResHeight);
}

// The codec list is not touched here, so the codec can still be changed while the options that
// depend on it are disabled.
void TVideoPanel::enableVideoControls(const TEncoderControlStates &states)
{
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // different widget classes.
    for (QWidget *control : {static_cast<QWidget *>(cbVideoBitrate), static_cast<QWidget *>(cbVideoFPS),
                             static_cast<QWidget *>(cbVideoAspect), static_cast<QWidget *>(cbGOPSize),
                             static_cast<QWidget *>(chVideo2Pass), static_cast<QWidget *>(lblVideoKbps)})
        control->setEnabled(states.VideoOptions);
    cbVideoStream->setEnabled(states.VideoStream);
    for (QWidget *control : {static_cast<QWidget *>(cbInterlacing), static_cast<QWidget *>(chConvertColors),
                             static_cast<QWidget *>(chBrightness), static_cast<QWidget *>(chSaturation),
                             static_cast<QWidget *>(chFlipHorizontal), static_cast<QWidget *>(chFlipVertical),
                             static_cast<QWidget *>(chNegative), static_cast<QWidget *>(chRotate),
                             static_cast<QWidget *>(cbResolution), static_cast<QWidget *>(udCropTop),
                             static_cast<QWidget *>(udCropBottom), static_cast<QWidget *>(udCropLeft),
                             static_cast<QWidget *>(udCropRight)})
        control->setEnabled(states.Filters);
    // The size fields have a state of their own, because they matter only for a custom size and
    // not whenever filters are possible.
    for (QWidget *control : {static_cast<QWidget *>(udResWidth), static_cast<QWidget *>(udResHeight),
                             static_cast<QWidget *>(lblResX)})
        control->setEnabled(states.CustomSize);
    cbConvertColors->setEnabled(states.ConvertColors);
    tbBrightness->setEnabled(states.Brightness);
    lblBrightnessValue->setEnabled(states.Brightness);
    // The value labels get their text here, so this method has to run after a slider moves, or the
    // old number stays visible.
    lblBrightnessValue->setText(TrackBarValueText(tbBrightness->value()));
    tbSaturation->setEnabled(states.Saturation);
    lblSaturationValue->setEnabled(states.Saturation);
    lblSaturationValue->setText(TrackBarValueText(tbSaturation->value()));
    cbRotate->setEnabled(states.Rotate);
}

// These lists have the plain Auto text as item 0. The stream list is left out because its first
// item carries an addition, which setVideoTexts writes.
void TVideoPanel::setVideoAutoItems(const QString &autoText)
{
    for (QComboBox *box : {cbVideoBitrate, cbVideoFPS, cbVideoAspect, cbGOPSize, cbInterlacing, cbResolution})
        setAutoItem(box, autoText);
}

void TVideoPanel::setVideoTexts(const TMainModuleStrings &t)
{
    fpVideo->SetCaption(t.cpVideo);
    pcVideo->setTabText(0, t.VideoBasicSettings);
    pcVideo->setTabText(1, t.VideoFilters);
    const std::pair<QLabel *, QString> labels[]{
        {lblVideoCodec, t.lblVideoCodec},       {lblVideoBitrate, t.lblVideoBitrate},
        {lblVideoFPS, t.lblVideoFPS},           {lblVideoAspect, t.lblVideoAspect},
        {lblGOPSize, t.lblGOPSize},             {lblVideoStream, t.lblVideoStream},
        {lblInterlacing, t.gbInterlacing},      {lblCropping, t.gbCropping},
        {lblCropTop, t.edCropTop},              {lblCropBottom, t.edCropBottom},
        {lblCropLeft, t.edCropLeft},            {lblCropRight, t.edCropRight},
        {lblResolution, t.gbResolution},
    };
    for (const auto &[label, text] : labels)
        SetLabelCaption(*label, text);
    const std::pair<QAbstractButton *, QString> buttons[]{
        {chVideo2Pass, t.chVideo2Pass},         {chConvertColors, t.chConvertColors},
        {chBrightness, t.chBrightness},         {chSaturation, t.chSaturation},
        {chFlipHorizontal, t.chFlipHorizontal}, {chFlipVertical, t.chFlipVertical},
        {chNegative, t.chNegative},             {chRotate, t.chRotate},
    };
    for (const auto &[button, text] : buttons)
        SetButtonCaption(*button, text);
    udResWidth->setToolTip(t.edResWidth);
    udResHeight->setToolTip(t.edResHeight);

    // Counting from the end leaves the codec names in front alone: with three items, 3 - 2 = 1 is
    // the copy entry.
    setItemTexts(cbVideoCodec, cbVideoCodec->count() - 2, {t.VideoCodec_Copy, t.VideoCodec_DontCopy});
    setItemTexts(cbInterlacing, 0, {t.Auto, t.cbInterlacing_Deinterlace, t.cbInterlacing_KeepOriginal});
    // Only items 0 and 1 are translated; the entries after them come from the resolution list and
    // keep their text.
    setItemTexts(cbResolution, 0, {t.Auto, t.Custom});
    // The index is -1 when nothing is selected, as in an empty list, and then there may be no item
    // 0 to rename.
    if (cbVideoStream->currentIndex() >= 0)
        setItemTexts(cbVideoStream, 0, {t.Auto + u' ' + t.FirstVideoStream});
    // The kind passed along fits what each list can hold: whole numbers for bit rate and GOP size,
    // decimals such as 23.976 for the frame rate, and free text for the aspect, which mixes forms
    // like 16:9 and 1.85.
    for (QComboBox *box : {cbVideoBitrate, cbGOPSize})
        setAutoItemKeepingTyped(box, t.Auto, tvInteger);
    setAutoItemKeepingTyped(cbVideoFPS, t.Auto, tvDecimal);
    setAutoItemKeepingTyped(cbVideoAspect, t.Auto, tvAnyText);
}

// The text is taken at the moment of the call, so this has to run again after the codec or the
// language changes.
void TVideoPanel::updateVideoCaption()
{
    fpVideo->SetRightCaption(cbVideoCodec->currentText());
}

void TVideoPanel::SetVideoPagesOwnLook(bool ownLook)
{
    m_videoPagesOwnLook = ownLook;
    // Applies the new look to the current tab at once instead of at the next change of page.
    pcVideoActiveChange();
}

void TVideoPanel::pcVideoActiveChange()
{
    if (!m_videoPagesOwnLook) {
        // An empty style sheet removes the earlier rule and hands the drawing of the tabs back to
        // the style.
        pcVideo->tabBar()->setStyleSheet(QString());
        return;
    }
    const TColor color = pcVideo->currentIndex() == 0 ? VideoBasicTabColor : VideoFiltersTabColor;
    // The designed colours are light: the text stays readable under any palette.
    const QColor text = TColorToQColor(ReadableTextColor(color, clWindowText));
    // The rule covers just the selected tab, so it has to be set again for each page; the other
    // tab keeps the normal look.
    pcVideo->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background-color: %1; color: %2; }")
                                         .arg(TColorToQColor(color).name(), text.name()));
}

void TVideoPanel::UpdateCbVideoStream(const TVideoFileInfo &info, const TMainModuleStrings &texts)
{
    // Marks the refill as a change made by the program. The rollback restores the former value on
    // every way out, so an update running inside another does not clear the outer one's mark.
    const QScopedValueRollback updating(UpdatingControls, true);
    setItems(cbVideoStream, VideoStreamItems(info, texts));
}

// The former choice is dropped. A caller that wants to keep it reads the settings before and
// writes them afterwards, and writeVideoSettings then finds the entry by its text.
void TVideoPanel::SetResolutionItems(const QString &autoText, const QString &customText, const QStringList &entries)
{
    const QScopedValueRollback updating(UpdatingControls, true);
    cbResolution->clear();
    // The order has to agree with the rc constants: entries start at index 2, where
    // rcFirstListEntry must point.
    cbResolution->addItems(QStringList{autoText, customText} + entries);
    cbResolution->setCurrentIndex(rcSource);
}
