// The input checks of a wall-details position: every entry of every kind is
// examined and every broken rule becomes a message of the plausibility list,
// with the tab (and, with a main dialog, the grid cell or button) where the
// input lies. Nothing here shows a box or changes the data object.
#include "WadeData.h"
#include "WadeDlg.h"

#include <ConcreteSteelGrades.h>
#include <InputRanges.h>
#include <MasonryTables.h>
#include <PlauCtrlV2.h>
#include <TextHelpers.h>
#include <TextLists.h>
#include <VarDefEntries.h>
#include <lapisdat.h>

#include <algorithm>
#include <limits>
#include <map>
#include <cmath>
#include <cstdio>
#include <string>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr int kError = CBaseData::kPlauError;
constexpr int kWarning = CBaseData::kPlauWarning;

// The page buttons a message can press.
constexpr int kRibaLoadButton = 28646;
constexpr int kPresLoadButton = 28647;
constexpr int kPresPadButton = 28648;

// Appends the messages of one entry. The grids and buttons of the main
// dialog are the targets, found through the pages; without a main dialog (a
// silent calculation), or for a grid its page does not have, they are null
// and a message leads to its tab only, keeping the row and column of its
// cell.
class EntryChecker {
 public:
  EntryChecker(const CWadeData& data, CPlauCtrlV2* list, int tab, const char* kindWords, const CString& name)
      : m_data(data), m_list(list), m_tab(tab), m_name(name) {
    CString suffix;
    suffix.Format(" %s \"", kindWords);
    m_suffix = m_data.TranslateData(suffix);
  }

  // A message at a grid cell.
  void Cell(int kind, const char* text, WadePickGrid grid, int row, int column) {
    m_list->AddGridMessage(kind, WithSuffix(text), m_tab, Grid(grid), row, column);
  }
  // A message at a page button that the jump presses.
  void Button(int kind, const char* text, int buttonId) {
    CWadeDlg* main = m_data.GetMainDlg();
    CDlgBaseWade* page = main ? main->GetPage(m_tab) : nullptr;
    CWnd* button = page && page->m_hWnd ? page->GetDlgItem(buttonId) : nullptr;
    m_list->AddControlMessage(kind, WithSuffix(text), m_tab, button, true);
  }
  // A message at the tab only, with or without the entry's name.
  void Tab(int kind, const char* text, bool suffix) {
    m_list->AddGridMessage(kind, suffix ? WithSuffix(text) : m_data.TranslateData(text), m_tab, nullptr, -1, -1);
  }
  // A message at a Eurocode material grid's row, without the name.
  void MaterialPlain(const char* text, WadePickGrid grid, int row) {
    m_list->AddGridMessage(kError, m_data.TranslateData(text), m_tab, Grid(grid), row, 1);
  }
  // An error of a value (its text names the kind's code and the input) at
  // its cell (or its tab, `grid` None), with the entry's name.
  void Error(const CString& text, WadePickGrid grid, int row, int column) {
    m_list->AddGridMessage(kError, text + m_suffix + m_name + "\"", m_tab, Grid(grid), row, column);
  }

  // A number whose text is no number (it would read as 0): an error that
  // names the value by its key and leads to the cell that shows it when the
  // entry is the page's current one.
  void NoNumber(const char* code, const char* section, const CString& key, const CDouble& value, bool current) {
    CString text;
    text.Format("%s %s: \"%s\" %s", code, QorMessageName(section, key.GetString(), m_data.m_nNorm).c_str(),
                value.m_strFormula.GetString(), m_data.TranslateData("ist keine Zahl").GetString());
    // The formula cell of the page that shows the number.
    CQORGridCtrl* grid = nullptr;
    int row = -1, col = -1;
    if (current) {
      CWadeDlg* main = m_data.GetMainDlg();
      grid = FindNoNumberCell(main ? main->GetPage(m_tab) : nullptr, value.m_strFormula, row, col);
    }
    m_list->AddGridMessage(kError, text + m_suffix + m_name + "\"", m_tab, grid, row, col);
  }

 private:
  CQORGridCtrl* Grid(WadePickGrid grid) const {
    CWadeDlg* main = m_data.GetMainDlg();
    return main && grid != WadePickGrid::None ? main->LookupTarget(m_tab, grid).grid : nullptr;
  }

  CString WithSuffix(const char* text) const { return m_data.TranslateData(text) + m_suffix + m_name + "\""; }

  const CWadeData& m_data;
  CPlauCtrlV2* m_list;
  int m_tab;
  CString m_name;
  CString m_suffix;
};

// The load area of a partial-area entry stands on its wall: across the wall
// lies the width b1 ("lri" 0) or the length l1 ("lri" 1), the other along
// it; its centre lies e from the wall's axis across the thickness in both
// orientations, so the area reaches |e| + (its extent across)/2 from the
// axis, at most d/2 to either face (refused in the engine's words). Along the
// wall the area begins a1 ≥ 0 from the wall's end (the range of a1).
void CheckTfprLoadArea(const CWadeData& data, EntryChecker& check, WadeTfprItem& e) {
  const double d = e.dw.GetValue(), b = e.bl.GetValue(), l = e.ll.GetValue(), ecc = e.el.GetValue();
  if (!(d > 0)) return;
  // A value beyond its range is named by the range check alone.
  for (const auto& [key, value] : {std::pair{"dw", d}, {"bl", b}, {"ll", l}, {"el", ecc}}) {
    const QorInput* input = QorFindInput("tfpr", key, data.m_nNorm);
    if (input && !QorRangeBreach(*input, value).empty()) return;
  }
  // The engine's rule (QorPartialAreaOnWall): never wider across than the
  // wall, never past either face.
  const bool widthAcross = e.lri == 0;
  const QorPartialAreaPlace place = QorPartialAreaOnWall(d, l, b, ecc, !widthAcross);
  const double across = place.across;
  if (!(across > 0)) return;
  const char* symbol = widthAcross ? "b1" : "l1";
  const char* what = widthAcross ? "Breite der Last" : "Länge der Last";
  CString text;
  // Each number with the decimals its cell shows, rounded on its decimal
  // value; a value compared with a bound with as many more as it takes to
  // print the two apart.
  if (place.breach == QorFaceBreach::WiderThanWall) {
    const int apart = DecimalsApart(across, d, 3);
    text.Format("TFPR %s %s = %s m: %s d = %s m", data.TranslateData(what).GetString(), symbol,
                DoubleToString(across, apart).GetString(),
                data.TranslateData("quer zur Wand größer als die Dicke der Wand").GetString(),
                DoubleToString(d, apart).GetString());
    check.Error(text, WadePickGrid::TfprGrid02, widthAcross ? 3 : 2, 2);
  } else if (place.breach == QorFaceBreach::BeyondFace) {
    const int apart = DecimalsApart(place.reach, d / 2, 3);
    text.Format("TFPR %s e = %s m mit %s %s = %s m: %s, |e| + %s/2 = %s m ist größer als d/2 = %s m",
                data.TranslateData("Exzentrizität").GetString(), DoubleToString(ecc, 3).GetString(),
                data.TranslateData(what).GetString(), symbol, DoubleToString(across, 3).GetString(),
                data.TranslateData("die Last reicht über die Wandseite hinaus").GetString(), symbol,
                DoubleToString(place.reach, apart).GetString(), DoubleToString(d / 2, apart).GetString());
    check.Error(text, WadePickGrid::TfprGrid02, 5, 2);
  }
}

