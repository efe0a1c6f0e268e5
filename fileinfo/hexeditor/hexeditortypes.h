#pragma once

#include "base/exceptions.h"

#include <QFlags>
#include <QString>

#include <array>
#include <functional>

// The types the hex editor's units share: its exception, its enumerations, the offset-format
// record, the bookmarks and the handler types of its events.

// Every error of the hex editor, with the text shown to the user. Two errors use other classes:
// "Not allowed in owner data mode!" is an EBaseException and "Cannot save readonly file %s." an
// EFOpenError.
class EVyHexEditor : public EBaseException
{
public:
    using EBaseException::EBaseException;
};

// How data bytes become shown characters.
enum TVyHTranslationKind : quint8 { tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom };
// The shape of the caret.
enum TVyHCaretKind : quint8 { ckFull, ckLeft, ckBottom, ckAuto };
// What a progress report is about.
enum TVyHProgressKind : quint8 { pkLoad, pkSave, pkFind };

// The kinds of undo steps (0 to 10), then the flags an undo record carries.
enum TVyHUndoFlag : quint8 {
    ufKindBytesChanged,
    ufKindByteRemoved,
    ufKindInsertBuffer,
    ufKindReplace,
    ufKindAppendBuffer,
    ufKindNibbleInsert,
    ufKindNibbleDelete,
    ufKindConvert,
    ufKindSelection,
    ufKindCombined,
    ufKindAllData,
    ufFlagByte1Changed,
    ufFlagByte2Changed,
    ufFlagModified,
    ufFlag2ndByteCol,
    ufFlagInCharField,
    ufFlagHasSelection,
    ufFlagInsertMode,
    ufFlagIsUnicode,
    ufFlagIsUnicodeBigEndian,
    ufFlagHasDescription
};

// What an offset format computes: the width from the largest offset, units of a row, of a
// column group, or of the used ruler unit.
enum TVyHOffsetFormatFlag : quint8 {
    offCalcWidth = 0x1,
    offCalcRow = 0x2,
    offCalcColumn = 0x4,
    offBytesPerUnit = 0x8
};
Q_DECLARE_FLAGS(TVyHOffsetFormatFlags, TVyHOffsetFormatFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVyHOffsetFormatFlags)

// A parsed offset format (offsetformat.h). An empty Format shows no offsets.
struct TVyHOffsetFormat
{
    QString Format;
    QString Prefix;
    QString Suffix;
    int MinWidth = 0;
    TVyHOffsetFormatFlags Flags;
    quint8 Radix = 16;
    // Bytes per shown unit; an int, since a row of 256 bytes can be the unit.
    int _BytesPerUnit = 1;
};

// One bookmark: a data position (-1 = not set) and whether it points into the text field.
struct TVyHBookmark
{
    qint64 mPosition = -1;
    bool mInCharField = false;

    friend constexpr bool operator==(const TVyHBookmark &, const TVyHBookmark &) = default;
};

inline constexpr int kBookmarkCount = 10;
using TVyHBookmarks = std::array<TVyHBookmark, kBookmarkCount>;

// Event handlers; the sender is the editor. Parameters the handler may change are references.
using TVyHGetOffsetTextEvent = std::function<void(void *sender, qint64 number, QString &offsetText)>;
using TVyHGetData = std::function<void(void *sender, qint64 offset, quint8 &data)>;
using TVyHProgressEvent = std::function<void(void *sender, TVyHProgressKind progressType, const QString &name,
                                             quint8 percent, bool &cancel)>;
