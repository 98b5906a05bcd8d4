// A masonry-wall position whose input passes every input check, for the
// tests of the data object, the plug-in and the host.
#pragma once

#include <WandData.h>

inline void FillCompleteWandPosition(CWandData& d, int norm = 10) {
  d.m_nNorm = norm;
  d.UpdateNormFlag();
  d.nago.hoehe = 2.75;
  d.nago.dicke = 24.0;  // cm
  d.nago.breite = 1.0;
  d.nago.nseitig = 2;
  d.nago.a = 20.0;  // cm
  d.nago.mateEC.E = 5000;
  // The strengths, which a calculation by "Nachrechnen" takes as entered.
  d.nago.mateEC.fk = 5.0;
  d.nago.mate.fk = 5.0;
  d.nago.mate.sigma0 = 1.2;
  d.nago.mate.mauergewicht = 14;
  d.nago.mateEC.gWall = 14;
  for (WandGesXRecord* s : {&d.geso, &d.gesu}) {
    s->wand_hoehe = 2.75;
    s->wand_dicke = 24.0;  // cm
    s->wand_breite = 1.0;
    s->decke_l_vorhanden = s->decke_r_vorhanden = 1;
    for (CDouble* v : {&s->decke_l_spannw, &s->decke_l_dicke, &s->decke_l_breite, &s->decke_r_spannw,
                       &s->decke_r_dicke, &s->decke_r_breite})
      *v = 1.0;
    s->decke_l_dicke = s->decke_r_dicke = 20.0;  // cm
  }
  d.hobe.wind_vorhanden = d.hobe.allg_vorhanden = d.hobe.erd_vorhanden = 1;
  d.hobe.wind_staudruck = d.hobe.wind_belabreite = 1.0;
  d.hobe.allg_horiz = d.hobe.allg_horizg = d.hobe.allg_angriff = 1.0;
  d.nago.geschossart = 2;
  d.hobe.erd_hoehe = d.hobe.erd_beiwert = 1.0;
  d.hobe.erd_gewicht = 18.0;
}
