// The "SysTreeView32" class.
//
// Items are nodes owned by the tree; an HTREEITEM is a 32-bit id drawn from
// one process-wide counter, so a handle is never reused and a stale or
// foreign one finds nothing: every message given one fails cleanly (FALSE /
// NULL). Rows are 16 pixels high (TVM_SETITEMHEIGHT), indented 19 pixels
// per level (TVM_SETINDENT); a label is as wide as its text painted in the
// tree's font. An item wider than the tree brings the horizontal bar
// (WM_HSCROLL, the sideways wheel), unless TVS_NOHSCROLL.
//
// Notifications as Windows sends them, through WM_NOTIFY with NMTREEVIEWA:
// - TVN_SELCHANGING (non-zero refuses) and TVN_SELCHANGED around a change of
//   the selection, with TVC_UNKNOWN for TVM_SELECTITEM, TVC_BYMOUSE /
//   TVC_BYKEYBOARD for user input; selecting an item inside collapsed
//   parents expands them afterwards;
// - TVN_ITEMEXPANDING (non-zero refuses) and TVN_ITEMEXPANDED: TVM_EXPAND
//   sends them only until the item has been expanded once
//   (TVIS_EXPANDEDONCE; TVE_COLLAPSERESET clears it and removes the
//   children); user input and expansions that make an item visible always;
// - TVN_DELETEITEM for every item removed, children before their parent,
//   also when the tree is destroyed. Deleting the selected item leaves the
//   tree without selection and sends no selection notification.
// - NM_CLICK, NM_DBLCLK (a non-zero answer keeps the item from toggling),
//   NM_RCLICK, NM_RETURN, NM_SETFOCUS, NM_KILLFOCUS.
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

using namespace qorctl;

namespace {

// Rows start this high and fall back to it when TVM_SETITEMHEIGHT gets zero or less;
// TVM_SETIMAGELIST can only raise the height above it.
const int kDefaultItemHeight = 16;
const int kDefaultIndent = 19;

// Insert puts this back to 1 when it wraps to 0, so no item ever gets id 0. That keeps id 0 free
// to stand for the invisible root in DeleteChildren and for "no item" in SelectCaret, and it keeps
// NULL from being any item's handle.
uint32_t s_nextItemId = 1;   // process-wide: handles are never reused

// One item. `parent` and `children` are raw pointers into TreeState::nodes, which owns every node
// but the root. `state` holds TVIS_ bits. `cChildren` only counts when `childrenSet` is true,
// which happens once a caller passes TVIF_CHILDREN.
struct Node {
  uint32_t id = 0;
  Node* parent = nullptr;
  // Children in display order; TVI_FIRST, TVI_SORT and the sort messages decide where each one
  // sits.
  std::vector<Node*> children;
  std::string text;
  // When set, `text` stays empty and TVM_GETITEM asks the parent for the label with
  // TVN_GETDISPINFO each time.
  bool textCallback = false;
  int image = 0;
  int selectedImage = 0;
  int cChildren = 0;
  bool childrenSet = false;
  LPARAM param = 0;
  UINT state = 0;
};

// The invisible root is the only node whose parent is null. Depth, IsVisible and the parent walks
// in EnsureVisible all stop on that.
struct TreeState {
  Node root;
  // Keyed by id and the sole owner of every item node, so its size is TVM_GETCOUNT. Erasing an
  // entry frees the node, so any pointer kept across a notification must be found again by id.
  std::unordered_map<uint32_t, std::unique_ptr<Node>> nodes;
  // `caret` and `drop` point into `nodes`; DeleteItem clears them before it frees the node they
  // name.
  Node* caret = nullptr;
  Node* drop = nullptr;
  // This can point at an item that a later collapse hid; FirstVisible then climbs to its nearest
  // shown ancestor.
  Node* firstVisible = nullptr;   // nullptr: the first item
  HIMAGELIST normalImages = NULL;
  HIMAGELIST stateImages = NULL;
  // CLR_DEFAULT here is reported to callers as -1 by the colour getters and setters.
  COLORREF back = CLR_DEFAULT;
  COLORREF textColor = CLR_DEFAULT;
  int itemHeight = kDefaultItemHeight;
  int indent = kDefaultIndent;
  // UpdateHorzBar keeps this between 0 and the widest row's end minus the client width, and sets
  // it to 0 whenever the bar is not needed.
  int scrollX = 0;   // how far the items are scrolled sideways (the horizontal bar)
};

// The id becomes the handle's value: item 7's handle is the pointer value 7. A null node, such as
// no selection, gives NULL.
HTREEITEM Handle(const Node* n) {
  return n ? reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(n->id)) : NULL;
}

// Find turns these sentinel handles away before it looks up any id.
bool IsSpecial(HTREEITEM h) { return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT; }

// A value above 32 bits cannot be an id. It is refused before narrowing so that, say, 0x100000005
// cannot match item 5.
Node* Find(TreeState* st, HTREEITEM h) {
  if (!h || IsSpecial(h)) return nullptr;
  uintptr_t value = reinterpret_cast<uintptr_t>(h);
  if (value > UINT32_MAX) return nullptr;
  auto it = st->nodes.find(static_cast<uint32_t>(value));
  return it == st->nodes.end() ? nullptr : it->second.get();
}

// After every notification, callers find their item again by id, because the handler may have
// deleted it and left older pointers dangling.
Node* FindById(TreeState* st, uint32_t id) {
  auto it = st->nodes.find(id);
  return it == st->nodes.end() ? nullptr : it->second.get();
}

// NULL and TVI_ROOT stand for the invisible root.
Node* FindParent(TreeState* st, HTREEITEM h) { return !h || h == TVI_ROOT ? &st->root : Find(st, h); }

