// A cache of GDI fonts, keyed by face, italic, underline, height and weight,
// with which dialogs show a control in a changed copy of its own font. The
// cache owns its fonts until it is destroyed, so a window that received one
// may keep using it for the life of the cache.
#pragma once

#include <afxwin.h>

class CFontCache {
 public:
  CFontCache();
  virtual ~CFontCache();
  CFontCache(const CFontCache&) = delete;
  CFontCache& operator=(const CFontCache&) = delete;

  // The cached font of these attributes, created on first request; NULL when
  // the font cannot be made.
  CFont* GetFont(LPCTSTR face, BOOL italic, BOOL underline, int height, int weight);

  // Give the window a variant of its current font (the system font when it
  // has none): bold, twice the height, italic, normal weight. Nothing happens
  // for a missing window.
  void SetBoldFont(CWnd* wnd);
  void SetDoubleHeightFont(CWnd* wnd);
  void SetItalicFont(CWnd* wnd);
  void SetNormalWeightFont(CWnd* wnd);

  int GetCount() const { return (int)m_fonts.GetCount(); }
  // Deletes every font.
  void RemoveAll();

 private:
  enum Variant { kBold, kDoubleHeight, kItalic, kNormalWeight };
  void SetVariant(CWnd* wnd, Variant variant);

  CMapStringToPtr m_fonts;   // key -> CFont*
};

// The plug-in's global font cache.
CFontCache& GetFontCache();
