// What the standard controls draw in their WM_PAINT: buttons of every kind,
// static texts, frames and pictures, edit and combo fields, list boxes,
// trees, tab controls, list views, progress bars and up-down arrows. Each
// paints through the GDI in the font it was given (WM_SETFONT) and the
// colours its parent answers to WM_CTLCOLORxxx, reading its state through
// its own messages, as a person would see it.
#include "qwinctl_paint.h"

#include "qwinctl_impl.h"
#include "qwinimagelist.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace qorctl {

// ------------------------------------------------------------ the painter

HBRUSH SolidBrush(COLORREF color) {
  // One brush is kept per colour: it is created on the first request and reused on every later
  // one. Nothing here deletes these brushes, so a caller of SolidBrush must not delete what it
  // returns.
  static std::map<COLORREF, HBRUSH> brushes;   // kept for the process, like stock brushes
  // For a new colour, operator[] inserts a null handle. The null test below is what tells a first
  // request from a repeat.
  HBRUSH& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(color);
  return brush;
}

// Each Paint function below makes exactly one Painter at its start. Its destructor ends the paint,
// so all drawing for one WM_PAINT happens within that Painter's lifetime.
Painter::Painter(HWND window) : hwnd(window) {
  // BeginPaint must come first because it hands out the DC that every later step draws on. The
  // destructor's EndPaint is its pair.
  dc = BeginPaint(hwnd, &ps);
  GetClientRect(hwnd, &client);
  // WM_GETFONT answers null when no font was set. In that case the stock GUI font is selected, so
  // text is never drawn in the DC's own default font.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  // The font that was in the DC is kept so the destructor can select it back before EndPaint.
  oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  // Backgrounds are filled separately before text is drawn, so text must not paint a box of its
  // own behind each run.
  SetBkMode(dc, TRANSPARENT);
  // The enabled state is read once here. ControlColor and the Paint functions use it to grey text
  // and to mark frame controls inactive.
  enabled = IsWindowEnabled(hwnd) != FALSE;
}

Painter::~Painter() {
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// The defaults are set before the parent is asked, so the parent's WM_CTLCOLORxxx handler can
// override them on the same DC. The returned brush is the parent's answer, or a system colour
// brush when there is none.
HBRUSH Painter::ControlColor(UINT msg) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // Edit and list-box messages default to the window colour, and all others to the button face.
  // The same choice picks the fallback brush below.
  SetBkColor(dc, GetSysColor(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
  HWND parent = GetParent(hwnd);
  // The parent receives this control's DC and handle, may set text and background colours on that
  // DC directly, and returns the brush to fill with.
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd)))
                        : NULL;
  // A null answer, whether the parent did not handle the message or there is no parent, falls back
  // to the system colour brush of the same kind.
  if (!brush) brush = GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE);
  // Transparent mode is set again after the parent answers, so whatever mode the parent chose,
  // text still lies over the separate fills.
  SetBkMode(dc, TRANSPARENT);
  // This comes after the parent's answer, so a disabled control reads grey even when the parent
  // set its own text colour.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return brush;
}

// The COLORREF overloads of Fill and Frame go through SolidBrush, so repeated paints create no new
// brushes. Frame draws a one-pixel border.
void Painter::Fill(const RECT& r, COLORREF color) { FillRect(dc, &r, SolidBrush(color)); }
void Painter::Fill(const RECT& r, HBRUSH brush) { FillRect(dc, &r, brush); }
void Painter::Frame(const RECT& r, COLORREF color) { FrameRect(dc, &r, SolidBrush(color)); }

// CLR_DEFAULT keeps the text colour ControlColor left in the DC. Any other colour is set only for
// this one draw and then restored, so the next Text call again starts from ControlColor's colour.
// The rectangle is taken by value.
void Painter::Text(RECT r, const std::string& text, UINT format, COLORREF color) {
  if (text.empty()) return;
  // CLR_INVALID here marks that there is nothing to restore.
  COLORREF old = color == CLR_DEFAULT ? CLR_INVALID : SetTextColor(dc, color);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  if (old != CLR_INVALID) SetTextColor(dc, old);
}

// This is the full line height of the control's font as selected in the DC. The group box uses it
// for its caption strip and half of it to lower its frame.
int Painter::LineHeight() {
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  return tm.tmHeight;
}

