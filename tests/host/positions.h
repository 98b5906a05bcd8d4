// The positions the edit tests open and what they compare: the examples, a
// new position of a module filled in with its example's figures, an example
// under another norm; every input attribute of a position, the changes
// between two readings, and the verdict of `calc`. Also the input buttons
// of the main dialog's pages (the pop-up over the frame is editframe.h's).
// Used by the round trip through `edit` and by the person at the X display.
#pragma once

#include <Host.h>
#include <qrdom.h>
#include <qrdomwalk.h>
#include <qwinpath.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "editframe.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

namespace hosttest {

inline std::string WindowText(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// The visible, enabled push buttons on the shown pages of the main dialog
// that open an input pop-up: not the command menu, nor the result
// document's and the output program's commands.
inline std::vector<HWND> PageInputButtons(HWND main) {
  static const std::set<std::string> kNotInput = {"Zusatzfunktionen", "Ergebnisdokument erzeugen", "Dateien öffnen",
                                                  "bearbeiten", "drucken"};
  std::vector<HWND> buttons;
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(page)) continue;
    for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char name[32] = {};
      ::GetClassNameA(c, name, sizeof name);
      if (strcasecmp(name, "Button") != 0 || !::IsWindowVisible(c) || !::IsWindowEnabled(c)) continue;
      LONG type = ::GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK;
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
      if (kNotInput.count(WindowText(c))) continue;
      buttons.push_back(c);
    }
  }
  return buttons;
}

// The input of a position, one entry per attribute: "input/nago[0]/mate[0]@fk".
inline std::map<std::string, std::string> PositionInput(const std::string& file) {
  std::map<std::string, std::string> values;
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  if (!doc) return values;
  std::function<void(int, const std::string&)> walk = [&](int elem, const std::string& path) {
    for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a))
      values[path + "@" + QRDOM_GetAttrNameByHandle(a)] = QRDOM_GetStringByHandle(a);
    std::map<std::string, int> seen;
    for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) {
      std::string name = QRDOM_GetElementName(c);
      walk(c, path + "/" + name + "[" + std::to_string(seen[name]++) + "]");
    }
  };
  int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
  if (input) walk(input, "input");
  QRDOM_CloseDoc(doc);
  return values;
}

// Every value that differs, one line each.
inline std::string InputChanges(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after) {
  // The names of the sketch pictures the results page writes for the
  // result document (the page is part of the walk); no engine reads them.
  const std::set<std::string> pictures = {"input/steu[0]@skizze2d_datei", "input/steu[0]@skizze3d_datei"};
  // The load-combination settings: every save of a position that a plug-in
  // read writes them, their defaults where the file had none (as the
  // examples, written without reading). No engine of the wall programs
  // reads them; a stored one that changes still counts.
  const std::string combinations = "input/lastUeberlagerung[";
  std::string changes;
  for (const auto& [key, value] : before) {
    if (pictures.count(key)) continue;
    auto it = after.find(key);
    if (it == after.end()) changes += key + ": " + value + " -> (gone)\n";
    else if (it->second != value) changes += key + ": " + value + " -> " + it->second + "\n";
  }
  for (const auto& [key, value] : after)
    if (!before.count(key) && !key.starts_with(combinations)) changes += key + ": (none) -> " + value + "\n";
  return changes;
}

using qrdomwalk::FillInLike;

inline const std::vector<std::string>& ExampleNames() {
  static const std::vector<std::string> names = {
      "M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx", "M2 Aussenwand Wind.qrx",
      "M2 Giebelwand Wind.qrx",        "M3 Bogen Kellertuer.qrx",    "M4 Flachsturz Fenster.qrx",
      "M5 Sturz Innentuer.qrx",        "M6 Ringbalken Giebel.qrx",   "M7 Bewehrter Pfeiler.qrx",
      "M8 Auflager Unterzug.qrx",      "M9 Teilflaeche Stuetze.qrx",
  };
  return names;
}

// The example of a module (the first of its two for M1 and M2).
inline std::string ExampleOf(const std::string& module) {
  for (const std::string& e : ExampleNames())
    if (e.starts_with(module + " ")) return e;
  return "";
}

// A test name of letters, digits and "_" from an example's file name.
inline std::string ExampleTestName(const std::string& example) {
  std::string name = "Example_";
  for (char c : example.substr(0, example.size() - 4)) name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

enum class PositionKind { kExample, kNew, kNorm };

// Writes the position of that kind to `file`: the example as it is; a new
// position of the module filled in with the example's figures; the example
// under the norm code. A new position and one under another norm are
// calculated once, as a person calculates what they typed, so that the
// plug-in writes it in its own layout (a Eurocode unit list of the design
// kind typed in, say; a partial-area position keeps the code it asked for).
inline void MakePosition(const std::string& file, PositionKind kind, const std::string& examplesDir,
                         const std::string& example, const std::string& module, int norm) {
  namespace fs = std::filesystem;
  const std::string source = (fs::path(examplesDir) / example).string();
  std::ostringstream out, err;
  if (kind == PositionKind::kNew) {
    EXPECT_EQ(HostNewPosition(file, "WAND/" + module, out, err), 0) << err.str();
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    int from = QRDOM_OpenDoc(QorFromOsPath(source).c_str());
    EXPECT_TRUE(doc && from);
    if (doc && from) {
      FillInLike(QRDOM_FindFirstChild(QRDOM_GetRootElement(from), "input"),
                 QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"));
      EXPECT_TRUE(QRDOM_SaveDoc(doc));
    }
    if (from) QRDOM_CloseDoc(from);
    if (doc) QRDOM_CloseDoc(doc);
    RunHost({"calc", file}, out, err);
    return;
  }
  fs::copy_file(source, file, fs::copy_options::overwrite_existing);
  if (kind == PositionKind::kNorm) {
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    EXPECT_NE(doc, 0);
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm", norm);
    EXPECT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
    RunHost({"calc", file}, out, err);
  }
}

// The verdict of `calc --force` on a copy of the position in `dir`: the
// exit code and the report, which names the copy.
inline std::string PositionVerdict(const std::string& file, const std::string& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  const std::string copy = dir + "/pos.qrx";
  fs::remove(copy);
  fs::remove(dir + "/pos.rtf");
  fs::copy_file(file, copy);
  std::ostringstream out, err;
  int code = RunHost({"calc", "--force", copy}, out, err);
  return "exit " + std::to_string(code) + "\n" + out.str() + err.str();
}

}  // namespace hosttest
