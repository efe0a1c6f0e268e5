#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

// Keeps a memo showing a console output list, one entry per line, in step with the list while a run
// fills it: told from which entry on the list changed, it rewrites only the lines from there (the
// last one, which the runner replaces for progress lines, and the new ones), so its work per line stays
// the same however long the output grows. Instead of an output the memo can show a text of its own.
class TOutputMemo
{
public:
    // The memo keeps no undo history from then on: nobody edits it, and the history would grow with
    // every line.
    explicit TOutputMemo(QPlainTextEdit &memo);

    // Shows the entries of output joined by line breaks, given that those before index `from` are the
    // same as when output was last shown (0 when that is not known).
    void showOutput(const QStringList &output, qsizetype from);
    // Shows text in place of any output.
    void showText(const QString &text);

private:
    QPlainTextEdit &m_memo;
    bool m_showsOutput = false; // else the memo shows m_text
    QString m_text;
    QList<int> m_entryStarts; // where each entry shown starts in the memo's document
};
