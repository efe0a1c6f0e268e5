/*
 * Checks how GetOutputFileName chooses the file a conversion writes: its folder, stem and
 * extension, and what happens when that name belongs to an existing file, an input, an earlier
 * output of the same run or another run. Most tests are table-driven: a data function lists names
 * relative to a temporary folder, and the test creates the listed files, asks for a name and
 * compares it with the status and error texts handed back through the last two arguments. The
 * closing tests cover the extension, the panel caption and the folder dialog.
 */
#include "app/conversion/outputnames.h"
#include "base/fileclaim.h"

#include "tests/support/fakeplatformservices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Qt Test keeps table cells by their meta type, so addColumn and QFETCH need both structs declared
// here.
Q_DECLARE_METATYPE(TEncoderSettings)
Q_DECLARE_METATYPE(TRunParams)

// Output names over a temporary folder holding in/ (the inputs), out/ and link (a link to in/).
class TestOutputNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each table row, but after the data function has run. Rows
    // therefore never see each other's files, and the tables can't know the folder: they hold
    // relative names or a "%1" to be filled in later.
    void init();
    void outputName_data();
    void outputName();
    void chapterNames_data();
    void chapterNames();
    void prefixAndSuffix_data();
    void prefixAndSuffix();
    void namesOfOneRunNeverCollide_data();
    void namesOfOneRunNeverCollide();
    void inputsOfTheRunAreNeverOutputs_data();
    void inputsOfTheRunAreNeverOutputs();
    void longNamesAreShortened_data();
    void longNamesAreShortened();
    void outputFileThatIsAFolderIsRefused_data();
    void outputFileThatIsAFolderIsRefused();
    void unusableAutomaticFolderIsReported();
    void pageFollowsTheOutput_data();
    void pageFollowsTheOutput();
    void claimedNamesAreHeld_data();
    void claimedNamesAreHeld();
    void extensionAndCaption();
    void browseStartsAtTheCustomFolder();

private:
    // Valid only once init() has made the folder.
    [[nodiscard]] QString path(const QString &relative) const { return m_dir->filePath(relative); }
    void touch(const QString &relative) const;

    // Assigning a new folder in init() destroys the previous one, which removes its files from
    // disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOutputNames::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("in")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("out")));
    // A symbolic link, so link/x.ogv and in/x.ogv are one file under two paths. Rows using link/
    // fail if names are compared as text alone.
    QVERIFY(QFile::link(path(QStringLiteral("in")), path(QStringLiteral("link"))));
}

