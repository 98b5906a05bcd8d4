// The shell's folder dialog: CBrowseForFolder wraps SHBrowseForFolder with its
// callback, CProjectBrowser asks for the project folder below a start folder.
#pragma once

#include <afxwin.h>
#include <shlobj.h>

class CBrowseForFolder {
 public:
  // titleId above 0: the title is that string resource of the current module.
  CBrowseForFolder(HWND owner = NULL, LPCITEMIDLIST root = NULL, int titleId = 0);
  CBrowseForFolder(HWND owner, LPCITEMIDLIST root, const CString& title);
  virtual ~CBrowseForFolder() = default;
  CBrowseForFolder(const CBrowseForFolder&) = delete;
  CBrowseForFolder& operator=(const CBrowseForFolder&) = delete;

  // The setters do nothing while the dialog is open.
  void SetOwner(HWND owner);
  void SetRoot(LPCITEMIDLIST root);
  void SetTitle(const CString& title);
  BOOL SetTitle(int titleId);
  void SetFlags(UINT flags);

  CString GetTitle() const { return m_szTitle; }
  UINT GetFlags() const { return m_bi.ulFlags; }
  LPCITEMIDLIST GetRoot() const { return m_bi.pidlRoot; }
  HWND GetOwner() const { return m_bi.hwndOwner; }
  // The path buffer: the chosen folder after a successful SelectFolder.
  CString GetFolderPath() const { return m_szPath; }

  // Runs the dialog; TRUE when a folder was chosen.
  BOOL SelectFolder();

  // While the dialog is open (from OnInit and OnSelChanged): change its
  // selection, status text and OK button. Otherwise they do nothing.
  void SetSelection(LPCITEMIDLIST item) const;
  void SetSelection(const CString& path) const;
  void SetStatusText(const CString& text) const;
  void EnableOK(BOOL enable) const;

 protected:
  virtual void OnInit() const {}                            // the dialog is initialised
  virtual void OnSelChanged(LPCITEMIDLIST /*item*/) const {}  // on every selection change

 private:
  static int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM param, LPARAM data);

  CString m_szTitle;              // the title text the browse information points at
  BROWSEINFOA m_bi;
  char m_szPath[MAX_PATH];
  CString m_strPath;              // the chosen folder
  HWND m_hwnd = NULL;             // the dialog while it is open
};

// Asks for the project folder. A start folder confines the dialog to it.
class CProjectBrowser : public CBrowseForFolder {
 public:
  CProjectBrowser(const CString& title, CString startFolder);
  ~CProjectBrowser() override;

 protected:
  CString m_strTitle;

 private:
  LPITEMIDLIST m_pidlStart = NULL;   // the root made from the start folder, freed here
};

// The item list of a path, parsed by the desktop folder; NULL, after the
// message box "Fehler beim Erzeugen der ItemIDList", when it cannot be made.
// The caller frees it (ILFree / CoTaskMemFree).
LPITEMIDLIST PathToPIDL(const char* path);
