// Free functions on texts and paths: finding a text in a list, taking
// numbers out of a text, trimming, splitting paths, testing for a file and
// creating a folder with its missing parents.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

#include "ValueLists.h"

// Index of the first element equal to the text ignoring case; -1 when none.
int FindNoCase(const CStringArray* list, const CString* text);
// Index of the first element equal to the text (with or without case); -1.
int FindText(const std::vector<const char*>* list, CString text, BOOL caseSensitive);

// Without the blanks (character 32 only) at the start.
CString TrimLeadingBlanks(CString text);
// letters: every non-digit character; number: atoi of all digits joined.
void SplitTextAndNumber(CString text, CString* letters, int* number);
// number: atoi of "0" followed by all digits of the text.
void DigitsToInt(CString text, int* number);
// One number per run of ',', '.' and digits (commas read as points).
void ExtractNumbers(CString text, DBLVector* numbers);

// True when the path names a file that can be opened for reading; a folder
// is no file.
bool FileExists(CString path);
// "b.txt" of "C:\a\b.txt".
CString GetFileName(CString path);
// "C:\a\" of "C:\a\b.txt"; empty for a bare file name.
CString GetFileFolder(CString path);
// Creates the folder and every missing parent; true when it exists
// afterwards.
bool CreateFolderPath(CString path);