void TestOutputNames::touch(const QString &relative) const
{
    // Opening for writing creates an empty file or empties an existing one. A failed QVERIFY here
    // records the failure and leaves just this helper, so the calling test still runs on.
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

    // The first rows use the defaults unchanged: the output goes beside the input, and a taken
    // name is numbered.
    const TEncoderSettings defaults;
    const TRunParams interactive;
    TEncoderSettings s = defaults;
    QTest::newRow("beside the input") << s << interactive << QStringList{"in/movie.mp4"} << "in/movie.mp4" << "in/movie.ogv" << "Done" << "";
    QTest::newRow("rename") << s << interactive << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4" << "in/movie_001.ogv"
                            << "OK - Renamed" << "";
    // The input is itself x.ogv, so the plain name is taken, x_001.ogv exists as well, and the
    // count ends at 002.
    QTest::newRow("rename past a numbered one") << s << interactive << QStringList{"in/x.ogv", "in/x_001.ogv"} << "in/x.ogv"
                                                << "in/x_002.ogv" << "OK - Renamed" << "";
    s.OutputExists = oeOverwrite;
    QTest::newRow("overwrite") << s << interactive << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4" << "in/movie.ogv"
                               << "OK - Overwritten" << "";
    // Overwriting is asked for, but the name is the input's own, and writing there would destroy
    // what is being read.
    QTest::newRow("overwrite never the input") << s << interactive << QStringList{"in/x.ogv"} << "in/x.ogv" << "in/x_001.ogv"
                                               << "OK - Renamed" << "";
    s.OutDirMode = odCustom;
    // link/x.ogv is the input reached by another path, so it is numbered too. The answer keeps the
    // folder as it was set, link/ and not in/.
    s.OutDir = QStringLiteral("%1/link");
    QTest::newRow("overwrite never the input through a linked folder")
        << s << interactive << QStringList{"in/x.ogv"} << "in/x.ogv" << "link/x_001.ogv" << "OK - Renamed" << "";
    s = defaults;
    s.OutputExists = oeSkip;
    QTest::newRow("skip") << s << interactive << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4" << "in/movie.ogv"
                          << "Skipped" << "skip";
    // The settings still say skip here; the run's own rule wins once bOverwriteParams is set.
    TRunParams overwriting;
    overwriting.bOverwriteParams = true;
    overwriting.Overwrite = opOverwrite;
    QTest::newRow("run parameters decide") << s << overwriting << QStringList{"in/movie.mp4", "in/movie.ogv"} << "in/movie.mp4"
                                           << "in/movie.ogv" << "OK - Overwritten" << "";
    s = defaults;
    s.OutDirMode = odCustom;
    // The blanks around the folder and its closing slash must not reach the result.
    s.OutDir = QStringLiteral(" %1/out/ ");
    QTest::newRow("custom folder") << s << interactive << QStringList() << "in/movie.mp4" << "out/movie.ogv" << "Done" << "";
    // The folder's final dot has to survive, and a.b.mp4 loses just its last extension.
    s.OutDir = QStringLiteral("%1/out/dir.");
    QTest::newRow("custom folder ending in a dot") << s << interactive << QStringList() << "in/a.b.mp4" << "out/dir./a.b.ogv" << "Done" << "";
    // Blanks alone count as no folder. A refusal shows in the empty name and the error text, while
    // the status keeps the value it came in with.
    s.OutDir = QStringLiteral("  ");
    QTest::newRow("no custom folder") << s << interactive << QStringList() << "in/movie.mp4" << "" << "Done"
                                      << "Couldn't create directory \"\" !";
    // A relative folder is refused, not resolved against the current one.
    s.OutDir = QStringLiteral("out");
    QTest::newRow("relative custom folder") << s << interactive << QStringList() << "in/movie.mp4" << "" << "Done"
                                            << "Couldn't create directory \"out\" !";
    // In an automatic run the given file name replaces the input's, keeps its own .mkv instead of
    // .ogv, and lands beside the input when no folder is given.
    TRunParams automatic;
    automatic.bAutoConvert = true;
    automatic.OutFile = QStringLiteral("result.mkv");
    QTest::newRow("automatic output file") << defaults << automatic << QStringList() << "in/movie.mp4" << "in/result.mkv" << "Done" << "";
    automatic.OutDir = QStringLiteral("%1/out");
    QTest::newRow("automatic output file and folder") << defaults << automatic << QStringList{"out/result.mkv"} << "in/movie.mp4"
                                                      << "out/result_001.mkv" << "OK - Renamed" << "";
    automatic.OutFile.clear();
    // Neither new/ nor deeper/ exists beforehand, so both levels have to be made.
    automatic.OutDir = QStringLiteral("%1/new/deeper");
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
    // Only texts that hold the mark are filled in, since arg() on a text without one prints a
    // warning.
    settings.OutDir = settings.OutDir.contains(QLatin1String("%1")) ? settings.OutDir.arg(m_dir->path()) : settings.OutDir;
    run.OutDir = run.OutDir.contains(QLatin1String("%1")) ? run.OutDir.arg(m_dir->path()) : run.OutDir;
    // Records the calls made to the platform. These rows, refusals included, must make none: in
    // them an error travels through sErr alone.
    FakePlatformServices platform;
    TOutputNameSource source{settings, run, path(input)};
    QString sStatus = QStringLiteral("Done");
    QString sErr;
    const QString name = GetOutputFileName(source, GetExt(true), sStatus, sErr);
    // An empty expectation is compared as it is, because path() would turn it into the temporary
    // folder's own path.
    QCOMPARE(name, expected.isEmpty() ? QString() : path(expected));
    QCOMPARE(sStatus, status);
    QCOMPARE(sErr, error);
    QVERIFY(platform.calls.isEmpty());
    // Choosing a name must not remove anything, so even a file due to be overwritten is still
    // there afterwards.
    for (const QString &name : existing)
        QVERIFY2(QFile::exists(path(name)), qPrintable(name));
}

