/*
 * Emulates GDI inside the process on one table that maps increasing integer handles to shared
 * objects: fonts, pens, brushes, bitmaps, regions and device contexts. A DC either rasterises,
 * when its `cr` is set, through the qorraster calls, or it appends text draw records both to
 * itself and to a list per window that QorWindowDrawing returns. The selected objects, colours and
 * pen position make up a DC's state, which SaveDC and RestoreDC copy whole. Destroying a window
 * drops its DCs and its records, and the test reset clears every window's records. DrawText's
 * layout is done here: tab expansion, prefix stripping, line splitting, wrapping and ellipsis all
 * come before measuring and drawing.
 */
#include "qwingdi.h"

#include "qwinbase.h"
#include "qwingdiint.h"
#include "qwinwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <cstdlib>

namespace {

// ------------------------------------------------------------ object table

struct ObjectTable {
  // Recursive because code that already holds the lock takes it again: GetStockObject and
  // DefaultBitmap call QorGdiAdd, and OnWindowDestroyed calls QorGdiRemove.
  std::recursive_mutex mutex;
  // Keyed by the handle's integer value. Lookups hand out shared_ptrs, so an object removed from
  // the table lives on while a caller still holds it.
  std::unordered_map<uintptr_t, std::shared_ptr<QorGdiObject>> objects;
  // The ids of live DCs, all of them keys of `objects`. IsSelected and OnWindowDestroyed
  // static_cast every entry to DCObject, so only DC handles may be put here.
  std::unordered_set<uintptr_t> dcs;
  // Handles count up from here and are never reused, and they stay well above 1..COLOR_MENUBAR +
  // 1, the values BrushColor reads as system-colour brushes.
  uintptr_t next = 0x00100000;
  // Kept apart from the DCs, so a window's records outlive ReleaseDC and EndPaint until the window
  // is destroyed, QorClearDrawing runs or the test reset runs.
  std::map<HWND, std::vector<QorDrawRecord>> windowDrawing;
  // Set under the lock the first time a DC is made for a window, so the destroy listener is added
  // only once.
  bool listening = false;
  // Indexed by the GetStockObject index and filled on first request.
  HGDIOBJ stock[DC_PEN + 1] = {};
  // The 1 x 1 monochrome bitmap that every new memory DC starts with, made on first use.
  HGDIOBJ defaultBitmap = NULL;
  // Indexed by COLOR_x and filled by GetSysColorBrush on first request.
  HBRUSH sysBrushes[COLOR_MENUBAR + 1] = {};
};

ObjectTable& T() {
  // Deliberately leaked, so handles still resolve from other modules' static destructors.
  static ObjectTable* table = new ObjectTable;   // outlives the static destructors of other modules
  return *table;
}

// Windows are destroyed by the test reset; their drawing goes with them.
const QorTestResetRegistrar s_gdiTestReset([] {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // Only the per-window records go; the objects and DCs in the table stay.
  t.windowDrawing.clear();
});

// Plain lookup; DcOrFail below adds ERROR_INVALID_HANDLE when the handle is not a DC.
std::shared_ptr<DCObject> Dc(HDC dc) { return QorGdiGetAs<DCObject>(dc); }

void OnWindowDestroyed(HWND window) {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  t.windowDrawing.erase(window);
  // The ids are gathered first and removed afterwards, because QorGdiRemove erases from t.dcs,
  // which must not change while it is being walked.
  std::vector<uintptr_t> dead;
  for (uintptr_t id : t.dcs) {
    auto* dc = static_cast<DCObject*>(t.objects[id].get());
    if (dc->window == window) dead.push_back(id);
  }
  // Only the table's reference is dropped; a caller still holding the DCObject keeps it alive.
  for (uintptr_t id : dead) QorGdiRemove(reinterpret_cast<HANDLE>(id));
}

// ------------------------------------------------------------ system colours

const COLORREF kSysColors[COLOR_MENUBAR + 1] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25 (unused)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

// ------------------------------------------------------------ helpers

HGDIOBJ MakeFont(const LOGFONTA& lf, bool stock = false) {
  auto font = std::make_unique<QorFontObject>();
  font->lf = lf;
  // Terminates the copied face name, so a name that fills all LF_FACESIZE bytes still reads as a C
  // string.
  font->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  // A stock object is never removed: QorGdiRemove refuses it and DeleteObject reports success
  // without removing it.
  font->stock = stock;
  return QorGdiAdd(std::move(font));
}

HGDIOBJ MakeBrush(UINT style, COLORREF color, ULONG_PTR hatch, bool stock = false) {
  auto brush = std::make_unique<QorBrushObject>();
  brush->lb = LOGBRUSH{style, color, hatch};
  brush->stock = stock;
  return QorGdiAdd(std::move(brush));
}

HGDIOBJ MakePen(UINT style, LONG width, COLORREF color, bool stock = false) {
  auto pen = std::make_unique<QorPenObject>();
  // A LOGPEN keeps its width in the x of a POINT; y stays 0.
  pen->lp = LOGPEN{style, POINT{width, 0}, color};
  pen->stock = stock;
  return QorGdiAdd(std::move(pen));
}

HGDIOBJ DefaultBitmap() {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // Made under the table lock, so concurrent first callers share one bitmap. It is stock, which
  // lets SelectObject put it into any number of memory DCs.
  if (!t.defaultBitmap) {
    auto bitmap = std::make_unique<QorBitmapObject>();
    bitmap->width = bitmap->height = 1;
    bitmap->bitsPerPixel = 1;
    bitmap->stock = true;
    t.defaultBitmap = QorGdiAdd(std::move(bitmap));
  }
  return t.defaultBitmap;
}

LOGFONTA StockLogFont(const char* face, BYTE pitch) {
  LOGFONTA lf{};
  // Negative means a character height of 11, which QorFontMetrics turns into a 13-pixel line (11
  // plus 2 of leading).
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = pitch;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
  return lf;
}

LOGFONTA DcLogFont(DCObject* dc) {
  // When the DC's font handle does not resolve to a font, text is measured with the stock face.
  if (auto font = QorGdiGetAs<QorFontObject>(dc->state.font)) return font->lf;
  return StockLogFont("MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
}

COLORREF PenColor(DCObject* dc) {
  // CLR_NONE for a null pen and CLR_INVALID for a handle that is no pen; this is the colour the
  // shape and line records carry.
  if (auto pen = QorGdiGetAs<QorPenObject>(dc->state.pen)) return pen->lp.lopnStyle == PS_NULL ? CLR_NONE : pen->lp.lopnColor;
  return CLR_INVALID;
}

// The colour of a brush or of a system-colour brush value (COLOR_x + 1),
// and its description for the drawing records where `text` is given.
bool BrushColor(HBRUSH brush, COLORREF* color, std::string* text) {
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  // Values 1..COLOR_MENUBAR + 1 are system colours plus one, as in Win32 class brushes:
  // (HBRUSH)(COLOR_WINDOW + 1) = 6 reads kSysColors[5], white.
  if (value >= 1 && value <= COLOR_MENUBAR + 1) {
    *color = kSysColors[value - 1];
    if (text) *text = QorColorText(*color);
    return true;
  }
  auto b = QorGdiGetAs<QorBrushObject>(brush);
  // False for a handle that is neither kind; BrushRect turns this into ERROR_INVALID_HANDLE, and
  // PatBlt keeps its CLR_INVALID.
  if (!b) return false;
  *color = b->lb.lbStyle == BS_NULL ? CLR_NONE : b->lb.lbColor;
  if (!text) return true;
  // Record texts are "null", "#rrggbb hatch N", "pattern" or "#rrggbb".
  if (b->lb.lbStyle == BS_NULL) *text = "null";
  else if (b->lb.lbStyle == BS_HATCHED) *text = QorColorText(b->lb.lbColor) + " hatch " + std::to_string(b->lb.lbHatch);
  else if (b->lb.lbStyle == BS_PATTERN) *text = "pattern";
  else *text = QorColorText(b->lb.lbColor);
  return true;
}

std::string RectText(const RECT& r) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return buffer;
}

std::string PointText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string Quoted(const char* text, size_t size) { return "\"" + std::string(text, size) + "\""; }

LONG SaturatedLong(int64_t value) {
  // Clamps a 64-bit sum to the LONG range instead of wrapping: 3000000000 becomes 2147483647.
  return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::shared_ptr<DCObject> DcOrFail(HDC dc) {
  std::shared_ptr<DCObject> d = Dc(dc);
  // Dc() sets no error of its own, so callers that return FALSE or NULL set ERROR_INVALID_HANDLE
  // here.
  if (!d) SetLastError(ERROR_INVALID_HANDLE);
  return d;
}

HDC MakeDC(DCObject::Type type, HWND window) {
  auto dc = std::make_unique<DCObject>();
  dc->type = type;
  dc->window = window;
  // Every DC starts with SYSTEM_FONT, BLACK_PEN and WHITE_BRUSH; a memory DC also starts with the
  // shared 1 x 1 bitmap.
  dc->state.font = GetStockObject(SYSTEM_FONT);
  dc->state.pen = GetStockObject(BLACK_PEN);
  dc->state.brush = GetStockObject(WHITE_BRUSH);
  if (type == DCObject::MEMORY) dc->state.bitmap = DefaultBitmap();
  // A window DC is attached to the renderer before it is put in the table; WHOLE DCs pass true.
  if (window) QorRenderAttach(*dc, window, type == DCObject::WHOLE);
  HANDLE handle = QorGdiAdd(std::move(dc));
  ObjectTable& t = T();
  // QorGdiAdd takes the lock by itself, so the lock is taken again here to record the handle as a
  // DC.
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  t.dcs.insert(reinterpret_cast<uintptr_t>(handle));
  // The listener is added on the first window DC only; screen and memory DCs have no window to
  // outlive.
  if (window && !t.listening) {
    t.listening = true;
    QorAddWindowDestroyListener(OnWindowDestroyed);
  }
  return static_cast<HDC>(handle);
}

HDC WindowDC(HWND window, DCObject::Type type) {
  // A null window gives a SCREEN DC. A window that is given must still exist.
  if (window && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return NULL;
  }
  return MakeDC(window ? type : DCObject::SCREEN, window);
}

// Whether the object is selected into a live DC.
bool IsSelected(HGDIOBJ object) {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // A linear scan of every live DC's current state; states kept by SaveDC are not looked at.
  for (uintptr_t id : t.dcs) {
    const DCState& s = static_cast<DCObject*>(t.objects[id].get())->state;
    if (s.font == object || s.pen == object || s.brush == object || s.bitmap == object) return true;
  }
  return false;
}

// ------------------------------------------------------------ DrawText layout

std::string ExpandTabs(const std::string& text) {
  // Tab stops fall every 8 columns and each character counts as one column, however many UTF-8
  // bytes it takes: "ab\tc" becomes "ab", six spaces, then "c". Line breaks reset the column.
  std::string out;
  int64_t column = 0;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '\t') {
      do {
        out += ' ';
        ++column;
      } while (column % 8);
      ++i;
    } else if (c == '\n' || c == '\r') {
      column = 0;
      out += c;
      ++i;
    } else {
      uint32_t cp;
      size_t len = QorUtf8Decode(text.data() + i, text.size() - i, &cp);
      if (!len) len = 1;   // an invalid byte is one character
      out.append(text, i, len);
      ++column;
      i += len;
    }
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  // Starts with one line, so empty text yields one empty line. CR, LF and CRLF each end a line,
  // and a trailing break adds a final empty line: "a\r\nb\n" gives "a", "b" and "".
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// Greedy word wrap at `width` pixels; a word wider than the line stays whole.
std::vector<std::string> WrapLine(const std::string& line, int64_t width, const LOGFONTA& font) {
  // The spaces before a word travel with it. They are dropped when the word starts a new line, but
  // leading spaces on the first line are kept.
  std::vector<std::string> out;
  std::string current;
  size_t i = 0;
  while (i < line.size()) {
    size_t spaceEnd = line.find_first_not_of(' ', i);
    if (spaceEnd == std::string::npos) spaceEnd = line.size();
    size_t wordEnd = line.find(' ', spaceEnd);
    if (wordEnd == std::string::npos) wordEnd = line.size();
    std::string spaces = line.substr(i, spaceEnd - i);
    std::string word = line.substr(spaceEnd, wordEnd - spaceEnd);
    std::string candidate = current + spaces + word;
    // The first word on a line is always taken and trailing spaces (an empty word) never force a
    // break, so every output line has something in it. For example, "aa bb", when "aa bb" is too
    // wide and "aa" is not, gives "aa" and "bb".
    if (!current.empty() && !word.empty() && QorTextWidth(font, candidate.data(), candidate.size()) > width) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    i = wordEnd;
  }
  out.push_back(current);
  return out;
}

// The line cut to fit `width` pixels with "..." after it, whole characters
// kept; the line itself when it fits.
std::string EndEllipsis(const std::string& line, int64_t width, const LOGFONTA& font) {
  if (QorTextWidth(font, line.data(), line.size()) <= width) return line;
  // When the dots alone fill the width, room is 0 or less and the result is just "...", even
  // though it is wider than the width.
  int64_t room = width - QorTextWidth(font, "...", 3);
  return line.substr(0, room > 0 ? QorTextFit(font, line.data(), line.size(), room) : 0) + "...";
}

}  // namespace

// ------------------------------------------------------------ object table

HANDLE QorGdiAdd(std::unique_ptr<QorGdiObject> object) {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // Ids only grow, so a handle that has been deleted fails lookup instead of reaching a newer
  // object.
  uintptr_t id = t.next++;
  t.objects[id] = std::move(object);
  return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<QorGdiObject> QorGdiGet(HANDLE handle, int kind) {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  // A kind of 0 accepts any object. A wrong kind fails like a missing handle, with
  // ERROR_INVALID_HANDLE.
  if (it == t.objects.end() || (kind && it->second->kind != kind)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

bool QorGdiRemove(HANDLE handle) {
  // The object is moved out and released after the lock is dropped, so its destructor never runs
  // under the table mutex.
  std::shared_ptr<QorGdiObject> doomed;   // let go of outside the lock
  ObjectTable& t = T();
  {
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    // Stock objects are refused, so the stock fonts, pens, brushes and default bitmap last for the
    // whole process.
    if (it == t.objects.end() || it->second->stock) return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
    // Keeps t.dcs a subset of `objects`; erasing an id that is not a DC does nothing.
    t.dcs.erase(reinterpret_cast<uintptr_t>(handle));
  }
  return true;
}

std::string QorColorText(COLORREF color) {
  char buffer[16];
  // For example, RGB(10, 36, 106) gives "#0a246a".
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
  return buffer;
}

BOOL QorGdiRecord(HDC dc, const char* op, const std::string& args, COLORREF color) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  // Succeeds without recording anything, so callers that have already rasterised (the blits,
  // PatBlt, QorDrawBitmap) can record unconditionally.
  if (d->cr) return TRUE;   // the renderer's DCs draw pixels, not records
  QorDrawRecord record{op, args, color};
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // Every record goes to the DC's own list and, for a window DC, also to the window's list, which
  // outlives the DC.
  if (d->window) t.windowDrawing[d->window].push_back(record);
  d->records.push_back(std::move(record));
  return TRUE;
}

std::vector<QorDrawRecord> QorWindowDrawing(HWND window) {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  auto it = t.windowDrawing.find(window);
  // A copy, so the caller can read it while other threads go on drawing.
  return it == t.windowDrawing.end() ? std::vector<QorDrawRecord>() : it->second;
}

void QorClearDrawing(HWND window) {
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  t.windowDrawing.erase(window);
}

std::vector<QorDrawRecord> QorDCDrawing(HDC dc) {
  std::shared_ptr<DCObject> d = Dc(dc);
  // Sets no error for a bad handle; it just returns no records.
  return d ? d->records : std::vector<QorDrawRecord>();
}

// ------------------------------------------------------------ colours and objects

DWORD GetSysColor(int index) { return index >= 0 && index <= COLOR_MENUBAR ? kSysColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index > COLOR_MENUBAR) return NULL;
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // Each system-colour brush is made once and is stock, so each call returns the same handle and
  // DeleteObject leaves it alone.
  if (!t.sysBrushes[index]) t.sysBrushes[index] = static_cast<HBRUSH>(MakeBrush(BS_SOLID, kSysColors[index], 0, true));
  return t.sysBrushes[index];
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index > DC_PEN) return NULL;
  ObjectTable& t = T();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  // Cached by index: WHITE_BRUSH and DC_BRUSH are made the same way but are separate objects. An
  // in-range index with no case is not cached, and each call for it returns NULL.
  if (t.stock[index]) return t.stock[index];
  HGDIOBJ object = NULL;
  switch (index) {
    case WHITE_BRUSH: case DC_BRUSH: object = MakeBrush(BS_SOLID, RGB(255, 255, 255), 0, true); break;
    case LTGRAY_BRUSH: object = MakeBrush(BS_SOLID, RGB(192, 192, 192), 0, true); break;
    case GRAY_BRUSH: object = MakeBrush(BS_SOLID, RGB(128, 128, 128), 0, true); break;
    case DKGRAY_BRUSH: object = MakeBrush(BS_SOLID, RGB(64, 64, 64), 0, true); break;
    case BLACK_BRUSH: object = MakeBrush(BS_SOLID, RGB(0, 0, 0), 0, true); break;
    case NULL_BRUSH: object = MakeBrush(BS_NULL, 0, 0, true); break;
    case WHITE_PEN: object = MakePen(PS_SOLID, 0, RGB(255, 255, 255), true); break;
    case BLACK_PEN: case DC_PEN: object = MakePen(PS_SOLID, 0, RGB(0, 0, 0), true); break;
    case NULL_PEN: object = MakePen(PS_NULL, 0, 0, true); break;
    case ANSI_VAR_FONT: case SYSTEM_FONT: case DEFAULT_GUI_FONT:
      object = MakeFont(StockLogFont("MS Sans Serif", VARIABLE_PITCH | FF_SWISS), true);
      break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case SYSTEM_FIXED_FONT: case DEVICE_DEFAULT_FONT:
      object = MakeFont(StockLogFont("Courier New", FIXED_PITCH | FF_MODERN), true);
      break;
    default: return NULL;   // no palettes
  }
  t.stock[index] = object;
  return object;
}

DWORD GetObjectType(HGDIOBJ object) {
  std::shared_ptr<QorGdiObject> o = QorGdiGet(object, 0);
  if (!o) return 0;
  switch (o->kind) {
    // A DC is split by its type: only memory DCs report OBJ_MEMDC.
    case QOR_GDI_DC: return static_cast<DCObject*>(o.get())->type == DCObject::MEMORY ? OBJ_MEMDC : OBJ_DC;
    case QOR_GDI_FONT: return OBJ_FONT;
    case QOR_GDI_PEN: return OBJ_PEN;
    case QOR_GDI_BRUSH: return OBJ_BRUSH;
    case QOR_GDI_BITMAP: return OBJ_BITMAP;
    case QOR_GDI_REGION: return OBJ_REGION;
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

// The object is copied into a local first, so a short buffer receives the leading bytes of one
// snapshot. A NULL buffer asks for the size, and a size below the struct copies only that many
// bytes. DCs and regions are refused.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  std::shared_ptr<QorGdiObject> o = QorGdiGet(object, 0);
  if (!o) return 0;
  LOGFONTA lf;
  LOGPEN lp;
  LOGBRUSH lb;
  BITMAP bm;
  const void* data = nullptr;
  int needed = 0;
  switch (o->kind) {
    case QOR_GDI_FONT: lf = static_cast<QorFontObject*>(o.get())->lf; data = &lf; needed = sizeof lf; break;
    case QOR_GDI_PEN: lp = static_cast<QorPenObject*>(o.get())->lp; data = &lp; needed = sizeof lp; break;
    case QOR_GDI_BRUSH: lb = static_cast<QorBrushObject*>(o.get())->lb; data = &lb; needed = sizeof lb; break;
    case QOR_GDI_BITMAP: {
      auto* b = static_cast<QorBitmapObject*>(o.get());
      // Planes is always 1 and bmBits is NULL; the row width is padded to an even byte count by
      // QorBitmapRowBytes.
      bm = BITMAP{0, b->width, b->height, static_cast<LONG>(QorBitmapRowBytes(b->width, b->bitsPerPixel)), 1,
                  static_cast<WORD>(b->bitsPerPixel), NULL};
      data = &bm;
      needed = sizeof bm;
      break;
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
  if (!buffer) return needed;
  if (size <= 0) return 0;
  int copied = std::min(size, needed);
  std::memcpy(buffer, data, copied);
  return copied;
}

BOOL DeleteObject(HGDIOBJ object) {
  std::shared_ptr<QorGdiObject> o = QorGdiGet(object, 0);
  if (!o) return FALSE;
  // Only the drawing objects can be deleted here; a DC handle is refused, since DeleteDC,
  // ReleaseDC and EndPaint end DCs.
  if (o->kind != QOR_GDI_FONT && o->kind != QOR_GDI_PEN && o->kind != QOR_GDI_BRUSH && o->kind != QOR_GDI_BITMAP &&
      o->kind != QOR_GDI_REGION) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (o->stock) return TRUE;
  // An object that is still selected is kept, and FALSE is returned. The caller must select the
  // old object back first, as StockIconShape does.
  if (IsSelected(object)) return FALSE;   // still in use by a DC: kept
  return QorGdiRemove(object) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  std::shared_ptr<QorGdiObject> o = d ? QorGdiGet(object, 0) : nullptr;
  if (!o) return NULL;
  HGDIOBJ* slot = nullptr;
  // Returns the handle it replaced, for restoring later. Regions are refused.
  switch (o->kind) {
    case QOR_GDI_FONT: slot = &d->state.font; break;
    case QOR_GDI_PEN: slot = &d->state.pen; break;
    case QOR_GDI_BRUSH: slot = &d->state.brush; break;
    case QOR_GDI_BITMAP:
      if (d->type != DCObject::MEMORY) return NULL;
      // A bitmap goes only into a memory DC, and a non-stock one into one DC at a time; selecting
      // the bitmap a DC already holds succeeds.
      if (!o->stock && d->state.bitmap != object && IsSelected(object)) return NULL;   // one DC at a time
      slot = &d->state.bitmap;
      break;
    default: SetLastError(ERROR_INVALID_HANDLE); return NULL;
  }
  HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return NULL;
  switch (type) {
    case OBJ_FONT: return d->state.font;
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_BITMAP: return d->state.bitmap;
    default: return NULL;
  }
}

// ------------------------------------------------------------ fonts

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  // Sets ERROR_INVALID_PARAMETER for a null pointer; everything else is accepted as given.
  if (!logFont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  return static_cast<HFONT>(MakeFont(*logFont));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // A null face becomes an empty name, and a long one is cut to LF_FACESIZE - 1 characters by
  // snprintf.
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", faceName ? faceName : "");
  return CreateFontIndirectA(&lf);
}

void QorFontMetrics(const LOGFONTA& lf, TEXTMETRICA* tm) {
  // em is |lfHeight| capped at 100000, with 11 for 0. A positive height is the cell height, so it
  // gets no leading; zero and negative heights get (em + 2) / 5 on top. Width is |lfWidth| or
  // about 6/11 of em, plus 1 for semibold and heavier. For -11 this gives em 11, leading 2, height
  // 13, descent 2, ascent 11 and width (66 + 5) / 11 = 6.
  const int64_t kMax = 100000;   // keeps every product far from overflow
  int64_t h = lf.lfHeight;
  int64_t em = std::min<int64_t>(h == 0 ? 11 : (h < 0 ? -h : h), kMax);
  int64_t leading = h > 0 ? 0 : (em + 2) / 5;
  int64_t height = em + leading;
  int64_t requested = lf.lfWidth < 0 ? -static_cast<int64_t>(lf.lfWidth) : lf.lfWidth;
  int64_t width = requested > 0 ? std::min(requested, kMax) : (6 * em + 5) / 11;
  if (lf.lfWeight >= FW_SEMIBOLD) ++width;
  *tm = TEXTMETRICA{};
  tm->tmHeight = static_cast<LONG>(height);
  tm->tmDescent = static_cast<LONG>(height / 5);
  tm->tmAscent = tm->tmHeight - tm->tmDescent;
  tm->tmInternalLeading = static_cast<LONG>(leading);
  tm->tmAveCharWidth = static_cast<LONG>(width);
  tm->tmMaxCharWidth = static_cast<LONG>(2 * width);
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x80;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  // TMPF_FIXED_PITCH set means a variable-pitch font.
  tm->tmPitchAndFamily =
      static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | ((lf.lfPitchAndFamily & 3) == FIXED_PITCH ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = lf.lfCharSet;
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || !metrics) return FALSE;
  QorFontMetrics(DcLogFont(d.get()), metrics);
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  // An invalid DC already set ERROR_INVALID_HANDLE, so the parameter error is set only when the DC
  // is valid.
  if (!d || !size || count < 0 || (!text && count > 0)) {
    if (d) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LOGFONTA lf = DcLogFont(d.get());
  TEXTMETRICA tm;
  QorFontMetrics(lf, &tm);
  size->cx = SaturatedLong(QorTextWidth(lf, text, static_cast<size_t>(count)));
  // The height is one line's height whatever the text holds: line breaks are not measured here.
  size->cy = tm.tmHeight;
  return TRUE;
}

int GetTextFaceA(HDC dc, int count, LPSTR faceName) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return 0;
  LOGFONTA lf = DcLogFont(d.get());
  int length = static_cast<int>(std::strlen(lf.lfFaceName));
  // Without a buffer it returns the length plus the terminator. With one it returns the characters
  // copied, without the terminator, cut to count - 1.
  if (!faceName) return length + 1;
  if (count <= 0) return 0;
  int copied = std::min(length, count - 1);
  std::memcpy(faceName, lf.lfFaceName, copied);
  faceName[copied] = 0;
  return copied;
}

// ------------------------------------------------------------ pens, brushes, bitmaps

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only the style bits are checked; a negative width becomes 0.
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  return static_cast<HPEN>(MakePen(style, std::max(width, 0), color));
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
  // Goes through CreatePen for the same checks, and lopnWidth.y is ignored. A null pointer returns
  // NULL without setting an error.
  if (!logPen) return NULL;
  return CreatePen(logPen->lopnStyle, logPen->lopnWidth.x, logPen->lopnColor);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<QorRegionObject>();
  // Stored normalised, so (10, 10, 0, 0) becomes 0, 0, 10, 10.
  region->box = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return static_cast<HRGN>(QorGdiAdd(std::move(region)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(MakeBrush(BS_SOLID, color, 0)); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  return static_cast<HBRUSH>(MakeBrush(BS_HATCHED, color, hatch));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
  // BS_NULL and BS_HOLLOW pass along with solid, hatched and pattern styles; styles above
  // BS_PATTERN are refused.
  if (!logBrush || logBrush->lbStyle > BS_PATTERN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  return static_cast<HBRUSH>(MakeBrush(logBrush->lbStyle, logBrush->lbColor, logBrush->lbHatch));
}

int64_t QorBitmapRowBytes(int width, int bitsPerPixel) {
  // Rows are padded to 16 bits and computed in 64 bits. For example, 10 pixels at 1 bpp gives (10
  // + 15) / 16 * 2 = 2 bytes, and 3 pixels at 24 bpp gives (72 + 15) / 16 * 2 = 10.
  return (static_cast<int64_t>(width) * bitsPerPixel + 15) / 16 * 2;
}

bool QorBitmapSizeOk(int width, int height, int bitsPerPixel) {
  // Each side is checked against its limit before the byte product, which keeps that product
  // within 64 bits.
  return width > 0 && height > 0 && width <= kQorMaxBitmapSide && height <= kQorMaxBitmapSide &&
         bitsPerPixel > 0 && bitsPerPixel <= 32 &&
         QorBitmapRowBytes(width, bitsPerPixel) * height <= kQorMaxBitmapBytes;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // A zero side is not an error: it gives a 1 x 1, 1-bpp bitmap and ignores `bits`. A bit depth of
  // 0 counts as 1.
  bool empty = width == 0 || height == 0;   // a 1 x 1 monochrome bitmap, as Windows gives
  if (width < 0 || height < 0 || planes > 1 || bitsPerPixel > 32 ||
      (!empty && !QorBitmapSizeOk(width, height, std::max<int>(1, static_cast<int>(bitsPerPixel))))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  auto bitmap = std::make_unique<QorBitmapObject>();
  bitmap->width = empty ? 1 : width;
  bitmap->height = empty ? 1 : height;
  bitmap->bitsPerPixel = empty ? 1 : std::max<int>(1, bitsPerPixel);
  if (bits && !empty) {
    size_t rowBytes = static_cast<size_t>(QorBitmapRowBytes(bitmap->width, bitmap->bitsPerPixel));
    const BYTE* begin = static_cast<const BYTE*>(bits);
    // Reads rowBytes * height bytes from `bits`, so the caller's buffer must be padded as
    // QorBitmapRowBytes pads rows.
    bitmap->ownPixels.assign(begin, begin + rowBytes * bitmap->height);
    bitmap->pixels = bitmap->ownPixels.data();
  }
  return static_cast<HBITMAP>(QorGdiAdd(std::move(bitmap)));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
  auto b = QorGdiGetAs<QorBitmapObject>(bitmap);
  // A bitmap made without bits has no pixels, and 0 is returned for it.
  if (!b || !b->pixels || !bits || count <= 0) return 0;
  int64_t size = QorBitmapRowBytes(b->width, b->bitsPerPixel) * b->height;
  LONG copied = static_cast<LONG>(std::min<int64_t>(size, count));
  std::memcpy(bits, b->pixels, static_cast<size_t>(copied));
  return copied;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!DcOrFail(dc)) return NULL;
  // Always 32 bpp; the DC is only checked for being valid.
  return CreateBitmap(width, height, 1, 32, NULL);
}

// ------------------------------------------------------------ device contexts

HDC GetDC(HWND window) { return WindowDC(window, DCObject::CLIENT); }
HDC GetWindowDC(HWND window) { return WindowDC(window, DCObject::WHOLE); }

int ReleaseDC(HWND window, HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  // Only window and screen DCs go back this way, and only with the window they were got for. A
  // screen DC from GetDC(NULL) pairs with NULL. Memory DCs go back through DeleteDC and paint DCs
  // through EndPaint.
  if (!d || d->type == DCObject::MEMORY || d->type == DCObject::PAINT || d->window != window) return 0;
  return QorGdiRemove(dc) ? 1 : 0;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (!paint || !IsWindow(window)) {
    SetLastError(paint ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return NULL;
  }
  *paint = PAINTSTRUCT{};
  // Paints the update rectangle, or the whole client area when there is none. The window is
  // validated before the DC is made, so the next GetUpdateRect reports nothing pending.
  if (!GetUpdateRect(window, &paint->rcPaint, FALSE) || IsRectEmpty(&paint->rcPaint))
    GetClientRect(window, &paint->rcPaint);
  ValidateRect(window, NULL);
  paint->hdc = MakeDC(DCObject::PAINT, window);
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  // The window argument is not checked; the DC alone is removed.
  if (!paint || !QorGdiGetAs<DCObject>(paint->hdc)) return FALSE;
  return QorGdiRemove(paint->hdc) ? TRUE : FALSE;
}

HDC CreateCompatibleDC(HDC dc) {
  // The reference DC is only validated; NULL is allowed, and the new DC is always a windowless
  // memory DC.
  if (dc && !DcOrFail(dc)) return NULL;
  return MakeDC(DCObject::MEMORY, NULL);
}

HDC CreateDCA(LPCSTR, LPCSTR, LPCSTR, const DEVMODEA*) { return MakeDC(DCObject::SCREEN, NULL); }

BOOL DeleteDC(HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  // Removes a DC of any type, window DCs included.
  return QorGdiRemove(dc) ? TRUE : FALSE;
}

HWND WindowFromDC(HDC dc) {
  std::shared_ptr<DCObject> d = Dc(dc);
  return d ? d->window : NULL;
}

int SaveDC(HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  // Returns the new depth, counted from 1, which RestoreDC takes as a level.
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int savedLevel) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  int64_t levels = static_cast<int64_t>(d->saved.size());
  // A negative level counts back from the newest: with 3 saved, -1 is level 3. Restoring level L
  // also drops L and every level above it, so RestoreDC(dc, 2) with 3 saved leaves 1.
  int64_t level = savedLevel < 0 ? levels + 1 + savedLevel : savedLevel;
  if (level < 1 || level > levels) return FALSE;
  d->state = d->saved[level - 1];
  d->saved.resize(level - 1);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return 0;
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: case DESKTOPHORZRES: return width;
    case VERTRES: case DESKTOPVERTRES: return height;
    // At 96 dpi a pixel is 254/960 mm, so a 1920-pixel-wide screen is MulDiv(1920, 254, 960) = 508
    // mm.
    case HORZSIZE: return MulDiv(width, 254, 960);    // millimetres at 96 dpi
    case VERTSIZE: return MulDiv(height, 254, 960);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case ASPECTX: case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case COLORRES: return 24;
    case VREFRESH: return 60;
    default: return 0;
  }
}

// ------------------------------------------------------------ text

COLORREF SetTextColor(HDC dc, COLORREF color) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return CLR_INVALID;
  // These setters return the previous value by std::exchange. A bad DC gives CLR_INVALID here, 0
  // for the background mode and GDI_ERROR for the alignment.
  return std::exchange(d->state.textColor, color);
}

COLORREF GetTextColor(HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  return d ? d->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return CLR_INVALID;
  return std::exchange(d->state.bkColor, color);
}

COLORREF GetBkColor(HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  return d ? d->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  // Any mode other than TRANSPARENT or OPAQUE returns 0 and leaves the DC unchanged, without
  // setting an error.
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  return d ? d->state.bkMode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return GDI_ERROR;
  return std::exchange(d->state.align, align);
}

UINT GetTextAlign(HDC dc) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  return d ? d->state.align : GDI_ERROR;
}

namespace {
// Text at (x, y) by the DC's text alignment (TextOut, ExtTextOut).
void RasterTextAt(DCObject& d, int x, int y, const std::string& text, const RECT* clip) {
  const LOGFONTA lf = qorraster::DcFont(d);
  TEXTMETRICA tm;
  QorFontMetrics(lf, &tm);
  int64_t width = QorTextWidth(lf, text.data(), text.size());
  UINT align = d.state.align;
  qorraster::Anchor anchor = qorraster::Anchor::Left;
  // TA_CENTER includes the TA_RIGHT bit, so it must be tested as a whole before TA_RIGHT. The x is
  // moved by the measured width and the anchor is passed along as well.
  if ((align & TA_CENTER) == TA_CENTER) {
    x = SaturatedLong(x - width / 2);
    anchor = qorraster::Anchor::Centre;
  } else if (align & TA_RIGHT) {
    x = SaturatedLong(x - width);
    anchor = qorraster::Anchor::Right;
  }
  // TA_BASELINE includes the TA_BOTTOM bit, so it is tested first as a whole. It lifts the text by
  // the ascent, and bottom alignment by the full height.
  if ((align & TA_BASELINE) == TA_BASELINE) y -= tm.tmAscent;
  else if (align & TA_BOTTOM) y -= tm.tmHeight;
  qorraster::Text(d, x, y, text, anchor, clip);
}

// The pixels of a memory DC's bitmap blitted into a DC that rasterises.
void RasterBlit(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh) {
  std::shared_ptr<DCObject> d = Dc(dest);
  std::shared_ptr<DCObject> s = source ? Dc(source) : nullptr;
  // Does nothing unless the target rasterises and the source DC resolves; a null source draws
  // nothing. The raster operation is not applied here.
  if (!d || !d->cr || !s) return;
  if (auto bitmap = QorGdiGetAs<QorBitmapObject>(s->state.bitmap))
    qorraster::Image(*d, x, y, width, height, *bitmap, sx, sy, sw, sh, CLR_NONE);
}
}  // namespace

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT*) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || (!text && count)) return FALSE;
  if (!text) text = "";
  // With TA_UPDATECP the text starts at the current position, whose x moves on by the text's width
  // while its y stays. The count is clamped to INT32_MAX for measuring.
  if (d->state.align & TA_UPDATECP) {
    x = d->state.pos.x;
    y = d->state.pos.y;
    SIZE size;
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::min<UINT>(count, INT32_MAX)), &size);
    d->state.pos.x = SaturatedLong(static_cast<int64_t>(x) + size.cx);
  }
  if (d->cr) {
    if (rect && (options & ETO_OPAQUE)) qorraster::FillRect(*d, *rect, d->state.bkColor);
    int saved = d->state.bkMode;
    // Once the rectangle is filled opaque, the text is drawn transparent, so its own background
    // does not paint over the fill. The mode is put back afterwards.
    if (rect && (options & ETO_OPAQUE)) d->state.bkMode = TRANSPARENT;
    RasterTextAt(*d, x, y, std::string(text, count), rect && (options & ETO_CLIPPED) ? rect : nullptr);
    d->state.bkMode = saved;
    return TRUE;
  }
  std::string args = PointText(x, y) + " " + Quoted(text, count);
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    if (options & ETO_OPAQUE) args += " opaque";
    if (options & ETO_CLIPPED) args += " clipped";
    args += " " + RectText(*rect);
  }
  // An opaque fill with no text is recorded in the background colour; any other call is recorded
  // in the text colour.
  COLORREF color = count == 0 && (options & ETO_OPAQUE) ? d->state.bkColor : d->state.textColor;
  return QorGdiRecord(dc, "ExtTextOut", args, color);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || count < 0 || (!text && count)) return FALSE;
  if (!text) text = "";
  if (d->state.align & TA_UPDATECP) {
    x = d->state.pos.x;
    y = d->state.pos.y;
    SIZE size;
    // As in ExtTextOutA, the current position advances by the measured width only when TA_UPDATECP
    // is set.
    GetTextExtentPoint32A(dc, text, count, &size);
    d->state.pos.x = SaturatedLong(static_cast<int64_t>(x) + size.cx);
  }
  if (d->cr) {   // the renderer's DCs draw pixels and keep no records
    RasterTextAt(*d, x, y, std::string(text, static_cast<size_t>(count)), nullptr);
    return TRUE;
  }
  return QorGdiRecord(dc, "TextOut", PointText(x, y) + " " + Quoted(text, count), d->state.textColor);
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || !rect || (!text && count)) {
    if (d) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative count means a NUL-terminated string. Tabs are expanded before '&' prefixes are
  // stripped.
  std::string s = text ? std::string(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count)) : std::string();
  if (format & DT_EXPANDTABS) s = ExpandTabs(s);
  if (!(format & DT_NOPREFIX)) s = QorStripPrefixes(s);
  // Empty text draws nothing. With DT_CALCRECT the rectangle collapses to its top-left corner, and
  // 0 is returned.
  if (s.empty()) {
    if (format & DT_CALCRECT) {
      rect->right = rect->left;
      rect->bottom = rect->top;
    }
    return 0;
  }
  const LOGFONTA font = DcLogFont(d.get());
  TEXTMETRICA tm;
  QorFontMetrics(font, &tm);
  const int64_t width = static_cast<int64_t>(rect->right) - rect->left;
  const bool single = format & DT_SINGLELINE;

  std::vector<std::string> lines;
  if (single) {
    // In single-line mode, embedded line breaks stay inside the one line.
    lines.push_back(std::move(s));   // not used after the lines are made
  } else {
    for (const std::string& line : SplitLines(s)) {
      if (format & DT_WORDBREAK) {
        for (std::string& part : WrapLine(line, width, font)) lines.push_back(std::move(part));
      } else {
        lines.push_back(line);
      }
    }
  }
  // All three ellipsis styles are handled as end ellipsis, cut to the rectangle's width.
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (std::string& line : lines) line = EndEllipsis(line, width, font);

  std::vector<int64_t> widths;   // each line's, measured once
  int64_t widest = 0;
  for (const std::string& line : lines) {
    widths.push_back(QorTextWidth(font, line.data(), line.size()));
    widest = std::max(widest, widths.back());
  }
  const int64_t textHeight = static_cast<int64_t>(lines.size()) * tm.tmHeight;
  if (format & DT_CALCRECT) {
    // DT_CALCRECT only measures: right becomes left plus the widest line, bottom becomes top plus
    // lines times tmHeight, and nothing is drawn.
    rect->right = SaturatedLong(rect->left + widest);
    rect->bottom = SaturatedLong(rect->top + textHeight);
    return SaturatedLong(textHeight);
  }

  int64_t top = rect->top;
  // Vertical centring and bottom alignment apply only to single-line text. For example, a 13-pixel
  // line in a rectangle with top 0 and bottom 20 starts at (20 - 13) / 2 = 3.
  if (single && (format & DT_VCENTER)) top = rect->top + (static_cast<int64_t>(rect->bottom) - rect->top - textHeight) / 2;
  else if (single && (format & DT_BOTTOM)) top = rect->bottom - textHeight;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Empty lines still take up height, but they are neither drawn nor recorded.
    if (line.empty()) continue;
    const int64_t lineWidth = widths[i];
    int64_t x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - lineWidth) / 2;
    else if (format & DT_RIGHT) x = rect->right - lineWidth;
    int64_t y = top + static_cast<int64_t>(i) * tm.tmHeight;
    // DT_PREFIXONLY draws nothing, but the height is still returned.
    if (format & DT_PREFIXONLY) continue;
    if (d->cr) {
      qorraster::Text(*d, SaturatedLong(x), SaturatedLong(y), line,
                      (format & DT_CENTER)  ? qorraster::Anchor::Centre
                      : (format & DT_RIGHT) ? qorraster::Anchor::Right
                                            : qorraster::Anchor::Left,
                      (format & DT_NOCLIP) ? nullptr : rect);
      continue;
    }
    QorGdiRecord(dc, "DrawText", PointText(SaturatedLong(x), SaturatedLong(y)) + " " + Quoted(line.data(), line.size()),
                 d->state.textColor);
  }
  // For the single-line placements, the result is the distance from the rectangle's top to the
  // text's bottom: 3 + 13 = 16 in the example above.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return SaturatedLong(top + textHeight - rect->top);
  return SaturatedLong(textHeight);
}

