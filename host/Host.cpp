#include "Host.h"

#include <BaseData.h>
#include <Catalogue.h>
#include <FileIdentification.h>
#include <HostPaths.h>
#include <PosConverter.h>
#include <ProgDB.h>

#include <afxwin.h>
#include <commctrl.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinui.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Dialogs the host answers in its own way.
constexpr UINT kPlausibilityDialog = 518;     // errors and warnings before a calculation
constexpr UINT kImportedValueDialog = 562;    // imported values whose sources are gone
constexpr int kPlauErrorCount = 11117;
constexpr int kPlauWarningCount = 11118;
constexpr int kPlauTree = 10098;
constexpr int kPlauStart = 3;                 // "Berechnung starten"

// What the help-text callback got; printed with -v.
std::ostream* g_helpOut = nullptr;

void ShowRtfTip(const char* rtfFile) {
  if (g_helpOut) *g_helpOut << "help text: " << (rtfFile ? rtfFile : "") << "\n";
}

// ---------------------------------------------------------------- paths

bool IsDirectory(const std::string& os) {
  struct stat st;
  return stat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& os) {
  struct stat st;
  return stat(os.c_str(), &st) == 0;
}

// A command-line path made absolute against the current folder (without
// resolving links), so that it survives changes of the current folder.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return path;
  return std::string(buf) + "/" + path;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& name, const char* ext) {
  size_t n = strlen(ext);
  if (name.size() <= n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i]) return false;
  return true;
}

// The regular files of a folder (links followed), sorted by name bytes.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st;
      if (stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The result document of a position (Linux form), as the calculation driver
// names it, found on disk as the platform finds it. Empty when the position
// has none; *clash then names the other position of its folder that maps to
// the same document, if that is why.
std::string ResultDocumentOf(const std::string& winPath, std::string* clash = nullptr) {
  std::string rtf = QorResultDocumentPath(winPath.c_str(), clash);
  return rtf.empty() ? rtf : QorToOsPath(rtf.c_str());
}

struct FileStamp {
  bool exists = false;
  off_t size = 0;
  timespec mtime{};
  ino_t inode = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && inode == o.inode;
  }
};

FileStamp StampOf(const std::string& os) {
  FileStamp s;
  struct stat st;
  if (!os.empty() && stat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    s.exists = true;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.inode = st.st_ino;
  }
  return s;
}

// ---------------------------------------------------------------- documents

CFingerPrint ElementPrint(int elem) {
  CFingerPrint fp;
  fp.FromElement(elem);
  return fp;
}

// The calculation state of an open position, read as the driver reads it.
enum class PosState { kCalculated, kChanged, kNotCalculated };

PosState StateOf(int doc) {
  int root = QRDOM_GetRootElement(doc);
  if (!root || !QRDOM_FindFirstChild(root, "result")) return PosState::kNotCalculated;
  CFingerPrint stored;
  stored.ReadAttr(QRDOM_FindFirstChild(root, "info"), "input_fingerprint");
  if (stored.IsZero()) return PosState::kNotCalculated;
  return stored == ElementPrint(QRDOM_FindFirstChild(root, "input")) ? PosState::kCalculated
                                                                      : PosState::kChanged;
}

const char* StateText(PosState s) {
  switch (s) {
    case PosState::kCalculated: return "calculated";
    case PosState::kChanged: return "changed since";
    default: return "not calculated";
  }
}

std::string ProgramLabel(const CString& prog, const CString& module) {
  return std::string(prog.GetString()) + "/" + module.GetString();
}

const char* AnswerName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDCLOSE: return "Close";
    case IDTRYAGAIN: return "Try again";
    case IDCONTINUE: return "Continue";
    default: return "?";
  }
}

// Text printed on indented lines: line breaks continue the indentation.
std::string Indented(const std::string& text, const char* indent) {
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    out += c;
    if (c == '\n') out += indent;
  }
  return out;
}

// ---------------------------------------------------------------- the plausibility dialog