void TestOutputNames::chapterNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    // The chapter number is padded to two digits. It is left out when the title brings a number of
    // its own, and a blank title becomes "Chapter" and the number. In the last row "/", ":" and
    // "*" turn into "_" and the double quote into a single one.
    QTest::newRow("title") << "Intro" << 1 << "movie - 01 - Intro.ogv";
    QTest::newRow("no title") << "  " << 3 << "movie - 03 - Chapter 03.ogv";
    QTest::newRow("title with a number") << " 1. Intro " << 1 << "movie - 1. Intro.ogv";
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
    // The chapter and its number are set separately, since the number is not taken from the
    // chapter.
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

    // For both codecs 0 puts the encoder's name into the text, 1 the copy wording and 2 the "NO"
    // wording, as the rows below show.
    QTest::newRow("none") << "" << "" << 0 << 0 << "/v/movie.ogv";
    QTest::newRow("codecs in any case") << "[<videocodec> <AUDIOCODEC>] - " << "" << 0 << 0 << "/v/[Theora Vorbis] - movie.ogv";
    QTest::newRow("copied and dropped") << "" << " - <VideoCodec>, <AudioCodec>" << 1 << 2 << "/v/movie - VIDEO COPY, NO AUDIO.ogv";
    QTest::newRow("dropped and copied") << "<VideoCodec> <AudioCodec> " << "" << 2 << 1 << "/v/NO VIDEO AUDIO COPY movie.ogv";
    // The time is written with semicolons in place of colons, and the 42 milliseconds are padded
    // to 042.
    QTest::newRow("time stamp") << "" << " - <TIMESTAMP>" << 0 << 0 << "/v/movie - 2021-03-04_17;05;09.042.ogv";
    // Unsafe characters are replaced in the prefix as well, but its leading blank and the suffix's
    // blank stay: " a:b/" and " " around movie give " a_b_movie .ogv".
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
    // The name is changed in place, and the moment is passed in, so the time stamp row doesn't
    // depend on the clock.
    ProcessFileName(name, settings, QDateTimeToTDateTime(QDateTime(QDate(2021, 3, 4), QTime(17, 5, 9, 42))));
    QCOMPARE(name, expected);
}

void TestOutputNames::namesOfOneRunNeverCollide_data()
{
    QTest::addColumn<int>("outputExists");
    // The casts matter: the column is declared as int, and Qt Test stops on a cell of another
    // type.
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
    // One set serves all three calls. Nothing is written between them, so the disk alone would
    // report a.ogv as free each time.
    QSet<QString> taken;
    QStringList names;
    for (const QString &input : {QStringLiteral("in/a.mp4"), QStringLiteral("in/a.avi"), QStringLiteral("in/a.mkv")}) {
        TOutputNameSource source{settings, run, path(input)};
        source.TakenNames = &taken;
        QString sStatus;
        QString sErr;
        names << GetOutputFileName(source, GetExt(true), sStatus, sErr);
        // Even under the skip rule a name taken earlier in the run is numbered and not skipped, as
        // no such file exists on disk.
        QCOMPARE(sErr, QString());
        // The second name is asked through the real folder: still the same file.
        settings.OutDir = path(QStringLiteral("in"));
    }
    // a.mp4 gets link/a.ogv; a.avi, asked through in/, meets the same file and moves to 001; a.mkv
    // moves on to 002.
    QCOMPARE(names, (QStringList{path("link/a.ogv"), path("in/a_001.ogv"), path("in/a_002.ogv")}));
}

