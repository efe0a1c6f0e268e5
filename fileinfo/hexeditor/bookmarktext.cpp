/*
 * Converts the ten bookmarks to a text and back. Writing knows one form, led by "$"; reading picks
 * the parser by that first character, which cannot start the hexadecimal form because it is no hex
 * digit. Both parsers check the length before they index into the text, start from cleared
 * bookmarks and report bad input through the same exception.
 */
#include "fileinfo/hexeditor/bookmarktext.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kCharsPerBookmark = 16;
constexpr int kDataChars = 8;
constexpr int kEntryDigits = 20;

[[noreturn]] void invalidFormat()
{
    throw EVyHexEditor(QStringLiteral("Invalid bookmark format"));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    invalidFormat();
}

quint64 hexValue(const QString &text, qsizetype from, int digits)
{
    quint64 value = 0;
    for (const QChar c : QStringView(text).mid(from, digits))
        value = value << 4 | quint64(hexDigit(c));
    return value;
}

TVyHBookmarks clearedBookmarks()
{
    TVyHBookmarks bookmarks;
    bookmarks.fill(TVyHBookmark{});
    return bookmarks;
}

TVyHBookmarks readBinaryForm(const QString &text)
{
    // At least 161 characters are needed; longer text passes and the excess is ignored.
    if (text.size() < 1 + 10 * kCharsPerBookmark)
        invalidFormat();
    TVyHBookmarks bookmarks = clearedBookmarks();
    for (int i = 0; i < 10; ++i) {
        unsigned char bytes[2 * kDataChars];
        for (int c = 0; c < kDataChars; ++c)
            qToLittleEndian<quint16>(text[1 + i * kCharsPerBookmark + c].unicode(), bytes + 2 * c);
        bookmarks[i].mPosition = qFromLittleEndian<qint64>(bytes);
        // Byte 8 is the low byte of the bookmark's fifth character.
        bookmarks[i].mInCharField = bytes[8] != 0;
    }
    return bookmarks;
}

// For example, index 2, position 16 and flag 1 give the entry 02000000000000001001; its character
// codes add up to 964, so the text begins with 000003C4.
TVyHBookmarks readHexForm(const QString &text)
{
    if (text.size() < 8 || (text.size() - 8) % kEntryDigits != 0)
        invalidFormat();
    quint32 sum = 0;
    for (qsizetype i = 8; i < text.size(); ++i)
        sum += text[i].unicode();
    if (hexValue(text, 0, 8) != sum)
        invalidFormat();
    TVyHBookmarks bookmarks = clearedBookmarks();
    // A repeated index overwrites the earlier entry.
    for (qsizetype at = 8; at < text.size(); at += kEntryDigits) {
        const quint64 index = hexValue(text, at, 2);
        if (index > 9)
            invalidFormat();
        // Sixteen digits fill all 64 bits, so FFFFFFFFFFFFFFFF becomes -1 here.
        bookmarks[index].mPosition = qint64(hexValue(text, at + 2, 16));
        bookmarks[index].mInCharField = hexValue(text, at + 18, 2) != 0;
    }
    return bookmarks;
}

} // namespace

QString BookmarksToText(const TVyHBookmarks &bookmarks)
{
    // Position 0 counts as set; only negative ones are unset.
    if (std::none_of(bookmarks.begin(), bookmarks.end(), [](const TVyHBookmark &b) { return b.mPosition >= 0; }))
        return {};
    QString text(QStringLiteral("$"));
    for (const TVyHBookmark &bookmark : bookmarks) {
        unsigned char bytes[2 * kDataChars] = {};
        qToLittleEndian<qint64>(bookmark.mPosition, bytes);
        bytes[8] = bookmark.mInCharField ? 1 : 0;
        for (int c = 0; c < kDataChars; ++c)
            text += QChar(qFromLittleEndian<quint16>(bytes + 2 * c));
        text += QString(kCharsPerBookmark - kDataChars, u'0');
    }
    return text;
}

TVyHBookmarks BookmarksFromText(const QString &text)
{
    if (text.isEmpty())
        return clearedBookmarks();
    if (text.startsWith(u'$'))
        return readBinaryForm(text);
    return readHexForm(text);
}
