// Lapisdat: masonry-unit groups and their values from "lapisdat.dat".
#include "lapisdat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <strings.h>
#include <vector>

#include "qrdom.h"
#include "qwinbase.h"
#include "qwinpath.h"
#include "qwinproc.h"

namespace {

struct Group {
  std::string name;
  double kE = 0, phi = 0, alphaT = 0;
  int table = 0, kind = 0;
  std::vector<std::vector<double>> fk;  // [class][mortar]
};

struct Family {
  std::string code, description;
  std::vector<std::string> mortars, classes;
  std::vector<double> fvk0;
  std::vector<Group> groups;
};

const char kUserGroup[] = "Benutzerdefiniert";

std::vector<Family> g_families;
bool g_loaded = false;        // the file was read (or data was given)
const Family* g_family = nullptr;
bool g_userGroup = false;
// The file the data was read from and the fingerprint of the bytes read
// (zero when it could not be read): a calculation that starts the library
// notes it (QorNoteFileRead). Empty for data given as text.
std::string g_path;
unsigned char g_print[16] = {};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value) && value >= 0;
}

bool ParseInt(const std::string& text, int& value) {
  double d = 0;
  if (!ParseNumber(text, d) || d != std::floor(d) || d > 1000) return false;
  value = static_cast<int>(d);
  return true;
}

// Rows name their mortar and class: a name given twice would make a row's
// place ambiguous, so such a list marks the file as damaged.
bool HasDuplicate(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t k = i + 1; k < names.size(); ++k)
      if (names[i] == names[k]) return true;
  return false;
}

// A name as stored: at most 255 bytes, cut at a character boundary.
std::string CutName(const std::string& name, size_t limit) {
  return name.substr(0, QorUtf8CutLength(name.data(), name.size(), limit));
}

bool Parse(const std::string& data, std::vector<Family>& out) {
  std::vector<Family> families;
  std::istringstream in(data);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // A NUL, or a CR left inside the line, cannot stand in a name or number
    // that is written back line by line: a damaged file.
    if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) return false;
    std::vector<std::string> f = SplitTabs(line);
    const std::string& kind = f[0];
    if (kind == "family") {
      if (f.size() != 3 || f[1].empty()) return false;
      families.push_back(Family{CutName(f[1], kLapisNameSize - 1), f[2], {}, {}, {}, {}});
      continue;
    }
    if (families.empty()) return false;
    Family& fam = families.back();
    if (kind == "mortars") {
      if (!fam.mortars.empty() || f.size() < 2 || f.size() - 1 > kLapisMaxMortars) return false;
      for (size_t i = 1; i < f.size(); ++i) fam.mortars.push_back(CutName(f[i], kLapisNameSize - 1));
      if (HasDuplicate(fam.mortars)) return false;
    } else if (kind == "classes") {
      if (!fam.classes.empty() || f.size() < 2 || f.size() - 1 > kLapisMaxClasses) return false;
      for (size_t i = 1; i < f.size(); ++i) fam.classes.push_back(CutName(f[i], kLapisNameSize - 1));
      if (HasDuplicate(fam.classes)) return false;
    } else if (kind == "fvk0") {
      if (fam.mortars.empty() || !fam.fvk0.empty() || f.size() != fam.mortars.size() + 1) return false;
      for (size_t i = 1; i < f.size(); ++i) {
        double v = 0;
        if (!ParseNumber(f[i], v)) return false;
        fam.fvk0.push_back(v);
      }
    } else if (kind == "group") {
      if (fam.mortars.empty() || fam.classes.empty() || f.size() != 7) return false;
      Group g;
      g.name = CutName(f[1], kLapisNameSize - 1);
      if (!ParseNumber(f[2], g.kE) || !ParseNumber(f[3], g.phi) || !ParseNumber(f[4], g.alphaT) ||
          !ParseInt(f[5], g.table) || !ParseInt(f[6], g.kind)) {
        return false;
      }
      g.fk.assign(fam.classes.size(), std::vector<double>(fam.mortars.size(), 0.0));
      fam.groups.push_back(std::move(g));
    } else if (kind == "fk") {
      if (fam.groups.empty() || f.size() != fam.mortars.size() + 2) return false;
      size_t row = 0;
      const std::string klasse = CutName(f[1], kLapisNameSize - 1);
      while (row < fam.classes.size() && fam.classes[row] != klasse) ++row;
      if (row == fam.classes.size()) return false;
      for (size_t i = 2; i < f.size(); ++i) {
        if (!ParseNumber(f[i], fam.groups.back().fk[row][i - 2])) return false;
      }
    } else {
      return false;
    }
  }
  for (Family& fam : families) {
    if (fam.mortars.empty() || fam.classes.empty()) return false;
    if (fam.fvk0.empty()) fam.fvk0.assign(fam.mortars.size(), 0.0);
  }
  out.swap(families);
  return true;
}

