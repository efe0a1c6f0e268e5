/*
 * Turns executables and libraries into plain-text reports and strings them together for the media
 * tools in use. Each path is resolved first, then its facts are gathered as labelled lines and
 * joined, so a fact that cannot be had drops out without leaving a gap. The folder of the resolved
 * ffmpeg then decides where the library files are looked for.
 */
#include "core/toolsreport.h"

#include "base/conversion.h"
#include "base/elffile.h"
#include "base/exceptions.h"
#include "base/filechecksums.h"
#include "base/files.h"
#include "base/filesearch.h"
#include "base/paths.h"
#include "base/pefile.h"
#include "base/strings.h"
#include "core/apppaths.h"

#include <QDir>
#include <QStringList>

#include <array>
#include <optional>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The FFmpeg libraries beside ffmpeg, group by group.
constexpr std::array<QLatin1StringView, 3> FFmpegLibraryMasks{
    QLatin1StringView("libav*.so*"), QLatin1StringView("libsw*.so*"), QLatin1StringView("libpost*.so*")};

// With labelWidth 12, the ten characters of "File size:" get two blanks in front.
QString ReportLine(const char *label, int labelWidth, const QString &value)
{
    return PadLeft(QLatin1StringView(label), labelWidth, u' ') + u' ' + value;
}

QString SizeText(qint64 size)
{
    return Int64ToStrSep(size, u' ') + QStringLiteral(" bytes (") + FileSizeToStr(size, QStringLiteral(" bytes"))
           + u')';
}

// Zero-padded to eight digits: a checksum of 0x1A2B gives "$00001A2B". A failed read gives
// nullopt, which stays distinct from a checksum of zero.
std::optional<QString> Crc32Text(const QString &fileName)
{
    try {
        return u'$' + QStringLiteral("%1").arg(GetFileCrc32(fileName), 8, 16, QChar(u'0')).toUpper();
    } catch (const EBaseException &) {
        return std::nullopt;
    }
}

// The ELF description, else the PE one; empty for other files.
QString BinaryTypeText(const QString &fileName)
{
    // ELF is tried first; the PE reader runs only when no ELF header was found.
    if (const auto elf = ReadElfHeader(fileName))
        return ElfInfoStr(*elf);
    TPeFile pe;
    pe.SetFileName(fileName);
    pe.SetMaxMemoryStreamSize(0); // the headers are all it needs: never load a large tool whole
    try {
        pe.ReadFileInfo();
    } catch (const EBaseException &) {
        return QString();
    }
    return pe.IsValidPeFile() ? QString::number(pe.Bits()) + QStringLiteral("-bit ") + pe.InfoStr() : QString();
}

QString Separator()
{
    // The leading break ends the report's last line, which has none of its own. After an empty
    // report it leaves one blank line under the heading.
    return LineBreak + QString(83, u'-');
}

QString ToolSection(const char *heading, const QString &path, int labelWidth)
{
    return QLatin1StringView(heading) + LineBreak + GetExeFileReport(path, labelWidth) + Separator();
}

} // namespace

QString GetExeFileReport(const QString &fileName, int labelWidth)
{
    const auto info = fileName.isEmpty() ? std::nullopt : PathInfo(fileName);
    if (!info || !info->RegularFile)
        return QString();

    QStringList lines;
    lines << ReportLine("File name:", labelWidth, fileName);
    lines << ReportLine("File size:", labelWidth, SizeText(GetFileSizeApi(fileName)));
    if (const auto crc = Crc32Text(fileName))
        lines << ReportLine("File CRC32:", labelWidth, *crc);
    const QString binaryType = BinaryTypeText(fileName);
    if (!binaryType.isEmpty())
        lines << ReportLine("Binary type:", labelWidth, binaryType);
    return lines.join(LineBreak);
}

QString GetToolsReport(int labelWidth, TAppParams &appParams, const QString &programDir)
{
    const QString ffmpeg = GetFFmpegPath(appParams, programDir);
    QString text = ToolSection("FFmpeg", ffmpeg, labelWidth);
    text += LineBreak + ToolSection("FFplay", GetFFplayPath(appParams, programDir), labelWidth);
    text += LineBreak + ToolSection("FFprobe", GetFFprobePath(appParams, programDir), labelWidth);
    text += LineBreak + ToolSection("MediaInfo", GetMediaInfoDllPath(appParams, programDir), labelWidth);

    const QString ffmpegDir = ExtractFileDir(ffmpeg);
    // The empty test must stay: QDir takes an empty path as the current directory, which exists,
    // so libraries would be sought there.
    if (ffmpeg.isEmpty() || !QDir(ffmpegDir).exists())
        return text;
    text += LineBreak + QStringLiteral("FFMPEG LIBRARIES") + LineBreak;
    for (const QLatin1StringView mask : FFmpegLibraryMasks) {
        // A fresh list for each mask keeps one group's files from being reported again with the
        // next.
        QStringList libraries;
        FillFileList(mask, ffmpegDir, libraries, false);
        for (const QString &library : libraries)
            text += LineBreak + GetExeFileReport(library, labelWidth) + Separator();
    }
    return text;
}
