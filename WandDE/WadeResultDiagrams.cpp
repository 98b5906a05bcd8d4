// The result diagrams of a wall-details position on the preview's result
// control: one frame for all of them, the static systems of vault, lintel,
// flat lintel and ring beam, the bar diagrams of the designs, the shear,
// bearing and partial-area pressures, the bending diagram of reinforced
// masonry; and their export as pictures for the result document.
#include "WadeData.h"

#include <SketchDrawer.h>
#include <TextLists.h>
#include <linguor.h>
#include <qwinnumber.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace wade_result_diagrams {

CString Tr(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandDEDraftResu", text));
}

bool Missing(double v) { return v == kWadeNotSet; }

// A number as the diagrams show it: two decimals; "-" for a value the
// result does not hold.
CString Fmt(double v) { return Missing(v) ? CString("-") : DoubleToString(v, 2); }
// A utilisation as the diagrams show it: as Fmt, but one above 1 never
// reads 1 (QorUtilisationText).
CString UtilisationFmt(double v) {
  return Missing(v) || !std::isfinite(v) ? CString("-") : CString(QorUtilisationText(v, 2).c_str());
}

// The scale maximum a bar area hands on: a reference that is no positive
// number draws against 1.
double BarReference(double reference) { return std::isfinite(reference) && reference > 0 ? reference : 1.0; }

// 0.95 over the largest compared value, or 0 when that is no positive
// number, so that no scaled row passes the "greater than 0" test.
double BarScale(double largest) { return std::isfinite(largest) && largest > 0 ? 0.95 / largest : 0.0; }

constexpr COLORREF kRed = 0xFF5A5A;
constexpr COLORREF kGreen = 0x40C040;
constexpr COLORREF kGreenSecond = 0x4040C0;

DiagramBar Red(const CString& title, double value, const CString& text, const CString& unit) {
  return DiagramBar(kRed, kRed, title, value, text, unit);
}
DiagramBar Green(const CString& title, double value, const CString& text, const CString& unit) {
  return DiagramBar(kGreen, kGreenSecond, title, value, text, unit);
}

// Adds the row when the value it shows is greater than 0.
void AddIfPositive(std::vector<DiagramBar>& rows, const DiagramBar& row) {
  if (row.value > 0) rows.push_back(row);
}

template <class List> const CString* EntryName(const List& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.entries.size() ? &list.entries[index].name : nullptr;
}

// The static system of a single-span beam with its support texts, each
// support with its own reaction under its own letter and in the units of
// the printout (A left, B right, kN); the beam only with a length, a
// position and a moment (a missing value leaves it out rather than scaling
// by the marker).
void DrawSystem(CPlotwerk2D* g, double h, const WadeSystemResult& r, bool oldNorm, bool ringBeam) {
  if (!r.present) return;
  CString left, right;
  if (oldNorm) {
    left = "A=" + Fmt(r.a) + " kN";
    right = "B=" + Fmt(r.b) + " kN";
  } else {
    left = "Agk=" + Fmt(r.agk) + " kN + Aqk=" + Fmt(r.aqk) + " kN";
    right = "Bgk=" + Fmt(r.bgk) + " kN + Bqk=" + Fmt(r.bqk) + " kN";
  }
  if (Missing(r.syslen) || Missing(r.xm) || Missing(r.max_m)) return;
  DrawBeamSystem2D(g, XY(0.0, 0.0), XY(200.0, 50.0), r.syslen, r.xm, r.max_m, true, 0x4040C0, left, right, h,
                   ringBeam && r.z != 0);
}

// Area 1 of a design diagram: required reinforcement against the larger of
// the two areas (the flat lintel has no shear reinforcement row).
void DrawDesignBending(CSketchDrawer& d, CPlotwerk2D* g, double h, const WadeDesignResult& r, const char* shearTitle,
                       bool withShearRow, double gap) {
  std::vector<DiagramBar> rows;
  AddIfPositive(rows, Green(Tr("erf. As (cm²)"), r.erf_as, "", ""));
  if (withShearRow) AddIfPositive(rows, Green(Tr(shearTitle), r.erf_asw, "", ""));
  const double reference = withShearRow ? std::max(r.erf_as, r.erf_asw) : r.erf_as;
  d.DrawBarDiagram2D(g, XY(0.0, 0.0), XY(80.0, 50.0), h, BarReference(reference), rows, Tr("Biegung"), "", 15, gap,
                     false, true);
}

