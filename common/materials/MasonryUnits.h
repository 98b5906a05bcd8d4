// The masonry-unit groups of the library Lapisdat, as both wall plug-ins
// show and store them.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// A masonry-unit group's name, mortar names (at most 10) and strength-class
// names (at most 30), each never read past Lapisdat's buffer. A group the
// library does not hold gives an empty name and no names.
void GetMateGrpLists(int group, CString& groupName, CStringArray& mortarNames, CStringArray& classNames);
// The name at the index, empty for an index outside the list.
CString MateNameAt(const CStringArray& names, int index);
// Whether the library holds an fk for the group's class with the mortar
// (its tables leave combinations open: those have no values at all).
bool MateEntryHasFk(int group, int classIndex, int mortarIndex);
