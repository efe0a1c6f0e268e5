#include "base/colors.h"
#include "components/gridmodel.h"
#include "components/elidedlabel.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vypdoublelabel.h"
#include "components/vyplinklabel.h"
#include "base/meminifile.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/childprocesses.h"
#include "core/ffmpegbanner.h"
#include "core/stylecolors.h"
#include "fileinfo/formfileinfo.h"
#include "fileinfo/hexeditor/hexeditorex.h"
#include "fileinfo/jsonhighlighter.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/systemchecksums.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <map>
#include <memory>

Q_DECLARE_METATYPE(TColor)

namespace {

// The system's checksum in the window's groups of digits, most significant first.
QString grouped(const QString &digits, int groupSize)
{
    QStringList groups;
    for (qsizetype i = 0; i < digits.size(); i += groupSize)
        groups.append(digits.mid(i, groupSize));
    return groups.join(u' ');
}

// md5sum's digest in the window's groups of four.
QString systemMd5Text(const QString &fileName)
{
    return grouped(SystemMd5(fileName), 4);
}

// The zip CRC-32 in the window's pairs.
QString systemCrc32Text(const QString &fileName)
{
    return grouped(SystemCrc32(fileName), 2);
}

// The texts of the root rows of a tree grid.
QStringList rootTexts(const TNextGrid &grid)
{
    QStringList texts;
    const TGridModel &model = grid.Model();
    for (int row = 0; row < model.RowCount(); ++row) {
        if (model.Tree().Level(row) == 0)
            texts.append(model.Text(0, row));
    }
    return texts;
}

// Rounds of the event loop, each delivering what the one before posted, as many as a fast machine ran
// in a fifth of a second but on any machine: a layout settles in the first ones, while one that never
// settles goes on in every round.
void processEventRounds()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

QStringList rowTexts(const TNextGrid &grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.Model().RowCount(); ++row)
        texts.append(grid.Model().Text(column, row));
    return texts;
}

} // namespace

// The file information window on generated files with the real ffmpeg, ffprobe and MediaInfo
// library, offscreen.
class TestFormFileInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheFile();
    void checksumsMatchTheSystemTools();
    void checksumsReadWholeAtTheDesignedSize();
    void audioOnly();
    void tinyFileThatIsNoMedia();
    void namesAndFactsShowAsText();
    void checksumLimit_data();
    void checksumLimit();
    void streamChoiceShowsThatStream();
    void newerSelectionWins();
    void olderRequestNeverReplacesANewerOne();
    void fileGoneBetweenSteps();
    void missingLibraryLeavesOnlyItsPages();
    void ffprobeThatCannotStart();
    void hidingEndsFFprobe();
    void copyToClipboard();
    void saveReport();
    void offeredReportNameSurvivesTheSaveDialog_data();
    void offeredReportNameSurvivesTheSaveDialog();
    void copyChecksumOnDoubleClick();
    void languageTexts();
    void codecCaptionsEndWithTheDescriptions_data();
    void codecCaptionsEndWithTheDescriptions();
    void hexCaptionsShowWhole_data();
    void hexCaptionsShowWhole();
    void generalValuesShowWhole_data();
    void generalValuesShowWhole();
    void valuesKeepRoomBesideLongDescriptions_data();
    void valuesKeepRoomBesideLongDescriptions();
    void cutValueEndsInAnEllipsisWithItsWholeTextAsHint_data();
    void cutValueEndsInAnEllipsisWithItsWholeTextAsHint();
    void escapeCloses();
    void hexHeaderOverTheOffsetsIsBlank();
    void twoPartLabelSettlesInItsLayout();
    void settings_data();
    void settings();
    void settingsSavedOnClose();
    void headerPanelsHaveTheirDesignedBands_data();
    void headerPanelsHaveTheirDesignedBands();
    void styleEntriesGoToTheirParts_data();
    void styleEntriesGoToTheirParts();
    void windowsSetTakesTheDesignedLinkColours_data();
    void windowsSetTakesTheDesignedLinkColours();
    void valuesStandOutReadably_data();
    void valuesStandOutReadably();

