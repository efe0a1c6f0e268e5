#pragma once

// Percentages, multiples and angles. Every rounding here takes halves to the even neighbour.

// value * percent / 100.
[[nodiscard]] double PercentValue(double percent, double value);
// value * percent / 100 rounded, clamped to the int range.
[[nodiscard]] int IntPercentValue(int value, double percent);
// part * 100 / total; 0 when total is 0.
[[nodiscard]] double PercentOfTotal(double part, double total);
// The multiple of step nearest to value (halves to the even multiple: 5 step 2 -> 4); value
// itself when step divides it, 0 when step is 0. Near the ends of the int range the nearest
// multiple that fits is taken.
[[nodiscard]] int RoundToMultiple(int value, int step);
[[nodiscard]] double DegreesToRadians(double degrees);
