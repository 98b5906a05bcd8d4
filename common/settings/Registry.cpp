/*
 * Implements CRegistry on the ANSI registry functions. Each call passes its Windows result through
 * Result, which stores it as the last error, so GetLastError describes the most recent call.
 * Missing pointers fail through NullArgument. Operations that build strings or buffers catch any
 * exception and report kErrorException. Open is the only call that runs QueryInfo, and the largest
 * value data length it records sizes the buffers of GetBinaryValue and GetMultiStringValue. The
 * fixed-size readers share ReadFixed with the little-endian helpers below, and the reference
 * overloads forward to the pointer versions.
 */
#include "Registry.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CRegistry, CObject)
IMPLEMENT_DYNAMIC(CRegistryException, CException)

namespace {

const LONG kErrorException = 1064;   // ERROR_EXCEPTION_IN_SERVICE
// GetStringValue's buffer: a value longer than this makes RegQueryValueExA fail with
// ERROR_MORE_DATA, and the read answers FALSE.
const DWORD kStringBuffer = 2048;
// Length passed for name and class buffers that are declared one byte larger, so a full-length
// text still ends in a NUL.
const DWORD kNameBuffer = 2047;

// Gives the display name of a predefined root for m_strRootKeyName; any other handle gives
// "Unknown".
const char* RootKeyName(HKEY root) {
  if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_USERS) return "HKEY_USERS";
  if (root == HKEY_PERFORMANCE_DATA) return "HKEY_PERFORMANCE_DATA";
  if (root == HKEY_CURRENT_CONFIG) return "HKEY_CURRENT_CONFIG";
  if (root == HKEY_DYN_DATA) return "HKEY_DYN_DATA";
  return "Unknown";
}

// Fixed-size values are written field by field, each as 4 little-endian
// bytes, so the stored form never depends on the host's struct layout.
void Put32(std::vector<BYTE>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back((BYTE)(value >> (8 * i)));
}

// Reads four bytes as the inverse of Put32 and moves the cursor past them, so successive calls
// read successive fields.
uint32_t Get32(const BYTE*& in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= (uint32_t)in[i] << (8 * i);
  in += 4;
  return value;
}

void PutRect(std::vector<BYTE>& out, const RECT& r) {
  for (LONG v : {r.left, r.top, r.right, r.bottom}) Put32(out, (uint32_t)v);
}

RECT GetRect(const BYTE*& in) {
  RECT r;
  r.left = (LONG)Get32(in);
  r.top = (LONG)Get32(in);
  r.right = (LONG)Get32(in);
  r.bottom = (LONG)Get32(in);
  return r;
}

// Four 32-bit fields: left, top, right, bottom.
const DWORD kRectSize = 16;
// length, flags and showCmd (12 bytes), two points of two fields each (16), then the normal
// rectangle (16): 12 + 16 + 16 = 44.
const DWORD kPlacementSize = 44;

// Answers an empty text when the name cannot be read.
CString LocalComputerName() {
  char name[256] = {};
  DWORD size = sizeof name;
  return ::GetComputerNameA(name, &size) ? CString(name) : CString();
}

}  // namespace

// Reset does not touch m_hRootKey, which starts as NULL from its member initialiser.
CRegistry::CRegistry() { Reset(); }

// The subkey is closed before its root, and Reset then clears the names and counts.
CRegistry::~CRegistry() {
  CloseOpenKey();
  if (m_hRootKey) ::RegCloseKey(m_hRootKey);
  m_hRootKey = NULL;
  Reset();
}

// Clears everything learnt from a key but leaves m_hRootKey, so callers close or release the root
// themselves.
void CRegistry::Reset() {
  m_hKey = NULL;
  m_lLastError = 0;
  m_strClassName.Empty();
  m_strComputerName.Empty();
  m_strKeyName.Empty();
  m_strRootKeyName.Empty();
  m_dwSubKeyCount = m_dwValueCount = m_dwMaxSubKeyNameLen = m_dwMaxClassNameLen = 0;
  m_dwMaxValueNameLen = m_dwMaxValueDataLen = m_dwSecurityDescriptorLen = 0;
  m_ftLastWrite = FILETIME{};
}

