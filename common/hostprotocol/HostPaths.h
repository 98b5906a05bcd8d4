// The log writer, the folders of the program and of its data, the current
// folder guard, and opening files that ship with the program.
//
// Folders are Windows-form CStrings without a trailing "\". The program
// folder is the parent of the exe folder (the folder of the host program,
// GetModuleFileName(NULL)). The shell folders come from the platform
// (QorShellFolderPath): the user's application data is $QOR_USER_DATA_DIR,
// else $XDG_DATA_HOME, else ~/.local/share; the common application data and
// the common documents are $QOR_COMMON_DATA_DIR, else the first entry of
// $XDG_DATA_DIRS, else /usr/local/share; the 32-bit program files are /opt.
// Paths have no length limit here; only a path to open that the system
// cannot take (PATH_MAX bytes or more) is refused, with a message.
#pragma once

#include <afx.h>
#include <windows.h>

// The longest path ShellOpenIn* hands on (bytes, without the NUL).
constexpr int kMaxOpenPathLength = 4095;
// The message shown (caption "Error") for a longer path.
extern const char* const kPathTooLongText;

// The time stamp that starts a log line, "[dd.mm.yyyy / hh:mm:ss:mmmm]".
CString FormatLogStamp(const SYSTEMTIME& utc);

// Appends "<stamp> <text>\n" to the file. The file is opened so that nobody
// else writes it at the same time (other processes' writers retry); when it
// cannot be opened, the open is tried 10 times 20 ms apart and then the line
// is dropped silently.
void WriteLogLine(const CString& logPath, const CString& text);

// Remembers the current folder and makes it current again when destroyed
// (or on Restore).
class CCurDir {
 public:
  CCurDir();
  ~CCurDir();
  CCurDir(const CCurDir&) = delete;
  CCurDir& operator=(const CCurDir&) = delete;
  void Restore();

 private:
  CString m_dir;
};

CString GetProgramDir();       // the parent of the exe folder
CString GetExeDir();           // the folder of the host program
CString GetCurrentDir();       // "\" when it cannot be read
CString GetAppDataDir();       // the user's application data; "" when unknown
CString GetUserDataDir();      // GetAppDataDir() + "\local\qor", else the program folder
CString GetCommonDocumentsDir();
CString GetCommonAppDataDir();
CString GetCommonDataDir();    // GetCommonAppDataDir() + "\qor", else the program folder
// GetCommonAppDataDir() + "\" + the sister product's data folder, else the
// program folder. The caller names the product's folder.
CString GetSisterProductDir(const char* productFolder);
CString GetProgramFilesDir();
CString GetTempDir();          // "" and the message "GetTempPath() failed!" on failure

// Open "<folder>\<file>" with the desktop's opener, shown normally; no
// result. The topic names a page of a help file; the opener takes the file
// alone, so it is not passed on. Nothing is shown when opening fails; a path
// longer than kMaxOpenPathLength is refused with kPathTooLongText.
void ShellOpenInExeDir(const CString& file);
void ShellOpenInExeDir(const CString& helpFile, const CString& topic);
void ShellOpenInProgDir(const CString& file);
