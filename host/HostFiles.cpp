// The file-system side of the host's commands: paths as a person writes
// them, the files of a folder, the result document of a position and its
// stamp, and why an entry cannot be read as a file (HostFiles.h).
#include "HostFiles.h"
#include "HostTemporaries.h"
#include "HostWindows.h"

#include <BaseData.h>

#include <qrdom.h>
#include <qwinbase.h>
#include <qwinfile.h>
#include <qwinpath.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorhost {

namespace {
// What a file that is no regular file is, as the host names it.
const char* KindOf(const struct stat& st) {
  return S_ISFIFO(st.st_mode)                          ? "a pipe (FIFO)"
         : S_ISSOCK(st.st_mode)                        ? "a socket"
         : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)  ? "a device"
         : S_ISDIR(st.st_mode)                         ? "a folder"
                                                       : "no file";
}
}  // namespace

std::string NotRegularWhy(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return "";
  return std::string("not a regular file: ") + KindOf(st);
}

bool IsDirectory(const std::string& os) {
  struct stat st;
  return stat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& os) {
  struct stat st;
  return stat(os.c_str(), &st) == 0;
}

std::string CleanPath(const std::string& path) {
  std::string out;
  bool absolute = !path.empty() && path[0] == '/';
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(at, end - at);
    if (!part.empty() && part != ".") {
      if (!out.empty() && out.back() != '/') out += '/';
      out += part;
    }
    at = end + 1;
  }
  if (absolute) return "/" + out;
  return out.empty() ? "." : out;
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return CleanPath(path);
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return CleanPath(path);
  return CleanPath(std::string(buf) + "/" + path);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder == ".") return name;
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

namespace {
size_t g_resolutions = 0;

// The text of a symbolic link ("" where `os` is none or cannot be read).
std::string LinkText(const std::string& os) {
  char buffer[4096];
  const ssize_t length = readlink(os.c_str(), buffer, sizeof buffer);
  return length > 0 && size_t(length) < sizeof buffer ? std::string(buffer, size_t(length)) : std::string();
}

std::string RealPathNow(const std::string& os) {
  char* real = realpath(os.c_str(), nullptr);
  const std::string path = real ? real : "";
  free(real);
  return path;
}

// `seen`, where given, is the lstat of `os` just taken.
std::string RealPathInRun(const std::string& os, int hops, const struct stat* seen = nullptr);
}  // namespace

std::string HostRealPath(const std::string& os) {
  ++g_resolutions;
  return RealPathInRun(os, 0);
}