BOOL CRegistry::Result(LONG error) {
  m_lLastError = error;
  return error == ERROR_SUCCESS;
}

BOOL CRegistry::NullArgument() { return Result(ERROR_INVALID_PARAMETER); }

void CRegistry::CloseOpenKey() {
  if (m_hKey) ::RegCloseKey(m_hKey);
  m_hKey = NULL;
}

// Without a root there is nothing to close and the call succeeds. If closing the root fails, the
// handle is kept and FALSE is returned, so Close can be tried again.
BOOL CRegistry::Close() {
  CloseOpenKey();
  if (!m_hRootKey) return TRUE;
  if (!Result(::RegCloseKey(m_hRootKey))) return FALSE;
  m_hRootKey = NULL;
  Reset();
  return TRUE;
}

// HKEY_CLASSES_ROOT and HKEY_CURRENT_USER are used as they are and only on this computer, so a
// machine name gives ERROR_INVALID_HANDLE. Other roots go through RegConnectRegistryA, where a
// NULL machine means the local computer.
BOOL CRegistry::Connect(HKEY hRootKey, LPCSTR lpszMachine) {
  try {
    if (hRootKey == HKEY_CLASSES_ROOT || hRootKey == HKEY_CURRENT_USER) {
      if (lpszMachine) return Result(ERROR_INVALID_HANDLE);
      m_hRootKey = hRootKey;
      m_strComputerName = LocalComputerName();
    } else {
      HKEY connected = NULL;
      if (!Result(::RegConnectRegistryA(lpszMachine, hRootKey, &connected))) return FALSE;
      m_hRootKey = connected;
      m_strComputerName = lpszMachine ? CString(lpszMachine) : LocalComputerName();
    }
    m_strRootKeyName = RootKeyName(hRootKey);
    return Result(ERROR_SUCCESS);
  } catch (...) {
    return Result(kErrorException);
  }
}

// Replaces any open subkey. Unlike Open it does not run QueryInfo, so the counts and maximum
// lengths stay as they were.
BOOL CRegistry::Create(LPCSTR lpszPath, LPCSTR lpszClass, DWORD dwOptions, REGSAM access,
                       SECURITY_ATTRIBUTES* pSecurity, DWORD* pDisposition) {
  if (!lpszPath) return NullArgument();
  try {
    CloseOpenKey();
    // Copies the class into writable storage because RegCreateKeyExA takes a non-const class
    // pointer; NULL becomes an empty class.
    std::string cls(lpszClass ? lpszClass : "");
    DWORD disposition = 0;
    if (!Result(::RegCreateKeyExA(m_hRootKey, lpszPath, 0, cls.data(), dwOptions, access,
                                  pSecurity, &m_hKey, &disposition))) {
      m_hKey = NULL;
      return FALSE;
    }
    // Receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY from the API.
    if (pDisposition) *pDisposition = disposition;
    m_strKeyName = lpszPath;
    return TRUE;
  } catch (...) {
    return Result(kErrorException);
  }
}

// A path without a backslash is deleted below the open key. Otherwise the parent path is opened
// from the root and the last part is deleted there. For example, "a\b\c" opens "a\b" and deletes
// "c", and "a\b" stays the open key afterwards.
BOOL CRegistry::DeleteKey(LPCSTR lpszPath) {
  if (!lpszPath) return NullArgument();
  try {
    CString path(lpszPath);
    int cut = path.ReverseFind('\\');
    if (cut < 0) return Result(::RegDeleteKeyA(m_hKey, lpszPath));
    CString saved = m_strKeyName;
    if (!Open(path.Left(cut), KEY_ALL_ACCESS)) {
      m_strKeyName = saved;
      return FALSE;
    }
    return Result(::RegDeleteKeyA(m_hKey, path.Mid(cut + 1)));
  } catch (...) {
    return Result(kErrorException);
  }
}

BOOL CRegistry::DeleteValue(LPCSTR lpszName) {
  if (!lpszName) return NullArgument();
  return Result(::RegDeleteValueA(m_hKey, lpszName));
}

