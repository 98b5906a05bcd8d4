// The grids that the ring-beam, lintel and flat-lintel pages share: the
// entry list with the reset of a new entry, geometry, output (on the shared
// output grid; the partial safety factors are the shared safety grid of
// WadeValueGrids.h), the lintels' loading grid, and the page base that
// exchanges, enables and shows them. Each page gives them its entry list,
// its section and its rows.
#pragma once

#include "WadeDinMateGrid.h"
#include "WadeEntryListGrid.h"
#include "WadeValueGrids.h"
#include "WandMateECGrid.h"

#include <ComboItemList.h>

#include <vector>

// The entry list of a beam page: a new entry starts reset; the lintels add
// the fifth command "Neuen ... einfügen", which inserts a reset entry
// before the entry of the row.
template <class Item> class CWadeBeamListGrid : public CWadeEntryListGrid<Item> {
  using Base = CWadeEntryListGrid<Item>;

 public:
  CWadeBeamListGrid(CDlgBaseWade* page, typename Base::ListMember list, int Item::*number, const char* section,
                    const char* word, bool insertNew)
      : Base(page, list, number, section, word), m_bInsertNew(insertNew) {}

 protected:
  void ResetEntry(Item& entry) override { entry.Reset(); }
  void AddMoreMenuItems(int entries) override {
    if (!m_bInsertNew) return;
    CString words;
    words.Format("Neuen %s einfügen", this->m_word);
    this->AddMenuItem(1, 0, entries, this->GetColumnCount() - 1, WadeDlgText(this->m_section, words), 5, FALSE);
  }
  void RunMoreCommand(int row, int /*col*/, UINT id) override {
    std::vector<Item>& entries = this->List().entries;
    if (id != 5 || !m_bInsertNew || row < 1 || row > static_cast<int>(entries.size())) return;
    Item entry;
    entry.Reset();
    entry.BindParser(&this->m_pData->m_Parser);
    entries.insert(entries.begin() + (row - 1), entry);
    this->List().active = row - 1;
    this->m_pPage->UpdateData(FALSE);
    this->OnCheckChanged(row, 1);
    this->GotoCell(row, 1);
  }

 private:
  bool m_bInsertNew;
};

// One row of a beam's geometry grid.
template <class Item> struct WadeBeamGeometryRow {
  const char* group;
  const char* label;
  const char* symbol;
  CDouble Item::*field;
  int element;   // the dimension's element in the 2D sketch
};

