// The host's cost per position, for each wall plug-in's examples
// (wall-details positions through Murdetail, masonry-wall positions through
// Murcheck). In one run, on the same files:
//   host:    RunHost("calc --force <folder>") over N copies of the plug-in's
//            example positions (catalogue, plug-in and engines loaded once);
//   engines: each file opened, calculated by the engine of its norm, its
//            result document built by the report library, saved and closed.
// The two loops alternate (their order swaps from one repetition to the
// next), at each folder size. Per position each prints the wall time, the
// CPU time of the process (user and system) and its durable writes: the
// fsync calls, renames and unlinks of the whole process, counted by this
// program's own definitions of those functions, which every library of the
// process calls in place of the C library's. Then the ratios the host is
// held to: wall time host/engines (goal at most 1.5), CPU host minus
// engines (goal at most 2 ms) and the cost at the largest folder against
// the smallest (goal within 1.2); last the host/engines wall ratio of
// Murcheck against Murdetail's (goal within 1.2: the masonry-wall data
// object and its sketches must not dominate).
// A plug-in's host part needs the plug-in in the staged tree; without it
// only its engine loop runs.
//
//   bench_host [--plugin NAME] [repetitions] [positions...]     (defaults: 3, 100 1000)
//
// --plugin runs one plug-in's part alone (for a profiler, which then sees
// HostRun and EngineLoop of that plug-in only).
//
// Files and settings live in a temporary folder removed at the end.
#include <CalcDLL.h>
#include <Host.h>

#include <qorrtfx.h>
#include <qrdom.h>
#include <qwinbase.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// ---- counting the durable writes of the whole process

namespace {
std::atomic<long> g_fsyncs{0}, g_renames{0}, g_unlinks{0};

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// Exported from the program (see CMakeLists.txt), so the platform, the
// plug-in and the engines bind to these.
extern "C" int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  ++g_fsyncs;
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static auto real = Real<int (*)(int)>("fdatasync");
  ++g_fsyncs;
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  ++g_renames;
  return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
  static auto real = Real<int (*)(const char*)>("unlink");
  ++g_unlinks;
  return real(path);
}

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Per position.
struct Sample {
  double wall = 0, cpu = 0;
  double fsyncs = 0, renames = 0, unlinks = 0;
};

Sample Measure(size_t positions, const std::function<bool()>& run, bool& ok) {
  long fsyncs = g_fsyncs, renames = g_renames, unlinks = g_unlinks;
  double cpu = CpuSeconds();
  auto start = Clock::now();
  ok = run();
  Sample s;
  double n = static_cast<double>(positions);
  s.wall = std::chrono::duration<double>(Clock::now() - start).count() / n;
  s.cpu = (CpuSeconds() - cpu) / n;
  s.fsyncs = static_cast<double>(g_fsyncs - fsyncs) / n;
  s.renames = static_cast<double>(g_renames - renames) / n;
  s.unlinks = static_cast<double>(g_unlinks - unlinks) / n;
  return s;
}

// The median of each figure over the repetitions.
Sample Median(std::vector<Sample> v) {
  auto median = [&](double Sample::*field) {
    std::vector<double> x;
    for (const Sample& s : v) x.push_back(s.*field);
    std::sort(x.begin(), x.end());
    return x[x.size() / 2];
  };
  Sample m;
  for (double Sample::*field : {&Sample::wall, &Sample::cpu, &Sample::fsyncs, &Sample::renames, &Sample::unlinks})
    m.*field = median(field);
  return m;
}

// A wall plug-in: its modules, the engine of each norm and its examples.
struct Plugin {
  const char* name;
  const char* library;          // in the staged tree
  std::vector<std::string> modules;
  const char* engines[3][2];    // norm 9, norm 10, other norms: library, entry
  std::vector<fs::path> examples;
};

std::vector<Plugin> Plugins() {
  std::vector<Plugin> plugins = {
      {"Murdetail", "Murdetail.so", {"M3", "M4", "M5", "M6", "M7", "M8", "M9"},
       {{"mdcalc_a.dll", "WADE_Calc"}, {"mdcalc_b.dll", "WADEN_Calc"}, {"mdcalc_e.dll", "WADEN_Calc"}}, {}},
      {"Murcheck", "Murcheck.so", {"M1", "M2"},
       {{"mccalc_a.dll", "WAND_Calc"}, {"mccalc_b.dll", "WANDN_Calc"}, {"mccalc_e.dll", "WAND_Calc"}}, {}},
  };
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    if (e.path().extension() != ".qrx") continue;
    int doc = QRDOM_OpenDoc(QorFromOsPath(e.path().string()).c_str());
    std::string module = doc ? QRDOM_GetString(QRDOM_GetRootElement(doc), "modulename") : "";
    QRDOM_CloseDoc(doc);
    for (Plugin& p : plugins)
      if (std::find(p.modules.begin(), p.modules.end(), module) != p.modules.end()) p.examples.push_back(e.path());
  }
  for (Plugin& p : plugins) std::sort(p.examples.begin(), p.examples.end());
  return plugins;
}

// N copies of the examples, cycling through them, in a fresh folder.
std::vector<fs::path> CopyExamples(const std::vector<fs::path>& examples, const fs::path& folder, int count) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<fs::path> files;
  for (int i = 0; i < count && !examples.empty(); ++i) {
    const fs::path& source = examples[static_cast<size_t>(i) % examples.size()];
    fs::path target = folder / (std::to_string(i) + " " + source.filename().string());
    fs::copy_file(source, target);
    files.push_back(target);
  }
  return files;
}

