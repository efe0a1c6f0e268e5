/*
 * Fills a grid model from a small ffprobe report and compares the resulting tree row by row, then
 * checks the colours that a row's kind gives its cell and grid lines. The reports are parsed from
 * ini text, where the section names decide the nesting. FillDetailTree writes the texts to one
 * column and the kind to another, and KindCellColors later turns such a kind into colours. Both
 * columns have to exist before the tree is filled.
 */
#include "base/colors.h"
#include "components/gridmodel.h"
#include "core/ffprobe.h"
#include "fileinfo/detailtree.h"

#include <QtTest>

namespace {

// One row of the tree as the test sees it: its level, text and kind.
QString describe(const TGridModel &model, int row)
{
    // Two blanks per level and the kind in brackets put structure, text and colour group into one
    // string, so a single list comparison covers all three.
    return QString(model.Tree().Level(row) * 2, u' ') + model.Text(0, row) + QStringLiteral(" [%1]").arg(int(model.Number(1, row)));
}

// The tree column and the kind column, as the window has them.
void addColumns(TGridModel &model)
{
    // The order matters: the tree becomes column 0 and the kind column 1, the numbers passed to
    // FillDetailTree and read by describe.
    TGridColumn tree;
    tree.Kind = gckTree;
    model.AddColumn(tree);
    TGridColumn kind;
    kind.Kind = gckNumber;
    model.AddColumn(kind);
}

} // namespace

// The ffprobe report as tree rows, and the row colours by kind.
class TestDetailTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tree()
    {
        TFFProbe probe;
        probe.Format.ParseIniString(QStringLiteral("[format]\nformat_name=matroska,webm\nduration=0:00:01\n"
                                                   "[format.tags]\nENCODER=Lavf\n"));
        // The three streams leave out more each time: the second has no codec name, the third no
        // type either. Their titles shrink accordingly, and the third gets kind -1.
        probe.Streams.ParseIniString(QStringLiteral("[streams.stream.0]\ncodec_name=h264\ncodec_type=video\n"
                                                    "[streams.stream.0.disposition]\ndefault=1\n"
                                                    "[streams.stream.1]\ncodec_type=audio\n"
                                                    "[streams.stream.2]\nindex=2\n"));
        probe.Chapters.ParseIniString(QStringLiteral("[chapters.chapter.0]\nid=0\n[chapters.chapter.0.tags]\ntitle=Intro\n"));
        TGridModel model;
        addColumns(model);
        model.AddRows(3); // rows of an earlier file go
        FillDetailTree(model, 0, 1, probe);
        QStringList rows;
        for (int row = 0; row < model.RowCount(); ++row)
            rows << describe(model, row);
        // Sections count from 0 but titles from 1, so stream.0 becomes "Stream 1". The title puts
        // the type before the codec name, whatever their order in the report. Rows below a stream,
        // the format or a chapter carry the kind of their parent, while the STREAMS root has kind
        // 0.
        const QStringList expected{"FORMAT - matroska,webm [1]",
                                   "  Info [1]",
                                   "    format_name: matroska,webm [1]",
                                   "    duration: 0:00:01 [1]",
                                   "  Tags [1]",
                                   "    ENCODER: Lavf [1]",
                                   "STREAMS (3) [0]",
                                   "  Stream 1 - video - h264 [3]",
                                   "    Info [3]",
                                   "      codec_name: h264 [3]",
                                   "      codec_type: video [3]",
                                   "    Disposition [3]",
                                   "      default: 1 [3]",
                                   "  Stream 2 - audio [2]",
                                   "    Info [2]",
                                   "      codec_type: audio [2]",
                                   "  Stream 3 [-1]",
                                   "    Info [-1]",
                                   "      index: 2 [-1]",
                                   "CHAPTERS (1) [4]",
                                   "  Chapter 1 [4]",
                                   "    Info [4]",
                                   "      id: 0 [4]",
                                   "    Tags [4]",
                                   "      title: Intro [4]"};
        QCOMPARE(rows, expected);
        const int disposition = int(expected.indexOf(QStringLiteral("    Disposition [3]")));
        // The disposition starts collapsed, so the row below it exists but is not shown.
        QVERIFY(!model.Tree().Expanded(disposition));
        QVERIFY(!model.Tree().Shown(disposition + 1));
        // Three rows up is the "Info" row of the same stream, which starts expanded.
        QVERIFY(model.Tree().Expanded(disposition - 3));
    }

    void emptyReportKeepsItsRoots()
    {
        const TFFProbe probe;
        TGridModel model;
        addColumns(model);
        FillDetailTree(model, 0, 1, probe);
        // FORMAT and STREAMS stay even without content, but an empty chapter list gets no root.
        // With no format name the title has no dash either.
        QCOMPARE(model.RowCount(), 2);
        QCOMPARE(model.Text(0, 0), QStringLiteral("FORMAT"));
        QCOMPARE(model.Text(0, 1), QStringLiteral("STREAMS (0)"));
    }

    void colors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<quint32>("cell");
        QTest::addColumn<quint32>("grid");
        const quint32 gridCell = 0x123456;
        const quint32 gridLine = 0x654321;
        // Kind -1 changes neither colour: both keep the values passed in.
        QTest::newRow("other keeps the grid's") << -1 << false << false << gridCell << gridLine;
        // Kind 0 keeps the cell colour, but its line is derived from that cell and no longer from
        // the grid's line colour.
        QTest::newRow("none keeps its colour, darker lines")
            << 0 << false << false << gridCell << ColorSetPercentBrightness(TColor(gridCell), 15, false).value();
        QTest::newRow("format, light") << 1 << false << false << 0xCDFAFFu
                                       << ColorSetPercentBrightness(TColor(0xCDFAFF), 15, false).value();
        // Dark mode has its own cell colour and uses 22 instead of 15 for the line.
        QTest::newRow("audio, dark") << 2 << true << false << 0x34482Du
                                     << ColorSetPercentBrightness(TColor(0x34482D), 22, false).value();
        // The selection shifts the kind's own colour: lightness goes down by 16 in light mode and
        // up by 10 in dark mode. The line is then derived from the shifted colour, not from the
        // plain one. The expected values use the same helpers, so these rows check the base
        // colours and amounts, not the colour arithmetic itself.
        const TColor selected = ModifyColorHsl(TColor(0xDDDDFF), 0, 20, -16);
        QTest::newRow("video, light, selected") << 3 << false << true << selected.value()
                                                << ColorSetPercentBrightness(selected, 15, false).value();
        const TColor selectedDark = ModifyColorHsl(TColor(0x4A2B45), 0, 20, 10);
        QTest::newRow("subtitle, dark, selected") << 5 << true << true << selectedDark.value()
                                                  << ColorSetPercentBrightness(selectedDark, 22, false).value();
    }
    void colors()
    {
        QFETCH(int, kind);
        QFETCH(bool, dark);
        QFETCH(bool, selected);
        // Both colours go in with the grid's values and are changed in place, which is how the row
        // for kind -1 can show that nothing was touched.
        TColor cell(0x123456);
        TColor grid(0x654321);
        KindCellColors(kind, dark, selected, cell, grid);
        QTEST(cell.value(), "cell");
        QTEST(grid.value(), "grid");
    }
};

QTEST_GUILESS_MAIN(TestDetailTree)
#include "tst_detailtree.moc"
