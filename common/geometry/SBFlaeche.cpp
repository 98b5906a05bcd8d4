// The abstract planar face: a plane that answers no region questions.
#include "SBFlaeche.h"

int CSBFlaeche::IsOnRand(const CSBPunkt&, double*, const int*) const { return 0; }
int CSBFlaeche::GetSchnittpunkte(const CSBGerade&, CSBPunktArray&) const { return 0; }
int CSBFlaeche::Contains(const CSBPunkt&) const { return 0; }
