/*
 * Asks for output file names in a real temporary folder and checks the name, the status and the
 * error that come back. The folder is made anew before each test, because the answer depends on
 * which files exist. A fake stands in for the platform services and records calls, so a test can
 * tell whether a message or a folder dialog was asked for. The link folder gives the same file a
 * second path, which catches comparisons made on the path text alone.
 */
#include "app/outputnames.h"

#include "tests/support/fakeplatformservices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The settings and run parameters travel through the test table as QVariant values, which needs
// them known to the meta type system.
Q_DECLARE_METATYPE(TEncoderSettings)
Q_DECLARE_METATYPE(TRunParams)

// Output names over a temporary folder holding in/ (the inputs), out/ and link (a link to in/).
class TestOutputNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so files
    // touched for one row are gone in the next.
    void init();
    void outputName_data();
    void outputName();
    void chapterNames_data();
    void chapterNames();
    void prefixAndSuffix_data();
    void prefixAndSuffix();
    void namesOfOneRunNeverCollide_data();
    void namesOfOneRunNeverCollide();
    void unusableAutomaticFolderIsReported();
    void extensionAndCaption();
    void browseStartsAtTheCustomFolder();

private:
    [[nodiscard]] QString path(const QString &relative) const { return m_dir->filePath(relative); }
    void touch(const QString &relative) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOutputNames::init()
{
    // Assigning the new folder deletes the previous one together with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("in")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("out")));
    QVERIFY(QFile::link(path(QStringLiteral("in")), path(QStringLiteral("link"))));
}