// An acting shear force over a resistance; the missing-value marker where
// either is missing or the resistance gives no ratio.
double ShearRatio(double acting, double resistance) {
  if (Missing(acting) || Missing(resistance) || !(resistance > 0)) return kWadeNotSet;
  return acting / resistance;
}

// The steel level and the strain scale need a section height, an
// effective depth and a strain: without them only the section is shown.
bool StrainsComplete(const WadeBendingResult& r) {
  return r.present && r.hoehe > 0 && r.nutzhoehe > 0 && !Missing(r.e_mauer) && !Missing(r.e_stahl) &&
         (r.e_mauer != 0 || r.e_stahl != 0);
}

void DrawUtilisationArea(CSketchDrawer& d, CPlotwerk2D* g, double h, const char* title1, double value1,
                         const char* title2, double value2) {
  std::vector<DiagramBar> rows;
  AddIfPositive(rows, Green(Tr(title1), value1, UtilisationFmt(value1), ""));
  AddIfPositive(rows, Green(Tr(title2), value2, UtilisationFmt(value2), ""));
  d.DrawBarDiagram2D(g, XY(100.0, 0.0), XY(180.0, 50.0), h, BarReference(std::max(value1, value2)), rows,
                     Tr("Ausnutzungsgrad bei Schub"), "", 15, 5, true, true);
}

}  // namespace wade_result_diagrams

// ------------------------------------------------------------------ frame

void CWadeData::DrawResultFrame(const char* title, XY lowerLeft, XY upperRight, int index, size_t records,
                                const CString* entryName, const WadeResultContent& content, double besideFrom,
                                const CString& besideText) {
  CPlotwerk2D* g = graphResult;
  if (!g) return;
  CSketchDrawer drawer;
  drawer.InitStyles();
  double h = 0;
  h = drawer.SetupSketch2D(g, lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y,
                           4 * WadeFontFactor(steu.schriftgrad2d), &h, false, true);
  // The frame raised by a text height shows smaller: the texts keep their
  // least height in it. A text beside the drawing widens the frame where
  // it would reach past it (a narrow pane, whose least text height is
  // large against the drawing), which shows it smaller again, hence the
  // further looks.
  auto reach = [&](double height) {
    return besideText.IsEmpty()
               ? upperRight.x
               : std::max(upperRight.x, besideFrom + 0.75 * height + g->GetTextWidth(height, besideText));
  };
  for (int pass = 0, passes = besideText.IsEmpty() ? 2 : 3; pass < passes; ++pass)
    h = std::max(h, drawer.LeastTextHeight2D(g, lowerLeft, XY(reach(h), upperRight.y + h)));
  // The control shows what reaches its edges within its margin, smaller:
  // the diagram is drawn again with the texts of the height that asks for
  // (a few rounds at most).
  for (int round = 0; round < 3; ++round) {
    drawer.SetTextHeight2D(g, static_cast<float>(h), 16);
    drawer.ResetExtents2D(g, lowerLeft.x, lowerLeft.y, reach(h), upperRight.y + h, 0xFFFFFF);
    g->LockView(TRUE);
    if (index < 0 || static_cast<size_t>(index) >= records || !entryName) return;
    const CString text = wade_result_diagrams::Tr(title) + " (" + *entryName + ")";
    content(drawer, g, h);
    drawer.DrawTitle2D(g, text, 36, false, 25);
    drawer.FinishSketch2D(g);
    const double raised = drawer.RaisedLeastTextHeight2D(g, h);
    if (!(raised > 0)) return;
    h = raised;
  }
}

// -------------------------------------------------------- system diagrams

namespace wade_result_diagrams {

const XY kSystemLower(-50.0, -60.0), kSystemUpper(250.0, 90.0);

// The static system of a kind's entry `index` in the system frame; the ring
// beam's system is drawn as such.
template <class Records, class List>
void DrawSystemResultOf(CWadeData& data, const char* title, const Records& records, const List& list, int index,
                        bool ringBeam) {
  const bool oldNorm = data.m_nNorm == 9;
  data.DrawResultFrame(title, kSystemLower, kSystemUpper, index, records.size(), EntryName(list, index),
                       [&](CSketchDrawer&, CPlotwerk2D* g, double h) {
                         DrawSystem(g, h, records[index].system, oldNorm, ringBeam);
                       });
}

}  // namespace wade_result_diagrams

