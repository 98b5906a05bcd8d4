/*
 * Implements run-time class lookup and dynamic creation, CObject's type test, and the messages and
 * throw helpers of the exception classes. Each class's CRuntimeClass record is registered in a
 * module state by a static AFX_CLASSINIT during static initialisation. FromName searches the
 * current module's registry before the platform's, and CreateObject and IsKindOf build on those
 * records. Every GetErrorMessage override builds a text and passes it to CopyErrorMessage, which
 * owns the truncation and return-value rules. ReportError shows that text, and the AfxThrow
 * helpers throw heap objects that the catcher releases with Delete().
 */
#include "afxobj.h"

#include "afxapp.h"

#include <algorithm>
#include <cstring>

// ------------------------------------------------------------ CRuntimeClass

CObject* CRuntimeClass::CreateObject() { return m_pfnCreateObject ? m_pfnCreateObject() : NULL; }

// Walks the base-class chain starting at this class itself, so a class counts as derived from
// itself; a NULL pBaseClass never matches because the loop stops before testing NULL.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

// A NULL name gives NULL without touching any registry. When a plug-in and the platform both
// register a name, the plug-in's class wins because its module is searched first.
CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return NULL;
  if (CRuntimeClass* p = AfxGetModuleState()->LookupRuntimeClass(lpszClassName)) return p;
  return AfxGetPlatformModuleState()->LookupRuntimeClass(lpszClassName);
}

// NULL when the name is unknown or when the class was declared without dynamic creation
// (m_pfnCreateObject NULL).
CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : NULL;
}

// Runs during static initialisation of the module that defines the object, so classes are findable
// by name before main code runs.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass, AFX_MODULE_STATE* pModuleState) {
  pModuleState->AddRuntimeClass(pNewClass);
}

// ------------------------------------------------------------------ CObject

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, NULL, NULL};
// Registers CObject in the static module state of the module compiling this file, the same way
// IMPLEMENT_RUNTIMECLASS does for other classes.
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject), AfxGetStaticModuleState());

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
CObject::~CObject() = default;

// Uses the object's most derived run-time class, so a CFileException is kind of CException and of
// CObject.
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void CObject::Serialize(CArchive&) {}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
  return pObject && pObject->IsKindOf(pClass) ? pObject : NULL;
}

// --------------------------------------------------------------- exceptions

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

void CException::Delete() {
  // With m_bAutoDelete FALSE the call does nothing and the caller keeps ownership.
  if (m_bAutoDelete) delete this;
}

