// `edit`'s windows as a person sees them: one position of each plug-in
// opened in the host's frame (the plug-in's main dialog and preview,
// "SetData") to its first paint, then every page of the main dialog picked
// in turn, each switch until its repaint is done. Measured on the X display
// of $DISPLAY when there is one (run it under Xvfb: `xvfb-run -s "-screen 0
// 1600x1000x24" bench_display`), and with the repaint going into an image
// surface (no display), against a bare lower bound measured in the same
// run: the area each switch repainted, painted again into an image surface
// with nothing changed. Prints medians in ms (wall; CPU of this thread beside) and the
// ratio of a switch to the lower bound, and what the first window drew: the
// drawings the 2D sketch controls began (a drawing lays itself out in passes,
// each clearing the control) and the scenes of the 3D ones; the frame
// resized to 1280 x 800 after the open and grown to it again from its least
// height. On the display, first: the staged program started afresh for
// each position (`borvik2005 edit`), its frame resized to 1280 x 800 for the
// first time until it has settled (_QOR_SETTLE), wall and the program's CPU.
//
//   bench_display [ROUNDS]      (default 10)
//
// QOR_BENCH_STAGE_BIN names another build's staged program folder (its
// plug-ins are loaded): run against the previous build and this one in turn
// to compare them in one run.
#include <Host.h>
#include <HostWindows.h>
#include <ProgDB.h>
#include <commctrl.h>
#include <qorxdisplay.h>
#include <qrdom.h>
#include <qwindisplay.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinrender.h>
#include <qwinui.h>
#include <plotwerk2d.h>
#include <plotwerk3d.h>

#include "../support/qorbench.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Took {
  double wall = 0, cpu = 0;
};

template <class F>
Took Timed(F&& f) {
  double w = NowMs(), c = ThreadCpuMs();
  f();
  return {NowMs() - w, ThreadCpuMs() - c};
}

HWND TabsOf(HWND window) {
  std::vector<HWND> tabs = HostTabControls(window);
  return tabs.empty() ? NULL : tabs[0];
}

// Per page: the switches to it and the lower bound's paints of it.
struct PageTimes {
  std::string caption;
  std::vector<double> wall, cpu, bound;
};

struct Run {
  std::vector<double> openWall, openCpu;
  // The frame resized to 1280 x 800 after the open until repainted, and
  // grown to that again from its least height.
  std::vector<double> firstGrowth, firstGrowthCpu, growthAgain;
  unsigned long drawings2D = 0, scenes3D = 0;   // of the last open
  std::vector<PageTimes> pages;
  int width = 0, height = 0;
};

