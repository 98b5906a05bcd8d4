#include "HostWindows.h"

#include <qorhandles.h>
#include <qwinui.h>

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

// The help-text callback of the plug-ins' pages: nobody sees them here.
void QuietRtfTip(const char*) {}

// How much wider and higher the main dialog has to be for each of its pages
// (the dialogs among its children) to show its controls whole. The main
// dialog lays its pages out in its own frame, and a page's template may be
// larger than the main dialog's: the host gives the dialog the room its
// pages ask for, as a host's pane would, instead of cutting grids off at the
// edge. A drop-down combo box counts with its closed height.
SIZE PagesOverflow(HWND main) {
  constexpr int kMargin = 4, kClosedCombo = 21;
  SIZE grow{0, 0};
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(page, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0) continue;
    RECT client{};
    ::GetClientRect(page, &client);
    for (HWND control = ::GetWindow(page, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
      if (!(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)) continue;
      RECT r{};
      ::GetWindowRect(control, &r);
      ::MapWindowPoints(NULL, page, reinterpret_cast<POINT*>(&r), 2);
      ::GetClassNameA(control, name, sizeof name);
      if (strcasecmp(name, "ComboBox") == 0) r.bottom = std::min<LONG>(r.bottom, r.top + kClosedCombo);
      grow.cx = std::max<LONG>(grow.cx, r.right + kMargin - client.right);
      grow.cy = std::max<LONG>(grow.cy, r.bottom + kMargin - client.bottom);
    }
  }
  return grow;
}

}  // namespace

CProgDB::ProgEntry* HostPlugInProgram(const CString& prog, const CString& module, std::string& why) {
  CProgDB::ProgEntry* entry = GetProgDB().GetProgram(prog, module);
  std::string label = std::string(prog.GetString()) + "/" + module.GetString();
  if (!entry) {
    why = "unknown program " + label;
    return nullptr;
  }
  if (entry->progType != CProgDB::kTypeModule || entry->DLLName.IsEmpty() || !entry->IsInstalled()) {
    why = "no plug-in for " + label;
    return nullptr;
  }
  return entry;
}

std::string HostParentFolder(const std::string& osPath) {
  size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}

CHostWindows::CHostWindows(CProgDB::ProgEntry& entry) : m_entry(entry) {
  CQorUIDriver::Instance().Reset();
  m_entry.RegisterShowRtfTip(QuietRtfTip);
  if (!m_entry.libraryHandle || !m_entry.interfaceEntry) {
    m_error = "the plug-in " + std::string(m_entry.DLLName.GetString()) + " does not load";
    return;
  }
  if (!m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "borvik2005",
                       WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, NULL, NULL)) {
    m_error = "no host window";
    return;
  }
  m_main = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, m_entry.CreateInputDlg(&m_host)));
  if (!m_main) {
    m_error = "the plug-in made no input dialog";
    return;
  }
  m_mainHwnd = m_main->GetSafeHwnd();
  SIZE grow = PagesOverflow(m_mainHwnd);
  if (grow.cx > 0 || grow.cy > 0) {
    RECT r{};
    ::GetWindowRect(m_mainHwnd, &r);
    ::SetWindowPos(m_mainHwnd, NULL, 0, 0, r.right - r.left + std::max<LONG>(grow.cx, 0),
                   r.bottom - r.top + std::max<LONG>(grow.cy, 0), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  ::ShowWindow(m_mainHwnd, SW_SHOW);   // the host shows the window it embeds
  BOOL flag = TRUE;
  CWnd* preview = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, m_entry.CreatePreviewDlg(&m_host, m_main, &flag)));
  if (!preview) {
    m_error = "the plug-in made no preview window";
    m_main = nullptr;
    return;
  }
  m_previewHwnd = preview->GetSafeHwnd();
  RECT r{};
  ::GetWindowRect(m_previewHwnd, &r);
  if (r.right - r.left < 200 || r.bottom - r.top < 150)
    ::SetWindowPos(m_previewHwnd, NULL, 0, 0, 760, 500, SWP_NOZORDER | SWP_NOMOVE);
  ::ShowWindow(m_previewHwnd, SW_SHOW);
}

CHostWindows::~CHostWindows() {
  // The windows belong to the host once returned; destroying them ends them.
  if (m_previewHwnd && ::IsWindow(m_previewHwnd)) ::DestroyWindow(m_previewHwnd);
  if (m_mainHwnd && ::IsWindow(m_mainHwnd)) ::DestroyWindow(m_mainHwnd);
  if (m_host.GetSafeHwnd()) m_host.DestroyWindow();
}
