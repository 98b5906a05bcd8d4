// The position list, the value tree and the variable-name rule of the value
// take-over dialogs.
#include "ImportValSources.h"
#include <qwinnumber.h>

#include <BaseData.h>
#include <Catalogue.h>
#include <DialogTexts.h>
#include <FileSystem.h>
#include <HostPaths.h>
#include <ProgDB.h>
#include <TreePaths.h>
#include <VarDef.h>
#include <linguor.h>
#include <qrdom.h>
#include <qwinbase.h>

#include <algorithm>
#include <memory>

CString LastImportPosition;
CString LastImportValuePath;

namespace importval {

CString Translate(const char* section, const char* text) {
  return CString(LOC_Translate(qordlg::kApp, qordlg::kDictionary, section, text));
}

CString SourceFolder(const CBaseData* position) {
  CString name = position && position->m_hDoc ? CString(QRDOM_GetCompleteFileName(position->m_hDoc)) : CString();
  int cut = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  if (cut < 0) return GetCurrentDir();
  return cut == 0 ? CString("\\") : name.Left(cut);
}

CString SourcePath(const CString& folder, const CString& name) {
  if (folder.IsEmpty()) return name;
  const char last = folder[folder.GetLength() - 1];
  return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

CString MakeVarName(const CString& shownFile, const CString& varName) {
  CString name = shownFile.Mid(shownFile.ReverseFind('\\') + 1);
  name.Replace(".qrx", "");
  name.Replace(".QRX", "");
  if (!name.IsEmpty() && name[0] >= '0' && name[0] <= '9') name = "P_" + name;
  name += "_" + varName;
  CString result;
  const char* text = name.GetString();
  const size_t size = static_cast<size_t>(name.GetLength());
  for (size_t at = 0; at < size;) {
    const char c = text[at];
    const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (keep) {
      result += c;
      ++at;
      continue;
    }
    uint32_t cp = 0;
    const size_t length = QorUtf8Decode(text + at, size - at, &cp);
    result += '_';
    at += length ? length : 1;   // an invalid byte is one character of its own
  }
  return result;
}

CString PathKey(const CString& path) {
  CString key = path;
  key.MakeLower();
  return key;
}

void CollectValues(int element, const CString& prefix, CStringArray& labels, ValueArray& values, int depth) {
  if (!element) return;
  for (int child = QRDOM_FindFirstChild(element, "value"); child; child = QRDOM_FindNextChild(child, "value")) {
    CImportData::ImpVal value;
    value.desc = QRDOM_GetString(child, "desc");
    value.varPath = prefix + "\\" + value.desc;
    value.varName = QRDOM_GetString(child, "varName");
    value.unit = QRDOM_GetString(child, "unit");
    value.value = QRDOM_GetDouble(child, "val");
    CString label;
    label.Format("%s\\%s [%s] = %6.2lf", prefix.GetString(), value.desc.GetString(), value.unit.GetString(),
                 QorRoundDecimal(value.value, 2));
    labels.Add(label);
    values.Add(value);
  }
  // A damaged file may nest folders without end: deeper ones are not shown.
  if (depth >= kMaxFolderDepth) return;
  for (int child = QRDOM_FindFirstChild(element, "folder"); child; child = QRDOM_FindNextChild(child, "folder"))
    CollectValues(child, prefix + "\\" + QRDOM_GetString(child, "desc"), labels, values, depth + 1);
}

void SetupPositionList(CListCtrl& list, const char* section) {
  if (!list.m_hWnd) return;
  list.SetImageList(CImageList::FromHandle(GetProgDB().GetImageList()), LVSIL_SMALL);
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  CRect rect;
  list.GetWindowRect(&rect);
  const double width =
      static_cast<double>(rect.Width()) - 2.0 * GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXVSCROLL);
  list.InsertColumn(0, Translate(section, "Position"), LVCFMT_LEFT, SaturatingDoubleToInt(width * 0.6 / 1.01));
  list.InsertColumn(1, Translate(section, "Programm"), LVCFMT_LEFT, SaturatingDoubleToInt(width * 0.4 / 1.01));
}

namespace {

// The second column: "QR-" and the program's short name ("QR-BORVIK" for
// the variable-list program), then "/" and the module when it has one.
CString ProgramColumnText(const CProgDB::ProgEntry& entry) {
  CString text = entry.shortProgName == CBaseData::kVariablesProgram ? CString("QR-BORVIK")
                                                                      : "QR-" + entry.shortProgName;
  if (!entry.shortModuleName.IsEmpty()) text += "/" + entry.shortModuleName;
  return text;
}

// The program column as wide as its widest program and its heading need
// ("QR-WAND/M5" whole in a narrow window, no more in a wide one); the
// position column takes the rest of the list's width, and at least what its
// widest name needs, so that no name is cut where the list has room for it.
void FitProgramColumn(CListCtrl& list) {
  const int both = list.GetColumnWidth(0) + list.GetColumnWidth(1);
  list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  const int program = list.GetColumnWidth(1);
  CRect client;
  list.GetClientRect(&client);
  const int room = std::max(both, client.Width() - GetSystemMetrics(SM_CXVSCROLL)) - program;
  list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  list.SetColumnWidth(0, std::max({room, list.GetColumnWidth(0), 0}));
}

}  // namespace

int FillPositionList(CListCtrl& list, PositionMap& rows, const CString& folder, const CString& select,
                     const CBaseData* position) {
  rows.RemoveAll();
  if (!list.m_hWnd) return -1;
  list.DeleteAllItems();
  CFileSystem fs;
  std::unique_ptr<CStringList> files(fs.GetFileList(SourcePath(folder, "*.qrx"), 0));
  fs.SortList(files.get(), false);
  CProgDB& catalogue = GetProgDB();
  const CString own = position && position->m_hDoc ? fs.GetFileName(QRDOM_GetCompleteFileName(position->m_hDoc)) : CString();
  int selected = -1;
  for (POSITION pos = files->GetHeadPosition(); pos;) {
    const CString path = files->GetNext(pos);
    const CString name = fs.GetFileName(path);
    if (!own.IsEmpty() && name.CompareNoCase(own) == 0) continue;
    CProgDB::ProgEntry* entry = catalogue.GetProgramOfFile(path);
    if (!entry) continue;
    const CString text = name.Left(name.GetLength() - 4);
    const int row = list.InsertItem(list.GetItemCount(), text, catalogue.GetImageIndex(entry->iconId));
    if (row < 0) continue;
    list.SetItemText(row, 1, ProgramColumnText(*entry));
    rows.SetAt(text, row);
    if (!select.IsEmpty() && text.CompareNoCase(select) == 0) {
      list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      selected = row;
    }
  }
  FitProgramColumn(list);
  list.Invalidate();
  if (selected >= 0) list.EnsureVisible(selected, FALSE);
  return selected;
}

CString SingleSelectedPosition(CListCtrl& list) {
  if (!list.m_hWnd || list.GetSelectedCount() != 1) return CString();
  POSITION pos = list.GetFirstSelectedItemPosition();
  const int row = pos ? list.GetNextSelectedItem(pos) : -1;
  return row >= 0 ? list.GetItemText(row, 0) : CString();
}

int SelectPositionRow(CListCtrl& list, PositionMap& rows, const CString& name) {
  int row = -1;
  if (!list.m_hWnd || !rows.Lookup(name, row)) {
    // The map keys the row texts as listed; a name of another letter case
    // still finds its row.
    row = -1;
    for (int i = 0; list.m_hWnd && i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 0).CompareNoCase(name) == 0) row = i;
    if (row < 0) return -1;
  }
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.EnsureVisible(row, FALSE);
  return row;
}

