/*
 * Pins down, row by row, how colours are resolved, lightened, parsed from text and moved to and
 * from HSL. Qt Test runs each _data function first and then its partner once for every row, which
 * fetches the columns by name and compares. The HSL tests share global scales: they set them
 * before converting, and cleanup() sets them again after each row. Many rows sit exactly on a
 * half, on a clamp or on a text that two readers could claim, since those are the cases a change
 * is likely to upset.
 */
#include "base/colors.h"

#include <QTest>

// The data tables keep their columns as meta-types, so addColumn and QFETCH need TColor declared
// as one.
Q_DECLARE_METATYPE(TColor)

char *toString(const TColor &color)
{
    // QCOMPARE finds this overload by its argument type and releases the text with delete[], hence
    // qstrdup. Padding to eight digits shows the top byte too: clRed prints as $000000FF and
    // clBtnFace as $FF00000F.
    return qstrdup(QByteArray("$") + QByteArray::number(color.value(), 16).toUpper().rightJustified(8, '0'));
}

namespace {

TColor Rgb(quint8 r, quint8 g, quint8 b)
{
    return RGBToColor(r, g, b);
}

} // namespace

// Colour arithmetic, the colour text readers and HSL. Without a QGuiApplication, system
// colours resolve to the standard values: button face 240 gray, window white, highlight (0, 120, 215).
class TestColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void channels();
    void colorToRGB_data();
    void colorToRGB();
    void paleColorPercent_data();
    void paleColorPercent();
    void colorSetPercentBrightness_data();
    void colorSetPercentBrightness();
    void tryStrToColor_data();
    void tryStrToColor();
    void colorToHsl_data();
    void colorToHsl();
    void hslToColor_data();
    void hslToColor();
    void modifyColorHsl_data();
    void modifyColorHsl();
    void readableTextColor_data();
    void readableTextColor();
};

void TestColors::cleanup()
{
    // Qt Test calls this after every test function and every data row. Without it the scales of
    // 240 or 0 from one row would still hold in the next test.
    SetHslCssMaxValues();
}

void TestColors::channels()
{
    // Red sits in the lowest byte: 0x11, 0x22, 0x33 pack to 0x332211, the reverse of HTML order.
    QCOMPARE(RGBToColor(0x11, 0x22, 0x33), TColor(0x332211u));
    QCOMPARE(GrayColor(7), TColor(0x070707u));

    // The low bytes as they stand, even of a system colour.
    quint8 r = 0, g = 0, b = 0;
    // clBtnFace is 0xFF00000F, so its low byte 0x0F comes out as red 15; no lookup to 240 gray
    // happens here.
    ColorToRGBBytes(clBtnFace, r, g, b);
    QCOMPARE(QList<int>({r, g, b}), QList<int>({0x0F, 0, 0}));
    int ri = 0, gi = 0, bi = 0;
    // The top byte 0x12 is dropped and the rest is read from the low end: 0x78, 0x56, 0x34.
    ColorToRGBInts(TColor(0x12345678u), ri, gi, bi);
    QCOMPARE(QList<int>({ri, gi, bi}), QList<int>({0x78, 0x56, 0x34}));
}

void TestColors::colorToRGB_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("expected");
    QTest::addColumn<QColor>("painted");
    QTest::newRow("plain colour") << Rgb(1, 2, 3) << Rgb(1, 2, 3) << QColor(1, 2, 3);
    QTest::newRow("button face") << clBtnFace << GrayColor(240) << QColor(240, 240, 240);
    QTest::newRow("window") << clWindow << clWhite << QColor(255, 255, 255);
    QTest::newRow("highlight") << clHighlight << Rgb(0, 120, 215) << QColor(0, 120, 215);
    QTest::newRow("menu bar, the last") << clMenuBar << GrayColor(240) << QColor(240, 240, 240);
    // Index 0x19 and the far larger 0xFF in the next row have no entry, and both must fall back to
    // black.
    QTest::newRow("index without a colour") << TColor(0xFF000019u) << clBlack << QColor(0, 0, 0);
    QTest::newRow("index beyond the table") << TColor(0xFF0000FFu) << clBlack << QColor(0, 0, 0);
    // clNone and clDefault pass through ColorToRGB unchanged. As QColor they differ: clNone is
    // transparent, clDefault is an invalid colour, so a painter can tell the two apart.
    QTest::newRow("no colour") << clNone << clNone << QColor(Qt::transparent);
    QTest::newRow("default") << clDefault << clDefault << QColor();
}

