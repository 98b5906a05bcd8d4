#include "PreviewParts.h"

#include "DlgBase.h"
#include "ResizeCtrl.h"

#include <RegSettings.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace preview_parts {

constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kInk = 0x00202020;
constexpr uint32_t kPaper = 0x00FFFFFF;
constexpr uint32_t kBlue = 0x003050C0;
constexpr uint32_t kGrey = 0x00C0C0C0;

class Picture {
 public:
  Picture(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, kGreen) {}
  void Fill(int x1, int y1, int x2, int y2, uint32_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[size_t(y) * m_width + x] = colour;
  }
  void Frame(int x1, int y1, int x2, int y2, uint32_t colour) {
    Fill(x1, y1, x2, y1, colour);
    Fill(x1, y2, x2, y2, colour);
    Fill(x1, y1, x1, y2, colour);
    Fill(x2, y1, x2, y2, colour);
  }
  HBITMAP Make() const { return ::CreateBitmap(m_width, m_height, 1, 32, m_pixels.data()); }

 private:
  int m_width, m_height;
  std::vector<uint32_t> m_pixels;
};

}  // namespace preview_parts

HBITMAP MakePreviewDocumentBitmap() {
  using namespace preview_parts;
  Picture p(16, 16);
  p.Fill(3, 1, 12, 14, kPaper);
  p.Frame(3, 1, 12, 14, kInk);
  p.Fill(10, 1, 12, 3, kGreen);
  p.Fill(10, 1, 10, 3, kInk);
  p.Fill(10, 3, 12, 3, kInk);
  for (int y = 5; y <= 11; y += 2) p.Fill(5, y, 10, y, kBlue);
  return p.Make();
}

HBITMAP MakePreviewPrinterBitmap() {
  using namespace preview_parts;
  Picture p(16, 14);
  p.Fill(4, 0, 11, 5, kPaper);
  p.Frame(4, 0, 11, 5, kInk);
  p.Fill(1, 5, 14, 10, kGrey);
  p.Frame(1, 5, 14, 10, kInk);
  p.Fill(12, 7, 12, 7, kBlue);
  p.Fill(4, 9, 11, 13, kPaper);
  p.Frame(4, 9, 11, 13, kInk);
  return p.Make();
}

bool PreviewResized(CSize& laidOut, UINT type, int cx, int cy) {
  const bool resized = laidOut.cx > 0 && (laidOut.cx != cx || laidOut.cy != cy);
  if (type != SIZE_MINIMIZED && cx > 0 && cy > 0) laidOut = CSize(cx, cy);
  return resized;
}

bool FitPreviewControl(CDlgBase& page, CWnd& control, int left, int top, int right, int bottom, RECT* rect) {
  if (!control.GetSafeHwnd()) return false;
  CResizeCtrl& resize = page.GetResizer();
  if (resize.GetCount() == 0) resize.Add(control.GetSafeHwnd(), 0, 0, 100, 100, left, top, right, bottom);
  CRect client;
  page.GetClientRect(&client);
  resize.Resize(&client);
  RECT placed{};
  GetWindowRectInParent(page.GetSafeHwnd(), control.GetSafeHwnd(), &placed);
  if (rect) *rect = placed;
  return true;
}

