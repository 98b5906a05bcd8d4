// The "tooltips_class32" class: a list of tools, each a control (TTF_IDISHWND,
// uId its handle) with a text of its own or LPSTR_TEXTCALLBACK, in which case
// the tool's owner (TOOLINFO::hwnd) is asked with TTN_NEEDTEXT when the tool
// is hovered: the tooltip window is the sender (its id 0), hdr.idFrom the
// control's handle, uFlags the tool's flags. A TTF_QOR_CHILDREN tool stands
// for every descendant control of its owner. Nothing is drawn: the text
// shown is kept for the UI driver (QorHoverControl, QorGetToolTipText).
#include "qwinctl_impl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iterator>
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

// UTF-8 of wide characters (code points; a bad one becomes U+FFFD).
std::string Utf8OfWideText(const wchar_t* text, size_t length) {
  std::string out;
  for (size_t i = 0; i < length; ++i) QorUtf8Append(out, static_cast<uint32_t>(text[i]));
  return out;
}

// The text of the tool (`control` for a window tool, else NULL), asking its
// owner for a callback text in the form the owner wants (WM_NOTIFYFORMAT).
// A text left in the request's own field is read within the field, without
// a trailing part of a UTF-8 sequence.
std::string ToolText(HWND tooltip, const Tool& tool, HWND control) {
  if (!tool.callback) return tool.text;
  if (!IsWindow(tool.owner)) return std::string();
  UINT flags = tool.flags & ~TTF_QOR_CHILDREN;
  if (control) flags |= TTF_IDISHWND;
  UINT_PTR id = control ? reinterpret_cast<UINT_PTR>(control) : tool.id;
  LRESULT format = SendMessageA(tool.owner, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(tooltip), NF_QUERY);
  if (!IsWindow(tooltip) || !IsWindow(tool.owner)) return std::string();
  if (format == NFR_UNICODE) {
    NMTTDISPINFOW request = {};
    request.lpszText = request.szText;
    request.uFlags = flags;
    request.hdr.hwndFrom = tooltip;
    request.hdr.idFrom = id;
    request.hdr.code = TTN_NEEDTEXTW;
    SendMessageA(tool.owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    if (!request.lpszText || request.lpszText == reinterpret_cast<wchar_t*>(LPSTR_TEXTCALLBACKA)) return std::string();
    if (request.lpszText == request.szText)
      return Utf8OfWideText(request.szText, wcsnlen(request.szText, std::size(request.szText)));
    return Utf8OfWideText(request.lpszText, wcslen(request.lpszText));
  }
  NMTTDISPINFOA request = {};
  request.lpszText = request.szText;
  request.uFlags = flags;
  request.hdr.hwndFrom = tooltip;
  request.hdr.idFrom = id;
  request.hdr.code = TTN_NEEDTEXTA;
  SendMessageA(tool.owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
  if (!request.lpszText || request.lpszText == LPSTR_TEXTCALLBACKA) return std::string();
  if (request.lpszText == request.szText)
    return CutUtf8(std::string(request.szText, strnlen(request.szText, sizeof request.szText)), sizeof request.szText);
  return request.lpszText;
}

// Shows the text of `tool` (`control` for a window tool); FALSE when none.
LRESULT ShowToolText(HWND hwnd, ToolTipState* st, const Tool& tool, HWND control, WPARAM out) {
  Tool copy = tool;   // the owner may change the tools while it answers
  std::string text = ToolText(hwnd, copy, control);
  if (!Alive(hwnd, st)) return FALSE;
  if (text.empty()) return FALSE;
  st->shown = text;
  NotifyCode(hwnd, TTN_SHOW);
  if (out) *reinterpret_cast<std::string*>(out) = text;
  return TRUE;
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
      for (const Tool& tool : st->tools)
        if (Covers(tool, control)) return ShowToolText(hwnd, st, tool, control, wParam);
      return FALSE;
    }
    case QOR_TTM_HOVERTOOL: {
      // A tool named by owner and id (a toolbar button).
      const TOOLINFOA* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      st->shown.clear();
      if (!st->active || !info) return FALSE;
      for (const Tool& tool : st->tools)
        if (!(tool.flags & TTF_IDISHWND) && SameTool(tool, info)) return ShowToolText(hwnd, st, tool, NULL, wParam);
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

BOOL QorSetToolTipText(NMHDR* request, const char* text) {
  if (!request) return FALSE;
  std::string utf8 = text ? text : "";
  if (request->code == TTN_NEEDTEXTA) {
    NMTTDISPINFOA* a = reinterpret_cast<NMTTDISPINFOA*>(request);
    std::string cut = CutUtf8(utf8, sizeof a->szText - 1);
    std::memcpy(a->szText, cut.c_str(), cut.size() + 1);
    a->lpszText = a->szText;
    return TRUE;
  }
  if (request->code == TTN_NEEDTEXTW) {
    NMTTDISPINFOW* w = reinterpret_cast<NMTTDISPINFOW*>(request);
    // Whole characters only; an invalid byte becomes U+FFFD.
    const size_t room = std::size(w->szText) - 1;
    size_t n = 0;
    for (size_t at = 0; at < utf8.size() && n < room;) {
      uint32_t cp = 0;
      size_t used = QorUtf8Decode(utf8.data() + at, utf8.size() - at, &cp);
      w->szText[n++] = static_cast<wchar_t>(cp);
      at += used ? used : 1;
    }
    w->szText[n] = L'\0';
    w->lpszText = w->szText;
    return TRUE;
  }
  return FALSE;
}