// What the scripted plausibility dialog saw.
struct PlauSeen {
  bool shown = false;
  UINT errors = 0, warnings = 0;
  std::vector<std::string> lines;   // "error: text", "warning: text"
  bool refused = false;
};

void ReadTree(HWND tree, HTREEITEM item, const std::string& prefix, PlauSeen& seen) {
  for (; item; item = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                               reinterpret_cast<LPARAM>(item)))) {
    char text[1024] = "";
    TVITEM tv{};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    std::string path = prefix.empty() ? text : prefix + "\\" + text;
    HTREEITEM child = reinterpret_cast<HTREEITEM>(
        SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    if (child)
      ReadTree(tree, child, path, seen);
    else
      seen.lines.push_back(std::string(tv.iImage == 0 ? "error: " : "warning: ") + path);
  }
}

// The answer to the plausibility dialog: read the counts and the messages,
// press "Abbrechen" when it is visible (there are errors), else
// "Berechnung starten".
void AnswerPlausibility(HWND dialog, PlauSeen& seen) {
  seen.shown = true;
  seen.errors = GetDlgItemInt(dialog, kPlauErrorCount, nullptr, FALSE);
  seen.warnings = GetDlgItemInt(dialog, kPlauWarningCount, nullptr, FALSE);
  if (HWND tree = GetDlgItem(dialog, kPlauTree))
    ReadTree(tree,
             reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), "", seen);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && IsWindowVisible(cancel)) {
    seen.refused = true;
    QorClick(dialog, IDCANCEL);
  } else if (!QorClick(dialog, kPlauStart)) {
    seen.refused = true;
    QorClick(dialog, IDCANCEL);
  }
}

// ---------------------------------------------------------------- the host

class CHost {
 public:
  CHost(const HostArgs& args, std::ostream& out) : m_args(args), m_out(out) {}

  int Run();

 private:
  int Programs();
  int List();
  int Calc();
  int Convert();

  // The ".qrx" files the operands name, in name order per folder; missing
  // paths and empty folders are reported and counted.
  struct Position {
    std::string os;     // absolute
    std::string shown;  // as the command line named it
  };
  std::vector<Position> Positions();
  // Registers the help-text callback with every installed plug-in; false
  // when none loads.
  bool LoadPlugIns();
  // One position of calc; returns true when it went through.
  bool CalcOne(const Position& p, size_t index, size_t count);

  int DescriptionCount();

  const HostArgs& m_args;
  std::ostream& m_out;
  CPosConverter m_converter;
  int m_usageErrors = 0;
  int m_inputErrors = 0;
  std::set<std::string> m_resultFolders;
};

int CHost::DescriptionCount() {
  CProgDB& db = GetProgDB();
  int count = 0;
  CProgDB::ProgEntry* e = nullptr;
  for (POSITION pos = db.GetStartPosition(); pos;) {
    db.GetNextProgram(pos, e);
    if (e && e->descriptionTime != 0) ++count;
  }
  return count;
}

int CHost::Run() {
  g_helpOut = m_args.verbose ? &m_out : nullptr;
  // No program has a converter while files are only looked at.
  g_pPosConverter = nullptr;
  if (DescriptionCount() == 0) {
    m_out << "error: no program descriptions in " << QorToOsPath(GetProgramDir() + "\\pi") << "\n";
    return kHostNoPrograms;
  }
  switch (m_args.command) {
    case HostCommand::kPrograms: return Programs();
    case HostCommand::kList: return List();
    case HostCommand::kCalc: return Calc();
    case HostCommand::kConvert: return Convert();
    default: return kHostUsage;
  }
}

