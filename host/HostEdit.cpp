// `edit FILE`: the position opened in its plug-in's input dialog and preview
// window on the display, inside the host's frame with "OK" and "Abbrechen".
// A person works in the plug-in's own windows; OK takes the position back
// from the main dialog ("GetData") and saves it through the document
// library's safe replacement (after the main dialog named an input that is
// no number and the person chose to save it as typed), Cancel, Escape or
// closing the frame writes nothing (after a question when the person
// changed the position: save, discard or go back).
// A save that fails says why and leaves the windows open with what the
// person typed. Nothing is written before OK, so a killed edit leaves the
// file as it was.
//
// While the position is open a lock file beside it, ".<name>.lock", holds
// the editor's process id and host name. It belongs to the file itself (its
// path with the links resolved), so that two names of one file share it.
// It is made, checked and removed in the folder where the edit read the
// position, held open from before the read (the pin of its name): a folder
// on the path swapped for another while the windows are open leads neither
// the lock's removal nor its check to that other folder's lock.
// It is made with O_CREAT|O_EXCL and kept locked (flock) while the editor
// lives: a second edit sees a live holder and refuses, a lock whose holder
// has gone (the lock can be taken) is stale and taken over. Nothing waits:
// the flocks do not block, and anything but a regular file at the lock's
// path (a pipe, a folder, a link) is named and refused, never opened to
// read. The lock is removed on every way out, also on SIGINT, SIGTERM and
// SIGHUP, and only while the file at its name is still the one it made.
#include "BaseData.h"
#include "Host.h"
#include "HostFiles.h"
#include "HostWindows.h"

#include <HostPaths.h>

#include <qrdom.h>
#include <qwindisplay.h>
#include <qwinfile.h>
#include <qwinfileerrors.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinui.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace {

// ------------------------------------------------------------------ lock

// The lock file while one is held, for the signal handlers (fixed values:
// they may only call async-signal-safe functions): its folder, its name
// there and the file it is.
int g_lockFolder = -1;
char g_lockName[NAME_MAX + 1];
dev_t g_lockDev;
ino_t g_lockIno;
struct sigaction g_oldActions[3];
constexpr int kLockSignals[3] = {SIGINT, SIGTERM, SIGHUP};

