// The X display of the window system: every top-level window shown becomes
// an X window painted by the renderer, and the person's mouse and keyboard
// input reaches the windows as their messages. Used only by a program that
// shows its windows to a person (the host's `edit`); nothing else links it.
#pragma once

#include <qwindisplay.h>

#include <memory>
#include <string>

// Opens the display that $DISPLAY names. Null, with the reason in `why`, when
// DISPLAY is unset or empty or the server refuses. The caller sets it with
// QorSetDisplay, and unsets it before the display is destroyed.
std::unique_ptr<CQorDisplay> QorOpenXDisplay(std::string* why);

// The pixels the X server shows of a top-level window, as a PNG (Linux path):
// what a person sees. FALSE for a window not on the display or a file that
// cannot be written.
BOOL QorXWindowToPng(CQorDisplay* display, HWND window, const char* osPath);

// The X window (its XID) that shows a top-level window on the display: the
// window's inside, without the frame and caption the window manager draws.
// 0 for a window not on the display.
unsigned long QorXWindowId(CQorDisplay* display, HWND window);
