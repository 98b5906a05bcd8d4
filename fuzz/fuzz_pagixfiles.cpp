// The files the Pagix editor's dialogs read from the user's folders: the
// input is a document read both as a table template (".ttp") and as a
// position file whose Pagix text the import dialog shows. A template that
// is refused leaves the table as it was; one that is taken gives every row
// the template's columns with ascending positive edges and its counts
// within the table bounds. The text of a position is one block without NUL.
#include <PagixDlgImportDoc.h>
#include <PagixTableLayout.h>
#include <qrdom.h>

#include "qorfuzz.h"

#include <cstring>
#include <string>

QOR_FUZZ_TARGET(pagixfiles) {
  QorFuzzScratch scratch;
  scratch.Write("t.ttp", data, size);

  pagix_table::CRowArray table;
  for (int r = 0; r < 2; ++r) {
    COleRichEditCtrl::CRtfTableRow row;
    row.cellCount = 2;
    row.cellRight.Add(1000);
    row.cellRight.Add(2000);
    row.cellTexts.Add("a");
    row.cellTexts.Add("");
    table.Add(row);
  }
  int columns = -1, rows = -1;
  if (pagix_table::LoadTemplate(scratch.Win("t.ttp").c_str(), table, &columns, &rows)) {
    if (columns < 1 || columns > 63 || rows < 1 || rows > 1000) QOR_FUZZ_FAIL();
    for (INT_PTR r = 0; r < table.GetSize(); ++r) {
      const COleRichEditCtrl::CRtfTableRow& row = table[r];
      if (row.cellRight.GetSize() != columns || row.cellTexts.GetSize() != columns || row.cellCount != columns)
        QOR_FUZZ_FAIL();
      for (INT_PTR i = 0; i < row.cellRight.GetSize(); ++i) {
        if (row.cellRight[i] <= (i == 0 ? 0 : row.cellRight[i - 1])) QOR_FUZZ_FAIL();
        if (row.cellTexts[i].IsEmpty()) QOR_FUZZ_FAIL();
      }
    }
  } else {
    if (columns != -1 || rows != -1 || table[1].cellRight.GetSize() != 2 || table[1].cellRight[1] != 2000)
      QOR_FUZZ_FAIL();
  }

  CTextChunks text;
  if (ReadPagixTextOfFile(scratch.Win("t.ttp").c_str(), text)) {
    if (text.GetCount() != 1 || text.GetChunkSize(0) <= 0) QOR_FUZZ_FAIL();
    const char* bytes = static_cast<const char*>(text.GetChunk(0));
    if (memchr(bytes, '\0', static_cast<size_t>(text.GetChunkSize(0))) != nullptr) QOR_FUZZ_FAIL();
  } else if (text.GetCount() != 0) {
    QOR_FUZZ_FAIL();
  }
  return 0;
}
