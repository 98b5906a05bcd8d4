// What `show` reads of the results page, shared with the tests that look at
// the pictures as `show` takes them.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

// The tree of result items of the main dialog's results page while that
// page shows; NULL otherwise.
HWND HostShownResultTree(HWND main);
// The items of a tree in the order it shows them expanded (each before its
// children), with the texts of their paths: an item's text after those of
// the items above it, by blanks ("Spannung Kopf").
std::vector<std::pair<HTREEITEM, std::string>> HostTreeItems(HWND tree);
