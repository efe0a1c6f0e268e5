/*
 * Checks what the hex editor draws: the colours chosen for a cell, the painted pixels, the texts
 * handed to the draw handler, gradient bands and character translation. Colour choice, gradients
 * and translation tables are tested through direct calls. The other tests set up a PaintedEditor,
 * let it paint into an image and then sample pixels there, or collect what OnDrawCell received
 * during that painting. Expected colours are read from the appearance object, so the tests follow
 * its defaults.
 */
#include "tests/fileinfo/hexeditor/hexeditortesting.h"

#include "fileinfo/hexeditor/cellcolors.h"
#include "fileinfo/hexeditor/edgepainters.h"
#include "fileinfo/hexeditor/translation.h"

#include "components/vypcanvas.h"

#include "base/colors.h"

#include <QPainter>
#include <QSet>
#include <QTest>

namespace {

// The editor painted into an image of its viewport's size.
class PaintedEditor : public TestableHexEditor
{
public:
    // Shown at a real size, without the focus.
    PaintedEditor()
    {
        resize(700, 300);
        show();
        // Showing must be processed first, so that the viewport has its real size. The focus is
        // dropped last, which makes the inactive selection colours the expected ones.
        QCoreApplication::processEvents();
        clearFocus();
    }
    // Calls Paint directly, so OnDrawCell handlers have run by the time this returns, and each
    // call is a complete new painting.
    QImage paint()
    {
        QImage image(viewport()->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels. Filling it gives areas that the editor leaves
        // unpainted a fixed, conspicuous colour.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        Paint(painter);
        return image;
    }
};

[[nodiscard]] QColor rgb(TColor color)
{
    return TColorToQColor(color);
}

} // namespace

class TestHexPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesCellColors_data();
    void choosesCellColors();
    void paintsCellStates();
    void drawsGridLinesOnlyWhenVisible();
    void leavesACellBlankForAnEmptyHandlerText();
    void clampsGradientBands_data();
    void clampsGradientBands();
    void translatesCharacters_data();
    void translatesCharacters();
    void roundTripsTranslationTables_data();
    void roundTripsTranslationTables();
    void showsDigitsInNibbleOrder();
    void showsUnicodeCharacters_data();
    void showsUnicodeCharacters();
};

// Each row switches on a few state flags and names the colours in the order cell background,
// character background, text. The cell background shows in the gap beside the glyph, so it can
// differ from the character background where a coloured run ends.
void TestHexPaint::choosesCellColors_data()
{
    const THexEditorAppearance a;
    const TColor hexSel = a.HexInputArea().SelectionColor();
    const TColor textSel = a.TextInputArea().SelectionColor();
    const TColor back = a.BackgroundColor();
    const TColor odd = a.HexInputArea().OddColumnTextColor();
    const TColor even = a.HexInputArea().EvenColumnTextColor();
    // ColorToRGB turns a named system colour into real RGB before the XOR flips every channel;
    // flipping the raw value would not invert what is seen.
    const TColor inverted = TColor(ColorToRGB(odd).value() ^ 0xFFFFFFu);
    QTest::addColumn<HexCellState>("state");
    QTest::addColumn<HexCellColors>("colors");
    // Starts from a default state, so flags not named in a row keep their defaults.
    const auto state = [](auto change) {
        HexCellState s;
        change(s);
        return s;
    };
    QTest::newRow("odd group, other field") << state([](HexCellState &s) { s.oddGroup = true; })
                                            << HexCellColors{back, back, odd};
    QTest::newRow("even group") << state([](HexCellState &) {}) << HexCellColors{back, back, even};
    QTest::newRow("text cell") << state([](HexCellState &s) { s.text = true; })
                               << HexCellColors{back, back, clWindowText};
    QTest::newRow("active field") << state([](HexCellState &s) { s.areaActive = s.oddGroup = true; })
                                  << HexCellColors{a.HexInputArea().ActiveColor(), a.HexInputArea().ActiveColor(), odd};
    // The active colour stops at the last digit: the gap before the separator returns to the plain
    // background.
    QTest::newRow("active field, last digit column")
        << state([](HexCellState &s) { s.areaActive = s.oddGroup = s.lastDigitCol = true; })
        << HexCellColors{back, a.HexInputArea().ActiveColor(), odd};
    // Only the character rectangle takes the changed colour, not the gap beside it.
    QTest::newRow("changed") << state([](HexCellState &s) { s.changed = s.oddGroup = true; })
                             << HexCellColors{back, a.ChangedBgColor(), a.ChangedTextColor()};
    QTest::newRow("selected, focused") << state([](HexCellState &s) { s.selected = s.focused = s.oddGroup = true; })
                                       << HexCellColors{hexSel, hexSel, inverted};
    // At the selection end the gap is plain again, so the highlight does not run on towards the
    // next, unselected byte.
    QTest::newRow("selected, focused, selection end")
        << state([](HexCellState &s) { s.selected = s.focused = s.oddGroup = s.selectionEnd = true; })
        << HexCellColors{back, hexSel, inverted};
    QTest::newRow("selected text, focused, last column")
        << state([](HexCellState &s) { s.text = s.selected = s.focused = s.lastCol = true; })
        << HexCellColors{back, textSel, TColor(ColorToRGB(clWindowText).value() ^ 0xFFFFFFu)};
    // Without the focus the text takes a colour of its own instead of the inverted one.
    QTest::newRow("selected, unfocused")
        << state([](HexCellState &s) { s.selected = s.oddGroup = true; })
        << HexCellColors{a.HexInputArea().InactiveSelectionColor(), a.HexInputArea().InactiveSelectionColor(),
                         a.HexInputArea().InactiveTextColor()};
    QTest::newRow("selected, unfocused, last digit column")
        << state([](HexCellState &s) { s.selected = s.oddGroup = s.lastDigitCol = true; })
        << HexCellColors{back, a.HexInputArea().InactiveSelectionColor(), a.HexInputArea().InactiveTextColor()};
    // Hiding applies to an unfocused editor, where the cell then looks just like an unselected
    // one.
    QTest::newRow("selected, unfocused, hidden selection")
        << state([](HexCellState &s) { s.selected = s.oddGroup = s.hideSelection = true; })
        << HexCellColors{back, back, odd};
    // The selection decides both backgrounds, but the text is the inverted changed colour, so a
    // changed byte can still be told apart.
    QTest::newRow("changed and selected, focused")
        << state([](HexCellState &s) { s.changed = s.selected = s.focused = true; })
        << HexCellColors{hexSel, hexSel, TColor(ColorToRGB(a.ChangedTextColor()).value() ^ 0xFFFFFFu)};
}

