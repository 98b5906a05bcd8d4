// The picture aid: a window tree drawn by class through cairo.
#include "qorsnapshot.h"

#include <GridCtrl.h>
#include <afxwin.h>
#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qorrichtextboxwnd.h>
#include <qwinpath.h>
#include <windows.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qor_snapshot {

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kDark = RGB(64, 64, 64);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGreyText = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSelected = RGB(0, 120, 215);
constexpr double kFontSize = 11.0;

void Colour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void Fill(cairo_t* cr, const RECT& r, COLORREF c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Colour(cr, c);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

// A one-pixel outline on the rectangle's outer pixels.
void Frame(cairo_t* cr, const RECT& r, COLORREF c) {
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  Colour(cr, c);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
  cairo_stroke(cr);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, COLORREF c, double width = 1.0) {
  Colour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

enum class Align { Left, Centre, Right };

// One line of text, vertically centred in the rectangle and clipped to it.
void Text(cairo_t* cr, const RECT& r, const std::string& text, COLORREF c, Align align = Align::Left) {
  if (text.empty() || r.right <= r.left || r.bottom <= r.top) return;
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, line.c_str(), &extents);
  double x = r.left + 2;
  if (align == Align::Centre) x = (r.left + r.right - extents.x_advance) / 2;
  if (align == Align::Right) x = r.right - 2 - extents.x_advance;
  double y = (r.top + r.bottom) / 2.0 + kFontSize * 0.35;
  Colour(cr, c);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, line.c_str());
  cairo_restore(cr);
}

std::string WindowText(HWND w) {
  char buffer[1024] = {};
  ::GetWindowTextA(w, buffer, sizeof buffer);
  return buffer;
}

std::string ClassOf(HWND w) {
  char buffer[256] = {};
  ::GetClassNameA(w, buffer, sizeof buffer);
  std::string name = buffer;
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

RECT Shrunk(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// A sunken white field with a border, as edits, lists and grids have.
void Field(cairo_t* cr, const RECT& r, COLORREF back = kWhite) {
  Fill(cr, r, back);
  Frame(cr, r, kShadow);
}

// A bitmap's pixels (32 or 24 bits, as CreateBitmap kept them), pure green
// left out as the background, centred in the rectangle.
bool Bitmap(cairo_t* cr, const RECT& r, HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info)) return false;
  if (info.bmBitsPixel != 32 && info.bmBitsPixel != 24) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
  if (pixels.empty() || ::GetBitmapBits(bitmap, static_cast<LONG>(pixels.size()), pixels.data()) !=
                            static_cast<LONG>(pixels.size()))
    return false;
  const unsigned char* bytes = pixels.data();
  int step = info.bmBitsPixel / 8;
  double left = (r.left + r.right - info.bmWidth) / 2.0, top = (r.top + r.bottom - info.bmHeight) / 2.0;
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const unsigned char* p = bytes + y * info.bmWidthBytes + x * step;
      COLORREF c = RGB(p[2], p[1], p[0]);
      if (c == RGB(0, 255, 0)) continue;
      Colour(cr, c);
      cairo_rectangle(cr, left + x, top + y, 1, 1);
      cairo_fill(cr);
    }
  return true;
}

