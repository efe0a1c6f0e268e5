/*
 * Converts between a command line as text and a list of arguments, in both directions. SplitParams
 * reads text by the shell's quoting rules but expands no variables, wildcards or commands.
 * PosixQuoteArgs writes arguments so that a shell takes each one literally, while
 * DisplayCommandLine and DisplayArgs write a lighter form that quotes file names and whatever
 * would otherwise split or change. SplitParams reads both forms back to the same arguments.
 * Nothing here keeps state between calls.
 */
#include "core/commandline.h"

#include "base/exceptions.h"

#include <algorithm>

namespace {

bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters a backslash escapes inside double quotes.
bool IsDoubleQuoteEscape(QChar c)
{
    return c == u'$' || c == u'`' || c == u'"' || c == u'\\' || c == u'\n';
}

bool IsPosixSafe(QChar c)
{
    // ASCII ranges only, so an accented letter makes PosixQuote add quotes.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
           || QStringView(u"_@%+=:,./-").contains(c);
}

bool NeedsDisplayQuotes(const QString &argument, bool fileName)
{
    // An empty argument would vanish without quotes. A file name is quoted even when plain, except
    // a lone "-".
    if (argument.isEmpty() || (fileName && argument != u"-"))
        return true;
    for (const QChar c : argument) {
        if (IsSeparator(c) || c == u'"' || c == u'\'' || c == u'\\')
            return true;
    }
    return false;
}

QString DisplayArg(const QString &argument, bool fileName)
{
    if (!NeedsDisplayQuotes(argument, fileName))
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace

QStringList SplitParams(const QString &text)
{
    QStringList arguments;
    QString word;
    bool inWord = false;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        // A continued line joins its neighbours and starts no word of its own.
        if (c == u'\\' && i + 1 < length && text.at(i + 1) == u'\n') {
            ++i;
            continue;
        }
        if (IsSeparator(c)) {
            if (inWord)
                arguments.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the character is examined, so that "" or '' yields an empty argument; a run
        // of separators yields none.
        inWord = true;
        if (c == u'\\') {
            // A backslash that ends the text has nothing to escape and stays as itself.
            word += i + 1 == length ? c : text.at(++i);
        } else if (c == u'\'') {
            // Backslashes mean nothing inside single quotes, so the next quote always closes.
            const qsizetype close = text.indexOf(u'\'', i + 1);
            if (close < 0)
                throw EConvertError(QStringLiteral("Missing closing quote (') in: %1").arg(text));
            word += QStringView(text).mid(i + 1, close - i - 1);
            i = close;
        } else if (c == u'"') {
            for (++i;; ++i) {
                if (i == length)
                    throw EConvertError(QStringLiteral("Missing closing quote (\") in: %1").arg(text));
                const QChar d = text.at(i);
                if (d == u'"')
                    break;
                // Before any other character the backslash is kept: "a\b" stays a\b, while "a\$b"
                // gives a$b. An escaped line end disappears together with its backslash.
                if (d == u'\\' && i + 1 < length && IsDoubleQuoteEscape(text.at(i + 1))) {
                    if (text.at(++i) != u'\n')
                        word += text.at(i);
                } else {
                    word += d;
                }
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        arguments.append(word);
    return arguments;
}

QString PosixQuote(const QString &argument)
{
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), IsPosixSafe))
        return argument;
    QString quoted = argument;
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString PosixQuoteArgs(const QStringList &arguments)
{
    QStringList quoted;
    quoted.reserve(arguments.size());
    for (const QString &argument : arguments)
        quoted.append(PosixQuote(argument));
    return quoted.join(u' ');
}

QString DisplayArgs(const QStringList &arguments)
{
    QStringList shown;
    shown.reserve(arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A relative name is recognised only right after -i, so -i a.mkv is shown as -i "a.mkv".
        const bool fileName = argument.startsWith(u'/') || (i > 0 && arguments.at(i - 1) == u"-i");
        shown.append(DisplayArg(argument, fileName));
    }
    return shown.join(u' ');
}

QString DisplayCommandLine(const QString &exeFile, const QStringList &arguments)
{
    const QString exe = DisplayArg(exeFile, true);
    return arguments.isEmpty() ? exe : exe + u' ' + DisplayArgs(arguments);
}
