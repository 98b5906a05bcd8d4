/*
 * Checks the 3D body drawers by reading extruded outlines back from the 3D log. Bodies replays the
 * log and pairs each ExtrudeOutline with the last DefineOutline and the colour of the last
 * SetStyle. The tests then compare outlines, heights and colours. MasonryTest draws a 2 x 3 wall
 * through the free DrawMasonryBody3D and splits the result into stones and mortar by colour. One
 * case checks the paint order of the rendered masonry scene.
 */
#include "sketchtest.h"

#include "../../platform/plotwerk/paintorder.h"

namespace {

// One extruded outline read back from the 3D log: its points (x as the
// scene has it), the heights it runs between and the colour it was drawn in.
struct Body {
  // Points in the order the outline gave them; empty when no DefineOutline came first, and then
  // the Min and Max helpers return ±1e300.
  std::vector<XY> outline;
  // from and to are the z values of the extrusion's two points, numbers 2 and 5.
  double from, to;
  // -1 when no SetStyle came before the extrusion.
  long colour;
  double MinX() const { double v = 1e300; for (const XY& p : outline) v = std::min(v, p.x); return v; }
  double MaxX() const { double v = -1e300; for (const XY& p : outline) v = std::max(v, p.x); return v; }
  double MinY() const { double v = 1e300; for (const XY& p : outline) v = std::min(v, p.y); return v; }
  double MaxY() const { double v = -1e300; for (const XY& p : outline) v = std::max(v, p.y); return v; }
};

// The outline holds a count and then x y pairs; the log has x negated (DefineOutline(3, [-0 0 -1 0
// -1 2]) for the points (0, 0), (1, 0), (1, 2)), so the sign is turned back here. A later
// ExtrudeOutline with no new DefineOutline reuses the previous outline.
std::vector<Body> Bodies(const Lines& log) {
  std::vector<Body> bodies;
  std::vector<XY> outline;
  long colour = -1;
  for (const LoggedCall& c : ParseCalls(log)) {
    if (c.op == "SetStyle") colour = static_cast<long>(c.n[0]);
    if (c.op == "DefineOutline") {
      outline.clear();
      for (size_t i = 1; i + 1 < c.n.size(); i += 2) outline.push_back(XY(-c.n[i], c.n[i + 1]));
    }
    if (c.op == "ExtrudeOutline") bodies.push_back({outline, c.n[2], c.n[5], colour});
  }
  return bodies;
}

// A caller's style whose annotation colour 0x00AA00 is what DrawText3D is expected to draw in.
DrawStyle BodyCallerStyle() {
  DrawStyle s;
  s.color = 0x123456;
  s.lineStyle = 2;
  s.textHeight = 0.5f;
  s.annotationColor = 0x00AA00;
  return s;
}

// Each face runs from (xa, level - step) to (xb, level), so the first one starts a step below y =
// 0. Direction 1 starts at x = 3 and direction 2 at x = 1. A count of 0 or 1 over y2 = 4 gives
// five faces of step 1, and a count of 2 gives two faces of step 4. A final closing body follows
// the faces.
TEST_F(SketchTest, SlantedFacesStepFromOneStepBelowTheFirstCorner) {
  struct Case {
    const char* name;
    LONG direction, count;
    double y2;
    size_t faces;
    double xa, step;
  } cases[] = {
      {"count 0", 1, 0, 4, 5, 3, 1},   {"count 1", 2, 1, 4, 5, 1, 1},
      {"count 2", 2, 2, 4, 2, 1, 4},   {"one level", 1, 16, 0, 16, 3, 0},
  };
  for (const Case& k : cases) {
    m_d.style = BodyCallerStyle();
    m_d.DrawSegmentedPrism3D(&m_3d, XYZ(1, 0, 0), XYZ(3, k.y2, 2), k.direction, k.count);
    Lines log = Log3D();
    std::vector<Body> bodies = Bodies(log);
    ASSERT_EQ(bodies.size(), k.faces + 1) << k.name;
    // xb is the other of the two x values, 1 and 3.
    double xb = k.xa == 1 ? 3 : 1;
    for (size_t i = 0; i < k.faces; i++) {
      ASSERT_EQ(bodies[i].outline.size(), 2u);
      double level = i * k.step;
      EXPECT_TRUE(NumbersNear({bodies[i].outline[0].x, bodies[i].outline[0].y, bodies[i].outline[1].x,
                               bodies[i].outline[1].y},
                              {k.xa, level - k.step, xb, level}))
          << k.name << " " << i;
      EXPECT_EQ(bodies[i].colour, 0) << k.name;
      // Every face runs from z = 2 down to z = 0.
      EXPECT_EQ(bodies[i].from, 2);
      EXPECT_EQ(bodies[i].to, 0);
    }
    EXPECT_EQ(m_d.style, BodyCallerStyle()) << k.name;
    // The last style restores the caller's colour 0x123456 and text height 0.5.
    EXPECT_EQ(log.back(), "SetStyle(1193046, 1, \"Arial\", 16, 0.5)");
    const Body& closing = bodies.back();
    if (k.y2 == 0) {
      // Both points alike: the extrusion keeps one of them.
      EXPECT_EQ(closing.outline.size(), 1u);
      continue;
    }
    ASSERT_EQ(closing.outline.size(), 2u);
    // The closing body is the edge at xb, running from y2 down to 0.
    EXPECT_TRUE(NumbersNear({closing.outline[0].x, closing.outline[0].y, closing.outline[1].x, closing.outline[1].y},
                            {xb, k.y2, xb, 0}))
        << k.name;
  }
}

// The up point lies 0.001 from the start in x, or in y when the text runs along x; a zero-length
// text also leans in x. The along vector is end minus start.
TEST_F(SketchTest, TextsIn3DLeanTowardsXUnlessTheyRunAlongIt) {
  struct Case {
    XYZ start, end;
    std::vector<double> up;
  } cases[] = {
      {XYZ(1, 2, 3), XYZ(4, 2, 3), {1, 2.001, 3}},
      {XYZ(1, 2, 3), XYZ(1, 5, 3), {1.001, 2, 3}},
      {XYZ(1, 2, 3), XYZ(1, 2, 7), {1.001, 2, 3}},
      {XYZ(1, 2, 3), XYZ(1, 2, 3), {1.001, 2, 3}},
  };
  for (const Case& k : cases) {
    m_d.style = BodyCallerStyle();
    m_d.DrawText3D(&m_3d, k.start, k.end, "Wand");
    auto calls = ParseCalls(Log3D());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "SetStyle");
    EXPECT_EQ(calls[0].n[0], 0x00AA00);
    ASSERT_EQ(calls[1].op, "DrawText");
    std::vector<double> up(calls[1].n.begin() + 6, calls[1].n.begin() + 9);
    std::vector<double> along(calls[1].n.begin() + 9, calls[1].n.begin() + 12);
    EXPECT_TRUE(NumbersNear(up, k.up, 1e-6));
    EXPECT_TRUE(NumbersNear(along, {k.end.x - k.start.x, k.end.y - k.start.y, k.end.z - k.start.z}));
    EXPECT_EQ(calls[1].texts, std::vector<std::string>{"Wand"});
    // The annotation colour stays.
    EXPECT_EQ(m_d.style.color, 0x00AA00u);
    EXPECT_EQ(m_d.style.lineStyle, 0);
  }
}

