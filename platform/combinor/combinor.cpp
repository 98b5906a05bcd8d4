#include "combinor.h"
#include <qwinnumber.h>

#include <qrdom.h>
#include <qorrichdoc.h>
#include <qwinbase.h>
#include <qwinfile.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The norm data of "combinor.dat".

struct Category {
  std::string name;
  std::string psi[3];        // a number, or the name of a variable
  std::vector<int> exclude;  // categories never combined with this one
};

struct Group {
  std::string name;
  int type = 0;
};

// How a design situation combines. lead/acc: 0 factor 1, 1..3 psi0..psi2.
struct Situation {
  std::string name;
  int gamma = 0;             // index of the partial safety factors
  int lead = 0;
  int acc = 1;
  bool accidental = false;   // each accidental load case in turn
  bool seismic = false;      // each seismic load case in turn
  bool allPsi = false;       // one variable action alone at 1, several all at psi0
  bool defined = false;
};

struct Norm {
  std::string name;
  std::vector<Group> groups;
  std::vector<Category> categories;  // of the groups of types 1 and 2
  std::map<std::pair<int, int>, std::pair<double, double>> gamma;
  std::vector<Situation> situations;
};

struct NormData {
  bool loaded = false;
  bool ok = false;
  std::vector<Norm> norms;
  // The file read and the fingerprint of its bytes (zero: none read), noted
  // for the calculation that uses the rules (QorNoteFileRead).
  std::string path;
  unsigned char print[16] = {};
};

NormData& Data() {
  static NormData data;
  return data;
}

void ResetData() { Data() = NormData(); }
QorTestResetRegistrar s_combinorTestReset(ResetData);

int PsiCode(const char* text) {
  if (strcmp(text, "psi0") == 0) return 1;
  if (strcmp(text, "psi1") == 0) return 2;
  if (strcmp(text, "psi2") == 0) return 3;
  return 0;
}

// Rows carry their number in "nr"; a row whose number is not the next one is
// skipped, so a damaged file gives shorter lists, never holes.
void ReadNorm(int elem, Norm& norm) {
  norm.name = QRDOM_GetString(elem, "name");
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) {
    const std::string kind = QRDOM_GetElementName(c);
    const int nr = QRDOM_GetIntWithDefault(c, "nr", -1, 0);
    if (kind == "group" && nr == static_cast<int>(norm.groups.size())) {
      norm.groups.push_back({QRDOM_GetString(c, "name"), QRDOM_GetInt(c, "type")});
    } else if (kind == "category" && nr == static_cast<int>(norm.categories.size())) {
      Category cat;
      cat.name = QRDOM_GetString(c, "name");
      cat.psi[0] = QRDOM_GetString(c, "psi0");
      cat.psi[1] = QRDOM_GetString(c, "psi1");
      cat.psi[2] = QRDOM_GetString(c, "psi2");
      const char* ex = QRDOM_GetString(c, "exclude");
      while (*ex) {
        char* end = nullptr;
        const long v = strtol(ex, &end, 10);
        if (end == ex) { ++ex; continue; }
        if (v >= 0 && v < 64) cat.exclude.push_back(static_cast<int>(v));
        ex = end;
      }
      norm.categories.push_back(std::move(cat));
    } else if (kind == "gamma") {
      norm.gamma[{QRDOM_GetInt(c, "kind"), QRDOM_GetInt(c, "index")}] = {
          QRDOM_GetDouble(c, "inf"), QRDOM_GetDouble(c, "sup")};
    } else if (kind == "situation" && nr >= 0 && nr < 32) {
      if (norm.situations.size() <= static_cast<size_t>(nr)) norm.situations.resize(nr + 1);
      Situation& s = norm.situations[nr];
      s.name = QRDOM_GetString(c, "name");
      s.gamma = QRDOM_GetInt(c, "gamma");
      s.lead = PsiCode(QRDOM_GetString(c, "lead"));
      s.acc = PsiCode(QRDOM_GetString(c, "acc"));
      s.accidental = QRDOM_GetInt(c, "accidental") != 0;
      s.seismic = QRDOM_GetInt(c, "seismic") != 0;
      s.allPsi = QRDOM_GetInt(c, "allpsi") != 0;
      s.defined = true;
    }
  }
}

