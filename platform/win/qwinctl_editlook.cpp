// Where an edit's characters lie and how it paints them: the text, the
// selection highlighted and the caret while the edit has the focus. The
// measuring is the renderer's own (the advance of the real face it draws
// with, in the edit's font), so a click lands on the character painted
// under it; without a display and outside a picture, the fixed metrics.
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"
#include "qwinbase.h"
#include "qwindisplay.h"
#include "qwingdiint.h"

#include <algorithm>

namespace qorctl {

namespace {
constexpr int kMargin = 1;   // the text's distance from the client edge
}  // namespace

EditLayout::EditLayout(HWND hwnd, const std::string& text, const EditLook& look, HDC dc)
    : m_hwnd(hwnd), m_text(text), m_look(look), m_dc(dc) {
  if (!m_dc) {
    m_dc = GetDC(hwnd);
    m_ownDc = true;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    m_oldFont = SelectObject(m_dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  }
  // The real face where what is painted is seen: a person at a display, a
  // picture being rendered. Elsewhere (headless programs) the fixed metrics
  // do, and the fonts are never loaded.
  m_realFace = QorPersonPresent() || QorDcRenders(m_dc);
  TEXTMETRICA tm{};
  GetTextMetricsA(m_dc, &tm);
  m_lineHeight = std::max<int>(1, tm.tmHeight);
  GetClientRect(hwnd, &m_area);
  m_area.left += kMargin;
  m_area.top += kMargin;
  m_area.right -= kMargin;
  DWORD style = Style(hwnd);
  m_align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
  if (!(style & ES_MULTILINE)) {
    m_lines.push_back({0, text.size()});
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\n') {
        size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
        m_lines.push_back({start, end});
        start = i + 1;
      }
    }
  }
}

EditLayout::~EditLayout() {
  if (!m_ownDc) return;
  if (m_oldFont) SelectObject(m_dc, m_oldFont);
  ReleaseDC(m_hwnd, m_dc);
}

// The renderer draws a line in its real face, narrowed to the fixed-metrics
// box when the face runs wider; a character boundary lies where the
// prefix's advance puts it, narrowed as its line is.
int EditLayout::Extent(size_t from, size_t to) const {
  if (to <= from) return 0;
  if (!m_realFace) {
    std::string part = Shown(from, to);
    SIZE size{};
    GetTextExtentPoint32A(m_dc, part.c_str(), static_cast<int>(part.size()), &size);
    return size.cx;
  }
  int line = LineOf(from);
  size_t end = LineEnd(line);
  std::string whole = Shown(from, end);
  SIZE box{};
  GetTextExtentPoint32A(m_dc, whole.c_str(), static_cast<int>(whole.size()), &box);
  double natural = QorTextNaturalWidth(m_dc, whole);
  double scale = natural > box.cx && natural > 0 ? box.cx / natural : 1.0;
  double part = to >= end ? natural : QorTextNaturalWidth(m_dc, Shown(from, to));
  return static_cast<int>(part * scale + 0.5);
}

std::string EditLayout::Shown(size_t from, size_t to) const {
  if (to <= from) return std::string();
  return m_look.passwordChar
             ? std::string(static_cast<size_t>(QorUtf8CodePoints(m_text.data() + from, to - from)), m_look.passwordChar)
             : m_text.substr(from, to - from);
}

int EditLayout::TextWidth(int line) const { return Extent(LineStart(line), LineEnd(line)); }

size_t EditLayout::LineStart(int line) const { return m_lines[static_cast<size_t>(std::clamp(line, 0, LineCount() - 1))].start; }
size_t EditLayout::LineEnd(int line) const { return m_lines[static_cast<size_t>(std::clamp(line, 0, LineCount() - 1))].end; }

int EditLayout::LineOf(size_t pos) const {
  for (int i = LineCount() - 1; i > 0; --i)
    if (pos >= m_lines[static_cast<size_t>(i)].start) return i;
  return 0;
}

