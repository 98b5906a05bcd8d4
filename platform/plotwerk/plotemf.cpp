// EMF pictures through libEMF. This is the one source file that includes
// libEMF: its Win32 declarations stand in for ours here, so nothing of the
// platform layer is included.
#include "plotcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include <libEMF/emf.h>
#undef min
#undef max

namespace plotwerk {

namespace {

INT Round(double v) {
  if (!(v > -1e8)) return -100000000;
  if (!(v < 1e8)) return 100000000;
  return static_cast<INT>(std::lround(v));
}

class EmfCanvas : public Canvas {
 public:
  explicit EmfCanvas(HDC dc) : m_dc(dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
  }

  void Background(Colour colour) override {
    m_background = colour;
    m_fills.Clear();
    Apply({colour, 4}, {colour, 0});
    Rectangle(m_dc, 0, 0, 100000, 100000);
    Release();
  }

  void Path(const double* xy, size_t n, bool closed, Pen pen, Fill fill) override {
    if (n == 0) return;
    std::vector<POINT> pts(n);
    for (size_t i = 0; i < n; i++) pts[i] = {Round(xy[2 * i]), Round(xy[2 * i + 1])};
    Apply(pen, closed ? fill : Fill{0, kFillNone});
    if (closed) m_fills.AddPath(xy, n, fill.style, fill.colour, m_background);
    if (closed) Polygon(m_dc, pts.data(), static_cast<INT>(n));
    else Polyline(m_dc, pts.data(), static_cast<INT>(n));
    Release();
  }

  void Arc(double cx, double cy, double r, double a0, double a1, bool full, Pen pen, Fill fill) override {
    INT l = Round(cx - r), t = Round(cy - r), rr = Round(cx + r), b = Round(cy + r);
    Apply(pen, full ? fill : Fill{0, kFillNone});
    if (full) m_fills.AddCircle(cx, cy, r, fill.style, fill.colour, m_background);
    if (full) {
      Ellipse(m_dc, l, t, rr, b);
    } else {
      ::Arc(m_dc, l, t, rr, b, Round(cx + r * std::cos(a0)), Round(cy - r * std::sin(a0)),
            Round(cx + r * std::cos(a1)), Round(cy - r * std::sin(a1)));
    }
    Release();
  }

  void Text(double x, double y, double angle, double height, double width, const std::string& text,
            Colour colour) override {
    if (text.empty() || !(height > 0.5)) return;
    // A text over a fill stands on a box of the background colour, so that
    // it keeps the contrast it has on the background (a reader draws the
    // cell's background with the text).
    const bool onFill = m_fills.UnderText(x, y, angle, height, width);
    if (onFill) {
      SetBkMode(m_dc, OPAQUE);
      SetBkColor(m_dc, m_background);
    }
    INT tenths = Round(angle * 10);
    // A positive height is the font's whole cell; the cell stands on the
    // box's lower edge (TA_BOTTOM), so the glyphs stay inside the box.
    HFONT font = CreateFontA(Round(height), 0, tenths, tenths, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ old = SelectObject(m_dc, font);
    SetTextColor(m_dc, colour);
    // The wide text record (EMR_EXTTEXTOUTW): the characters as UTF-16,
    // so that a reader shows them whatever its code page.
    std::u16string wide = Utf16Text(text);
    std::vector<WCHAR> units(wide.begin(), wide.end());
    TextOutW(m_dc, Round(x), Round(y), units.data(), static_cast<INT>(units.size()));
    SelectObject(m_dc, old);
    DeleteObject(font);
    if (onFill) SetBkMode(m_dc, TRANSPARENT);
  }

 private:
  void Apply(Pen pen, Fill fill) {
    static const INT kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
    m_pen = LineShown(pen.style) ? CreatePen(kStyles[pen.style], 1, pen.colour) : HPEN(0);
    if (fill.style == 0) m_brush = CreateSolidBrush(fill.colour);
    else if (FillShown(fill.style)) {
      LOGBRUSH hatch = {BS_HATCHED, fill.colour, fill.style == 1 ? HS_BDIAGONAL : HS_DIAGCROSS};
      m_brush = CreateBrushIndirect(&hatch);
    }
    else m_brush = 0;
    m_oldPen = SelectObject(m_dc, m_pen ? static_cast<HGDIOBJ>(m_pen) : GetStockObject(NULL_PEN));
    m_oldBrush = SelectObject(m_dc, m_brush ? static_cast<HGDIOBJ>(m_brush) : GetStockObject(NULL_BRUSH));
  }
  void Release() {
    SelectObject(m_dc, m_oldPen);
    SelectObject(m_dc, m_oldBrush);
    if (m_pen) DeleteObject(m_pen);
    if (m_brush) DeleteObject(m_brush);
    m_pen = 0;
    m_brush = 0;
  }

  HDC m_dc;
  Colour m_background = 0xFFFFFF;
  FilledAreas m_fills;
  HPEN m_pen = 0;
  HBRUSH m_brush = 0;
  HGDIOBJ m_oldPen = 0, m_oldBrush = 0;
};

}  // namespace

struct EmfPicture::Impl {
  FILE* file = 0;
  HDC dc = 0;
  std::unique_ptr<EmfCanvas> canvas;
};

EmfPicture::EmfPicture(int width, int height) : m_impl(new Impl) {
  m_impl->file = tmpfile();
  if (!m_impl->file) return;
  // The frame in hundredths of a millimetre, pictures at 96 dpi.
  RECT frame = {0, 0, Round(width * 2540.0 / 96), Round(height * 2540.0 / 96)};
  m_impl->dc = CreateEnhMetaFileWithFILEA(0, m_impl->file, &frame, "Plotwerk\0Sketch\0");
  if (m_impl->dc) m_impl->canvas.reset(new EmfCanvas(m_impl->dc));
}

EmfPicture::~EmfPicture() {
  m_impl->canvas.reset();
  if (m_impl->dc) {
    HENHMETAFILE meta = CloseEnhMetaFileWithFILE(m_impl->dc);
    if (meta) DeleteEnhMetaFile(meta);
  }
  if (m_impl->file) fclose(m_impl->file);
}

bool EmfPicture::Ok() const { return m_impl->canvas != 0; }

Canvas& EmfPicture::canvas() { return *m_impl->canvas; }

std::string EmfPicture::Finish() {
  std::string out;
  if (!m_impl->dc) return out;
  m_impl->canvas.reset();
  HENHMETAFILE meta = CloseEnhMetaFileWithFILE(m_impl->dc);
  m_impl->dc = 0;
  if (!meta) return out;
  DeleteEnhMetaFile(meta);
  fflush(m_impl->file);
  if (fseek(m_impl->file, 0, SEEK_SET) != 0) return out;
  char buffer[65536];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, m_impl->file)) > 0) out.append(buffer, got);
  return out;
}

}  // namespace plotwerk
