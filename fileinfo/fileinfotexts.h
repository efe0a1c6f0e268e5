#pragma once

#include "core/appstrings.h"
#include "core/types.h"

#include <QList>
#include <QString>

// The value texts of the file information window, made from the media facts once, so that the
// window and its text report show the same texts.

// The general values, as the window's labels show them.
struct TGeneralTexts
{
    QString FileSize;
    QString Duration;
    QString OverallBitrate;
    QString Format;
    QString EncodedApplication;
    QString NumberOfDataStreams;
    QString NumberOfVideoStreams;
    QString NumberOfAudioStreams;
};

// One video stream's values; an empty text where the fact is not known.
struct TVideoStreamTexts
{
    QString Codec;       // the codec alone
    QString CodecWithId; // with " (ID: ...)" when the codec ID is known
    QString Profile;
    QString Bitrate;
    QString Resolution;
    QString DisplayAspectRatio;
    QString FPS;
    QString ScanType;
    QString PixelFormat;
    QString BitsPerPixel;
    QString Frames;
    QString StreamSize;
    QString EncodedLibrary;
    QString StreamIndex;
};

struct TAudioStreamTexts
{
    QString Codec;
    QString CodecWithId;
    QString Profile;
    QString Bitrate;
    QString Channels;
    QString SamplingRate;
    QString BitsPerSample;
    QString Frames;
    QString VideoDelay;
    QString Language;
    QString StreamSize;
    QString EncodedLibrary;
    QString StreamIndex;
};

// One row of the stream list: a banner stream line cut at its second colon.
struct TStreamRowTexts
{
    QString Stream;
    QString Details;
    friend bool operator==(const TStreamRowTexts &, const TStreamRowTexts &) = default;
};

// Files up to this size get their CRC32 and MD5.
inline constexpr qint64 MaxChecksumFileSize = 209715200;
[[nodiscard]] constexpr bool ChecksumsShown(qint64 fileSize)
{
    return fileSize <= MaxChecksumFileSize;
}

// "<size in its unit> (1 234 567 bytes)".
[[nodiscard]] QString FileSizeText(qint64 size);
[[nodiscard]] TGeneralTexts GeneralTexts(const TVideoFileInfo &info, qint64 fileSize);
[[nodiscard]] TVideoStreamTexts VideoStreamTexts(const TVideoStreamInfo &stream, const TFileInfoModuleStrings &texts);
[[nodiscard]] TAudioStreamTexts AudioStreamTexts(const TAudioStreamInfo &stream);
// "interlaced" and "progressive" (trimmed, any case) in the language; other scan types as they are.
[[nodiscard]] QString ScanTypeText(const QString &scanType, const TFileInfoModuleStrings &texts);
// The text before the second colon and the text after it, both trimmed; a line with fewer than
// two colons is all details.
[[nodiscard]] TStreamRowTexts SplitStreamLine(const QString &line);
// The rows of every stream line the banner gave, in order.
[[nodiscard]] QList<TStreamRowTexts> StreamRows(const TVideoFileInfo &info);
