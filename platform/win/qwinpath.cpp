#include "qwinpath.h"

#include "qwinbase.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

bool Exists(const std::string& osPath) {
  struct stat st;
  return lstat(osPath.empty() ? "." : osPath.c_str(), &st) == 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = QorAsciiLower(c);
  return s;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The entries of one folder as read at one moment, kept for the run. Every
// creation, removal or renaming of an entry sets the folder's modification
// time to the clock at that moment, so a listing whose folder still has the
// identity and time it had when it was read is still complete, provided the
// clock had already moved past that time when the reading began: a change
// within the same clock tick as the one before it would leave the time as
// it was. Such a listing ("unsettled") is read again on every look-up
// until the folder's time lies in the past.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  bool settled = false;
  std::unordered_set<std::string> names;
  // Lower-cased name -> the byte-wise smallest entry of that spelling, so
  // that the choice does not depend on the order the file system lists in.
  std::unordered_map<std::string, std::string> byLower;
};

struct ListingCache {
  std::mutex mutex;
  std::unordered_map<std::string, Listing> folders;   // by the folder's path as given
};

// Enough for any run; beyond it the cache starts over.
constexpr size_t kMaxCachedFolders = 1024;

ListingCache& Cache() {
  static ListingCache* cache = new ListingCache;   // used by other statics' destructors too
  return *cache;
}

QorTestResetRegistrar g_resetListings([] {
  ListingCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.folders.clear();
});

// The current listing of a folder (a Linux path, "" for the current
// folder), read again when the folder changed, was replaced or had not
// settled; nullptr when it cannot be read. Called with the cache locked.
const Listing* CurrentListing(ListingCache& cache, const std::string& folder) {
  const char* os = folder.empty() ? "." : folder.c_str();
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);   // the clock file times are taken from
  struct stat st;
  if (stat(os, &st) != 0 || !S_ISDIR(st.st_mode)) {
    cache.folders.erase(folder);
    return nullptr;
  }
  auto it = cache.folders.find(folder);
  if (it != cache.folders.end() && it->second.settled && it->second.dev == st.st_dev &&
      it->second.ino == st.st_ino && it->second.mtime.tv_sec == st.st_mtim.tv_sec &&
      it->second.mtime.tv_nsec == st.st_mtim.tv_nsec)
    return &it->second;

  DIR* dir = opendir(os);
  if (!dir) {
    cache.folders.erase(folder);
    return nullptr;
  }
  Listing listing;
  listing.dev = st.st_dev;
  listing.ino = st.st_ino;
  listing.mtime = st.st_mtim;
  listing.settled = Before(st.st_mtim, now);
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    auto [at, added] = listing.byLower.try_emplace(Lower(name), name);
    if (!added && at->second.compare(name) > 0) at->second = name;
    listing.names.insert(std::move(name));
  }
  closedir(dir);
  if (it == cache.folders.end() && cache.folders.size() >= kMaxCachedFolders) cache.folders.clear();
  Listing& kept = cache.folders[folder];
  kept = std::move(listing);
  return &kept;
}

// The entry of `folder` that matches `name` without regard to case; when
// several do, the byte-wise smallest. Empty when none matches.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  ListingCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  const Listing* listing = CurrentListing(cache, folder);
  if (!listing) return std::string();
  auto it = listing->byLower.find(Lower(name));
  return it == listing->byLower.end() ? std::string() : it->second;
}

}  // namespace

std::string QorFindInFolder(const std::string& osFolder, const std::string& name) {
  if (!QorIsPlainFileName(name.c_str())) return std::string();
  ListingCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  const Listing* listing = CurrentListing(cache, osFolder);
  if (!listing) return std::string();
  if (listing->names.count(name)) return name;
  auto it = listing->byLower.find(Lower(name));
  return it == listing->byLower.end() ? std::string() : it->second;
}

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