// A declared nonzero cChildren counts even when no children exist yet. Such an item can be
// expanded, and HitTest gives it a button zone.
bool HasChildren(const Node* n) { return !n->children.empty() || (n->childrenSet && n->cChildren != 0); }

// The root has depth 0 and top-level items have depth 1; Layout subtracts 1 from this.
int Depth(const Node* n) {
  int depth = 0;
  for (; n && n->parent; n = n->parent) ++depth;
  return depth;
}

// This means reachable by scrolling, not on screen. Only the ancestors below the root must be
// expanded, and the item's own state plays no part, so top-level items are always visible.
bool IsVisible(const Node* n) {
  for (const Node* p = n->parent; p && p->parent; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) return false;
  return true;
}

// The items a person can see by scrolling, in display order.
void AddVisible(const Node* n, std::vector<Node*>* out) {
  // Walks the tree depth first, so an expanded item's shown descendants follow it directly. With A
  // expanded over B and C, then D, the order is A, B, C, D.
  for (Node* c : n->children) {
    out->push_back(c);
    if (c->state & TVIS_EXPANDED) AddVisible(c, out);
  }
}
// Built anew on each call, so it always matches the current expansion state; no list is cached
// between messages.
std::vector<Node*> VisibleList(TreeState* st) {
  std::vector<Node*> list;
  AddVisible(&st->root, &list);
  return list;
}

// The loop ends at a top-level item at the latest, since IsVisible always holds for those.
Node* FirstVisible(TreeState* st) {
  Node* n = st->firstVisible;
  if (!n) return st->root.children.empty() ? nullptr : st->root.children.front();
  while (!IsVisible(n)) n = n->parent;
  return n;
}

// Returns -1 when the node is absent; callers add row offsets to it.
int IndexIn(const std::vector<Node*>& list, const Node* n) {
  auto it = std::find(list.begin(), list.end(), n);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The whole structure is reset first, so a null node yields hItem NULL and all fields zero. Only
// the handle, state and lParam are filled in; the text is not.
void FillItem(const Node* n, TVITEMA* item) {
  *item = TVITEMA();
  if (!n) return;
  item->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  item->hItem = Handle(n);
  item->state = n->state;
  // Marks all 16 low state bits as valid in the reported state.
  item->stateMask = 0xFFFF;
  item->lParam = n->param;
}

// Returns the parent's answer. The *ING callers treat a nonzero answer as a refusal.
LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, const Node* oldItem, const Node* newItem) {
  NMTREEVIEWA nm = {};
  nm.action = action;
  FillItem(oldItem, &nm.itemOld);
  FillItem(newItem, &nm.itemNew);
  return NotifyParent(hwnd, &nm.hdr, code);
}

// Counts whole rows only, and never fewer than 1. A 100-pixel client with 16-pixel rows gives 6.
int VisibleCount(HWND hwnd, const TreeState* st) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int count = (rc.bottom - rc.top) / st->itemHeight;
  return count > 0 ? count : 1;
}

// ------------------------------------------------------------- mutations

HTREEITEM Insert(HWND hwnd, TreeState* st, const TVINSERTSTRUCTA* tvis) {
  // Creates no node for a NULL request or an unknown parent, so such failures leave the tree
  // untouched.
  if (!tvis) return NULL;
  Node* parent = FindParent(st, tvis->hParent);
  if (!parent) return NULL;
  const TVITEMA& item = tvis->item;
  auto node = std::make_unique<Node>();
  Node* n = node.get();
  // The id is used up before the later TVI_ handling can fail, so an insert that fails there just
  // skips that id.
  n->id = s_nextItemId++;
  if (s_nextItemId == 0) s_nextItemId = 1;
  n->parent = parent;
  if (item.mask & TVIF_TEXT) {
    if (item.pszText == LPSTR_TEXTCALLBACKA) n->textCallback = true;
    else if (item.pszText) n->text = item.pszText;
  }
  if (item.mask & TVIF_IMAGE) n->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) n->selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_PARAM) n->param = item.lParam;
  // TVIS_SELECTED is stripped because only SelectCaret may set it, so the flag and `caret` stay in
  // step.
  if (item.mask & TVIF_STATE) n->state = item.state & item.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
  if (item.mask & TVIF_CHILDREN) {
    n->cChildren = item.cChildren;
    n->childrenSet = true;
  }

  std::vector<Node*>& siblings = parent->children;
  // Without a usable hInsertAfter, the item goes last.
  size_t at = siblings.size();
  HTREEITEM after = tvis->hInsertAfter;
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after == TVI_SORT) {
    // upper_bound keeps the sorted order of existing siblings and puts the new item after any
    // equal texts. With siblings "apple" and "Cherry", "banana" goes to index 1.
    at = static_cast<size_t>(std::upper_bound(siblings.begin(), siblings.end(), n,
                                              [](const Node* a, const Node* b) {
                                                return QorCompareNoCase(a->text, b->text) < 0;
                                              }) -
                             siblings.begin());
  } else if (after && after != TVI_LAST && after != TVI_ROOT) {
    // An unknown hInsertAfter fails the insert. A known item under another parent leaves the
    // position at the end.
    Node* prev = Find(st, after);
    if (!prev) return NULL;
    if (prev->parent == parent) at = static_cast<size_t>(IndexIn(siblings, prev) + 1);
  }
  // The node is linked first and handed to `nodes` afterwards; the unique_ptr owns it until then.
  // Inserting sends no notification.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), n);
  st->nodes.emplace(n->id, std::move(node));
  InvalidateRect(hwnd, NULL, TRUE);
  return Handle(n);
}

