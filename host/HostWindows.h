// The plug-in's windows as the host makes them: a host window, the main
// dialog ("CreateInputDlg") in it and the preview window
// ("CreatePreviewDlg"), in the calling order the plug-ins rely on. `new`
// and `show` use a hidden host window; `edit` a frame a person sees, with
// the main dialog and the preview side by side and the host's buttons "OK"
// and "Abbrechen" below them.
#pragma once

#include <ProgDB.h>

#include <afxwin.h>

#include <ctime>
#include <iosfwd>
#include <string>
#include <vector>

// The main dialog's place in the frame: a pane that holds the dialog at the
// size its pages need and scrolls it when the frame gives less room (a
// screen smaller than the pages, a frame the person made smaller). Its
// scroll bars show only while needed; the wheel, the bars and the keyboard
// move the dialog; a control that gets the focus other than by the mouse
// (Tab, a jump to an input) is scrolled into view.
class CHostPane : public CWnd {
 public:
  CHostPane() = default;
  BOOL MakePane(CWnd* frame);
  // The dialog the pane holds and the size it needs.
  void SetContent(HWND content, SIZE size);
  // The size the content needs, where it changes (the next Update places it).
  void SetContentSize(SIZE size);
  // Scrolls the least so that the window (a descendant of the content)
  // shows whole, or as much of it as the pane holds, its top-left first.
  void ScrollIntoView(HWND window);
  // Where the content is scrolled to (0, 0 at its top-left).
  POINT Offset() const { return m_offset; }
  // Back to the content's top-left.
  void ScrollToOrigin() { ScrollTo(0, 0); }
  // Places the content and the bars for the pane's size and the offset.
  void Update();
  // The content lays itself out again at its size (a WM_SIZE of the size
  // it has: the preview places its buttons by a row of tabs that changed),
  // with its tab strips in their own places, which are then pinned again.
  void LayOutContent();
  // The bars' arrows scroll a page a click (the preview's pictures are
  // read a pane's width at a time), not a line.
  void ScrollPagesByArrows() { m_pageArrows = true; }

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint at);
  afx_msg void OnMouseHWheel(UINT flags, short delta, CPoint at);
  DECLARE_MESSAGE_MAP()

 private:
  void Scroll(int bar, UINT code);
  // Scrolls by a wheel's turn (down or right for a positive `delta`) when
  // the pane has the bar for that way; false when it has none.
  bool WheelScroll(bool sideways, int delta);
  void ScrollTo(int x, int y);
  // The content's tab strips stay in view while the pane is scrolled: each
  // tab control (with the controls beside its tabs) moves by the offset, so
  // its row of tabs keeps its place at the pane's top (sideways only as far
  // as shows the row's right end), and the windows that scroll under the
  // row show only below it (their region). UnpinTabStrips puts them back
  // where the content laid them out.
  void PinTabStrips();
  void UnpinTabStrips();
  struct Pinned {
    HWND window;
    RECT natural;   // in the content's client coordinates
  };
  std::vector<Pinned> m_pinned;
  std::vector<HWND> m_clipped;   // the windows given a region below the row
  // Where the content's tab rows end, in its coordinates (0: no tabs).
  int StripBottom() const;
  HWND m_content = NULL;
  SIZE m_size{0, 0};
  POINT m_offset{0, 0};
  POINT m_placed{-1, -1};   // the offset the content was last placed at
  bool m_updating = false;
  bool m_pageArrows = false;
};

