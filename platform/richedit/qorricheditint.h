// Internals of the rich-edit window class shared by its source files (not a
// public header): the control's state and the calls between the window
// procedure and the OLE objects.
#pragma once

#include "richedit.h"
#include "richole.h"

#include <qwinctl_impl.h>

#include <optional>
#include <vector>

struct RichSnapshot {
  CQorRichDoc doc;
  LONG selStart;
  LONG selEnd;
};

struct RichState {
  CQorRichDoc doc;
  LONG selStart = 0;
  LONG selEnd = 0;
  std::optional<QorCharFormat> caretFormat;   // set on an empty selection
  LONG limit = 32767;
  DWORD eventMask = 0;
  int zoomNum = 0;
  int zoomDen = 0;
  RECT formatRect = {};
  bool formatRectSet = false;   // EM_SETRECT gave one; else the client area is the format rectangle
  LONG lineWidth = 0;
  COLORREF backColor = 0xFFFFFF;
  bool useSystemBack = true;
  std::vector<RichSnapshot> undo;
  std::vector<RichSnapshot> redo;
  size_t undoLimit = 100;
  bool inUndoGroup = false;
  IRichEditOleCallback* callback = nullptr;
  IRichEditOle* ole = nullptr;
  qorctl::Utf8Typing typing;   // a character typed as several WM_CHAR bytes
  bool caretAtStart = false;   // Shift+keys moved the selection's start
  bool dragging = false;       // the left button went down in the text and is held
};

RichState* RichStateOf(HWND hwnd);
void RichSetSelection(HWND hwnd, RichState* s, LONG start, LONG end);
LRESULT RichSetCharFormat(HWND hwnd, RichState* s, WPARAM flags, const CHARFORMAT2A* cf);
void RichPushUndo(RichState* s);
const QorCharFormat* RichFindFace(const CQorRichDoc& doc, const std::string& face);

// EM_GETOLEINTERFACE: the control's IRichEditOle (one per control, its
// reference added); released with the window.
LRESULT RichGetOleInterface(HWND hwnd, RichState* s, void** out);
void RichReleaseOle(RichState* s);
