// Shared parts of the engines: the input reader, the result writer, the
// printout, the mortar tables and the simply supported beam.
#include <lapisdat.h>
#include <qorrichdoc.h>
#include <qrdom.h>
#include <qwinbase.h>
#include <qwinnumber.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "InputRanges.h"
#include "MasonryTables.h"
#include "mdengine.h"

namespace {

// One conversion of a format, printed by snprintf alone.
template <class T> std::string PrintOne(const std::string& conversion, T value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (n <= 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), conversion.c_str(), value);
#pragma GCC diagnostic pop
  text.resize(static_cast<size_t>(n));
  return text;
}

}  // namespace

// printf, but a fixed conversion ("%.3f") rounds its value as MdNumber
// does: half away from zero on the decimal value. The format attribute of
// the declaration holds every argument to its conversion's type, which is
// the type each is taken as here.
std::string MdFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      text += *p++;
      continue;
    }
    if (p[1] == '%') {
      text += '%';
      p += 2;
      continue;
    }
    std::string conversion = "%";
    ++p;
    while (*p && std::strchr("-+ #0'", *p)) conversion += *p++;
    auto number = [&]() {
      if (*p == '*') {
        conversion += std::to_string(va_arg(args, int));
        ++p;
        return;
      }
      while (*p >= '0' && *p <= '9') conversion += *p++;
    };
    number();
    int precision = -1;
    if (*p == '.') {
      conversion += *p++;
      if (*p == '*') {
        precision = va_arg(args, int);
        conversion += std::to_string(precision);
        ++p;
      } else {
        precision = 0;
        while (*p >= '0' && *p <= '9') {
          precision = precision * 10 + (*p - '0');
          conversion += *p++;
        }
      }
    }
    std::string length;
    while (*p && std::strchr("hlLzjt", *p)) length += *p++;
    const char conv = *p ? *p++ : '\0';
    conversion += length;
    conversion += conv;
    switch (conv) {
      case 'd': case 'i': case 'c':
        if (length == "ll") text += PrintOne(conversion, va_arg(args, long long));
        else if (length == "l") text += PrintOne(conversion, va_arg(args, long));
        else if (length == "z" || length == "t" || length == "j") text += PrintOne(conversion, va_arg(args, long long));
        else text += PrintOne(conversion, va_arg(args, int));
        break;
      case 'u': case 'x': case 'X': case 'o':
        if (length == "ll" || length == "j") text += PrintOne(conversion, va_arg(args, unsigned long long));
        else if (length == "l") text += PrintOne(conversion, va_arg(args, unsigned long));
        else if (length == "z" || length == "t") text += PrintOne(conversion, va_arg(args, size_t));
        else text += PrintOne(conversion, va_arg(args, unsigned));
        break;
      case 'f': case 'F': {
        const double value = va_arg(args, double);
        text += PrintOne(conversion, QorRoundDecimal(value, precision < 0 ? 6 : precision));
        break;
      }
      case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        text += PrintOne(conversion, va_arg(args, double));
        break;
      case 's': text += PrintOne(conversion, va_arg(args, const char*)); break;
      case 'p': text += PrintOne(conversion, va_arg(args, void*)); break;
      default: text += conversion; break;
    }
  }
  va_end(args);
  return text;
}

MdAbort MdUplift(double force) {
  return MdAbort{MdFormat("Auflagerkraft %.3f kN < 0: das Auflager hebt ab und muss verankert werden", force)};
}

// ------------------------------------------------------------ input reader

namespace {

bool HasAttr(int elem, const char* key) { return QorQrdomHasAttr(elem, key); }

}  // namespace

bool MdEntry::Has(const char* key) const { return m_elem && HasAttr(m_elem, key); }

bool MdEntry::Blank(const char* key) const {
  if (!Has(key)) return false;
  for (const char* c = QRDOM_GetString(m_elem, key); *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) return false;
  return true;
}

namespace {

// The section an entry's value stands in, as the input table names it: the
// kind's section of a wall-details "gruppe", else the element itself
// ("mateEC", "nago", "mate", ...).
std::string SectionOf(int elem) {
  const std::string element = QRDOM_GetElementName(elem);
  const int parent = QRDOM_GetParentElement(elem);
  return element == "gruppe" && parent ? QRDOM_GetElementName(parent) : element;
}

// The norm code of the position the element stands in.
int NormOf(int elem) {
  int root = elem;
  for (int up; (up = QRDOM_GetParentElement(root)) != 0;) root = up;
  const int info = QRDOM_FindFirstChild(root, "info");
  return info ? QRDOM_GetIntWithDefault(info, "norm", 0, 1) : 0;
}

}  // namespace

std::string MdEntry::InputName(const char* key) const {
  if (!m_elem) return {};
  return QorInputCaption(SectionOf(m_elem), key, NormOf(m_elem));
}

std::string MdEntry::FileKey(const char* key, bool withElement) const {
  return withElement ? MdFormat("Element '%s', Attribut '%s'", QRDOM_GetElementName(m_elem), key)
                     : MdFormat("Attribut '%s'", key);
}

