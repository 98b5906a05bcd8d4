// QRScript: the input is a macro text, a NUL byte and a call text (without
// the NUL, a few fixed calls). The text is added to a session and loaded
// again from a file; then the calls run. Every call ends with a value or an
// error: the number is finite, the texts are valid UTF-8, an error has a
// position of 1-based line and column or none (-1, -1), and no error means
// no position. A second session stays untouched throughout. Then the text
// is a whole document's macros: the call runs a thousand times under one
// budget of steps and memory.
#include <qrscript.h>
#include <windows.h>

#include "qorfuzz.h"

#include <cmath>
#include <cstring>
#include <string>

namespace fuzz_qrscript {

// The budget of a whole document here: small, so that an input that runs
// out of it is over within milliseconds.
constexpr long long kDocumentSteps = 2000000;
constexpr long long kDocumentBytes = 32ll << 20;

bool FuzzQrsValidUtf8(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    int n = *p < 0x80 ? 0 : (*p >= 0xC2 && *p <= 0xDF) ? 1 : (*p >= 0xE0 && *p <= 0xEF) ? 2 : (*p >= 0xF0 && *p <= 0xF4) ? 3 : -1;
    if (n < 0) return false;
    ++p;
    for (int k = 0; k < n; ++k, ++p)
      if ((*p & 0xC0) != 0x80) return false;
  }
  return true;
}

void FuzzQrsCheckError(int session) {
  int line = 0, column = 0;
  const char* error = QRSCRIPT_GetLastError(session, &line, &column);
  if (!error || !FuzzQrsValidUtf8(error)) QOR_FUZZ_FAIL();
  bool none = line == -1 && column == -1;
  if (!*error && !none) QOR_FUZZ_FAIL();
  if (*error && !none && (line < 1 || column < 1)) QOR_FUZZ_FAIL();
}

void FuzzQrsRun(int session, const std::string& call) {
  double v = QRSCRIPT_Execute(session, call.c_str());
  if (!std::isfinite(v)) QOR_FUZZ_FAIL();
  const char* text = QRSCRIPT_GetStrResult(session);
  if (!text || !FuzzQrsValidUtf8(text)) QOR_FUZZ_FAIL();
  FuzzQrsCheckError(session);
  if (*QRSCRIPT_GetLastError(session, nullptr, nullptr) && *text) QOR_FUZZ_FAIL();
}

}  // namespace fuzz_qrscript

QOR_FUZZ_TARGET(qrscript) {
  QorFuzzScratch scratch;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t nul = input.find('\0');
  std::string macro = input.substr(0, nul);
  bool ownCall = nul != std::string::npos;
  std::string call = ownCall ? input.substr(nul + 1) : "";

  int bystander = QRSCRIPT_StartSession();
  int session = QRSCRIPT_StartSession();
  if (!bystander || !session) QOR_FUZZ_FAIL();
  if (!QRSCRIPT_AddMacro(bystander, "Dim kept\nkept = 42\nFunction probe()\n  probe = kept\nEnd Function"))
    QOR_FUZZ_FAIL();

  BOOL added = QRSCRIPT_AddMacro(session, macro.c_str());
  FuzzQrsCheckError(session);
  if (added == !!*QRSCRIPT_GetLastError(session, nullptr, nullptr)) QOR_FUZZ_FAIL();

  if (ownCall) {
    // The call text may hold NUL bytes: it ends at the first.
    FuzzQrsRun(session, std::string(call.c_str()));
  } else {
    FuzzQrsRun(session, "main");
    FuzzQrsRun(session, "f( 1.5, 2)");
    FuzzQrsRun(session, "s( \"Wand 1\", \"\\Proj\")");
  }

  // The same text from a file loads alike.
  QRSCRIPT_ClearSession(session);
  scratch.Write("macro.bas", macro);
  BOOL loaded = QRSCRIPT_LoadMacroFile(session, scratch.Win("macro.bas").c_str());
  FuzzQrsCheckError(session);
  if (loaded != added) QOR_FUZZ_FAIL();
  if (!ownCall) FuzzQrsRun(session, "main");

  // A whole document: the call a thousand times, as many formulas would
  // make it, under one budget. The calls end, together, within it (a
  // timeout or a run out of memory is a finding); once it ran out every
  // later call fails with its error.
  QRSCRIPT_ClearSession(session);
  QRSCRIPT_SetBudget(session, kDocumentSteps, kDocumentBytes);
  QRSCRIPT_AddMacro(session, macro.c_str());
  const std::string documentCall = ownCall ? std::string(call.c_str()) : "main";
  std::string budgetError;
  for (int line = 0; line < 1000; ++line) {
    FuzzQrsRun(session, documentCall);
    const char* error = QRSCRIPT_GetBudgetError(session);
    if (!budgetError.empty() && (budgetError != error || budgetError != QRSCRIPT_GetLastError(session, nullptr, nullptr)))
      QOR_FUZZ_FAIL();
    budgetError = error;
  }

  if (QRSCRIPT_Execute(bystander, "probe") != 42) QOR_FUZZ_FAIL();
  QRSCRIPT_EndSession(session);
  QRSCRIPT_EndSession(bystander);
  return 0;
}
