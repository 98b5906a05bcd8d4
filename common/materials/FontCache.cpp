#include "FontCache.h"

CFontCache::CFontCache() : m_fonts(10) {}

CFontCache::~CFontCache() { RemoveAll(); }

void CFontCache::RemoveAll() {
  for (POSITION pos = m_fonts.GetStartPosition(); pos;) {
    CString key;
    void* font = NULL;
    m_fonts.GetNextAssoc(pos, key, font);
    delete static_cast<CFont*>(font);   // CFont's destructor deletes the GDI font
  }
  m_fonts.RemoveAll();
}

CFont* CFontCache::GetFont(LPCTSTR face, BOOL italic, BOOL underline, int height, int weight) {
  if (!face) face = "";
  CString key;
  key.Format("%s-%d-%d-%d-%d", face, italic, underline, height, weight);
  void* cached = NULL;
  if (m_fonts.Lookup(key, cached)) return static_cast<CFont*>(cached);
  HFONT handle = ::CreateFontA(height, 0, 0, 0, weight, (DWORD)italic, (DWORD)underline, FALSE,
                               ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
  if (!handle) return NULL;
  CFont* font = new CFont;
  font->Attach(handle);
  m_fonts.SetAt(key, font);
  return font;
}

void CFontCache::SetVariant(CWnd* wnd, Variant variant) {
  HWND hwnd = wnd ? wnd->GetSafeHwnd() : NULL;
  if (!::IsWindow(hwnd)) return;
  HFONT current = (HFONT)::SendMessage(hwnd, WM_GETFONT, 0, 0);
  if (!current) current = (HFONT)::GetStockObject(SYSTEM_FONT);
  LOGFONTA lf = {};
  if (::GetObjectA(current, sizeof lf, &lf) != sizeof lf) return;
  int height = lf.lfHeight, weight = lf.lfWeight;
  BOOL italic = lf.lfItalic != 0;
  switch (variant) {
    case kBold: weight = FW_BOLD; break;
    case kDoubleHeight: height *= 2; break;
    case kItalic: italic = TRUE; break;
    case kNormalWeight: weight = FW_NORMAL; break;
  }
  CFont* font = GetFont(lf.lfFaceName, italic, lf.lfUnderline != 0, height, weight);
  if (font) ::SendMessage(hwnd, WM_SETFONT, (WPARAM)font->GetSafeHandle(), TRUE);
}

void CFontCache::SetBoldFont(CWnd* wnd) { SetVariant(wnd, kBold); }
void CFontCache::SetDoubleHeightFont(CWnd* wnd) { SetVariant(wnd, kDoubleHeight); }
void CFontCache::SetItalicFont(CWnd* wnd) { SetVariant(wnd, kItalic); }
void CFontCache::SetNormalWeightFont(CWnd* wnd) { SetVariant(wnd, kNormalWeight); }

CFontCache& GetFontCache() {
  static CFontCache cache;
  return cache;
}

namespace {
// Tests reset the GDI table between cases; the cache must not outlive its fonts.
QorTestResetRegistrar g_resetFontCache([] { GetFontCache().RemoveAll(); });
}  // namespace