// On success the name and class are copied with the lengths the API returned, so embedded text
// beyond them is ignored.
BOOL CRegistry::EnumKey(DWORD index, CString* pName, CString* pClass) {
  if (!pName) return NullArgument();
  char name[kNameBuffer + 1] = {}, cls[kNameBuffer + 1] = {};
  DWORD nameLen = kNameBuffer, classLen = kNameBuffer;
  FILETIME written;
  if (!Result(::RegEnumKeyExA(m_hKey, index, name, &nameLen, NULL, cls, &classLen, &written))) return FALSE;
  *pName = CString(name, (int)nameLen);
  if (pClass) *pClass = CString(cls, (int)classLen);
  return TRUE;
}

// pType, pData and pSize go straight to RegEnumValueA, so *pSize must give the data buffer's size
// on entry and holds the byte count on return.
BOOL CRegistry::EnumValue(DWORD index, CString* pName, DWORD* pType, BYTE* pData, DWORD* pSize) {
  if (!pName) return NullArgument();
  try {
    char name[kStringBuffer + 1] = {};
    DWORD nameLen = kStringBuffer;
    if (!Result(::RegEnumValueA(m_hKey, index, name, &nameLen, NULL, pType, pData, pSize))) return FALSE;
    *pName = CString(name, (int)nameLen);
    return TRUE;
  } catch (...) {
    return Result(kErrorException);
  }
}

BOOL CRegistry::Flush() { return Result(::RegFlushKey(m_hKey)); }

// The buffer and the size asked for come from m_dwMaxValueDataLen as the last QueryInfo recorded
// it.
BOOL CRegistry::GetBinaryValue(LPCSTR lpszName, CByteArray* pOut) {
  if (!lpszName || !pOut) return NullArgument();
  std::vector<BYTE> buffer(m_dwMaxValueDataLen + 1);
  DWORD type = 0, size = m_dwMaxValueDataLen;
  if (!QueryValue(lpszName, &type, buffer.data(), &size)) return FALSE;
  pOut->SetSize(size);
  for (DWORD i = 0; i < size; ++i) pOut->SetAt(i, buffer[i]);
  return TRUE;
}

BOOL CRegistry::GetDWORDValue(LPCSTR lpszName, DWORD* pOut) {
  if (!lpszName || !pOut) return NullArgument();
  DWORD type = 0, size = sizeof(DWORD);
  return QueryValue(lpszName, &type, reinterpret_cast<BYTE*>(pOut), &size);
}

BOOL CRegistry::GetKeySecurity(SECURITY_INFORMATION info, PSECURITY_DESCRIPTOR pDescriptor, DWORD* pSize) {
  return Result(::RegGetKeySecurity(m_hKey, info, pDescriptor, pSize));
}

// pOut is emptied before the name is checked, so a caller's text never survives a failed read.
BOOL CRegistry::GetStringValue(LPCSTR lpszName, CString* pOut) {
  if (!pOut) return NullArgument();
  pOut->Empty();
  if (!lpszName) return NullArgument();
  char buffer[kStringBuffer] = {};
  DWORD type = 0, size = kStringBuffer;
  if (!QueryValue(lpszName, &type, reinterpret_cast<BYTE*>(buffer), &size)) return FALSE;
  *pOut = CString(buffer, (int)strnlen(buffer, size));
  return TRUE;
}

BOOL CRegistry::GetMultiStringValue(LPCSTR lpszName, CStringArray* pOut) {
  if (!lpszName || !pOut) return NullArgument();
  std::vector<char> buffer(m_dwMaxValueDataLen + 1);
  DWORD type = 0, size = m_dwMaxValueDataLen;
  if (!QueryValue(lpszName, &type, reinterpret_cast<BYTE*>(buffer.data()), &size)) return FALSE;
  pOut->RemoveAll();
  // One entry per NUL-terminated text, up to an empty text or the end of
  // the data read.
  for (DWORD at = 0; at < size;) {
    // Example: the data "ab\0c\0\0" (7 bytes) gives "ab" (at 0, then at moves to 3), then "c" (at
    // 3, then 5), then stops at the empty text at 5.
    DWORD len = (DWORD)strnlen(buffer.data() + at, size - at);
    if (len == 0) break;
    pOut->Add(CString(buffer.data() + at, (int)len));
    at += len + 1;
  }
  return TRUE;
}

