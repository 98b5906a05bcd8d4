#include "OutsidePrograms.h"

#include "RegSettings.h"

#include <afxrich.h>
#include <qwinpath.h>
#include <qwinreg.h>
#include <qwinshell.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- settings

int GlobalIntSetting(const char* name) {
  int value = 0;
  CRegSettings::GetGlobal().GetInt("", name, &value, 0);
  return value;
}

CString OutputProgram() { return CRegSettings::GetGlobal().m_strLister; }

// ---------------------------------------------------------------- starting

void ShowStartError() {
  DWORD error = GetLastError();
  if (error == 0) return;
  LPSTR text = NULL;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 NULL, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
                 NULL);
  MessageBoxA(NULL, text ? text : "", "Error", MB_OK | MB_ICONINFORMATION);
  if (text) LocalFree(text);
}

bool IsRegeditExport(const std::vector<std::string>& args) {
  if (args.size() < 3) return false;
  CString program(args[0].c_str());
  program = program.Mid(std::max(program.ReverseFind('\\'), program.ReverseFind('/')) + 1);
  CString option(args[1].c_str());
  return (program.CompareNoCase("regedit") == 0 || program.CompareNoCase("regedit.exe") == 0) &&
         (option.CompareNoCase("/e") == 0 || option.CompareNoCase("-e") == 0);
}

// Starts a command line. A registry export runs here and now: its exit code
// comes back through exportResult and no process is made.
BOOL Start(const char* commandLine, int showCommand, PROCESS_INFORMATION* pi, DWORD* exportResult) {
  std::vector<std::string> args = QorSplitCommandLine(commandLine);
  if (IsRegeditExport(args)) {
    *exportResult = QorRegExportKey(args[2].c_str(), args.size() > 3 ? args[3].c_str() : "") ==
                            ERROR_SUCCESS ? 0 : 1;
    return TRUE;
  }
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(showCommand);
  std::string buffer(commandLine ? commandLine : "");
  SetLastError(0);
  if (!CreateProcessA(NULL, buffer.data(), NULL, NULL, FALSE, NORMAL_PRIORITY_CLASS, NULL, NULL, &si, pi)) {
    ShowStartError();
    return FALSE;
  }
  return TRUE;
}

void CloseProcess(PROCESS_INFORMATION& pi) {
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  pi = PROCESS_INFORMATION{};
}

// ---------------------------------------------------------------- documents

