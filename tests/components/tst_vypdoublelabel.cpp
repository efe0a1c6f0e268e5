#include "components/vypdoublelabel.h"

#include "tests/components/imagetesting.h"

#include "base/colors.h"

#include <QFontMetrics>
#include <QTest>

// The two-part label: its layout against the fonts' metrics, sizing as its inputs change, and
// what painting shows of boxes, disabled colours and alignment.
class TestVypDoubleLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometry_data();
    void geometry();
    void sizesWhenInputsChange();
    void emptyRightCaptionDrawsNoBox();
    void disabledColours();
    void rightAlignedLeftCaptionsEndTogether();
    void posDeltaYMovesTextKeepsBoxBottom();
};

namespace {

QFont Font(const QString &name, int size)
{
    TFont font;
    font.SetName(name);
    font.SetSize(size);
    return font.ToQFont();
}

QImage Paint(TVypDoubleLabel &label)
{
    QImage image = FilledImage(label.width(), label.height());
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The columns where a colour other than background appears in the rows top..bottom - 1.
QRect InkBounds(const QImage &image, const QRect &area, TColor background)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

void TestVypDoubleLabel::geometry_data()
{
    QTest::addColumn<QFont>("leftFont");
    QTest::addColumn<QFont>("rightFont");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("leftCaptionWidth");
    QTest::addColumn<bool>("autoSize");

    const QFont small = Font(QStringLiteral("Segoe UI"), -11);
    const QFont big = Font(QStringLiteral("Consolas"), -18);
    for (int layout : {int(tlTop), int(tlCenter), int(tlBottom)}) {
        const QByteArray name = QByteArray::number(layout);
        QTest::newRow("right taller " + name) << small << big << layout << -1 << true;
        QTest::newRow("left taller " + name) << big << small << layout << -1 << true;
        QTest::newRow("fixed left, fixed size " + name) << small << big << layout << 130 << false;
    }
}

void TestVypDoubleLabel::geometry()
{
    QFETCH(QFont, leftFont);
    QFETCH(QFont, rightFont);
    QFETCH(int, layout);
    QFETCH(int, leftCaptionWidth);
    QFETCH(bool, autoSize);

    TDoubleLabelInput input;
    input.LeftFont = leftFont;
    input.RightFont = rightFont;
    input.Caption = QStringLiteral("CRC32:");
    input.RightText = QStringLiteral("1A2B3C4D");
    input.ClientSize = QSize(120, 40);
    input.Layout = TTextLayout(layout);
    input.LeftCaptionWidth = leftCaptionWidth;
    input.AutoWidth = autoSize;
    input.AutoHeight = autoSize;
    const TDoubleLabelGeometry g = CalcDoubleLabelGeometry(input);

    const QFontMetrics lm(leftFont);
    const QFontMetrics rm(rightFont);
    const int leftWidth = leftCaptionWidth > 0 ? leftCaptionWidth : lm.horizontalAdvance(input.Caption);
    QCOMPARE(RectWidth(g.LeftRect), leftWidth);
    QCOMPARE(RectHeight(g.LeftRect), lm.height());
    QCOMPARE(g.RightRect.Left, leftWidth + 6);
    QCOMPARE(RectHeight(g.RightRect), rm.height() + 1);
    const int rightWidth = rm.horizontalAdvance(input.RightText);
    if (autoSize) {
        QCOMPARE(g.Size, QSize(leftWidth + 6 + rightWidth, std::max(lm.height(), rm.height() + 1)));
        QCOMPARE(RectWidth(g.RightRect), rightWidth);
    } else {
        QCOMPARE(g.Size, input.ClientSize);
        QCOMPARE(g.RightRect.Right, std::min(leftWidth + 6 + rightWidth, 120));
    }
    // The text bottoms meet, except at the bottom where each part touches the bottom.
    if (layout == tlBottom) {
        QCOMPARE(g.LeftRect.Bottom, g.Size.height());
        QCOMPARE(g.RightRect.Top + rm.height(), g.Size.height());
    } else {
        QCOMPARE(g.LeftRect.Bottom, g.RightRect.Top + rm.height());
    }
    if (layout == tlTop)
        QCOMPARE(std::min(g.LeftRect.Top, g.RightRect.Top), 0);
    if (layout == tlCenter) {
        const int tallTop = std::min(g.LeftRect.Top, g.RightRect.Top);
        QCOMPARE(tallTop, (g.Size.height() - std::max(lm.height(), rm.height())) / 2);
    }
}

void TestVypDoubleLabel::sizesWhenInputsChange()
{
    TVypDoubleLabel label;
    label.SetCaption(QStringLiteral("MD5:"));
    label.SetRightCaption(QStringLiteral("0123"));
    const int narrow = label.width();
    // No paint in between: the size follows the inputs at once.
    label.SetRightCaption(QStringLiteral("0123456789abcdef"));
    QVERIFY(label.width() > narrow);
    label.RightCaptionFont().SetSize(-30);
    QCOMPARE(label.height(), QFontMetrics(label.RightCaptionFont().ToQFont()).height() + 1);
    QCOMPARE(label.sizeHint(), label.size());
    label.SetAutoWidth(false);
    label.show();
    label.resize(40, label.height());
    QCOMPARE(label.width(), 40);
    QCOMPARE(label.Geometry().RightRect.Right, 40);
}

void TestVypDoubleLabel::emptyRightCaptionDrawsNoBox()
{
    TVypDoubleLabel label;
    label.SetParentColor(false);
    label.SetColor(clWhite);
    label.SetRightCaption(QString());
    label.SetRightCaptionPrefix(QStringLiteral("[ "));
    label.SetRightCaptionPostfix(QStringLiteral(" ]"));
    label.SetRightCaptionColor(clRed);
    label.SetRightCaptionBorderColor(clBlue);
    const QFontMetrics rm(label.RightCaptionFont().ToQFont());
    QCOMPARE(label.width(), 0 + 6 + rm.horizontalAdvance(QStringLiteral("[  ]")));
    QVERIFY(ChangedPixels(Paint(label), clWhite).isEmpty());
}

void TestVypDoubleLabel::disabledColours()
{
    TVypDoubleLabel label;
    label.SetParentColor(false);
    label.SetColor(clWhite);
    label.SetRightCaption(QStringLiteral("ABC"));
    label.SetRightCaptionColor(clYellow);
    label.SetRightCaptionBorderColor(clBlue);
    label.RightCaptionFont().SetColor(clBlack);
    const TRect box = label.Geometry().RightRect;
    QImage enabled = Paint(label);
    QCOMPARE(PixelAt(enabled, box.Left, box.Top), clBlue);
    QCOMPARE(PixelAt(enabled, box.Left + 1, box.Top + 1), clYellow);

    label.setEnabled(false);
    label.SetRightCaptionDisabledTextColor(clRed);
    QImage disabled = Paint(label);
    QCOMPARE(PixelAt(disabled, box.Left, box.Top), clWhite);
    QCOMPARE(PixelAt(disabled, box.Left + 1, box.Top + 1), clWhite);
    bool sawText = false;
    for (const QPoint &p : ChangedPixels(disabled, clWhite)) {
        // Antialiased text: the disabled text colour, or it blended with white; no box colour.
        const TColor c = PixelAt(disabled, p.x(), p.y());
        QCOMPARE(c.red(), 255);
        QCOMPARE(c.green(), c.blue());
        sawText = sawText || c.green() < 128;
    }
    QVERIFY(sawText);
}

void TestVypDoubleLabel::rightAlignedLeftCaptionsEndTogether()
{
    QList<int> leftEnds;
    QList<int> rightStarts;
    for (const QString &caption : {QStringLiteral("Codec:"), QStringLiteral("Current offset:")}) {
        TVypDoubleLabel label;
        label.SetParentColor(false);
        label.SetColor(clWhite);
        label.Font().SetColor(clBlack);
        label.SetCaption(caption);
        label.SetLeftCaptionWidth(130);
        label.SetLeftCaptionAlignment(Qt::AlignRight);
        label.SetRightCaption(QStringLiteral("Vorbis"));
        const QImage image = Paint(label);
        leftEnds.append(InkBounds(image, QRect(0, 0, 130, image.height()), clWhite).right());
        rightStarts.append(InkBounds(image, QRect(130, 0, image.width() - 130, image.height()), clWhite).left());
    }
    QCOMPARE(leftEnds[0], leftEnds[1]);
    QVERIFY(leftEnds[0] >= 120);
    QCOMPARE(rightStarts[0], rightStarts[1]);
}

void TestVypDoubleLabel::posDeltaYMovesTextKeepsBoxBottom()
{
    QList<QRect> ink;
    QList<QRect> boxes;
    for (qint8 delta : {qint8(0), qint8(1)}) {
        TVypDoubleLabel label;
        label.SetParentColor(false);
        label.SetColor(clWhite);
        label.SetCaption(QString());
        label.SetRightCaption(QStringLiteral("Hx"));
        label.RightCaptionFont().SetColor(clBlack);
        label.SetRightCaptionBorderColor(clBlue);
        label.SetRightCaptionPosDeltaY(delta);
        const QImage image = Paint(label);
        QRect text;
        QRect box;
        for (const QPoint &p : ChangedPixels(image, clWhite))
            (PixelAt(image, p.x(), p.y()) == clBlue ? box : text) |= QRect(p, QSize(1, 1));
        ink.append(text);
        boxes.append(box);
    }
    QCOMPARE(ink[1], ink[0].translated(0, 1));
    QCOMPARE(boxes[1].bottom(), boxes[0].bottom());
    QCOMPARE(boxes[1].top(), boxes[0].top() + 1);
}

QTEST_MAIN(TestVypDoubleLabel)
#include "tst_vypdoublelabel.moc"
