// Raw dumps of the geometry objects: each data field as a raw 8-byte
// little-endian double, in declaration order, with no header, type code or
// separator; one call per field (FILE*: item size 8, count 1; CFile: 8
// bytes). The transferred amount is not examined, so a short read leaves the
// remaining fields as they were. A null stream is ignored.
#include "SBGeometry.h"

#include <afx.h>

#include <bit>

static_assert(std::endian::native == std::endian::little, "the dump format is little-endian");

namespace {

void ReadField(FILE* fp, double& d) {
  if (fp) (void)fread(&d, 8, 1, fp);
}
void ReadField(CFile* pFile, double& d) {
  if (pFile) pFile->Read(&d, 8);
}
void WriteField(FILE* fp, const double& d) {
  if (fp) fwrite(&d, 8, 1, fp);
}
void WriteField(CFile* pFile, const double& d) {
  if (pFile) pFile->Write(&d, 8);
}

template <class STREAM>
void ReadXYZ(STREAM* s, CSBPunkt& p) {
  ReadField(s, p.x);
  ReadField(s, p.y);
  ReadField(s, p.z);
}
template <class STREAM>
void WriteXYZ(STREAM* s, const CSBPunkt& p) {
  WriteField(s, p.x);
  WriteField(s, p.y);
  WriteField(s, p.z);
}

}  // namespace

void CSBGeoObjekt::Read(FILE*) {}
void CSBGeoObjekt::Read(CFile*) {}
void CSBGeoObjekt::Write(FILE*) const {}
void CSBGeoObjekt::Write(CFile*) const {}

void CSBPunkt::Read(FILE* fp) { ReadXYZ(fp, *this); }
void CSBPunkt::Read(CFile* pFile) { ReadXYZ(pFile, *this); }
void CSBPunkt::Write(FILE* fp) const { WriteXYZ(fp, *this); }
void CSBPunkt::Write(CFile* pFile) const { WriteXYZ(pFile, *this); }

void CSBDPunkt::Read(FILE* fp) { ReadXYZ(fp, *this); ReadField(fp, value); }
void CSBDPunkt::Read(CFile* pFile) { ReadXYZ(pFile, *this); ReadField(pFile, value); }
void CSBDPunkt::Write(FILE* fp) const { WriteXYZ(fp, *this); WriteField(fp, value); }
void CSBDPunkt::Write(CFile* pFile) const { WriteXYZ(pFile, *this); WriteField(pFile, value); }

// The matrix goes as one block of 16 doubles, row by row.
void CSBMatrix::Read(FILE* fp) {
  if (fp) (void)fread(m, 8, 16, fp);
}
void CSBMatrix::Read(CFile* pFile) {
  if (pFile) pFile->Read(m, 128);
}
void CSBMatrix::Write(FILE* fp) const {
  if (fp) fwrite(m, 8, 16, fp);
}
void CSBMatrix::Write(CFile* pFile) const {
  if (pFile) pFile->Write(m, 128);
}

void CSBGerade::Read(FILE* fp) { m_Punkt.Read(fp); m_Richtung.Read(fp); }
void CSBGerade::Read(CFile* pFile) { m_Punkt.Read(pFile); m_Richtung.Read(pFile); }
void CSBGerade::Write(FILE* fp) const { m_Punkt.Write(fp); m_Richtung.Write(fp); }
void CSBGerade::Write(CFile* pFile) const { m_Punkt.Write(pFile); m_Richtung.Write(pFile); }

// A plane dumps origin and vectors; reading rebuilds its matrices.
void CSBEbene::Read(FILE* fp) {
  m_Ursprung.Read(fp);
  m_Vektor1.Read(fp);
  m_Vektor2.Read(fp);
  BuildMatrices();
}
void CSBEbene::Read(CFile* pFile) {
  m_Ursprung.Read(pFile);
  m_Vektor1.Read(pFile);
  m_Vektor2.Read(pFile);
  BuildMatrices();
}
void CSBEbene::Write(FILE* fp) const {
  m_Ursprung.Write(fp);
  m_Vektor1.Write(fp);
  m_Vektor2.Write(fp);
}
void CSBEbene::Write(CFile* pFile) const {
  m_Ursprung.Write(pFile);
  m_Vektor1.Write(pFile);
  m_Vektor2.Write(pFile);
}
