#include <FontCache.h>

#include "qortest.h"

#include <cstring>

namespace {

const QOR_DLGITEM kItems[] = {
    {10, "Static", "Meldung(en)", 4, 4, 60, 8, SS_LEFT, 0},
    {11, "Static", "Fehler", 4, 14, 60, 8, SS_LEFT, 0},
};
const QOR_DLGTEMPLATE kDialog = {0, "Fonts", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, 0,
                                 "MS Sans Serif", 8, kItems, 2};

INT_PTR NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class FontCacheTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_dialog = CreateDialogIndirectParamA(NULL, &kDialog, NULL, NoDialogProc, 0);
    ASSERT_NE(m_dialog, nullptr);
  }
  CWnd* Item(int id) { return CWnd::FromHandle(GetDlgItem(m_dialog, id)); }
  static LOGFONTA FontOf(CWnd* wnd) {
    LOGFONTA lf = {};
    GetObjectA((HFONT)wnd->SendMessage(WM_GETFONT), sizeof lf, &lf);
    return lf;
  }
  HWND m_dialog = NULL;
  CFontCache m_cache;
};

TEST_F(FontCacheTest, OneFontPerKey) {
  CFont* font = m_cache.GetFont("Symbol", FALSE, FALSE, 18, FW_NORMAL);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(m_cache.GetFont("Symbol", FALSE, FALSE, 18, FW_NORMAL), font);
  EXPECT_NE(m_cache.GetFont("Symbol", FALSE, FALSE, 20, FW_NORMAL), font);
  EXPECT_NE(m_cache.GetFont("Symbol", TRUE, FALSE, 18, FW_NORMAL), font);
  EXPECT_EQ(m_cache.GetCount(), 3);
  LOGFONTA lf = {};
  ASSERT_EQ(GetObjectA(font->GetSafeHandle(), sizeof lf, &lf), (int)sizeof lf);
  EXPECT_STREQ(lf.lfFaceName, "Symbol");
  EXPECT_EQ(lf.lfHeight, 18);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
  // the cache owns its fonts: emptying it deletes them
  HGDIOBJ handle = font->GetSafeHandle();
  m_cache.RemoveAll();
  EXPECT_EQ(GetObjectA(handle, sizeof lf, &lf), 0);
}

TEST_F(FontCacheTest, WindowVariantsOfTheWindowsOwnFont) {
  const LOGFONTA base = FontOf(Item(10));
  m_cache.SetBoldFont(Item(10));
  m_cache.SetBoldFont(Item(11));
  EXPECT_EQ(Item(10)->SendMessage(WM_GETFONT), Item(11)->SendMessage(WM_GETFONT));
  LOGFONTA bold = FontOf(Item(10));
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_EQ(bold.lfHeight, base.lfHeight);
  EXPECT_STREQ(bold.lfFaceName, base.lfFaceName);

  m_cache.SetNormalWeightFont(Item(10));
  EXPECT_EQ(FontOf(Item(10)).lfWeight, FW_NORMAL);
  m_cache.SetItalicFont(Item(10));
  EXPECT_EQ(FontOf(Item(10)).lfItalic, 1);
  m_cache.SetDoubleHeightFont(Item(11));
  EXPECT_EQ(FontOf(Item(11)).lfHeight, 2 * base.lfHeight);
  EXPECT_EQ(FontOf(Item(11)).lfWeight, FW_BOLD);
  EXPECT_EQ(m_cache.GetCount(), 4);
}

TEST_F(FontCacheTest, WindowWithoutFontOrWithoutWindow) {
  HWND bare = CreateWindowExA(0, "Static", "x", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  CWnd* wnd = CWnd::FromHandle(bare);
  m_cache.SetBoldFont(wnd);   // the system font's bold variant
  EXPECT_EQ(FontOf(wnd).lfWeight, FW_BOLD);
  m_cache.SetBoldFont(NULL);
  DestroyWindow(bare);
  m_cache.SetBoldFont(Item(99));   // no such control
  EXPECT_EQ(m_cache.GetCount(), 1);
  EXPECT_EQ(&GetFontCache(), &GetFontCache());
}

}  // namespace