// ------------------------------------------------------------ drawing

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->state.pos;
  d->state.pos = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  // The current position moves to the end point first, so successive LineTo calls draw a connected
  // path from MoveToEx's point.
  POINT from = std::exchange(d->state.pos, POINT{x, y});
  if (d->cr) {
    qorraster::Line(*d, from, POINT{x, y});
    return TRUE;
  }
  return QorGdiRecord(dc, "LineTo", PointText(from.x, from.y) + " " + PointText(x, y), PenColor(d.get()));
}

namespace {
BOOL Shape(HDC dc, const char* op, int left, int top, int right, int bottom, const std::string& extra = {},
           qorraster::Shape shape = qorraster::Shape::Rectangle, int rx = 0, int ry = 0) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  if (d->cr) {
    qorraster::DrawShape(*d, shape, RECT{left, top, right, bottom}, rx, ry);
    return TRUE;
  }
  // Records "l,t,r,b" and any extra text, in the pen's colour; the brush is not recorded.
  return QorGdiRecord(dc, op, RectText(RECT{left, top, right, bottom}) + extra, PenColor(d.get()));
}

BOOL Points(HDC dc, const char* op, const POINT* points, int count, int minimum) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  // Both shapes need at least two points; the name alone decides whether the rasteriser closes the
  // outline.
  if (!d || !points || count < minimum) return FALSE;
  if (d->cr) {
    qorraster::Poly(*d, points, count, std::strcmp(op, "Polygon") == 0);
    return TRUE;
  }
  std::string args;
  for (int i = 0; i < count; ++i) args += (i ? " " : "") + PointText(points[i].x, points[i].y);
  return QorGdiRecord(dc, op, args, PenColor(d.get()));
}

