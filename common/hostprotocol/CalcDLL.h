// CCalcDLL binds one calculation or report entry for one call: it loads the
// library, finds the entry, reports what is missing, calls the entry with the
// position document and a flag under a guard that turns an exception inside
// the engine into a message, and releases the library again.
//
// A library named by the host program's file name (any letter case) names an
// entry the host registered by name (QorRegisterHostEntry); it is called
// directly and nothing is loaded. A name the host did not register leaves
// the entry missing. Nothing read from a description is called as an address.
#pragma once

#include <afx.h>
#include <windows.h>

// An engine entry: the position document handle and a flag; results come
// back through the document.
typedef void (*QorCalcEntry)(int doc, int flag);

class CCalcDLL {
 public:
  CCalcDLL(const char* libraryName, const char* entryName);
  virtual ~CCalcDLL();
  CCalcDLL(const CCalcDLL&) = delete;
  CCalcDLL& operator=(const CCalcDLL&) = delete;

  void Call(int doc, int flag);

  HMODULE GetLibrary() const { return m_library; }
  QorCalcEntry GetEntry() const { return m_entry; }

 private:
  HMODULE m_library;
  QorCalcEntry m_entry;
};
