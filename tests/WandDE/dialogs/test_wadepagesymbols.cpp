// The geometry symbols the beam pages show under each norm the steering
// page offers: the table the sketch and the printout are held to
// (wadepagesymbols.h, checked against them in the engine tests).
#include "wadedlgtest.h"
#include "wadepagesymbols.h"

namespace wadepagesymbols_test {

class BeamPageSymbols : public WadeDialogTest {
 protected:
  // The page of the module showing one entry, its geometry grid and the
  // grid rows of lw, la, b, d, h (0: no such row).
  CQORGridCtrl* Open(const WadePageSymbols& p, std::vector<int>* rows) {
    const std::string module = p.module, file = module + "_" + std::to_string(p.norm) + ".qrx";
    *rows = {1, 2, 3, 4, 5};
    if (module == "M4") {
      HandOver(p.module, p.norm, [](CWadeData& d) { d.flas.entries.assign(1, WadeFlasItem{}); }, file.c_str());
      EXPECT_TRUE(PickTab(kWadeTabFlas));
      return &Flas().m_Grid02;
    }
    if (module == "M5") {
      HandOver(p.module, p.norm, [](CWadeData& d) { d.stur.entries.assign(1, WadeSturItem{}); }, file.c_str());
      EXPECT_TRUE(PickTab(kWadeTabStur));
      return &Stur().m_Grid02;
    }
    if (module == "M6") {
      HandOver(p.module, p.norm, [](CWadeData& d) { d.riba.entries.assign(1, WadeRibaItem{}); }, file.c_str());
      EXPECT_TRUE(PickTab(kWadeTabRiba));
      return &Riba().m_Grid02;
    }
    *rows = {0, 0, 1, 2, 3};
    HandOver(p.module, p.norm, [](CWadeData& d) { d.bema.entries.assign(1, WadeBemaItem{}); }, file.c_str());
    EXPECT_TRUE(PickTab(kWadeTabBema));
    return &m_dlg->m_BemaDlg.m_Grid02;
  }
};

TEST_F(BeamPageSymbols, EveryPageShowsTheTablesSymbols) {
  for (const WadePageSymbols& p : WadePageSymbolTable()) {
    SCOPED_TRACE(std::string(p.module) + " norm " + std::to_string(p.norm));
    std::vector<int> rows;
    CQORGridCtrl* grid = Open(p, &rows);
    const char* const symbols[] = {p.lw, p.la, p.b, p.d, p.h};
    for (size_t i = 0; i < 5; ++i) {
      if (!rows[i]) {
        EXPECT_EQ(symbols[i], nullptr);
        continue;
      }
      ASSERT_NE(symbols[i], nullptr);
      EXPECT_EQ(std::string(grid->GetItemText(rows[i], 2)), symbols[i]) << "row " << rows[i];
    }
  }
}

// The arch page shows the table's symbols under every norm.
TEST_F(BeamPageSymbols, TheArchPageShowsTheTablesSymbols) {
  for (int norm : {9, 10, 15, 36}) {
    SCOPED_TRACE("norm " + std::to_string(norm));
    HandOver("M3", norm, [](CWadeData& d) { d.woel.entries.assign(1, WadeWoelItem{}); },
             ("M3_" + std::to_string(norm) + ".qrx").c_str());
    EXPECT_TRUE(PickTab(kWadeTabWoel));
    for (const WadeArchSymbol& a : WadeArchSymbolTable()) {
      CQORGridCtrl& grid = a.grid == 2   ? static_cast<CQORGridCtrl&>(Woel().m_Grid02)
                           : a.grid == 3 ? static_cast<CQORGridCtrl&>(Woel().m_Grid03)
                                         : static_cast<CQORGridCtrl&>(Woel().m_Grid04);
      EXPECT_EQ(std::string(grid.GetItemText(a.row, a.column)), a.symbol) << a.key;
    }
  }
}

}  // namespace wadepagesymbols_test
