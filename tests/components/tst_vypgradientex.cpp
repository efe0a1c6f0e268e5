/*
 * Checks an object that holds a gradient's settings and paints it: which values its setters
 * accept, when it reports a change, and how it keeps an image for angle gradients. DrawInto()
 * paints the object into a new image and may fill its cache on the way, so the order of setting,
 * drawing and looking at the cache matters in these tests. Two signals are watched: OnChange, and
 * AngleViewModified(), which stays true until an angle draw has brought the cache up to date. The
 * setter cases come from a table of closures, one to write and one to read.
 */
#include "components/vypgradientex.h"

#include "imagetesting.h"

#include <QTest>

#include <functional>

using GradientWrite = std::function<void(TVypGradientEx &)>;
using GradientRead = std::function<int(const TVypGradientEx &)>;
Q_DECLARE_METATYPE(GradientWrite)
Q_DECLARE_METATYPE(GradientRead)

namespace {

// The gradient is not const, because Draw() can refill the cache inside it. Each call starts from
// a new filled image, so two results can be compared whole.
QImage DrawInto(TVypGradientEx &gradient, const TRect &rect)
{
    QImage image = FilledImage(80, 80);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    gradient.Draw(canvas, rect);
    return image;
}

} // namespace

// The gradient options: defaults, range checks and change reports, and the angle cache.
class TestVypGradientEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void setters_data();
    void setters();
    void assignReportsOnce();
    void orientationOwnsTheCache();
    void angleCacheRepaintsOnlyWhenNeeded();
    void angleClipRect_data();
    void angleClipRect();
    void equalColoursFillSolid();
};

void TestVypGradientEx::defaults()
{
    const TVypGradientEx gradient;
    QCOMPARE(gradient.AngleDegree(), quint16(45));
    QCOMPARE(gradient.Balance(), quint16(50));
    QCOMPARE(gradient.BalanceMode(), bmNormal);
    QCOMPARE(gradient.MaxDegrade(), quint8(255));
    QCOMPARE(gradient.Orientation(), dgdVertical);
    QCOMPARE(gradient.SpeedPercent(), 100);
    QCOMPARE(gradient.ColorFrom(), clWhite);
    QCOMPARE(gradient.ColorTo(), clBtnFace);
    // The default orientation has no cache; SetOrientation(dgdAngle) is what creates one. The
    // modified flag is set even so, and the first angle draw clears it.
    QCOMPARE(gradient.AngleViewCache(), nullptr);
    QVERIFY(gradient.AngleViewModified());
    QVERIFY(!gradient.AngleClipRect());
}