// "combinor.dat" in the program folder (the parent of the program's folder).
const NormData& LoadData() {
  NormData& data = Data();
  if (data.loaded) {
    QorNoteFileRead(data.path.c_str(), data.print);
    return data;
  }
  data.loaded = true;
  std::string folder = QorExeDir();
  const size_t cut = folder.rfind('\\');
  folder = cut == std::string::npos ? std::string() : folder.substr(0, cut);
  data.path = folder + "\\combinor.dat";
  QRDOM_GetFingerPrintOfFile(data.path.c_str(), data.print);
  QorNoteFileRead(data.path.c_str(), data.print);
  const int doc = QRDOM_OpenDoc(data.path.c_str());
  if (!doc) return data;
  const int root = QRDOM_GetRootElement(doc);
  for (int n = QRDOM_FindFirstChild(root, "norm"); n; n = QRDOM_FindNextChild(n, "norm")) {
    Norm norm;
    ReadNorm(n, norm);
    if (!norm.name.empty()) data.norms.push_back(std::move(norm));
  }
  QRDOM_CloseDoc(doc);
  data.ok = !data.norms.empty();
  return data;
}

// ---------------------------------------------------------------------------
// Sessions.

struct Action {
  int group = -1;
  int category = 0;
  int flag = 0;
};

struct Combination {
  std::string rule;
  std::string kind;
  bool hasFactors = false;   // its row of the session's factor table (rules given back have none)
};

struct Session {
  const Norm* norm = nullptr;
  int selectedGroup = -1;
  std::map<std::string, double> variables;
  std::vector<std::pair<int, int>> loadCases;  // (load case, action) in given order
  std::map<int, Action> actions;
  uint32_t situations = 0;
  bool noGammaPsi = false;
  std::vector<Combination> combinations;
  // The factors of the combinations generated, a row of `width` (the load
  // cases of the calculation) each: one table, not a vector per combination.
  std::vector<double> factors;
  size_t width = 0;
  std::string text;      // the last text handed out
  std::string protocol;  // the last protocol text handed out
};

struct SessionTable {
  std::map<int, std::unique_ptr<Session>> sessions;
  int next = 1;
};

SessionTable& Sessions() {
  static SessionTable table;
  return table;
}

void ResetSessions() { Sessions() = SessionTable(); }
QorTestResetRegistrar s_resetSessions(ResetSessions);

Session* Find(int id) {
  auto& table = Sessions().sessions;
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second.get();
}

const char* Out(Session* s, std::string text) {
  s->text = std::move(text);
  return s->text.c_str();
}

double Variable(const Session& s, const std::string& name) {
  auto it = s.variables.find(name);
  if (it != s.variables.end()) return it->second;
  return name == "GInfFactor" ? 1.0 : 0.0;
}

bool IsNumber(const std::string& text) {
  char* end = nullptr;
  strtod(text.c_str(), &end);
  return end != text.c_str() && *end == 0;
}

double PsiValue(const Session& s, const std::string& text) {
  char* end = nullptr;
  const double v = strtod(text.c_str(), &end);
  if (end != text.c_str() && *end == 0) return v;
  return Variable(s, text);
}

bool HasCategories(int type) { return type == 1 || type == 2; }

const Group* GroupOf(const Session& s, int group) {
  if (!s.norm || group < 0 || group >= static_cast<int>(s.norm->groups.size())) return nullptr;
  return &s.norm->groups[group];
}

std::pair<double, double> Gamma(const Norm& norm, int kind, int index) {
  auto it = norm.gamma.find({kind, index});
  return it == norm.gamma.end() ? std::pair<double, double>{1.0, 1.0} : it->second;
}

// ---------------------------------------------------------------------------
// Generation.

struct Term {          // one action's part in a combination
  int action;
  std::vector<std::vector<int>> options;  // load-case positions acting together, per option
  int category = 0;
  double lead = 0.0, acc = 0.0, alone = 0.0, together = 0.0;   // its factors, resolved once
};

// The work of one calculation so far, over all its design situations.
struct Work {
  long long candidates = 0;   // subsets of variable actions tried
  long long leaves = 0;       // branches walked to their end, repeated ones included
  long long factors = 0;      // factors of those branches (one per load case each)
};

// The combinations of one situation by the hash of their factors (indexes
// into the combinations of the calculation).
using Seen = std::unordered_multimap<uint64_t, size_t>;

uint64_t HashFactors(const std::vector<double>& f) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (double v : f) {
    uint64_t bits;
    memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  return h;
}

class Generator {
 public:
  // out and table: the combinations so far and their factors, a row each.
  Generator(const Session& s, const Situation& sit, std::vector<Combination>& out,
            std::vector<double>& table, Seen& seen, Work& work)
      : m_s(s), m_sit(sit), m_out(out), m_table(table), m_seen(seen), m_work(work),
        m_factors(s.loadCases.size(), 0.0) {}

  bool Run();

 private:
  void Permanent(size_t i);
  void Special();
  void Leading();
  void Others(size_t from);
  void Options(size_t i);
  void Emit();
  bool Excluded(int category) const;
  double Psi(int category, int code) const;
  double Effective(double factor) const { return m_s.noGammaPsi && factor != 0.0 ? 1.0 : factor; }