void EnsureLoaded() {
  if (g_loaded) return;
  g_loaded = true;
  std::string exeDir = QorExeDir();
  std::string::size_type slash = exeDir.find_last_of('\\');
  std::string path = (slash == std::string::npos ? std::string() : exeDir.substr(0, slash)) + "\\lapisdat.dat";
  g_path = path;
  std::memset(g_print, 0, sizeof g_print);
  std::ifstream in(QorToOsPath(path.c_str()), std::ios::binary);
  if (!in) return;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return;
  QorFingerPrintOfBytes(data.data(), data.size(), g_print);
  if (!Parse(data, g_families)) g_families.clear();
}

void CopyText(char* buffer, size_t size, const std::string& text) {
  if (!buffer) return;
  size_t n = QorUtf8CutLength(text.data(), text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

int GroupCount() {
  if (!g_family) return 0;
  return static_cast<int>(g_family->groups.size()) + (g_userGroup ? 1 : 0);
}

// The group at the index, null for the user group or a bad index.
const Group* GroupAt(int group) {
  if (!g_family || group < 0 || group >= static_cast<int>(g_family->groups.size())) return nullptr;
  return &g_family->groups[static_cast<size_t>(group)];
}

std::string Number(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

}  // namespace

BOOL QRTONEMate_LoadText(const char* data, size_t length) {
  g_loaded = true;
  g_path.clear();
  g_family = nullptr;
  g_userGroup = false;
  g_families.clear();
  if (!data) return FALSE;
  return Parse(std::string(data, length), g_families) ? TRUE : FALSE;
}

BOOL QRTONEMate_Start(const char* family, int flag) {
  EnsureLoaded();
  // What a calculation takes from the library rests on the file as read.
  if (!g_path.empty()) QorNoteFileRead(g_path.c_str(), g_print);
  g_family = nullptr;
  g_userGroup = false;
  for (const Family& fam : g_families) {
    if (family && fam.code == family) {
      g_family = &fam;
      g_userGroup = flag == 1;
      return TRUE;
    }
  }
  return FALSE;
}

int QRTONEMate_GetGrpsNo() { return GroupCount(); }

BOOL QRTONEMate_GetGrp(int group, char* name, int* mortarCount, char (*mortars)[kLapisNameSize],
                       int* classCount, char (*classes)[kLapisNameSize]) {
  bool valid = group >= 0 && group < GroupCount();
  if (name) name[0] = '\0';
  if (mortarCount) *mortarCount = 0;
  if (classCount) *classCount = 0;
  if (!valid) return FALSE;
  const Group* g = GroupAt(group);
  CopyText(name, kLapisNameSize, g ? g->name : kUserGroup);
  int nm = static_cast<int>(g_family->mortars.size());
  int nc = static_cast<int>(g_family->classes.size());
  for (int i = 0; mortars && i < nm; ++i) CopyText(mortars[i], kLapisNameSize, g_family->mortars[static_cast<size_t>(i)]);
  for (int i = 0; classes && i < nc; ++i) CopyText(classes[i], kLapisNameSize, g_family->classes[static_cast<size_t>(i)]);
  if (mortarCount) *mortarCount = mortars ? nm : 0;
  if (classCount) *classCount = classes ? nc : 0;
  return TRUE;
}

BOOL QRTONEMate_GetMaterialValues(int group, int classIndex, int mortarIndex, char* text, double* values) {
  if (values) {
    for (int i = 0; i < kLapisValueCount; ++i) values[i] = 0.0;
  }
  if (text) text[0] = '\0';
  if (group < 0 || group >= GroupCount()) return FALSE;
  if (classIndex < 0 || classIndex >= static_cast<int>(g_family->classes.size())) return FALSE;
  if (mortarIndex < 0 || mortarIndex >= static_cast<int>(g_family->mortars.size())) return FALSE;
  const Group* g = GroupAt(group);
  const std::string& mortar = g_family->mortars[static_cast<size_t>(mortarIndex)];
  const std::string& klasse = g_family->classes[static_cast<size_t>(classIndex)];
  CopyText(text, kLapisTextSize, (g ? g->name : std::string(kUserGroup)) + ", " + mortar + ", " + klasse);
  if (!g || !values) return TRUE;  // the user group's values are 0
  double fk = g->fk[static_cast<size_t>(classIndex)][static_cast<size_t>(mortarIndex)];
  values[2] = fk;
  // A combination that the tables do not allow has no values at all.
  if (fk <= 0) return TRUE;
  values[3] = g_family->fvk0[static_cast<size_t>(mortarIndex)];
  values[7] = g->phi;
  values[8] = g->kE * fk;
  values[9] = g->alphaT;
  values[10] = g->table;
  values[11] = g->kind;
  return TRUE;
}

std::string QRTONEMate_WriteText() {
  EnsureLoaded();
  std::string out;
  for (const Family& fam : g_families) {
    out += "family\t" + fam.code + "\t" + fam.description + "\n";
    out += "mortars";
    for (const std::string& m : fam.mortars) out += "\t" + m;
    out += "\nfvk0";
    for (double v : fam.fvk0) out += "\t" + Number(v);
    out += "\nclasses";
    for (const std::string& c : fam.classes) out += "\t" + c;
    out += "\n";
    for (const Group& g : fam.groups) {
      out += "group\t" + g.name + "\t" + Number(g.kE) + "\t" + Number(g.phi) + "\t" + Number(g.alphaT) + "\t" +
             std::to_string(g.table) + "\t" + std::to_string(g.kind) + "\n";
      for (size_t c = 0; c < fam.classes.size(); ++c) {
        out += "fk\t" + fam.classes[c];
        for (double v : g.fk[c]) out += "\t" + Number(v);
        out += "\n";
      }
    }
  }
  return out;
}

void QRTONEMate_ResetForTests() {
  g_families.clear();
  g_path.clear();
  g_loaded = false;
  g_family = nullptr;
  g_userGroup = false;
}

std::string QorLapisNameBreach(int group, int classIndex, int mortarIndex, const std::string& groupName,
                               const std::string& className, const std::string& mortarName, const char** key) {
  auto same = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; };
  auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
  const std::string against = " widerspricht dem Datensatz der Mauersteinbibliothek (";
  // A class is a unit strength in MN/m²: a number above 0, nothing else.
  if (!className.empty()) {
    char* end = nullptr;
    const double value = std::strtod(className.c_str(), &end);
    if (end == className.c_str() || *end != '\0' || !std::isfinite(value) || !(value > 0)) {
      *key = "nameKlasse";
      return "Festigkeitsklasse " + quoted(className) + " ist keine Festigkeitsklasse (keine Zahl größer als 0)";
    }
  }
  *key = "";
  if (!g_family || group < 0 || group >= GroupCount()) return "";
  const Group* g = GroupAt(group);
  const std::string recordGroup = g ? g->name : kUserGroup;
  if (g && !groupName.empty() && !same(groupName, g->name)) {
    *key = "nameGrp";
    return "Mauerwerk " + quoted(groupName) + against + "Gruppe " + quoted(g->name) + ")";
  }
  if (!g) {
    for (const Group& other : g_family->groups) {
      if (!same(groupName, other.name)) continue;
      *key = "nameGrp";
      return "Mauerwerk " + quoted(groupName) + " ist eine Gruppe der Mauersteinbibliothek, der Datensatz die eigene Gruppe " +
             quoted(kUserGroup);
    }
  }
  const std::vector<std::string>& classes = g_family->classes;
  if (!className.empty() && classIndex >= 0 && classIndex < static_cast<int>(classes.size()) &&
      !same(className, classes[static_cast<size_t>(classIndex)])) {
    *key = "nameKlasse";
    return "Festigkeitsklasse " + quoted(className) + against + recordGroup + ", Festigkeitsklasse " +
           classes[static_cast<size_t>(classIndex)] + ")";
  }
  const std::vector<std::string>& mortars = g_family->mortars;
  if (!mortarName.empty() && mortarIndex >= 0 && mortarIndex < static_cast<int>(mortars.size()) &&
      !same(mortarName, mortars[static_cast<size_t>(mortarIndex)])) {
    *key = "nameMrt";
    return "Mörtel " + quoted(mortarName) + against + recordGroup + ", " + mortars[static_cast<size_t>(mortarIndex)] + ")";
  }
  return "";
}

std::string QorLapisIndexBreach(int group, int classIndex, int mortarIndex, const char** key) {
  const int groups = g_family ? GroupCount() : -1;
  const int classes = g_family ? static_cast<int>(g_family->classes.size()) : -1;
  const int mortars = g_family ? static_cast<int>(g_family->mortars.size()) : -1;
  const struct {
    int index, count;
    const char* key;
    const char* list;
  } checks[] = {{group, groups, "indexGrp", "die Gruppen"},
                {classIndex, classes, "indexKlasse", "die Steinfestigkeitsklassen"},
                {mortarIndex, mortars, "indexMrt", "die Mörtelgruppen"}};
  *key = "";
  for (const auto& c : checks) {
    if (c.index >= 0 && (c.count < 0 || c.index < c.count)) continue;
    *key = c.key;
    std::string text = "steht nicht zur Wahl (";
    if (c.count > 0) text += "0 bis " + std::to_string(c.count - 1) + ": ";
    return text + c.list + " der Mauersteinbibliothek)";
  }
  return "";
}

QorLapisNames QorLapisEntryNames(int group, int classIndex, int mortarIndex) {
  QorLapisNames names;
  if (!g_family || group < 0 || group >= GroupCount()) return names;
  if (const Group* g = GroupAt(group)) names.group = g->name;
  if (classIndex >= 0 && classIndex < static_cast<int>(g_family->classes.size()))
    names.klasse = g_family->classes[static_cast<size_t>(classIndex)];
  if (mortarIndex >= 0 && mortarIndex < static_cast<int>(g_family->mortars.size()))
    names.mortar = g_family->mortars[static_cast<size_t>(mortarIndex)];
  return names;
}
