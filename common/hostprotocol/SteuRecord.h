// The control and drawing options of a position (element "steu" under
// "input"): verification kind, load case, which parts the sketches draw,
// their text scales, the stored 3D view, the result-sketch switches and the
// norm choices. The sketch menus read their check states from it; both
// plug-ins keep one in their data object.
#pragma once

#include <afx.h>

#include <vector>

// The fields (element name apart), in document order.
struct SteuFields {
  int berart = 0;
  int lastfall = 0;
  int bLastfall3 = 1;
  std::vector<float> perspektive3d;
  int bemassung2d = 1, bemassung3d = 1;
  int lasten2d = 1, lasten3d = 1;
  int hlasten2d = 1, hlasten3d = 1;
  int vlasten2d = 1, vlasten3d = 1;
  int zlasten2d = 1, zlasten3d = 1;
  int auflager2d = 1, auflager3d = 1;
  double schriftgrad2d = 1.0, schriftgrad3d = 1.0;
  int skizze2d = 1, skizze3d = 1;
  CString skizze2d_datei, skizze3d_datei;
  int erdreich2d = 1, erdreich3d = 1;
  int grundwasser2d = 1, grundwasser3d = 1;
  int schichten2d = 1, schichten3d = 1;
  int koecherloch2d = 0, koecherloch3d = 0;
  int querschnittsverst2d = 0, querschnittsverst3d = 0;
  int fundtransparent2d = 1, fundtransparent3d = 1;
  bool ausgabesw = false;
  int skizzeresult_geom = 0, skizzeresult_bome = 0, skizzeresult_bewe = 0, skizzeresult_stue = 0,
      skizzeresult_gebr = 0, skizzeresult_stand = 0, skizzeresult_beme = 0,
      skizzeresult_spann_kopf = 0, skizzeresult_spann_fuss = 0, skizzeresult_spann_mitte = 0,
      skizzeresult_schub_kopf = 0, skizzeresult_schub_fuss = 0, skizzeresult_schub_mitte = 0,
      skizzeresult_druck_kopf = 0, skizzeresult_druck_fuss = 0, skizzeresult_druck_mitte = 0,
      skizzeresult_druck_zusatz = 0, skizzeresult_norm = 0, skizzeresult_auflast = 0;
  int norm_last = -1, norm_beton = -1, norm_stahl = -1, norm_verbund = -1, norm_holz = -1,
      norm_mauer = -1, norm_geo = -1, norm_grund = -1;
};

class SteuRecord : public SteuFields {
 public:
  // Empty view, empty file names, the norm choices -1; the other fields come
  // from the reader or the defaults.
  explicit SteuRecord(const char* elementName = "steu") : m_strElementName(elementName) {}
  SteuRecord(const SteuRecord&) = default;
  // Copies every field; the target keeps its element name.
  SteuRecord& operator=(const SteuRecord& other) {
    if (this != &other) SteuFields::operator=(other);
    return *this;
  }

  // The state of a new position: verification kind, load case and the
  // third-load-case switch 0, no stored view, every drawing and
  // result-picture switch on, text scales 1.0, no sketch file names, no
  // sketch in the output, the norm choices -1.
  void SetPositionDefaults();

  // The record's element under "input". A missing element leaves the record
  // as it is; a missing attribute reads as its default (switches 1, text
  // scales 1.0, "koecherloch" and "querschnittsverst" 0, result pictures 0,
  // norm choices -1 when the child "norm" is there). A "perspektive3d" of
  // fewer than 4 bytes holds no value; bytes beyond whole values are ignored.
  void ReadData(int inputElement);
  // Finds or adds the element and writes the fields in document order; a
  // text scale of 0 or less becomes 1.0 in the record first. "perspektive3d"
  // only when it holds a value; the child "norm" is never written.
  void WriteData(int inputElement);

  CString m_strElementName;
};