private:
    template<typename T>
    T *child(const char *name) const
    {
        auto *widget = m_form->findChild<T *>(QLatin1StringView(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    [[nodiscard]] QString text(const char *name) const { return child<QLabel>(name)->text(); }
    [[nodiscard]] QString path(const QString &name) const { return m_dir.filePath(name); }
    // The facts ffmpeg reads of a file: those of a generated file were read once.
    [[nodiscard]] TVideoFileInfo facts(const QString &fileName) const;
    // The facts of a copy of a generated file: the original's but for the name.
    [[nodiscard]] TVideoFileInfo copyFacts(const QString &original, const QString &copy) const;
    // Where the window's ffprobe report comes from: ffprobe itself, or (from init) a stand-in that
    // answers at once with the file's name as its format and one stream, for the tests of other parts.
    enum class Probe { Real, Quick };
    void useProbe(Probe probe) { AppParams.ffprobe = probe == Probe::Real ? m_params.ffprobe : m_quickFFprobe; }
    // Shows the file and waits until every part has been read; false when that takes too long.
    [[nodiscard]] bool show(const TVideoFileInfo &info, Probe probe = Probe::Quick);
    [[nodiscard]] bool show(const QString &fileName, Probe probe = Probe::Quick) { return show(facts(fileName), probe); }

    QTemporaryDir m_dir;
    QString m_clip;      // video and two audio streams
    QString m_audioClip; // audio only
    std::map<QString, TVideoFileInfo> m_facts; // of the two clips
    QString m_quickFFprobe;
    TAppParams m_params;
    TAppColors m_colors;
    std::unique_ptr<TFormFileInfo> m_form;
};

void TestFormFileInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    AppParams.ffmpeg = TestFFmpegPath();
    AppParams.ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
    if (AppParams.ffmpeg.isEmpty() || AppParams.ffprobe.isEmpty() || AppParams.MediaInfoDll.isEmpty())
        QSKIP("ffmpeg, ffprobe or the MediaInfo library is missing");
    AppParams.IniName = path(QStringLiteral("kavrinApp.ini"));
    m_params = AppParams;
    // Named sets as shipped; a "Windows" set whose entries all differ, so a colour taken from the
    // wrong entry shows.
    InitStyleColorSets(AppColors);
    for (int entry = 0; entry < StyleColorCount; ++entry)
        AppColors[scsWindows].Entries[size_t(entry)] = TColor(0x102030u + quint32(entry) * 0x010305u);
    m_colors = AppColors;
    m_clip = path(QStringLiteral("clip one.mkv"));
    TestMediaSpec spec;
    spec.audioStreams = 2;
    QCOMPARE(GenerateTestMedia(m_clip, spec), QString());
    m_audioClip = path(QStringLiteral("sound.ogg"));
    TestMediaSpec audio;
    audio.video = false;
    QCOMPARE(GenerateTestMedia(m_audioClip, audio), QString());
    for (const QString &clip : {m_clip, m_audioClip})
        ReadVideoFileInfoFFmpeg(clip, AppParams.ffmpeg, m_facts[clip]);
    m_quickFFprobe = path(QStringLiteral("quick ffprobe"));
    QVERIFY(WriteTestScript(m_quickFFprobe, "#!/bin/sh\nfor file; do :; done\n"
                                            "printf '[format]\\nformat_name=%s\\n[streams.stream.0]\\ncodec_type=audio\\n' \"${file##*/}\"\n"));
}

void TestFormFileInfo::init()
{
    AppParams = m_params;
    useProbe(Probe::Quick);
    AppColors = m_colors;
    QFile::remove(AppParams.IniName);
    m_form = std::make_unique<TFormFileInfo>();
    m_form->ProductCaption = QStringLiteral("Kavrin 1.3  [64-bit]");
}

void TestFormFileInfo::cleanup()
{
    m_form.reset();
    AppParams = m_params;
}

TVideoFileInfo TestFormFileInfo::facts(const QString &fileName) const
{
    const auto known = m_facts.find(fileName);
    if (known != m_facts.end())
        return known->second;
    TVideoFileInfo info;
    ReadVideoFileInfoFFmpeg(fileName, AppParams.ffmpeg, info);
    return info;
}

TVideoFileInfo TestFormFileInfo::copyFacts(const QString &original, const QString &copy) const
{
    TVideoFileInfo info = m_facts.at(original);
    info.FileName = copy;
    return info;
}

bool TestFormFileInfo::show(const TVideoFileInfo &info, Probe probe)
{
    useProbe(probe);
    m_form->UpdateList(info, 1, 1);
    return QTest::qWaitFor([this] { return !m_form->Pending(); }, 60000);
}

void TestFormFileInfo::showsTheFile()
{
    QVERIFY(show(m_clip, Probe::Real));
    QCOMPARE(m_form->FileName(), m_clip);
    QCOMPARE(m_form->Failures(), QStringList());
    QCOMPARE(child<TVypLinkLabel>("lblFileName")->Caption(), QStringLiteral("clip one.mkv"));
    QCOMPARE(child<TVypLinkLabel>("lblFileName")->URL(), m_clip);
    QCOMPARE(child<TVypLinkLabel>("lblDirectory")->Caption(), m_dir.path());
    const qint64 size = QFileInfo(m_clip).size();
    QVERIFY2(text("lblFileSize").remove(u' ').endsWith(QStringLiteral("(%1bytes)").arg(size)), qPrintable(text("lblFileSize")));
    QCOMPARE(text("lblNumberOfVideoStreams"), QStringLiteral("1"));
    QCOMPARE(text("lblNumberOfAudioStreams"), QStringLiteral("2"));
    QVERIFY(text("lblFormat").startsWith(QStringLiteral("Matroska")));
    QCOMPARE(text("lblResolution"), QStringLiteral("160 x 120"));
    QCOMPARE(text("lblFPS"), QStringLiteral("10.00"));
    QCOMPARE(text("lblSamplingRate"), QStringLiteral("44 100 Hz"));
    QVERIFY(!child<TVypDoubleLabel>("dlblVideoCodec")->RightCaption().isEmpty());
    QVERIFY(!child<TVypDoubleLabel>("dlblAudioCodec")->RightCaption().isEmpty());
    for (const char *codec : {"dlblVideoCodec", "dlblAudioCodec"}) {
        QCOMPARE(child<TVypDoubleLabel>(codec)->RightCaptionPrefix(), QStringLiteral(" "));
        QCOMPARE(child<TVypDoubleLabel>(codec)->RightCaptionPostfix(), QStringLiteral(" "));
    }

    // Both stream lists: the combo boxes and the banner's lines.
    auto *audioCombo = child<QComboBox>("cbAudioStreamNo");
    auto *videoCombo = child<QComboBox>("cbVideoStreamNo");
    QCOMPARE(audioCombo->count(), 2);
    QCOMPARE(audioCombo->currentIndex(), 0);
    QVERIFY(audioCombo->isEnabled());
    QCOMPARE(videoCombo->count(), 1);
    QVERIFY(!videoCombo->isEnabled());
    const auto *streams = child<TNextGrid>("ngStreams");
    QCOMPARE(rowTexts(*streams, 0), (QStringList{"Stream #0:0", "Stream #0:1", "Stream #0:2"}));
    const QStringList details = rowTexts(*streams, 1);
    QVERIFY2(details[0].startsWith(QStringLiteral("Video: ")) && details[1].startsWith(QStringLiteral("Audio: "))
                 && details[2].startsWith(QStringLiteral("Audio: ")),
             qPrintable(details.join(u'\n')));

    // The ffprobe tree, the MediaInfo pages and the hex head.
    QCOMPARE(rootTexts(*child<TNextGrid>("ngDetails")), (QStringList{"FORMAT - matroska,webm", "STREAMS (3)"}));
    QVERIFY(!child<QPlainTextEdit>("meMediaInfo")->toPlainText().isEmpty());
    QVERIFY(child<TJsonEditor>("meJson")->toPlainText().startsWith(u'{'));
    QVERIFY(child<QTextBrowser>("htv")->toPlainText().contains(QStringLiteral("Matroska")));
    QCOMPARE(child<TVyHexEditorEx>("hexFile")->DataSize(), std::min<qint64>(size, HexViewBytes));
}

void TestFormFileInfo::checksumsMatchTheSystemTools()
{
    QVERIFY(show(m_clip));
    const QString crc = systemCrc32Text(m_clip);
    const QString md5 = systemMd5Text(m_clip);
    if (crc.isEmpty() || md5.size() != 39)
        QSKIP("gzip or md5sum is missing");
    QTRY_VERIFY(!m_form->Pending());
    QCOMPARE(child<TVypDoubleLabel>("dlblCrc32")->RightCaption(), crc);
    QCOMPARE(child<TVypDoubleLabel>("dlblMd5")->RightCaption(), md5);
    QVERIFY(!child<TVypDoubleLabel>("dlblMd5")->toolTip().isEmpty());
}

// The window opens at its designed size; the checksums show every digit there, none cut off.
void TestFormFileInfo::checksumsReadWholeAtTheDesignedSize()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(show(m_clip));
    QTRY_VERIFY(!m_form->Pending());
    for (const char *name : {"dlblCrc32", "dlblMd5"}) {
        const auto *label = child<TVypDoubleLabel>(name);
        QVERIFY(!label->RightCaption().isEmpty());
        QTRY_VERIFY2(label->width() >= label->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(name).arg(label->width()).arg(label->sizeHint().width())));
    }
}

