/*
 * Holds an INI text in memory as ordered sections and entries, with hash indexes for finding them
 * by name. The constructor loads the file; reads and writes then work on memory alone until
 * UpdateFile, called directly or by the destructor, turns the sections back into text and replaces
 * the file. Numbers and Booleans are kept as text: their methods convert and go through Value and
 * WriteString. Overloads without a section name use CurrentSection. Comment lines, empty lines and
 * lines before the first section header are not kept on loading, so a save does not write them
 * back.
 */
#include "base/meminifile.h"

#include "base/atomicfile.h"
#include "base/conversion.h"
#include "base/exceptions.h"
#include "base/files.h"

#include <QFileInfo>
#include <QHash>
#include <QList>

#include <optional>

namespace {

const QString DefaultSection = QStringLiteral("MAIN");

// Blanks are the control characters and the space only, so a value ending in, say, a no-break
// space survives a save and a reload.
QString TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

// One line of a section: a key with its value, or a bare line kept as its text (the key).
struct IniEntry
{
    QString key;
    QString value;
    bool hasValue = false;
};

// The index holds positions, not pointers, so it stays valid while entries grows. A key that
// occurs twice keeps both entries in the list, but a lookup finds the later one.
struct IniSection
{
    QString name;
    QList<IniEntry> entries;
    QHash<QString, qsizetype> lastEntryOfKey; // name key -> index of the key's last entry
};

} // namespace

