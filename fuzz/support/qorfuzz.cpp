#include "qorfuzz.h"

#include <qrdom.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process's temporary folder, made on first use and removed at exit.
// Never freed: the exit handler still needs it after static destructors.
const std::string& BaseDir() {
  static const std::string* base = [] {
    std::string pattern = (fs::temp_directory_path() / "qorfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    auto* path = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      fs::current_path(fs::temp_directory_path(), ec);
      fs::remove_all(*base, ec);
    });
    return path;
  }();
  return *base;
}

}  // namespace

void QorFuzzFail(const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed at %s:%d\n", file, line);
  std::abort();
}

QorFuzzScratch::QorFuzzScratch() : m_osPath(BaseDir() + "/in") {
  std::error_code ec;
  fs::remove_all(m_osPath, ec);
  fs::create_directories(m_osPath + "/bin");
  fs::current_path(m_osPath);
  setenv("QOR_REGISTRY_DIR", Os("registry").c_str(), 1);
  setenv("QOR_LOC_DIR", Os("loc").c_str(), 1);
  setenv("QOR_USER_DATA_DIR", Os("user").c_str(), 1);
  setenv("QOR_COMMON_DATA_DIR", Os("common").c_str(), 1);
  setenv("QOR_DOCUMENTS_DIR", Os("documents").c_str(), 1);
  setenv("XDG_CONFIG_HOME", Os("config").c_str(), 1);
  setenv("QOR_OPENER", "/bin/false", 1);
  QorPlatformResetForTests();
  QorSetModuleFileNameForTests(Win("bin\\fuzz.exe").c_str());
}

QorFuzzScratch::~QorFuzzScratch() {
  QorPlatformResetForTests();
  std::error_code ec;
  fs::current_path(BaseDir(), ec);
  fs::remove_all(m_osPath, ec);
}

std::string QorFuzzScratch::Os(const std::string& relative) const { return m_osPath + "/" + relative; }

std::string QorFuzzScratch::Win(const std::string& relative) const {
  return QorFromOsPath(m_osPath) + "\\" + relative;
}

void QorFuzzScratch::Write(const std::string& relative, const uint8_t* data, size_t size) const {
  fs::path p(Os(relative));
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void QorFuzzScratch::Write(const std::string& relative, const std::string& bytes) const {
  Write(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int QorFuzzScratch::OpenDoc(const std::string& relative, const uint8_t* data, size_t size) const {
  Write(relative, data, size);
  return QRDOM_OpenDoc(relative.c_str());
}
