// The host's `new` and `show`: positions made by the plug-ins and every
// page of their windows painted, through the staged program as a process
// (its own program folder, the real catalogue and plug-ins), and once in
// the test's process to see that `show` and the test pictures paint through
// the same renderer.
#include <GridCtrl.h>
#include <Host.h>
#include <commctrl.h>
#include <HostShow.h>
#include <HostWindows.h>
#include <Catalogue.h>
#include <FileIdentification.h>
#include <ProgDB.h>
#include <qrdom.h>
#include <qwindisplay.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinrender.h>
#include <qwinui.h>
#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <windows.h>

#include "qorsnapshot.h"
#include "hostprocess.h"
#include "pagetexts.h"
#include "qortest.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using hosttest::BuildDir;
using hosttest::RunProcess;

std::string Program() { return QorPrivateStage() + "/bin/borvik2005"; }

std::vector<std::string> FilesIn(const std::string& dir, const std::string& ext) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ext) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Width and height of a PNG; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
    size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  cairo_surface_destroy(s);
  return size;
}

// The shipped example of each module.
std::map<std::string, fs::path> ExampleOfEachModule() {
  std::map<std::string, fs::path> examples;
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    std::string name = e.path().filename().string();
    if (e.path().extension() == ".qrx" && name.size() > 3 && name[0] == 'M' && !examples.count(name.substr(0, 2)))
      examples[name.substr(0, 2)] = e.path();
  }
  return examples;
}

const char* const kModules[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};

class HostWindows : public QorTestFolder {
 protected:
  std::string Out() { return m_dir.Os("out.txt"); }
};

// `new` then `calc`: each module's plug-in makes a position with its
// defaults. The wall-details modules calculate it into a result document
// (no entries yet: no checks); a masonry wall without its geometry is
// refused by the plausibility check, which names what is missing.
TEST_F(HostWindows, NewPositionsOfEachModuleCalculate) {
  fs::create_directories(m_dir.Os("pos"));
  for (const char* module : kModules) {
    std::string file = m_dir.Os(std::string("pos/neu ") + module + ".qrx");
    ASSERT_EQ(RunProcess({Program(), "new", file, std::string("wand/") + module}, Out()), 0) << QorReadFile(Out());
    EXPECT_NE(QorReadFile(Out()).find(std::string("WAND/") + module + "  new position"), std::string::npos)
        << QorReadFile(Out());
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(doc, 0) << module;
    int root = QRDOM_GetRootElement(doc);
    EXPECT_STREQ(QRDOM_GetString(root, "progname"), "WAND");
    EXPECT_STREQ(QRDOM_GetString(root, "modulename"), module);
    EXPECT_NE(QRDOM_FindFirstChild(root, "info"), 0);
    EXPECT_NE(QRDOM_FindFirstChild(root, "input"), 0);
    QRDOM_CloseDoc(doc);
  }
  EXPECT_EQ(RunProcess({Program(), "calc", m_dir.Os("pos")}, Out()), 1);
  const std::string log = QorReadFile(Out());
  EXPECT_NE(log.find("9 position(s): 7 ok, 2 failed"), std::string::npos) << log;
  for (const char* module : kModules) {
    std::string rtf = QorReadFile(m_dir.Os(std::string("pos/neu ") + static_cast<char>(std::tolower(module[0])) + module[1] + ".rtf"));
    bool masonryWall = module[1] == '1' || module[1] == '2';
    EXPECT_EQ(rtf.find("{\\rtf") != std::string::npos, !masonryWall) << module;
    if (masonryWall) {
      EXPECT_NE(log.find(std::string("neu ") + module + ".qrx  WAND/" + module + "  refused"), std::string::npos) << log;
    }
  }
  EXPECT_NE(log.find("Stockwerkshöhe h nicht definiert"), std::string::npos) << log;
  // A new masonry wall is refused only for values nobody has entered yet,
  // each "nicht definiert": the sides it is held on too, whose 0 the
  // plug-in wrote itself and no list offers.
  for (const char* module : {"M1", "M2"}) {
    SCOPED_TRACE(module);
    const size_t from = log.find(std::string("neu ") + module + ".qrx  WAND/" + module + "  refused");
    ASSERT_NE(from, std::string::npos) << log;
    std::istringstream lines(log.substr(from));
    std::string line;
    std::getline(lines, line);
    int messages = 0;
    while (std::getline(lines, line) && line.starts_with("    ")) {
      if (!line.starts_with("      ")) continue;   // the list's own line
      ++messages;
      EXPECT_TRUE(line.ends_with(" nicht definiert")) << line;
    }
    EXPECT_GT(messages, 3) << log;
    EXPECT_NE(log.find("NAGE Nachzuweisendes Geschoss: n-seitig gehalten n nicht definiert", from), std::string::npos)
        << log;
  }
}

// A new position of every module starts in the norm of the user's norm
// family (the registry's "defaultNorm") that its control page offers, and
// the next `calc` keeps it: the wall details in DIN 1053-100 or DIN EN
// 1996/NAD (never the withdrawn DIN 1053-1, code 9, that their defaults'
// 0 became), the masonry walls also in DIN EN 1996 without the annex for
// "EC". A partial-area position (M9) is computed by DIN 1053-100 and
// keeps the code it asked for as "normwahl".
TEST_F(HostWindows, NewPositionsStartInTheNormOfTheUsersFamily) {
  const struct Family {
    const char* name;
    const char* walls;     // M1, M2
    const char* details;   // M3 to M9
  } families[] = {{"", "10", "10"}, {"EC", "35", "36"}, {"ECNA", "36", "36"}};
  // An attribute of "info" or of a section of "input"; empty when missing.
  auto attribute = [](const std::string& file, const char* element, const char* name) {
    std::string value;
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    int root = doc ? QRDOM_GetRootElement(doc) : 0;
    int e = 0;
    if (std::string(element) == "info") e = root ? QRDOM_FindFirstChild(root, "info") : 0;
    else if (int input = root ? QRDOM_FindFirstChild(root, "input") : 0) e = QRDOM_FindFirstChild(input, element);
    if (const char* text = e ? QRDOM_GetString(e, name) : nullptr) value = text;
    if (doc) QRDOM_CloseDoc(doc);
    return value;
  };
  int n = 0;
  for (const Family& f : families) {
    SCOPED_TRACE(std::string("family \"") + f.name + "\"");
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "software\\QOR\\StartSYS", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExA(key, "defaultNorm", 0, REG_SZ, reinterpret_cast<const BYTE*>(f.name),
                               static_cast<DWORD>(strlen(f.name) + 1)),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    const std::string folder = m_dir.Os("family" + std::to_string(++n));
    fs::create_directories(folder);
    for (const char* module : kModules) {
      SCOPED_TRACE(module);
      const std::string file = folder + "/neu-" + module + ".qrx";
      ASSERT_EQ(RunProcess({Program(), "new", file, std::string("WAND/") + module}, Out()), 0) << QorReadFile(Out());
      const bool wall = module[1] == '1' || module[1] == '2';
      EXPECT_EQ(attribute(file, "info", "norm"), wall ? f.walls : f.details);
    }
    RunProcess({Program(), "calc", folder}, Out());
    for (const char* module : kModules) {
      SCOPED_TRACE(module);
      const std::string file = folder + "/neu-" + module + ".qrx";
      const bool wall = module[1] == '1' || module[1] == '2', m9 = module[1] == '9';
      EXPECT_EQ(attribute(file, "info", "norm"), wall ? f.walls : m9 ? "10" : f.details) << QorReadFile(Out());
      if (m9) {
        EXPECT_EQ(attribute(file, "tfpr", "normwahl"), std::string(f.details) == "10" ? "" : f.details);
      }
    }
  }
}

// `new` writes nothing over a file, for an unknown module, or into a folder
// that takes no file.
TEST_F(HostWindows, NewRefusesAndWritesNothing) {
  QorWriteFile(m_dir.Os("da.qrx"), "meins");
  EXPECT_EQ(RunProcess({Program(), "new", m_dir.Os("da.qrx"), "WAND/M5"}, Out()), 1);
  EXPECT_NE(QorReadFile(Out()).find("exists"), std::string::npos) << QorReadFile(Out());
  EXPECT_EQ(QorReadFile(m_dir.Os("da.qrx")), "meins");
  for (const char* bad : {"WAND/M99", "KEIN/M1", "WAND", "/M1"}) {
    EXPECT_EQ(RunProcess({Program(), "new", m_dir.Os("x.qrx"), bad}, Out()), 2) << bad;
    EXPECT_FALSE(fs::exists(m_dir.Os("x.qrx"))) << bad;
  }
  EXPECT_EQ(RunProcess({Program(), "new", m_dir.Os("fehlt/x.qrx"), "WAND/M5"}, Out()), 2);
  if (geteuid() != 0) {   // root writes into any folder
    fs::create_directories(m_dir.Os("zu"));
    chmod(m_dir.Os("zu").c_str(), 0555);
    EXPECT_EQ(RunProcess({Program(), "new", m_dir.Os("zu/x.qrx"), "WAND/M5"}, Out()), 1);
    EXPECT_NE(QorReadFile(Out()).find("cannot write into"), std::string::npos) << QorReadFile(Out());
    EXPECT_TRUE(fs::is_empty(m_dir.Os("zu")));
    chmod(m_dir.Os("zu").c_str(), 0755);
  }
}

