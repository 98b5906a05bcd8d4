// New wall-details positions on the display (hostdisplay.h): a bearing
// pressure (M8) and a partial-area pressure (M9) of each norm their control
// page offers, entered by a person through their pages and pop-ups until
// `calc` accepts them, then opened and closed with OK without a change.

#include "hostdisplay.h"

namespace hostdisplay {
namespace {

// Murdetail's "Steuerwerte": its norm radios and the note of a norm asked
// for that the position is not computed by.
constexpr int kSteuDinOld = 28521, kSteuDin100 = 28522, kSteuEcNad = 28524, kSteuNormAsked = 28660;
// The bearing-pressure page: list, wall, masonry (DIN) and both Eurocode
// grids, the "Belastung" button and its pop-up's grid.
constexpr int kPresList = 28627, kPresWall = 28628, kPresMaterial = 28629, kPresEc = 28657, kPresEcUnder = 28658;
constexpr int kPresLoadButton = 28647, kPresLoadGrid = 28648;
// The partial-area page: list, geometry, loads, masonry (DIN), partial
// safety factors.
constexpr int kTfprList = 28636, kTfprGeometry = 28640, kTfprLoads = 28641, kTfprMaterial = 28642,
              kTfprSafety = 28643;

std::string PrintoutText(const std::string& file) {
  const std::string rtf = QorReadFile(file);
  CQorRichDoc doc;
  if (!QorReadRtf(rtf.data(), rtf.size(), &doc)) return "";
  return doc.PlainText(0, doc.Length(), "\n");
}

class HostDisplayNewDetails : public HostDisplay {
 protected:
  HWND Grid(int id) {
    HWND g = PageControl(m_twin->MainWindow(), id);
    EXPECT_NE(g, nullptr) << "grid " << id << " not shown";
    return g;
  }
  void Type(int id, int row, int col, const std::string& text) {
    TypeInCell(m_twin->FrameWindow(), m_frame, Grid(id), row, col, text);
  }
  void Pick(int id, int row, int col, const std::string& choice) {
    PickInCell(m_twin->FrameWindow(), m_frame, Grid(id), row, col, choice);
  }
  // A new entry: its name typed into the list's empty row, then its row
  // clicked (the other grids take input).
  void NewEntry(int list, const std::string& name) {
    Type(list, 1, 3, name);
    HWND g = Grid(list);
    ASSERT_NE(g, nullptr);
    const POINT row = CellIn(m_twin->FrameWindow(), g, 1, 2);
    QorGridClickCell(g, 1, 2);
    Click(row);
    Settle();
  }
  // A pop-up opened by a page's button, in the frame and in the twin;
  // `fill` runs with the twin's dialog and the X window the person sees,
  // then OK closes the pop-up the person sees (the twin's is cancelled).
  void InPopup(int button, const char* title, const std::function<void(HWND dialog, Window shown)>& fill) {
    HWND b = PageControl(m_twin->MainWindow(), button);
    ASSERT_NE(b, nullptr);
    Click(InFrame(b));
    Window shown = 0;
    const std::string caption = title;
    Within(20000, [&] {
      return (shown = FindTopLevel([&](const std::string& t) { return t.starts_with(caption); })) != 0;
    });
    ASSERT_NE(shown, 0u) << "no pop-up \"" << title << "\"";
    Settle();
    bool scripted = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          scripted = true;
          fill(dialog, shown);
          ClickIn(shown, InWindow(dialog, ::GetDlgItem(dialog, IDOK)));
          EXPECT_TRUE(Within(20000, [&] {
            return FindTopLevel([&](const std::string& t) { return t.starts_with(caption); }) == 0;
          })) << "the pop-up stays";
          QorClick(dialog, IDOK);
        },
        0, title);
    QorClick(::GetParent(b), button);
    EXPECT_TRUE(scripted);
    Settle();
  }
  void Ok() {
    Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
    ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
  // The DIN masonry grid of M8 and M9: recipe masonry of class 12 in
  // normal mortar II (σ0 1.2 MN/m²).
  void RecipeMasonry(int grid) {
    Pick(grid, 1, 1, "Rezeptmauerwerk");
    Pick(grid, 2, 1, "12.0");
    Pick(grid, 3, 1, "Normal");
    Pick(grid, 4, 1, "II");
  }
  // A new position of the module, written by `new` under that name in the
  // test's folder; its file.
  std::string NewPosition(const std::string& name, const char* module) {
    const std::string file = m_dir.Os(name + ".qrx");
    EXPECT_EQ(hosttest::RunProcess({Program(), "new", file, std::string("WAND/") + module}, Out()), 0)
        << QorReadFile(Out());
    return file;
  }
  // The position opened again and closed with OK: nothing changes.
  void ExpectUnchangedByOk(const std::string& file, const char* module) {
    const std::string before = QorReadFile(file);
    StartEdit(file, "WAND", module);
    ASSERT_FALSE(HasFatalFailure());
    Ok();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(QorReadFile(file), before);
  }
  bool Checked(int id) {
    HWND radio = PageControl(m_twin->MainWindow(), id);
    return radio && ::SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
};

// Every norm the control page of a bearing pressure and of a partial-area
// pressure offers, each a new position that starts in DIN 1053-100 (the
// default family's norm, never the withdrawn DIN 1053 (alt)), completed
// through the page's cells and its pop-ups: the loaded area and its edge
// distance under every norm in the "Belastung" pop-up, the partial safety
// factors typed into a new entry at once. `calc` accepts each; opened again
// and closed with OK, the file stays byte for byte. A partial-area position
// picked under the Eurocode stays computed by DIN 1053-100: its page shows
// that norm checked and the one asked for, and so does its printout.
TEST_F(HostDisplayNewDetails, ANewBearingAndPartialAreaOfEachNormAreEnteredThroughTheirDialogs) {
  const struct Case {
    const char* module;
    int radio;
    const char* norm;          // saved
    const char* asked;         // "normwahl" of a partial-area position, "" for none
    bool eurocode;             // the Eurocode grids show
  } cases[] = {
      {"M8", kSteuDinOld, "9", "", false},  {"M8", kSteuDin100, "10", "", false}, {"M8", kSteuEcNad, "36", "", true},
      {"M9", kSteuDin100, "10", "", false}, {"M9", kSteuEcNad, "10", "36", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " norm " + c.norm + (*c.asked ? std::string(" asked ") + c.asked : ""));
    std::string name = std::string("neu-") + c.module + "-" + std::to_string(c.radio);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::string file = NewPosition(name, c.module);
    EXPECT_EQ(AttributeOf(file, "info", "norm"), "10");
    StartEdit(file, "WAND", c.module);
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    ClickTab(main, "Steuerwerte");
    EXPECT_TRUE(Checked(kSteuDin100)) << "a new position shows no chosen norm or another";
    ClickRadio(main, c.radio);
    ASSERT_FALSE(HasFatalFailure());
    HWND note = PageControl(main, kSteuNormAsked);
    if (*c.asked) {
      EXPECT_TRUE(Checked(kSteuDin100)) << "the page shows another norm than the one computed";
      ASSERT_NE(note, nullptr) << "the norm asked for is not shown";
      char text[200] = "";
      ::GetWindowTextA(note, text, sizeof text);
      EXPECT_NE(std::string(text).find("DIN EN 1996/NAD"), std::string::npos) << text;
    } else {
      EXPECT_EQ(note, nullptr);
    }

    if (std::string(c.module) == "M8") {
      ClickTab(main, "Auflagerpressung");
      NewEntry(kPresList, "A1");
      Type(kPresWall, 1, 2, "0.24");
      Type(kPresWall, 2, 2, "2.5");
      Type(kPresWall, 3, 2, "18");
      InPopup(kPresLoadButton, "Belastung", [&](HWND dialog, Window shown) {
        HWND grid = ::GetDlgItem(dialog, kPresLoadGrid);
        TypeInCell(dialog, shown, grid, 1, 2, "0.24");
        TypeInCell(dialog, shown, grid, 2, 2, "0.3");
        TypeInCell(dialog, shown, grid, 4, 2, "0.5");
        if (std::string(c.norm) == "9") {
          TypeInCell(dialog, shown, grid, 6, 2, "60");
        } else {
          TypeInCell(dialog, shown, grid, 7, 2, "40");
          TypeInCell(dialog, shown, grid, 8, 2, "20");
        }
      });
      if (c.eurocode) {
        // Wall and underpinning: "Mauerwerk" as it comes (HLz A/B), a
        // mortar and a class of the masonry-unit library.
        for (int grid : {kPresEc, kPresEcUnder}) {
          Pick(grid, 4, 1, "NM IIa");
          Pick(grid, 5, 1, "4");
        }
      } else {
        RecipeMasonry(kPresMaterial);
      }
    } else {
      ClickTab(main, "Teilflächenpressung");
      NewEntry(kTfprList, "T1");
      // The partial safety factors take input in the new entry at once.
      Type(kTfprSafety, 1, 2, "1.4");
      // Wall thickness, length, width and distance of the load; its parts.
      const struct {
        int grid, row;
        const char* text;
      } cells[] = {{kTfprGeometry, 1, "0.24"}, {kTfprGeometry, 2, "0.2"}, {kTfprGeometry, 3, "0.2"},
                   {kTfprGeometry, 4, "0.5"},  {kTfprLoads, 1, "40"},     {kTfprLoads, 2, "20"}};
      for (const auto& cell : cells) Type(cell.grid, cell.row, 2, cell.text);
      RecipeMasonry(kTfprMaterial);
    }
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
      EXPECT_TRUE(Take().Save(keep + name + ".png"));
    }
    Ok();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AttributeOf(file, "info", "norm"), c.norm);
    if (std::string(c.module) == "M8") {
      EXPECT_EQ(AttributeOf(file, "input/pres/gruppe", "bl"), "0.24");
      EXPECT_EQ(AttributeOf(file, "input/pres/gruppe", "a1"), "0.5");
    } else {
      EXPECT_EQ(AttributeOf(file, "input/tfpr/gruppe", "gamma_g"), "1.4");
      EXPECT_EQ(AttributeOf(file, "input/tfpr", "normwahl"), c.asked);
    }

    const std::string calcOut = m_dir.Os("calc.txt");
    const int exit = hosttest::RunProcess({Program(), "calc", file}, calcOut);
    EXPECT_TRUE(exit == 0 || exit == 4) << QorReadFile(calcOut);
    EXPECT_NE(QorReadFile(calcOut).find(name + ".qrx  WAND/" + c.module + "  calculated  "), std::string::npos)
        << QorReadFile(calcOut);
    const std::string printout = PrintoutText(m_dir.Os(name + ".rtf"));
    EXPECT_NE(printout.find(std::string(c.module) == "M8" ? "Auflagerpressung" : "Teilflächenpressung"),
              std::string::npos)
        << printout;
    if (*c.asked) {
      EXPECT_NE(printout.find("Gewählt: DIN EN 1996"), std::string::npos) << printout;
    } else {
      EXPECT_EQ(printout.find("Gewählt:"), std::string::npos) << printout;
    }

    ExpectUnchangedByOk(file, c.module);
  }
}