void TestOutputNames::inputsOfTheRunAreNeverOutputs_data()
{
    QTest::addColumn<int>("outputExists");
    QTest::addColumn<QString>("outFile");       // an automatic run's output file as given; empty: none
    QTest::addColumn<QStringList>("existing");  // "a=b": a is a hard link of b
    QTest::addColumn<QStringList>("inputs");    // the checked rows; the first is the one named
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("status");

    const int overwrite = oeOverwrite;
    const QStringList both{"in/x.mp4", "in/x.ogv"};
    QTest::newRow("another input") << overwrite << "" << both << both << "in/x_001.ogv" << "OK - Renamed";
    // The second input is listed by its path through the link, while the output would be named
    // through in/.
    QTest::newRow("another input through a linked folder") << overwrite << "" << both << QStringList{"in/x.mp4", "link/x.ogv"}
                                                           << "in/x_001.ogv" << "OK - Renamed";
    // The order of the entries matters: other.mkv must exist before x.ogv can be linked to it. The
    // two paths differ in name, yet writing to x.ogv would change the input other.mkv.
    QTest::newRow("a hard link of another input")
        << overwrite << "" << QStringList{"in/x.mp4", "in/other.mkv", "in/x.ogv=in/other.mkv"}
        << QStringList{"in/x.mp4", "in/other.mkv"} << "in/x_001.ogv" << "OK - Renamed";
    // An input holds its name even while no such file is on disk, so here x.ogv is numbered
    // although it looks free.
    QTest::newRow("an input that does not exist yet") << overwrite << "" << QStringList{"in/x.mp4"} << both << "in/x_001.ogv"
                                                      << "OK - Renamed";
    // x_001.ogv is an input too, though never created, so the count passes it.
    QTest::newRow("numbered past inputs") << overwrite << "" << both << QStringList{"in/x.mp4", "in/x.ogv", "in/x_001.ogv"}
                                          << "in/x_002.ogv" << "OK - Renamed";
    // The counterpart of the first row: the same files exist, but x.ogv is not an input this time,
    // so the overwrite rule applies.
    QTest::newRow("no input: overwritten") << overwrite << "" << both << QStringList{"in/x.mp4"} << "in/x.ogv"
                                           << "OK - Overwritten";
    // Skipping writes nothing and so can't harm the input; the name is reported without numbering.
    QTest::newRow("skipped all the same") << int(oeSkip) << "" << both << both << "in/x.ogv" << "Skipped";
    // A name given outright for an automatic run is held to the same rule as one made from the
    // input.
    QTest::newRow("output file naming another input")
        << overwrite << "%1/in/b.mp4" << QStringList{"in/a.mp4", "in/b.mp4"} << QStringList{"in/a.mp4", "in/b.mp4"}
        << "in/b_001.mp4" << "OK - Renamed";
}

// Whatever the rule for an existing output, no output of a run is a file that one of its rows reads.
void TestOutputNames::inputsOfTheRunAreNeverOutputs()
{
    QFETCH(int, outputExists);
    QFETCH(QString, outFile);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, inputs);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    for (const QString &entry : existing) {
        // In "a=b" the part after the sign is the existing file and the part before it the new
        // name, the order link() expects. It returns 0 on success.
        if (entry.contains(QLatin1Char('=')))
            QVERIFY(::link(QFile::encodeName(path(entry.section(QLatin1Char('='), 1))).constData(),
                           QFile::encodeName(path(entry.section(QLatin1Char('='), 0, 0))).constData())
                    == 0);
        else
            touch(entry);
    }
    TEncoderSettings settings;
    settings.OutputExists = outputExists;
    TRunParams run;
    // An output file name goes with an automatic run, so the rows without one run as interactive.
    run.bAutoConvert = !outFile.isEmpty();
    run.OutFile = outFile.contains(QLatin1String("%1")) ? outFile.arg(m_dir->path()) : outFile;
    TRunInputs runInputs;
    // The inputs are all added before a name is asked for, so the first row already avoids those
    // that come later.
    for (const QString &input : inputs)
        runInputs.add(path(input));
    TOutputNameSource source{settings, run, path(inputs.first())};
    source.RunInputs = &runInputs;
    QString sStatus = QStringLiteral("Done");
    QString sErr;
    QCOMPARE(GetOutputFileName(source, GetExt(true), sStatus, sErr), path(expected));
    QCOMPARE(sStatus, status);
    // A skip is told twice, by the status and by the fixed error text "skip"; other outcomes leave
    // the error empty.
    QCOMPARE(sErr, status == QLatin1String("Skipped") ? QStringLiteral("skip") : QString());
}