// Geometry: span, bearing, cross-section (and the ring beam's insulation);
// the bearing label and the symbols of rows 2 to 5 follow the norm.
template <class Item> class CWadeBeamGeometryGrid : public CWadeEntryValueGrid<Item> {
 public:
  CWadeBeamGeometryGrid(typename CWadeEntryValueGrid<Item>::ListMember list, const char* section,
                        std::vector<WadeBeamGeometryRow<Item>> rows, const char* depthSymbolOldNorm)
      : CWadeEntryValueGrid<Item>(list, section), m_rows(std::move(rows)), m_depthSymbol(depthSymbolOldNorm) {}

  void InitGrid() override {
    this->InitValueLayout(Rows() + 1, 4, {25, 32, 12, 31}, this->m_section, "Geometrie");
    for (int row = 1; row <= Rows(); ++row) {
      const WadeBeamGeometryRow<Item>& r = m_rows[static_cast<size_t>(row - 1)];
      this->SetText(row, 0, this->Text(r.group));
      this->SetText(row, 1, this->Text(r.label));
      this->SetText(row, 2, r.symbol);
    }
  }
  void InitRow(int row) override {
    if (row < 1 || row > Rows()) return;
    this->SetCellTypeFormat(row, 3, CQORGridCtrl::CT_CDOUBLE, "%.3lf m");
    this->MakeLabelsReadOnly(row, 3);
  }
  void ExchangeData(BOOL save) override {
    Item* e = this->Entry();
    if (!e) return;
    if (!save) {
      for (int row = 1; row <= Rows(); ++row) this->SetCDouble(row, 3, e->*Field(row));
    } else {
      bool changed = false;
      for (int row = 1; row <= Rows() && !changed; ++row) changed = this->IsCDoubleChanged(row, 3, e->*Field(row));
      if (changed) {
        for (int row = 1; row <= Rows(); ++row) this->GetCDoubleEx(row, 3, &(e->*Field(row)));
        this->RefreshDrafts();
      }
    }
    SetNormTexts();
    this->InvalidateGrid(TRUE);
  }
  void OnCellChanged(int, int, CQORGridCtrl::preDefCellType) override { ExchangeData(TRUE); }
  void OnCellSelecting(int row, int col) override {
    CQORGridCtrl::OnCellSelecting(row, col);
    const int element = col == 3 && row >= 1 && row <= Rows() ? m_rows[static_cast<size_t>(row - 1)].element : 0;
    this->MarkElement(element, false);
  }
  // The value column enabled, or disabled and emptied.
  void EnableInput(BOOL enable) {
    this->EnableColumn(3, enable);
    if (!enable)
      for (int row = 1; row <= Rows(); ++row) this->SetItemText(row, 3, "");
  }

 private:
  int Rows() const { return static_cast<int>(m_rows.size()); }
  CDouble Item::*Field(int row) const { return m_rows[static_cast<size_t>(row - 1)].field; }
  // The old norm speaks of the bearing width and writes b, qb, qh and its
  // depth symbol; the norms with partial safety factors of the bearing
  // length with la, b, h, d.
  void SetNormTexts() {
    if (!this->m_pData) return;
    if (this->m_pData->m_nNorm == 9) {
      this->SetText(2, 1, this->Text("Auflagerbreite"));
      const char* symbols[] = {"b", "qb", "qh", m_depthSymbol};
      for (int row = 2; row <= 5; ++row) this->SetText(row, 2, symbols[row - 2]);
    } else if (this->m_pData->bPartialSafety) {
      this->SetText(2, 1, this->Text("Auflagerlänge"));
      const char* symbols[] = {"la", "b", "h", "d"};
      for (int row = 2; row <= 5; ++row) this->SetText(row, 2, symbols[row - 2]);
    }
  }

  std::vector<WadeBeamGeometryRow<Item>> m_rows;
  const char* m_depthSymbol;
};

// Output: system graphic, 2D and 3D sketch, the two result sketches.
template <class Item> struct WadeBeamOutputRows {
  static constexpr WadeOutputRow<Item> kRows[] = {{"Rechen-Systemgrafik", &Item::mit},
                                                  {"2D Skizze", &Item::skizze2d},
                                                  {"3D Skizze", &Item::skizze3d},
                                                  {"Ergebnisskizze System", &Item::skizzeresult_system},
                                                  {"Ergebnisskizze Bemessung", &Item::skizzeresult_bemessung}};
};
template <class Item> class CWadeBeamOutputGrid : public CWadeOutputGrid<Item> {
 public:
  CWadeBeamOutputGrid(typename CWadeOutputGrid<Item>::ListMember list, const char* section)
      : CWadeOutputGrid<Item>(list, section, WadeBeamOutputRows<Item>::kRows) {}
};