// Removes an item and its children, children first, each announced with
// TVN_DELETEITEM while its handle still works. False when a handler
// destroyed the tree.
bool DeleteItem(HWND hwnd, TreeState* st, uint32_t id) {
  // Each round finds the item again by id, because TVN_DELETEITEM handlers may delete it
  // themselves or give it new children. The recursion goes as deep as the subtree.
  for (;;) {
    Node* n = FindById(st, id);
    if (!n) return true;
    while (!n->children.empty()) {
      // Always the first remaining child; each call removes that child's whole subtree before the
      // next one is taken.
      if (!DeleteItem(hwnd, st, n->children.front()->id)) return false;
      n = FindById(st, id);
      if (!n) return true;
    }
    // Sent while the node is still linked, so the handler can still query it through its handle.
    NotifyTree(hwnd, TVN_DELETEITEMA, TVC_UNKNOWN, n, nullptr);
    if (!Alive(hwnd, st)) return false;
    n = FindById(st, id);
    if (!n) return true;
    if (!n->children.empty()) continue;   // a handler added children: remove them too
    // The parent is still alive here, because parents are only removed after all their children.
    std::vector<Node*>& siblings = n->parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), n));
    // Clears every TreeState pointer to the item so none dangles once `nodes` frees it.
    if (st->caret == n) st->caret = nullptr;
    if (st->drop == n) st->drop = nullptr;
    if (st->firstVisible == n) st->firstVisible = nullptr;
    st->nodes.erase(id);
    InvalidateRect(hwnd, NULL, TRUE);
    return true;
  }
}

// The root has id 0, so parentId 0 means the root. The parent is found again each round because
// handlers may remove it.
bool DeleteChildren(HWND hwnd, TreeState* st, Node* parent) {
  uint32_t parentId = parent->id;
  for (;;) {
    Node* p = parentId ? FindById(st, parentId) : &st->root;
    if (!p || p->children.empty()) return true;
    if (!DeleteItem(hwnd, st, p->children.front()->id)) return false;
  }
}

// Expands / collapses; `always` notifies even after the first expansion.
bool Expand(HWND hwnd, TreeState* st, Node* n, UINT code, bool always) {
  // The mask drops modifier bits such as TVE_COLLAPSERESET; TVE_TOGGLE is then resolved from the
  // current state.
  UINT action = code & TVE_ACTIONMASK;
  bool expanded = (n->state & TVIS_EXPANDED) != 0;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action == TVE_EXPAND) {
    // Expanding an item that is already expanded succeeds with no notification. Expanding an item
    // without children fails.
    if (expanded) return true;
    if (!HasChildren(n)) return false;
  } else if (action == TVE_COLLAPSE) {
    // Collapsing a collapsed item fails, so TVE_COLLAPSERESET keeps its children then.
    if (!expanded) return false;
  } else {
    return false;
  }
  uint32_t id = n->id;
  // TVM_EXPAND passes always=false. Once TVIS_EXPANDEDONCE is set, its expands and collapses
  // change state silently, and EnsureVisible and user input still notify.
  bool notify = always || !(n->state & TVIS_EXPANDEDONCE);
  if (notify) {
    // `action` is already resolved, so a toggle reports TVE_EXPAND or TVE_COLLAPSE to the handler.
    if (NotifyTree(hwnd, TVN_ITEMEXPANDINGA, action, nullptr, n) != 0) return false;
    if (!Alive(hwnd, st) || !(n = FindById(st, id))) return false;
  }
  if (action == TVE_EXPAND) {
    // The state changes only after the handler agreed.
    n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    n->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    if (code & TVE_COLLAPSERESET) {
      n->state &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
      // Each removed child gets TVN_DELETEITEM, so the item is found again afterwards.
      if (!DeleteChildren(hwnd, st, n) || !(n = FindById(st, id))) return false;
    }
  }
  InvalidateRect(hwnd, NULL, TRUE);
  // TVN_ITEMEXPANDED is sent only when TVN_ITEMEXPANDING was.
  if (notify) NotifyTree(hwnd, TVN_ITEMEXPANDEDA, action, nullptr, n);
  return true;
}

// Expands the collapsed parents of an item and scrolls it into view.
// Returns whether no parent had to be expanded.
bool EnsureVisible(HWND hwnd, TreeState* st, uint32_t id) {
  bool none = true;
  Node* n = FindById(st, id);
  if (!n) return false;
  std::vector<uint32_t> parents;
  // Collects ids from the direct parent outward, stopping below the root; the reverse loop then
  // expands the outermost one first.
  for (Node* p = n->parent; p && p->parent; p = p->parent) parents.push_back(p->id);
  for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
    Node* p = FindById(st, *it);
    if (!p || (p->state & TVIS_EXPANDED)) continue;
    none = false;
    // always=true lets handlers fill in children. If a handler refuses the expansion, the item
    // stays hidden and the check below returns false.
    Expand(hwnd, st, p, TVE_EXPAND, true);
    if (!Alive(hwnd, st)) return false;
  }
  n = FindById(st, id);
  if (!n || !IsVisible(n)) return false;
  std::vector<Node*> list = VisibleList(st);
  int index = IndexIn(list, n);
  int first = IndexIn(list, FirstVisible(st));
  int count = VisibleCount(hwnd, st);
  // An item above the top becomes the top row. An item below the last full row becomes the bottom
  // row: with 6 rows, first 0 and index 10, list[5] becomes first, showing rows 5 to 10.
  if (index < first) st->firstVisible = n;
  else if (index >= first + count) st->firstVisible = list[static_cast<size_t>(index - count + 1)];
  return none;
}