void TestFormFileInfo::audioOnly()
{
    QVERIFY(show(m_audioClip, Probe::Real));
    QCOMPARE(m_form->Failures(), QStringList());
    auto *videoCombo = child<QComboBox>("cbVideoStreamNo");
    QCOMPARE(videoCombo->count(), 0);
    QVERIFY(!videoCombo->isEnabled());
    auto *audioCombo = child<QComboBox>("cbAudioStreamNo");
    QCOMPARE(audioCombo->count(), 1);
    QCOMPARE(audioCombo->currentText(), QStringLiteral("1"));
    QVERIFY(!audioCombo->isEnabled());
    QVERIFY(!child<TVypDoubleLabel>("dlblVideoCodec")->isEnabled());
    QVERIFY(child<TVypDoubleLabel>("dlblVideoCodec")->RightCaption().isEmpty());
    QVERIFY(!child<QLabel>("lblResolutionDesc")->isEnabled());
    // ... and looks it: its text is drawn dimmer than the audio panel's.
    const auto drawnText = [](const QLabel *label) {
        return label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole());
    };
    QVERIFY(child<QLabel>("lblChannelsDesc")->isEnabled());
    QVERIFY(drawnText(child<QLabel>("lblResolutionDesc")) != drawnText(child<QLabel>("lblChannelsDesc")));
    QCOMPARE(text("lblResolution"), QString());
    QVERIFY(!child<TVypDoubleLabel>("dlblAudioCodec")->RightCaption().isEmpty());
    QCOMPARE(rootTexts(*child<TNextGrid>("ngDetails")), (QStringList{"FORMAT - ogg", "STREAMS (1)"}));
}

// A file that no tool understands: its name, size and bytes show; the media parts say why they are empty.
void TestFormFileInfo::tinyFileThatIsNoMedia()
{
    const QString fileName = path(QStringLiteral("hundred.bin"));
    QVERIFY(WriteTestFile(fileName, QByteArray(100, 'x')));
    QVERIFY(show(fileName, Probe::Real));
    QCOMPARE(child<TVyHexEditorEx>("hexFile")->DataSize(), qint64(100));
    QCOMPARE(child<TVypLinkLabel>("lblFileName")->Caption(), QStringLiteral("hundred.bin"));
    QCOMPARE(child<TNextGrid>("ngDetails")->RowCount(), 0);
    QVERIFY2(m_form->Failures().join(u'\n').contains(QStringLiteral("FFprobe")), qPrintable(m_form->Failures().join(u'\n')));
    QVERIFY(!child<QLabel>("lblStatus")->text().isEmpty());
    QTRY_VERIFY(!m_form->Pending());
    QCOMPARE(child<TVypDoubleLabel>("dlblCrc32")->RightCaption(), systemCrc32Text(fileName));
}

// A file's name, its folder and its facts are shown as the texts they are: a tag in them is no
// markup (an image tag would draw a local picture).
void TestFormFileInfo::namesAndFactsShowAsText()
{
    // A name holds no "/": its tags are opening ones.
    const QString folder = path(QStringLiteral("<b>folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + QStringLiteral("/<i>clip <img src=\"x.png\">.mkv");
    QVERIFY(QFile::copy(m_clip, fileName));
    TVideoFileInfo info = copyFacts(m_clip, fileName);
    info.EncodedApplication = QStringLiteral("<b>Lavf</b>");
    info.VideoStreams[0].EncodedLibrary = QStringLiteral("<img src=\"x.png\">x264");
    info.AudioStreams[0].Language = QStringLiteral("<u>English</u>");
    QVERIFY(show(info));
    for (const char *name : {"lblFileName", "lblDirectory", "lblEncodedApplication", "lblVideoEncodedLibrary",
                             "lblAudioLanguage"}) {
        const auto *label = child<QLabel>(name);
        QVERIFY2(label->text().contains(u'<'), name);
        // Laid out whole: markup would leave its tags out.
        QVERIFY2(label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()), name);
    }
}

void TestFormFileInfo::checksumLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("exactly 200 MiB") << qint64(209715200) << true;
    QTest::newRow("one byte more") << qint64(209715201) << false;
}

void TestFormFileInfo::checksumLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, enabled);
    // The sound clip grown to the size with a hole: MediaInfo knows it by its head, where it would read
    // a file of zeros through.
    const QString fileName = path(QStringLiteral("sparse.ogg"));
    QVERIFY(QFile::copy(m_audioClip, fileName));
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(size));
    }
    QVERIFY(show(copyFacts(m_audioClip, fileName)));
    auto *crc = child<TVypDoubleLabel>("dlblCrc32");
    auto *md5 = child<TVypDoubleLabel>("dlblMd5");
    QCOMPARE(crc->isEnabled(), enabled);
    QCOMPARE(md5->isEnabled(), enabled);
    QCOMPARE(!md5->toolTip().isEmpty(), enabled);
    QCOMPARE(crc->RightCaption().isEmpty(), !enabled);
    QFile::remove(fileName);
}

void TestFormFileInfo::streamChoiceShowsThatStream()
{
    QVERIFY(show(m_clip));
    const QString first = text("lblAudioStreamIndex");
    QCOMPARE(first, QStringLiteral("1"));
    child<QComboBox>("cbAudioStreamNo")->setCurrentIndex(1);
    QCOMPARE(text("lblAudioStreamIndex"), QStringLiteral("2"));
    QCOMPARE(child<QComboBox>("cbAudioStreamNo")->currentIndex(), 1);
    QCOMPARE(m_form->FileName(), m_clip);
}

