// Whether a value no page shows decides a result: every number of a
// position's input is changed, one at a time, to another value its input
// allows; where the engine's result (verdicts, utilisations, messages and
// the printout) changes, what the pages and their pop-ups show of the
// position must change too. Shared by the dialog tests of both plug-ins,
// each with its own engine run and its own page walk.
#pragma once

#include <afxwin.h>

#include <GridCtrl.h>
#include <InputRanges.h>
#include <qrdom.h>
#include <qrdomwalk.h>
#include <qwinui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace hidden_inputs {

// One number of the input: its element as the child indices below the
// root, the section the input table knows it by and its key.
struct Attribute {
  std::vector<int> at;
  std::string section, key, path;
};

using qrdomwalk::ChildAt;
using qrdomwalk::Locate;

// Whether a text is a number (the attributes hold their values as text).
inline bool IsNumber(const char* text, double* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end && !*end && std::isfinite(*value);
}

// Every number attribute below "input", by the section the input table
// knows it by: its element's name, for a wall-details entry ("gruppe") its
// kind's section.
inline void CollectNumbers(int elem, const std::vector<int>& at, const std::string& path, const std::string& section,
                           std::vector<Attribute>* out) {
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    double value = 0;
    if (!IsNumber(QRDOM_GetStringByHandle(a), &value)) continue;
    const std::string key = QRDOM_GetAttrNameByHandle(a);
    // Names are texts, also one that reads as a number (a class "12").
    if (key.rfind("name", 0) == 0) continue;
    out->push_back({at, section, key, path + "@" + key});
  }
  int index = 0;
  for (int child = QRDOM_GetFirstChild(elem); child; child = QRDOM_GetNextChild(child), ++index) {
    const std::string name = QRDOM_GetElementName(child);
    std::vector<int> childAt = at;
    childAt.push_back(index);
    CollectNumbers(child, childAt, path + "/" + name, name == "gruppe" ? section : name, out);
  }
}

inline std::vector<Attribute> InputNumbers(int doc) {
  std::vector<Attribute> numbers;
  const int root = QRDOM_GetRootElement(doc);
  int index = 0;
  for (int child = QRDOM_GetFirstChild(root); child; child = QRDOM_GetNextChild(child), ++index)
    if (std::string(QRDOM_GetElementName(child)) == "input")
      CollectNumbers(child, {index}, "input", "input", &numbers);
  return numbers;
}

// Another value the input allows: a choice's next value (its first after
// the last), a number a tenth larger within its range (from 0: a value
// inside the range), a switch or index the input table does not know the
// other of 0 and 1; false where there is none.
inline bool OtherValue(const Attribute& a, double value, int norm, double* other, bool* whole) {
  const QorInput* row = QorFindInput(a.section, a.key, norm);
  *whole = value == std::trunc(value) && (!row || row->choice);
  if (row && row->choice) {
    *other = value + 1 <= row->hi ? value + 1 : row->lo;
    return *other != value;
  }
  if (!row || std::isnan(row->lo) || std::isnan(row->hi)) {
    *other = *whole ? (value == 0 ? 1 : 0) : value * 1.1;
    return *other != value;
  }
  if (value != 0) {
    *other = value * 1.1;
    if (*other > row->hi || *other < row->lo) *other = value * 0.9;
  } else {
    *other = row->lo > 0 ? std::min(row->lo * 2, row->hi) : std::min(1.5, row->hi);
  }
  return *other != value && *other >= row->lo && *other <= row->hi;
}

// The fingerprint of the document's result.
inline std::string ResultPrint(int doc) {
  const int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result");
  unsigned char print[16] = {};
  if (result) QRDOM_GetFingerPrint(result, print);
  return std::string(reinterpret_cast<const char*>(print), sizeof print);
}

// What the windows below `root` show a person: each visible window's class,
// text and check state, each shown cell of a grid with its text and box.
inline void ShownBelow(HWND root, std::string* out) {
  for (HWND child = ::GetWindow(root, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!(::GetWindowLong(child, GWL_STYLE) & WS_VISIBLE)) continue;
    if (auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(child))) {
      for (int row = 0; row < grid->GetRowCount(); ++row) {
        if (grid->GetRowHeight(row) <= 0) continue;
        for (int col = 0; col < grid->GetColumnCount(); ++col) {
          if (!grid->IsCellShown(row, col)) continue;
          *out += grid->GetItemText(row, col);
          if (auto* box = dynamic_cast<CGridCellBox*>(grid->GetCell(row, col))) *out += box->IsOn() ? "[x]" : "[ ]";
          *out += "|";
        }
        *out += "\n";
      }
      continue;
    }
    char name[64] = {}, text[1024] = {};
    ::GetClassName(child, name, sizeof name);
    ::GetWindowText(child, text, sizeof text);
    *out += std::string(name) + ":" + text;
    if (std::string(name) == "Button") *out += ::SendMessage(child, BM_GETCHECK, 0, 0) ? "[x]" : "[ ]";
    *out += "\n";
    ShownBelow(child, out);
  }
}