// `show` of one position of each module: a picture of every page of the
// input dialog and of the preview window, the position unchanged. The
// pictures stay in <build>/test-pictures/show/ to be looked at.
TEST_F(HostWindows, ShowPaintsEveryPageOfEachModule) {
  const std::map<std::string, fs::path> examples = ExampleOfEachModule();
  ASSERT_EQ(examples.size(), 9u);
  const std::string keep = QorTestPictureDir("show");
  for (const auto& [module, example] : examples) {
    SCOPED_TRACE(module);
    std::string file = m_dir.Os(module + ".qrx");
    fs::copy_file(example, file);
    const std::string before = QorReadFile(file);
    std::string dir = m_dir.Os("png-" + module);
    ASSERT_EQ(RunProcess({Program(), "show", file, "--png", dir}, Out()), 0) << QorReadFile(Out());
    EXPECT_EQ(QorReadFile(file), before);
    std::vector<std::string> pictures = FilesIn(dir, ".png");
    int input = 0, preview = 0;
    for (const std::string& name : pictures) {
      input += name.starts_with("eingabe-");
      preview += name.starts_with("vorschau-");
      std::pair<int, int> size = PngSize(dir + "/" + name);
      EXPECT_GT(size.first, 100) << name;
      EXPECT_GT(size.second, 100) << name;
      if (!keep.empty()) fs::copy_file(dir + "/" + name, keep + module + "-" + name, fs::copy_options::overwrite_existing);
    }
    EXPECT_GE(input, 2) << QorReadFile(Out());
    EXPECT_GE(preview, 2) << QorReadFile(Out());
    // One picture per result diagram of the results: a masonry wall's
    // compression and normal force, a lintel's system and design.
    if (module == "M1" || module == "M5") {
      const long diagrams = std::count_if(pictures.begin(), pictures.end(), [](const std::string& name) {
        return name.find("-Ergebnis_Ausgabe_") != std::string::npos;
      });
      EXPECT_GE(diagrams, 2) << QorReadFile(Out());
    }
    EXPECT_TRUE(FilesIn(m_dir.OsPath(), ".png").empty());   // the pictures go to DIR only
  }
  // Nothing else is written: the output pages that calculate write no
  // result document, the sketches no pictures, beside the positions.
  for (const fs::directory_entry& e : fs::directory_iterator(m_dir.OsPath())) {
    if (!e.is_regular_file()) continue;
    EXPECT_TRUE(e.path().extension() == ".qrx" || e.path() == fs::path(Out())) << e.path();
  }
}

// `show` names each result diagram's picture after the diagram it shows: a
// group of the results tree ("Druck") draws the diagram of one of its items
// ("Druck (Mitte)"), and that picture bears the item's name, not the
// group's, its words apart ("1:Sturz Innentür" as "1_Sturz_Innentür"). The
// masonry wall's first picture is the README's example.
TEST_F(HostWindows, ShowNamesEachResultPictureAfterTheDiagramItShows) {
  struct Case {
    const char* example;
    std::vector<std::string> pictures;   // the result pictures, in name order
  } cases[] = {
      {"M1 Innenwand Obergeschoss.qrx",
       {"vorschau-04-Ergebnis_Ausgabe_Spannung_Kopf.png", "vorschau-05-Ergebnis_Ausgabe_Spannung_Fuß.png",
        "vorschau-06-Ergebnis_Ausgabe_Spannung_Mitte.png"}},
      {"M1 Kellerwand Erddruck.qrx",
       {"vorschau-04-Ergebnis_Ausgabe_Druck_Mitte.png", "vorschau-05-Ergebnis_Ausgabe_Druck_Kopf.png",
        "vorschau-06-Ergebnis_Ausgabe_Druck_Fuß.png", "vorschau-07-Ergebnis_Ausgabe_Normalkraft.png"}},
      {"M5 Sturz Innentuer.qrx",
       {"vorschau-04-Ergebnis_Ausgabe_Sturz_1_Sturz_Innentür_System.png",
        "vorschau-05-Ergebnis_Ausgabe_Sturz_1_Sturz_Innentür_Bemessung.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    const std::string file = m_dir.Os(c.example), dir = m_dir.Os(std::string("png ") + c.example);
    fs::copy_file(std::string(QOR_EXAMPLES_DIR) + "/" + c.example, file);
    ASSERT_EQ(RunProcess({Program(), "show", file, "--png", dir}, Out()), 0) << QorReadFile(Out());
    std::vector<std::string> results;
    for (const std::string& name : FilesIn(dir, ".png"))
      if (name.find("-Ergebnis_Ausgabe_") != std::string::npos) results.push_back(name);
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, c.pictures) << QorReadFile(Out());
  }
}

using pagetexts::ClassOf;

// An example copied to `osFile` (the plug-in writes pictures beside it),
// opened in `doc`; its program's entry of the catalogue, null when none.
CProgDB::ProgEntry* OpenedCopy(const fs::path& example, const std::string& osFile, int* doc) {
  fs::copy_file(example, osFile, fs::copy_options::overwrite_existing);
  const std::string file = QorFromOsPath(osFile);
  CString prog, module;
  ReadPositionHeader(file.c_str(), prog, module, nullptr);
  *doc = QRDOM_OpenDoc(file.c_str());
  return GetProgDB().GetProgram(prog, module);
}

// The visible controls of the main dialog and of its page on show, in the
// dialog's client coordinates.
std::vector<std::pair<HWND, RECT>> ShownControls(HWND main) {
  std::vector<std::pair<HWND, RECT>> controls;
  auto add = [&](HWND parent) {
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      if (!::IsWindowVisible(c) || ClassOf(c) == "#32770") continue;
      RECT r{};
      ::GetWindowRect(c, &r);
      ::MapWindowPoints(NULL, main, reinterpret_cast<POINT*>(&r), 2);
      controls.push_back({c, r});
    }
  };
  add(main);
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT))
    if (::IsWindowVisible(page) && ClassOf(page) == "#32770") add(page);
  return controls;
}

// A control that reaches into a group box lies inside its frame: one that
// ends on the frame's line paints its background over it (the Eurocode
// radio on Murdetail's control page broke the "Vorschrift" frame).
std::vector<std::string> GroupFrameFaults(const std::vector<std::pair<HWND, RECT>>& controls) {
  std::vector<std::string> faults;
  auto caption = [](HWND window) {
    char text[128] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return std::string(text);
  };
  for (const auto& [group, frame] : controls) {
    if (ClassOf(group) != "Button" || (::GetWindowLongA(group, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) continue;
    RECT inside = frame;   // within the etched lines, two pixels each
    ::InflateRect(&inside, -2, -2);
    for (const auto& [control, at] : controls) {
      RECT common{};
      if (control == group || ::GetParent(control) != ::GetParent(group) || !::IntersectRect(&common, &at, &frame))
        continue;
      if (ClassOf(control) == "Button" && (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
          at.left <= frame.left && at.right >= frame.right)
        continue;   // a frame round this one
      if (at.left < inside.left || at.top < inside.top || at.right > inside.right || at.bottom > inside.bottom)
        faults.push_back(ClassOf(control) + " \"" + caption(control) + "\" " + std::to_string(at.left) + "," +
                         std::to_string(at.top) + "-" + std::to_string(at.right) + "," + std::to_string(at.bottom) +
                         " breaks the frame of \"" + caption(group) + "\" " + std::to_string(frame.left) + "," +
                         std::to_string(frame.top) + "-" + std::to_string(frame.right) + "," +
                         std::to_string(frame.bottom));
    }
  }
  return faults;
}

// Every page of each example's input dialog as the host shows it: every
// control lies inside the dialog (no grid runs past its edge) and inside
// the group box it stands in, every text a control draws lies inside the
// control, and no grid cell cuts its text with "...". Texts are checked on
// the drawing the controls record.
TEST_F(HostWindows, EveryPageShowsItsControlsAndTextsWhole) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  for (const auto& [module, example] : ExampleOfEachModule()) {
    SCOPED_TRACE(module);
    int doc = 0;
    CProgDB::ProgEntry* entry = OpenedCopy(example, m_dir.Os(module + ".qrx"), &doc);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(doc, 0);
    {
      CHostWindows windows(*entry);
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      HWND main = windows.MainWindow(), tabs = NULL;
      for (HWND c = ::GetWindow(main, GW_CHILD); c && !tabs; c = ::GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) == WC_TABCONTROLA) tabs = c;
      ASSERT_NE(tabs, nullptr);
      RECT dialog{};
      ::GetClientRect(main, &dialog);
      const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
      for (int tab = 0; tab < count; ++tab) {
        if (!QorPickTab(main, ::GetDlgCtrlID(tabs), tab)) continue;
        for (const auto& [control, at] : ShownControls(main)) {
          const std::string kind = ClassOf(control);
          char caption[128] = {};
          ::GetWindowTextA(control, caption, sizeof caption);
          const std::string what = "tab " + std::to_string(tab) + ", " + kind + " \"" + caption + "\"";
          // A drop-down list counts with its closed height.
          const LONG bottom = kind == "ComboBox" ? std::min<LONG>(at.bottom, at.top + 21) : at.bottom;
          EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.right <= dialog.right && bottom <= dialog.bottom) << what;
          for (const std::string& fault : pagetexts::ControlTextFaults(control)) ADD_FAILURE() << what << ": " << fault;
        }
        for (const std::string& fault : GroupFrameFaults(ShownControls(main)))
          ADD_FAILURE() << "tab " << tab << ": " << fault;
      }
    }
    QRDOM_CloseDoc(doc);
  }
}