// The loading of a lintel: directly (a total load, or a permanent and a
// variable load) or through arch action from a vault entry of an
// arch-action position of the same folder.
template <class Item> class CWadeLintelLoadGrid : public CWadeEntryValueGrid<Item> {
 public:
  // `storeVaultChoice`: a choice in the vault row is stored at once (the
  // flat lintel); otherwise only the position row reacts.
  CWadeLintelLoadGrid(typename CWadeEntryValueGrid<Item>::ListMember list, const char* section, bool storeVaultChoice)
      : CWadeEntryValueGrid<Item>(list, section), m_bStoreVaultChoice(storeVaultChoice) {}

  void InitGrid() override {
    this->InitValueLayout(8, 3, {50, 12, 44}, this->m_section, "Belastung");
    const char* labels[] = {"durch Gewölbewirkung",    "Gewölbe aus Position:", "Gewölbe Bezeichnung:",
                            "spez. Gewicht d.Sturzes", "Gesamtlast",            "ständig",
                            "veränderlich"};
    for (int row = 1; row <= 7; ++row) this->SetText(row, 0, this->Text(labels[row - 1]));
    this->SetRichText(4, 1, this->Text("\\symbol g \\symbol0 \\sub St"));
    this->SetText(5, 1, "q");
    this->SetText(6, 1, "ggk");
    this->SetText(7, 1, "gqk");
  }
  void InitRow(int row) override {
    if (row != 0) return;
    this->SetCellTypeFormat(1, 2, CQORGridCtrl::CT_CHECK, NULL);
    this->SetCellTypeFormat(2, 2, CQORGridCtrl::CT_COMBOLIST, NULL);
    this->SetCellTypeFormat(3, 2, CQORGridCtrl::CT_COMBOLIST, NULL);
    this->SetCellTypeFormat(4, 2, CQORGridCtrl::CT_CDOUBLE, "%.2lf kN/m³");
    for (int r = 5; r <= 7; ++r) this->SetCellTypeFormat(r, 2, CQORGridCtrl::CT_CDOUBLE, "%.2lf kN/m");
    for (int r = 1; r <= 7; ++r) this->MakeLabelsReadOnly(r, 2);
    this->RemoveAllMenuItems();
    this->AddTakeOverMenu(4, 2, 7, this->m_section);
    this->AdjustColumnWidths();
  }

  // The vault list: the vaults of the entry's position ("keine definiert"
  // when it has none or the folder does not list it), the entry's vault
  // chosen (the first when it is not in the list).
  void FillVaultList() {
    Item* e = this->Entry();
    if (!e) return;
    const int id = m_PositionList.GetIdByText(e->posname, -1);
    m_VaultList = id >= 0 ? m_PositionList.GetSubList(id) : CComboItemList();
    if (m_VaultList.GetCount() == 0) m_VaultList.AddItem(-1, this->Text("keine definiert"));
    CStringArray texts;
    m_VaultList.GetTexts(texts);
    this->SetComboOptions(3, 2, texts);
    m_VaultList.SelectById(this, 3, 2, e->nrw, " ");
  }
  // Arch action enables position, vault and unit weight, else the loads;
  // the loads shown follow the norm.
  void UpdateRows() {
    const BOOL arch = this->GetCheck(1, 2);
    for (int row = 2; row <= 7; ++row) this->EnableCell(row, 2, (row <= 4) == (arch != FALSE));
    ShowNormRows();
    this->InvalidateGrid(TRUE);
  }
  // The loads of the norm: the total load without partial safety factors,
  // else its permanent and variable parts. With or without an entry alike,
  // so that the rows stay where they are when the first entry is made.
  void ShowNormRows() {
    const bool partialSafety = this->m_pData && this->m_pData->bPartialSafety;
    this->ShowRow(5, !partialSafety);
    this->ShowRow(6, partialSafety);
    this->ShowRow(7, partialSafety);
  }
  void ExchangeData(BOOL save) override {
    Item* e = this->Entry();
    if (!e) return;
    CDouble* loads[] = {&e->gw, &e->gq, &e->ggk, &e->gqk};
    if (!save) {
      if (m_PositionList.GetCount() == 0 && this->m_pData) this->m_pData->FindWoelPositions(m_PositionList);
      FillVaultList();
      this->SetCheckEx(1, 2, &e->mg, FALSE);
      UpdateRows();
      ShowPositionChoice(*e);
      m_VaultList.SelectById(this, 3, 2, e->nrw, " ");
      for (int row = 4; row <= 7; ++row) this->SetCDoubleEx(row, 2, static_cast<const CDouble*>(loads[row - 4]), TRUE);
    } else {
      // The sketches write the lintel's load at its arrows (none through
      // arch action): a changed load or switch draws them anew, so that they
      // do not go on showing the value from before.
      bool drawn = this->IsIntChanged(1, 2, e->mg, FALSE) != FALSE;
      for (int row = 5; row <= 7 && !drawn; ++row) drawn = this->IsCDoubleChanged(row, 2, *loads[row - 4]) != FALSE;
      this->GetCheckEx(1, 2, &e->mg, FALSE);
      // The extra item of a stored position stands for the stored text.
      if (!(HasExtraItem() && this->GetComboIndex(2, 2) == m_PositionList.GetCount()))
        m_PositionList.GetSelectedText(this, 2, 2, e->posname);
      m_VaultList.GetSelectedId(this, 3, 2, e->nrw);
      for (int row = 4; row <= 7; ++row) this->GetCDoubleEx(row, 2, loads[row - 4]);
      UpdateRows();
      if (drawn) this->RefreshDrafts();
    }
    this->InvalidateGrid(TRUE);
  }
  void OnCheckChanged(int, int) override {
    ExchangeData(TRUE);
    UpdateRows();
    ExchangeData(FALSE);
  }
  void OnComboSelected(int row, int col, int index) override {
    CQORGridCtrl::OnComboSelected(row, col, index);
    Item* e = this->Entry();
    if (!e || (row != 2 && !(m_bStoreVaultChoice && row == 3))) return;
    const CString before = e->posname;
    ExchangeData(TRUE);
    if (e->posname == before) return;
    FillVaultList();
    // A stored position that is gone is offered no more once another is
    // chosen.
    if (HasExtraItem()) ShowPositionChoice(*e);
  }
  void OnMenuCommand(int row, int col, UINT id) override {
    if (id == 6) this->TakeOverValue(row, col);
  }
  // The check writable and the value cells following it, or all of them
  // read-only, disabled and emptied.
  void EnableInput(BOOL enable) {
    this->SetCellReadOnly(1, 2, !enable);
    if (enable) {
      UpdateRows();
      return;
    }
    this->SetCheck(1, 2, FALSE);
    for (int row = 2; row <= 7; ++row) {
      this->EnableCell(row, 2, FALSE);
      this->SetItemText(row, 2, "");
    }
    ShowNormRows();
    this->InvalidateGrid(TRUE);
  }
  // The position list is asked again at the next load (a document handed
  // over again, another norm).
  void ClearPositionList() { m_PositionList.RemoveAll(); }

  CComboItemList m_PositionList;
  CComboItemList m_VaultList;

 private:
  bool HasExtraItem() const { return !m_strExtra.IsEmpty(); }
  // The folder's positions as the options of row 2. A stored position that
  // the folder no longer lists is shown as an extra last item and stays the
  // entry's choice until the person picks another, so the entry does not
  // lose its load source.
  void ShowPositionChoice(const Item& e) {
    CStringArray texts;
    m_PositionList.GetTexts(texts);
    m_strExtra.Empty();
    if (!e.posname.IsEmpty() && m_PositionList.GetIndexByText(e.posname, -1) < 0) {
      m_strExtra = e.posname;
      texts.Add(m_strExtra);
    }
    this->SetComboOptions(2, 2, texts);
    if (!this->IsCellEnabled(2, 2))
      this->SetText(2, 2, " ");
    else if (HasExtraItem())
      this->SetComboIndex(2, 2, m_PositionList.GetCount());
    else if (const int index = m_PositionList.GetIndexByText(e.posname, -1); index >= 0)
      this->SetComboIndex(2, 2, index);
    else
      CComboItemList::ShowStoredText(this, 2, 2, e.posname);   // no position yet: none is chosen for it
  }

  bool m_bStoreVaultChoice;
  CString m_strExtra;   // the stored position shown beyond the folder's list
};

