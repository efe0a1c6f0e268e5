/*
 * Checks a label made of a left caption and a right value at three levels. CalcDoubleLabelGeometry
 * is compared with sums taken from the fonts' own metrics, live labels are resized and put into a
 * layout to see that their size settles, and painted images are searched for pixels of known
 * colours. The geometry feeds the rest: it gives the label its size, places the boxes the paint
 * tests look for, and says whether the right text is cut, which decides the hint. The colours are
 * chosen so that text, box and background can be told apart by pixel.
 */
#include "components/vypdoublelabel.h"

#include "tests/components/imagetesting.h"

#include "base/colors.h"

#include <QFontMetrics>
#include <QGridLayout>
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
    void settlesInLayout_data();
    void settlesInLayout();
    void emptyRightCaptionDrawsNoBox();
    void disabledColours();
    void rightAlignedLeftCaptionsEndTogether();
    void posDeltaYMovesTextKeepsBoxBottom();
    void cutValueShowsWholeAsHint_data();
    void cutValueShowsWholeAsHint();
};

namespace {

// Goes through TFont so that sizes keep its rule: a negative size is a height in pixels, and -11
// asks for 11 pixels.
QFont Font(const QString &name, int size)
{
    TFont font;
    font.SetName(name);
    font.SetSize(size);
    return font.ToQFont();
}

// Renders without the flags for window background and child widgets, so the image receives the
// label's own painting and nothing else.
QImage Paint(TVypDoubleLabel &label)
{
    QImage image = FilledImage(label.width(), label.height());
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The columns where a colour other than background appears in the rows top..bottom - 1.
QRect InkBounds(const QImage &image, const QRect &area, TColor background)
{
    // Starts null; uniting a null rectangle with a pixel's gives that pixel's, so no first-hit
    // case is needed. An area without ink returns the null rectangle. QRect's right() and bottom()
    // are the last column and row inside, hence the <= in both loops.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Counts the events of one type its watched objects receive.
class TEventCounter : public QObject
{
public:
    // The count belongs to the caller, who can reset it between phases; it must outlive the
    // counter.
    TEventCounter(QEvent::Type type, int &count) : m_type(type), m_count(count) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_count;
        // Returning false lets the event go on to the label. Swallowing it would stop the very
        // resizing being measured.
        return false;
    }

private:
    QEvent::Type m_type;
    int &m_count;
};

} // namespace

void TestVypDoubleLabel::geometry_data()
{
    QTest::addColumn<QFont>("leftFont");
    QTest::addColumn<QFont>("rightFont");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("leftCaptionWidth");
    QTest::addColumn<bool>("autoSize");

    // The two fonts differ clearly in height, and the rows swap them, so each side is once the
    // taller one that sets the line.
    const QFont small = Font(QStringLiteral("Segoe UI"), -11);
    const QFont big = Font(QStringLiteral("Consolas"), -18);
    for (int layout : {int(tlTop), int(tlCenter), int(tlBottom)}) {
        const QByteArray name = QByteArray::number(layout);
        QTest::newRow("right taller " + name) << small << big << layout << -1 << true;
        QTest::newRow("left taller " + name) << big << small << layout << -1 << true;
        // A left width of 130 is more than the client width of 120. The right part then starts at
        // 130 + 6 = 136 while its right edge is still held at 120.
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
    // A left width of zero or less means that the caption is measured; a positive one is taken as
    // it is, even when the text is shorter or longer.
    const int leftWidth = leftCaptionWidth > 0 ? leftCaptionWidth : lm.horizontalAdvance(input.Caption);
    QCOMPARE(RectWidth(g.LeftRect), leftWidth);
    QCOMPARE(RectHeight(g.LeftRect), lm.height());
    QCOMPARE(g.RightRect.Left, leftWidth + 6);
    // The right part is one pixel taller than its font, which leaves a row for the box below the
    // text. That row counts in the automatic height too.
    QCOMPARE(RectHeight(g.RightRect), rm.height() + 1);
    const int rightWidth = rm.horizontalAdvance(input.RightText);
    if (autoSize) {
        QCOMPARE(g.Size, QSize(leftWidth + 6 + rightWidth, std::max(lm.height(), rm.height() + 1)));
        QCOMPARE(RectWidth(g.RightRect), rightWidth);
    } else {
        QCOMPARE(g.Size, input.ClientSize);
        // With a fixed size the right part ends where its text ends or at the client edge,
        // whichever comes first.
        QCOMPARE(g.RightRect.Right, std::min(leftWidth + 6 + rightWidth, 120));
    }
    // The text bottoms meet, except at the bottom where each part touches the bottom.
    if (layout == tlBottom) {
        // At the bottom it is the text of each part that touches the edge. The right rectangle is
        // one row taller than its text, so its last row lies beyond the label's height.
        QCOMPARE(g.LeftRect.Bottom, g.Size.height());
        QCOMPARE(g.RightRect.Top + rm.height(), g.Size.height());
    } else {
        QCOMPARE(g.LeftRect.Bottom, g.RightRect.Top + rm.height());
    }
    if (layout == tlTop)
        QCOMPARE(std::min(g.LeftRect.Top, g.RightRect.Top), 0);
    if (layout == tlCenter) {
        // Centring goes by the taller font alone, without the extra box row, and the integer
        // division drops half a pixel.
        const int tallTop = std::min(g.LeftRect.Top, g.RightRect.Top);
        QCOMPARE(tallTop, (g.Size.height() - std::max(lm.height(), rm.height())) / 2);
    }
}

// The label must have its new size as soon as a setter returns, because callers may read it before
// any event is handled.
void TestVypDoubleLabel::sizesWhenInputsChange()
{
    TVypDoubleLabel label;
    label.SetCaption(QStringLiteral("MD5:"));
    label.SetRightCaption(QStringLiteral("0123"));
    const int narrow = label.width();
    // No paint in between: the size follows the inputs at once.
    label.SetRightCaption(QStringLiteral("0123456789abcdef"));
    QVERIFY(label.width() > narrow);
    // The font is changed in place through the reference the label hands out, so the label learns
    // of it from the font's change report. At 30 pixels the right font is the taller one and alone
    // sets the height.
    label.RightCaptionFont().SetSize(-30);
    QCOMPARE(label.height(), QFontMetrics(label.RightCaptionFont().ToQFont()).height() + 1);
    QCOMPARE(label.sizeHint(), label.size());
    label.SetAutoWidth(false);
    // Qt holds back the resize event of a hidden widget until it is shown, so the label is shown
    // before its geometry is checked against the new width.
    label.show();
    label.resize(40, label.height());
    QCOMPARE(label.width(), 40);
    QCOMPARE(label.Geometry().RightRect.Right, 40);
}

void TestVypDoubleLabel::settlesInLayout_data()
{
    QTest::addColumn<bool>("autoWidth");
    QTest::newRow("auto width") << true;
    QTest::newRow("width from the layout") << false;
}

// A layout that gives the label another size than its own must not start a resizing duel: one
// layout pass, then nothing more happens while the window is idle.
void TestVypDoubleLabel::settlesInLayout()
{
    QFETCH(bool, autoWidth);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    TVypDoubleLabel *labels[2];
    for (int row = 0; row < 2; ++row) {
        labels[row] = new TVypDoubleLabel(&window);
        labels[row]->SetCaption(row == 0 ? QStringLiteral("CRC32:") : QStringLiteral("MD5:"));
        labels[row]->SetRightCaption(QStringLiteral("0123456789abcdef"));
        labels[row]->SetAutoWidth(autoWidth);
        grid->addWidget(labels[row], row, 0);
    }
    // The empty third row takes the spare height of the window. Without it the two label rows
    // would be stretched.
    grid->setRowStretch(2, 1);
    window.resize(600, 300);
    int resizes = 0;
    // Watches both labels with a single counter, so a duel in either of them shows up.
    TEventCounter counter(QEvent::Resize, resizes);
    for (TVypDoubleLabel *label : labels)
        label->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A layout request can post further events, so several rounds are run to let the start-up
    // settle. The count is cleared after them, and twenty more rounds must then pass without one
    // resize.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::sendPostedEvents();
    resizes = 0;
    for (int round = 0; round < 20; ++round)
        QCoreApplication::sendPostedEvents();
    QCOMPARE(resizes, 0);

    for (TVypDoubleLabel *label : labels) {
        // An auto-sized label keeps its own width; a fixed one takes the layout's.
        const QSize own = label->sizeHint();
        QCOMPARE(label->height(), own.height());
        if (autoWidth)
            QCOMPARE(label->width(), own.width());
        else
            QVERIFY(label->width() > own.width());
        // The stored geometry must match the size finally given, or painting would place the parts
        // for another size.
        QCOMPARE(label->Geometry().Size, label->size());
    }
    // A new text resizes the label through its layout, and it settles again.
    labels[0]->SetRightCaption(QStringLiteral("0123456789abcdef0123456789abcdef"));
    for (int round = 0; round < 5; ++round)
        QCoreApplication::sendPostedEvents();
    resizes = 0;
    for (int round = 0; round < 20; ++round)
        QCoreApplication::sendPostedEvents();
    QCOMPARE(resizes, 0);
    // The longer text needs a wider label, and inside the layout the label still ends at its own
    // hint.
    if (autoWidth)
        QCOMPARE(labels[0]->width(), labels[0]->sizeHint().width());
}

// Prefix and postfix keep their room in the width when the value is empty, yet neither they nor
// the box are painted.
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
    // The missing left caption adds 0, the gap 6, and the right part is measured as prefix and
    // postfix joined, which puts two spaces between the brackets.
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
    // The box's corner pixel is border and the pixel one step in on both axes is fill, so two
    // probes tell the two colours apart.
    const TRect box = label.Geometry().RightRect;
    QImage enabled = Paint(label);
    QCOMPARE(PixelAt(enabled, box.Left, box.Top), clBlue);
    QCOMPARE(PixelAt(enabled, box.Left + 1, box.Top + 1), clYellow);

    label.setEnabled(false);
    label.SetRightCaptionDisabledTextColor(clRed);
    QImage disabled = Paint(label);
    // A disabled label drops border and fill alike, so both probes now find the background.
    QCOMPARE(PixelAt(disabled, box.Left, box.Top), clWhite);
    QCOMPARE(PixelAt(disabled, box.Left + 1, box.Top + 1), clWhite);
    bool sawText = false;
    for (const QPoint &p : ChangedPixels(disabled, clWhite)) {
        // Antialiased text: the disabled text colour, or it blended with white; no box colour.
        const TColor c = PixelAt(disabled, p.x(), p.y());
        // Red mixed with white keeps red at 255 and leaves green and blue equal. Leftover yellow
        // would have green 255 with blue 0, and leftover blue would have red 0, so either fails
        // here.
        QCOMPARE(c.red(), 255);
        QCOMPARE(c.green(), c.blue());
        // At least one pixel has to be more than half red, which proves that text was drawn and
        // not just a faint trace.
        sawText = sawText || c.green() < 128;
    }
    QVERIFY(sawText);
}

// Two captions of different length in a fixed left width of 130 must end in the same column, and
// the values after them must start in the same column.
void TestVypDoubleLabel::rightAlignedLeftCaptionsEndTogether()
{
    QList<int> leftEnds;
    QList<int> rightStarts;
    // Both captions end in a colon, so the last inked column belongs to the same glyph and can be
    // compared exactly.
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
        // Columns 0 to 129 belong to the left part. The search for the value starts at 130, so
        // neither part's ink can be taken for the other's.
        leftEnds.append(InkBounds(image, QRect(0, 0, 130, image.height()), clWhite).right());
        rightStarts.append(InkBounds(image, QRect(130, 0, image.width() - 130, image.height()), clWhite).left());
    }
    QCOMPARE(leftEnds[0], leftEnds[1]);
    // Equal ends alone would not show where the text sits; the last ink must also be within ten
    // columns of the part's right edge.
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
        // With no left caption, all ink that isn't border blue comes from the right text.
        label.SetCaption(QString());
        label.SetRightCaption(QStringLiteral("Hx"));
        label.RightCaptionFont().SetColor(clBlack);
        label.SetRightCaptionBorderColor(clBlue);
        label.SetRightCaptionPosDeltaY(delta);
        const QImage image = Paint(label);
        QRect text;
        QRect box;
        // Splits the ink by colour: blue pixels grow the box's bounds and all others, blended
        // edges included, grow the text's.
        for (const QPoint &p : ChangedPixels(image, clWhite))
            (PixelAt(image, p.x(), p.y()) == clBlue ? box : text) |= QRect(p, QSize(1, 1));
        ink.append(text);
        boxes.append(box);
    }
    // A delta of 1 moves the text down one row. The top of the box goes with it while the bottom
    // stays, so the box gets one row shorter.
    QCOMPARE(ink[1], ink[0].translated(0, 1));
    QCOMPARE(boxes[1].bottom(), boxes[0].bottom());
    QCOMPARE(boxes[1].top(), boxes[0].top() + 1);
}

