// The lintel page (tab "Sturz", module "M5") and the flat-lintel page (tab
// "Flachsturz", module "M4"): the lintel entries of the position, loaded
// directly or through arch action from a vault of an arch-action position
// of the same folder.
#pragma once

#include "WadeLintelPage.h"

constexpr UINT IDD_WADE_STUR = 10015;
constexpr UINT IDD_WADE_FLAS = 10018;

constexpr WadeLintelIds kWadeSturIds = {28605, 28606, 28607, 28609, 28608, 28644, 28655};
constexpr WadeLintelIds kWadeFlasIds = {28610, 28611, 28612, 28613, 28614, 28615, 28654};

inline constexpr char kSturSection[] = "WandDEStur";
inline constexpr char kFlasSection[] = "WandDEFlas";

// ---------------------------------------------------------------- lintel

class CWadeSturGrid01 : public CWadeBeamListGrid<WadeSturItem> {
 public:
  explicit CWadeSturGrid01(CDlgBaseWade* page)
      : CWadeBeamListGrid<WadeSturItem>(page, &CWadeData::stur, &WadeSturItem::lns, kSturSection, "Sturz", true) {}
};

class CWadeSturGrid02 : public CWadeBeamGeometryGrid<WadeSturItem> {
 public:
  CWadeSturGrid02();
};

class CWadeSturGrid03 : public CWadeLintelLoadGrid<WadeSturItem> {
 public:
  CWadeSturGrid03() : CWadeLintelLoadGrid<WadeSturItem>(&CWadeData::stur, kSturSection, false) {}
};

class CWadeSturGrid04 : public CWadeDinMateGridOf<WadeSturItem> {
 public:
  CWadeSturGrid04()
      : CWadeDinMateGridOf<WadeSturItem>(kWadeSturMateLayout, &CWadeData::stur, &WadeSturItem::mat,
                                         &WadeSturItem::kd2) {}
};

class CWadeSturGrid05 : public CWadeBeamOutputGrid<WadeSturItem> {
 public:
  CWadeSturGrid05() : CWadeBeamOutputGrid<WadeSturItem>(&CWadeData::stur, kSturSection) {}
};

class CWadeSturGrid06 : public CWadeSafetyGrid<WadeSturItem> {
 public:
  CWadeSturGrid06() : CWadeSafetyGrid<WadeSturItem>(&CWadeData::stur, kSturSection) {}
};

class CWadeSturDlg : public CWadeLintelPage<WadeSturItem, CWadeSturGrid01, CWadeSturGrid02, CWadeSturGrid03,
                                            CWadeSturGrid04, CWadeSturGrid05, CWadeSturGrid06> {
 public:
  explicit CWadeSturDlg(CWnd* parent = NULL);
};

// ---------------------------------------------------------------- flat lintel

class CWadeFlasGrid01 : public CWadeBeamListGrid<WadeFlasItem> {
 public:
  explicit CWadeFlasGrid01(CDlgBaseWade* page)
      : CWadeBeamListGrid<WadeFlasItem>(page, &CWadeData::flas, &WadeFlasItem::lns, kFlasSection, "Flachsturz",
                                        true) {}
};

class CWadeFlasGrid02 : public CWadeBeamGeometryGrid<WadeFlasItem> {
 public:
  CWadeFlasGrid02();
};

// A choice of the vault is stored at once.
class CWadeFlasGrid03 : public CWadeLintelLoadGrid<WadeFlasItem> {
 public:
  CWadeFlasGrid03() : CWadeLintelLoadGrid<WadeFlasItem>(&CWadeData::flas, kFlasSection, true) {}
};

// A concrete class sets only the compressive strength.
class CWadeFlasGrid04 : public CWadeDinMateGridOf<WadeFlasItem> {
 public:
  CWadeFlasGrid04()
      : CWadeDinMateGridOf<WadeFlasItem>(kWadeFlasMateLayout, &CWadeData::flas, &WadeFlasItem::mat,
                                         &WadeFlasItem::kde) {}
};

class CWadeFlasGrid05 : public CWadeBeamOutputGrid<WadeFlasItem> {
 public:
  CWadeFlasGrid05() : CWadeBeamOutputGrid<WadeFlasItem>(&CWadeData::flas, kFlasSection) {}
};

class CWadeFlasGrid06 : public CWadeSafetyGrid<WadeFlasItem> {
 public:
  CWadeFlasGrid06() : CWadeSafetyGrid<WadeFlasItem>(&CWadeData::flas, kFlasSection) {}
};

class CWadeFlasDlg : public CWadeLintelPage<WadeFlasItem, CWadeFlasGrid01, CWadeFlasGrid02, CWadeFlasGrid03,
                                            CWadeFlasGrid04, CWadeFlasGrid05, CWadeFlasGrid06> {
 public:
  explicit CWadeFlasDlg(CWnd* parent = NULL);
};