void TestColors::colorToRGB()
{
    QFETCH(TColor, color);
    QFETCH(TColor, expected);
    QFETCH(QColor, painted);
    QCOMPARE(ColorToRGB(color), expected);
    QCOMPARE(TColorToQColor(color), painted);
}

void TestColors::paleColorPercent_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<int>("percent");
    QTest::addColumn<TColor>("expected");
    // Each channel moves by the given percentage of its distance to 255. Black at 50 % moves
    // 127.5, and the half goes to the even 128.
    QTest::newRow("black halfway: 127.5 up to even 128") << clBlack << 50 << GrayColor(128);
    QTest::newRow("250 + 2.5 down to even 252") << GrayColor(250) << 50 << GrayColor(252);
    // Channels are worked out separately: 0 gives 127.5 and so 128, 100 gives 177.5 and so 178,
    // 250 gives 252.5 and so 252.
    QTest::newRow("channels apart") << Rgb(0, 100, 250) << 50 << Rgb(128, 178, 252);
    QTest::newRow("0 % keeps") << Rgb(12, 34, 56) << 0 << Rgb(12, 34, 56);
    QTest::newRow("100 % is white") << Rgb(12, 34, 56) << 100 << clWhite;
    QTest::newRow("above 100 % clamps at white") << clBlack << 150 << clWhite;
    // The distance to white is 155, so -50 % moves by -77.5, and 100 ends at 22. At -200 % the
    // result would be -210, which the next row expects to stop at 0.
    QTest::newRow("negative darkens: -77.5 to even -78") << GrayColor(100) << -50 << GrayColor(22);
    QTest::newRow("negative clamps at black") << GrayColor(100) << -200 << clBlack;
    // The button face must become 240 before the step: 240 + 7.5 = 247.5, to even 248.
    QTest::newRow("system colour resolved") << clBtnFace << 50 << GrayColor(248);
}

void TestColors::paleColorPercent()
{
    QFETCH(TColor, color);
    QFETCH(int, percent);
    QFETCH(TColor, expected);
    QCOMPARE(PaleColorPercent(color, percent), expected);
    // Both functions must agree on every row, so a change to one has to hold for the other.
    QCOMPARE(PaleColor(color, percent), expected);
}

void TestColors::colorSetPercentBrightness_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("lighten");
    QTest::addColumn<TColor>("expected");
    // The step is a share of the channel itself, not of the distance to white: 200 + 100 stops at
    // 255, 100 becomes 150, and 0 can never be lightened.
    QTest::newRow("lighten clamps, black stays") << Rgb(200, 100, 0) << 50 << true << Rgb(255, 150, 0);
    QTest::newRow("darken") << Rgb(200, 100, 0) << 50 << false << Rgb(100, 50, 0);
    QTest::newRow("lighten truncates 19.9") << GrayColor(199) << 10 << true << GrayColor(218);
    // The step 19.9 is cut to 19 before it is subtracted, giving 180. Cutting the finished 179.1
    // instead would give 179.
    QTest::newRow("darken truncates 19.9") << GrayColor(199) << 10 << false << GrayColor(180);
    QTest::newRow("darken past black clamps") << GrayColor(100) << 150 << false << clBlack;
    QTest::newRow("system colour resolved") << clBtnFace << 10 << false << GrayColor(216);
}

void TestColors::colorSetPercentBrightness()
{
    QFETCH(TColor, color);
    QFETCH(int, percent);
    QFETCH(bool, lighten);
    QFETCH(TColor, expected);
    QCOMPARE(ColorSetPercentBrightness(color, percent, lighten), expected);
}

