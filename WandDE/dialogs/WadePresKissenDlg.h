// The pop-up of the bearing-pressure page for the chosen sizes of the
// underpinning and of the concrete pad and the pad's concrete grade. It
// edits a working copy of the position and copies it back on OK only.
#pragma once

#include "DlgBaseWade.h"

#include <ComboItemList.h>

#include <memory>

constexpr UINT IDD_WADE_PRES_KISSEN = 10023;
constexpr int IDC_PRES_KISSEN_GRID01 = 28649;
constexpr int IDC_PRES_KISSEN_GRID02 = 28650;

inline constexpr char kPresKissenSection[] = "WandDEPresKissen";

// Length and height of the underpinning.
class CWadePresKissenGrid01 : public CQORGridCtrlWade {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
};

// Length, width, height and concrete grade of the pad.
class CWadePresKissenGrid02 : public CQORGridCtrlWade {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;

  const CComboItemList& Grades() const { return m_grades; }

 private:
  CComboItemList m_grades;
};

class CWadePresKissenDlg : public CDlgBaseWade {
 public:
  explicit CWadePresKissenDlg(CWnd* parent = NULL);

  CWadeData& WorkingCopy() { return *m_pCopy; }

  CWadePresKissenGrid01 m_Grid01;
  CWadePresKissenGrid02 m_Grid02;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::unique_ptr<CWadeData> m_pCopy;
};
