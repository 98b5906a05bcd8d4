// Reading and writing the control record (element "steu" under "input").
#include "SteuRecord.h"

#include <DomHelpers.h>
#include <qrdom.h>

#include <cstring>

namespace {

// The int fields of the record with their default for a missing attribute,
// in document order, split where the text scales, file names and the
// black-and-white switch stand between them.
struct IntField {
  const char* key;
  int SteuFields::*field;
  int def;
};

const IntField kHead[] = {
    {"berart", &SteuFields::berart, 0},
    {"lastfall", &SteuFields::lastfall, 0},
    {"bLastfall3", &SteuFields::bLastfall3, 1},
    {"bemassung2d", &SteuFields::bemassung2d, 1},
    {"bemassung3d", &SteuFields::bemassung3d, 1},
    {"lasten2d", &SteuFields::lasten2d, 1},
    {"lasten3d", &SteuFields::lasten3d, 1},
    {"hlasten2d", &SteuFields::hlasten2d, 1},
    {"hlasten3d", &SteuFields::hlasten3d, 1},
    {"vlasten2d", &SteuFields::vlasten2d, 1},
    {"vlasten3d", &SteuFields::vlasten3d, 1},
    {"zlasten2d", &SteuFields::zlasten2d, 1},
    {"zlasten3d", &SteuFields::zlasten3d, 1},
    {"auflager2d", &SteuFields::auflager2d, 1},
    {"auflager3d", &SteuFields::auflager3d, 1},
};

const IntField kSketches[] = {
    {"skizze2d", &SteuFields::skizze2d, 1},
    {"skizze3d", &SteuFields::skizze3d, 1},
};

const IntField kDrawing[] = {
    {"erdreich2d", &SteuFields::erdreich2d, 1},
    {"erdreich3d", &SteuFields::erdreich3d, 1},
    {"grundwasser2d", &SteuFields::grundwasser2d, 1},
    {"grundwasser3d", &SteuFields::grundwasser3d, 1},
    {"schichten2d", &SteuFields::schichten2d, 1},
    {"schichten3d", &SteuFields::schichten3d, 1},
    {"koecherloch2d", &SteuFields::koecherloch2d, 0},
    {"koecherloch3d", &SteuFields::koecherloch3d, 0},
    {"querschnittsverst2d", &SteuFields::querschnittsverst2d, 0},
    {"querschnittsverst3d", &SteuFields::querschnittsverst3d, 0},
    {"fundtransparent2d", &SteuFields::fundtransparent2d, 1},
    {"fundtransparent3d", &SteuFields::fundtransparent3d, 1},
};

const IntField kResultSketches[] = {
    {"skizzeresult_geom", &SteuFields::skizzeresult_geom, 0},
    {"skizzeresult_bome", &SteuFields::skizzeresult_bome, 0},
    {"skizzeresult_bewe", &SteuFields::skizzeresult_bewe, 0},
    {"skizzeresult_stue", &SteuFields::skizzeresult_stue, 0},
    {"skizzeresult_gebr", &SteuFields::skizzeresult_gebr, 0},
    {"skizzeresult_stand", &SteuFields::skizzeresult_stand, 0},
    {"skizzeresult_beme", &SteuFields::skizzeresult_beme, 0},
    {"skizzeresult_spann_kopf", &SteuFields::skizzeresult_spann_kopf, 0},
    {"skizzeresult_spann_fuss", &SteuFields::skizzeresult_spann_fuss, 0},
    {"skizzeresult_spann_mitte", &SteuFields::skizzeresult_spann_mitte, 0},
    {"skizzeresult_schub_kopf", &SteuFields::skizzeresult_schub_kopf, 0},
    {"skizzeresult_schub_fuss", &SteuFields::skizzeresult_schub_fuss, 0},
    {"skizzeresult_schub_mitte", &SteuFields::skizzeresult_schub_mitte, 0},
    {"skizzeresult_druck_kopf", &SteuFields::skizzeresult_druck_kopf, 0},
    {"skizzeresult_druck_fuss", &SteuFields::skizzeresult_druck_fuss, 0},
    {"skizzeresult_druck_mitte", &SteuFields::skizzeresult_druck_mitte, 0},
    {"skizzeresult_druck_zusatz", &SteuFields::skizzeresult_druck_zusatz, 0},
    {"skizzeresult_norm", &SteuFields::skizzeresult_norm, 0},
    {"skizzeresult_auflast", &SteuFields::skizzeresult_auflast, 0},
};

const IntField kNorms[] = {
    {"last", &SteuFields::norm_last, -1},     {"beton", &SteuFields::norm_beton, -1},
    {"stahl", &SteuFields::norm_stahl, -1},   {"verbund", &SteuFields::norm_verbund, -1},
    {"holz", &SteuFields::norm_holz, -1},     {"mauer", &SteuFields::norm_mauer, -1},
    {"geo", &SteuFields::norm_geo, -1},       {"grund", &SteuFields::norm_grund, -1},
};

template <size_t N> void ReadInts(SteuFields& record, int elem, const IntField (&fields)[N]) {
  for (const IntField& f : fields) record.*f.field = QRDOM_GetIntWithDefault(elem, f.key, f.def, 0);
}

template <size_t N> void WriteInts(const SteuFields& record, int elem, const IntField (&fields)[N]) {
  for (const IntField& f : fields) QRDOM_SetInt(elem, f.key, record.*f.field);
}

}  // namespace