int CHost::Programs() {
  CProgDB& db = GetProgDB();
  std::vector<CProgDB::ProgEntry*> entries;
  CProgDB::ProgEntry* e = nullptr;
  for (POSITION pos = db.GetStartPosition(); pos;) {
    db.GetNextProgram(pos, e);
    if (e) entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const CProgDB::ProgEntry* a, const CProgDB::ProgEntry* b) {
    int c = strcmp(a->shortProgName, b->shortProgName);
    return c != 0 ? c < 0 : strcmp(a->shortModuleName, b->shortModuleName) < 0;
  });
  for (const CProgDB::ProgEntry* p : entries) {
    CString version;
    version.Format("%.2f", p->progVersion);
    m_out << ProgramLabel(p->shortProgName, p->shortModuleName) << "  \"" << p->progName.GetString()
          << "\"  type " << p->progType << "  plug-in "
          << (p->DLLName.IsEmpty() ? "-" : p->DLLName.GetString()) << " ("
          << (p->IsInstalled() ? "installed" : "not installed") << ")  calc "
          << (p->calcDLLName.IsEmpty() ? "-" : (p->calcDLLName + ":" + p->calcProcName).GetString())
          << "  report "
          << (p->rtfDLLName.IsEmpty() ? "-" : (p->rtfDLLName + ":" + p->rtfProcName).GetString())
          << "  version " << version.GetString() << "\n";
  }
  return kHostOk;
}

int CHost::List() {
  std::string folder = Absolute(m_args.paths[0]);
  if (!IsDirectory(folder)) {
    m_out << "error: no such folder: " << m_args.paths[0] << "\n";
    return kHostUsage;
  }
  std::vector<std::string> names = FilesOf(folder);
  // The result documents that belong to a position show in its row.
  std::set<std::string> owned;
  struct Row {
    std::string name, text;
  };
  std::vector<Row> rows;
  for (const std::string& name : names) {
    std::string os = JoinPath(folder, name);
    std::string win = QorFromOsPath(os);
    std::string text;
    if (os.find('\\') != std::string::npos) {
      rows.push_back({name, "not a position (a path holding \"\\\" cannot be used)"});
      continue;
    }
    if (HasExtension(name, ".qrx")) {
      CString prog, module, version;
      ReadPositionHeader(win.c_str(), prog, module, &version);
      if (m_converter.HasConverter(prog, module)) {
        rows.push_back({name, ProgramLabel(prog, module) + "  old format: run convert"});
        continue;
      }
      CProgDB::ProgEntry* entry = GetProgDB().GetProgramOfFile(win.c_str());
      if (!entry) {
        rows.push_back({name, prog.IsEmpty() ? std::string("not a position")
                                             : ProgramLabel(prog, module) + "  unknown program"});
        continue;
      }
      text = ProgramLabel(prog, module) + "  " + (version.IsEmpty() ? "-" : version.GetString());
      int doc = QRDOM_OpenDoc(win.c_str());
      if (!doc) {
        text += "  unreadable";
      } else {
        text += std::string("  ") + StateText(StateOf(doc));
        QRDOM_CloseDoc(doc);   // never saved: listing changes nothing
      }
      std::string rtf = ResultDocumentOf(win);
      if (StampOf(rtf).exists) {
        text += "  -> " + BaseName(rtf);
        owned.insert(BaseName(rtf));
      }
    } else if (CProgDB::ProgEntry* entry = GetProgDB().GetProgramOfFile(win.c_str())) {
      text = ProgramLabel(entry->shortProgName, entry->shortModuleName) + "  " + entry->progName.GetString();
    } else {
      text = "not a position";
    }
    rows.push_back({name, text});
  }
  for (const Row& r : rows)
    if (!owned.count(r.name)) m_out << r.name << "  " << r.text << "\n";
  return kHostOk;
}

std::vector<CHost::Position> CHost::Positions() {
  std::vector<Position> files;
  for (const std::string& given : m_args.paths) {
    std::string os = Absolute(given);
    if (IsDirectory(os)) {
      size_t before = files.size();
      for (const std::string& name : FilesOf(os))
        if (HasExtension(name, ".qrx")) files.push_back({JoinPath(os, name), JoinPath(given, name)});
      if (files.size() == before) {
        m_out << given << "  error: no positions in this folder\n";
        ++m_inputErrors;
      }
    } else if (Exists(os)) {
      files.push_back({os, given});
    } else {
      m_out << given << "  error: no such file or folder\n";
      ++m_usageErrors;
    }
  }
  return files;
}

