// Compressive strength of masonry in MN/m²: the base value of the
// permissible compressive stress (sigma0) and the characteristic compressive
// strength fk. Norm code 9 (DIN 1053, old) tabulates sigma0; every other code
// tabulates fk, and sigma0 is fk / 2.67. Pure functions of their arguments.
#pragma once

#include <vector>

// norm: the position's norm code. masonryKind: 0 by suitability test (x is
// the masonry strength), 1 recipe masonry (x is the unit strength class);
// other kinds give 0. mortarType: 0 normal, 1 thin bed, 2 light.
// mortarGroup: normal mortar 0 I, 1 II, 2 IIa, 3 III, 4 IIIa; light mortar
// 0 LM21, 1 LM36. regularMasonry: 0 selects natural stone (not for code 9),
// with its qualityClass 0..3. A non-null secondThinBedScale selects the
// second thin-bed scale. Combinations that do not exist give 0, so does a
// unit class the table does not list (never another class's row) and a
// stone weaker than the first row of its quality class.
double GetMauerwerkSigma0(int norm, int masonryKind, double x, int mortarType, int mortarGroup,
                          int regularMasonry, int qualityClass, const char* secondThinBedScale);

// 2.67 times GetMauerwerkSigma0 of the same arguments.
double GetMauerwerkDruckfestigkeit(int norm, int masonryKind, double x, int mortarType,
                                   int mortarGroup, int regularMasonry, int qualityClass,
                                   const char* secondThinBedScale);

// Recipe masonry of artificial units: the unit strength classes the table
// of a norm code lists that give a value with the mortar (arguments as
// GetMauerwerkSigma0), weakest first, each with its σ0 (code 9) or fk (every
// other code). Empty where the mortar has none.
struct QorMasonryClassValue {
  double unitClass;
  double value;
};
std::vector<QorMasonryClassValue> GetMauerwerkUnitClassValues(int norm, int mortarType, int mortarGroup,
                                                              const char* secondThinBedScale);

// Natural stone of a quality class (not code 9): the stone strengths from
// which the table's row changes, from `least` (the smallest stone strength
// admitted) on, weakest first, each with its fk in the normal mortar group
// (none below the class's first row).
std::vector<QorMasonryClassValue> GetNaturalStoneStrengthValues(int norm, int mortarGroup, int qualityClass,
                                                                double least);

// Share of a slab's load that its support on a masonry wall takes, by the
// slab's far end (0 free: a cantilever, the whole load; 1 hinged: the
// simple beam's half; 2 fixed: the propped cantilever's 3/8; the slab as a
// single span, DIN 1053-1 6.2.1 and 7.2.1, DIN 1053-100 8.2.1 and 9.2.1).
// The one rule of the masonry-wall engines and of the plug-in's conversion
// between area and line loads.
double GetSlabSupportShare(int farEnd);

// Where a partial-area load stands on its wall of thickness d (all in m).
// Across the wall lies the load's width b1 (`lengthAcross` false: the load
// in the wall's plane, "lri" 0) or its length l1 (true, "lri" 1); its
// centre lies e from the wall's axis, so it reaches |e| + across/2 from the
// axis, at most d/2 to either face, and it is never wider across than the
// wall. Within 0.1 mm it stands on the wall. The one rule of the
// partial-area engine and of the plug-in's input check.
enum class QorFaceBreach { None, WiderThanWall, BeyondFace };
struct QorPartialAreaPlace {
  QorFaceBreach breach;
  double across;  // the extent across the wall (b1 or l1)
  double reach;   // |e| + across/2
};
QorPartialAreaPlace QorPartialAreaOnWall(double d, double l1, double b1, double e, bool lengthAcross);
