// Projection of a set of segments onto a plane with the merging of
// collinear segments that overlap or touch.
#include "SBGeometry.h"

#include <afx.h>

int CSBEbene::ProjectGeraden(CArray<CSBGerade, CSBGerade&>& geraden) const {
  if (IsNull()) return 0;
  int n = static_cast<int>(geraden.GetSize());
  for (int i = 0; i < n; i++) {
    CSBGerade projektion;
    if (ProjectGerade(geraden[i], projektion)) geraden[i] = projektion;
  }
  for (int p = 0; p < n - 1; p++) {
    for (int q = p + 1; q < n; q++) {
      const double l1 = geraden[p].GetLength(), l2 = geraden[q].GetLength();
      CSBGerade vereinigung;
      if (geraden[p].GetVereinigung(geraden[q], &vereinigung) && vereinigung.GetLength() - (l1 + l2) <= SB_EPS) {
        geraden[p] = vereinigung;
        geraden.RemoveAt(q);
        n--;
        q = p;  // scan again from p + 1
      }
    }
  }
  return 1;
}
