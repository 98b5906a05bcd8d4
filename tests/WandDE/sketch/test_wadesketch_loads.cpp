// The shipped wall details' sketches draw every load with its value: each
// module's example in 2D and 3D at the panes a person meets, counted by the
// texts that give a force (kN, kN/m, kNm), the 3D values at their arrows.
#include "wadesketchtest.h"

#include <qrdom.h>
#include <qwinpath.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Whether a text gives a force's value: a number followed by a unit of kN.
bool IsLoadValue(const std::string& text) {
  const size_t unit = text.find(" kN");
  return unit != std::string::npos && unit > 0 && std::isdigit(static_cast<unsigned char>(text[unit - 1]));
}

std::vector<std::string> LoadValues(const PlotLayout& layout) {
  std::vector<std::string> values;
  for (const PlotTextBox& box : layout.texts)
    if (IsLoadValue(box.text)) values.push_back(box.text);
  return values;
}

}  // namespace

// M4 drew no load at all, M5 none in 3D, M6 none in either view; M7's N, Q
// and M and M3's point load in 2D were arrows without a value.
TEST_F(WadeSketchTest, EveryExampleDrawsEachLoadWithItsValue) {
  const struct {
    const char* file;
    int tab;
    size_t loads;   // the loads the example enters
    // Whether the 3D values stand within a text height of their arrows (the
    // ring beam's, hidden by its walls, and the member's long shear value
    // stand further off).
    bool atArrow;
  } examples[] = {{"M3 Bogen Kellertuer.qrx", 2, 1, true},   {"M4 Flachsturz Fenster.qrx", 4, 1, false},
                  {"M5 Sturz Innentuer.qrx", 3, 1, true},    {"M6 Ringbalken Giebel.qrx", 5, 1, false},
                  {"M7 Bewehrter Pfeiler.qrx", 6, 3, false}, {"M8 Auflager Unterzug.qrx", 7, 1, true},
                  {"M9 Teilflaeche Stuetze.qrx", 8, 1, true}};
  for (const auto& e : examples) {
    SCOPED_TRACE(e.file);
    const int doc = QRDOM_OpenDoc(QorFromOsPath(std::string(QOR_EXAMPLES_DIR "/") + e.file).c_str());
    ASSERT_NE(doc, 0);
    data->ReadData(doc);
    QRDOM_CloseDoc(doc);
    // The panes beside the input at 1280 x 800, 1024 x 768 and wider, and
    // of low frames.
    for (CSize size : {CSize(310, 670), CSize(298, 640), CSize(450, 672), CSize(600, 400), CSize(1000, 700),
                       CSize(760, 330), CSize(560, 280)}) {
      SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      m_3d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->DrawSketchOfTab(e.tab, false);
      EXPECT_EQ(LoadValues(m_2d.GetLayout()).size(), e.loads) << "2D";
      data->DrawSketchOfTab(e.tab, true);
      const std::vector<std::string> values = LoadValues(m_3d.GetLayout());
      EXPECT_EQ(values.size(), e.loads) << "3D";
      if (e.atArrow) ExpectLoadLabelsAtTheirArrows(values, "3D");
    }
  }
}