  const Session& m_s;
  const Situation& m_sit;
  std::vector<Combination>& m_out;
  std::vector<double>& m_table;
  Seen& m_seen;
  std::vector<double> m_key;   // the factors of the leaf at hand
  Work& m_work;
  std::vector<double> m_factors;
  std::vector<Term> m_permanent, m_prestress, m_variable, m_special;
  std::vector<const Term*> m_chosen;   // variable actions of the combination, leading first
  bool m_hasLeading = false;
  double m_gammaQ = 1.0;
  std::vector<std::pair<double, double>> m_permanentChoice;
  bool m_overflow = false;
};

double Generator::Psi(int category, int code) const {
  if (code == 0) return 1.0;
  const auto& cats = m_s.norm->categories;
  if (category < 0 || category >= static_cast<int>(cats.size())) return 1.0;
  return PsiValue(m_s, cats[category].psi[code - 1]);
}

bool Generator::Excluded(int category) const {
  const auto& cats = m_s.norm->categories;
  auto excludes = [&](int a, int b) {
    if (a < 0 || a >= static_cast<int>(cats.size())) return false;
    for (int e : cats[a].exclude)
      if (e == b) return true;
    return false;
  };
  for (const Term* t : m_chosen)
    if (excludes(category, t->category) || excludes(t->category, category)) return true;
  return false;
}

bool Generator::Run() {
  const Norm& norm = *m_s.norm;
  std::map<int, std::vector<int>> positions;  // action -> load-case positions
  for (size_t i = 0; i < m_s.loadCases.size(); ++i) positions[m_s.loadCases[i].second].push_back(static_cast<int>(i));
  for (const auto& [number, action] : m_s.actions) {
    auto p = positions.find(number);
    const Group* g = GroupOf(m_s, action.group);
    if (p == positions.end() || !g) continue;
    Term t{number, {}, action.category};
    switch (g->type) {
      case 0: {
        t.options.push_back(p->second);
        const auto gg = Gamma(norm, 0, m_sit.gamma);
        m_permanent.push_back(t);
        // Without factors both choices may be the same one.
        m_permanentChoice.push_back(
            {Effective(gg.second), Effective(action.flag ? gg.first * Variable(m_s, "GInfFactor") : gg.second)});
        break;
      }
      case 4:
        t.options.push_back(p->second);
        m_prestress.push_back(t);
        break;
      case 1:
        t.options.push_back(p->second);
        m_variable.push_back(t);
        break;
      case 2:
        for (int lc : p->second) t.options.push_back({lc});
        m_variable.push_back(t);
        break;
      case 3:
        if (m_sit.accidental) for (int lc : p->second) m_special.push_back({number, {{lc}}, -1});
        break;
      case 5:
        if (m_sit.seismic) for (int lc : p->second) m_special.push_back({number, {{lc}}, -2});
        break;
      default:
        break;
    }
  }
  if ((m_sit.accidental || m_sit.seismic) && m_special.empty()) return true;
  m_gammaQ = Gamma(norm, 1, m_sit.gamma).second;
  for (Term& t : m_variable) {
    t.lead = Effective(m_gammaQ * Psi(t.category, m_sit.lead));
    t.acc = Effective(m_gammaQ * Psi(t.category, m_sit.acc));
    t.alone = Effective(m_gammaQ);
    t.together = Effective(m_gammaQ * Psi(t.category, 1));
  }
  Permanent(0);
  return !m_overflow;
}

void Generator::Permanent(size_t i) {
  if (m_overflow) return;
  if (i == m_permanent.size()) {
    for (const Term& t : m_prestress) for (int lc : t.options[0]) m_factors[lc] = 1.0;
    Special();
    return;
  }
  const auto [sup, inf] = m_permanentChoice[i];
  for (double g : {sup, inf}) {
    for (int lc : m_permanent[i].options[0]) m_factors[lc] = g;
    Permanent(i + 1);
    if (sup == inf) break;
  }
  for (int lc : m_permanent[i].options[0]) m_factors[lc] = 0.0;
}

void Generator::Special() {
  if (m_special.empty()) {
    Leading();
    return;
  }
  const double g = m_sit.accidental ? Gamma(*m_s.norm, 3, m_sit.gamma).first : 1.0;
  for (const Term& t : m_special) {
    m_factors[t.options[0][0]] = g;
    Leading();
    m_factors[t.options[0][0]] = 0.0;
  }
}

void Generator::Leading() {
  m_chosen.clear();
  m_hasLeading = false;
  Options(0);  // no variable action at all
  // When every action acts alike leading or accompanying (all at psi0 with
  // several, or without factors), a set of actions gives the same
  // combinations whichever of them leads: the first one leads alone.
  bool firstLeads = true;
  for (const Term& t : m_variable) firstLeads = firstLeads && (m_sit.allPsi || t.lead == t.acc);
  for (size_t k = 0; k < m_variable.size() && !m_overflow; ++k) {
    m_chosen.assign(1, &m_variable[k]);
    m_hasLeading = true;
    Others(firstLeads ? k + 1 : 0);
  }
  m_chosen.clear();
}

