#include "qwinhandle.h"

#include "qwinbase.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {

struct Entry {
  int kind;
  std::shared_ptr<void> object;
  std::function<DWORD(void*)> close;
};

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, Entry> entries;
  uintptr_t next = 0x1000;  // ids are multiples of 4, like Windows handles
};

HandleTable& TheTable() {
  static HandleTable* table = new HandleTable;  // outlives static destructors of other modules
  return *table;
}

}  // namespace

HANDLE QorHandleCreate(int kind, std::shared_ptr<void> object, std::function<DWORD(void*)> close) {
  HandleTable& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  uintptr_t id = t.next;
  t.next += 4;
  t.entries.emplace(id, Entry{kind, std::move(object), std::move(close)});
  return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<void> QorHandleObject(HANDLE handle, int kind) {
  HandleTable& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.entries.end() || it->second.kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.object;
}

int QorHandleKindOf(HANDLE handle) {
  HandleTable& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.entries.end() ? 0 : it->second.kind;
}

BOOL CloseHandle(HANDLE handle) {
  Entry entry;
  {
    HandleTable& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.entries.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    entry = std::move(it->second);
    t.entries.erase(it);
  }
  // Outside the lock: closing may wait or touch the table. Out of the table,
  // no new reference can appear, so a count of 1 is final.
  DWORD error = ERROR_SUCCESS;
  if (entry.close && entry.object.use_count() == 1) error = entry.close(entry.object.get());
  entry.object.reset();
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

namespace {
std::atomic<int32_t> s_nextObjectId{1};
}

int32_t QorNextObjectId() {
  int32_t id = s_nextObjectId.load();
  while (!s_nextObjectId.compare_exchange_weak(id, id == INT32_MAX ? 1 : id + 1)) {
  }
  return id;
}

void QorSetNextObjectIdForTests(int32_t next) { s_nextObjectId.store(next > 0 ? next : 1); }
