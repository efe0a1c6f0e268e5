#include "base/textfiles.h"

#include "base/atomicfile.h"
#include "base/files.h"

#include <exception>

namespace {

// Whether fileName is a regular file that holds exactly bytes.
bool holdsBytes(const QString &fileName, const QByteArray &bytes)
{
    bool cut = false;
    try {
        return ReadRegularFile(fileName, bytes.size(), &cut) == bytes && !cut;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

bool SaveStringToFile(const QString &fileName, const QString &text, TTextEncoding encoding)
{
    QString content;
    for (const QString &line : SplitTextLines(text))
        content += line + QStringLiteral("\r\n");
    const QByteArray bytes = EncodeText(content, encoding);
    // A file that holds the text already stays as it is: saved at every close, a list that did not
    // change costs no write and no wait for the disk.
    if (holdsBytes(fileName, bytes))
        return true;
    try {
        WriteFileAtomically(fileName, bytes);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList LoadTextFileLines(const QString &fileName, TTextEncoding encoding, qint64 maxBytes)
{
    return SplitTextLines(DecodeText(ReadRegularFile(fileName, maxBytes), encoding));
}

void SplitStrToList(const QString &s, QStringList *list, const QString &delimiter)
{
    if (!list)
        return;
    qsizetype start = 0;
    if (!delimiter.isEmpty()) {
        for (qsizetype end = s.indexOf(delimiter); end >= 0; end = s.indexOf(delimiter, start)) {
            list->append(s.mid(start, end - start).trimmed());
            start = end + delimiter.size();
        }
    }
    const QString rest = s.mid(start).trimmed();
    if (!rest.isEmpty())
        list->append(rest);
}
