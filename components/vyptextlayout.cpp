#include "components/vyptextlayout.h"

#include <QFontMetrics>

#include <algorithm>
#include <functional>

namespace {

const QString Ellipsis = QStringLiteral("...");

// A text with its accelerator marks taken out.
struct MarkedText
{
    QString Text;
    qsizetype Accel = -1;
};

MarkedText StripPrefixes(const QString &text)
{
    MarkedText marked;
    marked.Text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            marked.Text += text[i];
            continue;
        }
        if (++i == text.size())
            break; // a trailing "&" marks nothing and shows nothing
        if (text[i] != u'&' && marked.Accel < 0)
            marked.Accel = marked.Text.size();
        marked.Text += text[i];
    }
    return marked;
}

// A part of the marked text that becomes one line: where it starts and how long it is.
struct Span
{
    qsizetype Start = 0;
    qsizetype Length = 0;
};

std::vector<Span> Paragraphs(const QString &text, bool singleLine)
{
    if (singleLine)
        return {{0, text.size()}};
    std::vector<Span> paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        paragraphs.push_back({start, i - start});
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    paragraphs.push_back({start, text.size() - start});
    return paragraphs;
}

qsizetype SkipSpaces(const QString &text, qsizetype pos, qsizetype end)
{
    while (pos < end && text[pos] == u' ')
        ++pos;
    return pos;
}

// Greedy word breaking of one paragraph: each line takes as many words as fit in maxWidth.
void BreakWords(const QFont &font, const QString &text, const Span &paragraph, int maxWidth, bool expandTabs,
                std::vector<Span> &lines)
{
    const qsizetype end = paragraph.Start + paragraph.Length;
    qsizetype lineStart = paragraph.Start;
    do {
        qsizetype lineEnd = -1;
        qsizetype pos = lineStart;
        while (pos < end) {
            qsizetype wordEnd = SkipSpaces(text, pos, end);
            while (wordEnd < end && text[wordEnd] != u' ')
                ++wordEnd;
            const bool fits =
                LineTextWidth(font, text.mid(lineStart, wordEnd - lineStart), expandTabs) <= maxWidth;
            if (!fits && lineEnd >= 0)
                break;
            lineEnd = wordEnd;
            if (!fits)
                break;
            pos = wordEnd;
        }
        lineEnd = std::max(lineEnd, lineStart);
        lines.push_back({lineStart, lineEnd - lineStart});
        lineStart = SkipSpaces(text, lineEnd, end);
    } while (lineStart < end);
}

// The largest k in 0..max for which fits(k) holds, fits being monotonic; -1 when none does.
qsizetype LongestFitting(qsizetype max, const std::function<bool(qsizetype)> &fits)
{
    if (!fits(0))
        return -1;
    qsizetype low = 0;
    qsizetype high = max;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

class Shortener
{
public:
    Shortener(const QFont &font, int maxWidth, bool expandTabs)
        : m_font(font), m_maxWidth(maxWidth), m_expandTabs(expandTabs)
    {
    }

    [[nodiscard]] bool Fits(const QString &text) const
    {
        return LineTextWidth(m_font, text, m_expandTabs) <= m_maxWidth;
    }

    // The longest start of text followed by "..." that fits (only "..." when none does).
    void End(TTextLine &line) const
    {
        const QString text = line.Text;
        const qsizetype keep =
            LongestFitting(text.size(), [&](qsizetype k) { return Fits(text.left(k) + Ellipsis); });
        Keep(line, text.left(std::max<qsizetype>(keep, 0)) + Ellipsis, std::max<qsizetype>(keep, 0));
    }

    // A path keeps its last part after its last separator and loses characters before it;
    // a text without separator loses characters in its middle.
    void Path(TTextLine &line) const
    {
        const QString text = line.Text;
        const qsizetype separator = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
        if (separator < 0) {
            const qsizetype keep = LongestFitting(text.size(), [&](qsizetype k) {
                return Fits(text.left(k - k / 2) + Ellipsis + text.right(k / 2));
            });
            const qsizetype k = std::max<qsizetype>(keep, 0);
            Keep(line, text.left(k - k / 2) + Ellipsis + text.right(k / 2), k - k / 2);
            return;
        }
        const QString tail = text.mid(separator);
        const qsizetype keep =
            LongestFitting(separator, [&](qsizetype k) { return Fits(text.left(k) + Ellipsis + tail); });
        if (keep < 0) {
            line.Text = Ellipsis + tail;
            line.AccelIndex = -1;
            End(line);
            return;
        }
        Keep(line, text.left(keep) + Ellipsis + tail, keep);
    }

    // Whole words leave the end until the rest followed by "..." fits; a first word too wide
    // is shortened at its end.
    void Word(TTextLine &line) const
    {
        const QString text = line.Text;
        for (qsizetype i = text.size() - 1; i > 0; --i) {
            const bool wordEnd = text[i] == u' ' && text[i - 1] != u' ';
            if (wordEnd && Fits(text.left(i) + Ellipsis)) {
                Keep(line, text.left(i) + Ellipsis, i);
                return;
            }
        }
        End(line);
    }

private:
    // The line becomes shortened; its accelerator survives when it lies in the kept start.
    static void Keep(TTextLine &line, const QString &shortened, qsizetype keptStart)
    {
        if (line.AccelIndex >= keptStart)
            line.AccelIndex = -1;
        line.Text = shortened;
    }

    const QFont &m_font;
    int m_maxWidth;
    bool m_expandTabs;
};

void Shorten(const QFont &font, TTextLine &line, int maxWidth, TTextFormat format)
{
    if (!(format & (tfEndEllipsis | tfPathEllipsis | tfWordEllipsis)))
        return;
    const Shortener shortener(font, maxWidth, format.testFlag(tfExpandTabs));
    if (shortener.Fits(line.Text))
        return;
    if (format.testFlag(tfPathEllipsis))
        shortener.Path(line);
    else if (format.testFlag(tfWordEllipsis))
        shortener.Word(line);
    else
        shortener.End(line);
}

int TabStop(const QFontMetrics &metrics)
{
    return std::max(1, 8 * metrics.averageCharWidth());
}

} // namespace