// Moves the selection (n may be NULL: no selection).
bool SelectCaret(HWND hwnd, TreeState* st, Node* n, UINT action) {
  // Id 0 stands for "no selection", since no item has it.
  uint32_t id = n ? n->id : 0;
  // Reselecting the current item sends no notification and only scrolls it into view.
  if (n != st->caret) {
    if (NotifyTree(hwnd, TVN_SELCHANGINGA, action, st->caret, n) != 0) return false;
    if (!Alive(hwnd, st)) return false;
    n = id ? FindById(st, id) : nullptr;
    // `st->caret` is read only after this check; if a handler deleted the old selection,
    // DeleteItem has already cleared `caret`.
    if (id && !n) return false;
    Node* old = st->caret;
    if (old) old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    if (n) n->state |= TVIS_SELECTED;
    st->caret = n;
    InvalidateRect(hwnd, NULL, TRUE);
    NMTREEVIEWA nm = {};
    nm.action = action;
    FillItem(old, &nm.itemOld);
    FillItem(n, &nm.itemNew);
    NotifyParent(hwnd, &nm.hdr, TVN_SELCHANGEDA);
    // Once the selection has changed, the call counts as a success even if the SELCHANGED handler
    // destroyed the tree.
    if (!Alive(hwnd, st)) return true;
  }
  // Collapsed parents are expanded only after the change is announced.
  if (id) EnsureVisible(hwnd, st, id);
  return true;
}

// A NULL handle clears the caret or the drop highlight; an unknown handle fails.
LRESULT SelectItem(HWND hwnd, TreeState* st, WPARAM code, HTREEITEM h) {
  Node* n = Find(st, h);
  if (h && !n) return FALSE;
  // TVSI_NOSINGLEEXPAND is masked off and has no other effect.
  switch (code & ~static_cast<WPARAM>(TVSI_NOSINGLEEXPAND)) {
    case TVGN_CARET:
      return SelectCaret(hwnd, st, n, TVC_UNKNOWN) ? TRUE : FALSE;
    case TVGN_DROPHILITE:
      // The drop highlight moves without any notification.
      if (st->drop) st->drop->state &= ~static_cast<UINT>(TVIS_DROPHILITED);
      st->drop = n;
      if (n) n->state |= TVIS_DROPHILITED;
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    case TVGN_FIRSTVISIBLE:
      if (!n) return FALSE;
      // The item is first brought into view, with its parents expanded, and then made the top row
      // whatever row it landed on.
      EnsureVisible(hwnd, st, n->id);
      if (!Alive(hwnd, st) || !(n = Find(st, h))) return FALSE;
      st->firstVisible = n;
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    default:
      return FALSE;
  }
}

// ----------------------------------------------------------------- queries

Node* NextItem(HWND hwnd, TreeState* st, WPARAM code, HTREEITEM h) {
  (void)hwnd;
  // These codes need no item; only TVGN_CHILD reads `h`, where NULL or TVI_ROOT means the top
  // level.
  switch (code) {
    case TVGN_ROOT:
      return st->root.children.empty() ? nullptr : st->root.children.front();
    case TVGN_CARET:
      return st->caret;
    case TVGN_DROPHILITE:
      return st->drop;
    case TVGN_FIRSTVISIBLE:
      return FirstVisible(st);
    case TVGN_LASTVISIBLE: {
      std::vector<Node*> list = VisibleList(st);
      return list.empty() ? nullptr : list.back();
    }
    case TVGN_CHILD: {
      Node* p = FindParent(st, h);
      return p && !p->children.empty() ? p->children.front() : nullptr;
    }
    default:
      break;
  }
  Node* n = Find(st, h);
  if (!n) return nullptr;
  switch (code) {
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      // A found node always has a parent, since the root is never in `nodes`.
      const std::vector<Node*>& siblings = n->parent->children;
      int index = IndexIn(siblings, n) + (code == TVGN_NEXT ? 1 : -1);
      return index >= 0 && static_cast<size_t>(index) < siblings.size() ? siblings[static_cast<size_t>(index)]
                                                                         : nullptr;
    }
    case TVGN_PARENT:
      // Top-level items report no parent.
      return n->parent == &st->root ? nullptr : n->parent;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      // A hidden item has no visible neighbours.
      if (!IsVisible(n)) return nullptr;
      std::vector<Node*> list = VisibleList(st);
      int index = IndexIn(list, n) + (code == TVGN_NEXTVISIBLE ? 1 : -1);
      return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
    }
    default:
      return nullptr;
  }
}

BOOL GetItem(HWND hwnd, TreeState* st, TVITEMA* item) {
  if (!item) return FALSE;
  Node* n = Find(st, item->hItem);
  if (!n) return FALSE;
  if (item->mask & TVIF_TEXT) {
    // The caller's buffer is passed along so the parent can write into it, and it is emptied first
    // so an unanswered request yields empty text. A pointer the parent sets elsewhere is copied
    // back using the caller's cchTextMax.
    if (n->textCallback) {
      NMTVDISPINFOA info = {};
      info.item.mask = TVIF_TEXT;
      info.item.hItem = item->hItem;
      info.item.state = n->state;
      info.item.lParam = n->param;
      info.item.pszText = item->pszText;
      info.item.cchTextMax = item->cchTextMax;
      if (item->pszText && item->cchTextMax > 0) item->pszText[0] = '\0';
      NotifyParent(hwnd, &info.hdr, TVN_GETDISPINFOA);
      if (!Alive(hwnd, st)) return FALSE;
      if (info.item.pszText != item->pszText && info.item.pszText)
        QorCopyTextOut(info.item.pszText, item->pszText, item->cchTextMax);
    } else {
      QorCopyTextOut(n->text, item->pszText, item->cchTextMax);
    }
  }
  if (item->mask & TVIF_IMAGE) item->iImage = n->image;
  if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
  if (item->mask & TVIF_PARAM) item->lParam = n->param;
  // Only the bits the caller asks for in stateMask are reported.
  if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
  // The declared count wins if one was set; otherwise 1 for any children and 0 for none.
  if (item->mask & TVIF_CHILDREN) item->cChildren = n->childrenSet ? n->cChildren : (n->children.empty() ? 0 : 1);
  return TRUE;
}

