#pragma once

#include "base/tcolor.h"

#include <QString>

// The colour a platform colour name stands for: "clRed", "Red", "clBtnFace", "clWindowText", ...
// (trimmed, any case, the "cl" optional); clNone for a name the platform does not know.
[[nodiscard]] TColor ColorByName(const QString &name);