void CWadeData::DrawWoelSystemResult(int index) {
  wade_result_diagrams::DrawSystemResultOf(*this, "Gewölbewirkung: System", resultLists.woel, woel, index, false);
}

void CWadeData::DrawSturSystemResult(int index) {
  wade_result_diagrams::DrawSystemResultOf(*this, "Sturz: System", resultLists.stur, stur, index, false);
}

void CWadeData::DrawFlasSystemResult(int index) {
  wade_result_diagrams::DrawSystemResultOf(*this, "Flachsturz: System", resultLists.flas, flas, index, false);
}

void CWadeData::DrawRibaSystemResult(int index) {
  wade_result_diagrams::DrawSystemResultOf(*this, "Ringbalken: System", resultLists.riba, riba, index, true);
}

// ----------------------------------------------------------- bar diagrams

void CWadeData::DrawFlasDesignResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.flas;
  DrawResultFrame("Flachsturz: Bemessung", XY(-20.0, -10.0), XY(200.0, 60.0), index, records.size(),
                  EntryName(flas, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadeDesignResult& r = records[index].design;
                    if (!r.present) return;
                    DrawDesignBending(d, g, h, r, "", false, 5);
                    // The bearings' utilisations where the result has them;
                    // else the shear force against the concrete's shear
                    // resistances (VEd/VRd,c, VEd/VRd,max), which the
                    // flat lintel's design always holds. Drawn also without
                    // rows: the area shows its title.
                    if (!Missing(r.ausnutz_a) || !Missing(r.ausnutz_b))
                      DrawUtilisationArea(d, g, h, "Auflager A", r.ausnutz_a, "Auflager B", r.ausnutz_b);
                    else
                      DrawUtilisationArea(d, g, h, "VEd/VRd,c", ShearRatio(r.quer, r.vrdct), "VEd/VRd,max",
                                          ShearRatio(r.quer, r.vrdmax));
                  });
}

void CWadeData::DrawSturDesignResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.stur;
  DrawResultFrame("Sturz: Bemessung", XY(-20.0, -10.0), XY(200.0, 60.0), index, records.size(),
                  EntryName(stur, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadeDesignResult& r = records[index].design;
                    if (!r.present) return;
                    DrawDesignBending(d, g, h, r, "erf. asw (cm²", true, 5);
                    if (std::max(r.ausnutz_fuge, r.ausnutz_stein) > 0)
                      DrawUtilisationArea(d, g, h, "Fuge", r.ausnutz_fuge, "Stein", r.ausnutz_stein);
                  });
}

void CWadeData::DrawRibaDesignResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.riba;
  DrawResultFrame("Ringbalken: Bemessung", XY(-20.0, -10.0), XY(100.0, 60.0), index, records.size(),
                  EntryName(riba, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadeDesignResult& r = records[index].design;
                    if (!r.present) return;
                    DrawDesignBending(d, g, h, r, "erf. Schubbew.(cm²)", true, 15);
                  });
}

void CWadeData::DrawBemaShearResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.bema;
  DrawResultFrame("Bewehrtes Mauerwerk: Schub", XY(-20.0, -10.0), XY(100.0, 60.0), index, records.size(),
                  EntryName(bema, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadeShearResult& r = records[index].shear;
                    if (!r.present) return;
                    const double s = BarScale(std::max(r.zul_tau, r.vorh_tau));
                    std::vector<DiagramBar> rows;
                    AddIfPositive(rows, Red(Tr("zul. tau"), s * r.zul_tau, Fmt(r.zul_tau) + " MN/m²", ""));
                    AddIfPositive(rows, Red(Tr("vorh. tau"), s * r.vorh_tau, Fmt(r.vorh_tau) + " MN/m²", ""));
                    AddIfPositive(rows, Green(Tr("Ausnutz."), r.ausnutz, UtilisationFmt(r.ausnutz), ""));
                    d.DrawBarDiagram2D(g, XY(0.0, 0.0), XY(80.0, 50.0), h, BarReference(r.ausnutz), rows, "", "", 15,
                                       5, true, true);
                  });
}

