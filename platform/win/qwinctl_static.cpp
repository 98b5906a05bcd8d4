// The "Static" class: text, frames and pictures. An SS_ICON / SS_BITMAP
// static created with a resource name (MAKEINTRESOURCE(n) or a string) loads
// that picture from the creating module; STM_SETIMAGE / STM_SETICON replace
// it. With SS_NOTIFY a click sends STN_CLICKED and a double click
// STN_DBLCLK.
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"

using namespace qorctl;

namespace {

struct StaticState {
  HANDLE image = NULL;   // the picture of an SS_ICON / SS_BITMAP static
  UINT imageType = IMAGE_BITMAP;
};

DWORD StaticKind(HWND hwnd) { return Style(hwnd) & SS_TYPEMASK; }

LRESULT Create(HWND hwnd, StaticState* state, LPARAM lParam) {
  CREATESTRUCTA cs = *reinterpret_cast<CREATESTRUCTA*>(lParam);
  DWORD kind = static_cast<DWORD>(cs.style) & SS_TYPEMASK;
  if ((kind == SS_ICON || kind == SS_BITMAP) && cs.lpszName && (IS_INTRESOURCE(cs.lpszName) || *cs.lpszName)) {
    if (kind == SS_ICON) {
      state->image = LoadIconA(cs.hInstance, cs.lpszName);
      state->imageType = IMAGE_ICON;
    } else {
      state->image = LoadBitmapA(cs.hInstance, cs.lpszName);
      state->imageType = IMAGE_BITMAP;
    }
    // The resource name is not text.
    if (IS_INTRESOURCE(cs.lpszName)) cs.lpszName = "";
  }
  return DefWindowProcA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
}

LRESULT SetImage(HWND hwnd, StaticState* state, UINT type, HANDLE image) {
  HANDLE previous = state->imageType == type ? state->image : NULL;
  state->image = image;
  state->imageType = type;
  InvalidateRect(hwnd, NULL, TRUE);
  return reinterpret_cast<LRESULT>(previous);
}

LRESULT Handle(HWND hwnd, StaticState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      return PaintStatic(hwnd, state->image);
    case WM_NCCREATE:
      return Create(hwnd, state, lParam);
    case STM_SETIMAGE:
      if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON && wParam != IMAGE_CURSOR &&
          wParam != IMAGE_ENHMETAFILE)
        return 0;
      return SetImage(hwnd, state, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
      return state->imageType == wParam ? reinterpret_cast<LRESULT>(state->image) : 0;
    case STM_SETICON:
      return SetImage(hwnd, state, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
      return state->imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(state->image) : 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return (Style(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONUP:
      if (Style(hwnd) & SS_NOTIFY) NotifyCommand(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(hwnd) & SS_NOTIFY) NotifyCommand(hwnd, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (Style(hwnd) & SS_NOTIFY) NotifyCommand(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_SETTEXT: {
      if (StaticKind(hwnd) == SS_ICON || StaticKind(hwnd) == SS_BITMAP) return TRUE;
      LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, NULL, TRUE);
      return result;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_staticClassAtom = RegisterControlClass(WC_STATICA, Proc<StaticState, Handle>);

}  // namespace
