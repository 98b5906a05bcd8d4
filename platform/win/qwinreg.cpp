// The registry as files: one ".reg" text file per stored root, cached in
// memory and checked against the disk on every call. Open keys are entries of
// a handle table holding the root and the key's path, never pointers into the
// cached tree, because the tree is rebuilt whenever the file changes.
#include "qwinreg.h"

#include "qwinbase.h"
#include "qwinfile.h"
#include "qwinpath.h"
#include "qwinproc.h"
#include "qwinreg_internal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace qorreg;

namespace {

constexpr REGSAM kAllAccess = KEY_ALL_ACCESS;

FILETIME ToFileTime(const timespec& ts) {
  ULONGLONG ticks = (ULONGLONG(ts.tv_sec) + 11644473600ull) * 10000000ull + ULONGLONG(ts.tv_nsec) / 100;
  return FILETIME{DWORD(ticks), DWORD(ticks >> 32)};
}

FILETIME Now() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return ToFileTime(ts);
}

// ---------------------------------------------------------------- store

struct FileId {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};

  static FileId Of(const struct stat& st) {
    FileId id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtime = st.st_mtim;
    id.ctime = st.st_ctim;
    return id;
  }
  bool operator==(const FileId& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

struct Root {
  Key tree;
  bool loaded = false;
  bool corrupt = false;  // unreadable or unparsable file: reads empty, refuses changes
  FileId id;
};

struct KeyHandle {
  int root;
  KeyPath path;
  REGSAM access;
  bool deleted = false;
};

struct Store {
  std::mutex mutex;
  bool dirKnown = false;
  std::string dir;
  Root roots[kStoredRoots];
  std::unordered_map<uintptr_t, KeyHandle> handles;
  uintptr_t nextHandle = 0x1000;  // grows across resets: handle values are never reused
};

Store& S() {
  static Store* store = new Store;  // never destroyed: usable from other statics' destructors
  return *store;
}

void ResetStore() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.dirKnown = false;
  s.dir.clear();
  for (Root& root : s.roots) root = Root{};
  s.handles.clear();
}
QorTestResetRegistrar g_resetRegistry(ResetStore);

const std::string& Dir() {
  Store& s = S();
  if (!s.dirKnown) {
    s.dirKnown = true;
    const char* env = getenv("QOR_REGISTRY_DIR");
    const char* xdg = getenv("XDG_CONFIG_HOME");
    const char* home = getenv("HOME");
    if (env && *env) {
      s.dir = env;
    } else if (xdg && *xdg == '/') {
      s.dir = std::string(xdg) + "/qor/registry";
    } else {
      if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
      }
      s.dir = home && *home ? std::string(home) + "/.config/qor/registry" : std::string();
    }
    // Fixed when first read: a relative folder must not move with the
    // current folder.
    std::error_code ec;
    if (!s.dir.empty() && s.dir[0] != '/') {
      std::filesystem::path absolute = std::filesystem::absolute(s.dir, ec);
      s.dir = ec ? std::string() : absolute.lexically_normal().string();
    }
    while (s.dir.size() > 1 && s.dir.back() == '/') s.dir.pop_back();
  }
  return s.dir;
}

std::string FilePath(int root) { return Dir() + '/' + kRootNames[root] + ".reg"; }

bool ReadAll(int fd, std::string* out) {
  char buf[65536];
  while (true) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out->append(buf, size_t(n));
  }
}

// Brings the cached tree of a root in line with its file.
void Load(int r) {
  Root& root = S().roots[r];
  std::string path = FilePath(r);
  struct stat st;
  int statError = Dir().empty() ? ENOENT : stat(path.c_str(), &st) == 0 ? 0 : errno;
  bool missing = statError == ENOENT;
  if (root.loaded && missing && !root.id.exists && !root.corrupt) return;
  if (root.loaded && statError == 0 && root.id == FileId::Of(st)) return;

  root = Root{};
  root.loaded = true;
  if (missing) return;
  root.corrupt = true;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  bool ok = fstat(fd, &st) == 0 && ReadAll(fd, &text);
  close(fd);
  if (!ok) return;
  root.id = FileId::Of(st);
  Key tree;
  if (!ParseRegText(text, kRootNames[r], &tree, ToFileTime(st.st_mtim))) return;
  root.tree = std::move(tree);
  root.corrupt = false;
}

