// Program descriptions (".pi" files of the program folder's "pi" folder):
// the catalogue reads them when it is made; then every entry is asked what
// the host asks of it.
#include <ProgDB.h>
#include <windows.h>

#include "qorfuzz.h"


QOR_FUZZ_TARGET(progdb) {
  QorFuzzScratch scratch;   // the program folder
  scratch.Write("pi/fuzz.pi", data, size);
  CProgDB db;
  for (POSITION pos = db.GetStartPosition(); pos;) {
    CProgDB::ProgEntry* entry = nullptr;
    db.GetNextProgram(pos, entry);
    if (!entry) QOR_FUZZ_FAIL();
    (void)entry->GetLabel();
    (void)entry->GetGroupName();
    (void)entry->IsInstalled();
    for (INT_PTR i = 0; i < entry->fileMasks.GetSize(); ++i) (void)entry->fileMasks[i].GetLength();
    if (entry->menuTexts.GetSize() != entry->menuCommands.GetSize()) QOR_FUZZ_FAIL();
    if (db.GetProgram(entry->shortProgName, entry->shortModuleName) == nullptr) QOR_FUZZ_FAIL();
  }
  return 0;
}