// A value by its page's caption and symbol; the file's attribute beside it
// says where it stands for someone who edits the file, never in a form that
// reads as a symbol of the page. A value no page names is the file's
// attribute alone.
std::string MdEntry::Named(const char* key, bool withElement) const {
  const std::string name = InputName(key);
  if (name.empty()) return FileKey(key, withElement) + " der Datei";
  return name + " (in der Datei: " + FileKey(key, withElement) + ")";
}

void MdEntry::CheckRange(const char* key, double value) const {
  const QorInput* input = QorFindInput(SectionOf(m_elem), key, NormOf(m_elem));
  if (!input) return;
  const std::string breach = QorRangeBreach(*input, value);
  if (breach.empty()) return;
  // A choice names the element it stands in, as a value that is no number.
  if (input->choice) throw MdAbort{Named(key, true) + " = " + QorValueText(value, "") + ": " + breach};
  throw MdAbort{Named(key) + " = " + QorValueText(value, input->unit) + ": ist " + breach};
}

void MdEntry::FindReadScope() {
  // A record of a masonry-wall position: the section below "input" it
  // stands in and the material records between.
  {
    std::string record;
    int at = m_elem;
    for (int up; (up = QRDOM_GetParentElement(at)) != 0; at = up) {
      const int root = QRDOM_GetParentElement(up);
      if (root && !QRDOM_GetParentElement(root) && std::strcmp(QRDOM_GetElementName(up), "input") == 0) {
        const std::string module = QRDOM_GetString(root, "modulename");
        if (module.size() != 2 || (module[0] != 'M' && module[0] != 'm') || (module[1] != '1' && module[1] != '2'))
          break;
        m_wallInput = up;
        // The norm the position is computed by: 9 and 10 by their engines,
        // every other code by engine e, an unknown one as 36 (as the
        // plug-in shows it).
        const int norm = NormOf(root);
        m_wallNorm = norm == 9 || norm == 10 || norm == 15 || norm == 35 || norm == 36 ? norm : 36;
        m_wallSimplified = module[1] == '1';
        m_readSection = QRDOM_GetElementName(at);
        m_readRecord = record;
        return;
      }
      // "nago/mateEC/mateEC": the record's values are "mateEC/…".
      const std::string name = QRDOM_GetElementName(at);
      if (record != name + "/") record = name + "/" + record;
    }
  }
  if (!m_norm) return;
  // The entry ("gruppe" in its kind's section) and the record the value
  // stands in, if it is one of the entry's.
  int entry = m_elem;
  std::string record;
  if (std::strcmp(QRDOM_GetElementName(m_elem), "gruppe") != 0) {
    record = QRDOM_GetElementName(m_elem);
    entry = QRDOM_GetParentElement(m_elem);
  }
  const int kind = entry ? QRDOM_GetParentElement(entry) : 0;
  if (!kind || std::strcmp(QRDOM_GetElementName(entry), "gruppe") != 0) return;
  m_readEntry = entry;
  m_readSection = QRDOM_GetElementName(kind);
  m_readRecord = record.empty() ? record : record + "/";
}

namespace {

std::function<void(int, const char*)>& ReadObserver() {
  static std::function<void(int, const char*)> observer;
  return observer;
}

}  // namespace

void MdObserveReads(std::function<void(int elem, const char* key)> observer) { ReadObserver() = std::move(observer); }

void MdEntry::CheckRead(const char* key) const {
  if (ReadObserver()) ReadObserver()(m_elem, key);
  if (m_wallInput) {
    const int input = m_wallInput;
    const QorWandPositionView position{[input](const std::string& path) {
      int elem = input;
      std::string::size_type from = 0;
      for (std::string::size_type slash; elem && (slash = path.find('/', from)) != std::string::npos; from = slash + 1)
        elem = QRDOM_FindFirstChild(elem, path.substr(from, slash - from).c_str());
      double v = std::numeric_limits<double>::quiet_NaN();
      const std::string attr = path.substr(from);
      // A switch left empty is none given, as a missing one.
      if (!elem || !HasAttr(elem, attr.c_str())) return v;
      if (!QorQrdomReadNumber(elem, attr.c_str(), &v)) v = std::numeric_limits<double>::quiet_NaN();
      return v;
    }};
    if (!QorWandEngineReads(m_readSection, m_readRecord + key, m_wallNorm, m_wallSimplified, position))
      throw MdAbort{Named(key, true) +
                    MdFormat(": wird unter Norm %d bei diesen Eingaben nicht gelesen (Programmfehler)", m_wallNorm)};
    return;
  }
  if (!m_norm || !m_readEntry) return;
  const int entry = m_readEntry;
  const QorWadeEntryView view{[entry](const std::string& path) {
                                const std::string::size_type slash = path.find('/');
                                const int elem = slash == std::string::npos
                                                     ? entry
                                                     : QRDOM_FindFirstChild(entry, path.substr(0, slash).c_str());
                                const std::string attr = slash == std::string::npos ? path : path.substr(slash + 1);
                                double v = std::numeric_limits<double>::quiet_NaN();
                                if (elem && HasAttr(elem, attr.c_str()) && !QorQrdomReadNumber(elem, attr.c_str(), &v))
                                  v = std::numeric_limits<double>::quiet_NaN();
                                return v;
                              }};
  const bool read = m_readRecord.empty() ? QorWadeEngineReads(m_readSection, key, m_norm, view)
                                         : QorWadeEngineReads(m_readSection, m_readRecord + key, m_norm, view);
  if (!read)
    throw MdAbort{Named(key, true) + MdFormat(": wird unter Norm %d bei diesen Eingaben nicht gelesen (Programmfehler)", m_norm)};
}