// A fresh default appearance is enough here, because the data rows took their colours from one
// too.
void TestHexPaint::choosesCellColors()
{
    QFETCH(HexCellState, state);
    QFETCH(HexCellColors, colors);
    const HexCellColors chosen = ChooseCellColors(state, THexEditorAppearance());
    QCOMPARE(chosen.cellBackground.value(), colors.cellBackground.value());
    QCOMPARE(chosen.charBackground.value(), colors.charBackground.value());
    QCOMPARE(chosen.text.value(), colors.text.value());
}

// 60 bytes fill rows 2 to 5, the last one with 12 bytes only. The samples therefore cover
// selected, changed, plain and empty cells and the gutter in one painting.
void TestHexPaint::paintsCellStates()
{
    PaintedEditor editor;
    editor.loadCounting(60);
    editor.ChangeByte(editor.GetDataAt(20), 0xEE, 20);
    editor.SetSelStart(0);
    editor.SetSelEnd(2);
    const QImage image = editor.paint();
    const THexEditorAppearance &a = editor.Appearance();
    // Byte 1 ends column group 0: the gap after its second digit takes the selection colour
    // (unfocused: the inactive one), the gap after byte 2's group would not (it is the end).
    const TRect byte1 = editor.CellRect(5, 2);
    QCOMPARE(image.pixelColor(byte1.Right - 1, byte1.Top + 1), rgb(a.HexInputArea().InactiveSelectionColor()));
    // The changed byte 20 (row 3, byte 4): its character rectangle in the changed colour.
    const TRect changed = editor.CellRect(2 + 2 * 4, 3);
    QCOMPARE(image.pixelColor(changed.Left, changed.Top), rgb(a.ChangedBgColor()));
    // An unselected, unchanged digit in the active hex field.
    const TRect plain = editor.CellRect(2 + 2 * 6, 4);
    QCOMPARE(image.pixelColor(plain.Left, plain.Top), rgb(a.HexInputArea().ActiveColor()));
    // Beyond the data (byte 13 of the last row): background only.
    const TRect beyond = editor.CellRect(2 + 2 * 13, 5);
    QCOMPARE(image.pixelColor(beyond.Left + 1, beyond.Top + 1), rgb(a.BackgroundColor()));
    // Gutter: the current row in its own colour, the others in the gutter colour.
    const TRect currentRow = editor.CellRect(0, 2);
    QCOMPARE(image.pixelColor(currentRow.Left + 1, currentRow.Top + 1), rgb(a.Gutter().CurrentOffsetBgColor()));
    const TRect otherRow = editor.CellRect(0, 3);
    QCOMPARE(image.pixelColor(otherRow.Left + 1, otherRow.Top + 1), rgb(a.Gutter().BackgroundColor()));
}

