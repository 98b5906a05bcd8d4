// One export target of a position: the program and the module a position can
// be exported to. The host hands a plug-in a vector of them to fill
// ("CanExportTo"); host and plug-ins share this layout.
#pragma once

#include <afx.h>

#include <vector>

struct ExportToStruct {
  CString prog;    // program key, e.g. "WAND"
  CString module;  // module code, e.g. "M5"
};

typedef std::vector<ExportToStruct> vecExportToStruct;
