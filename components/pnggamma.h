#pragma once

#include <QImage>

// Gamma correction of a button glyph, in place: each colour channel c becomes
// round(255 * (c / 255) ^ (1 / gamma)), so a gamma above 1 brightens and below 1 darkens;
// 0 and 255 stay as they are, alpha is kept, and a gamma below 0.1 (or NaN) counts as 0.1.
// Any other image format is converted to 32-bit ARGB first (palette and grey images
// included), so the image keeps that format afterwards.
// Returns false, leaving the image untouched, for a gamma of exactly 1 or a null image.
bool PngSetGamma(QImage &png, float gamma);
