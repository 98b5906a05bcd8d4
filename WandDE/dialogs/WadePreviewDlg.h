// The preview window of a wall-details position: four tabbed pages, the 3D
// input sketch, the 2D input sketch, a preview of the result document and
// the result graphics. The host makes it after the main dialog and makes it
// a child of a window of its own; the data object records it and draws into
// its three sketch controls.
//
// It tells the host which help text belongs to the page shown, loads the
// result document into its rich-text page, lets the user open or print the
// result document, keeps and restores a 3D view in the control record, and
// hands clicks and menu commands of the sketch controls to the data object
// and the sketch options.
//
// The window deletes itself when it is destroyed; the data object then
// forgets it and its controls. When the main dialog, and with it the data
// object, goes first, the window lets go of the data object
// (WadePreviewForgetData) and does nothing more on its own.
#pragma once

#include "DlgBaseWade.h"
#include <PreviewParts.h>

#include <afxbtnst.h>
#include <afxcmn.h>
#include <afxrich.h>
#include <plotwerk2d.h>
#include <plotwerk3d.h>

class CWadeData;
class CWadePreviewDlg;

constexpr UINT IDD_WADE_PREVIEW = 10007;
constexpr UINT IDD_WADE_PREVIEW_2D = 10008;
constexpr UINT IDD_WADE_PREVIEW_3D = 10009;
constexpr UINT IDD_WADE_PREVIEW_RTF = 10010;
constexpr UINT IDD_WADE_PREVIEW_RESU = 10011;
constexpr int IDC_WADE_PREVIEW_TABS = 28506;
constexpr int IDC_WADE_PREVIEW_FRAME = 28507;
constexpr int IDC_WADE_PREVIEW_RICHTEXT = 28508;
constexpr int IDC_WADE_PREVIEW_EDIT = 28509;
constexpr int IDC_WADE_PREVIEW_PRINT = 28510;
constexpr int IDC_WADE_PREVIEW_SKETCH2D = 28511;
constexpr int IDC_WADE_PREVIEW_SKETCH3D = 28512;
constexpr int IDC_WADE_PREVIEW_RESULTS = 28513;

// The tabs of the preview window.
enum WadePreviewTab {
  kWadePreview3D = 0,
  kWadePreview2D = 1,
  kWadePreviewOutput = 2,
  kWadePreviewResults = 3,
  kWadePreviewTabCount = 4,
};

// Caption and help text of a preview tab (0 to 3), untranslated.
const char* GetWadePreviewCaption(int tab);
const char* GetWadePreviewHelp(int tab);

// What the four pages share: the data object of the base (not owned),
// Enter and Esc ignored, and the sketch or text control that follows the
// page's size.
class CWadePreviewPage : public CDlgBaseWade {
 public:
  explicit CWadePreviewPage(UINT templateId) : CDlgBaseWade(templateId) {}

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // The control that fills the page, and how it is told its new place.
  virtual CWnd& Control() = 0;
  virtual void PlaceControl(const RECT& rect) = 0;
  // The offsets of the control from the page's edges.
  virtual void ControlOffsets(int* left, int* top, int* right, int* bottom) const;
  // A command of the page's sketch menu: the control page stores, the
  // command changes the sketch options (the 3D ones, where 10 and 20 store
  // and restore the view, or the 2D ones); when it was one, the control page
  // loads again and the sketches are drawn again.
  void RunSketchCommand(LONG command, bool threeD);

  DECLARE_MESSAGE_MAP()
};

class CWadePreviewDlg3D : public CWadePreviewPage {
 public:
  CWadePreviewDlg3D() : CWadePreviewPage(IDD_WADE_PREVIEW_3D) {}

  // The 3D view into the control record's stored view ("Perspektive
  // merken"): emptied, then filled with the control's view values; a control
  // that reports none leaves it empty.
  void StoreView() override;
  // The stored view back into the control (nothing with an empty record),
  // then the 3D sketch drawn again while the preview shows it.
  void RestoreView() override;

