#pragma once

#include "core/mediainfolib.h"
#include "core/types.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The facts about a media file as the MediaInfo library reports them.

// Adds to and overrides the fields of info with what the library at libraryPath reports about
// fileName: the text report (MediaInfoFull_Text), the stream counts, the general facts and the
// first 10 video and 98 audio streams. Fields the library does not report keep their values.
// Does nothing when the library is missing or unusable, or the file is empty, missing or
// unreadable for the library. The library's global options are left at "Complete" "0" and
// "Output" text.
void ReadVideoFileInfoMI(const QString &fileName, const QString &libraryPath, TVideoFileInfo &info);

// What the library answered about one file: its text report and every value a fill asked for. The
// questions depend only on the answers, so a second fill of another record (the banner's facts) asks
// nothing new and needs no second reading of the file.
struct TMediaInfoAnswers
{
    bool Read = false; // false: the library could not read the file, and nothing was kept
    QString Text;
    QHash<QString, QString> Values;
};

// As ReadVideoFileInfoMI, keeping the library's answers in answers.
void ReadVideoFileInfoMI(const QString &fileName, const QString &libraryPath, TVideoFileInfo &info,
                         TMediaInfoAnswers &answers);
// Fills info as the reading that kept answers did; nothing when that reading read nothing.
void FillVideoFileInfoMI(const TMediaInfoAnswers &answers, TVideoFileInfo &info);

// The answers as bytes, to pass them from a reader in another process; and back. Nothing when the
// bytes hold no answers.
[[nodiscard]] QByteArray EncodeMediaInfoAnswers(const TMediaInfoAnswers &answers);
[[nodiscard]] std::optional<TMediaInfoAnswers> DecodeMediaInfoAnswers(const QByteArray &bytes);

// One answer of the library: the text of a parameter of a stream, empty when there is none.
using TMediaInfoGetter = std::function<QString(TMediaInfoStreamKind kind, int streamNumber, const QString &parameter)>;

// Everything ReadVideoFileInfoMI takes from the library but the text report, converted from the
// library's texts (C number format). An empty stream count means no stream of that kind when the
// library knows the file's format; for a file of unknown format the stream counts stay as they were.
// A text that does not convert, or does not fit its field, leaves the field as it was.
void FillVideoFileInfoMI(const TMediaInfoGetter &get, TVideoFileInfo &info);