// The horizontal line is sampled on the cell's last pixel row and the vertical one at the
// separator's left edge. Both rectangles are read once and used for both paintings, so switching
// the lines must not move cells.
void TestHexPaint::drawsGridLinesOnlyWhenVisible()
{
    PaintedEditor editor;
    editor.loadCounting(64);
    // clLime is pure green and so equals Qt::green. It stands apart from the other colours, which
    // makes the "not equal" checks meaningful.
    editor.Appearance().SetGridLinesColor(clLime);
    editor.Appearance().SetGridLinesVisible(false);
    const TRect cell = editor.CellRect(4, 3);
    const TRect separator = editor.CellRect(editor.Layout().separatorCol(), 3);
    QImage image = editor.paint();
    QVERIFY(image.pixelColor(cell.Left + 1, cell.Bottom - 1) != QColor(Qt::green));
    QVERIFY(image.pixelColor(separator.Left, separator.Top + 1) != QColor(Qt::green));
    editor.Appearance().SetGridLinesVisible(true);
    image = editor.paint();
    QCOMPARE(image.pixelColor(cell.Left + 1, cell.Bottom - 1), QColor(Qt::green));
    QCOMPARE(image.pixelColor(separator.Left, separator.Top + 1), QColor(Qt::green));
}

// A handler that clears the text must leave no part of the original glyph behind. The data is all
// 'W', a wide letter that would cover many pixels if it were drawn.
void TestHexPaint::leavesACellBlankForAnEmptyHandlerText()
{
    PaintedEditor editor;
    editor.load(QByteArray(64, 'W'));
    QList<qint64> positions;
    // DrawDataPosition() is read inside the callback, while the cell it refers to is being drawn.
    editor.OnDrawCell = [&](void *, TVypCanvas &, int col, qint64, QString &text, const TRect &, bool &) {
        if (col > editor.Layout().separatorCol()) {
            positions.append(editor.DrawDataPosition());
            text.clear();
        }
    };
    const QImage image = editor.paint();
    QVERIFY(positions.contains(0));
    // The second character of row 3, position 17. Its top left pixel serves as the reference for
    // the rest of the cell.
    const TRect cell = editor.CellRect(editor.Layout().firstTextCol() + 1, 3);
    const QColor background = image.pixelColor(cell.Left, cell.Top);
    // The last pixel row is left out because a grid line may run there.
    for (int y = cell.Top; y < cell.Bottom - 1; ++y)
        for (int x = cell.Left; x < cell.Left + editor.Layout().charWidth; ++x)
            QCOMPARE(image.pixelColor(x, y), background);
}

// Too few bands are raised to 2, so both end colours appear; too many are cut to 256, as one
// channel running from 0 to 255 has no more steps.
void TestHexPaint::clampsGradientBands_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("distinct");
    QTest::newRow("one band is two") << 1 << 2;
    QTest::newRow("a thousand are 256") << 1000 << 256;
}

// At 512 pixels each of 256 bands is 2 pixels wide, so every band can be found by counting the
// different colours.
void TestHexPaint::clampsGradientBands()
{
    QFETCH(int, bands);
    QFETCH(int, distinct);
    QImage image(512, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    // TColor keeps red in its lowest byte, so 0x0000FF is red and the last pixel is expected as
    // (255, 0, 0).
    DrawGradientRect(canvas, TColor(0x000000), TColor(0x0000FF), true, {0, 0, 512, 1}, bands);
    // Painting has to end before the image is read.
    painter.end();
    QSet<QRgb> colours;
    for (int x = 0; x < 512; ++x)
        colours.insert(image.pixel(x, 0));
    QCOMPARE(int(colours.size()), distinct);
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(511, 0), QColor(255, 0, 0));
}

// A '.' in the shown column is the mask for bytes that have no visible character in that
// translation.
void TestHexPaint::translatesCharacters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("shown");
    QTest::newRow("masked control") << int(tkAsIs) << 0x0A << int('.');
    QTest::newRow("ASCII above 127") << int(tkASCII) << 0xC4 << int('.');
    QTest::newRow("Macintosh 0x80") << int(tkMac) << 0x80 << 0xC4;
    QTest::newRow("DOS 0x82 is e acute") << int(tkDos8) << 0x82 << 0xE9;
    QTest::newRow("EBCDIC 0xC1 is A") << int(tkBCD) << 0xC1 << int('A');
}