// A second row is selected while the first file's update still runs its tools: only the second
// file is shown, in every part. The second has no video: nothing of the first one's stays.
void TestFormFileInfo::newerSelectionWins()
{
    const TVideoFileInfo first = facts(m_clip);
    const TVideoFileInfo second = facts(m_audioClip);
    bool nested = false;
    // The first update's tool runs pump events: the timer fires inside it.
    QTimer::singleShot(0, m_form.get(), [&] {
        nested = true;
        m_form->UpdateList(second, 1, 1);
    });
    m_form->UpdateList(first, 1, 1);
    QVERIFY(nested);
    QCOMPARE(m_form->FileName(), m_audioClip);
    QCOMPARE(child<TVypLinkLabel>("lblFileName")->Caption(), QStringLiteral("sound.ogg"));
    QCOMPARE(text("lblResolution"), QString());
    QCOMPARE(rootTexts(*child<TNextGrid>("ngDetails")).value(0), QStringLiteral("FORMAT - sound.ogg"));
    const QByteArray head = ReadTestFile(m_audioClip).left(int(HexViewBytes));
    auto *hex = child<TVyHexEditorEx>("hexFile");
    QCOMPARE(hex->DataSize(), qint64(head.size()));
    QByteArray shown(head.size(), Qt::Uninitialized);
    hex->ReadBuffer(shown.data(), 0, shown.size());
    QCOMPARE(shown, head);
    QTRY_VERIFY(!m_form->Pending());
    QCOMPARE(m_form->Failures(), QStringList());
    QCOMPARE(child<TVypDoubleLabel>("dlblMd5")->RightCaption(), systemMd5Text(m_audioClip));
}

// A caller that reads the facts first takes its request before the read; a newer request made
// meanwhile wins over it.
void TestFormFileInfo::olderRequestNeverReplacesANewerOne()
{
    const quint64 older = m_form->NewRequest();
    const TVideoFileInfo olderFacts = facts(m_clip);
    const quint64 newer = m_form->NewRequest();
    const TVideoFileInfo newerFacts = facts(m_audioClip);
    m_form->UpdateList(newerFacts, 1, 1, newer);
    m_form->UpdateList(olderFacts, 1, 1, older);
    QCOMPARE(m_form->FileName(), m_audioClip);
}

// The file goes while ffprobe reads it: the later parts stay empty, nothing of it is made up.
void TestFormFileInfo::fileGoneBetweenSteps()
{
    const QString fileName = path(QStringLiteral("going.mkv"));
    QVERIFY(QFile::copy(m_clip, fileName));
    QTimer::singleShot(0, m_form.get(), [&] { QFile::remove(fileName); });
    m_form->UpdateList(copyFacts(m_clip, fileName), 1, 1);
    QVERIFY(!QFileInfo::exists(fileName));
    QCOMPARE(m_form->FileName(), fileName);
    QCOMPARE(child<TVyHexEditorEx>("hexFile")->DataSize(), qint64(0));
    QCOMPARE(child<TVypLinkLabel>("lblFileName")->Caption(), QStringLiteral("going.mkv"));
}

void TestFormFileInfo::missingLibraryLeavesOnlyItsPages()
{
    const TVideoFileInfo info = facts(m_clip);
    AppParams.MediaInfoDll = path(QStringLiteral("gone/libmediainfo.so.0"));
    m_form->UpdateList(info, 1, 1);
    QTRY_VERIFY(!m_form->Pending());
    QVERIFY(child<TJsonEditor>("meJson")->toPlainText().isEmpty());
    QVERIFY(child<QTextBrowser>("htv")->toPlainText().isEmpty());
    QCOMPARE(child<QPlainTextEdit>("meMediaInfo")->toPlainText(), info.MediaInfoFull_Text.trimmed());
    QVERIFY2(m_form->Failures().join(u'\n').contains(QStringLiteral("MediaInfo")), qPrintable(m_form->Failures().join(u'\n')));
    QCOMPARE(rootTexts(*child<TNextGrid>("ngDetails")).size(), 2);
    QCOMPARE(text("lblNumberOfAudioStreams"), QStringLiteral("2"));
    QVERIFY(child<TVyHexEditorEx>("hexFile")->DataSize() > 0);
}

// A step that raises leaves its part empty and says why; the steps after it still run.
void TestFormFileInfo::ffprobeThatCannotStart()
{
    const QString notExecutable = path(QStringLiteral("tools/ffprobe"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("tools"))));
    QVERIFY(WriteTestFile(notExecutable, "not a program"));
    AppParams.ffprobe = notExecutable;
    m_form->UpdateList(facts(m_clip), 1, 1);
    QCOMPARE(child<TNextGrid>("ngDetails")->RowCount(), 0);
    QVERIFY2(m_form->Failures().join(u'\n').contains(QStringLiteral("FFprobe")), qPrintable(m_form->Failures().join(u'\n')));
    QVERIFY(child<TVyHexEditorEx>("hexFile")->DataSize() > 0);
    QCOMPARE(text("lblNumberOfAudioStreams"), QStringLiteral("2"));
}

// Hiding the window ends the ffprobe run it no longer needs.
void TestFormFileInfo::hidingEndsFFprobe()
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        QSKIP("no sleep command");
    const QString slow = path(QStringLiteral("slow ffprobe"));
    QVERIFY(WriteTestScript(slow, "#!/bin/sh\nexec sleep 30\n"));
    AppParams.ffprobe = slow;
    m_form->show();
    QTimer hideOnceRunning;
    QObject::connect(&hideOnceRunning, &QTimer::timeout, m_form.get(), [&] {
        if (!FindChildProcesses(sleep).isEmpty()) {
            m_form->hide();
            hideOnceRunning.stop();
        }
    });
    hideOnceRunning.start(10);
    m_form->UpdateList(facts(m_clip), 1, 1);
    QVERIFY(m_form->isHidden());
    // Not ended by then, ffprobe would have run to its end and reported nothing.
    QVERIFY2(m_form->Failures().join(u'\n').contains(QStringLiteral("the read was stopped")),
             qPrintable(m_form->Failures().join(u'\n')));
    QCOMPARE(FindChildProcesses(sleep), QList<qint64>());
    QCOMPARE(child<TNextGrid>("ngDetails")->RowCount(), 0);
}

void TestFormFileInfo::copyToClipboard()
{
    QVERIFY(show(m_clip));
    QTRY_VERIFY(!m_form->Pending());
    m_form->actCopyToClipboardExecute();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(!copied.contains(u'\r'));
    const QStringList lines = copied.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Kavrin 1.3  [64-bit] - Video file information report"));
    QVERIFY(lines.contains(QStringLiteral("File: ") + m_clip));
    QVERIFY(lines.contains(QStringLiteral("CRC32: ") + systemCrc32Text(m_clip)));
    QVERIFY(lines.contains(QStringLiteral("MD5: ") + systemMd5Text(m_clip)));
    QVERIFY(lines.contains(QStringLiteral("VIDEO STREAM")));
    QVERIFY(lines.contains(QStringLiteral("AUDIO STREAM 2")));
    QVERIFY(lines.contains(QStringLiteral("DATA STREAMS:   (FFmpeg)")));
    QVERIFY(lines.contains(QStringLiteral("TOOLS INFO")));
}