// Rows sit at (i, 0, 1) and are pushed along (1, 0, 0) with head 2, so no length falls below 1.5 x
// 2 = 3. With largest 8 and size 10 the values 2 and 8 scale to 2.5 and 10, and the 2.5 is raised
// to 3. Largest 0 keeps the raw values. Zero and negative rows also end at 3, while all-zero rows
// and no rows draw nothing.
TEST_F(SketchTest, LoadArrowsIn3DKeepEveryRowAtLeastOneAndAHalfHeads) {
  struct Case {
    const char* name;
    std::vector<float> values;
    double largest;
    std::vector<double> lengths;   // empty: nothing drawn
  } cases[] = {
      {"raw values", {1, 5}, 0, {3, 5}},
      {"scaled", {2, 8}, 8, {3, 10}},
      {"one zero row", {0, 5}, 5, {3, 10}},
      {"negative", {-4, 5}, 0, {3, 5}},
      {"all zero", {0, 0}, 5, {}},
  };
  for (const Case& k : cases) {
    std::vector<XYZF> rows;
    for (size_t i = 0; i < k.values.size(); i++) rows.push_back(XYZF(XYZ(double(i), 0, 1), k.values[i]));
    m_d.DrawLoadArrows3D(&m_3d, rows, k.largest, 10, XYZ(1, 0, 0), "q", -1);
    auto calls = ParseCalls(Log3D());
    if (k.lengths.empty()) {
      EXPECT_TRUE(calls.empty()) << k.name;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << k.name;
    ASSERT_EQ(calls[0].op, "DrawLoadArrows");
    // count, points, direction, head, lengths
    const std::vector<double>& n = calls[0].n;
    EXPECT_EQ(n[0], 2) << k.name;
    EXPECT_TRUE(NumbersNear({n[1], n[2], n[3], n[4], n[5], n[6]}, {0, 0, 1, 1, 0, 1})) << k.name;
    EXPECT_TRUE(NumbersNear({n[7], n[8], n[9], n[10]}, {1, 0, 0, 2})) << k.name;
    EXPECT_TRUE(NumbersNear({n[11], n[12]}, k.lengths)) << k.name;
  }
  m_d.DrawLoadArrows3D(&m_3d, {}, 1, 10, XYZ(1, 0, 0), "", -1);
  EXPECT_TRUE(Log3D().empty());
}

TEST_F(SketchTest, PrismsAreExtrudedOutlines) {
  m_d.DrawPrism3D(&m_3d, {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 2.0)}, 3, 1);
  // The outline's x values go out negated, and the extrusion runs from z = 3 to z = 1.
  EXPECT_EQ(Log3D(), (Lines{"DefineOutline(3, [-0 0 -1 0 -1 2])", "ExtrudeOutline([0 0 3], [0 0 1], 1, 1, 0)"}));
}

