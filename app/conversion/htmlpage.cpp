/*
 * Describes a finished conversion in a small HTML page and saves it next to the output.
 * SaveConversionHtml drives the work: it reads the facts back from the output, hands them with the
 * file size to ConversionHtml, and writes the returned text to the path from ConversionHtmlPath.
 * The video element is built once and used twice, live and as escaped text, so the shown markup
 * cannot differ from what the page plays.
 */
#include "app/conversion/htmlpage.h"

#include "base/conversion.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/textfiles.h"
#include "components/htmlentities.h"
#include "core/ffmpegbanner.h"

#include <QStringList>
#include <QUrl>

#include <memory>

namespace {

// For a value inside double quotes: the quote escaped too.
QString escapeAttribute(const QString &text)
{
    // The quote comes last: done first, the "&" of its "&quot;" would itself be escaped to
    // "&amp;quot;".
    return HtmlEscapeText(text).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

QString grouped(int value)
{
    return IntToStrSep(value, QLatin1Char(' '));
}

// The video element; an output without video gets no size, rather than a box of 0 x 0.
QStringList videoElement(const QString &name, const TVideoStreamInfo &video)
{
    const bool sized = video.Width > 0 && video.Height > 0;
    const QString size =
        sized ? QStringLiteral(" width=\"%1\" height=\"%2\"").arg(video.Width).arg(video.Height) : QString();
    // The name is a relative address: percent-encoded, so "#", "?" and "%" stay part of it.
    const QString source = QString::fromLatin1(QUrl::toPercentEncoding(name, "/"));
    // One list entry per line of markup; the four lines fit the six rows of the page's text area.
    return {QStringLiteral("<video%1 controls>").arg(size),
            QStringLiteral("  <source src=\"") + escapeAttribute(source) + QStringLiteral("\" type=\"video/ogg\">"),
            QStringLiteral("Your browser does not support the video tag."), QStringLiteral("</video>")};
}

} // namespace

QString HtmlEscapeText(const QString &text)
{
    return EscapeHtmlEntities(text);
}

QString ConversionHtml(const QString &outputPath, const TVideoFileInfo &facts, qint64 fileSize)
{
    const QString name = ExtractFileName(outputPath);
    // Only the first video and the first audio stream are described.
    const TVideoStreamInfo &video = facts.VideoStreams[0];
    const TAudioStreamInfo &audio = facts.AudioStreams[0];
    const QString url = QUrl::fromLocalFile(outputPath).toString(QUrl::FullyEncoded);
    const QStringList element = videoElement(name, video);

    QStringList lines{"<html>", "", "<head>", "<meta charset=\"UTF-8\">",
                      "<title>" + HtmlEscapeText(name) + "</title>", "</head>", "",
                      "<body style=\"margin-left: 60px; margin-top: 20px;\">", "",
                      "<h1>" + HtmlEscapeText(name) + "</h1>", ""};
    lines << "<p>" << "Location: <a href=\"" + escapeAttribute(url) + "\">" + HtmlEscapeText(outputPath) + "</a>"
          << "</p>" << "";
    // Zero is a known size and is printed; only a negative one leaves the text empty.
    const QString size = fileSize >= 0 ? FileSizeToStr(fileSize, QStringLiteral(" bytes")) : QString();
    lines << "<p>" << "File size: " + size + "<br>"
          << "Duration: " + HtmlEscapeText(facts.DurationStr) + "<br>"
          << "Overall bitrate: " + grouped(facts.OverallBitrate) + " kbit/s" << "</p>" << "";
    lines << "<p>" << "Video codec: " + HtmlEscapeText(video.Codec) + "<br>";
    // A bitrate of 0 drops the whole line, here and for the audio below; the overall bitrate is
    // printed even then.
    if (grouped(video.Bitrate) != QLatin1String("0"))
        lines << "Video bitrate: " + grouped(video.Bitrate) + " kbit/s<br>";
    lines << QStringLiteral("Resolution: %1 x %2").arg(video.Width).arg(video.Height) << "</p>" << "";
    lines << "<p>" << "Audio codec: " + HtmlEscapeText(audio.Codec) + "<br>";
    if (grouped(audio.Bitrate) != QLatin1String("0"))
        lines << "Audio bitrate: " + grouped(audio.Bitrate) + " kbit/s";
    lines << "</p>" << "";
    lines << element << "";
    lines << "<p>" << "The HTML5 video tag code:" << "</p>" << "";
    // The text area shows the markup as text: escaped, so it reads (and copies) as written.
    lines << "<p>" << "<textarea rows=\"6\" cols=\"80\">";
    // The browser drops the one line feed that directly follows the textarea tag, so the shown
    // text starts at the video tag.
    for (const QString &line : element)
        lines << HtmlEscapeText(line);
    lines << "</textarea>" << "</p>" << "";
    lines << "</body>" << "</html>";
    return lines.join(QLatin1Char('\n'));
}

QString ConversionHtmlPath(const QString &outputPath)
{
    // "/a/clip.ogv" gives "/a/clip.html". Outputs that differ only in their extension share one
    // page path.
    return outputPath.chopped(GetFileExt(outputPath, false).size()) + QStringLiteral(".html");
}

bool SaveConversionHtml(const QString &outputPath, const QString &ffmpegPath)
{
    // Checked before anything is read or written, as saving would replace the output itself.
    if (ConversionHtmlPath(outputPath) == outputPath)
        return false;
    auto facts = std::make_unique<TVideoFileInfo>();
    ReadVideoFileInfoFFmpeg(outputPath, ffmpegPath, *facts);
    const QString page = ConversionHtml(outputPath, *facts, GetFileSizeApi(outputPath));
    return SaveStringToFile(ConversionHtmlPath(outputPath), page, TTextEncoding::Utf8);
}
