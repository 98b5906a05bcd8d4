// Small steps on position documents that the data objects of the framework
// and of both plug-ins take alike.
#pragma once

#include <qrdom.h>

// The child element `name` of `parent`; added when there is none.
inline int QorFindOrAddChild(int parent, const char* name) {
  int child = QRDOM_FindFirstChild(parent, name);
  return child ? child : QRDOM_AddChildElement(parent, name);
}

// Whether the element carries the attribute, whatever its value: a missing
// attribute yields each of two defaults, a present one its own value twice.
inline bool QorHasAttr(int elem, const char* attr) {
  return QRDOM_GetIntWithDefault(elem, attr, 0, 1) == QRDOM_GetIntWithDefault(elem, attr, 1, 1);
}