// The masonry wall 2 x 3 with depths 0 and -0.3 and courses of 0.1.
class MasonryTest : public SketchTest {
 protected:
  // Draws a wall from a to b with depths 0 and depth2, and an opening from e to f, in stone colour
  // 0x4080C0 and mortar colour 0xC0C0C0. It returns every body logged since the last look. Passing
  // -1 for length, joint or inset takes the drawer's default.
  std::vector<Body> Draw(XY a, XY b, XY e, XY f, XYZ plane = XYZ(1, 1, 0), double course = 0.1,
                         double length = -1, double joint = -1, double inset = -1, double depth2 = -0.3) {
    DrawMasonryBody3D(&m_3d, a, b, 0, depth2, e, f, 0x4080C0, 0xC0C0C0, course, plane, length, joint, inset, false);
    return Bodies(Log3D());
  }
  static std::vector<Body> InColour(const std::vector<Body>& bodies, long colour) {
    std::vector<Body> found;
    for (const Body& b : bodies)
      if (b.colour == colour) found.push_back(b);
    return found;
  }
};

TEST_F(MasonryTest, TheMortarLiesBackByTheInsetAndTheStonesSpanTheWall) {
  const XY none(0.0, 0.0);
  std::vector<Body> bodies = Draw(XY(0.0, 0.0), XY(2.0, 3.0), none, none);
  std::vector<Body> mortar = InColour(bodies, 0xC0C0C0), stones = InColour(bodies, 0x4080C0);
  ASSERT_EQ(mortar.size(), 1u);
  EXPECT_TRUE(NumbersNear({mortar[0].MinX(), mortar[0].MinY(), mortar[0].MaxX(), mortar[0].MaxY(), mortar[0].from,
                           mortar[0].to},
                          {0.015, 0.015, 1.985, 2.985, -0.015, -0.285}, 1e-6));
  // 27 courses of 0.1 with joints of 0.01 fit in 3.
  ASSERT_GT(stones.size(), 200u);
  for (const Body& s : stones) {
    EXPECT_NEAR(s.from, 0, 1e-6);
    EXPECT_NEAR(s.to, -0.3, 1e-6);
    EXPECT_LE(s.MaxX() - s.MinX(), 0.2 + 1e-6);
    EXPECT_LE(s.MaxY() - s.MinY(), 0.1 + 1e-6);   // the top course is cut
  }
  EXPECT_EQ(bodies.size(), mortar.size() + stones.size());

  // Swapped corners give the same mortar body.
  std::vector<Body> swapped = InColour(Draw(XY(2.0, 3.0), XY(0.0, 0.0), none, none), 0xC0C0C0);
  ASSERT_EQ(swapped.size(), 1u);
  EXPECT_TRUE(NumbersNear({swapped[0].MinX(), swapped[0].MinY(), swapped[0].MaxX(), swapped[0].MaxY()},
                          {0.015, 0.015, 1.985, 2.985}, 1e-6));
  // Equal depths: 2 x inset thick about that depth.
  std::vector<Body> thin = InColour(Draw(XY(0.0, 0.0), XY(2.0, 3.0), none, none, XYZ(1, 1, 0), 0.1, -1, -1, -1, 0),
                                    0xC0C0C0);
  ASSERT_EQ(thin.size(), 1u);
  // With both depths 0 the mortar runs from +0.015 to -0.015.
  EXPECT_TRUE(NumbersNear({thin[0].from, thin[0].to}, {0.015, -0.015}, 1e-6));
}

