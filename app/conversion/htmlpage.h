#pragma once

#include "core/types.h"

#include <QString>

// The web page written beside a converted file: its name, a few facts read back from it, the video
// embedded with an HTML5 element and that element's markup for copying.

// text with "&", "<" and ">" replaced by their entities.
[[nodiscard]] QString HtmlEscapeText(const QString &text);

// The page for the output file `outputPath` with the facts read from it and its size in bytes
// (negative when unknown), its lines ended by LF. Every text is escaped for its place and the addresses are
// percent-encoded, so no file name can add markup to the page.
[[nodiscard]] QString ConversionHtml(const QString &outputPath, const TVideoFileInfo &facts, qint64 fileSize);

// Where the page of outputPath goes: the same path with the extension ".html".
[[nodiscard]] QString ConversionHtmlPath(const QString &outputPath);

// Reads the facts of outputPath with ffmpegPath and writes the page to ConversionHtmlPath (UTF-8 with a
// byte-order mark, CR LF), replacing what is there: the output's naming decided that it may. False when
// the page could not be written, or when its path is the output's own (an output named ".html").
[[nodiscard]] bool SaveConversionHtml(const QString &outputPath, const QString &ffmpegPath);
