#include "base/textencoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);
const QByteArray Utf16BeBom("\xFE\xFF", 2);

// The text of bytes in encoding, after the one byte-order mark of length markSize. A further mark
// belongs to the text (a zero-width no-break space that was written there) and stays in it.
QString DecodeAfterMark(const QByteArray &bytes, qsizetype markSize, QStringDecoder::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes).sliced(markSize));
}

// UTF-16 text of either byte order; its own byte-order mark, when present, is skipped.
QString DecodeUtf16(const QByteArray &bytes, TTextEncoding encoding)
{
    const bool littleEndian = encoding == TTextEncoding::Utf16LE;
    const QByteArray &mark = littleEndian ? Utf16LeBom : Utf16BeBom;
    return DecodeAfterMark(bytes, bytes.startsWith(mark) ? mark.size() : 0,
                           littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
}

bool IsUtf16(TTextEncoding encoding)
{
    return encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE;
}

} // namespace

QByteArray TextPreamble(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8:
        return Utf8Bom;
    case TTextEncoding::Utf16LE:
        return Utf16LeBom;
    case TTextEncoding::Utf16BE:
        return Utf16BeBom;
    case TTextEncoding::Detect:
    case TTextEncoding::Ansi:
        break;
    }
    return QByteArray();
}

TTextEncoding EncodingOfMark(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return TTextEncoding::Utf8;
    if (bytes.startsWith(Utf16LeBom))
        return TTextEncoding::Utf16LE;
    if (bytes.startsWith(Utf16BeBom))
        return TTextEncoding::Utf16BE;
    return TTextEncoding::Detect;
}

QString DecodeText(const QByteArray &bytes, TTextEncoding encoding)
{
    // A file saved as UTF-16 by an editor keeps its text even where UTF-8 is expected.
    const TTextEncoding marked = EncodingOfMark(bytes);
    const TTextEncoding actual = marked == TTextEncoding::Detect ? encoding : marked;
    if (IsUtf16(actual))
        return DecodeUtf16(bytes, actual);
    return DecodeAfterMark(bytes, marked == TTextEncoding::Utf8 ? Utf8Bom.size() : 0, QStringDecoder::Utf8);
}

QByteArray EncodeText(const QString &text, TTextEncoding encoding)
{
    if (!IsUtf16(encoding))
        return TextPreamble(encoding) + text.toUtf8();
    QStringEncoder encoder(encoding == TTextEncoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::Default);
    return TextPreamble(encoding) + QByteArray(encoder.encode(text));
}

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (ch == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}