// Whether another entry of the list carries the same name, letter case aside.
template <class Item> bool NameIsShared(const std::vector<Item>& entries, size_t index) {
  std::vector<const char*> others;
  for (size_t i = 0; i < entries.size(); ++i)
    if (i != index) others.push_back(entries[i].name);
  return FindText(&others, entries[index].name, FALSE) >= 0;
}

// Texts of a kind's rules: the kind's code before each rule text.
CString Rule(const char* code, const char* text) {
  CString rule;
  rule.Format("%s %s", code, text);
  return rule;
}

// The rows of the Eurocode material grid (the value in column 1) that show
// the values of the record the input check names: the masonry's
// compressive strength and the concrete and steel, each chosen or typed
// there (the kind's row 1 is hidden where a page verifies masonry only).
constexpr int kEcFkRow = 6, kEcConcreteRow = 10, kEcSteelRow = 11;

// The row of the Eurocode material grid that shows a value of its record,
// by the value's key below "mateEC/"; the kind's row for any other.
int EurocodeRow(const CString& key) {
  static const struct {
    const char* key;
    int row;
  } kRows[] = {{"fk", kEcFkRow}, {"fvk0", 7}, {"fbtcal", 8}, {"E", 9}, {"fkBeton", kEcConcreteRow}, {"fkStahl", kEcSteelRow}};
  for (const auto& r : kRows)
    if (key == r.key) return r.row;
  return 1;
}

// Where a value's message leads: the cell of the grid that shows it, by
// its key ("mateEC/fk" in the Eurocode material grid's row of fk).
struct Cell {
  const char* key;
  WadePickGrid grid;
  int row, column;
};

// The input table's row of a value (its key "mateEC/fk" for a material's).
const QorInput* InputOf(const CWadeData& data, const char* section, const CString& key) {
  const int slash = key.ReverseFind('/');
  const std::string inSection = slash < 0 ? section : key.Left(slash).GetString();
  return QorFindInput(inSection, key.Mid(slash + 1).GetString(), data.m_nNorm);
}

// Whether the input table bounds the value (its key "mateEC/fk" for a
// material's) below by a positive least value: a length, a thickness, a
// strength. Such a value below 0 is out of its range, which the range
// check names; it is not missing.
bool BoundedAboveZero(const CWadeData& data, const char* section, const CString& key) {
  const QorInput* input = InputOf(data, section, key);
  return input && !input->choice && (input->lo > 0 || input->loOpen);
}

// A value not entered: 0 or less (below `least` where that is given), but
// never a text that is no number (named as such) nor a value below its
// positive range (named by the range check).
bool Missing(const CWadeData& data, const char* section, const char* key, CDouble& value, double least = 0) {
  if (value.IsNoNumber()) return false;
  const double v = value.GetValue();
  if (v < 0 && BoundedAboveZero(data, section, key)) return false;
  return least > 0 ? v < least : v <= 0;
}

// The message of a value Missing finds, named as its page shows it (its
// kind's code, caption and symbol: "TFPR Auflagerkraft Akg"; `words` where
// the input table does not name it): "… nicht definiert" where nothing was
// entered (0, or below its least value); a negative value says what it must
// be, with the value in its input's unit ("… = -40 kN muss größer als 0
// sein").
CString PositiveRule(const CWadeData& data, const char* code, const char* words, const char* section, const char* key,
                     CDouble& value) {
  std::string name = QorMessageName(section, key, data.m_nNorm);
  if (name.starts_with("Attribut ")) name = words;
  CString text;
  if (value.GetValue() < 0) {
    const std::string path = key;
    const std::string::size_type slash = path.rfind('/');
    const QorInput* input = slash == std::string::npos
                                ? QorFindInput(section, path, data.m_nNorm)
                                : QorFindInput(path.substr(0, slash), path.substr(slash + 1), data.m_nNorm);
    text.Format("%s %s = %s muss größer als 0 sein", code, name.c_str(),
                QorValueText(value.GetValue(), input ? input->unit : "").c_str());
  } else {
    text.Format("%s %s nicht definiert", code, name.c_str());
  }
  return text;
}

// Which values of an entry its kind's engine reads under the position's
// norm, as its switches and strengths stand (QorWadeEngineReads, the
// engine's own answer): the checks judge only those. A value nothing reads
// may hold anything without changing the verdict.
class EngineReading {
 public:
  template <class Item>
  EngineReading(const CWadeData& data, const char* section, Item& entry)
      : m_section(section),
        m_norm(data.m_nNorm),
        m_walk([&entry](const WadeValueVisit& visit) { VisitWadeValues(entry, visit); }),
        m_view{[this](const std::string& key) { return Number(key); }} {}
  // The views answer through this object.
  EngineReading(const EngineReading&) = delete;
  EngineReading& operator=(const EngineReading&) = delete;

  bool Reads(const char* key) const { return QorWadeEngineReads(m_section, key, m_norm, m_view); }

  // Every number the entry writes with its key, in the entry's order, from
  // one walk made when first asked (by the range check, or by a rule that
  // depends on a switch or strength).
  const std::vector<std::pair<CString, double>>& Values() const {
    if (!m_walked) {
      m_walk([this](const CString& key, double value) { m_values.emplace_back(key, value); });
      m_walked = true;
    }
    return m_values;
  }

 private:
  // A number by its key, NaN where the entry holds none (the last of a key
  // written twice).
  double Number(const std::string& key) const {
    const auto& values = Values();
    for (auto it = values.rbegin(); it != values.rend(); ++it)
      if (it->first == key.c_str()) return it->second;
    return std::numeric_limits<double>::quiet_NaN();
  }

  const char* m_section;
  int m_norm;
  std::function<void(const WadeValueVisit&)> m_walk;
  QorWadeEntryView m_view;
  mutable bool m_walked = false;
  mutable std::vector<std::pair<CString, double>> m_values;
};