// Makes an empty file below the temporary folder. Its folder must exist already, since opening
// creates none.
void TestOutputNames::touch(const QString &relative) const
{
    QFile file(path(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestOutputNames::outputName_data()
{
    QTest::addColumn<TEncoderSettings>("settings");
    QTest::addColumn<TRunParams>("run");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder; empty: no path
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("error");

    const TEncoderSettings defaults;
    const TRunParams interactive;
    // The rows store copies, so s is changed from one row to the next. A row therefore depends on
    // the assignments above it, and moving it can change what it tests.
    TEncoderSettings s = defaults;
    QTest::newRow("beside the input") << s << interactive << QStringList{"in/movie.mp4"} << "in/movie.mp4" << "in/movie.ogv" << "Done" << "";
    QTest::newRow("rename") << s << interactive << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4" << "in/movie_001.ogv"
                            << "OK - Renamed" << "";
    // The input has the output's extension, so its own name is taken from the start, and x_001 is
    // taken too: the search goes on to x_002.
    QTest::newRow("rename past a numbered one") << s << interactive << QStringList{"in/x.ogv", "in/x_001.ogv"} << "in/x.ogv"
                                                << "in/x_002.ogv" << "OK - Renamed" << "";
    s.OutputExists = oeOverwrite;
    QTest::newRow("overwrite") << s << interactive << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4" << "in/movie.ogv"
                               << "OK - Overwritten" << "";
    // Overwriting would destroy the file being read, so here the overwrite choice gives way to a
    // numbered name.
    QTest::newRow("overwrite never the input") << s << interactive << QStringList{"in/x.ogv"} << "in/x.ogv" << "in/x_001.ogv"
                                               << "OK - Renamed" << "";
    s.OutDirMode = odCustom;
    // The table is filled without knowing the temporary folder; outputName puts its path in place
    // of %1.
    s.OutDir = QStringLiteral("%1/link");
    // The paths link/x.ogv and in/x.ogv differ as text but are one file, so the input has to be
    // recognised through the link.
    QTest::newRow("overwrite never the input through a linked folder")
        << s << interactive << QStringList{"in/x.ogv"} << "in/x.ogv" << "link/x_001.ogv" << "OK - Renamed" << "";
    s = defaults;
    s.OutputExists = oeSkip;
    // A skipped file still gets its name back; the word "skip" in the error is what tells the
    // caller not to write it.
    QTest::newRow("skip") << s << interactive << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4" << "in/movie.ogv"
                          << "Skipped" << "skip";
    TRunParams overwriting;
    overwriting.bOverwriteParams = true;
    overwriting.Overwrite = opOverwrite;
    // The settings still say skip from the row above, so the result shows that the run parameters
    // override them.
    QTest::newRow("run parameters decide") << s << overwriting << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4"
                                           << "in/movie.ogv" << "OK - Overwritten" << "";
    s = defaults;
    s.OutDirMode = odCustom;
    // Blanks around the folder and the slash at its end are dropped from the name.
    s.OutDir = QStringLiteral(" %1/out/ ");
    QTest::newRow("custom folder") << s << interactive << QStringList() << "in/movie.mp4" << "out/movie.ogv" << "Done" << "";
    s.OutDir = QStringLiteral("%1/out/dir.");
    // The dot at the end of the folder stays, and only the last extension of the input is
    // replaced: a.b.mp4 becomes a.b.ogv.
    QTest::newRow("custom folder ending in a dot") << s << interactive << QStringList() << "in/a.b.mp4" << "out/dir./a.b.ogv" << "Done" << "";
    s.OutDir = QStringLiteral("  ");
    // A folder of blanks counts as none. The status still reads Done, so a failure shows only in
    // the error and the empty name.
    QTest::newRow("no custom folder") << s << interactive << QStringList() << "in/movie.mp4" << "" << "Done"
                                      << "Couldn't create directory \"\" !";
    s.OutDir = QStringLiteral("out");
    // A relative folder is refused even though out/ exists in the temporary folder.
    QTest::newRow("relative custom folder") << s << interactive << QStringList() << "in/movie.mp4" << "" << "Done"
                                            << "Couldn't create directory \"out\" !";
    TRunParams automatic;
    automatic.bAutoConvert = true;
    automatic.OutFile = QStringLiteral("result.mkv");
    // With no output folder given, a bare file name goes beside the input, and it keeps its own
    // extension instead of getting .ogv.
    QTest::newRow("automatic output file") << defaults << automatic << QStringList() << "in/movie.mp4" << "in/result.mkv" << "Done" << "";
    automatic.OutDir = QStringLiteral("%1/out");
    QTest::newRow("automatic output file and folder") << defaults << automatic << QStringList{"out/result.mkv"} << "in/movie.mp4"
                                                      << "out/result_001.mkv" << "OK - Renamed" << "";
    automatic.OutFile.clear();
    automatic.OutDir = QStringLiteral("%1/new/deeper");
    // Both levels of the folder are missing, so the whole path has to be created before the name
    // is returned.
    QTest::newRow("automatic output folder is made") << defaults << automatic << QStringList() << "in/movie.mp4" << "new/deeper/movie.ogv"
                                                     << "Done" << "";
}

void TestOutputNames::outputName()
{
    QFETCH(TEncoderSettings, settings);
    QFETCH(TRunParams, run);
    QFETCH(QStringList, existing);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    QFETCH(QString, error);
    for (const QString &name : existing)
        touch(name);
    // QString::arg logs a warning when the text has no marker, so it is called only where %1 is
    // present.
    settings.OutDir = settings.OutDir.contains(QLatin1String("%1")) ? settings.OutDir.arg(m_dir->path()) : settings.OutDir;
    run.OutDir = run.OutDir.contains(QLatin1String("%1")) ? run.OutDir.arg(m_dir->path()) : run.OutDir;
    FakePlatformServices platform;
    TOutputNameSource source{settings, run, path(input)};
    QString sStatus = QStringLiteral("Done");
    QString sErr;
    const QString name = GetOutputFileName(source, GetExt(true), sStatus, sErr);
    // An empty expectation has to be compared as an empty string, because path would turn it into
    // the temporary folder itself.
    QCOMPARE(name, expected.isEmpty() ? QString() : path(expected));
    QCOMPARE(sStatus, status);
    QCOMPARE(sErr, error);
    // None of these rows may ask the platform for anything, not even those with an error, since
    // their failing folder comes from the settings and not from an automatic run.
    QVERIFY(platform.calls.isEmpty());
    // Asking for a name must not remove a file, also where the answer is to overwrite it.
    for (const QString &name : existing)
        QVERIFY2(QFile::exists(path(name)), qPrintable(name));
}

void TestOutputNames::chapterNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("title") << "Intro" << 1 << "movie - 01 - Intro.ogv";
    // A title of blanks is replaced by the word Chapter and the number, padded to two digits like
    // the number before it.
    QTest::newRow("no title") << "  " << 3 << "movie - 03 - Chapter 03.ogv";
    // A title that begins with a number gets no second one in front, and its outer blanks are cut.
    QTest::newRow("title with a number") << " 1. Intro " << 1 << "movie - 1. Intro.ogv";
    // The slash, colon and asterisk become underscores, while the double quote becomes a single
    // one.
    QTest::newRow("unsafe characters") << "a/b:c\"d*e" << 12 << "movie - 12 - a_b_c'd_e.ogv";
}

void TestOutputNames::chapterNames()
{
    QFETCH(QString, title);
    QFETCH(int, number);
    QFETCH(QString, expected);
    const TEncoderSettings settings;
    const TRunParams run;
    TMediaChapter chapter;
    chapter.Title = title;
    TOutputNameSource source{settings, run, path(QStringLiteral("in/movie.mp4"))};
    // The source holds only a pointer, so the chapter must live until the call is over.
    source.Chapter = &chapter;
    source.ChapterNumber = number;
    QString sStatus;
    QString sErr;
    QCOMPARE(GetOutputFileName(source, GetExt(true), sStatus, sErr), path(QStringLiteral("in/") + expected));
}

void TestOutputNames::prefixAndSuffix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("videoCodec");
    QTest::addColumn<int>("audioCodec");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << "" << "" << 0 << 0 << "/v/movie.ogv";
    QTest::newRow("codecs in any case") << "[<videocodec> <AUDIOCODEC>] - " << "" << 0 << 0 << "/v/[Theora Vorbis] - movie.ogv";
    // Codec value 1 stands for a copied stream and 2 for a dropped one, for video and audio alike,
    // while 0 gives the codec's name.
    QTest::newRow("copied and dropped") << "" << " - <VideoCodec>, <AudioCodec>" << 1 << 2 << "/v/movie - VIDEO COPY, NO AUDIO.ogv";
    QTest::newRow("dropped and copied") << "<VideoCodec> <AudioCodec> " << "" << 2 << 1 << "/v/NO VIDEO AUDIO COPY movie.ogv";
    // Semicolons separate the time because colons are replaced in file names, and the milliseconds
    // are padded: 42 reads 042.
    QTest::newRow("time stamp") << "" << " - <TIMESTAMP>" << 0 << 0 << "/v/movie - 2021-03-04_17;05;09.042.ogv";
    // Unlike a chapter title, a prefix or suffix keeps its outer blanks.
    QTest::newRow("unsafe characters, blanks kept") << " a:b/" << " " << 0 << 0 << "/v/ a_b_movie .ogv";
}

void TestOutputNames::prefixAndSuffix()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, videoCodec);
    QFETCH(int, audioCodec);
    QFETCH(QString, expected);
    TEncoderSettings settings;
    settings.OutputFilePrefix = prefix;
    settings.OutputFileSuffix = suffix;
    settings.VideoCodec = videoCodec;
    settings.AudioCodec = audioCodec;
    QString name = QStringLiteral("/v/movie.ogv");
    // The name is changed in place from the text alone; /v need not exist. The time is passed in,
    // which keeps the expected stamp fixed.
    ProcessFileName(name, settings, QDateTimeToTDateTime(QDateTime(QDate(2021, 3, 4), QTime(17, 5, 9, 42))));
    QCOMPARE(name, expected);
}

