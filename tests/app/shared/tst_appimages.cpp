#include "app/shared/appimages.h"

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

// The share of an image's pixels that stand out from a background once drawn over it, the image's
// alpha first scaled as the dark list scales it.
double visibleShare(const QPixmap &pixmap, const QColor &background, double alphaScale)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            const double alpha = color.alphaF() * alphaScale;
            const auto over = [&](double ink, double ground) { return ink * alpha + ground * (1 - alpha); };
            const QColor shown = QColor::fromRgbF(over(color.redF(), background.redF()), over(color.greenF(), background.greenF()),
                                                  over(color.blueF(), background.blueF()));
            const int difference = qAbs(shown.red() - background.red()) + qAbs(shown.green() - background.green())
                                   + qAbs(shown.blue() - background.blue());
            if (difference >= 120)
                ++visible;
        }
    return double(visible) / (image.width() * image.height());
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

    // Every index of the main list has its own picture of the list's size.
    void mainImages()
    {
        const QList<QPixmap> images = RenderMainImages();
        QCOMPARE(images.size(), 56);
        QCOMPARE(images.size(), int(MainImageCount));
        QList<QImage> seen;
        for (int index = 0; index < images.size(); ++index) {
            const QString where = QStringLiteral("image %1").arg(index);
            QCOMPARE(images[index].size(), QSize(MainImageSize, MainImageSize));
            QVERIFY2(ink(images[index]).coverage > 0.2, qPrintable(where));
            const QImage image = images[index].toImage().convertToFormat(QImage::Format_ARGB32);
            const qsizetype same = seen.indexOf(image);
            QVERIFY2(same < 0, qPrintable(where + QStringLiteral(" repeats image %1").arg(same)));
            seen.append(image);
        }
    }

    // The main list reads on a light toolbar and, blended as the dark list is, on a dark one.
    void mainImagesReadOnTheirBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("alphaScale");
        QTest::newRow("light list on white") << QColor(Qt::white) << 1.0;
        QTest::newRow("light list on light grey") << QColor(240, 240, 240) << 1.0;
        QTest::newRow("dark list on dark grey") << QColor(43, 43, 43) << 191 / 256.0;
        QTest::newRow("dark list on black") << QColor(Qt::black) << 191 / 256.0;
    }
    void mainImagesReadOnTheirBackground()
    {
        QFETCH(QColor, background);
        QFETCH(double, alphaScale);
        const QList<QPixmap> images = RenderMainImages();
        for (int index = 0; index < images.size(); ++index) {
            const double share = visibleShare(images[index], background, alphaScale);
            QVERIFY2(share > 0.15, qPrintable(QStringLiteral("image %1 shows %2").arg(index).arg(share)));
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
