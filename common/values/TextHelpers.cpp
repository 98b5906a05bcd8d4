#include "TextHelpers.h"

#include "TextLists.h"

#include <qwinpath.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Splits a path into drive ("C:"), folder (with its closing separator), file
// title and extension (with its dot).
void SplitPath(const CString& path, CString* drive, CString* folder, CString* title, CString* extension) {
  CString rest = path;
  CString d;
  if (rest.GetLength() >= 2 && rest[1] == ':') {
    d = rest.Left(2);
    rest = rest.Mid(2);
  }
  int cut = std::max(rest.ReverseFind('\\'), rest.ReverseFind('/'));
  CString dir = rest.Left(cut + 1);
  CString name = rest.Mid(cut + 1);
  int dot = name.ReverseFind('.');
  if (drive) *drive = d;
  if (folder) *folder = dir;
  if (title) *title = dot < 0 ? name : name.Left(dot);
  if (extension) *extension = dot < 0 ? CString() : name.Mid(dot);
}

}  // namespace

int FindNoCase(const CStringArray* list, const CString* text) {
  if (!list || !text) return -1;
  for (INT_PTR i = 0; i < list->GetSize(); ++i)
    if (list->GetAt(i).CompareNoCase(*text) == 0) return (int)i;
  return -1;
}

int FindText(const std::vector<const char*>* list, CString text, BOOL caseSensitive) {
  if (!list) return -1;
  for (size_t i = 0; i < list->size(); ++i) {
    const char* entry = (*list)[i];
    if (caseSensitive ? text.Compare(entry) == 0 : text.CompareNoCase(entry) == 0) return (int)i;
  }
  return -1;
}

CString TrimLeadingBlanks(CString text) {
  int i = 0;
  while (i < text.GetLength() && text[i] == ' ') ++i;
  return text.Mid(i);
}

void SplitTextAndNumber(CString text, CString* letters, int* number) {
  CString digits, other;
  for (int i = 0; i < text.GetLength(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9')
      digits += c;
    else
      other += c;
  }
  if (letters) *letters = other;
  if (number) *number = std::atoi(digits);
}

void DigitsToInt(CString text, int* number) {
  CString digits = "0";
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] >= '0' && text[i] <= '9') digits += text[i];
  if (number) *number = std::atoi(digits);
}

void ExtractNumbers(CString text, DBLVector* numbers) {
  numbers->clear();
  CString run;
  for (int i = 0; i <= text.GetLength(); ++i) {
    char c = text[i];
    if (c == ',' || c == '.' || (c >= '0' && c <= '9')) {
      run += c == ',' ? '.' : c;
    } else if (!run.IsEmpty()) {
      numbers->push_back(std::atof(run));
      run.Empty();
    }
  }
}

bool FileExists(CString path) {
  if (path.IsEmpty()) return false;
  std::string os = QorToOsPath(path);
  struct stat st;
  if (stat(os.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  FILE* f = std::fopen(os.c_str(), "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

CString GetFileName(CString path) {
  CString title, extension;
  SplitPath(path, NULL, NULL, &title, &extension);
  return title + extension;
}

CString GetFileFolder(CString path) {
  CString drive, folder;
  SplitPath(path, &drive, &folder, NULL, NULL);
  return drive + folder;
}

bool CreateFolderPath(CString path) {
  if (path.GetLength() == 3 && path.Right(2) == ":\\") return true;
  auto makeDir = [](const CString& folder) -> int {
    std::string os = QorToOsPath(folder);
    return ::mkdir(os.c_str(), 0777) == 0 ? 0 : errno;
  };
  int error = makeDir(path);
  if (error == 0) return true;
  if (error != ENOENT) return error == EEXIST;
  CStringArray parts;
  SplitString(path, '\\', &parts);
  CString prefix;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    prefix += parts[i] + "\\";
    error = makeDir(prefix);
  }
  return error == 0 || error == EEXIST;
}
