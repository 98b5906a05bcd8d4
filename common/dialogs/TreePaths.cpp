#include "TreePaths.h"

#include <HostPaths.h>

namespace {

bool TreeExists(CTreeCtrl* tree) { return tree && ::IsWindow(tree->GetSafeHwnd()); }

// The first child of parent; NULL and TVI_ROOT stand for the top level.
HTREEITEM FirstChild(CTreeCtrl* tree, HTREEITEM parent) {
  return parent == NULL || parent == TVI_ROOT ? tree->GetRootItem() : tree->GetChildItem(parent);
}

// The path below parent; only the first item of a matching text is followed.
// With `data`, an item of the first level also matches by its item data.
BOOL FindPath(HTREEITEM* found, HTREEITEM parent, const CString& path, CTreeCtrl* tree,
              BOOL noCase, const LPARAM* data) {
  int cut = path.Find('\\');
  CString head = cut >= 0 ? path.Left(cut) : path;
  for (HTREEITEM item = FirstChild(tree, parent); item; item = tree->GetNextSiblingItem(item)) {
    CString text = tree->GetItemText(item);
    bool match = noCase ? text.CompareNoCase(head) == 0 : text.Compare(head) == 0;
    if (!match && data) match = tree->GetItemData(item) == (DWORD_PTR)*data;
    if (!match) continue;
    if (cut >= 0) return FindPath(found, item, path.Mid(cut + 1), tree, noCase, NULL);
    *found = item;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL FindTreeItemByPath(HTREEITEM* found, HTREEITEM* start, CString path, CTreeCtrl* tree,
                        BOOL noCase) {
  if (!TreeExists(tree) || !found) return FALSE;
  *found = NULL;
  return FindPath(found, start ? *start : NULL, path, tree, noCase, NULL);
}

BOOL FindTreeItemByPathOrData(HTREEITEM* found, HTREEITEM* start, CString path, LPARAM data,
                              CTreeCtrl* tree, BOOL noCase) {
  if (!TreeExists(tree) || !found) return FALSE;
  *found = NULL;
  path.TrimLeft();
  if (path.IsEmpty()) return FALSE;
  return FindPath(found, start ? *start : NULL, path, tree, noCase, &data);
}

BOOL GetTreeItemPath(CString* out, HTREEITEM* item, CTreeCtrl* tree) {
  if (!out) return FALSE;
  out->Empty();
  if (!TreeExists(tree) || !item || !*item) return FALSE;
  CString path = tree->GetItemText(*item);
  for (HTREEITEM parent = tree->GetParentItem(*item); parent; parent = tree->GetParentItem(parent))
    path = tree->GetItemText(parent) + "\\" + path;
  *out = path;
  return TRUE;
}

BOOL InsertTreeItemByPath(HTREEITEM* out, CString path, CTreeCtrl* tree, HTREEITEM insertAfter,
                          BOOL noCase) {
  if (!TreeExists(tree) || path.IsEmpty()) return FALSE;
  HTREEITEM item = NULL;
  if (!FindTreeItemByPath(&item, NULL, path, tree, noCase)) {
    HTREEITEM after = insertAfter ? insertAfter : TVI_LAST;
    int cut = path.ReverseFind('\\');
    if (cut < 0) {
      item = tree->InsertItem(path, TVI_ROOT, after);
    } else {
      HTREEITEM parent = NULL;
      if (!InsertTreeItemByPath(&parent, path.Left(cut), tree, insertAfter, noCase)) return FALSE;
      item = tree->InsertItem(path.Mid(cut + 1), parent, after);
    }
  }
  if (out) *out = item;
  return item != NULL;
}

BOOL InsertTreeItemByPathEx(HTREEITEM* out, CString path, LPARAM data, int image, CTreeCtrl* tree,
                            HTREEITEM insertAfter, BOOL noCase) {
  path.TrimLeft();
  HTREEITEM item = NULL;
  if (!InsertTreeItemByPath(&item, path, tree, insertAfter, noCase)) return FALSE;
  tree->SetItemData(item, (DWORD_PTR)data);
  tree->SetItemImage(item, image, image);
  if (out) *out = item;
  return TRUE;
}

BOOL DeleteTreeItemByPath(CString path, CTreeCtrl* tree, BOOL noCase) {
  HTREEITEM item = NULL;
  if (!FindTreeItemByPath(&item, NULL, path, tree, noCase)) return FALSE;
  tree->DeleteItem(item);
  return TRUE;
}

BOOL SelectTreeItemByPath(HTREEITEM* out, CString path, CTreeCtrl* tree, BOOL noCase) {
  if (out) *out = NULL;
  if (!TreeExists(tree)) return FALSE;
  HTREEITEM item = NULL;
  BOOL found = FindTreeItemByPath(&item, NULL, path, tree, noCase);
  if (found) {
    tree->EnsureVisible(item);
    tree->SelectItem(item);
  } else {
    tree->SelectItem(tree->GetFirstVisibleItem());
  }
  RedrawTree(tree);
  if (out && found) *out = item;
  return found;
}

void RedrawTree(CTreeCtrl* tree) {
  if (!TreeExists(tree)) return;
  tree->SetRedraw(TRUE);
  tree->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CollectTreeItems(HTREEITEM start, CTreeCtrl* tree, CArray<HTREEITEM, HTREEITEM>* out,
                      BOOL includeStart) {
  if (!TreeExists(tree) || !out) return;
  if (includeStart) {
    if (start) out->Add(start);
    for (HTREEITEM child = FirstChild(tree, start); child; child = tree->GetNextSiblingItem(child))
      CollectTreeItems(child, tree, out, TRUE);
    return;
  }
  for (HTREEITEM child = FirstChild(tree, start); child; child = tree->GetNextSiblingItem(child))
    out->Add(child);
  for (HTREEITEM child = FirstChild(tree, start); child; child = tree->GetNextSiblingItem(child))
    CollectTreeItems(child, tree, out, FALSE);
}

void DumpTreeToLog(CTreeCtrl* tree, CString logPath) {
  if (!TreeExists(tree)) return;
  HTREEITEM first = tree->GetRootItem();
  if (!first) return;
  CArray<HTREEITEM, HTREEITEM> items;
  CollectTreeItems(first, tree, &items, FALSE);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    CString path;
    GetTreeItemPath(&path, &items[i], tree);
    WriteLogLine(logPath, path);
  }
}