BOOL BrushRect(HDC dc, const char* op, const RECT* rect, HBRUSH brush) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || !rect) return FALSE;
  COLORREF color;
  std::string text;
  // Renderer DCs do not need the text, so none is built for them. A handle that is neither a brush
  // nor a system-colour value fails with ERROR_INVALID_HANDLE.
  if (!BrushColor(brush, &color, d->cr ? nullptr : &text)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (d->cr) {   // the renderer's DCs record nothing
    if (std::strcmp(op, "FillRect") == 0) qorraster::FillRect(*d, *rect, color);
    else qorraster::FrameRect(*d, *rect, color);
    return TRUE;
  }
  return QorGdiRecord(dc, op, RectText(*rect) + " " + text, color);
}

const char* RopName(DWORD rop) {
  switch (rop) {
    case SRCCOPY: return "SRCCOPY";
    case SRCPAINT: return "SRCPAINT";
    case SRCAND: return "SRCAND";
    case SRCINVERT: return "SRCINVERT";
    case SRCERASE: return "SRCERASE";
    case NOTSRCCOPY: return "NOTSRCCOPY";
    case NOTSRCERASE: return "NOTSRCERASE";
    case MERGECOPY: return "MERGECOPY";
    case MERGEPAINT: return "MERGEPAINT";
    case PATCOPY: return "PATCOPY";
    case PATPAINT: return "PATPAINT";
    case PATINVERT: return "PATINVERT";
    case DSTINVERT: return "DSTINVERT";
    case BLACKNESS: return "BLACKNESS";
    case WHITENESS: return "WHITENESS";
    default: return nullptr;
  }
}