double MdEntry::Read(const char* key) const {
  if (!Has(key)) throw MdAbort{Named(key) + " fehlt"};
  CheckRead(key);
  // A field left empty holds none entered: 0, as the plug-ins read it.
  if (Blank(key)) return 0.0;
  // The whole text is the number ("3,95" too); "abc" or "3.9x" is none.
  double v = 0.0;
  if (!QorQrdomReadNumber(m_elem, key, &v) || !std::isfinite(v))
    throw MdAbort{Named(key, true) + " ist keine Zahl"};
  return v;
}

double MdEntry::Num(const char* key) const {
  const double v = Read(key);
  CheckRange(key, v);
  return v;
}

double MdEntry::Size(const char* key) const {
  const double v = Read(key);
  if (!(v > 0)) throw MdAbort{Named(key) + MdFormat(" = %g: muss größer als 0 sein", v)};
  CheckRange(key, v);
  return v;
}

double MdEntry::NumOr(const char* key, double def) const {
  if (!Has(key)) return def;
  return Num(key);
}

int MdEntry::Int(const char* key, int def) const {
  // A count or a choice left empty is none given, as a missing one.
  if (Blank(key)) return def;
  double v = 0.0;
  if (Has(key) && !QorQrdomReadNumber(m_elem, key, &v))
    throw MdAbort{Named(key, true) + " ist keine Zahl"};
  // A count or a choice has nothing between its values: "0.5" or "nan" is
  // none of them, not the 0 it would be cut to.
  if (Has(key) && (!std::isfinite(v) || v != std::trunc(v)))
    throw MdAbort{Named(key, true) + " ist keine ganze Zahl"};
  // A choice outside its list is none of its values.
  if (Has(key)) CheckRead(key);
  if (Has(key)) CheckRange(key, v);
  return QRDOM_GetIntWithDefault(m_elem, key, def, 1);
}

std::string MdEntry::Str(const char* key) const {
  if (ReadObserver()) ReadObserver()(m_elem, key);
  return QRDOM_GetString(m_elem, key);
}

MdEntry MdEntry::Child(const char* name) const { return MdEntry(m_elem ? QRDOM_FindFirstChild(m_elem, name) : 0, m_norm); }

// ------------------------------------------------------------ result writer

int MdOut::Block(const char* name) { return QRDOM_AddChildElement(m_gruppe, name); }

void MdOut::Set(int elem, const char* key, double value) {
  if (std::isfinite(value)) QRDOM_SetDouble(elem, key, value);
}

void MdOut::WriteBlock(const char* name, const Values& values) {
  int el = Block(name);
  for (const auto& [key, value] : values) Set(el, key, value);
}

// ------------------------------------------------------------ printout

namespace {

// Text as RTF: the control characters "\\", "{", "}" escaped, a line end
// as "\\line", characters beyond ASCII as the report library writes them
// (cp1252 as \\'xx, others as \\uN?), and an invalid UTF-8 byte as the
// code-page byte it is.
std::string RtfText(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c == '\n') {
        out += "\\line ";
      } else if (c >= 0x20) {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    uint32_t cp = 0;
    size_t n = QorUtf8Decode(text.data() + i, text.size() - i, &cp);
    if (n == 0) {
      out += MdFormat("\\'%02x", c);
      ++i;
      continue;
    }
    QorAppendRtfNonAscii(out, static_cast<char32_t>(cp));
    i += n;
  }
  return out;
}

// The value column of a row (twips): beyond the longest label the engines
// print at 10 pt.
constexpr int kValueTab = 6400;

// The paragraphs before a verdict kept on its page.
constexpr size_t kVerdictKeeps = 2;

}  // namespace

// A heading stays on one page with what follows it: the text lines under
// it (a clause, a formula) are kept with the next paragraph too, up to the
// first row, so that a heading and its formulas never end a page apart
// from the rows they explain.
void MdPrint::Heading(const std::string& text) {
  m_body += "\\pard\\keepn\\sb120\\b " + RtfText(text) + "\\b0\\par\n";
  m_underHeading = true;
}

void MdPrint::Text(const std::string& text) {
  m_body += (m_underHeading ? "\\pard\\keepn " : "\\pard ") + RtfText(text) + "\\par\n";
}

// A letter is a whole word: a run of ASCII letters, digits and "_" and of
// the German letters (two bytes led by 0xC3), so that "h" in "b·h" or
// "(h/2" is one, but not in "hk", "höher" or "σDd".
std::string MdPrint::Symbols(const std::string& formula) const {
  if (m_symbols.empty()) return formula;
  auto wordByte = [](unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == 0xC3;
  };
  std::string out;
  for (size_t i = 0; i < formula.size();) {
    size_t j = i;
    while (j < formula.size() && wordByte(static_cast<unsigned char>(formula[j])))
      j = std::min(formula.size(), j + (static_cast<unsigned char>(formula[j]) == 0xC3 ? 2 : 1));
    if (j == i) {
      out += formula[i++];
      continue;
    }
    std::string word = formula.substr(i, j - i);
    for (const auto& [own, page] : m_symbols)
      if (word == own) {
        word = page;
        break;
      }
    out += word;
    i = j;
  }
  return out;
}

