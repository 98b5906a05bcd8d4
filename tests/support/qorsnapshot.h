// A test aid: a picture of a window as a person would see it, for tests that
// drive dialogs headless and leave a PNG per page in
// <build>/test-pictures/<area>/ for a person to look at.
//
// The window system records no pixels, so the picture is drawn from each
// window's state by its class: dialog and page backgrounds, frames and
// group boxes with their captions, static texts, edit and combo fields with
// their text, check boxes and radio buttons with their check state, push
// buttons with their caption or bitmap, tab controls with their captions
// (the selected one raised), list boxes and trees with their items, grids
// cell by cell in their own background and text colours, the rich-text box
// with its text on its background colour, and the sketch controls by the
// picture they save themselves (SavePng). Only visible windows are drawn,
// each clipped to its parent, children over their parent in z-order.
// Texts are drawn with a fixed font and are not meant to be compared.
#pragma once

#include <wintypes.h>

#include <string>

// Draws `window` and its visible descendants into a PNG of the window's
// size at `osPath` (Linux form). False when the window is not a live window
// or the file cannot be written.
bool QorSnapshotWindow(HWND window, const std::string& osPath);
