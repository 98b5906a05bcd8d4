// Resources: one process-wide table keyed by (module, kind, name), where a
// kind or name is MAKEINTRESOURCE(n) or a string ("#n" is the number n; other
// strings compare without ASCII case). Modules register their C++ tables
// (the afx module state does so for its resources and string tables); the
// Win32 functions read them. A module's ids never meet another module's.
//
// Data by kind:
//   RT_STRING  the text (UTF-8, NUL-terminated), one entry per string id; the
//              size is the length without the NUL
//   RT_BITMAP  QOR_BITMAPRES
//   RT_ICON    QOR_ICONRES (RT_GROUP_ICON entries are looked up as well)
//   RT_CURSOR  QOR_ICONRES
//   RT_MENU    an array of QOR_MENUITEMRES (see qwinmenu.h)
//   RT_DIALOG  QOR_DLGTEMPLATE (see qwindlg.h)
//   RT_ACCELERATOR  an array of ACCEL
//   RT_TOOLBAR (241, the class library's kind)  an array of UINT command
//              ids, 0 a separator
//   others     bytes as registered
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"

// Resource kinds as FindResource names them; each module keeps its resources
// by (kind, id).
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)

// A bitmap resource: size, colour depth and, optionally, the pixels
// (bottom-up rows as in a DIB; may be NULL).
struct QOR_BITMAPRES {
  int width;
  int height;
  int bitsPerPixel;
  const BYTE* pixels;
};

// An icon or cursor resource: its size.
struct QOR_ICONRES {
  int width;
  int height;
};

// ------------------------------------------------------------ the table

// Registers (module, kind, name) -> data; the data must outlive the
// registration (static tables). A later registration of the same key replaces
// the earlier one. FALSE for a NULL kind or name.
BOOL QorRegisterResource(HINSTANCE module, LPCSTR kind, LPCSTR name, const void* data, size_t size);
// The data of (module, kind, name), NULL when missing; `size` receives its size.
const void* QorLookupResource(HINSTANCE module, LPCSTR kind, LPCSTR name, size_t* size = NULL);
// Forgets every resource of the module (when it is unloaded).
void QorUnregisterModuleResources(HINSTANCE module);

// FindResource with module NULL searches the program (GetModuleHandle(NULL)).
// An HRSRC stays valid while the process lives; after its module's resources
// are dropped it finds nothing.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR kind);
HRSRC FindResourceExA(HMODULE module, LPCSTR kind, LPCSTR name, WORD language);  // language ignored
HGLOBAL LoadResource(HMODULE module, HRSRC resource);   // the data itself
LPVOID LockResource(HGLOBAL data);                      // the same pointer
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);                        // nothing to free: FALSE, as on Windows
#define FindResource FindResourceA
#define FindResourceEx FindResourceExA

// Copies string `id` of the module into `buffer` (at most size - 1 bytes,
// cut at a character boundary, NUL-terminated) and returns the bytes copied;
// size 0 stores a read-only pointer to the text in *(LPCSTR*)buffer and
// returns its length. 0 when the string is missing (ERROR_RESOURCE_NAME_NOT_FOUND).
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
#define LoadString LoadStringA

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#endif

// ------------------------------------------------------------ accelerators

// An RT_ACCELERATOR resource is an array of ACCEL rows. With FVIRTKEY `key`
// is a virtual-key code (1..255) matched on WM_KEYDOWN / WM_SYSKEYDOWN with
// exactly the Shift, Ctrl and Alt states the row names; without it `key` is
// a character code matched on WM_CHAR / WM_SYSCHAR (Alt as named, Shift and
// Ctrl not allowed). FNOINVERT is kept and has no effect (no menu blinks).
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;

