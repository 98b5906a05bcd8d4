#include "qwinproc.h"

#include "qwinbase.h"
#include "qwinhandle.h"
#include "qwinpath.h"

#include <dlfcn.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

extern char** environ;

namespace {

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  size_t n = strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (QorAsciiLower(s[s.size() - n + i]) != suffix[i]) return false;
  }
  return true;
}

bool HasFolder(const std::string& name) { return name.find_first_of("\\/") != std::string::npos; }

// The part of a Windows path after its last separator.
std::string FileNamePart(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Resolves `name` (no folder) in the exe folder, or converts a path.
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

bool IsExecutableFile(const std::string& os) {
  struct stat st;
  return stat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(os.c_str(), X_OK) == 0;
}

// Copies a result into a caller's buffer with the GetModuleFileName rules.
DWORD CopyTruncated(const std::string& s, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (s.size() >= size) {
    memcpy(buffer, s.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  memcpy(buffer, s.c_str(), s.size() + 1);
  return (DWORD)s.size();
}

// ------------------------------------------------------------ module table

// The rich-edit stand-in: a module without a file and without entries.
char g_richEditPseudoModule;
HMODULE RichEditModule() { return reinterpret_cast<HMODULE>(&g_richEditPseudoModule); }
bool IsRichEditName(const char* name) {
  std::string file = FileNamePart(name);
  return EndsWithNoCase(file, "msftedit.dll") && file.size() == strlen("msftedit.dll");
}

struct Modules {
  std::mutex mutex;
  std::map<void*, int> loaded;  // dlopen handle -> outstanding LoadLibrary calls
  std::set<void*> known;        // handles found by GetModuleHandle
  bool hasOverride = false;
  std::string fileNameOverride;
};

Modules& TheModules() {
  static Modules* modules = new Modules;  // used from static destructors of plug-ins
  return *modules;
}

void* MainHandle() {
  static void* handle = dlopen(nullptr, RTLD_NOW);
  return handle;
}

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
    if (m.hasOverride) return m.fileNameOverride;
  }
  char buf[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return std::string();
  return QorFromOsPath(std::string(buf, (size_t)n));
}

// The path of a loaded object from its link map entry; the program's entry
// has an empty name.
std::string LinkMapWinPath(const link_map* lm) {
  if (!lm->l_name || !*lm->l_name) return ProgramWinPath();
  return QorFromOsPath(lm->l_name);
}

const QorTestResetRegistrar g_resetOverride([] { QorSetModuleFileNameForTests(nullptr); });

}  // namespace

std::string QorExeDir() {
  std::string path = ProgramWinPath();
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

void QorSetModuleFileNameForTests(const char* winPath) {
  Modules& m = TheModules();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.hasOverride = winPath != nullptr;
  m.fileNameOverride = winPath ? winPath : "";
}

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
  return stat(QorLibraryPath(windowsName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

HMODULE LoadLibraryA(LPCSTR name) {
  if (name && IsRichEditName(name)) return RichEditModule();
  std::string path = QorLibraryPath(name);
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
  if (sym && dlinfo(h, RTLD_DI_LINKMAP, &own) == 0 &&
      dladdr1(sym, &info, reinterpret_cast<void**>(&found), RTLD_DL_LINKMAP) && found == own)
    return reinterpret_cast<FARPROC>(sym);
  SetLastError(ERROR_PROC_NOT_FOUND);
  return NULL;
}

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
  m.known.insert(h);
  return reinterpret_cast<HMODULE>(h);
}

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

// ---------------------------------------------------------------- processes

std::string QorProgramPath(const char* windowsName) {
  if (!windowsName || !*windowsName) return std::string();
  std::string name(windowsName);
  if (EndsWithNoCase(name, ".exe")) name.resize(name.size() - 4);
  if (name.empty()) return std::string();
  std::string os = InExeDirOrPath(name);
  if (IsExecutableFile(os)) return os;
  if (HasFolder(name)) return std::string();
  const char* pathVar = getenv("PATH");
  std::string list = pathVar ? pathVar : "";
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t colon = list.find(':', pos);
    if (colon == std::string::npos) colon = list.size();
    std::string dir = list.substr(pos, colon - pos);
    if (dir.empty()) dir = ".";
    os = QorToOsPath((QorFromOsPath(dir) + "\\" + name).c_str());
    if (os.find('/') == std::string::npos) os = "./" + os;
    if (IsExecutableFile(os)) return os;
    pos = colon + 1;
  }
  return std::string();
}

std::vector<std::string> QorSplitCommandLine(const char* commandLine) {
  std::vector<std::string> args;
  if (!commandLine) return args;
  const char* p = commandLine;
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (isBlank(*p)) ++p;
  if (!*p) return args;

  // The program name: backslashes are plain characters in it.
  std::string arg;
  if (*p == '"') {
    for (++p; *p && *p != '"'; ++p) arg += *p;
    if (*p == '"') ++p;
  } else {
    for (; *p && !isBlank(*p); ++p) arg += *p;
  }
  args.push_back(arg);

  for (;;) {
    while (isBlank(*p)) ++p;
    if (!*p) break;
    arg.clear();
    bool quoted = false;
    while (*p && (quoted || !isBlank(*p))) {
      if (*p == '\\') {
        size_t n = 0;
        for (; *p == '\\'; ++p) ++n;
        if (*p == '"') {
          arg.append(n / 2, '\\');
          if (n % 2) {
            arg += '"';
            ++p;
          }  // else the quote opens or closes quoting below
        } else {
          arg.append(n, '\\');
        }
      } else if (*p == '"') {
        if (quoted && p[1] == '"') {
          arg += '"';
          p += 2;
        } else {
          quoted = !quoted;
          ++p;
        }
      } else {
        arg += *p++;
      }
    }
    args.push_back(arg);
  }
  return args;
}

namespace {

// A started child. The process and thread handles share it; the last one to
// go reaps the child, or hands it to the orphan list when it still runs.
struct Process {
  pid_t pid = 0;
  int pidfd = -1;  // readable once the child has ended
  std::mutex mutex;
  bool reaped = false;
  int status = 0;
  bool terminated = false;
  DWORD terminateCode = 0;

  ~Process();
  bool Reap();
};

std::mutex g_orphanMutex;
std::vector<pid_t> g_orphans;  // children whose handles were closed while they ran

void SweepOrphans() {
  std::lock_guard<std::mutex> lock(g_orphanMutex);
  std::erase_if(g_orphans, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Collects the exit status without blocking; true once the child has ended.
bool Process::Reap() {
  std::lock_guard<std::mutex> lock(mutex);
  if (reaped) return true;
  int st = 0;
  pid_t r = waitpid(pid, &st, WNOHANG);
  if (r == pid) {
    status = st;
    reaped = true;
  } else if (r < 0 && errno == ECHILD) {
    reaped = true;  // reaped elsewhere; the status is lost
  }
  return reaped;
}

Process::~Process() {
  if (!Reap()) {
    std::lock_guard<std::mutex> lock(g_orphanMutex);
    g_orphans.push_back(pid);
  }
  if (pidfd >= 0) close(pidfd);
}

typedef std::shared_ptr<Process> ProcessPtr;

HANDLE MakeHandle(int kind, const ProcessPtr& process) {
  auto* holder = new ProcessPtr(process);
  return QorHandleCreate(kind, [holder] { delete holder; }, holder);
}

ProcessPtr FromHandle(HANDLE h, bool threadToo) {
  int kind = QorHandleKindOf(h);
  if (kind != QOR_HANDLE_PROCESS && !(threadToo && kind == QOR_HANDLE_THREAD)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* holder = static_cast<ProcessPtr*>(QorHandleObject(h, kind));
  return holder ? *holder : nullptr;
}

DWORD SpawnError(int err) {
  switch (err) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOEXEC: return ERROR_BAD_FORMAT;
    case ENOMEM:
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    case E2BIG:
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return ERROR_INVALID_FUNCTION;
  }
}

}  // namespace

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID environment, LPCSTR currentDirectory,
                    LPSTARTUPINFOA, LPPROCESS_INFORMATION processInformation) {
  SweepOrphans();
  std::vector<std::string> args = QorSplitCommandLine(commandLine);
  std::string program;
  if (applicationName && *applicationName) {
    program = applicationName;
    if (args.empty()) args.push_back(program);
  } else if (!args.empty()) {
    program = args[0];
  }
  if (program.empty() || !processInformation) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string exe = QorProgramPath(program.c_str());
  if (exe.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (!applicationName || !*applicationName) args[0] = exe;

  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  if (environment) {
    for (char* e = static_cast<char*>(environment); *e; e += strlen(e) + 1) envp.push_back(e);
    envp.push_back(nullptr);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Our own descriptors are not the program's business (no handle is inherited).
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  std::string dir;
  if (currentDirectory && *currentDirectory) {
    dir = QorToOsPath(currentDirectory);
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      posix_spawn_file_actions_destroy(&actions);
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(),
                       environment ? envp.data() : environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastError(SpawnError(rc));
    return FALSE;
  }

  auto process = std::make_shared<Process>();
  process->pid = pid;
  process->pidfd = (int)syscall(SYS_pidfd_open, pid, 0);
  processInformation->hProcess = MakeHandle(QOR_HANDLE_PROCESS, process);
  processInformation->hThread = MakeHandle(QOR_HANDLE_THREAD, process);
  processInformation->dwProcessId = (DWORD)pid;
  processInformation->dwThreadId = (DWORD)pid;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  ProcessPtr p = FromHandle(handle, true);
  if (!p) return WAIT_FAILED;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (p->Reap()) return WAIT_OBJECT_0;
    int slice = -1;  // poll's "for good"
    if (milliseconds != INFINITE) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return WAIT_TIMEOUT;
      slice = (int)std::min<long long>(left, INT_MAX);
    }
    if (p->pidfd >= 0) {
      pollfd fd = {p->pidfd, POLLIN, 0};
      poll(&fd, 1, slice);
    } else {  // no pidfd: look again every few milliseconds
      std::this_thread::sleep_for(std::chrono::milliseconds(slice < 0 ? 5 : std::min(slice, 5)));
    }
  }
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  ProcessPtr p = FromHandle(process, false);
  if (!p || !exitCode) {
    if (p) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!p->Reap()) {
    *exitCode = STILL_ACTIVE;
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(p->mutex);
  if (p->terminated && WIFSIGNALED(p->status))
    *exitCode = p->terminateCode;
  else if (WIFEXITED(p->status))
    *exitCode = (DWORD)WEXITSTATUS(p->status);
  else if (WIFSIGNALED(p->status))
    *exitCode = 128u + (DWORD)WTERMSIG(p->status);
  else
    *exitCode = 0;
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  ProcessPtr p = FromHandle(process, false);
  if (!p) return FALSE;
  if (p->Reap()) {
    SetLastError(ERROR_ACCESS_DENIED);  // as Windows: the process has already ended
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(p->mutex);
  p->terminated = true;
  p->terminateCode = exitCode;
  kill(p->pid, SIGKILL);  // not reaped yet, so the pid is still ours
  return TRUE;
}

DWORD GetProcessId(HANDLE process) {
  ProcessPtr p = FromHandle(process, false);
  return p ? (DWORD)p->pid : 0;
}

// ---------------------------------------------------------- system messages

namespace {

const char* SystemMessageText(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS: return "The operation completed successfully.";
    case ERROR_INVALID_FUNCTION: return "Incorrect function.";
    case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED: return "Access is denied.";
    case ERROR_INVALID_HANDLE: return "The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough memory resources are available to process this command.";
    case ERROR_BAD_FORMAT: return "An attempt was made to load a program with an incorrect format.";
    case ERROR_INVALID_DATA: return "The data is invalid.";
    case ERROR_OUTOFMEMORY: return "Not enough memory resources are available to complete this operation.";
    case ERROR_NO_MORE_FILES: return "There are no more files.";
    case ERROR_WRITE_FAULT: return "The system cannot write to the specified device.";
    case ERROR_READ_FAULT: return "The system cannot read from the specified device.";
    case ERROR_SHARING_VIOLATION:
      return "The process cannot access the file because it is being used by another process.";
    case ERROR_LOCK_VIOLATION:
      return "The process cannot access the file because another process has locked a portion of the file.";
    case ERROR_HANDLE_EOF: return "Reached the end of the file.";
    case ERROR_NOT_SUPPORTED: return "The request is not supported.";
    case ERROR_BAD_NETPATH: return "The network path was not found.";
    case ERROR_FILE_EXISTS: return "The file exists.";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.";
    case ERROR_BUFFER_OVERFLOW: return "The file name is too long.";
    case ERROR_DISK_FULL: return "There is not enough space on the disk.";
    case ERROR_CALL_NOT_IMPLEMENTED: return "This function is not supported on this system.";
    case ERROR_INSUFFICIENT_BUFFER: return "The data area passed to a system call is too small.";
    case ERROR_INVALID_NAME: return "The filename, directory name, or volume label syntax is incorrect.";
    case ERROR_MOD_NOT_FOUND: return "The specified module could not be found.";
    case ERROR_PROC_NOT_FOUND: return "The specified procedure could not be found.";
    case ERROR_DIR_NOT_EMPTY: return "The directory is not empty.";
    case ERROR_BAD_PATHNAME: return "The specified path is invalid.";
    case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists.";
    case ERROR_ENVVAR_NOT_FOUND: return "The system could not find the environment option that was entered.";
    case ERROR_FILENAME_EXCED_RANGE: return "The filename or extension is too long.";
    case ERROR_MORE_DATA: return "More data is available.";
    case WAIT_TIMEOUT: return "The wait operation timed out.";
    case ERROR_NO_MORE_ITEMS: return "No more data is available.";
    case ERROR_DIRECTORY: return "The directory name is invalid.";
    case ERROR_BADDB: return "The configuration registry database is corrupt.";
    case ERROR_BADKEY: return "The configuration registry key is invalid.";
    case ERROR_CANTOPEN: return "The configuration registry key could not be opened.";
    case ERROR_CANTREAD: return "The configuration registry key could not be read.";
    case ERROR_CANTWRITE: return "The configuration registry key could not be written.";
    case ERROR_REGISTRY_CORRUPT:
      return "The registry is corrupted. The structure of one of the files containing registry data is "
             "corrupted, or the system's memory image of the file is corrupted, or the file could not be "
             "recovered because the alternate copy or log was absent or corrupted.";
    case ERROR_KEY_DELETED:
      return "Illegal operation attempted on a registry key that has been marked for deletion.";
    case ERROR_CHILD_MUST_BE_VOLATILE: return "Cannot create a stable subkey under a volatile parent key.";
    case ERROR_INVALID_WINDOW_HANDLE: return "Invalid window handle.";
    case ERROR_TIMEOUT: return "This operation returned because the timeout period expired.";
    default: return nullptr;
  }
}

}  // namespace

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char* known = SystemMessageText(messageId);
  std::string text = known ? known : "Error " + std::to_string(messageId) + ".";
  text += "\r\n";
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    char* copy = static_cast<char*>(malloc(text.size() + 1));
    if (!copy) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    memcpy(copy, text.c_str(), text.size() + 1);
    *reinterpret_cast<LPSTR*>(buffer) = copy;
    return (DWORD)text.size();
  }
  if (text.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(buffer, text.c_str(), text.size() + 1);
  return (DWORD)text.size();
}

HLOCAL LocalFree(HLOCAL memory) {
  free(memory);
  return NULL;
}

// -------------------------------------------------------------- environment

namespace {
std::mutex g_envMutex;
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  std::string value;
  {
    std::lock_guard<std::mutex> lock(g_envMutex);
    const char* v = name ? getenv(name) : nullptr;
    if (!v) {
      SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return 0;
    }
    value = v;
  }
  if (!buffer || size <= value.size()) return (DWORD)value.size() + 1;
  memcpy(buffer, value.c_str(), value.size() + 1);
  SetLastError(ERROR_SUCCESS);  // tells an empty value from a missing one
  return (DWORD)value.size();
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name || !*name || strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(g_envMutex);
  int rc = value ? setenv(name, value, 1) : unsetenv(name);
  if (rc != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size) {
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string out;
  {
    std::lock_guard<std::mutex> lock(g_envMutex);
    for (const char* p = source; *p;) {
      const char* close = *p == '%' ? strchr(p + 1, '%') : nullptr;
      if (!close) {
        out += *p++;
        continue;
      }
      std::string name(p + 1, close);
      const char* value = name.empty() ? nullptr : getenv(name.c_str());
      out += value ? std::string(value) : std::string(p, close + 1);  // unknown: kept as written
      p = close + 1;
    }
  }
  if (destination && size > out.size()) memcpy(destination, out.c_str(), out.size() + 1);
  return (DWORD)out.size() + 1;
}

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) strcpy(host, "localhost");
  std::string name(host);
  name = name.substr(0, name.find('.'));
  if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
  name = QorToAsciiUpper(name);
  if (!buffer || *size <= name.size()) {
    *size = (DWORD)name.size() + 1;
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  memcpy(buffer, name.c_str(), name.size() + 1);
  *size = (DWORD)name.size();
  return TRUE;
}