// Reads an optional sign, then decimal digits or, after "$" or "0x", hexadecimal ones. The whole
// text must fit: a blank, a stray character or a sign without digits gives nothing. "-$10" gives
// -16.
std::optional<qint32> IniInteger(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.startsWith(u'-');
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Hexadecimal may fill all 32 bits, so "$FFFFFFFF" gives -1. Decimal must fit the signed
    // range: "-2147483648" is taken, "2147483648" is not.
    const quint64 limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    quint64 magnitude = 0;
    for (const QChar ch : text) {
        const int digit = HexDigitValue(ch);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Testing after each digit keeps magnitude within 32 bits before the next multiplication,
        // so a long run of digits cannot overflow the 64-bit value.
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto bits = quint32(magnitude);
    // Negating as unsigned avoids signed overflow for the lowest value, whose magnitude 0x80000000
    // has no positive qint32.
    return qint32(negative ? 0u - bits : bits);
}

// Sections and entries in order, with an index of section names and, per section, of keys; both
// indexes hold the comparison form of a name (case-folded unless case-sensitive).
class TVypMemIniFile::Engine
{
public:
    explicit Engine(TTextEncoding encoding) : m_encoding(encoding) {}

    [[nodiscard]] TTextEncoding encoding() const { return m_encoding; }
    void setEncoding(TTextEncoding encoding) { m_encoding = encoding; }
    [[nodiscard]] bool caseSensitive() const { return m_caseSensitive; }

    void setCaseSensitive(bool value)
    {
        // The flag must change first, because rebuildIndexes forms its keys through nameKey, which
        // reads it. Without the rebuild, names stored in the old form could no longer be found.
        m_caseSensitive = value;
        rebuildIndexes();
    }

    void load(const QStringList &lines)
    {
        m_sections.clear();
        m_sectionOfName.clear();
        // No section is open yet; entry lines are skipped until a header sets this index.
        qsizetype current = -1;
        for (const QString &rawLine : lines) {
            const QString line = TrimBlanks(rawLine);
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            // A header whose name is already known reopens that section, so the entries of both
            // blocks end up in one list. "[]" opens a section with an empty name.
            if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2)
                current = sectionIndexFor(TrimBlanks(QStringView(line).mid(1, line.size() - 2)));
            else if (current >= 0)
                appendEntry(m_sections[current], parseEntry(line));
        }
    }

    // An entry is written without blanks around "=", and an empty line closes each section: "a =
    // 1" under [MAIN] becomes "[MAIN]", "a=1" and an empty line.
    [[nodiscard]] QString text() const
    {
        static const QString lineEnd = QStringLiteral("\r\n");
        QString result;
        for (const IniSection &section : m_sections) {
            result += QLatin1Char('[') + section.name + QLatin1Char(']') + lineEnd;
            for (const IniEntry &entry : section.entries) {
                result += entry.key;
                if (entry.hasValue)
                    result += QLatin1Char('=') + entry.value;
                result += lineEnd;
            }
            result += lineEnd;
        }
        return result;
    }

    [[nodiscard]] const QList<IniSection> &sections() const { return m_sections; }

    // The pointer leads into m_sections and must not be kept across a load or a write, which may
    // move or remove the section. The same holds for findEntry.
    [[nodiscard]] const IniSection *findSection(const QString &name) const
    {
        const qsizetype index = m_sectionOfName.value(nameKey(name), -1);
        return index >= 0 ? &m_sections.at(index) : nullptr;
    }

    [[nodiscard]] const IniEntry *findEntry(const QString &sectionName, const QString &key) const
    {
        const IniSection *section = findSection(sectionName);
        if (!section)
            return nullptr;
        const qsizetype index = section->lastEntryOfKey.value(nameKey(key), -1);
        return index >= 0 ? &section->entries.at(index) : nullptr;
    }

    // Creates the section and the entry when they are missing. An existing key keeps its place and
    // spelling and gets the new value; of duplicate keys the last one changes, the one that
    // findEntry reads. A bare line of that name becomes a key with a value.
    void write(const QString &sectionName, const QString &key, const QString &value)
    {
        IniSection &section = m_sections[sectionIndexFor(sectionName)];
        const qsizetype index = section.lastEntryOfKey.value(nameKey(key), -1);
        if (index < 0) {
            appendEntry(section, IniEntry{key, value, true});
            return;
        }
        IniEntry &entry = section.entries[index];
        entry.value = value;
        entry.hasValue = true;
    }

private:
    [[nodiscard]] QString nameKey(const QString &name) const
    {
        return m_caseSensitive ? name : name.toCaseFolded();
    }

    static IniEntry parseEntry(const QString &line)
    {
        // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return IniEntry{line, QString(), false};
        const QStringView view(line);
        return IniEntry{TrimBlanks(view.left(equals)), TrimBlanks(view.mid(equals + 1)), true};
    }

    void appendEntry(IniSection &section, IniEntry entry)
    {
        // The size before the append is the new entry's position, so this must come first.
        // Inserting replaces the position of an earlier entry with the same key.
        section.lastEntryOfKey.insert(nameKey(entry.key), section.entries.size());
        section.entries.append(std::move(entry));
    }

    // The index of the section, appended when it does not exist yet.
    qsizetype sectionIndexFor(const QString &name)
    {
        // The comparison form is used for the search alone; the section keeps the spelling under
        // which it was first added.
        const QString key = nameKey(name);
        const auto found = m_sectionOfName.constFind(key);
        if (found != m_sectionOfName.cend())
            return found.value();
        m_sections.append(IniSection{name, {}, {}});
        m_sectionOfName.insert(key, m_sections.size() - 1);
        return m_sections.size() - 1;
    }

    // After a change of case sensitivity: names that now compare equal find the first section and,
    // within a section, the last entry.
    void rebuildIndexes()
    {
        m_sectionOfName.clear();
        for (qsizetype s = 0; s < m_sections.size(); ++s) {
            IniSection &section = m_sections[s];
            const QString key = nameKey(section.name);
            // A later section whose name now compares equal is hidden from lookups but stays in
            // the list, so it is still saved and listed. Entries are not moved between sections.
            if (!m_sectionOfName.contains(key))
                m_sectionOfName.insert(key, s);
            section.lastEntryOfKey.clear();
            for (qsizetype e = 0; e < section.entries.size(); ++e)
                section.lastEntryOfKey.insert(nameKey(section.entries.at(e).key), e);
        }
    }

    TTextEncoding m_encoding;
    // Loading in the constructor runs with this default, so [A] and [a] in the file are merged
    // there and setting the flag later does not split them.
    bool m_caseSensitive = false;
    QList<IniSection> m_sections;
    QHash<QString, qsizetype> m_sectionOfName;
};

TVypMemIniFile::TVypMemIniFile(const QString &fileName, TTextEncoding encoding, bool updateOnExit)
    : m_ini(std::make_unique<Engine>(encoding)), m_updateOnExit(updateOnExit), m_fileName(fileName)
{
    // A missing file is no error: the object starts empty and keeps the encoding it was given.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    // A file longer than MaxFileBytes raises EFOpenError. The destructor does not run for an
    // object whose constructor threw, so that file is not overwritten by an empty text.
    const QByteArray bytes = ReadRegularFile(fileName, MaxFileBytes);
    // Without a given encoding, the one that the file's byte-order mark names is kept for writing.
    if (encoding == TTextEncoding::Detect)
        m_ini->setEncoding(EncodingOfMark(bytes));
    m_ini->load(SplitTextLines(DecodeText(bytes, encoding)));
}