bool CHost::LoadPlugIns() {
  // The callback goes to each plug-in before anything else; that is also
  // the call that loads it, once, for the whole run.
  CProgDB& db = GetProgDB();
  bool any = false;
  CProgDB::ProgEntry* e = nullptr;
  std::vector<CProgDB::ProgEntry*> entries;
  for (POSITION pos = db.GetStartPosition(); pos;) {
    db.GetNextProgram(pos, e);
    if (e && e->progType == CProgDB::kTypeModule && !e->DLLName.IsEmpty() &&
        e->DLLName != kHostProgramFileName && e->IsInstalled())
      entries.push_back(e);
  }
  CQorUIDriver::Instance().Reset();
  for (CProgDB::ProgEntry* p : entries) {
    p->RegisterShowRtfTip(ShowRtfTip);
    if (p->libraryHandle && p->interfaceEntry) any = true;
  }
  for (const QorShownMessageBox& box : CQorUIDriver::Instance().MessageBoxes())
    m_out << "message box \"" << box.caption << "\": " << Indented(box.text, "  ") << "\n";
  return any;
}

int CHost::Calc() {
  std::vector<Position> files = Positions();
  if (!files.empty() && !LoadPlugIns()) {
    m_out << "error: no plug-in could be loaded\n";
    return kHostNoPrograms;
  }
  size_t ok = 0, failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    if (CalcOne(files[i], i + 1, files.size()))
      ++ok;
    else
      ++failed;
  }
  m_out << files.size() << " position(s): " << ok << " ok, " << failed << " failed";
  if (m_inputErrors + m_usageErrors) m_out << ", " << m_inputErrors + m_usageErrors << " path error(s)";
  m_out << "\n";
  for (const std::string& folder : m_resultFolders) m_out << "results in " << folder << "\n";
  if (m_usageErrors) return kHostUsage;
  return failed || m_inputErrors ? kHostPositionFailed : kHostOk;
}

