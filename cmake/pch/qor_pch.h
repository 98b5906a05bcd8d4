// Precompiled header of the project's libraries and programs: the standard
// library and the platform's Win32/MFC headers, which nearly every
// translation unit includes and which make up most of its parsing time.
// Only headers that change rarely belong here.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// A target whose flags do not match its holder's parses this file instead;
// it may not see the MFC headers' folder.
#if __has_include(<windows.h>)
#include <windows.h>
#endif
#if __has_include(<afx.h>)
#include <afx.h>
#include <afxwin.h>
#endif
