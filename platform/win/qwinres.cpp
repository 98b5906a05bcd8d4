/*
 * Keeps one process-wide table of resources, keyed by module, kind and name, and serves the Win32
 * resource, string and image calls from it. Modules register static data, and FindResourceA
 * returns an HRSRC that is a position in the entry list plus one; LoadResource and SizeofResource
 * read that entry back. Bitmaps, icons and cursors become GDI objects sized from resource data,
 * from a file header or from the stock ids. Shared icons and cursors get one cached handle per
 * key. Every table access goes through the one mutex, and helpers that reach FindResourceA must be
 * called without holding it, since std::mutex does not re-enter.
 */
#include "qwinres.h"

#include "qwinbase.h"
#include "qwingdiint.h"
#include "qwinpath.h"
#include "qwinproc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace {

// ------------------------------------------------------------ the table

// The key of a kind or name: "#n" for MAKEINTRESOURCE(n) and "#n" strings,
// otherwise the string in ASCII capitals.
std::string ResourceKey(LPCSTR name) {
  // A numeric id and its "#n" spelling map to the same key: MAKEINTRESOURCE(42), "#42" and "#0042"
  // all give "#42".
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  std::string key(name);
  // Fewer than 12 characters means at most 10 digits, which strtoull holds without overflow; "#"
  // alone or a longer digit string falls through and is kept as a string.
  if (key.size() > 1 && key[0] == '#' && key.find_first_not_of("0123456789", 1) == std::string::npos &&
      key.size() < 12)
    return "#" + std::to_string(std::strtoull(key.c_str() + 1, NULL, 10));
  return QorToAsciiUpper(key);
}

// The load address of the program, which is what its module state uses as
// its instance handle.
HINSTANCE ProgramBase() {
  // Computed once: dlopen(NULL) gives the main program, its link map gives the address of its
  // dynamic section, and dladdr on that address reports the program's load base. If any step
  // fails, the base is NULL.
  static HINSTANCE base = [] {
    HINSTANCE result = NULL;
    link_map* map = NULL;
    if (void* self = dlopen(NULL, RTLD_LAZY)) {
      Dl_info info{};
      if (dlinfo(self, RTLD_DI_LINKMAP, &map) == 0 && map && dladdr(map->l_ld, &info))
        result = reinterpret_cast<HINSTANCE>(info.dli_fbase);
      dlclose(self);
    }
    return result;
  }();
  return base;
}

HINSTANCE Module(HINSTANCE module) {
  // NULL and GetModuleHandleA(NULL) both name the program, so both spellings must reach the same
  // table keys.
  if (!module || module == GetModuleHandleA(NULL)) return ProgramBase();
  return module;
}

struct ResourceEntry {
  HINSTANCE module;
  const void* data;   // NULL once the module's resources are dropped
  size_t size;
};

// index maps a key to a position in entries, and entries hold the data. Replacing a registration
// reuses its position, so an HRSRC found earlier sees the new data.
struct ResourceTable {
  std::mutex mutex;
  std::map<std::tuple<HINSTANCE, std::string, std::string>, size_t> index;
  std::vector<ResourceEntry> entries;   // HRSRC = position + 1; never shrinks
  // Shared icons and cursors (LoadIcon, LoadCursor, LR_SHARED) by
  // (module, "I"/"C", name key).
  std::map<std::tuple<HINSTANCE, char, std::string>, HANDLE> shared;
};

ResourceTable& Resources() {
  // Allocated and never deleted, so the table can still be used while other static destructors
  // run.
  static ResourceTable* table = new ResourceTable;   // outlives the modules' static destructors
  return *table;
}

// The caller holds the table mutex. HRSRC 0 is NULL, and positions past the end or whose data was
// dropped give nullptr.
const ResourceEntry* EntryOf(HRSRC resource) {
  uintptr_t position = reinterpret_cast<uintptr_t>(resource);
  ResourceTable& t = Resources();
  if (position == 0 || position > t.entries.size() || !t.entries[position - 1].data) return nullptr;
  return &t.entries[position - 1];
}

// ------------------------------------------------------------ images

