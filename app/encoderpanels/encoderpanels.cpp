#include "app/encoderpanels/encoderpanels.h"

#include "app/shared/programstate.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "core/appstrings.h"

#include <QCheckBox>
#include <QEvent>
#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TEncoderPanels::TEncoderPanels(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnSettings"));
    // The panels keep their full heights and the column scrolls: a window lower than the column
    // would otherwise squeeze the panels and hide their lower controls.
    sboxNav = new QScrollArea(this);
    sboxNav->setObjectName(QStringLiteral("sboxNav"));
    sboxNav->setFrameShape(QFrame::NoFrame);
    sboxNav->setWidgetResizable(true);
    sboxNav->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(sboxNav);
    // The column grows and shrinks with its flip panels: only what moved is repainted.
    content->setAttribute(Qt::WA_StaticContents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(sboxNav);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);

    createVideoPanel(*addPanel(QStringLiteral("fpVideo")));
    createAudioPanel(*addPanel(QStringLiteral("fpAudio")));
    createAdditionalPanel(*addPanel(QStringLiteral("fpAdditional")));
    createOutputPanel(*addPanel(QStringLiteral("fpOutput")));
    SetDefaultParams(EnglishAutoText);
    SetLang(CurrentAppStrings().Main);
    m_column->addStretch(1);
    // The page control's own hint holds the taller page with the tab bar and the frame.
    pcVideo->setMinimumHeight(pcVideo->sizeHint().height());
    for (TVyNxFlipPanel *panel : {fpVideo, fpAudio, fpAdditional, fpOutput})
        FitFlipPanel(panel);
    // The additional settings start folded away, until the settings file says otherwise.
    fpAdditional->SetExpanded(false);
    sboxNav->setWidget(content);
    fitColumnWidth();

    wireInitControls();
    m_audioQualityLook = AudioQualityLookFor(palette());
}

// The scroll bar takes its room beside the panels, never from them. The column's splitter sets the
// width beyond that.
void TEncoderPanels::fitColumnWidth()
{
    QWidget *content = sboxNav->widget();
    if (!content)
        return;
    // Changed captions reach the column's measure now, innermost layouts first: each passes its new
    // size on to the one around it only when it is activated.
    QList<std::pair<int, QLayout *>> layouts;
    for (QWidget *widget : content->findChildren<QWidget *>()) {
        int depth = 0;
        for (const QWidget *up = widget; up != content; up = up->parentWidget())
            ++depth;
        if (widget->layout())
            layouts.append({depth, widget->layout()});
    }
    std::stable_sort(layouts.begin(), layouts.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[depth, layout] : std::as_const(layouts))
        layout->activate();
    content->layout()->activate();
    sboxNav->setMinimumWidth(content->minimumSizeHint().width() + sboxNav->verticalScrollBar()->sizeHint().width());
}

void TEncoderPanels::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Under the system look the list follows the palette; a visual style sets its look itself.
    const bool paletteChange = event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
    if (paletteChange && m_audioQualityLook.WindowsStyle)
        SetAudioQualityLook(AudioQualityLookFor(palette()));
}

TVyNxFlipPanel *TEncoderPanels::addPanel(const QString &name)
{
    auto *panel = new TVyNxFlipPanel(this);
    panel->setObjectName(name);
    SetDesignedFlipPanelHeader(*panel);
    auto *body = new QVBoxLayout(panel);
    body->setSpacing(4);
    m_column->addWidget(panel);
    return panel;
}

void TEncoderPanels::InsertPanel(int index, QWidget *panel)
{
    m_column->insertWidget(index, panel);
}

// Every control whose state decides others recomputes the enabled states.
void TEncoderPanels::wireInitControls()
{
    const auto init = [this] {
        if (!UpdatingControls)
            InitControls();
    };
    for (QComboBox *box : {static_cast<QComboBox *>(cbVideoCodec), static_cast<QComboBox *>(cbAudioCodec),
                           static_cast<QComboBox *>(cbResolution), static_cast<QComboBox *>(cbOutDirMode)})
        connect(box, &QComboBox::currentIndexChanged, this, init);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(chVideo2Pass), static_cast<QAbstractButton *>(chBrightness),
                                    static_cast<QAbstractButton *>(chSaturation), static_cast<QAbstractButton *>(chConvertColors),
                                    static_cast<QAbstractButton *>(chRotate), static_cast<QAbstractButton *>(rbAudioBitrate),
                                    static_cast<QAbstractButton *>(rbAudioQuality), static_cast<QAbstractButton *>(chTimeStart),
                                    static_cast<QAbstractButton *>(chTimeEnd)})
        connect(button, &QAbstractButton::toggled, this, init);
    connect(tbBrightness, &QSlider::valueChanged, this, init);
    connect(tbSaturation, &QSlider::valueChanged, this, init);
}

TEncoderSettings TEncoderPanels::Settings() const
{
    TEncoderSettings s;
    readVideoSettings(s);
    readAudioSettings(s);
    readAdditionalSettings(s);
    readOutputSettings(s);
    return s;
}

void TEncoderPanels::SetSettings(const TEncoderSettings &s)
{
    {
        const QScopedValueRollback updating(UpdatingControls, true);
        writeVideoSettings(s);
        writeAudioSettings(s);
        writeAdditionalSettings(s);
        writeOutputSettings(s);
    }
    tbAudioVolumeChange();
    InitControls();
}

void TEncoderPanels::SetDefaultParams(const QString &autoText)
{
    setVideoAutoItems(autoText);
    setAudioAutoItems(autoText);
    SetSettings(DefaultEncoderSettings(autoText, Settings()));
}

void TEncoderPanels::InitControls()
{
    const QScopedValueRollback updating(UpdatingControls, true);
    const TEncoderControlStates states = EncoderControlStates(Settings());
    enableVideoControls(states);
    enableAudioControls(states);
    enableAdditionalControls(states);
    enableOutputControls(states);
    UpdatePanelsRightCaptions();
    UpdateOutputPanelRightCaption();
}

void TEncoderPanels::SetStyleColors(const QString &styleName, const TStyleColors &colors)
{
    SetAudioQualityLook(AudioQualityLookFor(styleName, colors, palette()));
}

void TEncoderPanels::UpdatePanelsRightCaptions()
{
    updateAudioCaption();
    updateVideoCaption();
}

void TEncoderPanels::SetInfoFiles(const QString &audioBitratesTxt, const std::function<QString()> &ffmpegPath,
                                  const QString &helpCacheDir)
{
    m_audioBitratesTxt = audioBitratesTxt;
    m_ffmpegPath = ffmpegPath;
    m_helpCacheDir = helpCacheDir;
}

void TEncoderPanels::SetLang(const TMainModuleStrings &t)
{
    const QScopedValueRollback updating(UpdatingControls, true);
    setVideoTexts(t);
    setAudioTexts(t);
    setAdditionalTexts(t);
    setOutputTexts(t);
    UpdatePanelsRightCaptions();
    UpdateOutputPanelRightCaption();
    // Longer captions need a wider column.
    fitColumnWidth();
}
