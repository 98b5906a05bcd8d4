#include "plottest.h"

#include <plotwerk3d.h>
#include <qwinpath.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

BEGIN_EVENTSINK_MAP(CPlotParent, CWnd)
  ON_EVENT(CPlotParent, IDC_PLOT2D, 2, CPlotParent::OnDrag, VTS_R8 VTS_R8)
  ON_EVENT(CPlotParent, IDC_PLOT2D, 3, CPlotParent::OnElement, VTS_I4 VTS_R8 VTS_R8 VTS_BOOL VTS_BOOL)
  ON_EVENT(CPlotParent, IDC_PLOT2D, 7, CPlotParent::OnMenu2D, VTS_I4)
  ON_EVENT(CPlotParent, IDC_PLOT3D, 1, CPlotParent::OnMenu3D, VTS_I4)
  ON_EVENT(CPlotParent, IDC_PLOT3D, CPlotwerk3D::kViewChangedEvent, CPlotParent::OnView3D, VTS_NONE)
END_EVENTSINK_MAP()

namespace {
std::string G(double v) {
  char buf[40];
  snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
uint32_t Le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; i--) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}
}  // namespace

void CPlotParent::OnDrag(double dx, double dy) { events.push_back("drag " + G(dx) + " " + G(dy)); }
void CPlotParent::OnElement(LONG code, double x, double y, BOOL, BOOL) {
  events.push_back("element " + G(code) + " at " + G(x) + " " + G(y));
}
void CPlotParent::OnMenu2D(LONG id) { events.push_back("menu2d " + G(id)); }
void CPlotParent::OnMenu3D(LONG id) { events.push_back("menu3d " + G(id)); }
void CPlotParent::OnView3D() { events.push_back("view3d"); }

bool ReadBmp(const std::string& b, BmpImage* image) {
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0 || Le(b, 28, 2) != 24) return false;
  image->width = static_cast<int>(Le(b, 18, 4));
  image->height = static_cast<int>(Le(b, 22, 4));
  size_t row = (static_cast<size_t>(image->width) * 3 + 3) & ~size_t(3);
  size_t offset = Le(b, 10, 4);
  if (b.size() < offset + row * image->height) return false;
  image->pixels.assign(static_cast<size_t>(image->width) * image->height, 0);
  for (int y = 0; y < image->height; y++) {
    size_t start = offset + row * static_cast<size_t>(image->height - 1 - y);
    for (int x = 0; x < image->width; x++) image->pixels[static_cast<size_t>(y) * image->width + x] = Le(b, start + 3 * x, 3);
  }
  return true;
}

std::vector<uint32_t> EmfRecordTypes(const std::string& b) {
  std::vector<uint32_t> types;
  size_t at = 0;
  while (at + 8 <= b.size()) {
    uint32_t type = Le(b, at, 4), size = Le(b, at + 4, 4);
    if (size < 8 || size % 4 != 0 || at + size > b.size()) return {};
    types.push_back(type);
    at += size;
  }
  if (types.empty() || types.front() != 1 || types.back() != 14 || at != b.size()) return {};
  return types;
}

std::vector<std::pair<uint32_t, uint32_t>> EmfRecordsWithFirstWord(const std::string& b) {
  std::vector<std::pair<uint32_t, uint32_t>> records;
  if (EmfRecordTypes(b).empty()) return records;
  for (size_t at = 0; at + 8 <= b.size(); at += Le(b, at + 4, 4))
    records.emplace_back(Le(b, at, 4), Le(b, at + 4, 4) >= 12 ? Le(b, at + 8, 4) : 0);
  return records;
}

std::vector<std::u16string> EmfWideTexts(const std::string& b) {
  std::vector<std::u16string> texts;
  if (EmfRecordTypes(b).empty()) return texts;
  for (size_t at = 0; at + 8 <= b.size(); at += Le(b, at + 4, 4)) {
    if (Le(b, at, 4) != 84 || Le(b, at + 4, 4) < 76) continue;  // EMR_EXTTEXTOUTW
    // After type, size, bounds, graphics mode and the two scales: the
    // EMRTEXT with its reference point, nChars and offString.
    size_t chars = Le(b, at + 44, 4), offset = Le(b, at + 48, 4);
    std::u16string text;
    for (size_t i = 0; i < chars && at + offset + 2 * i + 2 <= b.size(); ++i)
      text += static_cast<char16_t>(Le(b, at + offset + 2 * i, 2));
    texts.push_back(text);
  }
  return texts;
}

std::string TestPicturePath(const std::string& name) {
  std::string dir = QorTestPictureDir("plotwerk");
  return dir.empty() ? std::string() : QorFromOsPath(dir + name);
}
