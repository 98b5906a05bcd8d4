// What the two value take-over dialogs share: the folder whose position
// files they offer, the list of those positions, the tree of the values one
// position exports, and the variable name a taken-over value gets.
//
// The sources are the position files (".qrx") of the project folder: the
// folder of the position's document, or the current folder when there is no
// position or its document has no file name yet. A source's values are the
// "value" elements below its "exports" element, nested in "folder" elements;
// a value's path is the position name, the "desc" of each folder and the
// value's own "desc", joined by backslashes.
#pragma once

#include <ImportData.h>
#include <afxcmn.h>
#include <afxwin.h>

class CBaseData;

// The last choices of the single-value take-over dialog, kept for the whole
// process (each plug-in's copy of the framework has its own pair): the
// position chosen last in the list and the tree path of the value chosen
// last.
extern CString LastImportPosition;
extern CString LastImportValuePath;

namespace importval {

// Control ids the two dialogs share.
constexpr int IDC_POSITION_LIST = 11076;
constexpr int IDC_VALUE_TREE = 11077;
constexpr int IDC_HELP_BUTTON = 9;

// The value tree's image: the catalogue's icon of an exported value.
constexpr int kValueIconId = 173;

// Deepest folder nesting below "exports" that the tree follows.
constexpr int kMaxFolderDepth = 64;

using ItemMap = CMap<CString, LPCTSTR, HTREEITEM, HTREEITEM>;
using PositionMap = CMap<CString, LPCTSTR, int, int>;
using ValueArray = CArray<CImportData::ImpVal, const CImportData::ImpVal&>;

// A dialog text from the input program's common dictionary, in the section.
CString Translate(const char* section, const char* text);

// The folder of the sources (see above), without a closing backslash unless
// it is the root.
CString SourceFolder(const CBaseData* position);
// folder + "\" + name, with one separator.
CString SourcePath(const CString& folder, const CString& name);

// The variable name of a value taken over from a shown file ("Pos2.qrx"):
// the file name without ".qrx", "P_" before it when it starts with a digit,
// "_" and the value's own name; every character (one UTF-8 sequence) other
// than 0-9, A-Z, a-z and "_" becomes one "_".
CString MakeVarName(const CString& shownFile, const CString& varName);

// A value path as the maps key it: letter case folded, so that paths that
// differ only in case name one value.
CString PathKey(const CString& path);

// Collects the "value" children of the element (then, recursively, those of
// its "folder" children) as values whose paths begin with prefix, with their
// tree labels "prefix\desc [unit] = value".
void CollectValues(int element, const CString& prefix, CStringArray& labels, ValueArray& values, int depth = 0);

// The two columns, the catalogue's program icons and full-row selection.
void SetupPositionList(CListCtrl& list, const char* section);
// Lists the recognised position files of the folder, sorted without regard
// to case: text = file name without ".qrx", second column the program; the
// position being edited (`position`'s own file) is no source of its own and
// is left out. The row whose text equals `select` (ignoring case; empty:
// none) is selected and brought into view. Returns the selected row, -1
// when none.
int FillPositionList(CListCtrl& list, PositionMap& rows, const CString& folder, const CString& select,
                     const CBaseData* position);
// The text of the single selected row; empty when none or several.
CString SingleSelectedPosition(CListCtrl& list);
// Selects, focuses and shows the row of the name; -1 when it has none.
int SelectPositionRow(CListCtrl& list, PositionMap& rows, const CString& name);

// Fills the tree with the values the file (a name such as "Pos2.qrx" in the
// folder) exports: folders as parent items (data 0), each value as a leaf
// whose data is its index in `values` + 1; without "exports" a message
// (InsertTreeMessage, data 0). A file that does not open, or whose name is no plain
// position name, leaves the tree empty.
void FillValueTree(CTreeCtrl& tree, ItemMap& items, ValueArray& values, const CString& folder,
                   const CString& shownFile, const char* section);

// A message in the tree, as root items without data: broken at spaces into
// lines that fit the tree's width, so that no word stands beyond its edge.
void InsertTreeMessage(CTreeCtrl& tree, const CString& text);
// An empty position list says so in the tree: the folder holds no other
// position to take from.
void SayWhenNoPositions(CListCtrl& list, CTreeCtrl& tree, const char* section);

// The value of a tree item (data = index + 1); NULL for folders, the message
// item and stale data.
const CImportData::ImpVal* ValueOfItem(CTreeCtrl& tree, HTREEITEM item, const ValueArray& values);

}  // namespace importval

// Adds a value to the position's variable definitions: every imported-value
// entry of the same path (ignoring case) takes it; when none has it, a new
// entry goes to the end of the list, after a Header "Lastübernahmen" when it
// is the first imported value of a list that does not begin with a Header.
void AddImportValue(CBaseData* position, const CImportData::ImpVal& value);
