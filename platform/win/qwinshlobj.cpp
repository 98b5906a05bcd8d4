// The folder browser, item lists, the desktop folder, the shell allocator
// and the UTF-8 / wide-character conversions (see qwinshlobj.h).
#include "qwinshlobj.h"

#include "qwinctl_impl.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>

using namespace qorctl;

namespace {

const DWORD kErrorNoUnicodeTranslation = 1113;   // ERROR_NO_UNICODE_TRANSLATION
const HRESULT kFileNotFound = static_cast<HRESULT>(0x80070002u);   // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)
const char* const kBrowserClass = "QorFolderBrowser";

// --------------------------------------------------------------- item lists

// The item lists handed out and not yet freed: a list that is not among them
// (freed, or not ours) reads as no path instead of as freed memory.
std::set<const void*>& LiveLists() {
  static std::set<const void*> lists;
  return lists;
}

// The path of a live item list; false for anything else.
bool PathOfList(PCIDLIST_ABSOLUTE pidl, std::string* path) {
  if (!pidl || !LiveLists().count(pidl)) return false;
  USHORT cb = 0;
  memcpy(&cb, pidl, sizeof cb);
  if (cb <= sizeof(USHORT)) return false;
  *path = reinterpret_cast<const char*>(pidl) + sizeof(USHORT);
  return true;
}

void FreeBlock(LPVOID block) {
  if (!block) return;
  LiveLists().erase(block);
  free(block);
}

// Windows form without a trailing backslash (but "\" and "C:\" stay).
std::string Normalize(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  while (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

// The full path with ".", ".." and doubled separators folded as
// GetFullPathName does (no drive, no trailing separator); "" for none.
std::string Canonical(const std::string& path) {
  if (path.empty()) return std::string();
  char buffer[4 * MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, NULL);
  if (n == 0 || n >= sizeof buffer) return std::string();
  return Normalize(buffer);
}

// Whether `path` is `root` or lies below it (ASCII case ignored). Both are
// compared in canonical form, so "root\..\outside" is outside.
bool Within(const std::string& path, const std::string& root) {
  if (root.empty()) return true;
  std::string p = Canonical(path), r = Canonical(root);
  if (p.empty() || r.empty()) return false;
  if (QorCompareNoCase(p, r) == 0) return true;
  if (!r.empty() && r.back() != '\\') r += '\\';
  return StartsWithNoCase(p, r);
}

// ------------------------------------------------------------ UTF-8 / wide

bool KnownCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_UTF8; }

std::string ToUtf8(LPCWSTR wide) {
  std::string out;
  for (; wide && *wide; ++wide) QorUtf8Append(out, static_cast<uint32_t>(*wide));
  return out;
}

// ---------------------------------------------------- shell objects

class ShellMalloc : public IMalloc {
 public:
  LPVOID Alloc(SIZE_T size) override { return CoTaskMemAlloc(size); }
  LPVOID Realloc(LPVOID block, SIZE_T size) override {
    LiveLists().erase(block);
    return realloc(block, size ? size : 1);
  }
  void Free(LPVOID block) override { FreeBlock(block); }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

class DesktopFolder : public IShellFolder {
 public:
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ParseDisplayName(HWND, IBindCtx*, LPWSTR displayName, ULONG* eaten, PIDLIST_RELATIVE* pidl,
                           ULONG*) override {
    if (!pidl) return E_INVALIDARG;
    *pidl = NULL;
    if (!displayName) return E_INVALIDARG;
    std::string path = Normalize(ToUtf8(displayName));
    if (path.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return kFileNotFound;
    *pidl = QorPathToIDList(path.c_str());
    if (!*pidl) return E_INVALIDARG;
    if (eaten) *eaten = static_cast<ULONG>(wcslen(displayName));
    return S_OK;
  }
};

// ------------------------------------------------------------------ browser

std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}

const QorTestResetRegistrar s_shlobjTestReset([] { Messages().clear(); });

struct BrowserState {
  BFFCALLBACK callback = nullptr;
  LPARAM data = 0;
  UINT flags = 0;
  std::string root;
  std::string selection;
  bool okEnabled = true;
};

// Whether a person could pick `path` in this browser: an existing folder
// (or file, with BIF_BROWSEINCLUDEFILES) at or below the root.
bool Selectable(const BrowserState* st, const std::string& path) {
  if (path.empty() || !Within(path, st->root)) return false;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) || (st->flags & BIF_BROWSEINCLUDEFILES);
}

// Moves the selection; a change is announced with BFFM_SELCHANGED.
bool Select(HWND hwnd, BrowserState* st, const std::string& asGiven) {
  std::string path = Canonical(asGiven);
  if (!Selectable(st, path)) return false;
  if (QorCompareNoCase(path, st->selection) == 0) return true;
  st->selection = path;
  if (st->callback) {
    LPITEMIDLIST pidl = QorPathToIDList(path.c_str());
    st->callback(hwnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl), st->data);
    ILFree(pidl);
  }
  return true;
}

LRESULT BrowserHandle(HWND hwnd, BrowserState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case BFFM_SETSELECTIONA: {
      std::string path;
      if (wParam) {
        const char* text = reinterpret_cast<const char*>(lParam);
        path = text ? text : "";
      } else {
        PathOfList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), &path);
      }
      path = Normalize(path);
      Messages().push_back("SetSelection " + path);
      return Select(hwnd, st, path) ? TRUE : FALSE;
    }
    case BFFM_SETSTATUSTEXTA: {
      const char* text = reinterpret_cast<const char*>(lParam);
      Messages().push_back(std::string("SetStatusText ") + (text ? text : ""));
      return 0;
    }
    case BFFM_ENABLEOK:
      st->okEnabled = lParam != 0;
      Messages().push_back(st->okEnabled ? "EnableOK 1" : "EnableOK 0");
      return 0;
    case BFFM_SETOKTEXT:
      Messages().push_back("SetOKText " + ToUtf8(reinterpret_cast<LPCWSTR>(lParam)));
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_atom = RegisterControlClass(kBrowserClass, Proc<BrowserState, BrowserHandle>, 0);

