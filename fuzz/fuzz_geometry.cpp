// Geometry dumps: the first byte picks the class, the rest is its raw dump,
// read through a C stream and through a CFile. The object is then used the
// way drawings use it, and written back.
#include <SBFlaeche.h>
#include <SBGeometry.h>
#include <afx.h>
#include <windows.h>

#include "qorfuzz.h"

#include <cstdio>
#include <memory>

namespace fuzz_geometry {

// Maps a kind to a freshly constructed object of that class. The caller passes data[0] % 9 here
// only when it is not 8, so 7 is the only value that lands in the default branch and becomes a
// polygon.
std::unique_ptr<CSBGeoObjekt> Make(int kind) {
  switch (kind) {
    case 0: return std::make_unique<CSBPunkt>();
    case 1: return std::make_unique<CSBDPunkt>();
    case 2: return std::make_unique<CSBVektor>();
    case 3: return std::make_unique<CSBGerade>();
    case 4: return std::make_unique<CSBEbene>();
    case 5: return std::make_unique<CSBVieleck>();
    case 6: return std::make_unique<CSBKreisbogen>();
    default: return std::make_unique<CSBPolygon>();
  }
}

// Tries the casts in order, and the first one that succeeds decides which calls run. An object
// that matches none of them gets no calls at all. Every result is discarded, so the object is only
// exercised, not checked.
void Use(CSBGeoObjekt& object) {
  CSBPunktArray punkte;
  CSBGeradeArray sehnen;
  if (auto* bogen = dynamic_cast<CSBKreisbogen*>(&object)) {
    (void)bogen->IsEmpty();
    // Both arc samplings ask for 36 pieces, the same count the polygon branch uses for its points.
    bogen->GetPunkte(punkte, 36);
    bogen->GetSehnen(sehnen, 36);
    double winkel = 0;
    (void)bogen->GetSehnenwinkel(0.5, winkel);
    (void)bogen->Contains(CSBPunkt(0.5, 0.5, 0));
  } else if (auto* polygon = dynamic_cast<CSBPolygon*>(&object)) {
    polygon->GetPunkte(punkte, 36);
    for (int a = 0; a < polygon->GetKantenzahl(); ++a) {
      (void)polygon->GetKantenlaenge(a);
      CSBKreisbogen arc;
      // The arc is fetched only for edges whose type says arc, and only sampled when that fetch
      // reports success.
      if (polygon->GetKantentyp(a) == SBTYP_KREISBOGEN && polygon->GetBogen(a, arc)) arc.GetPunkte(punkte, 12);
    }
  } else if (auto* flaeche = dynamic_cast<CSBFlaeche*>(&object)) {
    (void)flaeche->Contains(CSBPunkt(1, 1, 0));
    (void)flaeche->GetSchwerpunkt();
  } else if (auto* gerade = dynamic_cast<CSBGerade*>(&object)) {
    CSBPunkt schnitt;
    (void)gerade->GetSchnittpunkt(CSBGerade(CSBPunkt(0, 0, 0), CSBVektor(1, 1, 0)), schnitt);
  }
}

}  // namespace fuzz_geometry

QOR_FUZZ_TARGET(geometry) {
  if (size < 1) return 0;
  QorFuzzScratch scratch;
  // The kind covers 0 to 8. Value 8 selects the matrix, and 0 to 7 go to Make.
  const int kind = data[0] % 9;
  const uint8_t* dump = data + 1;
  const size_t length = size - 1;

  if (kind == 8) {   // the matrix is no geometry object
    CSBMatrix m;
    FILE* fp = fmemopen(const_cast<uint8_t*>(dump), length ? length : 1, "rb");
    m.Read(fp);
    if (fp) std::fclose(fp);
    CSBMatrix inverse;
    (void)m.Inverse(inverse);
    (void)m.Transform(CSBPunkt(1, 2, 3));
    return 0;
  }

  // The object read through the C stream. With an empty dump it is never read and is used as
  // default-constructed.
  std::unique_ptr<CSBGeoObjekt> viaStream = Make(kind);
  if (length) {
    FILE* fp = fmemopen(const_cast<uint8_t*>(dump), length, "rb");
    if (fp) {
      viaStream->Read(fp);
      std::fclose(fp);
    }
  }
  Use(*viaStream);

  // A second object of the same class reads the same bytes, this time from a scratch file through
  // CFile. If the file cannot be opened, it stays default-constructed.
  std::unique_ptr<CSBGeoObjekt> viaFile = Make(kind);
  scratch.Write("dump.bin", dump, length);
  CFile file;
  if (file.Open(scratch.Win("dump.bin").c_str(), CFile::modeRead)) {
    viaFile->Read(&file);
    file.Close();
  }
  Use(*viaFile);

  // Only the object read through CFile is written back.
  CFile out;
  if (out.Open(scratch.Win("out.bin").c_str(), CFile::modeCreate | CFile::modeWrite)) {
    viaFile->Write(&out);
    out.Close();
  }
  return 0;
}