// The module's accelerator table `name`, the same handle for every call
// while the module's resources live. NULL when missing
// (ERROR_RESOURCE_NAME_NOT_FOUND) or malformed (ERROR_INVALID_DATA): a size
// that is no whole number of rows, no rows, unknown flag bits, key 0, a
// virtual key above 255, Shift or Ctrl on a character row, command 0.
HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name);
#define LoadAccelerators LoadAcceleratorsA
// A table of one's own (copied; the same checks); destroy it when done.
HACCEL CreateAcceleratorTableA(LPACCEL rows, int count);
#define CreateAcceleratorTable CreateAcceleratorTableA
// FALSE for a table from LoadAccelerators (it lives with its module) and a
// stale handle.
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `count` rows (all with rows NULL); returns the rows copied or
// the table's row count.
int CopyAcceleratorTableA(HACCEL table, LPACCEL rows, int count);
#define CopyAcceleratorTable CopyAcceleratorTableA
// When `msg` is a key message that matches a row (the first in table
// order), sends WM_COMMAND MAKEWPARAM(cmd, 1) with lParam 0 to `window` and
// returns TRUE: the message is consumed (its character is not generated).
// FALSE for other messages, no match, a stale table or window.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg);
#define TranslateAccelerator TranslateAcceleratorA

// ------------------------------------------------------------ icons, cursors, bitmaps

// Stock icons (LoadIcon(NULL, ...)), 32 x 32.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_SHIELD MAKEINTRESOURCE(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// Stock cursors (LoadCursor(NULL, ...)), 32 x 32.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// Image types and load flags (LoadImage, CopyImage).
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define IMAGE_ENHMETAFILE 3
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_COLOR 0x00000002
#define LR_COPYRETURNORG 0x00000004
#define LR_COPYDELETEORG 0x00000008
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_VGACOLOR 0x00000080
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_COPYFROMRESOURCE 0x00004000
#define LR_SHARED 0x00008000

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

// LoadBitmap: the module's RT_BITMAP resource as a new bitmap (the caller
// deletes it). LoadIcon / LoadCursor: the module's RT_ICON (or RT_GROUP_ICON)
// / RT_CURSOR resource as a shared handle, the same for every call and never
// destroyed (DestroyIcon answers TRUE and keeps it); with module NULL the
// stock ones (IDI_*, IDC_*). NULL when missing.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
HICON LoadIconA(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
// IMAGE_BITMAP / IMAGE_ICON / IMAGE_CURSOR from the module's resources, or
// with LR_LOADFROMFILE from a .bmp or .ico/.cur file whose header gives the
// size (name is a Windows or Linux path). cx/cy non-zero give that size;
// LR_DEFAULTSIZE gives 32 x 32 for icons with cx/cy 0. A new handle per call,
// except icons and cursors with LR_SHARED (as LoadIcon). Other flags are
// accepted without effect. NULL when missing or unreadable.
HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// A new image of the same kind (resized when cx/cy are non-zero);
// LR_COPYDELETEORG deletes the original.
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags);
#define LoadBitmap LoadBitmapA
#define LoadIcon LoadIconA
#define LoadCursor LoadCursorA
#define LoadImage LoadImageA

BOOL DestroyIcon(HICON icon);      // TRUE for stock icons too (they stay)
BOOL DestroyCursor(HCURSOR cursor);
// Fills the info with new mask and colour bitmaps of the icon's size (the
// caller deletes them).
BOOL GetIconInfo(HICON icon, PICONINFO info);
// An icon of the colour bitmap's size (the mask's when there is no colour).
HICON CreateIconIndirect(PICONINFO info);
HICON CopyIcon(HICON icon);
// Programs here carry no icons in their files: for any file, index -1 counts
// 0 icons and every request extracts none (returns 0, handles set to NULL).
UINT ExtractIconExA(LPCSTR file, int index, HICON* large, HICON* small, UINT count);
#define ExtractIconEx ExtractIconExA

// The size of an icon, cursor or bitmap handle; FALSE for others.
BOOL QorImageSize(HANDLE image, int* width, int* height);
#pragma GCC visibility pop
