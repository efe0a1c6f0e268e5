/*
 * Turns an ffprobe report into rows of a grid model and picks the cell colours for the kinds of
 * those rows. FillDetailTree adds parents before their children, since each new row needs the row
 * number of its parent, and stores the kind as a number beside the text. The kind values are
 * shared by the tree, by StreamRowKind, which derives them from plain text, and by KindCellColors,
 * which uses them to index the colour tables.
 */
#include "fileinfo/detailtree.h"

#include "base/colors.h"
#include "components/gridmodel.h"
#include "core/ffprobe.h"

#include <array>

namespace {

// Cell colours of kinds 1 to 5.
constexpr std::array<TColor, 5> LightKindColors{TColor(0xCDFAFF), TColor(0xDCEAD5), TColor(0xDDDDFF), TColor(0xEDE0D6),
                                                TColor(0xECDFEB)};
// Same order as the light table: a kind's colour sits at kind - 1 in both, so a new kind needs an
// entry in each.
constexpr std::array<TColor, 5> DarkKindColors{TColor(0x2C4349), TColor(0x34482D), TColor(0x2E2E47), TColor(0x49372C),
                                               TColor(0x4A2B45)};

// There is no default label; an unknown type, or a value outside the listed ones, falls through to
// dkOther.
TDetailKind streamKind(TFFStreamType type)
{
    switch (type) {
    case ffstAudio:
        return dkAudio;
    case ffstVideo:
        return dkVideo;
    case ffstSubtitle:
        return dkSubtitle;
    case ffstUnknown:
        break;
    }
    return dkOther;
}

// The key must match exactly, case included. The first match wins, and a missing key gives the
// same empty text as an empty value.
QString pairValue(const TFFPairs &pairs, const QString &key)
{
    for (const TFFPair &pair : pairs) {
        if (pair.Key == key)
            return pair.Value;
    }
    return {};
}

// The tree under construction: rows with their text and kind.
class TTreeBuilder
{
public:
    TTreeBuilder(TGridModel &model, int treeColumn, int kindColumn)
        : m_model(model), m_treeColumn(treeColumn), m_kindColumn(kindColumn)
    {
    }

    // A parent of -1 makes a root row. The returned row number serves as the parent for further
    // calls.
    int add(int parent, const QString &text, int kind)
    {
        const int row = m_model.AddChildRow(parent);
        m_model.SetText(m_treeColumn, row, text);
        m_model.SetNumber(m_kindColumn, row, kind);
        return row;
    }

    // A heading row with one child row per pair; nothing (-1) when there are none.
    int addPairs(int parent, const QString &heading, const TFFPairs &pairs, int kind)
    {
        if (pairs.isEmpty())
            return -1;
        const int row = add(parent, heading, kind);
        for (const TFFPair &pair : pairs)
            add(row, pair.Key + QStringLiteral(": ") + pair.Value, kind);
        return row;
    }

    // Accepts the -1 that addPairs returns for an empty list, so the two calls can be nested
    // without a check.
    void collapse(int row)
    {
        if (row >= 0)
            m_model.SetExpanded(row, false);
    }

private:
    TGridModel &m_model;
    int m_treeColumn;
    int m_kindColumn;
};

// "FORMAT", or "FORMAT - <format name>".
QString formatTitle(const TFFFormat &format)
{
    const QString name = pairValue(format.FormatInfo, QStringLiteral("format_name"));
    return name.isEmpty() ? QStringLiteral("FORMAT") : QStringLiteral("FORMAT - ") + name;
}

// "Stream k", with " - <type>" and " - <codec>" when known.
QString streamTitle(const TFFStream &stream, qsizetype number)
{
    // The title comes from the report's pairs, whereas the row's kind comes from StreamType. With
    // type "audio" and codec "aac", stream 2 becomes "Stream 2 - audio - aac".
    QString summary = pairValue(stream.StreamInfo, QStringLiteral("codec_type"));
    const QString codec = pairValue(stream.StreamInfo, QStringLiteral("codec_name"));
    if (!codec.isEmpty())
        summary += QStringLiteral(" - ") + codec;
    const QString title = QStringLiteral("Stream %1").arg(number);
    return summary.isEmpty() ? title : title + QStringLiteral(" - ") + summary;
}

} // namespace