[[gnu::noinline]] bool EngineLoop(const Plugin& plugin, const std::vector<fs::path>& files) {
  CCalcDLL a(plugin.engines[0][0], plugin.engines[0][1]), b(plugin.engines[1][0], plugin.engines[1][1]),
      e(plugin.engines[2][0], plugin.engines[2][1]);
  bool ok = true;
  for (const fs::path& file : files) {
    int doc = QRDOM_OpenDoc(QorFromOsPath(file.string()).c_str());
    int norm = QRDOM_GetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm");
    CCalcDLL& engine = norm == 9 ? a : norm == 10 ? b : e;
    engine.Call(doc, 0);
    QORRTFX_ResultDocument(doc, 1);
    ok = QRDOM_SaveDoc(doc) && ok;
    QRDOM_CloseDoc(doc);
  }
  return ok;
}

[[gnu::noinline]] bool HostRun(const fs::path& folder) {
  std::ostringstream out, err;
  int code = RunHost({"calc", "--force", folder.string()}, out, err);
  if (code != 0) fprintf(stderr, "host exit %d\n%s%s", code, out.str().substr(0, 2000).c_str(), err.str().c_str());
  return code == 0;
}

void PrintRow(const char* name, const Sample& s) {
  printf("  %-8s %10.1f %10.1f %8.2f %8.2f %8.2f\n", name, s.wall * 1e6, s.cpu * 1e6, s.fsyncs, s.renames,
         s.unlinks);
}

}  // namespace

int main(int argc, char** argv) {
  const char* only = nullptr;
  if (argc > 2 && strcmp(argv[1], "--plugin") == 0) {
    only = argv[2];
    argv += 2;
    argc -= 2;
  }
  int repetitions = argc > 1 ? atoi(argv[1]) : 3;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(atoi(argv[i]));
  if (counts.empty()) counts = {100, 1000};
  if (repetitions < 1) return 2;
  for (int c : counts)
    if (c < 1) return 2;
  char temp[] = "/tmp/bench_host-XXXXXX";
  if (!mkdtemp(temp)) return 1;
  fs::path root = temp;
  setenv("QOR_REGISTRY_DIR", (root / "registry").c_str(), 1);
  QorSetModuleFileNameForTests(QorFromOsPath(QOR_STAGE_BIN "/borvik2005").c_str());
  QorCheckUIThread();

  std::vector<Plugin> plugins = Plugins();
  if (only)
    plugins.erase(std::remove_if(plugins.begin(), plugins.end(), [&](const Plugin& p) { return strcmp(p.name, only) != 0; }),
                  plugins.end());
  std::vector<double> ratios;   // host/engines wall at the largest folder, per plug-in (0: not run)
  for (const Plugin& plugin : plugins) {
    printf("== %s (%zu example positions)\n", plugin.name, plugin.examples.size());
    if (plugin.examples.empty()) {
      ratios.push_back(0);
      continue;
    }
    bool hostRuns = fs::exists(std::string(QOR_STAGE_BIN "/") + plugin.library);
    std::vector<std::vector<Sample>> engine(counts.size()), host(counts.size());
    for (int r = 0; r < repetitions; ++r) {
      for (size_t c = 0; c < counts.size(); ++c) {
        for (int turn = 0; turn < 2; ++turn) {
          bool ok = true;
          if ((turn + r) % 2 == 0) {
            std::vector<fs::path> files = CopyExamples(plugin.examples, root / "engines", counts[c]);
            engine[c].push_back(Measure(files.size(), [&] { return EngineLoop(plugin, files); }, ok));
            if (!ok) fprintf(stderr, "engine loop: a position was not saved\n");
          } else if (hostRuns) {
            std::vector<fs::path> files = CopyExamples(plugin.examples, root / "host", counts[c]);
            host[c].push_back(Measure(files.size(), [&] { return HostRun(root / "host"); }, ok));
            if (!ok) hostRuns = false;
          }
        }
      }
    }

    printf("repetitions: %d (medians; per position)\n", repetitions);
    std::vector<Sample> engineMedian, hostMedian;
    for (size_t c = 0; c < counts.size(); ++c) {
      engineMedian.push_back(Median(engine[c]));
      printf("%d positions      wall us     cpu us   fsyncs  renames  unlinks\n", counts[c]);
      PrintRow("engines", engineMedian.back());
      if (hostRuns) {
        hostMedian.push_back(Median(host[c]));
        PrintRow("host", hostMedian.back());
        printf("  host/engines wall: %.2f   host-engines cpu: %+.2f ms\n",
               hostMedian.back().wall / engineMedian.back().wall,
               (hostMedian.back().cpu - engineMedian.back().cpu) * 1e3);
      }
    }
    ratios.push_back(hostRuns ? hostMedian.back().wall / engineMedian.back().wall : 0);
    if (!hostRuns) printf("host: not run (no %s in %s, or it failed)\n", plugin.library, QOR_STAGE_BIN);
    if (counts.size() > 1) {
      size_t last = counts.size() - 1;
      printf("growth %d/%d positions: engines wall %.2f cpu %.2f", counts[last], counts[0],
             engineMedian[last].wall / engineMedian[0].wall, engineMedian[last].cpu / engineMedian[0].cpu);
      if (hostRuns)
        printf("; host wall %.2f cpu %.2f", hostMedian[last].wall / hostMedian[0].wall,
               hostMedian[last].cpu / hostMedian[0].cpu);
      printf("\n");
    }
  }
  if (ratios.size() == 2 && ratios[0] > 0 && ratios[1] > 0)
    printf("host/engines wall at %d positions: Murdetail %.2f, Murcheck %.2f; Murcheck/Murdetail %.2f\n",
           counts.back(), ratios[0], ratios[1], ratios[1] / ratios[0]);
  fs::remove_all(root);
  return 0;
}
