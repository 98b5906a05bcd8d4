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

// What a killed calculation left of a position's older result document
// (KeptDocumentOf): when the position was saved with the run's new
// document, the pair is whole and the older one goes; when it was not, the
// older document is put back (or the run's new one removed where there was
// none), so that the position has the document it had. The name of the
// document put back, "" when only the kept file went.
std::string SettleKeptDocument(const std::string& folder, const std::string& name, const KeptName& kept) {
  const std::string keptPath = JoinPath(folder, name), document = JoinPath(folder, kept.document);
  const std::string position = PositionOfDocument(folder, kept.document);
  bool saved = true;   // nothing to pair: the kept file only goes
  if (!position.empty()) {
    if (const int doc = QRDOM_OpenDoc(QorFromOsPath(position).c_str())) {
      saved = StampOf(document).exists && DocumentIsCurrent(doc, document);
      QRDOM_CloseDoc(doc);
    }
  }
  std::string putBack;
  if (!saved) {
    struct stat a, b;
    const bool same = stat(keptPath.c_str(), &a) == 0 && stat(document.c_str(), &b) == 0 && a.st_ino == b.st_ino &&
                      a.st_dev == b.st_dev;
    if (kept.none) {
      if (unlink(document.c_str()) == 0) putBack = kept.document;
    } else if (!same && rename(keptPath.c_str(), document.c_str()) == 0) {
      return kept.document;
    }
  }
  unlink(keptPath.c_str());
  return putBack;
}

}  // namespace

namespace qorhost {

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

CKeptDocument::CKeptDocument(const std::string& rtf) {
  if (rtf.empty()) return;
  m_target = rtf;
  struct stat st;
  // The replacement writes the file a link leads to.
  if (lstat(rtf.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(rtf.c_str(), nullptr)) {
      m_target = real;
      free(real);
    }
  }
  const size_t slash = m_target.rfind('/');
  const std::string folder = m_target.substr(0, slash + 1), name = m_target.substr(slash + 1);
  static unsigned counter = 0;
  auto keptName = [&](const char* suffix) {
    return folder + "." + name + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + suffix;
  };
  if (lstat(m_target.c_str(), &st) != 0) {
    m_absent = errno == ENOENT;
    // A mark that there was none, so that the next run of a killed one
    // can tell a document the run made from one the position had.
    for (int attempt = 0; m_absent && attempt < 100; ++attempt) {
      std::string mark = keptName(kKeptNone);
      const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
  m_before = StampOf(m_target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string kept = keptName(kKeptOlder);
    if (link(m_target.c_str(), kept.c_str()) == 0) {
      m_kept = kept;
      return;
    }
    if (errno != EEXIST) break;
  }
  m_haveBytes = QorReadFileContents(m_target.c_str(), &m_bytes);
}

CKeptDocument::~CKeptDocument() {
  if (!m_kept.empty()) unlink(m_kept.c_str());
}

void CKeptDocument::Restore() {
  if (m_target.empty() || StampOf(m_target) == m_before) return;
  if (m_absent) {
    unlink(m_target.c_str());
  } else if (!m_kept.empty()) {
    if (rename(m_kept.c_str(), m_target.c_str()) == 0) m_kept.clear();
  } else if (m_haveBytes) {
    QorReplaceFileContents(m_target.c_str(), m_bytes.data(), m_bytes.size());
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

size_t HostRemoveStaleTemporaries(const std::string& folder, std::vector<std::string>* restored) {
  // First the kept result documents, while the temporary files of the
  // position's save are still there to look at; then the rest.
  std::vector<std::string> kept, plain;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (!HostIsStaleTemporary(folder, name, nullptr)) continue;
      (KeptDocumentOf(name).writer ? kept : plain).push_back(name);
    }
    closedir(dir);
  }
  size_t removed = 0;
  for (const std::string& name : kept) {
    const std::string putBack = SettleKeptDocument(folder, name, KeptDocumentOf(name));
    if (!putBack.empty() && restored) restored->push_back(putBack);
    ++removed;
  }
  for (const std::string& name : plain)
    if (unlink(JoinPath(folder, name).c_str()) == 0) ++removed;
  return removed;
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