HANDLE MakeIcon(int width, int height, bool cursor, bool shared) {
  // The check uses 32 bits per pixel because GetIconInfo later makes a 32-bit colour bitmap of the
  // icon's size.
  if (!QorBitmapSizeOk(width, height, 32)) {   // GetIconInfo makes bitmaps of this size
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  auto icon = std::make_unique<QorIconObject>();
  icon->width = width;
  icon->height = height;
  icon->cursor = cursor;
  // A shared icon is marked stock, so DestroyIcon reports TRUE without removing it.
  icon->stock = shared;
  return QorGdiAdd(std::move(icon));
}

HBITMAP MakeBitmap(const QOR_BITMAPRES& res) {
  // A depth of 0 or less defaults to 24.
  int bitsPerPixel = res.bitsPerPixel > 0 ? res.bitsPerPixel : 24;
  if (!QorBitmapSizeOk(res.width, res.height, bitsPerPixel)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  auto bitmap = std::make_unique<QorBitmapObject>();
  bitmap->width = res.width;
  bitmap->height = res.height;
  bitmap->bitsPerPixel = bitsPerPixel;
  if (res.pixels) {
    // A resource holds its rows bottom-up, as a DIB does; a loaded bitmap holds
    // them top-down, as a device bitmap does, so GetBitmapBits hands out the
    // top row first.
    const size_t rowBytes = static_cast<size_t>(QorBitmapRowBytes(res.width, bitsPerPixel));
    // For example, with height 3, destination row 0 comes from source row 2 and row 2 from row 0.
    bitmap->ownPixels.resize(rowBytes * static_cast<size_t>(res.height));
    for (int y = 0; y < res.height; ++y)
      std::memcpy(&bitmap->ownPixels[rowBytes * static_cast<size_t>(y)],
                  res.pixels + rowBytes * static_cast<size_t>(res.height - 1 - y), rowBytes);
    bitmap->pixels = bitmap->ownPixels.data();
  }
  return static_cast<HBITMAP>(QorGdiAdd(std::move(bitmap)));
}

// Goes through FindResourceA and LoadResource, which each take the table mutex, so this must not
// be called with it held.
const void* Lookup(HINSTANCE module, LPCSTR kind, LPCSTR name, size_t* size) {
  HRSRC resource = FindResourceA(module, name, kind);
  if (!resource) return nullptr;
  if (size) *size = SizeofResource(module, resource);
  return LoadResource(module, resource);
}

// The size of the module's icon or cursor resource (RT_ICON, then
// RT_GROUP_ICON; RT_CURSOR, then RT_GROUP_CURSOR).
bool IconResource(HINSTANCE module, LPCSTR name, bool cursor, int* width, int* height) {
  size_t size = 0;
  // The direct kind is tried first, then the group kind; only the leading QOR_ICONRES size fields
  // are read.
  const void* data = Lookup(module, cursor ? RT_CURSOR : RT_ICON, name, &size);
  if (!data) data = Lookup(module, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name, &size);
  if (!data || size < sizeof(QOR_ICONRES)) return false;
  const auto* res = static_cast<const QOR_ICONRES*>(data);
  if (res->width <= 0 || res->height <= 0) return false;
  *width = res->width;
  *height = res->height;
  return true;
}

bool IsStockIcon(LPCSTR name) {
  ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
  return IS_INTRESOURCE(name) && id >= 32512 && id <= 32518;
}

bool IsStockCursor(LPCSTR name) {
  ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
  // 32647 has no IDC_ name among the stock cursors, so it is not accepted.
  return IS_INTRESOURCE(name) && ((id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651 && id != 32647));
}

// A shared icon or cursor: one handle per (module, name), never destroyed.
HANDLE SharedIcon(HINSTANCE module, LPCSTR name, bool cursor) {
  if (!name) return NULL;
  int width = 32, height = 32;
  if (module) {
    // Resource lookup happens before the lock below is taken, because IconResource locks the same
    // mutex itself.
    if (!IconResource(module, name, cursor, &width, &height)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return NULL;
    }
  } else if (!(cursor ? IsStockCursor(name) : IsStockIcon(name))) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return NULL;
  }
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Stock names stay keyed under a NULL module, while module resources are keyed under the
  // normalised module. The reference lets a new handle be stored in place. If MakeIcon fails, the
  // entry stays NULL, and a later call tries again.
  HANDLE& handle = t.shared[{module ? Module(module) : NULL, cursor ? 'C' : 'I', ResourceKey(name)}];
  if (!handle) {
    handle = MakeIcon(width, height, cursor, true);
    // A system icon keeps which one it is, so that drawing it shows it.
    if (auto icon = QorGdiGetAs<QorIconObject>(handle); icon && !module && !cursor)
      icon->stockIcon = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  }
  return handle;
}

// The size in the header of a .bmp or .ico/.cur file; false for a file that
// is none, or whose header gives a size the GDI does not take.
bool ImageFileSize(LPCSTR path, UINT type, int* width, int* height) {
  std::string os = QorToOsPath(path);
  FILE* file = std::fopen(os.c_str(), "rb");
  if (!file) return false;
  // Only the first 32 bytes are read, which covers the fields used below. Unread bytes stay zero.
  unsigned char h[32] = {};
  size_t n = std::fread(h, 1, sizeof h, file);
  std::fclose(file);
  auto u16 = [&](int at) { return static_cast<int>(h[at] | (h[at + 1] << 8)); };
  auto s32 = [&](int at) {
    return static_cast<int32_t>(static_cast<uint32_t>(h[at]) | (static_cast<uint32_t>(h[at + 1]) << 8) |
                                (static_cast<uint32_t>(h[at + 2]) << 16) | (static_cast<uint32_t>(h[at + 3]) << 24));
  };
  if (type == IMAGE_BITMAP) {
    // The DIB header size at offset 14 picks the layout. 12 means 16-bit width, height and depth
    // at 18, 20 and 24; 40 or more means 32-bit width and height at 18 and 22 and depth at 28.
    if (n < 26 || h[0] != 'B' || h[1] != 'M') return false;
    int32_t headerSize = s32(14);
    int bitsPerPixel = 0;
    if (headerSize == 12) {
      *width = u16(18);
      *height = u16(20);
      bitsPerPixel = u16(24);
    } else if (headerSize >= 40 && n >= 30) {
      int32_t w = s32(18), hh = s32(22);
      // INT32_MIN is rejected because negating it overflows.
      if (hh == INT32_MIN) return false;
      *width = w;
      *height = hh < 0 ? -hh : hh;   // negative: top-down rows
      bitsPerPixel = u16(28);
    } else {
      return false;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
      return false;
    return QorBitmapSizeOk(*width, *height, bitsPerPixel);
  } else {
    // An icon directory has a reserved 0, a type of 1 for icons or 2 for cursors, and a nonzero
    // count. The first entry's width and height bytes follow at 6 and 7, where 0 stands for 256.
    int kind = type == IMAGE_CURSOR ? 2 : 1;
    if (n < 8 || u16(0) != 0 || u16(2) != kind || u16(4) == 0) return false;
    *width = h[6] ? h[6] : 256;
    *height = h[7] ? h[7] : 256;
  }
  return *width > 0 && *height > 0;
}

}  // namespace

// ------------------------------------------------------------ the table

BOOL QorRegisterResource(HINSTANCE module, LPCSTR kind, LPCSTR name, const void* data, size_t size) {
  // Zero size is accepted; only the pointers are checked.
  if (!kind || !name || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  module = Module(module);
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto key = std::make_tuple(module, ResourceKey(kind), ResourceKey(name));
  auto it = t.index.find(key);
  if (it != t.index.end()) {
    // The position is kept, so HRSRCs handed out for this key now read the new data.
    t.entries[it->second] = ResourceEntry{module, data, size};
  } else {
    // A new key, including one whose module was unregistered, gets a new position at the end.
    // Earlier HRSRCs for the dropped entry stay dead.
    t.index.emplace(std::move(key), t.entries.size());
    t.entries.push_back(ResourceEntry{module, data, size});
  }
  return TRUE;
}

const void* QorLookupResource(HINSTANCE module, LPCSTR kind, LPCSTR name, size_t* size) {
  if (!kind || !name) return nullptr;
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.index.find(std::make_tuple(Module(module), ResourceKey(kind), ResourceKey(name)));
  if (it == t.index.end() || !t.entries[it->second].data) return nullptr;
  if (size) *size = t.entries[it->second].size;
  return t.entries[it->second].data;
}

void QorUnregisterModuleResources(HINSTANCE module) {
  module = Module(module);
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto it = t.index.begin(); it != t.index.end();) {
    if (std::get<0>(it->first) == module) {
      // The entry stays in the list with NULL data, so positions keep their meaning and an old
      // HRSRC resolves to nothing.
      t.entries[it->second].data = nullptr;
      it = t.index.erase(it);
    } else {
      ++it;
    }
  }
  // Shared icons of the module stay valid handles; a reloaded module at the
  // same address must not find them.
  for (auto it = t.shared.begin(); it != t.shared.end();)
    it = std::get<0>(it->first) == module ? t.shared.erase(it) : std::next(it);
}

// The parameter order is name then kind, and FindResourceExA swaps its arguments to match.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR kind) {
  if (!kind || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.index.find(std::make_tuple(Module(module), ResourceKey(kind), ResourceKey(name)));
  if (it == t.index.end() || !t.entries[it->second].data) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return NULL;
  }
  // Adding one keeps position 0 distinct from NULL.
  return reinterpret_cast<HRSRC>(static_cast<uintptr_t>(it->second + 1));
}

