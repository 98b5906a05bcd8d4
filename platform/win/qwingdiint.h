// Internal to the GDI files of qorwin: the one table of GDI objects (DCs,
// fonts, pens, brushes, bitmaps, icons, cursors, menus, image lists).
#pragma once

#include "qwingdi.h"
#include "qwinrender.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum QorGdiKind {
  QOR_GDI_DC = 1,
  QOR_GDI_FONT,
  QOR_GDI_PEN,
  QOR_GDI_BRUSH,
  QOR_GDI_BITMAP,
  QOR_GDI_ICON,     // icons and cursors
  QOR_GDI_MENU,
  QOR_GDI_IMAGELIST,
  QOR_GDI_REGION,   // rectangles only
};

struct QorGdiObject {
  explicit QorGdiObject(int k) : kind(k) {}
  virtual ~QorGdiObject() = default;
  const int kind;
  bool stock = false;   // shared; deleting it succeeds and keeps it
};

struct QorFontObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_FONT;
  QorFontObject() : QorGdiObject(Kind) {}
  LOGFONTA lf{};
};

struct QorPenObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_PEN;
  QorPenObject() : QorGdiObject(Kind) {}
  LOGPEN lp{};
};

struct QorBrushObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_BRUSH;
  QorBrushObject() : QorGdiObject(Kind) {}
  LOGBRUSH lb{};
};

struct QorBitmapObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_BITMAP;
  QorBitmapObject() : QorGdiObject(Kind) {}
  int width = 0, height = 0, bitsPerPixel = 32;
  const BYTE* pixels = nullptr;    // resource pixels (not owned) or ownPixels
  std::vector<BYTE> ownPixels;
};

struct QorRegionObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_REGION;
  QorRegionObject() : QorGdiObject(Kind) {}
  RECT box{};
};

struct QorIconObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_ICON;
  QorIconObject() : QorGdiObject(Kind) {}
  int width = 32, height = 32;
  bool cursor = false;
  int stockIcon = 0;   // the system's icon it is (IDI_ERROR, ...), 0 none
};

// Paints a system icon (IDI_HAND/IDI_ERROR, IDI_QUESTION, IDI_EXCLAMATION/
// IDI_WARNING, IDI_ASTERISK/IDI_INFORMATION) into `rect` through the GDI:
// a red disc with a cross, a blue disc with "?" or "i", a yellow triangle
// with "!". Other ids paint nothing; false then.
bool QorPaintStockIcon(HDC dc, const RECT& rect, int stockIcon);

// The bitmap sizes the GDI takes: both sides 1..kQorMaxBitmapSide, 1..32
// bits per pixel and at most kQorMaxBitmapBytes of pixels, all computed in
// 64 bits, so that no image header or argument overflows a row or image
// size. A bitmap outside them is refused (ERROR_INVALID_PARAMETER).
constexpr int kQorMaxBitmapSide = 65535;
constexpr int64_t kQorMaxBitmapBytes = int64_t{1} << 29;
// Bytes per row, rounded up to whole WORDs as GetObject's bmWidthBytes.
int64_t QorBitmapRowBytes(int width, int bitsPerPixel);
bool QorBitmapSizeOk(int width, int height, int bitsPerPixel);

struct DCState {
  HGDIOBJ font = NULL;
  HGDIOBJ pen = NULL;
  HGDIOBJ brush = NULL;
  HGDIOBJ bitmap = NULL;   // memory DCs only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  POINT pos{0, 0};
};

typedef struct _cairo_surface cairo_surface_t;

// Where the renderer writes a solid rectangle straight into the pixels of
// the image surface it paints into (qorraster::PixelTargetOf): the pixels,
// their size, the offset from the context's coordinates to theirs and the
// context's clip in pixels. `surface` is null where cairo has to fill.
struct QorPixelTarget {
  cairo_surface_t* surface = nullptr;
  uint32_t* data = nullptr;
  int stride = 0;   // in pixels
  int width = 0, height = 0;
  long dx = 0, dy = 0;
  long clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

struct DCObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_DC;
  DCObject() : QorGdiObject(Kind) {}
  enum Type { SCREEN, CLIENT, WHOLE, PAINT, MEMORY } type = SCREEN;
  HWND window = NULL;
  DCState state;
  std::vector<DCState> saved;
  std::vector<QorDrawRecord> records;
  // Rasterising: a DC of a window that the renderer paints draws into `cr`
  // as well as recording; `origin` is where the DC's (0, 0) lies in cr's
  // space and `clip` (DC coordinates) bounds what it may touch.
  cairo_t* cr = nullptr;
  POINT origin{0, 0};
  RECT clip{0, 0, 0, 0};
  // cr's pixels as the renderer found them when the paint began: cr keeps
  // that state between drawing calls (each call restores what it changes).
  QorPixelTarget pixels;
};

