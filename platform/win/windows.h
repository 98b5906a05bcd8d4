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
#if __has_include("qwinwnd.h")
#include "qwinwnd.h"
#endif
#if __has_include("qwindlg.h")
#include "qwindlg.h"
#endif
#if __has_include("qwingdi.h")
#include "qwingdi.h"
#endif
#if __has_include("qwinres.h")
#include "qwinres.h"
#endif
#if __has_include("qwinmenu.h")
#include "qwinmenu.h"
#endif
#if __has_include("qwinimagelist.h")
#include "qwinimagelist.h"
#endif
#if __has_include("qwinctl.h")
#include "qwinctl.h"
#endif
#if __has_include("qwinshlobj.h")
#include "qwinshlobj.h"
#endif
#if __has_include("commdlg.h")
#include "commdlg.h"
#endif