// Values no wall detail can have and choices outside their lists: each
// named by its caption and key with the bound it passes or the list's
// values (in its own unit), at its cell where `cells` names one, else at
// the tab. A check with such a value would come out met however it is
// loaded. Only the values the engine reads are judged.
template <class Item>
void CheckRanges(const CWadeData& data, EntryChecker& check, const char* code, const char* section, Item& entry,
                 const EngineReading& reading, std::initializer_list<Cell> cells) {
  // A text that is no number is named as such, not by a value it stands
  // for; the entry's are looked for once a value would be named.
  std::vector<CString> noNumbers;
  bool noNumbersFound = false;
  auto isNoNumber = [&](const CString& key) {
    if (!noNumbersFound)
      VisitWadeNumbers(entry, [&](const CString& k, CDouble& value) {
        if (value.IsNoNumber()) noNumbers.push_back(k);
      });
    noNumbersFound = true;
    return std::find(noNumbers.begin(), noNumbers.end(), key) != noNumbers.end();
  };
  // A value is asked whether the engine reads it once it would be named.
  for (const auto& [key, value] : reading.Values()) {
    if (!std::isfinite(value)) continue;
    std::string message = QorRangeMessage(section, key.GetString(), data.m_nNorm, value);
    // Below 0 where the range starts above it: out of range, as above it.
    if (message.empty() && value < 0 && BoundedAboveZero(data, section, key)) {
      const QorInput* input = InputOf(data, section, key);
      message = QorMessageName(section, key.GetString(), data.m_nNorm) + " = " + QorValueText(value, input->unit) +
                " " + QorRangeBreach(*input, value);
    }
    if (message.empty() || !reading.Reads(key) || isNoNumber(key)) continue;
    CString text;
    text.Format("%s %s", code, message.c_str());
    const Cell* cell = nullptr;
    for (const Cell& c : cells)
      if (!cell && key == c.key) cell = &c;
    if (cell)
      check.Error(text, cell->grid, cell->row, cell->column);
    else if (key.Left(7) == "mateEC/")
      check.Error(text, WadePickGrid::MateECGrid, EurocodeRow(key.Mid(7)), 1);
    else
      check.Error(text, WadePickGrid::None, -1, -1);
  }
}

template <class Item>
void CheckRanges(const CWadeData& data, EntryChecker& check, const char* code, const char* section, Item& entry,
                 std::initializer_list<Cell> cells) {
  const EngineReading reading(data, section, entry);
  CheckRanges(data, check, code, section, entry, reading, cells);
}

// The effective depth lies inside the section: h <= d (both in m).
void CheckDepth(const CWadeData& data, EntryChecker& check, const char* code, const char* section, double d, double h,
                WadePickGrid grid, int row, int column) {
  if (h > d && d > 0) {
    // As the cells show them (three decimals), more where those would
    // print the two alike.
    const int apart = DecimalsApart(h, d, 3);
    CString text;
    text.Format("%s %s = %s m %s %s = %s m", code, QorMessageName(section, "h", data.m_nNorm).c_str(),
                DoubleToString(h, apart).GetString(), data.TranslateData("größer als").GetString(),
                QorMessageName(section, "d", data.m_nNorm).c_str(), DoubleToString(d, apart).GetString());
    check.Error(text, grid, row, column);
  }
}

// A concrete or steel name the grade table does not hold (the engine
// takes the strengths by the name its grid shows): named with the names
// the table holds, at its row of the Eurocode grid.
void UnknownGrade(const CWadeData& data, EntryChecker& check, const char* code, const char* what, const CString& name,
                  const char* names, int row) {
  CString text;
  text.Format("%s %s \"%s\" %s (%s)", code, data.TranslateData(what).GetString(), name.GetString(),
              data.TranslateData("unbekannt").GetString(), names);
  check.Error(text, WadePickGrid::MateECGrid, row, 1);
}

// A concrete name off its kind's list: a class of the other kind (a
// lightweight class under normal concrete or the reverse) or a name on no
// list, named with the kind and the names its list offers, at the cell
// that shows it.
void ConcreteNameBreach(const CWadeData& data, EntryChecker& check, const char* code, const CString& name,
                        bool lightweight, WadePickGrid grid, int row) {
  CString text;
  text.Format("%s %s %s", code, data.TranslateData("Beton").GetString(),
              QorConcreteNameBreach(name.GetString(), lightweight).c_str());
  check.Error(text, grid, row, 1);
}

// Whether the range check names a DIN grid's strength (row "zul_btr"): a
// value beyond every material is named there, not again here.
bool RangeNamesDinStrength(const CWadeData& data, const char* section, double value) {
  const QorInput* input = QorFindInput(section, "zul_btr", data.m_nNorm);
  return input && !QorRangeBreach(*input, value).empty();
}

// A DIN grid's strength (row `row`) that its material's rules do not admit,
// named with the breach; nothing where `breach` is empty.
void DinStrengthBreach(const CWadeData& data, EntryChecker& check, const char* code, const char* section, double value,
                       const std::string& breach, WadePickGrid grid, int row) {
  if (breach.empty()) return;
  CString text;
  text.Format("%s %s = %s: %s", code, QorMessageName(section, "zul_btr", data.m_nNorm).c_str(),
              QorValueText(value, "MN/m²").c_str(), breach.c_str());
  check.Error(text, grid, row, 1);
}

// The concrete class of a DIN material grid (row 2) belongs to the kind
// chosen in row 1 ("imat": 0 lightweight concrete, 2 concrete); masonry
// names no class. The strength of row 9 is the class's fck; an empty class
// leaves it typed, within the classes the concrete's design rules hold for
// (a strength not above 0 is named as not defined, one beyond every
// concrete by the range check).
void CheckDinConcreteName(const CWadeData& data, EntryChecker& check, const char* code, const char* section, int kind,
                          const CString& name, CDouble strength, WadePickGrid grid) {
  if (kind != 0 && kind != 2) return;
  if (!name.IsEmpty() && !(QorConcreteFck(name, kind == 0) > 0))
    return ConcreteNameBreach(data, check, code, name, kind == 0, grid, 2);
  const double fck = strength.GetValue();
  if (!(fck > 0) || RangeNamesDinStrength(data, section, fck)) return;
  DinStrengthBreach(data, check, code, section, fck, QorConcreteStrengthBreach(fck, name, kind == 0), grid, 9);
}

