#include "qwinpath.h"

#include "qwinbase.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>
#include <atomic>
#include <vector>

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

// The entries of one folder, read once and then kept current for the run.
//
// On a local file system a watch (inotify) reports every entry created,
// removed or renamed in the folder, by this process or another, before the
// call that made the change returns; the listing takes these changes in at
// each look-up and is read again only when the watch lost track (too many
// changes queued, the folder removed or moved).
//
// Without a watch (a network file system, whose changes by other machines
// no watch reports, or no watches left) the folder's modification time
// decides: every change of an entry sets it to the clock at that moment,
// so a listing whose folder still has the identity and time it had when
// it was read is still complete, provided the clock had already moved past
// that time when the reading began (a change within the same clock tick
// would leave the time as it was). Such a listing ("unsettled") is read
// again on every look-up until the folder's time lies in the past.
//
// A listing keeps no names, only hashes of them, in three flat tables of
// 8-byte slots: a folder of thousands of positions costs a few dozen bytes
// an entry, in a few large blocks that leave no small ones behind between
// the run's other allocations (such blocks, one or two per file a run
// makes, had the heap grow by kilobytes a position). It answers "no such
// entry" at once, which is nearly every question (a result document not
// written yet); an entry that may be there is confirmed, and its spelling
// found, by reading the folder (ListSpellings).
//
// A slot holds a key and, in its low kCountBits bits, how many entries have
// it (none: a set, the full 64-bit hash is the key). A count that reaches
// its limit stays there: the table then says "maybe" for that key for good,
// which the reading of the folder settles.
template <int kCountBits>
class FlatHashCounts {
 public:
  uint32_t Get(uint64_t hash) const {
    if (m_slots.empty()) return 0;
    const uint64_t key = Key(hash);
    for (size_t i = Home(key);; i = (i + 1) & Mask()) {
      if (m_slots[i] == 0) return 0;
      if (KeyOf(m_slots[i]) == key) return CountOf(m_slots[i]);
    }
  }
  void Add(uint64_t hash) {
    if ((m_used + 1) * 4 > m_slots.size() * 3) Grow();
    const uint64_t key = Key(hash);
    size_t i = Home(key);
    while (m_slots[i] != 0 && KeyOf(m_slots[i]) != key) i = (i + 1) & Mask();
    if (m_slots[i] == 0) {
      m_slots[i] = key | (kCountBits ? 1 : 0);
      ++m_used;
    } else if (kCountBits && CountOf(m_slots[i]) < kMaxCount) {
      ++m_slots[i];
    }
  }
  // Takes one off the count; false when the key is not there.
  bool Remove(uint64_t hash) {
    if (m_slots.empty()) return false;
    const uint64_t key = Key(hash);
    size_t i = Home(key);
    for (; KeyOf(m_slots[i]) != key; i = (i + 1) & Mask())
      if (m_slots[i] == 0) return false;
    const uint32_t count = CountOf(m_slots[i]);
    if (count == kMaxCount && kCountBits) return true;   // saturated: stays
    if (count > 1)
      --m_slots[i];
    else
      Erase(i);
    return true;
  }

