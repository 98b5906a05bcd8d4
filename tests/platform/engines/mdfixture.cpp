#include "mdfixture.h"

#include <qrdom.h>
#include <strings.h>

#include <stdexcept>

MdPosition::MdPosition(const std::string& module, int norm) {
  m_doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(m_doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", module.c_str());
  if (norm != kNoInfo) QRDOM_SetInt(QRDOM_AddChildElement(root, "info"), "norm", norm);
  QRDOM_AddChildElement(root, "input");
}

MdPosition::~MdPosition() { QRDOM_CloseDoc(m_doc); }

int MdPosition::Entry(const std::string& section, const std::string& name, const MdValues& values) {
  int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(m_doc), "input");
  int sec = QRDOM_FindFirstChild(input, section.c_str());
  if (!sec) {
    sec = QRDOM_AddChildElement(input, section.c_str());
    QRDOM_SetInt(sec, "active", 0);
  }
  int g = QRDOM_AddChildElement(sec, "gruppe");
  QRDOM_SetString(g, "name", name.c_str());
  for (const auto& [key, value] : values) Set(g, key, value);
  return g;
}

void MdPosition::Material(int entry, const std::string& child, const MdValues& values) {
  int m = QRDOM_AddChildElement(entry, child.c_str());
  for (const auto& [key, value] : values) Set(m, key, value);
}

void MdPosition::Set(int entry, const std::string& key, double value) {
  QRDOM_SetDouble(entry, key.c_str(), value);
}

// ------------------------------------------------------------ the standard entries

namespace {

// The unit's tensile strength as the page takes it: 0.032·12 for solid
// units of class 12 (the records name the group "KS", solid units).
const MdValues kSteelMasonryEC = {{"art", 1},        {"fk", 5},
                                  {"fvk0", 0.22},    {"fbtcal", 0.384},
                                  {"fkStahl", 500},  {"gamma_g_Stahl", 1.15}};

MdValues MasonryBlock() {
  return {{"imat", 1},    {"nach", 1},   {"fk", 12}, {"zul_btr", 5}, {"sigma0", 1.6},
          {"mgruppe", 3}, {"ma", 0},     {"ksf", 0}, {"zul_bts", 500}};
}

MdValues With(MdValues base, const MdValues& more) {
  for (const auto& kv : more) base.push_back(kv);
  return base;
}

}  // namespace

MdValues ArchValues() {
  return {{"lfw", 1},  {"b", 24},    {"lw", 1.5}, {"la", 0.15},   {"gamma_w", 18}, {"putz", 0.5}, {"md", 1},
          {"pd", 10},  {"agk", 6},   {"aqk", 4},  {"yd", 0.8},    {"me", 1},       {"pe", 20},    {"egk", 12},
          {"eqk", 8},  {"ye", 0.5},  {"xe", 0},   {"gamma_g", 0}, {"gamma_q", 0}};
}

MdValues LintelValues() {
  return With(MasonryBlock(), {{"lns", 1},  {"lw", 1.26}, {"la", 0.115}, {"b", 0.175},   {"d", 0.24},
                               {"h", 0.20}, {"mg", 0},    {"gw", 0},     {"gq", 12},     {"ggk", 8},
                               {"gqk", 4},  {"kd2", 0},   {"gamma_g", 0}, {"gamma_q", 0}});
}

MdValues FlatValues() {
  return {{"lns", 1},     {"lw", 1.5},    {"la", 0.15},   {"b", 0.175},  {"d", 0.25},    {"h", 0.22},
          {"mg", 1},      {"nrw", 1},     {"woelidx", 0}, {"gw", 22},    {"gq", 0},      {"ggk", 0},
          {"gqk", 0},     {"imat", 2},    {"kde", 0},     {"zul_btr", 20}, {"sigma0", 0}, {"mgruppe", 3},
          {"ma", 0},      {"zul_bts", 500}, {"gamma_g", 0}, {"gamma_q", 0}};
}

MdValues RingValues() {
  return With(MasonryBlock(), {{"lnr", 1},  {"lw", 4},  {"la", 0.2}, {"b", 0.30},  {"d", 0.24}, {"h", 0.20},
                               {"dd", 0},   {"q", 0.65}, {"bh", 3},  {"hl", 0},    {"vl", 0},   {"hlg", 0},
                               {"hlq", 0},  {"kra", 0}, {"kde", 0},  {"gamma_g", 0}, {"gamma_q", 0}});
}

MdValues BemaValues() {
  return With(MasonryBlock(), {{"lfb", 1}, {"b", 0.24}, {"d", 1.0}, {"h", 0.9}, {"ksp", 0}, {"n", 50},
                               {"q", 20},  {"m", 60},   {"ng", 40}, {"nq", 10}, {"qg", 0},  {"qq", 20},
                               {"mg", 20}, {"mq", 30},  {"kd2", 0}, {"kb", 1},  {"ks", 1},  {"gamma_g", 0},
                               {"gamma_q", 0}});
}