void TestColors::tryStrToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TColor>("expected");

    // Hexadecimal: the colour value itself.
    QTest::newRow("$FF is red") << "$FF" << true << clRed;
    // The digits are the stored value, whose low byte is red, so $FF0000 is blue while #FF0000
    // below is red.
    QTest::newRow("$FF0000 is blue") << "$FF0000" << true << clBlue;
    QTest::newRow("0x00FF00 is green") << "0x00FF00" << true << clLime;
    QTest::newRow("0X in upper case") << "0X0000ff" << true << clRed;
    QTest::newRow("blanks inside") << "$00 FF 00" << true << clLime;
    QTest::newRow("trimmed") << "  $FF \t" << true << clRed;
    QTest::newRow("system colour pattern") << "$FF00000F" << true << clBtnFace;
    QTest::newRow("hex letters without a prefix") << "c0c0c0" << true << clSilver;
    // A bare number is taken as hexadecimal, not as a gray: 128 is 0x128, that is red 0x28 and
    // green 1. The form rgb(128) further down gives the gray.
    QTest::newRow("digits only are hexadecimal") << "128" << true << TColor(0x128u);
    QTest::newRow("beyond 32 bits") << "$1FFFFFFFF" << false << TColor();
    QTest::newRow("red: hex letters, not hexadecimal") << "red" << false << TColor();
    QTest::newRow("$ alone") << "$" << false << TColor();

    // HTML.
    QTest::newRow("#FF0000") << "#FF0000" << true << clRed;
    // Each digit of the short form is doubled, so f00 stands for ff, 00, 00.
    QTest::newRow("#f00 doubled") << "#f00" << true << clRed;
    QTest::newRow("#rrggbb order") << "#123456" << true << Rgb(0x12, 0x34, 0x56);
    QTest::newRow("# with blanks") << "# 00 00 ff" << true << clBlue;
    QTest::newRow("# with five digits") << "#12345" << false << TColor();
    QTest::newRow("# with seven digits") << "#1234567" << false << TColor();
    QTest::newRow("# with a non-hex pair") << "#GG0000" << false << TColor();
    // General integer parsers accept a sign, so +F would read as 15. Both characters of a pair
    // must be hexadecimal digits.
    QTest::newRow("# with a sign in a pair") << "#+F0000" << false << TColor();
    QTest::newRow("# with a $ in a pair") << "#$F0000" << false << TColor();

    // RGB lists.
    QTest::newRow("rgb(255, 128, 0)") << "rgb(255, 128, 0)" << true << Rgb(255, 128, 0);
    QTest::newRow("RGB in upper case") << "RGB(0,0,255)" << true << clBlue;
    // Blanks are allowed inside hexadecimal text, and without them this would be the valid number
    // 2551280. Three separated numbers must therefore be read as a list, not as bare hexadecimal.
    QTest::newRow("blank-separated") << "255 128 0" << true << Rgb(255, 128, 0);
    QTest::newRow("runs of blanks") << "1    2     3" << true << Rgb(1, 2, 3);
    QTest::newRow("commas") << "1,2,3" << true << Rgb(1, 2, 3);
    QTest::newRow("one number is a gray") << "rgb(128)" << true << GrayColor(128);
    // The trailing comma makes this a list with an empty part, so it is not taken as the single
    // number 128.
    QTest::newRow("trailing comma fails") << "128," << false << TColor();
    QTest::newRow("two numbers") << "10,20" << false << TColor();
    QTest::newRow("four numbers") << "1,2,3,4" << false << TColor();
    QTest::newRow("channel above 255") << "rgb(256, 0, 0)" << false << TColor();
    QTest::newRow("channel not a number") << "rgb(1, x, 3)" << false << TColor();

    // No reader.
    QTest::newRow("empty") << "" << false << TColor();
    QTest::newRow("blanks only") << "   " << false << TColor();
    QTest::newRow("a word without hex letters") << "pink" << false << TColor();
    QTest::newRow("decimal point") << "1.5" << false << TColor();
}