// The norms a step of a new wall-details entry is entered under.
enum NormSet { kAllNorms, kOldNorm, kDinNorms, kEurocode };

// One input of a new entry: a number typed into a grid's cell, an entry of
// a cell's list picked, a switch clicked, or the cells of a pop-up a page's
// button opens. The cell is clicked, or (`jump`) reached as the input check
// leads to it: the first value it asks for, its jump taken from the list
// "Ergebnisse" shows.
struct DetailStep {
  NormSet norms;
  enum Act { kType, kPick, kSwitch, kPopup } act;
  int grid;   // the grid (for a pop-up: the page's button)
  int row, col;
  const char* text;   // typed or picked (for a pop-up: its title)
  bool jump = false;
};

// An attribute of the saved position (below "input/<section>/gruppe") that
// an input of a norm sets.
struct DetailSaved {
  NormSet norms;
  const char* below;   // "" or "/mateEC"
  const char* attr;
  const char* value;
};

// A module of the wall details: its page, its entry list and what the input
// check asks of a new entry under each norm; `popupGrid` and `popup`: the
// grid of its pop-up and what goes into it; `saved`: what the values
// reached by the check's jump set.
struct DetailModule {
  const char* module;
  const char* tab;
  int list;
  std::vector<DetailStep> steps;
  int popupGrid = 0;
  std::vector<DetailStep> popup = {};
  const char* verdict = "met, largest utilisation";
  const char* section = "";
  std::vector<DetailSaved> saved = {};
};