// The base of the ring-beam, lintel and flat-lintel pages: the exchange of
// the grids in order and of the Eurocode grid on the current entry's
// record, and which material and safety grids the norm shows.
class CWadeBeamPage : public CWadePageBase {
 public:
  using CWadePageBase::CWadePageBase;

  BOOL UpdateData(BOOL save = TRUE) override;
  void UpdateControls() override;
  void ShowNormGrids() override;
  void EnableEntryGrids(BOOL hasEntry) override { EnableValueGrids(hasEntry, true); }

 protected:
  // The grids 01 to 06 in exchange order (a page without grid 03 leaves it
  // null), the DIN and Eurocode material grids and the safety grid.
  virtual std::vector<CQORGridCtrlWade*> ExchangeOrder() = 0;
  virtual CWadeDinMateGrid& DinGrid() = 0;
  virtual CWandMateECGrid& EurocodeGrid() = 0;
  virtual CQORGridCtrl& SafetyGrid() = 0;
  // The current entry's Eurocode record (null without a current entry).
  virtual WadeMateEC* CurrentMateEC() = 0;
  virtual bool HasEntries() = 0;
  // The value grids enabled, or disabled with their value cells emptied;
  // the safety grid only from UpdateControls.
  virtual void EnableValueGrids(BOOL enable, bool withSafety) = 0;
};
