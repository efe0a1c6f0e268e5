/*
 * Finds the versions of ffmpeg and the MediaInfo library by asking each tool and cutting the
 * version out of its answer with a pattern. The two lookups are independent, so one failing leaves
 * the other's result intact.
 */
#include "core/toolversions.h"

#include "core/apppaths.h"
#include "core/consolerunner.h"
#include "core/mediainfolib.h"

#include "base/exceptions.h"

#include <QRegularExpression>
#include <QStringList>

QString FFmpegVersionFromOutput(const QString &output)
{
    // Multiline mode lets "^" match at each line start, so lines printed before the banner do no
    // harm.
    static const QRegularExpression versionLine(QStringLiteral("^ffmpeg version (\\S+)"),
                                                QRegularExpression::MultilineOption);
    return versionLine.match(output).captured(1);
}

QString MediaInfoVersionFromInfo(const QString &info)
{
    // The "v" must begin a word: "dev2" does not match.
    static const QRegularExpression version(QStringLiteral("\\bv(\\d\\S*)"));
    return version.match(info).captured(1);
}

namespace {

QString readFFmpegVersion(const QString &ffmpeg)
{
    if (ffmpeg.isEmpty())
        return QString();
    QStringList output;
    try {
        if (RunConsoleApp(ffmpeg, {QStringLiteral("-version")}, output) != 0)
            return QString();
    } catch (const EOSError &) {
        return QString(); // a tool that cannot start has no version to show
    }
    return FFmpegVersionFromOutput(output.join(u'\n'));
}

} // namespace

TToolVersions ReadToolVersions(TAppParams &appParams)
{
    TToolVersions versions;
    versions.FFmpeg = readFFmpegVersion(GetFFmpegPath(appParams));
    const QString library = GetMediaInfoDllPath(appParams);
    if (!library.isEmpty())
        versions.MediaInfo = MediaInfoVersionFromInfo(MediaInfoLibraryVersion(library));
    return versions;
}