void CWadeData::DrawPresResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.pres;
  DrawResultFrame("Auflagerpressung", XY(-20.0, -10.0), XY(200.0, 60.0), index, records.size(),
                  EntryName(pres, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadePresResult& r = records[index];
                    // One group a member: NRd, NEd and the utilisation of
                    // the same member, named as that member. The blocks of
                    // a current engine hold the members apart: the pad's
                    // concrete and the masonry under it each get a group,
                    // and the underpinning's group shows the member whose
                    // resistance governs it, the underpinning or the wall
                    // below it. Results of older engines show the blocks'
                    // own values.
                    struct Group {
                      double nrdc, nedc, ausnutz;
                      const char* label;
                    };
                    std::vector<Group> groups = {{r.unter.nrdc, r.unter.nedc, r.unter.ausnutz, "unter Last"}};
                    const WadePressureResult& u = r.hoeher;
                    if (u.present && !Missing(u.nrdc_untermauerung) && !Missing(u.nrdc_wand) &&
                        !Missing(u.ausnutz_untermauerung) && !Missing(u.ausnutz_wand)) {
                      if (u.nrdc_untermauerung <= u.nrdc_wand)
                        groups.push_back({u.nrdc_untermauerung, u.nedc, u.ausnutz_untermauerung, "Untermauerung"});
                      else
                        groups.push_back({u.nrdc_wand, u.nedc, u.ausnutz_wand, "Wand darunter"});
                    } else {
                      groups.push_back({u.nrdc, u.nedc, u.ausnutz, "Untermauerung/Wand"});
                    }
                    groups.push_back({r.halbe.nrdc, r.halbe.nedc, r.halbe.ausnutz, "in halber Höhe"});
                    const WadePressureResult& k = r.kissen;
                    if (k.present && !Missing(k.nrdc_beton) && !Missing(k.nrdc_mauerwerk) &&
                        !Missing(k.ausnutz_beton) && !Missing(k.ausnutz_mauerwerk)) {
                      groups.push_back({k.nrdc_beton, k.nedc_beton, k.ausnutz_beton, "Betonkissen"});
                      groups.push_back({k.nrdc_mauerwerk, k.nedc, k.ausnutz_mauerwerk, "unter Betonkissen"});
                    } else {
                      groups.push_back({k.nrdc, k.nedc, k.ausnutz, "Betonkissen"});
                    }
                    double largest = 0;
                    bool any = false;
                    for (const Group& group : groups)
                      for (double force : {group.nrdc, group.nedc})
                        if (!any || force > largest) {
                          largest = force;
                          any = true;
                        }
                    const double s = BarScale(largest);
                    std::vector<DiagramBar> rows;
                    double gap = 5;
                    bool first = true;
                    for (const Group& b : groups) {
                      if (!first && s * b.nedc > 0) rows.push_back(Green("", -1, " ", ""));
                      first = false;
                      AddIfPositive(rows, Red("", s * b.nrdc, Fmt(b.nrdc) + " kN", Tr("NRd")));
                      AddIfPositive(rows, Red(Tr(b.label), s * b.nedc, Fmt(b.nedc) + " kN", Tr("NEd")));
                      if (b.ausnutz > 0) {
                        rows.push_back(Green("", b.ausnutz, UtilisationFmt(b.ausnutz), Tr("Ausnutzung")));
                        gap = std::max(gap - 1, 0.0);
                      }
                    }
                    double reference = 0;
                    for (const Group& b : groups) reference = std::max(reference, b.ausnutz);
                    d.DrawBarDiagram2D(g, XY(0.0, 0.0), XY(180.0, 50.0), h, BarReference(reference), rows, "", "",
                                       10, gap, true, true);
                  });
}

void CWadeData::DrawTfprResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.tfpr;
  DrawResultFrame("Teilflächenpressung", XY(-20.0, -10.0), XY(200.0, 60.0), index, records.size(),
                  EntryName(tfpr, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadeTfprResult& r = records[index];
                    const double s = BarScale(std::max(r.sigma_r, r.sigma_d));
                    // The stresses under the printout's symbols: σRd and
                    // σEd under the Eurocode, zul. σ and vorh. σ under DIN.
                    const bool eurocode = m_nNorm == 35 || m_nNorm == 36;
                    std::vector<DiagramBar> rows;
                    AddIfPositive(rows, Red("", s * r.sigma_r,
                                            Tr(eurocode ? "σRd = " : "zul. σ = ") + Fmt(r.sigma_r) + " MN/m²", ""));
                    AddIfPositive(rows, Red("", s * r.sigma_d,
                                            Tr(eurocode ? "σEd = " : "vorh. σ = ") + Fmt(r.sigma_d) + " MN/m²", ""));
                    AddIfPositive(rows, Green("", r.ausnutzung, Tr("Ausnutzung = ") + UtilisationFmt(r.ausnutzung), ""));
                    d.DrawBarDiagram2D(g, XY(0.0, 0.0), XY(180.0, 50.0), h, BarReference(r.ausnutzung), rows, "", "",
                                       15, 6, true, true);
                  });
}