// The printout's buttons "bearbeiten" and "drucken" of each plug-in's
// preview, made as narrow as the edit frame leaves it beside the main dialog
// on a 1280 x 800 screen (318 and 462 pixels) and at its own 760: each lies
// whole inside the preview, clear of every tab, and the printout's page
// starts below them. (They stood at their places beside the tabs of a wide
// preview, past a narrow one's edge.)
TEST_F(HostWindows, ThePreviewsButtonsStandWholeInANarrowPreview) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  const std::map<std::string, fs::path> examples = ExampleOfEachModule();
  for (const char* module : {"M1", "M8"}) {
    int doc = 0;
    CProgDB::ProgEntry* entry = OpenedCopy(examples.at(module), m_dir.Os(std::string(module) + ".qrx"), &doc);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(doc, 0);
    {
      CHostWindows windows(*entry);
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      HWND preview = windows.PreviewWindow(), tabs = NULL;
      for (HWND c = ::GetWindow(preview, GW_CHILD); c && !tabs; c = ::GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) == WC_TABCONTROLA) tabs = c;
      ASSERT_NE(tabs, nullptr);
      ASSERT_TRUE(QorPickTab(preview, ::GetDlgCtrlID(tabs), 2));   // "Vorschau Ausgabe"
      for (const int width : {318, 462, 760}) {
        SCOPED_TRACE(std::string(module) + " at " + std::to_string(width));
        ::MoveWindow(preview, 0, 0, width, 700, TRUE);
        RECT client{};
        ::GetClientRect(preview, &client);
        std::vector<RECT> items;
        for (int i = 0, n = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
          RECT r{};
          ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
          ::MapWindowPoints(tabs, preview, reinterpret_cast<POINT*>(&r), 2);
          items.push_back(r);
        }
        int buttons = 0, below = 0;
        HWND page = NULL;
        for (const auto& [control, at] : ShownControls(preview)) {
          RECT r{};
          ::GetWindowRect(control, &r);
          ::MapWindowPoints(NULL, preview, reinterpret_cast<POINT*>(&r), 2);
          if (ClassOf(control) == "QorRichTextBox") page = control;
          if (ClassOf(control) != "Button") continue;
          char caption[64] = {};
          ::GetWindowTextA(control, caption, sizeof caption);
          ++buttons;
          below = std::max(below, static_cast<int>(r.bottom));
          EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
              << "\"" << caption << "\" at " << r.left << "-" << r.right << " in " << client.right;
          for (const RECT& item : items)
            if (RECT both{}; ::IntersectRect(&both, &r, &item)) ADD_FAILURE() << "\"" << caption << "\" covers a tab";
        }
        EXPECT_EQ(buttons, 2);
        ASSERT_NE(page, nullptr);
        RECT text{};
        ::GetWindowRect(page, &text);
        ::MapWindowPoints(NULL, preview, reinterpret_cast<POINT*>(&text), 2);
        EXPECT_GE(text.top, below) << "the printout lies under the buttons";
        EXPECT_LE(text.right, client.right);
      }
    }
    QRDOM_CloseDoc(doc);
  }
}

// The faults of the texts of every sketch control shown below a window
// (pages included), each led by the control's caption.
// A fault found again (a diagram drawn for several result items) is
// kept once, with the first place it showed.
// With `picture` (a path without ".png") each sketch control's picture is
// saved beside, numbered after it.
void AddSketchFaults(HWND window, const std::string& where, std::vector<std::pair<std::string, std::string>>& faults,
                     const std::string& picture = "") {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    AddSketchFaults(c, where, faults, picture);
    if (!picture.empty() && pagetexts::ClassOf(c).starts_with("QorPlotwerk")) {
      static std::map<std::string, int> numbers;
      const std::string path = picture + "-" + std::to_string(++numbers[picture]) + ".png";
      if (CPlotwerk2D* sketch = CPlotwerk2D::FromWnd(CWnd::FromHandle(c))) sketch->SavePng(path.c_str());
      if (CPlotwerk3D* sketch = CPlotwerk3D::FromWnd(CWnd::FromHandle(c))) sketch->SavePng(path.c_str());
    }
    for (std::string f : pagetexts::SketchTextFaults(c, true))
      if (f = ClassOf(c) + " " + f; std::none_of(faults.begin(), faults.end(), [&](const auto& known) { return known.second == f; }))
        faults.push_back({where, std::move(f)});
  }
}

// How much of its shown 2D sketch control a window's drawing fills: the
// larger of the shares of the control's width and height that its filled
// shapes take (the arrows' and axis symbols' heads, triangles, left out);
// -1 without a shown 2D sketch.
double SketchDrawingShare(HWND window) {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    if (const double inner = SketchDrawingShare(c); inner >= 0) return inner;
    CPlotwerk2D* sketch = CPlotwerk2D::FromWnd(CWnd::FromHandle(c));
    if (!sketch) continue;
    RECT client{};
    ::GetClientRect(c, &client);
    double left = client.right, top = client.bottom, right = 0, bottom = 0;
    for (const PlotArea& area : sketch->GetLayout().areas) {
      if (area.colour == 0xFFFFFF || area.outline.size() < 8) continue;
      for (size_t i = 0; i + 1 < area.outline.size(); i += 2) {
        left = std::min(left, area.outline[i]);
        right = std::max(right, area.outline[i]);
        top = std::min(top, area.outline[i + 1]);
        bottom = std::max(bottom, area.outline[i + 1]);
      }
    }
    if (client.right <= 0 || client.bottom <= 0) return 0;
    return std::max({0.0, (right - left) / client.right, (bottom - top) / client.bottom});
  }
  return -1;
}

// The norm codes a module's control page offers: the masonry walls DIN
// 1053-1, DIN 1053-100, DIN EN 1996 and DIN EN 1996/NAD, the wall details
// all but DIN EN 1996 without the annex, the partial area not DIN 1053-1.
// Under the sanitizers, whose display and drawing tests run several times
// slower, one of them, the `turn`-th.
std::vector<int> NormsOfModule(const std::string& module, size_t turn) {
  std::vector<int> norms = {9, 10, 36};
  if (module == "M1" || module == "M2") norms = {9, 10, 35, 36};
  if (module == "M9") norms = {10, 36};
  if (kQorSanitized) return {norms[turn % norms.size()]};
  return norms;
}

// Sets a position's norm code and, for a new one, what a person enters
// first: into a masonry wall a 24 cm wall, 2.75 m high, 1 m wide, held at
// head and foot, bearing 24 cm deep; into a wall detail one entry as it
// starts ("Neu" on its page), so that its sketches show it.
void SetNormAndPersonsValues(const std::string& file, int norm, const std::string& newModule = "") {
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  ASSERT_NE(doc, 0) << file;
  const int root = QRDOM_GetRootElement(doc);
  QRDOM_SetInt(QRDOM_FindFirstChild(root, "info"), "norm", norm);
  const int input = QRDOM_FindFirstChild(root, "input");
  if (newModule == "M1" || newModule == "M2") {
    const int nago = QRDOM_FindFirstChild(input, "nago");
    ASSERT_NE(nago, 0) << file;
    for (const auto& [name, value] :
         {std::pair{"hoehe", "2.75"}, {"dicke", "24"}, {"breite", "1"}, {"nseitig", "2"}, {"a", "24"}})
      QRDOM_SetString(nago, name, value);
  }
  static const std::map<std::string, const char*> kSections = {{"M3", "woel"}, {"M4", "flas"}, {"M5", "stur"},
                                                               {"M6", "riba"}, {"M7", "bema"}, {"M8", "pres"},
                                                               {"M9", "tfpr"}};
  if (const auto section = kSections.find(newModule); section != kSections.end()) {
    const int list = QRDOM_FindFirstChild(input, section->second);
    ASSERT_NE(list, 0) << file;
    QRDOM_SetString(QRDOM_AddChildElement(list, "gruppe"), "name", "Neu");
  }
  EXPECT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
}

