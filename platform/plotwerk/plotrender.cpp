// Raster pictures: the canvas drawn by cairo on an image surface, encoded
// as PNG by cairo and as 24-bit BMP by our own header writer.
#include "plotcanvas.h"
#include "qwinbase.h"
#include "qwinpng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace plotwerk {

namespace {

// The text as cairo takes it: a byte that starts no UTF-8 character becomes
// U+FFFD. Cairo refuses a string that is no UTF-8 and stops drawing into
// the context for good, so that one bad text would cost the rest of the
// picture (or, for the measuring context, every later measure).
std::string ValidText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t n = QorUtf8Decode(text.data() + i, text.size() - i, &cp);
    if (n == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out += "\xEF\xBF\xBD";
      i++;
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  return out;
}

void SetColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

void SetDash(cairo_t* cr, int style) {
  static const double kDash[] = {6, 3};
  static const double kDot[] = {1, 2};
  static const double kDashDot[] = {6, 2, 1, 2};
  switch (style) {
    case 1: cairo_set_dash(cr, kDash, 2, 0); break;
    case 2: cairo_set_dash(cr, kDot, 2, 0); break;
    case 3: cairo_set_dash(cr, kDashDot, 4, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
  }
}

// How a text fills its box: the font's whole cell (ascent and descent)
// fills the box's height; a text wider than the box is set smaller until
// it fits, standing on the box's lower edge and centred along it. Leaves
// the font size set on `cr`.
struct TextFit {
  double advance;   // the glyphs' width
  double descent;   // the baseline above the box's lower edge
  double shift;     // the glyphs' start after the box's left edge
  double cell;      // the height of the font's cell the glyphs are set in
};

// Glyph advances scale with the font size (no rounding to whole pixels), so
// that a text measured at one size fits the box of another.
void SelectTextFont(cairo_t* cr) {
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_get_font_options(cr, options);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

TextFit FitText(cairo_t* cr, double height, double width, const std::string& text) {
  SelectTextFont(cr);
  cairo_set_font_size(cr, height);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double size = font.ascent + font.descent > 0 ? height * height / (font.ascent + font.descent) : height;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, ValidText(text).c_str(), &ink);
  double advance = std::max(ink.x_advance, ink.x_bearing + ink.width);
  double cell = height;
  if (width > 0 && advance > width) {
    size *= width / advance;
    cell *= width / advance;
    advance = width;
    cairo_set_font_size(cr, size);
  }
  cairo_font_extents(cr, &font);
  return {advance, font.descent, width > advance ? (width - advance) / 2 : 0, cell};
}

class CairoCanvas : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : m_cr(cr) {
    cairo_set_line_width(cr, 1.0);
    // Round joins keep a stroke's ink within half its width of its path:
    // the mitre at an arrow head's tip reached 2 pixels beyond it, into the
    // margin the view keeps from the picture's edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }

  void Background(Colour colour) override {
    m_background = colour;
    m_fills.Clear();
    SetColour(m_cr, colour);
    cairo_paint(m_cr);
  }

  void Path(const double* xy, size_t n, bool closed, Pen pen, Fill fill) override {
    if (n == 0) return;
    if (closed) m_fills.AddPath(xy, n, fill.style, fill.colour, m_background);
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, Clamp(xy[0]), Clamp(xy[1]));
    for (size_t i = 1; i < n; i++) cairo_line_to(m_cr, Clamp(xy[2 * i]), Clamp(xy[2 * i + 1]));
    if (closed) cairo_close_path(m_cr);
    Finish(closed, pen, fill);
  }

  void Arc(double cx, double cy, double r, double a0, double a1, bool full, Pen pen, Fill fill) override {
    if (!Inside(cx) || !Inside(cy) || !(r < 1e6)) return;
    if (full) m_fills.AddCircle(cx, cy, r, fill.style, fill.colour, m_background);
    cairo_new_path(m_cr);
    if (full) {
      cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
      cairo_close_path(m_cr);
    } else {
      cairo_arc_negative(m_cr, cx, cy, r, -a0, -a1);
    }
    Finish(full, pen, fill);
  }

  void Text(double x, double y, double angle, double height, double width, const std::string& text,
            Colour colour) override {
    if (text.empty() || !(height > 0.5) || height > 4096 || !Inside(x) || !Inside(y)) return;
    const std::string valid = ValidText(text);
    const bool onFill = m_fills.UnderText(x, y, angle, height, width);
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    if (angle != 0) cairo_rotate(m_cr, -angle * M_PI / 180.0);
    const TextFit fit = FitText(m_cr, height, width, valid);
    if (onFill) Halo(height, std::max(width, fit.shift + fit.advance), fit, valid);
    SetColour(m_cr, colour);
    cairo_move_to(m_cr, fit.shift, -fit.descent);
    cairo_show_text(m_cr, valid.c_str());
    cairo_restore(m_cr);
  }

 private:
  // Cairo keeps coordinates in 24.8 fixed point: far-off ones are held
  // within a range it represents.
  static double Clamp(double v) { return v < -1e6 ? -1e6 : (v > 1e6 ? 1e6 : v); }
  static bool Inside(double v) { return v > -1e6 && v < 1e6; }

  // A text's glyphs outlined in the background colour, within its box,
  // before they are drawn, where a fill or a hatch lies beneath the box: the
  // label keeps the contrast it has on the background. On the bare
  // background the outline would change no pixel and is left out (it costs
  // several times the text's own drawing).
  void Halo(double height, double width, const TextFit& fit, const std::string& text) {
    cairo_save(m_cr);
    cairo_rectangle(m_cr, 0, -height, width, height);
    cairo_clip(m_cr);
    cairo_move_to(m_cr, fit.shift, -fit.descent);
    cairo_text_path(m_cr, text.c_str());
    SetColour(m_cr, m_background);
    cairo_set_line_width(m_cr, std::max(2.0, height / 5));
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
  }

  void Finish(bool closed, Pen pen, Fill fill) {
    bool fills = closed && FillShown(fill.style);
    bool strokes = LineShown(pen.style);
    if (fills && fill.style == 0) {
      SetColour(m_cr, fill.colour);
      if (strokes) cairo_fill_preserve(m_cr); else cairo_fill(m_cr);
    } else if (fills) {
      Hatch(fill, strokes);
    }
    if (strokes) {
      SetColour(m_cr, pen.colour);
      if (pen.style != 0) SetDash(m_cr, pen.style);
      cairo_stroke(m_cr);
      if (pen.style != 0) SetDash(m_cr, 0);
    } else {
      cairo_new_path(m_cr);
    }
  }

  // Hatch lines 6 pixels apart, clipped to the current path.
  void Hatch(Fill fill, bool keepPath) {
    cairo_path_t* path = keepPath ? cairo_copy_path(m_cr) : nullptr;
    double x0, y0, x1, y1;
    cairo_path_extents(m_cr, &x0, &y0, &x1, &y1);
    cairo_save(m_cr);
    cairo_clip(m_cr);
    SetColour(m_cr, fill.colour);
    double span = (x1 - x0) + (y1 - y0);
    for (double d = -span; d <= span; d += 6) {
      cairo_move_to(m_cr, x0 + d, y0);
      cairo_line_to(m_cr, x0 + d + (y1 - y0), y1);
      if (fill.style == 2) {
        cairo_move_to(m_cr, x0 + d, y1);
        cairo_line_to(m_cr, x0 + d + (y1 - y0), y0);
      }
    }
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
    if (path) {
      cairo_new_path(m_cr);
      cairo_append_path(m_cr, path);
      cairo_path_destroy(path);
    }
  }

  cairo_t* m_cr;
  Colour m_background = 0xFFFFFF;
  FilledAreas m_fills;
};

void PutLE(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

namespace {

// A context to measure texts on.
cairo_t* ScratchContext() {
  struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  };
  static thread_local Scratch scratch;
  return scratch.cr;
}

}  // namespace

double CapitalShare() {
  static const double share = [] {
    constexpr double kSize = 100;
    cairo_t* cr = ScratchContext();
    FitText(cr, kSize, 0, "H");
    cairo_text_extents_t ink;
    cairo_text_extents(cr, "H", &ink);
    return -ink.y_bearing / kSize;
  }();
  return share;
}

double NaturalTextWidth(const std::string& text) {
  if (text.empty()) return 0;
  constexpr double kSize = 100;   // measured large, so that no rounding shows
  // A sketch lays out the same labels on every drawing and every picture
  // saved of it (each measurement makes the font anew): each text is
  // measured once. The memo is this thread's, and starts afresh past a
  // few thousand texts.
  static thread_local std::unordered_map<std::string, double> measured;
  if (auto found = measured.find(text); found != measured.end()) return found->second;
  if (measured.size() >= 4096) measured.clear();
  const double width = FitText(ScratchContext(), kSize, 0, text).advance / kSize;
  measured.emplace(text, width);
  return width;
}

double DrawnTextSpan(double height, double width, const std::string& text, double* shift, double* cell) {
  *shift = 0;
  *cell = height;
  if (text.empty() || !(height > 0.5) || height > 4096) return 0;
  const TextFit fit = FitText(ScratchContext(), height, width, text);
  *shift = fit.shift;
  *cell = fit.cell;
  return fit.advance;
}

void PaintOnCairo(cairo_t* cr, int width, int height, const std::function<void(Canvas&, int, int)>& draw) {
  cairo_save(cr);
  CairoCanvas canvas(cr);
  draw(canvas, width, height);
  cairo_restore(cr);
}

struct RasterPicture::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::unique_ptr<CairoCanvas> canvas;
  ~Impl() {
    canvas.reset();
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

RasterPicture::RasterPicture(int width, int height) : m_impl(new Impl), m_width(width), m_height(height) {
  m_impl->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  m_impl->cr = cairo_create(m_impl->surface);
  m_impl->canvas.reset(new CairoCanvas(m_impl->cr));
}

RasterPicture::~RasterPicture() = default;

bool RasterPicture::Ok() const {
  return cairo_surface_status(m_impl->surface) == CAIRO_STATUS_SUCCESS &&
         cairo_status(m_impl->cr) == CAIRO_STATUS_SUCCESS;
}

Canvas& RasterPicture::canvas() { return *m_impl->canvas; }

std::string RasterPicture::EncodePng() {
  if (!Ok()) return std::string();
  cairo_surface_flush(m_impl->surface);
  return QorEncodePng(cairo_image_surface_get_data(m_impl->surface), m_width, m_height,
                      cairo_image_surface_get_stride(m_impl->surface));
}

uint32_t RasterPicture::Pixel(int x, int y) {
  if (!Ok() || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  cairo_surface_flush(m_impl->surface);
  const unsigned char* data = cairo_image_surface_get_data(m_impl->surface);
  int stride = cairo_image_surface_get_stride(m_impl->surface);
  uint32_t px;
  std::memcpy(&px, data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), 4);
  return px & 0xFFFFFF;
}

std::string RasterPicture::EncodeBmp() {
  std::string out;
  if (!Ok()) return out;
  cairo_surface_flush(m_impl->surface);
  const unsigned char* data = cairo_image_surface_get_data(m_impl->surface);
  int stride = cairo_image_surface_get_stride(m_impl->surface);
  uint32_t rowBytes = (static_cast<uint32_t>(m_width) * 3 + 3) & ~3u;
  uint32_t imageBytes = rowBytes * static_cast<uint32_t>(m_height);
  out.reserve(54 + imageBytes);
  out += "BM";
  PutLE(out, 54 + imageBytes, 4);
  PutLE(out, 0, 4);
  PutLE(out, 54, 4);
  PutLE(out, 40, 4);                 // BITMAPINFOHEADER
  PutLE(out, static_cast<uint32_t>(m_width), 4);
  PutLE(out, static_cast<uint32_t>(m_height), 4);   // positive: bottom-up
  PutLE(out, 1, 2);
  PutLE(out, 24, 2);
  PutLE(out, 0, 4);                  // BI_RGB
  PutLE(out, imageBytes, 4);
  PutLE(out, 3780, 4);               // 96 dpi
  PutLE(out, 3780, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  for (int y = m_height - 1; y >= 0; y--) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    size_t start = out.size();
    for (int x = 0; x < m_width; x++) {
      uint32_t px;
      std::memcpy(&px, row + 4 * static_cast<size_t>(x), 4);
      out.push_back(static_cast<char>(px & 0xFF));
      out.push_back(static_cast<char>((px >> 8) & 0xFF));
      out.push_back(static_cast<char>((px >> 16) & 0xFF));
    }
    out.append(rowBytes - (out.size() - start), '\0');
  }
  return out;
}

}  // namespace plotwerk