void TestOutputNames::namesOfOneRunNeverCollide_data()
{
    // The names expected are the same for all three choices: a name given out earlier in the run
    // is neither overwritten nor skipped.
    QTest::addColumn<int>("outputExists");
    QTest::newRow("rename") << int(oeRename);
    QTest::newRow("overwrite") << int(oeOverwrite);
    QTest::newRow("skip") << int(oeSkip);
}

// Two inputs that differ only in their extension, in a batch export that writes nothing: the
// second never gets the first one's output name.
void TestOutputNames::namesOfOneRunNeverCollide()
{
    QFETCH(int, outputExists);
    TEncoderSettings settings;
    settings.OutputExists = outputExists;
    settings.OutDirMode = odCustom;
    settings.OutDir = path(QStringLiteral("link"));
    const TRunParams run;
    // Nothing is written to disk here, so this set is the only trace of the names already given
    // out. It has to outlive the loop, as each source points to it.
    QSet<QString> taken;
    QStringList names;
    for (const QString &input : {QStringLiteral("in/a.mp4"), QStringLiteral("in/a.avi"), QStringLiteral("in/a.mkv")}) {
        TOutputNameSource source{settings, run, path(input)};
        source.TakenNames = &taken;
        QString sStatus;
        QString sErr;
        names << GetOutputFileName(source, GetExt(true), sStatus, sErr);
        QCOMPARE(sErr, QString());
        // The second name is asked through the real folder: still the same file.
        settings.OutDir = path(QStringLiteral("in"));
    }
    // The first name, link/a.ogv, also blocks in/a.ogv, so the second input gets _001 and the
    // third _002.
    QCOMPARE(names, (QStringList{path("link/a.ogv"), path("in/a_001.ogv"), path("in/a_002.ogv")}));
}