void TestVypGradientEx::setters_data()
{
    QTest::addColumn<GradientWrite>("write");
    QTest::addColumn<GradientRead>("read");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("fires");

    // The readers turn each property into an int, so one expected column serves numbers, modes,
    // colours and flags alike.
    const GradientRead angle = [](const TVypGradientEx &g) { return int(g.AngleDegree()); };
    const GradientRead balance = [](const TVypGradientEx &g) { return int(g.Balance()); };
    const GradientRead degrade = [](const TVypGradientEx &g) { return int(g.MaxDegrade()); };
    const GradientRead speed = [](const TVypGradientEx &g) { return g.SpeedPercent(); };
    const GradientRead mode = [](const TVypGradientEx &g) { return int(g.BalanceMode()); };
    const GradientRead from = [](const TVypGradientEx &g) { return g.ColorFrom().toInt(); };
    const GradientRead clip = [](const TVypGradientEx &g) { return int(g.AngleClipRect()); };

    // The casts wrap numbers that don't fit before the setter sees them: setDegrade(256) would
    // test 0. SetSpeedPercent() gets the int as it is, so it can be tried with -1.
    const auto setAngle = [](int v) { return GradientWrite([v](TVypGradientEx &g) { g.SetAngleDegree(quint16(v)); }); };
    const auto setBalance = [](int v) { return GradientWrite([v](TVypGradientEx &g) { g.SetBalance(quint16(v)); }); };
    const auto setDegrade = [](int v) { return GradientWrite([v](TVypGradientEx &g) { g.SetMaxDegrade(quint8(v)); }); };
    const auto setSpeed = [](int v) { return GradientWrite([v](TVypGradientEx &g) { g.SetSpeedPercent(v); }); };

    // A refused or repeated value leaves the default in place, so those rows expect 45, 50, 255 or
    // 100 and no report. Limits are tried from both sides, such as 359 and 360 for the angle or
    // 100 and 101 for the balance.
    QTest::newRow("angle 359 stored") << setAngle(359) << angle << 359 << true;
    QTest::newRow("angle 0 stored") << setAngle(0) << angle << 0 << true;
    QTest::newRow("angle 360 refused") << setAngle(360) << angle << 45 << false;
    QTest::newRow("angle same") << setAngle(45) << angle << 45 << false;
    QTest::newRow("balance 100 stored") << setBalance(100) << balance << 100 << true;
    QTest::newRow("balance 101 refused") << setBalance(101) << balance << 50 << false;
    QTest::newRow("balance same") << setBalance(50) << balance << 50 << false;
    QTest::newRow("max degrade 1 stored") << setDegrade(1) << degrade << 1 << true;
    QTest::newRow("max degrade 0 refused") << setDegrade(0) << degrade << 255 << false;
    QTest::newRow("speed 0 stored") << setSpeed(0) << speed << 0 << true;
    QTest::newRow("speed 101 refused") << setSpeed(101) << speed << 100 << false;
    QTest::newRow("speed -1 refused") << setSpeed(-1) << speed << 100 << false;
    QTest::newRow("balance mode") << GradientWrite([](TVypGradientEx &g) { g.SetBalanceMode(bmMirror); })
                                  << mode << int(bmMirror) << true;
    QTest::newRow("colour from") << GradientWrite([](TVypGradientEx &g) { g.SetColorFrom(clRed); }) << from
                                 << clRed.toInt() << true;
    QTest::newRow("colour from same") << GradientWrite([](TVypGradientEx &g) { g.SetColorFrom(clWhite); })
                                      << from << clWhite.toInt() << false;
    QTest::newRow("angle clip") << GradientWrite([](TVypGradientEx &g) { g.SetAngleClipRect(true); }) << clip << 1
                                << true;
    QTest::newRow("angle clip same") << GradientWrite([](TVypGradientEx &g) { g.SetAngleClipRect(false); }) << clip
                                     << 0 << false;
}

void TestVypGradientEx::setters()
{
    QFETCH(GradientWrite, write);
    QFETCH(GradientRead, read);
    QFETCH(int, expected);
    QFETCH(bool, fires);

    TVypGradientEx gradient;
    QList<void *> senders;
    gradient.OnChange = [&senders](void *sender) { senders.append(sender); };
    // A painted angle gradient shows whether the change marked the cache stale.
    gradient.SetOrientation(dgdAngle);
    gradient.SetColorTo(clBlack);
    DrawInto(gradient, {0, 0, 10, 10});
    QVERIFY(!gradient.AngleViewModified());
    // The setup above can report changes of its own, so the list is emptied to leave only what
    // write() causes.
    senders.clear();

    write(gradient);
    QCOMPARE(read(gradient), expected);
    // Comparing the whole list makes a second report or a wrong sender fail too, not just a
    // missing one.
    QCOMPARE(senders, fires ? QList<void *>{&gradient} : QList<void *>{});
    // A reported change must also mark the cache stale, the clip choice included, while a refused
    // or repeated value must leave it valid.
    QCOMPARE(gradient.AngleViewModified(), fires);
}

void TestVypGradientEx::assignReportsOnce()
{
    TVypGradientEx source;
    source.SetOrientation(dgdAngle);
    source.SetAngleDegree(100);
    source.SetColorFrom(clRed);

    TVypGradientEx target;
    int calls = 0;
    target.OnChange = [&calls](void *) { ++calls; };
    target.Assign(source);
    // Orientation, angle and first colour all differ from the target's defaults, yet the whole
    // assignment is reported once. Assigning the same source again changes nothing and adds no
    // report.
    QCOMPARE(calls, 1);
    QCOMPARE(target.Orientation(), dgdAngle);
    QCOMPARE(target.AngleDegree(), quint16(100));
    QCOMPARE(target.ColorFrom(), clRed);
    QVERIFY(target.AngleViewCache() != nullptr);

    target.Assign(source);
    QCOMPARE(calls, 1);
}

