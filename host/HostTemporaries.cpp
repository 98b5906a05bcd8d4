// Temporary files, kept result documents and scratch folders
// (HostTemporaries.h): naming them, telling whether their writer may still
// run, and settling or removing what a killed run left.
#include "HostTemporaries.h"
#include "HostWindows.h"

#include <qrdom.h>
#include <qwinfile.h>
#include <qwinpath.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace qorhost;

namespace {

// The scratch folders of list and show in the folder of temporary files
// ("borvik2005-KIND-PID-XXXXXX", HostScratchFolderPattern).
constexpr const char* kScratchPrefix = "borvik2005-";

// The endings of a kept older result document's name and of the mark that
// there was none (KeptName).
constexpr const char* kKeptOlder = ".older.tmp";
constexpr const char* kKeptNone = ".none.tmp";

bool ProcessIsAlive(long pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;   // no such process can be
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// When a process started (seconds since the epoch, whole seconds down), from
// its entry in /proc; -1 when that cannot be read.
double ProcessStartTime(long pid) {
  static const double bootTime = [] {
    std::string stat;
    if (!QorReadFileContents("/proc/stat", &stat)) return -1.0;
    const size_t at = stat.find("\nbtime ");
    return at == std::string::npos ? -1.0 : std::atof(stat.c_str() + at + 7);
  }();
  std::string line;
  if (bootTime < 0 || !QorReadFileContents(("/proc/" + std::to_string(pid) + "/stat").c_str(), &line)) return -1;
  // "pid (comm) state ..." : the fields after the command's closing bracket,
  // starting with the third; the start time is the 22nd.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return bootTime + std::atof(field.c_str()) / double(sysconf(_SC_CLK_TCK));
  return -1;
}

// Whether the process that made a temporary file (its id in the file's name)
// may still be writing it: it is this one, or a process of that id runs that
// was already running when the file last changed. A process of that id that
// started later is another one that got the id again.
bool WriterMayRun(long writer, const struct stat& st) {
  if (writer == static_cast<long>(getpid())) return true;
  if (!ProcessIsAlive(writer)) return false;
  const double started = ProcessStartTime(writer);
  return started < 0 || started <= double(st.st_ctim.tv_sec) + 1;
}

// The position of `folder` whose result document is `document` (a name in
// that folder), "" when none is there.
std::string PositionOfDocument(const std::string& folder, const std::string& document) {
  std::string found;
  EachFileOf(folder, ".qrx", [&](const std::string& name) {
    const std::string rtf = ResultDocumentOf(QorFromOsPath(JoinPath(folder, name)));
    if (found.empty() && !rtf.empty() && BaseName(rtf) == document) found = JoinPath(folder, name);
  });
  return found;
}

// The name of the file a temporary file of the replacement (".NAME.PID.N.tmp")
// or a kept document (".NAME.PID.N.older.tmp") stands for, "" for any other name.
std::string ReplacedNameOf(const std::string& name) {
  if (const KeptName kept = KeptDocumentOf(name); kept.writer) return kept.document;
  if (!ReplacementWriterOf(name)) return "";
  const size_t dot2 = name.rfind('.', name.size() - 5), dot1 = name.rfind('.', dot2 - 1);
  return name.substr(1, dot1 - 1);
}

// What a killed calculation left of a position's older result document
// (KeptDocumentOf), kept at `keptPath` beside `document` (the file the
// replacement wrote: a link resolved): when `position` was saved with the
// run's new document, the pair is whole and the older one goes; when it was
// not, the older document is put back (or the run's new one removed where
// there was none), so that the position has the document it had. Without a
// position there is nothing to pair: the kept file only goes.
HostSettled::What SettleKeptDocument(const std::string& keptPath, const KeptName& kept, const std::string& document,
                                     const std::string& position) {
  bool saved = true;
  if (!position.empty()) {
    if (const int doc = QRDOM_OpenDoc(QorFromOsPath(position).c_str())) {
      saved = StampOf(document).exists && DocumentIsCurrent(doc, document);
      QRDOM_CloseDoc(doc);
    }
  }
  HostSettled::What what = HostSettled::kKeptGone;
  if (!saved) {
    struct stat a, b;
    const bool same = stat(keptPath.c_str(), &a) == 0 && stat(document.c_str(), &b) == 0 && a.st_ino == b.st_ino &&
                      a.st_dev == b.st_dev;
    if (kept.none) {
      if (unlink(document.c_str()) == 0) what = HostSettled::kNewRemoved;
    } else if (!same && rename(keptPath.c_str(), document.c_str()) == 0) {
      return HostSettled::kPutBack;
    }
  }
  unlink(keptPath.c_str());
  return what;
}

size_t g_staleScans = 0;

// The stale temporary files of `folder` (HostIsStaleTemporary).
std::vector<std::string> StaleTemporariesOf(const std::string& folder) {
  ++g_staleScans;
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (HostIsStaleTemporary(folder, name, nullptr))
        names.push_back(name);
    }
    closedir(dir);
  }
  // The kept result documents first, while the temporary files of the
  // position's save are still there to look at; then the rest.
  std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return KeptDocumentOf(n).writer != 0; });
  return names;
}

