// File identification: the input is a project file, offered as a position
// (".qrx", through the position converter), a classic position (".qr1") and
// an exchange container (".vtcx"); the catalogue finds its program.
#include <FileIdentification.h>
#include <PosConverter.h>
#include <ProgDB.h>
#include <windows.h>

#include "qorfuzz.h"

QOR_FUZZ_TARGET(fileid) {
  QorFuzzScratch scratch;
  static const OldModuleCode kOld[] = {{"WDM5", "QR-WAND/M5"}};
  static const ExchangeProgramKey kExchange[] = {{6, "WAND"}};
  SetOldModuleCodes(kOld, 1, "WAND");
  SetExchangeProgramKeys(kExchange, 1);
  CPosConverter converter;
  g_pPosConverter = &converter;
  {
    CProgDB db;
    for (const char* name : {"pos.qrx", "pos.qr1", "pos.vtcx"}) {
      scratch.Write(name, data, size);
      std::string path = scratch.Win(name);
      (void)db.GetProgramOfFile(path.c_str());
      CString prog, module, version;
      ReadPositionHeader(path.c_str(), prog, module, &version);
      (void)GetClassicModuleId(path.c_str());
      (void)GetExchangeModuleType(path.c_str());
    }
  }
  g_pPosConverter = nullptr;
  SetOldModuleCodes(nullptr, 0, "");
  SetExchangeProgramKeys(nullptr, 0);
  return 0;
}
