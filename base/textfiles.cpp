#include "textfiles.h"

#include "atomicfile.h"

#include <exception>

bool SaveStringToFile(const QString &fileName, const QString &text, TTextEncoding encoding)
{
    QString content;
    for (const QString &line : SplitTextLines(text))
        content += line + QStringLiteral("\r\n");
    try {
        WriteFileAtomically(fileName, EncodeText(content, encoding));
        return true;
    } catch (const std::exception &) {
        return false;
    }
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