void TestOutputNames::longNamesAreShortened_data()
{
    QTest::addColumn<QString>("input");       // in in/
    QTest::addColumn<QStringList>("existing"); // in in/
    QTest::addColumn<QString>("expected");

    // The lengths are chosen around 255 bytes for a file name. With .ts this one is exactly 255;
    // .ogv is one byte longer, so one letter has to go.
    const QString a252 = QString(252, QLatin1Char('a'));
    const QString e = QStringLiteral("\u00e9");        // two bytes
    const QString smile = QStringLiteral("\U0001F600"); // four bytes, two UTF-16 units
    QTest::newRow("a longer extension") << a252 + ".ts" << QStringList() << QString(251, QLatin1Char('a')) + ".ogv";
    // The input already has the name the output would get, so a counter is added: 247 letters,
    // four bytes of "_001" and four of ".ogv" make 255.
    QTest::newRow("a rename's counter") << QString(251, QLatin1Char('a')) + ".ogv" << QStringList()
                                        << QString(247, QLatin1Char('a')) + "_001.ogv";
    // 125 characters take 250 bytes, 254 with the extension; one more would make 256. Counting
    // characters instead of bytes would let too long a name through.
    QTest::newRow("whole two-byte characters") << e.repeated(126) + ".ts" << QStringList() << e.repeated(125) + ".ogv";
    // 62 characters take 248 bytes, 252 with the extension, and a 63rd would make 256. Cutting by
    // UTF-16 units could leave half a character.
    QTest::newRow("whole four-byte characters") << smile.repeated(63) + ".ts" << QStringList() << smile.repeated(62) + ".ogv";
    QStringList numbered{QString(247, QLatin1Char('a')) + ".ogv"};
    // Fills the plain name and every counter from _001 to _999 for the 247-letter stem. A
    // four-digit counter needs a byte more, so the stem drops to 246 letters, and for that new
    // stem the count starts again at _001.
    for (int counter = 1; counter <= 999; ++counter)
        numbered << QString(247, QLatin1Char('a')) + QStringLiteral("_%1.ogv").arg(counter, 3, 10, QLatin1Char('0'));
    QTest::newRow("a counter past three digits") << QString(251, QLatin1Char('a')) + ".ogv" << numbered
                                                 << QString(246, QLatin1Char('a')) + "_001.ogv";
}

// An output name never exceeds what the file system takes: the stem loses its end, the extension and
// a rename's counter stay, and no character is cut in half.
void TestOutputNames::longNamesAreShortened()
{
    QFETCH(QString, input);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    touch(QStringLiteral("in/") + input);
    for (const QString &name : existing)
        touch(QStringLiteral("in/") + name);
    const TEncoderSettings settings;
    const TRunParams run;
    TOutputNameSource source{settings, run, path(QStringLiteral("in/") + input)};
    QString sStatus;
    QString sErr;
    const QString name = GetOutputFileName(source, GetExt(true), sStatus, sErr);
    QCOMPARE(sErr, QString());
    QCOMPARE(name, path(QStringLiteral("in/") + expected));
    QFile output(name);
    // NewOnly fails if the file exists or the system rejects the name, so this proves the name
    // both free and short enough.
    QVERIFY2(output.open(QIODevice::NewOnly), qPrintable(output.errorString()));
}

