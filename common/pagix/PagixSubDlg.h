// The editor window of a position's Pagix document, a child of the
// variables page (CDlgVarDef) shown instead of the variables grid when the
// setting "bPagix" is on.
//
// So far the window is empty: the page creates, shows, hides and resizes it
// and hands it the position's Pagix data, and its exchange leaves the data
// as it is. The rich-text editor with its toolbars, menus and commands
// fills it in place.
#pragma once

#include <afxwin.h>

class CPagixSubData;

constexpr UINT IDD_PAGIX_SUBDLG = 11623;

class CPagixSubDlg : public CDialog {
  DECLARE_DYNAMIC(CPagixSubDlg)
 public:
  CPagixSubDlg();

  // The position's Pagix data (not owned).
  void SetData(CPagixSubData* data) { m_pData = data; }
  CPagixSubData* GetData() const { return m_pData; }

  // TRUE stores the editor's text into the Pagix data, FALSE loads it from
  // there; returns TRUE. The empty window has nothing to exchange.
  virtual BOOL ExchangeData(BOOL save);

  BOOL OnInitDialog() override;

 protected:
  // Enter and Escape do not close the window.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  CPagixSubData* m_pData = nullptr;
};
