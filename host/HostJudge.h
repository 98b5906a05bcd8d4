// What a position file is and what it says, judged one way for the host's
// commands: the positions it takes loads or values from, its calculation
// state, the verdict of its checks and what the engine's result says, and
// the judgement of a file named like a position. Shared by the files of
// host/ (not by its callers).
#pragma once

#include <BaseData.h>
#include <PosConverter.h>
#include <ProgDB.h>

#include <afxwin.h>
#include <qwinnumber.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qorhost {

// The positions a position file takes loads (its active load-transfer
// rows) or imported values from: file names ("<name>.qrx"), each once, in
// the order found. Reads the file without changing it.
std::vector<std::string> SourcesOf(const std::string& win);

// The fingerprint of an element and all below it.
CFingerPrint ElementPrint(int elem);

// The calculation state of an open position, read as the driver reads it.
enum class PosState { kCalculated, kChanged, kNotCalculated };

// A position with a "result" whose input fingerprint is zero (refused
// after an earlier calculation, or forced) holds results of an earlier input:
// changed since.
PosState StateOf(int doc);
const char* StateText(PosState s);

// What the engine's "result" says of the checks: every utilisation it wrote
// (attributes "ausnutz…" anywhere below it), the largest, and the first
// value that is no finite number.
// A check that finds no capacity writes the condition that fails
// ("versagen") in place of a utilisation: the verdict is not met and says
// that condition instead of a number.
struct Verdict {
  int checks = 0;
  double largest = 0;
  std::string notFinite;   // "path/attribute = text"
  std::string noCapacity;  // the first check's "versagen": a check without capacity

  bool Met() const { return checks > 0 && largest <= 1.0 && noCapacity.empty(); }
  std::string Text() const {
    if (checks == 0) return "no checks";
    if (!Met() && !noCapacity.empty()) return "NOT MET, no capacity: " + noCapacity;
    return std::string(Met() ? "met" : "NOT MET") + ", largest utilisation " + QorUtilisationText(largest, 2);
  }
};

// What the engine's "result" of an open position says: "aborted" ("abbruch"
// not 0; *message gets the engine's "message"), "aborted: the engine's value
// ... is not a finite number", else the verdict of its checks. The words
// are calc's.
std::string OutcomeOf(int doc, std::string& message, Verdict* verdictOut = nullptr);

// A norm code as the "Vorschrift" radios of the position's control page
// name it (the two wall plug-ins spell them apart); the framework's norm
// table, which knows no masonry Eurocode, for other programs.
std::string NormAsItsPageNamesIt(const CString& prog, const CString& module, int code);

// "PROG/MODULE".
std::string ProgramLabel(const CString& prog, const CString& module);

// What a file named like a position is, judged one way for calc, list and
// convert: the program and module its header names, the catalogue's entry
// and, when it is no readable position of a known program, why (`problem`,
// the text all three print). A file that is no regular file is never
// opened: a pipe would keep its reader waiting for a writer for ever.
struct Judgement {
  CString prog, module, version;
  CProgDB::ProgEntry* entry = nullptr;
  std::string problem;
  // The document was read whole (QRDOM could open it).
  bool read = false;
  // "PROG/MODULE" when the header names a program, else "".
  std::string Label() const { return prog.IsEmpty() ? std::string() : ProgramLabel(prog, module); }
};

// `converter` brings an old file up to date before it is identified (calc
// reads it then); null only looks (list, convert). The document is read
// whole, so a file that is cut short, holds bytes no document can or is
// beyond any position's size is named here for every command alike; with
// `doc` it stays open for the caller (0 when the file was not read),
// otherwise it is closed unsaved.
Judgement JudgeFile(const std::string& os, CPosConverter* converter, int* doc = nullptr);

// The input check's dialog a calculation shows before it starts (errors
// and warnings), as the host reads it.
constexpr UINT kPlausibilityDialog = 518;

// What the plausibility dialog showed: its counts and its messages
// ("error: text", "warning: text"), and whether the calculation was
// refused.
struct PlauSeen {
  bool shown = false;
  UINT errors = 0, warnings = 0;
  std::vector<std::string> lines;
  bool refused = false;
};

// Reads the counts and the messages of a plausibility dialog that is open.
void ReadPlausibility(HWND dialog, PlauSeen& seen);
// The lines calc prints of what the dialog showed ("" when it was not):
// "    plausibility: N error(s), M warning(s)  [Abbrechen]" and one line a
// message.
std::string PlausibilityLines(const PlauSeen& seen);

// Text printed on indented lines: line breaks continue the indentation.
std::string Indented(const std::string& text, const char* indent);

}  // namespace qorhost
