// The masonry-unit groups of the library Lapisdat, as both wall plug-ins
// show and store them.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

// A masonry-unit group's name, mortar names (at most 10) and strength-class
// names (at most 30), each never read past Lapisdat's buffer. A group the
// library does not hold gives an empty name and no names.
void GetMateGrpLists(int group, CString& groupName, CStringArray& mortarNames, CStringArray& classNames);
// The name at the index, empty for an index outside the list.
CString MateNameAt(const CStringArray& names, int index);
// Whether the library holds an fk for the group's class with the mortar
// (its tables leave combinations open: those have no values at all).
bool MateEntryHasFk(int group, int classIndex, int mortarIndex);
// The library indices of the group's mortars that have an fk with some
// class, and of the classes that have one with the mortar, so that no pick
// fills in a strength of 0; the own group (`ownGroup`), whose values the
// user enters, offers all. A list of options holds their names in order.
std::vector<int> MateOfferedMortars(int group, bool ownGroup);
std::vector<int> MateOfferedClasses(int group, int mortarIndex, bool ownGroup);
// The option that stands for the library index; -1 where none does.
int MateOptionOf(const std::vector<int>& offered, int index);
// The library index of the option; `fallback` for an option off the list.
int MateIndexAt(const std::vector<int>& offered, int option, int fallback);
