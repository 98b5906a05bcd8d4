// The drawing surface both sketch controls and Pictora render onto: a few
// operations in picture pixels (x to the right, y downwards), implemented by
// cairo for raster pictures (PNG, BMP) and by libEMF for EMF pictures. The
// controls turn their display lists into these calls in one place each, so
// every picture format shows the same drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// cairo's context, declared as cairo.h does, so that this header need not
// include cairo and the type is the same one the renderer hands out.
typedef struct _cairo cairo_t;

namespace plotwerk {

typedef uint32_t Colour;   // COLORREF: 0x00BBGGRR

// Line styles of the controls: 0 solid, 1 dashed, 2 dotted, 3 dash-dot,
// 4 (and anything else) nothing shown. Fill styles: 0 solid, 1 diagonal
// hatch, 2 cross hatch, 3 (and anything else) no fill.
constexpr int kLineNone = 4;
constexpr int kFillNone = 3;
inline bool LineShown(int style) { return style >= 0 && style <= 3; }
inline bool FillShown(int style) { return style >= 0 && style <= 2; }

// What a canvas has filled since its background (each fill's bounds, in
// picture pixels), so that a text drawn over a fill can be set off from it
// while a text on the bare background costs nothing more. A solid fill in
// the background colour counts as bare background.
class FilledAreas {
 public:
  void Clear() { m_areas.clear(); }
  // A closed path of n points (x0, y0, x1, y1, ...) filled with `fill`.
  void AddPath(const double* xy, size_t n, int fillStyle, Colour fillColour, Colour background) {
    if (n == 0 || !Counts(fillStyle, fillColour, background)) return;
    Bounds box{xy[0], xy[1], xy[0], xy[1]};
    for (size_t i = 1; i < n; i++) box.Add(xy[2 * i], xy[2 * i + 1]);
    m_areas.push_back(box);
  }
  void AddCircle(double cx, double cy, double r, int fillStyle, Colour fillColour, Colour background) {
    if (Counts(fillStyle, fillColour, background)) m_areas.push_back(Bounds{cx - r, cy - r, cx + r, cy + r});
  }
  // Whether a text's box (Canvas::Text: lower left corner at (x, y), turned
  // counter-clockwise by `angle` degrees) reaches into anything filled.
  bool UnderText(double x, double y, double angle, double height, double width) const {
    if (m_areas.empty()) return false;
    const double a = angle * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    const double w = width > 0 ? width : 0.0;
    // Along the text (w, 0) and across it (0, height), y downwards.
    Bounds box{x, y, x, y};
    box.Add(x + w * c, y - w * s);
    box.Add(x - height * s, y - height * c);
    box.Add(x + w * c - height * s, y - w * s - height * c);
    for (const Bounds& area : m_areas)
      if (area.Meets(box)) return true;
    return false;
  }

 private:
  struct Bounds {
    double left, top, right, bottom;
    void Add(double x, double y) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    bool Meets(const Bounds& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  };
  static bool Counts(int fillStyle, Colour fillColour, Colour background) {
    return FillShown(fillStyle) && !(fillStyle == 0 && fillColour == background);
  }
  std::vector<Bounds> m_areas;
};

struct Pen {
  Colour colour;
  int style;
};
struct Fill {
  Colour colour;
  int style;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Background(Colour colour) = 0;
  // A path through n points (x0, y0, x1, y1, ...): filled first when the
  // fill shows and it is closed, then stroked when the pen shows.
  virtual void Path(const double* xy, size_t n, bool closed, Pen pen, Fill fill) = 0;
  // A circular arc about (cx, cy) from angle a0 to a1 (radians, counter-
  // clockwise on screen, i.e. with y up); full = a whole circle, which may be
  // filled.
  virtual void Arc(double cx, double cy, double r, double a0, double a1, bool full, Pen pen, Fill fill) = 0;
  // Text in its box: the box's lower left corner at (x, y), turned
  // counter-clockwise by `angle` degrees, `width` pixels along the text and
  // `height` across it. Every glyph, ascenders and descenders included,
  // stays inside the box: the controls lay their texts out by these boxes
  // (extents, neighbours, picks), so the picture must not run past them.
  virtual void Text(double x, double y, double angle, double height, double width, const std::string& text,
                    Colour colour) = 0;
};

// Draws through `draw` straight onto a cairo context of width x height
// pixels (a window's surface while the renderer paints it).
void PaintOnCairo(cairo_t* cr, int width, int height,
                  const std::function<void(Canvas&, int width, int height)>& draw);

// A raster picture drawn by cairo: 32-bit pixels 0x00RRGGBB, row by row.
class RasterPicture {
 public:
  RasterPicture(int width, int height);
  ~RasterPicture();
  RasterPicture(const RasterPicture&) = delete;
  RasterPicture& operator=(const RasterPicture&) = delete;
  bool Ok() const;
  Canvas& canvas();
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The encoded file contents; empty on failure.
  std::string EncodePng();   // QorEncodePng (qwinpng.h): unfiltered rows, deflate level 3
  std::string EncodeBmp();   // 24-bit, bottom-up, no compression
  uint32_t Pixel(int x, int y);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  int m_width, m_height;
};

// Where a raster picture puts the glyphs of a text in its box (Canvas::Text):
// their width along the box, in `shift` their start after the box's left
// edge and in `cell` the height of the font's cell they are set in (the
// box's height, less where a text too long for its box is set smaller).
double DrawnTextSpan(double height, double width, const std::string& text, double* shift, double* cell);

// The height of the capitals of a font whose cell is one unit high.
double CapitalShare();

// The width of a text's glyphs set in a font whose cell is one unit high,
// as a raster picture sets it (for texts wider than the controls' estimate).
double NaturalTextWidth(const std::string& text);

// UTF-8 text as UTF-16 code units (a surrogate pair beyond U+FFFF, U+FFFD
// for an invalid byte), as the EMF wide text records carry it.
std::u16string Utf16Text(const std::string& text);

// An EMF picture recorded through libEMF (one source file holds libEMF,
// whose Win32 headers cannot meet ours). Finish returns the file contents,
// empty on failure.
class EmfPicture {
 public:
  EmfPicture(int width, int height);
  ~EmfPicture();
  EmfPicture(const EmfPicture&) = delete;
  EmfPicture& operator=(const EmfPicture&) = delete;
  bool Ok() const;
  Canvas& canvas();
  std::string Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Replaces the file at a Windows-form path (a bare name lands in the
// current folder) with `data` as a whole: written beside it, synced and
// renamed over it. A read-only target or a missing folder gives false and
// leaves nothing behind. A file that already holds exactly these bytes is
// left as it is (true).
bool WritePictureFile(const char* winPath, const std::string& data);

}  // namespace plotwerk
