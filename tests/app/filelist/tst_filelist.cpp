#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "app/shared/programstate.h"
#include "base/exceptions.h"
#include "base/textencoding.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/childprocesses.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/fiforeleaser.h"
#include "tests/support/filepermissions.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/replayingtool.h"
#include "tests/support/testfiles.h"

#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TGridInfo)
Q_DECLARE_METATYPE(TFileListActionStates)

// Adding files to the file grid: the filter, duplicates, the analysis depths with the real tools
// (each of which reads a file once, see m_ffmpeg), chapter rows, ".LST" lists and drops.
class TestFileList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TNextGrid> m_ng;
    std::unique_ptr<TFileListAdder> m_adder;
    // Stand-ins for ffmpeg and ffprobe: the real tool reads each file once, and a later read of it gets
    // that answer again. The tests start them many times on the same few files.
    QString m_ffmpeg;
    QString m_ffprobe;
    QString m_clip;     // 1 s of video and audio
    QString m_chapters; // 1 s, the three chapters of threeChapters()
    QString m_oneChapter;
    // Files of eight kinds: with and without the library's rates (so with and without "ffmpeg -i"),
    // chapters, one chapter, sound only, picture only, two sounds.
    QStringList m_kinds;

    static constexpr int ClipWidth = 64;
    static constexpr int ClipHeight = 48;
    static QList<TestChapter> threeChapters()
    {
        return {{QStringLiteral("One"), 0, 200}, {QStringLiteral("Two"), 200, 500}, {QStringLiteral("Three"), 500, 1000}};
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString touch(const QString &name) const
    {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!WriteTestFile(file, "x"))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }
    // A file or folder whose name is the bytes given (any bytes, UTF-8 or not), below the test folder;
    // one that is there already is kept.
    QString makeNative(const QByteArray &relative, bool folder = false) const
    {
        const QByteArray native = QFile::encodeName(m_dir->path()) + '/' + relative;
        const bool made = folder ? ::mkdir(native.constData(), 0755) == 0 || errno == EEXIST
                                 : ::close(::open(native.constData(), O_CREAT | O_WRONLY, 0644)) == 0;
        if (!made)
            qFatal("cannot make %s", native.constData());
        return QFile::decodeName(native);
    }
    const TGridModel &model() const { return m_ng->Model(); }
    // The MediaInfo reader this build made beside the program, which the program's adder uses.
    static QString reader()
    {
        return QFileInfo(QStringLiteral(KAVRIN_PROGRAM)).dir().filePath(MediaInfoReaderName());
    }
    QStringList listedPaths() const
    {
        QStringList paths;
        for (int row = 0; row < model().RowCount(); ++row)
            paths.append(GetNgFullFileName(model(), row));
        return paths;
    }
    void requireMedia() const
    {
        if (m_clip.isEmpty())
            QSKIP("ffmpeg, ffprobe or the MediaInfo library is not installed");
    }
    // Every cell of the grid, row by row, as "row column: value".
    QStringList cells() const
    {
        QStringList all;
        for (int row = 0; row < model().RowCount(); ++row)
            for (int column = 0; column < FileGridColumnCount; ++column) {
                const QString cell = QStringLiteral("%1 %2: ").arg(row).arg(column);
                switch (model().Columns()[column].Kind) {
                case gckNumber:
                    all.append(cell + QString::number(model().Number(column, row), 'g', 17));
                    break;
                case gckText:
                case gckTree:
                    all.append(cell + model().Text(column, row));
                    break;
                case gckCheckBox:
                    all.append(cell + QString::number(model().Checked(column, row)));
                    break;
                case gckImage:
                    all.append(cell + QString::number(model().ImageIndex(column, row)));
                    break;
                }
            }
        return all;
    }