// Removes the lock where it is still the file this editor made.
void UnlinkOwnLock() {
  struct stat st;
  if (g_lockFolder >= 0 && fstatat(g_lockFolder, g_lockName, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      st.st_dev == g_lockDev && st.st_ino == g_lockIno)
    unlinkat(g_lockFolder, g_lockName, 0);
}

extern "C" void RemoveLockAndDie(int signal) {
  UnlinkOwnLock();
  // The signal's own ending, as the shell expects of an interrupted program.
  struct sigaction plain{};
  plain.sa_handler = SIG_DFL;
  sigaction(signal, &plain, nullptr);
  raise(signal);
}

std::string LockPathOf(const std::string& file) {
  size_t slash = file.rfind('/');
  std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return folder + "." + name + ".lock";
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "?";
  return name;
}

// The lock of one position file, `name` in `folder` (kept open by the
// caller while the lock lives); `path` names it in messages. Take() makes
// it or takes over a stale one.
class CEditLock {
 public:
  CEditLock(std::string path, int folder, std::string name)
      : m_path(std::move(path)), m_folder(folder), m_name(std::move(name)) {}
  ~CEditLock() { Release(); }
  CEditLock(const CEditLock&) = delete;
  CEditLock& operator=(const CEditLock&) = delete;

  // True when held. Otherwise `why` says who holds it or why it cannot be
  // made, and `busy` whether another editor holds it.
  bool Take(std::string& why, bool& busy) {
    busy = false;
    if (m_folder < 0 || m_name.empty() || m_name.size() >= sizeof g_lockName) {
      why = "cannot make the lock " + m_path + ": " + std::strerror(m_folder < 0 ? ENOENT : ENAMETOOLONG);
      return false;
    }
    const char* name = m_name.c_str();
    for (int attempt = 0; attempt < 5; ++attempt) {
      int fd = openat(m_folder, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        // Locked before anything else, so nobody sees it as stale; a lock
        // that was taken over between open and flock is no longer ours.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd)) {
          close(fd);
          continue;
        }
        std::string holder = std::to_string(getpid()) + " " + HostName() + "\n";
        if (write(fd, holder.data(), holder.size()) != static_cast<ssize_t>(holder.size())) {
          why = std::string("cannot write the lock ") + m_path + ": " + std::strerror(errno ? errno : EIO);
          unlinkat(m_folder, name, 0);
          close(fd);
          return false;
        }
        m_fd = fd;
        Guard();
        return true;
      }
      if (errno != EEXIST) {
        why = std::string("cannot make the lock ") + m_path + ": " + std::strerror(errno);
        return false;
      }
      // Opened without waiting (a pipe would keep the reader waiting for a
      // writer) and without following a link: what is there is only taken
      // for a lock when it is a regular file, else named as what it is.
      int old = openat(m_folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
      if (old < 0 && errno == ENOENT) continue;   // removed meanwhile: try again
      if (old < 0) {
        // A link, a socket, a device that cannot be opened is named as what
        // it is, as a pipe or a folder is.
        const int error = errno;
        struct stat there;
        if (fstatat(m_folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode))
          return NoLock(S_ISLNK(there.st_mode) ? "not a regular file: a symbolic link" : HostNotRegularWhy(there), why);
        why = std::string("cannot read the lock ") + m_path + ": " + std::strerror(error);
        return false;
      }
      struct stat st;
      if (fstat(old, &st) != 0) {
        why = std::string("cannot read the lock ") + m_path + ": " + std::strerror(errno);
        close(old);
        return false;
      }
      if (!S_ISREG(st.st_mode)) {
        close(old);
        return NoLock(HostNotRegularWhy(st), why);
      }
      if (flock(old, LOCK_EX | LOCK_NB) != 0) {
        why = "is being edited (" + Holder(old) + ")";
        close(old);
        busy = true;
        return false;
      }
      // Nobody holds it: its editor has gone. It is removed while locked,
      // and only when it is still the file at the path.
      if (SameFile(old)) unlinkat(m_folder, name, 0);
      close(old);
    }
    why = "is being edited (the lock " + m_path + " keeps changing)";
    busy = true;
    return false;
  }

  void Release() {
    if (m_fd < 0) return;
    UnlinkOwnLock();
    Unguard();
    close(m_fd);
    m_fd = -1;
  }

 private:
  // Something other than a lock file is at the lock's path: it is left alone.
  bool NoLock(const std::string& kind, std::string& why) const {
    why = "cannot lock: " + m_path + " is no lock (" + kind + "); remove it";
    return false;
  }

  bool SameFile(int fd) const {
    struct stat a, b;
    return fstat(fd, &a) == 0 && fstatat(m_folder, m_name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  }

  // "process 1234 on host"; the host is left out when it is this one.
  static std::string Holder(int fd) {
    char buffer[300] = {};
    ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    size_t blank = text.find(' ');
    std::string pid = text.substr(0, blank), host = blank == std::string::npos ? "" : text.substr(blank + 1);
    if (pid.empty()) return "by another process";
    return "process " + pid + (host.empty() || host == HostName() ? "" : " on " + host);
  }

  // The lock as the signal handlers and Release() remove it.
  void Guard() {
    struct stat st;
    if (fstat(m_fd, &st) != 0) return;
    std::memcpy(g_lockName, m_name.c_str(), m_name.size() + 1);
    g_lockDev = st.st_dev;
    g_lockIno = st.st_ino;
    g_lockFolder = m_folder;
    struct sigaction action{};
    action.sa_handler = RemoveLockAndDie;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kLockSignals[i], &action, &g_oldActions[i]);
  }

  void Unguard() {
    if (g_lockFolder < 0) return;
    for (int i = 0; i < 3; ++i) sigaction(kLockSignals[i], &g_oldActions[i], nullptr);
    g_lockFolder = -1;
  }

  std::string m_path;
  int m_folder;
  std::string m_name;
  int m_fd = -1;
};

// ------------------------------------------------------------------ edit

// Sets the display for the time of the edit, unsets it before it goes.
class CDisplayInUse {
 public:
  explicit CDisplayInUse(CQorDisplay* display) { QorSetDisplay(display); }
  ~CDisplayInUse() { QorSetDisplay(nullptr); }
  CDisplayInUse(const CDisplayInUse&) = delete;
  CDisplayInUse& operator=(const CDisplayInUse&) = delete;
};

// What the window a key goes to asks for of it (WM_GETDLGCODE, told the key's message).
LRESULT DialogCodeOf(const MSG& msg) {
  MSG copy = msg;
  return ::SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy));
}