// Writes the cached tree of a root to its file, replaced as a whole.
LONG Save(int r) {
  Root& root = S().roots[r];
  std::string path = FilePath(r);
  std::string text = Serialize(root.tree, kRootNames[r]);
  if (!QorReplaceFileContents(path.c_str(), text.data(), text.size())) return ERROR_CANTWRITE;
  struct stat st;
  root.id = stat(path.c_str(), &st) == 0 ? FileId::Of(st) : FileId{};
  return ERROR_SUCCESS;
}

// Serialises the changes of all processes to one registry folder.
class FolderLock {
 public:
  ~FolderLock() {
    if (m_fd >= 0) close(m_fd);
  }
  bool Acquire(const std::string& dir) {
    m_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return false;
    // Where the file system has no locks, changes go ahead unserialised.
    while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    return true;
  }

 private:
  int m_fd = -1;
};

// Prepares a change of a root: the folder exists and is locked, the cache is
// current, and the file may be replaced.
LONG BeginChange(int r, FolderLock& lock) {
  std::error_code ec;
  if (Dir().empty()) return ERROR_CANTWRITE;
  std::filesystem::create_directories(Dir(), ec);
  if (!lock.Acquire(Dir())) return ERROR_CANTWRITE;
  Load(r);
  if (S().roots[r].corrupt) return ERROR_REGISTRY_CORRUPT;
  std::string path = FilePath(r);
  // A read-only file stays unwritten, for the administrator too.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && (!(st.st_mode & S_IWUSR) || access(path.c_str(), W_OK) != 0))
    return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// Writes a changed root; on failure the cache is dropped so that the next
// call sees the file as it is.
LONG Commit(int r) {
  LONG error = Save(r);
  if (error != ERROR_SUCCESS) S().roots[r].loaded = false;
  return error;
}

// ---------------------------------------------------------------- handles

// 0..6 for the predefined keys, -1 otherwise.
int PredefinedIndex(HKEY h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  uintptr_t low = v & 0xFFFFFFFFu;
  bool predefinedForm = (v >> 32) == 0 || (v >> 32) == 0xFFFFFFFFu;
  return predefinedForm && low >= 0x80000000u && low <= 0x80000006u ? int(low - 0x80000000u) : -1;
}

REGSAM GrantedAccess(REGSAM wanted) {
  REGSAM granted = wanted & kAllAccess;
  if (wanted & 0x80000000u) granted |= KEY_READ;       // GENERIC_READ
  if (wanted & 0x40000000u) granted |= KEY_WRITE;      // GENERIC_WRITE
  if (wanted & 0x20000000u) granted |= KEY_EXECUTE;    // GENERIC_EXECUTE
  if (wanted & 0x12000000u) granted |= kAllAccess;     // GENERIC_ALL, MAXIMUM_ALLOWED
  return granted;
}

// What a handle designates.
struct Target {
  int root = -1;
  KeyPath path;
  REGSAM access = 0;
};

LONG Resolve(HKEY h, Target* t) {
  int predefined = PredefinedIndex(h);
  if (predefined >= 0) {
    if (predefined >= kStoredRoots) return ERROR_INVALID_HANDLE;
    t->root = predefined;
    t->access = kAllAccess;
    return ERROR_SUCCESS;
  }
  auto it = S().handles.find(reinterpret_cast<uintptr_t>(h));
  if (it == S().handles.end()) return ERROR_INVALID_HANDLE;
  if (it->second.deleted) return ERROR_KEY_DELETED;
  t->root = it->second.root;
  t->path = it->second.path;
  t->access = it->second.access;
  return ERROR_SUCCESS;
}

HKEY NewHandle(int root, KeyPath path, REGSAM access) {
  Store& s = S();
  uintptr_t id = s.nextHandle;
  s.nextHandle += 4;
  s.handles[id] = KeyHandle{root, std::move(path), access};
  return reinterpret_cast<HKEY>(id);
}

// Splits "a\b\c" into its names; doubled and trailing backslashes are
// ignored, a leading one is refused.
LONG SplitPath(const char* text, KeyPath* out) {
  out->clear();
  std::string_view s(text ? text : "");
  if (!s.empty() && s[0] == '\\') return ERROR_BAD_PATHNAME;
  if (!IsStorableName(s)) return ERROR_INVALID_PARAMETER;
  while (!s.empty()) {
    size_t slash = s.find('\\');
    if (slash != 0) out->emplace_back(s.substr(0, slash));
    if (slash == std::string_view::npos) break;
    s.remove_prefix(slash + 1);
  }
  return ERROR_SUCCESS;
}

// Opens the key of a handle for reading, after checking the access needed.
LONG ReadKey(HKEY h, REGSAM need, Target* t, Key** key) {
  LONG error = Resolve(h, t);
  if (error != ERROR_SUCCESS) return error;
  if ((t->access & need) != need) return ERROR_ACCESS_DENIED;
  Load(t->root);
  *key = Find(S().roots[t->root].tree, t->path);
  return *key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Opens the key of a handle for a change: checks the access, locks the
// folder and reloads the root.
LONG ChangeKey(HKEY h, REGSAM need, FolderLock& lock, Target* t, Key** key) {
  LONG error = Resolve(h, t);
  if (error != ERROR_SUCCESS) return error;
  if ((t->access & need) != need) return ERROR_ACCESS_DENIED;
  if ((error = BeginChange(t->root, lock)) != ERROR_SUCCESS) return error;
  *key = Find(S().roots[t->root].tree, t->path);
  return *key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Copies a name into a caller's buffer of *size characters (NUL included);
// on success *size is the length without the NUL.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  if (name.size() + 1 > *size) return ERROR_MORE_DATA;
  memcpy(buffer, name.c_str(), name.size() + 1);
  *size = DWORD(name.size());
  return ERROR_SUCCESS;
}

// Keys carry no class: "" when asked for.
LONG EmptyClass(LPSTR lpClass, LPDWORD lpcchClass) {
  if (lpClass && !lpcchClass) return ERROR_INVALID_PARAMETER;
  if (lpClass) {
    if (*lpcchClass < 1) return ERROR_MORE_DATA;
    lpClass[0] = '\0';
  }
  if (lpcchClass) *lpcchClass = 0;
  return ERROR_SUCCESS;
}

// Copies value data to a caller's buffer following RegQueryValueEx: no
// buffer gives the size, a small one ERROR_MORE_DATA and the size needed.
LONG CopyData(const Value& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpType) *lpType = v.type;
  if (!lpcbData) return ERROR_SUCCESS;
  DWORD size = DWORD(v.data.size());
  LONG error = ERROR_SUCCESS;
  if (lpData && *lpcbData < size) error = ERROR_MORE_DATA;
  else if (lpData && size) memcpy(lpData, v.data.data(), size);
  *lpcbData = size;
  return error;
}

// This machine: its computer name or its full host name, with or without
// the two leading backslashes.
bool IsLocalMachine(const char* machine) {
  if (!machine || !*machine) return true;
  std::string wanted(machine);
  if (wanted.compare(0, 2, "\\\\") == 0) wanted.erase(0, 2);
  wanted = FoldRegName(wanted);
  char name[256] = {};
  DWORD size = sizeof name;
  if (GetComputerNameA(name, &size) && wanted == FoldRegName(name)) return true;
  char host[256] = {};
  return gethostname(host, sizeof host - 1) == 0 && wanted == FoldRegName(host);
}

}  // namespace

