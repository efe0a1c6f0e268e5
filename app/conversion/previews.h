#pragma once

#include "app/settings/encodersettings.h"
#include "core/types.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QToolButton;
class QWidget;
class TFileFactsStore;
class TGridModel;
class TNextGrid;

// The paths the command-line window shows for what it does not know.
inline const QString InputFilePlaceholder = QStringLiteral("<input_file>");
inline const QString OutputFilePlaceholder = QStringLiteral("<output_file>");

// The two previews of the selected file: the filter preview plays it in ffplay (a console child of
// the program), the encoding preview runs a small shell script that pipes ffmpeg's Ogg output into
// ffplay, outside the program.

// The percentages of the "Start from N%" items: 0, 10, ..., 90.
inline constexpr int StartFromItemCount = 10;
inline constexpr int StartFromItemStep = 10;

// Where a preview starts: a percentage of the file's duration, used only when FromPercent is set
// (the "Start from N%" items set it, the plain buttons and a conversion run clear it).
struct TPreviewStart
{
    int Percent = 0;
    bool FromPercent = false;
};

// The percentage of an item's tag: values below 0 or above 100 give 0.
[[nodiscard]] int StartPercentFromTag(int tag);
// "Start from 30%" in the loaded language.
[[nodiscard]] QString StartFromPercentCaption(int percent);

// The chapter range of a chapter row (start and end in ms); none for a file row or an invalid row.
[[nodiscard]] std::optional<TMediaChapter> RowChapter(const TGridModel &model, int row);

// The selected row and what its command lines are built from (the previews and the command-line
// window read it).
struct TSelectedRowSource
{
    explicit TSelectedRowSource(const TEncoderSettings &settings) : Settings(settings) {}

    const TEncoderSettings &Settings;
    QString FileName;                     // the row's full file name; empty without a row
    std::optional<TMediaChapter> Chapter; // the row's chapter, for a chapter row
    QString FFmpeg;
    QString FFplay;
    TFileFactsStore *Facts = nullptr; // the list's kept facts; null: the file is read
    QStringList *Messages = nullptr;  // receives the messages of settings that are not valid
};

// The common start of both previews: the file's facts (kept ones, or read with ffmpeg) into inputFileInfo, sets the
// start offset from the percentage (0 without the flag) and builds the command lines. A chapter row
// keeps its chapter range; a start from a percentage is not limited by the range settings.
[[nodiscard]] TEncodingParams PreparePreview(const TSelectedRowSource &source, const TPreviewStart &start,
                                             TVideoFileInfo &inputFileInfo);
// The record of the command-line window: "<input_file>" and "<output_file>" for the paths; with a
// row, its file (whose facts go into inputFileInfo) and its chapter range.
[[nodiscard]] TEncodingParams CmdLineParams(const TSelectedRowSource &source, TVideoFileInfo &inputFileInfo);

// Asks the running console child to quit ("q" on its standard input), then ends it when it is still
// registered. Failures are ignored.
void ClosePreview();

// Plays the filter preview: ffplay with ep's ffplay arguments through the console runner, its output
// in output. Returns when ffplay ends, with its exit code; raises EOSError when it cannot start.
int RunFilterPreview(const TEncodingParams &ep, QStringList &output);

// The preview script: "#!/bin/sh", then ffmpeg writing Ogg video to its standard output piped into
// ffplay, every word quoted for the shell; a final line break. Empty when the settings hold a value
// that is not a valid number (no command line was built).
[[nodiscard]] QString PreviewScriptText(const TEncodingParams &ep);
// Writes the script (UTF-8, mode 0755) in place of an older one and starts it with /bin/sh, detached,
// its standard channels on the null device. False, writing nothing, when the script is empty; raises
// EFCreateError when it cannot be written and EOSError, writing nothing, when ffmpeg or ffplay is not
// an executable file or the shell cannot be started.
bool StartEncodingPreview(const QString &scriptFile, const TEncodingParams &ep);

// The preview actions of the main window, their two tool buttons with the "Start from N%" items, and
// the start state they share. The actions are enabled while the grid has rows.
class TPreviewActions : public QObject
{
    Q_OBJECT
public:
    // What the previews read from the window at the moment they start.
    struct THost
    {
        std::function<TEncoderSettings()> Settings;
        std::function<QString()> FFmpeg;
        std::function<QString()> FFplay;
        // The path of the encoding preview's script (GetPreviewBatFileName).
        std::function<QString()> ScriptFile;
    };

    TPreviewActions(QWidget *window, TNextGrid &grid, THost host);

    [[nodiscard]] QAction *PreviewFiltersAction() const { return actPreview_Filters; }
    [[nodiscard]] QAction *PreviewEncodingAction() const { return actPreview_Encoding; }
    [[nodiscard]] QToolButton *PreviewFiltersButton() const { return btnPreview_Filters; }
    [[nodiscard]] QToolButton *PreviewEncodingButton() const { return btnPreview_Encoding; }
    [[nodiscard]] const TPreviewStart &Start() const { return m_start; }
    // Forgets a start from a percentage (a conversion run and the command-line window do).
    void ForgetStart() { m_start = {}; }

    // The plain buttons: a preview from the start of the file (or of its range).
    void btnPreview_FiltersClick();
    void btnPreview_EncodingClick();
    // The "Start from N%" items; tag is the item's percentage.
    void StartFromPercent_Filters(int tag);
    void StartFromPercent_Encoding(int tag);
    void actPreview_FiltersExecute();
    void actPreview_EncodingExecute();
    // The item captions in the loaded language.
    void SetLang();
    // The actions' and buttons' pictures from the main window's image list (TMainImage order).
    void SetImages(const QList<QPixmap> &images);

private:
    [[nodiscard]] QToolButton *createButton(QAction *action, const QString &itemPrefix,
                                            void (TPreviewActions::*onItem)(int), void (TPreviewActions::*onClick)());
    void updateEnabled();
    // The common start of both previews; false when the grid has no rows. The messages of settings
    // that are not valid go to messages.
    [[nodiscard]] bool prepare(TEncodingParams &ep, QStringList *messages = nullptr);

    QWidget *m_window;
    TNextGrid &m_grid;
    THost m_host;
    TPreviewStart m_start;
    TVideoFileInfo m_inputFileInfo;
    QAction *actPreview_Filters = nullptr;
    QAction *actPreview_Encoding = nullptr;
    QToolButton *btnPreview_Filters = nullptr;
    QToolButton *btnPreview_Encoding = nullptr;
};