PositionLink PositionLinkOf(const std::string& os) {
  PositionLink result;
  struct stat st;
  if (lstat(os.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || stat(os.c_str(), &st) != 0) return result;
  result.link = true;
  char text[PATH_MAX];
  const ssize_t length = readlink(os.c_str(), text, sizeof text - 1);
  const std::string linkText = length > 0 ? std::string(text, size_t(length)) : std::string();
  const size_t slash = os.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : os.substr(0, slash);
  const std::string real = HostRealPath(os), realFolder = HostRealPath(folder);
  const size_t realSlash = real.rfind('/');
  const std::string name = realSlash == std::string::npos ? real : real.substr(realSlash + 1);
  const std::string prefix = BaseName(os) + " is a symbolic link to " + linkText;
  if (real.empty() || realFolder.empty() || realSlash == std::string::npos)
    result.why = prefix + ", which cannot be resolved";
  else if (real.substr(0, realSlash == 0 ? 1 : realSlash) != realFolder)
    result.why = prefix + ", a file of another folder";
  else if (!S_ISREG(st.st_mode) || !HasExtension(name, ".qrx"))
    result.why = prefix + ", which is no position file";
  else
    result.name = name;
  return result;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ShownBeside(const std::string& shownPosition, const std::string& file) {
  size_t slash = shownPosition.rfind('/');
  return slash == std::string::npos ? BaseName(file) : shownPosition.substr(0, slash + 1) + BaseName(file);
}

bool HasExtension(const std::string& name, const char* ext) {
  size_t n = strlen(ext);
  if (name.size() <= n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i]) return false;
  return true;
}

std::string FoldCase(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> names;
  EachFileOf(folder, nullptr, [&names](const std::string& name) { names.push_back(name); });
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
// What a run keeps (CDocumentIndexRun), null outside a run: each folder's
// index of its positions' documents, and each folder's names by their
// lower-case spelling (the byte-wise smallest where several fold alike, as
// the platform finds a file).
struct RunKept {
  std::unordered_map<std::string, DocumentIndex> indexes;
  // A folder's names by their lower-case spelling: the byte-wise smallest
  // entry of that spelling, and whether that spelling itself is there.
  struct Spelled {
    std::string smallest;
    bool asFolded = false;
  };
  std::unordered_map<std::string, std::unordered_map<std::string, Spelled>> names;
  std::unordered_map<std::string, std::string> realFolders;   // a folder as given -> resolved
  // Each linked document resolved once a run, by the link's own file
  // (device and inode), however the path to it is spelled.
  std::map<std::pair<dev_t, ino_t>, std::string> resolvedLinks;
  // The last document a link leads to, read whole by its check: the one
  // read for whether it is current, next (DocumentIsCurrent).
  struct ReadDocument {
    std::string path;
    FileStamp stamp;
    std::string bytes;
  } lastRead;
};
RunKept* g_run = nullptr;

// An absolute folder resolved once a run (the positions of a folder, and
// the documents their links lead to, share a few folders); a relative one
// (the current folder changes during a run), and any outside a run, as the
// system resolves it now.
std::string RealFolder(const std::string& folder) {
  if (!g_run || folder.empty() || folder[0] != '/') return RealPathNow(folder);
  auto known = g_run->realFolders.find(folder);
  if (known == g_run->realFolders.end()) known = g_run->realFolders.emplace(folder, RealPathNow(folder)).first;
  return known->second;
}

// In a run, an absolute path is resolved from its folder (RealFolder) and
// its last part: a link there is followed the same way, at most 40 links
// deep, as the system does. A relative path, and any path outside a run,
// as the system resolves it.
std::string RealPathInRun(const std::string& os, int hops, const struct stat* seen) {
  const size_t slash = os.rfind('/');
  const std::string name = slash == std::string::npos ? os : os.substr(slash + 1);
  if (!g_run || os[0] != '/' || name.empty() || name == "." || name == "..") return RealPathNow(os);
  const std::string realFolder = RealFolder(slash == 0 ? "/" : os.substr(0, slash));
  if (realFolder.empty()) return "";
  const std::string path = realFolder == "/" ? "/" + name : realFolder + "/" + name;
  struct stat st;
  if (seen)
    st = *seen;
  else if (lstat(path.c_str(), &st) != 0)
    return "";
  if (!S_ISLNK(st.st_mode)) return path;
  if (hops >= 40) return "";   // a loop of links
  const std::string text = LinkText(path);
  if (text.empty()) return "";
  return RealPathInRun(text[0] == '/' ? text : JoinPath(realFolder, text), hops + 1);
}

// The file a link leads to (`link` its lstat), resolved once a run.
std::string ResolvedLink(const std::string& os, const struct stat& link) {
  if (!g_run) return HostRealPath(os);
  const auto key = std::make_pair(link.st_dev, link.st_ino);
  if (const auto known = g_run->resolvedLinks.find(key); known != g_run->resolvedLinks.end()) return known->second;
  ++g_resolutions;
  return g_run->resolvedLinks[key] = RealPathInRun(os, 0, &link);
}
size_t g_nameListings = 0;

const std::unordered_map<std::string, RunKept::Spelled>& NamesOf(const std::string& folder) {
  const auto it = g_run->names.find(folder);
  if (it != g_run->names.end()) return it->second;
  std::unordered_map<std::string, RunKept::Spelled>& names = g_run->names[folder];
  ++g_nameListings;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string folded = FoldCase(name);
      RunKept::Spelled& kept = names[folded];
      if (kept.smallest.empty() || name < kept.smallest) kept.smallest = name;
      if (name == folded) kept.asFolded = true;
    }
    closedir(dir);
  }
  return names;
}
}  // namespace

