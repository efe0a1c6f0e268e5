#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours of JSON text: keys, string values, numbers, the words true, false and null, and the
// punctuation. Each line is read on its own (a JSON string never spans lines).

// What a stretch of a line is.
enum class TJsonTokenKind { Key, String, Number, Keyword, Punctuation };

struct TJsonToken
{
    TJsonTokenKind Kind;
    int Start;
    int Length;
    friend bool operator==(const TJsonToken &, const TJsonToken &) = default;
};

// The tokens of one line, left to right; white space and anything unknown is left out. A string
// followed (after blanks) by ":" is a key; an unterminated string runs to the line's end.
[[nodiscard]] QList<TJsonToken> JsonLineTokens(const QString &line);

class TJsonHighlighter : public QSyntaxHighlighter
{
public:
    explicit TJsonHighlighter(QTextDocument *document);
    // Colours readable on a dark or a light background.
    void SetDark(bool dark);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_formats[5];
};

// A read-only text editor for the JSON report, with line numbers in a gutter on its left.
class TJsonEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TJsonEditor(QWidget *parent = nullptr);

    [[nodiscard]] TJsonHighlighter &Highlighter() { return *m_highlighter; }
    [[nodiscard]] QWidget *Gutter() const { return m_gutter; }
    [[nodiscard]] int GutterWidth() const;
    void SetGutterColors(const QColor &background, const QColor &text);
    // Paints the line numbers of the lines on screen.
    void PaintGutter(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateGutterWidth();
    void updateGutter(const QRect &rect, int dy);

    TJsonHighlighter *m_highlighter;
    QWidget *m_gutter;
    QColor m_gutterBackground;
    QColor m_gutterText;
};
