#pragma once

#include "core/toolversions.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class TQmHTMLText2;

// The values that fill the about text's placeholders.
struct TAboutValues
{
    QString AppName;
    QString AppVersion;
    QString AppDate;
    QString AppLicense;
    QString FFmpegVersion;
    QString MediaInfoVersion;
};

// This build's values: the product name, the version with the build's bitness, the build date, the
// licence word, and the tool versions found (the versions the program was made for where a tool is
// missing or does not tell; "…" while the tools have not been asked yet).
[[nodiscard]] TAboutValues AboutValues(const std::optional<TToolVersions> &versions);

// The design text with the first occurrence of each placeholder ("%APP_NAME%", "%APP_VERSION%",
// "%APP_DATE%", "%APP_LICENSE%", "%FFMPEG_VERSION%", "%MEDIAINFO_VERSION%", letters in any case)
// filled, in that order.
[[nodiscard]] QString FillAboutText(const QString &design, const TAboutValues &values);

// The about box: one marked-up label on a dark frame with four light bands (the program, FFmpeg,
// the MediaInfo library, the libraries this build uses), which keeps its own colours under every
// visual style. The tool versions are asked of the tools in use right after the box shows, and again
// each time it shows after being hidden; never while it is being made, so no event is handled
// before FormAbout holds it. It lives from its first showing to the end of the program in FormAbout
// and only hides when closed.
class TFormAbout : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    // Applies the texts of the loaded language and fills the label's text again.
    void SetLang();
    // The about box keeps its own colours under every style.
    void SetStyleColors(const QString &styleName);
    // Fills the placeholders of the design text into the label, from the design each time.
    void UpdateHtmlText();

    void actCloseExecute();

    [[nodiscard]] TQmHTMLText2 *Label() const { return htt; }
    [[nodiscard]] QString DesignText() const { return httText; }

    // How the tool versions are read; tests install their own before a box is made.
    static std::function<TToolVersions()> ToolVersionsReader;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();
    void readToolVersions();

    TQmHTMLText2 *htt = nullptr;
    QString httText;
    QAction *actClose = nullptr;
    QAction *actEsc = nullptr;
    std::optional<TToolVersions> m_versions;
    bool m_versionsFresh = false; // read since the box last showed
    bool m_readingVersions = false; // a read runs (the ffmpeg run handles events meanwhile)
};

extern TFormAbout *FormAbout;