// The host's window. As a frame (MakeFrame) it lays its children out on
// every size change and records which way the person ended: the "OK" or
// "Abbrechen" button, or closing the window (IDCANCEL).
class CHostFrame : public CWnd {
 public:
  CHostFrame() = default;
  // A top-level window with a caption and a sizing border, not yet shown,
  // with the host's buttons.
  BOOL MakeFrame(const char* caption);
  bool IsFrame() const { return m_frame; }
  // The windows laid out side by side above the buttons.
  void SetPanes(HWND main, HWND preview);
  void Layout();
  // The pane that holds the main dialog (a frame's only).
  CHostPane& Pane() { return m_pane; }
  // The pane that holds the preview at the pane's own size: the preview fits
  // its sketches, printout and buttons to it (a frame's only).
  CHostPane& PreviewPane() { return m_previewPane; }
  // A frame too narrow for the dialog and the least preview beside it (a
  // 1024 pixel screen) shows them one at a time, each at the frame's whole
  // size, behind the tabs "Eingabe" and "Vorschau" in the strip of buttons
  // (kFrameTabsId): no page scrolls sideways. Whether it does, and which it
  // shows.
  bool Stacked() const { return m_stacked; }
  bool ShowsPreview() const { return m_stacked && m_showPreview; }
  // Shows the dialog's pane or the preview's (a stacked frame's; the
  // tabs follow). The page the window left shows is noted, and the focus
  // it had is kept (FollowFocus notes it): the person's "Eingabe" or
  // "Vorschau" brings each back as they left it (OnFrameTab).
  void ShowPreview(bool preview);
  static constexpr int kFrameTabsId = 0x7F10;
  // Called after each message of the host's loop with the message it was
  // and the window it went to: a window whose tab changed shows the new
  // page from its origin, not at the offset the last page was scrolled to;
  // a focus that moved other than by a click on the control that took it
  // is scrolled into view.
  void FollowFocus(UINT lastMessage, HWND lastWindow = NULL);
  // A wheel turned over the main dialog's pane while the focus lies outside
  // it (in the preview) goes to the pane, which scrolls the page; other
  // messages, a wheel over the preview, and a wheel over a stacked frame
  // that shows the preview where the hidden pane lies, stay as they are.
  void RouteWheel(MSG* msg);
  // 0 while the person works; IDOK or IDCANCEL once they ended.
  int Result() const { return m_result; }
  void End(int result) {
    if (!m_result) m_result = result;
  }
  // The person goes on working (a save that OK started failed).
  void Resume() { m_result = 0; }

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  void FitTabStrips(HWND content, HWND pane);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnFrameTab(NMHDR* header, LRESULT* result);
  // A pop-up opened from the main dialog (its modal loop disables the
  // frame) while a stacked frame shows the preview (a jump to an input
  // pressed a page's button) shows over the input it belongs to.
  afx_msg void OnEnable(BOOL enable);
  afx_msg LRESULT OnCancelMode(WPARAM, LPARAM);
  // Gives the focus back to the window shown: to `window` when it lies
  // shown in it, else to what it had when the person left it, else to
  // its first input.
  void FocusShown(HWND window = NULL);
  afx_msg void OnOkButton() { End(IDOK); }
  afx_msg void OnCancelButton() { End(IDCANCEL); }
  DECLARE_MESSAGE_MAP()

 private:
  bool m_frame = false;
  int m_result = 0;
  CHostPane m_pane;
  CHostPane m_previewPane;
  HWND m_tabs = NULL;   // "Eingabe", "Vorschau": a stacked frame's
  SIZE m_tabsSize{0, 0};   // their row's
  bool m_stacked = false;
  bool m_showPreview = false;
  HWND m_focus = NULL;
  HWND m_focusBeforeDisabled = NULL;   // the focus when a modal loop began
  int m_mainTab = -1, m_previewTab = -1;   // the tabs last seen chosen
  // A stacked frame's windows as the person left them (main dialog,
  // preview): the page each showed (-1: not yet left) and the control that
  // had the focus in it.
  int m_leftPage[2] = {-1, -1};
  HWND m_leftFocus[2] = {NULL, NULL};
  // The editor of a grid cell the focus was in, as FollowFocus saw it
  // last: the editor closes (its value taken) when the focus leaves the
  // main dialog; the person's "Eingabe" opens it again (FocusShown).
  struct CellEditor {
    HWND editor = NULL;   // the editor window, gone once it closed
    HWND grid = NULL;
    int row = -1, col = -1;
    bool text = false;    // a text editor: its text and selection, and
    CString typed;        // the cell's text from before the edit, which
    CString before;       // Escape in the editor opened again brings back
    DWORD from = 0, to = 0;
  } m_cellEditor;
  void NoteCellEditor(HWND focus);
  bool ReopenCellEditor();
  HWND m_main = NULL;
  HWND m_preview = NULL;
  SIZE m_mainSize{0, 0};      // the main dialog's own size when it came
  // The height of the preview around its lowest sketch (-1 until measured):
  // the preview keeps its sketches at their least height above it, its pane
  // scrolling in a lower frame.
  int m_previewAround = -1;
};