void MdPrint::Row(const std::string& label, double value, int decimals, const std::string& unit) {
  NumberRow(label, MdNumber(value, decimals), unit);
}

void MdPrint::NumberRow(const std::string& label, const std::string& number, const std::string& unit) {
  m_underHeading = false;
  m_body += MdFormat(m_keepRow ? "\\pard\\keepn\\tx%d " : "\\pard\\tx%d ", kValueTab) + RtfText(Symbols(label)) + "\\tab " + number +
            (unit.empty() ? "" : " " + RtfText(unit)) + "\\par\n";
}

void MdPrint::Row(const std::string& label, const std::string& text) {
  m_underHeading = false;
  m_body += MdFormat("\\pard\\tx%d ", kValueTab) + RtfText(Symbols(label)) + "\\tab " + RtfText(text) + "\\par\n";
}

void MdPrint::UtilisationRow(const std::string& label, double value, int decimals, const std::string& unit) {
  NumberRow(label, MdUtilisation(value, decimals), unit);
}

std::string MdNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  return QorFixedText(value, std::clamp(decimals, 0, 12));
}

std::string MdUtilisation(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  return QorUtilisationText(value, std::clamp(decimals, 0, 12));
}

void MdPrint::KeepWithNext(size_t paragraphs) {
  for (size_t end = m_body.size(), kept = 0; kept < paragraphs; ++kept) {
    const size_t at = end == 0 ? std::string::npos : m_body.rfind("\\pard", end - 1);
    if (at == std::string::npos) break;
    if (m_body.compare(at, 11, "\\pard\\keepn") != 0) m_body.insert(at + 5, "\\keepn");
    end = at;
  }
}

void MdPrint::Verdict(const std::string& label, double utilisation, const std::string& condition) {
  if (!std::isfinite(utilisation) || utilisation < 0)
    throw MdAbort{MdFormat("Ausnutzung %g nicht bestimmbar", utilisation)};
  // The verdict stays on one page with the rows it sums up: the last rows
  // before it and its own row are kept with the paragraph after them, so
  // that no page begins with the verdict alone.
  KeepWithNext(kVerdictKeeps);
  m_keepRow = true;
  UtilisationRow(label, utilisation, 3);
  m_keepRow = false;
  if (utilisation > 1.0)
    Text("Nachweis nicht erfüllt!");
  else
    Text(condition.empty() ? "Nachweis erfüllt." : "Nachweis erfüllt " + condition + ".");
}

const char* MdLoadKind(MdFamily family) {
  return family == MdFamily::A ? "(charakteristisch)" : "(Bemessung)";
}

const char* MdPlateShearNote(MdFamily family) {
  switch (family) {
    case MdFamily::A:
      return "Plattenschub ohne Obergrenze aus der Steinfestigkeit (DIN 1053-1 6.9.5: max τ begrenzt nur den "
             "Scheibenschub)";
    case MdFamily::B:
      return "Plattenschub ohne Obergrenze aus der Steinzugfestigkeit (DIN 1053-100 9.9.5: fvlt begrenzt nur den "
             "Scheibenschub)";
    default:
      return "Plattenschub ohne Obergrenze aus der Steinzugfestigkeit (DIN EN 1996-1-1/NA NDP 3.6.2 (3): fvlt "
             "begrenzt nur den Scheibenschub)";
  }
}

const char* const kMdPlateShearOneRule =
    "DIN EN 1996-1-1 ohne NA: eine Regel für jeden Schub (3.6.2 (3)), auch für Plattenschub";

double MdEcUnitClass(const MdEntry& ec) {
  const std::string name = ec.Str("nameKlasse");
  char* end = nullptr;
  const double value = std::strtod(name.c_str(), &end);
  return end != name.c_str() && std::isfinite(value) && value > 0 ? value : 0;
}

double MdEcFbtcal(const MdEntry& ec, bool* entered) {
  const double own = ec.NumOr("fbtcal", 0);
  *entered = own > 0;
  if (*entered) return own;
  const double unitClass = MdEcUnitClass(ec);
  if (!(unitClass > 0))
    throw MdAbort{ec.Named("fbtcal") + MdFormat(" = %g: muss größer als 0 sein, wo keine Steinfestigkeitsklasse gewählt ist", own)};
  return kMdEcFbtShareUnknownUnit * unitClass;
}

double MdShearUnitClass(const MdEntry& e, const char* key, const char* what) {
  const double unitClass = e.NumOr(key, 0);
  if (!(unitClass > 0))
    throw MdAbort{e.Named(key) +
                  MdFormat(" = %g: muss größer als 0 sein (die Schubfestigkeit braucht %s)", unitClass, what)};
  return unitClass;
}

MdEcUnitType MdEcUnitTypeOf(const MdEntry& ec) {
  const std::string group = ec.Str("nameGrp");
  MdEcUnitType type;
  if (QorEcSolidUnitGroup(group)) {
    type.solid = true;
    type.text = "Vollsteine (Gruppe 1), Mauerwerk " + group;
  } else if (group == "HLz A/B" || group == "HLz W" || group == "KS L") {
    type.text = "Lochsteine (Gruppe 2), Mauerwerk " + group;
  } else {
    type.text = "Steinart unbekannt (Mauerwerk " + (group.empty() ? std::string("ohne Bezeichnung") : group) +
                "): Loch- oder Hohlblocksteine angesetzt";
  }
  return type;
}

