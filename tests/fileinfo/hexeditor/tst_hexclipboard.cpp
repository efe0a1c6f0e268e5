/*
 * Checks how bytes of the hex editor go to and from clipboard formats, and how bookmarks go to and
 * from text. Blocks, plain or hexadecimal text and foreign formats are compared byte by byte with
 * the results in the data rows. Bookmarks are written and read back, and are also read from a
 * second, hexadecimal form. A bad block gives an empty array, while a bad bookmark text throws
 * EVyHexEditor.
 */
#include "fileinfo/hexeditor/bookmarktext.h"
#include "fileinfo/hexeditor/hexclipboard.h"

#include <QTest>
#include <QtEndian>

namespace {

// Builds the twelve bytes in front of the data: four letters, the version at offset 4 and the
// number of data bytes at offset 8, both little-endian.
QByteArray privateHeader(quint32 count)
{
    QByteArray header("VYXC");
    // The bytes added here have no set value until the two writes below fill 4 to 7 and 8 to 11.
    header.resize(12);
    qToLittleEndian<quint32>(65537, header.data() + 4);
    qToLittleEndian<quint32>(count, header.data() + 8);
    return header;
}

// The hexadecimal bookmark form: the checksum of the entries, then the entries.
QString hexBookmarkText(const QString &entries)
{
    quint32 sum = 0;
    for (const QChar c : entries)
        sum += c.unicode();
    // The checksum is the sum of the UTF-16 code units as eight upper-case digits. The entry
    // 03000000000000002A01 sums to 983, which gives 000003D7. The entries keep their case, because
    // the sum was taken over them as they stand.
    return QStringLiteral("%1").arg(sum, 8, 16, QLatin1Char('0')).toUpper() + entries;
}

// Gives every slot the same default value, which is also what a reader must leave in the slots
// that a text does not name.
TVyHBookmarks noBookmarks()
{
    TVyHBookmarks bookmarks;
    bookmarks.fill(TVyHBookmark{});
    return bookmarks;
}

} // namespace

class TestHexClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsPrivateBlock_data();
    void readsPrivateBlock();
    void writesPrivateBlock();
    void makesText_data();
    void makesText();
    void convertsFormats_data();
    void convertsFormats();
    void roundTripsBookmarks_data();
    void roundTripsBookmarks();
    void readsHexBookmarks_data();
    void readsHexBookmarks();
    void refusesBadBookmarkTexts_data();
    void refusesBadBookmarkTexts();
};

void TestHexClipboard::readsPrivateBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("bytes");
    // The count of 3 leaves out the end byte. The explicit length is needed because a plain
    // literal would stop at its first zero byte.
    QTest::newRow("whole") << privateHeader(3) + QByteArray("A\0B\0", 4) << QByteArray("A\0B", 3);
    QTest::newRow("without end byte") << privateHeader(2) + "AB" << QByteArray("AB");
    QTest::newRow("claims more than it holds") << privateHeader(5) + "ABC" << QByteArray();
    // In 32 bits 0xFFFFFFFF + 12 wraps round to 11, less than the 15 bytes of this block, so the
    // row catches a length check that overflows.
    QTest::newRow("claims 4 GiB") << privateHeader(0xFFFFFFFF) + "ABC" << QByteArray();
    QTest::newRow("wrong magic") << QByteArray("VYXD") + privateHeader(1).mid(4) + "A" << QByteArray();
    // The version bytes read 65538 instead of 65537. The literal is split before the A, which
    // would otherwise be taken as another digit of the last \x00.
    QTest::newRow("wrong version") << QByteArray("VYXC\x02\x00\x01\x00\x01\x00\x00\x00" "A", 13) << QByteArray();
    QTest::newRow("short header") << QByteArray("VYXC") << QByteArray();
}

void TestHexClipboard::readsPrivateBlock()
{
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, bytes);
    QCOMPARE(DecodePrivateClipBlock(block), bytes);
}

void TestHexClipboard::writesPrivateBlock()
{
    const QByteArray data("A\0B", 3);
    // The block ends with one zero byte that the count does not include: 12 + 3 + 1 = 16 bytes.
    QCOMPARE(EncodePrivateClipBlock(data), privateHeader(3) + data + QByteArray(1, '\0'));
    QCOMPARE(DecodePrivateClipBlock(EncodePrivateClipBlock(data)), data);
}

void TestHexClipboard::makesText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("asHex");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QByteArray>("text");
    const QByteArray data("A\0B", 3);
    // Plain text stops at the first zero byte, while the hexadecimal form of the same data covers
    // all three bytes.
    QTest::newRow("up to the zero byte") << data << false << false << QByteArray("A");
    QTest::newRow("no zero byte") << QByteArray("AB") << false << false << QByteArray("AB");
    QTest::newRow("hexadecimal") << data << true << false << QByteArray("410042");
    // Swapping exchanges the two digits of a byte, so 0x1F is written as F1.
    QTest::newRow("hexadecimal swapped") << QByteArray("\x1F") << true << true << QByteArray("F1");
}

void TestHexClipboard::makesText()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, asHex);
    QFETCH(bool, swap);
    QFETCH(QByteArray, text);
    QCOMPARE(ClipTextOf(data, asHex, swap), text);
}