void TestColors::tryStrToColor()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(TColor, expected);
    // A failed read must leave the output alone. This value is no row's expected colour, so a
    // stray write on failure shows up.
    const TColor untouched(0x00ABCDEFu);
    TColor color = untouched;
    QCOMPARE(TryStrToColor(text, color), ok);
    QCOMPARE(color, ok ? expected : untouched);
}

void TestColors::colorToHsl_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<QList<int>>("expected");
    // The usual HSL ranges: hue in degrees, saturation and lightness in percent.
    const QList<int> css{360, 100, 100};
    QTest::newRow("red") << clRed << css << QList<int>{0, 100, 50};
    QTest::newRow("green") << clLime << css << QList<int>{120, 100, 50};
    QTest::newRow("blue") << clBlue << css << QList<int>{240, 100, 50};
    QTest::newRow("white") << clWhite << css << QList<int>{0, 0, 100};
    QTest::newRow("black") << clBlack << css << QList<int>{0, 0, 0};
    // Red is the largest channel, so the hue is 60 * (0 - 128) / 255, about -30, and a full turn
    // is added to give 330.
    QTest::newRow("negative hue wraps") << Rgb(255, 0, 128) << css << QList<int>{330, 100, 50};
    // Lightness is 220 / 255, about 86 %. For a light colour the spread 40 is divided by 510 - 440
    // = 70, which gives 57 %.
    QTest::newRow("light colour") << Rgb(200, 220, 240) << css << QList<int>{210, 57, 86};
    // For a dark colour the spread is divided by the plain sum of largest and smallest: 40 / 40 is
    // 100 %.
    QTest::newRow("dark colour") << Rgb(40, 20, 0) << css << QList<int>{30, 100, 8};
    QTest::newRow("system colour resolved") << clBtnFace << css << QList<int>{0, 0, 94};
    // The result follows the scales: a third of a turn is 80 of 240, and half lightness is 120.
    QTest::newRow("scales of 240") << clLime << QList<int>{240, 240, 240} << QList<int>{80, 240, 120};
}

void TestColors::colorToHsl()
{
    QFETCH(TColor, color);
    QFETCH(QList<int>, scales);
    QFETCH(QList<int>, expected);
    SetHslMaxValues(scales[0], scales[1], scales[2]);
    // No expected part is negative, so an output left unwritten fails the comparison.
    int h = -1, s = -1, l = -1;
    ColorToHsl(color, h, s, l);
    QCOMPARE(QList<int>({h, s, l}), expected);
}

void TestColors::hslToColor_data()
{
    QTest::addColumn<QList<int>>("hsl");
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<TColor>("expected");
    const QList<int> css{360, 100, 100};
    QTest::newRow("red") << QList<int>{0, 100, 50} << css << clRed;
    QTest::newRow("green") << QList<int>{120, 100, 50} << css << clLime;
    QTest::newRow("blue") << QList<int>{240, 100, 50} << css << clBlue;
    QTest::newRow("full turn is red") << QList<int>{360, 100, 50} << css << clRed;
    QTest::newRow("orange: 127.5 up to even 128") << QList<int>{30, 100, 50} << css << Rgb(255, 128, 0);
    QTest::newRow("gray: 127.5 up to even 128") << QList<int>{0, 0, 50} << css << GrayColor(128);
    // Whole-number HSL loses precision: (200, 220, 240) was read above as 210, 57, 86 and comes
    // back as (199, 219, 240).
    QTest::newRow("light colour") << QList<int>{210, 57, 86} << css << Rgb(199, 219, 240);
    QTest::newRow("saturation capped") << QList<int>{0, 150, 50} << css << clRed;
    QTest::newRow("lightness capped") << QList<int>{0, 100, 150} << css << clWhite;
    // A negative hue is clamped, not wrapped: -30 gives red, although 330 would be the same angle.
    QTest::newRow("negative hue counts as 0") << QList<int>{-30, 100, 50} << css << clRed;
    QTest::newRow("negative saturation counts as 0") << QList<int>{0, -10, 50} << css << GrayColor(128);
    QTest::newRow("scales of 240") << QList<int>{80, 240, 120} << QList<int>{240, 240, 240} << clLime;
    // Scales of zero leave nothing to divide by; the answer must be black.
    QTest::newRow("zero scales give black") << QList<int>{10, 10, 10} << QList<int>{0, 0, 0} << clBlack;
}

