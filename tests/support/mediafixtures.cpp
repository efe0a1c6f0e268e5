/*
 * Makes test media by building a single ffmpeg command line for all requested files, running it
 * and returning its error text, or an empty one on success. For each file the loop adds sources to
 * inputArgs and the matching mappings to outputArgs. One counter numbers the inputs across all
 * files, so it must grow with every "-i" added. Chapter files exist only during the run and are
 * removed when the function returns.
 */
#include "mediafixtures.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// Fixed notation with a decimal point in every locale, as ffmpeg expects: 1.0 becomes "1.000".
QString NumberText(double value)
{
    return QString::number(value, 'f', 3);
}

// A value as an ffmetadata file holds it: "=", ";", "#", the backslash and the line break escaped.
QString MetadataValue(const QString &value)
{
    QString result;
    // Escaping character by character leaves the added backslashes alone: "a=b" becomes "a\=b".
    for (const QChar c : value) {
        if (c == u'=' || c == u';' || c == u'#' || c == u'\\' || c == u'\n')
            result += u'\\';
        result += c;
    }
    return result;
}

// Chapters come from an ffmetadata file written beside the output.
QString WriteChapterMetadata(const QString &fileName, const QList<TestChapter> &chapters)
{
    QString text = QStringLiteral(";FFMETADATA1\n");
    for (const TestChapter &chapter : chapters) {
        // The time base makes START and END milliseconds. The title is filled in last, since a
        // "%2" inside it would be taken for a placeholder by a later arg.
        text += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=%3\n")
                    .arg(chapter.startMs)
                    .arg(chapter.endMs)
                    .arg(MetadataValue(chapter.title));
    }
    const QString metaName = fileName + QStringLiteral(".ffmeta");
    QFile file(metaName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return QString();
    return metaName;
}

} // namespace

QString RecordedText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QString TestFFmpegPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString GenerateTestMedia(const QString &fileName, const TestMediaSpec &spec)
{
    return GenerateTestMediaFiles({{fileName, spec}});
}

QString GenerateTestMediaFiles(const QList<TestMediaFile> &files)
{
    const QString ffmpeg = TestFFmpegPath();
    if (ffmpeg.isEmpty())
        return QStringLiteral("ffmpeg is not installed");
    QStringList metaNames;
    // Holds metaNames by reference, so names added later are removed too, on the early returns as
    // well.
    const auto removeMetadata = qScopeGuard([&metaNames] {
        for (const QString &metaName : std::as_const(metaNames))
            QFile::remove(metaName);
    });
    // Every file's sources come first, numbered in this order; then each output with its own.
    QStringList inputArgs;
    QStringList outputArgs;
    int inputs = 0;
    for (const auto &[fileName, spec] : files) {
        const QString seconds = NumberText(spec.seconds);
        const int firstSource = inputs;
        if (spec.video) {
            inputArgs << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                      << QStringLiteral("testsrc=duration=%1:size=%2x%3:rate=%4")
                             .arg(seconds).arg(spec.width).arg(spec.height).arg(spec.frameRate);
            ++inputs;
        }
        for (int i = 0; i < spec.audioStreams; ++i) {
            // Each stream gets its own pitch, 440, 550, 660 Hz and so on, which tells the streams
            // apart.
            inputArgs << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                      << QStringLiteral("sine=frequency=%1:duration=%2:sample_rate=%3")
                             .arg(440 + 110 * i).arg(seconds).arg(spec.sampleRate);
            ++inputs;
        }
        // Runs before the chapter file takes its number, so that input is not mapped as a stream.
        // With video, one audio stream and chapters, the first file maps 0 and 1 and has its
        // chapters in 2; the next file starts at 3.
        for (int i = firstSource; i < inputs; ++i)
            outputArgs << QStringLiteral("-map") << QString::number(i);
        // Unless told, ffmpeg copies the chapters of the first input that has any, another file's too.
        int chapterInput = -1;
        if (!spec.chapters.isEmpty()) {
            const QString metaName = WriteChapterMetadata(fileName, spec.chapters);
            if (metaName.isEmpty())
                return QStringLiteral("cannot write the chapter metadata");
            metaNames << metaName;
            inputArgs << QStringLiteral("-f") << QStringLiteral("ffmetadata") << QStringLiteral("-i") << metaName;
            chapterInput = inputs++;
        }
        // With -1 ffmpeg copies no chapters at all.
        outputArgs << QStringLiteral("-map_chapters") << QString::number(chapterInput);
        if (spec.video)
            outputArgs << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        // ffmpeg applies options to the output named after them, so the file name must close each
        // group.
        outputArgs << spec.outputOptions << fileName;
    }

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Without "-y" ffmpeg would not simply replace an existing file.
    process.start(ffmpeg, QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + inputArgs
                              + outputArgs);
    // The minute covers the whole batch; the result is also false when ffmpeg could not be
    // started.
    const bool done = process.waitForFinished(60000);
    const QString output = QString::fromUtf8(process.readAll());
    if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("ffmpeg failed") : output;
    return QString();
}
