// Reading one section of a wall-details position's input, shared by the
// data object, the arch copies and the position finders.
#pragma once

#include "WadeData.h"

#include <qrdom.h>

// The file of a source position named in a document: a plain file name in
// the current folder with ".qrx"; empty for a name with a folder, a drive
// or "." / "..", which names no source.
CString WadeSourcePositionPath(const CString& posname);

// The vaults of a source position (its "input"/"woel"); false, with the
// list emptied, when the position cannot be read or has no vaults.
bool ReadWadeSourceVaults(const CString& posname, WadeEntryList<WadeWoelItem>& vaults);
// The support forces "a", "agk", "aqk", "b", "bgk", "bqk" (missing ones 0)
// of the calculated element `number` of a source position: kind 1 a vault,
// 2 a lintel, 3 a flat lintel. False when the position cannot be read, has
// no such element or no "system" in the element's result group.
bool ReadWadeSourceForces(const CString& posname, int kind, int number, double forces[6]);

// Reads one section: `active`, then one entry per "gruppe". The working
// entry is reused from one "gruppe" to the next, so that an entry without a
// material child takes the material of the entry before it. A missing
// section leaves the list as it is.
template <class Item, class Read>
void ReadWadeSection(int input, const char* key, WadeEntryList<Item>& list, Read read) {
  int section = input ? QRDOM_FindFirstChild(input, key) : 0;
  if (!section) return;
  list.Clear();
  list.active = QRDOM_GetInt(section, "active");
  Item working;
  for (int gruppe = QRDOM_FindFirstChild(section, "gruppe"); gruppe; gruppe = QRDOM_FindNextChild(gruppe, "gruppe")) {
    read(working, gruppe);
    list.entries.push_back(working);
  }
}

// The entries of one kind of the position document at `path` into `list`
// (read(entry, gruppe, layout version)); nothing when the document cannot be
// opened. The document is closed after reading.
template <class Item, class Read>
void ReadPositionSection(const CString& path, const char* key, WadeEntryList<Item>& list, Read read) {
  int doc = path.IsEmpty() ? 0 : QRDOM_OpenDoc(path);
  if (!doc) return;
  int root = QRDOM_GetRootElement(doc);
  int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  double version = root ? QRDOM_GetDouble(root, "version") : 0.0;
  ReadWadeSection(input, key, list, [&](Item& e, int g) { read(e, g, version); });
  QRDOM_CloseDoc(doc);
}
