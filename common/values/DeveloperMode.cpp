#include "DeveloperMode.h"

#include <cstdlib>
#include <cstring>

bool IsDeveloperMode() {
  const char* user = std::getenv("QORUSER");
  return user && (std::strcmp(user, "QWAZT") == 0 || std::strcmp(user, "Qwazt") == 0);
}