// Every sketch and result diagram as `show` paints them, and as the edit
// frame of a 1280 x 800 screen shows them, of every example under every
// norm its module offers and of a new position of each module under each
// norm (with what a person enters first: a masonry wall's geometry, a wall
// detail's first entry): the labels (dimension and axis texts, the
// diagrams' captions and values) stand at least 8 pixels high with capitals
// of at least 8, apart from each other, with no line through them and no
// filled area beneath them. The preview's pages are taken as `show` takes
// them, the main dialog on its first page, and on the results page each
// result item chosen in turn. The positions are taken in two parts, every
// other one each (the whole takes minutes under the sanitizers: the parts
// run in shards of their own).
class HostWindowsLabels : public HostWindows, public testing::WithParamInterface<int> {
 public:
  static constexpr size_t kParts = 2;
};

TEST_P(HostWindowsLabels, ShowDrawsEveryLabelClearAndReadable) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  std::vector<std::pair<std::string, std::string>> positions;   // name, module
  size_t turn = 0;   // the positions of both parts so far
  auto mine = [this, &turn] { return turn++ % kParts == static_cast<size_t>(GetParam()); };
  for (const std::string& name : FilesIn(QOR_EXAMPLES_DIR, ".qrx")) {
    fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / name, m_dir.Os(name));
    if (mine()) positions.push_back({name, ""});
  }
  // The examples under the other norms and the new positions, calculated
  // together as a person calculates what they typed.
  fs::create_directories(m_dir.Os("normen"));
  for (const std::string& example : FilesIn(QOR_EXAMPLES_DIR, ".qrx")) {
    const std::string module = example.substr(0, 2);
    int own = 0;
    if (int doc = QRDOM_OpenDoc(QorFromOsPath(m_dir.Os(example)).c_str())) {
      own = QRDOM_GetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm");
      QRDOM_CloseDoc(doc);
    }
    for (int norm : NormsOfModule(module, turn)) {
      if (norm == own || !mine()) continue;
      const std::string name = "normen/" + example.substr(0, example.size() - 4) + " " + std::to_string(norm) + ".qrx";
      fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / example, m_dir.Os(name));
      SetNormAndPersonsValues(m_dir.Os(name), norm);
      positions.push_back({name, module});
    }
  }
  for (const char* module : kModules)
    for (int norm : NormsOfModule(module, turn)) {
      if (!mine()) continue;
      const std::string name = std::string("normen/neu ") + module + " " + std::to_string(norm) + ".qrx";
      ASSERT_EQ(RunProcess({Program(), "new", m_dir.Os(name), std::string("WAND/") + module}, Out()), 0);
      SetNormAndPersonsValues(m_dir.Os(name), norm, module);
      positions.push_back({name, module});
    }
  RunProcess({Program(), "calc", m_dir.Os("normen")}, Out());
  std::vector<std::pair<std::string, std::string>> found;   // fault, where first found
  // `show`'s windows, the edit frame on a small screen, and `show`'s
  // preview made narrow and tall, then wide and low, as panes of other
  // screens show it: the sketches at four sizes. The new positions also in
  // the frame of a 1024 x 768 screen, which shows the preview behind its tab
  // "Vorschau" at the frame's size (the examples' pages and sketches there:
  // `EveryControlCanBeReachedOnASmallScreen`).
  const std::string pictures = QorTestPictureDir("labels");
  const struct Pass {
    int screenWidth, screenHeight;     // the frame's screen; 0: `show`
    int previewWidth, previewHeight;   // the preview's size; 0: its own
    const char* name;
    bool newOnly = false;              // the new positions only
  } passes[] = {{0, 0, 0, 0, "show"},          {1024, 768, 0, 0, "1024x768", true}, {1280, 800, 0, 0, "1280x800"},
                {0, 0, 760, 640, "760x640"}, {0, 0, 1200, 600, "1200x600"}};
  for (const Pass& pass : passes)
  for (const auto& [name, module] : positions) {
    if (pass.newOnly && !name.starts_with("normen/neu ")) continue;
    const bool frame = pass.screenWidth > 0;
    // The frame takes its first size from the screen as it is made.
    if (frame) QorSetScreenSize(pass.screenWidth, pass.screenHeight);
    const std::string at = std::string(" (") + pass.name + ")";
    SCOPED_TRACE(name + at);
    // Pictures of every position as `show` takes them, of the new ones at
    // every size (a picture costs more than the check).
    std::string picture;
    // (the 1024 x 768 frame's pass takes none: its preview is as large as
    // the 1200 x 600 one's, and its pictures would double its cost).
    if (!pictures.empty() && !pass.newOnly &&
        ((pass.screenWidth == 0 && pass.previewWidth == 0) || name.starts_with("normen/neu ")))
      picture = pictures + "/" + fs::path(name).stem().string() + "-" + pass.name;
    const std::string file = QorFromOsPath(m_dir.Os(name));
    CString prog, modname;
    ReadPositionHeader(file.c_str(), prog, modname, nullptr);
    CProgDB::ProgEntry* entry = GetProgDB().GetProgram(prog, modname);
    ASSERT_NE(entry, nullptr);
    int doc = QRDOM_OpenDoc(file.c_str());
    ASSERT_NE(doc, 0);
    std::vector<std::pair<std::string, std::string>> faults;   // where, what
    {
      // As `show` makes them, or as `edit` does in its frame.
      std::unique_ptr<CHostWindows> made = frame ? std::make_unique<CHostWindows>(*entry, (name + " - borvik2005").c_str())
                                                 : std::make_unique<CHostWindows>(*entry);
      CHostWindows& windows = *made;
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      HWND main = windows.MainWindow(), preview = windows.PreviewWindow();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      // Sized: the preview draws its shown sketch anew for its new size.
      if (pass.previewWidth > 0) ::MoveWindow(preview, 0, 0, pass.previewWidth, pass.previewHeight, TRUE);
      if (frame) windows.ShowFrame();
      // The main dialog, and the result diagrams item by item, at the
      // preview's own size: the preview's other sizes take its pages.
      const bool whole = pass.previewWidth == 0;
      for (HWND tabs : whole ? HostTabControls(main) : std::vector<HWND>{}) {
        const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
          if (QorPickTab(main, ::GetDlgCtrlID(tabs), i))
            AddSketchFaults(main, "eingabe \"" + HostTabCaption(tabs, i) + "\"", faults,
                            picture.empty() ? "" : picture + "-eingabe" + std::to_string(i));
        QorPickTab(main, ::GetDlgCtrlID(tabs), 0);
      }
      // A stacked frame shows the preview as the person picks "Vorschau".
      if (frame && windows.Frame().Stacked()) {
        EXPECT_TRUE(QorPickTab(windows.FrameWindow(), CHostFrame::kFrameTabsId, 1));
      }
      for (HWND tabs : HostTabControls(preview)) {
        const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          if (!QorPickTab(preview, ::GetDlgCtrlID(tabs), i)) continue;
          const std::string where = "vorschau \"" + HostTabCaption(tabs, i) + "\"";
          AddSketchFaults(preview, where, faults, picture.empty() ? "" : picture + "-vorschau" + std::to_string(i));
          HWND tree = whole ? HostShownResultTree(main) : NULL;
          if (!tree) continue;
          for (const auto& [item, path] : HostTreeItems(tree)) {
            ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            AddSketchFaults(preview, where + " \"" + path + "\"", faults);
          }
        }
      }
    }
    QRDOM_CloseDoc(doc);
    // A fault found at another size too is named once, with the first
    // size it showed at (a line's ends left out: they follow the fonts'
    // widths and the picture's size).
    static const std::regex kEnds("a line from -?[0-9]+,-?[0-9]+ to -?[0-9]+,-?[0-9]+ runs");
    for (const auto& [where, what] : faults)
      if (const std::string f = name + ", " + where + ": " + std::regex_replace(what, kEnds, "a line runs");
          std::none_of(found.begin(), found.end(), [&](const auto& known) { return known.first == f; }))
        found.push_back({f, at});
  }
  for (const auto& [f, at] : found) ADD_FAILURE() << f << at;
}

INSTANTIATE_TEST_SUITE_P(Parts, HostWindowsLabels, testing::Range(0, static_cast<int>(HostWindowsLabels::kParts)));

