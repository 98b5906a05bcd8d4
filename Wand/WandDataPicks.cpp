// Picks in the sketches of a masonry-wall position: the picked element is
// marked, and with a main dialog the input moves to the field that defines
// it (a grid cell of a page, the horizontal-load dialog or a storey's load
// dialog).
#include "WandData.h"

#include "WandDlg.h"

#include <SketchDrawer.h>
#include <WandGesXDlg.h>
#include <WandHobeDlg.h>
#include <plotwerk2d.h>

WandPickTarget LookupWandPickTarget(int code, bool partialSafety) {
  WandPickTarget t;
  auto cell = [&t](int tab, WandPickGrid grid, int row, int column) {
    t.tab = tab;
    t.grid = grid;
    t.row = row;
    t.column = column;
  };
  static const int kSlabRows[4] = {2, 2, 3, 3};
  static const int kSlabColumns[4] = {2, 3, 2, 3};
  if (code >= 1 && code <= 3) cell(2, WandPickGrid::NagoGeometry, code, 2);
  else if (code >= 10 && code <= 12) cell(4, WandPickGrid::GesuWall, code - 9, 2);
  else if (code >= 13 && code <= 16) cell(4, WandPickGrid::GesuSlab, kSlabRows[code - 13], kSlabColumns[code - 13]);
  else if (code >= 17 && code <= 19) cell(3, WandPickGrid::GesoWall, code - 16, 2);
  else if (code >= 20 && code <= 23) cell(3, WandPickGrid::GesoSlab, kSlabRows[code - 20], kSlabColumns[code - 20]);
  else if (code == 24) cell(2, WandPickGrid::HobeWind, 2, 1);
  else if (code == 25) cell(2, WandPickGrid::HobeGeneral, partialSafety ? 3 : 2, 1);
  else if (code == 26) cell(2, WandPickGrid::HobeGeneral, 3, 1);
  else if (code == 27) cell(2, WandPickGrid::HobeEarth, 2, 1);
  else if (code == 28) cell(2, WandPickGrid::HobeEarth, 3, 1);
  else if (code == 29) cell(2, WandPickGrid::HobeEarth, partialSafety ? 5 : 4, 1);
  else if (code >= 30 && code <= 39) {
    // The load dialog of the storey above (30-34) or below (35-39).
    static const struct {
      WandPickGrid grid;
      int column;
    } kLoads[5] = {{WandPickGrid::LoadGrid1, 2}, {WandPickGrid::LoadGrid1, 3}, {WandPickGrid::LoadGrid2, 2},
                   {WandPickGrid::LoadGrid2, 3}, {WandPickGrid::LoadGrid3, 1}};
    int i = (code - 30) % 5;
    cell(code < 35 ? 3 : 4, kLoads[i].grid, 1, kLoads[i].column);
  }
  return t;
}

bool IsWandLoadElement(int code) { return code >= 24 && code <= 39; }

void CWandData::OnDraftSelect(CWnd* sketch, int code, CWandHobeDlg* hobeDlg) {
  CSketchDrawer drawer;
  drawer.InitStyles();
  const COLORREF colour = drawer.style.loadColor;
  const bool load = IsWandLoadElement(code);
  CPlotwerk2D* control = dynamic_cast<CPlotwerk2D*>(sketch);
  MarkDraftElement(control, code, load, colour);
  if (!mainDlg) return;
  const WandPickTarget target = LookupWandPickTarget(code, bPartialSafety);
  int hobeGrid = 0, loadGrid = 0;
  switch (target.grid) {
    case WandPickGrid::HobeWind: hobeGrid = 1; break;
    case WandPickGrid::HobeEarth: hobeGrid = 2; break;
    case WandPickGrid::HobeGeneral: hobeGrid = 3; break;
    case WandPickGrid::LoadGrid1: loadGrid = 1; break;
    case WandPickGrid::LoadGrid2: loadGrid = 2; break;
    case WandPickGrid::LoadGrid3: loadGrid = 3; break;
    default: break;
  }
  if (hobeGrid && hobeDlg) {
    // A pick in the open horizontal-load dialog's own sketch moves its grid.
    hobeDlg->GotoGridCell(hobeGrid, target.row, target.column);
  } else if (hobeGrid) {
    mainDlg->SelectTab(target.tab, &mainDlg->m_Tab);
    mainDlg->m_NagoDlg.OpenHobeDialog(hobeGrid, target.row, target.column);
  } else if (loadGrid) {
    // The storey's page runs its load dialog at the cell of the load.
    mainDlg->GotoPickTarget(target);
    CWandGesXDlg& page = target.tab == CWandDlg::kTabGesu ? static_cast<CWandGesXDlg&>(mainDlg->m_GesuDlg)
                                                          : static_cast<CWandGesXDlg&>(mainDlg->m_GesoDlg);
    page.OpenLoadDialog(loadGrid, target.row, target.column);
  } else {
    mainDlg->GotoPickTarget(target);
  }
  // Navigation may have redrawn the sketch.
  MarkDraftElement(control, code, load, colour);
}