// The opening (0.5, 0.5)-(1.5, 2.5), given in either corner order, splits the mortar into parts
// below, above, left and right of it. Each part stays 0.015 from the wall's edges and from the
// opening, as at y = 0.485 = 0.5 - 0.015.
TEST_F(MasonryTest, AnOpeningLeavesTheMortarAndTheStonesFree) {
  struct Case {
    const char* name;
    XY e, f;
  } cases[] = {{"ordered", XY(0.5, 0.5), XY(1.5, 2.5)}, {"swapped", XY(1.5, 2.5), XY(0.5, 0.5)}};
  for (const Case& k : cases) {
    std::vector<Body> bodies = Draw(XY(0.0, 0.0), XY(2.0, 3.0), k.e, k.f);
    std::vector<Body> mortar = InColour(bodies, 0xC0C0C0), stones = InColour(bodies, 0x4080C0);
    ASSERT_EQ(mortar.size(), 4u) << k.name;
    struct Box { double x1, y1, x2, y2; } parts[] = {
        {0.015, 0.015, 1.985, 0.485}, {0.015, 2.515, 1.985, 2.985}, {0.015, 0.485, 0.485, 2.515},
        {1.515, 0.485, 1.985, 2.515}};
    for (int i = 0; i < 4; i++)
      EXPECT_TRUE(NumbersNear({mortar[i].MinX(), mortar[i].MinY(), mortar[i].MaxX(), mortar[i].MaxY()},
                              {parts[i].x1, parts[i].y1, parts[i].x2, parts[i].y2}, 1e-6))
          << k.name << " part " << i;
    // No stone reaches into the opening; the stones cover the wall around it.
    double area = 0;
    for (const Body& s : stones) {
      // ox and oy are the overlap of a stone's box with the opening; both positive would put the
      // stone inside it.
      double ox = std::min(s.MaxX(), 1.5) - std::max(s.MinX(), 0.5);
      double oy = std::min(s.MaxY(), 2.5) - std::max(s.MinY(), 0.5);
      EXPECT_FALSE(ox > 1e-9 && oy > 1e-9) << k.name << ": a stone at " << s.MinX() << ", " << s.MinY();
      area += (s.MaxX() - s.MinX()) * (s.MaxY() - s.MinY());
    }
    // The stones cover most of the wall area outside the opening, 6 - 2 = 4, but less than all of
    // it, since joints and mortar gaps remain.
    EXPECT_GT(area, 0.8 * (6 - 2));
    EXPECT_LT(area, 6 - 2);
  }
}