TVypMemIniFile::~TVypMemIniFile()
{
    if (!m_updateOnExit)
        return;
    // An exception leaving a destructor would end the program, so a failed write is reported to
    // the handler when one is set.
    try {
        UpdateFile();
    } catch (const std::exception &e) {
        if (m_onExitWriteError)
            m_onExitWriteError(QString::fromUtf8(e.what()));
    }
}

QString TVypMemIniFile::CurrentSection() const
{
    // A name of blanks alone counts as not set.
    return TrimBlanks(m_currentSection).isEmpty() ? DefaultSection : m_currentSection;
}

bool TVypMemIniFile::CaseSensitive() const
{
    return m_ini->caseSensitive();
}

void TVypMemIniFile::SetCaseSensitive(bool value)
{
    if (value != m_ini->caseSensitive())
        m_ini->setCaseSensitive(value);
}

TTextEncoding TVypMemIniFile::Encoding() const
{
    return m_ini->encoding();
}

void TVypMemIniFile::SetEncoding(TTextEncoding value)
{
    m_ini->setEncoding(value);
}

void TVypMemIniFile::UpdateFile() const
{
    WriteFileAtomically(m_fileName, EncodeText(m_ini->text(), m_ini->encoding()));
}

// Replaces the whole content; encoding and case sensitivity stay as they are.
void TVypMemIniFile::SetStrings(const QStringList &list)
{
    m_ini->load(list);
}

bool TVypMemIniFile::SectionExists(const QString &section) const
{
    return m_ini->findSection(section) != nullptr;
}

void TVypMemIniFile::ReadSections(QStringList &strings) const
{
    strings.clear();
    strings.reserve(m_ini->sections().size());
    for (const IniSection &section : m_ini->sections())
        strings.append(section.name);
}

// Bare lines are listed as keys too, and a duplicate key appears once for each entry. An unknown
// section leaves the list empty.
void TVypMemIniFile::ReadSection(const QString &section, QStringList &strings) const
{
    strings.clear();
    const IniSection *found = m_ini->findSection(section);
    if (!found)
        return;
    strings.reserve(found->entries.size());
    for (const IniEntry &entry : found->entries)
        strings.append(entry.key);
}

void TVypMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    m_ini->write(section, ident, value);
}

std::optional<QString> TVypMemIniFile::Value(const QString &section, const QString &ident) const
{
    const IniEntry *entry = m_ini->findEntry(section, ident);
    // A bare line counts as having no value, so readers fall back to their default, whereas "key="
    // gives an empty string.
    return entry && entry->hasValue ? std::optional<QString>(entry->value) : std::nullopt;
}

QString TVypMemIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    return Value(section, ident).value_or(defaultValue);
}

void TVypMemIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TVypMemIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    // Any integer other than 0 is true. A word such as "true" is no integer and gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TVypMemIniFile::WriteInteger(const QString &section, const QString &ident, qint32 value)
{
    WriteString(section, ident, QString::number(value));
}

qint32 TVypMemIniFile::ReadInteger(const QString &section, const QString &ident, qint32 defaultValue) const
{
    const std::optional<QString> value = Value(section, ident);
    // The default serves both a missing value and one that is no integer, such as "12abc".
    return value ? IniInteger(*value).value_or(defaultValue) : defaultValue;
}

void TVypMemIniFile::WriteString(const QString &ident, const QString &value)
{
    // The current section is looked up at each call, so a change of it applies from the next call
    // on.
    WriteString(CurrentSection(), ident, value);
}

QString TVypMemIniFile::ReadString(const QString &ident, const QString &defaultValue) const
{
    return ReadString(CurrentSection(), ident, defaultValue);
}

void TVypMemIniFile::WriteInteger(const QString &ident, qint32 value)
{
    WriteInteger(CurrentSection(), ident, value);
}

qint32 TVypMemIniFile::ReadInteger(const QString &ident, qint32 defaultValue) const
{
    return ReadInteger(CurrentSection(), ident, defaultValue);
}