int EditLayout::LineLeft(int line) const {
  int width = m_area.right - m_area.left;
  if (m_align == DT_LEFT) return m_area.left - m_look.scrollX;
  int text = TextWidth(line);
  return m_align == DT_CENTER ? m_area.left + (width - text) / 2 : m_area.right - text;
}

POINT EditLayout::PointOf(size_t pos) const {
  int line = LineOf(pos);
  size_t start = LineStart(line);
  size_t at = std::min(pos, LineEnd(line));
  return POINT{LineLeft(line) + Extent(start, at), m_area.top + (line - m_look.topLine) * m_lineHeight};
}

size_t EditLayout::Hit(POINT pt) const {
  int line = std::clamp(m_look.topLine + (pt.y - m_area.top) / m_lineHeight - (pt.y < m_area.top ? 1 : 0), 0, LineCount() - 1);
  size_t start = LineStart(line), end = LineEnd(line);
  int left = LineLeft(line);
  // The boundary nearest to the point: past half of a character's width
  // the caret goes after it.
  size_t best = start;
  int previous = left;
  for (size_t pos = start; pos < end;) {
    uint32_t cp = 0;
    size_t length = std::max<size_t>(1, QorUtf8Decode(m_text.data() + pos, end - pos, &cp));
    size_t next = std::min(end, pos + length);
    int x = left + Extent(start, next);
    if (pt.x < (previous + x + 1) / 2) return best;
    best = next;
    previous = x;
    pos = next;
  }
  return best;
}

LRESULT PaintEdit(HWND hwnd, const EditLook& look) {
  Painter p(hwnd);
  const DWORD style = Style(hwnd);
  bool readOnly = (style & ES_READONLY) || !p.enabled;
  HBRUSH back = p.ControlColor(readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  p.Fill(p.client, back);
  std::string text = WindowText(hwnd);
  bool focused = GetFocus() == hwnd;
  if ((style & ES_MULTILINE) && readOnly) {
    // A read-only text wraps at the width as a whole (no caret), from the
    // first line it is scrolled to.
    EditLayout layout(hwnd, text, look, p.dc);
    RECT r{p.client.left + kMargin, p.client.top + kMargin, p.client.right - kMargin, p.client.bottom};
    p.Text(r, text.substr(layout.LineStart(look.topLine)), DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    return 0;
  }
  EditLayout layout(hwnd, text, look, p.dc);
  const int height = layout.LineHeight();
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // Not clipped to the line: the face draws the underscore below the
  // line's descent, and the edit's client area bounds the text anyway.
  const UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP;
  // The selection shows while the edit has the focus (ES_NOHIDESEL: always).
  const bool showSelection = (focused || (style & ES_NOHIDESEL)) && look.selEnd > look.selStart;
  for (int line = look.topLine; line < layout.LineCount(); ++line) {
    size_t start = layout.LineStart(line), end = layout.LineEnd(line);
    POINT origin = layout.PointOf(start);
    if (origin.y >= p.client.bottom) break;
    size_t from = std::clamp(look.selStart, start, end), to = std::clamp(look.selEnd, start, end);
    if (!showSelection || from >= to) from = to = end;
    auto shown = [&](size_t a, size_t b) { return layout.Shown(a, b); };
    RECT r{origin.x, origin.y, p.client.right + 4096, origin.y + height};
    p.Text(r, shown(start, from), format);
    if (to > from) {
      POINT a = layout.PointOf(from), b = layout.PointOf(to);
      RECT mark{a.x, a.y, b.x, a.y + height};
      p.Fill(mark, highlight);
      RECT on{a.x, a.y, r.right, r.bottom};
      p.Text(on, shown(from, to), format, highlightText);
      RECT after{b.x, b.y, r.right, r.bottom};
      p.Text(after, shown(to, end), format);
    }
  }
  if (focused) {
    POINT caret = layout.PointOf(look.caret);
    RECT bar{caret.x, caret.y, caret.x + 1, caret.y + height};
    p.Fill(bar, GetSysColor(COLOR_WINDOWTEXT));
  }
  return 0;
}

}  // namespace qorctl
