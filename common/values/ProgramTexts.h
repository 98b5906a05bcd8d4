// The soil menu that offers a stiffness modulus, and the texts the program
// catalogue gives a program: its default input template and its document
// version.
#pragma once

#include <afx.h>

// Offers the soil kinds in a popup menu at the cursor for `owner`; the
// modulus of the chosen soil in MN/m² (the middle of the range its entry
// shows), 0 when the menu is dismissed.
double ChooseSoilModulus(HWND owner);

// The common data folder + "\Vorlagen\QR-" + program [+ "_" + module] +
// " Vorbelegung.qrx". Empty when the program, or a given module, is no
// plain file name (empty, holding "\" or "/", "." or ".."), so that no
// other folder can be named.
CString GetDefaultTemplatePath(const char* program, const char* module);

// The "versionDoc" of the first catalogue entry whose short program name
// equals the program without any "QR-" and whose short module name equals
// the module (both exact); empty when there is none.
CString GetVersionDoc(CString program, CString module);
