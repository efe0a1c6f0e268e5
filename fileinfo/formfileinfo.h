#pragma once

#include "base/tcolor.h"
#include "core/types.h"
#include "fileinfo/fileinfotexts.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class TFFProbe;
class TMediaInfo;
class TJsonEditor;
class THeaderPanel;
class TNextGrid;
class TVyHexEditorEx;
class TVypDoubleLabel;
class TVypLinkLabel;
class TVypPngButton;
struct TFileChecksums;
struct TStyleColors;
template<typename Result>
class TLatestJob;

// The hex page shows this many bytes from the file's start.
inline constexpr qint64 HexViewBytes = 10240;

// The file information window: the general facts, one video and one audio stream, the banner's
// stream lines, the MediaInfo report (HTML, text, JSON), the ffprobe report as a tree, the first
// bytes in hex, and CRC32 and MD5. It lives from the start of the program to its end in
// FormFileInfo and only hides when closed.
//
// An update runs tools that pump events, so a newer request (another row, another stream) can
// arrive while one runs. The newest request wins: an older update stops at its next step, and
// every part the window shows belongs to the file named at the top. Each step is guarded: a part
// that cannot be read stays empty, the others are filled, and the reason shows at the bottom of
// the window and goes to standard error. The MediaInfo reports and the checksums are read beside the
// user-interface thread and fill their pages and labels when done.
class TFormFileInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormFileInfo(QWidget *parent = nullptr);
    ~TFormFileInfo() override;

    // Shows the file Info names with its audio and video stream of these 1-based numbers (a
    // negative number counts as 1, 0 shows none). Info is copied: the caller's record may go.
    void UpdateList(const TVideoFileInfo &Info, int AudioStreamNo, int VideoStreamNo);
    // For a caller that reads the facts itself first (a read that pumps events): take a request
    // before the read and pass it on; UpdateList then does nothing when a newer request came
    // meanwhile, so an older selection never replaces a newer one.
    [[nodiscard]] quint64 NewRequest() { return ++m_request; }
    void UpdateList(const TVideoFileInfo &Info, int AudioStreamNo, int VideoStreamNo, quint64 request);
    // Empties every value the window shows and forgets the file.
    void ClearAll();
    // Rebuilds the ffprobe tree (null: empty).
    void FillDetailList(const TFFProbe *FFProbe);
    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the look of the visual style: its colour set on the header panels, the stream grid
    // (whose border the ffprobe tree copies), the link labels and the data-stream caption; the
    // stand-out colours of the codec, language and bits-per-pixel values and the codec boxes; the
    // hex view's and the JSON page's colours. The buttons keep their designed look.
    void SetStyleColors(const QString &styleName);
    // Section "FileInfo" of the settings file: size and chosen pages.
    void SaveSettingsToIni();
    void LoadSettingsFromIni();
    // The text report of what the window shows (reads the file's banner again); lines end with
    // CR LF. Reads nothing while no file is shown.
    [[nodiscard]] QString GetInfoAsText();
    void actCopyToClipboardExecute();
    // Asks for a file (SaveChooser) and writes the report there as UTF-8 with a byte-order mark;
    // raises EFCreateError when the write fails, and the old file then stays.
    void actSaveExecute();

    // The full path of the file shown; empty when none.
    [[nodiscard]] const QString &FileName() const { return m_fileName; }
    // Whether parts of the file shown (the MediaInfo pages, the checksums) are still being read.
    [[nodiscard]] bool Pending() const;
    // Why parts of the file shown stayed empty, one line per failed step.
    [[nodiscard]] const QStringList &Failures() const { return m_failures; }

    // "Kavrin 1.3  [64-bit]": the program's caption, which heads the report.
    QString ProductCaption;
    // Asks where to save the report, starting at startFile; empty when cancelled. The default shows
    // the save dialog (asking before it overwrites) and answers "cancelled" without a display.
    std::function<QString(QWidget *owner, const QString &startFile, const QString &filter)> SaveChooser;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();
    QWidget *createTopPanel();
    QWidget *createGeneralPanel();
    QWidget *createBasicPage();
    THeaderPanel *createVideoPanel();
    THeaderPanel *createAudioPanel();
    QWidget *createMediaInfoPage();
    QWidget *createFFprobePage();
    QWidget *createHexPage();
    QWidget *createBottomPanel();
    QLabel *addValueRow(QGridLayout *grid, QLabel *&description, const QString &name, bool bold = false);
    TVypDoubleLabel *createDoubleLabel(const char *name, bool copyable);
    // The codec line's caption ends where the descriptions of its panel end, whatever the language.
    void alignCodecCaption(TVypDoubleLabel *codec, const QList<QLabel *> &descriptions);
    // The hex page's two captions take the width of the longer one, so that neither is cut.
    void alignHexCaptions();
    // Every value keeps room beside descriptions of any length: the file size, duration and bitrate for
    // a usual value whole, the others for a stream count or the start of a longer value.
    void keepRoomForValues();

    // One update for request: stops as soon as a newer request exists.
    void runUpdate(quint64 request, const std::shared_ptr<const TVideoFileInfo> &info, int audioStreamNo,
                   int videoStreamNo);
    [[nodiscard]] bool isCurrent(quint64 request) const { return request == m_request; }
    // The MediaInfo reports read beside the window, or why they could not be.
    struct MediaInfoResult
    {
        std::shared_ptr<const TMediaInfo> reports;
        QString error;
    };
    void startMediaInfo(const TVideoFileInfo &info);
    void showMediaInfo(const MediaInfoResult &result);
    void fillStreamCombos(const TVideoFileInfo &info, int audioStreamNo, int videoStreamNo);
    void showFileLabels();
    void showGeneral(const TVideoFileInfo &info, qint64 fileSize);
    void startChecksums(qint64 fileSize);
    void showChecksums(const TFileChecksums &sums);
    void showVideoStream(const TVideoFileInfo &info, int videoStreamNo);
    void showAudioStream(const TVideoFileInfo &info, int audioStreamNo);
    void fillStreamGrid(const TVideoFileInfo &info);
    void showFFprobe(quint64 request);
    void showHexHead();
    void onStreamChoice();
    void onHexSelectionChanged();
    void copyChecksum(TVypDoubleLabel *label);
    void selectMediaInfoPage(const QString &name);
    void addFailure(const QString &step, const QString &reason);
    void stretchLastColumn(TNextGrid *grid);
    void applyHexColors();
    void applyValueColors(const QString &styleName, const TStyleColors &colors);
    void colorStreamCell(int row, TColor &cellColor, TColor &gridColor, bool selected);
    void colorDetailCell(int row, TColor &cellColor, TColor &gridColor, bool selected);
    // The text of a row of this kind: the window's text on the kind's colours; a selected row
    // without a colour of its own (a root, another kind) lies on the grid's selection and takes
    // the grid's highlighted-text colour.
    [[nodiscard]] static TColor cellTextColor(const TNextGrid &grid, int kind, quint8 state);

    QString m_fileName;
    quint64 m_request = 0;
    bool m_fillingCombos = false;
    QStringList m_failures;
    TGeneralTexts m_general;
    QList<TStreamRowTexts> m_streamRows;
    bool m_dark = false;
    std::unique_ptr<TLatestJob<TFileChecksums>> m_checksums;
    std::unique_ptr<TLatestJob<MediaInfoResult>> m_mediaInfo;
    QTimer *tmTerminateFFprobe = nullptr;

    TVypLinkLabel *lblFileName = nullptr;
    TVypLinkLabel *lblDirectory = nullptr;
    QLabel *lblFileNameDesc = nullptr;
    QLabel *lblDirectoryDesc = nullptr;
    THeaderPanel *pnGeneralInfo = nullptr;
    QLabel *lblFileSizeDesc = nullptr, *lblFileSize = nullptr;
    QLabel *lblDurationDesc = nullptr, *lblDuration = nullptr;
    QLabel *lblOverallBitrateDesc = nullptr, *lblOverallBitrate = nullptr;
    QLabel *lblFormatDesc = nullptr, *lblFormat = nullptr;
    QLabel *lblEncodedApplicationDesc = nullptr, *lblEncodedApplication = nullptr;
    QLabel *lblNumberOfDataStreamsDesc = nullptr, *lblNumberOfDataStreams = nullptr;
    QLabel *lblNumberOfVideoStreamsDesc = nullptr, *lblNumberOfVideoStreams = nullptr;
    QLabel *lblNumberOfAudioStreamsDesc = nullptr, *lblNumberOfAudioStreams = nullptr;
    TVypDoubleLabel *dlblCrc32 = nullptr;
    TVypDoubleLabel *dlblMd5 = nullptr;

    QTabWidget *pc = nullptr;
    QWidget *tsBasic = nullptr, *tsMediaInfo = nullptr, *tsFFprobe = nullptr, *tsHex = nullptr;
    THeaderPanel *pnVideoStream = nullptr;
    THeaderPanel *pnAudioStream = nullptr;
    QComboBox *cbVideoStreamNo = nullptr;
    QComboBox *cbAudioStreamNo = nullptr;
    TVypDoubleLabel *dlblVideoCodec = nullptr;
    TVypDoubleLabel *dlblAudioCodec = nullptr;
    // Description and value labels of the two stream panels, in the order of their texts.
    QList<QLabel *> m_videoDescriptions, m_videoValues;
    QList<QLabel *> m_audioDescriptions, m_audioValues;
    QLabel *lblDataStreams = nullptr;
    TNextGrid *ngStreams = nullptr;

    QToolButton *spbtnMediaInfoTxt = nullptr, *spbtnMediaInfoHtml = nullptr, *spbtnMediaInfoJson = nullptr;
    QStackedWidget *ntbMediaInfo = nullptr;
    QTextBrowser *htv = nullptr;
    QPlainTextEdit *meMediaInfo = nullptr;
    TJsonEditor *meJson = nullptr;
    TNextGrid *ngDetails = nullptr;
    QString m_detailsText; // the ffprobe text report (the hidden memo of the design)

    TVyHexEditorEx *hexFile = nullptr;
    std::array<TColor, 3> m_lightHexColors; // odd and even column text, active area
    TVypDoubleLabel *dlblHexFileContent = nullptr;
    TVypDoubleLabel *dlblHexCurrentOffset = nullptr;

    QFrame *pnBottom = nullptr;
    QLabel *lblStatus = nullptr;
    TVypPngButton *btnCopy = nullptr, *btnSave = nullptr, *btnClose = nullptr;
    QAction *actCopyToClipboard = nullptr, *actSave = nullptr, *actClose = nullptr, *actEsc = nullptr;
    QAction *actMediaInfoFormat_Text = nullptr, *actMediaInfoFormat_HTML = nullptr, *actMediaInfoFormat_JSON = nullptr;
};

extern TFormFileInfo *FormFileInfo;

// Completes the "Windows" colour set with the window's designed link colours (the five font
// colours of its file-name label), so that the system look shows the designed links. The window
// does it when it is made; the program does it at start, before any window applies the set.
void CompleteFileInfoStyleColors(TStyleColors &colors);
