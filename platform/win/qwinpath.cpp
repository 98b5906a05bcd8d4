#include "qwinpath.h"

#include "qwinbase.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace {

bool EqualNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size(); ++i)
    if (b[i] == '\0' || QorAsciiLower(a[i]) != QorAsciiLower(b[i])) return false;
  return b[i] == '\0';
}

bool Exists(const std::string& osPath) {
  struct stat st;
  return lstat(osPath.empty() ? "." : osPath.c_str(), &st) == 0;
}

// The entry of `folder` that matches `name` without regard to case; when
// several do, the byte-wise smallest, so the choice does not depend on the
// order the file system lists them in. Empty when none matches.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::string();
  std::string best;
  while (dirent* e = readdir(dir)) {
    if (EqualNoCase(name, e->d_name) && (best.empty() || best.compare(e->d_name) > 0))
      best = e->d_name;
  }
  closedir(dir);
  return best;
}

// A position's file name lower-cased with every ".qrx" turned into ".rtf";
// empty when it holds no ".qrx".
std::string ResultDocumentName(const std::string& file) {
  std::string name = file;
  for (char& c : name) c = QorAsciiLower(c);
  bool replaced = false;
  for (size_t at = name.find(".qrx"); at != std::string::npos; at = name.find(".qrx", at + 4)) {
    name.replace(at, 4, ".rtf");
    replaced = true;
  }
  return replaced ? name : std::string();
}

}  // namespace

std::string QorToOsPathAsWritten(const char* winPath) {
  if (!winPath) return std::string();
  std::string path(winPath);
  // A drive ("C:") has no meaning here; "C:\x" is the root's "x".
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    path.erase(0, 2);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string QorToOsPath(const char* winPath) {
  if (!winPath) return std::string();
  std::string path = QorToOsPathAsWritten(winPath);
  if (path.empty() || Exists(path)) return path;

  // Walk the components; each one that does not exist as written is looked
  // up without regard to case. Once a folder is missing, the rest stays as
  // written (it names something still to be created).
  std::string result;
  size_t pos = 0;
  if (path[0] == '/') {
    result = "/";
    pos = 1;
  }
  bool searching = true;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string comp = path.substr(pos, slash - pos);
    bool last = slash == path.size();
    if (!comp.empty() && searching && comp != "." && comp != "..") {
      std::string candidate = result + comp;
      if (!Exists(candidate)) {
        std::string match = MatchInFolder(result, comp);
        if (match.empty())
          searching = false;
        else
          comp = match;
      }
    }
    result += comp;
    if (!last) result += '/';
    pos = slash + 1;
  }
  return result;
}

std::string QorResultDocumentPath(const char* positionWinPath, std::string* clash) {
  if (clash) clash->clear();
  std::string os = QorToOsPath(positionWinPath);
  size_t slash = os.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : os.substr(0, slash + 1);
  std::string file = os.substr(folder.size());
  std::string name = ResultDocumentName(file);
  if (name.empty()) return std::string();

  // Another file of the folder with the same result document (a link to the
  // position itself is the same position).
  struct stat self;
  bool selfKnown = stat(os.c_str(), &self) == 0;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    std::string other;
    while (dirent* e = readdir(dir)) {
      if (file == e->d_name || ResultDocumentName(e->d_name) != name) continue;
      struct stat st;
      if (stat((folder + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (selfKnown && st.st_dev == self.st_dev && st.st_ino == self.st_ino) continue;
      // The byte-wise smallest, so the answer does not depend on the order
      // the file system lists the folder in.
      if (other.empty() || other.compare(e->d_name) > 0) other = e->d_name;
    }
    closedir(dir);
    if (!other.empty()) {
      if (clash) *clash = other;
      return std::string();
    }
  }
  return QorFromOsPath(folder + name);
}

std::string QorFromOsPath(const std::string& osPath) {
  std::string path(osPath);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

bool QorWildcardMatch(const char* pattern, const char* name) {
  if (!pattern || !name) return false;
  // As on Windows, "*.*" matches every name, with or without a dot.
  if (pattern[0] == '*' && pattern[1] == '.' && pattern[2] == '*' && pattern[3] == '\0')
    return true;
  const char* p = pattern;
  const char* n = name;
  const char* starP = nullptr;  // the last "*" seen, for backtracking
  const char* starN = nullptr;
  while (*n) {
    if (*p == '*') {
      starP = p++;
      starN = n;
    } else if (*p && (*p == '?' || QorAsciiLower(*p) == QorAsciiLower(*n))) {
      ++p;
      ++n;
    } else if (starP) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

bool QorIsPlainFileName(const char* name) {
  if (!name || !*name || std::strpbrk(name, "\\/")) return false;
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}
