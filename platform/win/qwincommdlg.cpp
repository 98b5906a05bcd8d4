// The common file dialogs, answered by the scripted UI driver (commdlg.h).
#include "commdlg.h"

#include "qwinfile.h"
#include "qwinui.h"
#include "qwinwnd.h"

#include <cstring>
#include <string>

namespace qwincommdlg {

thread_local DWORD t_lastError = 0;

// "a\0b\0\0" as "a|b||"; reads at most `limit` bytes.
std::string FilterText(LPCSTR filter) {
  std::string text;
  if (!filter) return text;
  const size_t limit = 65536;
  size_t pos = 0;
  while (pos < limit) {
    size_t len = strnlen(filter + pos, limit - pos);
    if (len == 0) break;
    text.append(filter + pos, len);
    text += '|';
    pos += len + 1;
  }
  if (!text.empty()) text += '|';
  return text;
}

std::string InitialName(const OPENFILENAMEA& ofn) {
  if (!ofn.lpstrFile || ofn.nMaxFile == 0) return std::string();
  return std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

size_t NameStart(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

// The full path of a choice: relative ones are taken in the initial folder,
// else the current folder; the default extension is added to a name
// without one.
std::string FullChoice(const std::string& choice, const OPENFILENAMEA& ofn) {
  std::string path = choice;
  bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':'));
  if (!absolute && ofn.lpstrInitialDir && *ofn.lpstrInitialDir) path = std::string(ofn.lpstrInitialDir) + "\\" + path;
  char full[4096];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  if (n > 0 && n < sizeof full) path = full;
  if (ofn.lpstrDefExt && path.find('.', NameStart(path)) == std::string::npos) {
    std::string ext = ofn.lpstrDefExt;
    ext.erase(0, ext.find_first_not_of("*."));
    if (!ext.empty()) path += "." + ext;
  }
  return path;
}

const char* Caption(const OPENFILENAMEA& ofn, bool save) {
  if (ofn.lpstrTitle && *ofn.lpstrTitle) return ofn.lpstrTitle;
  return save ? "Save As" : "Open";
}

// Asks what the flags ask about a choice, as the dialog does before it
// closes; false when the choice is refused.
bool Accepts(const std::string& path, const OPENFILENAMEA& ofn, bool save) {
  HWND owner = ofn.hwndOwner;
  const char* caption = Caption(ofn, save);
  std::string name = path.substr(NameStart(path));
  if (name.empty() || IsFolder(path)) return false;
  std::string folder = path.substr(0, NameStart(path));
  if (folder.size() > 1) folder.pop_back();
  bool folderExists = folder.empty() || IsFolder(folder);
  if (!folderExists && (ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
    MessageBoxA(owner, (path + "\nPath does not exist.\nCheck the path and try again.").c_str(), caption,
                MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  bool exists = Exists(path);
  if (!save && !exists) {
    if (ofn.Flags & OFN_FILEMUSTEXIST) {
      MessageBoxA(owner, (path + "\nFile not found.\nCheck the file name and try again.").c_str(), caption,
                  MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    if (ofn.Flags & OFN_CREATEPROMPT) {
      return MessageBoxA(owner, (path + "\nThis file does not exist.\nDo you want to create it?").c_str(), caption,
                         MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }
  }
  if (save && exists && (ofn.Flags & OFN_OVERWRITEPROMPT)) {
    return MessageBoxA(owner, (name + " already exists.\nDo you want to replace it?").c_str(), caption,
                       MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  }
  return true;
}

// Hands an accepted path back through the structure; false when it does
// not fit.
bool Deliver(const std::string& path, OPENFILENAMEA* ofn) {
  if (path.size() + 1 > ofn->nMaxFile || path.size() > 0xFFFF) {
    if (ofn->nMaxFile >= 2) {
      WORD needed = static_cast<WORD>(path.size() + 1 > 0xFFFF ? 0xFFFF : path.size() + 1);
      memcpy(ofn->lpstrFile, &needed, sizeof needed);
    }
    t_lastError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  size_t nameStart = NameStart(path);
  size_t dot = path.find_last_of('.');
  ofn->nFileOffset = static_cast<WORD>(nameStart);
  ofn->nFileExtension =
      static_cast<WORD>(dot == std::string::npos || dot < nameStart ? path.size() : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0)
    QorCopyTextOut(path.substr(nameStart), ofn->lpstrFileTitle, static_cast<int>(ofn->nMaxFileTitle));
  ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (ofn->lpstrDefExt) {
    std::string ext = ofn->lpstrDefExt;
    ext.erase(0, ext.find_first_not_of("*."));
    std::string chosen = ofn->nFileExtension < path.size() ? path.substr(ofn->nFileExtension) : std::string();
    if (QorCompareNoCase(chosen, ext) != 0) ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  }
  if (!(ofn->Flags & OFN_NOCHANGEDIR) && nameStart > 0) {
    std::string folder = path.substr(0, nameStart > 1 ? nameStart - 1 : nameStart);
    SetCurrentDirectoryA(folder.c_str());
  }
  return true;
}

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
  t_lastError = 0;
  if (!ofn) {
    t_lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    t_lastError = FNERR_INVALIDFILENAME;
    return FALSE;
  }
  CQorUIDriver& driver = CQorUIDriver::Instance();
  size_t record = driver.RecordFileDialog(QorShownFileDialog{
      ofn->hwndOwner, save, ofn->lpstrTitle ? ofn->lpstrTitle : "", FilterText(ofn->lpstrFilter),
      ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "", InitialName(*ofn), ofn->lpstrDefExt ? ofn->lpstrDefExt : "",
      ofn->Flags, std::string()});
  if (ofn->nFilterIndex == 0 && ofn->lpstrFilter && *ofn->lpstrFilter) ofn->nFilterIndex = 1;

  // Modal: the owner is disabled while the dialog is open.
  HWND owner = ofn->hwndOwner;
  bool disabledOwner = owner && IsWindow(owner) && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  std::string accepted;
  std::string choice;
  bool cancel = false;
  while (driver.TakeFileScript(&choice, &cancel) && !cancel) {
    std::string path = FullChoice(choice, *ofn);
    if (Accepts(path, *ofn, save)) {
      accepted = path;
      break;
    }
  }
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (accepted.empty() || !Deliver(accepted, ofn)) return FALSE;
  driver.SetFileDialogResult(record, accepted);
  return TRUE;
}

}  // namespace qwincommdlg

void CQorUIDriver::ScriptFileChoice(const char* path) {
  m_fileScripts.push_back(FileScript{path == NULL, path ? path : ""});
}

BOOL CQorUIDriver::TakeFileScript(std::string* path, bool* cancel) {
  if (m_fileScripts.empty()) return FALSE;
  *cancel = m_fileScripts.front().cancel;
  *path = m_fileScripts.front().path;
  m_fileScripts.pop_front();
  return TRUE;
}

size_t CQorUIDriver::RecordFileDialog(const QorShownFileDialog& shown) {
  m_fileDialogs.push_back(shown);
  return m_fileDialogs.size() - 1;
}

void CQorUIDriver::SetFileDialogResult(size_t record, const std::string& result) {
  // A ClearRecords while the dialog was open drops its record.
  if (record < m_fileDialogs.size()) m_fileDialogs[record].result = result;
}

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return qwincommdlg::RunFileDialog(ofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return qwincommdlg::RunFileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return qwincommdlg::t_lastError; }
