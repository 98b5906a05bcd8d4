// CRegistry: one root key and at most one open subkey of it. Made on the
// stack for one use: connect, open or create, read or write; the destructor
// closes everything. Every operation returns TRUE exactly when the Windows
// result was 0 and keeps that result as the last error; nothing raises to the
// caller and nothing shows a message.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

class CRegistry : public CObject {
  DECLARE_DYNAMIC(CRegistry)
 public:
  CRegistry();
  ~CRegistry() override;

  virtual BOOL Close();
  virtual BOOL Connect(HKEY hRootKey, LPCSTR lpszMachine = NULL);
  virtual BOOL Create(LPCSTR lpszPath, LPCSTR lpszClass = NULL, DWORD dwOptions = REG_OPTION_NON_VOLATILE,
                      REGSAM access = KEY_ALL_ACCESS, SECURITY_ATTRIBUTES* pSecurity = NULL,
                      DWORD* pDisposition = NULL);
  virtual BOOL DeleteKey(LPCSTR lpszPath);
  virtual BOOL DeleteValue(LPCSTR lpszName);
  virtual BOOL EnumKey(DWORD index, CString* pName, CString* pClass = NULL);
  virtual BOOL EnumValue(DWORD index, CString* pName, DWORD* pType = NULL, BYTE* pData = NULL,
                         DWORD* pSize = NULL);
  virtual BOOL Flush();
  virtual BOOL GetBinaryValue(LPCSTR lpszName, CByteArray* pOut);
  virtual void GetClassName(CString* pOut) const { *pOut = m_strClassName; }
  virtual void GetComputerName(CString* pOut) const { *pOut = m_strComputerName; }
  virtual BOOL GetDWORDValue(LPCSTR lpszName, DWORD* pOut);
  virtual LONG GetLastError() const { return m_lLastError; }
  virtual void GetKeyName(CString* pOut) const { *pOut = m_strKeyName; }
  virtual DWORD GetSubKeyCount() const { return m_dwSubKeyCount; }
  virtual DWORD GetValueCount() const { return m_dwValueCount; }
  virtual void GetRootKeyName(CString* pOut) const { *pOut = m_strRootKeyName; }
  virtual BOOL GetKeySecurity(SECURITY_INFORMATION info, PSECURITY_DESCRIPTOR pDescriptor, DWORD* pSize);
  virtual BOOL GetStringValue(LPCSTR lpszName, CString* pOut);
  BOOL GetStringValue(LPCSTR lpszName, CString& out) { return GetStringValue(lpszName, &out); }
  virtual BOOL GetMultiStringValue(LPCSTR lpszName, CStringArray* pOut);
  virtual BOOL LoadKey(LPCSTR lpszPath, LPCSTR lpszFile);
  virtual BOOL NotifyChange(HANDLE hEvent, DWORD dwFilter, BOOL bSubtree, BOOL bAsynchronous);
  virtual BOOL Open(LPCSTR lpszPath, REGSAM access = KEY_ALL_ACCESS);
  virtual BOOL QueryInfo();
  virtual BOOL QueryValue(LPCSTR lpszName, DWORD* pType, BYTE* pData, DWORD* pSize);
  virtual BOOL ReplaceKey(LPCSTR lpszPath, LPCSTR lpszNewFile, LPCSTR lpszOldFile);
  virtual BOOL RestoreKey(LPCSTR lpszFile, DWORD dwFlags = 0);
  virtual BOOL SaveKey(LPCSTR lpszFile);
  virtual BOOL SetBinaryValue(LPCSTR lpszName, const CByteArray* pData);
  virtual BOOL SetDWORDValue(LPCSTR lpszName, DWORD value);
  virtual BOOL SetKeySecurity(SECURITY_INFORMATION* pInfo, PSECURITY_DESCRIPTOR pDescriptor);
  virtual BOOL SetStringValue(LPCSTR lpszName, const CString* pText);
  BOOL SetStringValue(LPCSTR lpszName, const CString& text) { return SetStringValue(lpszName, &text); }
  virtual BOOL SetMultiStringValue(LPCSTR lpszName, const CStringArray* pTexts);
  virtual BOOL SetValue(LPCSTR lpszName, DWORD type, const BYTE* pData, DWORD size);
  virtual BOOL UnLoadKey(LPCSTR lpszPath);

  // The string value, or the default when it cannot be read.
  CString GetStringWithDefault(LPCSTR lpszName, CString strDefault);

 private:
  void Reset();
  BOOL Result(LONG error);
  BOOL NullArgument();
  void CloseOpenKey();

  HKEY m_hKey = NULL;
  HKEY m_hRootKey = NULL;
  LONG m_lLastError = 0;
  CString m_strClassName;
  CString m_strComputerName;
  CString m_strKeyName;
  CString m_strRootKeyName;
  DWORD m_dwSubKeyCount = 0;
  DWORD m_dwValueCount = 0;
  DWORD m_dwMaxSubKeyNameLen = 0;
  DWORD m_dwMaxClassNameLen = 0;
  DWORD m_dwMaxValueNameLen = 0;
  DWORD m_dwMaxValueDataLen = 0;
  DWORD m_dwSecurityDescriptorLen = 0;
  FILETIME m_ftLastWrite = {};
};

// Carries a message; nothing in the framework raises it.
class CRegistryException : public CException {
  DECLARE_DYNAMIC(CRegistryException)
 public:
  explicit CRegistryException(LPCSTR lpszMessage = "Registry operation failure!") : m_strMessage(lpszMessage) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  CString m_strMessage;
};
