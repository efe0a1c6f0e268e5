#pragma once

#include "base/textencoding.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Told the message of a write that failed where it could not be raised.
using TIniWriteErrorEvent = std::function<void(const QString &message)>;

// An integer as an INI file stores it: an optional "+" or "-", then decimal digits, or "$" or "0x"
// (any case) and hex digits. Decimal text must lie in the 32-bit signed range; hex text may reach
// 0xFFFFFFFF and is taken as the 32-bit pattern (0xFF00000F gives -16777201), which a "-" then negates
// with wrap-around. None for anything else (blanks included).
[[nodiscard]] std::optional<qint32> IniInteger(QStringView text);

// An INI file held in memory: the one reader and writer of INI text in the program (settings,
// profiles, language choice, and the INI reports ffprobe prints).
//
// Sections keep the order in which they were first met or added, entries keep their order within
// a section. Names compare ignoring case unless CaseSensitive is set; a section met again continues
// the first one. A key that occurs twice stays twice: it reads as its last value, and a write
// changes that last line. A line without "=" inside a section is kept as an entry whose key is its
// whole text and which has no value; it reads as the caller's default until a write gives it one.
//
// Loading (from the file or SetStrings) trims every line, skips empty lines and lines starting with
// ";", ignores lines before the first section, and splits "key = value" at the first "=", trimming
// both sides. Only control characters and the space count as blanks when trimming. Line ends may be
// CR LF, CR or LF; a file without a byte-order mark is read as UTF-8.
//
// Without a given encoding (Detect), the byte-order mark of the loaded file (UTF-8 or UTF-16)
// becomes the encoding, so that writing keeps the file's mark and encoding.
class TVypMemIniFile
{
public:
    // The most that a file loaded here may hold: far beyond any INI file of the program, and a bound
    // on the memory and time a runaway file can take.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Loads the file at once when fileName names an existing regular file; a missing file (or an
    // empty name, or a name that is no regular file) gives an empty INI. Raises EFOpenError when the
    // file exists but cannot be read or holds more than MaxFileBytes.
    explicit TVypMemIniFile(const QString &fileName, TTextEncoding encoding = TTextEncoding::Detect,
                            bool updateOnExit = false);
    // Calls UpdateFile when UpdateOnExit is set. Never throws: a failed write goes to the
    // OnExitWriteError handler when one is set, and is otherwise lost; a writer that must stop on
    // a failure calls UpdateFile itself.
    ~TVypMemIniFile();

    TVypMemIniFile(const TVypMemIniFile &) = delete;
    TVypMemIniFile &operator=(const TVypMemIniFile &) = delete;

    [[nodiscard]] QString FileName() const { return m_fileName; }
    [[nodiscard]] bool UpdateOnExit() const { return m_updateOnExit; }
    void SetUpdateOnExit(bool value) { m_updateOnExit = value; }
    // Receives the message of the EFCreateError when the destructor's write fails; it must not throw.
    void SetOnExitWriteError(TIniWriteErrorEvent handler) { m_onExitWriteError = std::move(handler); }
    // "MAIN" when the stored name is empty or blank, otherwise the stored name untrimmed.
    [[nodiscard]] QString CurrentSection() const;
    void SetCurrentSection(const QString &value) { m_currentSection = value; }
    [[nodiscard]] bool CaseSensitive() const;
    void SetCaseSensitive(bool value);
    // The encoding UpdateFile writes in (Detect writes as Ansi: UTF-8 without a byte-order mark). Given
    // as Detect, it is the encoding of the loaded file's byte-order mark, when it has one.
    [[nodiscard]] TTextEncoding Encoding() const;
    void SetEncoding(TTextEncoding value);

    // Replaces the file with the whole content: per section "[name]", its entries and one empty
    // line, every line ending in CR LF, after the byte-order mark of the encoding. The file is
    // replaced atomically; raises EFCreateError on failure (the old file then stays whole).
    void UpdateFile() const;
    // Replaces the whole content with the INI text in list (one line per item).
    void SetStrings(const QStringList &list);

    [[nodiscard]] bool SectionExists(const QString &section) const;
    // Clears strings and fills it with the section names in order, as first met.
    void ReadSections(QStringList &strings) const;
    // Clears strings and fills it with the keys of the section in order (duplicates included).
    void ReadSection(const QString &section, QStringList &strings) const;

    void WriteString(const QString &section, const QString &ident, const QString &value);
    // The stored value; none for a missing key and for a line without "=".
    [[nodiscard]] std::optional<QString> Value(const QString &section, const QString &ident) const;
    // Value, or defaultValue where there is none.
    [[nodiscard]] QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // Writes "1" or "0".
    void WriteBool(const QString &section, const QString &ident, bool value);
    // The value read as an integer (default 1 or 0); any non-zero value is true.
    [[nodiscard]] bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;
    // Writes the decimal text.
    void WriteInteger(const QString &section, const QString &ident, qint32 value);
    // The value read by IniInteger; a missing key and a value that is no integer give the default.
    [[nodiscard]] qint32 ReadInteger(const QString &section, const QString &ident, qint32 defaultValue) const;

    // The same in CurrentSection.
    void WriteString(const QString &ident, const QString &value);
    [[nodiscard]] QString ReadString(const QString &ident, const QString &defaultValue) const;
    void WriteInteger(const QString &ident, qint32 value);
    [[nodiscard]] qint32 ReadInteger(const QString &ident, qint32 defaultValue) const;

private:
    class Engine;

    std::unique_ptr<Engine> m_ini;
    bool m_updateOnExit = false;
    TIniWriteErrorEvent m_onExitWriteError;
    QString m_currentSection;
    QString m_fileName;
};
