#include "base/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

qint64 RoundHalfEven(double value)
{
    // Converting a double outside the 64-bit range is undefined, and numbers read from media
    // files or tools can be any size.
    constexpr double TwoPow63 = 9223372036854775808.0;
    if (std::isnan(value))
        return 0;
    if (value >= TwoPow63)
        return std::numeric_limits<qint64>::max();
    if (value < -TwoPow63)
        return std::numeric_limits<qint64>::min();
    // nearbyint honours the current rounding mode, which is round-to-nearest-even by default.
    return qint64(std::nearbyint(value));
}

quint32 RoundHalfEvenToUInt32(double value)
{
    return quint32(std::clamp<qint64>(RoundHalfEven(value), 0, std::numeric_limits<quint32>::max()));
}

int RoundHalfEvenToInt32(double value)
{
    return int(std::clamp<qint64>(RoundHalfEven(value), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    qint64 product = qint64(number) * numerator;
    qint64 divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const qint64 half = divisor / 2;
    const qint64 result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > 2147483647 || result < -2147483647)
        return -1;
    return int(result);
}