BOOL SetItem(HWND hwnd, TreeState* st, const TVITEMA* item) {
  if (!item) return FALSE;
  Node* n = Find(st, item->hItem);
  if (!n) return FALSE;
  if (item->mask & TVIF_TEXT) {
    // LPSTR_TEXTCALLBACKA turns callback mode on and any other text turns it off; a NULL text
    // leaves the label empty.
    n->textCallback = item->pszText == LPSTR_TEXTCALLBACKA;
    n->text = n->textCallback || !item->pszText ? std::string() : std::string(item->pszText);
  }
  if (item->mask & TVIF_IMAGE) n->image = item->iImage;
  if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
  if (item->mask & TVIF_PARAM) n->param = item->lParam;
  // Only bits in stateMask change: with stateMask TVIS_BOLD and state 0, bold is cleared and every
  // other bit is kept.
  if (item->mask & TVIF_STATE) n->state = (n->state & ~item->stateMask) | (item->state & item->stateMask);
  if (item->mask & TVIF_CHILDREN) {
    n->cChildren = item->cChildren;
    n->childrenSet = true;
  }
  InvalidateRect(hwnd, NULL, TRUE);
  return TRUE;
}

// The icon width plus a 3-pixel gap, so 16-pixel icons take 19 pixels; with no list it is 0.
int IconWidth(HIMAGELIST list) {
  int cx = 0, cy = 0;
  return list && ImageList_GetIconSize(list, &cx, &cy) ? cx + 3 : 0;
}

// Where a visible item's parts lie: indent end, icon end, text end.
struct RowLayout {
  // Offsets in the items' own coordinates, before scrollX is subtracted.
  int indentEnd, iconEnd, textEnd;
};
RowLayout Layout(HWND hwnd, const TreeState* st, const Node* n) {
  // Top-level items get no indent unless TVS_LINESATROOT adds a level. A depth-2 item with indent
  // 19 and that style spans 38 pixels.
  int levels = Depth(n) - 1 + ((Style(hwnd) & TVS_LINESATROOT) ? 1 : 0);
  RowLayout layout;
  layout.indentEnd = st->indent * levels;
  // State icons come first, then normal icons.
  layout.iconEnd = layout.indentEnd + IconWidth(st->stateImages) + IconWidth(st->normalImages);
  // The label as PaintTree draws it: 2 pixels before the text, 4 after.
  layout.textEnd = layout.iconEnd + 2 + TreeTextWidth(hwnd, n->text) + 4;
  return layout;
}

// Shows the horizontal bar while an item the tree shows (its parents
// expanded) is wider than the tree, as its text is painted, and keeps the
// items scrolled no further than shows the widest one's end.
// TVS_NOHSCROLL: no bar.
void UpdateHorzBar(HWND hwnd, TreeState* st) {
  int widest = 0;
  // Under TVS_NOHSCROLL, `widest` stays 0, so the bar is hidden and scrollX is reset.
  if (!(Style(hwnd) & TVS_NOHSCROLL))
    for (const Node* n : VisibleList(st))
      widest = std::max(widest, Layout(hwnd, st, n).textEnd + 2);
  RECT client;
  GetClientRect(hwnd, &client);
  // The WS_HSCROLL style bit tells whether the bar currently shows.
  const bool shown = (Style(hwnd) & WS_HSCROLL) != 0;
  // The bar's own room counts while it shows.
  const bool needed = widest > client.right;
  if (needed != shown) {
    ShowScrollBar(hwnd, SB_HORZ, needed);
    // The client area is read again because showing or hiding the bar changes it.
    GetClientRect(hwnd, &client);
  }
  const int before = st->scrollX;
  // With widest 300 and a client 200 wide, scrollX stays between 0 and 100.
  st->scrollX = needed ? std::clamp(st->scrollX, 0, std::max(0, widest - static_cast<int>(client.right))) : 0;
  if (st->scrollX != before) InvalidateRect(hwnd, NULL, TRUE);
  if (!needed) return;
  // The range is 0 to widest-1 with a page of the client width, so the thumb's last position
  // equals the clamp above.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, widest - 1, static_cast<UINT>(client.right), st->scrollX, 0};
  SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
}

void ScrollSideways(HWND hwnd, TreeState* st, int to) {
  if (to == st->scrollX) return;
  // Negative targets are clamped to 0 here; targets too far right are clamped by UpdateHorzBar,
  // which turns SB_RIGHT's INT_MAX/2 into the largest allowed scroll.
  st->scrollX = std::max(0, to);
  UpdateHorzBar(hwnd, st);
  InvalidateRect(hwnd, NULL, TRUE);
}

BOOL ItemRect(HWND hwnd, TreeState* st, BOOL textOnly, RECT* rc) {
  if (!rc) return FALSE;
  HTREEITEM h = NULL;   // the item comes in where the rectangle goes out
  // As TVM_GETITEMRECT requires, the caller puts the item handle in the rectangle's first bytes.
  memcpy(&h, rc, sizeof h);
  Node* n = Find(st, h);
  if (!n || !IsVisible(n)) return FALSE;
  std::vector<Node*> list = VisibleList(st);
  // The row counts from the first visible item; it is negative for items scrolled above, and the
  // rectangle is not clipped to the client area.
  int row = IndexIn(list, n) - IndexIn(list, FirstVisible(st));
  RECT client;
  GetClientRect(hwnd, &client);
  RowLayout layout = Layout(hwnd, st, n);
  // With textOnly, only the label span is returned, shifted by scrollX; otherwise the whole client
  // width.
  SetRect(rc, textOnly ? layout.iconEnd - st->scrollX : 0, row * st->itemHeight,
          textOnly ? layout.textEnd - st->scrollX : client.right, (row + 1) * st->itemHeight);
  return TRUE;
}