void TestFormFileInfo::saveReport()
{
    QVERIFY(show(m_audioClip));
    QString offered;
    QString answer;
    m_form->SaveChooser = [&](QWidget *, const QString &startFile, const QString &) {
        offered = startFile;
        return answer;
    };
    m_form->actSaveExecute();
    QCOMPARE(offered, m_audioClip + QStringLiteral("_info.txt"));
    QVERIFY(!QFileInfo::exists(offered));
    answer = path(QStringLiteral("report.txt"));
    m_form->actSaveExecute();
    const QByteArray saved = ReadTestFile(answer);
    QVERIFY(saved.startsWith("\xEF\xBB\xBF"));
    QVERIFY(saved.endsWith("\r\n"));
    QCOMPARE(saved.count('\n'), saved.count("\r\n"));
    QVERIFY(saved.contains("AUDIO STREAM 1\r\n"));
}

void TestFormFileInfo::offeredReportNameSurvivesTheSaveDialog_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reportName");
    QTest::newRow("plain") << "tune.ogg" << "tune.ogg_info.txt";
    QTest::newRow("blanks, ampersand, percent") << "a & b 100%.ogg" << "a & b 100%.ogg_info.txt";
    // The dialog reads double quotes as the bounds of several names: offered as they are, the
    // report would be saved as "hi.txt".
    QTest::newRow("double quotes") << "say \"hi\" #1.ogg" << "say 'hi' #1.ogg_info.txt";
}

// The name the save dialog offers is the name it saves to when the user just confirms it.
void TestFormFileInfo::offeredReportNameSurvivesTheSaveDialog()
{
    QFETCH(QString, fileName);
    QFETCH(QString, reportName);
    const QString media = path(fileName);
    QVERIFY(QFile::copy(m_audioClip, media));
    QVERIFY(show(copyFacts(m_audioClip, media)));
    QString offered;
    m_form->SaveChooser = [&](QWidget *, const QString &startFile, const QString &) {
        offered = startFile;
        return QString();
    };
    m_form->actSaveExecute();
    QCOMPARE(offered, path(reportName));
    QFileDialog dialog(nullptr, QString(), offered, QStringLiteral("Text files (*.txt)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(dialog.selectedFiles(), QStringList{offered});
}

void TestFormFileInfo::copyChecksumOnDoubleClick()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto *crc = child<TVypDoubleLabel>("dlblCrc32");
    QTest::mouseDClick(crc, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(show(m_audioClip));
    QTRY_VERIFY(!m_form->Pending());
    QTest::mouseDClick(crc, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), systemCrc32Text(m_audioClip).remove(u' '));
}

void TestFormFileInfo::languageTexts()
{
    AppStrings = std::make_unique<TAppStrings>();
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    AppStrings->FileInfo.lblDataStreams = QStringLiteral("Flux:");
    AppStrings->FileInfo.lblResolution = QStringLiteral("Taille :");
    AppStrings->FileInfo.lblVideoCodec = QStringLiteral("Codec vidéo :");
    AppStrings->FileInfo.tabBasicInfo = QStringLiteral("Base");
    m_form->SetLang();
    QCOMPARE(child<QLabel>("lblDataStreams")->text(), QStringLiteral("  Flux   (FFmpeg)"));
    QCOMPARE(text("lblResolutionDesc"), QStringLiteral("Taille :"));
    QCOMPARE(child<TVypDoubleLabel>("dlblVideoCodec")->Caption(), QStringLiteral("Codec vidéo :"));
    QCOMPARE(child<QTabWidget>("pc")->tabText(0), QStringLiteral("Base"));
    QCOMPARE(child<QTabWidget>("pc")->tabText(3), QStringLiteral("HEX"));
}

// Each stream panel's "Codec:" caption ends where the descriptions below it end, and its value starts
// where their values start: with the built-in texts, whose descriptions fit the designed 130 pixels, and
// with a description or a codec caption wider than that.
void TestFormFileInfo::codecCaptionsEndWithTheDescriptions_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("codec");
    QTest::newRow("built-in") << QString() << QString();
    QTest::newRow("long description") << QStringLiteral("Rapport d'aspect de l'affichage :") << QString();
    QTest::newRow("long codec caption") << QString() << QStringLiteral("Codec du flux, tel qu'il est écrit :");
}

void TestFormFileInfo::codecCaptionsEndWithTheDescriptions()
{
    QFETCH(QString, description);
    QFETCH(QString, codec);
    AppStrings = std::make_unique<TAppStrings>();
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    if (!description.isEmpty())
        AppStrings->FileInfo.lblDisplayAspectRatio = AppStrings->FileInfo.lblAudioProfile = description;
    if (!codec.isEmpty())
        AppStrings->FileInfo.lblVideoCodec = AppStrings->FileInfo.lblAudioCodec = codec;
    m_form->SetLang();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    for (const auto &[label, below, belowDescription] :
         {std::tuple{"dlblVideoCodec", "lblResolution", "lblResolutionDesc"},
          {"dlblAudioCodec", "lblChannels", "lblChannelsDesc"}}) {
        auto *codecLabel = child<TVypDoubleLabel>(label);
        auto *value = child<QLabel>(below);
        auto *valueDescription = child<QLabel>(belowDescription);
        QCOMPARE(codecLabel->parentWidget(), value->parentWidget());
        const TDoubleLabelGeometry &geometry = codecLabel->Geometry();
        QCOMPARE(codecLabel->x() + geometry.LeftRect.Right, valueDescription->geometry().right() + 1);
        QCOMPARE(codecLabel->x() + geometry.RightRect.Left, value->x());
        QVERIFY(geometry.LeftRect.Right - geometry.LeftRect.Left >= 130);
        QVERIFY(geometry.LeftRect.Right - geometry.LeftRect.Left
                >= QFontMetrics(codecLabel->font()).horizontalAdvance(codecLabel->Caption()));
    }
}

// The hex page's "File content:" and "Current offset:" captions are never cut, and their values start
// at one place: with the built-in texts and with a translation longer than the designed 130 pixels.
void TestFormFileInfo::hexCaptionsShowWhole_data()
{
    QTest::addColumn<QString>("offsetCaption");
    QTest::newRow("built-in") << QString();
    QTest::newRow("long translation") << QStringLiteral("Position actuelle dans le fichier :");
}