std::string RopText(DWORD rop) {
  // An unnamed raster code is written as eight hex digits, such as "0x00aa0029".
  if (const char* name = RopName(rop)) return name;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08x", rop);
  return buffer;
}

// What a blit copies from: the source DC's bitmap (memory DCs) or the screen.
bool SourceText(HDC source, std::string* text) {
  // A null source is recorded as "-", a DC whose selected bitmap resolves as "bitmap WxH", and any
  // other DC as "screen". An invalid source DC fails the blit.
  if (!source) {
    *text = "-";
    return true;
  }
  std::shared_ptr<DCObject> s = DcOrFail(source);
  if (!s) return false;
  if (auto bitmap = QorGdiGetAs<QorBitmapObject>(s->state.bitmap))
    *text = "bitmap " + std::to_string(bitmap->width) + "x" + std::to_string(bitmap->height);
  else
    *text = "screen";
  return true;
}
}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) { return Shape(dc, "Rectangle", left, top, right, bottom); }
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return Shape(dc, "RoundRect", left, top, right, bottom, " " + PointText(width, height), qorraster::Shape::RoundRect,
               width, height);
}
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return Shape(dc, "Ellipse", left, top, right, bottom, {}, qorraster::Shape::Ellipse);
}
BOOL Polygon(HDC dc, const POINT* points, int count) { return Points(dc, "Polygon", points, count, 2); }
BOOL Polyline(HDC dc, const POINT* points, int count) { return Points(dc, "Polyline", points, count, 2); }
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) { return BrushRect(dc, "FillRect", rect, brush); }
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) { return BrushRect(dc, "FrameRect", rect, brush); }