// Every subset of the variable actions after the leading one: walks the
// actions in order, each either left out or taken when no excluded category
// is already in. An accompanying action whose factor is 0 adds nothing and is
// never taken (it would only repeat the combination without it, once per load
// case of its own); where several act all at psi0, a leading action whose
// psi0 is 0 stays alone for the same reason.
void Generator::Others(size_t from) {
  if (m_overflow) return;
  if (++m_work.candidates > kCombinorMaxLeaves) {
    m_overflow = true;
    return;
  }
  if (from == m_variable.size()) {
    Options(0);
    return;
  }
  const Term* t = &m_variable[from];
  const bool isLeading = m_hasLeading && m_chosen.front() == t;
  Others(from + 1);
  if (isLeading || (m_sit.allPsi ? t->together : t->acc) == 0.0 ||
      (m_sit.allPsi && m_chosen.front()->together == 0.0) || Excluded(t->category))
    return;
  m_chosen.push_back(t);
  Others(from + 1);
  m_chosen.pop_back();
}

// Every choice of load case of the chosen actions with alternatives.
void Generator::Options(size_t i) {
  if (m_overflow) return;
  if (i == m_chosen.size()) {
    Emit();
    return;
  }
  const Term& t = *m_chosen[i];
  double f;
  if (m_sit.allPsi) {
    f = m_chosen.size() > 1 ? t.together : t.alone;
  } else {
    f = i == 0 && m_hasLeading ? t.lead : t.acc;
  }
  // At factor 0 every load case of the action gives the same combination.
  const size_t options = f == 0.0 ? 1 : t.options.size();
  for (size_t o = 0; o < options && !m_overflow; ++o) {
    for (int lc : t.options[o]) m_factors[lc] = f;
    Options(i + 1);
    for (int lc : t.options[o]) m_factors[lc] = 0.0;
  }
}

// Every leaf counts against the budget of the calculation, a repeated one
// too, so that no input walks far more branches than it may give.
void Generator::Emit() {
  m_work.factors += static_cast<long long>(m_factors.size());
  if (++m_work.leaves > kCombinorMaxLeaves || m_work.factors > 20 * kCombinorMaxFactors) {
    m_overflow = true;
    return;
  }
  m_key = m_factors;
  if (m_s.noGammaPsi) for (double& v : m_key) if (v != 0.0) v = 1.0;
  const uint64_t hash = HashFactors(m_key);
  const size_t n = m_key.size();
  for (auto [it, end] = m_seen.equal_range(hash); it != end; ++it)
    if (std::equal(m_key.begin(), m_key.end(), m_table.begin() + static_cast<std::ptrdiff_t>(it->second * n))) return;
  if (static_cast<int>(m_out.size()) >= kCombinorMaxCombinations ||
      static_cast<long long>(m_out.size() + 1) * static_cast<long long>(m_key.size()) > kCombinorMaxFactors) {
    m_overflow = true;
    return;
  }
  m_seen.emplace(hash, m_out.size());
  Combination c;   // its rule is written once the calculation has succeeded
  c.kind = m_sit.name;
  c.hasFactors = true;
  m_out.push_back(std::move(c));
  m_table.insert(m_table.end(), m_key.begin(), m_key.end());
}

// "1.35*(1) + 1.50*(3)": the factor and number of each load case that acts.
std::string Rule(const Session& s, const double* f, size_t n) {
  std::string rule;
  char buf[64];
  for (size_t i = 0; i < n; ++i) {
    if (f[i] == 0.0) continue;
    snprintf(buf, sizeof buf, "%s%.2f*(%d)", rule.empty() ? "" : " + ", QorRoundDecimal(f[i], 2), s.loadCases[i].first);
    rule += buf;
  }
  return rule;
}

// ---------------------------------------------------------------------------
// Protocols.

void AppendRtfText(std::string& out, const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    // A run of printable ASCII other than the three RTF marks goes as it is.
    size_t plain = i;
    for (; plain < text.size(); ++plain) {
      const unsigned char c = static_cast<unsigned char>(text[plain]);
      if (c < 0x20 || c >= 0x80 || c == '\\' || c == '{' || c == '}') break;
    }
    if (plain > i) {
      out.append(text, i, plain - i);
      i = plain;
      continue;
    }
    uint32_t cp = 0;
    const size_t n = QorUtf8Decode(text.data() + i, text.size() - i, &cp);
    i += n ? n : 1;
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp >= 0x20 && cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      out += ' ';
    } else {
      const unsigned char b = QorUnicodeToCp1252(cp);
      char buf[16];
      if (b) {
        snprintf(buf, sizeof buf, "\\'%02x", b);
      } else {
        snprintf(buf, sizeof buf, "\\u%d?", cp > 0xFFFF ? 0xFFFD - 65536 : static_cast<int>(static_cast<int16_t>(cp)));
      }
      out += buf;
    }
  }
}

