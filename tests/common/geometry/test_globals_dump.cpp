// The global geometry objects (names, build order, values, teardown) and the
// raw dump format of the geometry classes.
#include "geotest.h"

#include <afx.h>
#include <qortest.h>

#include <string>

TEST(SBGlobals, NamesOrderAndValues) {
  const SBGlobalObject* table = nullptr;
  ASSERT_EQ(GetGeometryGlobals(&table), 6);
  const char* names[] = {"g_Nullpunkt", "g_Nullgerade", "g_Nullebene", "g_EbeneXY", "g_EbeneYZ", "g_EbeneZX"};
  const int types[] = {SBTYP_PUNKT, SBTYP_GERADE, SBTYP_EBENE, SBTYP_EBENE, SBTYP_EBENE, SBTYP_EBENE};
  const CSBGeoObjekt* objects[] = {&g_Nullpunkt, &g_Nullgerade, &g_Nullebene, &g_EbeneXY, &g_EbeneYZ, &g_EbeneZX};
  for (int i = 0; i < 6; i++) {
    EXPECT_STREQ(table[i].pszName, names[i]);
    EXPECT_EQ(table[i].pObject, objects[i]);
    EXPECT_EQ(table[i].pObject->GetType(), types[i]);
  }

  InitGeometryGlobals();
  InitGeometryGlobals();  // a second call changes nothing
  EXPECT_PT(g_Nullpunkt, 0, 0, 0);
  EXPECT_TRUE(g_Nullgerade.IsNull());
  EXPECT_TRUE(g_Nullebene.IsNull());
  struct Plane {
    const CSBEbene& e;
    CSBPunkt v1, v2;
  } planes[] = {
      {g_EbeneXY, {1, 0, 0}, {0, 1, 0}},
      {g_EbeneYZ, {0, 1, 0}, {0, 0, 1}},
      {g_EbeneZX, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Plane& p : planes) {
    EXPECT_PT(p.e.m_Ursprung, 0, 0, 0);
    EXPECT_PT(p.e.m_Vektor1, p.v1.x, p.v1.y, p.v1.z);
    EXPECT_PT(p.e.m_Vektor2, p.v2.x, p.v2.y, p.v2.z);
    // The frames are built: the first vector maps to local (1, 0, 0).
    CSBPunkt lokal;
    EXPECT_EQ(p.e.GlobalToLocal(p.v1, lokal), 1);
    EXPECT_PT(lokal, 1, 0, 0);
  }
  // The XY plane's frame is the global one.
  CSBPunkt lokal;
  g_EbeneXY.GlobalToLocal(CSBPunkt(3, -4, 5), lokal);
  EXPECT_PT(lokal, 3, -4, 5);
}

TEST(SBGlobals, TeardownLeavesNullObjectsAndCanBuildAgain) {
  InitGeometryGlobals();
  DestroyGeometryGlobals();
  EXPECT_TRUE(g_EbeneXY.IsNull());
  EXPECT_TRUE(g_EbeneZX.IsNull());
  EXPECT_EQ(g_EbeneXY.GetType(), SBTYP_EBENE);
  double w;
  EXPECT_EQ(CSBVektor(1, 0, 0).GetWinkelInEbene(w, g_EbeneXY), 0);
  DestroyGeometryGlobals();  // nothing left to destroy

  InitGeometryGlobals();
  EXPECT_FALSE(g_EbeneXY.IsNull());
  EXPECT_EQ(CSBVektor(0, 1, 0).GetWinkelInEbene(w, g_EbeneXY), 1);
  EXPECT_DOUBLE_EQ(w, kPi / 2);
}

namespace {

// Writes an object to a temporary C stream and returns the bytes.
std::string Dump(const CSBGeoObjekt& o) {
  FILE* fp = tmpfile();
  o.Write(fp);
  std::string bytes(static_cast<size_t>(ftell(fp)), '\0');
  rewind(fp);
  if (!bytes.empty()) {
    EXPECT_EQ(fread(bytes.data(), 1, bytes.size(), fp), bytes.size());
  }
  fclose(fp);
  return bytes;
}

// Reads an object back from bytes.
void Load(CSBGeoObjekt& o, const std::string& bytes) {
  FILE* fp = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), fp);
  rewind(fp);
  o.Read(fp);
  fclose(fp);
}

