// The painting of the standard controls (qwinctl_paint.cpp): each control's
// WM_PAINT calls its function here. Not a public header.
#pragma once

#include "qwingdiint.h"
#include "windows.h"

#include <string>
#include <vector>

namespace qorctl {

// Bitmaps of buttons and statics leave this colour out as their background.
constexpr COLORREF kBitmapKey = RGB(0, 255, 0);

// A solid brush of the colour, kept for the process.
HBRUSH SolidBrush(COLORREF color);

// One paint pass of a control: BeginPaint with the control's font selected
// and transparent text; EndPaint when it goes.
class Painter {
 public:
  explicit Painter(HWND window);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  // The brush and text colour the parent gives for WM_CTLCOLORxxx (the
  // system's when it answers none); grey text when disabled.
  HBRUSH ControlColor(UINT msg);
  void Fill(const RECT& r, COLORREF color);
  void Fill(const RECT& r, HBRUSH brush);
  void Frame(const RECT& r, COLORREF color);
  // DrawText in the text colour, or in `color` unless CLR_DEFAULT.
  void Text(RECT r, const std::string& text, UINT format, COLORREF color = CLR_DEFAULT);
  int LineHeight();
  // The bitmap centred in the rectangle (scaled down when larger), its
  // kBitmapKey pixels left out.
  void Bitmap(const RECT& r, HBITMAP bitmap);

  HWND hwnd;
  PAINTSTRUCT ps{};
  HDC dc = NULL;
  RECT client{};
  bool enabled = true;

 private:
  HGDIOBJ oldFont = NULL;
};

LRESULT PaintButton(HWND hwnd);
LRESULT PaintStatic(HWND hwnd, HANDLE image);
LRESULT PaintListBox(HWND hwnd, int itemHeight);
LRESULT PaintCombo(HWND hwnd, int fieldHeight);
// A tree scrolled `scrollX` pixels sideways (its horizontal bar).
LRESULT PaintTree(HWND hwnd, COLORREF backColor, COLORREF textColor, int itemHeight, int indent, int scrollX);
// How wide PaintTree draws an item's text: the tree's font, measured by
// the call that places it.
int TreeTextWidth(HWND hwnd, const std::string& text);
LRESULT PaintTabs(HWND hwnd);
// The header and the rows start `scrollX` pixels left of the client area.
LRESULT PaintListView(HWND hwnd, COLORREF backColor, int headerHeight, int rowHeight, int scrollX);
// The width a list view column needs to show `text` whole: the text as
// PaintListView draws it (the control's font, one line, no prefixes),
// measured by the same DrawText, with the cell's margins; a header title
// (`header`) with its button frame's margin.
int ListViewColumnWidthFor(HWND hwnd, const std::string& text, bool header);
LRESULT PaintProgress(HWND hwnd, int low, int high, int pos, COLORREF bar, COLORREF backColor);
LRESULT PaintUpDown(HWND hwnd);

// ------------------------------------------------------------ edits
// (qwinctl_editlook.cpp)

// What an edit shows besides its text: the selection, the caret (drawn
// while the edit has the focus), how far the text is scrolled.
struct EditLook {
  size_t selStart = 0;
  size_t selEnd = 0;
  size_t caret = 0;
  int scrollX = 0;     // pixels the lines are scrolled to the left
  int topLine = 0;     // the first line shown (multi-line edits)
  char passwordChar = 0;
};

// Where an edit's text lies in its client area, measured in its font as it
// is painted: a single-line edit has one line, a multi-line edit one line
// per line break (CR LF, or a lone LF). A read-only multi-line edit paints
// its text wrapped to the width, without caret. Positions are byte offsets
// into the text.
class EditLayout {
 public:
  // Measures with `dc` (the edit's font selected), or a DC of its own.
  EditLayout(HWND hwnd, const std::string& text, const EditLook& look, HDC dc = NULL);
  ~EditLayout();
  EditLayout(const EditLayout&) = delete;
  EditLayout& operator=(const EditLayout&) = delete;

  // The caret's top-left point for position `pos`.
  POINT PointOf(size_t pos) const;
  // The position nearest to a client point.
  size_t Hit(POINT pt) const;
  // The line that holds `pos`, and how many lines there are.
  int LineOf(size_t pos) const;
  int LineCount() const { return static_cast<int>(m_lines.size()); }
  size_t LineStart(int line) const;
  size_t LineEnd(int line) const;   // before its line break
  int LineHeight() const { return m_lineHeight; }
  // Where text starts when scrolled to 0 (the alignment), and the area.
  int TextWidth(int line) const;
  RECT Area() const { return m_area; }
  // The text of [from, to) as it shows (password characters for a password).
  std::string Shown(size_t from, size_t to) const;

 private:
  int Extent(size_t from, size_t to) const;   // the width of text[from, to), `from` a line start
  int LineLeft(int line) const;
  struct Line {
    size_t start, end;
  };
  HWND m_hwnd;
  const std::string& m_text;
  const EditLook& m_look;
  std::vector<Line> m_lines;
  HDC m_dc = NULL;
  bool m_ownDc = false;
  HGDIOBJ m_oldFont = NULL;
  int m_lineHeight = 1;
  RECT m_area{};
  UINT m_align = DT_LEFT;
  bool m_realFace = false;   // measured in the face the renderer draws with
};

LRESULT PaintEdit(HWND hwnd, const EditLook& look);

}  // namespace qorctl