BOOL InvertRect(HDC dc, const RECT* rect) {
  if (!DcOrFail(dc) || !rect) return FALSE;
  return QorGdiRecord(dc, "InvertRect", RectText(*rect), CLR_INVALID);
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || !rect) return FALSE;
  if (d->cr) {
    qorraster::FocusRect(*d, *rect);
    return TRUE;
  }
  return QorGdiRecord(dc, "DrawFocusRect", RectText(*rect), CLR_INVALID);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (std::shared_ptr<DCObject> d = Dc(dc); d && d->cr) {
    qorraster::FillRect(*d, RECT{x, y, x + 1, y + 1}, color);
    return color;
  }
  if (!QorGdiRecord(dc, "SetPixel", PointText(x, y) + " " + QorColorText(color), color)) return CLR_INVALID;
  return color;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  std::string src;
  if (!DcOrFail(dest) || !SourceText(source, &src)) return FALSE;
  // The pixels are copied only on renderer DCs, without the raster code. Record DCs get a record,
  // and renderer DCs get nothing from QorGdiRecord.
  RasterBlit(dest, x, y, width, height, source, sx, sy, width, height);
  return QorGdiRecord(dest, "BitBlt",
                      PointText(x, y) + " " + PointText(width, height) + " " + src + " " + PointText(sx, sy) + " " +
                          RopText(rop),
                      CLR_INVALID);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop) {
  std::string src;
  if (!DcOrFail(dest) || !SourceText(source, &src)) return FALSE;
  RasterBlit(dest, x, y, width, height, source, sx, sy, sw, sh);
  return QorGdiRecord(dest, "StretchBlt",
                      PointText(x, y) + " " + PointText(width, height) + " " + src + " " + PointText(sx, sy) + " " +
                          PointText(sw, sh) + " " + RopText(rop),
                      CLR_INVALID);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d) return FALSE;
  COLORREF color = CLR_INVALID;
  // The colour comes from the selected brush, or stays CLR_INVALID when that handle is no brush.
  // It is recorded as the brush colour even for WHITENESS and BLACKNESS.
  BrushColor(static_cast<HBRUSH>(d->state.brush), &color, nullptr);
  // Only PATCOPY, WHITENESS and BLACKNESS fill pixels; other codes leave a renderer DC unchanged.
  if (d->cr && (rop == PATCOPY || rop == WHITENESS || rop == BLACKNESS))
    qorraster::FillRect(*d, RECT{x, y, x + width, y + height},
                        rop == WHITENESS ? RGB(255, 255, 255) : rop == BLACKNESS ? RGB(0, 0, 0) : color);
  return QorGdiRecord(dc, "PatBlt", PointText(x, y) + " " + PointText(width, height) + " " + RopText(rop), color);
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  // Indexed by type, which the check below holds to DFC_CAPTION..DFC_POPUPMENU, so slot 0 is never
  // read.
  static const char* const kTypes[] = {nullptr, "caption", "menu", "scroll", "button", "popupmenu"};
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || !rect || type < DFC_CAPTION || type > DFC_POPUPMENU) return FALSE;
  BOOL ok = TRUE;
  if (d->cr) {   // the renderer's DCs draw pixels and keep no records
    qorraster::FrameControl(*d, *rect, type, state);
  } else {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", state);
    ok = QorGdiRecord(dc, "DrawFrameControl", RectText(*rect) + " " + kTypes[type] + " " + hex, CLR_INVALID);
  }
  // With DFCS_ADJUSTRECT, a push button's rectangle is shrunk by 2 on each side after drawing, to
  // give the caller the content area.
  if (ok && type == DFC_BUTTON && (state & DFCS_BUTTONPUSH) && (state & DFCS_ADJUSTRECT)) InflateRect(rect, -2, -2);
  return ok;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  if (!d || !rect) return FALSE;
  BOOL ok = TRUE;
  if (d->cr) {   // the renderer's DCs draw pixels and keep no records
    qorraster::Edge(*d, *rect, edge, flags);
  } else {
    char hex[32];
    std::snprintf(hex, sizeof hex, " 0x%x 0x%x", edge, flags);
    ok = QorGdiRecord(dc, "DrawEdge", RectText(*rect) + hex, CLR_INVALID);
  }
  if (ok && (flags & BF_ADJUST)) {
    // BF_ADJUST moves each flagged side in by the number of borders drawn, 0 to 2: one for the
    // outer border and one for the inner.
    int w = ((edge & BDR_OUTER) ? 1 : 0) + ((edge & BDR_INNER) ? 1 : 0);
    if (flags & BF_LEFT) rect->left += w;
    if (flags & BF_TOP) rect->top += w;
    if (flags & BF_RIGHT) rect->right -= w;
    if (flags & BF_BOTTOM) rect->bottom -= w;
  }
  return ok;
}

