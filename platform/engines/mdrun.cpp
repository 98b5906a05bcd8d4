// The engine run: module and norm of the position, one computation per entry
// of the module's section, the fresh "result" element with the printout.
#include <qorrtfx.h>
#include <qrdom.h>
#include <qwinbase.h>
#include <qwinpath.h>

#include <cstring>
#include <exception>
#include <new>

#include "mdengine.h"

namespace {

struct Kind {
  const char* module;   // module code
  const char* section;  // section under "input" and under "result"
  const char* numberKey;
  const char* title;
  void (*compute)(const MdCalc&, const MdEntry&, MdOut&);
};

const Kind kKinds[] = {
    {"M3", "woel", "lfw", "Gewölbewirkung", MdArch},
    {"M5", "stur", "lns", "Sturz", MdBeam},
    {"M4", "flas", "lns", "Flachsturz", MdBeam},
    {"M6", "riba", "lnr", "Ringbalken", MdRingBeam},
    {"M7", "bema", "lfb", "Bewehrtes Mauerwerk", MdReinforced},
    {"M8", "pres", "lnp", "Auflagerpressung", MdBearing},
    {"M9", "tfpr", "ltp", "Teilflächenpressung", MdPartialArea},
};

bool SameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'a' && *a <= 'z' ? char(*a - 32) : *a;
    char y = *b >= 'a' && *b <= 'z' ? char(*b - 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// The result document of the position, named as the calculation driver
// and the report library name it.
std::string ResultDocumentPath(int doc) { return QorResultDocumentPath(QRDOM_GetCompleteFileName(doc)); }

void Run(int doc, int flag, MdFamily family) {
  int root = QRDOM_GetRootElement(doc);
  if (!root) return;
  int result = MdFreshResult(root);
  std::string message;
  int abbruch = 0, entries = 0;
  MdPrint print;

  MdCalc calc;
  calc.family = family;
  calc.print = &print;
  int info = QRDOM_FindFirstChild(root, "info");
  calc.norm = info ? QRDOM_GetIntWithDefault(info, "norm", -999999, 1) : -999999;
  std::string module = QRDOM_GetString(root, "modulename");
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (SameNoCase(module.c_str(), k.module)) kind = &k;
  // A partial-area position stored with another code than the one it is
  // computed by (a file its pages never wrote) asked for that code: its
  // pages, which show DIN 1053-100's, and this engine compute by 10.
  int storedAsked = 0;
  if (kind && kind->compute == MdPartialArea && family == MdFamily::B && calc.norm != 10) {
    storedAsked = calc.norm;
    calc.norm = 10;
  }
  std::string replaced = MdNormNote(family, calc.norm, &calc.zeta);
  if (!replaced.empty()) MdAppendLine(message, replaced);
  print.Heading(std::string("Nachweise nach ") + MdFamilyText(family, calc.norm));
  if (family == MdFamily::E)
    print.Text("Beiwert ζ = " + MdNumber(calc.zeta, 2));
  if (!replaced.empty()) print.Text(MdNormPrintNote(family, calc.norm));
  print.Text("Ersatzrechnung mit Stabstatik nach Lehrbuch, kein geprüfter Nachweis.");

  calc.input = QRDOM_FindFirstChild(root, "input");
  int section = kind && calc.input ? QRDOM_FindFirstChild(calc.input, kind->section) : 0;
  if (!kind) {
    abbruch = 1;
    MdAppendLine(message, MdFormat("Unbekanntes Modul '%s'", module.c_str()));
  } else if (!section) {
    abbruch = 1;
    MdAppendLine(message, MdFormat("%s: Abschnitt '%s' fehlt", kind->title, kind->section));
  } else {
    // A partial-area position that asked for another norm code than the one
    // it is computed by (the input turns every code but 15 into 10) says so.
    int asked = kind->compute == MdPartialArea ? QRDOM_GetIntWithDefault(section, "normwahl", storedAsked, 1) : 0;
    if (asked != 0 && asked != calc.norm) {
      std::string note = MdFormat("Gewählt: Norm %d (%s); die %s wird nach Norm %d (%s) nachgewiesen", asked,
                                  MdNormName(asked), kind->title, calc.norm, MdNormName(calc.norm));
      MdAppendLine(message, note);
      print.Text(MdFormat("Gewählt: %s; die %s wird nach %s nachgewiesen.", MdNormName(asked), kind->title,
                          MdNormName(calc.norm)));
    }
    // The norm code the entries are read under: the one the family
    // computes by (any code but 35 as 36 under the Eurocode).
    const int readNorm = family == MdFamily::A ? 9 : family == MdFamily::B ? 10 : calc.norm == 35 ? 35 : 36;
    int out = QRDOM_AddChildElement(result, kind->section);
    for (int g = QRDOM_FindFirstChild(section, "gruppe"); g; g = QRDOM_FindNextChild(g, "gruppe")) {
      MdEntry entry(g, readNorm);
      // A number that is no whole number aborts this entry like any other
      // input it cannot take, after its heading (0 stands for it there).
      int nr = 0;
      std::string badNumber;
      try {
        nr = entry.Int(kind->numberKey, 0);
      } catch (const MdAbort& a) {
        badNumber = a.reason;
      }
      std::string name = entry.Str("name");
      int gruppe = QRDOM_AddChildElement(out, "gruppe");
      QRDOM_SetInt(gruppe, "nr", nr);
      QRDOM_SetString(gruppe, "bez", name.c_str());
      ++entries;
      std::string title = MdFormat("%s %d \"%s\"", kind->title, nr, name.c_str());
      print.Heading(title);
      MdOut writer(gruppe);
      try {
        if (!badNumber.empty()) throw MdAbort{badNumber};
        kind->compute(calc, entry, writer);
      } catch (const MdAbort& a) {
        // No blocks for an entry that cannot be computed.
        for (int child; (child = QRDOM_GetFirstChild(gruppe)) != 0;) QRDOM_DeleteElement(child);
        for (const char* key : {"a", "flaeche", "sigma_d", "sigma_r", "ausnutzung"}) QRDOM_DeleteAttr(gruppe, key);
        abbruch = 1;
        MdAppendLine(message, title + ": " + a.reason);
        print.Text("Abbruch: " + a.reason);
      }
    }
  }
  MdFinishResult(doc, flag, family, result, abbruch, message, entries, print);
}

}  // namespace

const char* MdFamilyText(MdFamily family, int norm) {
  switch (family) {
    case MdFamily::A:
      return "DIN 1053-1 (globales Sicherheitskonzept)";
    case MdFamily::B:
      return "DIN 1053-100 (Teilsicherheitskonzept)";
    case MdFamily::E:
      break;
  }
  return norm == 35 ? "DIN EN 1996-1-1 ohne nationalen Anhang" : "DIN EN 1996-1-1 mit nationalem Anhang";
}

std::string MdNormPrintNote(MdFamily family, int norm) {
  std::string asked = std::string(MdNormName(norm));
  if (asked == "unbekannt") asked = MdFormat("unbekannte Norm (Code %d)", norm);
  return "Gewählte Norm: " + asked + "; gerechnet nach " + MdFamilyText(family, norm) + ".";
}

const char* MdNormName(int norm) {
  switch (norm) {
    case 9:
      return "DIN 1053-1";
    case 10:
      return "DIN 1053-100";
    case 15:
      return "SIA 266";
    case 35:
      return "DIN EN 1996-1-1";
    case 36:
      return "DIN EN 1996-1-1 mit NA";
  }
  return "unbekannt";
}

std::string MdNormNote(MdFamily family, int norm, double* zeta) {
  if (family == MdFamily::E) {
    *zeta = norm == 35 ? 1.0 : 0.85;
    if (norm != 35 && norm != 36) return MdFormat("Norm %d wie Norm 36 (DIN EN 1996-1-1 mit NA) gerechnet", norm);
  } else if (family == MdFamily::B && norm != 10) {
    return MdFormat("Norm %d wie Norm 10 (DIN 1053-100) gerechnet", norm);
  }
  return std::string();
}

void MdAppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}