// The control ids of the pages of an arch (M3), a flat lintel (M4), a
// lintel (M5), a ring beam (M6) and reinforced masonry (M7): entry list,
// geometry, loading, DIN material and Eurocode material grids.
namespace page {
constexpr int kWoelList = 25752, kWoelGeometry = 28534, kWoelWeight = 28536, kWoelLoads = 28537;
constexpr int kFlasList = 28610, kFlasGeometry = 28611, kFlasLoads = 28612, kFlasMaterial = 28613, kFlasEc = 28654;
constexpr int kSturList = 28605, kSturGeometry = 28606, kSturLoads = 28607, kSturMaterial = 28609, kSturEc = 28655;
constexpr int kRibaList = 28615, kRibaGeometry = 28616, kRibaMaterial = 28617, kRibaEc = 28618, kRibaLoadButton = 28646,
              kRibaLoadGrid = 28618;
constexpr int kBemaList = 28620, kBemaGeometry = 28622, kBemaLoads = 28623, kBemaMaterial = 28624, kBemaEc = 28656;
}  // namespace page

// A lintel or flat lintel: its span, bearing and section; the total load
// the old norm asks for; a concrete and a steel of the DIN material grid
// (of the kind a new entry shows) or of the Eurocode one.
std::vector<DetailStep> LintelSteps(int geometry, int loads, int material, int ec) {
  return {{kAllNorms, DetailStep::kType, geometry, 1, 3, "1.5"},
          {kAllNorms, DetailStep::kType, geometry, 2, 3, "0.15"},
          {kAllNorms, DetailStep::kType, geometry, 3, 3, "0.24"},
          {kAllNorms, DetailStep::kType, geometry, 4, 3, "0.25"},
          {kAllNorms, DetailStep::kType, geometry, 5, 3, "0.22"},
          {kOldNorm, DetailStep::kType, loads, 5, 2, "15", true},
          {kDinNorms, DetailStep::kPick, material, 2, 1, "LC25/28"},
          {kDinNorms, DetailStep::kPick, material, 12, 1, "BSt 500 S", true},
          {kEurocode, DetailStep::kPick, ec, 10, 1, "LC25/28", true},
          {kEurocode, DetailStep::kPick, ec, 11, 1, "B500B", true}};
}

