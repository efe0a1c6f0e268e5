#pragma once

#include <QImage>
#include <QtGlobal>

// The greying and fading of a disabled button glyph, in place. Both convert the image to
// 32-bit ARGB first; a null image stays as it is.

// Moves every pixel towards its grey value by amount / 255: each channel c becomes
// c + (grey - c) * amount / 255 (truncated), grey = (77 R + 150 G + 29 B) / 256. 0 keeps the
// colours, 255 makes the glyph fully grey; alpha is kept.
void PngMakeGrayscale(QImage &png, quint8 amount);
// Fades the glyph: every alpha value a becomes a * amount / 255 (truncated); 255 keeps the glyph
// as it is, 0 makes it invisible.
void PngMakeBlended(QImage &png, quint8 amount);
