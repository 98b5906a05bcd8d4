// Small steps on position documents that the data objects of the framework
// and of both plug-ins take alike.
#pragma once

#include <qrdom.h>

#include <cstring>
#include <string>
#include <vector>

// The child element `name` of `parent`; added when there is none.
inline int QorFindOrAddChild(int parent, const char* name) {
  int child = QRDOM_FindFirstChild(parent, name);
  return child ? child : QRDOM_AddChildElement(parent, name);
}

// Whether the element carries the attribute, whatever its value (blank, a
// fraction): looked for by name, its value not read.
inline bool QorHasAttr(int elem, const char* attr) { return QorQrdomHasAttr(elem, attr); }

// Empties an element (children and attributes) where it stands. A data object
// writes its input anew each time: deleting and adding "input" again would
// move it behind the results, so that a position whose content did not
// change would be saved in another order.
inline void QorClearElement(int elem) {
  while (int child = QRDOM_GetFirstChild(elem)) QRDOM_DeleteElement(child);
  std::vector<std::string> names;
  for (int attr = QRDOM_GetFirstAttrHandle(elem); attr; attr = QRDOM_GetNextAttrHandle(attr))
    names.push_back(QRDOM_GetAttrNameByHandle(attr));
  for (const std::string& name : names) QRDOM_DeleteAttr(elem, name.c_str());
}