void TestFormFileInfo::hexCaptionsShowWhole()
{
    QFETCH(QString, offsetCaption);
    AppStrings = std::make_unique<TAppStrings>();
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    if (!offsetCaption.isEmpty())
        AppStrings->FileInfo.lblHexCurrentOffset = offsetCaption;
    m_form->SetLang();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *content = child<TVypDoubleLabel>("dlblHexFileContent");
    auto *offset = child<TVypDoubleLabel>("dlblHexCurrentOffset");
    for (TVypDoubleLabel *label : {content, offset}) {
        const TRect &left = label->Geometry().LeftRect;
        QVERIFY2(left.Right - left.Left >= QFontMetrics(label->font()).horizontalAdvance(label->Caption()),
                 qPrintable(label->Caption()));
    }
    QCOMPARE(content->Geometry().RightRect.Left, offset->Geometry().RightRect.Left);
}

// The general facts' file size, duration and bitrate are shown whole beside descriptions of any
// length: the window widens for a translation whose descriptions leave them too little room, also from
// a smaller stored size.
void TestFormFileInfo::generalValuesShowWhole_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QSize>("storedSize");
    const QString longDescription = QStringLiteral("Nombre total de flux de données dans ce fichier :");
    QTest::newRow("built-in") << QString() << QSize();
    QTest::newRow("built-in, small stored size") << QString() << QSize(560, 620);
    QTest::newRow("long translation") << longDescription << QSize();
    QTest::newRow("long translation, small stored size") << longDescription << QSize(560, 620);
}

void TestFormFileInfo::generalValuesShowWhole()
{
    QFETCH(QString, description);
    QFETCH(QSize, storedSize);
    AppStrings = std::make_unique<TAppStrings>();
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    if (!description.isEmpty()) {
        TFileInfoModuleStrings &texts = AppStrings->FileInfo;
        texts.lblNumberOfDataStreams = texts.lblNumberOfVideoStreams = texts.lblNumberOfAudioStreams = description;
        texts.lblFileSize = texts.lblOverallBitrate = QStringLiteral("Taille totale du fichier sur le disque dur :");
    }
    if (storedSize.isValid())
        m_form->resize(storedSize);
    m_form->SetLang();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(show(m_clip));
    // Once laid out with the values.
    for (const char *name : {"lblFileSize", "lblDuration", "lblOverallBitrate"}) {
        auto *value = child<QLabel>(name);
        QTRY_VERIFY2(value->width() >= value->sizeHint().width(), qPrintable(value->text()));
    }
    // Nothing of the panel lies beyond the window's edge.
    for (const char *name : {"lblFileSize", "lblNumberOfDataStreams", "dlblMd5"}) {
        auto *widget = child<QWidget>(name);
        QVERIFY2(widget->mapTo(m_form.get(), widget->rect().bottomRight()).x() < m_form->width(), name);
    }
}

// Beside descriptions of a longer translation, at the smallest size the window takes, no description
// hides its value: every value keeps room right of its description inside the window, and the stream
// counts show whole.
void TestFormFileInfo::valuesKeepRoomBesideLongDescriptions_data()
{
    QTest::addColumn<QSize>("storedSize");
    QTest::newRow("designed size") << QSize();
    QTest::newRow("small stored size") << QSize(560, 620);
}

void TestFormFileInfo::valuesKeepRoomBesideLongDescriptions()
{
    QFETCH(QSize, storedSize);
    AppStrings = std::make_unique<TAppStrings>();
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    TFileInfoModuleStrings &texts = AppStrings->FileInfo;
    texts.lblNumberOfDataStreams = QStringLiteral("Anzahl der Datenströme, die diese Datei enthält, laut FFmpeg:");
    texts.lblNumberOfVideoStreams = QStringLiteral("Anzahl der Videoströme, die diese Datei enthält, laut FFmpeg:");
    texts.lblNumberOfAudioStreams = QStringLiteral("Anzahl der Audioströme, die diese Datei enthält, laut FFmpeg:");
    texts.lblEncodedApplication = QStringLiteral("Die Anwendung, mit der diese Datei geschrieben wurde:");
    texts.lblDisplayAspectRatio = QStringLiteral("Das Seitenverhältnis, in dem das Bild angezeigt wird:");
    texts.lblAudioEncodedLibrary = QStringLiteral("Die Bibliothek, mit der dieser Tonstrom kodiert wurde:");
    if (storedSize.isValid())
        m_form->resize(storedSize);
    m_form->SetLang();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(show(m_clip));
    const int room = QFontMetrics(m_form->font()).horizontalAdvance(QStringLiteral("0000"));
    for (const char *name : {"lblFileSize", "lblDuration", "lblOverallBitrate", "lblFormat", "lblEncodedApplication",
                                "lblNumberOfDataStreams", "lblNumberOfVideoStreams", "lblNumberOfAudioStreams",
                                "lblResolution", "lblDisplayAspectRatio", "lblVideoEncodedLibrary", "lblChannels",
                                "lblAudioEncodedLibrary", "lblAudioStreamIndex"}) {
        auto *value = child<QLabel>(name);
        auto *description = m_form->findChild<QLabel *>(QLatin1StringView(name) + QStringLiteral("Desc"));
        QVERIFY2(description, name);
        // Once laid out with the values.
        QTRY_VERIFY2(value->x() > description->geometry().right(), name);
        QTRY_VERIFY2(value->width() >= room, qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1StringView(name)).arg(value->width())));
        QTRY_VERIFY2(value->mapTo(m_form.get(), QPoint(room, 0)).x() < m_form->width(), name);
    }
    for (const char *count : {"lblNumberOfDataStreams", "lblNumberOfVideoStreams", "lblNumberOfAudioStreams"}) {
        auto *value = child<QLabel>(count);
        QTRY_VERIFY2(value->width() >= value->fontMetrics().horizontalAdvance(value->text()), count);
    }
}

// A value that does not fit its room ends in "…" and has its whole text as hint; a value that fits
// shows whole, without a hint. The texts are made for the room the value has at the designed width,
// measured in the window's font, so that any font shows both: an encoded library repeated until it
// is wider than the room, and as much of a short one as the room holds.
void TestFormFileInfo::cutValueEndsInAnEllipsisWithItsWholeTextAsHint_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("cut");
    QTest::newRow("Vorbis") << QStringLiteral("Xiph.Org libVorbis I 20200704 (Reducing Environment)") << true;
    QTest::newRow("short") << QStringLiteral("Lavf59.27.100") << false;
}

