// Shared pieces of the seed-corpus writer: where a target's seeds go and
// the small file and document helpers every section uses.
#pragma once

#include <qrdom.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace corpus {

inline std::string g_root;   // <fuzz folder>/corpus

inline std::string Seed(const std::string& target, const std::string& name) {
  std::filesystem::create_directories(g_root + "/" + target);
  return g_root + "/" + target + "/" + name;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(1);
  }
}

// A new document whose file is the seed.
inline int NewDoc(const std::string& target, const std::string& name) {
  int doc = QRDOM_CreateDoc(QorFromOsPath(Seed(target, name)).c_str());
  Check(doc != 0, "QRDOM_CreateDoc");
  return doc;
}

inline void SaveAndClose(int doc) {
  Check(QRDOM_SaveDoc(doc), "QRDOM_SaveDoc");
  QRDOM_CloseDoc(doc);
}

// The seeds of the wall-details and masonry-wall positions, results and
// engines (make_corpus_walls.cpp).
void WadeDataSeeds();
void EngineSeeds();
void WallEngineSeeds();
void WandDataSeeds();
void WandResultSeeds();

}  // namespace corpus