HRSRC FindResourceExA(HMODULE module, LPCSTR kind, LPCSTR name, WORD) { return FindResourceA(module, name, kind); }

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  const ResourceEntry* entry = EntryOf(resource);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return NULL;
  }
  // The module argument is ignored; the HRSRC alone identifies the entry, and the registered
  // pointer is returned as is.
  return const_cast<void*>(entry->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> lock(t.mutex);
  const ResourceEntry* entry = EntryOf(resource);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  // Sizes above 32 bits are clamped to UINT32_MAX.
  return static_cast<DWORD>(std::min<size_t>(entry->size, UINT32_MAX));
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Strings are registered one per id under kind RT_STRING and name "#id".
  std::string name = "#" + std::to_string(id);
  size_t length = 0;
  const char* text = static_cast<const char*>(QorLookupResource(module, RT_STRING, name.c_str(), &length));
  if (!text) {
    if (size > 0) buffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  if (length > INT32_MAX) length = INT32_MAX;
  if (size == 0) {
    *reinterpret_cast<const char**>(buffer) = text;
    return static_cast<int>(length);
  }
  // The cut never splits a UTF-8 sequence. For example, size 4 and "héllo" allow 3 bytes, giving
  // "hé", where é takes two bytes.
  size_t copied = QorUtf8CutLength(text, length, static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, copied);
  buffer[copied] = 0;
  return static_cast<int>(copied);
}

// ------------------------------------------------------------ images

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) {
  if (!name) return NULL;
  size_t size = 0;
  const void* data = Lookup(module, RT_BITMAP, name, &size);
  // Only the fixed header is checked; the pixel pointer inside is used as registered.
  if (!data || size < sizeof(QOR_BITMAPRES)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return NULL;
  }
  return MakeBitmap(*static_cast<const QOR_BITMAPRES*>(data));
}

