#include "CalcDLL.h"

#include "ProgDB.h"

#include <linguor.h>
#include <qorhandles.h>

#include <exception>

namespace {

// The translation keeps the text's printf placeholders (Linguor refuses any
// other), so it may serve as a format.
__attribute__((format_arg(1))) const char* Translate(const char* text) {
  return LOC_Translate("QOR Eingabe", "borvik_i_common", "CalcDLL", text);
}

}  // namespace

CCalcDLL::CCalcDLL(const char* libraryName, const char* entryName) : m_library(NULL), m_entry(NULL) {
  CString library(libraryName);
  if (library.CompareNoCase(kHostProgramFileName) == 0) {
    m_entry = reinterpret_cast<QorCalcEntry>(QorResolveHostEntry(entryName));
    return;
  }
  m_library = LoadLibraryA(library);
  if (m_library) m_entry = reinterpret_cast<QorCalcEntry>(GetProcAddress(m_library, entryName));
  CString message;
  if (!m_library)
    message.Format(Translate("Die dll '%s' wurde nicht gefunden!"), libraryName);
  else if (!m_entry)
    message.Format(Translate("Die Funktion '%s' in der dll '%s' wurde nicht gefunden!"), entryName,
                   libraryName);
  if (!message.IsEmpty()) AfxMessageBox(message, MB_OK);
}

CCalcDLL::~CCalcDLL() {
  if (m_library) FreeLibrary(m_library);
}

void CCalcDLL::Call(int doc, int flag) {
  if (!m_entry) {
    AfxMessageBox(Translate("Fehler beim Aufruf der Berechnungsroutine.\nPosition kann nicht gerechnet werden!"),
                  MB_OK);
    return;
  }
  if (!m_library) {  // the host's own entry
    m_entry(doc, flag);
    return;
  }
  bool failed = false;
  try {
    m_entry(doc, flag);
  } catch (CException* e) {
    e->Delete();
    failed = true;
  } catch (...) {
    failed = true;
  }
  if (failed) AfxMessageBox(Translate("Fehler in der Rechenroutine."), MB_OK);
}