std::string ResultDocumentOf(const std::string& winPath, std::string* clash) {
  std::string rtf = QorResultDocumentPath(winPath.c_str(), clash);
  if (rtf.empty()) return rtf;
  // In a run, a name spelled otherwise on disk (P0001.RTF for p0001.rtf) is
  // looked up in the folder's names, read once a run: the platform's kept
  // listing holds no names, so its search would read the folder at each
  // look-up.
  const size_t slash = rtf.rfind('\\');
  if (!g_run || slash == std::string::npos) return QorToOsPath(rtf.c_str());
  const std::string folder = QorToOsPath(rtf.substr(0, slash).c_str()), name = rtf.substr(slash + 1);
  const std::string os = JoinPath(folder.empty() ? "/" : folder, name);
  // The driver's name where the folder holds it, or held no spelling of it
  // when its names were read (a document this run made has that name).
  const auto& names = NamesOf(folder);
  const auto it = names.find(FoldCase(name));
  if (it == names.end() || (it->second.asFolded && FoldCase(name) == name)) return os;
  // As the folder is now: a name this run removed is no longer found.
  struct stat st;
  const std::string found = JoinPath(folder.empty() ? "/" : folder, it->second.smallest);
  return lstat(found.c_str(), &st) == 0 ? found : os;
}

size_t NameListingCount() { return g_nameListings; }