// A right part cut at the label's edge has the whole right text as the label's hint, until it fits
// again; a hint the label was given stays whatever the width.
void TestVypDoubleLabel::cutValueShowsWholeAsHint_data()
{
    QTest::addColumn<QString>("ownHint");
    QTest::addColumn<QString>("hintWhenCut");
    QTest::newRow("no hint of its own") << QString() << QStringLiteral("Vorbis (ID: A_VORBIS)");
    QTest::newRow("a hint of its own") << QStringLiteral("Double click to copy") << QStringLiteral("Double click to copy");
}

void TestVypDoubleLabel::cutValueShowsWholeAsHint()
{
    QFETCH(QString, ownHint);
    QFETCH(QString, hintWhenCut);
    TVypDoubleLabel label;
    label.setToolTip(ownHint);
    label.SetAutoWidth(false);
    label.SetCaption(QStringLiteral("Codec:"));
    // Prefix and postfix take part in the width but not in the hint: the expected hint is the bare
    // value without the surrounding spaces.
    label.SetRightCaptionPrefix(QStringLiteral(" "));
    label.SetRightCaptionPostfix(QStringLiteral(" "));
    label.SetRightCaption(QStringLiteral("Vorbis (ID: A_VORBIS)"));
    // A shown label takes each resize at once.
    label.show();
    // The natural width is what the whole text needs, whatever the label's present width. Ten
    // pixels less must cut it, and exactly that width must not.
    const int whole = label.Geometry().NaturalSize.width();
    label.resize(whole - 10, label.height());
    QVERIFY(label.Geometry().RightCut);
    QCOMPARE(label.toolTip(), hintWhenCut);
    label.resize(whole, label.height());
    QVERIFY(!label.Geometry().RightCut);
    // Once the text fits, the hint returns to what the label was given, which is empty in the
    // first row.
    QCOMPARE(label.toolTip(), ownHint);
    // A new value that no longer fits.
    label.SetRightCaption(QStringLiteral("Vorbis (ID: A_VORBIS), the whole of it"));
    // Automatic width is off, so the label keeps its width and the longer value is cut. The hint
    // must now show the new value, not the one from the earlier cut.
    QVERIFY(label.Geometry().RightCut);
    QCOMPARE(label.toolTip(), ownHint.isEmpty() ? QStringLiteral("Vorbis (ID: A_VORBIS), the whole of it") : ownHint);
}

QTEST_MAIN(TestVypDoubleLabel)
#include "tst_vypdoublelabel.moc"