 private:
  static constexpr uint64_t kCountMask = kCountBits ? (uint64_t(1) << kCountBits) - 1 : 0;
  static constexpr uint32_t kMaxCount = kCountBits ? uint32_t(kCountMask) : 1;
  static uint64_t Key(uint64_t hash) {
    const uint64_t key = hash & ~kCountMask;
    return key ? key : kCountMask + 1;   // 0 marks an empty slot
  }
  static uint64_t KeyOf(uint64_t slot) { return slot & ~kCountMask; }
  static uint32_t CountOf(uint64_t slot) { return kCountBits ? uint32_t(slot & kCountMask) : 1; }
  size_t Mask() const { return m_slots.size() - 1; }
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & Mask(); }
  void Grow() {
    std::vector<uint64_t> old(m_slots.empty() ? 16 : m_slots.size() * 2);
    old.swap(m_slots);
    for (uint64_t slot : old) {
      if (slot == 0) continue;
      size_t i = Home(KeyOf(slot));
      while (m_slots[i] != 0) i = (i + 1) & Mask();
      m_slots[i] = slot;
    }
  }
  // Linear probing without tombstones: the slots after the emptied one move
  // back where their probe would pass it.
  void Erase(size_t hole) {
    for (size_t j = (hole + 1) & Mask(); m_slots[j] != 0; j = (j + 1) & Mask()) {
      const size_t home = Home(KeyOf(m_slots[j]));
      const bool passes = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
      if (passes) {
        m_slots[hole] = m_slots[j];
        hole = j;
      }
    }
    m_slots[hole] = 0;
    --m_used;
  }
  std::vector<uint64_t> m_slots;
  size_t m_used = 0;
};

struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  bool settled = false;
  int watch = -1;       // the watch keeping the listing current, -1 none
  bool stale = false;   // the watch lost track
  // The entries by their exact names (so that taking a change in twice
  // changes nothing), and how many entries have each lower-cased spelling:
  // by ASCII (files are found without regard to ASCII case) and by the
  // UTF-8 fold of result document names (QorUtf8ToLower).
  FlatHashCounts<0> names;
  FlatHashCounts<16> byLower, byFold;

  static uint64_t Hash(const std::string& s) { return std::hash<std::string>()(s); }
  void Add(const std::string& name) {
    if (names.Get(Hash(name))) return;
    names.Add(Hash(name));
    byLower.Add(Hash(Lower(name)));
    byFold.Add(Hash(QorUtf8ToLower(name)));
  }
  void Remove(const std::string& name) {
    if (!names.Remove(Hash(name))) return;
    byLower.Remove(Hash(Lower(name)));
    byFold.Remove(Hash(QorUtf8ToLower(name)));
  }
  // How many entries may have this lower-cased (ASCII) or folded spelling.
  uint32_t WithLower(const std::string& lower) const { return byLower.Get(Hash(lower)); }
  uint32_t WithFold(const std::string& fold) const { return byFold.Get(Hash(fold)); }
};

// The entries of a folder (a Linux path, "" for the current folder) whose
// name, passed through `spell`, is `spelling`, sorted by their bytes.
std::atomic<size_t> g_folderSearches{0};

std::vector<std::string> ListSpellings(const std::string& folder, const std::string& spelling,
                                       std::string (*spell)(std::string)) {
  ++g_folderSearches;
  std::vector<std::string> found;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
      if (spell(e->d_name) == spelling) found.push_back(e->d_name);
    }
    closedir(dir);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string FoldName(std::string s) { return QorUtf8ToLower(s); }

// A spelling found by reading a folder (SpellingInFolder) or noted by its
// finder (QorRememberSpelling).
struct FoundSpelling {
  std::string folder, lower, entry;
};

struct ListingCache {
  std::mutex mutex;
  // The last spellings found by reading a folder. One document is looked up
  // several times in a row (the report library and the replacement each
  // find it): where the folder's listing counts a single entry of that
  // lower-cased spelling and the spelling found before is still there, it
  // is that entry, and the folder is not read again. A few, overwritten in
  // turn, so the memory a run keeps stays flat.
  static constexpr size_t kKeptSpellings = 8;
  FoundSpelling spellings[kKeptSpellings];
  size_t nextSpelling = 0;
  FoundSpelling noted;   // the last one noted by its finder (QorRememberSpelling)
  std::unordered_map<std::string, Listing> folders;   // by the folder's path as given
  int inotify = -2;                                   // -2 not opened yet, -1 not available
  std::unordered_map<int, std::vector<std::string>> watched;   // watch -> the paths it serves