void TestOutputNames::unusableAutomaticFolderIsReported()
{
    touch(QStringLiteral("in/movie.mp4"));
    const TEncoderSettings settings;
    // Silent values 0 and 2 stand for a run that shows the failure and one that keeps it to the
    // error text.
    for (const int silent : {0, 2}) {
        TRunParams run;
        run.bAutoConvert = true;
        run.Silent = silent;
        // The path leads through a file, so the folder cannot be created.
        run.OutDir = path(QStringLiteral("in/movie.mp4/sub"));
        // A new fake for each turn starts with an empty list of calls, which the count below
        // relies on.
        FakePlatformServices platform;
        TOutputNameSource source{settings, run, path(QStringLiteral("in/movie.mp4"))};
        QString sStatus;
        QString sErr;
        QCOMPARE(GetOutputFileName(source, GetExt(true), sStatus, sErr), QString());
        QCOMPARE(sErr, QStringLiteral("Couldn't create directory \"%1\" !").arg(run.OutDir));
        // The error text is set in both runs, but only the run that is not silent also shows it,
        // and just once.
        QCOMPARE(platform.calls.size(), silent < 2 ? 1 : 0);
        if (silent < 2)
            QCOMPARE(platform.calls.first().caption, QStringLiteral("Kavrin"));
    }
}

void TestOutputNames::extensionAndCaption()
{
    QCOMPARE(GetExt(true), QStringLiteral(".ogv"));
    QCOMPARE(GetExt(false), QStringLiteral("ogv"));
    TEncoderSettings settings;
    settings.OutDir = QStringLiteral(" /films ");
    // The folder is filled in but not in use, so the given caption is shown; after the switch to a
    // custom folder the trimmed path takes its place.
    QCOMPARE(OutputPanelRightCaption(settings, QStringLiteral("The same as input file")), QStringLiteral("The same as input file"));
    settings.OutDirMode = odCustom;
    QCOMPARE(OutputPanelRightCaption(settings, QStringLiteral("Custom")), QStringLiteral("/films"));
}

void TestOutputNames::browseStartsAtTheCustomFolder()
{
    FakePlatformServices platform;
    // The answers are used up in order: the first dialog picks out/, and the empty second one is a
    // dialog left without a choice.
    platform.folderAnswers = {path(QStringLiteral("out")), QString()};
    TEncoderSettings settings;
    settings.OutDir = path(QStringLiteral("in"));
    QCOMPARE(BrowseOutDir(settings, QStringLiteral("/program"), nullptr), path(QStringLiteral("out")));
    // This folder does not exist, so the dialog has to start at the fallback passed as the second
    // argument.
    settings.OutDir = path(QStringLiteral("gone"));
    // Leaving the dialog gives an empty string, not the old folder, so the caller has to check
    // before storing it.
    QCOMPARE(BrowseOutDir(settings, path(QStringLiteral("out")), nullptr), QString());
    QCOMPARE(platform.calls.size(), 2);
    // The recorded text is the folder each dialog started in: the custom one while it exists, the
    // fallback otherwise.
    QCOMPARE(platform.calls.at(0).text, path(QStringLiteral("in")));
    QCOMPARE(platform.calls.at(1).text, path(QStringLiteral("out")));
}

QTEST_GUILESS_MAIN(TestOutputNames)
#include "tst_outputnames.moc"
