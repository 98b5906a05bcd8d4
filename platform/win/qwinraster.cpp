// The GDI's drawing rasterised with cairo: what a DC with a surface draws,
// in the DC's coordinates, with its pen, brush, font and colours. Every
// call clips to the DC's area and leaves the context as it found it.
#include "qwingdiint.h"

#include "qwinbase.h"

#include <cairo.h>
#include <pixman.h>
#include <strings.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace qorraster {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Colour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Saves the context, moves to the DC's origin and clips to its area; the
// destructor restores. What is drawn wholly `within` a rectangle of the
// area needs no clip (a clip costs cairo more on every drawing under it).
class Scope {
 public:
  explicit Scope(DCObject& d, const RECT* within = nullptr) : m_cr(d.cr) {
    cairo_save(m_cr);
    cairo_translate(m_cr, d.origin.x, d.origin.y);
    if (!within || within->left < d.clip.left || within->top < d.clip.top || within->right > d.clip.right ||
        within->bottom > d.clip.bottom) {
      cairo_rectangle(m_cr, d.clip.left, d.clip.top, d.clip.right - d.clip.left, d.clip.bottom - d.clip.top);
      cairo_clip(m_cr);
    }
    cairo_new_path(m_cr);
  }
  ~Scope() { cairo_restore(m_cr); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  cairo_t* m_cr;
};

// The pen of the DC: false when it draws nothing.
bool UsePen(DCObject& d) {
  auto pen = QorGdiGetAs<QorPenObject>(d.state.pen);
  if (!pen || (pen->lp.lopnStyle & PS_STYLE_MASK) == PS_NULL) return false;
  Colour(d.cr, pen->lp.lopnColor);
  double width = std::max<LONG>(1, pen->lp.lopnWidth.x);
  cairo_set_line_width(d.cr, width);
  static const double kDash[] = {6, 2}, kDot[] = {1, 2}, kDashDot[] = {6, 2, 1, 2}, kDashDotDot[] = {6, 2, 1, 2, 1, 2};
  switch (pen->lp.lopnStyle & PS_STYLE_MASK) {
    case PS_DASH: cairo_set_dash(d.cr, kDash, 2, 0); break;
    case PS_DOT: cairo_set_dash(d.cr, kDot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(d.cr, kDashDot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(d.cr, kDashDotDot, 6, 0); break;
    default: cairo_set_dash(d.cr, nullptr, 0, 0); break;
  }
  return true;
}

double PenWidth(const DCObject& d) {
  auto pen = QorGdiGetAs<QorPenObject>(d.state.pen);
  return pen ? std::max<LONG>(1, pen->lp.lopnWidth.x) : 1;
}

// The brush of the DC: false when it fills nothing. System-colour brush
// values (COLOR_x + 1) are solid.
bool UseBrush(DCObject& d) {
  uintptr_t value = reinterpret_cast<uintptr_t>(d.state.brush);
  if (value >= 1 && value <= COLOR_MENUBAR + 1) {
    Colour(d.cr, GetSysColor(static_cast<int>(value - 1)));
    return true;
  }
  auto brush = QorGdiGetAs<QorBrushObject>(d.state.brush);
  if (!brush || brush->lb.lbStyle == BS_NULL) return false;
  Colour(d.cr, brush->lb.lbColor);
  return true;
}

// The character of the font "Symbol" at an ASCII letter: its Greek letter.
std::string SymbolText(const std::string& text) {
  static const char* const kLower[26] = {"α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "μ",
                                         "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ"};
  static const char* const kUpper[26] = {"Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
                                         "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ"};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 'a' && ch <= 'z') out += kLower[ch - 'a'];
    else if (ch >= 'A' && ch <= 'Z') out += kUpper[ch - 'A'];
    else if (ch == 0xC3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x86) {
      out += "Ø";   // code 0xC6 of the symbol font, the diameter sign
      ++i;
    } else out += text[i];
  }
  return out;
}

bool IsSymbolFont(const LOGFONTA& lf) {
  return lf.lfCharSet == SYMBOL_CHARSET || strcasecmp(lf.lfFaceName, "Symbol") == 0;
}

const char* Family(const LOGFONTA& lf) {
  std::string face = lf.lfFaceName;
  for (char& c : face) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || face.find("courier") != std::string::npos ||
      face.find("fixed") != std::string::npos || face.find("mono") != std::string::npos)
    return "monospace";
  // A face known by its name keeps its kind whatever family a document
  // gives it (a rich text's font table may call a grid's sans face
  // "roman"); the family decides only for a face not known here.
  static const char* const kSansFaces[] = {"sans", "arial", "tahoma", "verdana", "helvetica", "segoe", "calibri"};
  for (const char* sans : kSansFaces)
    if (face.find(sans) != std::string::npos && face.find("serif") != 0) return "DejaVu Sans Condensed";
  if (face.find("times") != std::string::npos || face.find("roman") != std::string::npos ||
      face.find("serif") == 0 || IsSymbolFont(lf) || (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN)
    return "serif";
  return "DejaVu Sans Condensed";   // a sans face near the dialog font's widths; any sans where missing
}

// The face of a font, made once per family, slant and weight and kept.
cairo_font_face_t* FontFace(const LOGFONTA& lf) {
  // The last font asked for, answered again without looking its face up:
  // a window paints its texts in one font.
  static LOGFONTA lastFont{};
  static cairo_font_face_t* lastFace = nullptr;
  if (lastFace && lf.lfItalic == lastFont.lfItalic && lf.lfWeight == lastFont.lfWeight &&
      lf.lfPitchAndFamily == lastFont.lfPitchAndFamily && lf.lfCharSet == lastFont.lfCharSet &&
      std::strncmp(lf.lfFaceName, lastFont.lfFaceName, LF_FACESIZE) == 0)
    return lastFace;
  static std::map<std::string, cairo_font_face_t*> faces;
  const char* family = Family(lf);
  bool italic = lf.lfItalic != 0, bold = lf.lfWeight >= FW_SEMIBOLD;
  std::string key = std::string(family) + (italic ? "/i" : "/n") + (bold ? "/b" : "/n");
  cairo_font_face_t*& face = faces[key];
  if (!face)
    face = cairo_toy_font_face_create(family, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  lastFont = lf;
  lastFace = face;
  return face;
}

// A line's glyphs at the origin and its advance, shaped once per face, size
// and text: forms repaint the same captions and values again and again.
struct Shaped {
  std::vector<cairo_glyph_t> glyphs;
  double advance = 0;
  // The glyphs' ink about the origin on the baseline (y downwards).
  double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
};

// The glyphs of a line in the font `cr` has, of size `size` and that size
// times `narrow` across (the font matrix the caller set).
const Shaped* ShapeLine(cairo_t* cr, const void* face, double size, const std::string& text, double narrow = 1.0) {
  static std::unordered_map<std::string, Shaped> cache;
  static std::string key;   // made anew for each line, in the same storage
  key.assign(reinterpret_cast<const char*>(&face), sizeof face);
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  key.append(reinterpret_cast<const char*>(&narrow), sizeof narrow);
  key += text;
  auto found = cache.find(key);
  if (found != cache.end()) return &found->second;
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                                       nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  Shaped shaped;
  shaped.glyphs.assign(glyphs, glyphs + count);
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font, glyphs, count, &extents);
  cairo_glyph_free(glyphs);
  shaped.advance = extents.x_advance;
  shaped.inkLeft = extents.x_bearing;
  shaped.inkTop = extents.y_bearing;
  shaped.inkRight = extents.x_bearing + extents.width;
  shaped.inkBottom = extents.y_bearing + extents.height;
  if (cache.size() >= 8192) cache.clear();   // bounded: a long session shows many texts
  return &cache.emplace(key, std::move(shaped)).first->second;
}

}  // namespace

