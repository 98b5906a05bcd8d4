// Template, control and bitmap ids of Murcheck's dialogs, and the texts'
// dictionary. Each dialog registers its own template in its own file; the
// ids are collected here because the pages, the pop-ups, the data object's
// picks and the tests all name them.
#pragma once

#include <afxwin.h>

namespace wandres {

// Dialog templates.
constexpr UINT IDD_WAND_MAIN = 9501;
constexpr UINT IDD_WAND_STEU = 9502;
constexpr UINT IDD_WAND_STEU_AUSG = 9503;
constexpr UINT IDD_WAND_NAGO = 9504;
constexpr UINT IDD_WAND_HOBE = 9522;
constexpr UINT IDD_WAND_MATE = 9523;
constexpr UINT IDD_WAND_ALLE_BREITEN = 9524;
constexpr UINT IDD_WAND_GESU = 9525;
constexpr UINT IDD_WAND_GESO = 9526;
constexpr UINT IDD_WAND_LAST = 9527;
constexpr UINT IDD_WAND_TEILSICHER = 9528;
constexpr UINT IDD_WAND_FIRE = 9529;
constexpr UINT IDD_WAND_MATE_EC = 9530;
constexpr UINT IDD_WAND_HOBE_SCHEIBE = 9531;

// Bitmaps of the additional-functions button and its menu (16 x 16).
constexpr UINT IDB_WAND_OUTER_WALL = 203;
constexpr UINT IDB_WAND_ALL_WIDTHS = 204;
constexpr UINT IDB_WAND_SAVE_BELOW = 205;
constexpr UINT IDB_WAND_FUNCTIONS = 206;
constexpr UINT IDB_WAND_COPY_DOWN = 207;
constexpr UINT IDB_WAND_COPY_UP = 208;

// Pictures of the norm families on the control page (100 x 142).
constexpr UINT IDB_WAND_NORM_SIA = 543;
constexpr UINT IDB_WAND_NORM_DIN = 544;
constexpr UINT IDB_WAND_NORM_EC = 547;

// Main dialog.
constexpr int IDC_WAND_TAB = 28001;
constexpr int IDC_WAND_FRAME = 28002;
constexpr int IDC_WAND_FUNCTIONS = 28124;

// Control page.
constexpr int IDC_STEU_NORM_GROUP = 28026;
constexpr int IDC_STEU_NORM_DIN_OLD = 28017;
constexpr int IDC_STEU_NORM_DIN_100 = 28018;
constexpr int IDC_STEU_NORM_EC = 28019;
constexpr int IDC_STEU_NORM_EC_NAD = 28020;
constexpr int IDC_STEU_NORM_LIST = 10133;
constexpr int IDC_STEU_GENERAL = 28153;
constexpr int IDC_STEU_OUTPUT = 28154;
constexpr int IDC_STEU_SKETCH_2D = 28157;
constexpr int IDC_STEU_SKETCH_3D = 28158;
constexpr int IDC_STEU_ECCENTRICITY = 28166;
constexpr int IDC_STEU_KIND_GROUP = 28025;
constexpr int IDC_STEU_DESIGN = 28011;
constexpr int IDC_STEU_RECHECK = 28014;
constexpr int IDC_STEU_SUITABILITY_GROUP = 28023;
constexpr int IDC_STEU_SUITABILITY = 28012;
constexpr int IDC_STEU_RECIPE = 28013;
constexpr int IDC_STEU_NO_SHEAR = 28015;
constexpr int IDC_STEU_SHEAR = 28016;
constexpr int IDC_STEU_OTHER_GROUP = 28165;
constexpr int IDC_STEU_FIRE = 28161;
constexpr int IDC_STEU_SAFETY = 28160;
constexpr int IDC_STEU_PICTURE_DIN = 19736;
constexpr int IDC_STEU_PICTURE_EC = 19737;
constexpr int IDC_STEU_PICTURE_SIA = 19738;

// Output dialog of the control page.
constexpr int IDC_STEU_AUSG_GRID = 19070;
constexpr int IDC_STEU_AUSG_PRESET = 28019;

// Verified-storey page.
constexpr int IDC_NAGO_KIND = 28102;
constexpr int IDC_NAGO_LOADING_LABEL = 28155;
constexpr int IDC_NAGO_LOADING = 28103;
constexpr int IDC_NAGO_SIMPLIFIED = 28106;
constexpr int IDC_NAGO_MATERIAL = 28025;
constexpr int IDC_NAGO_HOBE = 28125;
constexpr int IDC_NAGO_SCHEIBE = 28126;
constexpr int IDC_NAGO_GRID_GEOMETRY = 28026;
constexpr int IDC_NAGO_GRID_SYSTEM = 28027;
constexpr int IDC_NAGO_GRID_OTHER = 28028;

// Storey pages: storey above / storey below.
constexpr int IDC_GESO_GRID_WALL = 28148;
constexpr int IDC_GESO_GRID_SLAB = 28149;
constexpr int IDC_GESO_GRID_FOUNDATION = 28150;
constexpr int IDC_GESO_GRID_RING = 28153;
constexpr int IDC_GESO_MATERIAL = 28151;
constexpr int IDC_GESO_LOAD = 28152;
constexpr int IDC_GESU_GRID_WALL = 28129;
constexpr int IDC_GESU_GRID_SLAB = 28130;
constexpr int IDC_GESU_GRID_FOUNDATION = 28131;
constexpr int IDC_GESU_GRID_RING = 28132;
constexpr int IDC_GESU_MATERIAL = 28140;
constexpr int IDC_GESU_LOAD = 28141;

// Horizontal-load dialogs.
constexpr int IDC_HOBE_SKETCH = 28128;
constexpr int IDC_HOBE_GRID_WIND = 28028;
constexpr int IDC_HOBE_GRID_EARTH = 28029;
constexpr int IDC_HOBE_GRID_GENERAL = 28030;
constexpr int IDC_HOBE_TAKEOVER = 13355;
constexpr int IDC_HOBE_SCHEIBE_GRID = 28169;

// Storey load dialog.
constexpr int IDC_LAST_LIST = 28146;
constexpr int IDC_LAST_BOX_ALL = 28141;
constexpr int IDC_LAST_BOX_FURTHER = 28142;
constexpr int IDC_LAST_NO_SLAB_TEXT = 28147;
constexpr int IDC_LAST_TAKEOVER = 13355;
constexpr int IDC_LAST_GRID_EXACT = 28145;
constexpr int IDC_LAST_GRID_APPROX = 28143;
constexpr int IDC_LAST_GRID_FURTHER = 28144;

// DIN material dialog.
constexpr int IDC_MATE_GRID = 11065;
constexpr int IDC_MATE_GRID_RECIPE = 11067;
constexpr int IDC_MATE_JOINT40 = 28156;
constexpr int IDC_MATE_EDITOR = 11068;

// Partial-safety-factor dialog: actions and resistances.
constexpr int IDC_TEILSICHER_GRID_ACTION = 28161;
constexpr int IDC_TEILSICHER_GRID_RESISTANCE = 28162;

// Fire-protection dialog.
constexpr int IDC_FIRE_GRID = 28167;

// Eurocode material dialog.
constexpr int IDC_MATE_EC_GRID = 28168;

// Effective-widths dialog.
constexpr int IDC_ALLE_BREITEN_GRID = 28127;

// Commands of the additional-functions menu.
constexpr UINT ID_WAND_ALL_WIDTHS = 1;
constexpr UINT ID_WAND_OUTER_WALL = 2;
constexpr UINT ID_WAND_COPY_DOWN = 3;
constexpr UINT ID_WAND_COPY_UP = 4;
constexpr UINT ID_WAND_SAVE_BELOW = 5;
// The grids' single-value takeover.
constexpr UINT ID_WAND_TAKEOVER = 6;

constexpr UINT kNoId = 0xFFFF;   // labels and frames without an id of their own

constexpr char kApp[] = "QOR Eingabe";
constexpr char kDictionary[] = "borvik_i_wand";

}  // namespace wandres
