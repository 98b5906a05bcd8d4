// The Win32 subset the system uses, on Linux.
#pragma once

#include "wintypes.h"
#include "qwinbase.h"
#include "qwinpath.h"
#if __has_include("qwinreg.h")
#include "qwinreg.h"
#endif
#if __has_include("qwinfile.h")
#include "qwinfile.h"
#endif
#if __has_include("qwinproc.h")
#include "qwinproc.h"
#endif
#if __has_include("qwintime.h")
#include "qwintime.h"
#endif
#if __has_include("qwinshell.h")
#include "qwinshell.h"
#endif
#if __has_include("qwinui.h")
#include "qwinui.h"
#endif
