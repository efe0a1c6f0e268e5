/*
 * Mirrors a growing list of lines in a text widget by replacing only its changed tail. The
 * document position where each entry starts is remembered, so an entry with line breaks of its own
 * is still found; showing a plain text clears these positions, and the next output is written
 * whole.
 */
#include "core/outputmemo.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

TOutputMemo::TOutputMemo(QPlainTextEdit &memo) : m_memo(memo)
{
    m_memo.setUndoRedoEnabled(false);
}

void TOutputMemo::showOutput(const QStringList &output, qsizetype from)
{
    // With 10 entries shown, from 9 and 12 in output, 9 stay, the tenth is rewritten and two are
    // added.
    const qsizetype kept = m_showsOutput ? std::clamp<qsizetype>(from, 0, std::min(m_entryStarts.size(), output.size())) : 0;
    QTextCursor cursor(m_memo.document());
    cursor.beginEditBlock();
    if (kept == 0) {
        cursor.select(QTextCursor::Document);
    } else if (kept < m_entryStarts.size()) {
        // With the line break before the first entry removed, so that a list that lost entries loses
        // their lines too.
        cursor.setPosition(m_entryStarts.at(kept) - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::End);
    }
    cursor.removeSelectedText();
    m_entryStarts.resize(kept);
    for (qsizetype i = kept; i < output.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        m_entryStarts.append(cursor.position());
        cursor.insertText(output.at(i));
    }
    cursor.endEditBlock();
    m_showsOutput = true;
}

void TOutputMemo::showText(const QString &text)
{
    if (!m_showsOutput && text == m_text)
        return;
    m_memo.setPlainText(text);
    m_text = text;
    m_showsOutput = false;
    m_entryStarts.clear();
}