// The steel of the DIN and the Eurocode material (and the Eurocode
// concrete), each reached by the check's jump.
std::vector<DetailSaved> MaterialSaved(bool concrete) {
  std::vector<DetailSaved> saved = {{kDinNorms, "", "stahl", "BSt 500 S"}, {kEurocode, "/mateEC", "nameStahl", "B500B"}};
  if (concrete) saved.push_back({kEurocode, "/mateEC", "nameBeton", "LC25/28"});
  return saved;
}

// A lintel's material and its total load under the old norm.
std::vector<DetailSaved> LintelSaved() {
  std::vector<DetailSaved> saved = MaterialSaved(true);
  saved.push_back({kOldNorm, "", "gq", "15"});
  return saved;
}

const DetailModule& Detail(const std::string& module) {
  static const std::vector<DetailModule> modules = {
      // The arch: a 24 cm wall over 1.5 m, its unit weight; a system
      // calculation without a check. Under the old norm a single load
      // switched on, whose value the check then asks for.
      {"M3", "Gewölbe", page::kWoelList,
       {{kAllNorms, DetailStep::kType, page::kWoelGeometry, 1, 2, "24"},
        {kAllNorms, DetailStep::kType, page::kWoelGeometry, 2, 2, "1.5"},
        {kAllNorms, DetailStep::kType, page::kWoelWeight, 1, 2, "18"},
        {kOldNorm, DetailStep::kSwitch, page::kWoelLoads, 6, 3, "Einzellast"},
        {kOldNorm, DetailStep::kType, page::kWoelLoads, 7, 3, "20", true}},
       0, {}, "no checks", "woel", {{kOldNorm, "", "me", "1"}, {kOldNorm, "", "pe", "20"}}},
      {"M4", "Flachsturz", page::kFlasList, LintelSteps(page::kFlasGeometry, page::kFlasLoads, page::kFlasMaterial, page::kFlasEc),
       0, {}, "met, largest utilisation", "flas", LintelSaved()},
      {"M5", "Sturz", page::kSturList, LintelSteps(page::kSturGeometry, page::kSturLoads, page::kSturMaterial, page::kSturEc),
       0, {}, "met, largest utilisation", "stur", LintelSaved()},
      // The ring beam: span, bearing and section; the wind pressure and the
      // height it acts over in the "Belastung" pop-up.
      {"M6", "Ringbalken", page::kRibaList,
       {{kAllNorms, DetailStep::kType, page::kRibaGeometry, 1, 3, "4"},
        {kAllNorms, DetailStep::kType, page::kRibaGeometry, 2, 3, "0.2"},
        {kAllNorms, DetailStep::kType, page::kRibaGeometry, 3, 3, "0.3"},
        {kAllNorms, DetailStep::kType, page::kRibaGeometry, 4, 3, "0.24"},
        {kAllNorms, DetailStep::kType, page::kRibaGeometry, 5, 3, "0.2"},
        {kAllNorms, DetailStep::kPopup, page::kRibaLoadButton, 0, 0, "Belastung"},
        {kDinNorms, DetailStep::kPick, page::kRibaMaterial, 2, 1, "LC25/28"},
        {kDinNorms, DetailStep::kPick, page::kRibaMaterial, 12, 1, "BSt 500 S", true},
        {kEurocode, DetailStep::kPick, page::kRibaEc, 10, 1, "LC25/28", true},
        {kEurocode, DetailStep::kPick, page::kRibaEc, 11, 1, "B500B", true}},
       page::kRibaLoadGrid,
       {{kAllNorms, DetailStep::kType, page::kRibaLoadGrid, 1, 2, "0.65"}, {kAllNorms, DetailStep::kType, page::kRibaLoadGrid, 2, 2, "3"}},
       "met, largest utilisation", "riba", MaterialSaved(true)},
      // Reinforced masonry: its section; the normal force and the shear the
      // old norm's switched-on checks ask for; the masonry's class and the
      // steel (DIN), or the mortar, class and steel of the masonry-unit
      // library (Eurocode).
      {"M7", "Bewehrtes Mauerwerk", page::kBemaList,
       {{kAllNorms, DetailStep::kType, page::kBemaGeometry, 1, 3, "0.24"},
        {kAllNorms, DetailStep::kType, page::kBemaGeometry, 2, 3, "1"},
        {kAllNorms, DetailStep::kType, page::kBemaGeometry, 3, 3, "0.9"},
        {kDinNorms, DetailStep::kPick, page::kBemaMaterial, 5, 1, "5.0"},
        {kDinNorms, DetailStep::kPick, page::kBemaMaterial, 11, 1, "BSt 500 S", true},
        {kEurocode, DetailStep::kPick, page::kBemaEc, 4, 1, "NM IIa"},
        {kEurocode, DetailStep::kPick, page::kBemaEc, 5, 1, "4"},
        {kEurocode, DetailStep::kPick, page::kBemaEc, 11, 1, "B500B", true}},
       0, {}, "met, largest utilisation", "bema", MaterialSaved(false)},
  };
  for (const DetailModule& m : modules)
    if (module == m.module) return m;
  ADD_FAILURE() << "no module " << module;
  return modules.front();
}

