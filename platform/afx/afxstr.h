// CString: the MFC 8-bit string with value semantics. Text is UTF-8; all
// lengths and indices count bytes. Case folding (CompareNoCase, MakeUpper,
// MakeLower) folds ASCII letters only, and Collate compares bytes, so no
// result depends on the C locale. Format always prints numbers the "C" way.
//
// Out-of-range arguments never touch memory outside the string: Mid, Left,
// Right, Insert, Delete and Find clamp or fail as MFC documents; GetAt and
// SetAt with a bad index throw std::out_of_range.
//
// GetBuffer(n) with n larger than the length grows the string to n bytes (the
// extra bytes are zero) until ReleaseBuffer() fixes the real length; a caller
// that writes into the buffer calls ReleaseBuffer before using the string
// again, as in MFC.
#pragma once

// The whole Win32 subset first, as MFC has it: its A/W name macros
// (LoadString -> LoadStringA) then apply to CString members everywhere alike.
#include <windows.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#define QOR_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

// The string table of the current module: the text of string resource `id`,
// or NULL when the module has none. Defined by the module-state code
// (afxapp.cpp), which knows the current module.
const char* AfxFindStringResource(UINT id);

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char* psz);                 // NULL gives ""
  CString(const char* pch, int length);     // `length` bytes, may hold NULs
  explicit CString(char ch, int repeat = 1);
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* psz);
  CString& operator=(char ch);

  // Access.
  operator LPCTSTR() const { return m_s.c_str(); }
  LPCTSTR GetString() const { return m_s.c_str(); }
  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  char operator[](int index) const;   // 0 .. GetLength(); the end gives '\0'
  char GetAt(int index) const;        // 0 .. GetLength() - 1
  void SetAt(int index, char ch);     // 0 .. GetLength() - 1

  // Appending.
  CString& operator+=(const CString& s);
  CString& operator+=(const char* psz);
  CString& operator+=(char ch);
  void Append(const CString& s) { *this += s; }
  void Append(const char* psz) { *this += psz; }
  void Append(const char* pch, int length);
  void AppendChar(char ch) { *this += ch; }

  // Comparison: byte-wise (unsigned), result -1, 0 or 1. NoCase folds ASCII.
  // Collate is Compare: the order does not follow the C locale.
  int Compare(const char* psz) const;
  int Compare(const CString& s) const;      // also compares past embedded NULs
  int CompareNoCase(const char* psz) const;
  int Collate(const char* psz) const { return Compare(psz); }
  int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }

  // printf-style formatting, always with the "C" locale's decimal point.
  void Format(const char* format, ...) QOR_PRINTF_FORMAT(2, 3);
  void FormatV(const char* format, va_list args) QOR_PRINTF_FORMAT(2, 0);
  void AppendFormat(const char* format, ...) QOR_PRINTF_FORMAT(2, 3);
  void AppendFormatV(const char* format, va_list args) QOR_PRINTF_FORMAT(2, 0);

  // Searching; -1 when not found or when `start` lies outside the string.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  // Extraction, with MFC's clamping of out-of-range arguments.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;

  // Tokenize: the next token after skipping delimiters, from `start`; sets
  // `start` past the token. At the end it returns "" and sets `start` to -1.
  CString Tokenize(const char* delimiters, int& start) const;

  // Editing. Replace and Remove return the number of replacements/removals
  // (non-overlapping, left to right); Insert and Delete the new length.
  int Replace(char oldCh, char newCh);
  int Replace(const char* oldSub, const char* newSub);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* psz);
  int Delete(int index, int count = 1);

  // Trimming: ASCII whitespace, one character or a set of characters.
  CString& Trim();
  CString& Trim(char ch);
  CString& Trim(const char* charSet);
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(const char* charSet);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(const char* charSet);

  CString& MakeUpper();     // ASCII only
  CString& MakeLower();     // ASCII only
  CString& MakeReverse();   // reverses bytes

  // Buffer access. GetBuffer(minLength) returns a writable buffer of at least
  // minLength bytes plus the terminator; ReleaseBuffer(-1) takes the length
  // up to the first NUL in the buffer, ReleaseBuffer(n) sets it to n (at most
  // the buffer's size).
  LPTSTR GetBuffer() { return GetBuffer(0); }
  LPTSTR GetBuffer(int minLength);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }

  // The string `id` from the current module's string table. Returns FALSE
  // and leaves the string unchanged when there is none.
  BOOL LoadString(UINT id) {
    const char* text = AfxFindStringResource(id);
    if (!text) return FALSE;
    *this = text;
    return TRUE;
  }

 private:
  explicit CString(std::string s) : m_s(std::move(s)) {}
  friend CString operator+(const CString&, const CString&);
  friend CString operator+(const CString&, const char*);
  friend CString operator+(const char*, const CString&);
  friend CString operator+(const CString&, char);
  friend CString operator+(char, const CString&);

  std::string m_s;
};

typedef CString CStringA;

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

// Byte-wise comparisons; a NULL const char* compares as "".
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

// So that CString can key std::unordered_map and the CMap classes.
template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept {
    return std::hash<std::string_view>()(std::string_view(s.GetString(), s.GetLength()));
  }
};