void TestHexClipboard::convertsFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text ends at zero") << int(HexClipFormat::Text) << QByteArray("ab\0c", 4) << false << QByteArray("ab");
    QTest::newRow("rtf") << int(HexClipFormat::RichText) << QByteArray("{\\rtf1}") << false << QByteArray("{\\rtf1}");
    QTest::newRow("html") << int(HexClipFormat::Html) << QByteArray("<b>x</b>\0", 9) << false << QByteArray("<b>x</b>");
    // Here the end is a zero code unit, not a zero byte: the zero halves of A and B do not stop
    // the text, and the first four of the eight bytes remain.
    QTest::newRow("utf-16le as little-endian") << int(HexClipFormat::UnicodeLE) << QByteArray("A\0B\0\0\0C\0", 8)
                                               << false << QByteArray("A\0B\0", 4);
    // The flag names the byte order wanted in the result, so the two bytes of each code unit
    // change places when the source has the other order.
    QTest::newRow("utf-16le as big-endian") << int(HexClipFormat::UnicodeLE) << QByteArray("A\0B\0", 4) << true
                                            << QByteArray("\0A\0B", 4);
    QTest::newRow("utf-16be as little-endian") << int(HexClipFormat::UnicodeBE) << QByteArray("\0A\0B", 4) << false
                                               << QByteArray("A\0B\0", 4);
    QTest::newRow("utf-16be as big-endian") << int(HexClipFormat::UnicodeBE) << QByteArray("\0A\0B", 4) << true
                                            << QByteArray("\0A\0B", 4);
    // Three bytes hold one whole code unit; the single B after it is half a unit.
    QTest::newRow("odd last byte dropped") << int(HexClipFormat::UnicodeLE) << QByteArray("A\0B", 3) << false
                                           << QByteArray("A\0", 2);
    // Images and sounds keep their zero bytes, unlike the text formats above.
    QTest::newRow("image whole") << int(HexClipFormat::Png) << QByteArray("\x89PNG\0\1", 6) << false
                                 << QByteArray("\x89PNG\0\1", 6);
    QTest::newRow("sound whole") << int(HexClipFormat::Wave) << QByteArray("RIFF\0", 5) << false
                                 << QByteArray("RIFF\0", 5);
}

void TestHexClipboard::convertsFormats()
{
    QFETCH(int, format);
    QFETCH(QByteArray, raw);
    QFETCH(bool, bigEndian);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ClipFormatBytes(HexClipFormat(format), raw, bigEndian), bytes);
}

void TestHexClipboard::roundTripsBookmarks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("inCharField");
    QTest::newRow("first at 0") << 0 << qint64(0) << false;
    QTest::newRow("last in the text field") << 9 << qint64(17) << true;
    QTest::newRow("beyond 4 GiB") << 4 << qint64(0x123456789AB) << false;
    // The two 16-bit halves, 0xDC00 and 0xD800, are surrogate values and must come back unchanged
    // although they form no valid character.
    QTest::newRow("code units that are surrogates") << 2 << qint64(0xDC00D800) << true;
}

void TestHexClipboard::roundTripsBookmarks()
{
    QFETCH(int, index);
    QFETCH(qint64, position);
    QFETCH(bool, inCharField);
    TVyHBookmarks bookmarks = noBookmarks();
    bookmarks[size_t(index)] = {position, inCharField};
    const QString text = BookmarksToText(bookmarks);
    // The length does not depend on which slot is set: a dollar sign and 160 characters.
    QCOMPARE(text.size(), 161);
    QVERIFY(text.startsWith(u'$'));
    QCOMPARE(BookmarksFromText(text), bookmarks);
}

void TestHexClipboard::readsHexBookmarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("inCharField");
    // An entry has two digits for the slot, sixteen for the position and two for the field: 03,
    // then 2A for 42, then 01 for the text field.
    QTest::newRow("one entry") << hexBookmarkText(QStringLiteral("03000000000000002A01")) << 3 << qint64(42) << true;
    QTest::newRow("64-bit position") << hexBookmarkText(QStringLiteral("0900000001000000FF00")) << 9
                                     << qint64(0x1000000FF) << false;
    QTest::newRow("lower-case digits") << hexBookmarkText(QStringLiteral("00000000000000001a00")) << 0 << qint64(26)
                                       << false;
}

void TestHexClipboard::readsHexBookmarks()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(qint64, position);
    QFETCH(bool, inCharField);
    TVyHBookmarks expected = noBookmarks();
    expected[size_t(index)] = {position, inCharField};
    QCOMPARE(BookmarksFromText(text), expected);
}

void TestHexClipboard::refusesBadBookmarkTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("dollar alone") << QStringLiteral("$");
    // One character short of the fixed length: 1 + 159 = 160.
    QTest::newRow("dollar too short") << QStringLiteral("$") + QString(159, u'0');
    // The right checksum for this entry would be 000003D7.
    QTest::newRow("wrong checksum") << QStringLiteral("00000001") + QStringLiteral("03000000000000002A01");
    // The helper sums the bad entry itself, so the checksum matches and the refusal has to come
    // from the entry.
    QTest::newRow("not a digit") << hexBookmarkText(QStringLiteral("0300000000000000ZA01"));
    QTest::newRow("sign in a number") << hexBookmarkText(QStringLiteral("03+0000000000002A01"));
    // Slots run from 0 to 9, so 0A is the first index past the end.
    QTest::newRow("index 10") << hexBookmarkText(QStringLiteral("0A000000000000002A01"));
    QTest::newRow("cut entry") << hexBookmarkText(QStringLiteral("0300000000"));
    QTest::newRow("short checksum") << QStringLiteral("12");
}

void TestHexClipboard::refusesBadBookmarkTexts()
{
    QFETCH(QString, text);
    try {
        (void)BookmarksFromText(text);
        // Reached only when the text was accepted.
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        // The same message is expected for each kind of bad text.
        QCOMPARE(error.message(), QStringLiteral("Invalid bookmark format"));
    }
}

QTEST_APPLESS_MAIN(TestHexClipboard)

#include "tst_hexclipboard.moc"
