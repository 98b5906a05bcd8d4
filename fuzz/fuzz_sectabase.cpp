// Sectabase databases: the input is a ".qzw" file. A file that opens is
// walked folder by folder (member names NUL-terminated within 36 bytes);
// every project is loaded and calculated, its outline read with the count
// the library reports, and the values are finite.
#include <sectabase.h>

#include "qorfuzz.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

QOR_FUZZ_TARGET(sectabase) {
  QorFuzzScratch scratch;
  scratch.Write("in.qzw", data, size);
  int db = QSW_DB_Open(scratch.Win("in.qzw").c_str(), 0);
  if (db == -1) return 0;
  int section = QSW_PRO_Create();
  std::vector<std::string> folders{""};
  for (size_t f = 0; f < folders.size() && f < 200; ++f) {
    std::vector<std::pair<int, std::string>> members;
    char name[kQswNameSize];
    for (int kind = QSW_DB_GetFirstFolderMember(db, folders[f].c_str(), name); kind != -1;
         kind = QSW_DB_GetNextFolderMember(db, name)) {
      if (std::memchr(name, '\0', sizeof name) == nullptr) QOR_FUZZ_FAIL();
      members.emplace_back(kind, name);
    }
    for (const auto& [kind, member] : members) {
      std::string path = folders[f] + "\\" + member;
      if (kind == 1) {
        folders.push_back(path);
        continue;
      }
      if (QSW_DB_GetProject(db, path.c_str(), section) != 0) continue;
      if (QSW_PRO_Calculate(section) != 0) continue;
      double gqs[kQswGqsCount];
      if (QSW_PRO_GetResultGqs(section, gqs) != 0) QOR_FUZZ_FAIL();
      for (double v : gqs) {
        if (!std::isfinite(v)) QOR_FUZZ_FAIL();
      }
      int count = 0;
      if (QSW_PRO_GetDrawingPoints(section, nullptr, &count) != 0 || count <= 0) QOR_FUZZ_FAIL();
      std::vector<QSWdefDrawPt> points(static_cast<size_t>(count));
      if (QSW_PRO_GetDrawingPoints(section, points.data(), &count) != 0) QOR_FUZZ_FAIL();
    }
  }
  char path[kQswPathSize];
  QSW_DB_GetFilePath(db, path);
  QSW_PRO_Delete(section);
  QSW_DB_Close(db);
  return 0;
}