// Settles and removes the stale temporary files `names` of `folder`; a kept
// result document is paired with `position` when it is given, else with the
// position of the folder whose document it names. Gives how many went.
size_t SettleTemporaries(const std::string& folder, const std::vector<std::string>& names, const std::string& position,
                         const std::string& shownFolder, const std::string& shownDocument,
                         std::vector<HostSettled>* settled) {
  size_t removed = 0;
  for (const std::string& name : names) {
    const std::string path = JoinPath(folder, name);
    if (const KeptName kept = KeptDocumentOf(name); kept.writer) {
      const std::string owner = position.empty() ? PositionOfDocument(folder, kept.document) : position;
      const HostSettled::What what = SettleKeptDocument(path, kept, JoinPath(folder, kept.document), owner);
      if (what != HostSettled::kKeptGone && settled)
        settled->push_back({shownFolder, shownDocument.empty() ? kept.document : shownDocument, what});
      ++removed;
    } else if (unlink(path.c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

// A file's bytes read through the folder `folder` (a pin's), "" and false
// where it cannot be read whole.
bool ReadAllAt(int folder, const std::string& name, std::string* bytes) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bytes->clear();
  char buffer[65536];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) bytes->append(buffer, size_t(n));
  close(fd);
  return n == 0;
}

// `bytes` under `name` in the folder `folder`, as a new file `temporary`
// renamed over it, so that the name holds the old or the new bytes whole.
bool ReplaceAt(int folder, const std::string& temporary, const std::string& name, const std::string& bytes,
               mode_t mode) {
  const int fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n > 0)
      at += size_t(n);
    else
      ok = n < 0 && errno == EINTR;
  }
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok && renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) return true;
  unlinkat(folder, temporary.c_str(), 0);
  return false;
}

}  // namespace