struct NewDetailCase {
  const char* module;
  int radio;          // 0: the norm the new position starts in
  const char* norm;   // saved
};

void PrintTo(const NewDetailCase& c, std::ostream* os) { *os << c.module << " norm " << c.norm; }

bool StepApplies(const DetailStep& step, const std::string& norm) {
  switch (step.norms) {
    case kAllNorms: return true;
    case kOldNorm: return norm == "9";
    case kDinNorms: return norm == "9" || norm == "10";
    case kEurocode: return norm == "36";
  }
  return false;
}

class HostDisplayNewDetail : public HostDisplayNewDetails, public testing::WithParamInterface<NewDetailCase> {
 protected:
  // "Ergebnisse" clicked in the frame (not in the twin, whose results page
  // would calculate): the input check's list shows; Return takes its jump
  // to the first value it asks for.
  void JumpToFirstMessage() {
    ASSERT_TRUE(OpenInputCheck()) << "the input check asks for nothing more";
    Key(XK_Return);
    EXPECT_TRUE(Within(20000, [&] { return InputCheckShown() == 0; })) << "the jump left the list open";
    Settle();
  }
  // The step's value entered where the jump put the focus: typed, or its
  // list opened by F2 and the entry chosen by the keys; the twin takes the
  // value in the step's cell.
  void EnterAtJump(const DetailStep& step) {
    HWND grid = Grid(step.grid);
    ASSERT_NE(grid, nullptr);
    if (step.act == DetailStep::kType) {
      EXPECT_TRUE(QorGridTypeText(grid, step.row, step.col, step.text));
      CXTestPerson(m_x).Type(step.text);
      Key(XK_Return);
      Settle();
      return;
    }
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(grid));
    ASSERT_NE(control, nullptr);
    for (int click = 0; click < 2 && !(control->GetEditCell() == CCellID(step.row, step.col) && QorGridEditor(grid)); ++click)
      QorGridClickCell(grid, step.row, step.col);
    HWND editor = QorGridEditor(grid);
    ASSERT_NE(editor, nullptr) << "no list in row " << step.row;
    int index = -1;
    const int count = static_cast<int>(::SendMessageA(editor, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && index < 0; ++i) {
      char text[128] = "";
      ::SendMessageA(editor, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      if (std::string(text) == step.text) index = i;
    }
    ASSERT_GE(index, 0) << "no \"" << step.text << "\" in the list of row " << step.row;
    EXPECT_TRUE(QorPickComboItem(grid, IDC_INPLACE_CONTROL, index));
    Key(XK_F2);
    Settle();
    Key(XK_Home);
    for (int i = 0; i < index; ++i) Key(XK_Down);
    Key(XK_Return);
    Settle();
  }
};

// A new arch, flat lintel, lintel, ring beam and reinforced masonry under
// each norm its control page offers, entered by a person: the norm clicked
// on the control page, a new entry named in the page's list, then only what
// the input check asks for typed into the cells and picked from the lists
// of that norm's page and pop-up; the old norm's total load of a lintel and
// single load of an arch, and the steel and concrete of the material grids
// where the check's jump leads (it led to the lintel's unit weight, to the
// arch's height of its ceiling load, and to the Eurocode grid's kind, a row
// the reinforced-masonry page hides), and saved as entered. `calc` accepts
// it; opened again and closed with OK, the file stays byte for byte.
TEST_P(HostDisplayNewDetail, IsEnteredThroughItsPagesUntilCalcAcceptsIt) {
  const NewDetailCase& c = GetParam();
  const DetailModule& detail = Detail(c.module);
  const std::string name = std::string("neu-") + c.module + "-" + c.norm;
  const std::string file = NewPosition(name, c.module);
  StartEdit(file, "WAND", c.module);
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  if (c.radio) {
    ClickTab(main, "Steuerwerte");
    ClickRadio(main, c.radio);
    ASSERT_FALSE(HasFatalFailure());
  }
  ClickTab(main, detail.tab);
  NewEntry(detail.list, "N1");
  ASSERT_FALSE(HasFatalFailure());
  for (const DetailStep& step : detail.steps) {
    if (!StepApplies(step, c.norm)) continue;
    SCOPED_TRACE(std::string(step.text) + " in grid " + std::to_string(step.grid) + " row " + std::to_string(step.row));
    if (step.jump) {
      JumpToFirstMessage();
      ASSERT_FALSE(HasFatalFailure());
      EnterAtJump(step);
    } else if (step.act == DetailStep::kType) {
      Type(step.grid, step.row, step.col, step.text);
    } else if (step.act == DetailStep::kPick) {
      Pick(step.grid, step.row, step.col, step.text);
    } else if (step.act == DetailStep::kSwitch) {
      HWND grid = Grid(step.grid);
      ASSERT_NE(grid, nullptr);
      const POINT at = CellIn(m_twin->FrameWindow(), grid, step.row, step.col);
      EXPECT_TRUE(QorGridClickCell(grid, step.row, step.col));
      Click(at);
      Settle();
    }
    if (step.act == DetailStep::kPopup)
      InPopup(step.grid, step.text, [&](HWND dialog, Window shown) {
        HWND grid = ::GetDlgItem(dialog, detail.popupGrid);
        for (const DetailStep& inner : detail.popup)
          if (StepApplies(inner, c.norm)) TypeInCell(dialog, shown, grid, inner.row, inner.col, inner.text);
      });
    ASSERT_FALSE(HasFatalFailure());
  }
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(Take().Save(keep + name + ".png"));
  }
  Ok();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(AttributeOf(file, "info", "norm"), c.norm);
  for (const DetailSaved& s : detail.saved) {
    if (!StepApplies({s.norms, DetailStep::kType, 0, 0, 0, ""}, c.norm)) continue;
    const std::string path = std::string("input/") + detail.section + "/gruppe" + s.below;
    EXPECT_EQ(AttributeOf(file, path.c_str(), s.attr), s.value) << s.attr;
  }

