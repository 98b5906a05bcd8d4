// Point records: constructors and the point tolerance, builders, float
// array conversions and per-axis helpers.
#include <gtest/gtest.h>

#include <afx.h>

#include "PointRecords.h"

TEST(PointRecords, XYZToleranceIsNeverCopied) {
  XYZ a(1, 2, 3);
  EXPECT_EQ(a.tolerance, XYZ_TOLERANCE);
  a.tolerance = 0.5;
  const XYZ copy(a);
  EXPECT_EQ(copy.tolerance, XYZ_TOLERANCE);
  EXPECT_EQ(copy.z, 3);
  const XYZ mixed(9, a);
  EXPECT_EQ(mixed.tolerance, XYZ_TOLERANCE);
  EXPECT_EQ(mixed.x, 9);
  EXPECT_EQ(mixed.y, 2);
  XYZ assigned;
  assigned = a;  // assignment copies every field
  EXPECT_EQ(assigned.tolerance, 0.5);

  // Builders and XYZF keep each point's own tolerance.
  const XYZVector v = MakeXYZVector(a, XYZ(4, 5, 6), a);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].tolerance, 0.5);
  EXPECT_EQ(v[1].tolerance, XYZ_TOLERANCE);
  EXPECT_EQ(v[2].tolerance, 0.5);
  EXPECT_EQ(XYZF(a, 2.5f).point.tolerance, 0.5);

  const XY flat(XYZ(1, 2, 3));
  EXPECT_EQ(flat.x, 1);
  EXPECT_EQ(flat.y, 2);
  EXPECT_EQ(XY(0.5f, 0.25f).y, 0.25);
}

TEST(PointRecords, Builders) {
  const XYVector one = MakeXYVector(XY(1.0, 2.0));
  ASSERT_EQ(one.size(), 1u);
  const XYVector ten = MakeXYVector(XY(0.0, 0.0), XY(1.0, 0.0), XY(2.0, 0.0), XY(3.0, 0.0), XY(4.0, 0.0), XY(5.0, 0.0),
                                    XY(6.0, 0.0), XY(7.0, 0.0), XY(8.0, 0.0), XY(9.0, 0.0));
  ASSERT_EQ(ten.size(), 10u);
  for (int i = 0; i < 10; i++) EXPECT_EQ(ten[static_cast<size_t>(i)].x, i);
  EXPECT_EQ(MakeXYZVector(XYZ(), XYZ(), XYZ(), XYZ(), XYZ(), XYZ(1, 1, 6))[5].z, 6);

  EXPECT_TRUE(XYVectorToXYZVector(XYVector(), 3).empty());
  const XYZVector lifted = XYVectorToXYZVector(MakeXYVector(XY(1.0, 2.0), XY(3.0, 4.0)), 7);
  ASSERT_EQ(lifted.size(), 2u);
  EXPECT_EQ(lifted[1].x, 3);
  EXPECT_EQ(lifted[1].y, 4);
  EXPECT_EQ(lifted[1].z, 7);
  EXPECT_EQ(lifted[1].tolerance, XYZ_TOLERANCE);
}

TEST(PointRecords, FloatArrays) {
  CArray<float, float> a;
  a.Add(99);
  EXPECT_EQ(XYVectorToFloatArray(MakeXYVector(XY(1.0, 2.0), XY(3.0, 1.0 / 3)), &a), 2);
  ASSERT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[3], static_cast<float>(1.0 / 3));
  EXPECT_EQ(XYVectorToFloatArray(XYVector(), &a), 0);
  EXPECT_EQ(a.GetSize(), 0);

  EXPECT_EQ(XYZVectorToFloatArray(MakeXYZVector(XYZ(1, 2, 3), XYZ(4, 5, 6)), &a), 2);
  EXPECT_EQ(a.GetSize(), 6);
  EXPECT_EQ(a[5], 6.0f);
  EXPECT_EQ(XYZToFloatArray(XYZ(7, 8, 9), &a), 1);
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[0], 7.0f);

  // Back from floats: complete pairs and triples only, single precision kept.
  struct Case {
    int floats, xy, xyz;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {7, 3, 2}};
  for (const Case& c : cases) {
    CArray<float, float> src;
    for (int i = 0; i < c.floats; i++) src.Add(static_cast<float>(i) + 0.1f);
    XYVector xy(5);
    XYZVector xyz(5);
    EXPECT_EQ(FloatArrayToXYVector(&src, &xy), c.xy);
    EXPECT_EQ(xy.size(), static_cast<size_t>(c.xy));
    EXPECT_EQ(FloatArrayToXYZVector(&src, &xyz), c.xyz);
    EXPECT_EQ(xyz.size(), static_cast<size_t>(c.xyz));
    if (c.xyz == 2) {
      EXPECT_EQ(xyz[1].x, static_cast<double>(3.1f));
      EXPECT_EQ(xyz[1].z, static_cast<double>(5.1f));
      EXPECT_EQ(xyz[1].tolerance, XYZ_TOLERANCE);
    }
  }
  XYVector target(2);
  EXPECT_EQ(FloatArrayToXYVector(nullptr, &target), 0);
  EXPECT_TRUE(target.empty());
  EXPECT_EQ(XYVectorToFloatArray(MakeXYVector(XY(1.0, 1.0)), nullptr), 0);
}

TEST(PointRecords, PerAxisHelpers) {
  const XY a(4.0, -1.0), b(1.0, 3.0);
  const XY mid = GetMiddleXY(a, b), hi = GetMaxXY(a, b), lo = GetMinXY(a, b);
  EXPECT_EQ(mid.x, 2.5);
  EXPECT_EQ(mid.y, 1.0);
  EXPECT_EQ(hi.x, 4);
  EXPECT_EQ(hi.y, 3);
  EXPECT_EQ(lo.x, 1);
  EXPECT_EQ(lo.y, -1);
  // min + (max - min) / 2, not (a + b) / 2: no overflow for huge values.
  const XY big = GetMiddleXY(XY(1e308, 0.0), XY(1.5e308, 0.0));
  EXPECT_EQ(big.x, 1.25e308);
}
