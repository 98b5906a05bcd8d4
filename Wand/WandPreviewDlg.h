// The preview window of a masonry-wall position (2D and 3D sketch, result
// document, result diagrams). The data object keeps a non-owning pointer to
// it and has it restore the stored 3D view after every read.
#pragma once

class CWandPreviewDlg {
 public:
  CWandPreviewDlg() = default;
  virtual ~CWandPreviewDlg() = default;

  // Shows the page of the tab (1 the 2D view, 3 the results); nothing while
  // the window has no pages.
  void SelectTab(int tab, bool remember);
  // The tab shown before the results tab of the main dialog opened.
  int GetTabBeforeResults() const { return m_nTabBeforeResults; }

  // Gives the 3D sketch the data object's stored view; nothing without a
  // preview window.
  static void RestoreView3D(CWandPreviewDlg* preview);

 private:
  int m_nTabBeforeResults = 1;
};