namespace qorhost {

size_t StaleTemporaryScanCount() { return g_staleScans; }

long ReplacementWriterOf(const std::string& name) {
  if (name.size() < 10 || name[0] != '.' || !name.ends_with(".tmp")) return 0;
  std::string stem = name.substr(1, name.size() - 5);   // base.pid.counter
  size_t dot2 = stem.rfind('.');
  if (dot2 == std::string::npos || dot2 == 0) return 0;
  size_t dot1 = stem.rfind('.', dot2 - 1);
  if (dot1 == std::string::npos || dot1 == 0) return 0;
  std::string pid = stem.substr(dot1 + 1, dot2 - dot1 - 1), counter = stem.substr(dot2 + 1);
  auto digits = [](const std::string& t) {
    return !t.empty() && t.size() < 12 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(pid) || !digits(counter)) return 0;
  return std::atol(pid.c_str());
}

bool WriterRuns(long writer) { return writer == static_cast<long>(getpid()) || ProcessIsAlive(writer); }

KeptName KeptDocumentOf(const std::string& name) {
  KeptName k;
  const char* suffix = name.ends_with(kKeptOlder) ? kKeptOlder : name.ends_with(kKeptNone) ? kKeptNone : nullptr;
  if (!suffix) return k;
  // What stands before the suffix has the form of a replacement's temporary
  // file without ".tmp": ".NAME.PID.N".
  const std::string stem = name.substr(0, name.size() - strlen(suffix)) + ".tmp";
  const long writer = ReplacementWriterOf(stem);
  if (!writer) return k;
  k.writer = writer;
  k.none = suffix == kKeptNone;
  const size_t dot2 = stem.rfind('.', stem.size() - 5), dot1 = stem.rfind('.', dot2 - 1);
  k.document = stem.substr(1, dot1 - 1);
  return k;
}

CKeptDocument::CKeptDocument(const std::string& rtf, const QorPinnedFile& pinned) {
  if (rtf.empty() || pinned.Target().empty()) return;
  // The replacement writes the file the name was resolved to, through the
  // pin's folder; so does the keeper.
  m_target = pinned.Target();
  const size_t slash = m_target.rfind('/');
  const std::string name = m_target.substr(slash + 1);
  // A pin without a folder: by path, as the replacement then writes.
  const std::string folder = pinned.Folder() >= 0 ? std::string() : m_target.substr(0, slash + 1);
  m_folder = pinned.Folder() >= 0 ? pinned.Folder() : AT_FDCWD;
  m_name = folder + name;
  m_prefix = folder;
  struct stat st;
  if (fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    m_absent = errno == ENOENT;
    // A mark that there was none, so that the next run of a killed one
    // can tell a document the run made from one the position had.
    for (int attempt = 0; m_absent && attempt < 100; ++attempt) {
      std::string mark = KeptName(kKeptNone);
      const int fd = openat(m_folder, mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) {
        close(fd);
        m_kept = mark;
        break;
      }
      if (errno != EEXIST) break;
    }
    return;
  }
  if (!S_ISREG(st.st_mode)) return;
  m_before = StampOf(m_folder, m_name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string kept = KeptName(kKeptOlder);
    if (linkat(m_folder, m_name.c_str(), m_folder, kept.c_str(), 0) == 0) {
      m_kept = kept;
      return;
    }
    if (errno != EEXIST) break;
  }
  // No second link (a file system without hard links): its bytes, read
  // where the replacement writes.
  m_mode = st.st_mode & 07777;
  m_haveBytes = ReadAllAt(m_folder, m_name, &m_bytes);
}

std::string CKeptDocument::KeptName(const char* suffix) const {
  static unsigned counter = 0;
  return m_prefix + "." + m_name.substr(m_prefix.size()) + "." + std::to_string(getpid()) + "." +
         std::to_string(counter++) + suffix;
}

CKeptDocument::~CKeptDocument() {
  if (!m_kept.empty()) unlinkat(m_folder, m_kept.c_str(), 0);
}

void CKeptDocument::Restore(const FileStamp& left, bool keepMade) {
  const FileStamp now = StampOf(m_folder, m_name);
  if (m_target.empty() || now == m_before || !(now == left)) return;
  // A pipe or a folder another program put in the document's place stays:
  // nothing is renamed over it (a link made there is replaced, the
  // document of its own put back).
  struct stat there;
  if (fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode) &&
      !S_ISLNK(there.st_mode))
    return;
  if (m_absent) {
    if (!keepMade) unlinkat(m_folder, m_name.c_str(), 0);
  } else if (!m_kept.empty()) {
    if (renameat(m_folder, m_kept.c_str(), m_folder, m_name.c_str()) == 0) m_kept.clear();
  } else if (m_haveBytes) {
    // Written back in the folder the run wrote through, as a temporary
    // file of the replacement (".NAME.PID.N.tmp") renamed over the name.
    ReplaceAt(m_folder, KeptName(".tmp"), m_name, m_bytes, m_mode);
  }
}

}  // namespace qorhost