private Q_SLOTS:
    // The add dialog's filter offers the media files in either letter case, under the language's caption.
    void mediaFilesFilter()
    {
        const QString filter = MediaFilesFilter(QStringLiteral("Mediendateien"));
        QVERIFY(filter.startsWith(QStringLiteral("Mediendateien (")));
        QTemporaryDir dir;
        QVERIFY(filter.endsWith(u')'));
        for (const char *name : {"clip.MP4", "clip.mkv", "song.FLAC", "notes.txt", "mp4"})
            QVERIFY(WriteTestFile(dir.filePath(QLatin1String(name)), "x"));
        const QStringList masks = filter.section(u'(', 1).chopped(1).split(u' ');
        const QStringList shown = QDir(dir.path()).entryList(masks, QDir::Files | QDir::CaseSensitive, QDir::Name);
        QCOMPARE(shown, QStringList({"clip.MP4", "clip.mkv", "song.FLAC"}));
    }

    void initTestCase()
    {
        AppStrings = std::make_unique<TAppStrings>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        const QString ffmpeg = TestFFmpegPath();
        const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
        if (ffmpeg.isEmpty() || ffprobe.isEmpty() || AppParams.MediaInfoDll.isEmpty())
            return;
        QVERIFY(QDir().mkpath(path(QStringLiteral("media"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("kinds"))));
        // Each kind of its own size and length too, so that no two files' rows are alike.
        const auto spec = [](int width, int frameRate, int audioStreams, const QList<TestChapter> &chapters = {},
                             double seconds = 1) {
            TestMediaSpec made;
            made.seconds = seconds;
            made.video = width > 0;
            made.width = width;
            made.height = width * 3 / 4;
            made.frameRate = frameRate;
            made.audioStreams = audioStreams;
            made.chapters = chapters;
            return made;
        };
        const QList<TestMediaFile> files{
            {path(QStringLiteral("media/clip.mkv")), spec(ClipWidth, 10, 1)},
            {path(QStringLiteral("media/chapters.mkv")), spec(ClipWidth, 10, 1, threeChapters())},
            {path(QStringLiteral("media/one chapter.mkv")), spec(ClipWidth, 10, 1, {{QStringLiteral("Only"), 0, 1000}})},
            {path(QStringLiteral("kinds/rated.mp4")), spec(80, 25, 1, {}, 0.6)},
            {path(QStringLiteral("kinds/chapters.mp4")),
             spec(96, 12, 1, {{QStringLiteral("x"), 0, 300}, {QString(), 300, 600}, {QStringLiteral("z"), 600, 1000}})},
            {path(QStringLiteral("kinds/sound.mka")), spec(0, 0, 1, {}, 0.5)},
            {path(QStringLiteral("kinds/picture.mp4")), spec(112, 15, 0, {}, 0.7)},
            {path(QStringLiteral("kinds/two sounds.mkv")), spec(ClipWidth, 10, 2, {}, 0.9)}};
        QCOMPARE(GenerateTestMedia(files), QString());
        m_clip = files[0].fileName;
        m_chapters = files[1].fileName;
        m_oneChapter = files[2].fileName;
        // In the order in which m_kinds names them.
        for (const int kind : {0, 3, 1, 4, 2, 5, 6, 7})
            m_kinds.append(files[kind].fileName);
        m_ffmpeg = path(QStringLiteral("tools/ffmpeg"));
        m_ffprobe = path(QStringLiteral("tools/ffprobe"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("tools"))));
        QVERIFY(WriteReplayingTool(m_ffmpeg, ffmpeg, path(QStringLiteral("recordings"))));
        QVERIFY(WriteReplayingTool(m_ffprobe, ffprobe, path(QStringLiteral("recordings"))));
    }
    void cleanupTestCase()
    {
        AppStrings.reset();
        QVERIFY(RemoveTestTree(path(QStringLiteral("raw"))));
    }

    void init()
    {
        m_ng = std::make_unique<TNextGrid>();
        SetupFileGrid(*m_ng);
        // The library is read in this process: that the reader programs give the same rows is shown once
        // (readingAtATimeGivesTheSameRows), and each start of one costs more than the reads of a test.
        m_adder = std::make_unique<TFileListAdder>(*m_ng, SteadyClockMs, QThread::idealThreadCount(), QString());
        AppParams.ffmpeg = m_ffmpeg;
        AppParams.ffprobe = m_ffprobe;
        AppParams.FileAnalysis = faNone;
        AppParams.AcceptAllMediaFiles = false;
        AppParams.SplitChapters = false;
        AppParams.DragAcceptDirectories = true;
        AppClosing = false;
    }
    void cleanup()
    {
        m_adder.reset();
        m_ng.reset();
        AppClosing = false;
    }

    void mediaFilter_data()
    {
        QTest::addColumn<bool>("acceptOnlyMedia");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("text, any file") << false << "notes.txt" << true;
        QTest::newRow("text, media only") << true << "notes.txt" << false;
        QTest::newRow("media, media only") << true << "movie.mp4" << true;
        QTest::newRow("upper-case extension") << true << "MOVIE.AVI" << true;
        QTest::newRow("missing file") << false << "missing.mp4" << false;
        QTest::newRow("folder") << false << "folder.mp4/" << false;
    }
    void mediaFilter()
    {
        QFETCH(bool, acceptOnlyMedia);
        QFETCH(QString, name);
        QFETCH(bool, added);
        touch(QStringLiteral("notes.txt"));
        touch(QStringLiteral("movie.mp4"));
        touch(QStringLiteral("MOVIE.AVI"));
        touch(QStringLiteral("folder.mp4/inner.mp4"));
        AppParams.AcceptAllMediaFiles = acceptOnlyMedia;
        m_adder->AddToList(path(name), true);
        QCOMPARE(model().RowCount(), added ? 1 : 0);
        if (added) {
            QCOMPARE(model().Text(colFileName, 0), name);
            QCOMPARE(model().Text(colDirectory, 0), QFileInfo(path(name)).canonicalPath());
            QCOMPARE(model().Number(colSize, 0), 1.0);
            QCOMPARE(model().Text(colStatus, 0), AppStrings->Main.Ready);
            QVERIFY(model().Checked(colActive, 0));
        }
    }

    // Every spelling of one file gives one row, whichever comes first; another case is another file.
    void duplicates()
    {
        const QString file = touch(QStringLiteral("dup/a.mp4"));
        touch(QStringLiteral("dup/A.mp4"));
        QVERIFY(QFile::link(file, path(QStringLiteral("dup/link.mp4"))));
        QVERIFY(QFile::link(path(QStringLiteral("dup")), path(QStringLiteral("dirlink"))));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(path(QStringLiteral("dup")));
        m_adder->AddFiles({path(QStringLiteral("dup/link.mp4")), file, QStringLiteral("a.mp4"),
                           path(QStringLiteral("dup/../dup/./a.mp4")), path(QStringLiteral("dirlink/a.mp4")),
                           path(QStringLiteral("dup/A.mp4"))});
        QDir::setCurrent(previous);
        QCOMPARE(listedPaths(), (QStringList{QFileInfo(file).canonicalFilePath(),
                                             QFileInfo(path(QStringLiteral("dup/A.mp4"))).canonicalFilePath()}));
        QCOMPARE(model().Number(colNo, 1), 2.0);
    }

    void analysisDepth_data()
    {
        QTest::addColumn<TFileAnalysis>("depth");
        QTest::newRow("none") << faNone;
        QTest::newRow("quick") << faQuick;
        QTest::newRow("full") << faFull;
    }
    void analysisDepth()
    {
        requireMedia();
        QFETCH(TFileAnalysis, depth);
        AppParams.FileAnalysis = depth;
        m_adder->AddToList(m_clip, true);
        QCOMPARE(model().RowCount(), 1);
        const bool analysed = depth != faNone;
        QCOMPARE(model().Number(colDuration, 0) > 950, analysed); // of the 1 s clip
        QCOMPARE(model().Number(colVideoWidth, 0), analysed ? double(ClipWidth) : 0.0);
        const QString resolution = QStringLiteral("%1 x %2").arg(ClipWidth).arg(ClipHeight);
        QCOMPARE(model().Text(colVideoResolution, 0), analysed ? resolution : QString());
        QCOMPARE(model().Text(colVideo, 0).endsWith(resolution), analysed);
        QCOMPARE(model().Number(colAudioSampling, 0), analysed ? 44100.0 : 0.0);
        QCOMPARE(model().Text(colAudio, 0).contains(AppStrings->FileInfo.lblChannels + QStringLiteral(" 1")), analysed);
        QCOMPARE(model().Number(colVideoFPS, 0), analysed ? 10.0 : 0.0);
        QCOMPARE(model().Number(colSize, 0), double(QFileInfo(m_clip).size()));
    }

    // Rows of files of one kind keep the texts that describe it (folder, codecs, profile,
    // resolution) once, however many files a list holds; each file's own name stays its own.
    void rowsShareTheTextsOfAKindOfFile_data()
    {
        QTest::addColumn<TFileAnalysis>("depth");
        QTest::newRow("quick") << faQuick;
        QTest::newRow("full") << faFull;
    }
    void rowsShareTheTextsOfAKindOfFile()
    {
        requireMedia();
        QFETCH(TFileAnalysis, depth);
        AppParams.FileAnalysis = depth;
        const QString copy = path(QStringLiteral("media/copy of clip.mkv"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(m_clip, copy));
        m_adder->AddFiles({m_clip, copy});
        QCOMPARE(model().RowCount(), 2);
        for (const int column : {int(colDirectory), int(colVideoCodec), int(colVideoCodecID), int(colVideoProfile),
                                 int(colVideoResolution), int(colVideoScanType), int(colVideo), int(colAudioCodec),
                                 int(colAudioCodecID), int(colAudio)}) {
            const QString &first = model().Text(column, 0);
            QVERIFY2(!first.isEmpty(), qPrintable(ColumnActionName(column)));
            QCOMPARE(model().Text(column, 1), first);
            QVERIFY2(model().Text(column, 1).constData() == first.constData(), qPrintable(ColumnActionName(column)));
        }
        QVERIFY(model().Text(colFileName, 0) != model().Text(colFileName, 1));
    }

    void chapterRows_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("oneChapter");
        QTest::addColumn<int>("rows");
        QTest::newRow("three chapters") << true << false << 4;
        QTest::newRow("not split") << false << false << 1;
        QTest::newRow("one chapter") << true << true << 1;
    }
    void chapterRows()
    {
        requireMedia();
        QFETCH(bool, split);
        QFETCH(bool, oneChapter);
        QFETCH(int, rows);
        AppParams.FileAnalysis = faQuick;
        AppParams.SplitChapters = split;
        const QString file = oneChapter ? m_oneChapter : m_chapters;
        m_adder->AddToList(file, true);
        QCOMPARE(model().RowCount(), rows);
        QCOMPARE(model().Checked(colActive, 0), rows == 1);
        if (rows == 1)
            return;
        QCOMPARE(model().Number(colChapterCount, 0), 3.0);
        const double size = model().Number(colSize, 0);
        const double duration = model().Number(colDuration, 0);
        for (int chapter = 1; chapter <= 3; ++chapter) {
            const TestChapter &made = threeChapters().at(chapter - 1);
            QVERIFY(IsChapterRow(model(), chapter));
            QVERIFY(model().Checked(colActive, chapter));
            QCOMPARE(model().Text(colChapterTitle, chapter), made.title);
            QCOMPARE(model().Number(colChapterNo, chapter), double(chapter));
            QCOMPARE(model().Number(colNo, chapter), double(chapter + 1));
            QCOMPARE(model().Text(colFileName, chapter), ChapterRowIndent + QFileInfo(file).fileName());
            QCOMPARE(GetNgFullFileName(model(), chapter), file);
            const double length = model().Number(colDuration, chapter);
            QCOMPARE(length, double(made.endMs - made.startMs));
            QCOMPARE(model().Number(colSize, chapter), std::round(size * (length * 100 / duration) / 100));
        }
    }

    void listRoundTrip_data()
    {
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("as saved") << TTextEncoding::Ansi << "\r\n";
        QTest::newRow("UTF-8 mark, LF") << TTextEncoding::Utf8 << "\n";
        QTest::newRow("UTF-16 LE, CR LF") << TTextEncoding::Utf16LE << "\r\n";
        QTest::newRow("UTF-16 BE, LF") << TTextEncoding::Utf16BE << "\n";
    }
    // Names with blanks at either end and outside any 8-bit code page survive; a saved chapter
    // row repeats its file, which loads once.
    void listRoundTrip()
    {
        QFETCH(TTextEncoding, encoding);
        QFETCH(QString, lineBreak);
        const QStringList files{touch(QStringLiteral("lst/ leading.mp4")), touch(QStringLiteral("lst/trailing.mp4 ")),
                                touch(QStringLiteral("lst/Grüße 日本 ∑.mkv"))};
        m_adder->AddFiles(files);
        const int chapterRow = m_ng->Model().AddRow();
        m_ng->Model().SetNumber(colFileType, chapterRow, ChapterRowFileType);
        m_ng->Model().SetText(colFullFileName, chapterRow, ChapterRowIndent + files.at(0));
        const QString lst = path(QStringLiteral("lst/list.lst"));
        QVERIFY(m_adder->SaveFileList(lst));
        const QStringList expected = files + QStringList{files.at(0)};
        QCOMPARE(ReadTestFile(lst), (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        const QString reencoded = path(QStringLiteral("lst/reencoded.lst"));
        QVERIFY(WriteTestFile(reencoded, EncodeText(expected.join(lineBreak) + lineBreak + lineBreak, encoding)));
        QCOMPARE(ReadFileListLines(reencoded), expected + QStringList{QString()});

        init();
        m_adder->LoadFileList(reencoded);
        QCOMPARE(listedPaths(), files);
    }

    // A list's entries that name no file (gone, or a folder) are added as nothing, and one warning
    // names them; the files it names are added.
    void missingEntriesAreReported()
    {
        const QString kept = touch(QStringLiteral("lst/kept.mp4"));
        const QString gone = path(QStringLiteral("lst/gone.mp4"));
        const QString folder = path(QStringLiteral("lst"));
        const QString lst = path(QStringLiteral("entries.lst"));
        QVERIFY(WriteTestFile(lst, (gone + QStringLiteral("\r\n") + kept + QStringLiteral("\r\n\r\n") + folder
                                    + QStringLiteral("\r\n"))
                                       .toUtf8()));
        FakePlatformServices platform;
        m_adder->LoadFileList(lst);
        QCOMPARE(listedPaths(), QStringList{kept});
        QCOMPARE(platform.calls.size(), 1);
        QCOMPARE(platform.calls[0].kind, QStringLiteral("messageBox"));
        QCOMPARE(platform.calls[0].text, QStringLiteral("2 of the entries of \"%1\" name no file and were not added:\n\n%2\n%3")
                                             .arg(lst, gone, folder));

        // A list whose entries are all there says nothing.
        platform.calls.clear();
        init();
        const QString whole = path(QStringLiteral("whole.lst"));
        QVERIFY(WriteTestFile(whole, (kept + QStringLiteral("\r\n")).toUtf8()));
        m_adder->LoadFileList(whole);
        QCOMPARE(listedPaths(), QStringList{kept});
        QVERIFY(platform.calls.isEmpty());
    }

    // A list that cannot be read raises at once, a FIFO that nobody writes and a runaway file too,
    // and the rows stay.
    void listThatCannotBeReadRaises_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a runaway file") << "runaway";
    }
    void listThatCannotBeReadRaises()
    {
        QFETCH(QString, kind);
        touch(QStringLiteral("kept.mp4"));
        m_adder->AddToList(path(QStringLiteral("kept.mp4")), true);
        const QString lst = path(kind + QStringLiteral(".lst"));
        QFile::remove(lst);
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(lst).constData(), 0600), 0);
        if (kind == u"runaway") {
            QFile runaway(lst);
            QVERIFY(runaway.open(QIODevice::WriteOnly) && runaway.resize(MaxFileListBytes + 1));
        }
        const FifoReleaser releaser(lst);
        QVERIFY_THROWS_EXCEPTION(EFOpenError, m_adder->LoadFileList(lst));
        QCOMPARE(model().RowCount(), 1);
    }

    void drop_data()
    {
        QTest::addColumn<bool>("acceptFolders");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folders accepted") << true
                                          << QStringList{"drop/in list.mp4", "drop/b.mp4", "drop/c/m1.mp4", "drop/c/sub/m2.mp4"};
        QTest::newRow("folders refused") << false << QStringList{"drop/in list.mp4", "drop/b.mp4"};
    }
    // A list, a file and a folder arrive in one drop: sorted by name, A.lst comes first.
    void drop()
    {
        QFETCH(bool, acceptFolders);
        QFETCH(QStringList, expected);
        AppParams.DragAcceptDirectories = acceptFolders;
        const QString b = touch(QStringLiteral("drop/b.mp4"));
        touch(QStringLiteral("drop/c/m1.mp4"));
        touch(QStringLiteral("drop/c/notes.txt"));
        touch(QStringLiteral("drop/c/sub/m2.mp4"));
        const QString lst = path(QStringLiteral("drop/A.lst"));
        QVERIFY(WriteTestFile(lst, (touch(QStringLiteral("drop/in list.mp4")) + QStringLiteral("\n")).toUtf8()));

        QWidget window;
        window.setAcceptDrops(true);
        new TFileDropFilter(&window, *m_adder);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(path(QStringLiteral("drop/c"))),
                      QUrl::fromLocalFile(lst), QUrl(QStringLiteral("https://example.org/x.mp4"))});
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        AppClosing = true; // a drop starts a new interactive add
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QVERIFY(drop.isAccepted());
        QStringList names;
        for (const QString &file : listedPaths())
            names.append(QDir(m_dir->path()).relativeFilePath(file));
        QCOMPARE(names, expected);
        QCOMPARE(model().Number(colNo, model().RowCount() - 1), double(model().RowCount()));
    }

    // A tool that exists but cannot be started costs each file only what that tool would have read:
    // every file gets its row, the error is reported once for the batch, and the next batch reports
    // it again.
    void toolThatCannotStart_data()
    {
        QTest::addColumn<bool>("ffprobe");
        QTest::newRow("ffmpeg") << false;
        QTest::newRow("ffprobe") << true;
    }
    void toolThatCannotStart()
    {
        requireMedia();
        QFETCH(bool, ffprobe);
        FakePlatformServices platform;
        const QString tool = touch(QStringLiteral("tools/not startable")); // a plain file, not executable
        (ffprobe ? AppParams.ffprobe : AppParams.ffmpeg) = tool;
        AppParams.FileAnalysis = ffprobe ? faQuick : faFull;
        AppParams.SplitChapters = ffprobe;
        const QString copy = path(QStringLiteral("media/chapters copy.mkv"));
        QFile::copy(m_chapters, copy);
        m_adder->AddFiles({m_chapters, m_clip, copy});
        m_adder->AddFiles({m_oneChapter});

        QCOMPARE(listedPaths(), (QStringList{m_chapters, m_clip, copy, m_oneChapter}));
        QCOMPARE(platform.calls.size(), 2);
        for (const FakePlatformServices::Call &call : std::as_const(platform.calls)) {
            QCOMPARE(call.kind, QStringLiteral("messageBox"));
            QCOMPARE(call.caption, QStringLiteral("Kavrin"));
            QVERIFY2(call.text.contains(tool), qPrintable(call.text));
        }
        // What the library read stays: the video size of each file.
        for (int row = 0; row < model().RowCount(); ++row)
            QCOMPARE(model().Number(colVideoWidth, row), double(ClipWidth));
    }

    // Files read several at a time give the rows and cells of files read one after another: the
    // rows in the order of the files, each with its own facts and chapters; the same with the
    // library read by reader programs as in the program's own process. No reader is left after.
    void readingAtATimeGivesTheSameRows_data()
    {
        QTest::addColumn<TFileAnalysis>("depth");
        QTest::newRow("quick") << faQuick;
        QTest::newRow("full") << faFull;
    }
    void readingAtATimeGivesTheSameRows()
    {
        requireMedia();
        QFETCH(TFileAnalysis, depth);
        AppParams.FileAnalysis = depth;
        AppParams.SplitChapters = true;
        QStringList files = m_kinds;
        // A name twice: the second is still a duplicate while the first is being read.
        files.insert(3, files.at(1));
        // Several threads, whose files queued ahead (two each) are fewer than the names: the loop also
        // waits for reads while names are left.
        constexpr int Several = 3;
        QStringList oneByOne;
        const QList<std::pair<int, QString>> readings{
            {1, QString()}, {Several, QString()}, {1, reader()}, {Several, reader()}};
        for (const auto &[threads, readerPath] : readings) {
            m_ng->Model().ClearRows();
            TFileListAdder adder(*m_ng, SteadyClockMs, threads, readerPath);
            adder.AddFiles(files);
            QCOMPARE(FindChildProcesses(reader()), QList<qint64>());
            if (oneByOne.isEmpty())
                oneByOne = cells();
            else
                QCOMPARE(cells(), oneByOne);
        }
        int fileRows = 0;
        for (int row = 0; row < model().RowCount(); ++row)
            fileRows += IsChapterRow(model(), row) ? 0 : 1;
        QCOMPARE(fileRows, m_kinds.size());
        // The two files of three chapters give their chapter rows; one chapter gives none.
        QCOMPARE(model().RowCount(), m_kinds.size() + 2 * 3);
    }

    // The library is read by the reader program (which marks that it ran), not in the program's own
    // process, where the reads of several threads would wait for one another.
    void libraryIsReadByTheReaderProgram()
    {
        requireMedia();
        const QString marker = path(QStringLiteral("reader ran"));
        const QString wrapper = path(QStringLiteral("tools/reader"));
        QVERIFY(QDir().mkpath(QFileInfo(wrapper).path()));
        QVERIFY(WriteTestScript(wrapper, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec '" + reader().toUtf8() + "'\n"));
        AppParams.FileAnalysis = faQuick;
        TFileListAdder adder(*m_ng, SteadyClockMs, 2, wrapper);
        adder.AddFiles({m_clip});
        QVERIFY(QFileInfo::exists(marker));
        QCOMPARE(model().RowCount(), 1);
        QCOMPARE(model().Number(colVideoWidth, 0), double(ClipWidth));
        QCOMPARE(FindChildProcesses(reader()), QList<qint64>());
    }

    // A close while files are read stops the tool runs under way at once: no child is left, and the
    // files whose reading was cut short get no row.
    void closeStopsTheRunningReads()
    {
        requireMedia();
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (sleep.isEmpty())
            QSKIP("no sleep command");
        // An ffmpeg that never answers; the library leaves the rates of a Matroska file to it.
        const QString slow = path(QStringLiteral("tools/slow ffmpeg"));
        QVERIFY(QDir().mkpath(QFileInfo(slow).path()));
        QVERIFY(WriteTestScript(slow, "#!/bin/sh\nexec sleep 30\n"));
        AppParams.ffmpeg = slow;
        AppParams.FileAnalysis = faFull;
        QStringList files;
        for (int i = 0; i < 4; ++i) {
            files.append(path(QStringLiteral("media/slow %1.mkv").arg(i)));
            QVERIFY(QFile::copy(m_clip, files.last()));
        }
        QTimer closeOnceRunning;
        QObject::connect(&closeOnceRunning, &QTimer::timeout, [&] {
            if (!FindChildProcesses(sleep).isEmpty())
                AppClosing = true;
        });
        closeOnceRunning.start(10);
        TFileListAdder adder(*m_ng, SteadyClockMs, QThread::idealThreadCount(), reader());
        adder.AddFiles(files);
        QVERIFY(AppClosing);
        QCOMPARE(FindChildProcesses(sleep), QList<qint64>());
        QCOMPARE(FindChildProcesses(reader()), QList<qint64>());
        QCOMPARE(model().RowCount(), 0);
    }

    // Adding shows its progress: the footer is recomputed, the rows added so far shown, while the
    // files of one operation are still being added (each file costs 30 ms of a fake clock).
    void progressShowsWhileAdding_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("files") << "files";
        QTest::newRow("list") << "list";
        QTest::newRow("drop") << "drop";
    }
    void progressShowsWhileAdding()
    {
        QFETCH(QString, way);
        QStringList files;
        for (int i = 0; i < 6; ++i)
            files << touch(QStringLiteral("progress/%1.mp4").arg(i));
        const QString lst = path(QStringLiteral("progress.lst"));
        QVERIFY(WriteTestFile(lst, files.join(QLatin1Char('\n')).toUtf8()));
        qint64 now = 0;
        TFileListAdder adder(*m_ng, [&now] { return now += 30; });
        QList<int> shownRows;
        adder.OnListChanged = [&] { shownRows.append(model().RowCount()); };
        if (way == QLatin1String("files"))
            adder.AddFiles(files);
        else if (way == QLatin1String("list"))
            adder.LoadFileList(lst);
        else
            adder.AddDroppedNames(files);
        QCOMPARE(model().RowCount(), 6);
        QCOMPARE(shownRows.value(shownRows.size() - 1), 6);
        QVERIFY2(std::any_of(shownRows.begin(), shownRows.end(), [](int rows) { return rows > 0 && rows < 6; }),
                 qPrintable(QStringLiteral("shown at %1 rows").arg(QString::number(shownRows.size()))));
    }

    void actionStates_data()
    {
        QTest::addColumn<TGridInfo>("info");
        QTest::addColumn<TFileListActionStates>("expected");
        QTest::newRow("empty list") << TGridInfo{} << TFileListActionStates{};
        QTest::newRow("all checked, none selected") << TGridInfo{3, 3, 0, 0, 0, 0}
                                                    << TFileListActionStates{true, false, false, false, true, true};
        QTest::newRow("all unchecked, one selected") << TGridInfo{2, 0, 2, 1, 0, 1}
                                                     << TFileListActionStates{true, false, true, true, false, false};
        QTest::newRow("mixed selection") << TGridInfo{4, 2, 2, 2, 1, 1}
                                         << TFileListActionStates{true, true, true, true, true, true};
    }
    void actionStates()
    {
        QFETCH(TGridInfo, info);
        QFETCH(TFileListActionStates, expected);
        QCOMPARE(FileListActionStates(info), expected);
    }

    // A close asked for while a folder is added ends the loop before its next file.
    void closingStopsFolder()
    {
        for (int i = 0; i < 25; ++i)
            touch(QStringLiteral("many/%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        m_adder->OnListChanged = [this] {
            if (model().RowCount() == 10)
                AppClosing = true;
        };
        m_adder->AddFolder(path(QStringLiteral("many")));
        QCOMPARE(model().RowCount(), 10);
        QCOMPARE(GetNgShortFileName(model(), 9), QStringLiteral("09.mp4"));

        m_adder->AddFiles({path(QStringLiteral("many/20.mp4"))});
        QCOMPARE(model().RowCount(), 10);
    }

    // Every adding loop processes the window's events after at most 50 ms of work, so a close (here
    // from a timer, as a window close or a stop signal arrives) is seen at once and ends it. Each
    // file costs 30 ms of a fake clock: the close must come before the third file.
    void closeStopsEveryLoopAtOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("files") << "files";
        QTest::newRow("list") << "list";
        QTest::newRow("drop") << "drop";
        QTest::newRow("folder") << "folder";
    }
    void closeStopsEveryLoopAtOnce()
    {
        QFETCH(QString, way);
        QStringList files;
        for (int i = 0; i < 5; ++i)
            files << touch(QStringLiteral("slow/%1.mp4").arg(i));
        const QString lst = path(QStringLiteral("slow.lst"));
        QVERIFY(WriteTestFile(lst, files.join(QLatin1Char('\n')).toUtf8()));
        qint64 now = 0;
        TFileListAdder adder(*m_ng, [&now] { return now += 30; });
        QTimer::singleShot(0, m_ng.get(), [] { AppClosing = true; });
        if (way == QLatin1String("files"))
            adder.AddFiles(files);
        else if (way == QLatin1String("list"))
            adder.LoadFileList(lst);
        else if (way == QLatin1String("drop"))
            adder.AddDroppedNames(files);
        else
            adder.AddFolder(path(QStringLiteral("slow")));
        QVERIFY2(model().RowCount() <= 2, qPrintable(QStringLiteral("%1 rows").arg(model().RowCount())));
    }

    // Rows removed while a file's chapters are read (ffprobe processes events) cost nothing: the
    // file's rows are added whole, after the rows that are left.
    void rowsRemovedWhileChaptersAreRead_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<bool>("firstChecked");
        QTest::addColumn<bool>("firstKept");
        QTest::newRow("clear file list") << true << true << false;
        QTest::newRow("remove checked") << false << true << false;
        QTest::newRow("remove checked, unchecked row kept") << false << false << true;
    }
    void rowsRemovedWhileChaptersAreRead()
    {
        requireMedia();
        QFETCH(bool, clear);
        QFETCH(bool, firstChecked);
        QFETCH(bool, firstKept);
        AppParams.FileAnalysis = faQuick;
        AppParams.SplitChapters = true;
        m_adder->AddToList(m_clip, firstChecked);
        QTimer::singleShot(0, m_ng.get(), [&] { clear ? ClearFileList(*m_ng) : RemoveCheckedRows(*m_ng); });
        m_adder->AddToList(m_chapters, true);
        QStringList expected(4, m_chapters);
        if (firstKept)
            expected.prepend(m_clip);
        QCOMPARE(listedPaths(), expected);
        const int fileRow = firstKept ? 1 : 0;
        QCOMPARE(model().Number(colChapterCount, fileRow), 3.0);
        QVERIFY(!model().Checked(colActive, fileRow));
        for (int chapter = 1; chapter <= 3; ++chapter)
            QCOMPARE(model().Number(colChapterNo, fileRow + chapter), double(chapter));
    }

    // Names that are not valid UTF-8 have no text that leads back to them: however they reach the list
    // (a folder, the command line or a dialog, a list, a drop), they are not added, one warning names
    // each with its bytes, and the adder counts them as not converted.
    void nonTextNamesAreReported_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("reported"); // below raw/
        QTest::newRow("folder") << "folder" << QStringList{"ok\\xE9.mp4", "\\xFF\\xFE.mp4", "sub/\\xFE.mkv", "\\xFFdir"};
        QTest::newRow("named") << "named" << QStringList{"ok\\xE9.mp4"};
        QTest::newRow("named inside a folder so named") << "named inside" << QStringList{"\\xFFdir/inside.mp4"};
        QTest::newRow("listed") << "listed" << QStringList{"ok\\xE9.mp4"};
        QTest::newRow("dropped") << "dropped" << QStringList{"ok\\xE9.mp4", "\\xFFdir"};
    }
    void nonTextNamesAreReported()
    {
        QFETCH(QString, way);
        QFETCH(QStringList, reported);
        const QString fine = touch(QStringLiteral("raw/fine.mp4"));
        touch(QStringLiteral("raw/sub/fine.mkv"));
        makeNative("raw/ok\xe9.mp4");
        makeNative("raw/\xff\xfe.mp4");
        makeNative("raw/\xe9.txt"); // no media file: the folder scan leaves it out like any other
        makeNative("raw/sub/\xfe.mkv");
        makeNative("raw/\xff" "dir", true);
        makeNative("raw/\xff" "dir/inside.mp4");
        const QString raw = path(QStringLiteral("raw"));
        const QString unreadable(QChar::ReplacementCharacter);
        FakePlatformServices platform;
        if (way == QLatin1String("folder")) {
            m_adder->AddFolder(raw);
        } else if (way == QLatin1String("named")) {
            m_adder->AddFiles({raw + QStringLiteral("/ok") + unreadable + QStringLiteral(".mp4"), fine});
        } else if (way == QLatin1String("named inside")) {
            m_adder->AddFiles({raw + QStringLiteral("/") + unreadable + QStringLiteral("dir/inside.mp4"), fine});
        } else if (way == QLatin1String("listed")) {
            const QString lst = path(QStringLiteral("raw.lst"));
            QVERIFY(WriteTestFile(lst, QFile::encodeName(raw) + "/ok\xe9.mp4\r\n" + fine.toUtf8() + "\r\n"));
            m_adder->LoadFileList(lst);
        } else {
            QWidget window;
            window.setAcceptDrops(true);
            new TFileDropFilter(&window, *m_adder);
            QMimeData data;
            const QByteArray folder = QUrl::fromLocalFile(raw).toEncoded();
            data.setUrls({QUrl::fromEncoded(folder + "/ok%E9.mp4"), QUrl::fromEncoded(folder + "/%FF" "dir"),
                          QUrl::fromLocalFile(fine)});
            QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &enter);
            QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &drop);
        }
        QVERIFY(!listedPaths().isEmpty());
        QCOMPARE(listedPaths().first(), QFileInfo(fine).canonicalFilePath());
        QCOMPARE(m_adder->NonTextNameCount(), reported.size());
        QCOMPARE(platform.calls.size(), 1);
        const QString text = platform.calls[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Not added, because their names are not valid UTF-8, which the "
                                                "program cannot handle (%1):\n\n")
                                     .arg(reported.size())),
                 qPrintable(text));
        for (const QString &name : reported)
            QVERIFY2(text.contains(raw + QLatin1Char('/') + name + QLatin1Char('\n')) || text.endsWith(raw + QLatin1Char('/') + name),
                     qPrintable(name + QStringLiteral(" not in ") + text));
    }

    // Whatever the add-files dialog or the command line names is added by what it is: a ".LST" list
    // gives its files, a folder its media files; a list that cannot be read is reported and the
    // other names still added.
    void namesAreAddedByWhatTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<bool>("reported");
        QTest::newRow("list") << "names/chosen.LST" << QStringList{"names/listed.mp4", "names/after.mp4"} << false;
        QTest::newRow("folder") << "names/folder" << QStringList{"names/folder/inner.mkv", "names/after.mp4"} << false;
        QTest::newRow("unreadable list") << "names/locked.lst" << QStringList{"names/after.mp4"} << true;
    }
    void namesAreAddedByWhatTheyAre()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, added);
        QFETCH(bool, reported);
        AppParams.AcceptAllMediaFiles = true;
        touch(QStringLiteral("names/folder/inner.mkv"));
        touch(QStringLiteral("names/folder/notes.txt"));
        const QString after = touch(QStringLiteral("names/after.mp4"));
        QVERIFY(WriteTestFile(path(QStringLiteral("names/chosen.LST")), touch(QStringLiteral("names/listed.mp4")).toUtf8()));
        const QString locked = touch(QStringLiteral("names/locked.lst"));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        FilePermissionsEnforced permissions;
        if (reported && !permissions.active())
            QSKIP("file permissions cannot be enforced here");
        FakePlatformServices platform;
        m_adder->AddFiles({path(name), after});
        QStringList names;
        for (const QString &file : listedPaths())
            names.append(QDir(m_dir->path()).relativeFilePath(file));
        QCOMPARE(names, added);
        QCOMPARE(platform.calls.size(), reported ? 1 : 0);
        if (reported)
            QVERIFY2(platform.calls[0].text.contains(locked), qPrintable(platform.calls[0].text));
    }
};

QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