// On a wide screen the edit frame opens at the screen's size, the same for
// every module: it opened as wide as the module's dialog and a preview of
// 760 pixels, 1571 pixels for one module and 1715 for another, a width no
// person picks. Side by side, the preview's pane takes what the dialog
// leaves.
TEST_F(HostWindows, TheFrameOpensAtTheScreensSizeForEveryModule) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  QorSetScreenSize(1920, 1080);
  std::string sizes;
  for (const std::string& name : FilesIn(QOR_EXAMPLES_DIR, ".qrx")) {
    int doc = 0;
    CProgDB::ProgEntry* entry = OpenedCopy(fs::path(QOR_EXAMPLES_DIR) / name, m_dir.Os("wide " + name), &doc);
    ASSERT_NE(entry, nullptr) << name;
    {
      CHostWindows windows(*entry, (name + " - borvik2005").c_str());
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      windows.ShowFrame();
      RECT frame{};
      ::GetWindowRect(windows.FrameWindow(), &frame);
      if (frame.right - frame.left != 1920 || frame.bottom - frame.top != 1080 || windows.Frame().Stacked())
        sizes += name + ": " + std::to_string(frame.right - frame.left) + " x " + std::to_string(frame.bottom - frame.top) +
                 (windows.Frame().Stacked() ? ", stacked" : "") + "\n";
    }
    QRDOM_CloseDoc(doc);
  }
  QorSetScreenSize(1280, 1024);
  EXPECT_EQ(sizes, "");
}

// The frame opens on the work area a panel leaves, not under the panel
// (at the screen's size the strip with OK lay under a panel at its foot).
TEST_F(HostWindows, TheFrameOpensInTheWorkArea) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  for (const RECT area : {RECT{0, 0, 1280, 760}, RECT{60, 24, 1280, 800}}) {
    QorSetScreenSize(1280, 800);
    QorSetWorkArea(area);
    int doc = 0;
    CProgDB::ProgEntry* entry = OpenedCopy(ExampleOfEachModule().at("M5"), m_dir.Os("M5.qrx"), &doc);
    ASSERT_NE(entry, nullptr);
    {
      CHostWindows windows(*entry, "M5 - borvik2005");
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      windows.ShowFrame();
      RECT frame{};
      ::GetWindowRect(windows.FrameWindow(), &frame);
      EXPECT_TRUE(::EqualRect(&frame, &area)) << frame.left << "," << frame.top << " " << frame.right - frame.left
                                              << " x " << frame.bottom - frame.top;
    }
    QRDOM_CloseDoc(doc);
  }
  QorSetScreenSize(1280, 1024);
}

