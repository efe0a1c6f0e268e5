#pragma once

#include "base/tcolor.h"

#include <QString>

class TFFProbe;
class TGridModel;

// The ffprobe report as the rows of a tree, and the colours by which the tree and the stream list
// tell the kinds of rows apart.

// The kind of a row; it picks the row's colour.
enum TDetailKind : int { dkOther = -1, dkNone = 0, dkFormat = 1, dkAudio = 2, dkVideo = 3, dkChapter = 4, dkSubtitle = 5 };

// The kind of a stream list row from its details ("Audio: aac" is audio): the text before the
// first ":", trimmed, in any case; audio, video and subtitle streams, dkOther for the rest.
[[nodiscard]] TDetailKind StreamRowKind(const QString &details);

// Replaces model's rows by the tree of the report: root "FORMAT" (" - " and the format name when
// known) with its "Info" and "Tags", root "STREAMS (n)" with "Stream k" (" - " type " - " codec when
// known) and its "Info", "Disposition" (collapsed) and "Tags", and "CHAPTERS (n)" when there are
// chapters. A list without pairs gives no heading. Every pair is one row "key: value".
void FillDetailTree(TGridModel &model, int treeColumn, int kindColumn, const TFFProbe &probe);

// The colours of a cell of a row of that kind, over the colours the grid gave it: kinds 1 to 5
// take their own colour, kind 0 keeps the grid's; both are then shaded when selected, with grid
// lines a shade darker. Kinds below 0 keep everything.
void KindCellColors(int kind, bool dark, bool selected, TColor &cellColor, TColor &gridColor);