void TestHexPaint::translatesCharacters()
{
    QFETCH(int, kind);
    QFETCH(int, byte);
    QFETCH(int, shown);
    TestableHexEditor editor;
    editor.SetTranslation(TVyHTranslationKind(kind));
    QCOMPARE(int(editor.TranslateToAnsiChar(quint8(byte))), shown);
    // Several bytes can be shown as the mask, so it has no single byte to go back to and the
    // reverse check is left out for it.
    if (shown != '.')
        QCOMPARE(int(editor.TranslateFromAnsiChar(quint8(shown))), byte);
}

void TestHexPaint::roundTripsTranslationTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("Macintosh") << int(tkMac);
    QTest::newRow("EBCDIC") << int(tkBCD);
    QTest::newRow("custom") << int(tkCustom);
}

// All 256 bytes must come back unchanged. That works only if no two bytes of a table share a
// character, so a duplicate entry in one of these tables fails here.
void TestHexPaint::roundTripsTranslationTables()
{
    QFETCH(int, kind);
    const auto k = TVyHTranslationKind(kind);
    for (int b = 0; b < 256; ++b)
        QCOMPARE(int(TranslateAnsiToByte(k, TranslateByteToAnsi(k, quint8(b), '.'))), b);
    TestableHexEditor editor;
    // Fixes the direction of the table, which a round trip alone would not reveal if both
    // directions were exchanged.
    QCOMPARE(int(TranslateAnsiToByte(tkBCD, 'A')), 0xC1);
    editor.SetTranslation(tkASCII);
    // 0xE9 lies outside ASCII, and a character without a byte gives 0.
    QCOMPARE(int(editor.TranslateFromAnsiChar(0xE9)), 0);
}

// For 0x4F the high nibble is drawn first, "4" then "F"; swapping exchanges only the order of the
// digits. The handler keeps just the two digit cells of byte 0.
void TestHexPaint::showsDigitsInNibbleOrder()
{
    PaintedEditor editor;
    editor.load(QByteArray("\x4F", 1));
    QStringList texts;
    editor.OnDrawCell = [&](void *, TVypCanvas &, int col, qint64 row, QString &text, const TRect &, bool &) {
        if (row == 2 && (col == 2 || col == 3))
            texts.append(text);
    };
    editor.paint();
    QCOMPARE(texts, QStringList({QStringLiteral("4"), QStringLiteral("F")}));
    // Without this the second painting would append to the texts of the first.
    texts.clear();
    editor.SetSwapNibbles(true);
    editor.paint();
    QCOMPARE(texts, QStringList({QStringLiteral("F"), QStringLiteral("4")}));
}

// The bytes 00 41 01 00 94 03 pair up as 0x4100, 0x0001, 0x0394 in little endian, where the
// control character 0x0001 is masked as ".". In big endian they are 0x0041, 0x0100, 0x9403.
void TestHexPaint::showsUnicodeCharacters_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("little endian") << false << QStringList({QStringLiteral("\u4100"), QStringLiteral("."),
                                                            QStringLiteral("\u0394")});
    QTest::newRow("big endian") << true << QStringList({QStringLiteral("A"), QStringLiteral("\u0100"),
                                                        QStringLiteral("\u9403")});
}

void TestHexPaint::showsUnicodeCharacters()
{
    QFETCH(bool, bigEndian);
    QFETCH(QStringList, texts);
    PaintedEditor editor;
    // The explicit length is needed because the first byte is zero.
    editor.load(QByteArray("\x00\x41\x01\x00\x94\x03", 6));
    editor.SetUnicodeChars(true);
    editor.SetUnicodeBigEndian(bigEndian);
    QStringList shown;
    editor.OnDrawCell = [&](void *, TVypCanvas &, int col, qint64 row, QString &text, const TRect &, bool &) {
        // Six bytes make three characters, while the row has eight text cells. Comparing with the
        // data size leaves out the empty ones.
        if (row == 2 && editor.Layout().isTextCol(col) && editor.DrawDataPosition() < editor.DataSize())
            shown.append(text);
    };
    editor.paint();
    QCOMPARE(shown, texts);
}

// Creates the GUI application that the editor widgets and the painting of text need.
QTEST_MAIN(TestHexPaint)
#include "tst_hexpaint.moc"