LOGFONTA DcFont(const DCObject& d) {
  if (auto font = QorGdiGetAs<QorFontObject>(d.state.font)) return font->lf;
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  return lf;
}

namespace {

int g_customDrawing = 0;   // QorDCDrawCairo's drawing under way (nested)

// A solid rectangle (context coordinates, whole pixels) written straight
// into the pixels of an image surface: the pixels cairo would give an
// opaque colour there, for a fraction of cairo's cost per fill (most
// rectangles are the one-pixel lines of edges and frames). False where
// cairo has to fill it.
bool FillPixels(const QorPixelTarget& target, long left, long top, long right, long bottom, COLORREF color) {
  const long cutLeft = std::max({0L, left + target.dx, target.clipLeft});
  const long cutTop = std::max({0L, top + target.dy, target.clipTop});
  const long cutRight = std::min({static_cast<long>(target.width), right + target.dx, target.clipRight});
  const long cutBottom = std::min({static_cast<long>(target.height), bottom + target.dy, target.clipBottom});
  if (cutRight <= cutLeft || cutBottom <= cutTop) return true;
  cairo_surface_flush(target.surface);
  const uint32_t pixel = 0xFF000000u | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
                         GetBValue(color);
  if (!pixman_fill(target.data, target.stride, 32, static_cast<int>(cutLeft), static_cast<int>(cutTop),
                   static_cast<int>(cutRight - cutLeft), static_cast<int>(cutBottom - cutTop), pixel))
    return false;
  cairo_surface_mark_dirty_rectangle(target.surface, static_cast<int>(cutLeft), static_cast<int>(cutTop),
                                     static_cast<int>(cutRight - cutLeft), static_cast<int>(cutBottom - cutTop));
  return true;
}

}  // namespace