// The host's keys: Escape cancels the edit unless the window it reaches
// wants it itself (an open cell editor; a combo box while its list is open
// asks for Escape through WM_GETDLGCODE): there it ends what the person was
// doing, not the whole edit.
bool IsCancelKey(HWND frame, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
  if (msg.hwnd != frame && !::IsChild(frame, msg.hwnd)) return false;
  return !(DialogCodeOf(msg) & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE));
}

// Enter on a control that does not take it itself presses the frame's
// default button ("OK"), as in any dialog; a push button with the focus is
// pressed by Enter itself, and a control that wants the key (an open cell
// editor or list, a multi-line edit) keeps it.
bool IsDefaultButtonKey(HWND frame, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) return false;
  if (msg.hwnd == frame || !::IsChild(frame, msg.hwnd)) return false;
  return !(DialogCodeOf(msg) & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// Tab on a control that does not take it itself (the frame's buttons, a
// button of a page) moves the focus on through the frame's one tab order:
// the page's inputs, the preview's controls, "OK" and "Abbrechen".
bool IsFrameTabKey(HWND frame, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || ::GetKeyState(VK_CONTROL) < 0) return false;
  if (msg.hwnd != frame && !::IsChild(frame, msg.hwnd)) return false;
  return !(DialogCodeOf(msg) & (DLGC_WANTTAB | DLGC_WANTALLKEYS));
}

