/*
 * Joins and splits "/" paths purely as text, without touching the disk, and uses Qt's own file
 * name conversion both to test native names and to show them.
 */
#include "base/paths.h"

#include <QFile>

QString JoinPath(const QString &dir, const QString &name)
{
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(PathDelim))
        return dir + name;
    return dir + PathDelim + name;
}

QString ExcludeTrailingPathDelimiter(const QString &dir)
{
    qsizetype end = dir.size();
    // Stopping at one character keeps the root: "//" becomes "/", and "a//" becomes "a".
    while (end > 1 && dir.at(end - 1) == PathDelim)
        --end;
    return dir.left(end);
}

QString ExtractFileDir(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(PathDelim);
    if (slash < 0)
        return QString();
    // The slash is kept for the trimming step, so that "/name" gives "/" and not an empty text.
    return ExcludeTrailingPathDelimiter(path.left(slash + 1));
}

QString ExtractFileName(const QString &path)
{
    return path.mid(path.lastIndexOf(PathDelim) + 1);
}

bool IsTextFileName(const QByteArray &nativeName)
{
    return QFile::encodeName(QFile::decodeName(nativeName)) == nativeName;
}

QString NativeNameForDisplay(const QByteArray &nativeName)
{
    QString text;
    for (qsizetype at = 0; at < nativeName.size();) {
        const auto lead = quint8(nativeName.at(at));
        // The length of the sequence the lead byte announces; a byte no sequence starts with is 0.
        const qsizetype length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        const QByteArray sequence = nativeName.mid(at, length);
        if (length > 0 && sequence.size() == length && IsTextFileName(sequence)) {
            text += QFile::decodeName(sequence);
            at += length;
        } else {
            // Only the lead byte is escaped, so decoding resumes at the very next byte: 0xE2 0x41
            // gives "\xE2A".
            text += QStringLiteral("\\x") + QString::number(lead, 16).rightJustified(2, u'0').toUpper();
            ++at;
        }
    }
    return text;
}