// A bitmap is only ever scaled down, never enlarged, and is centred in its place. Example: a
// 200x100 bitmap in a 100x100 place gives scale min(1, 0.5, 1.0) = 0.5, so it is drawn 100x50 at
// an offset of (0, 25).
void Painter::Bitmap(const RECT& r, HBITMAP bitmap) {
  BITMAP info{};
  // A null handle, or one GetObject cannot read, draws nothing.
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
  // A picture larger than its place is shown whole, scaled down to fit.
  double scale = std::min({1.0, static_cast<double>(r.right - r.left) / std::max<LONG>(1, info.bmWidth),
                           static_cast<double>(r.bottom - r.top) / std::max<LONG>(1, info.bmHeight)});
  // Each side is at least one pixel, so a tiny or empty place never passes a zero size to the
  // draw.
  int width = std::max(1, static_cast<int>(info.bmWidth * scale)), height = std::max(1, static_cast<int>(info.bmHeight * scale));
  int x = r.left + (r.right - r.left - width) / 2, y = r.top + (r.bottom - r.top - height) / 2;
  QorDrawBitmap(dc, x, y, width, height, bitmap, kBitmapKey);
}

namespace {

// The buffer holds length + 1 characters to leave room for the terminator. Returning c_str() cuts
// the string at the first null, so any unused tail of the buffer is dropped.
std::string Text(HWND hwnd) {
  int length = GetWindowTextLengthA(hwnd);
  // A negative length is treated as zero, which gives a one-byte buffer and an empty result.
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  return text.c_str();
}

// One helper serves both list boxes and combo boxes; the caller passes the matching length and
// text messages. A length of zero or below, such as an error answer of -1 or an empty item, yields
// an empty string without asking for the text.
std::string ListText(HWND hwnd, UINT lenMsg, UINT textMsg, LRESULT index) {
  LRESULT length = SendMessageA(hwnd, lenMsg, static_cast<WPARAM>(index), 0);
  if (length <= 0) return std::string();
  std::string item(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(hwnd, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
  return item.c_str();
}

}  // namespace

// ------------------------------------------------------------ buttons

LRESULT PaintButton(HWND hwnd) {
  // A button is painted along one of three paths: the group box, the check box or radio button
  // with its mark, and everything else drawn as a push button. A BS_PUSHLIKE check box or radio
  // button takes the push-button path.
  Painter p(hwnd);
  const DWORD style = Style(hwnd);
  const DWORD kind = style & BS_TYPEMASK;
  const std::string caption = Text(hwnd);
  const bool check = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
  const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
  const LRESULT state = SendMessageA(hwnd, BM_GETSTATE, 0, 0);
  // BM_GETCHECK answers unchecked, checked or indeterminate. Only the checked answer sets
  // DFCS_CHECKED on the mark below.
  const UINT checked = static_cast<UINT>(SendMessageA(hwnd, BM_GETCHECK, 0, 0));
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the full two-bit test must come before the
  // single BS_RIGHT test. With neither bit set, the alignment is left.
  UINT align = (style & BS_CENTER) == BS_CENTER ? DT_CENTER : (style & BS_RIGHT) ? DT_RIGHT : DT_LEFT;
  // Multi-line captions wrap from the top; a single-line caption is centred vertically.
  UINT lines = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
  if (kind == BS_GROUPBOX) {
    HBRUSH back = p.ControlColor(WM_CTLCOLORSTATIC);
    int half = p.LineHeight() / 2;
    // The frame starts half a line down, so the caption sits across its top edge.
    RECT frame{p.client.left, p.client.top + half, p.client.right, p.client.bottom};
    DrawEdge(p.dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!caption.empty()) {
      SIZE size{};
      GetTextExtentPoint32A(p.dc, caption.c_str(), static_cast<int>(caption.size()), &size);
      // The caption strip starts 8 pixels in and is the text width plus 12, kept 4 pixels short of
      // the right edge. Example: a 40-pixel caption at left 0 gives a strip from 8 to 52, and the
      // text then starts at 10.
      RECT label{p.client.left + 8, p.client.top, std::min<LONG>(p.client.left + 12 + size.cx, p.client.right - 4),
                 p.client.top + p.LineHeight()};
      // Filling the strip with the parent's brush blanks the etched line behind the caption.
      p.Fill(label, back);
      label.left += 2;
      p.Text(label, caption, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
    return 0;
  }
  if ((check || radio) && !(style & BS_PUSHLIKE)) {
    HBRUSH back = p.ControlColor(WM_CTLCOLORSTATIC);
    p.Fill(p.client, back);
    // The mark is a fixed 13-pixel square, centred vertically. BS_LEFTTEXT moves it to the right
    // edge, with the label on its left.
    const int box = 13;
    int top = (p.client.top + p.client.bottom - box) / 2;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    RECT mark = leftText ? RECT{p.client.right - box, top, p.client.right, top + box}
                         : RECT{p.client.left, top, p.client.left + box, top + box};
    // Only a three-state box in the indeterminate state draws the three-state glyph. A radio
    // button given BST_INDETERMINATE is drawn unchecked.
    UINT frame = radio ? DFCS_BUTTONRADIO : (kind == BS_3STATE || kind == BS_AUTO3STATE) && checked == BST_INDETERMINATE
                                                ? DFCS_BUTTON3STATE | DFCS_CHECKED
                                                : DFCS_BUTTONCHECK;
    if (checked == BST_CHECKED) frame |= DFCS_CHECKED;
    if (!p.enabled) frame |= DFCS_INACTIVE;
    if (state & BST_PUSHED) frame |= DFCS_PUSHED;
    DrawFrameControl(p.dc, &mark, DFC_BUTTON, frame);
    // The label keeps a 4-pixel gap from the mark on whichever side the mark is.
    RECT label = leftText ? RECT{p.client.left, p.client.top, mark.left - 4, p.client.bottom}
                          : RECT{mark.right + 4, p.client.top, p.client.right, p.client.bottom};
    p.Text(label, caption, lines | (align == DT_CENTER ? DT_CENTER : align));
    // The focus: a dotted frame round the label, or the box without one.
    if (state & BST_FOCUS) {
      RECT around = mark;
      // The focus frame follows the drawn text, centred the way DT_VCENTER places it and clipped
      // to the label. With no caption, it frames the mark instead.
      if (!caption.empty()) {
        SIZE size{};
        GetTextExtentPoint32A(p.dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        const int height = std::min<int>(size.cy, label.bottom - label.top);
        const int top = (label.top + label.bottom - height) / 2;
        around = RECT{label.left - 1, top - 1, std::min<LONG>(label.left + size.cx + 1, label.right), top + height + 1};
      }
      DrawFocusRect(p.dc, &around);
    }
    return 0;
  }
  // A push button: its face, raised or pushed, then its picture or caption.
  p.ControlColor(WM_CTLCOLORBTN);
  // The ControlColor call above is made only to let the parent set the DC. Its brush is not used,
  // and this line replaces any text colour the parent chose with the button-text or grey colour.
  SetTextColor(p.dc, GetSysColor(p.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // A push-like check box that is checked stays drawn pressed, like a held button.
  bool pushed = (state & BST_PUSHED) || ((style & BS_PUSHLIKE) && checked == BST_CHECKED);
  RECT face = p.client;
  // A default button gets an extra one-pixel outer frame, and its face shrinks by one pixel to
  // make room for it.
  if (kind == BS_DEFPUSHBUTTON) {
    p.Frame(face, GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&face, -1, -1);
  }
  DrawFrameControl(p.dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // The content sits inside the 2-pixel frame edge. When pushed, the content moves one pixel down
  // and right so it looks pressed.
  InflateRect(&face, -2, -2);
  if (pushed) OffsetRect(&face, 1, 1);
  // The focus: a dotted frame inside the face.
  const RECT focus = face;
  // The focus frame was captured before a bitmap takes room from the face, so it still surrounds
  // the whole face. With BS_BITMAP the bitmap fills the face and no caption is drawn.
  HBITMAP bitmap = reinterpret_cast<HBITMAP>(SendMessageA(hwnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
  if (bitmap && (style & BS_BITMAP)) {
    p.Bitmap(face, bitmap);
  } else {
    if (bitmap) {
      BITMAP info{};
      GetObjectA(bitmap, sizeof info, &info);
      // A bitmap beside the caption gets a strip of its own width plus 4. Example: a 16-pixel
      // bitmap at face.left 3 makes the caption start at 23.
      p.Bitmap(RECT{face.left, face.top, face.left + info.bmWidth + 4, face.bottom}, bitmap);
      face.left += info.bmWidth + 4;
    }
    // Multi-line captions are always centred. A single-line caption whose left alignment comes
    // only from the absence of BS_RIGHT is centred too; an explicit BS_LEFT, BS_RIGHT or BS_CENTER
    // is kept.
    p.Text(face, caption, lines | ((style & BS_MULTILINE) ? DT_CENTER : (align == DT_LEFT && !(style & BS_LEFT) ? DT_CENTER : align)));
  }
  if (state & BST_FOCUS) DrawFocusRect(p.dc, &focus);
  return 0;
}

// ------------------------------------------------------------ statics

LRESULT PaintStatic(HWND hwnd, HANDLE image) {
  Painter p(hwnd);
  const DWORD style = Style(hwnd);
  const DWORD kind = style & SS_TYPEMASK;
  // The parent is sent WM_CTLCOLORSTATIC for every kind of static, even for the rectangles and
  // frames below, which use system colours rather than its brush.
  HBRUSH back = p.ControlColor(WM_CTLCOLORSTATIC);
  switch (kind) {
    case SS_BLACKRECT: p.Fill(p.client, GetSysColor(COLOR_WINDOWFRAME)); return 0;
    case SS_GRAYRECT: p.Fill(p.client, GetSysColor(COLOR_BTNSHADOW)); return 0;
    case SS_WHITERECT: p.Fill(p.client, GetSysColor(COLOR_WINDOW)); return 0;
    case SS_BLACKFRAME: p.Frame(p.client, GetSysColor(COLOR_WINDOWFRAME)); return 0;
    case SS_GRAYFRAME: p.Frame(p.client, GetSysColor(COLOR_BTNSHADOW)); return 0;
    case SS_WHITEFRAME: p.Frame(p.client, GetSysColor(COLOR_WINDOW)); return 0;
    case SS_ETCHEDFRAME: {
      RECT r = p.client;
      DrawEdge(p.dc, &r, EDGE_ETCHED, BF_RECT);
      return 0;
    }
    case SS_ETCHEDHORZ: {
      RECT r = p.client;
      DrawEdge(p.dc, &r, EDGE_ETCHED, BF_TOP);
      return 0;
    }
    case SS_ETCHEDVERT: {
      RECT r = p.client;
      DrawEdge(p.dc, &r, EDGE_ETCHED, BF_LEFT);
      return 0;
    }
    // Icons draw nothing here. A bitmap comes from the caller's image argument, not from the
    // control.
    case SS_BITMAP:
    case SS_ICON:
      if (image && kind == SS_BITMAP) {
        RECT r = p.client;
        // Without SS_CENTERIMAGE the bitmap keeps its own size at the top-left corner. With
        // SS_CENTERIMAGE it is centred in the whole client area, scaled down only if it does not
        // fit.
        if (!(style & SS_CENTERIMAGE)) {
          BITMAP info{};
          GetObjectA(static_cast<HBITMAP>(image), sizeof info, &info);
          r.right = r.left + info.bmWidth;
          r.bottom = r.top + info.bmHeight;
        }
        p.Bitmap(r, static_cast<HBITMAP>(image));
      }
      return 0;
    default:
      break;
  }
  // An owner-drawn static paints nothing here, not even its background, though its parent has
  // already been sent the colour message.
  if (kind == SS_OWNERDRAW) return 0;
  p.Fill(p.client, back);
  // Any text kind other than SS_CENTER and SS_RIGHT, including SS_SIMPLE, is left-aligned.
  UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  if (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
  else format |= DT_WORDBREAK;
  // SS_CENTERIMAGE on a text static turns off wrapping and centres a single line vertically.
  if (style & SS_CENTERIMAGE) format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
  p.Text(p.client, Text(hwnd), format);
  return 0;
}

// ------------------------------------------------------------ lists

namespace {
// Rows of a list from `top`, each `height` high, the selected ones
// highlighted.
void ListRows(Painter& p, HWND hwnd, RECT area, int height, bool combo) {
  // A combo's list is always drawn from item 0 and never shows a caret. A list box starts at its
  // top index; a negative answer is taken as 0.
  UINT countMsg = combo ? CB_GETCOUNT : LB_GETCOUNT;
  LRESULT count = SendMessageA(hwnd, countMsg, 0, 0);
  LRESULT top = combo ? 0 : std::max<LRESULT>(0, SendMessageA(hwnd, LB_GETTOPINDEX, 0, 0));
  bool multiple = !combo && (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  LRESULT current = SendMessageA(hwnd, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  // The caret frame is shown only while this list box has the focus. A multi-select list box uses
  // its caret index; a single-select one uses its current selection.
  const LRESULT caret = combo || GetFocus() != hwnd ? -1 : multiple ? SendMessageA(hwnd, LB_GETCARETINDEX, 0, 0) : current;
  int y = area.top;
  // Rows stop at the last item or at the area's bottom, whichever comes first. Example: top 3,
  // height 16 and an area from 0 to 50 draw items 3 to 6 at y 0, 16, 32 and 48, and the last row
  // is clipped.
  for (LRESULT i = top; i < count && y < area.bottom; ++i, y += height) {
    // A multi-select list asks each row's selection state, where a positive answer means selected
    // and -1 is an error. A single-select list compares the row with the current index.
    bool selected = multiple ? SendMessageA(hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 : i == current;
    RECT row{area.left, y, area.right, y + height};
    if (selected) p.Fill(row, GetSysColor(COLOR_HIGHLIGHT));
    // The text is indented by 2 pixels after the fill, so the highlight still spans the whole row.
    row.left += 2;
    std::string text = combo ? ListText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, i) : ListText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, i);
    p.Text(row, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
           selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(CLR_DEFAULT));
    if (!combo && i == caret) {   // a focused list box frames its current row
      RECT frame{area.left, y, area.right, y + height};
      DrawFocusRect(p.dc, &frame);
    }
  }
}
}  // namespace

LRESULT PaintListBox(HWND hwnd, int itemHeight) {
  Painter p(hwnd);
  HBRUSH back = p.ControlColor(WM_CTLCOLORLISTBOX);
  p.Fill(p.client, back);
  // The item height is kept at least 1, so the row loop always moves down the area.
  ListRows(p, hwnd, p.client, std::max(1, itemHeight), false);
  return 0;
}

LRESULT PaintCombo(HWND hwnd, int fieldHeight) {
  Painter p(hwnd);
  const DWORD style = Style(hwnd);
  // Only the low two style bits choose the combo's kind.
  const DWORD kind = style & 3;   // CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3
  HBRUSH back = p.ControlColor(WM_CTLCOLOREDIT);
  // The field is the given height plus 6 for its sunken edge and margin, but never taller than the
  // client area.
  RECT field{p.client.left, p.client.top, p.client.right, std::min<LONG>(p.client.bottom, p.client.top + fieldHeight + 6)};
  // A disabled field is filled with the button face instead of the parent's brush.
  p.Fill(field, p.enabled ? back : GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = field;
  // BF_ADJUST shrinks the edge rectangle to the area inside the edge, which the arrow and label
  // then use.
  DrawEdge(p.dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  std::string text = Text(hwnd);
  LRESULT current = SendMessageA(hwnd, CB_GETCURSEL, 0, 0);
  // With an item selected, its text replaces the window text. With no selection (a negative
  // index), the window text is shown as it is.
  if (current >= 0) text = ListText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, current);
  RECT arrow = edge;
  // Drop-down kinds get a 16-pixel arrow at the right of the inner field. A simple combo has no
  // arrow, so its label runs to the edge.
  if (kind != 1) {
    arrow.left = arrow.right - 16;
    DrawFrameControl(p.dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (p.enabled ? 0 : DFCS_INACTIVE));
  } else {
    arrow.left = arrow.right;
  }
  RECT label{edge.left + 2, edge.top, arrow.left - 1, edge.bottom};
  // Only a drop-down list that has the focus shows its text highlighted. The other kinds draw it
  // plainly.
  bool focused = GetFocus() == hwnd && kind == 3;
  if (focused) p.Fill(label, GetSysColor(COLOR_HIGHLIGHT));
  p.Text(label, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
         focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(CLR_DEFAULT));
  // A simple combo taller than its field draws its list in the rest of the client area, starting
  // from item 0.
  if (kind == 1 && p.client.bottom > field.bottom) {   // a simple combo shows its list below
    RECT list{p.client.left, field.bottom, p.client.right, p.client.bottom};
    p.Fill(list, back);
    RECT inner = list;
    DrawEdge(p.dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    ListRows(p, hwnd, inner, std::max<int>(1, static_cast<int>(SendMessageA(hwnd, CB_GETITEMHEIGHT, 0, 0))), true);
  }
  return 0;
}

// ------------------------------------------------------------ trees

int TreeTextWidth(HWND hwnd, const std::string& text) {
  // This measures the text without painting, on a borrowed DC with the same font choice as
  // Painter, so the width matches the drawn text. It returns 0 when no DC is available.
  HDC dc = GetDC(hwnd);
  if (!dc) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return static_cast<int>(size.cx);
}

// Painting walks the visible items from the first visible one, one row of itemHeight each, until
// the client area's bottom. A backColor other than CLR_DEFAULT replaces the parent's brush, and
// textColor colours the unselected items.
LRESULT PaintTree(HWND hwnd, COLORREF backColor, COLORREF textColor, int itemHeight, int indent, int scrollX) {
  Painter p(hwnd);
  HBRUSH back = p.ControlColor(WM_CTLCOLOREDIT);
  if (backColor != CLR_DEFAULT) back = SolidBrush(backColor);
  p.Fill(p.client, back);
  const DWORD style = Style(hwnd);
  bool buttons = (style & TVS_HASBUTTONS) != 0, rootLines = (style & TVS_LINESATROOT) != 0;
  int y = p.client.top;
  // The focus frame defaults to the whole client area. It moves onto the selected item only when
  // that item is drawn.
  RECT focusFrame = p.client;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
  for (; item && y < p.client.bottom; y += itemHeight) {
    // Item text is read into a 512-byte buffer, so longer text is cut to fit.
    char buffer[512] = {};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    tv.stateMask = TVIS_SELECTED | TVIS_EXPANDED | TVIS_BOLD;
    SendMessageA(hwnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    // The depth is counted by walking up through parent items, so a root item has depth 0.
    int depth = 0;
    for (HTREEITEM parent = item; (parent = reinterpret_cast<HTREEITEM>(SendMessageA(
                                       hwnd, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(parent))));)
      ++depth;
    // Each level, plus one more when lines start at the root, moves the item by one indent.
    // Example: indent 19, depth 1, TVS_LINESATROOT and no scroll give x = 2 + 2*19 = 40.
    int x = p.client.left + 2 - scrollX + (depth + (rootLines ? 1 : 0)) * indent;
    // A button is drawn only for an item that reports children, and for a root item only with
    // TVS_LINESATROOT. Its 9-pixel box is centred half an indent left of x, at 31 in the example
    // above.
    if (buttons && tv.cChildren && (depth > 0 || rootLines)) {
      int cx = x - indent / 2, cy = y + itemHeight / 2;
      RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
      p.Fill(box, GetSysColor(COLOR_WINDOW));
      p.Frame(box, GetSysColor(COLOR_BTNSHADOW));
      // The minus is a 5-pixel bar; a collapsed item adds a vertical bar across it to make a plus.
      RECT minus{cx - 2, cy, cx + 3, cy + 1};
      p.Fill(minus, GetSysColor(COLOR_WINDOWTEXT));
      if (!(tv.state & TVIS_EXPANDED)) {
        RECT plus{cx, cy - 2, cx + 1, cy + 3};
        p.Fill(plus, GetSysColor(COLOR_WINDOWTEXT));
      }
    }
    // The item's picture of the normal image list before its text (the
    // selected image when selected), as the hit test counts it.
    if (HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(hwnd, TVM_GETIMAGELIST, TVSIL_NORMAL, 0))) {
      // The image is centred in the row, and the text moves right by the image width plus 3
      // pixels.
      int cx = 0, cy = 0;
      if (ImageList_GetIconSize(images, &cx, &cy)) {
        TVITEMA pic{};
        pic.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        pic.hItem = item;
        SendMessageA(hwnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&pic));
        const int index = (tv.state & TVIS_SELECTED) ? pic.iSelectedImage : pic.iImage;
        ImageList_Draw(images, index, p.dc, x, y + (itemHeight - cy) / 2, ILD_TRANSPARENT);
        x += cx + 3;
      }
    }
    std::string text = buffer;
    SIZE size{};
    GetTextExtentPoint32A(p.dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The highlight covers the text width plus 4, clipped at the client area's right edge.
    RECT label{x, y, std::min<LONG>(x + size.cx + 4, p.client.right), y + itemHeight};
    bool selected = (tv.state & TVIS_SELECTED) != 0;
    if (selected) p.Fill(label, GetSysColor(COLOR_HIGHLIGHT));
    label.left += 2;
    p.Text(label, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
           selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                    : textColor != CLR_DEFAULT ? textColor : static_cast<COLORREF>(CLR_DEFAULT));
    // The frame is put back 2 pixels to cover the whole highlight. When several items are
    // selected, the last one drawn keeps the frame.
    if (selected && GetFocus() == hwnd) {
      label.left -= 2;
      focusFrame = label;
    }
    item = reinterpret_cast<HTREEITEM>(
        SendMessageA(hwnd, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
  }
  // With the focus, a focus frame on the chosen item, or, with none shown,
  // inside the tree's area, so that a Tab stop on it shows.
  if (GetFocus() == hwnd) DrawFocusRect(p.dc, &focusFrame);
  return 0;
}

// ------------------------------------------------------------ tabs

namespace {
// A tab's text, as the tab control holds it.
std::string TabText(HWND hwnd, LRESULT i) {
  // Tab text is read into a 256-byte buffer, so at most 255 characters are shown.
  char buffer[256] = {};
  TCITEMA tc{};
  tc.mask = TCIF_TEXT;
  tc.pszText = buffer;
  tc.cchTextMax = sizeof buffer;
  SendMessageA(hwnd, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tc));
  return buffer;
}
}  // namespace

LRESULT PaintTabs(HWND hwnd) {
  // The row beside the tabs stays the parent's: a button there shows.
  Painter p(hwnd);
  // The parent is asked with WM_CTLCOLORDLG, so the tabs use its dialog background. Every tab's
  // rectangle is collected first, and the bottom of the lowest one marks where the body begins.
  HBRUSH back = p.ControlColor(WM_CTLCOLORDLG);
  LRESULT count = SendMessageA(hwnd, TCM_GETITEMCOUNT, 0, 0);
  LRESULT selected = SendMessageA(hwnd, TCM_GETCURSEL, 0, 0);
  RECT body = p.client;
  LONG rowBottom = p.client.top;
  std::vector<RECT> items;
  for (LRESULT i = 0; i < count; ++i) {
    RECT item{};
    SendMessageA(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    rowBottom = std::max(rowBottom, item.bottom);
    items.push_back(item);
  }
  // TCS_BUTTONS: a row of buttons without a page below, the chosen one
  // pressed in and in the selection's colours, so that which one is chosen
  // shows at a glance.
  if (Style(hwnd) & TCS_BUTTONS) {
    p.Fill(p.client, back);
    for (LRESULT i = 0; i < count; ++i) {
      RECT item = items[static_cast<size_t>(i)];
      // A tab with an empty or inverted rectangle is skipped in both layouts.
      if (item.right <= item.left) continue;
      const std::string text = TabText(hwnd, i);
      const bool current = i == selected;
      p.Fill(item, GetSysColor(current ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      RECT edge = item;
      DrawEdge(p.dc, &edge, current ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
      p.Text(item, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
             current ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(CLR_DEFAULT));
      if (current && GetFocus() == hwnd) {
        RECT focus{item.left + 3, item.top + 3, item.right - 3, item.bottom - 3};
        DrawFocusRect(p.dc, &focus);
      }
    }
    return 0;
  }
  // Only the area below the tab row is filled and framed.
  body.top = rowBottom;
  p.Fill(body, back);
  RECT frame = body;
  DrawEdge(p.dc, &frame, EDGE_RAISED, BF_RECT);
  for (LRESULT i = 0; i < count; ++i) {
    RECT item = items[static_cast<size_t>(i)];
    if (item.right <= item.left) continue;
    const std::string text = TabText(hwnd, i);
    bool current = i == selected;
    // The selected tab grows 2 pixels to each side and upward, and one pixel down into the body's
    // edge.
    RECT face = current ? RECT{item.left - 2, item.top - 2, item.right + 2, item.bottom + 1} : item;
    p.Fill(face, GetSysColor(COLOR_BTNFACE));
    RECT edge = face;
    DrawEdge(p.dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    if (current) {   // the selected tab opens into the body
      // This 2-pixel strip over the body's top edge erases that edge under the selected tab, so
      // the tab and the page read as one piece.
      RECT join{face.left + 1, body.top - 1, face.right - 1, body.top + 1};
      p.Fill(join, GetSysColor(COLOR_BTNFACE));
    }
    p.Text(face, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (current && GetFocus() == hwnd) {
      RECT focus{face.left + 3, face.top + 3, face.right - 3, face.bottom - 2};
      DrawFocusRect(p.dc, &focus);
    }
  }
  return 0;
}

// ------------------------------------------------------------ list views

namespace {
// A list view cell's text stands this far inside its column (left, right);
// a header title this far from the column's left.
constexpr int kListCellLeft = 4, kListCellRight = 2, kListHeaderLeft = 4;
constexpr UINT kListCellText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kListHeaderText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
}  // namespace

// This returns the width a column needs to show the text whole, measured with the same DrawText
// flags as painting but without the ellipsis. The padding added is 4 + 2 for a header and 4 + 2
// for a cell; example: 50-pixel text needs 56.
int ListViewColumnWidthFor(HWND hwnd, const std::string& text, bool header) {
  HDC dc = GetDC(hwnd);
  if (!dc) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  // The whole text: no ellipsis in the measure.
  DrawTextA(dc, text.c_str(), -1, &r, ((header ? kListHeaderText : kListCellText) & ~DT_END_ELLIPSIS) | DT_CALCRECT);
  // The old font is selected back before the borrowed DC is released.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return static_cast<int>(r.right - r.left) + (header ? kListHeaderLeft + kListCellRight : kListCellLeft + kListCellRight);
}

LRESULT PaintListView(HWND hwnd, COLORREF backColor, int headerHeight, int rowHeight, int scrollX) {
  Painter p(hwnd);
  // ControlColor is called only to set the DC's colours. The fill uses backColor, or the window
  // colour when backColor is CLR_NONE.
  p.ControlColor(WM_CTLCOLOREDIT);
  p.Fill(p.client, backColor == CLR_NONE ? GetSysColor(COLOR_WINDOW) : backColor);
  const DWORD style = Style(hwnd);
  std::vector<std::pair<int, int>> columns;   // left, width
  const int left = p.client.left - scrollX;   // where the first column starts
  int x = left;
  // Columns are read until LVM_GETCOLUMNA fails. Each one starts where the previous one ended,
  // shifted left by the horizontal scroll.
  for (int c = 0;; ++c) {
    LVCOLUMNA col{};
    char title[256] = {};
    col.mask = LVCF_WIDTH | LVCF_TEXT;
    col.pszText = title;
    col.cchTextMax = sizeof title;
    if (!SendMessageA(hwnd, LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col))) break;
    columns.push_back({x, col.cx});
    // Headers are drawn only in report view and only when a positive header height is given.
    if ((style & LVS_TYPEMASK) == LVS_REPORT && headerHeight > 0) {
      RECT head{x, p.client.top, x + col.cx, p.client.top + headerHeight};
      DrawFrameControl(p.dc, &head, DFC_BUTTON, DFCS_BUTTONPUSH);
      head.left += kListHeaderLeft;
      p.Text(head, title, kListHeaderText);
    }
    x += col.cx;
  }
  // With no columns, a single column spanning the client area still shows each item's text.
  if (columns.empty()) columns.push_back({p.client.left, p.client.right - p.client.left});
  const int height = rowHeight;
  // Rows start below the header only in report view.
  int y = p.client.top + ((style & LVS_TYPEMASK) == LVS_REPORT ? headerHeight : 0);
  LRESULT count = SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0);
  LRESULT top = SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0);
  for (LRESULT i = std::max<LRESULT>(top, 0); i < count && y < p.client.bottom; ++i, y += height) {
    bool selected = SendMessageA(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) != 0;
    // The highlight spans the total width of all columns. When there are no columns (x still
    // equals left), it spans the client area's width.
    RECT row{left, y, x > left ? x : p.client.right, y + height};
    if (selected) p.Fill(row, GetSysColor(COLOR_HIGHLIGHT));
    for (size_t c = 0; c < columns.size(); ++c) {
      char buffer[512] = {};
      LVITEMA lv{};
      // Column c shows sub-item c, where sub-item 0 is the item's own text.
      lv.iSubItem = static_cast<int>(c);
      lv.pszText = buffer;
      lv.cchTextMax = sizeof buffer;
      SendMessageA(hwnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lv));
      RECT cell{columns[c].first + kListCellLeft, y, columns[c].first + columns[c].second - kListCellRight, y + height};
      p.Text(cell, buffer, kListCellText,
             selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(CLR_DEFAULT));
    }
  }
  // With the focus, a focus frame: on the focused item's row, or, with no
  // item focused (none chosen yet, or none at all), inside the list's area,
  // so that a Tab stop on it shows.
  if (GetFocus() == hwnd) {
    // The focus frame covers the focused item's row only when that row is on screen. Example: top
    // 10, focused item 12, height 18 and rowsTop 20 put it at 20 + 2*18 = 56.
    const int rowsTop = p.client.top + ((style & LVS_TYPEMASK) == LVS_REPORT ? headerHeight : 0);
    RECT focus{p.client.left, rowsTop, p.client.right, p.client.bottom};
    const LRESULT focused = SendMessageA(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    if (focused >= 0 && focused >= top && rowsTop + (focused - top) * height < p.client.bottom) {
      focus.top = rowsTop + static_cast<LONG>(focused - top) * height;
      focus.bottom = focus.top + height;
      // With columns, the frame spans their total width, as the highlight does; without them it
      // spans the client area.
      if (x > left) {
        focus.left = left;
        focus.right = x;
      }
    }
    DrawFocusRect(p.dc, &focus);
  }
  return 0;
}

// ------------------------------------------------------------ progress and up-down

LRESULT PaintProgress(HWND hwnd, int low, int high, int pos, COLORREF bar, COLORREF backColor) {
  // The bar is drawn inside a one-pixel sunken edge. BF_ADJUST shrinks the frame rectangle to the
  // inner area.
  Painter p(hwnd);
  p.Fill(p.client, backColor == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : backColor);
  RECT frame = p.client;
  DrawEdge(p.dc, &frame, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // The bounds are put in order, so a reversed range fills the same way. They are widened to 64
  // bits so width times range cannot overflow.
  long long lo = std::min(low, high), hi = std::max(low, high);
  if (hi > lo) {
    // The position is clamped to the range, and the bar gets the same share of the inner width.
    // Example: width 200, range 0 to 100 and position 25 give 50 pixels. An empty range (hi equal
    // to lo) draws no bar.
    long long width = (frame.right - frame.left) * (std::clamp<long long>(pos, lo, hi) - lo) / (hi - lo);
    RECT done{frame.left, frame.top, frame.left + static_cast<LONG>(width), frame.bottom};
    p.Fill(done, bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar);
  }
  return 0;
}

LRESULT PaintUpDown(HWND hwnd) {
  // The client area is split into two arrow buttons, up and down, or left and right with UDS_HORZ.
  // Pressed states are not drawn here, only the disabled look.
  Painter p(hwnd);
  bool horizontal = (Style(hwnd) & UDS_HORZ) != 0;
  RECT first = p.client, second = p.client;
  // The split is made by integer halving. Example: a height of 21 gives the first button 0 to 10
  // and the second 10 to 21.
  if (horizontal) first.right = second.left = (p.client.left + p.client.right) / 2;
  else first.bottom = second.top = (p.client.top + p.client.bottom) / 2;
  UINT inactive = p.enabled ? 0 : DFCS_INACTIVE;
  DrawFrameControl(p.dc, &first, DFC_SCROLL, (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | inactive);
  DrawFrameControl(p.dc, &second, DFC_SCROLL, (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | inactive);
  return 0;
}

}  // namespace qorctl