void SteuRecord::ReadData(int inputElement) {
  int elem = inputElement ? QRDOM_FindFirstChild(inputElement, m_strElementName) : 0;
  if (!elem) return;
  ReadInts(*this, elem, kHead);
  schriftgrad2d = QRDOM_GetDoubleWithDefault(elem, "schriftgrad2d", 1.0, 0);
  schriftgrad3d = QRDOM_GetDoubleWithDefault(elem, "schriftgrad3d", 1.0, 0);
  ReadInts(*this, elem, kSketches);
  skizze2d_datei = QRDOM_GetString(elem, "skizze2d_datei");
  skizze3d_datei = QRDOM_GetString(elem, "skizze3d_datei");
  ReadInts(*this, elem, kDrawing);
  ausgabesw = QRDOM_GetIntWithDefault(elem, "ausgabesw", 0, 0) != 0;
  ReadInts(*this, elem, kResultSketches);

  perspektive3d.clear();
  int length = QRDOM_GetBinDataLength(elem, "perspektive3d");
  if (length >= static_cast<int>(sizeof(float))) {
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    int copied = QRDOM_GetBinData(elem, "perspektive3d", bytes.data());
    if (copied == length) {
      perspektive3d.resize(static_cast<size_t>(length) / sizeof(float));
      std::memcpy(perspektive3d.data(), bytes.data(), perspektive3d.size() * sizeof(float));
    }
  }

  if (int norm = QRDOM_FindFirstChild(elem, "norm")) ReadInts(*this, norm, kNorms);
}

void SteuRecord::WriteData(int inputElement) {
  if (!inputElement) return;
  int elem = QorFindOrAddChild(inputElement, m_strElementName);
  if (!elem) return;
  if (schriftgrad2d <= 0) schriftgrad2d = 1.0;
  if (schriftgrad3d <= 0) schriftgrad3d = 1.0;
  WriteInts(*this, elem, kHead);
  QRDOM_SetDouble(elem, "schriftgrad2d", schriftgrad2d);
  QRDOM_SetDouble(elem, "schriftgrad3d", schriftgrad3d);
  WriteInts(*this, elem, kSketches);
  QRDOM_SetString(elem, "skizze2d_datei", skizze2d_datei);
  QRDOM_SetString(elem, "skizze3d_datei", skizze3d_datei);
  WriteInts(*this, elem, kDrawing);
  QRDOM_SetInt(elem, "ausgabesw", ausgabesw ? 1 : 0);
  WriteInts(*this, elem, kResultSketches);
  if (!perspektive3d.empty())
    QRDOM_SetBinData(elem, "perspektive3d", static_cast<int>(perspektive3d.size() * sizeof(float)),
                     perspektive3d.data(), 0);
}

void SteuRecord::SetPositionDefaults() {
  berart = 0;
  lastfall = 0;
  bLastfall3 = 0;
  std::vector<float>().swap(perspektive3d);
  for (int SteuFields::*field :
       {&SteuFields::bemassung2d, &SteuFields::bemassung3d, &SteuFields::lasten2d, &SteuFields::lasten3d,
        &SteuFields::hlasten2d, &SteuFields::hlasten3d, &SteuFields::vlasten2d, &SteuFields::vlasten3d,
        &SteuFields::zlasten2d, &SteuFields::zlasten3d, &SteuFields::auflager2d, &SteuFields::auflager3d,
        &SteuFields::skizze2d, &SteuFields::skizze3d, &SteuFields::erdreich2d, &SteuFields::erdreich3d,
        &SteuFields::grundwasser2d, &SteuFields::grundwasser3d, &SteuFields::schichten2d, &SteuFields::schichten3d,
        &SteuFields::koecherloch2d, &SteuFields::koecherloch3d, &SteuFields::querschnittsverst2d,
        &SteuFields::querschnittsverst3d, &SteuFields::fundtransparent2d, &SteuFields::fundtransparent3d,
        &SteuFields::skizzeresult_geom, &SteuFields::skizzeresult_bome, &SteuFields::skizzeresult_bewe,
        &SteuFields::skizzeresult_stue, &SteuFields::skizzeresult_gebr, &SteuFields::skizzeresult_stand,
        &SteuFields::skizzeresult_beme, &SteuFields::skizzeresult_spann_kopf, &SteuFields::skizzeresult_spann_fuss,
        &SteuFields::skizzeresult_spann_mitte, &SteuFields::skizzeresult_schub_kopf,
        &SteuFields::skizzeresult_schub_fuss, &SteuFields::skizzeresult_schub_mitte,
        &SteuFields::skizzeresult_druck_kopf, &SteuFields::skizzeresult_druck_fuss,
        &SteuFields::skizzeresult_druck_mitte, &SteuFields::skizzeresult_druck_zusatz,
        &SteuFields::skizzeresult_norm, &SteuFields::skizzeresult_auflast})
    this->*field = 1;
  schriftgrad2d = 1.0;
  schriftgrad3d = 1.0;
  skizze2d_datei.Empty();
  skizze3d_datei.Empty();
  ausgabesw = false;
  for (int SteuFields::*field : {&SteuFields::norm_last, &SteuFields::norm_beton, &SteuFields::norm_stahl,
                                 &SteuFields::norm_verbund, &SteuFields::norm_holz, &SteuFields::norm_mauer,
                                 &SteuFields::norm_geo, &SteuFields::norm_grund})
    this->*field = -1;
}
