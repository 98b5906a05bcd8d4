// `show FILE --png DIR`: the position opened in its plug-in's input dialog
// and preview window without a display ("CreateInputDlg",
// "CreatePreviewDlg", "SetData"), each page of each window painted by the
// windows themselves into a PNG named by the window and page. The position
// is only read; the pictures appear all together or not at all.
#include "Host.h"
#include "HostWindows.h"

#include <commctrl.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinrender.h>
#include <qwinui.h>

#include <sys/stat.h>
#include <unistd.h>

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
  explicit PictureSet(std::string folder) : m_folder(std::move(folder)) {}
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
    for (const auto& p : m_pictures) names.push_back(p.second);
    m_pictures.clear();
    return true;
  }
  const std::string& Error() const { return m_error; }

 private:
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
  int doc = HostOpenPosition(win, why);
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
      PictureSet pictures(pngDir);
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
