// What both sketch control windows share (not a public header): the call
// log, the context menu, the picture size and saving a picture.
#pragma once

#include "plotcanvas.h"
#include "plotlog.h"
#include "windows.h"

#include <functional>
#include <string>
#include <vector>

namespace plotwerk {

struct CallLog {
  bool on = false;
  std::vector<PlotCall> calls;
  void Add(const char* op, LONG dispid, std::string args, bool refused = false) {
    calls.push_back({op, dispid, std::move(args), refused});
  }
  // Switching the log on or off empties it.
  void Enable(BOOL bOn) {
    on = bOn != FALSE;
    calls.clear();
  }
};

struct MenuEntry {
  std::string text;   // "A\\B" places B in the submenu A; "-------" separates
  LONG id;
  BOOL enabled;
  BOOL ticked;
};

// Shows the entries as a popup menu at the client point through the UI
// driver and returns the command chosen (0: none).
LONG TrackMenu(HWND hwnd, const std::vector<MenuEntry>& entries, int x, int y);

// The picture size of a control: its client size, 600 x 400 without one.
void PictureSize(HWND hwnd, int* width, int* height);

enum class PictureFormat { Emf, Png, Bmp };

// Draws through `draw` onto a picture of the control's picture size and
// writes it to the path as a whole; FALSE when drawing or writing fails.
BOOL SavePicture(HWND hwnd, const char* path, PictureFormat format,
                 const std::function<void(Canvas&, int width, int height)>& draw);

// How many pictures SavePicture has rendered in this process (one whose
// drawing is the same as the file it last wrote there still holds is not
// rendered again).
size_t PicturesRendered();

// SavePicture of what a control's `render` draws from its state.
template <class State>
BOOL SaveRendered(HWND hwnd, const State& s, const char* path, PictureFormat format,
                  void (*render)(const State&, Canvas&, int width, int height)) {
  return SavePicture(hwnd, path, format,
                     [&](Canvas& canvas, int width, int height) { render(s, canvas, width, height); });
}

// The text metrics both controls lay texts out by: a character 6/11 of
// the height wide, or the glyphs' own width where they are wider (capitals
// such as "M" or "W"), the box as high as the text (the picture fits the
// glyphs into that box, and would set a text wider than it smaller).
double TextWidth(double height, const std::string& text);

// A canvas that keeps, for every text drawn on it, the part of its box
// that the glyphs of a raster picture take (DrawnTextSpan), every line it
// strokes and every area it fills, and draws nothing.
class LayoutRecorder : public Canvas {
 public:
  PlotLayout layout;
  void Background(Colour colour) override { m_background = colour; }
  void Path(const double* xy, size_t n, bool closed, Pen pen, Fill fill) override;
  void Arc(double cx, double cy, double r, double a0, double a1, bool full, Pen pen, Fill fill) override;
  void Text(double x, double y, double angle, double height, double width, const std::string& text,
            Colour colour) override;

 private:
  Colour m_background = 0xFFFFFF;
};

// WM_PAINT of a control: what `draw` draws, onto the surface the paint DC
// rasterises into (nothing when it only records).
void PaintControl(HWND hwnd, HDC dc, const std::function<void(Canvas&, int width, int height)>& draw);

// Finite doubles only.
inline bool Finite(double v) { return v - v == 0; }

// Whether (px, py) lies inside the outline of n x, y pairs (even-odd).
inline bool InOutline(const double* xy, size_t n, double px, double py) {
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Whether hwnd is a window of the control class; `checked` remembers the
// last window that passed (handles are never reused).
bool IsControlWindow(HWND hwnd, HWND* checked, const char* className);

std::vector<std::string> CallLines(const std::vector<PlotCall>& calls);

}  // namespace plotwerk

// Logs a call of a control whose state is `s`; `args` is a chain of
// ArgText appenders, e.g. .D(x).S(text).
#define PLOT_LOG(name, id, args) \
  if (s->log.on) s->log.Add(name, id, plotwerk::ArgText() args.Take())
#define PLOT_LOG_REFUSED(name, id, args) \
  if (s->log.on) s->log.Add(name, id, plotwerk::ArgText() args.Take(), true)
// Logs a call that was checked: refused unless `ok`.
#define PLOT_LOG_CHECKED(ok, name, id, args) \
  if (s->log.on) s->log.Add(name, id, plotwerk::ArgText() args.Take(), !(ok))

namespace plotwerk {

}  // namespace plotwerk