void TestOutputNames::outputFileThatIsAFolderIsRefused_data()
{
    QTest::addColumn<QString>("outDir");
    QTest::addColumn<QString>("outFile");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::addColumn<QString>("folder");   // the folder named in the message

    // The run parameters make "-OUTDIR=out -OUTFILE=.." into "<current>/out/..".
    QTest::newRow("out/..") << "%1/out" << "%1/out/.." << "" << "%1";
    // The file name is first joined to the output folder, so ".." leads from out/ back up to the
    // temporary folder.
    QTest::newRow(".. in the output folder") << "%1/out" << ".." << "" << "%1";
    QTest::newRow("out/.") << "" << "%1/out/." << "" << "%1/out";
    QTest::newRow("a folder") << "" << "%1/out" << "" << "%1/out";
    // Dots inside the path are fine as long as the end names a file; the result comes back with
    // "out/.." resolved.
    QTest::newRow("a file through ..") << "%1/out" << "%1/out/../result.ogv" << "result.ogv" << "";
}

void TestOutputNames::outputFileThatIsAFolderIsRefused()
{
    QFETCH(QString, outDir);
    QFETCH(QString, outFile);
    QFETCH(QString, expected);
    QFETCH(QString, folder);
    touch(QStringLiteral("in/movie.mp4"));
    const TEncoderSettings settings;
    TRunParams run;
    run.bAutoConvert = true;
    run.OutDir = outDir.arg(m_dir->path());
    run.OutFile = outFile.contains(QLatin1String("%1")) ? outFile.arg(m_dir->path()) : outFile;
    run.bOverwriteParams = true;
    // Overwriting is allowed on purpose, to show that the rule for existing files doesn't extend
    // to folders.
    run.Overwrite = opOverwrite;
    FakePlatformServices platform;
    TOutputNameSource source{settings, run, path(QStringLiteral("in/movie.mp4"))};
    QString sStatus = QStringLiteral("Done");
    QString sErr;
    const QString name = GetOutputFileName(source, GetExt(true), sStatus, sErr);
    if (!expected.isEmpty()) {
        QCOMPARE(name, path(expected));
        QCOMPARE(sErr, QString());
        return;
    }
    // The message names the resolved folder, not the text as given: for "out/.." that is the
    // temporary folder itself.
    const QString message = QStringLiteral("The output \"%1\" is a folder, not a file name.").arg(folder.arg(m_dir->path()));
    QCOMPARE(name, QString());
    QCOMPARE(sErr, message);
    // In an automatic run the error is both returned and shown, once and with the same words.
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls.first().text, message);
}

void TestOutputNames::unusableAutomaticFolderIsReported()
{
    touch(QStringLiteral("in/movie.mp4"));
    const TEncoderSettings settings;
    for (const int silent : {0, 2}) {
        TRunParams run;
        run.bAutoConvert = true;
        run.Silent = silent;
        // A folder can't be made below a regular file whatever the permissions, so this fails for
        // any user.
        run.OutDir = path(QStringLiteral("in/movie.mp4/sub"));
        FakePlatformServices platform;
        TOutputNameSource source{settings, run, path(QStringLiteral("in/movie.mp4"))};
        QString sStatus;
        QString sErr;
        QCOMPARE(GetOutputFileName(source, GetExt(true), sStatus, sErr), QString());
        QCOMPARE(sErr, QStringLiteral("Couldn't create directory \"%1\" !").arg(run.OutDir));
        // Tests have no display: even a run asked to show no error says why on standard error.
        QCOMPARE(platform.calls.size(), 1);
        QCOMPARE(platform.calls.first().caption, QStringLiteral("Kavrin"));
    }
}