void InsertTreeMessage(CTreeCtrl& tree, const CString& text) {
  if (!tree.m_hWnd) return;
  CRect client;
  tree.GetClientRect(&client);
  // The root items stand one indent in, behind the lines at the root.
  const int room = client.Width() - static_cast<int>(tree.GetIndent()) - 8;
  CClientDC dc(&tree);
  CFont* old = dc.SelectObject(tree.GetFont());
  CString line;
  int from = 0;
  while (from <= text.GetLength()) {
    int space = text.Find(' ', from);
    if (space < 0) space = text.GetLength();
    const CString word = text.Mid(from, space - from);
    const CString longer = line.IsEmpty() ? word : line + " " + word;
    if (!line.IsEmpty() && dc.GetTextExtent(longer).cx > room) {
      tree.InsertItem(line);
      line = word;
    } else {
      line = longer;
    }
    from = space + 1;
  }
  if (!line.IsEmpty()) tree.InsertItem(line);
  dc.SelectObject(old);
}

void SayWhenNoPositions(CListCtrl& list, CTreeCtrl& tree, const char* section) {
  if (!list.m_hWnd || list.GetItemCount() > 0) return;
  InsertTreeMessage(tree, Translate(section, "Im Ordner der Position gibt es keine andere Position."));
}

void FillValueTree(CTreeCtrl& tree, ItemMap& items, ValueArray& values, const CString& folder,
                   const CString& shownFile, const char* section) {
  items.RemoveAll();
  values.RemoveAll();
  if (!tree.m_hWnd) return;
  tree.DeleteAllItems();
  const CString position = shownFile.Left(shownFile.GetLength() - 4);
  if (shownFile.GetLength() < 4 || !CImportData::IsSourceName(position) || position.IsEmpty()) return;
  const int doc = QRDOM_OpenDoc(SourcePath(folder, shownFile));
  const int root = doc ? QRDOM_GetRootElement(doc) : 0;
  if (root) {
    const int exports = QRDOM_FindFirstChild(root, "exports");
    CStringArray labels;
    if (exports) CollectValues(exports, position, labels, values);
    // A position whose "exports" holds no value says so as one without
    // "exports" does, instead of leaving the pane empty.
    if (labels.GetSize() > 0) {
      const int image = GetProgDB().GetImageIndex(kValueIconId);
      for (INT_PTR i = 0; i < labels.GetSize(); ++i) {
        const CString& label = labels[i];
        HTREEITEM item = NULL;
        if (!InsertTreeItemByPath(&item, label.Mid(label.Find('\\') + 1), &tree, TVI_LAST, TRUE) || !item) continue;
        tree.SetItemData(item, static_cast<DWORD_PTR>(i + 1));
        tree.SetItemImage(item, image, image);
        items.SetAt(PathKey(values[i].varPath), item);
      }
    } else {
      CString text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      text.Format(Translate(section, "Die Datei '%s' exportiert keine Ergebnisse!"), shownFile.GetString());
#pragma GCC diagnostic pop
      InsertTreeMessage(tree, text);
    }
  } else {
    // A file that does not read as a document (damaged, or gone since the
    // list was filled) is named, not shown as an empty pane.
    InsertTreeMessage(tree, CString(Translate(section, "Die Datei kann nicht gelesen werden:")) + " '" + shownFile + "'");
  }
  if (doc) QRDOM_CloseDoc(doc);
}