std::string MdDinMasonryName(int kind, int unitType, double strengthClass, int mortarType, int mortarGroup) {
  static const char* const kUnits[3] = {"Vollsteine", "Lochsteine", "Hohlblocksteine"};
  static const char* const kGroups[5] = {"I", "II", "IIa", "III", "IIIa"};
  const std::string klasse =
      MdNumber(strengthClass, strengthClass == std::trunc(strengthClass) ? 0 : 1);
  std::string name = kind == 0 ? "Mauerwerk nach Eignungsprüfung, " : kind == 1 ? "Rezeptmauerwerk, " : "";
  name += unitType >= 0 && unitType < 3 ? kUnits[unitType] : "Steine";
  if (kind != 0 && strengthClass > 0) name += " der Festigkeitsklasse " + klasse;
  if (mortarType == 1)
    name += ", Dünnbettmörtel";
  else if (mortarType == 2)
    name += mortarGroup == 1 ? ", Leichtmörtel LM36" : ", Leichtmörtel LM21";
  else if (mortarType == 0 && mortarGroup >= 0 && mortarGroup < 5)
    name += std::string(", Normalmörtel ") + kGroups[mortarGroup];
  if (kind == 0 && strengthClass > 0) name += ", Mauerwerksfestigkeitsklasse " + klasse;
  if (!(strengthClass > 0)) name += ", ohne Festigkeitsklasse";
  return name;
}

// The masonry-unit library's indices of a Eurocode record (group, class,
// mortar); false where one of them is no number.
static bool LibraryIndices(const MdEntry& ec, int* group, int* klasse, int* mortar) {
  try {
    *group = ec.Int("indexGrp", -1);
    *klasse = ec.Int("indexKlasse", -1);
    *mortar = ec.Int("indexMrt", -1);
  } catch (const MdAbort&) {
    return false;
  }
  return true;
}

std::string MdEcMasonryName(const MdEntry& ec) {
  // The names are printed and the unit type is taken from the group's: a
  // name the record's library entry contradicts ("28" on a class-10 record
  // computed with class 10's fk) aborts, naming both. Indices that are no
  // numbers pick no entry; the class name is still judged.
  int group = -1, klasse = -1, mortar = -1;
  const bool numbers = LibraryIndices(ec, &group, &klasse, &mortar);
  const bool library = QRTONEMate_Start("EC", 1);
  const char* key = "";
  // An index off the library's list picks no entry: the values the record
  // holds would have no source (the grids offer only the list's entries).
  // A record that holds no index (written before the library) chose none.
  if (numbers) {
    // An index left empty is none held.
    auto held = [&ec](const char* k, int index) { return ec.Has(k) && !ec.Blank(k) ? index : 0; };
    if (const std::string off = QorLapisIndexBreach(held("indexGrp", group), held("indexKlasse", klasse),
                                                    held("indexMrt", mortar), &key);
        !off.empty())
      throw MdAbort{ec.Named(key, true) + " = " + std::to_string(ec.Int(key, -1)) + ": " + off};
  }
  if (!numbers || !library) group = -1;
  std::string breach = QorLapisNameBreach(group, klasse, mortar, ec.Str("nameGrp"), ec.Str("nameKlasse"),
                                          ec.Str("nameMrt"), &key);
  if (!breach.empty()) {
    // Where the name stands in the file, behind the name.
    const size_t quote = breach.find('"');
    const size_t after = quote == std::string::npos ? std::string::npos : breach.find('"', quote + 1);
    breach.insert(after == std::string::npos ? breach.size() : after + 1, " (in der Datei: " + ec.FileKey(key, true) + ")");
    throw MdAbort{"Material (Eurocode): " + breach};
  }
  // The names as the library spells them where the record's are its entry's
  // in another letter case ("hlz a/b" prints as "HLz A/B"); the own group's
  // name as the user gave it.
  const QorLapisNames spelled = QorLapisEntryNames(group, klasse, mortar);
  auto spelling = [](const std::string& own, const std::string& library) {
    return own.empty() || library.empty() ? own : library;
  };
  std::string name = spelling(ec.Str("nameGrp"), spelled.group);
  auto add = [&name](const std::string& part) {
    if (part.empty()) return;
    if (!name.empty()) name += ", ";
    name += part;
  };
  if (const std::string klasse = spelling(ec.Str("nameKlasse"), spelled.klasse); !klasse.empty())
    add("Festigkeitsklasse " + klasse);
  add(spelling(ec.Str("nameMrt"), spelled.mortar));
  return name;
}

