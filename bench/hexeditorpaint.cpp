// How long the hex editor takes to load 64 MiB, to paint one full viewport at the start, the
// middle and the end, to page from the start to the end, and to type bytes in insert mode at the
// start of the data. Goal: a viewport paints in under 5 ms whatever the size and position; a typed
// byte costs no more than moving the data behind it once.
// Usage: QT_QPA_PLATFORM=offscreen bench_hexeditorpaint [size in MiB, default 64] [bytes typed, default 200]
#include "fileinfo/hexeditor/hexeditor.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr double GoalMs = 5.0;

// Makes Paint reachable without a paint event, so only painting is timed.
class BenchEditor : public TCustomVyHexEditor
{
public:
    void paintInto(QImage &image)
    {
        QPainter painter(&image);
        Paint(painter);
    }
    using TCustomVyHexEditor::KeyDown;
};

// Types count bytes as pairs of hexadecimal digits in insert mode at the start of the data; prints
// the time per byte beside the time of one move of the data (the least an insertion costs).
void typeAtStart(BenchEditor &editor, int count)
{
    editor.SetInsertMode(true);
    editor.Seek(0, 0);
    const qint64 size = editor.DataSize();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 2 * count; ++i) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&editor, &key);
    }
    const double typedMs = double(timer.nsecsElapsed()) / 1e6;
    if (editor.DataSize() != size + count)
        std::printf("typing went wrong: %lld bytes, expected %lld\n", editor.DataSize(), size + count);
    std::vector<quint8> copy(size_t(editor.DataSize()));
    timer.restart();
    editor.ReadBuffer(copy.data(), 0, editor.DataSize());
    const double moveMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("typed %d bytes in insert mode at the start: %.2f ms per byte (one copy of the data: %.2f ms)\n",
                count, typedMs / count, moveMs);
}

// The fastest of a few paints, in milliseconds.
double paintMs(BenchEditor &editor, QImage &image)
{
    double best = 0;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        editor.paintInto(image);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i == 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qint64 sizeMiB = argc > 1 ? QByteArray(argv[1]).toLongLong() : 64;
    const int typedBytes = argc > 2 ? QByteArray(argv[2]).toInt() : 200;
    QByteArray bytes(sizeMiB << 20, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    BenchEditor editor;
    editor.resize(1000, 800);
    editor.show();
    QElapsedTimer timer;
    timer.start();
    editor.LoadFromStream(buffer);
    std::printf("load %lld MiB: %.1f ms\n", sizeMiB, double(timer.nsecsElapsed()) / 1e6);
    app.processEvents();
    editor.SetSelStart(100);
    editor.SetSelEnd(5000);

    QImage image(editor.viewport()->size(), QImage::Format_RGB32);
    double worst = 0;
    const auto report = [&](const char *where) {
        const double ms = paintMs(editor, image);
        worst = std::max(worst, ms);
        std::printf("paint at %-6s (%lld rows shown): %.2f ms\n", where, editor.VisibleRowCount(), ms);
    };
    report("start");
    editor.Seek(editor.DataSize() / 2, 0);
    report("middle");
    editor.SeekToEOF();
    report("end");

    editor.Seek(0, 0);
    timer.restart();
    qint64 pages = 0;
    qint64 lastRow = -1;
    double paintTotal = 0;
    std::vector<double> walkPaints;
    while (editor.Row() != lastRow) {
        lastRow = editor.Row();
        editor.KeyDown(Qt::Key_PageDown, Qt::NoModifier);
        // Every 100th page is painted too, so the walk shows paints all along the data.
        if (pages % 100 == 0) {
            QElapsedTimer paintTimer;
            paintTimer.start();
            editor.paintInto(image);
            const double ms = double(paintTimer.nsecsElapsed()) / 1e6;
            paintTotal += ms;
            walkPaints.push_back(ms);
        }
        ++pages;
    }
    const double pageMs = double(timer.nsecsElapsed()) / 1e6 - paintTotal;
    std::sort(walkPaints.begin(), walkPaints.end());
    const auto percentile = [&](double p) { return walkPaints[size_t(p * double(walkPaints.size() - 1))]; };
    std::printf("paged to the end: %lld pages, %.4f ms per page key\n", pages, pageMs / double(pages));
    std::printf("%zu of those pages painted: median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms\n",
                walkPaints.size(), percentile(0.5), percentile(0.95), walkPaints.back());
    worst = std::max(worst, percentile(0.95));
    // The slowest single paint on a shared machine says more about the machine than the editor.
    std::printf("slowest best-of-%d paint or 95th percentile %.2f ms, goal %.1f ms: %s\n", Runs, worst, GoalMs,
                worst < GoalMs ? "met" : "missed");
    typeAtStart(editor, typedBytes);
    return 0;
}
