/*
 * Builds the list of language files offered to the user and finds items in it by name.
 * AddIniFilesFromDir reads the start of each matching file, cuts it back to whole lines, parses
 * these as INI text and adds an item only when a display name is found. SectionWithDisplayName and
 * DisplayNameID must therefore be set before that call. Both lookups go through one search that
 * ignores case and outer spaces.
 */
#include "core/langfiles.h"

#include "core/appstrings.h"

#include "base/exceptions.h"
#include "base/files.h"
#include "base/filesearch.h"
#include "base/meminifile.h"
#include "base/paths.h"
#include "base/textencoding.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

std::unique_ptr<TLangIniList> LangIniList;

namespace {

QString NameKey(const QString &name)
{
    return name.trimmed().toUpper();
}

// Walks the items in the order they were added, so the first of several equal names wins. The
// callable picks the text to compare. The result points into items, so it must not outlive that
// deque.
template <class Name>
const TLangIniListItem *FindItem(const std::deque<TLangIniListItem> &items, const QString &wanted, Name name)
{
    const QString key = NameKey(wanted);
    for (const TLangIniListItem &item : items) {
        if (NameKey(name(item)) == key)
            return &item;
    }
    return nullptr;
}

// The lines of the start of a file, decoded by its byte-order mark; when the file went on (cut),
// without the line the start ends in.
QStringList WholeLines(const QByteArray &start, bool cut)
{
    QString text = DecodeText(start, TTextEncoding::Detect);
    // Keeps everything up to and including the last line break, so a value or character split by
    // the cut is never taken for a whole one. Without any line break lastIndexOf gives -1, and
    // truncate(0) leaves nothing.
    if (cut)
        text.truncate(std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r')) + 1);
    return SplitTextLines(text);
}

void reportPassedOver(const QString &file, const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Language file passed over: ") + file + QStringLiteral(": ") + why));
}

} // namespace

TLangIniListItem &TLangIniList::Add()
{
    // A deque keeps references to its elements valid while it grows at the end; a vector would
    // not.
    return m_items.emplace_back();
}

const TLangIniListItem &TLangIniList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("language list index out of range");
    return m_items[std::size_t(index)];
}

void TLangIniList::AddIniFilesFromDir(const QString &dir, const QString &ext)
{
    if (!QFileInfo(dir).isDir())
        return;
    const QString mask = QStringLiteral("*.") + (ext.startsWith(u'.') ? ext.mid(1) : ext);
    QStringList files;
    FindFiles(mask, dir, files, 0, true, true);
    for (const QString &file : files) {
        TVypMemIniFile ini{QString()};
        bool cut = false;
        try {
            const QByteArray start = ReadRegularFile(file, ListedBytes, &cut);
            ini.SetStrings(WholeLines(start, cut));
        } catch (const EFOpenError &error) {
            reportPassedOver(file, QString::fromUtf8(error.what()));
            continue;
        }
        const QString displayName = ini.ReadString(SectionWithDisplayName, DisplayNameID, QString());
        if (displayName.isEmpty()) {
            // A file read whole without a display name is skipped silently. After a cut the name
            // may lie beyond the bytes read, so that case is reported.
            if (cut)
                reportPassedOver(file, QStringLiteral("no %1 in [%2] within its first %3 bytes")
                                           .arg(DisplayNameID, SectionWithDisplayName)
                                           .arg(ListedBytes));
            continue;
        }
        // Added only once the display name is known, so a skipped file leaves no empty item.
        TLangIniListItem &item = Add();
        item.FileName = file;
        item.DisplayName = displayName;
        item.LangName_InEnglish = ini.ReadString(SectionWithDisplayName, LangNameInEnglishKey, QString());
        item.LangName_Native = ini.ReadString(SectionWithDisplayName, LangNameNativeKey, QString());
    }
}

const TLangIniListItem *TLangIniList::GetItemByNativeName(const QString &nativeName) const
{
    return FindItem(m_items, nativeName, [](const TLangIniListItem &item) { return item.LangName_Native; });
}

const TLangIniListItem *TLangIniList::GetItemByShortFileName(const QString &shortFileName) const
{
    return FindItem(m_items, shortFileName,
                    [](const TLangIniListItem &item) { return ExtractFileName(item.FileName); });
}
