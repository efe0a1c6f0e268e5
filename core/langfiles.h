#pragma once

#include <QString>

#include <deque>
#include <memory>

// One language file that can be offered to the user.
struct TLangIniListItem
{
    QString FileName; // full path
    QString LangName_InEnglish;
    QString LangName_Native;
    QString DisplayName;
};

// The language files of a folder with the names needed to offer them.
class TLangIniList
{
public:
    // The INI section and key whose value marks a file as a language file and becomes its
    // display name (the program uses "INFO" and "LangName_InEnglish").
    QString SectionWithDisplayName;
    QString DisplayNameID;

    // A new, empty item at the end; the reference stays valid while the list lives.
    TLangIniListItem &Add();
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    // Raises std::out_of_range for an index outside 0..Count()-1.
    [[nodiscard]] const TLangIniListItem &GetItem(int index) const;

    // Adds the files of dir (not its sub-folders) whose names match "*." + ext (a leading "." of
    // ext is dropped; no case distinction), in the folder's name order. A file is added only when
    // DisplayNameID in SectionWithDisplayName has a value. Of each file only the first
    // ListedBytes are read, where that section leads it; files that cannot be read (no regular
    // file, no permission) and files that name no language there are passed over, and standard
    // error says so. A missing folder adds nothing.
    void AddIniFilesFromDir(const QString &dir, const QString &ext);

    // How much of a file AddIniFilesFromDir reads: the list needs its names only, and the start
    // of the program does not wait for a large file it may never use.
    static constexpr qint64 ListedBytes = 64 * 1024;

    // The first item whose LangName_Native, trimmed and upper-cased, equals nativeName treated the
    // same way; nullptr when none.
    [[nodiscard]] const TLangIniListItem *GetItemByNativeName(const QString &nativeName) const;
    // The first item whose file name without folder, trimmed and upper-cased, equals
    // shortFileName treated the same way; nullptr when none.
    [[nodiscard]] const TLangIniListItem *GetItemByShortFileName(const QString &shortFileName) const;

private:
    std::deque<TLangIniListItem> m_items;
};

// The language files of the program's language folder, built by the main window at start-up.
extern std::unique_ptr<TLangIniList> LangIniList;
