// CObject, run-time classes and the MFC exceptions.
//
// Run-time classes: DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give a class a
// CRuntimeClass whose m_lpszClassName is the plain class name ("CWadeDlg");
// DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE (and DECLARE_SERIAL /
// IMPLEMENT_SERIAL, the same here) add creation by name. Run-time classes
// belong to a module: IMPLEMENT_* registers the class in the static module
// state of the module that compiles it (AfxGetStaticModuleState()), so two
// plug-ins may each have a class of the same name. CRuntimeClass::FromName
// searches the current module (AfxGetModuleState()) first, then the classes
// of the shared platform libraries (CObject, CException, CWinApp, ...).
// Classes are told apart by their CRuntimeClass object, never by name.
//
// Exceptions follow the MFC idiom: thrown as `throw new CFileException(...)`,
// caught as `CException*` and released with Delete().
#pragma once

#include <wintypes.h>
#include <qwinui.h>

#include "afxstr.h"

// Public types of the shared platform libraries keep default visibility even
// when a plug-in that includes them compiles with hidden visibility, so
// exceptions and run-time classes have one identity in the process.
#define AFX_API __attribute__((visibility("default")))

class CObject;
class CArchive;
class CDumpContext;
struct AFX_MODULE_STATE;

// The static module state of the module that calls it: each plug-in, and the
// program, has its own (defined in afxstatic.cpp, which every module compiles
// with hidden visibility; see afxapp.h).
AFX_MODULE_STATE* AfxGetStaticModuleState() __attribute__((visibility("hidden")));

struct AFX_API CRuntimeClass {
  LPCSTR m_lpszClassName;             // plain class name, e.g. "CWadeDlg"
  int m_nObjectSize;
  UINT m_wSchema;                     // 0xFFFF unless serial
  CObject* (*m_pfnCreateObject)();    // NULL unless dynamic creation
  CRuntimeClass* m_pBaseClass;        // NULL for CObject

  // A new object of this class, NULL when the class lacks dynamic creation.
  CObject* CreateObject();
  // Whether this class is pBaseClass or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The class of that exact name: the current module's first, then the
  // shared platform libraries'. NULL when there is none.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  // FromName, then CreateObject; NULL when either fails.
  static CObject* CreateObject(LPCSTR lpszClassName);
};

// Registers a run-time class in a module state (used by IMPLEMENT_*).
struct AFX_API AFX_CLASSINIT {
  AFX_CLASSINIT(CRuntimeClass* pNewClass, AFX_MODULE_STATE* pModuleState);
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
 public:                            \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                     \
  CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name),    \
                                                 wSchema, pfnNew, RUNTIME_CLASS(base_class_name)}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }     \
  static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name), AfxGetStaticModuleState());

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                  \
  CObject* class_name::CreateObject() { return new class_name; }         \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)            \
  CObject* class_name::CreateObject() { return new class_name; }         \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

class AFX_API CObject {
 public:
  static CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& /*dc*/) const {}

 protected:
  CObject() = default;

 private:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

// The object when it is of that class or derives from it, else NULL.
AFX_API CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
  static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object))
#define STATIC_DOWNCAST(class_name, object) static_cast<class_name*>(object)

// ---------------------------------------------------------------- exceptions

class AFX_API CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  // bAutoDelete: the object is on the heap and Delete() frees it.
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Frees a heap exception; does nothing for one with auto-delete off.
  void Delete();

  // Copies the message, cut to nMaxError - 1 bytes, with a NUL. FALSE (and
  // "") when the exception has no message. *pnHelpContext receives 0.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
  // Shows the message in a message box (AfxMessageBox); when there is none,
  // string nMessageID of the current module, or a generic text. Returns the
  // box's answer.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;

 protected:
  // Helper for GetErrorMessage overrides: copies `text` as the contract says.
  static BOOL CopyErrorMessage(const char* text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);
};

class AFX_API CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
};

class AFX_API CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
};

class AFX_API CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CInvalidArgException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
};

class AFX_API CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  CResourceException() = default;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
};

// Thrown after the user has been told; it carries no message of its own.
class AFX_API CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
};

class AFX_API CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  int m_cause;
  CString m_strFileName;
};

class AFX_API CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
    removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = NULL)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

  // The cause that a Win32 error code stands for (genericException for codes
  // without a cause of their own, none for NO_ERROR).
  static int OsErrorToException(LONG lOsError);
  // Throws `new CFileException(OsErrorToException(e), e, name)` unless e is 0.
  static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);

  // The cause's text with the file name, e.g. "The file 'a.txt' was not found."
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class AFX_API COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  explicit COleException(SCODE sc = 0) : m_sc(sc) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  SCODE m_sc;  // also an HRESULT
};

[[noreturn]] AFX_API void AfxThrowMemoryException();
[[noreturn]] AFX_API void AfxThrowNotSupportedException();
[[noreturn]] AFX_API void AfxThrowInvalidArgException();
[[noreturn]] AFX_API void AfxThrowResourceException();
[[noreturn]] AFX_API void AfxThrowUserException();
[[noreturn]] AFX_API void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] AFX_API void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] AFX_API void AfxThrowOleException(SCODE sc);