void TestOutputNames::pageFollowsTheOutput_data()
{
    QTest::addColumn<int>("outputExists");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<QStringList>("existing"); // in in/, beside movie.mp4
    QTest::addColumn<QString>("expected");     // in in/
    QTest::addColumn<QString>("status");

    const int rename = oeRename;
    QTest::newRow("nothing there") << rename << true << QStringList() << "movie.ogv" << "Done";
    // movie.ogv itself is free here; the page beside it is enough to move the output on.
    QTest::newRow("the user's page: renamed") << rename << true << QStringList{"movie.html"} << "movie_001.ogv"
                                              << "OK - Renamed";
    QTest::newRow("renamed past numbered pages") << rename << true << QStringList{"movie.html", "movie_001.html"}
                                                 << "movie_002.ogv" << "OK - Renamed";
    // Both names of a pair must be free under one counter: movie.ogv is taken, 001 fails because
    // of its page, and 002 is the first with neither.
    QTest::newRow("renamed past outputs and pages") << rename << true << QStringList{"movie.ogv", "movie_001.html"}
                                                    << "movie_002.ogv" << "OK - Renamed";
    QTest::newRow("the user's page: skipped") << int(oeSkip) << true << QStringList{"movie.html"} << "movie.ogv"
                                              << "Skipped";
    // The status says overwritten even though the page is the only file that will be replaced.
    QTest::newRow("the user's page: overwritten") << int(oeOverwrite) << true << QStringList{"movie.html"}
                                                  << "movie.ogv" << "OK - Overwritten";
    QTest::newRow("no page written: the page is none of its business")
        << rename << false << QStringList{"movie.html"} << "movie.ogv" << "Done";
}

// The HTML page written beside an output is part of it: an existing page counts as an existing output,
// and the page takes the output's name, renamed with it, skipped with it, replaced only when the rule
// says to overwrite.
void TestOutputNames::pageFollowsTheOutput()
{
    QFETCH(int, outputExists);
    QFETCH(bool, withPage);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    touch(QStringLiteral("in/movie.mp4"));
    for (const QString &name : existing)
        touch(QStringLiteral("in/") + name);
    TEncoderSettings settings;
    settings.OutputExists = outputExists;
    const TRunParams run;
    TOutputNameSource source{settings, run, path(QStringLiteral("in/movie.mp4"))};
    // Only with this set do pages count; the last row leaves it off and gets the plain name
    // although movie.html exists.
    source.WithPage = withPage;
    QString sStatus = QStringLiteral("Done");
    QString sErr;
    QCOMPARE(GetOutputFileName(source, GetExt(true), sStatus, sErr), path(QStringLiteral("in/") + expected));
    QCOMPARE(sStatus, status);
    QCOMPARE(sErr, status == QLatin1String("Skipped") ? QStringLiteral("skip") : QString());
}

void TestOutputNames::claimedNamesAreHeld_data()
{
    QTest::addColumn<int>("outputExists");
    QTest::addColumn<QStringList>("existing");    // in out/, where the output goes
    QTest::addColumn<QStringList>("heldByOther"); // of those, what another run holds to replace
    QTest::addColumn<QString>("expected");        // in out/
    QTest::addColumn<QString>("status");

    const int overwrite = oeOverwrite;
    const QStringList none;
    QTest::newRow("a free name") << int(oeRename) << none << none << "movie.ogv" << "Done";
    QTest::newRow("overwritten") << overwrite << QStringList{"movie.ogv"} << none << "movie.ogv" << "OK - Overwritten";
    // The two overwrite rows differ just in who holds movie.ogv: free of other claims it is
    // replaced, held by another run it is left alone and the output is numbered.
    QTest::newRow("an output another run replaces") << overwrite << QStringList{"movie.ogv"} << QStringList{"movie.ogv"}
                                                    << "movie_001.ogv" << "OK - Renamed";
    // The page alone is held, yet the output moves with it, since the two share a stem.
    QTest::newRow("a page another run replaces") << overwrite << QStringList{"movie.html"} << QStringList{"movie.html"}
                                                 << "movie_001.ogv" << "OK - Renamed";
    QTest::newRow("skipped") << int(oeSkip) << QStringList{"movie.ogv"} << none << "movie.ogv" << "Skipped";
}