namespace {

// Where the "edit" and "print" buttons stand beside the tabs of a wide
// window (dialog units of the window's template: left, top, right, bottom).
const RECT kEditPlace{257, 3, 332, 14};
const RECT kPrintPlace{338, 3, 413, 14};
// The room between the buttons, and around the row they take of their own.
constexpr int kButtonGap = 4;

// The buttons stand where they fit whole inside the window and clear of the
// row of tabs: at their places beside the tabs; else at the right end of the
// tabs' row; else, in a window too narrow for both beside its tabs, in a row
// of their own below the tabs, at the window's right edge. The top of the
// pages' area: below that row, or the frame's own top.
int PlacePreviewButtons(CDlgBase& window, CWnd& tabs, CWnd* edit, CWnd* print, int frameTop) {
  if (!edit || !print || !edit->GetSafeHwnd() || !print->GetSafeHwnd()) return frameTop;
  CRect client;
  window.GetClientRect(&client);
  RECT editAt = kEditPlace, printAt = kPrintPlace;
  window.MapDialogRect(&editAt);
  window.MapDialogRect(&printAt);
  const int width = editAt.right - editAt.left, height = editAt.bottom - editAt.top;
  // The right end and the bottom of the row of tabs, in the window.
  RECT strip{}, last{};
  GetWindowRectInParent(window.GetSafeHwnd(), tabs.GetSafeHwnd(), &strip);
  const int count = static_cast<int>(tabs.SendMessage(TCM_GETITEMCOUNT));
  if (count > 0) tabs.SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
  const int rowRight = strip.left + last.right, rowBottom = strip.top + last.bottom;
  const int right = client.right - kButtonGap;
  int top = frameTop;
  if (editAt.left < rowRight + kButtonGap || printAt.right > right) {
    const int x = right - 2 * width - kButtonGap;
    const bool beside = x >= rowRight + kButtonGap;
    const int y = beside ? editAt.top : rowBottom + kButtonGap;
    editAt = {x, y, x + width, y + height};
    printAt = {x + width + kButtonGap, y, right, y + height};
    if (!beside) top = std::max(frameTop, y + height + kButtonGap);
  }
  // Their place in the Z order stays the template's: below the tab control,
  // which they paint over.
  edit->SetWindowPos(NULL, editAt.left, editAt.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  print->SetWindowPos(NULL, printAt.left, printAt.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return top;
}

}  // namespace

void LayoutPreviewPages(CDlgBase& window, CWnd& tabs, CWnd* frame, std::initializer_list<CWnd*> pages, CWnd* edit,
                        CWnd* print) {
  if (!tabs.GetSafeHwnd() || !frame || !frame->GetSafeHwnd()) return;
  CResizeCtrl& resize = window.GetResizer();
  constexpr int kFrameTop = 23;
  if (resize.GetCount() == 0) {
    resize.Add(tabs.GetSafeHwnd(), 0, 0, 100, 100, 2, 2, -2, -2);
    resize.Add(frame->GetSafeHwnd(), 0, 0, 100, 100, 4, kFrameTop, -4, -4);
  }
  CRect client;
  window.GetClientRect(&client);
  resize.Update(frame->GetSafeHwnd(), 0, 0, 100, 100, 4, kFrameTop, -4, -4);
  resize.Resize(&client);
  const int top = PlacePreviewButtons(window, tabs, edit, print, kFrameTop);
  if (top != kFrameTop) {
    resize.Update(frame->GetSafeHwnd(), 0, 0, 100, 100, 4, top, -4, -4);
    resize.Resize(&client);
  }
  RECT area{};
  if (!GetWindowRectInParent(window.GetSafeHwnd(), frame->GetSafeHwnd(), &area)) return;
  for (CWnd* page : pages)
    if (page && page->GetSafeHwnd())
      page->SetWindowPos(NULL, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

CPreviewButtonPictures::~CPreviewButtonPictures() {
  if (m_hEdit) ::DeleteObject(m_hEdit);
  if (m_hPrint) ::DeleteObject(m_hPrint);
}

void CPreviewButtonPictures::Attach(CWnd& edit, CWnd& print) {
  if (!m_hEdit) m_hEdit = MakePreviewDocumentBitmap();
  if (!m_hPrint) m_hPrint = MakePreviewPrinterBitmap();
  edit.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hEdit));
  print.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hPrint));
}

void ShowPreviewPage(int tab, std::initializer_list<CDlgBase*> pages) {
  int i = 0;
  for (CDlgBase* page : pages) {
    const bool shown = i++ == tab;
    if (!page->GetSafeHwnd()) continue;
    page->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    page->UpdateData(shown ? FALSE : TRUE);
  }
}

void ColourPreviewDocument(CRichTextCtrl& text) {
  int background = 0xFFFFFF;
  CRegSettings::GetGlobal().GetInt("", "rgb3", &background, 0xFFFFFF);
  text.SetBackColor(static_cast<COLORREF>(background));
}

void ShowPreviewButtons(bool shown, CWnd& edit, CWnd& print) {
  const int show = shown ? SW_SHOW : SW_HIDE;
  if (edit.GetSafeHwnd()) edit.ShowWindow(show);
  if (print.GetSafeHwnd()) print.ShowWindow(show);
}