MdEcLibrary::MdEcLibrary(const MdEntry& ec) {
  if (!ec.Elem()) return;
  int group = -1, klasse = -1, mortar = -1;
  if (!LibraryIndices(ec, &group, &klasse, &mortar)) return;  // indices that are no numbers name no record
  // The family and flag the plug-ins start the library with, so that the
  // group indices are theirs.
  if (!QRTONEMate_Start("EC", 1)) return;
  char name[kLapisNameSize] = {};
  char mortars[kLapisMaxMortars][kLapisNameSize] = {};
  char classes[kLapisMaxClasses][kLapisNameSize] = {};
  int mortarCount = 0, classCount = 0;
  if (!QRTONEMate_GetGrp(group, name, &mortarCount, mortars, &classCount, classes)) return;
  if (!QRTONEMate_GetMaterialValues(group, klasse, mortar, nullptr, m_values)) return;
  if (klasse >= classCount || mortar >= mortarCount) return;
  auto text = [](const char* buffer) { return std::string(buffer, strnlen(buffer, kLapisNameSize - 1)); };
  m_known = true;
  m_record = text(name) + ", Festigkeitsklasse " + text(classes[klasse]) + ", " + text(mortars[mortar]);
}

bool MdEcLibrary::Holds(Value which, double value) const {
  const double library = m_values[which];
  return m_known && library > 0 && std::fabs(value - library) <= 1e-6 * std::max(1.0, library);
}

std::string MdEcLibrary::Mark(Value which, double value) const {
  if (!m_known) return {};
  return Holds(which, value) ? " (Bibliothekswert)" : " (Eingabe)";
}

std::string MdEcLibrary::Line() const {
  std::string line = "Bibliothekswert: Mauersteinbibliothek Lapisdat, " + m_record;
  // The library names the table of the group's fk.
  if (m_values[10] > 0) line += "; fk nach DIN EN 1996-3/NA Tabelle NA.D." + MdNumber(m_values[10], 0);
  return line;
}

std::string MdGammaMLine(const MdCalc& c) {
  const char* source = c.family == MdFamily::B ? "DIN 1053-100 8.9.1"
                       : c.norm == 35           ? "EN 1996-1-1 2.4.3"
                                                : "DIN EN 1996-1-1/NA NDP 2.4.3";
  return std::string("Teilsicherheitsbeiwert Mauerwerk γM = 1.50 (") + source + ")";
}

std::string MdGammaCLine(const MdCalc& c, bool eurocode) {
  const char* source = c.family == MdFamily::B && !eurocode ? "DIN 1045-1 Tabelle 2"
                       : c.norm == 35                      ? "DIN EN 1992-1-1 Tabelle 2.1N"
                                                           : "DIN EN 1992-1-1/NA Tabelle 2.1DE";
  return std::string("Teilsicherheitsbeiwert Beton γc = 1.50 (") + source + ")";
}

std::string MdDinStrengthTable(int norm, int kind, int mortarType) {
  if (norm == 9) {
    if (kind == 0) return "DIN 1053-1 Tabelle 4c (Eignungsprüfung)";
    return mortarType == 0 ? "DIN 1053-1 Tabelle 4a (Normalmörtel)" : "DIN 1053-1 Tabelle 4b (Dünnbett-, Leichtmörtel)";
  }
  if (kind == 0) return "DIN 1053-100, Eignungsprüfung: fk = Mauerwerksfestigkeitsklasse";
  return "DIN 1053-100, Tabellenwert für Rezeptmauerwerk";
}

bool MdDinStrengthFromTable(int norm, int kind, double strengthClass, int mortarType, int mortarGroup, double value,
                            bool sigma0) {
  if (!(strengthClass > 0) || !(value > 0)) return false;
  const double table = sigma0 ? GetMauerwerkSigma0(norm, kind, strengthClass, mortarType, mortarGroup, 1, 0, nullptr)
                              : GetMauerwerkDruckfestigkeit(norm, kind, strengthClass, mortarType, mortarGroup, 1, 0,
                                                            nullptr);
  return table > 0 && std::fabs(table - value) <= 0.0005;
}

std::string MdMaterialName(const MdCalc& c, const MdEntry& e, const char* ecName) {
  std::string name;
  auto add = [&name](const std::string& part) {
    if (part.empty()) return;
    if (!name.empty()) name += ", ";
    name += part;
  };
  bool masonry = true;
  // Reinforced masonry, the bearing's wall and underpinning and the
  // partial area are masonry whatever a kind they store holds: their pages
  // offer no other kind.
  const int section = e.Elem() ? QRDOM_GetParentElement(e.Elem()) : 0;
  const std::string kindOf = section ? QRDOM_GetElementName(section) : "";
  const bool alwaysMasonry = kindOf == "bema" || kindOf == "pres" || kindOf == "tfpr";
  if (c.family == MdFamily::E) {
    MdEntry ec = e.Child(ecName);
    masonry = alwaysMasonry || ec.Int("art", 0) == 1;
    if (masonry) {
      add(MdEcMasonryName(ec));
    } else {
      add(ec.Str("nameBeton"));
    }
    add(ec.Str("nameStahl"));
  } else {
    // Only the concrete kinds (0 lightweight, 2 normal) name concrete; an
    // unknown kind is refused by the member's design before it is named.
    // Reinforced masonry is masonry whatever "imat" holds: its page offers
    // no other kind.
    const int kind = alwaysMasonry ? 1 : e.Int("imat", 1);
    masonry = kind != 0 && kind != 2;
    // Masonry by its kind, units, class and mortar as the material grid
    // shows them ("nach" is stored one above the grid's choice; the
    // partial-area entry keeps its class under "sfk", its strength under
    // "fk"), with the name a person gave it.
    if (masonry)
      add(MdDinMasonryName(e.Int("nach", 0) - 1, e.Int("ksf", 0), e.NumOr(e.Has("sfk") ? "sfk" : "fk", 0),
                           e.Int("ma", 0), e.Int(e.Has("mgruppe") ? "mgruppe" : "mg", 0)));
    for (const char* key : {"mat", "mauer", "stahl"}) add(e.Str(key));
  }
  // Without a name the kind of material the entry computes with.
  return name.empty() ? std::string(masonry ? "Mauerwerk" : "Beton") + " (ohne Bezeichnung)" : name;
}