HTREEITEM HitTest(HWND hwnd, TreeState* st, TVHITTESTINFO* info) {
  if (!info) return NULL;
  RECT client;
  GetClientRect(hwnd, &client);
  POINT pt = info->pt;
  info->hItem = NULL;
  info->flags = 0;
  // A point outside the client gets only direction flags and no item.
  if (pt.y < 0) info->flags |= TVHT_ABOVE;
  if (pt.y >= client.bottom) info->flags |= TVHT_BELOW;
  if (pt.x < 0) info->flags |= TVHT_TOLEFT;
  if (pt.x >= client.right) info->flags |= TVHT_TORIGHT;
  if (info->flags) return NULL;
  std::vector<Node*> list = VisibleList(st);
  // With 16-pixel rows, y 40 lands two rows below the first visible item.
  int index = IndexIn(list, FirstVisible(st)) + pt.y / st->itemHeight;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    info->flags = TVHT_NOWHERE;
    return NULL;
  }
  Node* n = list[static_cast<size_t>(index)];
  RowLayout layout = Layout(hwnd, st, n);
  pt.x += st->scrollX;   // in the items' own coordinates
  // The button zone is the last indent step before the icons, and only with TVS_HASBUTTONS and
  // children. With indentEnd 38 and indent 19, x 19 to 37 is the button.
  if (pt.x < layout.indentEnd)
    info->flags = (Style(hwnd) & TVS_HASBUTTONS) && HasChildren(n) && pt.x >= layout.indentEnd - st->indent
                      ? TVHT_ONITEMBUTTON
                      : TVHT_ONITEMINDENT;
  else if (pt.x < layout.indentEnd + IconWidth(st->stateImages))
    info->flags = TVHT_ONITEMSTATEICON;
  else if (pt.x < layout.iconEnd)
    info->flags = TVHT_ONITEMICON;
  else if (pt.x < layout.textEnd)
    info->flags = TVHT_ONITEMLABEL;
  else
    info->flags = TVHT_ONITEMRIGHT;
  info->hItem = Handle(n);
  return info->hItem;
}

template <class Less>
void SortChildren(Node* parent, bool recurse, const Less& less) {
  // A stable sort, so items with equal keys keep their order; `recurse` sorts every level below as
  // well.
  std::stable_sort(parent->children.begin(), parent->children.end(), less);
  if (recurse)
    for (Node* c : parent->children) SortChildren(c, true, less);
}

// ------------------------------------------------------------- user input

bool UserExpand(HWND hwnd, TreeState* st, Node* n, UINT code) { return Expand(hwnd, st, n, code, true); }

LRESULT KeyDown(HWND hwnd, TreeState* st, WPARAM vk) {
  Node* caret = st->caret;
  Node* target = nullptr;
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
      // With no selection, Up and Down go to the first visible item.
      target = caret ? NextItem(hwnd, st, vk == VK_UP ? TVGN_PREVIOUSVISIBLE : TVGN_NEXTVISIBLE, Handle(caret))
                     : FirstVisible(st);
      break;
    case VK_HOME:
      target = NextItem(hwnd, st, TVGN_ROOT, NULL);
      break;
    case VK_END:
      target = NextItem(hwnd, st, TVGN_LASTVISIBLE, NULL);
      break;
    case VK_LEFT:
      if (!caret) return 0;
      // Left collapses an expanded selection; otherwise it moves to the parent, which top-level
      // items do not have.
      if (caret->state & TVIS_EXPANDED) {
        UserExpand(hwnd, st, caret, TVE_COLLAPSE);
        return 0;
      }
      target = caret->parent == &st->root ? nullptr : caret->parent;
      break;
    case VK_RIGHT:
      if (!caret) return 0;
      // Right expands a collapsed selection, which silently fails without children; otherwise it
      // moves to the first child.
      if (!(caret->state & TVIS_EXPANDED)) {
        UserExpand(hwnd, st, caret, TVE_EXPAND);
        return 0;
      }
      target = caret->children.empty() ? nullptr : caret->children.front();
      break;
    case VK_RETURN:
      NotifyCode(hwnd, NM_RETURN);
      return 0;
    default:
      return 0;
  }
  // With no target, the selection stays as it is.
  if (target) SelectCaret(hwnd, st, target, TVC_BYKEYBOARD);
  return 0;
}

