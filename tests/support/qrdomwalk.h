// An element of a document named by the child indices that lead to it from
// the root, as the tests that change one value of a position at a time keep
// it (the hidden-value checks, the bounds probe); and a new position filled
// in like an example.
#pragma once

#include <qrdom.h>

#include <map>
#include <string>
#include <utility>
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

// Copies every attribute of `from` (an example's input) onto the elements
// of the same path below `to` (added where missing), each with its type,
// leaving the partial safety factors of the control values ("teil_*",
// "gamma_*") as the new position has them: what a person types into a new
// position.
inline void FillInLike(int from, int to) {
  std::vector<std::pair<std::string, double>> kept;
  if (std::string(QRDOM_GetElementName(from)) == "steu")
    for (int a = QRDOM_GetFirstAttrHandle(to); a; a = QRDOM_GetNextAttrHandle(a)) {
      const std::string name = QRDOM_GetAttrNameByHandle(a);
      if (name.starts_with("teil_") || name.starts_with("gamma_")) kept.push_back({name, QRDOM_GetDoubleByHandle(a)});
    }
  // The attributes with their types: the clone appends `from`'s children
  // too, which are taken away again and filled in one by one below.
  int last = 0;
  for (int c = QRDOM_GetFirstChild(to); c; c = QRDOM_GetNextChild(c)) last = c;
  QRDOM_CloneElementTree(from, to);
  for (int c; (c = last ? QRDOM_GetNextChild(last) : QRDOM_GetFirstChild(to)) != 0;) QRDOM_DeleteElement(c);
  for (const auto& [name, value] : kept) QRDOM_SetDouble(to, name.c_str(), value);
  std::map<std::string, int> seen;
  for (int c = QRDOM_GetFirstChild(from); c; c = QRDOM_GetNextChild(c)) {
    const std::string name = QRDOM_GetElementName(c);
    const int index = seen[name]++;
    if (name == "annotations") continue;
    int target = QRDOM_FindFirstChild(to, name.c_str());
    for (int i = 0; target && i < index; ++i) target = QRDOM_FindNextChild(target, name.c_str());
    if (!target) target = QRDOM_AddChildElement(to, name.c_str());
    FillInLike(c, target);
  }
}

}  // namespace qrdomwalk
