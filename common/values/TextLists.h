// Number texts and back, fitting a text to a width, splitting separated
// texts, and the framework's small lists of texts and numbers.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "ValueLists.h"

struct TextPair {
  TextPair(CString a, CString b) : first(a), second(b) {}
  CString first;
  CString second;
};

struct TextPairWithFlag {
  TextPairWithFlag(CString a, CString b, bool f) : first(a), second(b), flag(f) {}
  CString first;
  CString second;
  bool flag;
};

// The value with that many decimals, rounded half away from zero on its
// decimal value (QorFixedText: 0.175 gives "0.18"); no "-0.00".
CString DoubleToString(double value, int decimals);
// The decimals a value and the bound it is compared with take to print
// apart (DoubleToString): `decimals`, more where those would print the two
// alike although they differ (at most 9): 0.1505 beside 0.150 takes 3
// ("0.151", "0.150"), 24.0004 beside 24 takes 4.
int DecimalsApart(double value, double bound, int decimals);
// DoubleToString with 0 decimals, read back with atoi.
int DoubleToInt(double value);
// The value in the radix (2 to 36); base 10 is signed, other bases show the
// bits unsigned.
CString IntToString(int value, int radix);
CString Int64ToString(LONGLONG value, int radix);
// Commas read as points, then atof.
double StringToDouble(CString text);
int StringToInt(CString text);
CString ReplaceText(CString text, const char* oldText, const char* newText);
// Padded to the width (alignment 1 right, 2 centred, else left) or, with
// cut, cut to it (with mark, the last character becomes "~").
CString FitText(CString text, int width, int alignment, char fill, bool cut, bool mark);
// True when every character is a decimal digit (also for "").
bool IsDigits(CString text);
// The string of the current module's string table; empty when missing.
CString LoadText(UINT id);

// The target receives the parts between separators; every rest is trimmed of
// white space after each cut, the first part is not.
void SplitString(CString text, char separator, CStringArray* target);
int CountTokens(CString text, char separator);

void AddStrings(CStringArray* target, CString a);
void AddStrings(CStringArray* target, CString a, CString b);
void AddStrings(CStringArray* target, CString a, CString b, CString c);
void AddStrings(CStringArray* target, CString a, CString b, CString c, CString d);
STRVector MakeStringVector(CString a);
STRVector MakeStringVector(CString a, CString b);
STRVector MakeStringVector(CString a, CString b, CString c);
STRVector MakeStringVector(CString a, CString b, CString c, CString d);
BOOL CopyVector(DBLVector source, DBLVector* target);
BOOL CopyVector(INTVector source, INTVector* target);
BOOL CopyVector(STRVector source, STRVector* target);
// Removes every later duplicate (case-sensitive); returns the count left.
int RemoveDuplicates(CStringArray* list);
void SortTextArray(CStringArray* list, bool descending);
bool ContainsInt(int value, INTVector list);
