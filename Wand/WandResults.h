// The results of a masonry-wall position as the engine leaves them in
// "result" (stress, shear, compression, eccentricity and normal-force checks
// at the head, foot and middle of the wall, the load from above and the
// strength classes), kept for the result diagrams, and the results page's
// items built from them.
#pragma once

#include <CommonResults.h>
#include <afx.h>

// Icons of the results tree.
constexpr int kWandIconNode = 519;
constexpr int kWandIconTable = 520;

// Positions along the wall.
enum WandWallPosition { kWandHead = 0, kWandFoot = 1, kWandMiddle = 2 };

// Stress cases: minimum and maximum normal force, centric, eccentric,
// eccentric with unintended eccentricity (the head and the middle have the
// first two only).
enum WandStressCaseKind { kWandMinN = 0, kWandMaxN, kWandCentric, kWandEccentric, kWandUnintended };

struct WandStressCase {
  bool present = false;
  double normalkraft = 0, moment = 0, vorh_sigma = 0, zul_sigma = 0, vorh_sigma_r = 0, zul_sigma_r = 0, ausnutzung = 0;
};

struct WandStressPosition {
  bool any = false;
  WandStressCase cases[5];
};

// Shear after the DIN form: minimum and maximum shear force.
struct WandShearCase {
  bool present = false;
  double querkraft = 0, vorh_tau = 0, zul_tau = 0, ausnutzung = 0;
};

struct WandShearPosition {
  bool any = false;
  WandShearCase cases[2];
};

// A Eurocode check: acting force, resistance, utilisation.
struct WandResistanceCheck {
  bool present = false;
  double acting = 0, resistance = 0, ausnutzung = 0;
};

// Moment, normal force and eccentricity from permanent, then variable loads.
struct WandEccentricity {
  bool present = false;
  double mg = 0, ng = 0, eg = 0, mq = 0, nq = 0, eq = 0;
};

struct WandNormalForceCheck {
  bool present = false;
  double n1_edinf = 0, n1_edsup = 0, n1_limd = 0, n1_rd = 0, n1_edinf_zu_n1_limd = 0, n1_edsup_zu_n1_rd = 0;
};

struct WandLoadFromAbove {
  double normalkraft = 0, max_n = 0, min_n = 0;
  int erlaubt = 0;
};

// The text (not filled by the reader), the results page's items and the
// numbers.
struct WandResultRecord : CommonResultLists {
  CString strengthLabel;
  double strengthValue = 0;
  WandStressPosition stress[3];
  WandShearPosition shear[3];
  WandResistanceCheck shearEC[2];        // head, foot
  WandResistanceCheck compression[4];    // head, foot, middle, additional check
  WandEccentricity eccentricity[3];
  WandNormalForceCheck normalForce;
  WandLoadFromAbove load;

  // Empties the text, the items and the label; every number and flag 0.
  void Reset();
  // Reads "result" under the element (none: stays reset) and builds the items.
  void ReadData(int root);
};

// A text of the masonry-wall plug-in in the user's language.
CString WandDataText(const char* text);
// The record's utilisation of a check without capacity: the engine writes
// the condition that fails ("versagen") in place of a number, the reader
// keeps this mark.
constexpr double kWandNoCapacity = 1000.0;
// A utilisation as the results page and the result diagrams show it: per
// cent with 1 decimal, more where one above 1 would read 100.0 %
// (QorUtilisationText), a check without capacity (kWandNoCapacity) as
// "unendlich".
CString WandUtilisationText(double value);
