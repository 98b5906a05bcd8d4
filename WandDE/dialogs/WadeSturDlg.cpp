#include "WadeSturDlg.h"

#include <GridCtrl.h>

namespace wade_stur_dlg {

constexpr UINT kStatic = 0xFFFF;
constexpr WadeLintelIds kIds = kWadeSturIds;

const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Sturz", 3, 4, 126, 58, BS_GROUPBOX, 0},
    {kIds.grid01, GRIDCTRL_CLASSNAME, "", 7, 17, 117, 42, WS_TABSTOP, 0},
    {kIds.grid02, GRIDCTRL_CLASSNAME, "", 134, 16, 181, 60, WS_TABSTOP, 0},
    {kIds.grid03, GRIDCTRL_CLASSNAME, "", 134, 87, 181, 104, WS_TABSTOP, 0},
    {kIds.grid04, GRIDCTRL_CLASSNAME, "", 320, 18, 170, 143, WS_TABSTOP, 0},
    {kIds.grid05, GRIDCTRL_CLASSNAME, "", 3, 111, 126, 72, WS_TABSTOP, 0},
    {kIds.grid06, GRIDCTRL_CLASSNAME, "", 3, 75, 126, 24, WS_TABSTOP, 0},
    {kIds.eurocode, GRIDCTRL_CLASSNAME, "", 320, 16, 170, 147, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_STUR, "", 0, 0, 649, 238, WS_CHILD | DS_CONTROL, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace wade_stur_dlg

CWadeSturGrid02::CWadeSturGrid02()
    : CWadeBeamGeometryGrid<WadeSturItem>(&CWadeData::stur, kSturSection,
                                          {{"System", "lichte Weite", "lcl", &WadeSturItem::lw, 9},
                                           {"", "Auflagerbreite", "t", &WadeSturItem::la, 8},
                                           {"Querschnitt", "Breite", "qb", &WadeSturItem::b, 10},
                                           {"", "Höhe", "qh", &WadeSturItem::d, 11},
                                           {"", "stat. Nutzhöhe", "qd", &WadeSturItem::h, 12}},
                                          "qd") {}

CWadeSturDlg::CWadeSturDlg(CWnd* parent)
    : CWadeLintelPage(IDD_WADE_STUR, parent, kSturSection, &CWadeData::stur, kWadeSturIds,
                      {WadePickGrid::SturGrid02, WadePickGrid::SturGrid03, WadePickGrid::SturGrid04}) {}
