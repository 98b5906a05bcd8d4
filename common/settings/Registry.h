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
  virtual BOOL SetMultiStringValue(LPCSTR lpszName, const CStringArray* pTexts);
  virtual BOOL SetValue(LPCSTR lpszName, DWORD type, const BYTE* pData, DWORD size);
  virtual BOOL UnLoadKey(LPCSTR lpszPath);

  // The same reads and writes by reference; a null name fails with
  // ERROR_INVALID_PARAMETER before anything is read or written. The DWORD
  // writer above takes its value by copy and already tests the name.
  virtual BOOL GetMultiStringValue(LPCSTR lpszName, CStringArray& out);
  virtual BOOL GetStringValue(LPCSTR lpszName, CString& out);
  virtual BOOL GetDWORDValue(LPCSTR lpszName, DWORD& out);
  virtual BOOL GetBinaryValue(LPCSTR lpszName, CByteArray& out);
  virtual BOOL SetStringValue(LPCSTR lpszName, const CString& text);
  virtual BOOL SetMultiStringValue(LPCSTR lpszName, const CStringArray& texts);
  virtual BOOL SetBinaryValue(LPCSTR lpszName, const CByteArray& data);

  // The string value, or the default when it cannot be read.
  CString GetStringWithDefault(LPCSTR lpszName, CString strDefault);

  // Fixed-size values kept as REG_BINARY: 32-bit integers, doubles (IEEE
  // 754), RECT (16 bytes) and WINDOWPLACEMENT (44 bytes) as little-endian
  // 32-bit fields in declaration order, whatever the host's layout. A reader
  // takes the first bytes of the value and answers the default when the
  // value cannot be read or is shorter than the size asked for.
  BOOL SetIntValue(LPCSTR lpszName, int value);
  BOOL SetUIntValue(LPCSTR lpszName, UINT value);
  BOOL SetDoubleValue(LPCSTR lpszName, double value);
  BOOL SetRectValue(LPCSTR lpszName, const RECT& rect);
  BOOL SetWindowPlacementValue(LPCSTR lpszName, const WINDOWPLACEMENT& placement);
  BOOL SetBytesValue(LPCSTR lpszName, const BYTE* pData, DWORD length);
  int GetIntWithDefault(LPCSTR lpszName, int nDefault);
  UINT GetUIntWithDefault(LPCSTR lpszName, UINT nDefault);
  double GetDoubleWithDefault(LPCSTR lpszName, double dDefault);
  RECT GetRectWithDefault(LPCSTR lpszName, const RECT& rectDefault);
  WINDOWPLACEMENT GetWindowPlacementWithDefault(LPCSTR lpszName, const WINDOWPLACEMENT& placementDefault);
  // Reads length bytes into pOut; on failure copies the default there
  // (when one is given) and returns FALSE.
  BOOL GetBytesWithDefault(LPCSTR lpszName, BYTE* pOut, DWORD length, const BYTE* pDefault);

 private:
  void Reset();
  BOOL Result(LONG error);
  BOOL NullArgument();
  void CloseOpenKey();
  BOOL ReadFixed(LPCSTR lpszName, BYTE* pOut, DWORD length);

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
