/*
 * Decides by extension alone whether a file counts as supported media; the file itself is not
 * opened. The test searches the same list that SupportedMediaExtensions hands out, so a new
 * extension needs adding in one place only.
 */
#include "core/mediafiles.h"

#include "base/strings.h"

const QStringList &SupportedMediaExtensions()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList extensions{
        "WEBM", "AVI",  "DIVX", "XVID",  "MPG",   "MPEG",  "MPE",    "MP4V",    "WMV",   "ASF",
        "MP4",  "M4V",  "MOV",  "QT",    "3GP",   "3GPP",  "3G2",    "3GP2",    "3GA",   "MKV",
        "MKA",  "FLV",  "SWF",  "F4V",   "F4P",   "F4A",   "F4B",    "VOB",     "DAT",   "RM",
        "RMVB", "OGM",  "OGV",  "AMV",   "DVR-MS", "DAV",  "M2TS",   "MTS",     "WTV",   "TS",
        "VIDEO", "HEVC", "WAV", "MP3",   "AC3",   "EAC3",  "AAC",    "MPC",     "MPA",   "MP1",
        "MP2",  "M4A",  "M4B",  "M4P",   "WMA",   "FLAC",  "SHN",    "APE",     "OGG",   "OGA",
        "OPUS", "WV",   "AMR",  "AIFF",  "DTS",   "GSM",   "QCP",    "RA",      "VQF",   "THD",
        "TRUEHD", "TRUE-HD", "DTSHD", "DTS-HD", "AVS", "M4R", "TTA", "CAF",     "MXF",
    };
    return extensions;
}

bool IsSupportedMediaFile(const QString &fileName)
{
    // The entries are stored without a dot, so the extension has to be compared without one; "Mkv"
    // then matches "MKV".
    const QString extension = GetFileExt(fileName, true);
    return !extension.isEmpty() && SupportedMediaExtensions().contains(extension, Qt::CaseInsensitive);
}
