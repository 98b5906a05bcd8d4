// The six global geometry objects. They are constant-initialised to their
// default (null) values, so they exist before any code runs, and are built
// with their real values by InitGeometryGlobals in a fixed order.
#include "SBGeometry.h"

#include <iterator>
#include <memory>

constinit CSBPunkt g_Nullpunkt;
constinit CSBGerade g_Nullgerade;
constinit CSBEbene g_Nullebene;
constinit CSBEbene g_EbeneXY;
constinit CSBEbene g_EbeneYZ;
constinit CSBEbene g_EbeneZX;

namespace {

bool s_bBuilt = false;

// Ends the object's life and builds a new one in its place.
template <class T, class... ARGS>
void Rebuild(T& obj, const ARGS&... args) {
  std::destroy_at(&obj);
  std::construct_at(&obj, args...);
}

const SBGlobalObject s_globals[] = {
    {"g_Nullpunkt", &g_Nullpunkt}, {"g_Nullgerade", &g_Nullgerade}, {"g_Nullebene", &g_Nullebene},
    {"g_EbeneXY", &g_EbeneXY},     {"g_EbeneYZ", &g_EbeneYZ},       {"g_EbeneZX", &g_EbeneZX},
};

}  // namespace

void InitGeometryGlobals() {
  if (s_bBuilt) return;
  Rebuild(g_Nullpunkt, 0.0, 0.0, 0.0);
  Rebuild(g_Nullgerade, g_Nullpunkt, g_Nullpunkt);
  Rebuild(g_Nullebene, g_Nullpunkt, g_Nullpunkt, g_Nullpunkt);
  Rebuild(g_EbeneXY, 0, g_Nullpunkt);
  Rebuild(g_EbeneYZ, 2, g_Nullpunkt);
  Rebuild(g_EbeneZX, 1, g_Nullpunkt);
  s_bBuilt = true;
}

void DestroyGeometryGlobals() {
  if (!s_bBuilt) return;
  Rebuild(g_EbeneZX);
  Rebuild(g_EbeneYZ);
  Rebuild(g_EbeneXY);
  Rebuild(g_Nullebene);
  Rebuild(g_Nullgerade);
  Rebuild(g_Nullpunkt);
  s_bBuilt = false;
}

int GetGeometryGlobals(const SBGlobalObject** ppTable) {
  if (ppTable) *ppTable = s_globals;
  return static_cast<int>(std::size(s_globals));
}
