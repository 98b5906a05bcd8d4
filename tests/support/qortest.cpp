#include "qortest.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

QorTempDir::QorTempDir() {
  std::string pattern = (fs::temp_directory_path() / "qor-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_osPath = pattern;
}

QorTempDir::~QorTempDir() {
  std::error_code ec;
  fs::remove_all(m_osPath, ec);
}

std::string QorTempDir::WinPath() const { return QorFromOsPath(m_osPath); }
std::string QorTempDir::Os(const std::string& relative) const { return m_osPath + "/" + relative; }
std::string QorTempDir::Win(const std::string& relative) const { return WinPath() + "\\" + relative; }

QorScopedTimeZone::QorScopedTimeZone(const char* tz) {
  const char* old = getenv("TZ");
  m_had = old != nullptr;
  if (old) m_old = old;
  setenv("TZ", tz, 1);
  tzset();
}

QorScopedTimeZone::~QorScopedTimeZone() {
  if (m_had) setenv("TZ", m_old.c_str(), 1); else unsetenv("TZ");
  tzset();
}

std::string QorTestBinDir() {
  if (const char* build = getenv("QOR_TEST_BUILD_DIR")) return std::string(build) + "/tests/bin";
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
  return path.substr(0, path.rfind('/'));
}

std::string QorTestPictureDir(const std::string& area) {
  const char* build = getenv("QOR_TEST_BUILD_DIR");
  if (!build || !*build || area.empty()) return std::string();
  std::filesystem::path dir = std::filesystem::path(build) / "test-pictures" / area;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir, error)) return std::string();
  return dir.string() + "/";
}

void QorWriteFile(const std::string& osPath, const std::string& content) {
  fs::path p(osPath);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(osPath, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string QorReadFile(const std::string& osPath) {
  std::ifstream in(osPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void QorTestFolder::SetUp() {
  m_oldCwd = fs::current_path().string();
  setenv("QOR_REGISTRY_DIR", m_dir.Os("registry").c_str(), 1);
  fs::current_path(m_dir.OsPath());
  QorPlatformResetForTests();
}

void QorTestFolder::TearDown() {
  QorPlatformResetForTests();
  std::error_code ec;
  fs::current_path(m_oldCwd, ec);
  unsetenv("QOR_REGISTRY_DIR");
}
