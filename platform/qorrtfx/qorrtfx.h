// QORRTFX: the report library that writes RTF documents and keeps the report
// settings. The Windows library is imported by ordinal; here every ordinal is
// a C function named by its role.
//
// So far: the report settings (ordinal 23). They are texts kept in the
// registry as REG_SZ values of HKEY_CURRENT_USER\software\QOR\QORRTFX, one
// value per key ("Lister", "Customer0" to "Customer4", "Vorlage", ...).
#pragma once

#include "wintypes.h"

#define QORRTFX_SETTINGS_KEY "software\\QOR\\QORRTFX"

extern "C" {

// Report settings (ordinal 23).
// - "gets/<key>": copies the stored text of the key into buffer, cut to
//   size - 1 bytes (never inside a UTF-8 sequence) and NUL-terminated;
//   returns 1. A key without a stored text, a null buffer or a size below 1
//   leave the buffer as it is and return 0.
// - "sets/<key>": stores the NUL-terminated text given as buffer (size is
//   not used; a null buffer stores ""); returns 1, 0 when it cannot be stored.
// - "vorlage": the report template's path, as "gets/Vorlage".
// The command words compare without regard to letter case, as do the keys
// (registry value names). Any other command, or an empty key, returns 0 and
// changes nothing.
int QORRTFX_Settings(const char* command, char* buffer, int size);

}
