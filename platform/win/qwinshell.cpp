#include "qwinshell.h"

#include "qwinbase.h"
#include "qwinfile.h"
#include "qwinhandle.h"
#include "qwinpath.h"
#include "qwinproc.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

const DWORD kErrorNoAssociation = 1155;  // ERROR_NO_ASSOCIATION

std::mutex g_callsMutex;
std::vector<QorShellCall> g_calls;

QorTestResetRegistrar g_reset([] {
  std::lock_guard<std::mutex> lock(g_callsMutex);
  g_calls.clear();
});

// One argument quoted so that QorSplitCommandLine gives it back unchanged:
// backslashes before a quote or the end are doubled, quotes escaped.
std::string QuoteArgument(const std::string& arg) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

bool IsAbsolute(const char* path) {
  return path[0] == '\\' || path[0] == '/' || (path[0] && path[1] == ':');
}

// Starts the opener with the file (a Linux path) as its one argument.
bool StartOpener(const std::string& osFile) {
  const char* opener = getenv("QOR_OPENER");
  std::string program = opener && *opener ? opener : "xdg-open";
  std::string commandLine = QuoteArgument(program) + " " + QuoteArgument(osFile);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(program.c_str(), commandLine.data(), NULL, NULL, FALSE, 0, NULL, NULL, NULL,
                      &pi))
    return false;
  // Not waited for: the process table reaps it once it has ended.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

INT Execute(LPCSTR verb, LPCSTR file, LPCSTR directory) {
  if (!file || !*file) return SE_ERR_FNF;
  std::string path = file;
  if (!IsAbsolute(file) && directory && *directory) path = std::string(directory) + "\\" + file;
  std::string osPath = QorToOsPath(path.c_str());
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return SE_ERR_FNF;
  if (verb && *verb && strcmp(verb, "open") != 0) return SE_ERR_NOASSOC;  // "print" and others
  if (osPath[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) osPath = std::string(cwd) + "/" + osPath;
  }
  return StartOpener(osPath) ? 42 : SE_ERR_NOASSOC;
}

std::string EnvPath(const char* name) {
  const char* v = getenv(name);
  return v && *v ? std::string(v) : std::string();
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  INT result = Execute(verb, file, directory);
  {
    std::lock_guard<std::mutex> lock(g_callsMutex);
    g_calls.push_back({verb && *verb ? verb : "open", file ? file : "", parameters ? parameters : "",
                       result});
  }
  if (result <= 32) SetLastError(result == SE_ERR_FNF ? ERROR_FILE_NOT_FOUND : kErrorNoAssociation);
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(result));
}

const std::vector<QorShellCall>& QorShellCalls() { return g_calls; }

std::string QorShellFolderPath(int csidl) {
  std::string os;
  switch (csidl & ~CSIDL_FLAG_CREATE) {
    case CSIDL_APPDATA:
      os = EnvPath("QOR_USER_DATA_DIR");
      if (os.empty()) os = EnvPath("XDG_DATA_HOME");
      if (os.empty() && !EnvPath("HOME").empty()) os = EnvPath("HOME") + "/.local/share";
      break;
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS:
      os = EnvPath("QOR_COMMON_DATA_DIR");
      if (os.empty()) {
        std::string dirs = EnvPath("XDG_DATA_DIRS");
        os = dirs.substr(0, dirs.find(':'));
      }
      if (os.empty()) os = "/usr/local/share";
      break;
    case CSIDL_PERSONAL:
      os = EnvPath("QOR_DOCUMENTS_DIR");
      if (os.empty()) os = EnvPath("XDG_DOCUMENTS_DIR");
      if (os.empty() && !EnvPath("HOME").empty()) os = EnvPath("HOME") + "/Documents";
      break;
    case CSIDL_PROGRAM_FILESX86: os = "/opt"; break;
    default: return std::string();
  }
  std::string win = QorFromOsPath(os);
  while (win.size() > 1 && win.back() == '\\') win.pop_back();
  return win;
}

HRESULT SHGetFolderPathA(HWND, int csidl, HANDLE, DWORD, LPSTR path) {
  std::string folder = QorShellFolderPath(csidl);
  if (folder.empty() || folder.size() >= MAX_PATH || !path) return E_FAIL;
  memcpy(path, folder.c_str(), folder.size() + 1);
  return S_OK;
}
