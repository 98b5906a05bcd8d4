// `show FILE --png DIR`: the position opened in its plug-in's input dialog
// and preview window without a display ("CreateInputDlg",
// "CreatePreviewDlg", "SetData"), each page of each window painted by the
// windows themselves into a PNG named by the window and page. The position
// is only read; the pictures appear all together or not at all.
#include "Host.h"
#include "HostWindows.h"

#include <HostPaths.h>

#include <commctrl.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinrender.h>
#include <qwinui.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A page's caption as part of a file name: letters, digits and "-" kept
// (bytes of UTF-8 letters too), blanks as "_", the rest left out.
std::string FileNamePart(const std::string& caption) {
  std::string out;
  for (unsigned char c : caption) {
    if (std::isalnum(c) || c >= 0x80 || c == '-') out += static_cast<char>(c);
    else if ((c == ' ' || c == '_' || c == '/') && !out.empty() && out.back() != '_') out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "seite" : out;
}

// Pictures painted so far under temporary names in the folder; renamed to
// their own names together at the end, removed when anything failed.
class PictureSet {
 public:
  // `folder` as the command line named it (for the names reported) and as
  // an absolute path (written to while another folder is current).
  PictureSet(std::string folder, std::string absolute) : m_named(std::move(folder)), m_folder(std::move(absolute)) {}
  ~PictureSet() {
    for (const auto& p : m_pictures) unlink(p.first.c_str());
  }
  bool Paint(HWND window, const std::string& name) {
    std::string temp = m_folder + "/.show." + std::to_string(getpid()) + "." + std::to_string(m_pictures.size()) + ".png";
    if (!QorPaintWindowToPng(window, temp.c_str())) {
      m_error = "cannot write " + temp + ": " + std::strerror(errno ? errno : EIO);
      unlink(temp.c_str());
      return false;
    }
    m_pictures.push_back({temp, m_folder + "/" + name});
    return true;
  }
  // Gives the pictures their names; false (none left) when one fails.
  bool Commit(std::vector<std::string>& names) {
    for (size_t i = 0; i < m_pictures.size(); ++i)
      if (rename(m_pictures[i].first.c_str(), m_pictures[i].second.c_str()) != 0) {
        m_error = "cannot write " + m_pictures[i].second + ": " + std::strerror(errno);
        for (size_t j = 0; j < i; ++j) unlink(m_pictures[j].second.c_str());
        return false;
      }
    for (const auto& p : m_pictures) names.push_back(m_named + p.second.substr(m_folder.size()));
    m_pictures.clear();
    return true;
  }
  const std::string& Error() const { return m_error; }

 private:
  std::string m_named;
  std::string m_folder;
  std::vector<std::pair<std::string, std::string>> m_pictures;   // temporary, final
  std::string m_error;
};

// Each page of the window's tab controls (the whole window when it has
// none), as "<prefix>-<nn>-<caption>.png".
bool PaintPages(HWND window, const std::string& prefix, PictureSet& pictures) {
  std::vector<HWND> tabs = HostTabControls(window);
  if (tabs.empty()) return pictures.Paint(window, prefix + ".png");
  int number = 0;
  for (HWND tab : tabs) {
    int id = ::GetDlgCtrlID(tab);
    int count = static_cast<int>(::SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      RECT item{};
      ::SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      if (item.right <= item.left) continue;   // a hidden page
      if (!QorPickTab(window, id, i)) continue;   // a page the dialog does not let go to
      char number2[16];
      std::snprintf(number2, sizeof number2, "%02d", ++number);
      if (!pictures.Paint(window, prefix + "-" + number2 + "-" + FileNamePart(HostTabCaption(tab, i)) + ".png")) return false;
    }
  }
  return true;
}

// `show` only reads the position, yet its pages may write as they are
// shown: the output page writes the result document beside the position
// and the sketches write their pictures into the current folder. So the
// windows work on copies: the position and the other positions of its
// folder (which its pages may take loads and values from) are copied into a
// private scratch folder, which is current while the windows live and is
// removed with everything written into it.
class CScratchFolder {
 public:
  // False, with the reason, when the folder cannot be made or a copy fails.
  bool Make(const std::string& position, std::string& copy, std::string& why) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "borvik2005-show-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      why = std::string("no scratch folder: ") + std::strerror(errno);
      return false;
    }
    m_path = pattern;
    std::error_code ec;
    fs::path source(position);
    fs::path folder = source.has_parent_path() ? source.parent_path() : fs::path(".");
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      std::string ext = e.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::error_code one;
      if (ext == ".qrx" && e.is_regular_file(one) && !(e.path().filename() == source.filename()))
        fs::copy_file(e.path(), fs::path(m_path) / e.path().filename(), one);   // a source that fails to copy is missed, as a missing one
    }
    copy = (fs::path(m_path) / source.filename()).string();
    if (!fs::copy_file(source, copy, ec)) {
      why = "cannot copy the position: " + ec.message();
      return false;
    }
    return true;
  }
  ~CScratchFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace

int HostShowPosition(const std::string& file, const std::string& pngDir, std::ostream& out, std::ostream& err) {
  auto fail = [&](const std::string& why, int code = kHostPositionFailed) {
    err << "error: " << file << ": " << why << "; no picture written\n";
    return code;
  };
  int code = kHostOk;
  std::string why = HostCheckPositionPath(file, code);
  if (!why.empty()) return fail(why, code);
  std::error_code ec;
  std::filesystem::create_directories(pngDir, ec);
  struct stat dir;
  if (stat(pngDir.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return fail("no picture folder " + pngDir + (ec ? ": " + ec.message() : ""), kHostUsage);
  if (access(pngDir.c_str(), W_OK) != 0) return fail("cannot write into " + pngDir + ": " + std::strerror(errno));

  std::string win = QorFromOsPath(file);
  CString prog, module;
  CProgDB::ProgEntry* entry = nullptr;
  why = HostPositionProgram(win, prog, module, entry, code);
  if (!why.empty()) return fail(why, code);
  const std::string pictureDir = std::filesystem::absolute(pngDir, ec).string();
  CScratchFolder scratch;
  std::string copy;
  if (!scratch.Make(file, copy, why)) return fail(why);
  CCurDir keep;
  SetCurrentDirectoryA(QorFromOsPath(scratch.Path()).c_str());
  int doc = HostOpenPosition(QorFromOsPath(copy), why);
  if (!doc) return fail(why);

  std::vector<std::string> names;
  std::string error;
  {
    CHostWindows windows(*entry);
    if (!windows.Ok()) {
      error = windows.Error();
    } else if (entry->SetData(windows.Main(), doc) != 1) {
      error = "the plug-in took no document";
    } else {
      PictureSet pictures(pngDir, pictureDir.empty() ? pngDir : pictureDir);
      bool ok = PaintPages(windows.MainWindow(), "eingabe", pictures) &&
                PaintPages(windows.PreviewWindow(), "vorschau", pictures) && pictures.Commit(names);
      if (!ok) error = pictures.Error();
    }
  }
  QRDOM_CloseDoc(doc);   // never saved: the position stays as it was
  if (!error.empty()) return fail(error);
  out << file << "  " << prog.GetString() << "/" << module.GetString() << "  " << names.size() << " picture(s)\n";
  for (const std::string& name : names) out << "  " << name << "\n";
  return kHostOk;
}