std::string MdPrint::Fragment() const { return "\\f0\\fs20\n" + m_body; }

std::string MdPrint::Rtf() const {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}" + Fragment() + "}";
}

// ------------------------------------------------------------ factors, tables

MdGamma MdGammas(const MdCalc& c, const MdEntry& e, bool shownUnderEurocode) {
  MdGamma g;
  if (c.family == MdFamily::A) return g;
  g.g = 1.35;
  g.q = 1.5;
  // The table the factors 1.35 and 1.5 are taken from: DIN 1055-100 Table
  // A.3 (family B), DIN EN 1990/NA table NA.A.1.2(B), without the annex
  // (norm code 35) the recommended values of EN 1990 Table A1.2(B).
  const char* table = c.family == MdFamily::B ? "DIN 1055-100 Tabelle A.3"
                      : c.norm == 35          ? "EN 1990 Tabelle A1.2(B)"
                                              : "DIN EN 1990/NA Tabelle NA.A.1.2(B)";
  if (c.family == MdFamily::E && !shownUnderEurocode) {
    // The Eurocode pages hide the partial-safety grid: the factors of the
    // table, never the entry's hidden "gamma_g"/"gamma_q".
    if (c.print) c.print->Text(std::string("Teilsicherheitsbeiwerte γG = 1.35, γQ = 1.50 (") + table + ")");
    return g;
  }
  const double enteredG = e.NumOr("gamma_g", 0), enteredQ = e.NumOr("gamma_q", 0);
  if (enteredG > 0) g.g = enteredG;
  if (enteredQ > 0) g.q = enteredQ;
  // The printout names the factors the design loads are formed with, each
  // with its source: the table, or entered.
  if (c.print) {
    const std::string source = std::string(" (") + table + ")";
    if (!(enteredG > 0) && !(enteredQ > 0))
      c.print->Text("Teilsicherheitsbeiwerte γG = 1.35, γQ = 1.50" + source);
    else
      c.print->Text("Teilsicherheitsbeiwerte γG = " + MdNumber(g.g, 2) + (enteredG > 0 ? " (Eingabe)" : source) +
                    ", γQ = " + MdNumber(g.q, 2) + (enteredQ > 0 ? " (Eingabe)" : source));
  }
  return g;
}

bool MdCombinationProtocolsApply(MdFamily family, int lknorm) {
  switch (family) {
    case MdFamily::A:
      return false;
    case MdFamily::B:
      return lknorm == 0;
    case MdFamily::E:
      return lknorm >= 3 && lknorm <= 5;
  }
  return true;
}

namespace {

double MortarValue(int ma, int group, const double normal[5], double thinBed, double light) {
  if (ma == 0 && group >= 0 && group < 5) return normal[group];
  if (ma == 1) return thinBed;
  if (ma == 2 && (group == 0 || group == 1)) return light;
  throw MdAbort{MdFormat("Mörtel (ma %d, mgruppe %d) unbekannt", ma, group)};
}

}  // namespace

double MdSigma0HS(int ma, int group) {
  static const double normal[5] = {0.01, 0.04, 0.09, 0.11, 0.13};
  return MortarValue(ma, group, normal, 0.11, 0.09);
}

double MdFvk0(int ma, int group) {
  static const double normal[5] = {0.02, 0.08, 0.18, 0.22, 0.26};
  return MortarValue(ma, group, normal, 0.22, 0.18);
}

double MdRho2ByThickness(double t) {
  double mm = std::round(t * 1e5) / 100;
  return mm <= 175 ? 0.75 : mm <= 250 ? 0.90 : 1.00;
}

MdMidHeight MdPhiMidAnnex(double t, double hef, double e, double phiInf) {
  MdMidHeight m;
  double r = hef / t;
  m.em = e + hef / 450;
  m.ek = r > 15 ? 0.002 * phiInf * r * std::sqrt(t * m.em) : 0;
  m.emk = std::max(m.em + m.ek, 0.05 * t);
  m.phi = std::min(1.14 * (1 - 2 * m.emk / t) - 0.024 * r, 1 - 2 * m.emk / t);
  return m;
}

