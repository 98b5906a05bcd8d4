// The application object of the Murcheck plug-in: the first of its static
// objects, built when the host loads the library and destroyed last.
#pragma once

#include <afxwin.h>

class CMurcheckApp : public CWinApp {
 public:
  // Prepares the hosting of controls and loads the rich-edit library the
  // dialogs' rich-text controls need; a missing library is reported once.
  CMurcheckApp();
};
