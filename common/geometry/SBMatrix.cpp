// The 4x4 affine transformation matrix.
#include "SBGeometry.h"

#include <cmath>
#include <utility>

void CSBMatrix::SetIdentity() {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) m[r][c] = r == c ? 1.0 : 0.0;
}

CSBMatrix CSBMatrix::operator*(const CSBMatrix& b) const {
  CSBMatrix p;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      double s = 0;
      for (int k = 0; k < 4; k++) s += m[i][k] * b.m[k][j];
      p.m[i][j] = s;
    }
  return p;
}

int CSBMatrix::Inverse(CSBMatrix& inverse) const {
  // Row and column exchanges go to both A and B; with A = L * this * R and
  // B = L * R throughout, the inverse R * L is B with the column exchanges
  // of R undone on both sides, last exchange first.
  CSBMatrix a(*this), b;
  int perm[4] = {0, 1, 2, 3};
  int nResult = 1;
  for (int k = 0; k < 4; k++) {
    double dBest = 0;
    int nRow = -1, nCol = -1;
    for (int r = k; r < 4; r++)
      for (int c = k; c < 4; c++)
        if (std::fabs(a.m[r][c]) > dBest) {
          dBest = std::fabs(a.m[r][c]);
          nRow = r;
          nCol = c;
        }
    if (nRow < 0) return 0;  // the remaining submatrix is zero (or not a number)
    if (nRow != k) {
      std::swap(a.m[k], a.m[nRow]);
      std::swap(b.m[k], b.m[nRow]);
    }
    if (nCol != k) {
      for (int r = 0; r < 4; r++) {
        std::swap(a.m[r][k], a.m[r][nCol]);
        std::swap(b.m[r][k], b.m[r][nCol]);
      }
      perm[k] = nCol;
    }
    const double d = a.m[k][k];
    if (std::fabs(d) <= 1e-15) {
      nResult = 0;
    } else {
      for (int c = 0; c < 4; c++) {
        a.m[k][c] /= d;
        b.m[k][c] /= d;
      }
    }
    for (int r = 0; r < 4; r++) {
      if (r == k) continue;
      const double f = a.m[r][k];
      for (int c = 0; c < 4; c++) {
        b.m[r][c] -= f * b.m[k][c];
        a.m[r][c] -= f * a.m[k][c];
      }
    }
  }
  for (int k = 3; k >= 0; k--) {
    if (perm[k] == k) continue;
    std::swap(b.m[k], b.m[perm[k]]);
    for (int r = 0; r < 4; r++) std::swap(b.m[r][k], b.m[r][perm[k]]);
  }
  for (int k = 0; k < 4; k++)
    if (std::fabs(a.m[k][k]) <= 1e-15) nResult = 0;
  inverse = b;
  return nResult;
}

void CSBMatrix::SetRotationX(double a) {
  SetIdentity();
  m[1][1] = std::cos(a);
  m[1][2] = -std::sin(a);
  m[2][1] = std::sin(a);
  m[2][2] = std::cos(a);
}

void CSBMatrix::SetRotationY(double a) {
  SetIdentity();
  m[0][0] = std::cos(a);
  m[0][2] = std::sin(a);
  m[2][0] = -std::sin(a);
  m[2][2] = std::cos(a);
}

void CSBMatrix::SetRotationZ(double a) {
  SetIdentity();
  m[0][0] = std::cos(a);
  m[0][1] = -std::sin(a);
  m[1][0] = std::sin(a);
  m[1][1] = std::cos(a);
}

void CSBMatrix::SetScale(double a, double b, double c) {
  SetIdentity();
  if (std::fabs(a) > SB_EPS) m[0][0] = a;
  if (std::fabs(b) > SB_EPS) m[1][1] = b;
  if (std::fabs(c) > SB_EPS) m[2][2] = c;
}

void CSBMatrix::SetTranslation(double dx, double dy, double dz) {
  SetIdentity();
  m[0][3] = dx;
  m[1][3] = dy;
  m[2][3] = dz;
}

void CSBMatrix::Rotate(double ax, double ay, double az) {
  CSBMatrix r;
  if (std::fabs(ax) > SB_EPS) {
    r.SetRotationX(ax);
    *this = *this * r;
  }
  if (std::fabs(ay) > SB_EPS) {
    r.SetRotationY(ay);
    *this = *this * r;
  }
  if (std::fabs(az) > SB_EPS) {
    r.SetRotationZ(az);
    *this = *this * r;
  }
}

void CSBMatrix::Scale(double a, double b, double c) {
  CSBMatrix s;
  s.SetScale(a, b, c);
  *this = *this * s;
}

void CSBMatrix::Translate(double dx, double dy, double dz) {
  CSBMatrix t;
  t.SetTranslation(dx, dy, dz);
  *this = *this * t;
}

CSBPunkt CSBMatrix::Transform(const CSBPunkt& p) const {
  double v[3];
  for (int r = 0; r < 3; r++) {
    v[r] = m[r][0] * p.x + m[r][1] * p.y + m[r][2] * p.z + m[r][3];
    if (std::fabs(v[r]) <= 1e-15) v[r] = 0;
  }
  return CSBPunkt(v[0], v[1], v[2]);
}
