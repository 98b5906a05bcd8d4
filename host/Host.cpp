// The commands programs, list, calc and convert (CHost) and RunHost, which
// runs every command (Host.h). The files they work on are in HostFiles.cpp,
// what a position file is and says in HostJudge.cpp, the temporaries a run
// leaves in HostTemporaries.cpp, the command line in HostArgs.cpp.
#include "Host.h"
#include "HostJudge.h"
#include "HostWindows.h"
#include "HostFiles.h"
#include "HostTemporaries.h"

#include <BaseData.h>
#include <Catalogue.h>
#include <FileIdentification.h>
#include <HostPaths.h>
#include <PosConverter.h>
#include <ProgDB.h>

#include <afxwin.h>
#include <commctrl.h>
#include <qrdom.h>
#include <qorxdisplay.h>
#include <qwinfileerrors.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinui.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace qorhost;

namespace {

// Dialogs the host answers in its own way.
constexpr UINT kImportedValueDialog = 562;    // imported values whose sources are gone
constexpr int kPlauStart = 3;                 // "Berechnung starten"

// What the help-text callback got; printed with -v.
std::ostream* g_helpOut = nullptr;

void ShowRtfTip(const char* rtfFile) {
  if (g_helpOut) *g_helpOut << "help text: " << (rtfFile ? rtfFile : "") << "\n";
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

// ---------------------------------------------------------------- the plausibility dialog

// The answer to the plausibility dialog: read the counts and the messages,
// press "Abbrechen" when it is visible (there are errors), else
// "Berechnung starten".
void AnswerPlausibility(HWND dialog, PlauSeen& seen) {
  ReadPlausibility(dialog, seen);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && IsWindowVisible(cancel)) {
    seen.refused = true;
    QorClick(dialog, IDCANCEL);
  } else if (!QorClick(dialog, kPlauStart)) {
    seen.refused = true;
    QorClick(dialog, IDCANCEL);
  }
}

// One run at a time calculates a position. Two runs of one folder at once
// would each read the position before the other saved it, draw its
// identity apart, and the one whose save is refused would put its older
// document back over the one the other run wrote. The lock is an flock of
// the position file itself, held from before it is read until its save and
// its document are settled, and let go when the run ends or is killed; a
// save replaces the file, so a run that waited locks again the file that
// now stands under the name (the one it reads, then as up to date). A file
// that is no regular file, cannot be opened or takes no lock is judged
// without one (the judgement refuses the first two).
class CPositionCalcLock {
 public:
  explicit CPositionCalcLock(const std::string& os) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      struct stat named, held;
      if (stat(os.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
      m_fd = open(os.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (m_fd < 0) return;
      int locked;
      while ((locked = flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      const bool usable = locked == 0 && fstat(m_fd, &held) == 0 && S_ISREG(held.st_mode);
      if (usable && stat(os.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return;
      Release();
      if (!usable) return;
    }
  }
  ~CPositionCalcLock() { Release(); }
  CPositionCalcLock(const CPositionCalcLock&) = delete;
  CPositionCalcLock& operator=(const CPositionCalcLock&) = delete;

 private:
  void Release() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }
  int m_fd = -1;
};

// ---------------------------------------------------------------- the host

class CHost {
 public:
  CHost(const HostArgs& args, std::ostream& out, std::ostream& err)
      : m_args(args), m_out(out), m_err(err) {}

  int Run();

 private:
  int Programs();
  int List();
  int Calc();
  int Convert();

  struct Position {
    std::string os;     // absolute
    std::string shown;  // as the command line named it
  };
  // The positions of a run, kept packed: a folder and a name each, their
  // paths made when a position's turn comes. A run over thousands of new
  // positions holds a few dozen bytes a position, in a few large blocks,
  // not two paths in blocks of their own between the run's other ones.
  class CRunPlan {
   public:
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    Position operator[](size_t i) const {
      const Entry& e = m_entries[i];
      const Folder& f = m_folders[e.folder];
      if (e.name == kWhole) return {f.os, f.shown};
      const char* name = m_names.data() + e.name;
      return {JoinPath(f.os, name), JoinPath(f.shown, name)};
    }
    void AddFolder(const std::string& os, const std::string& shown) { m_folders.push_back({os, shown}); }
    // A position of the folder added last.
    void AddName(const std::string& name) {
      m_entries.push_back({uint32_t(m_folders.size() - 1), uint32_t(m_names.size())});
      m_names.append(name).push_back('\0');
    }
    void AddFile(const std::string& os, const std::string& shown) {
      AddFolder(os, shown);
      m_entries.push_back({uint32_t(m_folders.size() - 1), kWhole});
    }
    // The positions from `first` on (all of one folder) in name order.
    void SortNamesFrom(size_t first) {
      std::sort(m_entries.begin() + static_cast<std::ptrdiff_t>(first), m_entries.end(),
                [this](const Entry& a, const Entry& b) { return strcmp(&m_names[a.name], &m_names[b.name]) < 0; });
    }
    void Done() {
      m_entries.shrink_to_fit();
      m_names.shrink_to_fit();
    }

   private:
    static constexpr uint32_t kWhole = std::numeric_limits<uint32_t>::max();   // the folder is the file
    struct Folder {
      std::string os, shown;
    };
    struct Entry {
      uint32_t folder;
      uint32_t name;   // offset in m_names, kWhole for a file named as such
    };
    std::vector<Folder> m_folders;
    std::vector<Entry> m_entries;
    std::string m_names;   // each closed by a 0
  };
  // The ".qrx" files the operands name, in name order per folder; missing
  // paths and empty folders are reported and counted.
  CRunPlan Positions();
  // The run in calculation order (indices into the plan): each position
  // after the positions of the run it takes loads or imported values from,
  // name order otherwise. Positions that depend on each other in a cycle
  // keep their name order; each cycle is noted once.
  std::vector<uint32_t> OrderBySources(const CRunPlan& files);
  // Registers the help-text callback with every installed plug-in; false
  // when none loads.
  bool LoadPlugIns();
  // One position of calc; returns true when it went through, with the
  // verdict of its checks.
  bool CalcOne(const Position& p, size_t index, size_t count, Verdict& verdict);
  // Removes what interrupted saves left in the folder of a position: the
  // temporary files of the file replacement, older than this run, whose
  // writer is gone. Once per folder and run.
  void RemoveStaleTemporaries(const std::string& folder);
  // Whether `convert` would change the file: it converts a copy in a
  // folder of its own, so that `list` changes nothing.
  bool ConvertWouldChange(const std::string& os, const CString& prog, const CString& module,
                          const CString& version);

  int DescriptionCount();

  // Reports go to stdout, errors to stderr; whichever is written flushes the
  // other first, so that a terminal shows them in order.
  std::ostream& Out() {
    m_err.flush();
    return m_out;
  }
  std::ostream& Err() {
    m_out.flush();
    return m_err;
  }

  const HostArgs& m_args;
  std::ostream& m_out;
  std::ostream& m_err;
  CPosConverter m_converter;
  int m_usageErrors = 0;
  std::set<std::string> m_resultFolders;
  std::set<std::string> m_cleanedFolders;
  // The files result documents of this run lead to through symbolic links,
  // and the position of each (its file, and as the command line named it).
  struct LinkedBy {
    std::string position, shown;
  };
  std::unordered_map<std::string, LinkedBy> m_linkedDocuments;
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
    Err() << "error: no program descriptions in " << QorToOsPath(GetProgramDir() + "\\pi") << "\n";
    return kHostNoPrograms;
  }
  switch (m_args.command) {
    case HostCommand::kPrograms: return Programs();
    case HostCommand::kList: return List();
    case HostCommand::kCalc: return Calc();
    case HostCommand::kConvert: return Convert();
    case HostCommand::kNew: return HostNewPosition(m_args.paths[0], m_args.paths[1], Out(), Err());
    case HostCommand::kShow: return HostShowPosition(m_args.paths[0], m_args.pngDir, Out(), Err());
    case HostCommand::kEdit: return HostEditPosition(m_args.paths[0], QorOpenXDisplay, Out(), Err());
    default: return kHostUsage;
  }
}

// The file a library name of the catalogue loads (".dll" read as ".so",
// looked up in the exe folder), relative to the program folder when it lies
// there: "bin/Murcheck.so".
std::string LoadedFile(const CString& name) {
  std::string os = QorLibraryPath(GetExeDir() + "\\" + name);
  std::string program = QorToOsPath(GetProgramDir());
  if (!program.empty() && program.back() != '/') program += '/';
  return program.size() > 1 && os.starts_with(program) ? os.substr(program.size()) : os;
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
    // Each library as the description names it, then the file that is loaded.
    auto library = [](const CString& name, const CString& entry) {
      if (name.IsEmpty()) return std::string("-");
      return std::string(name.GetString()) + (entry.IsEmpty() ? "" : ":" + std::string(entry.GetString())) + " = " +
             LoadedFile(name);
    };
    m_out << ProgramLabel(p->shortProgName, p->shortModuleName) << "  \"" << p->progName.GetString()
          << "\"  type " << p->progType << "  plug-in " << library(p->DLLName, CString()) << " ("
          << (p->IsInstalled() ? "installed" : "not installed") << ")  calc "
          << library(p->calcDLLName, p->calcProcName) << "  report " << library(p->rtfDLLName, p->rtfProcName)
          << "  version " << version.GetString() << "\n";
  }
  return kHostOk;
}

int CHost::List() {
  std::string folder = Absolute(m_args.paths[0]);
  if (!IsDirectory(folder)) {
    if (Exists(folder))
      Err() << "error: " << CleanPath(m_args.paths[0]) << ": not a folder; list takes the folder of the files it shows\n";
    else
      Err() << "error: no such folder: " << CleanPath(m_args.paths[0]) << "\n";
    return kHostUsage;
  }
  // What killed lists and shows left in the folder of temporary files.
  HostRemoveLeftScratchFolders();
  std::vector<std::string> names = FilesOf(folder);
  std::unordered_set<std::string> folded;   // the names, letter case folded
  for (const std::string& name : names) folded.insert(FoldCase(name));
  // The result documents that belong to a position show in its row.
  std::set<std::string> owned;
  const std::string realFolder = HostRealPath(folder);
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
    // What a save is writing, or what a killed one left: calc removes the
    // latter once its writer has gone.
    const KeptName kept = KeptDocumentOf(name);
    if (const long writer = kept.writer ? kept.writer : ReplacementWriterOf(name)) {
      // "(process N)" while it may write, else what became of it.
      const std::string process = "(process " + std::to_string(writer) + ")";
      const std::string ended = "(" + HostWriterEnded(writer) + ")";
      const std::string& doc = kept.document;
      std::string notFile;
      const bool stale = HostIsStaleTemporary(folder, name, &notFile);
      std::string text;
      if (!notFile.empty())
        text = std::string("named as a ") + (kept.writer ? "kept result document" : "temporary file of a save") + " " +
               ended + ", but " + notFile + "; calc leaves it";
      else if (kept.writer && kept.none)
        text = "mark that " + doc + " was not there before a calculation " +
               (stale ? ended + "; the next calc of this folder removes the " + doc +
                            " that calculation made unless its position was saved with it, and this mark"
                      : process);
      else if (kept.writer && stale && !HostFolderHasPositionOf(folder, doc))
        // Kept beside the file a position's linked result document leads to.
        text = "older " + doc + " kept by a calculation " + ended +
               " of a position in another folder whose result document is a link to it; the next calc of that "
               "folder puts it back unless the position was saved with the new " + doc + ", and removes this name";
      else if (kept.writer)
        text = "older " + doc + " kept by a calculation " +
               (stale ? ended + "; the next calc of this folder puts it back unless the position was saved "
                                "with the new " + doc + ", and removes this name"
                      : process);
      else if (stale)
        text = "temporary file of an interrupted save " + ended + "; the next calc of this folder removes it";
      else if (WriterRuns(writer))
        text = "temporary file of a save in progress " + process;
      else
        text = "temporary file of an interrupted save " + ended;
      rows.push_back({name, text});
      continue;
    }
    if (HasExtension(name, ".qrx")) {
      // A link is judged as calc judges it: another name of a position of
      // this folder, or refused.
      if (const PositionLink link = PositionLinkOf(os); link.link && (!link.why.empty() || link.name != name)) {
        rows.push_back({name, link.why.empty() ? "the position " + link.name +
                                                     " by another name (a symbolic link); calc calculates it by its own name"
                                               : link.why + "; calc calculates nothing through it"});
        continue;
      }
      int doc = 0;
      Judgement judged = JudgeFile(os, nullptr, &doc);
      const CString& prog = judged.prog;
      const CString& module = judged.module;
      const CString& version = judged.version;
      if (judged.read && m_converter.HasConverter(prog, module) && ConvertWouldChange(os, prog, module, version)) {
        QRDOM_CloseDoc(doc);
        rows.push_back({name, ProgramLabel(prog, module) + "  old format: run convert"});
        continue;
      }
      if (!judged.problem.empty()) {
        rows.push_back({name, (prog.IsEmpty() ? "" : judged.Label() + "  ") + judged.problem});
        continue;
      }
      text = ProgramLabel(prog, module) + "  " + (version.IsEmpty() ? "-" : version.GetString());
      std::string rtf = ResultDocumentOf(win);
      // A link calc writes nothing through is no document of the position.
      // One it writes through is looked at where it leads, resolved once.
      std::string target;
      const std::string linkProblem = LinkedDocumentProblem(os, rtf, &target);
      const std::string& file = target.empty() ? rtf : target;
      const FileStamp stamp = linkProblem.empty() ? StampOf(file) : FileStamp();
      bool exists = stamp.exists;
      if (!linkProblem.empty()) {
        QRDOM_CloseDoc(doc);
        text += "  no result document: " + linkProblem + "; nothing is written through it";
      } else {
        PosState state = StateOf(doc);
        bool current = exists && DocumentIsCurrent(doc, file, &stamp);
        // A calculation that went through says what calc said of it: the
        // verdict of its checks, or that the engine aborted.
        std::string engineMessage;
        std::string outcome = state == PosState::kCalculated ? OutcomeOf(doc, engineMessage) : std::string();
        QRDOM_CloseDoc(doc);   // never saved: listing changes nothing
        if (state == PosState::kCalculated && outcome.starts_with("aborted"))
          text += "  " + outcome;
        else if (state == PosState::kCalculated)
          text += std::string(current ? "  calculated" : exists ? "  out of date" : "  result document missing") +
                  "  " + outcome;
        else
          text += std::string("  ") + StateText(state);
        if (exists) {
          text += "  -> " + BaseName(rtf);
          if (state != PosState::kCalculated) text += " (out of date)";
        }
        std::string sources;
        for (const std::string& source : SourcesOf(win)) {
          sources += (sources.empty() ? "  sources: " : ", ") + source;
          if (!folded.count(FoldCase(source))) sources += " (missing)";
        }
        text += sources;
        if (!engineMessage.empty()) text += "\n    engine: " + Indented(engineMessage, "            ");
      }
      if (exists) owned.insert(BaseName(rtf));
      // A document its link leads to in this folder is the position's too,
      // as calc writes it: no free text position of its own.
      if (exists && !target.empty() && target.substr(0, target.rfind('/')) == realFolder)
        owned.insert(BaseName(target));
    } else if (std::string problem = HostEntryProblem(os); !problem.empty()) {
      text = problem;
    } else if (CProgDB::ProgEntry* entry = GetProgDB().GetProgramOfFile(win.c_str())) {
      text = ProgramLabel(entry->shortProgName, entry->shortModuleName) + "  " + entry->progName.GetString();
    } else {
      text = "not a position";
    }
    rows.push_back({name, text});
  }
  for (const Row& r : rows)
    if (!owned.count(r.name)) Out() << r.name << "  " << r.text << "\n";
  return kHostOk;
}

bool CHost::ConvertWouldChange(const std::string& os, const CString& prog, const CString& module,
                               const CString& version) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = HostScratchFolderPattern("list");
  if (pattern.empty() || !mkdtemp(pattern.data())) return true;   // cannot tell: say what the table says
  std::string copy = pattern + "/" + BaseName(os);
  bool changed = true;
  if (fs::copy_file(os, copy, ec) && !ec) {
    std::string before, after;
    QorReadFileContents(copy.c_str(), &before);
    m_converter.ConvertFile(QorFromOsPath(copy).c_str(), prog, module, version);
    changed = !QorReadFileContents(copy.c_str(), &after) || after != before;
  }
  fs::remove_all(pattern, ec);
  return changed;
}

CHost::CRunPlan CHost::Positions() {
  CRunPlan files;
  for (const std::string& given : m_args.paths) {
    std::string os = Absolute(given);
    std::string shown = CleanPath(given);
    if (IsDirectory(os)) {
      size_t before = files.size();
      files.AddFolder(os, shown);
      EachFileOf(os, ".qrx", [&files](const std::string& name) { files.AddName(name); });
      files.SortNamesFrom(before);
      // Nothing to do is no error.
      if (files.size() == before) Out() << shown << "  no positions\n";
    } else if (struct stat link; Exists(os) || lstat(os.c_str(), &link) == 0) {
      // A link that leads nowhere is named by its judgement, not as missing.
      files.AddFile(os, shown);
    } else {
      Err() << shown << "  error: no such file or folder\n";
      ++m_usageErrors;
    }
  }
  files.Done();
  return files;
}

std::vector<uint32_t> CHost::OrderBySources(const CRunPlan& files) {
  const uint32_t n = static_cast<uint32_t>(files.size());
  // The run's files by folder and name, letter case folded as the platform
  // finds files: the hashes of these keys sorted, one look-up per source,
  // not a walk over the run (a hash found is confirmed by its key).
  auto folderOf = [](const std::string& os) { return os.substr(0, os.rfind('/') + 1); };
  auto keyOf = [&files, &folderOf](uint32_t j) {
    const std::string os = files[j].os;
    return folderOf(os) + FoldCase(BaseName(os));
  };
  using Keyed = std::pair<size_t, uint32_t>;   // hash of the key, position
  std::vector<Keyed> byKey(n);
  for (uint32_t j = 0; j < n; ++j) byKey[j] = {std::hash<std::string>()(keyOf(j)), j};
  std::sort(byKey.begin(), byKey.end());
  // The positions of the run that position i reads: before[beforeAt[i]] up
  // to before[beforeAt[i + 1]].
  std::vector<uint32_t> before, beforeAt(size_t(n) + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    const std::string os = files[i].os;
    const std::string folder = folderOf(os);
    for (const std::string& source : SourcesOf(QorFromOsPath(os))) {
      const std::string key = folder + FoldCase(source);
      const auto found = std::equal_range(byKey.begin(), byKey.end(), Keyed{std::hash<std::string>()(key), 0},
                                          [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
      for (auto it = found.first; it != found.second; ++it)
        if (it->second != i && keyOf(it->second) == key) before.push_back(it->second);
    }
    beforeAt[i + 1] = static_cast<uint32_t>(before.size());
  }
  byKey = std::vector<Keyed>();

  // Strongly connected components (Tarjan), iteratively.
  constexpr uint32_t kUnseen = std::numeric_limits<uint32_t>::max();
  std::vector<uint32_t> index(n, kUnseen), low(n, 0), component(n, kUnseen);
  std::vector<bool> onStack(n, false);
  std::vector<uint32_t> stack;
  uint32_t counter = 0, components = 0;
  for (uint32_t root = 0; root < n; ++root) {
    if (index[root] != kUnseen) continue;
    std::vector<std::pair<uint32_t, uint32_t>> work{{root, 0}};
    while (!work.empty()) {
      auto& [v, next] = work.back();
      if (next == 0 && index[v] == kUnseen) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
      }
      if (next < beforeAt[v + 1] - beforeAt[v]) {
        const uint32_t w = before[beforeAt[v] + next++];
        if (index[w] == kUnseen) {
          work.push_back({w, 0});
        } else if (onStack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      if (low[v] == index[v]) {
        uint32_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          component[w] = components;
        } while (w != v);
        ++components;
      }
      const uint32_t done = v;
      work.pop_back();
      if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
    }
  }
  index = std::vector<uint32_t>();
  low = std::vector<uint32_t>();

  // Components in name order of their first member, each preceded by the
  // components it reads (so a source that sorts last comes just before its
  // first reader); inside a component, name order. The members of
  // component c: members[memberAt[c]] up to members[memberAt[c + 1]].
  std::vector<uint32_t> members(n), memberAt(size_t(components) + 1, 0);
  for (uint32_t i = 0; i < n; ++i) ++memberAt[component[i] + 1];
  std::partial_sum(memberAt.begin(), memberAt.end(), memberAt.begin());
  {
    std::vector<uint32_t> fill(memberAt.begin(), memberAt.end() - 1);
    for (uint32_t i = 0; i < n; ++i) members[fill[component[i]]++] = i;
  }
  // What each component reads, by the first members of those components,
  // in their order: needs[needsAt[c]] up to needs[needsAt[c + 1]].
  std::vector<std::pair<uint32_t, uint32_t>> needs;   // component, first member of one it reads
  for (uint32_t i = 0; i < n; ++i)
    for (uint32_t k = beforeAt[i]; k < beforeAt[i + 1]; ++k)
      if (component[before[k]] != component[i]) needs.push_back({component[i], members[memberAt[component[before[k]]]]});
  std::sort(needs.begin(), needs.end());
  needs.erase(std::unique(needs.begin(), needs.end()), needs.end());
  std::vector<uint32_t> needsAt(size_t(components) + 1, 0);
  for (const auto& need : needs) ++needsAt[need.first + 1];
  std::partial_sum(needsAt.begin(), needsAt.end(), needsAt.begin());

  std::vector<bool> placed(components, false);
  std::vector<uint32_t> ordered;
  ordered.reserve(n);
  // Iterative depth-first walk: the dependency graph of the components has
  // no cycle, and a long chain of sources needs no deep stack.
  std::vector<std::pair<uint32_t, uint32_t>> work;   // component, its next need
  for (uint32_t start = 0; start < n; ++start) {
    const uint32_t c0 = component[start];
    if (placed[c0]) continue;
    placed[c0] = true;
    work.push_back({c0, needsAt[c0]});
    while (!work.empty()) {
      auto& [c, it] = work.back();
      if (it != needsAt[c + 1]) {
        const uint32_t d = component[needs[it++].second];
        if (!placed[d]) {
          placed[d] = true;
          work.push_back({d, needsAt[d]});
        }
        continue;
      }
      if (memberAt[c + 1] - memberAt[c] > 1) {
        std::string names;
        for (uint32_t k = memberAt[c]; k < memberAt[c + 1]; ++k)
          names += (names.empty() ? "" : ", ") + files[members[k]].shown;
        Out() << "note: " << names << " take loads or values from each other; calculated in name order\n";
      }
      for (uint32_t k = memberAt[c]; k < memberAt[c + 1]; ++k) ordered.push_back(members[k]);
      work.pop_back();
    }
  }
  return ordered;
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
    Out() << "message box \"" << box.caption << "\": " << Indented(box.text, "  ") << "\n";
  return any;
}

int CHost::Calc() {
  const CRunPlan files = Positions();
  const std::vector<uint32_t> order = OrderBySources(files);
  if (!order.empty() && !LoadPlugIns()) {
    Err() << "error: no plug-in could be loaded\n";
    return kHostNoPrograms;
  }
  size_t ok = 0, failed = 0, met = 0, notMet = 0, noChecks = 0, otherNames = 0;
  // Each position once, by its own name: a position file that is a symbolic
  // link to a position of its own folder is that position by another name,
  // and any other link is refused by name (PositionLinkOf).
  std::unordered_set<std::string> inRun, done;
  for (size_t i = 0; i < files.size(); ++i) inRun.insert(files[i].os);
  for (size_t i = 0; i < order.size(); ++i) {
    Position p = files[order[i]];
    const std::string head = "[" + std::to_string(i + 1) + "/" + std::to_string(order.size()) + "] " + p.shown + "  ";
    if (const PositionLink link = PositionLinkOf(p.os); link.link) {
      if (!link.why.empty()) {
        Err() << head << "not calculated: " << link.why << "; nothing is calculated through it\n";
        ++failed;
        continue;
      }
      if (link.name != BaseName(p.os)) {
        const std::string own = JoinPath(p.os.substr(0, p.os.rfind('/')), link.name);
        if (inRun.count(own) || done.count(own)) {
          Out() << head << "the position " << link.name
                << " by another name (a symbolic link); calculated once, by its own name\n";
          ++otherNames;
          continue;
        }
        p = {own, ShownBeside(p.shown, own)};
      }
    }
    done.insert(p.os);
    RemoveStaleTemporaries(p.os.substr(0, p.os.rfind('/')));
    Verdict verdict;
    if (!CalcOne(p, i + 1, order.size(), verdict)) {
      ++failed;
      continue;
    }
    ++ok;
    if (verdict.checks == 0)
      ++noChecks;
    else if (verdict.Met())
      ++met;
    else
      ++notMet;
  }
  std::ostream& out = Out();
  out << files.size() - otherNames << " position(s): " << ok << " ok, " << failed << " failed";
  if (m_usageErrors) out << ", " << m_usageErrors << " path error(s)";
  out << "; checks: " << met << " met, " << notMet << " NOT MET, " << noChecks << " no checks\n";
  for (const std::string& folder : m_resultFolders) out << "results in " << folder << "\n";
  if (m_usageErrors) return kHostUsage;
  if (failed) return kHostPositionFailed;
  return notMet ? kHostChecksNotMet : kHostOk;
}

void CHost::RemoveStaleTemporaries(const std::string& folder) {
  if (!m_cleanedFolders.insert(folder).second) return;
  HostRemoveStaleTemporaries(folder, &Out());
}

bool CHost::CalcOne(const Position& p, size_t index, size_t count, Verdict& verdict) {
  std::string win = QorFromOsPath(p.os);
  // The line and what is indented below it go out together: to stdout when
  // the position went through, to stderr when it failed.
  std::string head = "[" + std::to_string(index) + "/" + std::to_string(count) + "] " + p.shown + "  ";
  auto fail = [&](const std::string& label, const std::string& status) {
    Err() << head << (label.empty() ? "" : label + "  ") << status << "\n";
    return false;
  };

  // The platform reads "\" as a folder separator, so such a file cannot
  // be named to it.
  if (p.os.find('\\') != std::string::npos) return fail("", "error: a path holding \"\\\" cannot be used");

  // The position's name is resolved once, before it is read, with the
  // version read: its save (and a conversion's) writes that very file
  // through its folder, held open, and only over that version; nothing is
  // written where the name has come to lead elsewhere or another program
  // saved the file meanwhile.
  CPositionCalcLock calculating(p.os);
  QorPinnedFile position(p.os.c_str(), true);
  // Links were judged before the position's turn (PositionLinkOf); a name
  // made a link since is judged by what the pin found, since the save goes
  // there: only to the same file of this folder.
  if (!position.LinkText().empty()) {
    const std::string& target = position.Target();
    const std::string folder = HostRealPath(p.os.substr(0, p.os.rfind('/')));
    if (target.substr(0, target.rfind('/')) != folder || BaseName(target) != BaseName(p.os))
      return fail("", "not calculated: " + BaseName(p.os) + " is a symbolic link to " + position.LinkText() +
                          " (made during the run); nothing is calculated through it");
  }

  // Conversion happens here, right before the file is read, and nowhere
  // else but in convert.
  int doc = 0;
  const Judgement judged = JudgeFile(p.os, &m_converter, &doc);
  const std::string label = judged.Label();
  if (!judged.problem.empty()) return fail(label, judged.problem);
  CProgDB::ProgEntry* entry = judged.entry;
  if (entry->progType != CProgDB::kTypeModule || entry->DLLName.IsEmpty() || !entry->IsInstalled()) {
    QRDOM_CloseDoc(doc);
    return fail(label, "no plug-in");
  }

  CCurDir keep;
  HostEnterPositionFolder(win);

  int root = QRDOM_GetRootElement(doc);
  int info = QRDOM_FindFirstChild(root, "info");
  // A template takes the norm of the settings as the plug-in reads it and
  // is written as a position; the line says so.
  const bool isTemplate = QRDOM_GetInt(info, "bIsTemplate") != 0;
  // The norm as the control page shows it: a partial-area position (M9),
  // computed by DIN 1053-100, shows the one it asked for ("normwahl").
  auto pageNorm = [&judged](int rootElement) {
    const int norm = QRDOM_GetInt(QRDOM_FindFirstChild(rootElement, "info"), "norm");
    if (judged.module != "M9") return norm;
    const int tfpr = QRDOM_FindFirstChild(QRDOM_FindFirstChild(rootElement, "input"), "tfpr");
    const int asked = tfpr ? QRDOM_GetIntWithDefault(tfpr, "normwahl", 0, 1) : 0;
    return asked ? asked : norm;
  };
  const int templateNorm = pageNorm(root);
  // A position this run finds changed is calculated, as --force would: the
  // plug-in writes back what it read in its own form (a root "version" set
  // back, the input as it was), so the driver could find the stored
  // fingerprint its own again and build no document that was due.
  if (m_args.force || StateOf(doc) != PosState::kCalculated) CFingerPrint().WriteAttr(info, "input_fingerprint");

  std::string clash;
  std::string rtf = ResultDocumentOf(win, &clash);
  // A result document that is a symbolic link is written through only to a
  // result document of this position alone, and no two positions of a run
  // write one file through links.
  // The document's name is resolved once, here: the judgement below is of
  // that file, and the report library's replacement writes that very file
  // (through its folder, kept open) or, where the name has come to lead
  // elsewhere meanwhile, nothing.
  QorPinnedFile pinned(rtf.c_str());
  std::string linked, forAnother;
  std::string linkProblem = LinkedDocumentProblem(p.os, rtf, &linked, &pinned, &forAnother);
  if (linkProblem.empty()) linkProblem = PinRefusal(rtf, pinned);
  if (linkProblem.empty() && !linked.empty()) {
    // The position by its file: a position named twice in a run is one.
    const std::string real = HostRealPath(p.os);
    const std::string& position = real.empty() ? p.os : real;
    const auto [first, fresh] = m_linkedDocuments.emplace(linked, LinkedBy{position, p.shown});
    if (!fresh && first->second.position != position)
      linkProblem = BaseName(rtf) + " is a symbolic link to " + pinned.LinkText() +
                    ", where the result document of " + first->second.shown + " leads too in this run";
    // Written before this run for a position of another folder: no
    // writer of the file in this run.
    else if (!forAnother.empty()) {
      linkProblem = forAnother;
      if (fresh) m_linkedDocuments.erase(first);
    }
  }
  if (!linkProblem.empty()) {
    QRDOM_CloseDoc(doc);
    return fail(label, "no result document: " + linkProblem + "; nothing is written through it");
  }
  // The file judged: the stamps are of what the replacement writes.
  const std::string& judgedRtf = pinned.Target().empty() ? rtf : pinned.Target();
  // In the pinned folder, where the replacement writes, wherever the path
  // leads by then.
  auto judgedStamp = [&] {
    return pinned.Folder() >= 0 ? StampOf(pinned.Folder(), BaseName(judgedRtf)) : StampOf(judgedRtf);
  };
  FileStamp rtfBefore = judgedStamp();
  CFingerPrint docBefore = ElementPrint(root);
  bool needed = StateOf(doc) != PosState::kCalculated || !rtfBefore.exists || !DocumentIsCurrent(doc, judgedRtf, &rtfBefore);
  // Only where a new document is due: an unchanged position's stays as it is.
  // A template's may be: the plug-in calculates it anew where it takes
  // another norm than the one its results were computed by.
  CKeptDocument olderDocument(needed || isTemplate ? rtf : std::string(), pinned);
  // A document written through a link carries the identity the position
  // keeps, so that the position still knows it when renamed: made here
  // where it keeps none yet, saved with the position.
  if (needed && !linked.empty()) {
    struct stat link;
    if (lstat(rtf.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) KeepPositionIdentity(doc, link.st_ino);
  }

  // Nobody at the screen: the driver starts clean and gets the host's answers.
  CQorUIDriver& ui = CQorUIDriver::Instance();
  ui.Reset();
  ui.SetDialogDefaultAnswer(kImportedValueDialog, IDCANCEL);
  PlauSeen plau;
  ui.ScriptDialog([&plau](HWND dialog) { AnswerPlausibility(dialog, plau); }, kPlausibilityDialog);

  // Whatever the plug-in throws ends this position, not the run.
  std::string status;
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
  if (!result) result = QRDOM_FindFirstChild(root, "results");
  std::string message = result ? QRDOM_GetString(result, "message") : "";
  std::string ignored;
  const std::string outcome = OutcomeOf(doc, ignored, &verdict);
  FileStamp rtfAfter = judgedStamp();
  const int normAfter = pageNorm(root);
  // A template that took another norm is due a document of that norm.
  if (isTemplate && (normAfter != templateNorm || !(rtfAfter == rtfBefore))) needed = true;
  if (!status.empty()) {
    // already failed
  } else if (!reached) {
    status = "no plug-in";
  } else if (plau.refused) {
    status = "refused";
  } else if (!result) {
    status = "no result";
  } else if (outcome.starts_with("aborted")) {
    // Also a result without a verdict: it would pass for one that has none.
    status = outcome;
  } else if (const std::string refused = PinRefusal(rtf, pinned); !refused.empty()) {
    // The name led elsewhere when the document was due: nothing was written
    // through it, and what it leads to now is no document of this run.
    status = "no result document: " + refused + "; nothing is written through it";
  } else if (const std::string other = rtfBefore.exists ? NoLongerARegularFile(rtf, pinned) : std::string();
             !other.empty()) {
    status = "no result document: " + other + "; nothing is written through it";
  } else if (!rtfAfter.exists || rtfAfter.size == 0 || (needed && rtfAfter == rtfBefore)) {
    status = "no result document";
    // Two positions whose names differ only in letter case would share one
    // result document; neither gets one.
    if (!clash.empty()) status += ": \"" + clash + "\" in the same folder has the same name";
    else status += HostWhyNotWritten(p.os, rtf, "the result document");
  }

  // The host owns the document: saved (atomically, by QRDOM) when the
  // calculation went through and changed it, closed in any case. A position
  // that was refused or failed stays as it was, byte for byte: what the
  // driver wrote into it (its input written back, cleared fingerprints)
  // belongs to no calculation.
  // A position whose name leads elsewhere now, or which another program
  // saved after it was read, is not saved; its result document goes back
  // to what it was (the position is then out of date).
  // Where there was no document before the run and another program saved
  // the position anew, the document this run made stays: that program's own
  // may be the one it replaced, and the newer position is better left out
  // of date than without any.
  bool keepMade = false;
  if (status.empty() && reached && !(ElementPrint(root) == docBefore) && !QRDOM_SaveDoc(doc)) {
    std::string refused = PinRefusal(p.os, position);
    if (refused.empty()) refused = NoLongerARegularFile(p.os, position);
    if (refused.empty()) {
      status = "not saved" + HostWhyNotWritten(p.os, p.os, "the position file");
    } else {
      keepMade = position.LastChange().what == QorPinnedFile::Change::kNewer && olderDocument.HadNone();
      status = "not saved: " + refused +
               (keepMade ? "; the result document this run made stays, out of date for it"
                         : "; no result of this run is kept for it");
    }
  }
  QRDOM_CloseDoc(doc);
  bool ok = status.empty();
  if (!ok) olderDocument.Restore(rtfAfter, keepMade);

  std::string text = head + label + "  ";
  if (ok) {
    text += std::string(needed ? "calculated" : "up to date") + "  " + verdict.Text() + "  -> " + ShownBeside(p.shown, rtf);
    if (isTemplate) {
      text += "  template: took the norm of the settings, " + NormAsItsPageNamesIt(judged.prog, judged.module, normAfter) +
              (normAfter == templateNorm ? std::string(", as it named")
                                         : " (it named " + NormAsItsPageNamesIt(judged.prog, judged.module, templateNorm) + ")") +
              ", now a position";
    }
    m_resultFolders.insert(rtf.substr(0, rtf.rfind('/')));
  } else {
    text += status;
  }
  text += "\n";
  if (!ok && !message.empty() && status.starts_with("aborted"))
    text += "    engine: " + Indented(message, "            ") + "\n";
  for (const QorShownMessageBox& box : ui.MessageBoxes())
    text += "    message box \"" + std::string(box.caption) + "\": " + Indented(box.text, "      ") + "  [" +
            AnswerName(box.answer) + "]\n";
  text += PlausibilityLines(plau);
  for (const QorShownDialog& d : ui.Dialogs())
    if (d.templateId != kPlausibilityDialog)
      text += "    dialog " + std::to_string(d.templateId) + " \"" + std::string(d.caption) + "\"  [" +
              AnswerName(d.result) + "]\n";
  ui.Reset();
  (ok ? Out() : Err()) << text;
  return ok;
}

int CHost::Convert() {
  const CRunPlan files = Positions();
  size_t failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const Position p = files[i];
    if (p.os.find('\\') != std::string::npos) {
      Err() << p.shown << "  error: a path holding \"\\\" cannot be used\n";
      ++failed;
      continue;
    }
    std::string win = QorFromOsPath(p.os);
    // Judged as calc and list judge it; only a file that was read whole and
    // names a program with a converter goes to the converter.
    const Judgement judged = JudgeFile(p.os, nullptr);
    const CString& prog = judged.prog;
    const CString& module = judged.module;
    const CString& version = judged.version;
    if (!judged.problem.empty() && !(judged.read && m_converter.HasConverter(prog, module))) {
      Err() << p.shown << "  " << (prog.IsEmpty() ? "" : judged.Label() + "  ") << judged.problem << "\n";
      ++failed;
      continue;
    }
    std::string line = p.shown + "  " + ProgramLabel(prog, module);
    if (!m_converter.ConvertFile(win.c_str(), prog, module, version)) {
      Out() << line << "  current\n";
      continue;
    }
    CString newProg, newModule;
    ReadPositionHeader(win.c_str(), newProg, newModule, nullptr);
    line += " -> " + ProgramLabel(newProg, newModule);
    if (newModule.IsEmpty()) {
      Err() << line << "  error: no module code\n";
      ++failed;
    } else if (newProg == prog && newModule == module) {
      Out() << line << "  unchanged\n";
    } else {
      Out() << line << "\n";
    }
  }
  if (m_usageErrors) return kHostUsage;
  return failed ? kHostPositionFailed : kHostOk;
}

}  // namespace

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
  // Each folder's positions by their result documents, made once a run.
  qorhost::CDocumentIndexRun documents;
  CHost host(parsed, out, err);
  int code = host.Run();
  g_helpOut = nullptr;
  return code;
}
