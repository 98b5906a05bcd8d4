// What the plug-ins' preview windows share: the pictures of their "edit"
// and "print" buttons, the fitting of a page's one control to the page, the
// placing of the pages onto the window's frame, the test for a new size
// after which the sketches are drawn anew, and the showing of the page of a
// tab.
#pragma once

#include <afxrich.h>
#include <afxwin.h>

#include <initializer_list>

class CDlgBase;

// A sheet with a folded corner and lines of text, 16 by 16, and a printer
// with its paper, 16 by 14; 32-bit pixels on pure green (the background the
// button leaves out). The caller owns the bitmap.
HBITMAP MakePreviewDocumentBitmap();
HBITMAP MakePreviewPrinterBitmap();

// The page's control follows the page: registered with the page's resizer
// the first time (anchored at all four sides, with the offsets given), then
// placed, and its rectangle in the page's client coordinates returned.
// False, with nothing done, while the control has no window.
bool FitPreviewControl(CDlgBase& page, CWnd& control, int left, int top, int right, int bottom, RECT* rect);

// The window's tab control and frame follow the window (registered the
// first time with the offsets 2, 2, -2, -2 and 4, 23, -4, -4), and every
// page that has a window is moved onto the frame, Z order kept. The "edit"
// and "print" buttons (where given) stand beside the tabs where the window
// leaves them room, else in a row of their own below the tabs, above the
// frame; either way whole inside the window. Nothing while the tab control
// or the frame has no window.
void LayoutPreviewPages(CDlgBase& window, CWnd& tabs, CWnd* frame, std::initializer_list<CWnd*> pages,
                        CWnd* edit = nullptr, CWnd* print = nullptr);

// A preview window's WM_SIZE: true where the window had been laid out at
// another client size before (its sketches are to be drawn anew for the new
// one); a WM_SIZE of the same size (the frame placing the buttons again),
// the first one and a minimised window give false. `laidOut` keeps the size
// the pages were last laid out for (0 x 0 before the first layout).
bool PreviewResized(CSize& laidOut, UINT type, int cx, int cy);

// The pictures of a preview window's "edit" and "print" buttons, made when
// they are put on the buttons and deleted with their holder.
class CPreviewButtonPictures {
 public:
  CPreviewButtonPictures() = default;
  ~CPreviewButtonPictures();
  CPreviewButtonPictures(const CPreviewButtonPictures&) = delete;
  CPreviewButtonPictures& operator=(const CPreviewButtonPictures&) = delete;

  // Makes the two pictures (the first time) and sets them on the buttons.
  void Attach(CWnd& edit, CWnd& print);

 private:
  HBITMAP m_hEdit = NULL;
  HBITMAP m_hPrint = NULL;
};

// A sketch control (2D or 3D) told its new rectangle in its page's client
// pixels.
template <class Sketch> void PlacePreviewSketch(Sketch& sketch, const RECT& rect) {
  sketch.Reposition(static_cast<short>(rect.left), static_cast<short>(rect.top),
                    static_cast<short>(rect.right - rect.left), static_cast<short>(rect.bottom - rect.top));
}

// The page of `tab` (its place in `pages`) is shown and loads its values;
// every other page with a window is hidden and stores its values. Pages
// without a window are left out.
void ShowPreviewPage(int tab, std::initializer_list<CDlgBase*> pages);

// The output page's background in the colour of the global setting "rgb3"
// (white without it).
void ColourPreviewDocument(CRichTextCtrl& text);

// The "edit" and "print" buttons shown or hidden, those that have a window.
void ShowPreviewButtons(bool shown, CWnd& edit, CWnd& print);
