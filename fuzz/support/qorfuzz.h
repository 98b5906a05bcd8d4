// Support for the fuzz targets: every input runs in a scratch folder of its
// own, with the registry, the dictionaries and the user folders inside it, so
// that no input sees what an earlier one left behind and nothing is written
// outside the temporary folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The entry of a fuzz target (libFuzzer's interface).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Every target defines its entry as
//   QOR_FUZZ_TARGET(name) { ... use data and size ... }
// after its file-local code, which sits in namespace fuzz_<name>; the body
// sees that namespace. In a fuzz build each target is a program of its own
// and the entry is LLVMFuzzerTestOneInput. The normal builds compile all
// targets into one replay program (QOR_FUZZ_REPLAY), where each entry is
// fuzz_<name>::Entry, registered under its name for the replay main.
#define QOR_FUZZ_TARGET(name)                                        \
  namespace fuzz_##name {                                            \
  int Entry(const uint8_t* data, size_t size);                       \
  }                                                                  \
  QOR_FUZZ_TARGET_BIND_(name)                                        \
  int fuzz_##name::Entry(const uint8_t* data, size_t size)

#ifdef QOR_FUZZ_REPLAY
using QorFuzzEntry = int (*)(const uint8_t* data, size_t size);
// Registers a target's entry under its name (replay_main.cpp).
struct QorFuzzRegistration {
  QorFuzzRegistration(const char* name, QorFuzzEntry entry);
};
#define QOR_FUZZ_TARGET_BIND_(name) \
  static const QorFuzzRegistration qorFuzzRegistration_##name(#name, fuzz_##name::Entry);
#else
#define QOR_FUZZ_TARGET_BIND_(name) \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz_##name::Entry(data, size); }
#endif

// A broken expectation of a target: names the place and aborts, which the
// fuzzer and the replay report as a finding.
[[noreturn]] void QorFuzzFail(const char* file, int line);
#define QOR_FUZZ_FAIL() QorFuzzFail(__FILE__, __LINE__)

// A fresh folder below the process's temporary folder; while it lives it is
// the current folder, the registry folder (<folder>/registry), the language
// folder (<folder>/loc) and the user's folders, and the program reports
// "<folder>\bin\fuzz.exe" as its own file (so the program folder is the
// scratch folder). Every cached platform state is reset when it is made and
// when it ends; then the folder is removed with everything in it.
class QorFuzzScratch {
 public:
  QorFuzzScratch();
  ~QorFuzzScratch();
  QorFuzzScratch(const QorFuzzScratch&) = delete;
  QorFuzzScratch& operator=(const QorFuzzScratch&) = delete;

  const std::string& OsPath() const { return m_osPath; }   // "/tmp/qorfuzz-XXXX/in"
  std::string Os(const std::string& relative) const;       // OsPath() + "/" + relative
  std::string Win(const std::string& relative) const;      // Windows form of Os(relative)

  // Writes bytes to a file of the folder (missing folders are made).
  void Write(const std::string& relative, const uint8_t* data, size_t size) const;
  void Write(const std::string& relative, const std::string& bytes) const;

  // Writes bytes to a file of the folder and opens it as a document by its
  // relative name (the folder is the current one): the handle, 0 when the
  // bytes are no document.
  int OpenDoc(const std::string& relative, const uint8_t* data, size_t size) const;

 private:
  std::string m_osPath;
};
