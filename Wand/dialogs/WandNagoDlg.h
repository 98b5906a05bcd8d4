// The verified-storey page (tab 2): the storey's kind and load situation,
// the wall geometry, the support system and safety values and further
// construction details of WandNagoRecord, edited in place; it opens the
// horizontal-load and the in-plane load dialogs.
#pragma once

#include "DlgBaseWand.h"

#include <afxwin.h>

// The geometry grid: height, thickness, width and the opening switch.
class CWandNagoGrid01 : public CQORGridCtrlWand {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnCheckChanged(int row, int col) override;
  void OnCellSelecting(int row, int col) override;

 private:
  bool m_bBusy = false;
};

// The system grid: supported sides, distance and the three factors.
class CWandNagoGrid02 : public CQORGridCtrlWand {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnComboSelected(int row, int col, int index) override;
  // Shows the rows that apply to the support, the module and the norm.
  void UpdateRows();
  // γ, η and β, each with the value the norm gives while it is 0, for the
  // slabs' bearing as stored (flat-bearing slabs, bearing depth in cm) or as
  // the other-settings grid shows it before the page stores it.
  void LoadFactors();
  void LoadFactors(bool flat, double bearing);

 private:
  bool m_bBusy = false;
};

// The other settings: stored with the page as a whole, not per edit; an
// edit of the slabs' bearing shows the reduction it sets at once.
class CWandNagoGrid03 : public CQORGridCtrlWand {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnCheckChanged(int row, int col) override;
  void UpdateRows();

 private:
  bool m_bBusy = false;
};

class CWandNagoDlg : public CWandPageDlg {
 public:
  explicit CWandNagoDlg(CWnd* parent = NULL);

  BOOL UpdateData(BOOL save);
  // Stores the page, then hides "vereinfachtes Verfahren" for good.
  void UpdateControls();
  // Runs the horizontal-load dialog on the data object with that cell
  // selected first (grid 1 wind, 2 earth pressure, 3 general load; -1 none).
  void OpenHobeDialog(int grid, int row, int col);
  void OpenScheibeDialog();
  // The system grid's γ and β of the norm again, for the thickness and
  // width as stored and the bearing as the other-settings grid shows it:
  // after an edit of one of them.
  void ShowNormFactors();

  CWandNagoGrid01 m_Grid01;
  CWandNagoGrid02 m_Grid02;
  CWandNagoGrid03 m_Grid03;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnKindChanged();
  afx_msg void OnLoadingChanged();
  afx_msg void OnSimplified();
  afx_msg void OnMaterial();
  afx_msg void OnHobe();
  afx_msg void OnScheibe();
  DECLARE_MESSAGE_MAP()
};