// A DIN masonry member's strength (the material grid's row `row`), whose
// input row also serves concrete, within masonry's range, as the engines
// hold it (one beyond every concrete is named by the range check).
void CheckDinMasonryStrength(const CWadeData& data, EntryChecker& check, const char* code, const char* section,
                             CDouble strength, WadePickGrid grid, int row) {
  const double value = strength.GetValue();
  if (RangeNamesDinStrength(data, section, value)) return;
  DinStrengthBreach(data, check, code, section, value, QorMasonryStrengthBreach(value), grid, row);
}

// The names a Eurocode masonry record shows (group, unit strength class,
// mortar) are those of the masonry-unit library's entry its indices pick,
// as the engines demand (QorLapisNameBreach): one that contradicts it is
// named with the entry's, at the row that shows it.
void CheckEcRecordNames(const CWadeData& data, EntryChecker& check, const char* code, const WadeMateEC& mate,
                        WadePickGrid grid) {
  const char* key = "";
  // An index off the library's list picks no entry, so the values the
  // record holds have none for a source: refused, by the row's caption.
  if (const std::string off = QorLapisIndexBreach(mate.indexGrp, mate.indexKlasse, mate.indexMrt, &key); !off.empty()) {
    const std::string which = key;
    const int value = which == "indexGrp" ? mate.indexGrp : which == "indexKlasse" ? mate.indexKlasse : mate.indexMrt;
    const std::string child = grid == WadePickGrid::MateECGrid2 ? "mateEC2/" : "mateEC/";
    CString text;
    text.Format("%s %s = %d %s", code,
                QorMessageName(CString(code).MakeLower().GetString(), child + which, data.m_nNorm).c_str(), value,
                off.c_str());
    return check.Error(text, grid, which == "indexGrp" ? 2 : which == "indexMrt" ? 4 : 5, 1);
  }
  const std::string breach = QorLapisNameBreach(mate.indexGrp, mate.indexKlasse, mate.indexMrt, mate.nameGrp.GetString(),
                                                mate.nameKlasse.GetString(), mate.nameMrt.GetString(), &key);
  if (breach.empty()) return;
  const std::string which = key;
  // The grid's rows: 2 the group (3 the own group's name), 4 the mortar, 5
  // the class.
  const int row = which == "nameGrp" ? (mate.indexGrp + 1 == data.masonryGroupCount ? 3 : 2) : which == "nameMrt" ? 4 : 5;
  CString text;
  text.Format("%s %s %s", code, data.TranslateData("Material (Eurocode):").GetString(), breach.c_str());
  check.Error(text, grid, row, 1);
}

// The Eurocode material rules of lintel, flat lintel, ring beam and
// reinforced masonry: masonry or concrete strength, steel strength. The
// concrete and the steel the grid shows by their names only: one not
// chosen is not defined, whatever strength the record keeps.
void CheckEurocodeMaterial(const CWadeData& data, EntryChecker& check, const char* code, WadeMateEC& mate,
                           bool steel, bool alwaysMasonry = false, bool unitTension = false) {
  const CString section = CString(code).MakeLower();
  // Reinforced masonry and the partial area are masonry whatever kind their
  // record keeps (their grids hide the kind's row), as the engines take them.
  const int kind = alwaysMasonry ? 1 : mate.art;
  if (kind == 1 && Missing(data, section, "mateEC/fk", mate.fk, 0.01))
    check.Cell(kError, PositiveRule(data, code, "Druckfestigkeit", section, "mateEC/fk", mate.fk), WadePickGrid::MateECGrid, kEcFkRow, 1);
  if (kind == 1) CheckEcRecordNames(data, check, code, mate, WadePickGrid::MateECGrid);
  // The shear strength of a masonry member whose shear is checked: 0 is
  // none entered, never a strength of 0 (the engine would refuse it, or
  // reinforced masonry compute its shear capacity as none).
  if (kind == 1 && QorWadeEngineReads(section.GetString(), "mateEC/fvk0", data.m_nNorm, {[](const std::string& key) {
        return key == "mateEC/art" ? 1.0 : std::numeric_limits<double>::quiet_NaN();
      }}) && Missing(data, section, "mateEC/fvk0", mate.fvk0, 0.01))
    check.Cell(kError, PositiveRule(data, code, "Haftscherfestigkeit", section, "mateEC/fvk0", mate.fvk0),
               WadePickGrid::MateECGrid, EurocodeRow("fvk0"), 1);
  // A masonry member whose shear the units' tensile strength bounds
  // (`unitTension`) takes fbt,cal as entered, else 0.020 of the unit
  // strength class its record names: with neither there is none.
  if (kind == 1 && unitTension && !(mate.fbtcal.GetValue() > 0) && !mate.fbtcal.IsNoNumber() && mate.nameKlasse.IsEmpty()) {
    CString text;
    text.Format("%s %s %s", code, QorMessageName(section.GetString(), "mateEC/fbtcal", data.m_nNorm).c_str(),
                data.TranslateData("nicht definiert, und keine Steinfestigkeitsklasse gewählt").GetString());
    check.Error(text, WadePickGrid::MateECGrid, EurocodeRow("fbtcal"), 1);
  }
  // The concrete's rules hold for the concrete kinds only; a kind off the
  // list is named by the range check.
  // The engine takes the concrete's and the steel's strengths by their
  // names; a strength the record keeps beside a name counts where the
  // engine reads it.
  const bool lightweight = kind == 0, concrete = kind == 0 || kind == 2;
  auto read = [&data, &section](const char* key) { return QorWadeEngineReads(section.GetString(), key, data.m_nNorm, {}); };
  if (concrete && ((read("mateEC/fkBeton") && Missing(data, section, "mateEC/fkBeton", mate.fkBeton, 0.01)) ||
                   mate.nameBeton.IsEmpty()))
    check.Cell(kError, Rule(code, "Beton nicht definiert"), WadePickGrid::MateECGrid, kEcConcreteRow, 1);
  else if (concrete && !(QorConcreteFck(mate.nameBeton, lightweight) > 0))
    ConcreteNameBreach(data, check, code, mate.nameBeton, lightweight, WadePickGrid::MateECGrid, kEcConcreteRow);
  if (steel && ((read("mateEC/fkStahl") && Missing(data, section, "mateEC/fkStahl", mate.fkStahl, 0.01)) ||
                mate.nameStahl.IsEmpty()))
    check.Cell(kError, Rule(code, "Stahl nicht definiert"), WadePickGrid::MateECGrid, kEcSteelRow, 1);
  else if (steel && !(QorEurocodeRebarFyk(mate.nameStahl) > 0))
    UnknownGrade(data, check, code, "Stahl", mate.nameStahl, QorEurocodeRebarNames(), kEcSteelRow);
}