bool CHost::CalcOne(const Position& p, size_t index, size_t count) {
  std::string win = QorFromOsPath(p.os);
  m_out << "[" << index << "/" << count << "] " << p.shown << "  ";
  auto fail = [&](const std::string& label, const char* status) {
    m_out << (label.empty() ? "" : label + "  ") << status << "\n";
    return false;
  };

  // The platform reads "\" as a folder separator, so such a file cannot
  // be named to it.
  if (p.os.find('\\') != std::string::npos) return fail("", "error: a path holding \"\\\" cannot be used");

  // Conversion happens here, right before the file is read, and nowhere
  // else but in convert.
  g_pPosConverter = &m_converter;
  CProgDB::ProgEntry* entry = GetProgDB().GetProgramOfFile(win.c_str());
  g_pPosConverter = nullptr;
  CString prog, module;
  ReadPositionHeader(win.c_str(), prog, module, nullptr);
  std::string label = prog.IsEmpty() ? std::string() : ProgramLabel(prog, module);
  if (!entry) return fail(label, "unknown program");
  if (entry->progType != CProgDB::kTypeModule || entry->DLLName.IsEmpty() || !entry->IsInstalled())
    return fail(label, "no plug-in");

  CCurDir keep;
  size_t slash = win.rfind('\\');
  if (slash != std::string::npos) SetCurrentDirectoryA(slash == 0 ? "\\" : win.substr(0, slash).c_str());

  int doc = QRDOM_OpenDoc(win.c_str());
  if (!doc) return fail(label, "unreadable");
  int root = QRDOM_GetRootElement(doc);
  int info = QRDOM_FindFirstChild(root, "info");
  // A position without "info" is damaged: the plug-in reads nothing of it
  // beyond its root, so calculating it would save the position without its
  // loads, variables and combinations. It is left as it is.
  if (!info) {
    QRDOM_CloseDoc(doc);
    return fail(label, "damaged: no \"info\" element, not calculated");
  }
  if (m_args.force) CFingerPrint().WriteAttr(info, "input_fingerprint");

  std::string clash;
  std::string rtf = ResultDocumentOf(win, &clash);
  FileStamp rtfBefore = StampOf(rtf);
  CFingerPrint docBefore = ElementPrint(root);
  CFingerPrint outputStored;
  outputStored.ReadAttr(info, "output_fingerprint");
  CFingerPrint outputNow;
  if (rtfBefore.exists) outputNow.FromFile(QorFromOsPath(rtf).c_str());
  bool needed = StateOf(doc) != PosState::kCalculated || !rtfBefore.exists || outputStored != outputNow;

  // Nobody at the screen: the driver starts clean and gets the host's answers.
  CQorUIDriver& ui = CQorUIDriver::Instance();
  ui.Reset();
  ui.SetDialogDefaultAnswer(kImportedValueDialog, IDCANCEL);
  PlauSeen plau;
  ui.ScriptDialog([&plau](HWND dialog) { AnswerPlausibility(dialog, plau); }, kPlausibilityDialog);

  // Whatever the plug-in throws ends this position, not the run.
  const char* status = nullptr;
  try {
    entry->SilentCalc(doc);
  } catch (CException* e) {
    e->Delete();
    status = "error: the plug-in failed";
  } catch (...) {
    status = "error: the plug-in failed";
  }
  bool reached = entry->libraryHandle && entry->interfaceEntry;

  root = QRDOM_GetRootElement(doc);
  int result = QRDOM_FindFirstChild(root, "result");
  FileStamp rtfAfter = StampOf(rtf);
  if (status) {
    // already failed
  } else if (!reached) {
    status = "no plug-in";
  } else if (plau.refused) {
    status = "refused";
  } else if (!result && !QRDOM_FindFirstChild(root, "results")) {
    status = "no result";
  } else if (QRDOM_GetInt(result ? result : QRDOM_FindFirstChild(root, "results"), "abbruch") != 0) {
    status = "aborted";
  } else if (!rtfAfter.exists || rtfAfter.size == 0 || (needed && rtfAfter == rtfBefore)) {
    status = "no result document";
  }

  // The host owns the document: saved (atomically, by QRDOM) when the
  // calculation changed it, closed in any case.
  bool saved = true;
  if (reached && !(ElementPrint(root) == docBefore)) saved = QRDOM_SaveDoc(doc) != FALSE;
  QRDOM_CloseDoc(doc);
  if (!saved && !status) status = "not saved";
  bool ok = status == nullptr;
  if (ok) status = needed ? "calculated" : "up to date";

  m_out << label << "  " << status;
  // Two positions whose names differ only in letter case would share one
  // result document; neither gets one.
  if (!ok && !clash.empty() && std::strcmp(status, "no result document") == 0)
    m_out << ": \"" << clash << "\" in the same folder has the same name";
  if (ok) m_out << "  -> " << rtf;
  m_out << "\n";
  if (ok) m_resultFolders.insert(rtf.substr(0, rtf.rfind('/')));

  for (const QorShownMessageBox& box : ui.MessageBoxes())
    m_out << "    message box \"" << box.caption << "\": " << Indented(box.text, "      ") << "  ["
          << AnswerName(box.answer) << "]\n";
  if (plau.shown) {
    m_out << "    plausibility: " << plau.errors << " error(s), " << plau.warnings << " warning(s)  ["
          << (plau.refused ? "Abbrechen" : "Berechnung starten") << "]\n";
    for (const std::string& line : plau.lines) m_out << "      " << Indented(line, "        ") << "\n";
  }
  for (const QorShownDialog& d : ui.Dialogs())
    if (d.templateId != kPlausibilityDialog)
      m_out << "    dialog " << d.templateId << " \"" << d.caption << "\"  [" << AnswerName(d.result) << "]\n";
  ui.Reset();
  return ok;
}

