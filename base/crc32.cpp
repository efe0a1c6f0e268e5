#include "base/crc32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

// The CRC is the remainder of the message polynomial times x^32 modulo P, where the first bit
// read (bit 0 of the first byte) is the highest power. A 16-byte lane loaded little-endian thus
// holds L(x)·x^64 + H(x), L from its low and H from its high 8 bytes, each bit-reflected.
// Moving a lane on by d bits, which is all that folding needs, only has to keep it congruent
// modulo P: L·x^(d+64) + H·x^d ≡ L·(x^(d+64) mod P) + H·(x^d mod P), two 64×32-bit carry-less
// products that fit a lane again. A carry-less product of two reflected 64-bit values comes out
// one power of x higher, so the multipliers are x^(d+63) and x^(d-1) modulo P.

constexpr quint32 ReflectedPolynomial = 0xEDB88320;

// x^power mod P, bit-reflected in the top half of a 64-bit multiplier (bit 63 holds x^0).
constexpr quint64 XPowerModP(int power)
{
    quint32 remainder = 0x80000000; // x^0
    for (int i = 0; i < power; ++i)
        remainder = (remainder >> 1) ^ ((remainder & 1) ? ReflectedPolynomial : 0);
    return quint64(remainder) << 32;
}

// The two multipliers that move a lane on by bits.
struct FoldMultipliers
{
    quint64 low;
    quint64 high;
};

constexpr FoldMultipliers FoldBy(int bits)
{
    return {XPowerModP(bits + 63), XPowerModP(bits - 1)};
}

constexpr int LaneBytes = 16;
constexpr int Lanes = 4;
constexpr int StepBytes = Lanes * LaneBytes;
constexpr FoldMultipliers FoldByStep = FoldBy(StepBytes * 8);
constexpr FoldMultipliers FoldByLane = FoldBy(LaneBytes * 8);

__m128i Multipliers(FoldMultipliers fold)
{
    return _mm_set_epi64x(qint64(fold.high), qint64(fold.low));
}

__m128i LoadLane(const uchar *data)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data));
}

// lane moved on by the distance of multipliers, plus next.
__attribute__((target("pclmul"))) __m128i Fold(__m128i lane, __m128i multipliers, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(lane, multipliers, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, multipliers, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// Four independent lanes keep the multiplier busy; they are folded into one at the end, the
// 16-byte remainder and the tail go through the table-driven CRC.
__attribute__((target("pclmul"))) quint32 Crc32UpdateClmul(quint32 crc, const uchar *data, qsizetype size)
{
    if (size < StepBytes)
        return Crc32UpdateGeneric(crc, data, size);
    __m128i lanes[Lanes];
#pragma GCC unroll 4
    for (int i = 0; i < Lanes; ++i)
        lanes[i] = LoadLane(data + i * LaneBytes);
    // The register continuing from crc adds to the first 32 message bits.
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(int(~crc)));
    data += StepBytes;
    size -= StepBytes;

    const __m128i byStep = Multipliers(FoldByStep);
    for (; size >= StepBytes; data += StepBytes, size -= StepBytes) {
#pragma GCC unroll 4
        for (int i = 0; i < Lanes; ++i)
            lanes[i] = Fold(lanes[i], byStep, LoadLane(data + i * LaneBytes));
    }
    const __m128i byLane = Multipliers(FoldByLane);
    __m128i folded = lanes[0];
#pragma GCC unroll 4
    for (int i = 1; i < Lanes; ++i)
        folded = Fold(folded, byLane, lanes[i]);
    for (; size >= LaneBytes; data += LaneBytes, size -= LaneBytes)
        folded = Fold(folded, byLane, LoadLane(data));

    // folded, read as 16 message bytes into a zero register, leaves the same remainder as all
    // the data so far; zlib's crc32 starts from a zero register when given ~0.
    alignas(16) uchar remainder[LaneBytes];
    _mm_store_si128(reinterpret_cast<__m128i *>(remainder), folded);
    const quint32 crcSoFar = quint32(crc32(0xFFFFFFFF, remainder, LaneBytes));
    return Crc32UpdateGeneric(crcSoFar, data, size);
}

} // namespace
#endif

namespace {

using Crc32Function = quint32 (*)(quint32 crc, const uchar *data, qsizetype size);

Crc32Function ChooseCrc32()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("pclmul"))
        return Crc32UpdateClmul;
#endif
    return Crc32UpdateGeneric;
}

} // namespace

quint32 Crc32Update(quint32 crc, const uchar *data, qsizetype size)
{
    static const Crc32Function chosen = ChooseCrc32();
    return chosen(crc, data, size);
}

quint32 Crc32UpdateGeneric(quint32 crc, const uchar *data, qsizetype size)
{
    if (size <= 0)
        return crc;
    return quint32(crc32_z(crc, data, z_size_t(size)));
}
