#include "app/filelist/filefacts.h"

#include "components/gridmodel.h"
#include "core/ffmpegbanner.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// What the parts of a stream line are joined with.
const QString PartSeparator = QStringLiteral(", ");

// Packs a record into few bytes: whole numbers in as many bytes as they need (7 bits a byte,
// the sign in the lowest bit), other numbers as they are, the texts that describe a kind of file as
// indexes of the list's table, the file's own texts (its duration and size texts) in UTF-8 after
// their length, and texts of parts that repeat (a stream line: "h264 (High)", "yuv420p", "25 fps")
// as the indexes of their parts.
class TPacker
{
public:
    TPacker(QByteArray &bytes, TTextTable &texts) : m_bytes(bytes), m_texts(texts) {}

    template <typename Whole>
        requires std::is_integral_v<Whole>
    void value(Whole number)
    {
        const auto wide = qint64(number);
        auto rest = (quint64(wide) << 1) ^ quint64(wide >> 63);
        do {
            const auto low = char(rest & 0x7F);
            rest >>= 7;
            m_bytes.append(rest != 0 ? char(low | 0x80) : low);
        } while (rest != 0);
    }
    void value(double number) { m_bytes.append(reinterpret_cast<const char *>(&number), sizeof number); }
    void value(const QString &text) { value(m_texts.indexOf(text)); }
    void own(const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        value(bytes.size());
        m_bytes.append(bytes);
    }
    void parts(const QString &text)
    {
        const QStringList parts = text.split(PartSeparator);
        value(parts.size());
        for (const QString &part : parts)
            value(part);
    }

private:
    QByteArray &m_bytes;
    TTextTable &m_texts;
};

// Unpacks what TPacker packed; past the end every value reads as 0 or empty.
class TUnpacker
{
public:
    TUnpacker(const QByteArray &bytes, const TTextTable &texts) : m_bytes(bytes), m_texts(texts) {}