  const std::string calcOut = m_dir.Os("calc.txt");
  const int exit = hosttest::RunProcess({Program(), "calc", file}, calcOut);
  EXPECT_TRUE(exit == 0 || exit == 4) << QorReadFile(calcOut);
  EXPECT_NE(QorReadFile(calcOut).find(name + ".qrx  WAND/" + c.module + "  calculated  " + detail.verdict),
            std::string::npos)
      << QorReadFile(calcOut);
  ExpectUnchangedByOk(file, c.module);
}

// Every norm of every module; under the sanitizers, whose display tests run
// several times slower, one norm a module, the norms taken in turn.
std::vector<NewDetailCase> NewDetailCases() {
  std::vector<NewDetailCase> cases;
  const char* modules[] = {"M3", "M4", "M5", "M6", "M7"};
  const NewDetailCase norms[] = {{"", kSteuDinOld, "9"}, {"", 0, "10"}, {"", kSteuEcNad, "36"}};
  for (size_t m = 0; m < std::size(modules); ++m)
    for (size_t n = 0; n < std::size(norms); ++n)
      if (!kQorSanitized || n == m % std::size(norms))
        cases.push_back({modules[m], norms[n].radio, norms[n].norm});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(WallDetails, HostDisplayNewDetail, testing::ValuesIn(NewDetailCases()),
                         [](const testing::TestParamInfo<NewDetailCase>& info) {
                           return std::string(info.param.module) + "_norm" + info.param.norm;
                         });

}  // namespace
}  // namespace hostdisplay