bool PixelTargetOf(cairo_t* cr, QorPixelTarget* target) {
  *target = QorPixelTarget{};
  cairo_surface_t* surface = cairo_get_group_target(cr);
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(surface, &dx, &dy);
  dx += m.x0;
  dy += m.y0;
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || dx != std::floor(dx) || dy != std::floor(dy)) return false;
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  // A clip of the context: its extents, when they are all of it.
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  long clipLeft = 0, clipTop = 0, clipRight = width, clipBottom = height;
  if (cx0 + dx > 0 || cy0 + dy > 0 || cx1 + dx < width || cy1 + dy < height) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    const bool one = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    cairo_rectangle_list_destroy(list);
    auto whole = [](double v) { return v == std::floor(v); };
    if (!one || !whole(cx0 + dx) || !whole(cy0 + dy) || !whole(cx1 + dx) || !whole(cy1 + dy)) return false;
    clipLeft = std::lround(cx0 + dx);
    clipTop = std::lround(cy0 + dy);
    clipRight = std::lround(cx1 + dx);
    clipBottom = std::lround(cy1 + dy);
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return false;
  target->surface = surface;
  target->data = reinterpret_cast<uint32_t*>(data);
  target->stride = cairo_image_surface_get_stride(surface) / 4;
  target->width = width;
  target->height = height;
  target->dx = std::lround(dx);
  target->dy = std::lround(dy);
  target->clipLeft = clipLeft;
  target->clipTop = clipTop;
  target->clipRight = clipRight;
  target->clipBottom = clipBottom;
  return true;
}

void CustomDrawing(bool begin) { g_customDrawing += begin ? 1 : -1; }

// Rectangles are the most frequent drawing: cut to the DC's area here, they
// need neither a clip nor a saved state of the context.
void FillRect(DCObject& d, const RECT& r, COLORREF color) {
  if (!d.cr || color == CLR_NONE) return;
  LONG left = std::max(r.left, d.clip.left), top = std::max(r.top, d.clip.top);
  LONG right = std::min(r.right, d.clip.right), bottom = std::min(r.bottom, d.clip.bottom);
  if (right <= left || bottom <= top) return;
  // The pixel target taken when the paint began holds while cr is in that
  // state, which is so between drawing calls, but not under a caller's own
  // cairo drawing: then it is taken anew.
  QorPixelTarget own;
  const QorPixelTarget* target = d.pixels.surface ? &d.pixels : nullptr;
  if (g_customDrawing > 0) target = PixelTargetOf(d.cr, &own) ? &own : nullptr;
  if (target && FillPixels(*target, d.origin.x + left, d.origin.y + top, d.origin.x + right, d.origin.y + bottom, color))
    return;
  Colour(d.cr, color);
  cairo_rectangle(d.cr, d.origin.x + left, d.origin.y + top, right - left, bottom - top);
  cairo_fill(d.cr);
}

