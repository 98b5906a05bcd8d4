// The main dialog of a masonry-wall position. It owns the data object that
// every page and pop-up edits and that refers back to it (picks and input
// checks lead to the dialog's pages through it). So far the dialog is its
// run-time class and that link only: it has no template, pages or controls
// yet, and the plug-in does not create it.
#pragma once

#include "WandData.h"

#include <afxwin.h>

class CWandDlg : public CDialog {
  DECLARE_DYNAMIC(CWandDlg)

 public:
  CWandDlg();
  ~CWandDlg() override;
  CWandDlg(const CWandDlg&) = delete;
  CWandDlg& operator=(const CWandDlg&) = delete;

  CWandData& GetData() { return m_data; }

 private:
  CWandData m_data;
};
