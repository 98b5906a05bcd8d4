#include "qorhandles.h"

#include <afxwin.h>
#include <qwinhandle.h>
#include <qwinwnd.h>

#include <qwinbase.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

const char* const kTypeTexts[] = {"", "MSG*", "CWnd*", "CString*", "vecExportToStruct*", "TYPE_SHOWRTFTIP"};
constexpr int kTypeCount = sizeof(kTypeTexts) / sizeof(kTypeTexts[0]);

// A token's target: an object, or for a window token the window's handle,
// whose CWnd is looked up each time it is resolved.
struct Token {
  QorTokenType type;
  void* object;
  HWND window = NULL;
};

struct Tables {
  std::mutex mutex;
  std::unordered_map<int32_t, Token> tokens;
  std::map<std::string, void*> hostEntries;  // by name in capitals
};

Tables& TheTables() {
  static Tables* tables = new Tables;  // outlives other modules' static destructors
  return *tables;
}

// Hands out the next id that is not live; the caller holds the mutex.
int32_t NextIdLocked(Tables& t) {
  for (;;) {
    int32_t id = QorNextObjectId();
    if (!t.tokens.count(id)) return id;
  }
}

bool ValidType(QorTokenType type) { return type > QOR_TOKEN_NONE && type < kTypeCount; }

std::string EntryKey(const char* name) { return QorToAsciiUpper(name); }

// Tests start with empty tables; the counter keeps counting, so no token is
// ever handed out twice.
const QorTestResetRegistrar s_handlesTestReset([] {
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.tokens.clear();
  t.hostEntries.clear();
});

}  // namespace

QorTokenType QorTokenTypeFromText(const char* typeText) {
  if (!typeText) return QOR_TOKEN_NONE;
  for (int i = 1; i < kTypeCount; ++i)
    if (std::strcmp(typeText, kTypeTexts[i]) == 0) return static_cast<QorTokenType>(i);
  return QOR_TOKEN_NONE;
}

const char* QorTokenTypeText(QorTokenType type) { return ValidType(type) ? kTypeTexts[type] : ""; }

int32_t QorTokenRegister(QorTokenType type, void* object) {
  if (!object || !ValidType(type)) return 0;
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  int32_t id = NextIdLocked(t);
  t.tokens.emplace(id, Token{type, object});
  return id;
}

void* QorTokenResolve(QorTokenType type, int32_t token) {
  if (token == 0) return NULL;
  Token found{QOR_TOKEN_NONE, NULL};
  {
    Tables& t = TheTables();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.tokens.find(token);
    if (it == t.tokens.end() || it->second.type != type) return NULL;
    found = it->second;
  }
  if (!found.window) return found.object;
  // The window's wrapper as of now: its permanent CWnd, else a temporary one
  // (valid until the temporary wrappers are freed, as every FromHandle).
  return ::IsWindow(found.window) ? CWnd::FromHandle(found.window) : NULL;
}

BOOL QorTokenRelease(int32_t token) {
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.tokens.erase(token) ? TRUE : FALSE;
}

int32_t QorTokenNewId() {
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  return NextIdLocked(t);
}

BOOL QorTokenRegisterFixed(QorTokenType type, int32_t token, void* object) {
  if (token <= 0 || !object || !ValidType(type)) return FALSE;
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.tokens.emplace(token, Token{type, object}).second ? TRUE : FALSE;
}

void QorRegisterHostEntry(const char* name, void* fn) {
  if (!name) return;
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (fn)
    t.hostEntries[EntryKey(name)] = fn;
  else
    t.hostEntries.erase(EntryKey(name));
}

void* QorResolveHostEntry(const char* name) {
  if (!name) return NULL;
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.hostEntries.find(EntryKey(name));
  return it == t.hostEntries.end() ? NULL : it->second;
}

void QorTokenSetNextForTests(int32_t next) {
  QorSetNextObjectIdForTests(next);
}

namespace {

// Window tokens die with their windows. The listener runs when the window
// has left the table, so its id is taken from the handle itself.
void ReleaseWindowToken(HWND hwnd) {
  int32_t id = static_cast<int32_t>(reinterpret_cast<uintptr_t>(hwnd));
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.tokens.find(id);
  if (it != t.tokens.end() && it->second.type == QOR_TOKEN_CWND) t.tokens.erase(it);
}

}  // namespace

int32_t QorWindowToken(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  static const int s_listener = QorAddWindowDestroyListener(ReleaseWindowToken);
  (void)s_listener;
  int32_t id = QorWindowId(hwnd);
  Tables& t = TheTables();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.tokens[id] = Token{QOR_TOKEN_CWND, NULL, hwnd};
  return id;
}
