// Libraries over dlopen and the file names of modules (qwinproc.h).
#include "qwinproc.h"

#include "qwinbase.h"
#include "qwinpath.h"
#include "qwinproc_internal.h"
#include "qwintestprogram.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace qorproc {

// Lowers each character of the tail of s but not suffix, so suffix must be given in lower case;
// "Foo.DLL" ends with ".dll", and a string shorter than suffix never matches.
bool EndsWithNoCase(const std::string& s, const char* suffix) {
  size_t n = strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (QorAsciiLower(s[s.size() - n + i]) != suffix[i]) return false;
  }
  return true;
}

bool HasFolder(const std::string& name) { return name.find_first_of("\\/") != std::string::npos; }

// Returns the text after the last slash or backslash, or the whole string when there is none;
// "a\\b.dll" gives "b.dll" and "dir\\" gives "".
std::string FileNamePart(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A bare name is placed in the program's folder, or stays bare when that folder is unknown. dlopen
// searches the library path for any name without a '/', so the "./" prefix makes it load only from
// the current folder; "x.so" with no known folder becomes "./x.so".
std::string InExeDirOrPath(const std::string& name) {
  std::string os;
  if (HasFolder(name)) {
    os = QorToOsPath(name.c_str());
  } else {
    std::string dir = QorExeDir();
    os = QorToOsPath((dir.empty() ? name : dir + "\\" + name).c_str());
  }
  if (!os.empty() && os.find('/') == std::string::npos) os = "./" + os;  // never a search
  return os;
}

}  // namespace qorproc

using qorproc::EndsWithNoCase;
using qorproc::FileNamePart;
using qorproc::InExeDirOrPath;