BOOL CRegistry::LoadKey(LPCSTR lpszPath, LPCSTR lpszFile) {
  if (!lpszPath || !lpszFile) return NullArgument();
  return Result(::RegLoadKeyA(m_hRootKey, lpszPath, lpszFile));
}

BOOL CRegistry::NotifyChange(HANDLE hEvent, DWORD dwFilter, BOOL bSubtree, BOOL bAsynchronous) {
  return Result(::RegNotifyChangeKeyValue(m_hKey, bSubtree, dwFilter, hEvent, bAsynchronous));
}

// Only one subkey is held at a time, so the previous one is closed first. A successful open is
// followed by QueryInfo, and its failure makes Open return FALSE while the key stays open.
BOOL CRegistry::Open(LPCSTR lpszPath, REGSAM access) {
  if (!lpszPath) return NullArgument();
  try {
    CloseOpenKey();
    if (!Result(::RegOpenKeyExA(m_hRootKey, lpszPath, 0, access, &m_hKey))) {
      m_hKey = NULL;
      return FALSE;
    }
    m_strKeyName = lpszPath;
    return QueryInfo();
  } catch (...) {
    return Result(kErrorException);
  }
}

// Fills the counts, the maximum lengths, the security descriptor size and the last write time that
// the size-dependent reads rely on.
BOOL CRegistry::QueryInfo() {
  char cls[kNameBuffer + 1] = {};
  DWORD classLen = kNameBuffer;
  if (!Result(::RegQueryInfoKeyA(m_hKey, cls, &classLen, NULL, &m_dwSubKeyCount, &m_dwMaxSubKeyNameLen,
                                 &m_dwMaxClassNameLen, &m_dwValueCount, &m_dwMaxValueNameLen,
                                 &m_dwMaxValueDataLen, &m_dwSecurityDescriptorLen, &m_ftLastWrite)))
    return FALSE;
  m_strClassName = CString(cls, (int)strnlen(cls, classLen));
  return TRUE;
}

BOOL CRegistry::QueryValue(LPCSTR lpszName, DWORD* pType, BYTE* pData, DWORD* pSize) {
  if (!lpszName) return NullArgument();
  return Result(::RegQueryValueExA(m_hKey, lpszName, NULL, pType, pData, pSize));
}

BOOL CRegistry::ReplaceKey(LPCSTR lpszPath, LPCSTR lpszNewFile, LPCSTR lpszOldFile) {
  if (!lpszPath || !lpszNewFile || !lpszOldFile) return NullArgument();
  return Result(::RegReplaceKeyA(m_hKey, lpszPath, lpszNewFile, lpszOldFile));
}

BOOL CRegistry::RestoreKey(LPCSTR lpszFile, DWORD dwFlags) {
  if (!lpszFile) return NullArgument();
  return Result(::RegRestoreKeyA(m_hKey, lpszFile, dwFlags));
}

BOOL CRegistry::SaveKey(LPCSTR lpszFile) {
  if (!lpszFile) return NullArgument();
  return Result(::RegSaveKeyA(m_hKey, lpszFile, NULL));
}

BOOL CRegistry::SetBinaryValue(LPCSTR lpszName, const CByteArray* pData) {
  if (!lpszName || !pData) return NullArgument();
  return SetValue(lpszName, REG_BINARY, pData->GetData(), (DWORD)pData->GetSize());
}