  void Clear() {
    folders.clear();
    for (FoundSpelling& f : spellings) f = FoundSpelling();
    noted = FoundSpelling();
    watched.clear();
    if (inotify >= 0) close(inotify);   // drops every watch
    inotify = -2;
  }
};

// Enough for any run; beyond it the cache starts over.
constexpr size_t kMaxCachedFolders = 256;

ListingCache& Cache() {
  static ListingCache* cache = new ListingCache;   // used by other statics' destructors too
  return *cache;
}

QorTestResetRegistrar g_resetListings([] {
  ListingCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.Clear();
});

// File systems on which a watch sees every change (all of them are made by
// this machine's kernel).
bool WatchSeesAllChanges(const char* os) {
  struct statfs fs;
  if (statfs(os, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:       // ext2, ext3, ext4
    case 0x58465342:   // xfs
    case 0x9123683E:   // btrfs
    case 0x01021994:   // tmpfs
    case 0xF2F52010:   // f2fs
      return true;
    default:
      return false;
  }
}

// Takes in the changes the watches reported since the last look-up.
void TakeInChanges(ListingCache& cache) {
  if (cache.inotify < 0) return;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    ssize_t got = read(cache.inotify, buffer, sizeof buffer);
    if (got <= 0) break;   // EAGAIN: nothing more queued
    for (char* p = buffer; p < buffer + got;) {
      const inotify_event* e = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + e->len;
      if (e->mask & IN_Q_OVERFLOW) {
        for (auto& folder : cache.folders) folder.second.stale = true;
        continue;
      }
      auto w = cache.watched.find(e->wd);
      if (w == cache.watched.end()) continue;
      for (const std::string& path : w->second) {
        auto f = cache.folders.find(path);
        if (f == cache.folders.end() || f->second.watch != e->wd) continue;
        Listing& listing = f->second;
        if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))
          listing.stale = true;
        else if (e->len && (e->mask & (IN_CREATE | IN_MOVED_TO)))
          listing.Add(e->name);
        else if (e->len && (e->mask & (IN_DELETE | IN_MOVED_FROM)))
          listing.Remove(e->name);
      }
      if (e->mask & IN_IGNORED) cache.watched.erase(w);
    }
  }
}

// The current listing of a folder (a Linux path, "" for the current
// folder); nullptr when it cannot be read. Called with the cache locked.
// A folder named with and without a closing "/" has one listing.
const Listing* CurrentListing(ListingCache& cache, const std::string& given) {
  size_t length = given.size();
  while (length > 1 && given[length - 1] == '/') --length;
  const std::string folder = given.substr(0, length);
  const char* os = folder.empty() ? "." : folder.c_str();
  TakeInChanges(cache);
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);   // the clock file times are taken from
  struct stat st;
  if (stat(os, &st) != 0 || !S_ISDIR(st.st_mode)) {
    cache.folders.erase(folder);
    return nullptr;
  }
  auto it = cache.folders.find(folder);
  if (it != cache.folders.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino) {
    const Listing& l = it->second;
    bool current = l.watch >= 0 ? !l.stale
                                : l.settled && l.mtime.tv_sec == st.st_mtim.tv_sec &&
                                      l.mtime.tv_nsec == st.st_mtim.tv_nsec;
    if (current) return &it->second;
  }
  if (it == cache.folders.end() && cache.folders.size() >= kMaxCachedFolders) cache.Clear();

  Listing listing;
  listing.dev = st.st_dev;
  listing.ino = st.st_ino;
  listing.mtime = st.st_mtim;
  listing.settled = Before(st.st_mtim, now);
  // The watch first, then the reading: a change in between shows in both,
  // and taking it in again changes nothing.
  if (cache.inotify == -2) {
    // QOR_NO_FOLDER_WATCHES (set, any value) keeps to the modification
    // times, for a file system whose watches cannot be trusted (and tests).
    cache.inotify = getenv("QOR_NO_FOLDER_WATCHES") ? -1 : inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (cache.inotify < 0) cache.inotify = -1;
  }
  if (cache.inotify >= 0 && WatchSeesAllChanges(os)) {
    listing.watch = inotify_add_watch(cache.inotify, os,
                                      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                          IN_MOVE_SELF | IN_ONLYDIR);
    if (listing.watch >= 0) {
      std::vector<std::string>& paths = cache.watched[listing.watch];
      if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(folder);
    }
  }
  DIR* dir = opendir(os);
  if (!dir) {
    cache.folders.erase(folder);
    return nullptr;
  }
  while (dirent* e = readdir(dir)) {
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) listing.Add(e->d_name);
  }
  closedir(dir);
  Listing& kept = cache.folders[folder];
  kept = std::move(listing);
  return &kept;
}

