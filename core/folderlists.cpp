/*
 * Converts folder lists between entries in memory and INI text. Loading appends to the caller's
 * list and does not look for repeats; RemoveListFileDuplicates is a separate step. Saving builds
 * the whole text before it touches the file, so a path that ValueLine refuses raises while the old
 * file is still intact. Callers can test a path beforehand with CanStoreInFolderList, the same
 * check that ValueLine uses.
 */
#include "core/folderlists.h"

#include "base/exceptions.h"
#include "base/meminifile.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/textencoding.h"
#include "base/textfiles.h"

#include <QSet>
#include <QStringList>

namespace {

const QString KeyActive = QStringLiteral("Active");
const QString KeyValue = QStringLiteral("Value");
const QString EncodingLine = QStringLiteral(";Encoding: UTF-8");
constexpr qsizetype MaxDeduplicatedItems = 1000;

QString ItemSectionName(qsizetype number)
{
    // Two is a minimum width, not a limit: 1 gives "Item_01" and 100 gives "Item_100".
    return QStringLiteral("Item_%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString StoredPath(const QString &path, bool trimDirs)
{
    return trimDirs ? TrimDirName(path) : path;
}

// The "Value" line of an entry. A line break would end the entry early and the rest would read
// back as other lines, perhaps other folders. Any other character may already stand in a stored
// path, so an escape would change what existing files mean: such a folder is refused instead.
QString ValueLine(const QString &path)
{
    if (!CanStoreInFolderList(path))
        throw EConvertError(FolderListLineBreakMessage(path));
    return KeyValue + u'=' + BoundStr(path, u'[', u']');
}

QString DuplicateKey(const QString &path, bool ignoreCase)
{
    // The key serves only for comparing; the stored path keeps its form. "/a" and " /a/ " both
    // give "/a/".
    QString key = path.trimmed();
    if (!key.endsWith(PathDelim))
        key += PathDelim;
    return ignoreCase ? key.toUpper() : key;
}

} // namespace

void LoadListFile(const QString &fileName, QList<TListFileRec> &items, bool trimDirs)
{
    const TVypMemIniFile ini(fileName, TTextEncoding::Utf8);
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &section : sections) {
        if (section.trimmed().isEmpty())
            continue;
        // The brackets must go first: in "[/a/]" the last character is "]", so the trailing "/"
        // can be trimmed only once they are off.
        const QString value = StoredPath(UnboundStr(ini.ReadString(section, KeyValue, QString()),
                                                    QStringLiteral("["), QStringLiteral("]")),
                                         trimDirs);
        if (value.isEmpty())
            continue;
        AddListFileRec(ini.ReadBool(section, KeyActive, true), value, items);
    }
}

bool SaveListFile(const QString &fileName, const QList<TListFileRec> &items, bool addEncodingLine, bool trimDirs,
                  const QString &comment)
{
    QString text;
    const auto addLine = [&text](const QString &line) { text += line + QStringLiteral("\r\n"); };
    if (addEncodingLine)
        addLine(EncodingLine);
    if (!comment.isEmpty()) {
        // A comment line without ";" would be read back as part of the list.
        for (const QString &line : SplitTextLines(comment))
            addLine(line.startsWith(u';') ? line : u';' + line);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TListFileRec &item = items.at(i);
        addLine(u'[' + ItemSectionName(i + 1) + u']');
        addLine(KeyActive + (item.Active ? QStringLiteral("=1") : QStringLiteral("=0")));
        addLine(ValueLine(StoredPath(item.ItemValue, trimDirs)));
        addLine(QString());
    }
    // Reached only when every entry could be turned into text; a refused path has left the
    // function by now.
    return SaveStringToFile(fileName, text, TTextEncoding::Utf8);
}

bool CanStoreInFolderList(const QString &path)
{
    return !path.contains(u'\n') && !path.contains(u'\r');
}

QString FolderListLineBreakMessage(const QString &path)
{
    return QStringLiteral("The folder \"%1\" cannot be kept in a folder list: its name holds a line break.").arg(path);
}

void RemoveListFileDuplicates(QList<TListFileRec> &items, bool ignoreCase)
{
    if (items.isEmpty() || items.size() > MaxDeduplicatedItems)
        return;
    QSet<QString> seen;
    QList<TListFileRec> kept;
    // Walking from the end makes the last of equal folders the one that is met first and kept;
    // prepending restores the order. "/a", "/b", "/a/" keeps "/a/", then "/b", and drops the first
    // "/a", which leaves "/b", "/a/".
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const TListFileRec &item = items.at(i);
        const QString key = DuplicateKey(item.ItemValue, ignoreCase);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.prepend(item);
    }
    items = kept;
}

qsizetype AddListFileRec(bool active, const QString &value, QList<TListFileRec> &items)
{
    items.append(TListFileRec{active, value});
    return items.size() - 1;
}

void ClearListFileRecs(QList<TListFileRec> &items)
{
    items.clear();
}
