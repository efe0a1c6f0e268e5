#pragma once

#include "base/files.h"
#include "base/texttable.h"
#include "core/types.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class TGridModel;

// The media facts a file's rows keep from their analysis, so that the steps after the add (the
// conversion run, the script export, the previews and the command-line window) do not start
// "ffmpeg -i" again for a file that has not changed since.

// How deep an add read a file: nothing, the MediaInfo library alone, or the ffmpeg banner completed
// by the library (ReadVideoFileInfoFFmpeg, the depth every later step needs).
enum class TFactsDepth { None, Library, Full };

// What an add read of a file: how deep, and the file's stamp before the read.
struct TReadOfFile
{
    TFactsDepth Depth = TFactsDepth::None;
    std::optional<TFileStamp> Stamp;
};

// The kept facts of the files of one file list, by full file name; a child of the list's model,
// emptied when the list is. Rows of one file (a file row and its chapter rows) share its facts.
// A list of thousands of files keeps thousands of full reads, each packed compact (see the source):
// without the file name (the key), the chapters (a full read has none) and the library's text report
// (no later step reads it); the texts that describe a kind of file (codecs, formats, profiles) once
// for the whole list.
class TFileFactsStore : public QObject
{
    Q_OBJECT
public:
    // The store of the model, made on first use.
    [[nodiscard]] static TFileFactsStore &of(TGridModel &model);

    // Keeps what an add read of fileName, when it is a full read with ffmpegPath.
    void keep(const QString &fileName, const TVideoFileInfo &info, const TReadOfFile &read,
              const QString &ffmpegPath);
    // Fills info as ReadVideoFileInfoFFmpeg(fileName, ffmpegPath) does: from the kept facts while
    // the file is unchanged, else by reading it (and keeping what was read). The read processes
    // events: info is written only after it.
    void readFull(const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info);

private:
    explicit TFileFactsStore(TGridModel &model);

    // By file name: the file's stamp, the ffmpeg that read it and the facts, packed.
    QHash<QString, QByteArray> m_facts;
    TTextTable m_texts;
};

// ReadVideoFileInfoFFmpeg through store when there is one.
void ReadFullFacts(TFileFactsStore *store, const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info);