// On a 1280 x 800 screen the edit frame fills the screen's height, the
// main dialog's pane shows every page of every example whole beside the
// preview's pane, which takes the rest (the preview laid out to the pane,
// without bars); made smaller, the pane scrolls every control
// into view whole (a drop-down list with its closed height), as it does for a
// control the keyboard reaches, and its bars show where it scrolls to.
// On a 1024 x 768 screen, too narrow for the dialog beside the least
// preview, the frame shows them one at a time behind its tabs "Eingabe" and
// "Vorschau", each at the frame's whole size: every page whole without a
// sideways bar (M5's values were cut at the pane's edge), and the preview's
// sketches, as the person picks "Vorschau", readable with their labels
// apart.
TEST_F(HostWindows, EveryControlCanBeReachedOnASmallScreen) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  for (const SIZE screen : {SIZE{1280, 800}, SIZE{1024, 768}})
  for (const std::string& name : FilesIn(QOR_EXAMPLES_DIR, ".qrx")) {
    QorSetScreenSize(screen.cx, screen.cy);
    const bool narrow = screen.cx < 1280;
    SCOPED_TRACE(name + (narrow ? " (1024 x 768)" : ""));
    int doc = 0;
    CProgDB::ProgEntry* entry =
        OpenedCopy(fs::path(QOR_EXAMPLES_DIR) / name, m_dir.Os(std::to_string(screen.cx) + " " + name), &doc);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(doc, 0);
    {
      CHostWindows windows(*entry, (name + " - borvik2005").c_str());
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      windows.ShowFrame();
      RECT frame{};
      ::GetWindowRect(windows.FrameWindow(), &frame);
      EXPECT_TRUE(frame.left >= 0 && frame.top >= 0 && frame.right <= screen.cx && frame.bottom <= screen.cy)
          << frame.right << " x " << frame.bottom;
      EXPECT_EQ(windows.Frame().Stacked(), narrow);
      EXPECT_EQ(::IsWindowVisible(::GetDlgItem(windows.FrameWindow(), CHostFrame::kFrameTabsId)) != FALSE, narrow);
      CHostPane& pane = windows.Frame().Pane();
      RECT view{};
      ::GetClientRect(pane.GetSafeHwnd(), &view);
      ::MapWindowPoints(pane.GetSafeHwnd(), NULL, reinterpret_cast<POINT*>(&view), 2);
      EXPECT_TRUE(view.right <= frame.right && view.bottom <= frame.bottom);
      // The frame takes the screen's height; the main dialog's pane shows
      // the dialog's whole width (no page scrolls sideways, its tab strip
      // shows whole), and the preview fills the rest, laid out to its pane.
      EXPECT_GE(frame.bottom - frame.top, screen.cy - 10);
      EXPECT_FALSE(::GetWindowLongA(pane.GetSafeHwnd(), GWL_STYLE) & WS_HSCROLL);
      {
        RECT dialog{};
        ::GetWindowRect(windows.MainWindow(), &dialog);
        EXPECT_LE(dialog.right, view.right) << "the main dialog is cut at the pane's edge";
      }
      CHostPane& previewPane = windows.Frame().PreviewPane();
      if (narrow) {
        // The inputs take the frame's whole width; the preview waits behind
        // its tab, and picked, it takes the same place.
        EXPECT_FALSE(::IsWindowVisible(previewPane.GetSafeHwnd()));
        EXPECT_EQ(view.right - view.left, frame.right - frame.left - 8);
        EXPECT_TRUE(QorPickTab(windows.FrameWindow(), CHostFrame::kFrameTabsId, 1));
        EXPECT_TRUE(windows.Frame().ShowsPreview());
        EXPECT_FALSE(::IsWindowVisible(pane.GetSafeHwnd()));
        RECT shown{};
        ::GetClientRect(previewPane.GetSafeHwnd(), &shown);
        ::MapWindowPoints(previewPane.GetSafeHwnd(), NULL, reinterpret_cast<POINT*>(&shown), 2);
        EXPECT_TRUE(::EqualRect(&shown, &view));
      }
      // Each strip's last tab ends inside the part of its pane the person
      // sees (the preview's strip narrows the room beside its captions).
      for (HWND window : {windows.MainWindow(), windows.PreviewWindow()}) {
        if (narrow) windows.Frame().ShowPreview(window == windows.PreviewWindow());
        HWND strip = HostTabControls(window).at(0), holder = ::GetParent(window);
        const int tabCount = static_cast<int>(::SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0));
        RECT last{}, room{};
        ::SendMessageA(strip, TCM_GETITEMRECT, static_cast<WPARAM>(tabCount - 1), reinterpret_cast<LPARAM>(&last));
        ::MapWindowPoints(strip, holder, reinterpret_cast<POINT*>(&last), 2);
        ::GetClientRect(holder, &room);
        EXPECT_LE(last.right, room.right) << "the last tab is cut at its pane's edge";
      }
      {
        RECT shown{}, whole{};
        ::GetClientRect(previewPane.GetSafeHwnd(), &shown);
        ::MapWindowPoints(previewPane.GetSafeHwnd(), NULL, reinterpret_cast<POINT*>(&shown), 2);
        ::GetWindowRect(windows.PreviewWindow(), &whole);
        EXPECT_EQ(shown.left, narrow ? view.left : view.right);
        EXPECT_EQ(shown.right, frame.right - 4) << "the preview leaves room unused";
        EXPECT_FALSE(::GetWindowLongA(previewPane.GetSafeHwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))
            << "the preview's pane scrolls";
        EXPECT_TRUE(::EqualRect(&whole, &shown))
            << "the preview " << whole.left << "-" << whole.right << " x " << whole.bottom << " in "
            << shown.left << "-" << shown.right << " x " << shown.bottom;
      }
      if (narrow) {
        // The 3D and 2D sketches at the frame's size, their labels whole,
        // readable and apart (pictures "…-1024x768-vorschau0-1.png").
        HWND preview = windows.PreviewWindow();
        const std::string pictures = QorTestPictureDir("labels");
        std::vector<std::pair<std::string, std::string>> sketchFaults;
        for (HWND previewTabs : HostTabControls(preview))
          for (int i : {0, 1}) {
            if (!QorPickTab(preview, ::GetDlgCtrlID(previewTabs), i)) continue;
            AddSketchFaults(preview, "vorschau \"" + HostTabCaption(previewTabs, i) + "\"", sketchFaults,
                            pictures.empty() ? "" : pictures + "/" + fs::path(name).stem().string() +
                                                        "-1024x768-vorschau" + std::to_string(i));
            // The 2D drawing fills its control (it shrank to a few dozen
            // pixels under its texts in a narrow one).
            if (i == 1) {
              EXPECT_GE(SketchDrawingShare(preview), 0.5) << "vorschau \"2D - Ansicht\"";
            }
          }
        for (const auto& [where, what] : sketchFaults) ADD_FAILURE() << where << ": " << what;
        // Back to the inputs.
        EXPECT_TRUE(QorPickTab(windows.FrameWindow(), CHostFrame::kFrameTabsId, 0));
        EXPECT_TRUE(::IsWindowVisible(pane.GetSafeHwnd()));
      }
      HWND main = windows.MainWindow(), tabs = NULL;
      for (HWND c = ::GetWindow(main, GW_CHILD); c && !tabs; c = ::GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) == WC_TABCONTROLA) tabs = c;
      ASSERT_NE(tabs, nullptr);
      const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
      int scrolled = 0;
      for (int tab = 0; tab < count; ++tab) {
        if (!QorPickTab(main, ::GetDlgCtrlID(tabs), tab)) continue;
        for (const auto& [control, at] : ShownControls(main)) {
          const std::string kind = ClassOf(control);
          char caption[128] = {};
          ::GetWindowTextA(control, caption, sizeof caption);
          const std::string what = "tab " + std::to_string(tab) + ", " + kind + " \"" + caption + "\"";
          // The way the keyboard reaches it: the focus moves there.
          ::SetFocus(control);
          windows.Frame().FollowFocus(WM_KEYDOWN);
          if (::GetFocus() != control) pane.ScrollIntoView(control);   // a control that takes no focus
          const HWND shown = control;   // a lambda may not capture a structured binding (clang)
          auto place = [&] {
            RECT r{};
            ::GetWindowRect(shown, &r);
            if (kind == "ComboBox") r.bottom = std::min<LONG>(r.bottom, r.top + 21);
            return r;
          };
          RECT r = place();
          const std::string where = what + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
                                    std::to_string(r.right) + "," + std::to_string(r.bottom) + " in " +
                                    std::to_string(view.left) + "," + std::to_string(view.top) + "-" +
                                    std::to_string(view.right) + "," + std::to_string(view.bottom);
          // Whole; one larger than the pane (the tab control round the
          // pages, the variable grid) shows its top-left, and the bars
          // reach its far edges.
          EXPECT_TRUE(r.left >= view.left && r.top >= view.top) << where;
          const bool wide = r.right - r.left > view.right - view.left, tall = r.bottom - r.top > view.bottom - view.top;
          if (!wide) {
            EXPECT_LE(r.right, view.right) << where;
          }
          if (!tall) {
            EXPECT_LE(r.bottom, view.bottom) << where;
          }
          if (wide || tall) {
            if (wide) ::SendMessageA(pane.GetSafeHwnd(), WM_HSCROLL, SB_BOTTOM, 0);
            if (tall) ::SendMessageA(pane.GetSafeHwnd(), WM_VSCROLL, SB_BOTTOM, 0);
            const RECT end = place();
            if (wide) {
              EXPECT_LE(end.right, view.right) << where;
            }
            if (tall) {
              EXPECT_LE(end.bottom, view.bottom) << where;
            }
            pane.ScrollIntoView(control);
          }
          const POINT offset = pane.Offset();
          scrolled += offset.x != 0 || offset.y != 0;
          const DWORD style = static_cast<DWORD>(::GetWindowLongA(pane.GetSafeHwnd(), GWL_STYLE));
          if (offset.y) {
            EXPECT_TRUE(style & WS_VSCROLL) << what;
          }
          if (offset.x) {
            EXPECT_TRUE(style & WS_HSCROLL) << what;
          }
          if (style & WS_VSCROLL) {
            EXPECT_EQ(::GetScrollPos(pane.GetSafeHwnd(), SB_VERT), offset.y) << what;
          }
          if (style & WS_HSCROLL) {
            EXPECT_EQ(::GetScrollPos(pane.GetSafeHwnd(), SB_HORZ), offset.x) << what;
          }
        }
      }
      EXPECT_EQ(scrolled, 0) << "the pages fit their pane";
      if (name.starts_with("M1 ") && !narrow) {
        // Made smaller (as a person drags its edge), the frame scrolls the
        // page up and down too, and the wheel over a grid that has no bar
        // of its own scrolls the page. The preview's 2D sketch, shown as the
        // frame is made smaller, is drawn anew for its lower pane: its labels
        // stand readable and whole in it (a pane this low is no size the
        // sketches lay their labels apart for).
        for (HWND previewTabs : HostTabControls(windows.PreviewWindow()))
          QorPickTab(windows.PreviewWindow(), ::GetDlgCtrlID(previewTabs), 1);
        ::SetWindowPos(windows.FrameWindow(), NULL, 0, 0, 1100, 400, SWP_NOZORDER | SWP_NOMOVE);
        // Too narrow for the dialog beside the preview: the person picks
        // "Vorschau".
        ASSERT_TRUE(windows.Frame().Stacked());
        EXPECT_TRUE(QorPickTab(windows.FrameWindow(), CHostFrame::kFrameTabsId, 1));
        std::vector<std::pair<std::string, std::string>> sketchFaults;
        AddSketchFaults(windows.PreviewWindow(), "vorschau \"2D - Ansicht\"", sketchFaults);
        for (const auto& [where, what] : sketchFaults)
          if (what.find(" high") != std::string::npos || what.find("past the picture's edge") != std::string::npos)
            ADD_FAILURE() << where << ": " << what;
        EXPECT_TRUE(QorPickTab(windows.FrameWindow(), CHostFrame::kFrameTabsId, 0));
        ASSERT_TRUE(::GetWindowLongA(pane.GetSafeHwnd(), GWL_STYLE) & WS_VSCROLL);
        HWND grid = NULL;
        for (int tab = 0; tab < count && !grid; ++tab) {
          if (!QorPickTab(main, ::GetDlgCtrlID(tabs), tab)) continue;
          for (const auto& [control, at] : ShownControls(main))
            if (!grid && ClassOf(control) == "MFCGridCtrl" && !(::GetWindowLongA(control, GWL_STYLE) & WS_VSCROLL))
              grid = control;
        }
        ::SendMessageA(pane.GetSafeHwnd(), WM_VSCROLL, SB_TOP, 0);
        ASSERT_NE(grid, nullptr);
        ::SendMessageA(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        EXPECT_GT(pane.Offset().y, 0) << "the wheel stopped at the grid";
        // The preview follows its pane, lower and as narrow as the frame
        // leaves it, without bars.
        EXPECT_FALSE(::GetWindowLongA(previewPane.GetSafeHwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
      }
      // Every control of each of the preview's pages ("bearbeiten",
      // "drucken") lies whole in its pane, also where the frame was made
      // smaller above, and clear of the preview's tabs.
      if (windows.Frame().Stacked()) {
        EXPECT_TRUE(QorPickTab(windows.FrameWindow(), CHostFrame::kFrameTabsId, 1));
      }
      HWND preview = windows.PreviewWindow();
      RECT previewView{}, previewWhole{};
      ::GetClientRect(previewPane.GetSafeHwnd(), &previewView);
      ::MapWindowPoints(previewPane.GetSafeHwnd(), NULL, reinterpret_cast<POINT*>(&previewView), 2);
      ::GetWindowRect(preview, &previewWhole);
      EXPECT_TRUE(::EqualRect(&previewWhole, &previewView));
      HWND previewTabs = NULL;
      for (HWND c = ::GetWindow(preview, GW_CHILD); c && !previewTabs; c = ::GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) == WC_TABCONTROLA) previewTabs = c;
      ASSERT_NE(previewTabs, nullptr);
      const int previewCount = static_cast<int>(::SendMessageA(previewTabs, TCM_GETITEMCOUNT, 0, 0));
      bool print = false;
      for (int tab = 0; tab < previewCount; ++tab) {
        if (!QorPickTab(preview, ::GetDlgCtrlID(previewTabs), tab)) continue;
        for (const auto& [control, at] : ShownControls(preview)) {
          if (ClassOf(control) != "Button") continue;
          char caption[128] = {};
          ::GetWindowTextA(control, caption, sizeof caption);
          print = print || std::string(caption) == "drucken";
          RECT r{}, last{}, both{};
          ::GetWindowRect(control, &r);
          ::SendMessageA(previewTabs, TCM_GETITEMRECT, static_cast<WPARAM>(previewCount - 1), reinterpret_cast<LPARAM>(&last));
          ::MapWindowPoints(previewTabs, NULL, reinterpret_cast<POINT*>(&last), 2);
          last.left = previewView.left;   // the whole row of tabs
          EXPECT_FALSE(::IntersectRect(&both, &r, &last)) << "preview tab " << tab << ", \"" << caption << "\" covers a tab";
          EXPECT_TRUE(r.left >= previewView.left && r.right <= previewView.right && r.top >= previewView.top &&
                      r.bottom <= previewView.bottom)
              << "preview tab " << tab << ", \"" << caption << "\" at " << r.left << "-" << r.right << " in "
              << previewView.left << "-" << previewView.right;
        }
      }
      EXPECT_TRUE(print) << "the preview's \"drucken\" was looked at";
    }
    QRDOM_CloseDoc(doc);
  }
}

