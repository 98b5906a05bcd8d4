// The masonry material grid of the bearing-pressure and partial-area
// pages: masonry kind, strength class of the units, mortar type, mortar
// group, unit type, and the compressive strength and stress computed from
// them. A page's grid says which fields of its current entry the rows edit;
// the lists, the row states and the computation are the same for all.
//
//   row 1 "Mauerwerk"          list, field by id   (hidden in the underpinning grid)
//   row 2 "Festigkeitsklasse"  list, field by value
//   row 3 "Mörtelart"          list, field by id   (prescribed masonry only)
//   row 4 "Mörtelgruppe"       list, field by id   (prescribed, not thin-bed)
//   row 5 "Steinart"           list, field by id   (prescribed masonry only)
//   row 6 "Druckfestigkeit"    formula, MN/m²
//   row 7 "Druckspannung"      formula, MN/m²
#pragma once

#include "DlgBaseWade.h"

#include <ComboItemList.h>

// The kind of masonry and mortar of an entry.
struct WadeMasonryKinds {
  bool suitabilityTest = false;   // masonry kind 0
  bool prescribed = false;        // masonry kind 1
  bool normalMortar = false;      // mortar type 0
  bool thinBedMortar = false;     // mortar type 1
  bool lightMortar = false;       // mortar type 2

  void Take(int masonryKind, int mortarType);
};

// The five option lists of the grid, in row order.
struct WadeMasonryLists {
  CComboItemList kind, strengthClass, mortarType, mortarGroup, unitType;

  CComboItemList& Row(int row);
  // Every list for the kinds; "10.0" and "16.0" of the prescribed classes
  // only with partial safety factors, the class "keine" first with
  // `withNone`. Texts that are words are translated in the section.
  void Fill(const WadeMasonryKinds& kinds, bool partialSafety, bool withNone, const char* section);
};

class CWadeMasonryGridBase : public CQORGridCtrlWade {
 public:
  // The fields the rows edit, all of the current entry.
  struct Fields {
    int* masonryKind = nullptr;
    double* strengthClass = nullptr;
    int* mortarType = nullptr;
    int* mortarGroup = nullptr;
    int* unitType = nullptr;
    double* strength = nullptr;
    double* stress = nullptr;
  };

  CWadeMasonryGridBase(const char* section, const char* title, bool kindRowShown, bool withNone);

  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnComboSelected(int row, int col, int index) override;

  // The kind flags from the current entry; without one they stay.
  void UpdateKindFlags();
  // The option lists of the current kinds into rows 1 to 5.
  void FillMaterialLists();
  // Mortar type and unit type for prescribed masonry only, the mortar group
  // also not for thin-bed mortar; a row not used is disabled and emptied;
  // with `reload` the cells load again.
  void UpdateRowStates(bool reload);
  // Column 1 enabled (with the row states) or disabled and emptied.
  void EnableInput(BOOL enable);
  // Compressive stress and strength of the entry's masonry under the
  // position's norm.
  void CalcStrength(int masonryKind, double strengthClass, int mortarType, int mortarGroup, double& stress,
                    double& strength) const;

  const WadeMasonryLists& Lists() const { return m_lists; }
  const WadeMasonryKinds& Kinds() const { return m_kinds; }

 protected:
  // The fields of the current entry; false without one. The masonry kind
  // is the entry's also where the grid does not show it.
  virtual bool GetFields(Fields& fields) = 0;
  // A new masonry kind: the page's other grids that depend on it.
  virtual void OnMasonryKindChanged() {}

  const char* m_section;
  const char* m_title;
  bool m_bKindRowShown;
  bool m_bWithNone;
  WadeMasonryLists m_lists;
  WadeMasonryKinds m_kinds;
};

// The masonry material grid base of the bearing-pressure page.
class CWadePresGridForMate : public CWadeMasonryGridBase {
 public:
  using CWadeMasonryGridBase::CWadeMasonryGridBase;
};
