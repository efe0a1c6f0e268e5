#pragma once

#include <QByteArray>
#include <QtGlobal>

// Packing of resources (the skins) into the container that SzlDecompressStream reads; used at build time.

// The text the writer puts at offset 0 of every container; the reader does not check it.
inline constexpr char SzlSignature[] = "KavrinSZL";

// How a container stores its payload.
struct TSzlWriteOptions {
    bool scrambled = false;       // scramble the zlib stream (scrambled flag 1) with decMode
    int decMode = 2;              // descrambling mode 0, 1 or 2, used when scrambled
    quint32 key = 0x4B41564Eu;    // seeds the key values of the descrambling header
    QByteArray firstExtra;        // the two blocks the reader skips, at most 65535 bytes each
    QByteArray secondExtra;
};

// The container holding data deflated at the best compression. Raises std::invalid_argument for an
// extra block over 65535 bytes or an unknown mode.
[[nodiscard]] QByteArray SzlCompress(const QByteArray &data, const TSzlWriteOptions &options = {});

// TDec's input for payload: the 52-byte descrambling header (mode and key values derived from key)
// followed by payload scrambled block by block. Raises std::invalid_argument for an unknown mode.
[[nodiscard]] QByteArray ScramblePayload(const QByteArray &payload, int mode, quint32 key);
