// The "tooltips_class32" class: a list of tools, each a control (TTF_IDISHWND,
// uId its handle) with a text of its own or LPSTR_TEXTCALLBACK, in which case
// the tool's owner (TOOLINFO::hwnd) is asked with TTN_NEEDTEXT when the tool
// is hovered: the tooltip window is the sender (its id 0), hdr.idFrom the
// control's handle, uFlags the tool's flags. A TTF_QOR_CHILDREN tool stands
// for every descendant control of its owner. Nothing is drawn: the text
// shown is kept for the UI driver (QorHoverControl, QorGetToolTipText).
#include "qwinctl_impl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace qorctl;

namespace {

struct Tool {
  UINT flags = 0;
  HWND owner = NULL;
  UINT_PTR id = 0;
  bool callback = false;
  std::string text;
};

struct ToolTipState {
  std::vector<Tool> tools;
  bool active = true;
  std::string shown;
};

// The tooltip windows alive, in creation order (UI thread only).
std::vector<HWND>& ToolTips() {
  static std::vector<HWND>* list = new std::vector<HWND>();
  return *list;
}

bool SameTool(const Tool& tool, const TOOLINFOA* info) { return tool.id == info->uId && (!info->hwnd || tool.owner == info->hwnd); }

// Whether the tool covers `control`.
bool Covers(const Tool& tool, HWND control) {
  if (!(tool.flags & TTF_IDISHWND)) return false;
  if (tool.flags & TTF_QOR_CHILDREN) {
    HWND owner = reinterpret_cast<HWND>(tool.id);
    return control != owner && IsChild(owner, control);
  }
  return reinterpret_cast<HWND>(tool.id) == control;
}

// The text of the tool for `control`, asking its owner for a callback text.
std::string ToolText(HWND tooltip, const Tool& tool, HWND control) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFOA request = {};
  request.lpszText = request.szText;
  request.uFlags = (tool.flags & ~TTF_QOR_CHILDREN) | TTF_IDISHWND;
  request.hdr.hwndFrom = tooltip;
  request.hdr.idFrom = reinterpret_cast<UINT_PTR>(control);
  request.hdr.code = TTN_NEEDTEXT;
  if (!IsWindow(tool.owner)) return std::string();
  SendMessageA(tool.owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
  if (!request.lpszText || request.lpszText == LPSTR_TEXTCALLBACKA) return std::string();
  if (request.lpszText == request.szText) return std::string(request.szText, strnlen(request.szText, sizeof request.szText));
  return request.lpszText;
}

LRESULT Handle(HWND hwnd, ToolTipState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      ToolTips().push_back(hwnd);
      return 0;
    case WM_NCDESTROY:
      std::erase(ToolTips(), hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case TTM_ADDTOOLA: {
      const TOOLINFOA* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!info) return FALSE;
      Tool tool;
      tool.flags = info->uFlags;
      tool.owner = info->hwnd;
      tool.id = info->uId;
      tool.callback = info->lpszText == LPSTR_TEXTCALLBACKA;
      if (!tool.callback && info->lpszText) tool.text = info->lpszText;
      std::erase_if(st->tools, [info](const Tool& t) { return SameTool(t, info); });
      st->tools.push_back(std::move(tool));
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const TOOLINFOA* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (info) std::erase_if(st->tools, [info](const Tool& t) { return SameTool(t, info); });
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(st->tools.size());
    case TTM_ACTIVATE:
      st->active = wParam != 0;
      if (!st->active) st->shown.clear();
      return 0;
    case TTM_POP:
      st->shown.clear();
      return 0;
    case QOR_TTM_HOVER: {
      // lParam: the hovered control; wParam: std::string* for the text.
      HWND control = reinterpret_cast<HWND>(lParam);
      st->shown.clear();
      if (!st->active) return FALSE;
      for (const Tool& tool : st->tools) {
        if (!Covers(tool, control)) continue;
        std::string text = ToolText(hwnd, tool, control);
        if (!Alive(hwnd, st)) return FALSE;
        if (text.empty()) return FALSE;
        st->shown = text;
        NotifyCode(hwnd, TTN_SHOW);
        if (wParam) *reinterpret_cast<std::string*>(wParam) = text;
        return TRUE;
      }
      return FALSE;
    }
    case QOR_TTM_GETSHOWN:
      if (wParam) *reinterpret_cast<std::string*>(wParam) = st->shown;
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_tooltipClassAtom = RegisterControlClass(TOOLTIPS_CLASSA, Proc<ToolTipState, Handle>, 0);

}  // namespace

std::string QorHoverControl(HWND control) {
  if (!IsWindow(control) || !IsWindowVisible(control)) return std::string();
  const std::vector<HWND> tooltips = ToolTips();   // a copy: a handler may make or destroy tooltips
  std::string text;
  for (HWND tip : tooltips) {
    if (IsWindow(tip) && SendMessageA(tip, QOR_TTM_HOVER, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(control)))
      return text;
  }
  return std::string();
}

std::string QorGetToolTipText(HWND tooltip) {
  std::string text;
  if (IsWindow(tooltip)) SendMessageA(tooltip, QOR_TTM_GETSHOWN, reinterpret_cast<WPARAM>(&text), 0);
  return text;
}