void TestVypGradientEx::orientationOwnsTheCache()
{
    TVypGradientEx gradient;
    gradient.SetColorTo(clBlack);
    gradient.SetOrientation(dgdAngle);
    QVERIFY(gradient.AngleViewCache() != nullptr);
    // The image object exists as soon as the orientation is set but stays null until the first
    // draw. A 30 x 40 rectangle has the diagonal sqrt(900 + 1600) = 50, which becomes the side of
    // the square cache.
    QVERIFY(gradient.AngleViewCache()->isNull());
    DrawInto(gradient, {0, 0, 30, 40});
    QCOMPARE(gradient.AngleViewCache()->size(), QSize(50, 50));

    gradient.SetOrientation(dgdVertical);
    QCOMPARE(gradient.AngleViewCache(), nullptr);
    gradient.SetOrientation(dgdAngle);
    // Leaving dgdAngle dropped the filled image, so coming back starts with a null one that still
    // has to be painted.
    QVERIFY(gradient.AngleViewCache()->isNull());
    QVERIFY(gradient.AngleViewModified());
}

void TestVypGradientEx::angleCacheRepaintsOnlyWhenNeeded()
{
    TVypGradientEx gradient;
    gradient.SetColorFrom(clBlack);
    gradient.SetColorTo(clWhite);
    gradient.SetOrientation(dgdAngle);
    gradient.SetAngleDegree(30);

    const QImage first = DrawInto(gradient, {0, 0, 30, 40});
    // A QImage gets a new cacheKey() when its contents are altered or replaced, so an unchanged
    // key shows that the cache was not painted again.
    const qint64 filled = gradient.AngleViewCache()->cacheKey();

    // Same diagonal (40 x 30 is 50 too): drawn from the cache, same picture turned.
    const QImage again = DrawInto(gradient, {0, 0, 30, 40});
    QCOMPARE(gradient.AngleViewCache()->cacheKey(), filled);
    QCOMPARE(again, first);
    DrawInto(gradient, {5, 5, 45, 35});
    QCOMPARE(gradient.AngleViewCache()->cacheKey(), filled);

    // Another diagonal repaints and refills the cache.
    DrawInto(gradient, {0, 0, 60, 80});
    QCOMPARE(gradient.AngleViewCache()->size(), QSize(100, 100));

    // The cached drawing matches a fresh painting.
    TVypGradientEx fresh;
    fresh.Assign(gradient);
    // 80 x 60 has the same diagonal, 100, as the 60 x 80 draw above, so gradient can reuse its
    // image while fresh is drawn for the first time.
    QCOMPARE(DrawInto(gradient, {0, 0, 80, 60}), DrawInto(fresh, {0, 0, 80, 60}));
}

void TestVypGradientEx::angleClipRect_data()
{
    QTest::addColumn<bool>("clip");
    QTest::addColumn<QRect>("painted");
    // Over 40 x 30 the turned square is the diagonal, 50, centred: it reaches 5 and 10 pixels beyond.
    QTest::newRow("not clipped") << false << QRect(15, 15, 50, 50);
    QTest::newRow("clipped") << true << QRect(20, 25, 40, 30);
}

void TestVypGradientEx::angleClipRect()
{
    QFETCH(bool, clip);
    QFETCH(QRect, painted);
    TVypGradientEx gradient;
    gradient.SetColorFrom(clBlack);
    gradient.SetColorTo(clWhite);
    gradient.SetOrientation(dgdAngle);
    gradient.SetAngleDegree(30);
    gradient.SetAngleClipRect(clip);
    const TRect rect{20, 25, 60, 55};
    QCOMPARE(ChangedBounds(DrawInto(gradient, rect)), painted);
    // Drawn again from the cache, the same way.
    QVERIFY(!gradient.AngleViewModified());
    QCOMPARE(ChangedBounds(DrawInto(gradient, rect)), painted);
}

void TestVypGradientEx::equalColoursFillSolid()
{
    TVypGradientEx gradient;
    gradient.SetOrientation(dgdRadial);
    // White is also the default ColorFrom, so both ends are now equal. Pixel (3, 4), checked
    // below, is a corner, which an ellipse inside the rectangle would not reach.
    gradient.SetColorTo(clWhite);
    const QImage image = DrawInto(gradient, {3, 4, 20, 9});
    QCOMPARE(ChangedBounds(image), QRect(3, 4, 17, 5));
    QCOMPARE(PixelAt(image, 3, 4), clWhite);
}

// The tests paint on QImage alone, so they do without a GUI application object.
QTEST_GUILESS_MAIN(TestVypGradientEx)
#include "tst_vypgradientex.moc"