namespace {

void StockIconShape(HDC dc, COLORREF color, bool circle, const RECT& r) {
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  // A temporary brush and pen are selected, and the old ones are put back before deleting, because
  // DeleteObject keeps an object that is still selected.
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  if (circle) {
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
  } else {
    // The triangle's apex is at the top centre and its base is one pixel above the square's
    // bottom.
    POINT triangle[] = {{(r.left + r.right) / 2, r.top}, {r.right, r.bottom - 1}, {r.left, r.bottom - 1}};
    Polygon(dc, triangle, 3);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void StockIconLetter(HDC dc, const RECT& r, const char* letter, COLORREF color) {
  const int side = std::min(r.right - r.left, r.bottom - r.top);
  // The letter is about 22/32 of the side high, and at least 6. It is nudged down by side/16, so a
  // 32-pixel icon gets a 22-pixel letter moved down 2.
  HFONT font = CreateFontA(-std::max(6, side * 22 / 32), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  COLORREF oldColor = SetTextColor(dc, color);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT box = r;
  OffsetRect(&box, 0, side / 16);
  DrawTextA(dc, letter, -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace

bool QorPaintStockIcon(HDC dc, const RECT& rect, int stockIcon) {
  const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
  if (side <= 0) return false;
  // Draws in a square the size of the shorter side, at the rectangle's top-left; a rectangle with
  // an empty side paints nothing and returns false.
  const RECT r{rect.left, rect.top, rect.left + side, rect.top + side};
  switch (stockIcon) {
    case 32513: {   // IDI_HAND, IDI_ERROR
      StockIconShape(dc, RGB(200, 30, 30), true, r);
      // The white cross is inset 10/32 of the side, with a pen 3/32 of the side wide and at least
      // 1: on a 32-pixel icon, an inset of 10 and a width of 3.
      const int inset = side * 10 / 32;
      HPEN pen = CreatePen(PS_SOLID, std::max(1, side * 3 / 32), RGB(255, 255, 255));
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, r.left + inset, r.top + inset, NULL);
      LineTo(dc, r.right - inset, r.bottom - inset);
      MoveToEx(dc, r.right - inset, r.top + inset, NULL);
      LineTo(dc, r.left + inset, r.bottom - inset);
      SelectObject(dc, old);
      DeleteObject(pen);
      return true;
    }
    case 32514:   // IDI_QUESTION
      StockIconShape(dc, RGB(40, 90, 190), true, r);
      StockIconLetter(dc, r, "?", RGB(255, 255, 255));
      return true;
    case 32515:   // IDI_EXCLAMATION, IDI_WARNING
      StockIconShape(dc, RGB(240, 190, 30), false, r);
      StockIconLetter(dc, r, "!", RGB(0, 0, 0));
      return true;
    case 32516:   // IDI_ASTERISK, IDI_INFORMATION
      StockIconShape(dc, RGB(40, 90, 190), true, r);
      StockIconLetter(dc, r, "i", RGB(255, 255, 255));
      return true;
    default:
      return false;
  }
}

// DI_DEFAULTSIZE with a zero size draws at 32 x 32.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, NULL, DI_NORMAL | DI_DEFAULTSIZE); }

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
  auto i = DcOrFail(dc) ? QorGdiGetAs<QorIconObject>(icon) : nullptr;
  if (!i) return FALSE;
  // A zero or negative size takes the icon's own size, or 32 with DI_DEFAULTSIZE.
  if (width <= 0) width = (flags & DI_DEFAULTSIZE) ? 32 : i->width;
  if (height <= 0) height = (flags & DI_DEFAULTSIZE) ? 32 : i->height;
  // Only stock icons are painted; any icon is recorded, as DrawCursor for a cursor and as DrawIcon
  // otherwise.
  if (i->stockIcon) QorPaintStockIcon(dc, RECT{x, y, x + width, y + height}, i->stockIcon);
  return QorGdiRecord(dc, i->cursor ? "DrawCursor" : "DrawIcon",
                      PointText(x, y) + " " + std::to_string(width) + "x" + std::to_string(height), CLR_INVALID);
}

// ------------------------------------------------------------ numbers and rectangles

int MulDiv(int number, int numerator, int denominator) {
  // Rounds half away from zero in 64 bits, so MulDiv(5, 1, 2) = 3 and MulDiv(-5, 1, 2) = -3. A
  // zero denominator or a result outside int gives -1.
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t magnitude = (std::abs(product) + std::abs(static_cast<int64_t>(denominator)) / 2) /
                      std::abs(static_cast<int64_t>(denominator));
  int64_t result = ((product < 0) != (denominator < 0)) ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dest, const RECT* source) {
  if (!dest || !source) return FALSE;
  *dest = *source;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  // Negative amounts shrink the rectangle; nothing stops it from inverting.
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->top += dy;
  rect->right += dx;
  rect->bottom += dy;
  return TRUE;
}

// A null rectangle counts as empty, as does one with zero width or height.
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT point) {
  // Right and bottom are exclusive, so (10, 10, 20, 20) holds (10, 10) but not (20, 10).
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // An empty input or an empty overlap clears dest and returns FALSE.
  if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
    SetRectEmpty(dest);
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // An empty rectangle adds nothing to the union; if both are empty, dest is cleared and FALSE is
  // returned.
  bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
  if (emptyA && emptyB) {
    SetRectEmpty(dest);
    return FALSE;
  }
  if (emptyA) *dest = *b;
  else if (emptyB) *dest = *a;
  else *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  RECT result = *a;
  RECT cut;
  if (IntersectRect(&cut, a, b)) {
    // Only a cut that spans all of a's width or height removes anything: a = 0,0,10,10 minus b =
    // 0,0,10,4 gives 0,4,10,10. A cut in the middle leaves a whole.
    bool fullWidth = cut.left <= a->left && cut.right >= a->right;
    bool fullHeight = cut.top <= a->top && cut.bottom >= a->bottom;
    if (fullWidth && fullHeight) {
      SetRectEmpty(&result);
    } else if (fullWidth) {
      if (cut.top <= a->top) result.top = cut.bottom;
      else if (cut.bottom >= a->bottom) result.bottom = cut.top;
    } else if (fullHeight) {
      if (cut.left <= a->left) result.left = cut.right;
      else if (cut.right >= a->right) result.right = cut.left;
    }
  }
  *dest = result;
  // An empty result is normalised to all zeros and returns FALSE.
  if (IsRectEmpty(&result)) {
    SetRectEmpty(dest);
    return FALSE;
  }
  return TRUE;
}

BOOL QorDrawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, COLORREF key) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  auto b = d ? QorGdiGetAs<QorBitmapObject>(bitmap) : nullptr;
  if (!b) return FALSE;
  // The whole bitmap is drawn into width x height on renderer DCs, with `key` handed to the
  // rasteriser. Record DCs get only a DrawBitmap record.
  if (d->cr) qorraster::Image(*d, x, y, width, height, *b, 0, 0, b->width, b->height, key);
  return QorGdiRecord(dc, "DrawBitmap", PointText(x, y) + " " + PointText(width, height), CLR_INVALID);
}

BOOL QorDrawBitmapPart(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sx, int sy, COLORREF key,
                       COLORREF tint) {
  std::shared_ptr<DCObject> d = DcOrFail(dc);
  auto b = d ? QorGdiGetAs<QorBitmapObject>(bitmap) : nullptr;
  if (!b) return FALSE;
  // The source is the width x height block at (sx, sy), drawn at the same size, with `key` and
  // `tint` handed on to the rasteriser.
  if (d->cr) qorraster::Image(*d, x, y, width, height, *b, sx, sy, width, height, key, tint);
  return QorGdiRecord(dc, "DrawBitmap", PointText(x, y) + " " + PointText(width, height), CLR_INVALID);
}

std::string QorStripPrefixes(const std::string& text, size_t* mnemonicAt) {
  std::string out;
  if (mnemonicAt) *mnemonicAt = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    // "&&" gives one '&', "&x" gives "x", and a trailing '&' is dropped. mnemonicAt gets the
    // output index of the first prefixed character: "Save &As" gives "Save As" with mnemonicAt 5.
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out += '&';
      ++i;
      if (i < text.size() && text[i] != '&') {
        if (mnemonicAt && *mnemonicAt == std::string::npos) *mnemonicAt = out.size();
        out += text[i];
      }
      continue;
    }
    out += text[i];
  }
  return out;
}
