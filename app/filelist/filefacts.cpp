#include "app/filelist/filefacts.h"

#include "components/gridmodel.h"
#include "core/ffmpegbanner.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

// The general facts, between the record and its compact copy (the same names on both sides).
template <typename From, typename To>
void copyGeneral(const From &from, To &to)
{
    to.FileName = from.FileName;
    to.FileSize = from.FileSize;
    to.Seconds = from.Seconds;
    to.Duration = from.Duration;
    to.DurationStr = from.DurationStr;
    to.Start = from.Start;
    to.Format = from.Format;
    to.FormatInfo = from.FormatInfo;
    to.OverallBitrate = from.OverallBitrate;
    to.NumberOfAudioStreams = from.NumberOfAudioStreams;
    to.NumberOfVideoStreams = from.NumberOfVideoStreams;
    to.NumberOfDataStreams = from.NumberOfDataStreams;
    to.EncodedApplication = from.EncodedApplication;
    to.MenuExists = from.MenuExists;
}

// The entries of a stream table that a read filled: the library fills the first `count`, the banner
// marks each of its own Exists (it may have seen more streams than the library counts), and its
// duration line sets the first video stream's bit rate even in a file without video.
template <typename Stream, size_t Size>
QList<Stream> usedEntries(const std::array<Stream, Size> &table, int count)
{
    qsizetype used = std::clamp<qsizetype>(count, 1, qsizetype(Size));
    for (qsizetype i = used; i < qsizetype(Size); ++i) {
        if (table[size_t(i)].Exists)
            used = i + 1;
    }
    return QList<Stream>(table.begin(), table.begin() + used);
}

template <typename Stream, size_t Size>
void restoreEntries(const QList<Stream> &entries, std::array<Stream, Size> &table)
{
    std::copy(entries.begin(), entries.end(), table.begin());
}

} // namespace

std::optional<TFileStamp> TFileStamp::of(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return std::nullopt;
    return TFileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

TKeptFacts::TKeptFacts(const TVideoFileInfo &info, const QString &ffmpegPath, TFileStamp stamp)
    : m_video(usedEntries(info.VideoStreams, info.NumberOfVideoStreams)),
      m_audio(usedEntries(info.AudioStreams, info.NumberOfAudioStreams)), m_ffmpegPath(ffmpegPath), m_stamp(stamp)
{
    copyGeneral(info, m_general);
    for (const TSTreamInfoStr &line : info.StreamsStr) {
        if (!line.StreamExists)
            break;
        m_streamLines.append(line.Str1);
    }
}

void TKeptFacts::copyTo(TVideoFileInfo &info) const
{
    static const TVideoFileInfo empty;
    info = empty;
    copyGeneral(m_general, info);
    restoreEntries(m_video, info.VideoStreams);
    restoreEntries(m_audio, info.AudioStreams);
    for (qsizetype i = 0; i < m_streamLines.size(); ++i)
        info.StreamsStr[size_t(i)] = TSTreamInfoStr{true, m_streamLines[i]};
}

bool TKeptFacts::fits(const QString &ffmpegPath, const std::optional<TFileStamp> &stamp) const
{
    return stamp && *stamp == m_stamp && ffmpegPath == m_ffmpegPath;
}

TFileFactsStore::TFileFactsStore(TGridModel &model) : QObject(&model)
{
    // An emptied list forgets its files; rows removed one by one leave facts that cost only memory
    // and are checked against the file before any use.
    const auto forgetWhenEmpty = [this, &model] {
        if (model.RowCount() == 0)
            m_facts.clear();
    };
    connect(&model, &QAbstractItemModel::rowsRemoved, this, forgetWhenEmpty);
    connect(&model, &QAbstractItemModel::modelReset, this, forgetWhenEmpty);
}

TFileFactsStore &TFileFactsStore::of(TGridModel &model)
{
    if (auto *store = model.findChild<TFileFactsStore *>(QString(), Qt::FindDirectChildrenOnly))
        return *store;
    return *new TFileFactsStore(model);
}

void TFileFactsStore::keep(const QString &fileName, const TVideoFileInfo &info, const TReadOfFile &read,
                           const QString &ffmpegPath)
{
    // Only a full read serves the later steps; a read of the library alone is made again by them.
    // A read without ffmpeg found nothing that ffmpeg, once there, would not change.
    if (read.Depth != TFactsDepth::Full || !read.Stamp || !QFileInfo(ffmpegPath).isFile())
        return;
    m_facts.insert(fileName, TKeptFacts(info, ffmpegPath, *read.Stamp));
}

void TFileFactsStore::readFull(const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info)
{
    const std::optional<TFileStamp> stamp = TFileStamp::of(fileName);
    const auto kept = m_facts.constFind(fileName);
    if (kept != m_facts.cend() && kept->fits(ffmpegPath, stamp)) {
        kept->copyTo(info);
        return;
    }
    // The records are large: off the stack.
    const auto facts = std::make_unique<TVideoFileInfo>();
    const QPointer<TFileFactsStore> self(this);
    ReadVideoFileInfoFFmpeg(fileName, ffmpegPath, *facts);
    // A file that changed during the read has another stamp now: the next step reads it again.
    if (self)
        keep(fileName, *facts, {TFactsDepth::Full, stamp}, ffmpegPath);
    info = *facts;
}

void ReadFullFacts(TFileFactsStore *store, const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info)
{
    if (store)
        store->readFull(fileName, ffmpegPath, info);
    else
        ReadVideoFileInfoFFmpeg(fileName, ffmpegPath, info);
}