void KeepSpelling(const std::string& folder, const std::string& lower, const std::string& entry) {
  ListingCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.spellings[cache.nextSpelling++ % ListingCache::kKeptSpellings] = {folder, lower, entry};
}

// The entry of `folder` (a Linux path, "" for the current folder) whose
// ASCII lower-cased name is `lower`; when several are, the byte-wise
// smallest. Empty when none is.
std::string SpellingInFolder(const std::string& given, const std::string& lower) {
  // A folder named with and without a closing "/" is one folder.
  size_t length = given.size();
  while (length > 1 && given[length - 1] == '/') --length;
  const std::string folder = given.substr(0, length);
  std::string kept;
  {
    ListingCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const Listing* listing = CurrentListing(cache, folder);
    const uint32_t count = listing ? listing->WithLower(lower) : 0;
    if (count == 0) return std::string();
    auto take = [&](const FoundSpelling& f) {
      if (!f.entry.empty() && f.folder == folder && f.lower == lower) kept = f.entry;
    };
    if (count == 1) {
      take(cache.noted);
      for (const FoundSpelling& f : cache.spellings) take(f);
    }
  }
  if (!kept.empty() && Exists(folder.empty() ? kept : folder == "/" ? "/" + kept : folder + "/" + kept)) return kept;
  std::vector<std::string> found = ListSpellings(folder, lower, Lower);
  if (found.empty()) return std::string();
  KeepSpelling(folder, lower, found.front());
  return found.front();
}

// The entry of `folder` that matches `name` without regard to case; when
// several do, the byte-wise smallest. Empty when none matches.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  return SpellingInFolder(folder, Lower(name));
}

}  // namespace

// A position's file name lower-cased (all of it, UTF-8 aware: "Tür" gives
// "tür") with every ".qrx" turned into ".rtf";
// empty when it holds no ".qrx".
std::string QorResultDocumentName(const std::string& file) {
  std::string name = QorUtf8ToLower(file);
  bool replaced = false;
  for (size_t at = name.find(".qrx"); at != std::string::npos; at = name.find(".qrx", at + 4)) {
    name.replace(at, 4, ".rtf");
    replaced = true;
  }
  return replaced ? name : std::string();
}