int MdFreshResult(int root) {
  QRDOM_DeleteAllElements(root, "result");
  return QRDOM_AddChildElement(root, "result");
}

void MdFinishResult(int doc, int flag, MdFamily family, int result, int abbruch, const std::string& message,
                    int nElem, const MdPrint& print) {
  QRDOM_SetInt(result, "abbruch", abbruch);
  QRDOM_SetString(result, "message", message.c_str());
  QRDOM_SetInt(result, "nNode", 0);
  QRDOM_SetInt(result, "nElem", nElem);
  int info = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info");
  int lknorm = info ? QRDOM_GetIntWithDefault(info, "lknorm", -1, 1) : -1;
  QRDOM_SetInt(result, "lkProtokolle", MdCombinationProtocolsApply(family, lknorm) ? 1 : 0);
  std::string rtf = print.Rtf();
  QRDOM_SetBinData(result, "rtf", static_cast<int>(rtf.size()), rtf.data(), 1);
  // Flag 1: no report library entry builds the result document, so the
  // engine writes it itself through the report library's document calls
  // (the report template's tables, the file replaced as a whole at the end).
  if (flag == 1) {
    std::string path = ResultDocumentPath(doc);
    if (!path.empty() && QORRTFX_Begin(path.c_str(), 0, 1, 0, "nologo\0")) {
      QORRTFX_InsertRtf(print.Fragment().c_str());
      QORRTFX_End(0);
    }
  }
}

void MdCalcRun(int doc, int flag, MdFamily family) noexcept {
  try {
    Run(doc, flag, family);
  } catch (...) {
    // Nothing crosses the C entry; a failure leaves what was written.
  }
}