// The list arrows of the grids of the wall details' pages in the edit
// frame of a 760 x 700 screen, whose dialog pane is narrower than the
// pages: wherever the pane's edge cuts a grid, each arrow the grid draws
// shows whole (M4's material grid showed a 2 pixel sliver at the pane's
// edge), and a click on one that stands where the pane cuts its cell opens
// the cell's list. The dialog is moved under the pane a few pixels at a
// time, as the pane's bar and wheel move it, and the grids are drawn anew.
TEST_F(HostWindows, GridListArrowsShowWholeWhereThePaneCutsTheGrid) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  QorSetScreenSize(760, 700);   // narrower than the dialog itself, without the preview beside it
  int doc = 0;
  CProgDB::ProgEntry* entry = OpenedCopy(ExampleOfEachModule().at("M4"), m_dir.Os("M4.qrx"), &doc);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(doc, 0);
  {
    CHostWindows windows(*entry, "M4 - borvik2005");
    ASSERT_TRUE(windows.Ok()) << windows.Error();
    ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
    windows.ShowFrame();
    HWND pane = windows.Frame().Pane().GetSafeHwnd(), main = windows.MainWindow(), tabs = NULL;
    for (HWND c = ::GetWindow(main, GW_CHILD); c && !tabs; c = ::GetWindow(c, GW_HWNDNEXT))
      if (ClassOf(c) == WC_TABCONTROLA) tabs = c;
    ASSERT_NE(tabs, nullptr);
    RECT view{}, dialog{};
    ::GetClientRect(pane, &view);
    ::GetWindowRect(main, &dialog);
    ASSERT_GT(dialog.right - dialog.left, view.right) << "the dialog fits its pane: nothing cuts a grid";
    int arrows = 0, moved = 0, opened = 0;
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int tab = 0; tab < count; ++tab) {
      if (!QorPickTab(main, ::GetDlgCtrlID(tabs), tab)) continue;
      std::vector<HWND> grids;
      for (const auto& [control, at] : ShownControls(main))
        if (ClassOf(control) == "MFCGridCtrl") grids.push_back(control);
      for (int x = 0; x <= dialog.right - dialog.left - view.right; x += 3) {
        ::SetWindowPos(main, NULL, -x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (HWND grid : grids) {
          // What of the grid the pane shows, in the grid's coordinates.
          RECT shown{}, client{};
          ::GetClientRect(pane, &shown);
          ::MapWindowPoints(pane, grid, reinterpret_cast<POINT*>(&shown), 2);
          ::GetClientRect(grid, &client);
          ::IntersectRect(&shown, &shown, &client);
          QorClearDrawing(grid);
          ::RedrawWindow(grid, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
          for (const QorDrawRecord& record : QorWindowDrawing(grid)) {
            int l = 0, t = 0, rr = 0, b = 0;
            if (record.op != "DrawFrameControl" || record.args.find(" scroll ") == std::string::npos ||
                std::sscanf(record.args.c_str(), "%d,%d,%d,%d", &l, &t, &rr, &b) != 4)
              continue;
            RECT r{l, t, rr, b}, seen{};
            ++arrows;
            if (!::IntersectRect(&seen, &r, &shown)) continue;
            EXPECT_TRUE(::EqualRect(&seen, &r))
                << "tab " << tab << ", dialog moved " << x << " px: the arrow at " << r.left << "-" << r.right
                << " shows only " << seen.left << "-" << seen.right;
            if (r.right < client.right && r.right == shown.right) {
              // An arrow that stands at the pane's edge, off its cell's end.
              ++moved;
              const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
              if (opened == 0 && QorMouseClick(grid, cx, cy)) {
                HWND editor = QorGridEditor(grid);
                EXPECT_NE(editor, nullptr) << "tab " << tab << ": the click on the arrow opened no list";
                if (editor) {
                  ++opened;
                  QorPressKey(editor, VK_ESCAPE);
                }
              }
            }
          }
        }
      }
      ::SetWindowPos(main, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EXPECT_GT(arrows, 0);
    EXPECT_GT(moved, 0) << "no arrow stood where the pane cuts its cell";
    EXPECT_EQ(opened, 1);
  }
  QRDOM_CloseDoc(doc);
}

// A damaged, foreign or unknown file: why, and no picture.
TEST_F(HostWindows, ShowRefusesBadFilesWithoutPictures) {
  const fs::path example = ExampleOfEachModule().at("M5");
  const std::string whole = QorReadFile(example.string());
  QorWriteFile(m_dir.Os("kaputt.qrx"), whole.substr(0, whole.size() / 2));
  QorWriteFile(m_dir.Os("fremd.qrx"), "<?xml version=\"1.0\"?>\n<root progname=\"ZOLT\" modulename=\"X9\"/>\n");
  QorWriteFile(m_dir.Os("text.qrx"), "kein XML");
  std::string noInput = whole;
  size_t at = noInput.find("<input");
  if (at != std::string::npos) noInput.replace(at, 6, "<nichts");
  QorWriteFile(m_dir.Os("ohne.qrx"), noInput);
  for (const char* name : {"kaputt.qrx", "fremd.qrx", "text.qrx", "ohne.qrx"}) {
    SCOPED_TRACE(name);
    std::string dir = m_dir.Os(std::string("png-") + name);
    EXPECT_EQ(RunProcess({Program(), "show", m_dir.Os(name), "--png", dir + "/tief"}, Out()), 1) << QorReadFile(Out());
    EXPECT_NE(QorReadFile(Out()).find("no picture written"), std::string::npos) << QorReadFile(Out());
    EXPECT_FALSE(fs::exists(dir)) << "a refused show makes no picture folder";
  }
  // A picture folder that cannot be made (a file stands in its way).
  fs::copy_file(example, m_dir.Os("gut.qrx"));
  EXPECT_EQ(RunProcess({Program(), "show", m_dir.Os("gut.qrx"), "--png", m_dir.Os("text.qrx/png")}, Out()), 1)
      << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("no picture folder"), std::string::npos) << QorReadFile(Out());
  EXPECT_EQ(RunProcess({Program(), "show", m_dir.Os("fehlt.qrx"), "--png", m_dir.Os("png")}, Out()), 2);
  EXPECT_EQ(RunProcess({Program(), "show", m_dir.Os("kaputt.qrx")}, Out()), 2);   // no --png
}

// A show killed while it paints leaves its pictures under temporary names
// and its scratch folder; the next show removes both (a show still running
// would keep its own).
TEST_F(HostWindows, TheNextShowRemovesWhatAKilledShowLeft) {
  const std::string position = m_dir.Os("wand.qrx"), png = m_dir.Os("png"), temp = m_dir.Os("tmp");
  fs::copy_file(ExampleOfEachModule().at("M2"), position);
  fs::create_directories(temp);
  const std::vector<std::string> show = {"/usr/bin/env", "TMPDIR=" + temp, Program(), "show", position, "--png", png};
  auto left = [&](const std::string& dir, const std::string& part) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.path().filename().string().find(part) != std::string::npos) names.push_back(e.path().filename());
    return names;
  };
  const pid_t killed = hosttest::SpawnProcess(show, Out());
  bool painting = false;
  for (int i = 0; i < 60000 && !painting; ++i) {
    painting = !left(png, ".tmp").empty();
    if (!painting) usleep(1000);
  }
  kill(killed, SIGKILL);
  EXPECT_EQ(hosttest::ExitCodeOf(killed), -1);
  ASSERT_TRUE(painting) << QorReadFile(Out());
  const std::string scratch = "borvik2005-show-" + std::to_string(killed) + "-";
  ASSERT_FALSE(left(png, "." + std::to_string(killed) + ".").empty());
  ASSERT_EQ(left(temp, scratch).size(), 1u);
  // Found later: a temporary file is only taken for left over when it is
  // older than the run that finds it.
  for (const std::string& name : left(png, ".tmp"))
    fs::last_write_time(png + "/" + name, fs::file_time_type::clock::now() - std::chrono::hours(1));

  EXPECT_EQ(RunProcess(show, Out()), 0) << QorReadFile(Out());
  EXPECT_TRUE(left(png, ".tmp").empty());
  EXPECT_TRUE(fs::is_empty(temp)) << "neither the killed show's scratch folder nor the second's own";
  EXPECT_FALSE(left(png, ".png").empty());
}

