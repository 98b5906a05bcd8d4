// The "tooltips_class32" class: a list of tools, each a control (TTF_IDISHWND,
// uId its handle) with a text of its own or LPSTR_TEXTCALLBACK, in which case
// the tool's owner (TOOLINFO::hwnd) is asked with TTN_NEEDTEXT when the tool
// is hovered: the tooltip window is the sender (its id 0), hdr.idFrom the
// control's handle, uFlags the tool's flags. A TTF_QOR_CHILDREN tool stands
// for every descendant control of its owner. The text shown is kept for the
// UI driver (QorHoverControl, QorGetToolTipText). With a person present the
// tooltip window itself shows the text near the pointer: mouse input of the
// tools (their windows subclassed for TTF_SUBCLASS, else TTM_RELAYEVENT)
// starts the hover delay when the pointer comes to rest on a tool; leaving
// the tool, a click or the pop-up delay hides it.
#include "qwinctl_impl.h"
#include "qwindisplay.h"
#include "qwinpopup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <map>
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
  RECT rect{};   // a tool that is no window: its area in the owner's client
};

const UINT_PTR kShowTimer = 1, kPopTimer = 2;
const UINT kShowDelay = 500, kPopDelay = 5000;

struct ToolTipState {
  std::vector<Tool> tools;
  bool active = true;
  std::string shown;
  // The person's pointer: the tool it rests on (-1: none) and the window
  // under it; `clicked` keeps the tip away until the pointer leaves.
  int hot = -1;
  HWND hotWindow = NULL;
  POINT at{};
  bool clicked = false;
  bool visible = false;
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

// ---- the tip a person sees

// Windows whose mouse input goes to tooltips (TTF_SUBCLASS tools): the
// procedure they had and the tooltips that listen.
struct TipListeners {
  WNDPROC old = nullptr;
  std::vector<HWND> tips;
};
std::map<HWND, TipListeners>& Subclassed() {
  static std::map<HWND, TipListeners>* map = new std::map<HWND, TipListeners>();
  return *map;
}

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Subclassed().find(hwnd);
  if (it == Subclassed().end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
  WNDPROC old = it->second.old;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE) {
    MSG relayed{hwnd, msg, wParam, lParam, 0, {}};
    const std::vector<HWND> tips = it->second.tips;   // a copy: a tip may go while it handles this
    for (HWND tip : tips)
      if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    Subclassed().erase(hwnd);
  }
  return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

void Subclass(HWND window, HWND tip) {
  if (!IsWindow(window)) return;
  auto it = Subclassed().find(window);
  if (it == Subclassed().end()) {
    TipListeners sub;
    sub.old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    it = Subclassed().emplace(window, sub).first;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
  }
  if (std::find(it->second.tips.begin(), it->second.tips.end(), tip) == it->second.tips.end())
    it->second.tips.push_back(tip);
}

void HideTip(HWND hwnd, ToolTipState* st) {
  KillTimer(hwnd, kShowTimer);
  KillTimer(hwnd, kPopTimer);
  if (!st->visible) return;
  st->visible = false;
  ShowWindow(hwnd, SW_HIDE);
  NotifyCode(hwnd, TTN_POP);
}

// The tool under the pointer of a mouse message, -1 for none.
int ToolAt(const ToolTipState* st, const MSG& msg) {
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  for (size_t i = 0; i < st->tools.size(); ++i) {
    const Tool& tool = st->tools[i];
    if ((tool.flags & TTF_IDISHWND) ? Covers(tool, msg.hwnd) : tool.owner == msg.hwnd && PtInRect(&tool.rect, p))
      return static_cast<int>(i);
  }
  return -1;
}

void Relay(HWND hwnd, ToolTipState* st, const MSG& msg) {
  if (msg.message == WM_MOUSEMOVE) {
    int tool = st->active ? ToolAt(st, msg) : -1;
    st->at = qorpopup::ScreenPointOf(msg);
    if (tool == st->hot && msg.hwnd == st->hotWindow) return;
    HideTip(hwnd, st);
    st->hot = tool;
    st->hotWindow = msg.hwnd;
    st->clicked = false;
    if (tool >= 0) SetTimer(hwnd, kShowTimer, kShowDelay, NULL);
  } else if (msg.message == WM_MOUSELEAVE) {
    HideTip(hwnd, st);
    st->hot = -1;
    st->hotWindow = NULL;
  } else if (msg.message != WM_MOUSEHOVER) {   // a button or the wheel
    HideTip(hwnd, st);
    st->clicked = true;
  }
}

void ShowTip(HWND hwnd, ToolTipState* st) {
  KillTimer(hwnd, kShowTimer);
  if (st->clicked || !InRange(st->hot, st->tools.size()) || !IsWindow(st->hotWindow)) return;
  const Tool& tool = st->tools[static_cast<size_t>(st->hot)];
  if (!ShowToolText(hwnd, st, tool, (tool.flags & TTF_IDISHWND) ? st->hotWindow : NULL, 0) || !Alive(hwnd, st)) return;
  RECT text{0, 0, 400, 0};
  HDC dc = GetDC(NULL);
  HGDIOBJ old = SelectObject(dc, qorpopup::Font());
  DrawTextA(dc, st->shown.c_str(), static_cast<int>(st->shown.size()), &text, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
  SelectObject(dc, old);
  ReleaseDC(NULL, dc);
  RECT place{st->at.x, st->at.y + 20, st->at.x + text.right + 10, st->at.y + 20 + text.bottom + 6};
  st->visible = true;
  qorpopup::ShowAt(hwnd, qorpopup::KeepOnScreen(place));
  SetTimer(hwnd, kPopTimer, kPopDelay, NULL);
}

void PaintTip(HWND hwnd, ToolTipState* st) {
  qorpopup::Paint p(hwnd, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(p.dc, &p.client, GetSysColorBrush(COLOR_INFOTEXT));
  SetTextColor(p.dc, GetSysColor(COLOR_INFOTEXT));
  RECT text{p.client.left + 5, p.client.top + 3, p.client.right - 5, p.client.bottom - 3};
  DrawTextA(p.dc, st->shown.c_str(), static_cast<int>(st->shown.size()), &text, DT_NOPREFIX | DT_WORDBREAK);
}

LRESULT Handle(HWND hwnd, ToolTipState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      ToolTips().push_back(hwnd);
      return 0;
    case WM_NCDESTROY:
      std::erase(ToolTips(), hwnd);
      for (auto& [window, sub] : Subclassed()) std::erase(sub.tips, hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case TTM_RELAYEVENT:
      if (lParam && QorPersonPresent()) Relay(hwnd, st, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == kShowTimer) ShowTip(hwnd, st);
      else if (wParam == kPopTimer) HideTip(hwnd, st);
      return 0;
    case WM_PAINT:
      PaintTip(hwnd, st);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case TTM_ADDTOOLA: {
      const TOOLINFOA* info = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!info) return FALSE;
      Tool tool;
      tool.flags = info->uFlags;
      tool.owner = info->hwnd;
      tool.id = info->uId;
      tool.callback = info->lpszText == LPSTR_TEXTCALLBACKA;
      if (!tool.callback && info->lpszText) tool.text = info->lpszText;
      tool.rect = info->rect;
      if ((tool.flags & TTF_SUBCLASS) && QorPersonPresent())
        Subclass((tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.owner, hwnd);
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
      if (!st->active) {
        HideTip(hwnd, st);
        st->shown.clear();
      }
      return 0;
    case TTM_POP:
      HideTip(hwnd, st);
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
