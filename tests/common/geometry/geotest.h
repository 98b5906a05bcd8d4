// Shared helpers of the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include "SBGeometry.h"

#include <cmath>
#include <numbers>

constexpr double kPi = std::numbers::pi;

inline ::testing::AssertionResult PointNear(const CSBPunkt& p, double x, double y, double z, double tol = 1e-9) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol && std::fabs(p.z - z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << x << ", " << y
                                       << ", " << z << ")";
}
#define EXPECT_PT(p, X, Y, Z) EXPECT_TRUE(PointNear((p), (X), (Y), (Z)))

// Tests that measure angles in g_EbeneXY need the global objects built.
class GeoTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGeometryGlobals(); }
};
