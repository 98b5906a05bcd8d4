// Command ids of the Pagix editor window: its toolbar buttons, accelerator
// keys, combo boxes and the entries of its context and insert menus.
#pragma once

namespace pagixcmd {

// First toolbar (resource 11506).
constexpr unsigned kCut = 11529;
constexpr unsigned kCopy = 11535;
constexpr unsigned kPaste = 11536;
constexpr unsigned kUndo = 11537;
constexpr unsigned kRedo = 11538;
constexpr unsigned kSearch = 11539;
constexpr unsigned kReplace = 11540;
constexpr unsigned kNewTable = 11541;
constexpr unsigned kChangeTable = 11542;
constexpr unsigned kSettings = 40011;
constexpr unsigned kFormulaOverview = 11545;
constexpr unsigned kCalculate = 11544;
constexpr unsigned kFormula = 11525;
constexpr unsigned kBold = 11503;
constexpr unsigned kItalic = 11504;
constexpr unsigned kUnderline = 11505;
constexpr unsigned kSubscript = 11526;
constexpr unsigned kSuperscript = 11527;
constexpr unsigned kSymbolFont = 40049;
constexpr unsigned kInsertMenu = 40050;
constexpr unsigned kHelp = 40033;

// Second toolbar (resource 11508); the three boxes stand in place of their
// buttons.
constexpr unsigned kStyleBox = 11522;
constexpr unsigned kHeightBox = 11524;
constexpr unsigned kAlignLeft = 11506;
constexpr unsigned kAlignCentre = 11507;
constexpr unsigned kAlignRight = 11509;
constexpr unsigned kJustify = 11528;
constexpr unsigned kLineSpacing = 11530;
constexpr unsigned kNumbering = 11531;
constexpr unsigned kBullets = 11532;
constexpr unsigned kIndent = 11533;
constexpr unsigned kOutdent = 11534;
constexpr unsigned kZoomBox = 11546;
constexpr unsigned kMacros = 40003;
constexpr unsigned kLoadTakeOver = 11547;
constexpr unsigned kCalculateAndOpen = 40044;

// Accelerator commands (table 11511).
constexpr unsigned kFindNext = 40035;
constexpr unsigned kReplaceAgain = 40042;
constexpr unsigned kRecalculateWithInput = 40052;
constexpr unsigned kToggleFormula = 40034;
constexpr unsigned kPageBreak = 40001;
constexpr unsigned kStyleStandard = 40036;     // Alt+0; Alt+1..5 are 40037..40041
constexpr unsigned kStyleHeading6 = 40045;     // Alt+6; Alt+7..9 are 40046..40048
constexpr unsigned kDatabaseImport = 40043;
constexpr unsigned kSymbolWindow = 40051;

// Context menu entries that open the editor's dialogs.
constexpr unsigned kContextChangeTable = 309;
constexpr unsigned kContextNewTable = 311;
constexpr unsigned kContextDatabase = 313;

}  // namespace pagixcmd

// Window resources of the editor.
constexpr unsigned IDR_PAGIX_TOOLBAR1 = 11506;
constexpr unsigned IDR_PAGIX_TOOLBAR2 = 11508;
constexpr unsigned IDR_PAGIX_ACCEL = 11511;
constexpr int IDC_PAGIX_COMMAND = 1000;
constexpr int IDC_PAGIX_EDITOR = 4677;
