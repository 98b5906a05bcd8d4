// Tree items named by paths: the item texts from a top-level item down,
// joined by backslashes ("Group\Sub\Item"). Every tree list of the framework
// inserts, finds and selects its items through these functions; equal paths
// share one item.
#pragma once

#include <afxwin.h>

// Looks for the path among the children of *start (start or *start NULL or
// TVI_ROOT: the top-level items), following only the first item of each
// matching text. FALSE with *found untouched when the tree or its window is
// missing; otherwise *found is set to NULL first.
BOOL FindTreeItemByPath(HTREEITEM* found, HTREEITEM* start, CString path, CTreeCtrl* tree,
                        BOOL noCase);
// As FindTreeItemByPath with the path trimmed of leading blanks (empty:
// FALSE); on the first level an item also matches when its data is `data`.
BOOL FindTreeItemByPathOrData(HTREEITEM* found, HTREEITEM* start, CString path, LPARAM data,
                              CTreeCtrl* tree, BOOL noCase);
// *out becomes the item's path; FALSE (and *out empty) without tree or item.
BOOL GetTreeItemPath(CString* out, HTREEITEM* item, CTreeCtrl* tree);
// Finds the item of the path or creates it with its missing parents, each
// inserted after insertAfter (NULL: at the end); *out is the item. FALSE when
// the tree is missing or the path is empty.
BOOL InsertTreeItemByPath(HTREEITEM* out, CString path, CTreeCtrl* tree, HTREEITEM insertAfter,
                          BOOL noCase);
// As InsertTreeItemByPath with the path trimmed of leading blanks; the item
// gets the data and the image as image and selected image.
BOOL InsertTreeItemByPathEx(HTREEITEM* out, CString path, LPARAM data, int image, CTreeCtrl* tree,
                            HTREEITEM insertAfter, BOOL noCase);
// Deletes the item of the path with its children; FALSE when not found.
BOOL DeleteTreeItemByPath(CString path, CTreeCtrl* tree, BOOL noCase);
// Selects the item of the path and scrolls it into view, or selects the
// first visible item when there is none; then redraws the tree at once.
// *out is the item found or NULL; TRUE when found.
BOOL SelectTreeItemByPath(HTREEITEM* out, CString path, CTreeCtrl* tree, BOOL noCase);
// Switches redrawing on and repaints the tree at once.
void RedrawTree(CTreeCtrl* tree);
// Appends items below start (TVI_ROOT or NULL: the whole tree).
// includeStart TRUE: start (when not NULL), then each child's subtree in
// order, depth first. includeStart FALSE: all children of start, then the
// items below each child the same way, so siblings stand together.
void CollectTreeItems(HTREEITEM start, CTreeCtrl* tree, CArray<HTREEITEM, HTREEITEM>* out,
                      BOOL includeStart);
// One log line with its path for every item below the first top-level item.
void DumpTreeToLog(CTreeCtrl* tree, CString logPath);
