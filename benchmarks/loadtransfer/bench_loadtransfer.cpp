// Load transfer: CBaseData::ReadData of a destination with 20 active rows,
// each taking loads over from its own source position (30 actions, 4
// supports, each with the three axis folders and an action folder per
// action), against QRDOM alone doing the reading part of it in the same run:
// opening each source, finding the named support, reading every value of
// its folders, closing. Prints both median times and their ratio. Freed
// memory stays with the process, so that neither side pays for the other's
// page faults (on virtual machines they cost more than the work measured).
//
//   bench_loadtransfer [repetitions]
#include "../support/qorbench.h"

#include <BaseData.h>
#include <qrdom.h>
#include <qwinpath.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSources = 20;
constexpr int kActions = 30;
constexpr int kSupports = 4;

class BenchPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string SourceName(int i) { return "Quelle" + std::to_string(i); }
std::string SupportName(int s) { return "Auflager " + std::to_string(s + 1); }

void WriteSource(int i) {
  const int doc = QRDOM_CreateDoc((SourceName(i) + ".qrx").c_str());
  const int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M3");
  const int input = QRDOM_AddChildElement(root, "input");
  const int lk = QRDOM_AddChildElement(input, "lastUeberlagerung");
  QRDOM_SetInt(lk, "version", 2);
  QRDOM_SetInt(lk, "modus", 3);
  const int actions = QRDOM_AddChildElement(lk, "einwirkungen");
  for (int a = 1; a <= kActions; ++a) {
    const int e = QRDOM_AddChildElement(actions, "einwirkung");
    QRDOM_SetInt(e, "einw", a);
    QRDOM_SetInt(e, "indexGruppeHHHH", a == 1 ? 0 : 1);
    QRDOM_SetInt(e, "indexGruppe", a == 1 ? 0 : 1);
    QRDOM_SetInt(e, "indexKategorie", a % 5);
    QRDOM_SetString(e, "desc", ("Einwirkung " + std::to_string(a)).c_str());
  }
  const int exports = QRDOM_AddChildElement(root, "exports");
  const char* axes[] = {"x-x", "y-y", "z-z"};
  for (int s = 0; s < kSupports; ++s) {
    const int support = QRDOM_AddChildElement(exports, "folder");
    QRDOM_SetString(support, "desc", SupportName(s).c_str());
    for (const char* axis : axes) {
      const int ax = QRDOM_AddChildElement(support, "folder");
      QRDOM_SetString(ax, "desc", axis);
      for (int a = 1; a <= kActions; ++a) {
        const int f = QRDOM_AddChildElement(ax, "folder");
        QRDOM_SetString(f, "desc", (std::to_string(a) + ": Einwirkung " + std::to_string(a)).c_str());
        const struct {
          const char* desc;
          double val;
        } values[] = {{"max", 2.0 + a + s}, {"min", -1.0 - a}, {"(g)", 0.5 * a}};
        for (const auto& v : values) {
          const int e = QRDOM_AddChildElement(f, "value");
          QRDOM_SetString(e, "desc", v.desc);
          QRDOM_SetString(e, "unit", "kN");
          QRDOM_SetDouble(e, "val", v.val);
        }
      }
    }
  }
  QRDOM_SaveDoc(doc);
  QRDOM_CloseDoc(doc);
}

void WriteDestination() {
  const int doc = QRDOM_CreateDoc("Ziel.qrx");
  const int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M3");
  QRDOM_AddChildElement(root, "info");
  const int rows = QRDOM_AddChildElement(QRDOM_AddChildElement(root, "input"), "lastUebernahme");
  for (int i = 0; i < kSources; ++i) {
    const int lu = QRDOM_AddChildElement(rows, "lu");
    QRDOM_SetString(lu, "position", SourceName(i).c_str());
    QRDOM_SetString(lu, "auflager", SupportName(i % kSupports).c_str());
    QRDOM_SetInt(lu, "einwModus", i % 4);
    QRDOM_SetInt(lu, "aktiv", 1);
  }
  QRDOM_SaveDoc(doc);
  QRDOM_CloseDoc(doc);
}

// Every value of a folder and the folders below it.
double ReadValues(int folder) {
  double sum = 0;
  for (int c = QRDOM_GetFirstChild(folder); c; c = QRDOM_GetNextChild(c)) {
    const char* name = QRDOM_GetElementName(c);
    if (name[0] == 'v') {
      sum += QRDOM_GetDouble(c, "val") + static_cast<double>(QRDOM_GetString(c, "desc")[0]) +
             static_cast<double>(QRDOM_GetString(c, "unit")[0]);
    } else {
      sum += static_cast<double>(QRDOM_GetString(c, "desc")[0]) + ReadValues(c);
    }
  }
  return sum;
}

double QrdomAlone() {
  double sum = 0;
  for (int i = 0; i < kSources; ++i) {
    const int doc = QRDOM_OpenDoc((SourceName(i) + ".qrx").c_str());
    const int exports = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "exports");
    const std::string wanted = SupportName(i % kSupports);
    for (int f = QRDOM_FindFirstChild(exports, "folder"); f; f = QRDOM_FindNextChild(f, "folder"))
      if (wanted == QRDOM_GetString(f, "desc")) sum += ReadValues(f);
    QRDOM_CloseDoc(doc);
  }
  return sum;
}

// The destination's document is opened and its data object made before the
// clock starts; ReadData alone is timed.
size_t ReadDestination(double& seconds) {
  const int doc = QRDOM_OpenDoc("Ziel.qrx");
  size_t loads = 0;
  {
    BenchPosition position;
    position.m_hDoc = doc;
    const auto start = std::chrono::steady_clock::now();
    position.ReadData(doc);
    seconds = Seconds(start);
    for (INT_PTR r = 0; r < position.m_LUData.m_luData.GetSize(); ++r)
      loads += static_cast<size_t>(position.m_LUData.m_luData[r].m_load.GetSize());
  }
  QRDOM_CloseDoc(doc);
  return loads;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  std::string folder = (std::filesystem::temp_directory_path() / "bench_loadtransfer-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  std::filesystem::current_path(folder);
  for (int i = 0; i < kSources; ++i) WriteSource(i);
  WriteDestination();

  double seconds = 0;
  size_t loads = ReadDestination(seconds);   // warm-up
  double checksum = QrdomAlone();
  std::vector<double> ours, alone;
  for (int r = 0; r < runs; ++r) {
    loads = ReadDestination(seconds);
    ours.push_back(seconds);
    const auto start = std::chrono::steady_clock::now();
    checksum += QrdomAlone();
    alone.push_back(Seconds(start));
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  const double o = Median(ours) * 1000, a = Median(alone) * 1000;
  std::printf("CBaseData::ReadData with %d rows: %zu loads in %.2f ms\n", kSources, loads, o);
  std::printf("QRDOM alone reading the sources: %.2f ms (checksum %.0f)\n", a, checksum);
  std::printf("ratio %.2f (goal: within 2)\n", o / a);
  return loads > 0 ? 0 : 1;
}
