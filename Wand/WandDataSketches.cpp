// Which sketch the data object draws: the preview's page picks the 3D
// sketch, the 2D sketch or the result diagram of the selected result item.
#include "WandData.h"

void CWandData::DrawResultGraphic(int code) {
  const int masked = code & 0xFFF0;
  if (masked == lastDrawnResultCode) return;
  // A code without a diagram draws nothing and still counts as drawn.
  DrawResultDiagram(masked);
  lastDrawnResultCode = masked;
}