int CHost::Convert() {
  std::vector<Position> files = Positions();
  size_t failed = 0;
  for (const Position& p : files) {
    if (p.os.find('\\') != std::string::npos) {
      m_out << p.shown << "  error: a path holding \"\\\" cannot be used\n";
      ++failed;
      continue;
    }
    std::string win = QorFromOsPath(p.os);
    CString prog, module, version;
    ReadPositionHeader(win.c_str(), prog, module, &version);
    m_out << p.shown << "  " << ProgramLabel(prog, module);
    if (prog.IsEmpty()) {
      m_out << "  error: not a position\n";
      ++failed;
      continue;
    }
    if (!m_converter.ConvertFile(win.c_str(), prog, module, version)) {
      m_out << "  current\n";
      continue;
    }
    CString newProg, newModule;
    ReadPositionHeader(win.c_str(), newProg, newModule, nullptr);
    m_out << " -> " << ProgramLabel(newProg, newModule);
    if (newModule.IsEmpty()) {
      m_out << "  error: no module code\n";
      ++failed;
    } else if (newProg == prog && newModule == module) {
      m_out << "  unchanged\n";
    } else {
      m_out << "\n";
    }
  }
  if (m_usageErrors) return kHostUsage;
  return failed || m_inputErrors ? kHostPositionFailed : kHostOk;
}

}  // namespace

const char* HostUsageText() {
  return "usage: borvik2005 [-v] COMMAND [ARGUMENTS]\n"
         "\n"
         "commands:\n"
         "  programs                        list the program catalogue\n"
         "  list FOLDER                     show what each file of FOLDER is (changes nothing)\n"
         "  calc [--force] FOLDER|FILE...   calculate the positions (\".qrx\") and build their\n"
         "                                  result documents; --force calculates unchanged ones too\n"
         "  convert FOLDER|FILE...          bring position files of older modules up to date\n"
         "  --help                          print this text\n"
         "\n"
         "options:\n"
         "  -v                              print the help texts the plug-ins ask for\n"
         "\n"
         "exit codes: 0 all positions ok; 1 some position failed (the others are still done);\n"
         "2 usage error or missing path; 3 no program descriptions or no plug-in loads.\n";
}

bool ParseHostArgs(const std::vector<std::string>& args, HostArgs& parsed, std::string& error) {
  parsed = HostArgs();
  bool optionsEnd = false;
  std::vector<std::string> words;
  for (const std::string& a : args) {
    if (!optionsEnd && a.size() > 1 && a[0] == '-') {
      if (a == "--") optionsEnd = true;
      else if (a == "-v" || a == "--verbose") parsed.verbose = true;
      else if (a == "--help" || a == "-h") parsed.command = HostCommand::kHelp;
      else if (a == "--force" && !words.empty() && words[0] == "calc") parsed.force = true;
      else {
        error = "unknown option: " + a;
        return false;
      }
      continue;
    }
    words.push_back(a);
  }
  if (parsed.command == HostCommand::kHelp) {
    parsed.force = false;
    return true;
  }
  if (words.empty()) {
    error = "no command given";
    return false;
  }
  const std::string& cmd = words[0];
  parsed.paths.assign(words.begin() + 1, words.end());
  for (const std::string& p : parsed.paths)
    if (p.empty()) {
      error = "empty path";
      return false;
    }
  if (cmd == "help") {
    parsed.command = HostCommand::kHelp;
  } else if (cmd == "programs") {
    parsed.command = HostCommand::kPrograms;
    if (!parsed.paths.empty()) error = "programs takes no arguments";
  } else if (cmd == "list") {
    parsed.command = HostCommand::kList;
    if (parsed.paths.size() != 1) error = "list takes one folder";
  } else if (cmd == "calc" || cmd == "convert") {
    parsed.command = cmd == "calc" ? HostCommand::kCalc : HostCommand::kConvert;
    if (parsed.paths.empty()) error = cmd + " needs a folder or file";
  } else {
    error = "unknown command: " + cmd;
  }
  if (!error.empty()) {
    parsed.command = HostCommand::kNone;
    return false;
  }
  return true;
}

int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HostArgs parsed;
  std::string error;
  if (!ParseHostArgs(args, parsed, error)) {
    err << "borvik2005: " << error << "\n" << HostUsageText();
    return kHostUsage;
  }
  if (parsed.command == HostCommand::kHelp) {
    out << HostUsageText();
    return kHostOk;
  }
  CHost host(parsed, out);
  int code = host.Run();
  g_helpOut = nullptr;
  return code;
}