namespace {

// Copies a result into a caller's buffer with the GetModuleFileName rules.
DWORD CopyTruncated(const std::string& s, LPSTR buffer, DWORD size) {
  // A null buffer or zero size writes nothing and returns 0.
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // On truncation, size - 1 bytes plus a NUL are written and size itself is returned, not the
  // length; "abcdef" into 4 bytes gives "abc" and returns 4.
  if (s.size() >= size) {
    memcpy(buffer, s.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  // When the text fits, the NUL is copied too and the length without it is returned.
  memcpy(buffer, s.c_str(), s.size() + 1);
  return (DWORD)s.size();
}

// ------------------------------------------------------------ module table

// The rich-edit stand-in: a module without a file and without entries.
char g_richEditPseudoModule;
// The handle is the address of a byte in this file, so it can never equal a dlopen handle, and the
// module functions recognise it by comparison alone.
HMODULE RichEditModule() { return reinterpret_cast<HMODULE>(&g_richEditPseudoModule); }
bool IsRichEditName(const char* name) {
  std::string file = FileNamePart(name);
  // The size check accepts only the exact file name in any case and any folder, so "xmsftedit.dll"
  // is refused.
  return EndsWithNoCase(file, "msftedit.dll") && file.size() == strlen("msftedit.dll");
}

// State shared by the module functions, every field read and written under `mutex`; a handle
// leaves `loaded` when its count reaches zero.
struct Modules {
  std::mutex mutex;
  std::map<void*, int> loaded;  // dlopen handle -> outstanding LoadLibrary calls
  std::set<void*> known;        // handles found by GetModuleHandle
  // Separate from the string so that an override set to "" still wins and makes the program's path
  // unknown.
  bool hasOverride = false;
  std::string fileNameOverride;
  std::string programPath;      // the test program's own path, "" for /proc/self/exe
  // /proc/self/exe as first read: the program's folder does not move under
  // a running program, and the look-ups of files beside it (settings,
  // templates, libraries) ask for it several times a position.
  std::string exePath;
};

Modules& TheModules() {
  static Modules* modules = new Modules;  // used from static destructors of plug-ins
  return *modules;
}

void* MainHandle() {
  // The handle of the program itself, opened once and kept for the process's life; a null module
  // stands for it.
  static void* handle = dlopen(nullptr, RTLD_NOW);
  return handle;
}

// A handle is accepted when it is the program, was counted by LoadLibrary, or was once returned by
// GetModuleHandle.
bool IsKnownHandle(void* h) {
  if (h == MainHandle()) return true;
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  return m.loaded.count(h) || m.known.count(h);
}

std::string ProgramWinPath() {
  {
    Modules& m = TheModules();
    std::lock_guard<std::mutex> lock(m.mutex);
    // Priority is the test override, then the test program path, then the cached /proc/self/exe
    // result.
    if (m.hasOverride) return m.fileNameOverride;
    if (!m.programPath.empty()) return m.programPath;
    if (!m.exePath.empty()) return m.exePath;
  }
  // readlink writes no terminating NUL, so only the returned count is used; failure gives "",
  // which callers take as unknown. The lock is not held while reading, so two threads may both
  // read and store the same value.
  char buf[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return std::string();
  std::string path = QorFromOsPath(std::string(buf, (size_t)n));
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.exePath = path;
  return path;
}

// The path of a loaded object from its link map entry; the program's entry
// has an empty name.
std::string LinkMapWinPath(const link_map* lm) {
  // A null or empty link-map name is the program's own entry.
  if (!lm->l_name || !*lm->l_name) return ProgramWinPath();
  return QorFromOsPath(lm->l_name);
}

// The registered callback clears the file-name override, so one test's override does not reach the
// next.
const QorTestResetRegistrar g_resetOverride([] { QorSetModuleFileNameForTests(nullptr); });

}  // namespace

// Everything before the last separator of the program's path; "\\app\\q.exe" gives "\\app", and a
// path without separator or an unknown path gives "".
std::string QorExeDir() {
  std::string path = ProgramWinPath();
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

void QorSetModuleFileNameForTests(const char* winPath) {
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  // Null clears the override; any non-null text, even "", forces it.
  m.hasOverride = winPath != nullptr;
  m.fileNameOverride = winPath ? winPath : "";
}

void QorSetProgramPathForTests(const char* winPath) {
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  // Null and "" alike fall back to the cached or freshly read /proc/self/exe path.
  m.programPath = winPath ? winPath : "";
}

// "Foo.DLL" becomes "Foo.so" and "Foo" becomes "Foo.so", while "a.b" keeps its name; the result is
// then put in the program's folder and made absolute, keeping the relative form if that fails.
// Null or empty gives "".
std::string QorLibraryPath(const char* windowsName) {
  if (!windowsName || !*windowsName) return std::string();
  std::string name(windowsName);
  if (EndsWithNoCase(name, ".dll"))
    name.replace(name.size() - 4, 4, ".so");
  else if (FileNamePart(name).find('.') == std::string::npos)
    name += ".so";  // as on Windows, a name without extension means a library
  std::string os = InExeDirOrPath(name);
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(os, ec).string();
  return ec ? os : absolute;
}

BOOL QorLibraryExists(const char* windowsName) {
  if (!windowsName || !*windowsName) return FALSE;
  if (IsRichEditName(windowsName)) return TRUE;
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts as present.
  return stat(QorLibraryPath(windowsName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

HMODULE LoadLibraryA(LPCSTR name) {
  if (name && IsRichEditName(name)) return RichEditModule();
  std::string path = QorLibraryPath(name);
  // RTLD_LOCAL keeps the library's symbols out of the global scope; dlopen counts its own
  // references, so each counted LoadLibrary is paired with one dlclose in FreeLibrary.
  void* h = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return NULL;
  }
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  ++m.loaded[h];
  return reinterpret_cast<HMODULE>(h);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // Rich-edit, null and ordinal names are refused before the handle check, and an unknown handle
  // is refused before dlsym ever sees it.
  void* h = module ? reinterpret_cast<void*>(module) : MainHandle();
  if (module == RichEditModule() || !procName || IS_INTRESOURCE(procName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return NULL;
  }
  if (!IsKnownHandle(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return NULL;
  }
  void* sym = dlsym(h, procName);
  // dlsym also searches the module's dependencies; like Windows, only the
  // module's own entries count.
  link_map* own = nullptr;
  link_map* found = nullptr;
  Dl_info info;
  // dlinfo gives the module's own link map and dladdr1 the map of the object holding the symbol;
  // only when both match is the symbol returned.
  if (sym && dlinfo(h, RTLD_DI_LINKMAP, &own) == 0 &&
      dladdr1(sym, &info, reinterpret_cast<void**>(&found), RTLD_DL_LINKMAP) && found == own)
    return reinterpret_cast<FARPROC>(sym);
  SetLastError(ERROR_PROC_NOT_FOUND);
  return NULL;
}

// Only handles counted by LoadLibrary can be freed; one seen only through GetModuleHandle fails
// with ERROR_INVALID_HANDLE. At zero the handle also leaves `known`, and dlclose runs after the
// lock is released.
BOOL FreeLibrary(HMODULE module) {
  if (module == RichEditModule()) return TRUE;
  void* h = reinterpret_cast<void*>(module);
  {
    Modules& m = TheModules();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.loaded.find(h);
    if (it == m.loaded.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (--it->second == 0) {
      m.loaded.erase(it);
      m.known.erase(h);
    }
  }
  dlclose(h);
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR name) {
  // A null name gives the program; RTLD_NOLOAD finds only libraries already loaded and never loads
  // one.
  if (!name) return reinterpret_cast<HMODULE>(MainHandle());
  if (IsRichEditName(name)) return RichEditModule();
  std::string path = QorLibraryPath(name);
  void* h = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return NULL;
  }
  dlclose(h);  // RTLD_NOLOAD counted a reference; GetModuleHandle takes none
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  // Recorded so GetProcAddress and GetModuleFileName accept the handle later.
  m.known.insert(h);
  return reinterpret_cast<HMODULE>(h);
}

// Resolves in order: null or the program, the rich-edit module (no file, so it fails), a known
// handle through its link map, and otherwise any address inside a loaded object, such as a
// function pointer, through dladdr1. No path gives 0 with ERROR_MOD_NOT_FOUND.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  void* h = reinterpret_cast<void*>(module);
  std::string path;
  link_map* lm = nullptr;
  Dl_info info;
  if (!h || h == MainHandle()) {
    path = ProgramWinPath();
  } else if (module == RichEditModule()) {
    path.clear();
  } else if (IsKnownHandle(h)) {
    if (dlinfo(h, RTLD_DI_LINKMAP, &lm) == 0 && lm) path = LinkMapWinPath(lm);
  } else if (dladdr1(h, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP) && lm) {
    path = LinkMapWinPath(lm);
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return CopyTruncated(path, buffer, size);
}
