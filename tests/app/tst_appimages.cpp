#include "app/appimages.h"

#include <QtTest>

namespace {

// The mean lightness and the share of covered pixels of an image.
struct TInk
{
    double lightness = 0;
    double coverage = 0;
};

TInk ink(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    double lightness = 0;
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() < 128)
                continue;
            ++covered;
            lightness += color.lightness();
        }
    return {covered ? lightness / covered : 0, double(covered) / (image.width() * image.height())};
}

} // namespace

// The painted images: every one has a visible glyph, and each dark glyph has a light twin that reads
// on a dark toolbar.
class TestAppImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void navigationImages()
    {
        const QList<QPixmap> images = NavigationImages();
        QCOMPARE(images.size(), 12);
        for (const QPixmap &image : images) {
            QCOMPARE(image.size(), QSize(NavigationImageSize, NavigationImageSize));
            QVERIFY(ink(image).coverage > 0.1);
        }
        for (const auto &[dark, light] : {std::pair{0, 2}, {1, 3}, {4, 5}, {6, 7}, {8, 9}}) {
            QVERIFY2(ink(images[dark]).lightness < 100, qPrintable(QString::number(dark)));
            QVERIFY2(ink(images[light]).lightness > 180, qPrintable(QString::number(light)));
        }
    }

    void icons()
    {
        QVERIFY(ink(ChapterIcon().pixmap(16, 16)).coverage > 0.3);
        const QIcon program = ProgramIcon();
        QVERIFY(program.availableSizes().contains(QSize(16, 16)));
        QVERIFY(program.availableSizes().contains(QSize(256, 256)));
        QVERIFY(ink(program.pixmap(32, 32)).coverage > 0.5);
    }
};

QTEST_MAIN(TestAppImages)
#include "tst_appimages.moc"
