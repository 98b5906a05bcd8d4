// What the plug-ins' preview windows share: the pictures of their "edit"
// and "print" buttons, the fitting of a page's one control to the page, and
// the placing of the pages onto the window's frame.
#pragma once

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
// page that has a window is moved onto the frame, Z order kept. Nothing
// while the tab control or the frame has no window.
void LayoutPreviewPages(CDlgBase& window, CWnd& tabs, CWnd* frame, std::initializer_list<CWnd*> pages);
