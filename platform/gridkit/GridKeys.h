// The keyboard state the grid and its in-place editors read.
#pragma once

#include <qwinwnd.h>

namespace gridkit {

// Whether the key is held down now.
inline bool KeyDown(int vk) { return ::GetKeyState(vk) < 0; }

}  // namespace gridkit