void MoveFocusByTab(HWND frame, HWND from) {
  const BOOL back = ::GetKeyState(VK_SHIFT) < 0;
  HWND parent = from && from != frame ? ::GetParent(from) : frame;
  HWND next = ::GetNextDlgTabItem(parent ? parent : frame, from == frame ? NULL : from, back);
  if (!next || next == from) return;
  ::SetFocus(next);
  if (::IsWindow(next) && (::SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
    ::SendMessageA(next, EM_SETSEL, 0, -1);
}

// Whether a calculation may write this attribute of "info": what the
// fingerprint leaves out as a calculation's outcome (the fingerprints, the
// template mark, the position's identity and the link it is bound to).
bool CalcWritesInfo(const std::string& attr) {
  for (const char* part : kCalcLeavesOut)
    if (std::string(part) == "info@" + attr) return true;
  return false;
}

// What the person can change of a position, as a text to compare: every
// attribute of "info" and "input", in order. What the results page or a
// calculation writes (the sketch pictures' names, the fingerprints, the
// position's identity) is no input of the person.
void AppendElement(int element, std::string& text) {
  const std::string name = QRDOM_GetElementName(element);
  text += "<" + name;
  for (int a = QRDOM_GetFirstAttrHandle(element); a; a = QRDOM_GetNextAttrHandle(a)) {
    const std::string attr = QRDOM_GetAttrNameByHandle(a);
    if (name == "steu" && (attr == "skizze2d_datei" || attr == "skizze3d_datei")) continue;
    if (name == "info" && CalcWritesInfo(attr)) continue;
    const char* value = QRDOM_GetStringByHandle(a);
    text += " " + attr + "=" + (value ? value : "") + "\x1f";
  }
  text += ">";
  for (int c = QRDOM_GetFirstChild(element); c; c = QRDOM_GetNextChild(c)) AppendElement(c, text);
  text += "</>";
}

std::string PositionState(int doc) {
  std::string text;
  const int root = QRDOM_GetRootElement(doc);
  for (const char* part : {"info", "input"})
    if (const int element = QRDOM_FindFirstChild(root, part)) AppendElement(element, text);
  return text;
}

// The file's name for the frame's caption.
std::string NameOf(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

enum class SaveEnd { kSaved, kKeptTheirs, kFailed };

// OK's save. Where another program saved the file since it was read (the
// pin keeps the version read), that newer file is read and judged: one
// whose position is the one read (a calc, which only added results and
// bookkeeping) is saved over, keeping the identity it may have drawn, as
// the person's input wins over a calculation; else the person is asked
// (`saveOver`: true to save over it). Each save goes over the version
// judged only; a still newer one is judged again. A file removed meanwhile
// is saved anew. kFailed: the save failed otherwise (or the pin found the
// name leading elsewhere), to be said by the caller.
SaveEnd SaveOverOthers(int doc, const std::string& win, const std::string& absolute, QorPinnedFile& pinned,
                       const std::string& read, const std::function<bool()>& saveOver) {
  for (;;) {
    if (QRDOM_SaveDoc(doc)) return SaveEnd::kSaved;
    const QorPinnedFile::Change::What what = pinned.LastChange().what;
    if (QorLastReplacementError(absolute.c_str()) != ESTALE ||
        (what != QorPinnedFile::Change::kNewer && what != QorPinnedFile::Change::kGone))
      return SaveEnd::kFailed;
    pinned.KeepVersionThere();
    if (what == QorPinnedFile::Change::kGone) continue;
    // Read through the kept folder; the version this read finds is the one
    // a save may replace.
    const int theirs = QRDOM_OpenDoc(win.c_str());
    const bool onlyResults = theirs && PositionState(theirs) == read;
    if (onlyResults) {
      const int info = QRDOM_FindFirstChild(QRDOM_GetRootElement(theirs), "info");
      const char* identity = info ? QRDOM_GetString(info, kQorPositionIdentity) : nullptr;
      const int mine = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info");
      if (identity && QorIsPositionIdentity(identity) && mine) {
        QRDOM_SetString(mine, kQorPositionIdentity, identity);
        // The identity goes with the link the calculation bound it to.
        if (const char* link = QRDOM_GetString(info, kPositionIdentityLink)) QRDOM_SetString(mine, kPositionIdentityLink, link);
      }
    }
    if (theirs) QRDOM_CloseDoc(theirs);
    if (!onlyResults && !saveOver()) return SaveEnd::kKeptTheirs;
  }
}

}  // namespace

std::string HostEditLockPath(const std::string& file) {
  // The file itself, whatever name leads to it: a link's target is locked.
  const std::string real = HostRealPath(file);
  return LockPathOf(real.empty() ? file : real);
}

int HostEditPosition(const std::string& file, const HostDisplayOpener& openDisplay, std::ostream& out,
                     std::ostream& err) {
  auto fail = [&](const std::string& why, int code = kHostPositionFailed) {
    err << "error: " << file << ": " << why << "; unchanged\n";
    return code;
  };
  int code = kHostOk;
  std::string why = HostCheckPositionPath(file, code);
  if (!why.empty()) return fail(why, code);
  // The changes could not be saved: refused before anybody types them. A
  // file without its owner's write bit is read-only for the administrator
  // too: the save refuses it as Windows refuses a read-only file.
  struct stat st;
  if (access(file.c_str(), W_OK) != 0) return fail(std::string("read-only, cannot be saved: ") + std::strerror(errno));
  if (stat(file.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR))
    return fail(std::string("read-only, cannot be saved: ") + std::strerror(EACCES));
  const std::string parent = HostParentFolder(file);
  if (access(parent.c_str(), W_OK) != 0)
    return fail("cannot be saved: the folder " + parent + " refuses new files: " + std::strerror(errno));

  // The path made absolute once: the position's folder becomes current
  // below, and a relative path with a folder ("sub/p.qrx") would then name
  // another file. The lock's path too, which the signal handlers remove.
  const std::string absolute = HostAbsolutePath(file);
  // The name resolved once, before the position is read, with the version
  // read: OK saves into the file that was read, through its folder held
  // open, nothing where the name has come to lead elsewhere while the
  // windows were open, and over another program's newer save only when the
  // person chose to (or that save only added results: a calc).
  QorPinnedFile pinned(absolute.c_str(), true);
  std::string win = QorFromOsPath(absolute);
  CString prog, module;
  CProgDB::ProgEntry* entry = nullptr;
  why = HostPositionProgram(win, prog, module, entry, code);
  if (!why.empty()) return fail(why, code);
  const std::string label = std::string(prog.GetString()) + "/" + module.GetString();
  // The plug-in writes the result document while the person works (the
  // preview, OK): one that is a link to what is no document of this
  // position alone is refused first, as calc refuses it.
  const std::string linkProblem = qorhost::LinkedDocumentProblem(absolute, qorhost::ResultDocumentOf(win));
  if (!linkProblem.empty()) return fail("no result document: " + linkProblem + "; nothing is written through it");

  std::unique_ptr<CQorDisplay> display = openDisplay ? openDisplay(&why) : nullptr;
  if (!display) {
    if (!why.starts_with("no display")) why = "no display" + (why.empty() ? std::string() : ": " + why);
    return fail("edit needs a display: " + why, kHostUsage);
  }

  // The lock stands beside the file the pin holds, in the folder it keeps
  // open: where the edit reads the position.
  const std::string lockPath = HostEditLockPath(absolute);
  CEditLock lock(lockPath, pinned.Folder(), "." + NameOf(pinned.Target()) + ".lock");
  bool busy = false;
  if (!lock.Take(why, busy)) return fail(why);
  // What killed saves left beside the position (the result document's, the
  // pictures') and beside the file its name leads to (its own): removed
  // once nobody else edits it (for a name without links both are one folder,
  // which the second pass finds clean).
  for (const std::string& folder : {HostParentFolder(absolute), HostParentFolder(lockPath)})
    HostRemoveStaleTemporaries(folder, &out);

  // The position's folder is current while the plug-in works, as for calc:
  // what it writes beside the position (the result document, its pictures)
  // goes there.
  CCurDir keep;
  HostEnterPositionFolder(win);

  int doc = HostOpenPosition(win, why);
  if (!doc) return fail(why);
  // The position as read, against which another program's save made while
  // the windows are open is judged.
  const std::string read = PositionState(doc);
  bool keptTheirs = false;   // the person kept another program's newer save

  std::string error;
  int result = 0;
  try {
    CDisplayInUse inUse(display.get());
    CHostWindows windows(*entry, (NameOf(file) + " - " + label + " - borvik2005").c_str());
    if (!windows.Ok()) {
      error = windows.Error();
    } else if (entry->SetData(windows.Main(), doc) != 1) {
      error = "the plug-in took no document";
    } else {
      windows.ShowFrame();
      HWND frame = windows.FrameWindow();
      CHostFrame& host = windows.Frame();
      // The host's Escape and Enter come first (the plug-in's dialogs would
      // swallow them: they never close on Escape or Enter); then every
      // message goes to the plug-in, as a host's loop does; then to the
      // dialogs' own keys.
      UINT last = 0;   // the message the loop handled last
      HWND lastWindow = NULL;   // and the window it went to
      bool acted = false;       // the person pressed a key or a mouse button, or turned the wheel
      auto preTranslate = [&](MSG* msg) -> BOOL {
        host.RouteWheel(msg);
        last = msg->message;
        lastWindow = msg->hwnd;
        const UINT m = msg->message;
        if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN ||
            m == WM_MBUTTONDOWN || m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL)
          acted = true;
        if (IsCancelKey(frame, *msg)) {
          host.End(IDCANCEL);
          return TRUE;
        }
        if (IsFrameTabKey(frame, *msg)) {
          MoveFocusByTab(frame, msg->hwnd);
          return TRUE;
        }
        if (IsDefaultButtonKey(frame, *msg)) {
          HWND ok = ::GetDlgItem(frame, IDOK);
          if (ok && ::IsWindowEnabled(ok))
            ::SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
          return TRUE;
        }
        // A character typed on the frame's own buttons, which lie in no
        // dialog: the dialog manager's answer (the control whose mnemonic it
        // is acts, else the bell), not a key dropped without a sound.
        if (m == WM_CHAR && ::GetParent(msg->hwnd) == frame) return ::IsDialogMessageA(frame, msg);
        return entry->PreTranslateMessage(msg) ? TRUE : FALSE;
      };
      // After each message: a control the keyboard (or a jump) reached is
      // scrolled into view in the main dialog's pane. The focus the windows
      // take before the person acts (the main dialog's first control, which
      // may lie beyond the pane's right edge) is followed as a click's: the
      // panes open at their origins.
      auto done = [&] {
        if (::IsWindow(frame)) host.FollowFocus(acted ? last : WM_LBUTTONDOWN, acted ? lastWindow : NULL);
        return host.Result() != 0 || !::IsWindow(frame);
      };
      // The position as the windows give it back before the person works:
      // what a cancel would discard is measured against it.
      entry->GetData(windows.Main(), doc);
      const std::string opened = PositionState(doc);
      // OK saves while the windows are open: a save that fails (a full
      // disk, a file that became read-only) says why and the person's
      // input stays in the windows, to be saved again or abandoned.
      for (;;) {
        if (!QorRunLoopUntil(done, preTranslate)) {
          error = "the display went away";
          break;
        }
        result = ::IsWindow(frame) ? host.Result() : IDCANCEL;
        // Escape, "Abbrechen" or the window's close box: changes the
        // person made are not discarded without a question. "Nein" is its
        // default button: Return after a cancel leaves the file as it was.
        if (result == IDCANCEL && ::IsWindow(frame) && entry->GetData(windows.Main(), doc) == 1 &&
            PositionState(doc) != opened) {
          const int answer = ::MessageBoxA(frame, (NameOf(file) + ": Änderungen speichern?").c_str(), "borvik2005",
                                           MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
          if (answer == IDCANCEL || answer == 0) {   // back to the windows
            host.Resume();
            continue;
          }
          if (answer == IDYES) result = IDOK;
        }
        if (result != IDOK) break;
        // An input that is no number: the main dialog names it, and the
        // person saves it as typed or goes back to it.
        if (::SendMessageA(windows.MainWindow(), kQorAskBeforeSave, 0, 0) == 1) {
          host.Resume();
          continue;
        }
        if (entry->GetData(windows.Main(), doc) != 1) {
          error = "the plug-in gave no position back";
          break;
        }
        const SaveEnd end = SaveOverOthers(doc, win, absolute, pinned, read, [&] {
          const std::string name = NameOf(file);
          return ::MessageBoxA(frame, (name + " was saved by another program since it was opened here.\n\n"
                                       "Ja: save what is in this window over it (the other program's save is lost).\n"
                                       "Nein: keep the other program's file as it is and discard what was changed here.")
                                          .c_str(),
                               "borvik2005", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
        });
        if (end == SaveEnd::kSaved) break;
        if (end == SaveEnd::kKeptTheirs) {
          keptTheirs = true;
          break;
        }
        const std::string refused = qorhost::PinRefusal(absolute, pinned);
        const std::string why = "not saved" + (refused.empty() ? HostWhyNotWritten(absolute, absolute, "the position file")
                                                               : ": " + refused + "; nothing is written through it");
        ::MessageBoxA(frame, (NameOf(file) + ": " + why + ".\n\nWhat you typed is still open: the window's OK saves it "
                              "once the cause is gone, Abbrechen leaves the file as it was.").c_str(),
                      "borvik2005", MB_OK | MB_ICONERROR);
        err << "error: " << file << ": " << why << "; still open\n";
        host.Resume();
      }
    }
  } catch (CException* e) {
    e->Delete();
    error = "the plug-in failed";
  } catch (...) {
    error = "the plug-in failed";
  }
  if (!error.empty()) {
    QRDOM_CloseDoc(doc);
    return fail(error);
  }
  QRDOM_CloseDoc(doc);
  if (keptTheirs) {
    out << file << "  " << label << "  unchanged: " << NameOf(file)
        << " was saved by another program while it was open, and that file stays\n";
    return kHostOk;
  }
  if (result != IDOK) {   // never saved: the position stays as it was
    out << file << "  " << label << "  unchanged\n";
    return kHostOk;
  }
  out << file << "  " << label << "  saved\n";
  return kHostOk;
}
