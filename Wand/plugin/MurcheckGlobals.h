// The global objects of the Murcheck plug-in that no framework library
// holds: the Pagix rich-text control's text array. The last choices of the
// single-value takeover dialog are framework globals (ImportValSources.h in
// common/loads); the others are reached through their libraries' accessors
// (GetProgDB, GetMateHandler, GetStdProfile, CRegSettings::GetGlobal,
// g_pPosConverter, ...).
#pragma once

#include <afx.h>
#include <afxcoll.h>

extern CStringArray PagixTextArray;