BOOL CRegistry::SetDWORDValue(LPCSTR lpszName, DWORD value) {
  if (!lpszName) return NullArgument();
  return SetValue(lpszName, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

BOOL CRegistry::SetKeySecurity(SECURITY_INFORMATION* pInfo, PSECURITY_DESCRIPTOR pDescriptor) {
  if (!pInfo) return NullArgument();
  return Result(::RegSetKeySecurity(m_hKey, *pInfo, pDescriptor));
}

// The length includes the terminating NUL, as REG_SZ data is stored with it.
BOOL CRegistry::SetStringValue(LPCSTR lpszName, const CString* pText) {
  if (!lpszName || !pText) return NullArgument();
  return SetValue(lpszName, REG_SZ, reinterpret_cast<const BYTE*>(pText->GetString()),
                  (DWORD)pText->GetLength() + 1);
}

// Each text is followed by a NUL and the list by one more. An empty array therefore stores a
// single NUL, and an empty text in the list ends the list when GetMultiStringValue reads it back.
BOOL CRegistry::SetMultiStringValue(LPCSTR lpszName, const CStringArray* pTexts) {
  if (!lpszName || !pTexts) return NullArgument();
  std::string data;
  for (INT_PTR i = 0; i < pTexts->GetSize(); ++i) {
    data.append(pTexts->GetAt(i).GetString(), (size_t)pTexts->GetAt(i).GetLength());
    data.push_back('\0');
  }
  data.push_back('\0');
  return SetValue(lpszName, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()), (DWORD)data.size());
}

BOOL CRegistry::SetValue(LPCSTR lpszName, DWORD type, const BYTE* pData, DWORD size) {
  if (!lpszName) return NullArgument();
  return Result(::RegSetValueExA(m_hKey, lpszName, 0, type, pData, size));
}

BOOL CRegistry::UnLoadKey(LPCSTR lpszPath) {
  if (!lpszPath) return NullArgument();
  return Result(::RegUnLoadKeyA(m_hKey, lpszPath));
}

// GetStringValue empties text on failure, but the default is answered then.
CString CRegistry::GetStringWithDefault(LPCSTR lpszName, CString strDefault) {
  CString text;
  return GetStringValue(lpszName, &text) ? text : strDefault;
}

BOOL CRegistryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage(m_strMessage.GetString(), lpszError, nMaxError,
                          pnHelpContext);
}

BOOL CRegistry::GetMultiStringValue(LPCSTR lpszName, CStringArray& out) {
  if (!lpszName) return NullArgument();
  return GetMultiStringValue(lpszName, &out);
}

BOOL CRegistry::GetStringValue(LPCSTR lpszName, CString& out) {
  if (!lpszName) {
    out.Empty();
    return NullArgument();
  }
  return GetStringValue(lpszName, &out);
}

BOOL CRegistry::GetDWORDValue(LPCSTR lpszName, DWORD& out) {
  if (!lpszName) return NullArgument();
  return GetDWORDValue(lpszName, &out);
}

BOOL CRegistry::GetBinaryValue(LPCSTR lpszName, CByteArray& out) {
  if (!lpszName) return NullArgument();
  return GetBinaryValue(lpszName, &out);
}

BOOL CRegistry::SetStringValue(LPCSTR lpszName, const CString& text) {
  if (!lpszName) return NullArgument();
  return SetStringValue(lpszName, &text);
}

BOOL CRegistry::SetMultiStringValue(LPCSTR lpszName, const CStringArray& texts) {
  if (!lpszName) return NullArgument();
  return SetMultiStringValue(lpszName, &texts);
}

BOOL CRegistry::SetBinaryValue(LPCSTR lpszName, const CByteArray& data) {
  if (!lpszName) return NullArgument();
  return SetBinaryValue(lpszName, &data);
}

// The value's type is not checked: any value with at least length bytes is accepted, and only its
// first length bytes are copied. A 4-byte REG_DWORD read as a double (8 bytes) fails with
// ERROR_INVALID_DATA.
BOOL CRegistry::ReadFixed(LPCSTR lpszName, BYTE* pOut, DWORD length) {
  if (!lpszName) return NullArgument();
  // The size is asked for first: the key information need not have been
  // read (Create does not read it).
  DWORD type = 0, size = 0;
  if (!QueryValue(lpszName, &type, NULL, &size)) return FALSE;
  // One byte more than reported, so a zero-size value still gets a valid buffer pointer.
  std::vector<BYTE> buffer((size_t)size + 1);
  if (!QueryValue(lpszName, &type, buffer.data(), &size)) return FALSE;
  if (size < length) return Result(ERROR_INVALID_DATA);
  if (length) memcpy(pOut, buffer.data(), length);
  return TRUE;
}

// The bits are stored unchanged: -1 is written as FF FF FF FF and GetIntWithDefault turns it back
// into -1.
BOOL CRegistry::SetIntValue(LPCSTR lpszName, int value) { return SetUIntValue(lpszName, (UINT)value); }

BOOL CRegistry::SetUIntValue(LPCSTR lpszName, UINT value) {
  std::vector<BYTE> data;
  Put32(data, value);
  return SetBytesValue(lpszName, data.data(), (DWORD)data.size());
}