TTextFormat EllipsisFormat(TEllipsisPosition position)
{
    switch (position) {
    case epPathEllipsis:
        return tfPathEllipsis;
    case epEndEllipsis:
        return tfEndEllipsis;
    case epWordEllipsis:
        return tfWordEllipsis;
    case epNone:
        break;
    }
    return {};
}

int LineTextOffset(const QFont &font, const QString &line, int index, bool expandTabs)
{
    const QFontMetrics metrics(font);
    int x = 0;
    qsizetype start = 0;
    if (expandTabs) {
        const int stop = TabStop(metrics);
        for (qsizetype tab = line.indexOf(u'\t'); tab >= 0 && tab < index; tab = line.indexOf(u'\t', start)) {
            x += metrics.horizontalAdvance(line.mid(start, tab - start));
            x = (x / stop + 1) * stop;
            start = tab + 1;
        }
    }
    return x + metrics.horizontalAdvance(line.mid(start, index - start));
}

int LineTextWidth(const QFont &font, const QString &line, bool expandTabs)
{
    return LineTextOffset(font, line, int(line.size()), expandTabs);
}

TLaidOutText LayoutText(const QFont &font, const QString &text, const TRect &rect, TTextFormat format)
{
    const bool expandTabs = format.testFlag(tfExpandTabs);
    const MarkedText marked = format.testFlag(tfNoPrefix) ? MarkedText{text, -1} : StripPrefixes(text);
    const int maxWidth = RectWidth(rect);

    std::vector<Span> spans;
    for (const Span &paragraph : Paragraphs(marked.Text, format.testFlag(tfSingleLine))) {
        if (format.testFlag(tfWordBreak) && !format.testFlag(tfSingleLine))
            BreakWords(font, marked.Text, paragraph, maxWidth, expandTabs, spans);
        else
            spans.push_back(paragraph);
    }

    const int lineHeight = QFontMetrics(font).height();
    TLaidOutText layout;
    int widest = 0;
    for (const Span &span : spans) {
        TTextLine line;
        line.Text = marked.Text.mid(span.Start, span.Length);
        if (marked.Accel >= span.Start && marked.Accel < span.Start + span.Length)
            line.AccelIndex = int(marked.Accel - span.Start);
        Shorten(font, line, maxWidth, format);
        line.Width = LineTextWidth(font, line.Text, expandTabs);
        widest = std::max(widest, line.Width);
        layout.Lines.push_back(line);
    }

    const int height = lineHeight * int(layout.Lines.size());
    int top = rect.Top;
    if (format.testFlag(tfBottom))
        top = rect.Bottom - height;
    else if (format.testFlag(tfVerticalCenter))
        top = rect.Top + (RectHeight(rect) - height) / 2;
    for (TTextLine &line : layout.Lines) {
        line.Left = rect.Left;
        if (format.testFlag(tfRight))
            line.Left = rect.Right - line.Width;
        else if (format.testFlag(tfCenter))
            line.Left = rect.Left + (maxWidth - line.Width) / 2;
        line.Top = top;
        top += lineHeight;
    }
    layout.Bounds = {rect.Left, rect.Top, rect.Left + widest, rect.Top + height};
    return layout;
}
