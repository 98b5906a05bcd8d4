// The common file dialogs (GetOpenFileNameA, GetSaveFileNameA).
//
// Headless: the scripted UI driver answers them
// (CQorUIDriver::ScriptFileChoice). Each dialog is recorded with its owner,
// kind, title, filter ("text|pattern|...||"), initial folder, initial file
// name, default extension and flags. A dialog takes the scripted choices
// one after the other until one is accepted; when none is left (or a
// scripted cancel comes) it ends cancelled (FALSE, CommDlgExtendedError 0).
//
// A chosen path that is not absolute is taken in the initial folder (else
// the current folder). A name without extension receives the default
// extension (its leading "*" and "." left out). The checks of the flags run
// as on Windows, with the same questions and messages as message boxes:
// OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_CREATEPROMPT (open) and
// OFN_OVERWRITEPROMPT (save; "No" refuses the choice). An accepted path is
// copied into lpstrFile (FNERR_BUFFERTOOSMALL when it does not fit: the
// first two bytes then hold the size needed), with nFileOffset,
// nFileExtension and lpstrFileTitle; without OFN_NOCHANGEDIR the current
// folder becomes the chosen file's folder, as on Windows. The owner is
// disabled while the dialog is open.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"

// Flags of OPENFILENAMEA.
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLEINCLUDENOTIFY 0x00400000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// Errors of CommDlgExtendedError.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;        // pairs "text\0pattern\0", ending in "\0\0"
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;        // 1-based
  LPSTR lpstrFile;           // in: the initial name; out: the chosen path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;      // out: the chosen file's name
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;          // of the name in lpstrFile
  WORD nFileExtension;       // of the extension in lpstrFile
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef OPENFILENAMEA OPENFILENAME;
typedef OPENFILENAMEA* LPOPENFILENAMEA;
typedef OPENFILENAMEA* LPOPENFILENAME;

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
// The error of the last file dialog of this thread; 0 after a cancel.
DWORD CommDlgExtendedError();
#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA

#pragma GCC visibility pop
