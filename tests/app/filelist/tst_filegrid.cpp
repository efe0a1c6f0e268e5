/*
 * Builds a real TNextGrid and checks what the file grid's free functions do to its model, cell
 * texts, colours and footers. Qt Test calls init() and cleanup() around every test and every data
 * row, so rows, checks and selection never carry over, while the default locale and the global
 * AppStrings are set once for the whole run. Tests put rows in through addFileRow() or addRows(),
 * call the routine in question and read the outcome back from the model, from a footer caption or
 * from colours passed by reference. Slots ending in _data supply the table for the test of the
 * same name.
 */
#include "app/filelist/filegrid.h"
#include "base/colors.h"
#include "components/nextgrid.h"
#include "core/appstrings.h"

#include <QtTest>

// The file list: how its number columns are shown, its footer, its row routines and operations.
class TestFileGrid : public QObject
{
    Q_OBJECT

    struct TRow
    {
        // The tests fill these fields by position, so their order matters: {false, 5000} is an
        // unchecked row of size 5000, {true, 0, 0, 1000} a checked one with a video bitrate of
        // 1000. Fields left out keep the defaults given here.
        bool checked = true;
        double size = 0;
        double duration = 0;
        double videoBitrate = 0;
        double audioStreamSize = 0;
    };

    std::unique_ptr<TNextGrid> m_grid;

    // Goes through m_grid, so it is usable between init() and cleanup(); a reference kept longer
    // would dangle.
    TGridModel &model() { return m_grid->Model(); }

    // Adds a checked row and returns its index. A chapter row differs in two ways:
    // ChapterRowIndent stands before both the full path and the name, though not before the
    // directory, and colFileType holds ChapterRowFileType. The row's number in colNo is left
    // alone.
    int addFileRow(const QString &directory, const QString &name, bool chapter = false)
    {
        const int row = model().AddRow();
        const QString indent = chapter ? QString(ChapterRowIndent) : QString();
        model().SetText(colFullFileName, row, indent + directory + QLatin1Char('/') + name);
        model().SetText(colFileName, row, indent + name);
        model().SetText(colDirectory, row, directory);
        model().SetNumber(colFileType, row, chapter ? ChapterRowFileType : 0);
        model().SetChecked(colActive, row, true);
        return row;
    }

    void addRows(const QList<TRow> &rows)
    {
        for (const TRow &values : rows) {
            // The name is made before the row is added, so the first row of an empty grid is f0,
            // the second f1.
            const int row = addFileRow(QStringLiteral("/v"), QStringLiteral("f%1").arg(model().RowCount()));
            // Replaces the check that addFileRow() has just set.
            model().SetChecked(colActive, row, values.checked);
            model().SetNumber(colSize, row, values.size);
            model().SetNumber(colDuration, row, values.duration);
            model().SetNumber(colVideoBitrate, row, values.videoBitrate);
            model().SetNumber(colAudioStreamSize, row, values.audioStreamSize);
        }
        RenumNg(model());
    }

    // Returns the caption last stored in the column and computes nothing, so a test that has just
    // added rows must call CalcFooter() first. Being outside the slots section, it is not run as a
    // test although it shares its name with one.
    QString footer(int column) const { return m_grid->Columns()[column].FooterCaption; }

private Q_SLOTS:
    void initTestCase()
    {
        // The expected texts are compared literally, so a decimal point must not depend on the
        // machine's language settings.
        QLocale::setDefault(QLocale::c());
        AppStrings = std::make_unique<TAppStrings>();
    }
    // Runs after the last cleanup(), so the strings outlive every grid of the run.
    void cleanupTestCase() { AppStrings.reset(); }
    void init()
    {
        m_grid = std::make_unique<TNextGrid>();
        // Must come before any row is added or read: the col… constants are used as indexes into
        // the columns set up here.
        SetupFileGrid(*m_grid);
    }
    void cleanup() { m_grid.reset(); }