std::string MdFbtcalShareNote(MdFamily family, int unitType) {
  static const char* const kUnits[3] = {"Vollsteine", "Lochsteine", "Hohlblocksteine"};
  const std::string clause =
      family == MdFamily::E ? "DIN EN 1996-1-1/NA NDP 3.6.2 (3)" : "DIN 1053-100 9.9.5";
  if ((unitType < 0 || unitType > 2) && family == MdFamily::E)
    return "Rechnerische Steinzugfestigkeit nach " + clause +
           ": das Material nennt kein fbt,cal, daher der kleinste Anteil (Hohlblocksteine), auf der sicheren "
           "Seite.";
  if (unitType < 0 || unitType > 2)
    return "Rechnerische Steinzugfestigkeit nach " + clause +
           ": die Anteile sind nach Steinarten künstlicher Steine gestaffelt, für Naturstein daher der "
           "kleinste (Hohlblocksteine), auf der sicheren Seite.";
  return "Rechnerische Steinzugfestigkeit nach " + clause + " (" + kUnits[unitType] + ")";
}

MdAnnexG MdPhiMidAnnexGTerms(double t, double hef, double emk, double fk, double E) {
  MdAnnexG g;
  g.a1 = 1 - 2 * emk / t;
  g.lambda = hef / t * std::sqrt(fk / E);
  g.u = (g.lambda - 0.063) / (0.73 - 1.17 * emk / t);
  g.phi = g.a1 * std::exp(-g.u * g.u / 2);
  return g;
}

double MdPhiMidAnnexG(double t, double hef, double emk, double fk, double E) {
  return MdPhiMidAnnexGTerms(t, hef, emk, fk, E).phi;
}

// ------------------------------------------------------------ beam

void MdBeamLoads::Linear(double x1, double x2, double q1, double q2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(q1, q2);
  }
  if (x2 - x1 <= 0) return;
  auto q = [&](double x) { return q1 + (q2 - q1) * (x - x1) / (x2 - x1); };
  // Parts beyond a support go into that support.
  if (x1 < 0) {
    double b = std::min(x2, 0.0);
    Point(0, 0.5 * (q(x1) + q(b)) * (b - x1));
  }
  if (x2 > m_span) {
    double a = std::max(x1, m_span);
    Point(m_span, 0.5 * (q(a) + q(x2)) * (x2 - a));
  }
  double a = std::max(x1, 0.0), b = std::min(x2, m_span);
  if (b > a) m_pieces.push_back({a, b, q(a), q(b)});
}

void MdBeamLoads::Point(double x, double p) {
  if (p != 0) m_points.push_back({std::clamp(x, 0.0, m_span), p});
}

void MdBeamLoads::Add(const MdBeamLoads& other, double factor) {
  for (const Piece& p : other.m_pieces) m_pieces.push_back({p.x1, p.x2, p.q1 * factor, p.q2 * factor});
  for (const Point_& p : other.m_points) m_points.push_back({p.x, p.p * factor});
}

double MdBeamLoads::Total() const {
  double t = 0;
  for (const Piece& p : m_pieces) t += 0.5 * (p.q1 + p.q2) * (p.x2 - p.x1);
  for (const Point_& p : m_points) t += p.p;
  return t;
}

double MdBeamLoads::ReactionRight() const {
  // Moment of all loads about the left support, divided by the span.
  double m = 0;
  for (const Piece& p : m_pieces) {
    double a = p.x1, b = p.x2, mid = 0.5 * (a + b);
    // Simpson's rule is exact for q(x)·x (a quadratic).
    m += (b - a) / 6 * (p.q1 * a + 4 * 0.5 * (p.q1 + p.q2) * mid + p.q2 * b);
  }
  for (const Point_& p : m_points) m += p.p * p.x;
  return m / m_span;
}

double MdBeamLoads::ReactionLeft() const { return Total() - ReactionRight(); }

double MdBeamLoads::Moment(double x) const {
  double m = ReactionLeft() * x;
  for (const Piece& p : m_pieces) {
    if (x <= p.x1) continue;
    double a = p.x1, b = std::min(x, p.x2);
    auto q = [&](double t) { return p.q1 + (p.q2 - p.q1) * (t - p.x1) / (p.x2 - p.x1); };
    double mid = 0.5 * (a + b);
    m -= (b - a) / 6 * (q(a) * (x - a) + 4 * q(mid) * (x - mid) + q(b) * (x - b));
  }
  for (const Point_& p : m_points)
    if (p.x < x) m -= p.p * (x - p.x);
  return m;
}

void MdBeamLoads::MaxMoment(double* xAt, double* mMax) const {
  // Downward loads make the moment line concave: a coarse scan brackets the
  // peak, a golden-section search finds it.
  const int n = 400;
  double h = m_span / n;
  int best = 0;
  double bestM = Moment(0);
  for (int i = 1; i <= n; ++i) {
    double m = Moment(i * h);
    if (m > bestM) {
      bestM = m;
      best = i;
    }
  }
  double a = std::max(0.0, (best - 1) * h), b = std::min(m_span, (best + 1) * h);
  const double r = 0.5 * (std::sqrt(5.0) - 1);
  double c = b - r * (b - a), d = a + r * (b - a);
  double fc = Moment(c), fd = Moment(d);
  for (int it = 0; it < 200 && b - a > 1e-12 * std::max(1.0, m_span); ++it) {
    if (fc >= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - r * (b - a);
      fc = Moment(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + r * (b - a);
      fd = Moment(d);
    }
  }
  double x = 0.5 * (a + b), m = Moment(x);
  if (bestM > m) {
    x = best * h;
    m = bestM;
  }
  *xAt = x;
  *mMax = m;
}
