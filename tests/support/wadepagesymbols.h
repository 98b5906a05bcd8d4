// The symbols the wall-details input pages show for the geometry of a
// beam (flat lintel M4, lintel M5, ring beam M6, reinforced masonry M7),
// per norm the steering page offers, and those of the arch (M3). The page tests read them off the
// pages; the sketch and the printout of the same norm must name each input
// by the same symbol.
#pragma once

#include <vector>

struct WadePageSymbols {
  const char* module;
  int norm;
  // By the entry's keys: "lw", "la", "b", "d" (the height), "h" (the
  // effective depth); nullptr where the page has no such row.
  const char *lw, *la, *b, *d, *h;
};

inline const std::vector<WadePageSymbols>& WadePageSymbolTable() {
  static const std::vector<WadePageSymbols> kTable = [] {
    std::vector<WadePageSymbols> table;
    for (int norm : {9, 10, 15, 36}) {
      const bool old = norm == 9;
      table.push_back({"M4", norm, "lcl", old ? "b" : "la", old ? "qb" : "b", old ? "qh" : "h", old ? "qs" : "d"});
      table.push_back({"M5", norm, "lcl", old ? "b" : "la", old ? "qb" : "b", old ? "qh" : "h", old ? "qd" : "d"});
      table.push_back({"M6", norm, "lcl", old ? "b" : "la", old ? "qb" : "b", old ? "qh" : "h", old ? "qs" : "d"});
      table.push_back({"M7", norm, nullptr, nullptr, "b", old ? "d" : "h", old ? "h" : "d"});
    }
    return table;
  }();
  return kTable;
}

// The arch page (M3) names its inputs alike under every norm: the entry's
// key, the page's grid (2 geometry, 4 loads), row and symbol column, the
// symbol, and the start of the printout's row of that input.
struct WadeArchSymbol {
  const char* key;
  int grid, row, column;
  const char* symbol;
  const char* printed;
};

inline const std::vector<WadeArchSymbol>& WadeArchSymbolTable() {
  static const std::vector<WadeArchSymbol> kTable = {
      {"b", 2, 1, 1, "t", "Wanddicke t"},
      {"lw", 2, 2, 1, "lcl", "lichte Weite lcl"},
      {"la", 2, 3, 1, "b", "Auflagerbreite b"},
      {"putz", 3, 2, 1, "pg", "Putzgewicht pg"},
      {"pd", 4, 2, 2, "a", "Deckenlast (charakteristisch) a"},
      {"agk", 4, 3, 2, "agk", "Deckenlast ständig agk"},
      {"aqk", 4, 4, 2, "aqk", "Deckenlast veränderlich aqk"},
      {"yd", 4, 5, 2, "ha", "Höhe der Deckenlast über der Öffnung ha"},
      {"pe", 4, 7, 2, "E", "Einzellast (charakteristisch) E"},
      {"egk", 4, 8, 2, "Egk", "Einzellast ständig Egk"},
      {"eqk", 4, 9, 2, "Eqk", "Einzellast veränderlich Eqk"},
      {"ye", 4, 10, 2, "hE", "Höhe der Einzellast über der Öffnung hE"},
      {"xe", 4, 11, 2, "xMe", "Abstand der Einzellast von der Mitte xMe"},
  };
  return kTable;
}
