#include "LoadModuleKeys.h"

#include <cstring>

namespace LoadModuleKeys {

const char* const kRoof = "xrof";
const char* const kBeam = "xbem";
const char* const kColumn = "xcol";
const char* const kWall = "wand";
const char* const kSlab = "xslb";
const char* const kCraneRunway = "xcrn";

const char* const kSpacingBeamModules[5] = {"xbema1", "xbema2", "xbema3", "xbema4", "xbema5"};
const char* const kLineBeamModules[4] = {"xbema1", "xbema2", "xbema3", "xbema4"};
const char* const kZAxisModules[4] = {"xbemz1", "xbemz2", "xbemz3", "xbemz4"};
const char* const kMaxMinValueModules[2] = {"xbemm1", "xbemm2"};
const char* const kStageColumnModule = "xcols1";
const char* const kMaxMinSourceKeys[8] = {"xslb",   "xbemm1", "xbemm2", "xcols1",
                                          "xbemm3", "xcolm1", "xcrnm1", "xcrnm2"};
const char* const kMemberSourceKeys[18] = {
    "xrof",                                      // the roof program
    "xbema",  "xbemb",                           // two beam module families
    "xbemm1", "xbemm2", "xbemz1", "xbemz2",      // four beam modules
    "xcols1", "xcolc1", "xcolc2", "xcolc3", "xcolc4",   // five column modules
    "xcolf",                                     // a column module family
    "xcolg1", "xcolg2",                          // two further column modules
    "xbemz3", "xcolh1",                          // a further beam and column module
    "wandm",                                     // the masonry-wall modules
};
const char* const kNoSourcePrograms[18] = {"xn01", "xn02", "xn03", "xn04", "xn05", "xn06",
                                           "xn07", "xn08", "xn09", "xn10", "xn11", "xn12",
                                           "xn13", "xn14", "xn15", "xn16", "xn17", "xn18"};

bool StartsWith(const CString& key, const char* entry) {
  const int n = static_cast<int>(std::strlen(entry));
  return key.GetLength() >= n && std::strncmp(key.GetString(), entry, n) == 0;
}

bool FirstCharsIn(const CString& key, int n, const char* const* table, int count) {
  const CString head = key.Left(n);
  for (int i = 0; i < count; ++i)
    if (head == table[i]) return true;
  return false;
}

bool WholeKeyIn(const CString& key, const char* const* table, int count) {
  for (int i = 0; i < count; ++i)
    if (key == table[i]) return true;
  return false;
}

bool PrefixIn(const CString& key, const char* const* table, int count) {
  for (int i = 0; i < count; ++i)
    if (StartsWith(key, table[i])) return true;
  return false;
}

bool ContainsAnyOf(const CString& key, const char* const* table, int count) {
  for (int i = 0; i < count; ++i)
    if (key.Find(table[i]) >= 0) return true;
  return false;
}

bool IsColumnOrWall(const CString& key) { return Program(key) == kColumn || Program(key) == kWall; }

}  // namespace LoadModuleKeys