// In the plane (1, 0, 1) the opening is ignored: one mortar body, and as many stones as without an
// opening, each running across the full height in y. Other cases show which planes and values
// still lay stones. The plane (1, 1, 1), a zero or negative course, or a joint of -0.2 leave the
// mortar body alone. An inset of -0.5 is used as it stands, widening the mortar 0.5 beyond the
// wall.
TEST_F(MasonryTest, PlanesCourseHeightsAndDefaultsChooseWhatIsDrawn) {
  const XY none(0.0, 0.0), e(0.5, 0.5), f(1.5, 2.5);
  size_t plain = InColour(Draw(XY(0.0, 0.0), XY(2.0, 3.0), none, none, XYZ(1, 0, 1)), 0x4080C0).size();
  std::vector<Body> side = Draw(XY(0.0, 0.0), XY(2.0, 3.0), e, f, XYZ(1, 0, 1));
  EXPECT_EQ(InColour(side, 0xC0C0C0).size(), 1u);   // the opening is ignored
  EXPECT_EQ(InColour(side, 0x4080C0).size(), plain);
  ASSERT_GT(plain, 0u);
  // Stones in x-z run across the full height in y.
  EXPECT_TRUE(NumbersNear({side.back().MinY(), side.back().MaxY()}, {0, 3}));

  struct Case {
    const char* name;
    XYZ plane;
    double course, length, joint, inset;
    size_t bodies;   // mortar parts and stones; 0: at least two
    std::vector<double> mortar;   // x1 y1 x2 y2 of the first body; empty: not checked
  } cases[] = {
      {"plane 1 1 1", XYZ(1, 1, 1), 0.1, -1, -1, -1, 1, {}},
      {"course 0", XYZ(1, 1, 0), 0, -1, -1, -1, 1, {}},
      {"negative course", XYZ(1, 1, 0), -0.1, -1, -1, -1, 1, {}},
      {"joint eats the course", XYZ(1, 1, 0), 0.1, -1, -0.2, -1, 1, {}},
      {"inset -0.5 as given", XYZ(1, 1, 0), 0.1, -1, -1, -0.5, 0, {-0.5, -0.5, 2.5, 3.5}},
      {"plane 0 1 1", XYZ(0, 1, 1), 0.1, -1, -1, -1, 0, {0.015, 0.015, 1.985, 2.985}},
  };
  for (const Case& k : cases) {
    std::vector<Body> bodies = Draw(XY(0.0, 0.0), XY(2.0, 3.0), none, none, k.plane, k.course, k.length, k.joint,
                                    k.inset);
    if (k.bodies)
      EXPECT_EQ(bodies.size(), k.bodies) << k.name;
    else
      EXPECT_GT(bodies.size(), 2u) << k.name;
    ASSERT_FALSE(bodies.empty()) << k.name;
    if (!k.mortar.empty()) {
      EXPECT_TRUE(NumbersNear({bodies[0].MinX(), bodies[0].MinY(), bodies[0].MaxX(), bodies[0].MaxY()}, k.mortar,
                              1e-6))
          << k.name;
    }
  }
  // A stone length of -0.5 lays stones twice as long as the course height.
  std::vector<Body> stones = InColour(Draw(XY(0.0, 0.0), XY(2.0, 3.0), none, none, XYZ(1, 1, 0), 0.1, -0.5),
                                      0x4080C0);
  ASSERT_FALSE(stones.empty());
  // stones[1], the second stone, is 0.2 long: twice the course of 0.1.
  EXPECT_NEAR(stones[1].MaxX() - stones[1].MinX(), 0.2, 1e-6);
}

