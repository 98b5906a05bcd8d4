// CString: the MFC string on top of std::string.
#include "afxstr.h"

#include <clocale>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <locale.h>
#include <stdexcept>

namespace {

// Turns a null const char* into "", so the members that pass pointers through it treat null as the
// empty string.
const char* Safe(const char* psz) { return psz ? psz : ""; }

// Space and '\t' through '\r' (tab, line feed, vertical tab, form feed, carriage return),
// independent of any locale.
bool IsSpaceAscii(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// compare() may return any magnitude; this maps it to -1, 0 or 1, e.g. Sign(-7) is -1.
int Sign(int v) { return (v > 0) - (v < 0); }

// Bytes compared unsigned, as strcmp does.
int CompareBytes(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

// The "C" locale, made once; vsnprintf runs under it so that a locale set
// elsewhere in the process never changes the decimal point.
locale_t CLocale() {
  // If newlocale fails the value stays null and AppendFormatted formats under the thread's current
  // locale.
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Appends the formatted text to `out`; false on an encoding error.
QOR_PRINTF_FORMAT(2, 0) bool AppendFormatted(std::string& out, const char* format, va_list args) {
  locale_t c = CLocale();
  // uselocale switches only the calling thread; the old locale is restored before returning.
  locale_t old = c ? uselocale(c) : static_cast<locale_t>(0);
  char small[256];
  // vsnprintf consumes a va_list, so this try uses a copy and the second, if needed, uses args.
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    // For n = 300, out grows by 300 bytes and vsnprintf writes them plus a NUL into the 301-byte
    // span ending at out's terminator.
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    vsnprintf(&out[at], static_cast<size_t>(n) + 1, format, args);   // the terminator lands on out's own
  }
  if (c) uselocale(old);
  return n >= 0;
}

}  // namespace

CString::CString(const char* psz) : m_s(Safe(psz)) {}

// Embedded NULs are kept; a null pointer or a length of 0 or less gives "".
CString::CString(const char* pch, int length) {
  if (pch && length > 0) m_s.assign(pch, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* psz) {
  m_s = Safe(psz);   // std::string handles psz pointing into m_s
  return *this;
}

CString& CString::operator=(char ch) {
  m_s.assign(1, ch);
  return *this;
}

// index may equal the length because c_str() has '\0' there, so "ab"[2] is '\0'.
char CString::operator[](int index) const {
  if (index < 0 || index > GetLength()) throw std::out_of_range("CString::operator[]");
  return m_s.c_str()[index];
}

char CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) throw std::out_of_range("CString::GetAt");
  return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  if (index < 0 || index >= GetLength()) throw std::out_of_range("CString::SetAt");
  m_s[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& s) {
  m_s += s.m_s;
  return *this;
}

CString& CString::operator+=(const char* psz) {
  m_s += Safe(psz);
  return *this;
}

CString& CString::operator+=(char ch) {
  m_s += ch;
  return *this;
}

void CString::Append(const char* pch, int length) {
  if (pch && length > 0) m_s.append(pch, static_cast<size_t>(length));
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
CString operator+(const CString& a, const char* b) { return CString(a.m_s + Safe(b)); }
CString operator+(const char* a, const CString& b) { return CString(Safe(a) + b.m_s); }
CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
CString operator+(char a, const CString& b) { return CString(a + b.m_s); }

// m_s counts in full but psz only up to its NUL, so "a\0b" against "a" gives 1.
int CString::Compare(const char* psz) const { return CompareBytes(m_s, Safe(psz)); }
int CString::Compare(const CString& s) const { return CompareBytes(m_s, s.m_s); }

// Both sides stop at a NUL, so bytes after one embedded in m_s are ignored; letters fold through
// QorAsciiLower and compare as unsigned bytes, so "abc" against "ABD" gives -1.
int CString::CompareNoCase(const char* psz) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(Safe(psz));
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(QorAsciiLower(static_cast<char>(*a)));
    int cb = static_cast<unsigned char>(QorAsciiLower(static_cast<char>(*b)));
    if (ca != cb || ca == 0) return Sign(ca - cb);
  }
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  std::string out;   // the arguments may point into this string
  // A null format or an encoding error empties the string.
  if (format && AppendFormatted(out, format, args)) m_s.swap(out);
  else m_s.clear();
}

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::AppendFormatV(const char* format, va_list args) {
  std::string out;
  // Here failure leaves the string unchanged, unlike FormatV.
  if (format && AppendFormatted(out, format, args)) m_s += out;
}

int CString::Find(char ch, int start) const {
  // start may equal the length: no character is found there, but an empty or null substring is, at
  // that index.
  if (start < 0 || start > GetLength()) return -1;
  size_t at = m_s.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  size_t at = m_s.find(Safe(sub), static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  size_t at = m_s.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* charSet) const {
  size_t at = m_s.find_first_of(Safe(charSet));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// Negatives become 0 and count is cut to the bytes left: "hello".Mid(3, 10) is "lo", Mid(-2, 3) is
// "hel", Mid(9) is "".
CString CString::Mid(int first, int count) const {
  int len = GetLength();
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first > len) first = len;
  if (count > len - first) count = len - first;
  return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

// "hello".Right(2) takes the substring from 5 - 2 = 3, giving "lo".
CString CString::Right(int count) const {
  int len = GetLength();
  if (count < 0) count = 0;
  if (count > len) count = len;
  return CString(m_s.substr(static_cast<size_t>(len - count)));
}

// "123abc" with set "0123456789" gives "123"; npos copies the whole string when every byte is in
// the set, and an empty set gives "".
CString CString::SpanIncluding(const char* charSet) const {
  size_t end = m_s.find_first_not_of(Safe(charSet));
  return CString(m_s.substr(0, end));
}

// A null or empty set matches no byte, so the whole string comes back.
CString CString::SpanExcluding(const char* charSet) const {
  size_t end = m_s.find_first_of(Safe(charSet));
  return CString(m_s.substr(0, end));
}

// Leading delimiters are skipped, so a run of them never yields an empty token. With "a,,b" and
// ",": start 0 gives "a" and start 2; start 2 skips to 3, gives "b" and start 4; start 4 gives ""
// and start -1.
CString CString::Tokenize(const char* delimiters, int& start) const {
  const char* delims = Safe(delimiters);
  if (start >= 0 && start < GetLength()) {
    size_t from = *delims ? m_s.find_first_not_of(delims, static_cast<size_t>(start))
                          : static_cast<size_t>(start);
    if (from != std::string::npos) {
      size_t end = *delims ? m_s.find_first_of(delims, from) : std::string::npos;
      if (end == std::string::npos) end = m_s.size();
      // At the string's end start becomes the length, which ends the next call; otherwise it steps
      // over the one delimiter after the token.
      start = static_cast<int>(end == m_s.size() ? end : end + 1);
      return CString(m_s.substr(from, end - from));
    }
  }
  start = -1;
  return CString();
}

int CString::Replace(char oldCh, char newCh) {
  // Replacing a character with itself reports 0 rather than the number of matches.
  if (oldCh == newCh) return 0;
  int count = 0;
  for (char& c : m_s) {
    if (c == oldCh) {
      c = newCh;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* oldSub, const char* newSub) {
  std::string_view from(Safe(oldSub));
  std::string_view to(Safe(newSub));
  if (from.empty()) return 0;
  std::string out;
  int count = 0;
  size_t pos = 0;
  // Searches resume after each match, so matches never overlap: "aaa" with "aa" replaced by "b"
  // becomes "ba", count 1.
  for (size_t at; (at = m_s.find(from, pos)) != std::string::npos; pos = at + from.size()) {
    out.append(m_s, pos, at - pos);
    out.append(to);
    ++count;
  }
  // m_s is not touched until this swap, so `from` and `to` may view bytes of m_s itself.
  if (count) {
    out.append(m_s, pos, std::string::npos);
    m_s.swap(out);
  }
  return count;
}

int CString::Remove(char ch) {
  size_t old = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(old - m_s.size());
}

int CString::Insert(int index, char ch) { return Insert(index, std::string(1, ch).c_str()); }

// index is clamped into 0..length: "abc".Insert(10, "x") gives "abcx" and returns 4.
int CString::Insert(int index, const char* psz) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  std::string text(Safe(psz));   // psz may point into this string
  m_s.insert(static_cast<size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  int len = GetLength();
  if (index < 0) index = 0;
  // Nothing changes for count 0 or less or index at or past the end; "hello".Delete(3, 10) cuts
  // count to 2, leaving "hel".
  if (count > 0 && index < len) {
    if (count > len - index) count = len - index;
    m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  }
  return GetLength();
}

namespace {

template <class Pred>
void TrimLeftIf(std::string& s, Pred inSet) {
  size_t n = 0;
  while (n < s.size() && inSet(s[n])) ++n;
  s.erase(0, n);
}

template <class Pred>
void TrimRightIf(std::string& s, Pred inSet) {
  size_t n = s.size();
  while (n > 0 && inSet(s[n - 1])) --n;
  s.erase(n);
}

// The lambda keeps a view, not a copy, so charSet must outlive it, which is why the set-taking
// Trim members pass a local copy; a null set trims nothing.
auto InSet(const char* charSet) {
  std::string_view set(Safe(charSet));
  return [set](char c) { return set.find(c) != std::string_view::npos; };
}

auto Is(char ch) {
  return [ch](char c) { return c == ch; };
}

}  // namespace

CString& CString::TrimLeft() { TrimLeftIf(m_s, IsSpaceAscii); return *this; }
CString& CString::TrimLeft(char ch) { TrimLeftIf(m_s, Is(ch)); return *this; }
CString& CString::TrimLeft(const char* charSet) {
  std::string set(Safe(charSet));   // the set may point into this string
  TrimLeftIf(m_s, InSet(set.c_str()));
  return *this;
}
CString& CString::TrimRight() { TrimRightIf(m_s, IsSpaceAscii); return *this; }
CString& CString::TrimRight(char ch) { TrimRightIf(m_s, Is(ch)); return *this; }
CString& CString::TrimRight(const char* charSet) {
  // Copied for the same reason as in TrimLeft.
  std::string set(Safe(charSet));
  TrimRightIf(m_s, InSet(set.c_str()));
  return *this;
}
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* charSet) {
  std::string set(Safe(charSet));
  return TrimRight(set.c_str()).TrimLeft(set.c_str());
}

CString& CString::MakeUpper() {
  for (char& c : m_s) c = QorAsciiUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_s) c = QorAsciiLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

// Only grows, with zero bytes: "ab".GetBuffer(5) leaves length 5 and bytes a, b, 0, 0, 0 until
// ReleaseBuffer, with std::string's own terminator after them.
LPTSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength));
  return m_s.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_s.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  // Any negative value, not only -1, measures up to the first NUL within the current size: after
  // "ab".GetBuffer(5), ReleaseBuffer() gives 2 and ReleaseBuffer(9) keeps 5.
  size_t len = newLength < 0 ? strnlen(m_s.data(), m_s.size())
                             : std::min(static_cast<size_t>(newLength), m_s.size());
  m_s.resize(len);
}
