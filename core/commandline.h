#pragma once

#include <QString>
#include <QStringList>

// Command lines as argument lists: the splitter for parameter text a user types, and the two text
// forms rendered from a list (shown to the user, and quoted for POSIX shell scripts).

// Splits text into arguments by POSIX shell word rules without any expansion: blanks, tabs, CR and LF
// separate words; '...' keeps everything literally; "..." keeps everything except that a backslash
// escapes $ ` " \ and removes a following newline; outside quotes a backslash makes the next character
// literal (backslash-newline is removed; a trailing backslash stays). "", '' give an empty argument.
// $, `, ~, *, ?, [, #, ;, &, |, <, >, ( and ) are ordinary characters: no variables, commands,
// globs, comments or operators. Raises EConvertError for a quote that is not closed.
[[nodiscard]] QStringList SplitParams(const QString &text);

// One argument for a POSIX shell: bare when it holds only ASCII letters, digits and _@%+=:,./-,
// otherwise in single quotes (a single quote becomes '\''); an empty argument is ''.
[[nodiscard]] QString PosixQuote(const QString &argument);
// The arguments quoted by PosixQuote and joined with blanks; SplitParams gives the list back.
[[nodiscard]] QString PosixQuoteArgs(const QStringList &arguments);

// The arguments as the user sees them, joined with blanks. An argument is shown in double quotes
// (with " and \ escaped by a backslash) when it is empty, holds a blank, tab, line break, quote or
// backslash, or names a file: an absolute path or the argument after "-i". SplitParams gives the list back.
[[nodiscard]] QString DisplayArgs(const QStringList &arguments);
// The executable (shown like a file name argument) followed by a blank and DisplayArgs when there are
// arguments.
[[nodiscard]] QString DisplayCommandLine(const QString &exeFile, const QStringList &arguments);
