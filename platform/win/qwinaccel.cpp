// Accelerator tables: rows checked once when a table is made, kept by
// handle (ids of the process-wide object counter, never reused), and the
// key-message matching of TranslateAccelerator.
#include "qwinbase.h"
#include "qwinhandle.h"
#include "qwinres.h"
#include "qwinwnd.h"
#include "qwinwnd_internal.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qwinaccel {

struct AccelTable {
  std::vector<ACCEL> rows;
  bool fromResource = false;
};

struct AccelRegistry {
  std::mutex mutex;
  std::map<HACCEL, AccelTable> tables;
  // Tables loaded from resources, by the resource and its data.
  std::map<std::pair<HRSRC, const void*>, HACCEL> loaded;
};

AccelRegistry& Registry() {
  static AccelRegistry* registry = new AccelRegistry();
  return *registry;
}

constexpr BYTE kKnownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

bool RowOk(const ACCEL& row) {
  if (row.fVirt & ~kKnownFlags) return false;
  if (row.key == 0 || row.cmd == 0) return false;
  if (row.fVirt & FVIRTKEY) return row.key <= 255;
  return !(row.fVirt & (FSHIFT | FCONTROL));
}

bool RowsOk(const ACCEL* rows, size_t count) {
  if (!rows || count == 0) return false;
  for (size_t i = 0; i < count; ++i)
    if (!RowOk(rows[i])) return false;
  return true;
}

HACCEL AddTable(const ACCEL* rows, size_t count, bool fromResource) {
  HACCEL handle;
  do {
    handle = reinterpret_cast<HACCEL>(static_cast<intptr_t>(QorNextObjectId()));
  } while (Registry().tables.count(handle));
  AccelTable table;
  table.rows.assign(rows, rows + count);
  table.fromResource = fromResource;
  Registry().tables.emplace(handle, std::move(table));
  return handle;
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const ACCEL& row, const MSG& msg) {
  bool alt = Down(VK_MENU);
  if (row.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.wParam != row.key) return false;
    return ((row.fVirt & FSHIFT) != 0) == Down(VK_SHIFT) && ((row.fVirt & FCONTROL) != 0) == Down(VK_CONTROL) &&
           ((row.fVirt & FALT) != 0) == alt;
  }
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return msg.wParam == row.key && ((row.fVirt & FALT) != 0) == alt;
}

}  // namespace qwinaccel

HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name) {
  using namespace qwinaccel;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  HRSRC resource = FindResourceA(module, name, RT_ACCELERATOR);
  if (!resource) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return NULL;
  }
  const void* data = LoadResource(module, resource);
  size_t size = SizeofResource(module, resource);
  const ACCEL* rows = static_cast<const ACCEL*>(data);
  if (!data || size % sizeof(ACCEL) != 0 || !RowsOk(rows, size / sizeof(ACCEL))) {
    SetLastError(ERROR_INVALID_DATA);
    return NULL;
  }
  AccelRegistry& r = Registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto key = std::make_pair(resource, data);
  auto it = r.loaded.find(key);
  if (it != r.loaded.end()) return it->second;
  HACCEL handle = AddTable(rows, size / sizeof(ACCEL), true);
  r.loaded.emplace(key, handle);
  return handle;
}

HACCEL CreateAcceleratorTableA(LPACCEL rows, int count) {
  using namespace qwinaccel;
  if (count <= 0 || !RowsOk(rows, static_cast<size_t>(count))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  std::lock_guard<std::mutex> lock(Registry().mutex);
  return AddTable(rows, static_cast<size_t>(count), false);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  using namespace qwinaccel;
  AccelRegistry& r = Registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.tables.find(table);
  if (it == r.tables.end() || it->second.fromResource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  r.tables.erase(it);
  return TRUE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL rows, int count) {
  using namespace qwinaccel;
  AccelRegistry& r = Registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.tables.find(table);
  if (it == r.tables.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const std::vector<ACCEL>& all = it->second.rows;
  if (!rows) return static_cast<int>(all.size());
  int n = 0;
  for (; n < count && static_cast<size_t>(n) < all.size(); ++n) rows[n] = all[static_cast<size_t>(n)];
  return n;
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
  using namespace qwinaccel;
  if (!msg || !IsWindow(window)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
      msg->message != WM_SYSCHAR)
    return FALSE;
  WORD command = 0;
  {
    AccelRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.tables.find(table);
    if (it == r.tables.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    for (const ACCEL& row : it->second.rows) {
      if (Matches(row, *msg)) {
        command = row.cmd;
        break;
      }
    }
  }
  if (!command) return FALSE;
  qorwnd::DropKeyCharacter(*msg);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return TRUE;
}