TDetailKind StreamRowKind(const QString &details)
{
    const qsizetype colon = details.indexOf(u':');
    // Without a colon there is no type prefix, so even the bare word "Audio" counts as dkOther.
    if (colon < 0)
        return dkOther;
    const QString kind = details.left(colon).trimmed().toLower();
    if (kind == QLatin1StringView("audio"))
        return dkAudio;
    if (kind == QLatin1StringView("video"))
        return dkVideo;
    if (kind == QLatin1StringView("subtitle"))
        return dkSubtitle;
    return dkOther;
}

void FillDetailTree(TGridModel &model, int treeColumn, int kindColumn, const TFFProbe &probe)
{
    // Clearing and refilling happen inside one update, which EndUpdate at the bottom must close;
    // an early return added between them would leave it open.
    model.BeginUpdate();
    model.ClearRows();
    TTreeBuilder tree(model, treeColumn, kindColumn);
    const int format = tree.add(-1, formatTitle(probe.Format), dkFormat);
    tree.addPairs(format, QStringLiteral("Info"), probe.Format.FormatInfo, dkFormat);
    tree.addPairs(format, QStringLiteral("Tags"), probe.Format.FormatTags, dkFormat);
    const QList<TFFStream> &streams = probe.Streams.Items;
    // This heading covers streams of different kinds, so it takes dkNone and keeps the grid's own
    // colour. It is added even when there are no streams, as "STREAMS (0)".
    const int streamsRow = tree.add(-1, QStringLiteral("STREAMS (%1)").arg(streams.size()), dkNone);
    for (qsizetype i = 0; i < streams.size(); ++i) {
        const TFFStream &stream = streams[i];
        const int kind = streamKind(stream.StreamType);
        const int row = tree.add(streamsRow, streamTitle(stream, i + 1), kind);
        tree.addPairs(row, QStringLiteral("Info"), stream.StreamInfo, kind);
        // Collapsing comes after the child rows have been added, because addPairs returns the
        // heading only once it is filled.
        tree.collapse(tree.addPairs(row, QStringLiteral("Disposition"), stream.StreamDisposition, kind));
        tree.addPairs(row, QStringLiteral("Tags"), stream.StreamTags, kind);
    }
    const QList<TFFChapter> &chapters = probe.Chapters.Items;
    if (!chapters.isEmpty()) {
        const int chaptersRow = tree.add(-1, QStringLiteral("CHAPTERS (%1)").arg(chapters.size()), dkChapter);
        for (qsizetype i = 0; i < chapters.size(); ++i) {
            const int row = tree.add(chaptersRow, QStringLiteral("Chapter %1").arg(i + 1), dkChapter);
            tree.addPairs(row, QStringLiteral("Info"), chapters[i].ChapterInfo, dkChapter);
            tree.addPairs(row, QStringLiteral("Tags"), chapters[i].ChapterTags, dkChapter);
        }
    }
    model.EndUpdate();
}

void KindCellColors(int kind, bool dark, bool selected, TColor &cellColor, TColor &gridColor)
{
    // Returns before either colour is touched, so dkOther rows keep the grid's colours even when
    // selected.
    if (kind < 0)
        return;
    // Kinds start at 1 and the tables at 0: dkVideo is 3 and reads entry 2. Kind 0 and kinds above
    // 5 skip the lookup but are still shaded below.
    if (kind > 0 && kind <= int(LightKindColors.size()))
        cellColor = (dark ? DarkKindColors : LightKindColors)[size_t(kind - 1)];
    cellColor = ColorToRGB(cellColor);
    // Selection raises the saturation argument by 20 in both modes, but shifts the last one up by
    // 10 in dark mode and down by 16 in light mode.
    if (selected)
        cellColor = ModifyColorHsl(cellColor, 0, 20, dark ? 10 : -16);
    // Derived from the final cell colour, so the grid lines follow both the kind and the selection
    // shade.
    gridColor = ColorSetPercentBrightness(cellColor, dark ? 22 : 15, false);
}