class CHostWindows {
 public:
  // Loads the program's plug-in (its first call, "RegisterShowRtfTip") and
  // makes its windows; Ok() tells whether both exist, Error() why not. With
  // a frame caption the host window is a frame a person sees (still hidden:
  // ShowFrame shows it once the position is in the windows).
  explicit CHostWindows(CProgDB::ProgEntry& entry, const char* frameCaption = nullptr);
  ~CHostWindows();
  CHostWindows(const CHostWindows&) = delete;
  CHostWindows& operator=(const CHostWindows&) = delete;

  bool Ok() const { return m_main && m_previewHwnd; }
  const std::string& Error() const { return m_error; }
  CWnd* Main() const { return m_main; }
  HWND MainWindow() const { return m_mainHwnd; }
  HWND PreviewWindow() const { return m_previewHwnd; }
  CProgDB::ProgEntry& Entry() const { return m_entry; }
  CHostFrame& Frame() { return m_host; }
  HWND FrameWindow() const { return m_host.GetSafeHwnd(); }
  // Lays the frame out, shows it and gives the main dialog the focus.
  void ShowFrame();

 private:
  CProgDB::ProgEntry& m_entry;
  CHostFrame m_host;
  CWnd* m_main = nullptr;
  HWND m_mainHwnd = NULL;
  HWND m_previewHwnd = NULL;
  std::string m_error;
};

// The catalogue entry of a program/module with an installed plug-in; null
// with the reason in `why` otherwise.
CProgDB::ProgEntry* HostPlugInProgram(const CString& prog, const CString& module, std::string& why);

// The OS path's parent folder ("." for a bare name).
std::string HostParentFolder(const std::string& osPath);
// A path as given, made absolute against the current folder (links are
// not resolved).
std::string HostAbsolutePath(const std::string& path);
// Why `file` (a position file or its result document) could not be replaced
// beside the position at `os`: ": the folder cannot be written (<reason>)",
// ": <what> is a folder", ": <what> is read-only", or the reason its
// replacement failed with (": <what> cannot be written (No space left on
// device)"); empty when none is known. calc, new and edit say it alike.
std::string HostWhyNotWritten(const std::string& os, const std::string& file, const char* what);

// How every command judges a file named like a position, in the same words
// (`calc`, `list` and `convert` through one judgement in Host.cpp, `show`
// and `edit` through the checks below):
//
// Why the entry at `os` cannot be read as a file, before anything of it is
// read ("" when it can): "unreadable: a symbolic link to a missing file
// (…)", "unreadable: a loop of symbolic links", "not a regular file: a pipe
// (FIFO)" (a socket, a device, a folder), "unreadable: Permission denied"
// (also a file without its owner's read bit for the administrator, as a file
// without its owner's write bit is read-only for every user).
std::string HostEntryProblem(const std::string& os);
// Why an open position is damaged ("" when it is not): "damaged: no "info"
// element" (the plug-in would read nothing of it beyond its root), "damaged:
// no "input" element" (the plug-in would take its defaults as its input).
std::string HostDamagedWhy(int doc);

// The checks `show` and `edit` make of a position file before they open it.
// Each returns the reason it is refused ("" when it passes) and sets `code`
// to the exit code that goes with it.
//
// The path: there (a path that names nothing is a usage error, exit 2, as
// for calc), usable by the platform (no "\"), a readable regular file (else
// the file fails, exit 1, as calc's position).
std::string HostCheckPositionPath(const std::string& file, int& code);
// Its program: named in its header ("not a position"), known ("PROG/MODULE
// unknown program"), with an installed plug-in ("PROG/MODULE  no plug-in").
std::string HostPositionProgram(const std::string& winPath, CString& prog, CString& module,
                                CProgDB::ProgEntry*& entry, int& code);
