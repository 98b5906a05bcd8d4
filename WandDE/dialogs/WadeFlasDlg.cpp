#include "WadeSturDlg.h"

#include <GridCtrl.h>

namespace wade_flas_dlg {

constexpr UINT kStatic = 0xFFFF;
constexpr WadeLintelIds kIds = kWadeFlasIds;

const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Flachsturz", 3, 4, 126, 57, BS_GROUPBOX, 0},
    {kIds.grid01, GRIDCTRL_CLASSNAME, "", 7, 17, 117, 40, WS_TABSTOP, 0},
    {kIds.grid02, GRIDCTRL_CLASSNAME, "", 134, 15, 181, 60, WS_TABSTOP, 0},
    {kIds.grid03, GRIDCTRL_CLASSNAME, "", 134, 88, 181, 100, WS_TABSTOP, 0},
    {kIds.grid04, GRIDCTRL_CLASSNAME, "", 320, 15, 210, 130, WS_TABSTOP, 0},
    {kIds.grid05, GRIDCTRL_CLASSNAME, "", 3, 111, 126, 62, WS_TABSTOP, 0},
    {kIds.grid06, GRIDCTRL_CLASSNAME, "", 3, 73, 126, 36, WS_TABSTOP, 0},
    {kIds.eurocode, GRIDCTRL_CLASSNAME, "", 320, 15, 203, 148, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_FLAS, "", 0, 0, 549, 204, WS_CHILD | DS_CONTROL, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace wade_flas_dlg

CWadeFlasGrid02::CWadeFlasGrid02()
    : CWadeBeamGeometryGrid<WadeFlasItem>(&CWadeData::flas, kFlasSection,
                                          {{"System", "lichte Weite", "lcl", &WadeFlasItem::lw, 14},
                                           {"", "Auflagerbreite", "t", &WadeFlasItem::la, 13},
                                           {"Querschnitt", "Breite", "qb", &WadeFlasItem::b, 15},
                                           {"", "Höhe", "qh", &WadeFlasItem::d, 16},
                                           {"", "stat. Nutzhöhe", "qd", &WadeFlasItem::h, 17}},
                                          "qs") {}

CWadeFlasDlg::CWadeFlasDlg(CWnd* parent)
    : CWadeLintelPage(IDD_WADE_FLAS, parent, kFlasSection, &CWadeData::flas, kWadeFlasIds,
                      {WadePickGrid::FlasGrid02, WadePickGrid::FlasGrid03, WadePickGrid::FlasGrid04}) {}