// Adds an object; returns its handle (never reused).
HANDLE QorGdiAdd(std::unique_ptr<QorGdiObject> object);
// The live object of that handle and kind; nullptr (ERROR_INVALID_HANDLE)
// otherwise. The table and the caller share the object: it stays valid in
// the caller's hands after the table's lock is left, even when another
// call deletes its handle meanwhile.
std::shared_ptr<QorGdiObject> QorGdiGet(HANDLE handle, int kind);
template <class T>
std::shared_ptr<T> QorGdiGetAs(HANDLE handle) {
  return std::static_pointer_cast<T>(QorGdiGet(handle, T::Kind));
}
// Removes the object (not a stock one) from the table, which lets go of it;
// false when not live.
bool QorGdiRemove(HANDLE handle);

// Appends a record to a DC (and its window). FALSE for a dead DC.
BOOL QorGdiRecord(HDC dc, const char* op, const std::string& args, COLORREF color);
// "#rrggbb" of a colour.
std::string QorColorText(COLORREF color);

// ------------------------------------------------------------ rasterising
// What a DC with a surface (DCObject::cr) draws, in the DC's coordinates
// and with its current pen, brush, font and colours (qwinraster.cpp).
namespace qorraster {
enum class Anchor { Left, Centre, Right };
void FillRect(DCObject& d, const RECT& r, COLORREF color);
void FrameRect(DCObject& d, const RECT& r, COLORREF color);
// One line of text with its top-left at (x, y) in a box of the fixed
// metrics; `anchor` keeps the narrower real text at that side of the box.
void Text(DCObject& d, int x, int y, const std::string& text, Anchor anchor, const RECT* clip);
void Line(DCObject& d, POINT from, POINT to);
enum class Shape { Rectangle, RoundRect, Ellipse };
void DrawShape(DCObject& d, Shape shape, const RECT& r, int rx, int ry);
void Poly(DCObject& d, const POINT* points, int count, bool closed);
void Edge(DCObject& d, const RECT& r, UINT edge, UINT flags);
void FrameControl(DCObject& d, const RECT& r, UINT type, UINT state);
void FocusRect(DCObject& d, const RECT& r);
// Pixels of a bitmap (24 or 32 bits, rows top first) from (sx, sy) into
// the rectangle at (x, y) of width x height; `key` (CLR_NONE: none) is left
// out as transparent; `tint` (CLR_NONE: none) replaces the colour of every
// other pixel (a disabled picture in one grey).
void Image(DCObject& d, int x, int y, int width, int height, const QorBitmapObject& bitmap, int sx, int sy, int sw,
           int sh, COLORREF key, COLORREF tint = CLR_NONE);
// Whether solid rectangles can go straight into the pixels of cr's target
// in cr's present state (an image surface, whole pixels, a clip of one
// rectangle of whole pixels), and where: false where cairo has to fill.
bool PixelTargetOf(cairo_t* cr, QorPixelTarget* target);
// Drawing of a caller's own with cairo (QorDCDrawCairo) begins or ends: the
// contexts are not in the state their pixel targets were taken in.
void CustomDrawing(bool begin);
// The font of the DC (the stock font when none is selected).
LOGFONTA DcFont(const DCObject& d);
// The advance of a line of text in the real face the renderer draws it
// with, before any narrowing to the fixed-metrics box.
double NaturalWidth(const LOGFONTA& lf, const std::string& text);
}  // namespace qorraster

// NaturalWidth in the font of a DC (0 for a dead DC): where the renderer
// puts the characters of a line that is not narrowed, for controls that
// place a caret or a selection on the text they paint.
double QorTextNaturalWidth(HDC dc, const std::string& text);
// A text as DrawText shows it: each "&" marks the letter after it (the
// mnemonic) and goes, "&&" is one "&", a last lone "&" goes. `mnemonicAt`
// (optional) receives where the first marked letter sits in the result
// (npos: none). Menus and the popups draw and match their items by it.
std::string QorStripPrefixes(const std::string& text, size_t* mnemonicAt = nullptr);
// Whether the DC draws into a surface (the renderer is painting its window).
bool QorDcRenders(HDC dc);

// The renderer's target for a new DC of `window` (qwinrender.cpp): sets
// d.cr, d.origin and d.clip when the window is being painted into a
// surface; `whole` for a DC of the whole window, else of its client area.
void QorRenderAttach(DCObject& d, HWND window, bool whole);

// Draws a bitmap with pixels into the rectangle (x, y, width, height) of
// the DC, scaled to it, `key` (CLR_NONE: none) left out; records
// "DrawBitmap". FALSE for a dead DC or bitmap.
BOOL QorDrawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, COLORREF key);
// Draws the part (sx, sy, width, height) of a bitmap unscaled at (x, y) of
// the DC, `key` left out, the other pixels in `tint` unless it is CLR_NONE;
// records "DrawBitmap". FALSE for a dead DC or bitmap.
BOOL QorDrawBitmapPart(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sx, int sy, COLORREF key,
                       COLORREF tint = CLR_NONE);
