// An element of a document named by the child indices that lead to it from
// the root, as the tests that change one value of a position at a time keep
// it (the hidden-value checks, the bounds probe).
#pragma once

#include <qrdom.h>

#include <vector>

namespace qrdomwalk {

// The index-th child of an element, 0 where it has fewer.
inline int ChildAt(int elem, int index) {
  int child = QRDOM_GetFirstChild(elem);
  for (int i = 0; child && i < index; ++i) child = QRDOM_GetNextChild(child);
  return child;
}

// The element the child indices lead to from the root, 0 where they lead
// nowhere.
inline int Locate(int doc, const std::vector<int>& at) {
  int elem = QRDOM_GetRootElement(doc);
  for (int index : at) elem = elem ? ChildAt(elem, index) : 0;
  return elem;
}

}  // namespace qrdomwalk
