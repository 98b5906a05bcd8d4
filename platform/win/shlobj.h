// The common controls / shell declarations live with the rest of the Win32
// subset; this name is kept for code that includes it.
#pragma once

#include "windows.h"
