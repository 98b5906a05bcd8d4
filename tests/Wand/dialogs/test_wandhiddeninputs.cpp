// No value the pages hide decides a result: for both Murcheck modules and
// every norm the control page offers, each number of a complete wall that
// changes the engine's result changes what the pages or their pop-ups show
// too (hiddeninputs.h).
#include "wanddialogstest.h"

#include "hiddeninputs.h"
#include "mcfixture.h"

namespace wand_dialogs_test {
namespace {

// With the masonry-unit library loaded, as the program runs: the Eurocode
// pop-ups list its groups, classes and mortars, and the engines mark its
// values.
class WandHiddenInputs : public WandDialogs {
 protected:
  void SetUp() override {
    WandDialogs::SetUp();
    const std::string units = QorReadFile(QOR_LAPISDAT_FILE);
    ASSERT_TRUE(QRTONEMate_LoadText(units.data(), units.size()));
  }
  void TearDown() override {
    WandDialogs::TearDown();
    for (int doc : m_shownDocs) QRDOM_CloseDoc(doc);
    QRTONEMate_ResetForTests();
  }

  // The wall of the worked examples (M2 with wind, so that its bed joints'
  // shear is checked) as the plug-in writes it, saved in the test's folder.
  // `change` varies it (named `variant` in the file's name).
  std::string Position(const char* module, int norm, const std::function<void(CWandData&)>& change = {},
                       const char* variant = "") {
    CWandData d;
    McStandardWall(d, norm, module);
    if (change) change(d);
    const std::string path = m_dir.Os(std::string(module) + "_" + std::to_string(norm) + variant + ".qrx");
    const int doc = QRDOM_CreateDoc(path.c_str());
    d.WriteData(doc);
    EXPECT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
    return path;
  }

  // What the tabs show of the position, one after the other as a person
  // picks them, with the pop-ups their buttons open.
  std::string Shown(int doc) {
    m_shownDocs.push_back(doc);
    if (!m_dlg) {
      m_dlg = new CWandDlg;
      EXPECT_TRUE(m_dlg->Create(IDD_WAND_MAIN, &m_host));
      m_dlg->ShowWindow(SW_SHOW);
      m_dlg->MoveWindow(0, 0, 960, 420);
    }
    EXPECT_EQ(m_dlg->HostSetData(doc), 1);
    std::string shown;
    for (int tab = 0; tab < m_dlg->m_Tab.GetItemCount(); ++tab) {
      EXPECT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, tab));
      shown += "== tab " + std::to_string(tab) + "\n";
      hidden_inputs::ShownBelow(m_dlg->m_hWnd, &shown);
      hidden_inputs::ShownInPopUps(m_dlg->m_hWnd, {"Zusatzfunktionen", "Allgemeines", "Lastübernahme", "Ergebnisdokument erzeugen"}, &shown);
    }
    return shown;
  }

  std::vector<int> m_shownDocs;
};

// The engine each norm code is computed by, as the plug-in picks it.
void Compute(int doc) {
  const int norm = QRDOM_GetIntByPath(doc, "info", "norm", -999999);
  McCalcRun(doc, 0, norm == 9 ? MdFamily::A : norm == 10 ? MdFamily::B : MdFamily::E);
}

// Found and not mended yet (norm 0: every norm): each a value the engine
// reads although no page of the norm shows it. None at present.
struct Unmended {
  const char* module;
  int norm;
  const char* path;
};
const std::vector<Unmended> kUnmended = {};

TEST_F(WandHiddenInputs, NoNumberThePagesHideDecidesAResult) {
  for (const char* module : {"M1", "M2"}) {
    for (int norm : {9, 10, 35, 36}) {
      SCOPED_TRACE(std::string(module) + " norm " + std::to_string(norm));
      std::vector<std::string> known;
      for (const Unmended& o : kUnmended)
        if (o.module == std::string(module) && (o.norm == 0 || o.norm == norm)) known.push_back(o.path);
      hidden_inputs::ExpectNothingHiddenDecides(Position(module, norm), norm, Compute,
                                                [this](int doc) { return Shown(doc); }, known);
    }
  }
}

// The in-plane loading, one value at a time: a shear wall under DIN
// 1053-100 (its pages show "Beanspr." and the fixed-end moments, not the
// point loads "Scheibenlasten" holds), also of natural stone designed
// ("Bemessung") and checked ("Nachrechnen"), whose page shows no unit
// strength class; under the Eurocodes, whose pages hide "Beanspr.", an M2
// with a point load in its plane ("Scheibenlasten") and an M1, which shows
// no in-plane loads, with the shear-wall choice and loads stored. Before,
// the natural stone's hidden unit class bounded its shear.
TEST_F(WandHiddenInputs, NoHiddenValueDecidesTheInPlaneLoading) {
  auto stored = [](CWandData& d) {
    d.nago.scheibe = 1;
    d.hobe.scheibe_G = 2.0;
    d.hobe.scheibe_Gz = 1.0;
    d.hobe.scheibe_Wd = 5.0;
    d.hobe.scheibe_Wdz = 2.5;
  };
  auto naturalStone = [&](int berart) {
    return [&stored, berart](CWandData& d) {
      stored(d);
      d.steu.berart = berart;
      d.steu.eignung = 1;
      d.nago.mate.gesteinsart = 0;
      d.nago.mate.gueteklasse = 1;
      d.nago.mate.fbk = 20.0;
      d.nago.mate.fk = 4.2;
      d.nago.mate.festigkeit = 120;
    };
  };
  const struct {
    const char* module;
    int norm;
    std::function<void(CWandData&)> change;
  } cases[] = {
      {"M2", 10, [&](CWandData& d) {
         stored(d);
         d.geso.last_vollg = 1.0;
       }},
      {"M1", 10, stored},
      {"M2", 10, naturalStone(0)},
      {"M2", 10, naturalStone(1)},
      {"M2", 36, [](CWandData& d) {
         d.hobe.scheibe_Wd = 5.0;
         d.hobe.scheibe_Wdz = 2.5;
       }},
      {"M1", 36, stored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " norm " + std::to_string(c.norm));
    hidden_inputs::ExpectNothingHiddenDecides(Position(c.module, c.norm, c.change,
                                                       ("_plane" + std::to_string(&c - cases)).c_str()),
                                              c.norm, Compute,
                                              [this](int doc) { return Shown(doc); }, {});
  }
}

}  // namespace
}  // namespace wand_dialogs_test