std::string QorFindInFolder(const std::string& osFolder, const std::string& name) {
  if (!QorIsPlainFileName(name.c_str())) return std::string();
  {
    ListingCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const Listing* listing = CurrentListing(cache, osFolder);
    if (!listing || listing->WithLower(Lower(name)) == 0) return std::string();
  }
  if (Exists((osFolder.empty() || osFolder.back() == '/' ? osFolder : osFolder + "/") + name)) return name;
  return SpellingInFolder(osFolder, Lower(name));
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

  // Mostly only the last part is spelled otherwise (a result document found
  // by its lower-case name): where the folder exists as written, the name
  // is looked up in it alone.
  if (const size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0 && slash + 1 < path.size()) {
    const std::string name = path.substr(slash + 1);
    struct stat st;
    if (name != "." && name != ".." && stat(path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      const std::string folder = path.substr(0, slash + 1), match = MatchInFolder(folder, name);
      return folder + (match.empty() ? name : match);
    }
  }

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
  std::string name = QorResultDocumentName(file);
  if (name.empty()) return std::string();

  // Another file of the folder with the same result document (a link to the
  // position itself is the same position). Its lower-cased name is `name`
  // with some of its ".rtf" read back as ".qrx" (at least one): those
  // spellings are looked up in the folder's kept listing.
  std::vector<std::string> candidates;
  {
    std::vector<size_t> at;
    for (size_t p = name.find(".rtf"); p != std::string::npos && at.size() < 12; p = name.find(".rtf", p + 4))
      at.push_back(p);
    // The spellings some other entry may have: more entries than the
    // position itself fold to it. Only those are looked for in the folder.
    const std::string self = QorUtf8ToLower(file);
    std::vector<std::string> suspects;
    {
      ListingCache& cache = Cache();
      std::lock_guard<std::mutex> lock(cache.mutex);
      if (const Listing* listing = CurrentListing(cache, folder)) {
        for (size_t mask = 1; mask < (size_t(1) << at.size()); ++mask) {
          std::string spelling = name;
          for (size_t i = 0; i < at.size(); ++i)
            if (mask & (size_t(1) << i)) spelling.replace(at[i], 4, ".qrx");
          if (listing->WithFold(spelling) > (spelling == self ? 1u : 0u)) suspects.push_back(spelling);
        }
      }
    }
    for (const std::string& spelling : suspects)
      for (const std::string& entry : ListSpellings(folder, spelling, FoldName))
        if (entry != file) candidates.push_back(entry);
  }
  struct stat self;
  bool selfKnown = stat(os.c_str(), &self) == 0;
  std::string other;
  for (const std::string& entry : candidates) {
    struct stat st;
    if (stat((folder + entry).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (selfKnown && st.st_dev == self.st_dev && st.st_ino == self.st_ino) continue;
    // The byte-wise smallest, so the answer does not depend on the order
    // the file system lists the folder in.
    if (other.empty() || other.compare(entry) > 0) other = entry;
  }
  if (!other.empty()) {
    if (clash) *clash = other;
    return std::string();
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

std::string QorFileNamePart(const char* text) {
  std::string part(text ? text : "");
  for (size_t i = 0; i < part.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(part[i]);
    if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c)) part[i] = '_';
  }
  // Dots in runs: ".." and longer turn into underscores as a whole.
  for (size_t i = 0; i < part.size();) {
    size_t end = part.find_first_not_of('.', i);
    if (end == std::string::npos) end = part.size();
    if (part[i] == '.' && end - i >= 2) {
      std::fill(part.begin() + static_cast<std::ptrdiff_t>(i), part.begin() + static_cast<std::ptrdiff_t>(end), '_');
      i = end;
    } else {
      ++i;
    }
  }
  return part;
}

std::vector<std::string> QorUniqueFileNameParts(const std::vector<std::string>& names) {
  std::vector<std::string> parts;
  parts.reserve(names.size());
  std::set<std::string> taken;   // lower-cased
  for (const std::string& name : names) {
    std::string part = QorFileNamePart(name.c_str());
    std::string candidate = part;
    for (int n = 2; taken.count(Lower(candidate)); ++n) candidate = part + "_" + std::to_string(n);
    taken.insert(Lower(candidate));
    parts.push_back(candidate);
  }
  return parts;
}

size_t QorFolderSearchCount() { return g_folderSearches; }

void QorRememberSpelling(const std::string& osPath) {
  const size_t slash = osPath.rfind('/');
  if (slash == std::string::npos || slash + 1 == osPath.size()) return;
  const std::string name = osPath.substr(slash + 1), lower = Lower(name);
  if (lower == name) return;
  ListingCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.noted = {slash == 0 ? "/" : osPath.substr(0, slash), lower, name};
}
