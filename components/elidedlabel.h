#pragma once

#include <QLabel>
#include <QString>

// The hint of a control whose text may be cut: while the text is cut the hint is the whole text (its
// "&", "<" and ">" written as entities, since hints are marked up), and
// when it fits again the hint goes. A hint the control was given by its owner is never replaced.
class TCutTextHint
{
public:
    void Update(QWidget &control, bool cut, const QString &wholeText);

private:
    // The hint this object set last (empty: none).
    QString m_shown;
};

// A one-line label that shows what fits of its text: a text wider than the label is cut and ends in
// "…", and while it is cut its whole text is the label's hint. text() is always the whole text; the
// hint follows what the label last drew. A text that fits, rich text and a label that wraps its words
// show as a QLabel shows them.
class TElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TElidedLabel(QWidget *parent = nullptr);

    // Whether the text is too wide for the label as it is now.
    [[nodiscard]] bool Elided() const;
    // The text as the label draws it: the whole text, or its start with "…".
    [[nodiscard]] QString ShownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] bool mayElide() const;
    [[nodiscard]] QRect textRect() const;

    TCutTextHint m_hint;
};
