// A stand-in calculation engine for the plug-ins' tests. The tests copy it
// under the names of a plug-in's engines; each entry (the two of the
// wall-details engines and the two of the masonry-wall engines) records in a
// "result" element which entry of which library ran and with which flag.
#include <qrdom.h>

#include <dlfcn.h>

#include <string>

namespace {

void Record(int doc, int flag, const char* entry) {
  int root = QRDOM_GetRootElement(doc);
  int result = QRDOM_FindFirstChild(root, "result");
  if (!result) result = QRDOM_AddChildElement(root, "result");
  Dl_info info{};
  std::string library;
  if (dladdr(reinterpret_cast<void*>(&Record), &info) && info.dli_fname) {
    library = info.dli_fname;
    library = library.substr(library.find_last_of('/') + 1);
  }
  QRDOM_SetString(result, "library", library.c_str());
  QRDOM_SetString(result, "entry", entry);
  QRDOM_SetInt(result, "flag", flag);
  QRDOM_SetInt(result, "abbruch", 0);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void WADE_Calc(int doc, int flag) {
  Record(doc, flag, "WADE_Calc");
}

extern "C" __attribute__((visibility("default"))) void WADEN_Calc(int doc, int flag) {
  Record(doc, flag, "WADEN_Calc");
}

extern "C" __attribute__((visibility("default"))) void WAND_Calc(int doc, int flag) {
  Record(doc, flag, "WAND_Calc");
}

extern "C" __attribute__((visibility("default"))) void WANDN_Calc(int doc, int flag) {
  Record(doc, flag, "WANDN_Calc");
}