void TestColors::hslToColor()
{
    QFETCH(QList<int>, hsl);
    QFETCH(QList<int>, scales);
    QFETCH(TColor, expected);
    SetHslMaxValues(scales[0], scales[1], scales[2]);
    QCOMPARE(HslToColor(hsl[0], hsl[1], hsl[2]), expected);
}

void TestColors::modifyColorHsl_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<TColor>("expected");
    QTest::newRow("red, lightness -50 is black") << clRed << QList<int>{0, 0, -50} << clBlack;
    QTest::newRow("red, hue +120 is green") << clRed << QList<int>{120, 0, 0} << clLime;
    QTest::newRow("red, lightness +80 clamps at white") << clRed << QList<int>{0, 0, 80} << clWhite;
    QTest::newRow("red, saturation -100 is gray") << clRed << QList<int>{0, -100, 0} << GrayColor(128);
    QTest::newRow("extreme delta clamps") << clRed << QList<int>{0, 0, -2147483647} << clBlack;
    // Gray 240 is lightness 94, less 10 is 84, and 84 % of 255 is 214.2. The rounding to whole
    // percent happens before the shift.
    QTest::newRow("system colour resolved") << clBtnFace << QList<int>{0, 0, -10} << GrayColor(214);
    // The highlight reads as 207, 100, 42. At lightness 7 blue is 0.14 * 255 = 35.7, so 36, and
    // green about 19.6, so 20.
    QTest::newRow("highlight shifted") << clHighlight << QList<int>{0, 0, -35} << Rgb(0, 20, 36);
}

void TestColors::modifyColorHsl()
{
    QFETCH(TColor, color);
    QFETCH(QList<int>, deltas);
    QFETCH(TColor, expected);
    // It works on the scales 360, 100 and 100 whatever they were before.
    SetHslMaxValues(240, 240, 240);
    QCOMPARE(ModifyColorHsl(color, deltas[0], deltas[1], deltas[2]), expected);
    // The call leaves the shared scales at these values and does not restore the 240s, so a caller
    // with other scales must set them again.
    QCOMPARE(QList<int>({HslHueMax, HslSatMax, HslLumMax}), QList<int>({360, 100, 100}));
}

void TestColors::readableTextColor_data()
{
    QTest::addColumn<TColor>("background");
    QTest::addColumn<TColor>("text");
    QTest::addColumn<TColor>("expected");
    // Text that stands out enough from the background is returned as given; otherwise the rows
    // below expect black or white in its place.
    QTest::newRow("dark text on white") << clWhite << TColor(0x1E1E1Eu) << TColor(0x1E1E1Eu);
    QTest::newRow("light text on dark") << TColor(0x1E1E1Eu) << TColor(0xDCDCDCu) << TColor(0xDCDCDCu);
    QTest::newRow("light text on the flash colour") << TColor(0x7878FFu) << TColor(0xDCDCDCu) << clBlack;
    QTest::newRow("dark text on black") << clBlack << TColor(0x282828u) << clWhite;
    // The system colour comes back resolved, as plain black, even though it was readable already.
    QTest::newRow("system text resolved") << clWhite << clWindowText << clBlack;
}

void TestColors::readableTextColor()
{
    QFETCH(TColor, background);
    QFETCH(TColor, text);
    QFETCH(TColor, expected);
    QCOMPARE(ReadableTextColor(background, text), expected);
}

// No QGuiApplication is created, which the fixed system-colour values above depend on.
QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
