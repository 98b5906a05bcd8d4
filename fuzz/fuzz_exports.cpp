// The exported values of a source position as the value take-over dialogs
// read them: the input is a position document ("Pos.qrx" in the current
// folder). Its "exports" values are collected with their tree labels: one
// label per value, every path and label starting with the position name,
// and the variable name made from each is of letters, digits and "_" only.
// Then the single-value dialog runs on the folder with the input's program
// in the catalogue: the position is picked, every value item of the tree
// names a collected value, and OK on the first one hands back that value.
#include <BaseData.h>
#include <Catalogue.h>
#include <DlgSimpleImportVal.h>
#include <ImportValSources.h>
#include <ProgDB.h>
#include <TreePaths.h>
#include <qrdom.h>
#include <qwincmnctl.h>
#include <qwinui.h>
#include <windows.h>

#include "qorfuzz.h"

namespace fuzz_exports {

bool OnlyNameCharacters(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
  }
  return true;
}

}  // namespace fuzz_exports

QOR_FUZZ_TARGET(exports) {
  QorFuzzScratch scratch;
  const int doc = scratch.OpenDoc("Pos.qrx", data, size);
  if (!doc) return 0;
  const int root = QRDOM_GetRootElement(doc);
  CStringArray labels;
  importval::ValueArray values;
  importval::CollectValues(QRDOM_FindFirstChild(root, "exports"), "Pos", labels, values);
  CProgDB::ProgEntry entry;
  entry.shortProgName = QRDOM_GetString(root, "progname");
  entry.shortModuleName = QRDOM_GetString(root, "modulename");
  QRDOM_CloseDoc(doc);
  if (labels.GetSize() != values.GetSize()) QOR_FUZZ_FAIL();
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    if (values[i].varPath.Left(4) != "Pos\\" || labels[i].Left(4) != "Pos\\") QOR_FUZZ_FAIL();
    if (!OnlyNameCharacters(importval::MakeVarName("Pos.qrx", values[i].varName))) QOR_FUZZ_FAIL();
  }

  // The header reader finds the program only where the root's attributes
  // stand first; a file it does not know is no row of the list.
  GetProgDB().AddProgram(entry.shortProgName, entry.shortModuleName, entry);
  CDlgSimpleImportVal dlg;
  CDlgSimpleImportVal* self = &dlg;
  bool picked = false;
  CQorUIDriver::Instance().ScriptDialog(
      [self, &values, &picked](HWND hwnd) {
        if (self->m_List.GetItemCount() == 0) return;
        if (self->m_List.GetItemCount() != 1 || self->m_List.GetItemText(0, 0) != "Pos") QOR_FUZZ_FAIL();
        QorPickListViewItem(self->m_List.m_hWnd, 0);
        CArray<HTREEITEM, HTREEITEM> items;
        CollectTreeItems(TVI_ROOT, &self->m_Tree, &items, FALSE);
        HTREEITEM first = NULL;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
          const CImportData::ImpVal* value = importval::ValueOfItem(self->m_Tree, items[i], self->m_arFileValues);
          if (!value) continue;
          if (self->m_arFileValues.GetSize() != values.GetSize()) QOR_FUZZ_FAIL();
          if (!first) first = items[i];
        }
        if (!first) return;
        picked = true;
        QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, first);
        QorClick(hwnd, IDOK);
      },
      IDD_SIMPLE_IMPORT_VAL);
  const INT_PTR result = dlg.DoModal();
  if (picked != (result == IDOK)) QOR_FUZZ_FAIL();
  if (picked && (dlg.m_Value.varPath.Left(4) != "Pos\\" || !OnlyNameCharacters(dlg.m_Value.varName))) QOR_FUZZ_FAIL();
  return 0;
}