// A calculation killed between its two replacements left the new result
// document beside the unsaved position, the older one under its kept name
// and the position's temporary file: the next show of a position of that
// folder pairs them again before it paints, as the next calc would, and
// says so.
TEST_F(HostWindows, ShowPairsWhatAKilledCalculationLeftAsCalcDoes) {
  fs::create_directories(m_dir.Os("pos"));
  const std::string position = m_dir.Os("pos/sturz.qrx"), document = m_dir.Os("pos/sturz.rtf");
  fs::copy_file(ExampleOfEachModule().at("M5"), position);
  ASSERT_EQ(RunProcess({Program(), "calc", position}, Out()), 0) << QorReadFile(Out());
  const std::string older = QorReadFile(document), saved = QorReadFile(position);
  ASSERT_FALSE(older.empty());
  // As the killed run left it (its process id one no process has).
  fs::create_hard_link(document, m_dir.Os("pos/.sturz.rtf.2147483647.0.older.tmp"));
  QorWriteFile(m_dir.Os("pos/neu.rtf"), "{\\rtf1 Neue Fassung\\par}");
  fs::rename(m_dir.Os("pos/neu.rtf"), document);
  QorWriteFile(m_dir.Os("pos/.sturz.qrx.2147483647.1.tmp"), "halb");

  ASSERT_EQ(RunProcess({Program(), "show", position, "--png", m_dir.Os("png")}, Out()), 0) << QorReadFile(Out());
  const std::string said = QorReadFile(Out());
  EXPECT_NE(said.find(m_dir.Os("pos") + "  removed 2 temporary file(s) of an interrupted save\n"), std::string::npos)
      << said;
  EXPECT_NE(said.find(m_dir.Os("pos") +
                      "  sturz.rtf: the position's own result document again (its calculation was interrupted)\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(QorReadFile(document), older);
  EXPECT_EQ(QorReadFile(position), saved);
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos")))
    EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}

// `show` copies into its scratch folder only what the position reads: the
// position, its load source and the arch its entry names ("posname"), not
// the other files of its folder, so it costs the same in a folder of any
// size.
TEST_F(HostWindows, ShowCopiesOnlyThePositionAndItsSources) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  const std::string folder = m_dir.Os("pos");
  fs::create_directories(folder);
  for (int i = 0; i < 300; ++i) QorWriteFile(folder + "/Andere " + std::to_string(i) + ".qrx", "<root/>");
  fs::copy_file(ExampleOfEachModule().at("M3"), folder + "/Bogen.qrx");
  fs::copy_file(ExampleOfEachModule().at("M5"), folder + "/Decke.qrx");
  std::string position = QorReadFile(ExampleOfEachModule().at("M9").string());
  ASSERT_NE(position.find("posname=\"\""), std::string::npos);
  const std::string none = "posname=\"\"";
  position.replace(position.find(none), none.size(), "posname=\"bogen\"");
  QorWriteFile(folder + "/Stuetze.qrx", position);
  {
    int doc = QRDOM_OpenDoc(QorFromOsPath(folder + "/Stuetze.qrx").c_str());
    ASSERT_NE(doc, 0);
    int list = QRDOM_AddChildElement(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "lastUebernahme");
    int row = QRDOM_AddChildElement(list, "lu");
    QRDOM_SetString(row, "position", "Decke");
    QRDOM_SetString(row, "auflager", "A");
    QRDOM_SetInt(row, "aktiv", 1);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  EXPECT_EQ(HostShowCopies(folder + "/Stuetze.qrx"), (std::vector<std::string>{"Stuetze.qrx", "Decke.qrx", "Bogen.qrx"}));
  std::ostringstream out, err;
  EXPECT_EQ(RunHost({"show", folder + "/Stuetze.qrx", "--png", m_dir.Os("png")}, out, err), 0) << err.str();
}

// `edit`'s first window draws each sketch of the preview once: the frame
// placing the windows before they hold a document draws nothing, and the
// pages filled and the start tabs picked as the document is handed over
// draw the preview's shown page (2D) once at the end, the 3D sketch of the
// page the preview leaves not at all. Counted by the sketch controls; a 2D
// drawing lays itself out in passes (each clears the control) until its
// texts fit, so the window's count is compared with the same page drawn
// once more.
TEST_F(HostWindows, TheFirstWindowDrawsEachSketchOnce) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  QorSetScreenSize(1280, 800);
  for (const char* module : {"M5", "M2"}) {
    SCOPED_TRACE(module);
    int doc = 0;
    CProgDB::ProgEntry* entry = OpenedCopy(ExampleOfEachModule().at(module), m_dir.Os(std::string(module) + ".qrx"), &doc);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(doc, 0);
    {
      const unsigned long drawings = CPlotwerk2D::GetDrawingCount(), scenes = CPlotwerk3D::GetSceneCount();
      CHostWindows windows(*entry, "borvik2005");
      ASSERT_TRUE(windows.Ok()) << windows.Error();
      ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
      windows.ShowFrame();
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
      cairo_t* cr = cairo_create(surface);
      EXPECT_TRUE(QorPaintWindow(windows.FrameWindow(), cr, NULL));
      const unsigned long opened2D = CPlotwerk2D::GetDrawingCount() - drawings;
      const unsigned long opened3D = CPlotwerk3D::GetSceneCount() - scenes;
      const std::vector<HWND> strips = HostTabControls(windows.PreviewWindow());
      ASSERT_FALSE(strips.empty());
      const HWND tabs = strips[0];
      const int shown = static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
      ASSERT_EQ(HostTabCaption(tabs, shown), "2D - Ansicht");
      EXPECT_EQ(opened3D, 0u);
      // The 2D page drawn once more, from the 3D page.
      int other = -1;
      for (int i = 0; i < static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); ++i)
        if (HostTabCaption(tabs, i) == "3D - Ansicht") other = i;
      ASSERT_GE(other, 0);
      ASSERT_TRUE(QorPickTab(windows.PreviewWindow(), ::GetDlgCtrlID(tabs), other));
      const unsigned long before = CPlotwerk2D::GetDrawingCount();
      ASSERT_TRUE(QorPickTab(windows.PreviewWindow(), ::GetDlgCtrlID(tabs), shown));
      const unsigned long once = CPlotwerk2D::GetDrawingCount() - before;
      EXPECT_GT(once, 0u);
      EXPECT_EQ(opened2D, once);
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
    QRDOM_CloseDoc(doc);
  }
}

// `show` and the test pictures paint through one renderer: a page shown by
// the host and the same page of the same position drawn by the test aid are
// the same picture, byte for byte, and both ran the renderer.
TEST_F(HostWindows, ShowAndTheTestPicturesPaintTheSame) {
  QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
  std::string file = m_dir.Os("M5.qrx");
  fs::copy_file(ExampleOfEachModule().at("M5"), file);
  std::ostringstream out, err;
  const unsigned long before = QorGetPaintCounters().trees;
  ASSERT_EQ(RunHost({"show", file, "--png", m_dir.Os("png")}, out, err), 0) << err.str();
  std::vector<std::string> pictures = FilesIn(m_dir.Os("png"), ".png");
  ASSERT_FALSE(pictures.empty());
  // Each picture is painted (a result diagram that repeats an earlier one is
  // painted and dropped).
  EXPECT_GE(QorGetPaintCounters().trees - before, pictures.size());

  CProgDB::ProgEntry* entry = GetProgDB().GetProgram("WAND", "M5");
  ASSERT_NE(entry, nullptr);
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  ASSERT_NE(doc, 0);
  {
    CHostWindows windows(*entry);
    ASSERT_TRUE(windows.Ok()) << windows.Error();
    ASSERT_EQ(entry->SetData(windows.Main(), doc), 1);
    HWND tabs = NULL;
    for (HWND c = ::GetWindow(windows.MainWindow(), GW_CHILD); c && !tabs; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char name[64] = {};
      ::GetClassNameA(c, name, sizeof name);
      if (std::string(name) == WC_TABCONTROLA) tabs = c;
    }
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(QorPickTab(windows.MainWindow(), ::GetDlgCtrlID(tabs), 0));
    const unsigned long aid = QorGetPaintCounters().trees;
    ASSERT_TRUE(QorSnapshotWindow(windows.MainWindow(), m_dir.Os("aid.png")));
    EXPECT_EQ(QorGetPaintCounters().trees, aid + 1);
  }
  QRDOM_CloseDoc(doc);
  ASSERT_TRUE(pictures[0].starts_with("eingabe-01-")) << pictures[0];
  EXPECT_EQ(QorReadFile(m_dir.Os("png/" + pictures[0])), QorReadFile(m_dir.Os("aid.png")));
}

}  // namespace
