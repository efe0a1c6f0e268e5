/*
 * Small stateless calculations, carried out in double or 64-bit so that int arguments do not
 * overflow before the result is rounded.
 */
#include "base/mathutils.h"

#include "base/rounding.h"

#include <cstdlib>
#include <limits>
#include <numbers>

double PercentValue(double percent, double value)
{
    return value * percent / 100;
}

int IntPercentValue(int value, double percent)
{
    return RoundHalfEvenToInt32(double(value) * percent / 100);
}

double PercentOfTotal(double part, double total)
{
    return total == 0 ? 0 : part * 100 / total;
}

int RoundToMultiple(int value, int step)
{
    if (step == 0)
        return 0;
    // 64-bit, so INT_MIN % -1 and step * quotient cannot overflow.
    const qint64 wideValue = value;
    const qint64 wideStep = step;
    if (wideValue % wideStep == 0)
        return value;
    // For 7 step 2 the quotient 3.5 goes to the even 4, which gives 8.
    qint64 result = wideStep * RoundHalfEven(double(wideValue) / double(wideStep));
    // Rounding can leave the int range: 2147483647 step 2 gives 2147483648, and one step back
    // gives 2147483646.
    if (result > std::numeric_limits<int>::max())
        result -= std::abs(wideStep);
    else if (result < std::numeric_limits<int>::min())
        result += std::abs(wideStep);
    return int(result);
}

double DegreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}
