// Values from fixed tables and from the program catalogue: the hole and
// gauge data of steel angles, timber factors by wood kind, and the version
// of a program.
#pragma once

#include <afx.h>

class CProgDB;

// The hole diameters d1, d2 (first and second leg) and the gauge distances
// w1, w2 (first leg; w2 is 0 with one gauge line) and w3 (second leg) in
// mm of the angle whose name gives the key: "0" followed by every digit of
// the name ("L 100 x 50 x 10" -> 1005010). A key that the table does not
// list gives five zeros.
void GetAngleGauges(CString name, double* d1, double* d2, double* w1, double* w2, double* w3);

// Whether the table lists the key.
bool IsAngleGaugeKey(int key);

// The factor of a wood kind ("NH", "BS", "LH", "FSH"; compared with case)
// for a (compared with 290 and 450), the norm code and b.
double GetTimberFactor(CString woodKind, double a, int norm, double b);

// The version of the catalogue's first entry with that program key (every
// "QR-" removed, except from the host program's own name "BORVIK Werkhaus")
// and module code, both compared with case; -1 when there is none.
double GetProgVersion(const CProgDB& catalogue, CString progName, CString moduleName);