HICON LoadIconA(HINSTANCE module, LPCSTR name) { return static_cast<HICON>(SharedIcon(module, name, false)); }

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) { return static_cast<HCURSOR>(SharedIcon(module, name, true)); }

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  // Types above IMAGE_CURSOR, such as IMAGE_ENHMETAFILE, are rejected.
  if (!name || type > IMAGE_CURSOR) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  int width = 0, height = 0;
  if (flags & LR_LOADFROMFILE) {
    // A numeric name cannot be a path. The file supplies only the size, so the image is made
    // without pixels.
    if (IS_INTRESOURCE(name) || !ImageFileSize(name, type, &width, &height)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return NULL;
    }
  } else if (type == IMAGE_BITMAP) {
    HBITMAP bitmap = LoadBitmapA(module, name);
    if (!bitmap || (cx <= 0 && cy <= 0)) return bitmap;
    // LR_COPYDELETEORG deletes the freshly loaded bitmap, so only the resized copy survives.
    HANDLE copy = CopyImage(bitmap, IMAGE_BITMAP, cx, cy, LR_COPYDELETEORG);
    return copy;
  } else if (flags & LR_SHARED) {
    // The shared path ignores cx and cy and returns the cached handle.
    return SharedIcon(module, name, type == IMAGE_CURSOR);
  } else if (module) {
    if (!IconResource(module, name, type == IMAGE_CURSOR, &width, &height)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return NULL;
    }
  } else if (type == IMAGE_CURSOR ? IsStockCursor(name) : IsStockIcon(name)) {
    width = height = 32;
  } else {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return NULL;
  }
  if (type == IMAGE_BITMAP) {
    if (cx > 0) width = cx;
    if (cy > 0) height = cy;
    // File bitmaps carry no pixels; cx and cy replace the header size where positive.
    return MakeBitmap(QOR_BITMAPRES{width, height, 24, NULL});
  }
  // A cx or cy of 0 without LR_DEFAULTSIZE keeps the size from the resource, the file or the stock
  // default.
  if (cx > 0) width = cx;
  else if (flags & LR_DEFAULTSIZE) width = 32;
  if (cy > 0) height = cy;
  else if (flags & LR_DEFAULTSIZE) height = 32;
  return MakeIcon(width, height, type == IMAGE_CURSOR, false);
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
  HANDLE copy = NULL;
  if (type == IMAGE_BITMAP) {
    auto b = QorGdiGetAs<QorBitmapObject>(image);
    if (!b) return NULL;
    bool resized = (cx > 0 && cx != b->width) || (cy > 0 && cy != b->height);
    // An unresized copy skips the size check because the original already passed it.
    if (resized && !QorBitmapSizeOk(cx > 0 ? cx : b->width, cy > 0 ? cy : b->height, b->bitsPerPixel)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return NULL;
    }
    auto bitmap = std::make_unique<QorBitmapObject>();
    bitmap->width = cx > 0 ? cx : b->width;
    bitmap->height = cy > 0 ? cy : b->height;
    bitmap->bitsPerPixel = b->bitsPerPixel;
    // A same-size copy duplicates pixels the original owns and shares pixels it only points at.
    if (!resized) {
      if (!b->ownPixels.empty()) {
        bitmap->ownPixels = b->ownPixels;
        bitmap->pixels = bitmap->ownPixels.data();
      } else {
        bitmap->pixels = b->pixels;
      }
    }
    copy = QorGdiAdd(std::move(bitmap));
    if (flags & LR_COPYDELETEORG) DeleteObject(image);
  } else if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    auto i = QorGdiGetAs<QorIconObject>(image);
    if (!i) return NULL;
    // A copy is never marked stock, even when the original is shared, so DestroyIcon removes it.
    // The cursor flag comes from the object, not from type.
    copy = MakeIcon(cx > 0 ? cx : i->width, cy > 0 ? cy : i->height, i->cursor, false);
    if (flags & LR_COPYDELETEORG) DestroyIcon(static_cast<HICON>(image));
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  return copy;
}