std::string LastName(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

// Runs one browser window for `info` with the script (or none: cancel) and
// returns the chosen path, "" for cancel.
std::string RunBrowser(const BROWSEINFOA* info, const std::string& root, bool haveScript,
                       CQorUIDriver::FolderScript& script) {
  HWND hwnd = CreateWindowExA(0, kBrowserClass, "Browse For Folder", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                              320, 360, info->hwndOwner, NULL, NULL, NULL);
  BrowserState* st = hwnd ? State<BrowserState>(hwnd) : nullptr;
  if (!st) return std::string();
  st->callback = info->lpfn;
  st->data = info->lParam;
  st->flags = info->ulFlags;
  st->root = root;
  if (st->callback) st->callback(hwnd, BFFM_INITIALIZED, 0, st->data);
  if (Alive(hwnd, st) && haveScript && script.actions) script.actions(hwnd);
  std::string chosen;
  if (Alive(hwnd, st) && haveScript && !script.cancel) {
    // "" accepts what is selected (the root when nothing is).
    std::string path = Normalize(script.path.empty() ? (st->selection.empty() ? root : st->selection) : script.path);
    if (Select(hwnd, st, path) && Alive(hwnd, st) && st->okEnabled) chosen = Canonical(path);
  }
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  return chosen;
}

}  // namespace