// One round: open, first paint, every page picked and repainted. With
// `display` set the paints go to the display (its wait for input paints
// what became invalid and returns at once); without it into `cr`.
bool Round(CProgDB::ProgEntry& entry, const std::string& file, CQorDisplay* display, Run& run) {
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  if (!doc) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1600, 1200);
  cairo_t* cr = cairo_create(surface);
  bool ok = true;
  {
    std::unique_ptr<CHostWindows> windows;
    QorSetDisplay(display);
    const unsigned long drawings = CPlotwerk2D::GetDrawingCount(), scenes = CPlotwerk3D::GetSceneCount();
    Took open = Timed([&] {
      windows = std::make_unique<CHostWindows>(entry, "bench - borvik2005");
      if (!windows->Ok() || entry.SetData(windows->Main(), doc) != 1) return;
      windows->ShowFrame();
      if (display) display->WaitForInput(0);
      else QorPaintWindow(windows->FrameWindow(), cr, NULL);
    });
    run.drawings2D = CPlotwerk2D::GetDrawingCount() - drawings;
    run.scenes3D = CPlotwerk3D::GetSceneCount() - scenes;
    HWND tabs = windows->Ok() ? TabsOf(windows->MainWindow()) : NULL;
    if (!tabs) {
      ok = false;
    } else {
      run.openWall.push_back(open.wall);
      run.openCpu.push_back(open.cpu);
      RECT r{};
      ::GetWindowRect(windows->FrameWindow(), &r);
      run.width = r.right - r.left;
      run.height = r.bottom - r.top;
      // A person makes the frame 1280 x 800, then low, and grows it again.
      HWND frame = windows->FrameWindow();
      MINMAXINFO least{};
      ::SendMessageA(frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&least));
      for (int turn = 0; turn < 2; ++turn) {
        if (turn > 0) {
          ::SetWindowPos(frame, NULL, 0, 0, 1280, std::max(200, static_cast<int>(least.ptMinTrackSize.y)),
                         SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
          if (display) display->WaitForInput(0);
          else QorPaintUpdates(frame, cr, NULL);
        }
        const Took grown = Timed([&] {
          ::SetWindowPos(frame, NULL, 0, 0, 1280, 800, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
          if (display) display->WaitForInput(0);
          else QorPaintUpdates(frame, cr, NULL);
        });
        if (turn == 0) {
          run.firstGrowth.push_back(grown.wall);
          run.firstGrowthCpu.push_back(grown.cpu);
        } else {
          run.growthAgain.push_back(grown.wall);
        }
      }
      int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
      int id = ::GetDlgCtrlID(tabs);
      // Page 0 is shown: start from the second so that each switch changes
      // the page, and end on the first.
      for (int step = 1; step <= count; ++step) {
        int i = step % count;
        RECT item{};
        ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (item.right <= item.left) continue;   // a hidden page
        bool picked = true;
        RECT painted{};
        Took t = Timed([&] {
          picked = QorPickTab(windows->MainWindow(), id, i) != FALSE;
          if (!picked) return;
          if (display) display->WaitForInput(0);
          else QorPaintUpdates(windows->FrameWindow(), cr, &painted);
        });
        if (!picked) continue;
        std::string caption = HostTabCaption(tabs, i);
        PageTimes* page = nullptr;
        for (PageTimes& p : run.pages)
          if (p.caption == caption) page = &p;
        if (!page) {
          run.pages.push_back({caption, {}, {}, {}});
          page = &run.pages.back();
        }
        page->wall.push_back(t.wall);
        page->cpu.push_back(t.cpu);
        // The lower bound: what the switch repainted, painted again with
        // nothing changed (no page logic, no invalidation, no display).
        if (!display && painted.right > painted.left)
          page->bound.push_back(Timed([&] { QorPaintWindow(windows->FrameWindow(), cr, &painted); }).wall);
      }
    }
    windows.reset();
    QorSetDisplay(nullptr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  QRDOM_CloseDoc(doc);
  return ok;
}

// ---- the staged program, started afresh: its frame's first resize

// Asks the program's window whether it has handled everything and painted
// it (_QOR_SETTLE, answered by a property); false when no answer came.
bool Settled(Display* x, Window w, long number) {
  const Atom settle = XInternAtom(x, "_QOR_SETTLE", False);
  XEvent ask{};
  ask.xclient.type = ClientMessage;
  ask.xclient.window = w;
  ask.xclient.message_type = settle;
  ask.xclient.format = 32;
  ask.xclient.data.l[0] = number;
  XSendEvent(x, w, False, NoEventMask, &ask);
  XFlush(x);
  for (int i = 0; i < 20000; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, w, settle, 0, 2, False, AnyPropertyType, &type, &format, &count, &after, &data) != Success)
      return false;
    const bool answered = data && format == 32 && count == 2 && reinterpret_cast<const long*>(data)[0] == number;
    if (data) XFree(data);
    if (answered) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// The top-level X window whose name begins with `prefix`, 0 for none.
Window FindWindowNamed(Display* x, const std::string& prefix) {
  Window root = DefaultRootWindow(x), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (!XQueryTree(x, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(x, children[i], &name) && name) {
      if (std::strncmp(name, prefix.c_str(), prefix.size()) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// The CPU time of another process so far, in ms (-1 when it cannot be had).
double ProcessCpuMs(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// `borvik2005 edit` of the file, started afresh on the display; once its
// frame has settled, resized to 1280 x 800 (as a window manager does) until
// it has settled again: the wall time of that and the program's CPU time.
bool FirstResizeOfAFreshFrame(const std::string& program, const std::string& file, Took* took, int* openWidth) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  const std::string name = fs::path(file).filename().string();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execl(program.c_str(), program.c_str(), "edit", file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  bool ok = false;
  Window frame = 0;
  for (int i = 0; i < 600 && !frame; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    frame = FindWindowNamed(x, name + " - ");
  }
  static long asked = 0;
  XWindowAttributes wa{};
  for (int i = 0; frame && i < 600; ++i) {   // mapped and painted
    if (XGetWindowAttributes(x, frame, &wa) && wa.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (frame && Settled(x, frame, ++asked) && Settled(x, frame, ++asked)) {
    *openWidth = wa.width;
    const double wall = NowMs(), cpu = ProcessCpuMs(child);
    XResizeWindow(x, frame, 1280, 800);
    ok = Settled(x, frame, ++asked) && Settled(x, frame, ++asked);
    *took = {NowMs() - wall, ProcessCpuMs(child) - cpu};
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(x);
  return ok;
}

void Print(const char* how, const Run& run, const Run& image) {
  printf("  %-14s open to first paint %7.1f ms (cpu %6.1f), sketches drawn: 2D %lu passes, 3D %lu scenes\n", how,
         Median(run.openWall), Median(run.openCpu), run.drawings2D, run.scenes3D);
  std::vector<double> all;
  for (size_t p = 0; p < run.pages.size(); ++p) {
    const PageTimes& page = run.pages[p];
    double bound = p < image.pages.size() && !image.pages[p].bound.empty() ? Median(image.pages[p].bound) : 0;
    double wall = Median(page.wall);
    all.push_back(wall);
    printf("    %-24s switch %7.2f ms (cpu %6.2f)   lower bound %6.2f ms   ratio %5.2f\n", page.caption.c_str(), wall,
           Median(page.cpu), bound, bound > 0 ? wall / bound : 0.0);
  }
  if (!all.empty()) printf("    median page switch %.2f ms, slowest %.2f ms\n", Median(all), *std::max_element(all.begin(), all.end()));
  if (!run.firstGrowth.empty())
    printf("    resized to 1280 x 800 after the open %7.2f ms (cpu %6.2f), slowest %7.2f ms; grown again from the least "
           "height %6.2f ms\n",
           Median(run.firstGrowth),
           Median(run.firstGrowthCpu), *std::max_element(run.firstGrowth.begin(), run.firstGrowth.end()),
           Median(run.growthAgain));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? atoi(argv[1]) : 10;
  if (rounds < 1) return 2;
  char temp[] = "/tmp/bench_display-XXXXXX";
  if (!mkdtemp(temp)) return 1;
  const fs::path root = temp;
  setenv("QOR_REGISTRY_DIR", (root / "registry").c_str(), 1);
  const char* stage = getenv("QOR_BENCH_STAGE_BIN");
  const std::string program = std::string(stage && *stage ? stage : QOR_STAGE_BIN) + "/borvik2005";
  QorSetModuleFileNameForTests(QorFromOsPath(program).c_str());
  QorCheckUIThread();
  if (chdir(temp) != 0) return 1;

  std::string why;
  std::unique_ptr<CQorDisplay> x = QorOpenXDisplay(&why);
  if (!x) printf("no X display (%s): the figures on the display are left out; run it under xvfb-run\n", why.c_str());

  const struct {
    const char* example;
    const char* prog;
    const char* module;
  } positions[] = {{"M5 Sturz Innentuer.qrx", "WAND", "M5"}, {"M2 Aussenwand Wind.qrx", "WAND", "M2"}};
  int failed = 0;
  // The staged program's frame, started afresh, resized for the first time.
  if (x) {
    for (const auto& p : positions) {
      const std::string file = (root / (std::string("frisch-") + p.module + ".qrx")).string();
      std::vector<double> wall, cpu;
      int width = 0;
      for (int r = 0; r < rounds; ++r) {
        fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / p.example, file, fs::copy_options::overwrite_existing);
        Took took;
        if (!FirstResizeOfAFreshFrame(program, file, &took, &width)) continue;
        wall.push_back(took.wall);
        cpu.push_back(took.cpu);
      }
      if (wall.empty()) {
        printf("%s: the program's frame did not settle\n", p.example);
        ++failed;
        continue;
      }
      printf("== %s/%s started afresh: frame opened %d wide, first resize to 1280 x 800 %.1f ms (program's cpu %.1f), "
             "slowest %.1f ms, %zu rounds\n",
             p.prog, p.module, width, Median(wall), Median(cpu), *std::max_element(wall.begin(), wall.end()), wall.size());
    }
  }
  for (const auto& p : positions) {
    std::string file = (root / p.example).string();
    fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / p.example, file, fs::copy_options::overwrite_existing);
    std::string whyNot;
    CProgDB::ProgEntry* entry = HostPlugInProgram(p.prog, p.module, whyNot);
    if (!entry) {
      printf("%s: %s\n", p.example, whyNot.c_str());
      ++failed;
      continue;
    }
    Run image, onX;
    // One round of each first: the plug-in loads, caches fill.
    bool ok = Round(*entry, file, nullptr, image);
    const Run cold = image;
    image = Run();
    for (int r = 0; r < rounds && ok; ++r) {
      ok = Round(*entry, file, nullptr, image);
      if (ok && x) ok = Round(*entry, file, x.get(), onX);
    }
    if (!ok) {
      printf("%s: the windows did not open\n", p.example);
      ++failed;
      continue;
    }
    printf("== %s/%s (%s): frame %d x %d, %d rounds, medians\n", p.prog, p.module, p.example, image.width, image.height,
           rounds);
    if (!cold.firstGrowth.empty())
      printf("  the process's first open %.1f ms, its first resize to 1280 x 800 %.2f ms (image surface)\n",
             cold.openWall[0], cold.firstGrowth[0]);
    Print("image surface", image, image);
    if (x) Print("X display", onX, image);
  }
  fs::remove_all(root);
  return failed ? 1 : 0;
}