    void columnsFollowTheDesign()
    {
        // The enum and the column setup must stay in step. A column added to just one of them
        // changes the count, and one put in a different place shifts the names checked next.
        QCOMPARE(m_grid->Columns().Count(), int(FileGridColumnCount));
        QCOMPARE(m_grid->Columns()[colStatusInt].Name, QStringLiteral("colStatusInt"));
        QCOMPARE(m_grid->Columns()[colChapterEnd].Name, QStringLiteral("colChapterEnd"));
        QVERIFY(m_grid->Columns()[colFileName].Bold);
        // Hidden columns still carry data: the rows keep their full path and their file or chapter
        // type there.
        QVERIFY(!m_grid->Columns().Visible(colFullFileName));
        QVERIFY(!m_grid->Columns().Visible(colFileType));
        QCOMPARE(m_grid->Columns().Width(colDirectory), 180);
        QCOMPARE(m_grid->Columns()[colActive].Kind, gckCheckBox);
        QCOMPARE(m_grid->Columns()[colIcon].Kind, gckImage);
    }

    void formatters_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // Zero is not treated alike: the row number shows "0" and a chapter start "00:00:00",
        // since a first chapter begins there, while width, size, duration and frame rate show
        // nothing. In the chapter columns -1 stands for a file row and is shown empty.
        QTest::newRow("number grouped") << int(colNo) << 1234567.0 << "1 234 567";
        QTest::newRow("number zero") << int(colNo) << 0.0 << "0";
        QTest::newRow("width grouped") << int(colVideoWidth) << 1920.0 << "1 920";
        QTest::newRow("width zero empty") << int(colVideoWidth) << 0.0 << "";
        QTest::newRow("sampling") << int(colAudioSampling) << 48000.0 << "48 000";
        QTest::newRow("chapter no of a file row") << int(colChapterNo) << -1.0 << "";
        // 1536 / 1024 = 1.5, shown with two decimals; 500 stays below 1024 and is shown in bytes.
        QTest::newRow("size KB") << int(colSize) << 1536.0 << "1.50 KB";
        QTest::newRow("size zero empty") << int(colSize) << 0.0 << "";
        QTest::newRow("stream size bytes") << int(colVideoStreamSize) << 500.0 << "500 bytes";
        QTest::newRow("duration one hour") << int(colDuration) << 3600000.0 << "01:00:00";
        // 1999.6 ms is 2 s to the nearest second; cutting the fraction off would show 00:00:01.
        QTest::newRow("duration fraction rounds") << int(colDuration) << 1999.6 << "00:00:02";
        QTest::newRow("duration zero empty") << int(colDuration) << 0.0 << "";
        QTest::newRow("chapter start zero") << int(colChapterStart) << 0.0 << "00:00:00";
        QTest::newRow("chapter start of a file row") << int(colChapterStart) << -1.0 << "";
        QTest::newRow("chapter end") << int(colChapterEnd) << 61000.0 << "00:01:01";
        QTest::newRow("fps") << int(colVideoFPS) << 23.976 << "23.98";
        QTest::newRow("fps no group separator") << int(colVideoFPS) << 1200.5 << "1200.50";
        QTest::newRow("fps zero empty") << int(colVideoFPS) << 0.0 << "";
        QTest::newRow("bpp") << int(colVideoBpp) << 0.1234 << "0.123";
        QTest::newRow("menu yes") << int(colMenu) << 1.0 << "Yes";
        QTest::newRow("menu no") << int(colMenu) << 0.0 << "";
        QTest::newRow("file type plain") << int(colFileType) << 1.0 << "1";
    }
    void formatters()
    {
        QFETCH(int, column);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(FormatFileGridNumber(column, value), shown);
        const int row = model().AddRow();
        model().SetNumber(column, row, value);
        // The cell must give the same text as the direct call, which shows that SetupFileGrid()
        // has tied the formatter to this column.
        QCOMPARE(model().CellText(column, row), shown);
    }

    void footer_data()
    {
        QTest::addColumn<QList<TRow>>("rows");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        // Sizes add up to 1024 + 512 + 512 = 2048, shown as 2.00 KB. Durations add up to 3500 ms,
        // which rounds up to 00:00:04. For the audio streams -1 is left out, giving 100 bytes and
        // not 99.
        const QList<TRow> three{{true, 1024, 1000, 1000, 0}, {true, 512, 2000, 0, 100}, {true, 512, 500, 2000, -1}};
        QTest::newRow("row count") << three << int(colNo) << "3";
        QTest::newRow("checked count") << QList<TRow>{{true}, {false}, {true}} << int(colActive) << "2";
        QTest::newRow("size of checked rows") << three << int(colSize) << "2.00 KB";
        QTest::newRow("unchecked size left out") << QList<TRow>{{true, 100}, {false, 5000}} << int(colSize) << "100 bytes";
        QTest::newRow("duration sum") << three << int(colDuration) << "00:00:04";
        // The row with bitrate 0 counts neither in the sum nor in the divisor: (1000 + 2000) / 2 =
        // 1500, where dividing by three rows would give 1000.
        QTest::newRow("average skips zero") << three << int(colVideoBitrate) << "AVG  1500.00";
        // With no bitrate above zero there is nothing to divide by, and the caption stays empty.
        QTest::newRow("no average without values") << QList<TRow>{{true}} << int(colVideoBitrate) << "";
        // The unchecked 3000 is left out; with it the average would be 2000.
        QTest::newRow("average of checked only") << QList<TRow>{{true, 0, 0, 1000}, {false, 0, 0, 3000}}
                                                 << int(colVideoBitrate) << "AVG  1000.00";
        QTest::newRow("audio stream size skips negatives") << three << int(colAudioStreamSize) << "100 bytes";
        QTest::newRow("nothing checked") << QList<TRow>{{false, 100, 100}} << int(colSize) << "";
    }
    void footer()
    {
        QFETCH(QList<TRow>, rows);
        QFETCH(int, column);
        QFETCH(QString, caption);
        addRows(rows);
        CalcFooter(*m_grid);
        QCOMPARE(this->footer(column), caption);
    }

    void clearingTheListEmptiesTheFooter()
    {
        addRows({{true, 100, 100, 1000}});
        CalcFooter(*m_grid);
        // Makes sure there is a caption to lose, or the checks after ClearFileList() would prove
        // nothing.
        QVERIFY(!footer(colVideoBitrate).isEmpty());
        ClearFileList(*m_grid);
        QCOMPARE(model().RowCount(), 0);
        // The row count must vanish as well, although the same column shows a zero as "0" in a
        // cell.
        for (const int column : {colNo, colActive, colSize, colDuration, colVideoBitrate})
            QVERIFY2(footer(column).isEmpty(), qPrintable(QString::number(column)));
    }

    void rowRoutinesRejectInvalidRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("negative") << -1;
        // The test adds a single row, so 1 is the first index beyond the end and 0 the one valid
        // index.
        QTest::newRow("past the end") << 1;
    }
    void rowRoutinesRejectInvalidRows()
    {
        QFETCH(int, row);
        addFileRow(QStringLiteral("/v"), QStringLiteral("a.mp4"));
        QVERIFY(!IsValidRowIndex(model(), row));
        QVERIFY(!IsChapterRow(model(), row));
        QCOMPARE(GetNgFullFileName(model(), row), QString());
        QCOMPARE(GetNgDirectory(model(), row), QString());
        QCOMPARE(GetNgShortFileName(model(), row), QString());
    }

    // Linux names may begin or end with blanks: the stored path is returned, never a trimmed rebuild.
    void fullFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("chapter");
        QTest::newRow("plain") << "a.mp4" << false;
        QTest::newRow("leading and trailing blanks") << "  a.mp4 " << false;
        QTest::newRow("chapter row gives its file") << "a.mkv" << true;
        // In colFileName the indent stands directly before the name's own blank. In
        // colFullFileName the directory lies between the two, so the indent can come off without
        // touching the name.
        QTest::newRow("chapter row of a name with blanks") << " b.mkv" << true;
    }
    void fullFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, chapter);
        const int row = addFileRow(QStringLiteral("/media/My Videos"), name, chapter);
        QCOMPARE(IsChapterRow(model(), row), chapter);
        QCOMPARE(GetNgFullFileName(model(), row), QStringLiteral("/media/My Videos/") + name);
        QCOMPARE(GetNgDirectory(model(), row), QStringLiteral("/media/My Videos"));
    }

    void fileOnListComparesExactly()
    {
        addFileRow(QStringLiteral("/v"), QStringLiteral("a.mp4"));
        addFileRow(QStringLiteral("/v"), QStringLiteral("c.mkv"), true);
        QVERIFY(IsFileOnList(model(), QStringLiteral("/v/a.mp4")));
        QVERIFY(!IsFileOnList(model(), QStringLiteral("/v/A.MP4")));
        // This path is in the grid as a chapter row only, and that does not count as the file
        // being listed.
        QVERIFY(!IsFileOnList(model(), QStringLiteral("/v/c.mkv")));
    }

    void gridInfoCountsSelection()
    {
        addRows({{true}, {false}, {true}, {false}, {true}});
        // Rows 0, 2 and 4 are checked and rows 0, 1 and 2 selected, so the selection holds two
        // checked rows and one unchecked.
        m_grid->SetSelected(0, true);
        m_grid->SetSelected(1, true);
        m_grid->SetSelected(2, true);
        TGridInfo info;
        // A stale value that GetGridInfo() has to overwrite; counting on from it would give 104.
        info.RowCount = 99;
        GetGridInfo(*m_grid, info);
        QCOMPARE(info.RowCount, 5);
        QCOMPARE(info.CheckedCount, 3);
        QCOMPARE(info.UncheckedCount, 2);
        QCOMPARE(info.SelectedCount, 3);
        QCOMPARE(info.SelectedCheckedCount, 2);
        QCOMPARE(info.SelectedUncheckedCount, 1);
        QCOMPARE(GetNgCheckedCount(model()), 3);
    }

    void checkOperations()
    {
        addRows({{true}, {false}, {true}});
        InvertChecks(*m_grid);
        QCOMPARE(GetNgCheckedCount(model()), 1);
        QVERIFY(model().Checked(colActive, 1));
        // CalcFooter() is not called in this test: InvertChecks() has to refresh the footer
        // itself.
        QCOMPARE(footer(colActive), QStringLiteral("1"));
        SetAllChecked(*m_grid, true);
        QCOMPARE(GetNgCheckedCount(model()), 3);
        m_grid->SetSelected(2, true);
        SetSelectedChecked(*m_grid, false);
        QVERIFY(!model().Checked(colActive, 2));
        // Rows 0 and 1 are not selected and keep their checks.
        QCOMPARE(GetNgCheckedCount(model()), 2);
        SetAllChecked(*m_grid, false);
        QCOMPARE(GetNgCheckedCount(model()), 0);
    }

    void removeCheckedRenumbers()
    {
        addRows({{false}, {true}, {false}, {true}, {false}});
        RemoveCheckedRows(*m_grid);
        QCOMPARE(model().RowCount(), 3);
        // The old rows 0, 2 and 4 close up and must be numbered 1, 2, 3 without gaps.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(model().Number(colNo, row), row + 1.0);
        // The rows left are all unchecked, so this footer counts rows and not checks.
        QCOMPARE(footer(colNo), QStringLiteral("3"));
        SetAllChecked(*m_grid, true);
        RemoveCheckedRows(*m_grid);
        QCOMPARE(model().RowCount(), 0);
    }

    void uncheckedRowsAreGreyed()
    {
        addRows({{true}, {false}});
        const TFileRowLook look = WindowsFileRowLook();
        for (const int row : {0, 1}) {
            // Both colours go in with a starting value and may come back unchanged, as the cell
            // colour does for the checked row.
            TColor cell = clWindow;
            TColor line = clNone;
            ColorFileGridCell(*m_grid, look, colSize, row, false, cell, line);
            QCOMPARE(cell, row == 0 ? clWindow : TColor(0xF0F0F0));
            TColor text = clWindowText;
            bool bold = true;
            FormatFileGridCell(*m_grid, look, colSize, row, false, text, bold);
            QCOMPARE(text, row == 0 ? clWindowText : clGrayText);
        }
        TColor cell = clWindow;
        TColor line = clNone;
        // The selected state is an argument here, independent of the grid's own selection. A
        // selected row keeps its cell colour even when it is unchecked.
        ColorFileGridCell(*m_grid, look, colSize, 1, true, cell, line);
        QCOMPARE(cell, clWindow);
    }

    void selectedLineWithoutFocus()
    {
        addRows({{true}});
        TColor cell = clWindow;
        TColor line = clNone;
        ColorFileGridCell(*m_grid, WindowsFileRowLook(), colSize, 0, true, cell, line);
        QCOMPARE(line, ColorSetPercentBrightness(TColor(0xEEE8DD), 10, false));
        TFileRowLook styled = WindowsFileRowLook();
        styled.WindowsStyle = false;
        // The call before has changed the line colour; without this reset the check below would
        // see that old value.
        line = clNone;
        ColorFileGridCell(*m_grid, styled, colSize, 0, true, cell, line);
        QCOMPARE(line, clNone);
    }

    // The selected rows' lines depend on whether one or several rows are selected: a row that stays
    // selected is redrawn when that changes, not only the row whose selection changed.
    void selectedRowsRedrawWhenTheirCountCrossesOne_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        // Row 0 is selected before and after in both cases; only row 2 changes. The test therefore
        // watches row 0.
        QTest::newRow("one becomes several") << QList<int>{0} << QList<int>{0, 2};
        QTest::newRow("several become one") << QList<int>{0, 2} << QList<int>{0};
    }
    void selectedRowsRedrawWhenTheirCountCrossesOne()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        addRows({{true}, {true}, {true}});
        m_grid->resize(600, 300);
        m_grid->show();
        // A window that is not yet exposed gets no paint events, and the spy would have nothing to
        // record.
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        // Sets every row, so rows missing from the list lose their selection.
        const auto select = [this](const QList<int> &rows) {
            for (int row = 0; row < model().RowCount(); ++row)
                m_grid->SetSelected(row, rows.contains(row));
            QCOMPARE(m_grid->SelectedCount(), rows.size());
        };
        select(before);
        // Delivers the repaints of the first selection before the spy is installed, so that they
        // are not counted as an answer to the second.
        QCoreApplication::processEvents();
        struct TPaintSpy : QObject
        {
            QRegion painted;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent *>(event)->region();
                // Lets the event go on to the viewport, which paints as usual.
                return false;
            }
        } spy;
        // The view is a scroll area, whose contents are painted on its viewport; a filter on the
        // view itself would miss those events.
        QWidget *viewport = m_grid->View()->viewport();
        viewport->installEventFilter(&spy);
        select(after);
        // Repaints are only queued by the selection change, so the event loop has to run until the
        // first one arrives.
        QTRY_VERIFY(!spy.painted.isEmpty());
        const QRect staysSelected = m_grid->View()->visualRect(model().index(0, colSize));
        // For a rectangle, QRegion::contains() is true as soon as the two overlap; the cell need
        // not lie wholly inside the painted region.
        QVERIFY2(spy.painted.contains(staysSelected), "the row that stays selected keeps its old lines");
    }

    void darkPaletteGreysAsDarkStyles()
    {
        addRows({{false}});
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        palette.setColor(QPalette::Text, Qt::white);
        const TFileRowLook look = FileRowLookFor(palette);
        QVERIFY(look.DarkStyle);
        TColor text = clWindowText;
        bool bold = false;
        FormatFileGridCell(*m_grid, look, colSize, 0, false, text, bold);
        QCOMPARE(text, TColor(0x828282));
        TColor cell = clWindow;
        TColor line = clNone;
        ColorFileGridCell(*m_grid, look, colSize, 0, false, cell, line);
        // The grey must be lighter than the base of 30 yet still dark; the light style's 0xF0
        // (240) would fail the upper limit.
        QVERIFY(cell.red() > 30 && cell.red() < 128);
        // The text colour stays white, so the change of the base colour alone has to end the dark
        // style.
        palette.setColor(QPalette::Base, Qt::white);
        QVERIFY(!FileRowLookFor(palette).DarkStyle);
    }

    void chapterNamesAreNotBold()
    {
        addFileRow(QStringLiteral("/v"), QStringLiteral("a.mkv"));
        addFileRow(QStringLiteral("/v"), QStringLiteral("a.mkv"), true);
        for (const int row : {0, 1}) {
            TColor text = clWindowText;
            // Starts as true because the name column is bold by its setup: the call must clear it
            // for the chapter row and leave it for the file row.
            bool bold = true;
            FormatFileGridCell(*m_grid, WindowsFileRowLook(), colFileName, row, false, text, bold);
            QCOMPARE(bold, row == 0);
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; without that the test would not link.
QTEST_MAIN(TestFileGrid)
#include "tst_filegrid.moc"
