#pragma once

#include <QtGlobal>

// Every computed integer rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4). A value beyond
// the 64-bit range gives the nearest end of it, NaN gives 0.
[[nodiscard]] qint64 RoundHalfEven(double value);
// RoundHalfEven held within 0..4294967295, for counts kept in 32 bits (seconds, frames).
[[nodiscard]] quint32 RoundHalfEvenToUInt32(double value);
// RoundHalfEven held within the signed 32-bit range, for sizes and rates kept in an int.
[[nodiscard]] int RoundHalfEvenToInt32(double value);

// Windows MulDiv: Number * Numerator / Denominator over a 64-bit product, rounded to the
// nearest integer with halves away from zero; -1 when Denominator is 0 or the result
// does not fit in 32 bits.
[[nodiscard]] int MulDiv(int number, int numerator, int denominator);