// Light mortar comes in two groups (the list's I and II), as the engines'
// tables take it: another group beside it names no mortar, and the engine
// would stop on it. Masonry members only: a concrete member's page hides
// the mortar's rows and nothing reads them.
void CheckDinMortar(const CWadeData& data, EntryChecker& check, const char* code, const char* section, int imat, int ma,
                    int mgruppe) {
  if (imat != 1 || ma != 2 || mgruppe < 2 || mgruppe > 4) return;
  CString text;
  text.Format("%s %s = %d steht beim Leichtmörtel (Mörtelart 2) nicht zur Wahl (0 I, 1 II)", code,
              QorMessageName(section, "mgruppe", data.m_nNorm).c_str(), mgruppe);
  check.Tab(kError, text, true);
}

// A DIN masonry member whose shear the units bound (the largest shear
// stress of DIN 1053-1, fbt,cal of DIN 1053-100) needs its unit strength
// class "fk" (the material grid's row three above the strength's).
void CheckDinUnitClass(const CWadeData& data, EntryChecker& check, const char* code, const char* section, double fk,
                       WadePickGrid grid, int strengthRow) {
  if (fk > 0) return;
  CString text;
  text.Format("%s %s %s", code, QorMessageName(section, "fk", data.m_nNorm).c_str(),
              data.TranslateData("nicht definiert").GetString());
  check.Cell(kError, text, grid, strengthRow - 3, 1);
}

// Lintel and flat lintel share their rules; the flat lintel's names must
// differ, the lintel's need not.
template <class Item>
void CheckLintels(const CWadeData& data, CPlauCtrlV2* list, std::vector<Item>& entries, int tab, const char* code,
                  const char* section, const char* kindWords, bool uniqueNames, WadePickGrid geometry, WadePickGrid loading,
                  WadePickGrid material) {
  const bool eurocode = data.IsEurocode();
  for (size_t i = 0; i < entries.size(); ++i) {
    Item e = entries[i];
    EntryChecker check(data, list, tab, kindWords, e.name);
    if (Missing(data, section, "lw", e.lw)) check.Cell(kError, PositiveRule(data, code, "Lichte Weite", section, "lw", e.lw), geometry, 1, 3);
    if (Missing(data, section, "la", e.la)) check.Cell(kError, PositiveRule(data, code, "Auflagerbreite", section, "la", e.la), geometry, 2, 3);
    if (Missing(data, section, "b", e.b)) check.Cell(kError, PositiveRule(data, code, "Breite des Querschnitts", section, "b", e.b), geometry, 3, 3);
    if (Missing(data, section, "d", e.d)) check.Cell(kError, PositiveRule(data, code, "Höhe des Querschnitts", section, "d", e.d), geometry, 4, 3);
    if (Missing(data, section, "h", e.h)) check.Cell(kError, PositiveRule(data, code, "Stat. Nutzhöhe", section, "h", e.h), geometry, 5, 3);
    // The loading grid: 1 arch action, 2 and 3 the vault's position and
    // name, 4 the lintel's unit weight, 5 the total load.
    if (e.mg != 0 && Missing(data, section, "gw", e.gw)) check.Cell(kError, PositiveRule(data, code, "Spez. Gewicht", section, "gw", e.gw), loading, 4, 2);
    if (e.mg != 0 && e.nrw < 0) check.Cell(kError, Rule(code, "Übernahme aus Gewölbeposition ungültig"), loading, 3, 2);
    if (e.mg == 0 && data.m_nNorm == 9 && Missing(data, section, "gq", e.gq))
      check.Cell(kError, PositiveRule(data, code, "Gesamtgewicht", section, "gq", e.gq), loading, 5, 2);
    if (uniqueNames && NameIsShared(entries, i))
      check.Tab(kError, Rule(code, "Unterpositionsnamen müssen unterschiedlich sein"), false);
    if (eurocode) {
      CheckEurocodeMaterial(data, check, code, e.mateEC, true, false, true);
    } else {
      if (Missing(data, section, "zul_btr", e.zul_btr)) check.Cell(kError, PositiveRule(data, code, "Zul. Druckfestigkeit [ßR]", section, "zul_btr", e.zul_btr), material, 9, 1);
      if (Missing(data, section, "zul_bts", e.zul_bts)) check.Cell(kError, PositiveRule(data, code, "Zul. fyk", section, "zul_bts", e.zul_bts), material, 12, 1);
      CheckDinConcreteName(data, check, code, section, e.imat, e.mat, e.zul_btr, material);
      if (e.imat == 1) CheckDinMasonryStrength(data, check, code, section, e.zul_btr, material, 9);
      if (e.imat == 1) CheckDinUnitClass(data, check, code, section, e.fk, material, 9);
      CheckDinMortar(data, check, code, section, e.imat, e.ma, e.mgruppe);
    }
    CheckRanges(data, check, code, section, entries[i],
                {{"lw", geometry, 1, 3}, {"la", geometry, 2, 3}, {"b", geometry, 3, 3}, {"d", geometry, 4, 3},
                 {"h", geometry, 5, 3}, {"zul_btr", material, 9, 1}, {"zul_bts", material, 12, 1}});
    CheckDepth(data, check, code, section, e.d.GetValue(), e.h.GetValue(), geometry, 5, 3);
  }
}

}  // namespace

// The norms whose positions the Eurocode's engine computes from their
// Eurocode records: SIA 266 (15) is computed as DIN EN 1996-1-1 with its
// annex (a partial-area position is read with 10 unless it is SIA's).
bool CWadeData::IsEurocode() const { return m_nNorm == 15 || m_nNorm == 35 || m_nNorm == 36; }

