// The entries and checks the wall-details sketch tests share: one entry of
// each kind with the sizes the builders' tests draw, the colours an
// operation drew in, and whether a text was written.
#pragma once

#include "wadesketchtest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wadesketchentries {
using Codes = std::vector<long>;
using Texts = std::vector<std::string>;

inline WadeBemaItem BemaEntry() {
  WadeBemaItem e;
  e.lfb = 3;
  e.name = "W1";
  e.b = 0.30;
  e.d = 0.50;
  e.h = 0.45;
  e.n = 10;
  return e;
}

inline WadeFlasItem FlasEntry() {
  WadeFlasItem e;
  e.lns = 12;
  e.name = "A";
  e.lw = 1.01;
  e.la = 0.115;
  e.b = 0.115;
  e.d = 0.24;
  e.h = 0.20;
  return e;
}

inline WadePresItem PresEntry() {
  WadePresItem e;
  e.lnp = 1;
  e.name = "Auflager";
  e.hw = 2.50;
  e.dw = 0.24;
  e.ll = 0.20;
  e.bl = 0.24;
  e.tl = 0.10;
  e.a1 = 0.05;
  e.pauf = 120;
  e.pl = 15;
  e.kissen_l_inp = 0.5;
  e.kissen_h_inp = 0.1;
  return e;
}

inline WadeTfprItem TfprEntry() {
  WadeTfprItem e;
  e.ltp = 2;
  e.name = "T";
  e.dw = 0.30;
  e.bl = 0.12;
  e.ll = 0.20;
  e.al = 0.60;
  e.el = 0.03;
  return e;
}

inline WadeRibaItem RibaEntry() {
  WadeRibaItem e;
  e.lnr = 4;
  e.name = "R";
  e.lw = 4.0;
  e.la = 0.3;
  e.b = 0.30;
  e.d = 0.24;
  e.h = 0.20;
  e.dd = 0.06;
  return e;
}

inline WadeSturItem SturEntry() {
  WadeSturItem e;
  e.lns = 2;
  e.name = "S";
  e.lw = 1.26;
  e.la = 0.24;
  e.b = 0.20;
  e.d = 0.50;
  e.h = 0.45;
  return e;
}

// The colours in which the operation drew, in order.
inline std::vector<long> ColoursOf(const std::vector<DrawnCall>& drawn, const std::string& op) {
  std::vector<long> colours;
  for (const DrawnCall& d : drawn)
    if (d.op == op) colours.push_back(d.colour);
  return colours;
}

inline bool Has(const Texts& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One entry of each kind but the vault (SetOneVault).
inline void SetOneEntryOfEachKind(CWadeData& data) {
  data.bema.entries.assign(1, BemaEntry());
  data.flas.entries.assign(1, FlasEntry());
  data.pres.entries.assign(1, PresEntry());
  data.tfpr.entries.assign(1, TfprEntry());
  data.riba.entries.assign(1, RibaEntry());
  data.stur.entries.assign(1, SturEntry());
}

// A lintel 3.95 m high over a span of 1.01 m on bearings of 0.115 m.
inline void SetTallLintel(WadeSturItem& tall) {
  tall.lw = 1.01;
  tall.la = 0.115;
  tall.b = 0.24;
  tall.d = 3.95;
  tall.h = 0.32;
}

}  // namespace wadesketchentries
