// The MFC subset the system uses, on Linux.
#pragma once

#include <windows.h>

#include "afxstr.h"
#include "afxcoll.h"
#if __has_include("afxobj.h")
#include "afxobj.h"
#endif
#if __has_include("afxtime.h")
#include "afxtime.h"
#endif
#if __has_include("afxfile.h")
#include "afxfile.h"
#endif
#if __has_include("afxapp.h")
#include "afxapp.h"
#endif