void TestFormFileInfo::cutValueEndsInAnEllipsisWithItsWholeTextAsHint()
{
    QFETCH(QString, library);
    QFETCH(bool, cut);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->width(), 713);
    QVERIFY(show(m_clip));
    auto *value = child<QLabel>("lblAudioEncodedLibrary");
    const QFontMetrics metrics = value->fontMetrics();
    const int room = value->width();
    QString valueText = library;
    while (cut && metrics.horizontalAdvance(valueText) <= room)
        valueText += u' ' + library;
    while (!cut && metrics.horizontalAdvance(valueText) > room)
        valueText.chop(1);
    value->setText(valueText);
    (void)m_form->grab();
    QCOMPARE(value->text(), valueText);
    QCOMPARE(value->width() < metrics.horizontalAdvance(valueText), cut);
    QCOMPARE(value->toolTip(), cut ? valueText : QString());
    auto *elided = qobject_cast<TElidedLabel *>(value);
    QVERIFY(elided);
    const QString shown = elided->ShownText();
    QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
    QVERIFY(valueText.startsWith(cut ? shown.chopped(1) : shown));
}

void TestFormFileInfo::escapeCloses()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QWidget *grid = child<TNextGrid>("ngStreams")->View();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(m_form->isHidden());
}

// The hex view's header shows the rulers over the data; the area over the offset column holds no
// caption, only its background.
void TestFormFileInfo::hexHeaderOverTheOffsetsIsBlank()
{
    QVERIFY(show(m_clip));
    auto *hex = child<TVyHexEditorEx>("hexFile");
    hex->resize(600, 300);
    const QImage image = hex->grab().toImage();
    const QRect title = QRect(0, 0, hex->ColWidths(0), hex->RowHeights(0)).adjusted(2, 2, -2, -2);
    QVERIFY(!title.isEmpty());
    const QRgb background = image.pixel(title.topLeft());
    int others = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            others += image.pixel(x, y) != background ? 1 : 0;
    QCOMPARE(others, 0);
}

// A two-part label inside a layout takes the size the layout gives it: a new value lays it out
// once, never in a loop of its own resizes and the layout's.
void TestFormFileInfo::twoPartLabelSettlesInItsLayout()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *md5 = child<TVypDoubleLabel>("dlblMd5");
    int resizes = 0;
    struct Counter : QObject
    {
        int &count;
        explicit Counter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Resize)
                ++count;
            return false;
        }
    } counter(resizes);
    md5->installEventFilter(&counter);
    md5->SetRightCaption(QStringLiteral("0123 4567 89ab cdef 0123 4567 89ab cdef"));
    processEventRounds();
    md5->SetRightCaption(QString());
    processEventRounds();
    QVERIFY2(resizes <= 2, qPrintable(QString::number(resizes)));
    QVERIFY(md5->width() > 0);
}

void TestFormFileInfo::settings_data()
{
    QTest::addColumn<QString>("activeTab");
    QTest::addColumn<QString>("mediaInfoTab");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mediaInfoPage"); // 0 HTML, 1 TXT, 2 JSON
    QTest::newRow("hex in any case") << "hEx" << "json" << 3 << 2;
    QTest::newRow("ffprobe") << "FFprobe" << "HTML" << 2 << 0;
    QTest::newRow("empty opens the basic page") << "" << "rtf" << 0 << 1;
    QTest::newRow("unknown word") << "details" << "" << 0 << 1;
}

void TestFormFileInfo::settings()
{
    QFETCH(QString, activeTab);
    QFETCH(QString, mediaInfoTab);
    {
        TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
        ini.WriteString(QStringLiteral("FileInfo"), QStringLiteral("ActiveTab"), activeTab);
        ini.WriteString(QStringLiteral("FileInfo"), QStringLiteral("MediaInfoTab"), mediaInfoTab);
        ini.WriteInteger(QStringLiteral("FileInfo"), QStringLiteral("Width"), 800);
        ini.UpdateFile();
    }
    m_form = std::make_unique<TFormFileInfo>();
    QTEST(child<QTabWidget>("pc")->currentIndex(), "page");
    QTEST(child<QStackedWidget>("ntbMediaInfo")->currentIndex(), "mediaInfoPage");
    QCOMPARE(m_form->width(), 800);
}

void TestFormFileInfo::settingsSavedOnClose()
{
    child<QTabWidget>("pc")->setCurrentIndex(2);
    m_form->findChild<QAction *>(QStringLiteral("actMediaInfoFormat_JSON"))->trigger();
    m_form->show();
    m_form->close();
    const TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString(QStringLiteral("FileInfo"), QStringLiteral("ActiveTab"), QString()), QStringLiteral("FFprobe"));
    QCOMPARE(ini.ReadString(QStringLiteral("FileInfo"), QStringLiteral("MediaInfoTab"), QString()), QStringLiteral("JSON"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("FileInfo"), QStringLiteral("Width"), 0), m_form->width());
}

void TestFormFileInfo::headerPanelsHaveTheirDesignedBands_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("band");
    QTest::newRow("general") << "pnGeneralInfo" << "General info" << 20;
    QTest::newRow("video") << "pnVideoStream" << "Video stream" << 23;
    QTest::newRow("audio") << "pnAudioStream" << "Audio stream" << 23;
}

void TestFormFileInfo::headerPanelsHaveTheirDesignedBands()
{
    QFETCH(QString, panel);
    QFETCH(int, band);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const auto *headerPanel = m_form->findChild<THeaderPanel *>(panel);
    QVERIFY(headerPanel);
    QTEST(headerPanel->Caption(), "caption");
    QCOMPARE(headerPanel->HeaderHeight(), band);
    // The controls start below the band.
    for (const QWidget *control : headerPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(control->y() >= band, qPrintable(control->objectName()));
}

// Which entry of the style's colour set each part of the window takes.
void TestFormFileInfo::styleEntriesGoToTheirParts_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("entry");
    const std::pair<const char *, TStyleColor> parts[]{
        {"pnGeneralInfo body", scHeaderPanel},         {"pnGeneralInfo header", scHeaderPanelHeader},
        {"pnGeneralInfo border", scHeaderPanelBorder}, {"pnVideoStream body", scHeaderPanel},
        {"pnVideoStream header", scHeaderPanelHeader}, {"pnAudioStream border", scHeaderPanelBorder},
        {"ngStreams colour", scGrid},                  {"ngStreams cells", scCell},
        {"ngStreams selection", scSelection},          {"ngStreams border", scHeaderGrid},
        {"ngDetails border", scHeaderGrid},            {"lblFileName normal", scLinkNormal},          {"lblFileName as drawn", scLinkNormal},
        {"lblFileName hot", scLinkHot},                {"lblFileName disabled", scLinkDisabled},
        {"lblFileName visited", scLinkVisited},        {"lblDirectory visited hot", scLinkVisitedHot},
        {"lblDataStreams background", scHeaderPanelHeader},
    };
    for (const char *style : {"Windows", "Carbon"})
        for (const auto &[part, entry] : parts)
            QTest::addRow("%s: %s", style, part) << QString::fromLatin1(style) << QString::fromLatin1(part) << int(entry);
}