void FrameRect(DCObject& d, const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillRect(d, RECT{r.left, r.top, r.right, r.top + 1}, color);
  FillRect(d, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillRect(d, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
  FillRect(d, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

double NaturalWidth(const LOGFONTA& lf, const std::string& raw) {
  if (raw.empty()) return 0;
  TEXTMETRICA tm;
  QorFontMetrics(lf, &tm);
  std::string symbols;   // the text as the symbol font shows it, where that is the font
  const std::string& text = IsSymbolFont(lf) ? (symbols = SymbolText(raw)) : raw;
  cairo_font_face_t* face = FontFace(lf);
  double em = std::max(1.0, static_cast<double>(tm.tmHeight - tm.tmInternalLeading));
  static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, em);
  const Shaped* shaped = ShapeLine(cr, face, em, text);
  double width = shaped ? shaped->advance : 0;
  cairo_destroy(cr);
  return width;
}

void Text(DCObject& d, int x, int y, const std::string& raw, Anchor anchor, const RECT* clip) {
  if (!d.cr || raw.empty()) return;
  LOGFONTA lf = DcFont(d);
  TEXTMETRICA tm;
  QorFontMetrics(lf, &tm);
  const double box = static_cast<double>(QorTextWidth(lf, raw.data(), raw.size()));
  cairo_t* cr = d.cr;
  cairo_save(cr);
  cairo_translate(cr, d.origin.x, d.origin.y);
  RECT area = d.clip;
  if (clip)
    area = RECT{std::max(area.left, clip->left), std::max(area.top, clip->top), std::min(area.right, clip->right),
                std::min(area.bottom, clip->bottom)};
  std::string symbols;   // the text as the symbol font shows it, where that is the font
  const std::string& text = IsSymbolFont(lf) ? (symbols = SymbolText(raw)) : raw;
  cairo_font_face_t* face = FontFace(lf);
  cairo_set_font_face(cr, face);
  // The em of the font fills the cell above the descent.
  double em = std::max(1.0, static_cast<double>(tm.tmHeight - tm.tmInternalLeading));
  cairo_set_font_size(cr, em);
  // The glyphs once: their advance decides the narrowing, then they are shown.
  const Shaped* shaped = ShapeLine(cr, face, em, text);
  if (!shaped) {
    cairo_restore(cr);
    return;
  }
  double natural = shaped->advance;
  // Narrowed to the box the metrics give the line, and to the room the clip
  // leaves: a real face that runs wider than the metrics does not lose
  // letters at the edge of its control.
  double room = box;
  if (clip) {
    double available = anchor == Anchor::Left    ? clip->right - x
                       : anchor == Anchor::Right ? x + box - clip->left
                                                 : clip->right - clip->left;
    if (available > 0 && available < room && natural > available) room = std::max(available, box * 0.8);
  }
  // The line's extent: its advance, or its ink where a glyph reaches past
  // the advance (the last letter's overhang).
  auto extent = [](const Shaped& s) { return std::max(s.advance, s.inkRight); };
  double scale = extent(*shaped) > room && extent(*shaped) > 0 ? room / extent(*shaped) : 1.0;
  // A narrowed line is shaped again in a font that narrow: its glyphs are
  // placed and hinted for their own width, so no gap opens inside a word
  // (squeezing the glyphs placed for the full width would round some of
  // them a pixel apart). The hinted advances are whole pixels and do not
  // shrink in step with the font: the font narrows again until the line
  // fits its room, and a line still a pixel over has its glyphs moved
  // together, so the box it was measured for holds its last letter.
  const bool narrowed = scale != 1.0;
  std::vector<cairo_glyph_t> squeezed;
  if (narrowed) {
    for (int round = 0; round < 4; ++round) {
      cairo_matrix_t narrow;
      cairo_matrix_init_scale(&narrow, em * scale, em);
      cairo_set_font_matrix(cr, &narrow);
      const Shaped* again = ShapeLine(cr, face, em, text, scale);
      if (!again) {
        cairo_restore(cr);
        return;
      }
      shaped = again;
      if (extent(*shaped) <= room) break;
      scale *= room / extent(*shaped);
    }
  }
  const cairo_glyph_t* glyphs = shaped->glyphs.data();
  double shown = shaped->advance, inkShownLeft = shaped->inkLeft, inkShownRight = shaped->inkRight;
  if (narrowed && extent(*shaped) > room) {
    const double over = extent(*shaped) - room;
    const double last = shaped->glyphs.empty() ? 0 : shaped->glyphs.back().x;
    squeezed = shaped->glyphs;
    for (cairo_glyph_t& g : squeezed) g.x = last > 0 ? g.x - over * g.x / last : g.x;
    glyphs = squeezed.data();
    shown -= over;
    inkShownRight -= over;
  }
  double left = x;
  if (anchor == Anchor::Centre) left = x + (box - shown) / 2;
  if (anchor == Anchor::Centre && clip && shown <= clip->right - clip->left)   // kept inside a narrow clip
    left = std::clamp<double>(left, clip->left, clip->right - shown);
  else if (anchor == Anchor::Right) left = x + box - shown;
  double baseline = y + tm.tmAscent;
  const bool lined = lf.lfUnderline || lf.lfStrikeOut;
  const double at = lf.lfUnderline ? baseline + 1.5 : std::floor(baseline - em / 3) + 0.5;
  // A clip only where something drawn reaches beyond what the line may
  // touch: the pixels of the glyphs' ink (cairo puts each glyph on a whole
  // pixel, half a pixel off its place at most, and a narrowed line's glyphs
  // are hinted anew: a pixel of slack then), the opaque background and the
  // line through or under the text.
  const double slack = narrowed ? 1.0 : 0.5;
  double inkLeft = std::floor(left + inkShownLeft - slack);
  double inkRight = std::ceil(left + inkShownRight + slack);
  double inkTop = std::floor(baseline + shaped->inkTop), inkBottom = std::ceil(baseline + shaped->inkBottom);
  if (d.state.bkMode == OPAQUE) {
    inkLeft = std::min<double>(inkLeft, x);
    inkRight = std::max(inkRight, x + box);
    inkTop = std::min<double>(inkTop, y);
    inkBottom = std::max<double>(inkBottom, y + tm.tmHeight);
  }
  if (lined) {
    inkLeft = std::min(inkLeft, left - 1);
    inkRight = std::max(inkRight, left + shown + 1);
    inkTop = std::min(inkTop, at - 1);
    inkBottom = std::max(inkBottom, at + 1);
  }
  if (inkLeft < area.left || inkTop < area.top || inkRight > area.right || inkBottom > area.bottom) {
    cairo_rectangle(cr, area.left, area.top, std::max<LONG>(0, area.right - area.left),
                    std::max<LONG>(0, area.bottom - area.top));
    cairo_clip(cr);
  }
  if (d.state.bkMode == OPAQUE) {
    Colour(cr, d.state.bkColor);
    cairo_rectangle(cr, x, y, box, tm.tmHeight);
    cairo_fill(cr);
  }
  Colour(cr, d.state.textColor);
  cairo_save(cr);
  cairo_translate(cr, left, baseline);
  cairo_show_glyphs(cr, glyphs, static_cast<int>(shaped->glyphs.size()));
  cairo_restore(cr);
  if (lined) {
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, left, at);
    cairo_line_to(cr, left + shown, at);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Line(DCObject& d, POINT from, POINT to) {
  if (!d.cr) return;
  Scope scope(d);
  if (!UsePen(d)) return;
  double half = std::fmod(PenWidth(d), 2.0) == 1.0 ? 0.5 : 0.0;
  cairo_set_line_cap(d.cr, CAIRO_LINE_CAP_SQUARE);
  cairo_move_to(d.cr, from.x + half, from.y + half);
  cairo_line_to(d.cr, to.x + half, to.y + half);
  cairo_stroke(d.cr);
}

void DrawShape(DCObject& d, Shape shape, const RECT& r, int rx, int ry) {
  if (!d.cr || r.right <= r.left || r.bottom <= r.top) return;
  Scope scope(d);
  cairo_t* cr = d.cr;
  double w = PenWidth(d), inset = w / 2;
  double left = r.left + inset, top = r.top + inset, width = r.right - r.left - w, height = r.bottom - r.top - w;
  auto path = [&] {
    cairo_new_path(cr);
    if (shape == Shape::Ellipse) {
      cairo_save(cr);
      cairo_translate(cr, left + width / 2, top + height / 2);
      cairo_scale(cr, std::max(width, 0.5) / 2, std::max(height, 0.5) / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
    } else if (shape == Shape::RoundRect && rx > 0 && ry > 0) {
      double ax = std::min<double>(rx / 2.0, width / 2), ay = std::min<double>(ry / 2.0, height / 2);
      cairo_save(cr);
      cairo_translate(cr, left, top);
      cairo_scale(cr, ax, ay);
      double W = width / ax, H = height / ay;
      cairo_arc(cr, W - 1, 1, 1, -kPi / 2, 0);
      cairo_arc(cr, W - 1, H - 1, 1, 0, kPi / 2);
      cairo_arc(cr, 1, H - 1, 1, kPi / 2, kPi);
      cairo_arc(cr, 1, 1, 1, kPi, 3 * kPi / 2);
      cairo_close_path(cr);
      cairo_restore(cr);
    } else {
      cairo_rectangle(cr, left, top, width, height);
    }
  };
  if (UseBrush(d)) {
    path();
    cairo_fill(cr);
  }
  if (UsePen(d)) {
    path();
    cairo_stroke(cr);
  }
}

void Poly(DCObject& d, const POINT* points, int count, bool closed) {
  if (!d.cr || count < 2) return;
  Scope scope(d);
  cairo_t* cr = d.cr;
  auto path = [&] {
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    if (closed) cairo_close_path(cr);
  };
  if (closed && UseBrush(d)) {
    path();
    cairo_fill(cr);
  }
  if (UsePen(d)) {
    path();
    cairo_stroke(cr);
  }
}

void Edge(DCObject& d, const RECT& rect, UINT edge, UINT flags) {
  if (!d.cr) return;
  RECT r = rect;
  // One ring of the edge: the top-left and the bottom-right colours.
  auto ring = [&](COLORREF topLeft, COLORREF bottomRight) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    if (flags & BF_TOP) FillRect(d, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    if (flags & BF_LEFT) FillRect(d, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    if (flags & BF_BOTTOM) FillRect(d, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (flags & BF_RIGHT) FillRect(d, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    if (flags & BF_LEFT) r.left++;
    if (flags & BF_TOP) r.top++;
    if (flags & BF_RIGHT) r.right--;
    if (flags & BF_BOTTOM) r.bottom--;
  };
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), hilight = GetSysColor(COLOR_BTNHIGHLIGHT),
                 shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  bool flat = (flags & 0x4000) != 0;   // BF_FLAT
  if (edge & BDR_RAISEDOUTER) ring(flat ? shadow : light, dark);
  else if (edge & BDR_SUNKENOUTER) ring(shadow, hilight);
  if (edge & BDR_RAISEDINNER) ring(flat ? shadow : hilight, shadow);
  else if (edge & BDR_SUNKENINNER) ring(dark, light);
  if (flags & BF_MIDDLE) FillRect(d, r, GetSysColor(COLOR_BTNFACE));
}

namespace {

// The little shapes of buttons and fields (radio circles, check marks,
// arrows, the close cross) are alike wherever they stand: each is
// rasterised once per kind and size into a mask of its coverage, kept,
// and painted through it in its colour, which gives the pixels cairo's
// own fill or stroke of it gives (a small curve costs cairo tens of
// thousands of instructions each time). The mask has a margin for what
// reaches past the rectangle.
constexpr int kMaskMargin = 2;

enum class Mark { Disc, Ring, Dot, Check, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Cross };

void MarkPath(cairo_t* cr, Mark mark, int width, int height) {
  const double size = std::min(width, height);
  const double radius = size / 2 - 0.5;
  cairo_new_path(cr);
  switch (mark) {
    case Mark::Disc:
    case Mark::Ring:
      cairo_arc(cr, size / 2, size / 2, radius, 0, 2 * kPi);
      break;
    case Mark::Dot:
      cairo_arc(cr, size / 2, size / 2, std::max(1.5, radius / 2.2), 0, 2 * kPi);
      break;
    case Mark::Check:
      cairo_set_line_width(cr, std::max(1.5, size / 6));
      cairo_move_to(cr, size * 0.22, size * 0.5);
      cairo_line_to(cr, size * 0.42, size * 0.72);
      cairo_line_to(cr, size * 0.8, size * 0.26);
      break;
    case Mark::Cross: {
      cairo_set_line_width(cr, 1.5);
      const double inset = size / 3.5;
      cairo_move_to(cr, inset, inset);
      cairo_line_to(cr, width - inset, height - inset);
      cairo_move_to(cr, width - inset, inset);
      cairo_line_to(cr, inset, height - inset);
      break;
    }
    default: {   // an arrow: up, down, left, right
      const double cx = width / 2.0, cy = height / 2.0, s = std::max(2.0, size / 4.0);
      switch (mark) {
        case Mark::ArrowUp: cairo_move_to(cr, cx - s, cy + s / 2); cairo_line_to(cr, cx + s, cy + s / 2); cairo_line_to(cr, cx, cy - s / 2); break;
        case Mark::ArrowDown: cairo_move_to(cr, cx - s, cy - s / 2); cairo_line_to(cr, cx + s, cy - s / 2); cairo_line_to(cr, cx, cy + s / 2); break;
        case Mark::ArrowLeft: cairo_move_to(cr, cx + s / 2, cy - s); cairo_line_to(cr, cx + s / 2, cy + s); cairo_line_to(cr, cx - s / 2, cy); break;
        default: cairo_move_to(cr, cx - s / 2, cy - s); cairo_line_to(cr, cx - s / 2, cy + s); cairo_line_to(cr, cx + s / 2, cy); break;
      }
      cairo_close_path(cr);
    }
  }
}

bool Stroked(Mark mark) { return mark == Mark::Ring || mark == Mark::Check || mark == Mark::Cross; }

// The kept masks by kind and size; they go with the process (or when too
// many sizes have come), each surface destroyed with its entry.
struct MarkMasks {
  std::map<std::tuple<int, int, int>, cairo_surface_t*> byKey;
  void Clear() {
    for (auto& entry : byKey) cairo_surface_destroy(entry.second);
    byKey.clear();
  }
  ~MarkMasks() { Clear(); }
};

cairo_surface_t* MarkMask(Mark mark, int width, int height) {
  static MarkMasks kept;   // a few sizes
  auto& masks = kept.byKey;
  const std::tuple<int, int, int> key{static_cast<int>(mark), width, height};
  if (masks.size() >= 512 && !masks.count(key)) kept.Clear();   // bounded: sizes never seen again go
  cairo_surface_t*& mask = masks[key];
  if (!mask) {
    mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width + 2 * kMaskMargin, height + 2 * kMaskMargin);
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, kMaskMargin, kMaskMargin);
    MarkPath(cr, mark, width, height);
    if (Stroked(mark)) {
      if (mark == Mark::Ring) cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(mask);
  }
  return mask;
}

// Paints a mark in its colour at the top left of `r` (DC coordinates).
void PaintMark(DCObject& d, const RECT& r, Mark mark, COLORREF c) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return;
  const RECT reach{r.left - kMaskMargin, r.top - kMaskMargin, r.right + kMaskMargin, r.bottom + kMaskMargin};
  Scope scope(d, &reach);
  Colour(d.cr, c);
  cairo_mask_surface(d.cr, MarkMask(mark, width, height), reach.left, reach.top);
}

}  // namespace

void FrameControl(DCObject& d, const RECT& r, UINT type, UINT state) {
  if (!d.cr || r.right <= r.left || r.bottom <= r.top) return;
  const COLORREF text = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
  const COLORREF field = (state & (DFCS_INACTIVE | DFCS_PUSHED)) ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
  const int size = std::min(r.right - r.left, r.bottom - r.top);
  const RECT square{r.left, r.top, r.left + size, r.top + size};
  if (type == DFC_BUTTON && (state & DFCS_BUTTONPUSH)) {
    FillRect(d, r, GetSysColor(COLOR_BTNFACE));
    Edge(d, r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    return;
  }
  if (type == DFC_BUTTON && (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE))) {
    PaintMark(d, square, Mark::Disc, field);
    PaintMark(d, square, Mark::Ring, GetSysColor(COLOR_BTNSHADOW));
    if (state & DFCS_CHECKED) PaintMark(d, square, Mark::Dot, text);
    return;
  }
  if (type == DFC_BUTTON) {   // a check box, two- or three-state
    bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    FillRect(d, r, indeterminate ? GetSysColor(COLOR_BTNFACE) : field);
    Edge(d, r, EDGE_SUNKEN, BF_RECT);
    if (state & DFCS_CHECKED) PaintMark(d, square, Mark::Check, indeterminate ? GetSysColor(COLOR_GRAYTEXT) : text);
    return;
  }
  if (type == DFC_SCROLL) {
    FillRect(d, r, GetSysColor(COLOR_BTNFACE));
    Edge(d, r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    UINT kind = state & 0xFF;
    Mark arrow = kind == DFCS_SCROLLUP     ? Mark::ArrowUp
                 : kind == DFCS_SCROLLLEFT ? Mark::ArrowLeft
                 : kind == DFCS_SCROLLRIGHT ? Mark::ArrowRight
                                            : Mark::ArrowDown;
    PaintMark(d, r, arrow, text);
    return;
  }
  if (type == DFC_CAPTION) {
    FillRect(d, r, GetSysColor(COLOR_BTNFACE));
    Edge(d, r, EDGE_RAISED, BF_RECT);
    PaintMark(d, r, Mark::Cross, text);
    return;
  }
  if (type == DFC_MENU && (state & 0xFF) == DFCS_MENUCHECK) {
    PaintMark(d, square, Mark::Check, text);
    return;
  }
  if (type == DFC_MENU) PaintMark(d, r, Mark::ArrowRight, text);
}

void FocusRect(DCObject& d, const RECT& r) {
  if (!d.cr || r.right - r.left < 2 || r.bottom - r.top < 2) return;
  Scope scope(d, &r);
  // Every other pixel of the frame's edge, each once and whole, inverted as
  // Windows' XOR does: the dots show on a dark selection as on a light face,
  // and a frame drawn twice is gone.
  const int parity = (r.left + r.top) & 1;
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == parity) cairo_rectangle(d.cr, x, y, 1, 1);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    dot(r.right - 1, y);
  }
  cairo_set_operator(d.cr, CAIRO_OPERATOR_DIFFERENCE);
  Colour(d.cr, RGB(255, 255, 255));
  cairo_fill(d.cr);
}

void Image(DCObject& d, int x, int y, int width, int height, const QorBitmapObject& bitmap, int sx, int sy, int sw,
           int sh, COLORREF key, COLORREF tint) {
  if (!d.cr || !bitmap.pixels || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  if (bitmap.bitsPerPixel != 32 && bitmap.bitsPerPixel != 24) return;
  sx = std::max(0, sx);
  sy = std::max(0, sy);
  sw = std::min(sw, bitmap.width - sx);
  sh = std::min(sh, bitmap.height - sy);
  if (sw <= 0 || sh <= 0) return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* out = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  int64_t rowBytes = QorBitmapRowBytes(bitmap.width, bitmap.bitsPerPixel);
  int step = bitmap.bitsPerPixel / 8;
  for (int row = 0; row < sh; ++row)
    for (int col = 0; col < sw; ++col) {
      const BYTE* p = bitmap.pixels + (sy + row) * rowBytes + static_cast<int64_t>(sx + col) * step;
      uint32_t rgb = tint != CLR_NONE ? (uint32_t{GetRValue(tint)} << 16) | (uint32_t{GetGValue(tint)} << 8) | GetBValue(tint)
                                      : (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
      bool clear = key != CLR_NONE && RGB(p[2], p[1], p[0]) == key;
      uint32_t pixel = clear ? 0 : (0xFF000000u | rgb);
      std::memcpy(out + row * stride + col * 4, &pixel, 4);
    }
  cairo_surface_mark_dirty(image);
  Scope scope(d);
  cairo_translate(d.cr, x, y);
  cairo_scale(d.cr, static_cast<double>(width) / sw, static_cast<double>(height) / sh);
  cairo_set_source_surface(d.cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(d.cr), width < sw || height < sh ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_paint(d.cr);
  cairo_surface_destroy(image);
}

}  // namespace qorraster

bool QorDcRenders(HDC dc) {
  std::shared_ptr<DCObject> d = QorGdiGetAs<DCObject>(dc);
  return d && d->cr;
}

double QorTextNaturalWidth(HDC dc, const std::string& text) {
  std::shared_ptr<DCObject> d = QorGdiGetAs<DCObject>(dc);
  return d ? qorraster::NaturalWidth(qorraster::DcFont(*d), text) : 0;
}
