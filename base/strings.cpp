/*
 * Edits and searches on QString values that leave the caller's text unchanged: a result is an
 * edited copy, the argument itself or a position. Many routines rest on a more general one:
 * removal is replacement by an empty text, unquoting is UnboundStr with the same mark on both
 * sides, and TrimDirName drops one trailing character.
 */
#include "base/strings.h"

#include "base/paths.h"

#include <QLocale>
#include <QRandomGenerator>

namespace {

Qt::CaseSensitivity Sensitivity(bool ignoreCase)
{
    return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

QString RemovePrefix(const QString &s, const QString &prefix)
{
    return s.startsWith(prefix) ? s.mid(prefix.size()) : s;
}

QString RandomHexStr(int byteCount, const QString &separator, bool lowerCase)
{
    QStringList pairs;
    // Width 2 with "0" as fill keeps a small value at two digits: 10 becomes "0A". A count of zero
    // or less gives an empty text.
    for (int i = 0; i < byteCount; ++i)
        pairs.append(QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(255), 2, 16, QLatin1Char('0')).toUpper());
    const QString text = pairs.join(separator);
    return lowerCase ? text.toLower() : text;
}

QString BoundStr(const QString &s, QChar leftChar, QChar rightChar)
{
    return leftChar + s + rightChar;
}

QString UnboundStr(const QString &s, const QString &leftText, const QString &rightText)
{
    QString text = s;
    if (!leftText.isEmpty() && text.startsWith(leftText))
        text.remove(0, leftText.size());
    // Tested on what the left removal has left, so a single character is not taken twice:
    // unquoting a lone quote mark gives an empty text.
    if (!rightText.isEmpty() && text.endsWith(rightText))
        text.chop(rightText.size());
    return text;
}

QString TrimUp(const QString &s)
{
    QString text = s;
    for (QChar &ch : text) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
    }
    return text.trimmed();
}

QString TrimLow(const QString &s)
{
    return QLocale().toLower(s).trimmed();
}

QString RemoveAll(const QString &s, const QString &toRemove, bool ignoreCase)
{
    return ReplaceAll(s, toRemove, QString(), ignoreCase);
}

QString RemoveStr(const QString &s, const QString &toRemove, bool ignoreCase)
{
    return RemoveAll(s, toRemove, ignoreCase);
}

QString ReplaceAll(const QString &s, const QString &oldText, const QString &newText, bool ignoreCase)
{
    // QString::replace would put newText between every two characters for an empty oldText.
    if (oldText.isEmpty())
        return s;
    return QString(s).replace(oldText, newText, Sensitivity(ignoreCase));
}

QString ReplaceFirst(const QString &s, const QString &oldText, const QString &newText, bool ignoreCase)
{
    // An empty oldText counts as not found; indexOf would report it at position 0, and newText
    // would then be inserted in front.
    const qsizetype position = oldText.isEmpty() ? -1 : s.indexOf(oldText, 0, Sensitivity(ignoreCase));
    return position < 0 ? s : QString(s).replace(position, oldText.size(), newText);
}

QString RemoveSpaces(const QString &s)
{
    return QString(s).remove(u' ');
}

QString StripSpaces(const QString &s)
{
    return RemoveSpaces(s);
}

qsizetype FirstNonDigitPos(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!CharIsDigit(s.at(i)))
            return i;
    }
    return -1;
}

bool CharIsDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

qsizetype CharCount(QChar ch, const QString &s)
{
    return s.count(ch);
}

qsizetype LastCharPos(const QString &s, QChar ch)
{
    return s.lastIndexOf(ch);
}

QString GetFileExt(const QString &fileName, bool noDot)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder: in "/x.d/name" the dot is at 2 and the
    // separator at 4. Without a separator the second search gives -1, which is below every dot
    // position, so ".profile" is an extension as a whole.
    if (dot < 0 || dot < fileName.lastIndexOf(PathDelim))
        return QString();
    return fileName.mid(noDot ? dot + 1 : dot);
}

QString RemoveTrailingChar(const QString &s, QChar ch)
{
    return s.endsWith(ch) ? s.chopped(1) : s;
}

QString UnquoteStr(const QString &s, bool doubleQuote)
{
    const QString quote = doubleQuote ? QStringLiteral("\"") : QStringLiteral("'");
    return UnboundStr(s, quote, quote);
}

QString PadLeft(const QString &s, int len, QChar padChar)
{
    return s.rightJustified(len, padChar);
}

QString ReplaceInvalidFileNameChars(const QString &s, const QString &replacement, bool quoteToApostrophe)
{
    QString text = s;
    if (quoteToApostrophe)
        text.replace(u'"', u'\'');
    // Each character gets its own pass over the whole text, so replacement must hold none of them,
    // or a later pass would change it again.
    for (const QChar ch : QStringLiteral("?*:/\\<>|"))
        text.replace(ch, replacement);
    return text;
}

QString TrimDirName(const QString &dir)
{
    // The size test spares the root. Only one separator goes: "a//" gives "a/".
    return dir.size() > 1 ? RemoveTrailingChar(dir, PathDelim) : dir;
}
