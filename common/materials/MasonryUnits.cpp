// The group names of the masonry-unit library.
#include "MasonryUnits.h"

#include <lapisdat.h>

#include <cstring>

namespace {

// A name from one of Lapisdat's buffers, never read past the buffer.
CString BufferText(const char* buffer) { return CString(buffer, static_cast<int>(strnlen(buffer, kLapisNameSize - 1))); }

}  // namespace

void GetMateGrpLists(int group, CString& groupName, CStringArray& mortarNames, CStringArray& classNames) {
  char name[kLapisNameSize] = {};
  char mortars[kLapisMaxMortars][kLapisNameSize] = {};
  char classes[kLapisMaxClasses][kLapisNameSize] = {};
  int mortarCount = 0, classCount = 0;
  QRTONEMate_GetGrp(group, name, &mortarCount, mortars, &classCount, classes);
  mortarNames.RemoveAll();
  classNames.RemoveAll();
  groupName = BufferText(name);
  // The counts kept within the buffers.
  for (int i = 0; i < mortarCount && i < kLapisMaxMortars; ++i) mortarNames.Add(BufferText(mortars[i]));
  for (int i = 0; i < classCount && i < kLapisMaxClasses; ++i) classNames.Add(BufferText(classes[i]));
}

CString MateNameAt(const CStringArray& names, int index) {
  return index >= 0 && index < names.GetSize() ? names[index] : CString();
}

bool MateEntryHasFk(int group, int classIndex, int mortarIndex) {
  double values[kLapisValueCount] = {};
  return QRTONEMate_GetMaterialValues(group, classIndex, mortarIndex, nullptr, values) && values[2] > 0;
}

std::vector<int> MateOfferedMortars(int group, bool ownGroup) {
  CString name;
  CStringArray mortars, classes;
  GetMateGrpLists(group, name, mortars, classes);
  std::vector<int> offered;
  for (int m = 0; m < mortars.GetSize(); ++m) {
    bool any = ownGroup;
    for (int k = 0; !any && k < classes.GetSize(); ++k) any = MateEntryHasFk(group, k, m);
    if (any) offered.push_back(m);
  }
  return offered;
}

std::vector<int> MateOfferedClasses(int group, int mortarIndex, bool ownGroup) {
  CString name;
  CStringArray mortars, classes;
  GetMateGrpLists(group, name, mortars, classes);
  std::vector<int> offered;
  for (int k = 0; k < classes.GetSize(); ++k)
    if (ownGroup || MateEntryHasFk(group, k, mortarIndex)) offered.push_back(k);
  return offered;
}

int MateOptionOf(const std::vector<int>& offered, int index) {
  for (size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == index) return static_cast<int>(i);
  return -1;
}

int MateIndexAt(const std::vector<int>& offered, int option, int fallback) {
  return option >= 0 && option < static_cast<int>(offered.size()) ? offered[static_cast<size_t>(option)] : fallback;
}