// The document, read only: 0 with the reason in `why` when it is unreadable
// ("unreadable: <QRDOM's reason>") or damaged (HostDamagedWhy).
int HostOpenPosition(const std::string& winPath, std::string& why);
// Makes the folder of a position (Windows-form path) current, as the
// plug-in expects while it works on it: what it writes beside the position
// (the result document, its pictures) and the positions it takes loads from
// are found there. The caller keeps the old folder (CCurDir).
void HostEnterPositionFolder(const std::string& winPath);

// The positions a position reads loads or imported values from, as its rows
// name them ("<name>.qrx"), each once; a file that is no regular file has none.
std::vector<std::string> HostPositionSources(const std::string& winPath);
// The one judgement of a file that calc, list and convert make (JudgeFile):
// "" for a readable position of a known program, else what they print of
// it ("not a position", "WAND/M5  unreadable: …", "XX/M1  unknown program");
// the program and module its header names.
std::string HostJudgeFile(const std::string& os, CString& prog, CString& module);
// Why a file that exists is no regular file ("not a regular file: a pipe
// (FIFO)"; "" for a regular one), in the words calc and list use.
std::string HostNotRegularWhy(const struct stat& st);
// Temporary files of the platform's file replacement (".NAME.PID.N.tmp")
// and the older result documents a calculation keeps until its position is
// saved (".NAME.PID.N.older.tmp", ".NAME.PID.N.none.tmp") that a killed
// run left in `folder`: a regular file (never a link, a pipe, ...) whose
// writer is gone (no process of its id runs, or one that started after the
// file last changed). For a name of that form that is no regular file,
// *notFile (when given) says what it is.
bool HostIsStaleTemporary(const std::string& folder, const std::string& name, std::string* notFile);
// Removes them from the folder; gives how many. A kept result document is
// settled first: put back when its position was not saved by the killed
// run (or the run's new document removed where the position had none),
// else removed. A result document of the folder that is a symbolic link
// was kept beside the file it leads to: what a killed run left there for
// it is settled with its position too. With `say`, one line a folder that
// held some ("FOLDER  removed N temporary file(s) of an interrupted save")
// and one a result document put back or removed. calc, edit and show each
// settle the folders of their positions; show also its picture folder.
size_t HostRemoveStaleTemporaries(const std::string& folder, std::ostream* say = nullptr);

// How many times the host has resolved a path's links (HostRealPath) in
// this process: the work the link check of result documents does, which
// tests count per position.
size_t HostResolutionCount();
// How many folders the host and the platform have read whole in this
// process: to find a file spelled otherwise than asked (ResultDocumentOf in
// a run, the platform's search without regard to case) and for stale
// temporary files.
size_t HostFolderReadCount();
// Whether a position of `folder` has `document` (a name there) as its result
// document.
bool HostFolderHasPositionOf(const std::string& folder, const std::string& document);
// "process N has ended", and where a younger process has the id now, that
// too: what list says of the writer of a stale temporary file.
std::string HostWriterEnded(long writer);
// A pattern for mkdtemp: the scratch folder of a list or a show ("list",
// "show") in the folder of temporary files, named with this process's id.
std::string HostScratchFolderPattern(const char* kind);
// Removes the scratch folders of this user's lists and shows that were
// killed (their process is gone); gives how many.
size_t HostRemoveLeftScratchFolders();
// The files `show` copies into its scratch folder, by their names in the
// position's folder: the position itself first, then the positions it
// reads (its load and imported-value sources, and those its entries name
// as "posname"), each once, only those that are regular files there.
std::vector<std::string> HostShowCopies(const std::string& osFile);

// The tab controls directly on a window (its pages), and a tab's caption.
std::vector<HWND> HostTabControls(HWND window);
std::string HostTabCaption(HWND tabs, int index);