// ---------------------------------------------------------------- API

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired,
                     const SECURITY_ATTRIBUTES*, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  KeyPath sub;
  LONG error = Resolve(hKey, &t);
  if (error == ERROR_SUCCESS) error = SplitPath(lpSubKey, &sub);
  if (error != ERROR_SUCCESS) return error;
  if (t.path.size() + sub.size() > kMaxDepth) return ERROR_INVALID_PARAMETER;

  Load(t.root);
  Key* base = Find(S().roots[t.root].tree, t.path);
  Key* key = base ? Find(*base, sub) : nullptr;
  bool created = false;
  FolderLock lock;
  if (!key) {
    if (!(t.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    if ((error = BeginChange(t.root, lock)) != ERROR_SUCCESS) return error;
    if (!(key = Find(S().roots[t.root].tree, t.path))) return ERROR_KEY_DELETED;
    FILETIME now = Now();
    for (const std::string& name : sub) {
      created = created || !key->Child(name);
      key = key->AddChild(name, now);
    }
    if (created && (error = Commit(t.root)) != ERROR_SUCCESS) return error;
  }
  // The handle's path takes the stored spelling.
  KeyPath path = t.path;
  for (Key* k = Find(S().roots[t.root].tree, t.path); const std::string& name : sub) {
    k = k->Child(name);
    path.push_back(k->name);
  }
  *phkResult = NewHandle(t.root, std::move(path), GrantedAccess(samDesired));
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// RegCreateKey and RegOpenKey with no subkey hand back the key itself.
static LONG SameKey(HKEY hKey, PHKEY phkResult) {
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  LONG error = Resolve(hKey, &t);
  *phkResult = error == ERROR_SUCCESS ? hKey : nullptr;
  return error;
}

LONG RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  if (!lpSubKey || !*lpSubKey) return SameKey(hKey, phkResult);
  return RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, phkResult, nullptr);
}

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  KeyPath sub;
  Key* key = nullptr;
  LONG error = SplitPath(lpSubKey, &sub);
  if (error == ERROR_SUCCESS) error = ReadKey(hKey, 0, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  for (const std::string& name : sub) {
    if (!(key = key->Child(name))) return ERROR_FILE_NOT_FOUND;
    t.path.push_back(key->name);
  }
  *phkResult = NewHandle(t.root, std::move(t.path), GrantedAccess(samDesired));
  return ERROR_SUCCESS;
}

