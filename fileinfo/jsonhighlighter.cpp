/*
 * Splits JSON text into coloured tokens line by line and shows it in an editor with a line-number
 * gutter. The highlighter runs the tokenizer on each text block and maps a token's kind to a
 * format by its enum value. The gutter is a plain child widget that hands its painting back to the
 * editor, which knows the scroll position. Editor signals for block count and repaint keep the
 * gutter's width and content in step with the text.
 */
#include "fileinfo/jsonhighlighter.h"

#include <QPainter>
#include <QTextBlock>

namespace {

bool isNumberChar(QChar c)
{
    return c.isDigit() || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E';
}

// The end of the string that starts at start (after its closing quote, or the line's end).
int stringEnd(const QString &line, int start)
{
    // A backslash skips the character after it, so an escaped quote doesn't end the string: for
    // "a\"b" starting at 0 the result is 6. A backslash at the line's end pushes i one past the
    // size, which is why the fall-through returns the size and not i.
    int i = start + 1;
    while (i < line.size()) {
        if (line[i] == u'\\')
            i += 2;
        else if (line[i++] == u'"')
            return i;
    }
    return int(line.size());
}

bool followedByColon(const QString &line, int pos)
{
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    return pos < line.size() && line[pos] == u':';
}

// Painting goes through the editor because the block geometry functions of QPlainTextEdit are
// protected.
class TGutter : public QWidget
{
public:
    explicit TGutter(TJsonEditor *editor) : QWidget(editor), m_editor(editor) {}
    [[nodiscard]] QSize sizeHint() const override { return {m_editor->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->PaintGutter(event); }

private:
    TJsonEditor *m_editor;
};

} // namespace

QList<TJsonToken> JsonLineTokens(const QString &line)
{
    QList<TJsonToken> tokens;
    int i = 0;
    const int size = int(line.size());
    // Every branch moves i forward, so the loop ends on malformed text too. The line "a": -1.5e3
    // gives Key (0, 3), Punctuation (3, 1) and Number (5, 6).
    while (i < size) {
        const QChar c = line[i];
        if (c == u'"') {
            const int end = stringEnd(line, i);
            tokens.append({followedByColon(line, end) ? TJsonTokenKind::Key : TJsonTokenKind::String, i, end - i});
            i = end;
        } else if (c.isDigit() || c == u'-') {
            int end = i + 1;
            // The run is not checked as a number: 1-2 becomes one token.
            while (end < size && isNumberChar(line[end]))
                ++end;
            tokens.append({TJsonTokenKind::Number, i, end - i});
            i = end;
        } else if (c.isLetter()) {
            // The whole run of letters is taken before comparing, so nullable isn't coloured for
            // its first four letters.
            int end = i + 1;
            while (end < size && line[end].isLetter())
                ++end;
            const QStringView word = QStringView(line).mid(i, end - i);
            if (word == u"true" || word == u"false" || word == u"null")
                tokens.append({TJsonTokenKind::Keyword, i, end - i});
            i = end;
        } else if (QStringView(u"{}[]:,").contains(c)) {
            tokens.append({TJsonTokenKind::Punctuation, i, 1});
            ++i;
        } else {
            ++i;
        }
    }
    return tokens;
}

TJsonHighlighter::TJsonHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    SetDark(false);
}

void TJsonHighlighter::SetDark(bool dark)
{
    // Key, string, number, keyword, punctuation.
    static const QColor light[] = {QColor(0x0B, 0x3D, 0x91), QColor(0xA3, 0x15, 0x15), QColor(0x09, 0x86, 0x58),
                                   QColor(0x00, 0x00, 0xFF), QColor(0x55, 0x55, 0x55)};
    static const QColor darkColors[] = {QColor(0x9C, 0xDC, 0xFE), QColor(0xCE, 0x91, 0x78), QColor(0xB5, 0xCE, 0xA8),
                                        QColor(0x56, 0x9C, 0xD6), QColor(0xB0, 0xB0, 0xB0)};
    // Both colour tables must keep the order of TJsonTokenKind, whose values index m_formats.
    for (int i = 0; i < 5; ++i)
        m_formats[i].setForeground(dark ? darkColors[i] : light[i]);
    m_formats[int(TJsonTokenKind::Key)].setFontWeight(QFont::Bold);
    // Text already highlighted keeps its old formats until it is processed again.
    rehighlight();
}

void TJsonHighlighter::highlightBlock(const QString &text)
{
    // No block state is carried over, so a changed line never recolours the next ones.
    for (const TJsonToken &token : JsonLineTokens(text))
        setFormat(token.Start, token.Length, m_formats[int(token.Kind)]);
}

TJsonEditor::TJsonEditor(QWidget *parent)
    : QPlainTextEdit(parent),
      m_highlighter(new TJsonHighlighter(document())),
      m_gutter(new TGutter(this))
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The editor's own pop-up menu would offer editing commands to a read-only report.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TJsonEditor::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TJsonEditor::updateGutter);
    SetGutterColors(palette().color(QPalette::Button), palette().color(QPalette::WindowText));
    updateGutterWidth();
}

int TJsonEditor::GutterWidth() const
{
    // At least three digits are reserved, so the width stays put up to 999 lines and grows at
    // 1000. Half of the 10 extra pixels is the right margin PaintGutter leaves.
    const int digits = int(QString::number(std::max(1, blockCount())).size());
    return 10 + fontMetrics().horizontalAdvance(u'9') * std::max(digits, 3);
}

void TJsonEditor::SetGutterColors(const QColor &background, const QColor &text)
{
    m_gutterBackground = background;
    m_gutterText = text;
    m_gutter->update();
}

void TJsonEditor::PaintGutter(QPaintEvent *event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), m_gutterBackground);
    painter.setPen(m_gutterText);
    painter.setFont(font());
    const int width = m_gutter->width() - 5;
    const int lineHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    // Viewport coordinates serve as gutter coordinates because both start at the same height: the
    // viewport's top margin is 0.
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Walks down from the first visible block and stops below the area to repaint, so the cost
    // doesn't depend on the document's length.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible())
            painter.drawText(0, top, width, lineHeight, Qt::AlignRight, QString::number(block.blockNumber() + 1));
        top += int(blockBoundingRect(block).height());
        block = block.next();
    }
}

void TJsonEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), GutterWidth(), area.height());
}

void TJsonEditor::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGutterWidth();
}

void TJsonEditor::updateGutterWidth()
{
    // The margin keeps the text clear of the gutter, which lies beside the viewport and not inside
    // it.
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), GutterWidth(), area.height());
}

void TJsonEditor::updateGutter(const QRect &rect, int dy)
{
    // A vertical scroll shifts the painted numbers and repaints just the uncovered strip;
    // otherwise the rows of the changed rectangle are redrawn across the gutter's full width.
    if (dy != 0)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}