BOOL DestroyIcon(HICON icon) {
  auto i = QorGdiGetAs<QorIconObject>(icon);
  if (!i) return FALSE;
  // Shared handles answer TRUE but stay in the GDI table.
  if (i->stock) return TRUE;
  return QorGdiRemove(icon) ? TRUE : FALSE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(static_cast<HICON>(static_cast<HANDLE>(cursor))); }

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  auto i = QorGdiGetAs<QorIconObject>(icon);
  if (!i || !info) return FALSE;
  int width = i->width, height = i->height;
  bool cursor = i->cursor;
  info->fIcon = !cursor;
  // A cursor's hotspot is 0, 0; an icon's is its centre, for example 16, 16 for a 32 x 32 icon.
  info->xHotspot = cursor ? 0 : width / 2;
  info->yHotspot = cursor ? 0 : height / 2;
  info->hbmMask = CreateBitmap(width, height, 1, 1, NULL);
  info->hbmColor = CreateBitmap(width, height, 1, 32, NULL);
  return info->hbmMask && info->hbmColor ? TRUE : FALSE;
}

HICON CreateIconIndirect(PICONINFO info) {
  if (!info) return NULL;
  int width = 0, height = 0;
  // The colour bitmap's size takes precedence; the mask's size is used only when the colour size
  // cannot be read.
  if (!QorImageSize(info->hbmColor, &width, &height) && !QorImageSize(info->hbmMask, &width, &height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  // A monochrome icon's mask holds the AND and the XOR halves.
  if (!info->hbmColor) height /= 2;
  // fIcon FALSE makes a cursor.
  return static_cast<HICON>(MakeIcon(width, height, !info->fIcon, false));
}

HICON CopyIcon(HICON icon) { return static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 0, 0, 0)); }

UINT ExtractIconExA(LPCSTR, int, HICON* large, HICON* small, UINT count) {
  // count entries of each non-NULL array are set to NULL, and 0 icons are reported.
  for (UINT i = 0; i < count; ++i) {
    if (large) large[i] = NULL;
    if (small) small[i] = NULL;
  }
  return 0;
}

BOOL QorImageSize(HANDLE image, int* width, int* height) {
  int w = 0, h = 0;
  std::shared_ptr<QorGdiObject> object = QorGdiGet(image, 0);
  if (!object) return FALSE;
  if (object->kind == QOR_GDI_BITMAP) {
    w = static_cast<QorBitmapObject*>(object.get())->width;
    h = static_cast<QorBitmapObject*>(object.get())->height;
  } else if (object->kind == QOR_GDI_ICON) {
    w = static_cast<QorIconObject*>(object.get())->width;
    h = static_cast<QorIconObject*>(object.get())->height;
  } else {
    return FALSE;
  }
  // Either output pointer may be NULL.
  if (width) *width = w;
  if (height) *height = h;
  return TRUE;
}
