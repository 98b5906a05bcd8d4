// Path helpers the file layer's sources share (hidden in libqorwin).
#pragma once

#include "wintypes.h"

#include <cstdint>
#include <string>

namespace qwinfile_internal {

// A FILETIME's ticks (100 ns) since 1601-01-01 and the constants the file
// times are counted by.
namespace ticks {
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
constexpr int64_t kUnixEpochTicks = 116444736000000000LL;  // 1970-01-01 in 1601 ticks
constexpr int64_t kDays1601To1970 = 134774;
inline int64_t Ticks(const FILETIME& ft) {
  return (int64_t)(((uint64_t)ft.dwHighDateTime << 32) | ft.dwLowDateTime);
}
inline FILETIME FromTicks(int64_t ticks) {
  FILETIME ft;
  ft.dwLowDateTime = (DWORD)((uint64_t)ticks & 0xFFFFFFFFu);
  ft.dwHighDateTime = (DWORD)((uint64_t)ticks >> 32);
  return ft;
}
}  // namespace ticks

// The folder part of a path ("." for a bare name, "/" for the root's).
std::string FolderOf(const std::string& path);
// The last part of a path.
std::string NameOf(const std::string& path);
// The file a replacement of `osPath` writes, under which its failure is
// noted: a link is the file it leads to (a pinned name the file it led to).
std::string ReplacementTarget(const char* osPath);

}  // namespace qwinfile_internal