bool CWadeData::CheckPlausibility(CPlauCtrlV2* list, int) {
  list->RemoveAllMessages();
  // The jump context: the main dialog and its tabs (none without a dialog).
  list->m_pMainDlg = mainDialog;
  list->m_pTabCtrl = mainDialog ? &mainDialog->m_Tab : nullptr;
  UpdateVariables();
  const bool eurocode = IsEurocode();

  for (size_t i = 0; i < woel.entries.size(); ++i) {
    WadeWoelItem e = woel.entries[i];
    EntryChecker check(*this, list, 2, "in Gewölbe", e.name);
    const double span = e.lw.GetValue() + e.la.GetValue() * 0.6666666666666666;
    const double height = span * 0.8666666666666667;
    if (Missing(*this, "woel", "lw", e.lw)) check.Cell(kError, PositiveRule(*this, "WOEL", "Lichte Weite", "woel", "lw", e.lw), WadePickGrid::WoelGrid02, 2, 2);
    if (Missing(*this, "woel", "b", e.b)) check.Cell(kError, PositiveRule(*this, "WOEL", "Wanddicke", "woel", "b", e.b), WadePickGrid::WoelGrid02, 1, 2);
    if (Missing(*this, "woel", "gamma_w", e.gamma_w)) check.Cell(kError, PositiveRule(*this, "WOEL", "Spez. Wandgewicht", "woel", "gamma_w", e.gamma_w), WadePickGrid::WoelGrid03, 1, 2);
    // The load grid: 1 to 5 the ceiling load (its switch, the load, its
    // permanent and variable parts, its height), 6 to 11 the single load
    // (its switch, the load, its parts, its height, its distance).
    if (m_nNorm == 9 && e.me != 0) {
      if (Missing(*this, "woel", "pe", e.pe)) check.Cell(kError, PositiveRule(*this, "WOEL", "Einzellast", "woel", "pe", e.pe), WadePickGrid::WoelGrid04, 7, 3);
      if (e.ye.GetValue() > height + 0.25) check.Cell(kWarning, "WOEL Angriffshöhe der Einzellast zu hoch", WadePickGrid::WoelGrid04, 10, 3);
      if (std::fabs(e.xe.GetValue()) > span * 0.5)
        check.Cell(kWarning, "WOEL Abstand der Einzellasten zu groß", WadePickGrid::WoelGrid04, 11, 3);
    }
    if (m_nNorm == 9 && e.md != 0) {
      if (Missing(*this, "woel", "pd", e.pd)) check.Cell(kError, PositiveRule(*this, "WOEL", "Deckenlast", "woel", "pd", e.pd), WadePickGrid::WoelGrid04, 2, 3);
      if (e.yd.GetValue() > height) check.Cell(kWarning, "WOEL Angriffshöhe der Deckenlast zu hoch", WadePickGrid::WoelGrid04, 5, 3);
    }
    if (NameIsShared(woel.entries, i))
      check.Tab(kError, "WOEL Unterpositionsnamen müssen unterschiedlich sein", false);
    CheckRanges(*this, check, "WOEL", "woel", woel.entries[i],
                {{"lw", WadePickGrid::WoelGrid02, 2, 2}, {"b", WadePickGrid::WoelGrid02, 1, 2},
                 {"gamma_w", WadePickGrid::WoelGrid03, 1, 2}});
  }

  // The shear of a lintel and of a flat lintel of masonry is bounded by
  // their units: each needs fbt,cal or the unit strength class.
  CheckLintels(*this, list, stur.entries, 3, "STUR", "stur", "in Sturz", false, WadePickGrid::SturGrid02, WadePickGrid::SturGrid03,
               WadePickGrid::SturGrid04);
  CheckLintels(*this, list, flas.entries, 4, "FLAS", "flas", "in Flachsturz", true, WadePickGrid::FlasGrid02,
               WadePickGrid::FlasGrid03, WadePickGrid::FlasGrid04);

  for (size_t i = 0; i < riba.entries.size(); ++i) {
    WadeRibaItem e = riba.entries[i];
    EntryChecker check(*this, list, 5, "in Ringbalken", e.name);
    if (Missing(*this, "riba", "lw", e.lw)) check.Cell(kError, PositiveRule(*this, "RIBA", "Lichte Weite", "riba", "lw", e.lw), WadePickGrid::RibaGrid02, 1, 3);
    if (Missing(*this, "riba", "la", e.la)) check.Cell(kError, PositiveRule(*this, "RIBA", "Auflagerbreite", "riba", "la", e.la), WadePickGrid::RibaGrid02, 2, 3);
    if (Missing(*this, "riba", "b", e.b)) check.Cell(kError, PositiveRule(*this, "RIBA", "Breite des Querschnitts", "riba", "b", e.b), WadePickGrid::RibaGrid02, 3, 3);
    if (Missing(*this, "riba", "d", e.d)) check.Cell(kError, PositiveRule(*this, "RIBA", "Höhe des Querschnitts", "riba", "d", e.d), WadePickGrid::RibaGrid02, 4, 3);
    if (Missing(*this, "riba", "h", e.h)) check.Cell(kError, PositiveRule(*this, "RIBA", "Stat. Nutzhöhe", "riba", "h", e.h), WadePickGrid::RibaGrid02, 5, 3);
    if (Missing(*this, "riba", "q", e.q))
      check.Button(kError, PositiveRule(*this, "RIBA", "Windstaudruck", "riba", "q", e.q), kRibaLoadButton);
    else if (Missing(*this, "riba", "bh", e.bh))
      check.Button(kError, PositiveRule(*this, "RIBA", "Belastungshöhe", "riba", "bh", e.bh), kRibaLoadButton);
    if (NameIsShared(riba.entries, i))
      check.Tab(kError, "RIBA Unterpositionsnamen müssen unterschiedlich sein", false);
    if (eurocode) {
      CheckEurocodeMaterial(*this, check, "RIBA", e.mateEC, true, false, true);
    } else {
      if (e.imat == 1) CheckDinUnitClass(*this, check, "RIBA", "riba", e.fk, WadePickGrid::RibaGrid04, 9);
      if (Missing(*this, "riba", "zul_btr", e.zul_btr)) check.Cell(kError, PositiveRule(*this, "RIBA", "Zul. Druckfestigkeit [ßR]", "riba", "zul_btr", e.zul_btr), WadePickGrid::RibaGrid04, 9, 1);
      if (Missing(*this, "riba", "zul_bts", e.zul_bts)) check.Cell(kError, PositiveRule(*this, "RIBA", "Zul. fyk", "riba", "zul_bts", e.zul_bts), WadePickGrid::RibaGrid04, 12, 1);
      CheckDinConcreteName(*this, check, "RIBA", "riba", e.imat, e.mat, e.zul_btr, WadePickGrid::RibaGrid04);
      if (e.imat == 1) CheckDinMasonryStrength(*this, check, "RIBA", "riba", e.zul_btr, WadePickGrid::RibaGrid04, 9);
      CheckDinMortar(*this, check, "RIBA", "riba", e.imat, e.ma, e.mgruppe);
    }
    const WadePickGrid geometry = WadePickGrid::RibaGrid02;
    CheckRanges(*this, check, "RIBA", "riba", riba.entries[i],
                {{"lw", geometry, 1, 3}, {"la", geometry, 2, 3}, {"b", geometry, 3, 3}, {"d", geometry, 4, 3},
                 {"h", geometry, 5, 3}, {"zul_btr", WadePickGrid::RibaGrid04, 9, 1},
                 {"zul_bts", WadePickGrid::RibaGrid04, 12, 1}});
    CheckDepth(*this, check, "RIBA", "riba", e.d.GetValue(), e.h.GetValue(), geometry, 5, 3);
  }

  for (size_t i = 0; i < bema.entries.size(); ++i) {
    WadeBemaItem e = bema.entries[i];
    EntryChecker check(*this, list, 6, "in Bewehrtes Mauerwerk", e.name);
    if (Missing(*this, "bema", "b", e.b)) check.Cell(kError, PositiveRule(*this, "BEMA", "Breite des Querschnitts", "bema", "b", e.b), WadePickGrid::BemaGrid02, 1, 3);
    if (Missing(*this, "bema", "d", e.d)) check.Cell(kError, PositiveRule(*this, "BEMA", "Höhe des Querschnitts", "bema", "d", e.d), WadePickGrid::BemaGrid02, 2, 3);
    if (Missing(*this, "bema", "h", e.h)) check.Cell(kError, PositiveRule(*this, "BEMA", "Stat. Nutzhöhe", "bema", "h", e.h), WadePickGrid::BemaGrid02, 3, 3);
    if (m_nNorm == 9 && e.kb != 0 && e.n.GetValue() == 0 && e.m.GetValue() == 0)
      check.Cell(kError, "BEMA Keine Normalkraft oder Moment definiert", WadePickGrid::BemaGrid03, 1, 2);
    if (m_nNorm == 9 && e.ks != 0 && e.q.GetValue() == 0) check.Cell(kError, "BEMA Keine Querkraft definiert", WadePickGrid::BemaGrid03, 2, 2);
    if (NameIsShared(bema.entries, i))
      check.Tab(kError, "BEMA Unterpositionsnamen müssen unterschiedlich sein", false);
    // A plate's shear across it takes no bound from the units, but under
    // the EN without its annex, whose one rule holds for every shear.
    const bool plate = e.ksp == 1;
    if (eurocode) {
      CheckEurocodeMaterial(*this, check, "BEMA", e.mateEC, true, true, !plate || m_nNorm == 35);
    } else {
      if (!plate) CheckDinUnitClass(*this, check, "BEMA", "bema", e.fk, WadePickGrid::BemaGrid04, 8);
      if (Missing(*this, "bema", "zul_btr", e.zul_btr)) check.Cell(kError, PositiveRule(*this, "BEMA", "Zul. Druckfestigkeit [ßR]", "bema", "zul_btr", e.zul_btr), WadePickGrid::BemaGrid04, 8, 1);
      if (Missing(*this, "bema", "zul_bts", e.zul_bts)) check.Cell(kError, PositiveRule(*this, "BEMA", "Zul. fyk", "bema", "zul_bts", e.zul_bts), WadePickGrid::BemaGrid04, 11, 1);
      CheckDinMasonryStrength(*this, check, "BEMA", "bema", e.zul_btr, WadePickGrid::BemaGrid04, 8);
      CheckDinMortar(*this, check, "BEMA", "bema", 1, e.ma, e.mgruppe);
    }
    const WadePickGrid geometry = WadePickGrid::BemaGrid02;
    CheckRanges(*this, check, "BEMA", "bema", bema.entries[i],
                {{"b", geometry, 1, 3}, {"d", geometry, 2, 3}, {"h", geometry, 3, 3},
                 {"zul_btr", WadePickGrid::BemaGrid04, 8, 1}, {"zul_bts", WadePickGrid::BemaGrid04, 11, 1}});
    CheckDepth(*this, check, "BEMA", "bema", e.d.GetValue(), e.h.GetValue(), geometry, 3, 3);
  }

  for (size_t i = 0; i < pres.entries.size(); ++i) {
    WadePresItem e = pres.entries[i];
    EntryChecker check(*this, list, 7, "in Auflagerpressung", e.name);
    if (Missing(*this, "pres", "dw", e.dw)) check.Cell(kError, PositiveRule(*this, "PRES", "Wanddicke", "pres", "dw", e.dw), WadePickGrid::PresGrid02, 1, 2);
    if (Missing(*this, "pres", "hw", e.hw)) check.Cell(kError, PositiveRule(*this, "PRES", "Wandhöhe", "pres", "hw", e.hw), WadePickGrid::PresGrid02, 2, 2);
    if (Missing(*this, "pres", "gamma_w", e.gamma_w)) check.Cell(kError, PositiveRule(*this, "PRES", "Spez. Gewicht", "pres", "gamma_w", e.gamma_w), WadePickGrid::PresGrid02, 3, 2);
    if (Missing(*this, "pres", "bl", e.bl)) check.Button(kError, PositiveRule(*this, "PRES", "Breite der Last", "pres", "bl", e.bl), kPresLoadButton);
    if (Missing(*this, "pres", "ll", e.ll)) check.Button(kError, PositiveRule(*this, "PRES", "Länge der Last", "pres", "ll", e.ll), kPresLoadButton);
    if (e.lri == 0 && e.dw.GetValue() - e.bl.GetValue() < -0.0001)
      check.Button(kError, "PRES Wanddicke kleiner als die Auflagerbreite", kPresLoadButton);
    if (e.lri != 0 && e.dw.GetValue() - e.ll.GetValue() < -0.0001)
      check.Button(kError, "PRES Wanddicke kleiner als die Auflagerlänge", kPresLoadButton);
    const EngineReading reading(*this, "pres", pres.entries[i]);
    if (reading.Reads("kissen_b_inp") && e.dw.GetValue() - e.kissen_b_inp.GetValue() < -0.0001)
      check.Button(kError, "PRES Wanddicke kleiner als die Breite des Betonpolsters", kPresPadButton);
    if (m_nNorm == 9 && e.kae == 0 && Missing(*this, "pres", "pauf", e.pauf))
      check.Button(kError, PositiveRule(*this, "PRES", "Auflagerkraft A", "pres", "pauf", e.pauf), kPresLoadButton);
    // The pad's grade is one of its pop-up's list (normal concrete).
    if (reading.Reads("kissen_name") && !e.kissen_name.IsEmpty() && !(QorConcreteFck(e.kissen_name, false) > 0)) {
      CString text;
      text.Format("PRES %s %s", TranslateData("Betongüte des Betonkissens").GetString(),
                  QorConcreteNameBreach(e.kissen_name.GetString(), false).c_str());
      check.Button(kError, text, kPresPadButton);
    }
    if (NameIsShared(pres.entries, i))
      check.Tab(kError, "PRES Unterpositionsnamen müssen unterschiedlich sein", false);
    if (eurocode && Missing(*this, "pres", "mateEC/fk", e.mateEC.fk, 0.01))
      check.MaterialPlain(PositiveRule(*this, "PRES", "Druckfestigkeit", "pres", "mateEC/fk", e.mateEC.fk), WadePickGrid::MateECGrid, kEcFkRow);
    // The underpinning's record where an underpinning is entered, as the
    // engine reads it.
    const bool underpinning = reading.Reads("mateEC2/fk");
    if (eurocode && underpinning && Missing(*this, "pres", "mateEC2/fk", e.mateEC2.fk, 0.01))
      check.MaterialPlain(PositiveRule(*this, "PRES", "Druckfestigkeit", "pres", "mateEC2/fk", e.mateEC2.fk), WadePickGrid::MateECGrid2, kEcFkRow);
    if (eurocode) {
      CheckEcRecordNames(*this, check, "PRES", e.mateEC, WadePickGrid::MateECGrid);
      if (underpinning) CheckEcRecordNames(*this, check, "PRES", e.mateEC2, WadePickGrid::MateECGrid2);
    }
    // The wall's modulus against its strength (E = KE·fk), where the
    // record holds both and the engine reads the modulus.
    if (const std::string breach = QorModulusBreach(e.mateEC.E.GetValue(), e.mateEC.fk.GetValue(),
                                                          static_cast<const char*>(e.mateEC.nameGrp));
        eurocode && !breach.empty() && reading.Reads("mateEC/E")) {
      CString text;
      text.Format("PRES %s = %s %s", QorMessageName("pres", "mateEC/E", m_nNorm).c_str(),
                  QorValueText(e.mateEC.E.GetValue(), "MN/m²").c_str(), breach.c_str());
      check.Error(text, WadePickGrid::MateECGrid, EurocodeRow("E"), 1);
    }
    CheckRanges(*this, check, "PRES", "pres", pres.entries[i], reading,
                {{"dw", WadePickGrid::PresGrid02, 1, 2}, {"hw", WadePickGrid::PresGrid02, 2, 2},
                 {"gamma_w", WadePickGrid::PresGrid02, 3, 2}});
  }

  for (size_t i = 0; i < tfpr.entries.size(); ++i) {
    WadeTfprItem e = tfpr.entries[i];
    EntryChecker check(*this, list, 8, "in Teilflächenpressung", e.name);
    if (Missing(*this, "tfpr", "dw", e.dw)) check.Cell(kError, PositiveRule(*this, "TFPR", "Wanddicke", "tfpr", "dw", e.dw), WadePickGrid::TfprGrid02, 1, 2);
    if (Missing(*this, "tfpr", "ll", e.ll)) check.Cell(kError, PositiveRule(*this, "TFPR", "Länge der Last", "tfpr", "ll", e.ll), WadePickGrid::TfprGrid02, 2, 2);
    if (Missing(*this, "tfpr", "bl", e.bl)) check.Cell(kError, PositiveRule(*this, "TFPR", "Breite der Last", "tfpr", "bl", e.bl), WadePickGrid::TfprGrid02, 3, 2);
    // The support forces lead to their tab only.
    if (bPartialSafety && e.kae == 0 && Missing(*this, "tfpr", "paufg", e.paufg))
      check.Tab(kError, PositiveRule(*this, "TFPR", "Auflagerkraft Akg", "tfpr", "paufg", e.paufg), true);
    if (bPartialSafety && e.kae == 0 && Missing(*this, "tfpr", "paufq", e.paufq))
      check.Tab(kError, PositiveRule(*this, "TFPR", "Auflagerkraft Akq", "tfpr", "paufq", e.paufq), true);
    if (NameIsShared(tfpr.entries, i))
      check.Tab(kError, "TFPR Unterpositionsnamen müssen unterschiedlich sein", false);
    if (eurocode) CheckEurocodeMaterial(*this, check, "TFPR", e.mateEC, false, true);
    CheckTfprLoadArea(*this, check, e);
    CheckRanges(*this, check, "TFPR", "tfpr", tfpr.entries[i],
                {{"dw", WadePickGrid::TfprGrid02, 1, 2}, {"bl", WadePickGrid::TfprGrid02, 3, 2}});
  }

  // Texts typed into number cells that are no numbers: the module's kind
  // only (the vault list of a partial-area position holds its source's
  // vaults).
  auto noNumbers = [&](auto& kindList, int tab, const char* module, const char* code, const char* section,
                       const char* kindWords) {
    if (!IsModule(module)) return;
    for (size_t i = 0; i < kindList.entries.size(); ++i) {
      EntryChecker check(*this, list, tab, kindWords, kindList.entries[i].name);
      const bool current = static_cast<int>(i) == kindList.active;
      const EngineReading reading(*this, section, kindList.entries[i]);
      VisitWadeNumbers(kindList.entries[i], [&](const CString& key, CDouble& value) {
        if (value.IsNoNumber() && reading.Reads(key)) check.NoNumber(code, section, key, value, current);
      });
    }
  };
  noNumbers(woel, 2, "M3", "WOEL", "woel", "in Gewölbe");
  noNumbers(stur, 3, "M5", "STUR", "stur", "in Sturz");
  noNumbers(flas, 4, "M4", "FLAS", "flas", "in Flachsturz");
  noNumbers(riba, 5, "M6", "RIBA", "riba", "in Ringbalken");
  noNumbers(bema, 6, "M7", "BEMA", "bema", "in Bewehrtes Mauerwerk");
  noNumbers(pres, 7, "M8", "PRES", "pres", "in Auflagerpressung");
  noNumbers(tfpr, 8, "M9", "TFPR", "tfpr", "in Teilflächenpressung");

  // The variables of the variables page whose text is no number, by their
  // description and name.
  for (int i = 0; i < m_VarDef.GetEntryCount(); ++i) {
    CVarDef::CVarDefEntry* entry = m_VarDef.GetEntry(i);
    CDouble* value = nullptr;
    CString what;
    if (auto* variable = dynamic_cast<CVarDef::CVarDefVariable*>(entry)) {
      value = &variable->val;
      what = variable->desc + (variable->desc.IsEmpty() || variable->varName.IsEmpty() ? "" : " ") + variable->varName;
    } else if (auto* formula = dynamic_cast<CVarDef::CVarDefFormula*>(entry)) {
      value = &formula->val;
      what = formula->desc;
    }
    if (!value || !value->IsNoNumber()) continue;
    CString text;
    text.Format("%s %s: \"%s\" %s", GetVortextTitle().GetString(), what.GetString(), value->m_strFormula.GetString(),
                TranslateData("ist keine Zahl").GetString());
    list->AddGridMessage(kError, text, kWadeTabVars, nullptr, -1, -1);
  }

  return list->CountErrors() == 0;
}