// -------------------------------------------------------- bending diagram

void CWadeData::DrawBemaBendingResult(int index) {
  using namespace wade_result_diagrams;
  const auto& records = resultLists.bema;
  // The frame reaches right of the strain diagram for the steel's strain
  // beside it (at the diagram's right side, 240, where the steel is in
  // tension), also where a narrow pane gives the text more room.
  const bool steelBeside = index >= 0 && static_cast<size_t>(index) < records.size() &&
                           StrainsComplete(records[index].bending) && records[index].bending.e_stahl >= 0;
  const CString steelText =
      steelBeside ? "εs = " + Fmt(records[index].bending.e_stahl) + " ‰" : CString();
  DrawResultFrame("Bewehrtes Mauerwerk: Biegung", XY(-20.0, -20.0), XY(300.0, 120.0), index, records.size(),
                  EntryName(bema, index), [&](CSketchDrawer& d, CPlotwerk2D* g, double h) {
                    const WadeBendingResult& r = records[index].bending;
                    const XY A(0.0, 0.0), B(0.0, 100.0), C(120.0, 100.0), D(120.0, 0.0);
                    const double H = std::fabs(B.y - A.y), t = 0.02 * H;
                    const bool complete = StrainsComplete(r);
                    d.SetStyle2D(g, 0, 4, 0x4040C0, 0);
                    d.DrawPolygon2D(g, {A, B, C, D});
                    const double ys = complete ? B.y - H * r.nutzhoehe / r.hoehe : 0;
                    if (complete) {
                      d.SetStyle2D(g, 0, 0, 0, 0);
                      d.DrawPolygon2D(g, {XY(0.0, ys - t), XY(0.0, ys + t), XY(120.0, ys + t), XY(120.0, ys - t)});
                    }
                    d.SetPen2D(g, 0, 2);
                    d.DrawLine2D(g, A.x, A.y, B.x, B.y);
                    d.SetPen2D(g, 0, 0);
                    d.DrawLine2D(g, B.x, B.y, C.x, C.y);
                    d.DrawLine2D(g, C.x, C.y, D.x, D.y);
                    d.DrawLine2D(g, D.x, D.y, A.x, A.y);
                    if (!complete) return;
                    // The strains as the printout names them: εm, εs in ‰.
                    const CString masonry = "εm = " + Fmt(r.e_mauer) + " ‰";
                    const CString steel = "εs = " + Fmt(r.e_stahl) + " ‰";
                    d.DrawBendingDiagram2D(g, XY(150.0, 0.0), XY(240.0, 100.0), r.e_mauer, r.e_stahl, r.hoehe,
                                           r.nutzhoehe, masonry, steel, h);
                  },
                  240.0, steelText);
}

// ----------------------------------------------------------------- export

namespace wade_result_diagrams {

// The result document's file name without folder and with every ".rtf"
// taken out.
CString ExportBase(const CString& rtf) {
  const int cut = std::max(rtf.ReverseFind('\\'), rtf.ReverseFind('/'));
  CString base = rtf.Mid(cut + 1);
  base.Replace(".rtf", "");
  return base;
}

// One picture of one entry: switch set, draw, name stored, saved. A save
// that fails leaves no older picture of the name behind to be taken for
// this one, and the entry without a name.
void ExportWadePicture(CPlotwerk2D* g, int pictureSwitch, CString& storedName, const CString& base,
                       const char* suffix, int index, const std::function<void()>& draw) {
  if (pictureSwitch == 0) return;
  draw();
  CString name;
  name.Format("%s%s%d.emf", base.GetString(), suffix, index);
  storedName = name;
  if (!g->SaveEmf(storedName)) {
    ::DeleteFile(name);
    storedName.Empty();
  }
}

// A picture every entry of a kind can have: the entry's switch and stored
// name, the file suffix and the diagram of entry n.
template <class Item> struct EntryPicture {
  int Item::*pictureSwitch;
  CString Item::*storedName;
  const char* suffix;
  void (CWadeData::*draw)(int);
};

// The pictures of every entry of a kind, entry by entry.
template <class Item>
void ExportEntryPictures(CWadeData& data, CPlotwerk2D* g, std::vector<Item>& entries, const CString& base,
                         std::initializer_list<EntryPicture<Item>> pictures) {
  for (size_t i = 0; i < entries.size(); i++) {
    Item& e = entries[i];
    const int n = static_cast<int>(i);
    for (const EntryPicture<Item>& picture : pictures)
      ExportWadePicture(g, e.*picture.pictureSwitch, e.*picture.storedName, base, picture.suffix, n,
                        [&] { (data.*picture.draw)(n); });
  }
}

}  // namespace wade_result_diagrams

