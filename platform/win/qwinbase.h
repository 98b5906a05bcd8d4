// Thread error state and the test-reset hook list of the platform layer.
#pragma once

#include "wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);

// State that the platform caches in statics (the registry store, the module
// file name override, ...) registers a reset here; tests call
// QorPlatformResetForTests() between cases so that each starts clean.
typedef void (*QorResetFn)();
void QorRegisterTestReset(QorResetFn fn);
void QorPlatformResetForTests();

// Registers a reset function at static-initialisation time.
struct QorTestResetRegistrar {
  explicit QorTestResetRegistrar(QorResetFn fn) { QorRegisterTestReset(fn); }
};