// Adds what each pop-up the buttons below `page` open shows (visible and
// enabled push buttons of the visible windows, but those that open no
// pop-up of the position: `skip` by their texts); every pop-up is left with
// Cancel.
inline void ShownInPopUps(HWND page, const std::vector<std::string>& skip, std::string* out) {
  for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {}, text[256] = {};
    ::GetClassName(child, name, sizeof name);
    ::GetWindowText(child, text, sizeof text);
    const LONG style = ::GetWindowLong(child, GWL_STYLE);
    const LONG kind = style & 0x0F;
    if (!(style & WS_VISIBLE)) continue;
    if (std::string(name) != "Button") {
      ShownInPopUps(child, skip, out);
      continue;
    }
    if ((kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) || !::IsWindowEnabled(child)) continue;
    bool skipped = false;
    for (const std::string& s : skip) skipped = skipped || s == text;
    if (skipped) continue;
    bool opened = false;
    CQorUIDriver::Instance().ScriptDialog([&](HWND dialog) {
      opened = true;
      *out += std::string("== ") + text + "\n";
      ShownBelow(dialog, out);
      ::EndDialog(dialog, IDCANCEL);
    });
    ::SendMessage(child, BM_CLICK, 0, 0);
    if (!opened) {
      // A button that opens nothing leaves its script: the test names it
      // rather than let the script answer a later dialog.
      ADD_FAILURE() << "the button \"" << text << "\" opened no pop-up";
      CQorUIDriver::Instance().Reset();
    }
  }
}

// The numbers of the input whose change changes the engine's result while
// the pages show nothing else: "path = value -> other". `run` computes the
// document, `shown` tells what its pages show of a document handed to them
// (and closes it once no dialog holds it); the base position is the file
// `base`, whose result must be computed (no abort: checked by the caller).
inline std::vector<std::string> HiddenDeciders(const std::string& base, int norm, const std::function<void(int)>& run,
                                               const std::function<std::string(int)>& shown) {
  std::vector<std::string> found;
  const int doc0 = QRDOM_OpenDoc(base.c_str());
  if (!doc0) return {"cannot open " + base};
  const std::vector<Attribute> numbers = InputNumbers(doc0);
  run(doc0);
  const std::string result0 = ResultPrint(doc0);
  QRDOM_CloseDoc(doc0);
  std::string shown0;
  bool shownKnown = false;
  // The position with one number changed, fresh from the file.
  auto changed = [&](const Attribute& a, double other, bool whole) {
    const int doc = QRDOM_OpenDoc(base.c_str());
    const int elem = Locate(doc, a.at);
    // A number with a formula keeps it in a child of its name, which the
    // plug-ins read before the attribute: the changed value is a constant.
    QRDOM_DeleteAllElements(elem, a.key.c_str());
    if (whole)
      QRDOM_SetInt(elem, a.key.c_str(), static_cast<int>(other));
    else
      QRDOM_SetDouble(elem, a.key.c_str(), other);
    return doc;
  };
  for (const Attribute& a : numbers) {
    double value = 0, other = 0;
    bool whole = false;
    {
      const int doc = QRDOM_OpenDoc(base.c_str());
      IsNumber(QRDOM_GetString(Locate(doc, a.at), a.key.c_str()), &value);
      QRDOM_CloseDoc(doc);
    }
    if (!OtherValue(a, value, norm, &other, &whole)) continue;
    int doc = changed(a, other, whole);
    run(doc);
    const bool decides = ResultPrint(doc) != result0;
    QRDOM_CloseDoc(doc);
    if (!decides) continue;
    if (!shownKnown) {
      shown0 = shown(QRDOM_OpenDoc(base.c_str()));
      shownKnown = true;
    }
    const std::string shown1 = shown(changed(a, other, whole));
    if (shown1 == shown0) found.push_back(a.path + " = " + std::to_string(value) + " -> " + std::to_string(other));
  }
  return found;
}

// The findings not in `known` (each a path "input/…@key" the pages hide
// while it decides, listed where it is not mended yet; "input/…@*" every
// key of the element), one a line.
inline std::string Unknown(const std::vector<std::string>& found, const std::vector<std::string>& known) {
  std::string unknown;
  for (const std::string& f : found) {
    const std::string path = f.substr(0, f.find(" = "));
    bool listed = false;
    for (const std::string& k : known)
      listed = listed || k == path || (k.size() > 1 && k.back() == '*' && path.rfind(k.substr(0, k.size() - 1), 0) == 0);
    if (!listed) unknown += f + "\n";
  }
  return unknown;
}

// The check of one position: it is computed (no abort), and every number
// that decides its result while the pages hide it is in `known`.
inline void ExpectNothingHiddenDecides(const std::string& base, int norm, const std::function<void(int)>& run,
                                       const std::function<std::string(int)>& shown,
                                       const std::vector<std::string>& known) {
  const int doc = QRDOM_OpenDoc(base.c_str());
  run(doc);
  EXPECT_EQ(QRDOM_GetIntByPath(doc, "result", "abbruch", -1), 0)
      << QRDOM_GetString(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result"), "message");
  QRDOM_CloseDoc(doc);
  EXPECT_EQ(Unknown(HiddenDeciders(base, norm, run, shown), known), "");
}

}  // namespace hidden_inputs