// The double's bit pattern is written low half first, then high half, and GetDoubleWithDefault
// puts them together in the same order.
BOOL CRegistry::SetDoubleValue(LPCSTR lpszName, double value) {
  uint64_t bits = 0;
  memcpy(&bits, &value, sizeof bits);
  std::vector<BYTE> data;
  Put32(data, (uint32_t)bits);
  Put32(data, (uint32_t)(bits >> 32));
  return SetBytesValue(lpszName, data.data(), (DWORD)data.size());
}

BOOL CRegistry::SetRectValue(LPCSTR lpszName, const RECT& rect) {
  std::vector<BYTE> data;
  PutRect(data, rect);
  return SetBytesValue(lpszName, data.data(), (DWORD)data.size());
}

BOOL CRegistry::SetWindowPlacementValue(LPCSTR lpszName, const WINDOWPLACEMENT& placement) {
  std::vector<BYTE> data;
  // The fields are written in the order GetWindowPlacementWithDefault reads them back; changing
  // one order without the other breaks existing values.
  for (UINT v : {placement.length, placement.flags, placement.showCmd}) Put32(data, v);
  for (const POINT& p : {placement.ptMinPosition, placement.ptMaxPosition}) {
    Put32(data, (uint32_t)p.x);
    Put32(data, (uint32_t)p.y);
  }
  PutRect(data, placement.rcNormalPosition);
  return SetBytesValue(lpszName, data.data(), (DWORD)data.size());
}

BOOL CRegistry::SetBytesValue(LPCSTR lpszName, const BYTE* pData, DWORD length) {
  // A null buffer is accepted only with length 0, which writes an empty REG_BINARY value.
  if (!lpszName || (!pData && length)) return NullArgument();
  return SetValue(lpszName, REG_BINARY, pData, length);
}

int CRegistry::GetIntWithDefault(LPCSTR lpszName, int nDefault) {
  return (int)GetUIntWithDefault(lpszName, (UINT)nDefault);
}

UINT CRegistry::GetUIntWithDefault(LPCSTR lpszName, UINT nDefault) {
  BYTE raw[4];
  if (!ReadFixed(lpszName, raw, sizeof raw)) return nDefault;
  const BYTE* at = raw;
  return Get32(at);
}

double CRegistry::GetDoubleWithDefault(LPCSTR lpszName, double dDefault) {
  BYTE raw[8];
  if (!ReadFixed(lpszName, raw, sizeof raw)) return dDefault;
  const BYTE* at = raw;
  uint64_t bits = Get32(at);
  bits |= (uint64_t)Get32(at) << 32;
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

RECT CRegistry::GetRectWithDefault(LPCSTR lpszName, const RECT& rectDefault) {
  BYTE raw[kRectSize];
  if (!ReadFixed(lpszName, raw, sizeof raw)) return rectDefault;
  const BYTE* at = raw;
  return GetRect(at);
}

WINDOWPLACEMENT CRegistry::GetWindowPlacementWithDefault(LPCSTR lpszName,
                                                         const WINDOWPLACEMENT& placementDefault) {
  BYTE raw[kPlacementSize];
  if (!ReadFixed(lpszName, raw, sizeof raw)) return placementDefault;
  const BYTE* at = raw;
  // Every field is filled from the 44 bytes read, so nothing is left uninitialised.
  WINDOWPLACEMENT placement;
  placement.length = Get32(at);
  placement.flags = Get32(at);
  placement.showCmd = Get32(at);
  for (POINT* p : {&placement.ptMinPosition, &placement.ptMaxPosition}) {
    p->x = (LONG)Get32(at);
    p->y = (LONG)Get32(at);
  }
  placement.rcNormalPosition = GetRect(at);
  return placement;
}

// ReadFixed copies only on success, so a failed read with no default leaves pOut as it was. The
// answer is FALSE even when the default was copied.
BOOL CRegistry::GetBytesWithDefault(LPCSTR lpszName, BYTE* pOut, DWORD length, const BYTE* pDefault) {
  if (!pOut && length) return NullArgument();
  if (ReadFixed(lpszName, pOut, length)) return TRUE;
  if (pDefault && length) memcpy(pOut, pDefault, length);
  return FALSE;
}