bool CanRead(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool CheckReadable(const char* path) {
  if (CanRead(path)) return true;
  AfxMessageBox(CString("Fehler beim Öffnen der Datei ") + path, MB_OK);
  return false;
}

// The document's path as an outside program takes it: a Linux path, quoted.
CString DocumentArgument(const char* path) {
  return QuoteCommandArgument(CString(QorToOsPath(path).c_str()));
}

// A program name as the first word of a command line.
CString CommandProgram(const CString& program) {
  return program.Find(' ') >= 0 && program[0] != '"' ? "\"" + program + "\"" : program;
}

// The name a person knows a program by: without folder and ".exe".
CString ProgramName(const char* program) {
  CString name(program);
  name = name.Mid(std::max(name.ReverseFind('\\'), name.ReverseFind('/')) + 1);
  if (name.Right(4).CompareNoCase(".exe") == 0) name = name.Left(name.GetLength() - 4);
  return name;
}

// Whether the program that is to take the written result document is
// installed; when it is not, the person is told plainly what is not done.
bool ProgramInstalled(const char* program, const char* path, const char* notDone) {
  if (!QorProgramPath(program).empty()) return true;
  CString message;
  message.Format("Das Ergebnisdokument %s ist geschrieben, %s: das Programm \"%s\" ist nicht installiert.",
                 QorToOsPath(path).c_str(), notDone, ProgramName(program).GetString());
  AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
  return false;
}

// Opens the document with the desktop's opener (QOR_OPENER, else
// xdg-open); when that cannot be started, says so.
void OpenWithDesktop(const char* path) {
  if (reinterpret_cast<INT_PTR>(ShellExecuteA(NULL, "open", path, NULL, NULL, SW_SHOWNORMAL)) > 32) return;
  CString message;
  message.Format("Das Ergebnisdokument %s ist geschrieben, wird aber nicht geöffnet: kein Programm zum Öffnen "
                 "von Dokumenten (QOR_OPENER oder xdg-open).",
                 QorToOsPath(path).c_str());
  AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

CString QuoteCommandArgument(const CString& argument) {
  CString out = "\"";
  int backslashes = 0;
  for (int i = 0; i < argument.GetLength(); ++i) {
    char c = argument[i];
    if (c == '\\') {
      ++backslashes;
    } else {
      // Backslashes before a quote are doubled, and the quote escaped.
      if (c == '"') out += CString('\\', backslashes + 1);
      backslashes = 0;
    }
    out += c;
  }
  out += CString('\\', backslashes);  // before the closing quote
  out += "\"";
  return out;
}

BOOL StartProcess(const char* commandLine, int showCommand) {
  PROCESS_INFORMATION pi = {};
  DWORD exportResult = 0;
  BOOL started = Start(commandLine, showCommand, &pi, &exportResult);
  CloseProcess(pi);
  return started;
}

DWORD RunProcessAndWait(const char* commandLine, int showCommand) {
  PROCESS_INFORMATION pi = {};
  DWORD exitCode = 0;
  if (!Start(commandLine, showCommand, &pi, &exitCode)) return 0;
  if (pi.hProcess) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &exitCode);
  }
  CloseProcess(pi);
  return exitCode;
}

// ---------------------------------------------------------------- CExecProg

CExecProg::CExecProg(const char* commandLine, int wait, int waitSlice)
    : m_commandLine(commandLine), m_wait(wait), m_waitSlice(waitSlice), m_threadId(0) {}

CExecProg::~CExecProg() {
  // Without the wait flag the object's end closes the program's windows.
  if (m_wait) return;
  for (INT_PTR i = 0; i < m_windows.GetSize(); ++i)
    if (IsWindow(m_windows[i])) SendMessageA(m_windows[i], WM_CLOSE, 0, 0);
}

namespace {

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<CArray<HWND, HWND>*>(list)->Add(hwnd);
  return TRUE;
}

// A window of the list that exists, has no parent, a title and an area.
bool AnyWindowShown(const CArray<HWND, HWND>& windows) {
  for (INT_PTR i = 0; i < windows.GetSize(); ++i) {
    HWND hwnd = windows[i];
    RECT rect;
    if (IsWindow(hwnd) && !GetParent(hwnd) && GetWindowTextLengthA(hwnd) > 0 && GetWindowRect(hwnd, &rect) &&
        (rect.right - rect.left) * (rect.bottom - rect.top) > 0)
      return true;
  }
  return false;
}

}  // namespace

int CExecProg::Run() {
  PROCESS_INFORMATION pi = {};
  DWORD exportResult = 0;
  if (!Start(m_commandLine, SW_SHOWNORMAL, &pi, &exportResult)) return 0;
  if (!pi.hProcess) return 1;  // a registry export has already run
  m_threadId = pi.dwThreadId;
  // Until the program has ended or shown a window. (A program of its own
  // process never has windows in this process's window table, so in
  // practice this waits for its end.)
  for (;;) {
    bool ended = WaitForSingleObject(pi.hProcess, 1) != WAIT_TIMEOUT;
    Sleep(250);
    EnumThreadWindows(m_threadId, CollectWindow, reinterpret_cast<LPARAM>(&m_windows));
    if (ended || AnyWindowShown(m_windows)) break;
  }
  if (m_wait) {
    DWORD slice = m_waitSlice > 0 ? static_cast<DWORD>(m_waitSlice) : 1;
    while (WaitForSingleObject(pi.hProcess, slice) == WAIT_TIMEOUT) OnWaiting();
    OnFinished();
  }
  CloseProcess(pi);
  return 1;
}

