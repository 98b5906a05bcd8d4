// The process's one clipboard and the global memory blocks that carry its
// data. Nothing leaves the process: copy and paste work between the windows
// of this process (grids, edits, the rich-text control).
#include "qwinwnd.h"
#include "qwinbase.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A global memory block; the handle is the block's address, checked against
// the live set so that a stale or foreign handle fails cleanly.
struct Block {
  std::vector<char> bytes;
};

std::set<Block*>& LiveBlocks() {
  static std::set<Block*> blocks;
  return blocks;
}

Block* FindBlock(HGLOBAL mem) {
  Block* b = static_cast<Block*>(mem);
  return LiveBlocks().count(b) ? b : nullptr;
}

struct Clipboard {
  bool open = false;
  HWND openedBy = NULL;
  HWND owner = NULL;
  std::map<UINT, HGLOBAL> data;   // owned blocks
  std::vector<std::string> formatNames;   // RegisterClipboardFormat, 0xC000 + index
};

Clipboard& Clip() {
  static Clipboard clip;
  return clip;
}

void FreeData() {
  for (auto& entry : Clip().data) GlobalFree(entry.second);
  Clip().data.clear();
}

void ResetClipboard() {
  FreeData();
  Clip() = Clipboard();
}
QorTestResetRegistrar s_clipTestReset(&ResetClipboard);

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  if (bytes > (size_t(1) << 31)) return NULL;
  auto* b = new Block;
  b->bytes.assign(bytes, 0);   // zeroed whatever the flags say
  LiveBlocks().insert(b);
  return b;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  Block* b = FindBlock(mem);
  if (!b) return mem;
  LiveBlocks().erase(b);
  delete b;
  return NULL;
}

LPVOID GlobalLock(HGLOBAL mem) {
  Block* b = FindBlock(mem);
  if (!b) return NULL;
  return b->bytes.empty() ? static_cast<LPVOID>(b) : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem) { return FALSE; }   // FALSE: no lock count left, as on Windows

size_t GlobalSize(HGLOBAL mem) {
  Block* b = FindBlock(mem);
  return b ? b->bytes.size() : 0;
}

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = Clip();
  if (c.open) return FALSE;
  c.open = true;
  c.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = Clip();
  if (!c.open) return FALSE;
  c.open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = Clip();
  if (!c.open) return FALSE;
  FreeData();
  c.owner = c.openedBy;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE mem) {
  Clipboard& c = Clip();
  if (!c.open || format == 0 || !FindBlock(mem)) return NULL;
  auto it = c.data.find(format);
  if (it != c.data.end() && it->second != mem) GlobalFree(it->second);
  c.data[format] = mem;
  return mem;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = Clip();
  if (!c.open) return NULL;
  auto it = c.data.find(format);
  return it == c.data.end() ? NULL : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) { return Clip().data.count(format) ? TRUE : FALSE; }

UINT RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) return 0;
  std::vector<std::string>& names = Clip().formatNames;
  std::string folded = QorToAsciiLower(name);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == folded) return static_cast<UINT>(0xC000 + i);
  if (names.size() >= 0x3FFF) return 0;
  names.push_back(folded);
  return static_cast<UINT>(0xC000 + names.size() - 1);
}

HWND GetClipboardOwner() { return Clip().owner; }
