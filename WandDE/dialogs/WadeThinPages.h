// The verification pages that are so far only their place in the main
// dialog: each has its template with the group frame of the page, exchanges
// its window's controls and answers every sketch pick and plausibility
// target with nothing. Their grids come with their own pages' work.
#pragma once

#include "DlgBaseWade.h"

constexpr UINT IDD_WADE_STUR = 10015;
constexpr UINT IDD_WADE_FLAS = 10018;
constexpr UINT IDD_WADE_RIBA = 10016;

// A page of a verification kind without its grids yet: the window's texts
// are translated in the page's section, and nothing more happens.
class CWadeThinPage : public CWadePageBase {
 public:
  CWadeThinPage(UINT templateId, const char* section, CWnd* parent) : CWadePageBase(templateId, parent), m_section(section) {}

 protected:
  BOOL OnInitDialog() override;

  const char* m_section;
};

class CWadeSturDlg : public CWadeThinPage {
 public:
  explicit CWadeSturDlg(CWnd* parent = NULL);
};

class CWadeFlasDlg : public CWadeThinPage {
 public:
  explicit CWadeFlasDlg(CWnd* parent = NULL);
};

class CWadeRibaDlg : public CWadeThinPage {
 public:
  explicit CWadeRibaDlg(CWnd* parent = NULL);
};

// The template of a thin page: one group frame with the page's title over
// the page, 525 by 171 dialog units.
#define WADE_THIN_PAGE_TEMPLATE(ns, id, title)                                                            \
  namespace ns {                                                                                          \
  const QOR_DLGITEM kItems[] = {{0xFFFF, "Button", title, 3, 4, 519, 163, BS_GROUPBOX, 0}};               \
  const QOR_DLGTEMPLATE kTemplate = {id,     "",     0, 0, 525, 171, WS_CHILD | DS_CONTROL, 0, "MS Sans Serif", \
                                     8,      kItems, std::size(kItems)};                                  \
  AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);                            \
  }
