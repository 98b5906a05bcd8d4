#include "TextLists.h"

#include <algorithm>
#include <cstdlib>

#include <qwinnumber.h>

namespace {

template <class T>
CString UnsignedToString(T value, int radix, bool negative) {
  if (radix < 2 || radix > 36) return CString();
  char buffer[72];
  int at = (int)sizeof buffer;
  buffer[--at] = '\0';
  do {
    int digit = (int)(value % (T)radix);
    buffer[--at] = (char)(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= (T)radix;
  } while (value);
  if (negative) buffer[--at] = '-';
  return CString(buffer + at);
}

}  // namespace

CString DoubleToString(double value, int decimals) { return CString(QorFixedText(value, decimals).c_str()); }

int DecimalsApart(double value, double bound, int decimals) {
  while (value != bound && decimals < 9 && QorFixedText(value, decimals) == QorFixedText(bound, decimals)) ++decimals;
  return decimals;
}

int DoubleToInt(double value) { return std::atoi(DoubleToString(value, 0)); }

CString IntToString(int value, int radix) {
  if (radix == 10 && value < 0) return UnsignedToString<unsigned>(0u - (unsigned)value, radix, true);
  return UnsignedToString<unsigned>((unsigned)value, radix, false);
}

CString Int64ToString(LONGLONG value, int radix) {
  if (radix == 10 && value < 0) return UnsignedToString<ULONGLONG>(0ull - (ULONGLONG)value, radix, true);
  return UnsignedToString<ULONGLONG>((ULONGLONG)value, radix, false);
}

double StringToDouble(CString text) {
  text.Replace(',', '.');
  return std::atof(text);
}

int StringToInt(CString text) { return std::atoi(text); }

CString ReplaceText(CString text, const char* oldText, const char* newText) {
  if (oldText && *oldText) text.Replace(oldText, newText ? newText : "");
  return text;
}

CString FitText(CString text, int width, int alignment, char fill, bool cut, bool mark) {
  int n = width - text.GetLength();
  if (n > 0) {
    if (alignment == 1) return CString(fill, n) + text;
    if (alignment == 2) return CString(fill, n / 2 + n % 2) + text + CString(fill, n / 2);
    return text + CString(fill, n);
  }
  if (n < 0 && cut) {
    if (mark) return text.Left(width - 1) + "~";
    return text.Left(width);
  }
  return text;
}

bool IsDigits(CString text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void SplitString(CString text, char separator, CStringArray* target) {
  target->SetSize(0);
  while (!text.IsEmpty()) {
    int at = text.Find(separator);
    if (at < 0) {
      target->Add(text);
      text.Empty();
    } else {
      target->Add(text.Left(at));
      text = text.Mid(at + 1);
    }
    text.TrimLeft();
    text.TrimRight();
  }
}

int CountTokens(CString text, char separator) {
  CStringArray parts;
  SplitString(text, separator, &parts);
  return (int)parts.GetSize();
}

void AddStrings(CStringArray* target, CString a) { target->Add(a); }
void AddStrings(CStringArray* target, CString a, CString b) {
  AddStrings(target, a);
  target->Add(b);
}
void AddStrings(CStringArray* target, CString a, CString b, CString c) {
  AddStrings(target, a, b);
  target->Add(c);
}
void AddStrings(CStringArray* target, CString a, CString b, CString c, CString d) {
  AddStrings(target, a, b, c);
  target->Add(d);
}

STRVector MakeStringVector(CString a) { return STRVector{a}; }
STRVector MakeStringVector(CString a, CString b) { return STRVector{a, b}; }
STRVector MakeStringVector(CString a, CString b, CString c) { return STRVector{a, b, c}; }
STRVector MakeStringVector(CString a, CString b, CString c, CString d) { return STRVector{a, b, c, d}; }

BOOL CopyVector(DBLVector source, DBLVector* target) {
  *target = std::move(source);
  return TRUE;
}
BOOL CopyVector(INTVector source, INTVector* target) {
  *target = std::move(source);
  return TRUE;
}
BOOL CopyVector(STRVector source, STRVector* target) {
  *target = std::move(source);
  return TRUE;
}

int RemoveDuplicates(CStringArray* list) {
  for (INT_PTR i = 0; i < list->GetSize(); ++i)
    for (INT_PTR j = list->GetSize() - 1; j > i; --j)
      if (list->GetAt(j).Compare(list->GetAt(i)) == 0) list->RemoveAt(j);
  return (int)list->GetSize();
}

void SortTextArray(CStringArray* list, bool descending) {
  STRVector copy(list->GetData(), list->GetData() + list->GetSize());
  std::sort(copy.begin(), copy.end(), [descending](const CString& a, const CString& b) {
    return descending ? a.Compare(b) > 0 : a.Compare(b) < 0;
  });
  list->RemoveAll();
  for (const CString& s : copy) list->Add(s);
}

bool ContainsInt(int value, INTVector list) { return std::find(list.begin(), list.end(), value) != list.end(); }