LRESULT Mouse(HWND hwnd, TreeState* st, UINT msg, LPARAM lParam) {
  TVHITTESTINFO info = {};
  info.pt.x = GET_X_LPARAM(lParam);
  info.pt.y = GET_Y_LPARAM(lParam);
  // The hit test runs before anything is sent; only the id is kept, and the node is found again
  // after each call that reaches handlers.
  Node* n = Find(st, HitTest(hwnd, st, &info));
  uint32_t id = n ? n->id : 0;
  switch (msg) {
    case WM_LBUTTONDOWN:
      // Focusing the tree sends NM_SETFOCUS, whose handler may change or destroy it, so the item
      // is checked again.
      SetFocus(hwnd);
      if (!Alive(hwnd, st) || (id && !(n = FindById(st, id)))) return 0;
      // A button click toggles without selecting. TVHT_ONITEM covers the icons and the label, so
      // clicks on the indent or to the right of the label select nothing.
      if (n && info.flags == TVHT_ONITEMBUTTON) UserExpand(hwnd, st, n, TVE_TOGGLE);
      else if (n && (info.flags & TVHT_ONITEM)) SelectCaret(hwnd, st, n, TVC_BYMOUSE);
      if (Alive(hwnd, st)) NotifyCode(hwnd, NM_CLICK);
      return 0;
    case WM_LBUTTONDBLCLK:
      // A nonzero NM_DBLCLK answer keeps the item from toggling.
      if (NotifyCode(hwnd, NM_DBLCLK) != 0 || !Alive(hwnd, st)) return 0;
      if (id && (n = FindById(st, id)) && (info.flags & TVHT_ONITEM)) UserExpand(hwnd, st, n, TVE_TOGGLE);
      return 0;
    case WM_RBUTTONUP: {
      if (NotifyCode(hwnd, NM_RCLICK) != 0 || !Alive(hwnd, st)) return 0;
      SendContextMenuAt(hwnd, info.pt);
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT HandleTreeMessage(HWND hwnd, TreeState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      return PaintTree(hwnd, st->back, st->textColor, st->itemHeight, st->indent, st->scrollX);
    case WM_HSCROLL: {
      RECT client;
      GetClientRect(hwnd, &client);
      // A line is the width of two "0" characters, and a page is the client width less one line,
      // but at least one line. With 7-pixel digits and a 300-pixel client, that gives 14 and 286.
      const int line = TreeTextWidth(hwnd, "0") * 2, page = std::max(line, static_cast<int>(client.right) - line);
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_HORZ, &si);
      switch (LOWORD(wParam)) {
        case SB_LINELEFT: ScrollSideways(hwnd, st, st->scrollX - line); break;
        case SB_LINERIGHT: ScrollSideways(hwnd, st, st->scrollX + line); break;
        case SB_PAGELEFT: ScrollSideways(hwnd, st, st->scrollX - page); break;
        case SB_PAGERIGHT: ScrollSideways(hwnd, st, st->scrollX + page); break;
        case SB_THUMBTRACK:
        // SIF_ALL includes SIF_TRACKPOS, so nTrackPos holds the dragged thumb position.
        case SB_THUMBPOSITION: ScrollSideways(hwnd, st, si.nTrackPos); break;
        case SB_LEFT: ScrollSideways(hwnd, st, 0); break;
        case SB_RIGHT: ScrollSideways(hwnd, st, INT_MAX / 2); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEHWHEEL:
      // Each notch moves three digit widths, and a positive delta scrolls right: delta 120 with
      // 7-pixel digits moves 21 pixels.
      ScrollSideways(hwnd, st, st->scrollX + 3 * TreeTextWidth(hwnd, "0") * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case TVM_INSERTITEMA:
      return reinterpret_cast<LRESULT>(Insert(hwnd, st, reinterpret_cast<const TVINSERTSTRUCTA*>(lParam)));
    case TVM_DELETEITEM: {
      HTREEITEM h = reinterpret_cast<HTREEITEM>(lParam);
      // TVI_ROOT removes every item; the result is FALSE only if a handler destroyed the tree on
      // the way.
      if (h == TVI_ROOT) return DeleteChildren(hwnd, st, &st->root) ? TRUE : FALSE;
      Node* n = Find(st, h);
      if (!n) return FALSE;
      // Returns TRUE even if a TVN_DELETEITEM handler destroyed the tree.
      DeleteItem(hwnd, st, n->id);
      return TRUE;
    }
    case TVM_EXPAND: {
      Node* n = Find(st, reinterpret_cast<HTREEITEM>(lParam));
      // always=false: notifications stop after the first expansion.
      return n && Expand(hwnd, st, n, static_cast<UINT>(wParam), false) ? TRUE : FALSE;
    }
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(Handle(NextItem(hwnd, st, wParam, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_SELECTITEM:
      return SelectItem(hwnd, st, wParam, reinterpret_cast<HTREEITEM>(lParam));
    case QOR_TVM_USERSELECT: {
      Node* n = Find(st, reinterpret_cast<HTREEITEM>(lParam));
      // wParam carries the action reported in the selection notifications, such as TVC_BYMOUSE, so
      // a driver can select as a user would.
      return n && SelectCaret(hwnd, st, n, static_cast<UINT>(wParam)) ? TRUE : FALSE;
    }
    case TVM_GETITEMA:
      return GetItem(hwnd, st, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_SETITEMA:
      return SetItem(hwnd, st, reinterpret_cast<const TVITEMA*>(lParam));
    case TVM_GETITEMSTATE: {
      // Here the item comes in wParam and the mask in lParam.
      Node* n = Find(st, reinterpret_cast<HTREEITEM>(wParam));
      return n ? (n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = Find(st, reinterpret_cast<HTREEITEM>(lParam));
      return n && EnsureVisible(hwnd, st, n->id) ? TRUE : FALSE;
    }
    case TVM_GETCOUNT:
      // The invisible root is not counted.
      return static_cast<LRESULT>(st->nodes.size());
    case TVM_GETVISIBLECOUNT:
      return VisibleCount(hwnd, st);
    case TVM_SETIMAGELIST: {
      // Any other list kind returns 0 and changes nothing.
      HIMAGELIST* slot = wParam == TVSIL_NORMAL ? &st->normalImages : wParam == TVSIL_STATE ? &st->stateImages : nullptr;
      if (!slot) return 0;
      HIMAGELIST previous = *slot;
      *slot = reinterpret_cast<HIMAGELIST>(lParam);
      // Rows grow to the pictures' height, as on Windows.
      int cx = 0, cy = 0;
      // Rows only grow here; a list with smaller icons leaves the height as it is.
      if (wParam == TVSIL_NORMAL && *slot && ImageList_GetIconSize(*slot, &cx, &cy) && cy > st->itemHeight)
        st->itemHeight = cy;
      InvalidateRect(hwnd, NULL, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_NORMAL ? st->normalImages
                                       : wParam == TVSIL_STATE ? st->stateImages
                                                               : NULL);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      COLORREF& slot = msg == TVM_SETBKCOLOR ? st->back : st->textColor;
      COLORREF previous = slot;
      slot = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, NULL, TRUE);
      // Both colour messages return the old colour, with CLR_DEFAULT reported as -1.
      return previous == CLR_DEFAULT ? -1 : static_cast<LRESULT>(previous);
    }
    case TVM_GETBKCOLOR:
      return st->back == CLR_DEFAULT ? -1 : static_cast<LRESULT>(st->back);
    case TVM_GETTEXTCOLOR:
      return st->textColor == CLR_DEFAULT ? -1 : static_cast<LRESULT>(st->textColor);
    case TVM_GETITEMRECT:
      return ItemRect(hwnd, st, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TVM_HITTEST:
      return reinterpret_cast<LRESULT>(HitTest(hwnd, st, reinterpret_cast<TVHITTESTINFO*>(lParam)));
    case TVM_SORTCHILDREN: {
      Node* parent = FindParent(st, reinterpret_cast<HTREEITEM>(lParam));
      if (!parent) return FALSE;
      // Sorts by label text, ignoring case.
      SortChildren(parent, wParam != 0, [](const Node* a, const Node* b) { return QorCompareNoCase(a->text, b->text) < 0; });
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      const TVSORTCB* sort = reinterpret_cast<const TVSORTCB*>(lParam);
      Node* parent = sort ? FindParent(st, sort->hParent) : nullptr;
      if (!parent || !sort->lpfnCompare) return FALSE;
      // The comparator receives the items' lParam values, in the order the sort picks.
      SortChildren(parent, wParam != 0, [sort](const Node* a, const Node* b) {
        return sort->lpfnCompare(a->param, b->param, sort->lParam) < 0;
      });
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case TVM_GETINDENT:
      return st->indent;
    case TVM_SETINDENT:
      // Zero or a negative indent restores the default. HandleTree then updates the bar for the
      // new widths.
      st->indent = static_cast<int>(wParam) > 0 ? static_cast<int>(wParam) : kDefaultIndent;
      return 0;
    case TVM_GETITEMHEIGHT:
      return st->itemHeight;
    case TVM_SETITEMHEIGHT: {
      int previous = st->itemHeight;
      // Zero or a negative height restores the default; the old height is returned.
      st->itemHeight = static_cast<int>(wParam) > 0 ? static_cast<int>(wParam) : kDefaultItemHeight;
      return previous;
    }
    // Label editing is not offered: every editing message answers 0.
    case TVM_EDITLABELA:
    case TVM_GETEDITCONTROL:
    case TVM_ENDEDITLABELNOW:
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return Mouse(hwnd, st, msg, lParam);
    case WM_KEYDOWN:
      return KeyDown(hwnd, st, wParam);
    case WM_MOUSEWHEEL: {
      // Three items a notch, no further than the last page.
      std::vector<Node*> list = VisibleList(st);
      if (list.empty()) return 0;
      const int last = std::max(0, static_cast<int>(list.size()) - VisibleCount(hwnd, st));
      const int first = IndexIn(list, FirstVisible(st));
      // Two notches toward the user (delta -240) move the top row down six items, clamped to 0 and
      // to the last full page.
      const int to = std::clamp(first - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, 0, last);
      if (to != first) {
        st->firstVisible = list[static_cast<size_t>(to)];
        InvalidateRect(hwnd, NULL, TRUE);
      }
      return 0;
    }
    case WM_GETDLGCODE:
      // Arrows and characters are claimed so a dialog leaves them to the tree.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, NULL, TRUE);   // its focus frame
      NotifyCode(hwnd, NM_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, NULL, TRUE);
      NotifyCode(hwnd, NM_KILLFOCUS);
      return 0;
    case WM_DESTROY:
      // The items go with the tree, each announced, so that owners of item
      // data can free it.
      if (!DeleteChildren(hwnd, st, &st->root)) return 0;
      // DefWindowProcA runs only if the tree survived the deletion handlers.
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// The messages after which the items the tree shows, or their widths, or
// the tree's own width, may differ: the horizontal bar follows them (not
// while painting, which would leave the bar it brings unpainted).
bool MayChangeWidths(UINT msg) {
  // WM_PAINT, WM_RBUTTONUP and the wheels are not listed, so they leave the bar as it is.
  switch (msg) {
    case TVM_INSERTITEMA:
    case TVM_DELETEITEM:
    case TVM_EXPAND:
    case TVM_SETITEMA:
    case TVM_SELECTITEM:
    case QOR_TVM_USERSELECT:
    case TVM_ENSUREVISIBLE:
    case TVM_SETIMAGELIST:
    case TVM_SETINDENT:
    case WM_SETFONT:
    case WM_SIZE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
      return true;
    default:
      return false;
  }
}

LRESULT HandleTree(HWND hwnd, TreeState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = HandleTreeMessage(hwnd, st, msg, wParam, lParam);
  // The bar is updated after the message is handled, and only while the tree still exists.
  if (MayChangeWidths(msg) && Alive(hwnd, st)) UpdateHorzBar(hwnd, st);
  return result;
}

// The class is registered during this file's static initialization.
[[maybe_unused]] const ATOM s_treeClassAtom = RegisterControlClass(WC_TREEVIEWA, Proc<TreeState, HandleTree>);

}  // namespace

BOOL QorRightClickTreeItem(HWND tree, HTREEITEM item) {
  // A disabled or hidden tree, or a NULL item, gets no click.
  if (!IsWindow(tree) || !IsWindowEnabled(tree) || !IsWindowVisible(tree) || !item) return FALSE;
  // The item is brought into view first so that it has a row and TVM_GETITEMRECT can succeed.
  SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  RECT rect = {};
  static_assert(sizeof(HTREEITEM) <= sizeof(RECT), "the item fits the rectangle");
  // TVM_GETITEMRECT reads the item from the rectangle's first bytes.
  std::memcpy(&rect, &item, sizeof item);
  if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) return FALSE;
  // Clicks one pixel inside the label's left edge, at its vertical middle: a label from y 32 to 48
  // is clicked at y 40.
  return QorMouseClick(tree, rect.left + 1, (rect.top + rect.bottom) / 2, true);
}
