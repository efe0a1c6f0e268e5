#pragma once

#include "core/mediainfofacts.h"
#include "core/types.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The facts about a media file from the banner that "ffmpeg -i" prints (duration, start, bit rate,
// one line per stream), completed by the MediaInfo library; the duration parser that the progress
// parser shares, and the bit-rate helpers of the encoder settings.

// Empties every field: texts '', numbers 0, Booleans false, in every stream line, stream and
// chapter; the chapter times become -1 (not set).
void ClearVideoFileInfo(TVideoFileInfo &info);

// Fills info for fileName. info is first cleared but for FileName (at most 511 characters) and
// FileSize, and stays so when the file or ffmpegPath is not a regular file. Otherwise ffmpeg runs
// with the arguments "-i" and the absolute file name (its exit code does not matter: it prints the
// banner, then complains that no output is given), the banner is parsed (ParseFFmpegBanner), the
// MediaInfo library at AppParams.MediaInfoDll completes and overrides the facts, and
// DeriveVideoStreamSize fills in the video stream's size. Raises EOSError when ffmpeg exists but
// cannot be started. With library, the answers the library gave about the file a moment ago complete
// the facts instead of a second reading.
void ReadVideoFileInfoFFmpeg(const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info,
                             const TMediaInfoAnswers *library = nullptr);

// The banner, line kind by line kind. Lines are output lines of ffmpeg as the console runner gives
// them; only a line that begins (after blanks) with the marker counts, so a file name or a
// metadata value that holds "Duration:" or "Stream #" is never taken for one.

// True for the line "  Duration: 00:01:40.04, start: 0.500000, bitrate: 1280 kb/s".
[[nodiscard]] bool IsBannerDurationLine(const QString &line);
// True for a line "    Stream #0:1[0x2](und): Audio: aac (LC) ...".
[[nodiscard]] bool IsBannerStreamLine(const QString &line);

// Reads a duration line into info: DurationStr (as printed), Duration (ms), Seconds (the rounded
// seconds after the start offset, never below 0), Start (the rounded start seconds, never below 0)
// and, from the overall bit rate N in kb/s, the first video stream's Bitrate estimate N - 60 when
// N > 100, else N (60 kb/s left for audio). "N/A" gives a duration of 0; a part that is missing or
// not a number leaves its fields as they are.
void ParseBannerDurationLine(const QString &line, TVideoFileInfo &info);

// The trimmed pieces of a stream line between commas; commas inside parentheses or brackets
// ("yuv420p(tv, bt709, progressive)") do not split. Empty pieces are kept, an empty last one is not.
[[nodiscard]] QStringList SplitBannerStreamLine(const QString &line);

// The stream's number in the file: the digits after the ":" that follows the first "#"
// ("Stream #0:12[0x1](und)" gives 12). Nothing when there are none or the number exceeds 255.
[[nodiscard]] std::optional<quint8> BannerStreamIndex(const QString &line);

// Reads a "Video:" stream line into stream by piece position: 0 codec, 1 pixel format, 2 size
// ("1280x720 [SAR 1:1 DAR 16:9]"), 3 bit rate in kb/s (a value above 9999 of mpeg1video is not
// believed) or frame rate, 4 and 5 frame rate ("25 fps" or "25 tbr"). Sets Exists, StreamIndex, and
// BitsPerPixel when bit rate, size and frame rate are known. Values that do not parse leave their
// fields as they are, so the duration line's bit-rate estimate stays when the line has none.
void ParseBannerVideoLine(const QString &line, TVideoStreamInfo &stream);

// Reads an "Audio:" stream line into stream: Codec (the text after "Audio:"), CodecFF (its first
// word), StreamIndex, Bitrate from any "kb/s" piece, BitsPerSample from the sample format of piece 3
// ("s16" gives 16, "fltp" nothing), SamplingRate from "44100 Hz" and Channels from the layout
// ("mono", "stereo", "quad", "5.1(side)", "7.1", "3 channels"; an unknown name gives none), each
// only while still 0; sets Exists. The library, when present, overrides them.
void ParseBannerAudioLine(const QString &line, TAudioStreamInfo &stream);

// Parses a whole banner into info: the duration line, StreamsStr (every stream line, at most
// MaxStreamLines - 1), the first MaxVideoStreams video and MaxAudioStreams audio streams with the
// frame count of each video stream (rounded Seconds x FPS), and the stream counts, which go on
// beyond the arrays.
void ParseFFmpegBanner(const QStringList &lines, TVideoFileInfo &info);

// With exactly one video stream whose size neither the banner nor the library gave: the file size
// minus the audio streams' sizes becomes its StreamSize, StreamSizeStr and StreamSizeInPercent,
// when the audio sizes are known and that remainder is positive.
void DeriveVideoStreamSize(TVideoFileInfo &info);

// Seconds of "hh:mm:ss.xx" (blanks ignored, "," or "." before the fraction). A part that is not a
// number counts 0; without a ":" the result is 0, with one ("12:30") the text before it is hours.
[[nodiscard]] double ParseTimeStr(const QString &text);

// (width, height), where a negative side (FFmpeg's "keep the aspect ratio") is computed from the
// given other side and the source's aspect ratio, rounded; it stays negative when the source side
// it divides by is not positive.
[[nodiscard]] QSize CalcScaledSize(int srcWidth, int srcHeight, int width, int height);

// The automatic video bit rate in kb/s: bitsPerPixel x width x height x fps / 1000, rounded, with
// the size from CalcScaledSize and fps limited to maxFps; defaultBitrate when a factor is not
// positive.
[[nodiscard]] int CalcVideoBitrate(int width, int height, int srcWidth, int srcHeight, double fps, double maxFps,
                                   double bitsPerPixel, int defaultBitrate);

// The first video stream's Bitrate, lowered to what maxBpp bits per pixel give when its
// BitsPerPixel is higher (and size and frame rate are known); defaultBitrate when not positive.
[[nodiscard]] int GetVideoBitrateForBpp(const TVideoFileInfo &info, int defaultBitrate, double maxBpp);

// 320 for the codec "libmp3lame" (blanks and case ignored), else defaultBitrate.
[[nodiscard]] int GetMaxAudioBitrate(const QString &codec, int defaultBitrate);

// maxBitrate above it, minBitrate below it; else the smallest standard audio bit rate (32, 40, 48,
// ..., 640 kb/s) that is at least bitrate, or defaultBitrate above 640.
[[nodiscard]] int GetStdAudioBitrate(int bitrate, int defaultBitrate, int minBitrate, int maxBitrate);