const CImportData::ImpVal* ValueOfItem(CTreeCtrl& tree, HTREEITEM item, const ValueArray& values) {
  if (!item || !tree.m_hWnd) return NULL;
  const DWORD_PTR data = tree.GetItemData(item);
  if (data == 0 || data > static_cast<DWORD_PTR>(values.GetSize())) return NULL;
  // An item that another label made a folder of stands for no value.
  if (tree.ItemHasChildren(item)) return NULL;
  return &values[static_cast<INT_PTR>(data - 1)];
}

}  // namespace importval

void AddImportValue(CBaseData* position, const CImportData::ImpVal& value) {
  if (!position) return;
  CVarDef& vardef = position->m_VarDef;
  bool matched = false;
  bool hasImpVal = false;
  for (int i = 0; i < vardef.GetEntryCount(); ++i) {
    auto* entry = dynamic_cast<CVarDef::CVarDefImpVal*>(vardef.GetEntry(i));
    if (!entry) continue;
    hasImpVal = true;
    if (entry->impVal.varPath.CompareNoCase(value.varPath) == 0) {
      entry->impVal = value;   // the entry's message stays
      matched = true;
    }
  }
  if (matched) return;
  if (!hasImpVal && vardef.GetEntryCount() > 0) {
    CVarDef::CVarDefEntry* first = vardef.GetEntry(0);
    if (!first || first->type != CVarDef::kHeader) {
      auto* header = new CVarDef::CVarDefHeader;
      header->title = importval::Translate("DlgSimpleImportVal", "Lastübernahmen");
      vardef.AddEntry(header);
    }
  }
  auto* entry = new CVarDef::CVarDefImpVal;
  entry->impVal = value;
  vardef.AddEntry(entry);
}