// A paragraph of the protocol; a heading (bold) and an empty line stay on
// one page with the paragraph after them, so a heading never ends a page
// apart from its table. A protocol's title has a space above it, which
// parts it from the text before it in the result document.
void Line(std::string& out, const std::string& text, bool bold = false, bool title = false) {
  out += bold || text.empty() ? "\\pard\\keepn " : "\\pard ";
  if (title) out += "\\sb120 ";
  if (bold) out += "\\b ";
  AppendRtfText(out, text);
  if (bold) out += "\\b0";
  out += "\\par\r\n";
}

std::string Num(double v) {
  return QorFixedText(v, 2);
}

// A table row of the report library's kind at 9 pt: cells of the given
// right edges (twips), the first `texts` left-aligned, the others
// (numbers) right-aligned. The tables fit the narrowest text width of a page with
// the office suites' default margins (8640 twips). The bold row is the
// table's header: it repeats at the top of each page the table runs onto.
// A row with `keep` stays on one page with the row after it.
void TableRow(std::string& out, const std::vector<int>& rights, const std::vector<std::string>& cells,
              size_t texts, bool bold, bool keep) {
  out += "\\trowd\\trgaph70\\trleft0";
  if (bold) out += "\\trhdr";
  for (int r : rights) {
    char number[16];
    out += "\\cellx";
    out.append(number, std::to_chars(number, number + sizeof number, r).ptr);
  }
  out += "\r\n";
  for (size_t i = 0; i < cells.size() && i < rights.size(); ++i) {
    out += i < texts ? "\\pard\\intbl\\ql\\fs18 " : "\\pard\\intbl\\qr\\fs18 ";
    if (keep) out += "\\keepn ";
    if (bold) out += "\\b ";
    AppendRtfText(out, cells[i]);
    if (bold) out += "\\b0";
    out += "\\cell ";
  }
  out += "\\row\r\n";
}

// The longest table that is kept on one page (9 pt rows, about 0.4 cm
// each, on an A4 page's 25 cm of text height, with room for the headings
// above it).
constexpr size_t kCombinorRowsKeptTogether = 40;

// A table: its header row and rows. A table that fits on a page stays
// whole on one page (every row but the last kept with the next), so it is
// read under its header also where an office suite does not repeat the
// header row on the next page (LibreOffice reads no "\trhdr"); a longer
// table breaks where the page ends, its header row kept with its first row.
// With `noted` the last row stays with the notes under the table.
void ProtocolTable(std::string& out, const std::vector<int>& rights, size_t texts,
                   const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                   bool noted = false) {
  const bool whole = rows.size() + 1 <= kCombinorRowsKeptTogether;
  TableRow(out, rights, head, texts, true, !rows.empty() || noted);
  for (size_t i = 0; i < rows.size(); ++i)
    TableRow(out, rights, rows[i], texts, false, (whole && i + 1 < rows.size()) || (noted && i + 1 == rows.size()));
  out += "\\pard\r\n";
}

// The label of a session variable in the factor protocol, by what the
// variable does; empty for one that changes nothing and is left out (the
// factor on the favourable permanent actions at 1). Variables the user
// defined keep their own names.
std::string VariableLabel(const std::string& name, double value) {
  if (name == "GInfFactor")
    return value == 1.0 ? std::string() : "Faktor auf \xce\xb3G,inf g\xc3\xbcnstig wirkender st\xc3\xa4ndiger Einwirkungen";
  if (name == "psi2_kran") return "\xcf\x88" "2 der Kranlasten";
  if (name == "h") return "H\xc3\xb6he h (Schneelast)";
  return name;
}

