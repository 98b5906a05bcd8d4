// The Pagix text as the variable part of a result document: merged into the
// report template's numbering and written through the report library.
#include <RegSettings.h>
#include <qorrtfx.h>

#include <string>

#include "PagixRichEditCtrl.h"
#include "PagixSubData.h"

BOOL ExportPagixRtf(const char* outputPath, int mode, int startPage, const char* version, CTextChunks& text) {
  const CString path = outputPath ? outputPath : "";
  if (path.GetLength() < 4 || text.GetCount() != 1) return FALSE;
  // The document's own text stays as it is: a copy is merged.
  std::string merged(static_cast<const char*>(text.GetChunk(0)), static_cast<size_t>(text.GetChunkSize(0)));
  MergeRtfTextIntoTemplate(CRegSettings::GetGlobal().m_strTemplate, merged);

  // "nologo", "Name=", "Titel=", "Version=", each ended by a zero, then an
  // empty text.
  std::string options;
  auto add = [&options](const std::string& entry) {
    options += entry;
    options += '\0';
  };
  add("nologo");
  add("Name=QR-\\i P\\i0 agix");
  add("Titel=Pagix");
  add(std::string("Version=") + (version && *version ? std::string("V ") + version : std::string()));
  options += '\0';

  const CString rtfFile = path.Left(path.GetLength() - 4) + ".rtf";
  QORRTFX_Reset();
  const bool written = QORRTFX_SetFile(rtfFile) && QORRTFX_Begin("", 0, mode, startPage, options.data()) &&
                       QORRTFX_InsertRtf(merged.c_str()) && QORRTFX_End(0);
  if (!written) {
    QORRTFX_Reset();
    return FALSE;
  }
  const DWORD attributes = GetFileAttributesA(rtfFile);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