void CWadeData::ExportResultDrafts() {
  using wade_result_diagrams::ExportBase;
  using wade_result_diagrams::ExportWadePicture;
  const CString base = ExportBase(GetRtfFileName());
  if (base.IsEmpty() || !graphResult) return;
  CPlotwerk2D* g = graphResult;
  using wade_result_diagrams::ExportEntryPictures;
  if (IsModule("M3")) {
    ExportEntryPictures<WadeWoelItem>(*this, g, woel.entries, base,
                                      {{&WadeWoelItem::skizzeresult_system, &WadeWoelItem::skizzeresult_system_dateiname,
                                        "_system", &CWadeData::DrawWoelSystemResult}});
  } else if (IsModule("M4")) {
    ExportEntryPictures<WadeFlasItem>(
        *this, g, flas.entries, base,
        {{&WadeFlasItem::skizzeresult_system, &WadeFlasItem::skizzeresult_system_dateiname, "_system",
          &CWadeData::DrawFlasSystemResult},
         {&WadeFlasItem::skizzeresult_bemessung, &WadeFlasItem::skizzeresult_bemessung_dateiname, "_bemessung",
          &CWadeData::DrawFlasDesignResult}});
  } else if (IsModule("M5")) {
    ExportEntryPictures<WadeSturItem>(
        *this, g, stur.entries, base,
        {{&WadeSturItem::skizzeresult_system, &WadeSturItem::skizzeresult_system_dateiname, "_system",
          &CWadeData::DrawSturSystemResult},
         {&WadeSturItem::skizzeresult_bemessung, &WadeSturItem::skizzeresult_bemessung_dateiname, "_bemessung",
          &CWadeData::DrawSturDesignResult}});
  } else if (IsModule("M6")) {
    ExportEntryPictures<WadeRibaItem>(
        *this, g, riba.entries, base,
        {{&WadeRibaItem::skizzeresult_system, &WadeRibaItem::skizzeresult_system_dateiname, "_system",
          &CWadeData::DrawRibaSystemResult},
         {&WadeRibaItem::skizzeresult_bemessung, &WadeRibaItem::skizzeresult_bemessung_dateiname, "_bemessung",
          &CWadeData::DrawRibaDesignResult}});
  } else if (IsModule("M7")) {
    ExportEntryPictures<WadeBemaItem>(
        *this, g, bema.entries, base,
        {{&WadeBemaItem::skizzeresult_biegung, &WadeBemaItem::skizzeresult_biegung_dateiname, "_biegung",
          &CWadeData::DrawBemaBendingResult},
         {&WadeBemaItem::skizzeresult_schub, &WadeBemaItem::skizzeresult_schub_dateiname, "_schub",
          &CWadeData::DrawBemaShearResult}});
  } else if (IsModule("M8")) {
    ExportEntryPictures<WadePresItem>(*this, g, pres.entries, base,
                                      {{&WadePresItem::skizzeresult_pres, &WadePresItem::skizzeresult_pres_dateiname,
                                        "_pres", &CWadeData::DrawPresResult}});
  } else if (IsModule("M9")) {
    ExportEntryPictures<WadeTfprItem>(*this, g, tfpr.entries, base,
                                      {{&WadeTfprItem::skizzeresult_pres, &WadeTfprItem::skizzeresult_pres_dateiname,
                                        "_pres", &CWadeData::DrawTfprResult}});
  }
  ClearInputFingerprint();
}
