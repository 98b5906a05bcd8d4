// Whether the current user is the developer for whom extra diagnostics (the
// load take-over's logs) are written.
#pragma once

// True when the environment entry "QORUSER" is exactly "QWAZT" or "Qwazt".
bool IsDeveloperMode();
