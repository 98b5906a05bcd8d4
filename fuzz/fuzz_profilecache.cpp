// Profile caches: the input is "profil.v2.qzb" beside a small profile
// database of the program folder. Every profile of the catalogue is asked
// for its values; whatever the cache holds (blocks of any length, names of
// any kind), the values come from it only when every block has its record's
// length, and nothing is read beyond a buffer.
#include <StdProfile.h>
#include <sectabase.h>

#include "qorfuzz.h"

#include <cmath>
#include <string>

QOR_FUZZ_TARGET(profilecache) {
  QorFuzzScratch scratch;
  // The database the cache belongs to: two profiles in one series.
  std::string dbPath = scratch.Win("profil.qzw");
  int db = QSW_DB_Open(dbPath.c_str(), 3);
  if (db == -1) QOR_FUZZ_FAIL();
  QSW_DB_MakeFolder(db, "\\IPE");
  QswShape shape{kQswI, 20, 10, 0.56, 0.85, 1.2, 0};
  int section = QSW_PRO_Create();
  QSW_PRO_SetShape(section, &shape);
  QSW_DB_AddProject(db, "\\IPE\\IPE 200", section);
  QSW_DB_AddProject(db, "\\IPE\\IPE/X_1", section);
  QSW_PRO_Delete(section);
  QSW_DB_Save(db, nullptr);
  QSW_DB_Close(db);
  scratch.Write("profil.v2.qzb", data, size);
  {
    CStdProfile catalogue;
    for (int p = 0; p < catalogue.GetProfileCount(0); ++p) {
      unsigned char gqs[kGqsSize], sqs[kSqsBlock];
      CArray<CStdProfile::CProfileData::SBlechRadien, const CStdProfile::CProfileData::SBlechRadien&> radii;
      if (!catalogue.GetSectionValues(0, p, gqs, sqs, &radii)) continue;
      CArray<double, double> y, z;
      catalogue.GetContour(0, p, y, z, 3);
      if (y.GetSize() != z.GetSize()) QOR_FUZZ_FAIL();
    }
  }
  QSW_ResetForTests();
  return 0;
}