void TestFormFileInfo::styleEntriesGoToTheirParts()
{
    QFETCH(QString, styleName);
    QFETCH(QString, part);
    QFETCH(int, entry);
    AppParams.StyleName = styleName;
    AppParams.DarkStyle = IsDarkStyle(styleName);
    m_form->SetStyleColors(styleName);
    const auto *streams = child<TNextGrid>("ngStreams");
    const auto panel = [this](const char *name) { return child<THeaderPanel>(name); };
    const auto link = [this](const char *name) { return child<TVypLinkLabel>(name); };
    const QColor dataStreams = child<QLabel>("lblDataStreams")->palette().color(QPalette::Window);
    const auto toColor = [](const QColor &color) { return RGBToColor(quint8(color.red()), quint8(color.green()), quint8(color.blue())); };
    const QLabel *fileName = link("lblFileName");
    const std::map<QString, TColor> applied{
        {"pnGeneralInfo body", panel("pnGeneralInfo")->Color()},
        {"pnGeneralInfo header", panel("pnGeneralInfo")->HeaderColor()},
        {"pnGeneralInfo border", panel("pnGeneralInfo")->BorderColor()},
        {"pnVideoStream body", panel("pnVideoStream")->Color()},
        {"pnVideoStream header", panel("pnVideoStream")->HeaderColor()},
        {"pnAudioStream border", panel("pnAudioStream")->BorderColor()},
        {"ngStreams colour", streams->Color()},
        {"ngStreams cells", streams->Columns()[1].Color},
        {"ngStreams selection", streams->SelectionColor()},
        {"ngStreams border", streams->Vy_BorderColor()},
        {"ngDetails border", child<TNextGrid>("ngDetails")->Vy_BorderColor()},
        {"lblFileName normal", link("lblFileName")->FontNormal().Color()},
        {"lblFileName as drawn", toColor(fileName->palette().color(fileName->foregroundRole()))},
        {"lblFileName hot", link("lblFileName")->FontHot().Color()},
        {"lblFileName disabled", link("lblFileName")->FontDisabled().Color()},
        {"lblFileName visited", link("lblFileName")->FontVisitedNormal().Color()},
        {"lblDirectory visited hot", link("lblDirectory")->FontVisitedHot().Color()},
        {"lblDataStreams background", toColor(dataStreams)},
    };
    const TStyleColors colors = GetStyleColors(styleName, AppColors);
    QCOMPARE(ColorToRGB(applied.at(part)), ColorToRGB(colors[TStyleColor(entry)]));
    QCOMPARE(child<TNextGrid>("ngDetails")->HasBorder(), streams->HasBorder());
}

// The system look's set holds the designed colours of the file-name link, from the window when it
// is made and from the start of the program before that.
void TestFormFileInfo::windowsSetTakesTheDesignedLinkColours_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("entry");
    QTest::addColumn<TColor>("designed");
    const std::pair<TStyleColor, TColor> entries[]{{scLinkNormal, clBlue},
                                                   {scLinkHot, clBlue},
                                                   {scLinkDisabled, clBtnShadow},
                                                   {scLinkVisited, clPurple},
                                                   {scLinkVisitedHot, clPurple}};
    for (const bool atStart : {false, true})
        for (const auto &[entry, designed] : entries)
            QTest::addRow("%s, entry %d", atStart ? "at start" : "by the window", int(entry)) << atStart << int(entry) << designed;
}

void TestFormFileInfo::windowsSetTakesTheDesignedLinkColours()
{
    QFETCH(bool, atStart);
    QFETCH(int, entry);
    QFETCH(TColor, designed);
    TStyleColors colors = m_colors[scsWindows];
    if (atStart)
        CompleteFileInfoStyleColors(colors);
    else
        colors = AppColors[scsWindows]; // the window of init() made it
    QCOMPARE(colors[TStyleColor(entry)], designed);
    // Nothing else of the set changes.
    colors[TStyleColor(entry)] = m_colors[scsWindows][TStyleColor(entry)];
    QCOMPARE(colors[scHeaderPanel], m_colors[scsWindows][scHeaderPanel]);
}

// The codec, language and bits-per-pixel values keep their stand-out colours once the window is
// shown, and the codec boxes take the flip panels' body shade.
void TestFormFileInfo::valuesStandOutReadably_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<QColor>("audioCodec");
    QTest::addColumn<QColor>("language");
    QTest::addColumn<TColor>("codecBox");
    QTest::addColumn<TColor>("codecFrame");
    // Carbon's body 51 darkened by 20 % and that by 25 %; Iceberg's (217, 228, 237) lightened by
    // 5 % and that darkened by 14 %.
    QTest::newRow("dark style") << "Carbon" << QColor(102, 255, 102) << QColor(141, 191, 245) << RGBToColor(41, 41, 41)
                                << RGBToColor(31, 31, 31);
    QTest::newRow("light style") << "Iceberg Classico" << QColor(0x00, 0x80, 0x00) << QColor(0x00, 0x00, 0xFF)
                                 << RGBToColor(227, 239, 248) << RGBToColor(196, 206, 214);
}

void TestFormFileInfo::valuesStandOutReadably()
{
    QFETCH(QString, styleName);
    AppParams.StyleName = styleName;
    AppParams.DarkStyle = IsDarkStyle(styleName);
    m_form->SetStyleColors(styleName);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *codec = child<TVypDoubleLabel>("dlblAudioCodec");
    QTEST(TColorToQColor(codec->RightCaptionFont().Color()), "audioCodec");
    QTEST(child<QLabel>("lblAudioLanguage")->palette().color(QPalette::WindowText), "language");
    QTEST(codec->RightCaptionColor(), "codecBox");
    QTEST(codec->RightCaptionBorderColor(), "codecFrame");
}

QTEST_MAIN(TestFormFileInfo)
#include "tst_formfileinfo.moc"