// A conversion claims its output and page as it names them: another run of the program then holds
// neither; a name another run holds is given up even where the rule would replace it; and a claim
// nothing was written into leaves nothing behind.
void TestOutputNames::claimedNamesAreHeld()
{
    QFETCH(int, outputExists);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, heldByOther);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    touch(QStringLiteral("in/movie.mp4"));
    for (const QString &name : existing)
        touch(QStringLiteral("out/") + name);
    // A second claim object in the same process plays the other run. It stays in scope for the
    // whole test, so its names are still held when the output is named.
    TFileClaim otherRun;
    for (const QString &name : heldByOther)
        QCOMPARE(otherRun.Claim({path(QStringLiteral("out/") + name)}, true), TFileClaim::Claimed);
    // The claim passed as true below also covers files that already exist, as the skipped row
    // shows when movie.ogv is claimed late.
    TEncoderSettings settings;
    settings.OutputExists = outputExists;
    settings.OutDirMode = odCustom;
    settings.OutDir = path(QStringLiteral("out"));
    const TRunParams run;
    TFileClaim claim;
    TOutputNameSource source{settings, run, path(QStringLiteral("in/movie.mp4"))};
    source.WithPage = true;
    source.Claim = &claim;
    QString sStatus = QStringLiteral("Done");
    QString sErr;
    const QString output = GetOutputFileName(source, GetExt(true), sStatus, sErr);
    QCOMPARE(output, path(QStringLiteral("out/") + expected));
    QCOMPARE(sStatus, status);
    // Drops the four characters of ".ogv", so movie_001.ogv leads to movie_001.html.
    const QString page = output.chopped(4) + QStringLiteral(".html");
    TFileClaim late;
    // Held unless skipped: another run can have neither name, whatever its rule.
    const TFileClaim::TResult held = sErr.isEmpty() ? TFileClaim::Taken : TFileClaim::Claimed;
    // The output and the page are tried one at a time, so a claim that covered just one of them
    // would show.
    QCOMPARE(late.Claim({output}, true), held);
    QCOMPARE(late.Claim({page}, true), held);
    // In the skipped row this claim did get both names, so it must let go before the disk is
    // checked, as must the conversion's own.
    late.Release();
    claim.Release();
    // Release takes away what claiming created and keeps what was there before: an overwritten
    // movie.ogv is still present, a numbered movie_001.ogv is gone.
    QCOMPARE(QFileInfo::exists(output), existing.contains(QFileInfo(output).fileName()));
    QCOMPARE(QFileInfo::exists(page), existing.contains(QFileInfo(page).fileName()));
}

void TestOutputNames::extensionAndCaption()
{
    QCOMPARE(GetExt(true), QStringLiteral(".ogv"));
    QCOMPARE(GetExt(false), QStringLiteral("ogv"));
    TEncoderSettings settings;
    // While the mode is not custom, the folder is ignored and the given text comes back; in custom
    // mode the trimmed folder takes its place.
    settings.OutDir = QStringLiteral(" /films ");
    QCOMPARE(OutputPanelRightCaption(settings, QStringLiteral("The same as input file")), QStringLiteral("The same as input file"));
    settings.OutDirMode = odCustom;
    QCOMPARE(OutputPanelRightCaption(settings, QStringLiteral("Custom")), QStringLiteral("/films"));
}

void TestOutputNames::browseStartsAtTheCustomFolder()
{
    FakePlatformServices platform;
    // The answers are handed out in order: the first dialog picks out/, the second returns
    // nothing, as if cancelled.
    platform.folderAnswers = {path(QStringLiteral("out")), QString()};
    TEncoderSettings settings;
    settings.OutDir = path(QStringLiteral("in"));
    // The second argument is the fallback for where the dialog opens. It isn't used here because
    // the folder in the settings exists.
    QCOMPARE(BrowseOutDir(settings, QStringLiteral("/program"), nullptr), path(QStringLiteral("out")));
    // This folder was never created, so the dialog opens at the fallback, and the empty answer is
    // passed on unchanged.
    settings.OutDir = path(QStringLiteral("gone"));
    QCOMPARE(BrowseOutDir(settings, path(QStringLiteral("out")), nullptr), QString());
    QCOMPARE(platform.calls.size(), 2);
    // For a folder dialog the recorded text is the folder it opened at.
    QCOMPARE(platform.calls.at(0).text, path(QStringLiteral("in")));
    QCOMPARE(platform.calls.at(1).text, path(QStringLiteral("out")));
}

// No GUI application is started. The moc file is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOutputNames)
#include "tst_outputnames.moc"