void CExecProg::GetWindows(CArray<HWND, HWND>& windows) const { windows.Copy(m_windows); }

BOOL CExecProg::HasOpenWindow() const {
  for (INT_PTR i = 0; i < m_windows.GetSize(); ++i)
    if (IsWindow(m_windows[i])) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------- documents

void OpenResultDocument(const char* path) {
  if (!CheckReadable(path)) return;
  int format = GlobalIntSetting("formatOutput");
  BOOL openPdf = GlobalIntSetting("bPDF_Open");
  CString lower(path);
  lower.MakeLower();
  if (lower.Find("gesamtdokument") >= 0) {
    format = 0;
    openPdf = FALSE;
  }
  CString quoted = DocumentArgument(path);
  switch (format) {
    case 0:
      // The output program when one is installed (the report setting
      // "Lister" names it; its default, docjoin, is not shipped here), else
      // the desktop's opener.
      if (!QorProgramPath(OutputProgram()).empty())
        StartProcess(CommandProgram(OutputProgram()) + " " + quoted, SW_SHOWNORMAL);
      else
        OpenWithDesktop(path);
      break;
    case 1:
      if (ProgramInstalled("pdfjoin.exe", path, "aber nicht als PDF zusammengeführt")) JoinPdf(path, openPdf);
      break;
    case 2:
      if (ProgramInstalled("docxjoin.exe", path, "aber nicht als DOCX zusammengeführt") && CheckReadable(path))
        StartProcess("docxjoin.exe " + quoted, SW_SHOWNORMAL);
      break;
    default:
      break;
  }
}

void JoinPdf(const char* path, BOOL openPdf) {
  try {
    if (!CheckReadable(path)) return;
    RunProcessAndWait("pdfjoin.exe " + DocumentArgument(path), SW_SHOWNORMAL);
    if (openPdf) {
      CString pdf(path);
      pdf = pdf.Left(pdf.GetLength() >= 4 ? pdf.GetLength() - 4 : 0) + ".pdf";
      ShellExecuteA(NULL, "open", pdf, NULL, NULL, SW_SHOWNORMAL);
    }
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

void JoinDocx(const char* path) {
  if (CheckReadable(path)) StartProcess("docxjoin.exe " + DocumentArgument(path), SW_SHOWNORMAL);
}

void PrintResultDocument(const char* path) {
  if (CanRead(path)) {
    // Where the shell has no print command for the document, the person is
    // told so plainly rather than left without an answer.
    const INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecuteA(NULL, "print", path, NULL, NULL, SW_HIDE));
    if (result <= 32) {
      CString message;
      message.Format("Das Ergebnisdokument %s wird nicht gedruckt: Drucken ist auf diesem System nicht "
                     "eingerichtet. Öffnen Sie es mit \"bearbeiten\" und drucken Sie es von dort aus.",
                     QorToOsPath(path).c_str());
      AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
    }
    return;
  }
  CString message;
  message.Format("Datei '%s' nicht gefunden!", path);
  AfxMessageBox(message, MB_OK);
}

void LoadRichTextFile(CQorRichTextBox* control, const char* path) {
  if (!control) return;
  control->LoadFile(path, CQorRichTextBox::kFileRtf);
  control->Refresh();
  control->SetProperty(8, 0);
  control->SetProperty(5, 0);
}

void SaveRichTextFile(CQorRichTextBox* control, const char* path) {
  if (control) control->SaveFile(path, CQorRichTextBox::kFileRtf);
}

void LoadRichTextFile(CRichTextCtrl* control, const char* path) {
  if (!control) return;
  LoadRichTextFile(control->GetModel(), path);
  if (control->GetSafeHwnd()) control->Invalidate();
}

void SaveRichTextFile(CRichTextCtrl* control, const char* path) {
  if (control) SaveRichTextFile(control->GetModel(), path);
}