std::string Doubles(std::initializer_list<double> values) {
  std::string s;
  for (double d : values) s.append(reinterpret_cast<const char*>(&d), 8);
  return s;
}

}  // namespace

TEST(SBDump, FieldsAsRawDoublesInOrder) {
  EXPECT_EQ(Dump(CSBPunkt(1, 2, 3)), Doubles({1, 2, 3}));
  EXPECT_EQ(Dump(CSBVektor(-1, 0.5, 8)), Doubles({-1, 0.5, 8}));
  EXPECT_EQ(Dump(CSBDPunkt(1, 2, 3, 0.25)), Doubles({1, 2, 3, 0.25}));
  EXPECT_EQ(Dump(CSBGerade(CSBPunkt(1, 2, 3), CSBPunkt(5, 5, 5))), Doubles({1, 2, 3, 4, 3, 2}));
  EXPECT_EQ(Dump(CSBEbene(CSBPunkt(1, 2, 3), CSBVektor(1, 0, 0), CSBVektor(0, 0, 2))),
            Doubles({1, 2, 3, 1, 0, 0, 0, 0, 2}));
  EXPECT_EQ(Dump(CSBGeoObjekt()), "");

  CSBMatrix m;
  m.SetTranslation(7, 8, 9);
  FILE* fp = tmpfile();
  m.Write(fp);
  EXPECT_EQ(ftell(fp), 128);
  rewind(fp);
  CSBMatrix back;
  back.Read(fp);
  fclose(fp);
  EXPECT_EQ(back(0, 3), 7);
  EXPECT_EQ(back(2, 3), 9);
  EXPECT_EQ(back(3, 3), 1);
}

TEST(SBDump, ReadingBack) {
  CSBDPunkt d;
  Load(d, Dump(CSBDPunkt(1, 2, 3, 0.75)));
  EXPECT_TRUE(d == CSBDPunkt(1, 2, 3, 0.75));

  // A plane read back rebuilds its frame.
  CSBEbene e;
  Load(e, Dump(CSBEbene(0, CSBPunkt(1, 2, 3))));
  CSBPunkt p;
  EXPECT_EQ(e.LocalToGlobal(CSBPunkt(5, 6, 0), p), 1);
  EXPECT_PT(p, 6, 8, 3);

  // Reading through a base pointer uses the concrete class.
  CSBGerade g;
  CSBGeoObjekt& base = g;
  Load(base, Doubles({1, 1, 1, 0, 0, 2}));
  EXPECT_PT(g.GetEnde(), 1, 1, 3);

  // A short read leaves the remaining fields as they were.
  CSBDPunkt shortRead(9, 9, 9, 9);
  Load(shortRead, Doubles({1, 2}));
  EXPECT_TRUE(shortRead == CSBDPunkt(1, 2, 9, 9));

  // The base object reads nothing; a null stream is ignored.
  CSBPunkt untouched(4, 5, 6);
  untouched.Read(static_cast<FILE*>(nullptr));
  EXPECT_PT(untouched, 4, 5, 6);
}

using SBDumpFile = QorTestFolder;

TEST_F(SBDumpFile, CFileRoundTrip) {
  CFile f("geo.bin", CFile::modeCreate | CFile::modeReadWrite);
  CSBEbene(CSBPunkt(1, 2, 3), CSBVektor(0, 2, 0), CSBVektor(0, 0, 1)).Write(&f);
  CSBDPunkt(4, 5, 6, 0.5).Write(&f);
  CSBMatrix m;
  m.SetScale(2, 3, 4);
  m.Write(&f);
  EXPECT_EQ(f.GetLength(), 72u + 32u + 128u);

  f.SeekToBegin();
  CSBEbene e;
  CSBDPunkt d;
  CSBMatrix back;
  e.Read(&f);
  d.Read(&f);
  back.Read(&f);
  EXPECT_PT(e.m_Vektor1, 0, 2, 0);
  CSBPunkt p;
  EXPECT_EQ(e.LocalToGlobal(CSBPunkt(1, 0, 0), p), 1);
  EXPECT_PT(p, 1, 3, 3);
  EXPECT_TRUE(d == CSBDPunkt(4, 5, 6, 0.5));
  EXPECT_EQ(back(1, 1), 3);

  // At the end of the file nothing more is read and the fields stay.
  CSBPunkt rest(7, 8, 9);
  rest.Read(&f);
  EXPECT_PT(rest, 7, 8, 9);
}