// The member form draws without an opening, still one mortar body, and hands the caller's style
// back. It ends the log with the same default style sent twice, and with a null control it changes
// nothing.
TEST_F(MasonryTest, TheMemberFormCutsNoOpeningAndLeavesTheCallersStyle) {
  m_d.style = BodyCallerStyle();
  m_d.DrawMasonryBody3D(&m_3d, XY(0.0, 0.0), XY(2.0, 3.0), 0, -0.3, 0x4080C0, 0xC0C0C0, 0.1, XYZ(1, 1, 0), -1, -1,
                        -1, false);
  Lines log = Log3D();
  EXPECT_EQ(InColour(Bodies(log), 0xC0C0C0).size(), 1u);
  EXPECT_EQ(m_d.style, BodyCallerStyle());
  // The control is left in the defaults of a drawing context of its own.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.back(), "SetStyle(0, 1, \"Arial\", 16, 1)");
  EXPECT_EQ(log[log.size() - 2], log.back());
  m_d.DrawMasonryBody3D(nullptr, XY(0.0, 0.0), XY(2.0, 3.0), 0, -0.3, 1, 2, 0.1, XYZ(1, 1, 0), -1, -1, -1, false);
  EXPECT_EQ(m_d.style, BodyCallerStyle());
}

// Stones stand 0.015 in front of the large mortar faces: at every sample
// point the face painted last is the nearest, with and without an opening.
TEST_F(MasonryTest, StonesArePaintedOverTheMortarBehindThem) {
  struct Case {
    const char* name;
    XY e, f;
  } cases[] = {{"no opening", XY(0.0, 0.0), XY(0.0, 0.0)}, {"opening", XY(0.6, 0.0), XY(1.4, 1.0)}};
  for (const Case& k : cases) {
    // Each case renders its own scene, so the check samples only the masonry drawn between
    // BeginScene and EndScene.
    m_3d.BeginScene(FALSE, TRUE, TRUE);
    DrawMasonryBody3D(&m_3d, XY(0.0, 0.0), XY(2.0, 1.5), 0, -0.3, k.e, k.f, 0x4080C0, 0xC0C0C0, 0.1, XYZ(1, 1, 0),
                      -1, -1, -1, false);
    m_3d.EndScene();
    int covered = 0;
    // Counts the sample points where some face was painted; more than 1000 shows the wall was
    // seen.
    ExpectNearestPaintedLast(m_3d, k.name, &covered);
    EXPECT_GT(covered, 1000) << k.name;
  }
}

// Saves one picture of prisms and load arrows, and one of a masonry wall with an opening at its
// foot.
TEST_F(MasonryTest, PrismsAndMasonryMakePictures) {
  m_d.SetView3D(&m_3d, true, true, true);
  m_d.SetColor3D(&m_3d, 0x808080, true);
  m_d.DrawPrism3D(&m_3d, {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 0.5), XY(0.0, 0.5)}, 0, 2);
  m_d.DrawSegmentedPrism3D(&m_3d, XYZ(1.2, 0, 0), XYZ(1.4, 1, 2), 1, 16);
  m_d.DrawLoadArrows3D(&m_3d, {XYZF(XYZ(0, 0.5, 0), 1), XYZF(XYZ(1, 0.5, 0), 2), XYZF(XYZ(1, 0.5, 2), 2),
                               XYZF(XYZ(0, 0.5, 2), 1)},
                       2, 0.5, XYZ(0, -1, 0), "", -1);
  m_d.FinishSketch3D(&m_3d);
  SavePicture(m_3d, "sketch-prisms-3d");

  m_d.SetView3D(&m_3d, true, true, true);
  DrawMasonryBody3D(&m_3d, XY(0.0, 0.0), XY(2.0, 1.5), 0, -0.3, XY(0.6, 0.0), XY(1.4, 1.0), 0x4080C0, 0xC0C0C0,
                    0.1, XYZ(1, 1, 0), -1, -1, -1, false);
  m_d.FinishSketch3D(&m_3d);
  SavePicture(m_3d, "sketch-masonry-3d");
}

}  // namespace