// The return value reflects only whether text is non-empty, not whether anything was copied.
// Example: "Out of memory." with nMaxError 6 copies min(14, 5) = 5 bytes, giving "Out o" and TRUE.
// With nMaxError 0 or a NULL buffer nothing is written.
BOOL CException::CopyErrorMessage(const char* text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) {
    size_t n = std::min<size_t>(std::strlen(text), nMaxError - 1);
    std::memcpy(lpszError, text, n);
    lpszError[n] = '\0';
  }
  return *text != '\0';
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // The base class has no message, so it returns FALSE and, given a buffer, leaves "" in it.
  return CopyErrorMessage("", lpszError, nMaxError, pnHelpContext);
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  char buffer[512];
  // A 512-byte buffer caps the shown text at 511 characters. Any non-empty message takes priority
  // over nMessageID.
  if (GetErrorMessage(buffer, sizeof buffer)) return AfxMessageBox(buffer, nType);
  // Message ID 0 or an ID with no string resource falls back to the fixed generic text.
  const char* text = nMessageID ? AfxFindStringResource(nMessageID) : NULL;
  return AfxMessageBox(text ? text : "No error message is available.", nType);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("The operation is not supported.", lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("An argument is not valid.", lpszError, nMaxError, pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("A required resource is not available.", lpszError, nMaxError, pnHelpContext);
}

namespace {

// A cause's text with every "%1" replaced by the quoted file name.
CString CauseText(const char* pattern, const CString& fileName) {
  // An empty file name becomes "an unnamed file"; otherwise the name is wrapped in single quotes.
  // Example: pattern "%1 was not found." with "a.txt" gives "'a.txt' was not found."
  CString name = fileName.IsEmpty() ? CString("an unnamed file") : "'" + fileName + "'";
  CString text(pattern);
  text.Replace("%1", name);
  return text;
}

}  // namespace

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Indexed by the cause enum, so the entries must stay in enum order from none to badSchema.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while reading or writing %1.",
      "%1 is open for reading only and cannot be written.",
      "%1 ended unexpectedly.",
      "%1 is open for writing only and cannot be read.",
      "%1 has an invalid format.",
      "%1 contains an unexpected object.",
      "%1 has an incompatible format version.",
  };
  // A cause outside the table falls back to the genericException text instead of indexing past the
  // end.
  int cause = m_cause >= 0 && m_cause < (int)(sizeof kTexts / sizeof kTexts[0]) ? m_cause : genericException;
  return CopyErrorMessage(CauseText(kTexts[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

// A linear search where the first matching entry wins; several OS codes share a cause, e.g.
// ERROR_WRITE_PROTECT and ERROR_FILE_EXISTS both give accessDenied.
int CFileException::OsErrorToException(LONG lOsError) {
  static const struct {
    LONG error;
    int cause;
  } kMap[] = {
      {NO_ERROR, none},
      {ERROR_FILE_NOT_FOUND, fileNotFound},
      {ERROR_PATH_NOT_FOUND, badPath},
      {ERROR_TOO_MANY_OPEN_FILES, tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, accessDenied},
      {ERROR_INVALID_HANDLE, invalidFile},
      {ERROR_INVALID_DRIVE, badPath},
      {ERROR_CURRENT_DIRECTORY, removeCurrentDir},
      {ERROR_WRITE_PROTECT, accessDenied},
      {ERROR_NOT_READY, hardIO},
      {ERROR_CRC, hardIO},
      {ERROR_SEEK, badSeek},
      {ERROR_SECTOR_NOT_FOUND, hardIO},
      {ERROR_WRITE_FAULT, hardIO},
      {ERROR_READ_FAULT, hardIO},
      {ERROR_GEN_FAILURE, hardIO},
      {ERROR_SHARING_VIOLATION, sharingViolation},
      {ERROR_LOCK_VIOLATION, lockViolation},
      {ERROR_HANDLE_EOF, endOfFile},
      {ERROR_HANDLE_DISK_FULL, diskFull},
      {ERROR_BAD_NETPATH, badPath},
      {ERROR_FILE_EXISTS, accessDenied},
      {ERROR_CANNOT_MAKE, directoryFull},
      {ERROR_DISK_FULL, diskFull},
      {ERROR_INVALID_NAME, badPath},
      {ERROR_NEGATIVE_SEEK, badSeek},
      {ERROR_SEEK_ON_DEVICE, badSeek},
      {ERROR_BAD_PATHNAME, badPath},
      {ERROR_LOCK_FAILED, lockViolation},
      {ERROR_ALREADY_EXISTS, accessDenied},
      {ERROR_FILENAME_EXCED_RANGE, badPath},
      {ERROR_DIRECTORY, badPath},
  };
  for (const auto& entry : kMap)
    if (entry.error == lOsError) return entry.cause;
  // Any code missing from the table, including -1, maps to genericException.
  return genericException;
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  // Zero means success, so no exception is thrown and a file exception with cause none is never
  // raised here.
  if (lOsError != 0) throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Indexed by the cause enum from none to endOfFile, so new causes need a text added at the
  // matching position.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while accessing %1.",
      "%1 was not found.",
      "%1 has an invalid path.",
      "%1 could not be opened because too many files are open.",
      "Access to %1 was denied.",
      "An invalid file handle was used for %1.",
      "%1 could not be removed because it is the current folder.",
      "%1 could not be created because the folder is full.",
      "Seeking in %1 failed.",
      "A hardware error occurred while accessing %1.",
      "A sharing violation occurred while accessing %1.",
      "A lock violation occurred while accessing %1.",
      "The disk is full while writing %1.",
      "An attempt was made to access %1 past its end.",
  };
  int cause = m_cause >= 0 && m_cause < (int)(sizeof kTexts / sizeof kTexts[0]) ? m_cause : genericException;
  return CopyErrorMessage(CauseText(kTexts[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  CString text;
  // The code is printed as eight hex digits, e.g. sc 1 gives "OLE error 0x00000001.", so the
  // message is never empty and GetErrorMessage returns TRUE.
  text.Format("OLE error 0x%08X.", (unsigned)m_sc);
  return CopyErrorMessage(text, lpszError, nMaxError, pnHelpContext);
}

// Each helper throws a heap object whose auto-delete flag is TRUE, so the catch site owns the
// pointer and frees it with Delete().
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
// The cause is taken as given and not derived from lOsError; ThrowOsError derives it instead.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