MdValues PresValues() {
  return {{"lnp", 1},         {"dw", 0.24},        {"hw", 2.5},          {"gamma_w", 18},     {"putz", 0.5},
          {"lri", 0},         {"bl", 0.24},        {"ll", 0.30},         {"tl", 0},           {"a1", 0.5},
          {"beta", 0},        {"kae", 0},          {"pauf", 60},         {"paufg", 40},       {"paufq", 20},
          {"pl", 0},          {"plg", 0},          {"plq", 0},           {"kld", 0},          {"nach", 1},
          {"sigma0", 1.2},    {"betar", 0},        {"sigma0u", 2.0},     {"betaru", 0},       {"gamma_g", 0},
          {"gamma_q", 0},     {"unter_l_inp", 0.8}, {"unter_h_inp", 0.25}, {"kissen_l_inp", 0.6},
          {"kissen_b_inp", 0.24}, {"kissen_h_inp", 0.2}};
}

MdValues TfprValues() {
  return {{"ltp", 1},   {"dw", 0.30},   {"bl", 0.24},   {"lri", 0},   {"ll", 0.2},   {"al", 0.6},
          {"el", 0.02}, {"kae", 0},     {"paufg", 40},  {"paufq", 15}, {"nach", 1},  {"sfk", 12},
          {"mg", 3},    {"ma", 0},      {"sigma0", 1.2}, {"fk", 3.2}, {"eta", 0.85}, {"k0", 1},
          {"gamma_g", 0}, {"gamma_q", 0}};
}

// The Eurocode masonry records name a group of solid units ("KS", group 1
// of DIN EN 1996-1-1): the engine takes the unit type from the group.
static void SolidUnitsEC(int entry, const char* child) {
  QRDOM_SetString(QRDOM_FindFirstChild(entry, child), "nameGrp", "KS");
}

// The steel (and the concrete) by the names the Eurocode grid shows, as
// its pick stores them with their strengths.
static void GradesEC(int entry, const char* concrete) {
  const int ec = QRDOM_FindFirstChild(entry, "mateEC");
  QRDOM_SetString(ec, "nameStahl", "B500B");
  if (concrete) QRDOM_SetString(ec, "nameBeton", concrete);
}

void MasonryEC(MdPosition& pos, int entry) {
  pos.Material(entry, "mateEC", kSteelMasonryEC);
  SolidUnitsEC(entry, "mateEC");
  GradesEC(entry, nullptr);
}

const MdKindSetup& MdKindOf(const std::string& module) {
  static const MdKindSetup kSetups[] = {
      {"M3", "woel", ArchValues, [](MdPosition&, int) {}},
      {"M5", "stur", LintelValues, MasonryEC},
      {"M4", "flas", FlatValues,
       [](MdPosition& pos, int entry) {
         pos.Material(entry, "mateEC",
                      {{"art", 2}, {"fkBeton", 20}, {"gamma_g_Beton", 1.5}, {"fkStahl", 500}, {"gamma_g_Stahl", 1.15}});
         GradesEC(entry, "C20/25");
         pos.Entry("woel", "G1", ArchValues());
       }},
      {"M6", "riba", RingValues, MasonryEC},
      {"M7", "bema", BemaValues, MasonryEC},
      {"M8", "pres", PresValues,
       [](MdPosition& pos, int entry) {
         pos.Material(entry, "mateEC", {{"art", 1}, {"fk", 3.2}});
         pos.Material(entry, "mateEC2", {{"art", 1}, {"fk", 5.3}});
         SolidUnitsEC(entry, "mateEC");
         SolidUnitsEC(entry, "mateEC2");
       }},
      {"M9", "tfpr", TfprValues,
       [](MdPosition& pos, int entry) {
         pos.Material(entry, "mateEC", {{"art", 1}, {"fk", 3.2}});
         SolidUnitsEC(entry, "mateEC");
       }},
  };
  for (const MdKindSetup& s : kSetups)
    if (strcasecmp(module.c_str(), s.module) == 0) return s;
  throw std::invalid_argument(module);
}

int MdNormOf(MdFamily family) { return family == MdFamily::A ? 9 : family == MdFamily::B ? 10 : 36; }

int MdStandardEntry(MdPosition& pos, const std::string& module, const std::string& name, const MdValues& change) {
  const MdKindSetup& s = MdKindOf(module);
  int entry = pos.Entry(s.section, name, s.values());
  s.extra(pos, entry);
  for (const auto& [key, value] : change) MdPosition::Set(entry, key, value);
  return entry;
}