LONG RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  if (!lpSubKey || !*lpSubKey) return SameKey(hKey, phkResult);
  return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LONG RegCloseKey(HKEY hKey) {
  if (PredefinedIndex(hKey) >= 0) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> guard(S().mutex);
  return S().handles.erase(reinterpret_cast<uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                      LPBYTE lpData, LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  Key* key;
  LONG error = ReadKey(hKey, KEY_QUERY_VALUE, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  auto it = key->values.find(FoldRegName(lpValueName ? lpValueName : ""));
  if (it == key->values.end()) return ERROR_FILE_NOT_FOUND;
  return CopyData(it->second, lpType, lpData, lpcbData);
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
  std::string name(lpValueName ? lpValueName : "");
  if ((!lpData && cbData) || !IsStorableName(name)) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  FolderLock lock;
  Target t;
  Key* key;
  LONG error = ChangeKey(hKey, KEY_SET_VALUE, lock, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  Value& v = key->values[FoldRegName(name)];
  if (v.name.empty()) v.name = name;
  v.type = dwType;
  v.data.assign(lpData, lpData + cbData);
  key->written = Now();
  return Commit(t.root);
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  FolderLock lock;
  Target t;
  KeyPath sub;
  Key* base;
  LONG error = SplitPath(lpSubKey, &sub);
  if (error == ERROR_SUCCESS) error = ChangeKey(hKey, 0, lock, &t, &base);
  if (error != ERROR_SUCCESS) return error;
  KeyPath full = t.path;
  full.insert(full.end(), sub.begin(), sub.end());
  if (full.empty()) return ERROR_ACCESS_DENIED;  // a root key cannot be deleted
  Key* parent = Find(S().roots[t.root].tree, full, full.size() - 1);
  Key* victim = parent ? parent->Child(full.back()) : nullptr;
  if (!victim) return ERROR_FILE_NOT_FOUND;
  if (!victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
  parent->subkeys.erase(FoldRegName(full.back()));
  parent->written = Now();
  if ((error = Commit(t.root)) != ERROR_SUCCESS) return error;
  for (auto& entry : S().handles) {
    KeyHandle& h = entry.second;
    if (h.root != t.root || h.path.size() != full.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < full.size(); ++i) same = FoldRegName(h.path[i]) == FoldRegName(full[i]);
    h.deleted = h.deleted || same;
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  std::lock_guard<std::mutex> guard(S().mutex);
  FolderLock lock;
  Target t;
  Key* key;
  LONG error = ChangeKey(hKey, KEY_SET_VALUE, lock, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  if (!key->values.erase(FoldRegName(lpValueName ? lpValueName : ""))) return ERROR_FILE_NOT_FOUND;
  key->written = Now();
  return Commit(t.root);
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  Key* key;
  LONG error = ReadKey(hKey, KEY_ENUMERATE_SUB_KEYS, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  if (dwIndex >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  const Key& child = *std::next(key->subkeys.begin(), dwIndex)->second;
  if ((error = CopyName(child.name, lpName, lpcchName)) != ERROR_SUCCESS) return error;
  if (lpftLastWriteTime) *lpftLastWriteTime = child.written;
  return EmptyClass(lpClass, lpcchClass);
}

LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                   LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData))
    return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  Key* key;
  LONG error = ReadKey(hKey, KEY_QUERY_VALUE, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = std::next(key->values.begin(), dwIndex)->second;
  if ((error = CopyName(v.name, lpValueName, lpcchValueName)) != ERROR_SUCCESS) return error;
  return CopyData(v, lpType, lpData, lpcbData);
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                      LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                      LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  Key* key;
  LONG error = ReadKey(hKey, KEY_QUERY_VALUE, &t, &key);
  if (error != ERROR_SUCCESS) return error;
  if ((error = EmptyClass(lpClass, lpcchClass)) != ERROR_SUCCESS) return error;
  DWORD maxSubKey = 0, maxName = 0, maxData = 0;
  for (const auto& entry : key->subkeys) maxSubKey = std::max(maxSubKey, DWORD(entry.second->name.size()));
  for (const auto& entry : key->values) {
    maxName = std::max(maxName, DWORD(entry.second.name.size()));
    maxData = std::max(maxData, DWORD(entry.second.data.size()));
  }
  if (lpcSubKeys) *lpcSubKeys = DWORD(key->subkeys.size());
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxSubKey;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = DWORD(key->values.size());
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = key->written;
  return ERROR_SUCCESS;
}

// Every change is already on disk (written and synced when made).
LONG RegFlushKey(HKEY hKey) {
  std::lock_guard<std::mutex> guard(S().mutex);
  Target t;
  Key* key;
  return ReadKey(hKey, 0, &t, &key);
}

LONG RegConnectRegistryA(LPCSTR lpMachineName, HKEY hKey, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  if (PredefinedIndex(hKey) < 0) return ERROR_INVALID_HANDLE;
  if (!IsLocalMachine(lpMachineName)) return ERROR_BAD_NETPATH;
  *phkResult = hKey;
  return ERROR_SUCCESS;
}

LONG RegSaveKeyA(HKEY, LPCSTR, const SECURITY_ATTRIBUTES*) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegLoadKeyA(HKEY, LPCSTR, LPCSTR) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegRestoreKeyA(HKEY, LPCSTR, DWORD) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegReplaceKeyA(HKEY, LPCSTR, LPCSTR, LPCSTR) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegUnLoadKeyA(HKEY, LPCSTR) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegNotifyChangeKeyValue(HKEY, BOOL, DWORD, HANDLE, BOOL) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegGetKeySecurity(HKEY, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR, LPDWORD) {
  return ERROR_CALL_NOT_IMPLEMENTED;
}
LONG RegSetKeySecurity(HKEY, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR) {
  return ERROR_CALL_NOT_IMPLEMENTED;
}

// ---------------------------------------------------------------- export

namespace {

// The stored root of a key path's first name ("HKEY_CURRENT_USER" or its
// short form "HKCU", any letter case); -1 when it names none.
int RootOfName(std::string_view name) {
  static constexpr const char* kShortNames[kStoredRoots] = {"HKCR", "HKCU", "HKLM", "HKU"};
  std::string folded = FoldRegName(name);
  for (int r = 0; r < kStoredRoots; ++r)
    if (folded == kRootNames[r] || folded == kShortNames[r]) return r;
  return -1;
}

}  // namespace

LONG QorRegExportKey(LPCSTR file, LPCSTR keyPath) {
  if (!file || !*file) return ERROR_INVALID_PARAMETER;
  std::string text(kHeader);
  text += "\n\n";
  {
    std::lock_guard<std::mutex> guard(S().mutex);
    std::string_view path(keyPath ? keyPath : "");
    if (path.empty()) {
      for (int r = 0; r < kStoredRoots; ++r) {
        Load(r);
        AppendKey(text, S().roots[r].tree, kRootNames[r], true);
      }
    } else {
      size_t slash = path.find('\\');
      int r = RootOfName(path.substr(0, slash));
      if (r < 0) return ERROR_BAD_PATHNAME;
      KeyPath names;
      std::string rest(slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1));
      LONG error = SplitPath(rest.c_str(), &names);
      if (error != ERROR_SUCCESS) return error;
      Load(r);
      Key* key = &S().roots[r].tree;
      std::string shown = kRootNames[r];
      for (const std::string& name : names) {
        if (!(key = key->Child(name))) return ERROR_FILE_NOT_FOUND;
        shown += '\\' + key->name;
      }
      AppendKey(text, *key, shown, names.empty());
    }
  }
  std::string os = QorToOsPath(file);
  return QorReplaceFileContents(os.c_str(), text.data(), text.size()) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}
