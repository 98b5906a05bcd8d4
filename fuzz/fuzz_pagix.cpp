// The Pagix formula engine: the input is the RTF text of a Pagix document.
// Its formula lines are found and classified (each lies inside the text,
// its RTF is the text between its ends, a shown result lies inside its
// line); a formula pass runs with a session whose macros fail in every way
// the interpreter knows (errors, deep recursion, long texts, text results),
// and a second pass over the result; the text stays one block. The text is
// then merged into a report template and exported through the report
// library, which writes a file. The command markers of the text are
// collected as the editor control does after a load (each name shorter than
// 32 characters and free of "("). The editor's control loads the text: its
// placeholders are taken once and for all (the result holds none), and what
// it stores loads again to the same text.
#include <PagixFormulas.h>
#include <PagixSubData.h>
#include <QORParser.h>
#include <qrscript.h>
#include <qwinpath.h>
#include <windows.h>

#include "qorfuzz.h"

#include <filesystem>
#include <string>

namespace fuzz_pagix {

const char kHostileMacro[] =
    "Function Tief(n)\r\n  Tief = Tief(n + 1)\r\nEnd Function\r\n"
    "Function Lang(n)\r\n  Dim s\r\n  s = \"x\"\r\n  Do\r\n    s = s & s\r\n  Loop\r\n  Lang = s\r\nEnd Function\r\n"
    "Function Text(a)\r\n  Text = \"{\\\\}] \" & a\r\nEnd Function\r\n"
    "Function Fehler(a)\r\n  Fehler = 1 / 0\r\nEnd Function\r\n"
    "Function f(a, b)\r\n  f = a * b\r\nEnd Function\r\n";

const char kTemplate[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red7\\green13\\blue255;\\red255\\green0\\blue0;}"
    "{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}\\pard Vorlage\\par}";

void CheckFormulas(const std::string& text, const CPagixFormulaArray& formulas) {
  const int length = static_cast<int>(text.size());
  int previousEnd = 0;
  for (INT_PTR i = 0; i < formulas.GetSize(); ++i) {
    const CPagixRichEditCtrl::CFormula& f = formulas[i];
    if (f.start < previousEnd || f.end < f.start || f.end > length) QOR_FUZZ_FAIL();
    if (text.compare(static_cast<size_t>(f.start), static_cast<size_t>(f.end - f.start), f.rtfText.GetString(),
                     static_cast<size_t>(f.rtfText.GetLength())) != 0)
      QOR_FUZZ_FAIL();
    previousEnd = f.end;
  }
}

// The editor's control, made once: a load takes the placeholders of a
// text, and what it then stores loads again unchanged.
CPagixRichEditCtrl& Editor() {
  static CPagixRichEditCtrl* ctrl = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "QorFuzzPagixParent";
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, "QorFuzzPagixParent", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
    auto* made = new CPagixRichEditCtrl;
    if (!made->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), CWnd::FromHandle(parent), 9)) QOR_FUZZ_FAIL();
    return made;
  }();
  return *ctrl;
}

// The placeholders of the bytes as characters: the result holds none that
// a second reading would take, and its ranges lie inside it.
void CheckPlaceholders(const std::string& bytes) {
  const std::wstring text(bytes.begin(), bytes.end());
  const CPagixRichEditCtrl::Placeholders plan = CPagixRichEditCtrl::ResolvePlaceholders(text);
  std::wstring result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (plan.fate[i] == CPagixRichEditCtrl::Placeholders::kKeep) result += text[i];
    if (plan.fate[i] == CPagixRichEditCtrl::Placeholders::kDiameter) result += L'\xC6';
  }
  if (static_cast<long>(result.size()) != plan.length) QOR_FUZZ_FAIL();
  for (const auto& [from, to] : plan.colours)
    if (from < 0 || from > to || to > plan.length) QOR_FUZZ_FAIL();
  for (long at : plan.rightAligned)
    if (at < 0 || at > plan.length) QOR_FUZZ_FAIL();
  const CPagixRichEditCtrl::Placeholders again = CPagixRichEditCtrl::ResolvePlaceholders(result);
  for (unsigned char fate : again.fate)
    if (fate != CPagixRichEditCtrl::Placeholders::kKeep) QOR_FUZZ_FAIL();
  if (!again.colours.empty() || !again.rightAligned.empty()) QOR_FUZZ_FAIL();
}

void CheckRoundTrip(const std::string& text) {
  CPagixRichEditCtrl& ctrl = Editor();
  CTextChunks loaded, first, second;
  loaded.Append(text.data(), static_cast<int>(text.size()));
  ctrl.SetRtf(loaded, FALSE);
  ctrl.GetRtf(first, FALSE);
  ctrl.SetRtf(first, FALSE);
  ctrl.GetRtf(second, FALSE);
  if (first.GetText() != second.GetText()) QOR_FUZZ_FAIL();
}

}  // namespace fuzz_pagix

QOR_FUZZ_TARGET(pagix) {
  QorFuzzScratch scratch;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, bytes.find('\0'));

  CheckPlaceholders(bytes);
  CheckRoundTrip(text);

  CPagixFormulaArray found;
  FindFormulas(text.c_str(), found, RGB(7, 13, 255));
  CheckFormulas(text, found);
  for (INT_PTR i = 0; i < found.GetSize(); ++i) {
    CPagixRichEditCtrl::CFormula& f = found[i];
    const int kind = ClassifyFormula(f);
    if (kind < 0 || kind > 4 || f.decimals < 0 || f.decimals > 15) QOR_FUZZ_FAIL();
    if (f.resultPos != -1 && (f.resultPos < 0 || f.resultPos + f.resultLen > f.rtfText.GetLength())) QOR_FUZZ_FAIL();
  }

  CPagixRichEditCtrl commandReader;
  commandReader.CollectCommands(text.c_str());
  for (INT_PTR i = 0; i < commandReader.commands.GetSize(); ++i) {
    const CString& entry = commandReader.commands[i];
    int bar = entry.Find('|');
    const CString name = bar < 0 ? entry : entry.Left(bar);
    if (name.GetLength() >= 32 || name.Find('(') >= 0) QOR_FUZZ_FAIL();
  }

  const int session = QRSCRIPT_StartSession();
  QRSCRIPT_AddMacro(session, kHostileMacro);
  CTextChunks chunks;
  chunks.Append(bytes.data(), static_cast<int>(bytes.size()));
  CQORParser parser;
  for (int pass = 0; pass < 2; ++pass) {
    CPagixFormulaArray formulas;
    RunFormulaPass(chunks, RGB(7, 13, 255), formulas, session, nullptr, &parser);
    if (chunks.GetCount() != 1) QOR_FUZZ_FAIL();
  }
  QRSCRIPT_EndSession(session);

  scratch.Write("vorlage.rtf", kTemplate);
  CTextChunks merged(chunks);
  MergeRtfIntoTemplate(scratch.Win("vorlage.rtf").c_str(), merged);
  if (merged.GetCount() != 1) QOR_FUZZ_FAIL();

  const std::string out = scratch.Win("pagix.tmp.rtf");
  if (!ExportPagixRtf(out.c_str(), 1, 1, nullptr, chunks)) QOR_FUZZ_FAIL();
  if (!std::filesystem::is_regular_file(scratch.Os("pagix.tmp.rtf"))) QOR_FUZZ_FAIL();
  return 0;
}