void Button(cairo_t* cr, HWND w, const RECT& r) {
  LONG style = ::GetWindowLongA(w, GWL_STYLE);
  COLORREF text = ::IsWindowEnabled(w) ? kText : kGreyText;
  std::string caption = WindowText(w);
  LONG type = style & BS_TYPEMASK;
  bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
  bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (type == BS_GROUPBOX) {
    RECT box{r.left, r.top + 6, r.right, r.bottom};
    Frame(cr, box, kShadow);
    RECT label{r.left + 8, r.top, r.left + 16 + static_cast<LONG>(caption.size()) * 6, r.top + 13};
    if (!caption.empty()) Fill(cr, label, kFace);
    Text(cr, label, caption, text);
    return;
  }
  if ((check || radio) && !(style & BS_PUSHLIKE)) {
    LRESULT state = ::SendMessageA(w, BM_GETCHECK, 0, 0);
    double cy = (r.top + r.bottom) / 2.0;
    RECT box{r.left, static_cast<LONG>(cy - 6), r.left + 13, static_cast<LONG>(cy + 7)};
    if (radio) {
      Colour(cr, kWhite);
      cairo_arc(cr, r.left + 6.5, cy + 0.5, 6, 0, 2 * 3.14159265358979);
      cairo_fill_preserve(cr);
      Colour(cr, kDark);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
      if (state == BST_CHECKED) {
        Colour(cr, text);
        cairo_arc(cr, r.left + 6.5, cy + 0.5, 3, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
      }
    } else {
      Fill(cr, box, kWhite);
      Frame(cr, box, kDark);
      if (state == BST_CHECKED) {
        Line(cr, box.left + 3, cy, box.left + 5.5, cy + 3.5, text, 2.0);
        Line(cr, box.left + 5.5, cy + 3.5, box.left + 10, cy - 3, text, 2.0);
      } else if (state == BST_INDETERMINATE) {
        Fill(cr, Shrunk(box, 3), kShadow);
      }
    }
    Text(cr, RECT{r.left + 17, r.top, r.right, r.bottom}, caption, text);
    return;
  }
  // A push button: raised face, its bitmap or its caption.
  bool pushed = (::SendMessageA(w, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0 ||
                ((style & BS_PUSHLIKE) && ::SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED);
  Fill(cr, r, pushed ? kShadow : kFace);
  Frame(cr, r, type == BS_DEFPUSHBUTTON ? kText : kDark);
  HBITMAP bitmap = reinterpret_cast<HBITMAP>(::SendMessageA(w, BM_GETIMAGE, IMAGE_BITMAP, 0));
  if ((style & BS_BITMAP) && Bitmap(cr, r, bitmap)) return;
  if (bitmap && Bitmap(cr, RECT{r.left + 2, r.top, r.left + 20, r.bottom}, bitmap))
    Text(cr, RECT{r.left + 20, r.top, r.right, r.bottom}, caption, text, Align::Centre);
  else
    Text(cr, r, caption, text, Align::Centre);
}

void Static(cairo_t* cr, HWND w, const RECT& r) {
  LONG style = ::GetWindowLongA(w, GWL_STYLE);
  switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT: Fill(cr, r, kText); return;
    case SS_GRAYRECT: Fill(cr, r, kShadow); return;
    case SS_WHITERECT: Fill(cr, r, kWhite); return;
    case SS_BLACKFRAME: Frame(cr, r, kText); return;
    case SS_GRAYFRAME:
    case SS_ETCHEDFRAME: Frame(cr, r, kShadow); return;
    case SS_WHITEFRAME: Frame(cr, r, kWhite); return;
    case SS_ETCHEDHORZ: Line(cr, r.left, r.top + 0.5, r.right, r.top + 0.5, kShadow); return;
    case SS_ETCHEDVERT: Line(cr, r.left + 0.5, r.top, r.left + 0.5, r.bottom, kShadow); return;
    case SS_ICON:
    case SS_BITMAP: {
      HBITMAP bitmap = reinterpret_cast<HBITMAP>(::SendMessageA(w, STM_GETIMAGE, IMAGE_BITMAP, 0));
      if (!Bitmap(cr, r, bitmap)) Frame(cr, r, kShadow);
      return;
    }
    default: break;
  }
  Align align = (style & SS_TYPEMASK) == SS_CENTER ? Align::Centre
                : (style & SS_TYPEMASK) == SS_RIGHT ? Align::Right
                                                    : Align::Left;
  RECT line{r.left, r.top, r.right, std::min<LONG>(r.bottom, r.top + 13)};
  Text(cr, line, WindowText(w), ::IsWindowEnabled(w) ? kText : kGreyText, align);
}

void Combo(cairo_t* cr, HWND w, const RECT& r) {
  RECT field{r.left, r.top, r.right, std::min<LONG>(r.bottom, r.top + 21)};
  Field(cr, field, ::IsWindowEnabled(w) ? kWhite : kFace);
  std::string text = WindowText(w);
  LRESULT selection = ::SendMessageA(w, CB_GETCURSEL, 0, 0);
  if (selection >= 0) {
    LRESULT length = ::SendMessageA(w, CB_GETLBTEXTLEN, static_cast<WPARAM>(selection), 0);
    if (length > 0) {
      std::string item(static_cast<size_t>(length) + 1, '\0');
      ::SendMessageA(w, CB_GETLBTEXT, static_cast<WPARAM>(selection), reinterpret_cast<LPARAM>(item.data()));
      text = item.c_str();
    }
  }
  RECT arrow{field.right - 17, field.top + 1, field.right - 1, field.bottom - 1};
  Fill(cr, arrow, kFace);
  Colour(cr, kDark);
  double mx = (arrow.left + arrow.right) / 2.0, my = (arrow.top + arrow.bottom) / 2.0;
  cairo_move_to(cr, mx - 4, my - 2);
  cairo_line_to(cr, mx + 4, my - 2);
  cairo_line_to(cr, mx, my + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  Text(cr, RECT{field.left + 1, field.top, arrow.left, field.bottom}, text, kText);
}

void ListBox(cairo_t* cr, HWND w, const RECT& r) {
  Field(cr, r);
  LRESULT count = ::SendMessageA(w, LB_GETCOUNT, 0, 0);
  LRESULT top = std::max<LRESULT>(0, ::SendMessageA(w, LB_GETTOPINDEX, 0, 0));
  LRESULT selection = ::SendMessageA(w, LB_GETCURSEL, 0, 0);
  int y = r.top + 1;
  for (LRESULT i = top; i < count && y < r.bottom; ++i, y += 13) {
    LRESULT length = ::SendMessageA(w, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string item(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    ::SendMessageA(w, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    RECT row{r.left + 1, y, r.right - 1, y + 13};
    if (i == selection) Fill(cr, row, kSelected);
    Text(cr, row, item.c_str(), i == selection ? kWhite : kText);
  }
}

void Tree(cairo_t* cr, HWND w, const RECT& r) {
  Field(cr, r);
  int y = r.top + 2;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageA(w, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
  for (; item && y < r.bottom; y += 16) {
    char buffer[256] = {};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT | TVIF_STATE;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    tv.stateMask = TVIS_SELECTED;
    ::SendMessageA(w, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    int depth = 0;
    for (HTREEITEM p = item; (p = reinterpret_cast<HTREEITEM>(
                                  ::SendMessageA(w, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(p))));)
      ++depth;
    RECT row{r.left + 4 + depth * 16, y, r.right - 1, y + 16};
    bool selected = (tv.state & TVIS_SELECTED) != 0;
    if (selected) Fill(cr, row, kSelected);
    Text(cr, row, buffer, selected ? kWhite : kText);
    item = reinterpret_cast<HTREEITEM>(::SendMessageA(w, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
  }
}

void Tabs(cairo_t* cr, HWND w, const RECT& r) {
  LRESULT count = ::SendMessageA(w, TCM_GETITEMCOUNT, 0, 0);
  LRESULT selected = ::SendMessageA(w, TCM_GETCURSEL, 0, 0);
  LONG rowBottom = r.top;
  std::vector<RECT> items;
  for (LRESULT i = 0; i < count; ++i) {
    RECT item{};
    ::SendMessageA(w, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    // Client coordinates of the tab control into the picture's.
    OffsetRect(&item, r.left, r.top);
    rowBottom = std::max(rowBottom, item.bottom);
    items.push_back(item);
  }
  RECT body{r.left, rowBottom, r.right, r.bottom};
  Frame(cr, body, kShadow);
  for (LRESULT i = 0; i < count; ++i) {
    RECT item = items[static_cast<size_t>(i)];
    if (item.right <= item.left) continue;   // a hidden tab takes no room
    char buffer[256] = {};
    TCITEMA tc{};
    tc.mask = TCIF_TEXT;
    tc.pszText = buffer;
    tc.cchTextMax = sizeof buffer;
    ::SendMessageA(w, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tc));
    bool current = i == selected;
    RECT face = current ? RECT{item.left - 2, item.top - 2, item.right + 2, item.bottom + 1} : item;
    Fill(cr, face, current ? kWhite : kFace);
    Frame(cr, face, kShadow);
    if (current) Line(cr, face.left + 1, face.bottom - 0.5, face.right - 1, face.bottom - 0.5, kWhite);
    Text(cr, face, buffer, kText, Align::Centre);
  }
}

void Grid(cairo_t* cr, HWND w, const RECT& r) {
  CGridCtrl* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(w));
  Field(cr, r, grid ? grid->GetGridBkColor() : kWhite);
  if (!grid) return;
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  for (int row = 0; row < grid->GetRowCount(); ++row)
    for (int col = 0; col < grid->GetColumnCount(); ++col) {
      if (!grid->IsCellShown(row, col) || !grid->IsCellVisible(row, col)) continue;
      RECT cell{};
      if (!grid->GetCellRect(row, col, &cell)) continue;
      OffsetRect(&cell, r.left, r.top);
      CGridCellBase* c = grid->GetCell(row, col);
      CGridCellBase* def = grid->GetDefaultCell(row < grid->GetFixedRowCount(), col < grid->GetFixedColumnCount());
      COLORREF back = grid->GetItemBkColour(row, col);
      COLORREF fore = grid->GetItemFgColour(row, col);
      if (back == CLR_DEFAULT) back = def ? def->GetBackClr() : kWhite;
      if (fore == CLR_DEFAULT) fore = def ? def->GetTextClr() : kText;
      if (back == CLR_DEFAULT) back = kWhite;
      if (fore == CLR_DEFAULT) fore = kText;
      Fill(cr, cell, back);
      Frame(cr, RECT{cell.left - 1, cell.top - 1, cell.right, cell.bottom}, RGB(192, 192, 192));
      if (auto* check = dynamic_cast<CGridCellCheck*>(c)) {
        double cy = (cell.top + cell.bottom) / 2.0, cx = (cell.left + cell.right) / 2.0;
        RECT box{static_cast<LONG>(cx - 6), static_cast<LONG>(cy - 6), static_cast<LONG>(cx + 7), static_cast<LONG>(cy + 7)};
        Fill(cr, box, kWhite);
        Frame(cr, box, kDark);
        if (check->GetCheck()) {
          Line(cr, box.left + 3, cy, box.left + 5.5, cy + 3.5, fore, 2.0);
          Line(cr, box.left + 5.5, cy + 3.5, box.left + 10, cy - 3, fore, 2.0);
        }
        continue;
      }
      UINT format = grid->GetItemFormat(row, col);
      Align align = (format & DT_CENTER) ? Align::Centre : (format & DT_RIGHT) ? Align::Right : Align::Left;
      Text(cr, cell, std::string(grid->GetItemText(row, col).GetString()), fore, align);
    }
  cairo_restore(cr);
  Frame(cr, r, kShadow);
}

void RichText(cairo_t* cr, HWND w, const RECT& r) {
  CQorRichTextBox* box = QorRichTextBoxOf(w);
  COLORREF back = box ? box->GetBackColor() : kWhite;
  Field(cr, r, back);
  if (!box) return;
  std::string text = box->GetPlainText();
  int y = r.top + 2;
  for (size_t start = 0; start <= text.size() && y < r.bottom; y += 13) {
    size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    Text(cr, RECT{r.left + 2, y, r.right - 2, y + 13}, line, kText);
    if (end == std::string::npos) break;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

// The control's own picture, scaled into its rectangle.
template <class Control> void Sketch(cairo_t* cr, HWND w, const RECT& r) {
  Control* control = dynamic_cast<Control*>(CWnd::FromHandlePermanent(w));
  Control attached;
  if (!control) {
    attached.Attach(w);
    control = &attached;
  }
  char name[] = "/tmp/qor-snapshot-XXXXXX";
  int fd = mkstemp(name);
  bool drawn = false;
  if (fd >= 0) {
    close(fd);
    std::string png = std::string(name) + ".png";
    if (control->SavePng(QorFromOsPath(png).c_str())) {
      cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
      if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
        if (iw > 0 && ih > 0) {
          cairo_save(cr);
          cairo_translate(cr, r.left, r.top);
          cairo_scale(cr, double(r.right - r.left) / iw, double(r.bottom - r.top) / ih);
          cairo_set_source_surface(cr, image, 0, 0);
          cairo_paint(cr);
          cairo_restore(cr);
          drawn = true;
        }
      }
      cairo_surface_destroy(image);
      unlink(png.c_str());
    }
    unlink(name);
  }
  if (control == &attached) attached.Detach();
  if (!drawn) Field(cr, r);
  Frame(cr, r, kShadow);
}

void DrawOne(cairo_t* cr, HWND w, const RECT& r) {
  std::string cls = ClassOf(w);
  if (cls == "button") Button(cr, w, r);
  else if (cls == "static") Static(cr, w, r);
  else if (cls == "edit") {
    Field(cr, r, ::IsWindowEnabled(w) ? kWhite : kFace);
    Text(cr, RECT{r.left + 1, r.top, r.right - 1, std::min<LONG>(r.bottom, r.top + 20)}, WindowText(w), kText);
  } else if (cls == "combobox") Combo(cr, w, r);
  else if (cls == "listbox") ListBox(cr, w, r);
  else if (cls == "systreeview32") Tree(cr, w, r);
  else if (cls == "systabcontrol32") Tabs(cr, w, r);
  else if (cls == "mfcgridctrl") Grid(cr, w, r);
  else if (cls == "qorplotwerk2d") Sketch<CPlotwerk2D>(cr, w, r);
  else if (cls == "qorplotwerk3d") Sketch<CPlotwerk3D>(cr, w, r);
  else if (cls == "qorrichtextbox") RichText(cr, w, r);
  else Fill(cr, r, kFace);   // dialogs, pages and windows of other classes: their face
}

// The window, then its visible children from the bottom of the z-order up,
// each clipped to its parent.
void DrawTree(cairo_t* cr, HWND w, const RECT& origin) {
  RECT own{};
  ::GetWindowRect(w, &own);
  RECT r{own.left - origin.left, own.top - origin.top, own.right - origin.left, own.bottom - origin.top};
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  DrawOne(cr, w, r);
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(w, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (::GetWindowLongA(*it, GWL_STYLE) & WS_VISIBLE) DrawTree(cr, *it, origin);
  cairo_restore(cr);
}

}  // namespace qor_snapshot

bool QorSnapshotWindow(HWND window, const std::string& osPath) {
  if (!window || !::IsWindow(window) || osPath.empty()) return false;
  RECT rect{};
  ::GetWindowRect(window, &rect);
  int width = std::max<LONG>(1, rect.right - rect.left), height = std::max<LONG>(1, rect.bottom - rect.top);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  qor_snapshot::Fill(cr, RECT{0, 0, width, height}, qor_snapshot::kFace);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  qor_snapshot::DrawTree(cr, window, rect);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(surface, osPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}
