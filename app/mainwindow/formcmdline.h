#pragma once

#include "app/conversion/previews.h"
#include "app/settings/encodersettings.h"
#include "base/tdatetime.h"

#include <QString>
#include <QWidget>

class QAction;
class QPlainTextEdit;

// The command-line window: the FFmpeg command lines a conversion of the selected row would run.
// It lives from the start of the program to its end in FormCmdLine and only hides when closed.

// "output_file.ogv" with the prefix and suffix of the settings applied, trimmed.
[[nodiscard]] QString CmdLineExampleName(const TEncoderSettings &settings, TDateTime now = NowDateTime());

// The arguments of ep's command lines as the user reads them: one line per pass (two with two-pass
// video), the output shown as the quoted example name, and a line break before the "-vn" of a
// conversion without video. Rendered from the argument lists, so file names stay exactly as they
// are. When a setting is not a valid number (no argument list), the lines' texts are shown with the
// failing group as "ERROR".
[[nodiscard]] QString CmdLineViewerText(const TEncodingParams &ep, const QString &exampleName);

class TFormCmdLine : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCmdLine(QWidget *parent = nullptr);

    // Refreshes the window for the source's row (or for no row) and shows it: the quoted ffmpeg path,
    // then CmdLineViewerText with the example name of the settings. The file is read while events
    // run: a refresh asked for meanwhile wins, and the older one then changes nothing.
    void ShowCmdLines(const TSelectedRowSource &source);
    // The memo gets exactly three lines: ffmpeg, params and fOut.
    void SetMemoText(const QString &ffmpeg, const QString &params, const QString &fOut);
    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the palette in use: the designed light yellow under a light palette,
    // the palette's own text colours under a dark one.
    void SetStyleColors(const QString &styleName);
    void actEscExecute();

    [[nodiscard]] QPlainTextEdit *Memo() const { return me; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *me = nullptr;
    QAction *actEsc = nullptr;
    bool m_placed = false;
    quint64 m_refreshes = 0;
};

extern TFormCmdLine *FormCmdLine;