// The partial safety and combination factors of the norm, as the
// generation uses them: the ψ of a variable category that a variable gives
// (the crane's ψ2) is the variable's value in the session, 0 when the
// session holds none, and a note under the table says which.
void GammaPsiProtocol(const Session& s, std::string& out) {
  const Norm& norm = *s.norm;
  Line(out, "Teilsicherheits- und Kombinationsbeiwerte nach " + norm.name, true, true);
  Line(out, "");
  // Kategorie | ψ0 | ψ1 | ψ2: 10.6 cm for the longest category name.
  const std::vector<int> psiColumns = {6000, 6880, 7760, 8640};
  for (size_t g = 0; g < norm.groups.size(); ++g) {
    if (!HasCategories(norm.groups[g].type)) continue;
    Line(out, "Kombinationsbeiwerte \xcf\x88: " + norm.groups[g].name, true);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> notes;
    for (const Category& c : norm.categories) {
      std::vector<std::string> cells = {c.name};
      for (int k = 0; k < 3; ++k) {
        std::string cell = Num(PsiValue(s, c.psi[k]));
        if (!IsNumber(c.psi[k])) {
          cell += " *";
          const bool set = s.variables.count(c.psi[k]) != 0;
          notes.push_back("* " + c.name + ": \xcf\x88" + std::to_string(k) +
                          (set ? " = " + Num(PsiValue(s, c.psi[k])) + " aus den Variablen der Position"
                               : " ist unter " + norm.name + " nicht vorgegeben; gerechnet mit " +
                                     Num(PsiValue(s, c.psi[k]))));
        }
        cells.push_back(cell);
      }
      rows.push_back(std::move(cells));
    }
    ProtocolTable(out, psiColumns, 1, {"Kategorie", "\xcf\x88" "0", "\xcf\x88" "1", "\xcf\x88" "2"}, rows,
                  !notes.empty());
    for (const std::string& note : notes) Line(out, note);
    break;  // groups of types 1 and 2 share their categories
  }
  Line(out, "");
  Line(out, "Teilsicherheitsbeiwerte \xce\xb3", true);
  // One row per set of factors that a design situation takes (named by the
  // first situation taking it): γG and γQ favourable and unfavourable, γA,
  // so that the table stays short enough to share a page with the ψ table
  // and the printout above it. A factor the norm gives no row for is left
  // blank; factors no situation takes are not printed.
  // Situation | γG,inf | γG,sup | γQ,inf | γQ,sup | γA (inf favourable, sup
  // unfavourable).
  const std::vector<int> gammaColumns = {3000, 4130, 5260, 6390, 7520, 8640};
  std::map<int, std::vector<std::string>> byIndex;
  std::vector<int> order;
  for (const auto& [key, value] : norm.gamma) {
    std::string situation;
    for (const Situation& sit : norm.situations)
      if (sit.defined && sit.gamma == key.second) {
        situation = sit.name;
        break;
      }
    if (situation.empty()) continue;
    const int column = key.first == 0 ? 1 : key.first == 1 ? 3 : key.first == 3 ? 5 : 0;
    if (column == 0) continue;
    auto [row, fresh] = byIndex.try_emplace(key.second, std::vector<std::string>(6));
    if (fresh) {
      row->second[0] = situation;
      order.push_back(key.second);
    }
    if (column == 5) {
      row->second[5] = value.first == value.second ? Num(value.first) : Num(value.first) + "/" + Num(value.second);
    } else {
      row->second[static_cast<size_t>(column)] = Num(value.first);
      row->second[static_cast<size_t>(column) + 1] = Num(value.second);
    }
  }
  std::vector<std::vector<std::string>> gammaRows;
  for (int index : order) gammaRows.push_back(byIndex[index]);
  // The columns by the norms' indices, said above the table (kept with it).
  out += "\\pard\\keepn ";
  AppendRtfText(out, "inf: g\xc3\xbcnstig wirkend, sup: ung\xc3\xbcnstig wirkend");
  out += "\\par\r\n";
  ProtocolTable(out, gammaColumns, 1,
                {"Bemessungssituation", "\xce\xb3G,inf", "\xce\xb3G,sup", "\xce\xb3Q,inf", "\xce\xb3Q,sup", "\xce\xb3" "A"},
                gammaRows);
  std::vector<std::string> variables;
  for (const auto& [name, value] : s.variables) {
    std::string label = VariableLabel(name, value);
    if (!label.empty()) variables.push_back(label + " = " + Num(value));
  }
  if (!variables.empty()) {
    Line(out, "");
    Line(out, "Variablen", true);
    for (const std::string& line : variables) Line(out, line);
  }
}

