/*
 * Runs PngMakeGrayscale and PngMakeBlended on images of one or two pixels and compares the result
 * with values worked out by hand. Both functions change the image they are given, so each test
 * fills an image, calls the function once and reads a pixel back. The data slots hold the amounts
 * and the expected channels, and the last test covers a null image and a format without alpha.
 */
#include "components/pngimageeffects.h"

#include <QTest>

// Greying and fading a disabled glyph: channel values, the two ends of each amount, alpha.
class TestPngImageEffects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grayscale_data();
    void grayscale();
    void blended_data();
    void blended();
    void nullAndFormats();
};

void TestPngImageEffects::grayscale_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<QRgb>("out");

    // grey of pure red: 77 * 255 / 256 = 76.
    QTest::newRow("none keeps") << 0 << qRgba(255, 0, 0, 200) << qRgba(255, 0, 0, 200);
    QTest::newRow("full is grey") << 255 << qRgba(255, 0, 0, 200) << qRgba(76, 76, 76, 200);
    // 255 + (76 - 255) * 128 / 255 = 255 - 89 (truncated toward zero) = 166; 0 + 76 * 128 / 255 = 38.
    QTest::newRow("half way") << 128 << qRgba(255, 0, 0, 255) << qRgba(166, 38, 38, 255);
    // With 77 as red's share of 256, shares that add up to 256 give white back unchanged: 255 *
    // 256 / 256 = 255.
    QTest::newRow("white stays") << 255 << qRgba(255, 255, 255, 255) << qRgba(255, 255, 255, 255);
}

void TestPngImageEffects::grayscale()
{
    QFETCH(int, amount);
    QFETCH(QRgb, in);
    QFETCH(QRgb, out);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.fill(in);
    PngMakeGrayscale(image, quint8(amount));
    QCOMPARE(image.pixel(1, 0), out);
}

void TestPngImageEffects::blended_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("faded");

    QTest::newRow("full keeps") << 255 << 200 << 200;
    QTest::newRow("half") << 127 << 255 << 127;
    // The amount scales the alpha already there: 200 * 127 / 255 = 99.6, cut to 99.
    QTest::newRow("half of a half") << 127 << 200 << 99;
    QTest::newRow("zero is invisible") << 0 << 255 << 0;
}

void TestPngImageEffects::blended()
{
    QFETCH(int, amount);
    QFETCH(int, alpha);
    QFETCH(int, faded);
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, alpha));
    PngMakeBlended(image, quint8(amount));
    QCOMPARE(image.pixel(0, 0), qRgba(10, 20, 30, faded));
}

void TestPngImageEffects::nullAndFormats()
{
    QImage null;
    PngMakeGrayscale(null, 255);
    PngMakeBlended(null, 127);
    QVERIFY(null.isNull());

    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.fill(QColor(0, 255, 0));
    // RGB888 has nowhere to keep an alpha, so the image has to change its format to hold the fade.
    PngMakeBlended(rgb, 127);
    QCOMPARE(rgb.format(), QImage::Format_ARGB32);
    QCOMPARE(rgb.pixel(0, 0), qRgba(0, 255, 0, 127));
}

QTEST_GUILESS_MAIN(TestPngImageEffects)
#include "tst_pngimageeffects.moc"
