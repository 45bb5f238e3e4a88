// Which chroma lines go with an output row, for FormatPlanes and for 4:2:0 lines. The engine uses neither.
#pragma once

#include <cstdint>

#include "pipeline/output_formatter.h"

namespace da100 {

// A row's chroma is the mean of two lines, which are the same line for a row that has one of its own.
// Line -1 lies before the caller's pointer.
struct ChromaLines {
  bool operator==(const ChromaLines&) const = default;

  int above;
  int below;
};

enum class ChromaSiting {
  kOnEveryRow,
  kBetweenRows,  // line k lies between rows k and k + 1
  kOnEvenRows,   // line k lies on row 2k
  kOnOddRows,    // line k lies on row 2k + 1
};

constexpr ChromaSiting SitingOf420(bool chromaPerRow, bool chromaPhase) {
  if (chromaPerRow) return chromaPhase ? ChromaSiting::kBetweenRows : ChromaSiting::kOnEveryRow;
  return chromaPhase ? ChromaSiting::kOnOddRows : ChromaSiting::kOnEvenRows;
}

struct ChromaSchedule {
  // Rows that share chroma lines come in pairs, so an odd last line is left out unless it is kept.
  constexpr int Rows() const {
    const bool paired = siting == ChromaSiting::kOnEvenRows || siting == ChromaSiting::kOnOddRows;
    return paired && !keepsOddLastLine ? lineCount / 2 * 2 : lineCount;
  }

  constexpr ChromaLines ForRow(int row) const {
    const bool nothingBelow = atBottomEdge && row == Rows() - 1;
    switch (siting) {
      case ChromaSiting::kOnEveryRow: break;
      case ChromaSiting::kBetweenRows:
        if (nothingBelow && bottomRowTakesOwnLine) break;
        return {row - 1, nothingBelow ? row - 1 : row};
      case ChromaSiting::kOnEvenRows: return {row / 2, nothingBelow ? row / 2 : (row + 1) / 2};
      case ChromaSiting::kOnOddRows: return {atTopEdge && row == 0 ? 0 : (row + 1) / 2 - 1, row / 2};
    }
    return {row, row};
  }

  ChromaSiting siting;
  int lineCount;
  bool atTopEdge;
  bool atBottomEdge;
  bool bottomRowTakesOwnLine = false;  // kBetweenRows: at the edge, line k and not line k - 1
  bool keepsOddLastLine = false;       // kOnEvenRows, kOnOddRows: a last line without its pair is a row too
};

}  // namespace da100
