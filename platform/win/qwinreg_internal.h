// The registry's tree of keys and values, and its .reg text form: what the
// store (qwinreg.cpp) and the text codec (qwinregtext.cpp) share.
#pragma once

#include "qwinbase.h"
#include "qwinreg.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorreg {

inline constexpr int kStoredRoots = 4;
inline constexpr const char* kRootNames[kStoredRoots] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
inline constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
inline constexpr size_t kMaxDepth = 512;

// The lookup key of a name: ASCII upper case, so that the sorted order is
// the one Windows enumerates in ("_x" after "C"). Named apart from the
// window system's lower-case Fold, which a unity batch may make visible here.
inline std::string FoldRegName(std::string_view name) { return QorToAsciiUpper(std::string(name)); }

// Whether a key or value name can be stored: a NUL would cut it short for
// every caller, a line break would split its line in the file.
inline bool IsStorableName(std::string_view name) {
  return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  std::string name;
  std::map<std::string, std::unique_ptr<Key>> subkeys;  // by FoldRegName(name)
  std::map<std::string, Value> values;                  // by FoldRegName(name)
  FILETIME written{};

  Key* Child(std::string_view name) const {
    auto it = subkeys.find(FoldRegName(name));
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  Key* AddChild(std::string_view name, FILETIME now) {
    std::unique_ptr<Key>& slot = subkeys[FoldRegName(name)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = name;
      slot->written = now;
      written = now;
    }
    return slot.get();
  }
};

typedef std::vector<std::string> KeyPath;

inline Key* Find(Key& from, const KeyPath& path, size_t count) {
  Key* key = &from;
  for (size_t i = 0; i < count && key; ++i) key = key->Child(path[i]);
  return key;
}
inline Key* Find(Key& from, const KeyPath& path) { return Find(from, path, path.size()); }

// The .reg text of a key with its values and subkeys, under the path shown
// in its section line; a root without values gets no section line of its own.
void AppendKey(std::string& out, const Key& key, const std::string& path, bool isRoot);
// The text of a root's file.
std::string Serialize(const Key& tree, const char* rootName);
// Reads the text of a root's file into `tree`, with `time` as every key's
// last-write time. False when the text is not the complete .reg text of
// that root, or holds a name that cannot be stored (see IsStorableName).
bool ParseRegText(std::string_view text, const char* rootName, Key* tree, FILETIME time);

}  // namespace qorreg
