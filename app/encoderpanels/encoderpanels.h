#pragma once

#include "app/encoderpanels/additionalpanel.h"
#include "app/encoderpanels/audiopanel.h"
#include "app/encoderpanels/outputpanel.h"
#include "app/encoderpanels/panelcontrols.h"
#include "app/encoderpanels/videopanel.h"
#include "app/settings/encodersettings.h"
#include "core/appstrings.h"
#include "core/stylecolors.h"
#include "core/types.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

// The settings column of the main window: the flip panels of video (basic settings and filters),
// audio, additional settings and output, with their controls. The controls hold the settings while
// the program runs; Settings and SetSettings move them to and from the plain value.
// Each panel is a unit of its own; this class builds them into one scrolling column, takes their
// controls as its own (the main window names them so: pnSettings->cbOutDir) and wires what spans
// the panels: the settings value, the enabled states, the texts and the right captions.
class TEncoderPanels : public QWidget, public TVideoPanel, public TAudioPanel, public TAdditionalPanel, public TOutputPanel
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
    // The audio and video panels' right captions name their codecs.
    void UpdatePanelsRightCaptions();
    // Every caption, hint and translatable item from texts. Selections stay; a typed number stays,
    // any other typed text becomes the Auto text (see TypedValueAfterLanguageChange).
    void SetLang(const TMainModuleStrings &texts);
    // The colours of the style's set that the panels' own controls take (the audio quality list).
    void SetStyleColors(const QString &styleName, const TStyleColors &colors);
    // What the info buttons open: the data-folder file "audio_bitrates.txt", and ffmpeg's long help
    // (ffmpeg found at each click, its help written into helpCacheDir when ffmpeg has none beside it).
    void SetInfoFiles(const QString &audioBitratesTxt, const std::function<QString()> &ffmpegPath,
                      const QString &helpCacheDir);

    QScrollArea *sboxNav = nullptr; // the scrolling column of the panels
    QVBoxLayout *m_column = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    TVyNxFlipPanel *addPanel(const QString &name);
    void fitColumnWidth();
    void wireInitControls();
};
