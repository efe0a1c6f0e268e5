/*
 * Checks PngSetGamma, which corrects an image in place and returns whether it applied a
 * correction. The expected values follow 255 * (in / 255) ^ (1 / gamma), rounded, with gamma held
 * to at least 0.1. One group of rows covers the curve and its limits, another the calls that must
 * change nothing, and the last the conversion of other pixel formats to ARGB32.
 */
#include "components/pnggamma.h"

#include <QTest>

#include <limits>

// Gamma correction of glyph images: channel values, limits, alpha, and any image format.
class TestPngGamma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channels_data();
    void channels();
    void nothingToDo_data();
    void nothingToDo();
    void otherFormats_data();
    void otherFormats();
};

void TestPngGamma::channels_data()
{
    QTest::addColumn<float>("gamma");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    // Worked through: 255 * (64 / 255) ^ (1 / 2) = 127.75, which rounds to 128.
    QTest::newRow("2 brightens") << 2.0f << 64 << 128;        // 127.75
    QTest::newRow("0.5 darkens") << 0.5f << 128 << 64;        // 64.25
    QTest::newRow("0.5 half to even") << 0.5f << 0 << 0;
    QTest::newRow("0.1 floor") << 0.1f << 200 << 22;          // 22.46
    QTest::newRow("0.05 counts as 0.1") << 0.05f << 200 << 22;
    QTest::newRow("negative counts as 0.1") << -3.0f << 200 << 22;
    // NaN makes every ordering comparison false, so a plain "gamma < 0.1" test would not catch it;
    // this row covers that case separately.
    QTest::newRow("NaN counts as 0.1") << std::numeric_limits<float>::quiet_NaN() << 200 << 22;
    QTest::newRow("0 stays 0") << 3.0f << 0 << 0;
    QTest::newRow("255 stays 255 brightening") << 3.0f << 255 << 255;
    QTest::newRow("255 stays 255 darkening") << 0.2f << 255 << 255;
}

void TestPngGamma::channels()
{
    QFETCH(float, gamma);
    QFETCH(int, in);
    QFETCH(int, out);

    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(in, in, in, 255));
    // 0 and 255 are fixed points of the curve, so only red may move here, whatever the gamma. The
    // format is not premultiplied, so alpha 77 does not limit or round the colours.
    image.setPixel(1, 0, qRgba(in, 0, 255, 77));
    // True is expected even when no pixel value changes, as in the row with input 0.
    QVERIFY(PngSetGamma(image, gamma));
    QCOMPARE(image.pixel(0, 0), qRgba(out, out, out, 255));
    // Every channel on its own; alpha is kept.
    QCOMPARE(image.pixel(1, 0), qRgba(out, 0, 255, 77));
}

void TestPngGamma::nothingToDo_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<float>("gamma");
    // A format other than ARGB32 is used so that a needless conversion would show up in the format
    // check.
    QImage grey(3, 3, QImage::Format_Grayscale8);
    grey.fill(100);
    QTest::newRow("gamma 1") << grey << 1.0f;
    QTest::newRow("null image") << QImage() << 2.0f;
}

void TestPngGamma::nothingToDo()
{
    QFETCH(QImage, image);
    QFETCH(float, gamma);
    // QImage shares its data until one copy is written to, so this keeps the old pixels if the
    // call modifies image.
    const QImage before = image;
    QVERIFY(!PngSetGamma(image, gamma));
    QCOMPARE(image, before);
    QCOMPARE(image.format(), before.format());
}

void TestPngGamma::otherFormats_data()
{
    QTest::addColumn<QImage>("image");

    QImage palette(4, 2, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(64, 64, 64)}); // one entry only: index 0
    palette.fill(0);
    QTest::newRow("palette") << palette;

    QImage grey(4, 2, QImage::Format_Grayscale8);
    grey.fill(64);
    QTest::newRow("grey") << grey;

    QImage rgb(4, 2, QImage::Format_RGB888);
    rgb.fill(QColor(64, 64, 64));
    QTest::newRow("24-bit") << rgb;

    QImage premultiplied(4, 2, QImage::Format_ARGB32_Premultiplied);
    // At alpha 255 premultiplied and plain values are equal, so this image also starts from 64.
    premultiplied.fill(QColor(64, 64, 64, 255));
    QTest::newRow("premultiplied") << premultiplied;
}

void TestPngGamma::otherFormats()
{
    QFETCH(QImage, image);
    QVERIFY(PngSetGamma(image, 2.0f));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgba(128, 128, 128, 255));
}

QTEST_GUILESS_MAIN(TestPngGamma)
#include "tst_pnggamma.moc"