    template <typename Whole>
        requires std::is_integral_v<Whole>
    void value(Whole &number)
    {
        quint64 packed = 0;
        for (int shift = 0; m_at < m_bytes.size() && shift < 64; shift += 7) {
            const auto byte = quint8(m_bytes[m_at++]);
            packed |= quint64(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        number = Whole(qint64(packed >> 1) ^ -qint64(packed & 1));
    }
    void value(double &number)
    {
        number = 0;
        if (m_at + qsizetype(sizeof number) <= m_bytes.size())
            std::memcpy(&number, m_bytes.constData() + m_at, sizeof number);
        m_at += qsizetype(sizeof number);
    }
    void value(QString &text)
    {
        quint32 index = 0;
        value(index);
        text = m_texts.at(index);
    }
    void own(QString &text)
    {
        qsizetype size = 0;
        value(size);
        size = std::clamp<qsizetype>(size, 0, std::max<qsizetype>(m_bytes.size() - m_at, 0));
        text = QString::fromUtf8(m_bytes.constData() + m_at, size);
        m_at += size;
    }
    void parts(QString &text)
    {
        qsizetype count = 0;
        value(count);
        QStringList parts;
        for (qsizetype i = 0; i < count && m_at < m_bytes.size(); ++i)
            value(parts.emplace_back());
        text = parts.join(PartSeparator);
    }

private:
    const QByteArray &m_bytes;
    const TTextTable &m_texts;
    qsizetype m_at = 0;
};

// What the packed facts begin with: whether they stand for a read of the file now.
template <typename Stamp, typename Index, typename Visitor>
void headerFields(Stamp &stamp, Index &ffmpegPath, Visitor &visit)
{
    visit.value(stamp.Size);
    visit.value(stamp.ModifiedMs);
    visit.value(ffmpegPath);
}

// Each field of the general facts, of a video stream and of an audio stream, in the order they are
// packed; the records are const when packing.
template <typename Record, typename Visitor>
void generalFields(Record &info, Visitor &visit)
{
    visit.value(info.FileSize);
    visit.value(info.Seconds);
    visit.value(info.Duration);
    visit.own(info.DurationStr);
    visit.value(info.Start);
    visit.value(info.Format);
    visit.value(info.FormatInfo);
    visit.value(info.OverallBitrate);
    visit.value(info.NumberOfAudioStreams);
    visit.value(info.NumberOfVideoStreams);
    visit.value(info.NumberOfDataStreams);
    visit.value(info.EncodedApplication);
    visit.value(info.MenuExists);
}

template <typename Record, typename Visitor>
void videoFields(Record &video, Visitor &visit)
{
    visit.value(video.Exists);
    visit.value(video.Codec);
    visit.value(video.CodecID);
    visit.value(video.Profile);
    visit.value(video.PixelFormat);
    visit.value(video.DAR);
    visit.value(video.DARStr);
    visit.value(video.ScanType);
    visit.value(video.Width);
    visit.value(video.Height);
    visit.value(video.Bitrate);
    visit.value(video.FPS);
    visit.value(video.BitsPerPixel);
    visit.value(video.Frames);
    visit.value(video.StreamSize);
    visit.own(video.StreamSizeStr);
    visit.value(video.StreamSizeInPercent);
    visit.value(video.EncodedLibrary);
    visit.value(video.StreamIndex);
}

template <typename Record, typename Visitor>
void audioFields(Record &audio, Visitor &visit)
{
    visit.value(audio.Exists);
    visit.value(audio.Codec);
    visit.value(audio.CodecID);
    visit.value(audio.CodecFF);
    visit.value(audio.Profile);
    visit.value(audio.SamplingRate);
    visit.value(audio.Channels);
    visit.value(audio.ChannelsStr);
    visit.value(audio.BitsPerSample);
    visit.value(audio.Frames);
    visit.value(audio.Bitrate);
    visit.value(audio.BitrateMode);
    visit.value(audio.Language);
    visit.value(audio.VideoDelay);
    visit.value(audio.StreamSize);
    visit.own(audio.StreamSizeStr);
    visit.value(audio.StreamSizeInPercent);
    visit.value(audio.EncodedLibrary);
    visit.value(audio.StreamIndex);
    visit.value(audio.DurationMs);
}

// How many entries of a stream table a read filled: the library fills the first `count`, the banner
// marks each of its own Exists (it may have seen more streams than the library counts), and its
// duration line sets the first video stream's bit rate even in a file without video.
template <typename Stream, size_t Size>
quint8 usedEntries(const std::array<Stream, Size> &table, int count)
{
    size_t used = std::clamp<size_t>(size_t(std::max(count, 0)), 1, Size);
    for (size_t i = used; i < Size; ++i) {
        if (table[i].Exists)
            used = i + 1;
    }
    return quint8(used);
}

// The number of entries, then each entry. Unpacking reads the number over the one given.
template <typename Table, typename Visitor, typename Fields>
void entries(Table &table, quint8 used, Visitor &visit, Fields fields)
{
    visit.value(used);
    for (size_t i = 0; i < used && i < table.size(); ++i)
        fields(table[i], visit);
}

// The stream lines a read filled: their number, then each line. Unpacking reads the number over the
// one given. Returns the number.
template <typename Lines, typename Visitor>
quint16 streamLines(Lines &lines, quint16 used, Visitor &visit)
{
    visit.value(used);
    for (size_t i = 0; i < used && i < lines.size(); ++i)
        visit.parts(lines[i].Str1);
    return used;
}

quint16 usedStreamLines(const TVideoFileInfo &info)
{
    const auto end = std::find_if(info.StreamsStr.begin(), info.StreamsStr.end(),
                                  [](const TSTreamInfoStr &line) { return !line.StreamExists; });
    return quint16(end - info.StreamsStr.begin());
}

QByteArray packFacts(const TVideoFileInfo &info, TFileStamp stamp, const QString &ffmpegPath, TTextTable &texts)
{
    QByteArray bytes;
    TPacker pack(bytes, texts);
    const quint32 ffmpeg = texts.indexOf(ffmpegPath);
    headerFields(stamp, ffmpeg, pack);
    generalFields(info, pack);
    const auto video = [](const TVideoStreamInfo &stream, TPacker &visit) { videoFields(stream, visit); };
    const auto audio = [](const TAudioStreamInfo &stream, TPacker &visit) { audioFields(stream, visit); };
    entries(info.VideoStreams, usedEntries(info.VideoStreams, info.NumberOfVideoStreams), pack, video);
    entries(info.AudioStreams, usedEntries(info.AudioStreams, info.NumberOfAudioStreams), pack, audio);
    streamLines(info.StreamsStr, usedStreamLines(info), pack);
    bytes.squeeze();
    return bytes;
}

void unpackFacts(const QByteArray &bytes, const TTextTable &texts, TVideoFileInfo &info)
{
    TUnpacker unpack(bytes, texts);
    TFileStamp stamp;
    quint32 ffmpeg = 0;
    headerFields(stamp, ffmpeg, unpack);
    generalFields(info, unpack);
    entries(info.VideoStreams, 0, unpack, [](TVideoStreamInfo &stream, TUnpacker &visit) { videoFields(stream, visit); });
    entries(info.AudioStreams, 0, unpack, [](TAudioStreamInfo &stream, TUnpacker &visit) { audioFields(stream, visit); });
    const quint16 lines = streamLines(info.StreamsStr, 0, unpack);
    for (size_t i = 0; i < lines && i < info.StreamsStr.size(); ++i)
        info.StreamsStr[i].StreamExists = true;
}

// Whether packed facts stand for a read of the file at stamp with the ffmpeg of that index.
bool packedFits(const QByteArray &bytes, const TTextTable &texts, TFileStamp stamp, quint32 ffmpegPath)
{
    TUnpacker unpack(bytes, texts);
    TFileStamp packedStamp;
    quint32 packedFFmpeg = 0;
    headerFields(packedStamp, packedFFmpeg, unpack);
    return packedStamp == stamp && packedFFmpeg == ffmpegPath;
}

} // namespace

TFileFactsStore::TFileFactsStore(TGridModel &model) : QObject(&model)
{
    // An emptied list forgets its files; rows removed one by one leave facts that cost only memory
    // and are checked against the file before any use.
    const auto forgetWhenEmpty = [this, &model] {
        if (model.RowCount() == 0) {
            m_facts.clear();
            m_texts.clear();
        }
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
    m_facts.insert(fileName, packFacts(info, *read.Stamp, ffmpegPath, m_texts));
}

void TFileFactsStore::readFull(const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info)
{
    const std::optional<TFileStamp> stamp = TFileStamp::of(fileName);
    const auto kept = m_facts.constFind(fileName);
    const std::optional<quint32> ffmpeg = m_texts.find(ffmpegPath);
    if (kept != m_facts.cend() && stamp && ffmpeg && packedFits(*kept, m_texts, *stamp, *ffmpeg)) {
        static const TVideoFileInfo empty;
        info = empty;
        info.FileName = fileName;
        unpackFacts(*kept, m_texts, info);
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
