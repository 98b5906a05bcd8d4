#include "plotshared.h"

#include "plotvec.h"

#include <qwinrender.h>

#include "qwinbase.h"
#include "qwinpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <map>
#include <memory>

namespace plotwerk {

double TextWidth(double height, const std::string& text) {
  const double estimate = static_cast<double>(QorUtf8CodePoints(text.data(), text.size())) * height * 6.0 / 11.0;
  return std::max(estimate, NaturalTextWidth(text) * height);
}

void LayoutRecorder::Path(const double* xy, size_t n, bool closed, Pen pen, Fill fill) {
  if (n == 0) return;
  if (closed && n >= 3 && FillShown(fill.style) && !(fill.style == 0 && fill.colour == m_background))
    layout.areas.push_back({std::vector<double>(xy, xy + 2 * n), static_cast<LONG>(fill.colour)});
  // A line in the background colour (a frame's invisible extent) draws nothing.
  if (!LineShown(pen.style) || pen.colour == m_background) return;
  for (size_t i = 0; i + 1 < n + (closed && n > 2 ? 1 : 0); i++) {
    const size_t j = (i + 1) % n;
    layout.lines.push_back({xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]});
  }
}

void LayoutRecorder::Arc(double cx, double cy, double r, double a0, double a1, bool full, Pen pen, Fill fill) {
  // Chords of at most 10 degrees; angles counter-clockwise with y up.
  if (full) a1 = a0 + 2 * kPi;
  const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (kPi / 18))) + 1);
  std::vector<double> xy;
  for (int i = 0; i < n; i++) {
    const double a = a0 + (a1 - a0) * i / (n - 1);
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy - r * std::sin(a));
  }
  Path(xy.data(), static_cast<size_t>(n), full, pen, full ? fill : Fill{0, kFillNone});
}

void LayoutRecorder::Text(double x, double y, double angle, double height, double width, const std::string& text,
                          Colour colour) {
  if (text.empty()) return;
  // The glyphs' part of the box, as the raster pictures draw them.
  double shift = 0;
  const double drawn = DrawnTextSpan(height, width, text, &shift, &height);
  x += shift * std::cos(angle * kPi / 180);
  y -= shift * std::sin(angle * kPi / 180);
  width = drawn;
  const double a = angle * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  // Along the text (ca, -sa) and up (-sa, -ca) in pixels, y downwards.
  PlotTextBox box{text, {x, y, x + width * ca, y - width * sa, x + width * ca - height * sa,
                         y - width * sa - height * ca, x - height * sa, y - height * ca},
                  static_cast<LONG>(colour), height * CapitalShare()};
  layout.texts.push_back(std::move(box));
}