bool HostIsStaleTemporary(const std::string& folder, const std::string& name, std::string* notFile) {
  long writer = ReplacementWriterOf(name);
  if (writer == 0) writer = KeptDocumentOf(name).writer;
  struct stat st;
  if (writer == 0 || lstat(JoinPath(folder, name).c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    if (notFile && !WriterMayRun(writer, st))
      *notFile = S_ISLNK(st.st_mode) ? "not a regular file: a symbolic link" : NotRegularWhy(st);
    return false;
  }
  return !WriterMayRun(writer, st);
}

size_t HostRemoveStaleTemporaries(const std::string& folder, std::ostream* say) {
  // Per folder (by its real path) the files that went, shown as the folder
  // first met; then what became of the result documents.
  struct Removed {
    std::string real, shown;
    size_t count = 0;
  };
  std::vector<Removed> removed;
  auto count = [&removed](const std::string& shown, size_t n) {
    const std::string real = HostRealPath(shown);
    const std::string& key = real.empty() ? shown : real;
    auto it = std::find_if(removed.begin(), removed.end(), [&key](const Removed& r) { return r.real == key; });
    if (it == removed.end()) it = removed.insert(removed.end(), {key, shown, 0});
    it->count += n;
  };
  count(folder, 0);
  std::vector<HostSettled> settled;
  // A result document that is a link: the replacement wrote the file it
  // leads to, and kept the older document beside that file, in its folder.
  // What a killed run left there is paired with the position of this
  // folder whose document the link is, before this folder's own files (a
  // link within the folder leads to a name no position of it may have).
  std::vector<std::string> links;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      struct stat st;
      const std::string name = e->d_name;
      if (HasExtension(name, ".rtf") && lstat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        links.push_back(name);
    }
    closedir(dir);
  }
  // Each folder the links lead to is read once: its stale temporary files
  // by the name of the file each was to replace.
  std::map<std::string, std::map<std::string, std::vector<std::string>>> staleBeside;
  for (const std::string& link : links) {
    const std::string target = HostRealPath(JoinPath(folder, link));
    if (target.empty()) continue;   // leads nowhere: nothing was kept for it
    const std::string targetFolder = target.substr(0, target.rfind('/') + 1), targetName = BaseName(target);
    auto [beside, fresh] = staleBeside.try_emplace(targetFolder);
    if (fresh)
      for (const std::string& name : StaleTemporariesOf(targetFolder)) beside->second[ReplacedNameOf(name)].push_back(name);
    const auto found = beside->second.find(targetName);
    if (found == beside->second.end()) continue;
    const std::vector<std::string> names = std::move(found->second);
    beside->second.erase(found);   // settled once, by the first link to it
    const std::string position = PositionOfDocument(folder, link);
    if (position.empty()) continue;   // the link belongs to no position here
    // Nothing is put back through a link calc writes nothing through: what
    // lies beside the file it leads to is not that position's.
    if (!LinkedDocumentProblem(position, JoinPath(folder, link)).empty()) continue;
    count(targetFolder.size() > 1 ? targetFolder.substr(0, targetFolder.size() - 1) : targetFolder,
          SettleTemporaries(targetFolder, names, position, folder, link, &settled));
  }
  count(folder, SettleTemporaries(folder, StaleTemporariesOf(folder), "", folder, "", &settled));

  size_t total = 0;
  for (const Removed& r : removed) {
    total += r.count;
    if (say && r.count) *say << r.shown << "  removed " << r.count << " temporary file(s) of an interrupted save\n";
  }
  for (const HostSettled& s : settled) {
    if (!say) break;
    *say << s.folder << "  " << s.document
         << (s.what == HostSettled::kPutBack
                 ? ": the position's own result document again (its calculation was interrupted)\n"
                 : ": removed; its calculation was interrupted before the position was saved with it, and the "
                   "position had none before\n");
  }
  return total;
}

bool HostFolderHasPositionOf(const std::string& folder, const std::string& document) {
  return !PositionOfDocument(folder, document).empty();
}

std::string HostWriterEnded(long writer) {
  return "process " + std::to_string(writer) + " has ended" +
         (ProcessIsAlive(writer) ? "; its id now belongs to a younger process" : "");
}

// "borvik2005-KIND-PID-XXXXXX" in the folder of temporary files: the scratch
// folder of a list or a show, with the process that made it in its name.
std::string HostScratchFolderPattern(const char* kind) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return "";
  return (temp / (std::string(kScratchPrefix) + kind + "-" + std::to_string(getpid()) + "-XXXXXX")).string();
}

size_t HostRemoveLeftScratchFolders() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) return 0;
  size_t removed = 0;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    // KIND-PID-XXXXXX
    const size_t kind = name.find('-', strlen(kScratchPrefix));
    const size_t dash = kind == std::string::npos ? kind : name.find('-', kind + 1);
    if (dash == std::string::npos) continue;
    const std::string pid = name.substr(kind + 1, dash - kind - 1);
    if (pid.empty() || pid.size() > 10 || !std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
    struct stat st;
    if (lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        WriterMayRun(std::atol(pid.c_str()), st))
      continue;
    std::error_code gone;
    if (fs::remove_all(it->path(), gone) > 0 && !gone) ++removed;
  }
  return removed;
}