  CPlotwerk3D m_Sketch;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CWnd& Control() override { return m_Sketch; }
  void PlaceControl(const RECT& rect) override;
  void OnSketchMenuCommand(LONG command);
  DECLARE_EVENTSINK_MAP()
};

class CWadePreviewDlg2D : public CWadePreviewPage {
 public:
  CWadePreviewDlg2D() : CWadePreviewPage(IDD_WADE_PREVIEW_2D) {}

  CPlotwerk2D m_Sketch;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CWnd& Control() override { return m_Sketch; }
  void PlaceControl(const RECT& rect) override;
  void OnSketchElementClicked(LONG element, double x, double y, BOOL flag1, BOOL flag2);
  void OnSketchMenuCommand(LONG command);
  DECLARE_EVENTSINK_MAP()
};

class CWadePreviewDlgRTF : public CWadePreviewPage {
 public:
  CWadePreviewDlgRTF() : CWadePreviewPage(IDD_WADE_PREVIEW_RTF) {}

  CRichTextCtrl m_RichText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CWnd& Control() override { return m_RichText; }
  void PlaceControl(const RECT& rect) override;
};

class CWadePreviewDlgResu : public CWadePreviewPage {
 public:
  CWadePreviewDlgResu() : CWadePreviewPage(IDD_WADE_PREVIEW_RESU) {}

  CPlotwerk2D m_Sketch;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CWnd& Control() override { return m_Sketch; }
  void PlaceControl(const RECT& rect) override;
  void ControlOffsets(int* left, int* top, int* right, int* bottom) const override;
};

class CWadePreviewDlg : public CDlgBaseWade {
 public:
  CWadePreviewDlg();
  ~CWadePreviewDlg() override;
  CWadePreviewDlg(const CWadePreviewDlg&) = delete;
  CWadePreviewDlg& operator=(const CWadePreviewDlg&) = delete;

  // Stores the data object and hands it to the 3D, 2D, rich-text and result
  // pages, in this order; null lets go of it.
  void SetData(CBaseData* data) override;

  // Selects a tab unless it is selected already: the tab left is
  // remembered unless it is the result tab, then the page of the new tab is
  // shown (SelectPreviewPage).
  void SelectTab(int tab, BOOL redraw);
  // Shows the page of the selected tab and exchanges the pages' values:
  // the output tab calculates and loads the result document, the result tab
  // has the main dialog store its pages and, with `redraw`, show its
  // results tab; the buttons show on the output tab only.
  void SelectPreviewPage(BOOL redraw);
  // The selected tab, -1 without a window.
  int GetCurTab() const;
  // The last tab shown other than the result tab (0 at start).
  int GetRememberedTab() const { return m_nRememberedTab; }
  // The stored 3D view into the 3D page; nothing without a preview window.
  static void RestoreView3D(CWadePreviewDlg* preview);
  // Places the tab control, the frame and the pages.
  void LayoutPages();

  CTabCtrl m_Tab;
  CButtonST m_BtnEdit;
  CButtonST m_BtnPrint;
  CWadePreviewDlg3D m_Page3D;
  CWadePreviewDlg2D m_Page2D;
  CWadePreviewDlgRTF m_PageRTF;
  CWadePreviewDlgResu m_PageResu;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void PostNcDestroy() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSelchangeTabs(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEditDocument();
  afx_msg void OnPrintDocument();

  int m_nRememberedTab = 0;
  CPreviewButtonPictures m_ButtonPictures;
  // The client size the pages were last laid out for (0 x 0 before the
  // first layout).
  CSize m_LaidOut{0, 0};
  DECLARE_MESSAGE_MAP()
};

// The host's "CreatePreviewDlg" for a data object: a new preview window
// (deleting itself when destroyed) made from its template, made a child of
// `parent` (none: it stays a top-level window) and shown; the data object
// records it and its three sketch controls, and the main dialog's results
// page takes its result sketch. A preview made before for the same data
// object lets go of it. Null when the window cannot be made.
CWadePreviewDlg* CreateWadePreviewDlg(CWnd* parent, CWadeData& data);
