// The global objects of the Murcheck plug-in that no framework library
// holds: the last choices of the single-value takeover dialog and the Pagix
// rich-text control's text array. The others are reached through their
// libraries' accessors (GetProgDB, GetMateHandler, GetStdProfile,
// CRegSettings::GetGlobal, g_pPosConverter, ...).
#pragma once

#include <afx.h>
#include <afxcoll.h>

extern CString LastImportPosition;
extern CString LastImportValuePath;
extern CStringArray PagixTextArray;