// The rules of the combinations formed; nothing when none was formed (a
// position whose engine forms its design loads itself has none).
void RulesProtocol(const Session& s, std::string& out) {
  if (s.combinations.empty()) return;
  Line(out, "Kombinationsregeln nach " + s.norm->name, true, true);
  Line(out, "");
  std::string lastKind;
  int n = 0;
  for (const Combination& c : s.combinations) {
    if (n == 0 || c.kind != lastKind) {
      if (n) Line(out, "");
      Line(out, c.kind, true);
      lastKind = c.kind;
    }
    ++n;
    Line(out, std::to_string(n) + ": " + c.rule);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

int COMBINOR_StartSession() {
  if (!LoadData().ok) return 0;
  SessionTable& table = Sessions();
  const int id = table.next++;
  table.sessions[id] = std::make_unique<Session>();
  return id;
}

BOOL COMBINOR_CloseSession(int session) { return Sessions().sessions.erase(session) ? TRUE : FALSE; }

BOOL COMBINOR_SetNorm(int session, const char* name) {
  Session* s = Find(session);
  if (!s || !name) return FALSE;
  for (const Norm& norm : LoadData().norms) {
    if (QorCompareNoCase(norm.name, name) != 0) continue;
    s->norm = &norm;
    s->selectedGroup = -1;
    for (size_t g = 0; g < norm.groups.size(); ++g) {
      if (norm.groups[g].type == 1) {
        s->selectedGroup = static_cast<int>(g);
        break;
      }
    }
    return TRUE;
  }
  return FALSE;
}

const char* COMBINOR_GetNorm(int session) {
  Session* s = Find(session);
  return s ? Out(s, s->norm ? s->norm->name : "") : "";
}

int COMBINOR_GetNumOfLastGruppen(int session) {
  Session* s = Find(session);
  return s && s->norm ? static_cast<int>(s->norm->groups.size()) : 0;
}

const char* COMBINOR_GetLastGruppe(int session, int group) {
  Session* s = Find(session);
  if (!s) return "";
  const Group* g = GroupOf(*s, group);
  return g ? Out(s, g->name) : "";
}

int COMBINOR_GetLastGruppeType(int session, int group) {
  Session* s = Find(session);
  const Group* g = s ? GroupOf(*s, group) : nullptr;
  return g ? g->type : 0;
}

BOOL COMBINOR_SetLastGruppe(int session, const char* name) {
  Session* s = Find(session);
  if (!s || !s->norm || !name) return FALSE;
  for (size_t g = 0; g < s->norm->groups.size(); ++g) {
    if (s->norm->groups[g].name == name) {
      s->selectedGroup = static_cast<int>(g);
      return TRUE;
    }
  }
  return FALSE;
}

int COMBINOR_GetNumOfLastKat(int session) {
  Session* s = Find(session);
  const Group* g = s ? GroupOf(*s, s->selectedGroup) : nullptr;
  return g && HasCategories(g->type) ? static_cast<int>(s->norm->categories.size()) : 0;
}

const char* COMBINOR_GetLastKat(int session, int category) {
  Session* s = Find(session);
  if (!s || category < 0 || category >= COMBINOR_GetNumOfLastKat(session)) return "";
  return Out(s, s->norm->categories[category].name);
}

BOOL COMBINOR_GetPsi(int session, int group, int category, double* psi0, double* psi1,
                     double* psi2) {
  Session* s = Find(session);
  const Group* g = s ? GroupOf(*s, group) : nullptr;
  if (!g || !HasCategories(g->type) || category < 0 ||
      category >= static_cast<int>(s->norm->categories.size()))
    return FALSE;
  const Category& c = s->norm->categories[category];
  if (psi0) *psi0 = PsiValue(*s, c.psi[0]);
  if (psi1) *psi1 = PsiValue(*s, c.psi[1]);
  if (psi2) *psi2 = PsiValue(*s, c.psi[2]);
  return TRUE;
}

BOOL COMBINOR_GetGamma(int session, int kind, int index, double* gamma0, double* gamma1) {
  Session* s = Find(session);
  if (!s || !s->norm) return FALSE;
  auto it = s->norm->gamma.find({kind, index});
  if (it == s->norm->gamma.end()) return FALSE;
  if (gamma0) *gamma0 = it->second.first;
  if (gamma1) *gamma1 = it->second.second;
  return TRUE;
}

BOOL COMBINOR_SetVariable(int session, const char* name, double value) {
  Session* s = Find(session);
  if (!s || !name || !*name || !std::isfinite(value)) return FALSE;
  s->variables[name] = value;
  return TRUE;
}

BOOL COMBINOR_ClearLFEW(int session) {
  Session* s = Find(session);
  if (!s) return FALSE;
  s->loadCases.clear();
  s->actions.clear();
  return TRUE;
}

BOOL COMBINOR_SetNoGammaPsi(int session, BOOL noGammaPsi) {
  Session* s = Find(session);
  if (!s) return FALSE;
  s->noGammaPsi = noGammaPsi != FALSE;
  return TRUE;
}

BOOL COMBINOR_SetLastfall(int session, int loadCase, int action) {
  Session* s = Find(session);
  if (!s || loadCase <= 0 || action <= 0) return FALSE;
  for (const auto& lc : s->loadCases)
    if (lc.first == loadCase) return FALSE;
  s->loadCases.push_back({loadCase, action});
  return TRUE;
}

BOOL COMBINOR_DefEinw(int session, int action, int group, int category, int flag) {
  Session* s = Find(session);
  const Group* g = s ? GroupOf(*s, group) : nullptr;
  if (!g || action <= 0) return FALSE;
  if (!HasCategories(g->type) || category < 0 ||
      category >= static_cast<int>(s->norm->categories.size()))
    category = 0;
  s->actions[action] = {group, category, flag};
  return TRUE;
}

BOOL COMBINOR_EnableNachweis(int session, int situation, BOOL enable) {
  Session* s = Find(session);
  if (!s || situation < 0 || situation >= 32) return FALSE;
  const uint32_t bit = 1u << situation;
  s->situations = enable ? (s->situations | bit) : (s->situations & ~bit);
  return TRUE;
}

BOOL COMBINOR_Calc(int session) {
  Session* s = Find(session);
  if (!s) return FALSE;
  s->combinations.clear();
  s->factors.clear();
  s->width = 0;
  if (!s->norm) return FALSE;
  std::vector<Combination> out;
  std::vector<double> table;
  Work work;
  for (size_t i = 0; i < s->norm->situations.size() && i < 32; ++i) {
    const Situation& sit = s->norm->situations[i];
    if (!sit.defined || !(s->situations & (1u << i))) continue;
    Seen seen;  // equal factor vectors once per situation
    if (!Generator(*s, sit, out, table, seen, work).Run()) return FALSE;
  }
  const size_t n = s->loadCases.size();
  for (size_t j = 0; j < out.size(); ++j) out[j].rule = Rule(*s, table.data() + j * n, n);
  s->combinations = std::move(out);
  s->factors = std::move(table);
  s->width = n;
  return TRUE;
}

int COMBINOR_GetNumOfKombi(int session) {
  Session* s = Find(session);
  return s ? static_cast<int>(s->combinations.size()) : 0;
}

namespace {
Combination* CombinationOf(int session, int j) {
  Session* s = Find(session);
  if (!s || j < 0 || j >= static_cast<int>(s->combinations.size())) return nullptr;
  return &s->combinations[j];
}
}  // namespace

const char* COMBINOR_GetKombiStr(int session, int combination) {
  Combination* c = CombinationOf(session, combination);
  return c ? Out(Find(session), c->rule) : "";
}

const char* COMBINOR_GetKombiTypStr(int session, int combination) {
  Combination* c = CombinationOf(session, combination);
  return c ? Out(Find(session), c->kind) : "";
}

int COMBINOR_GetNumOfFaktoren(int session) {
  Session* s = Find(session);
  return s ? static_cast<int>(s->loadCases.size()) : 0;
}

BOOL COMBINOR_GetKombi(int session, int combination, double* factors) {
  Combination* c = CombinationOf(session, combination);
  if (!c || !factors) return FALSE;
  // Rules given back carry no factors: they read as zeros.
  const Session& s = *Find(session);
  const size_t n = s.loadCases.size();
  const double* row = c->hasFactors ? s.factors.data() + static_cast<size_t>(combination) * s.width : nullptr;
  for (size_t i = 0; i < n; ++i) factors[i] = row && i < s.width ? row[i] : 0.0;
  return TRUE;
}

BOOL COMBINOR_SetNumOfKombi(int session, int count) {
  Session* s = Find(session);
  if (!s || count < 0 || count > kCombinorMaxCombinations) return FALSE;
  s->combinations.assign(count, Combination());
  s->factors.clear();
  return TRUE;
}

BOOL COMBINOR_SetKombiStr(int session, int combination, const char* rule) {
  Combination* c = CombinationOf(session, combination);
  if (!c) return FALSE;
  c->rule = rule ? rule : "";
  c->hasFactors = false;
  return TRUE;
}

BOOL COMBINOR_SetKombiTypStr(int session, int combination, const char* kind) {
  Combination* c = CombinationOf(session, combination);
  if (!c) return FALSE;
  c->kind = kind ? kind : "";
  return TRUE;
}

namespace {

// The RTF protocol of a session: with gammaPsi the factor tables, with rules
// the combinations.
std::string Protocol(const Session& s, int gammaPsi, int rules) {
  std::string out =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
      "\\viewkind4\\uc1\\pard\\tx3500\\tx5000\\tx6500\\f0\\fs20 ";
  if (gammaPsi) GammaPsiProtocol(s, out);
  if (rules) RulesProtocol(s, out);
  out += "}\r\n";
  return out;
}

}  // namespace

BOOL COMBINOR_Protokoll(int session, int gammaPsi, int rules, const char* path) {
  Session* s = Find(session);
  if (!s || !s->norm || !path || !*path) return FALSE;
  const std::string out = Protocol(*s, gammaPsi, rules);
  const std::string os = QorToOsPath(path);
  return QorReplaceFileContents(os.c_str(), out.data(), out.size());
}

const char* COMBINOR_ProtokollText(int session, int gammaPsi, int rules) {
  Session* s = Find(session);
  if (!s || !s->norm) return nullptr;
  s->protocol = Protocol(*s, gammaPsi, rules);
  return s->protocol.c_str();
}