LONG TrackMenu(HWND hwnd, const std::vector<MenuEntry>& entries, int x, int y) {
  if (entries.empty()) return 0;
  HMENU root = CreatePopupMenu();
  std::map<std::string, HMENU> submenus;   // by the path before the last "\"
  for (const MenuEntry& e : entries) {
    HMENU target = root;
    std::string text = e.text;
    std::string prefix;
    size_t slash;
    while ((slash = text.find('\\')) != std::string::npos) {
      std::string name = text.substr(0, slash);
      std::string key = prefix + name + "\\";
      auto it = submenus.find(key);
      if (it == submenus.end()) {
        HMENU sub = CreatePopupMenu();
        AppendMenuA(target, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), name.c_str());
        it = submenus.emplace(key, sub).first;
      }
      target = it->second;
      prefix = key;
      text = text.substr(slash + 1);
    }
    if (text == "-------" || e.id == 2048) {
      AppendMenuA(target, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (e.enabled ? MF_ENABLED : MF_GRAYED) | (e.ticked ? MF_CHECKED : MF_UNCHECKED);
    AppendMenuA(target, flags, static_cast<UINT_PTR>(e.id), text.c_str());
  }
  POINT pt = {x, y};
  ClientToScreen(hwnd, &pt);
  LONG command = static_cast<LONG>(TrackPopupMenu(root, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, pt.x,
                                                  pt.y, 0, hwnd, nullptr));
  DestroyMenu(root);
  return command;
}

void PictureSize(HWND hwnd, int* width, int* height) {
  RECT rc = {0, 0, 0, 0};
  if (hwnd) GetClientRect(hwnd, &rc);
  *width = rc.right - rc.left;
  *height = rc.bottom - rc.top;
  if (*width <= 0 || *height <= 0) {
    *width = 600;
    *height = 400;
  }
}

bool IsControlWindow(HWND hwnd, HWND* checked, const char* className) {
  if (!hwnd) return false;
  if (hwnd == *checked) return true;
  char name[64];
  if (GetClassNameA(hwnd, name, sizeof name) <= 0 || QorCompareNoCase(name, className) != 0) return false;
  *checked = hwnd;
  return true;
}

std::vector<std::string> CallLines(const std::vector<PlotCall>& calls) {
  std::vector<std::string> lines;
  for (const PlotCall& c : calls) lines.push_back(c.Line());
  return lines;
}

void PaintControl(HWND hwnd, HDC dc, const std::function<void(Canvas&, int width, int height)>& draw) {
  int width, height;
  PictureSize(hwnd, &width, &height);
  QorDCDrawCairo(dc, [&](cairo_t* cr) { PaintOnCairo(cr, width, height, draw); });
  // A control that has the keyboard focus shows it (Tab reaches the
  // sketches), inside its border.
  if (GetFocus() == hwnd) {
    RECT focus{};
    GetClientRect(hwnd, &focus);
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}

namespace {

// A canvas that sums up every call made on it (FNV-1a over the calls'
// values): two drawings with the same sum draw the same picture. Each call
// goes on to `next` as it comes (a picture that is to be drawn anyway) or,
// without one, is kept and played onto a canvas later (a picture that is
// probably unchanged, drawn only where its sum says otherwise): either way
// the drawing is made once.
class SumCanvas : public Canvas {
 public:
  explicit SumCanvas(Canvas* next) : m_next(next) {}
  static constexpr uint64_t kStart = 1469598103934665603ull;
  uint64_t sum = kStart;
  // Empty again, keeping the room of the calls kept before.
  void Restart() {
    sum = kStart;
    m_calls.clear();
    m_numbers.clear();
    m_texts.clear();
  }
  void Background(Colour colour) override {
    Add('B', colour);
    if (m_next) m_next->Background(colour);
    else m_calls.push_back({'B', 0, 0, false, {}, {}, colour});
  }
  void Path(const double* xy, size_t n, bool closed, Pen pen, Fill fill) override {
    Add('P', n, closed, pen.colour, pen.style, fill.colour, fill.style);
    Bytes(xy, 2 * n * sizeof(double));
    if (m_next) return m_next->Path(xy, n, closed, pen, fill);
    m_calls.push_back({'P', m_numbers.size(), n, closed, pen, fill, 0});
    m_numbers.insert(m_numbers.end(), xy, xy + 2 * n);
  }
  void Arc(double cx, double cy, double r, double a0, double a1, bool full, Pen pen, Fill fill) override {
    Add('A', cx, cy, r, a0, a1, full, pen.colour, pen.style, fill.colour, fill.style);
    if (m_next) return m_next->Arc(cx, cy, r, a0, a1, full, pen, fill);
    m_calls.push_back({'A', m_numbers.size(), 0, full, pen, fill, 0});
    m_numbers.insert(m_numbers.end(), {cx, cy, r, a0, a1});
  }
  void Text(double x, double y, double angle, double height, double width, const std::string& text,
            Colour colour) override {
    Add('T', x, y, angle, height, width, colour, text.size());
    Bytes(text.data(), text.size());
    if (m_next) return m_next->Text(x, y, angle, height, width, text, colour);
    m_calls.push_back({'T', m_numbers.size(), m_texts.size(), false, {}, {}, colour});
    m_numbers.insert(m_numbers.end(), {x, y, angle, height, width});
    m_texts.push_back(text);
  }
  template <class... V>
  void Add(const V&... values) {
    (Bytes(&values, sizeof values), ...);
  }
  // The kept calls, in their order.
  void PlayOnto(Canvas& canvas) const {
    for (const Call& c : m_calls) {
      const double* v = m_numbers.data() + c.at;
      switch (c.kind) {
        case 'B': canvas.Background(c.colour); break;
        case 'P': canvas.Path(v, c.n, c.flag, c.pen, c.fill); break;
        case 'A': canvas.Arc(v[0], v[1], v[2], v[3], v[4], c.flag, c.pen, c.fill); break;
        default: canvas.Text(v[0], v[1], v[2], v[3], v[4], m_texts[c.n], c.colour); break;
      }
    }
  }

 private:
  void Bytes(const void* data, size_t size) {
    const unsigned char* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) sum = (sum ^ b[i]) * 1099511628211ull;
  }
  // A kept call: its numbers from m_numbers[at]; n the points of a path or
  // the text's place in m_texts; flag a path's `closed`, an arc's `full`.
  struct Call {
    char kind;
    size_t at, n;
    bool flag;
    Pen pen;
    Fill fill;
    Colour colour;
  };
  Canvas* m_next;
  std::vector<Call> m_calls;
  std::vector<double> m_numbers;
  std::vector<std::string> m_texts;
};

// What SavePicture last wrote to a file: the sum of the drawing, and the
// file as it was then (a file changed or replaced since is written anew).
struct SavedPicture {
  uint64_t sum = 0;
  struct stat file {};
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

size_t s_picturesRendered = 0;

}  // namespace

size_t PicturesRendered() { return s_picturesRendered; }

BOOL SavePicture(HWND hwnd, const char* path, PictureFormat format,
                 const std::function<void(Canvas&, int width, int height)>& draw) {
  if (!path || !*path) return FALSE;
  int width, height;
  PictureSize(hwnd, &width, &height);
  // A picture is rendered and written once for what it shows: the results
  // page writes the sketches' pictures each time it opens, mostly of a
  // drawing that has not changed (rendering the 3D sketch and encoding its
  // bitmap is the most of opening it). The drawing's calls are summed
  // (cheap: nothing is rasterised) and compared with what was last written
  // to the same file, which must still be as it was left. Where there is
  // nothing to compare with, the calls are summed as they are drawn.
  const std::string os = QorToOsPath(path);
  char folder[PATH_MAX + 1] = "";
  const std::string key =
      (os.empty() || os[0] == '/' || !getcwd(folder, sizeof folder) ? std::string() : std::string(folder) + "/") + os;
  static thread_local std::unordered_map<std::string, SavedPicture> saved;
  struct stat now {};
  const auto found = saved.find(key);
  // The kept calls' room stays with the thread from one save to the next:
  // a save that finds its file unchanged then costs the sum and the copy of
  // each call, not the growing of the lists (fresh pages for a drawing of
  // 170,000 faces cost more than summing it).
  static thread_local SumCanvas keptCalls(nullptr);
  SumCanvas* kept = nullptr;
  if (found != saved.end() && stat(key.c_str(), &now) == 0 && SameFile(now, found->second.file)) {
    kept = &keptCalls;
    kept->Restart();
    kept->Add(static_cast<int>(format), width, height);
    draw(*kept, width, height);
    if (kept->sum == found->second.sum) return TRUE;
  }
  if (found != saved.end()) saved.erase(found);
  ++s_picturesRendered;
  uint64_t sum = 0;
  auto paint = [&](Canvas& canvas) {
    if (kept) {
      kept->PlayOnto(canvas);
      sum = kept->sum;
      return;
    }
    SumCanvas passing(&canvas);
    passing.Add(static_cast<int>(format), width, height);
    draw(passing, width, height);
    sum = passing.sum;
  };
  std::string data;
  if (format == PictureFormat::Emf) {
    EmfPicture picture(width, height);
    if (!picture.Ok()) return FALSE;
    paint(picture.canvas());
    data = picture.Finish();
  } else {
    RasterPicture picture(width, height);
    if (!picture.Ok()) return FALSE;
    paint(picture.canvas());
    data = format == PictureFormat::Png ? picture.EncodePng() : picture.EncodeBmp();
  }
  if (data.empty() || !WritePictureFile(path, data)) return FALSE;
  if (stat(key.c_str(), &now) == 0) {
    if (saved.size() >= 256) saved.clear();
    saved[key] = {sum, now};
  }
  return TRUE;
}

}  // namespace plotwerk
