#include "textencoding.h"

#include <QStringDecoder>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);
const QByteArray Utf16BeBom("\xFE\xFF", 2);

QString DecodeUtf16(const QByteArray &bytes, QStringDecoder::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Default);
    return decoder.decode(bytes.mid(2));
}

} // namespace

QByteArray TextPreamble(TTextEncoding encoding)
{
    return encoding == TTextEncoding::Utf8 ? Utf8Bom : QByteArray();
}

QString DecodeText(const QByteArray &bytes, TTextEncoding encoding)
{
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(bytes.constData() + Utf8Bom.size(), bytes.size() - Utf8Bom.size());
    if (encoding == TTextEncoding::Detect) {
        if (bytes.startsWith(Utf16LeBom))
            return DecodeUtf16(bytes, QStringDecoder::Utf16LE);
        if (bytes.startsWith(Utf16BeBom))
            return DecodeUtf16(bytes, QStringDecoder::Utf16BE);
    }
    return QString::fromUtf8(bytes);
}

QByteArray EncodeText(const QString &text, TTextEncoding encoding)
{
    return TextPreamble(encoding) + text.toUtf8();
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