namespace {
DocumentIndex BuildDocumentIndex(const std::string& there) {
  DocumentIndex index;
  // The folder read once: its entries in order, with their kinds as the
  // listing gives them (looked at only where it does not say), and their
  // names by their lower-case spelling (the byte-wise smallest where several
  // fold alike, as the platform finds a file).
  struct Entry {
    std::string name;
    unsigned char type;
    ino_t inode;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string_view, size_t> byExactName;   // into `entries`, filled once it is whole
  std::unordered_map<std::string, size_t> byFolded;           // made only where a name is spelled otherwise
  dev_t device = 0;
  if (DIR* dir = opendir(there.c_str())) {
    struct stat folder;
    if (fstat(dirfd(dir), &folder) == 0) device = folder.st_dev;
    // Only positions and what may be their documents ("….rtf").
    while (dirent* e = readdir(dir)) {
      const size_t length = strlen(e->d_name);
      auto endsIn = [&](const char* ext) { return length > 4 && strcasecmp(e->d_name + length - 4, ext) == 0; };
      if (endsIn(".qrx") || endsIn(".rtf")) entries.push_back({e->d_name, e->d_type, e->d_ino});
    }
    closedir(dir);
  }
  byExactName.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) byExactName.emplace(entries[i].name, i);
  auto spelledOtherwise = [&](const std::string& name) -> const Entry* {
    if (byFolded.empty())
      for (size_t i = 0; i < entries.size(); ++i) {
        const auto [kept, fresh] = byFolded.emplace(FoldCase(entries[i].name), i);
        if (!fresh && entries[i].name < entries[kept->second].name) kept->second = i;
      }
    const auto folded = byFolded.find(FoldCase(name));
    return folded == byFolded.end() ? nullptr : &entries[folded->second];
  };
  // The positions: regular files (links followed) named "….qrx", numbered
  // in the folder's order among all its "….qrx" entries.
  struct Position {
    DocumentIndex::Owner owner;
    std::string document;
  };
  std::vector<Position> positions;
  size_t order = 0;
  for (const Entry& e : entries) {
    if (!HasExtension(e.name, ".qrx")) continue;
    const size_t at = order++;
    bool regular = e.type == DT_REG;
    if (e.type == DT_LNK || e.type == DT_UNKNOWN) {
      struct stat st;
      regular = stat(JoinPath(there, e.name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (!regular) continue;
    std::string document = QorResultDocumentName(e.name);
    if (document.empty()) continue;
    const DocumentIndex::Owner owner{at, e.name};
    index.byName[document].push_back(owner);
    positions.push_back({owner, std::move(document)});
  }
  // Each one's result document as the platform finds it: mostly under that
  // very name; else, where no other position has that name for its
  // document, in the spelling the folder has; else as the driver decides
  // (ResultDocumentOf: two positions of one name have none).
  for (const Position& p : positions) {
    const Entry* found = nullptr;
    if (const auto exact = byExactName.find(p.document); exact != byExactName.end()) {
      found = &entries[exact->second];
    } else if (index.byName[p.document].size() == 1) {
      found = spelledOtherwise(p.document);
    } else if (const std::string os = ResultDocumentOf(QorFromOsPath(JoinPath(there, p.owner.entry))); !os.empty()) {
      if (const auto named = byExactName.find(BaseName(os)); named != byExactName.end()) found = &entries[named->second];
    }
    if (!found) continue;
    const std::string path = JoinPath(there, found->name);
    struct stat link{};
    if (found->type == DT_UNKNOWN) {
      if (lstat(path.c_str(), &link) != 0) continue;
    } else {
      link.st_dev = device;
      link.st_ino = found->inode;
      link.st_mode = found->type == DT_LNK ? S_IFLNK : S_IFREG;
    }
    if (!S_ISLNK(link.st_mode)) continue;
    if (const std::string real = ResolvedLink(path, link); !real.empty()) index.byTarget[real].push_back(p.owner);
  }
  return index;
}
}  // namespace

CDocumentIndexRun::CDocumentIndexRun() {
  if (!g_run) {
    g_run = new RunKept;
    m_owns = true;
  }
}

CDocumentIndexRun::~CDocumentIndexRun() {
  if (!m_owns) return;
  delete g_run;
  g_run = nullptr;
}

const DocumentIndex& DocumentIndexOf(const std::string& folder) {
  static thread_local DocumentIndex single;
  if (!g_run) {
    // The folder's names are read once for the whole index.
    CDocumentIndexRun once;
    return single = BuildDocumentIndex(folder);
  }
  const auto it = g_run->indexes.find(folder);
  if (it != g_run->indexes.end()) return it->second;
  return g_run->indexes.emplace(folder, BuildDocumentIndex(folder)).first->second;
}

size_t ResolutionCount() { return g_resolutions; }

namespace {
// A regular file of at most 1 MiB read whole, with its stamp as it was
// opened (false, *error 0, for a larger one or one that changed kind;
// *error the errno where it cannot be read). A file that changes meanwhile
// has another stamp then, so its bytes are not taken for whether it is
// current.
bool ReadWhole(const std::string& os, std::string* bytes, FileStamp* stamp, int* error) {
  *stamp = FileStamp();
  bytes->clear();
  const int fd = open(os.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (off_t(1) << 20);
  if (ok) {
    bytes->resize(size_t(st.st_size));
    size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) *error = errno;
      if (n <= 0) break;
      got += size_t(n);
    }
    ok = !*error && got == size_t(st.st_size);
    bytes->resize(got);
  }
  close(fd);
  if (!ok) {
    bytes->clear();
    return false;
  }
  stamp->exists = true;
  stamp->size = st.st_size;
  stamp->mtime = st.st_mtim;
  stamp->inode = st.st_ino;
  return true;
}
}  // namespace

std::string PinRefusal(const std::string& nameOs, const QorPinnedFile& pinned) {
  // A replacement the pin refused (the last one of that name) says what it
  // found then; else the name is judged now.
  const bool refused =
      QorLastReplacementError(nameOs.c_str()) == ESTALE && pinned.LastChange().what != QorPinnedFile::Change::kNone;
  if (!refused && !pinned.Changed()) return "";
  const QorPinnedFile::Change change = pinned.LastChange();
  const std::string name = BaseName(nameOs);
  switch (change.what) {
    case QorPinnedFile::Change::kNewer:
      return name + " was saved anew by another program during the run, and that newer file stays";
    case QorPinnedFile::Change::kGone:
      return name + " changed during the run: it is now gone";
    case QorPinnedFile::Change::kNoLink:
      return name + " changed during the run: it is now no link";
    case QorPinnedFile::Change::kLink:
      // The same text may lead elsewhere now (a folder on its way swapped).
      return name + " changed during the run: it is now a symbolic link to " + change.linkText +
             (change.linkText != pinned.LinkText() ? ""
              : ", which leads to " + (change.leadsTo.empty() ? std::string("no file") : change.leadsTo) +
                    " now, not to " + pinned.Target());
    case QorPinnedFile::Change::kNone:
      break;
  }
  return "";
}

std::string NoLongerARegularFile(const std::string& nameOs, const QorPinnedFile& pinned) {
  struct stat now;
  if (pinned.Folder() < 0 || pinned.Target().empty() ||
      fstatat(pinned.Folder(), BaseName(pinned.Target()).c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
      S_ISREG(now.st_mode) || S_ISLNK(now.st_mode))
    return "";
  return BaseName(nameOs) + " changed during the run: it is now " + KindOf(now);
}

std::string LinkedDocumentProblem(const std::string& positionOs, const std::string& rtfOs, std::string* target,
                                  const QorPinnedFile* pinned, std::string* forAnother) {
  if (forAnother) forAnother->clear();
  struct stat st;
  if (rtfOs.empty() || lstat(rtfOs.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
  const struct stat linkStat = st;
  // What is said of the link where it is refused: the text it held when it
  // was resolved (read then, where it was not pinned).
  auto said = [&rtfOs, pinned] {
    return BaseName(rtfOs) + " is a symbolic link to " + (pinned ? pinned->LinkText() : LinkText(rtfOs)) + ", ";
  };
  const std::string real = pinned ? pinned->Target() : ResolvedLink(rtfOs, linkStat);
  if (real.empty() || stat(real.c_str(), &st) != 0) {
    // A loop of links leads to no file: no write can go through it, and
    // the commands say so before anything runs.
    if (stat(rtfOs.c_str(), &st) != 0 && errno == ELOOP) return said() + "which leads into a loop of symbolic links";
    // A link that leads nowhere is replaced by the document: nothing else
    // is written.
    return "";
  }
  if (target) *target = real;
  const std::string name = BaseName(real);
  // One read of the file's head: whether it holds RTF or nothing, and the
  // position it was written for.
  int error = 0;
  bool rtfOrEmpty = false;
  std::string writtenFor, identity;
  if (HasExtension(name, ".rtf") && S_ISREG(st.st_mode)) {
    // In a run, a document of ordinary size is read whole, once: what it
    // was written for now, and whether it is current next.
    if (g_run && ReadWhole(real, &g_run->lastRead.bytes, &g_run->lastRead.stamp, &error)) {
      g_run->lastRead.path = real;
      writtenFor = QorResultDocumentWrittenForBytes(g_run->lastRead.bytes, &rtfOrEmpty, &identity);
    } else if (!error) {
      writtenFor = QorResultDocumentWrittenFor(real, &rtfOrEmpty, &error, &identity);
    }
  }
  if (!rtfOrEmpty) {
    if (HasExtension(name, ".qrx") && S_ISREG(st.st_mode)) return said() + "a position";
    return said() + (error ? std::string("which cannot be read (") + strerror(error) + ")" : "which is no result document");
  }

  // The other positions of the position's folder and of the folder the link
  // leads to: none may have that name for its result document, nor a result
  // document that leads there too. Looked up in each folder's index of its
  // positions' documents, made once a run (DocumentIndexOf).
  const size_t slash = positionOs.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : positionOs.substr(0, slash);
  const std::string realFolder = RealFolder(folder);
  const std::string targetFolder = real.substr(0, real.rfind('/'));
  // The position itself, by its name in its folder and, where another name
  // may lead to it, by its file, as it is now (a calculation saves a
  // position anew): stat only where a name differs.
  const std::string selfName = BaseName(positionOs);
  struct stat self;
  int selfKnown = -1;   // not looked at yet
  auto isSelf = [&](const std::string& there, const std::string& entry) {
    if (there == realFolder && entry == selfName) return true;
    if (selfKnown < 0) selfKnown = stat(positionOs.c_str(), &self) == 0;
    struct stat now;
    return selfKnown && stat(JoinPath(there, entry).c_str(), &now) == 0 && now.st_dev == self.st_dev &&
           now.st_ino == self.st_ino;
  };
  const std::string lowerName = QorUtf8ToLower(name);
  std::vector<std::string> folders{realFolder.empty() ? folder : realFolder};
  if (targetFolder != folders[0]) folders.push_back(targetFolder);
  for (const std::string& there : folders) {
    const bool beside = there == folders[0];
    const DocumentIndex& index = DocumentIndexOf(there);
    // The first other position in the folder's order that has that name for
    // its document or whose document leads there.
    const DocumentIndex::Owner* first = nullptr;
    bool byName = false;
    auto consider = [&](const std::unordered_map<std::string, std::vector<DocumentIndex::Owner>>& map,
                        const std::string& key, bool named) {
      const auto it = map.find(key);
      if (it == map.end()) return;
      for (const DocumentIndex::Owner& o : it->second) {
        if (isSelf(there, o.entry)) continue;
        if (!first || o.order < first->order) {
          first = &o;
          byName = named;
        }
        break;
      }
    };
    consider(index.byName, lowerName, true);
    consider(index.byTarget, real, false);
    if (first) {
      const std::string shown = beside ? first->entry : JoinPath(there, first->entry);
      return said() + (byName ? "the name of the result document of " + shown
                            : "where the result document of " + shown + " leads too");
    }
  }
  // A document written for another position (its information block names
  // the position file from the document's folder, or, written by an earlier
  // build, by its full path) is that position's: a position of another
  // folder whose document leads there too. One that names no position
  // (empty, or written before documents named one) is written through. So
  // is one whose position file is no longer there under the name marked,
  // where the mark carries no identity (an earlier build's) or this
  // position's: a position renamed, or its folder, keeps its document, and
  // no other position takes it. A copy of the position has its identity
  // too, but not its link: the identity is bound to the link it was kept
  // beside, which a rename or move keeps and a copy makes anew, so only the
  // original knows the document, whichever of the two was renamed.
  writtenFor = QorResultDocumentPositionOf(real, writtenFor);
  const size_t cut = writtenFor.rfind('/');
  struct stat owner;
  if (cut != std::string::npos && !isSelf(cut == 0 ? "/" : writtenFor.substr(0, cut), writtenFor.substr(cut + 1))) {
    std::string why;
    if (stat(writtenFor.c_str(), &owner) == 0)
      why = "the result document written for " + writtenFor;
    else if (!identity.empty() && identity != PositionIdentityOf(positionOs, linkStat.st_ino))
      why = "the result document written for " + writtenFor +
            ", a position renamed or removed since (emptying or removing " + real + " frees it)";
    if (!why.empty()) {
      if (!forAnother) return said() + why;
      *forAnother = said() + why;
    }
  }
  return "";
}

namespace {
// The identity the position open as `doc` keeps where it is bound to the
// link `link` (its result document's, by its number in the file system):
// "" for none, or for one kept beside another link (the position is a copy).
// An identity kept without a link (an earlier build's) is its own.
std::string IdentityBoundTo(int doc, ino_t link) {
  const int info = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info");
  const char* kept = info ? QRDOM_GetString(info, kQorPositionIdentity) : nullptr;
  if (!kept || !QorIsPositionIdentity(kept)) return "";
  const char* keptBeside = QRDOM_GetString(info, kPositionIdentityLink);
  if (keptBeside && *keptBeside && keptBeside != std::to_string(link)) return "";
  return kept;
}
}  // namespace

std::string PositionIdentityOf(const std::string& positionOs, ino_t link) {
  const int doc = QRDOM_OpenDoc(QorFromOsPath(positionOs).c_str());
  if (!doc) return "";
  std::string identity = IdentityBoundTo(doc, link);
  QRDOM_CloseDoc(doc);
  return identity;
}

bool KeepPositionIdentity(int doc, ino_t link) {
  const int info = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info");
  if (!info) return false;
  const std::string beside = std::to_string(link);
  const char* keptBeside = QRDOM_GetString(info, kPositionIdentityLink);
  if (!IdentityBoundTo(doc, link).empty()) {
    // An identity kept before it was bound to a link is bound to this one.
    if (keptBeside && beside == keptBeside) return false;
    QRDOM_SetString(info, kPositionIdentityLink, beside.c_str());
    return true;
  }
  // A copy, whose identity was kept beside its original's link, draws one of
  // its own, so that the two never name one document.
  QRDOM_SetString(info, kPositionIdentityLink, beside.c_str());
  // Drawn by chance, from the system's source of it: nothing of the
  // machine, the user or the file.
  unsigned char bytes[16];
  if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) return false;
  static const char kHex[] = "0123456789abcdef";
  std::string identity;
  for (const unsigned char byte : bytes) {
    identity += kHex[byte >> 4];
    identity += kHex[byte & 15];
  }
  QRDOM_SetString(info, kQorPositionIdentity, identity.c_str());
  return true;
}

FileStamp StampOf(const std::string& os) { return StampOf(AT_FDCWD, os); }

FileStamp StampOf(int folder, const std::string& name) {
  FileStamp s;
  struct stat st;
  if (!name.empty() && fstatat(folder, name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode)) {
    s.exists = true;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.inode = st.st_ino;
  }
  return s;
}

bool DocumentIsCurrent(int doc, const std::string& rtfOs, const FileStamp* stamp) {
  CFingerPrint stored, now;
  stored.ReadAttr(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "output_fingerprint");
  if (stored.IsZero() || rtfOs.empty()) return false;
  // The document its link check has just read, as long as it is unchanged.
  if (g_run && g_run->lastRead.path == rtfOs && g_run->lastRead.stamp.exists &&
      (stamp ? *stamp : StampOf(rtfOs)) == g_run->lastRead.stamp)
    now.FromBytes(g_run->lastRead.bytes);
  else
    now.FromFile(QorFromOsPath(rtfOs).c_str());
  return stored == now;
}

}  // namespace qorhost

std::string HostEntryProblem(const std::string& os) {
  struct stat st;
  if (stat(os.c_str(), &st) != 0) {
    const int error = errno;
    struct stat link;
    if (lstat(os.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return error == ELOOP ? "unreadable: a loop of symbolic links"
                            : std::string("unreadable: a symbolic link to a missing file (") + strerror(error) + ")";
    return std::string("unreadable: ") + strerror(error);
  }
  std::string why = qorhost::NotRegularWhy(st);
  if (!why.empty()) return why;
  if (!(st.st_mode & S_IRUSR)) return std::string("unreadable: ") + strerror(EACCES);
  if (access(os.c_str(), R_OK) != 0) return std::string("unreadable: ") + strerror(errno);
  return "";
}

std::string HostNotRegularWhy(const struct stat& st) { return qorhost::NotRegularWhy(st); }

size_t HostResolutionCount() { return qorhost::ResolutionCount(); }

size_t HostFolderReadCount() {
  return qorhost::NameListingCount() + qorhost::StaleTemporaryScanCount() + QorFolderSearchCount();
}
