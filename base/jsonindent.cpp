/*
 * A single pass copies the tokens, drops the white space between them and breaks lines by a
 * running depth; nothing is checked against the grammar, so malformed text passes through too.
 */
#include "base/jsonindent.h"

#include <algorithm>

namespace {

constexpr int IndentWidth = 4;

bool IsJsonWhiteSpace(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

qsizetype NextTokenPos(const QString &json, qsizetype from)
{
    while (from < json.size() && IsJsonWhiteSpace(json[from]))
        ++from;
    return from;
}

// The end of the string that starts at the quote at pos (one past its closing quote).
qsizetype StringEnd(const QString &json, qsizetype pos)
{
    for (++pos; pos < json.size(); ++pos) {
        // Skipping the character after a backslash keeps an escaped quote from ending the string:
        // "a\"b" is one string. Without a closing quote the string runs to the end of the text.
        if (json[pos] == u'\\')
            ++pos;
        else if (json[pos] == u'"')
            return pos + 1;
    }
    return json.size();
}

} // namespace

QString IndentJson(const QString &json)
{
    QString out;
    out.reserve(json.size() * 2);
    int depth = 0;
    const QString deepestIndent(IndentJsonMaxDepth * IndentWidth, u' ');
    const auto newLine = [&out, &depth, &deepestIndent] {
        out += u'\n';
        out += QStringView(deepestIndent).first(std::min(depth, IndentJsonMaxDepth) * IndentWidth);
    };
    for (qsizetype pos = 0; pos < json.size(); ++pos) {
        const QChar ch = json[pos];
        if (ch == u'"') {
            const qsizetype end = StringEnd(json, pos);
            out += QStringView(json).mid(pos, end - pos);
            // The loop's own ++pos then lands just past the string.
            pos = end - 1;
        } else if (ch == u'{' || ch == u'[') {
            out += ch;
            // Looking past white space for the closer lets "[ ]" come out as "[]" with depth
            // unchanged.
            const qsizetype next = NextTokenPos(json, pos + 1);
            const QChar closer = ch == u'{' ? u'}' : u']';
            if (next < json.size() && json[next] == closer) {
                out += closer;
                pos = next;
            } else {
                ++depth;
                newLine();
            }
        } else if (ch == u'}' || ch == u']') {
            // A surplus closer would take depth below 0, and newLine would then ask first() for a
            // negative length.
            depth = std::max(depth - 1, 0);
            newLine();
            out += ch;
        } else if (ch == u',') {
            out += ch;
            newLine();
        } else if (ch == u':') {
            out += QStringLiteral(": ");
        } else if (!IsJsonWhiteSpace(ch)) {
            out += ch;
        }
    }
    return out;
}
