// The replay program of the normal builds: every fuzz target is compiled
// into it, registered under its name (QOR_FUZZ_TARGET). The first argument
// names the target; every file named on the rest of the command line, and
// every file of every folder named there (sorted, not recursive), is fed to
// that target's entry once. A fault aborts the program (under the sanitizers
// with their report). A missing path is skipped (a target need not have
// regression inputs yet); no input at all, or an unknown target, fails.
#include "qorfuzz.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The targets by name; made on first use, as the registrations run while
// the program's static objects are made.
std::map<std::string, QorFuzzEntry>& QorFuzzEntries() {
  static std::map<std::string, QorFuzzEntry> entries;
  return entries;
}

}  // namespace

QorFuzzRegistration::QorFuzzRegistration(const char* name, QorFuzzEntry entry) {
  QorFuzzEntries()[name] = entry;
}

int main(int argc, char** argv) {
  const auto target = argc > 1 ? QorFuzzEntries().find(argv[1]) : QorFuzzEntries().end();
  if (target == QorFuzzEntries().end()) {
    std::fprintf(stderr, "usage: %s TARGET [FILE|FOLDER]...\ntargets:", argv[0]);
    for (const auto& entry : QorFuzzEntries()) std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  const QorFuzzEntry entry = target->second;
  // Targets change the current folder: the paths are made absolute first.
  std::vector<fs::path> paths;
  for (int i = 2; i < argc; ++i) paths.push_back(fs::absolute(argv[i]));
  size_t count = 0;
  for (const fs::path& path : paths) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      for (const auto& entry : fs::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path, ec)) {
      files.push_back(path);
    } else {
      std::fprintf(stderr, "skipped (missing): %s\n", path.c_str());
      continue;
    }
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 2;
      }
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "replay %s (%zu bytes)\n", file.c_str(), bytes.size());
      entry(bytes.data(), bytes.size());
      ++count;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  return count ? 0 : 2;
}
