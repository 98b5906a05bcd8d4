#include "Catalogue.h"

#include <qwinbase.h>

#include <memory>

namespace {

std::unique_ptr<CProgDB>& Catalogue() {
  static std::unique_ptr<CProgDB> catalogue;
  return catalogue;
}

const QorTestResetRegistrar s_catalogueTestReset([] { Catalogue().reset(); });

}  // namespace

CProgDB& GetProgDB() {
  std::unique_ptr<CProgDB>& catalogue = Catalogue();
  if (!catalogue) catalogue = std::make_unique<CProgDB>();
  return *catalogue;
}

void DestroyProgDB() { Catalogue().reset(); }