// ------------------------------------------------------------------ exports

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize) {
  if (!KnownCodePage(codePage) || !text || length == 0 || length < -1 || wideSize < 0 || (!wide && wideSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = length == -1 ? strlen(text) + 1 : static_cast<size_t>(length);
  std::wstring out;
  for (size_t i = 0; i < n;) {
    uint32_t c;
    size_t length = QorUtf8Decode(text + i, n - i, &c);  // an invalid byte is U+FFFD
    if (length == 0 && (flags & MB_ERR_INVALID_CHARS)) {
      SetLastError(kErrorNoUnicodeTranslation);
      return 0;
    }
    i += length ? length : 1;
    out += static_cast<wchar_t>(c);
  }
  if (wideSize == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(wideSize)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  wmemcpy(wide, out.data(), out.size());
  return static_cast<int>(out.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int length, LPSTR text, int textSize, LPCSTR,
                        BOOL* usedDefault) {
  if (!KnownCodePage(codePage) || !wide || length == 0 || length < -1 || textSize < 0 || (!text && textSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = length == -1 ? wcslen(wide) + 1 : static_cast<size_t>(length);
  std::string out;
  for (size_t i = 0; i < n; ++i) QorUtf8Append(out, static_cast<uint32_t>(wide[i]));
  if (usedDefault) *usedDefault = FALSE;
  if (textSize == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(textSize)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(text, out.data(), out.size());
  return static_cast<int>(out.size());
}

LPVOID CoTaskMemAlloc(SIZE_T size) { return malloc(size ? size : 1); }
void CoTaskMemFree(LPVOID block) { FreeBlock(block); }
void ILFree(LPITEMIDLIST pidl) { FreeBlock(pidl); }

LPITEMIDLIST QorPathToIDList(LPCSTR path) {
  if (!path || !*path) return NULL;
  std::string normalized = Normalize(path);
  if (normalized.size() >= MAX_PATH) return NULL;
  // One SHITEMID holding the zero-terminated path, then the zero cb.
  USHORT cb = static_cast<USHORT>(sizeof(USHORT) + normalized.size() + 1);
  unsigned char* block = static_cast<unsigned char*>(calloc(1, cb + sizeof(USHORT)));
  if (!block) return NULL;
  memcpy(block, &cb, sizeof cb);
  memcpy(block + sizeof(USHORT), normalized.c_str(), normalized.size() + 1);
  LiveLists().insert(block);
  return reinterpret_cast<LPITEMIDLIST>(block);
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR path) {
  std::string text;
  bool ok = PathOfList(pidl, &text) && text.size() < MAX_PATH;
  if (path) {
    if (ok) memcpy(path, text.c_str(), text.size() + 1);
    else path[0] = '\0';
  }
  return ok && path ? TRUE : FALSE;
}

HRESULT SHGetMalloc(LPMALLOC* malloc) {
  static ShellMalloc s_malloc;
  if (!malloc) return E_INVALIDARG;
  *malloc = &s_malloc;
  return S_OK;
}

HRESULT SHGetDesktopFolder(IShellFolder** folder) {
  static DesktopFolder s_desktop;
  if (!folder) return E_INVALIDARG;
  *folder = &s_desktop;
  return S_OK;
}

const std::vector<std::string>& QorFolderBrowserMessages() { return Messages(); }

void CQorUIDriver::ScriptFolderChoice(const char* path, std::function<void(HWND browser)> actions) {
  m_folderScripts.push_back(FolderScript{path == NULL, path ? path : "", std::move(actions)});
}

BOOL CQorUIDriver::TakeFolderScript(FolderScript* script) {
  if (m_folderScripts.empty()) return FALSE;
  *script = std::move(m_folderScripts.front());
  m_folderScripts.pop_front();
  return TRUE;
}

size_t CQorUIDriver::RecordFolderBrowser(const QorShownFolderBrowser& shown) {
  m_folderBrowsers.push_back(shown);
  return m_folderBrowsers.size() - 1;
}

void CQorUIDriver::SetFolderBrowserResult(size_t record, const std::string& result) {
  // A ClearRecords while the browser was open drops its record.
  if (record < m_folderBrowsers.size()) m_folderBrowsers[record].result = result;
}

PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA info) {
  if (!info) return NULL;
  CQorUIDriver& driver = CQorUIDriver::Instance();
  CQorUIDriver::FolderScript script{true, std::string(), {}};
  bool haveScript = driver.TakeFolderScript(&script);
  std::string root;
  if (info->pidlRoot) PathOfList(info->pidlRoot, &root);
  size_t record = driver.RecordFolderBrowser(
      QorShownFolderBrowser{info->hwndOwner, info->lpszTitle ? info->lpszTitle : "", info->ulFlags, root, std::string()});

  // Modal: the owner is disabled while the browser is open.
  HWND owner = info->hwndOwner;
  bool disabledOwner = owner && IsWindow(owner) && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  std::string chosen = RunBrowser(info, root, haveScript, script);
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);

  driver.SetFolderBrowserResult(record, chosen);
  if (chosen.empty()) return NULL;
  if (info->pszDisplayName) QorCopyTextOut(LastName(chosen), info->pszDisplayName, MAX_PATH);
  info->iImage = 0;
  return QorPathToIDList(chosen.c_str());
}
