// Test fixture support: every test that touches files, the registry or the
// current folder runs in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// True in the sanitizer build (GCC and clang tell it apart their own way).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kQorSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kQorSanitized = true;
#else
inline constexpr bool kQorSanitized = false;
#endif
#else
inline constexpr bool kQorSanitized = false;
#endif

// Whether a test over every example, norm or value takes its `index`-th
// case: always in the normal build; under the sanitizers, whose programs
// run several times slower, one case in `share`, taken on a diagonal
// (index % share == index / share % share), so that a table whose rows
// alternate between kinds (M1, M2, M1, ...) still gets every kind.
inline bool QorTakesCase(size_t index, size_t share) {
  return !kQorSanitized || share < 2 || index % share == index / share % share;
}

// A temporary folder, removed with everything in it when the object dies.
class QorTempDir {
 public:
  QorTempDir();
  ~QorTempDir();
  QorTempDir(const QorTempDir&) = delete;
  QorTempDir& operator=(const QorTempDir&) = delete;

  const std::string& OsPath() const { return m_osPath; }   // "/tmp/qor-XXXX"
  std::string WinPath() const;                             // "\tmp\qor-XXXX"
  std::string Os(const std::string& relative) const;       // OsPath() + "/" + relative
  std::string Win(const std::string& relative) const;      // WinPath() + "\" + relative

 private:
  std::string m_osPath;
};

// Sets the time zone (TZ) for one test and restores it afterwards.
class QorScopedTimeZone {
 public:
  explicit QorScopedTimeZone(const char* tz);
  ~QorScopedTimeZone();
  QorScopedTimeZone(const QorScopedTimeZone&) = delete;
  QorScopedTimeZone& operator=(const QorScopedTimeZone&) = delete;

 private:
  bool m_had = false;
  std::string m_old;
};

// The folder of the test programs and their fixture libraries and programs
// (<build>/tests/bin), in Linux form.
std::string QorTestBinDir();

// A private program folder mirroring the staged one (<build>/stage), made
// once per test program in a temporary folder that goes when the program
// ends: every entry a link to the stage's, except bin/, a folder of links
// whose host program "borvik2005" is a copy, and the log "startup.log". A
// program run from it, or a test that names "<it>/bin/host" as its program,
// reads the stage's libraries, descriptions and data and writes its log
// into the private folder, not into the staged program's. Linux form.
std::string QorPrivateStage();

// The test program's own program folder, private to it: a temporary folder
// (gone when the program ends) whose entries are links to those of the build's
// (<build>/tests: bin/ and the data beside it), except the log "startup.log".
// Every test program points the platform at it before its first case
// (private_program_folder.cpp), so GetModuleFileName(NULL) names
// "<it>\bin\<program>" and what a program writes beside itself (its log)
// stays out of the build tree. A test that names another program path
// (QorSetModuleFileNameForTests) has that one until the next reset. Linux form.
std::string QorPrivateProgramFolder();

// The folder <build>/test-pictures/<area>/ in Linux form, ending in "/",
// where tests put the pictures they draw for a person to look at (areas
// such as "plotwerk", "pagix", "dialogs", "murdetail", "murcheck"). Made
// when missing and kept between runs; empty when the build folder is not
// known (a test program started outside CTest) or the folder cannot be made.
std::string QorTestPictureDir(const std::string& area);

// Writes a file (creating missing folders) and reads one back; test helpers.
void QorWriteFile(const std::string& osPath, const std::string& content);
std::string QorReadFile(const std::string& osPath);

// A server script of tests/support (http_test_server.py, ftp_test_server.py)
// run by Debian's /usr/bin/python3 on a free loopback port; terminated when
// the object dies. The script prints its port on its first line.
class QorTestServer {
 public:
  QorTestServer() = default;
  ~QorTestServer() { Stop(); }
  QorTestServer(const QorTestServer&) = delete;
  QorTestServer& operator=(const QorTestServer&) = delete;

  // Starts the script with the arguments; false, with the reason in *why,
  // when there is no interpreter, the script cannot start or names no port.
  bool Start(const std::string& script, const std::vector<std::string>& args, std::string* why);
  void Stop();
  int Port() const { return m_port; }

 private:
  int m_pid = -1;
  int m_port = 0;
};

// Fixture: a fresh temporary folder as current folder and as the registry's
// folder, and a reset of every cached platform state before and after.
class QorTestFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QorTempDir m_dir;

 private:
  std::string m_oldCwd;
};
