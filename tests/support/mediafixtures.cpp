#include "mediafixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString NumberText(double value)
{
    return QString::number(value, 'f', 3);
}

// A value as an ffmetadata file holds it: "=", ";", "#", the backslash and the line break escaped.
QString MetadataValue(const QString &value)
{
    QString result;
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
    return GenerateTestMedia(QList<TestMediaFile>{{fileName, spec}});
}

QString GenerateTestMedia(const QList<TestMediaFile> &files)
{
    const QString ffmpeg = TestFFmpegPath();
    if (ffmpeg.isEmpty())
        return QStringLiteral("ffmpeg is not installed");
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    QStringList outputs;
    QStringList metaNames;
    const auto removeMetadata = [&metaNames] {
        for (const QString &metaName : std::as_const(metaNames))
            QFile::remove(metaName);
    };
    int inputs = 0;
    for (const auto &[fileName, spec] : files) {
        // Each file maps its own inputs: the lavfi sources and the chapters' metadata.
        const QString seconds = NumberText(spec.seconds);
        QStringList maps;
        if (spec.video) {
            args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                 << QStringLiteral("testsrc=duration=%1:size=%2x%3:rate=%4")
                        .arg(seconds).arg(spec.width).arg(spec.height).arg(spec.frameRate);
            maps << QStringLiteral("-map") << QString::number(inputs++);
        }
        for (int i = 0; i < spec.audioStreams; ++i) {
            args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                 << QStringLiteral("sine=frequency=%1:duration=%2:sample_rate=%3")
                        .arg(440 + 110 * i).arg(seconds).arg(spec.sampleRate);
            maps << QStringLiteral("-map") << QString::number(inputs++);
        }
        // Without a map of its own, an output takes the chapters of the first input that has some.
        QString chapters = QStringLiteral("-1");
        if (!spec.chapters.isEmpty()) {
            const QString metaName = WriteChapterMetadata(fileName, spec.chapters);
            if (metaName.isEmpty()) {
                removeMetadata();
                return QStringLiteral("cannot write the chapter metadata");
            }
            metaNames << metaName;
            args << QStringLiteral("-f") << QStringLiteral("ffmetadata") << QStringLiteral("-i") << metaName;
            chapters = QString::number(inputs++);
        }
        // One thread per encoder: a small clip gains nothing from more, which cost time to start.
        outputs << maps << QStringLiteral("-map_chapters") << chapters << QStringLiteral("-threads") << QStringLiteral("1");
        if (spec.video)
            outputs << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        outputs << spec.outputOptions << fileName;
    }

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, args + outputs);
    // However long a loaded machine takes: the test's own time limit stops a run that hangs.
    const bool done = process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAll());
    removeMetadata();
    if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("ffmpeg failed") : output;
    return QString();
}
