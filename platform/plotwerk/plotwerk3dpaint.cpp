// The 3D sketch control's painting: the scene built from its objects, the
// hidden surfaces in paint order, the places of the labels and the picture.
#include "plotwerk3dscene.h"
#include "qwinbase.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>

using plotwerk::Colour;
using plotwerk::Finite;
using plotwerk3d::At;
using plotwerk3d::kEdgeShade;
using plotwerk3d::Obj;
using plotwerk3d::Shade;

namespace {

using State3D = CPlotwerk3D::State;

using plotwerk::Add;
using plotwerk::Cross;
using plotwerk::Dot;
using plotwerk::Len;
using plotwerk::Mul;
using plotwerk::Sub;
using plotwerk::Unit;
using plotwerk::V3;

// A direction given in an object's coordinate system, in scene coordinates;
// with `point` a point (the origin added).
V3 ToScene(const Obj& o, V3 p, bool point) {
  const double* f = o.frame;
  V3 r = {f[3] * p.x + f[6] * p.y + f[9] * p.z, f[4] * p.x + f[7] * p.y + f[10] * p.z,
          f[5] * p.x + f[8] * p.y + f[11] * p.z};
  return point ? Add(r, {f[0], f[1], f[2]}) : r;
}
// A scene direction in an object's coordinate system.
V3 FromScene(const Obj& o, V3 d) {
  const double* f = o.frame;
  return {Dot(d, {f[3], f[4], f[5]}), Dot(d, {f[6], f[7], f[8]}), Dot(d, {f[9], f[10], f[11]})};
}

// The object's floats with its points and directions in scene coordinates.
std::vector<float> Placed(const Obj& o) {
  std::vector<float> v = o.v;
  if (!o.placed) return v;
  auto place = [&](size_t at, bool point) {
    if (at + 3 > v.size()) return;
    V3 p = ToScene(o, At(v.data() + at), point);
    v[at] = static_cast<float>(p.x);
    v[at + 1] = static_cast<float>(p.y);
    v[at + 2] = static_cast<float>(p.z);
  };
  switch (o.kind) {
    case Obj::kExtrusion:
    case Obj::kPolyline:
    case Obj::kPolygon:
      for (size_t i = 0; i + 2 < v.size(); i += 3) place(i, true);
      break;
    case Obj::kPointLoad:
      place(0, true);
      place(3, false);
      break;
    case Obj::kLineLoad:
      place(0, true);
      place(3, true);
      place(6, false);
      break;
    case Obj::kLoadArrows: {
      place(0, false);
      size_t n = (v.size() - 4) / 4;
      for (size_t i = 0; i < n; i++) place(4 + 3 * i, true);
      break;
    }
    case Obj::kText:
      place(0, true);
      place(3, true);
      place(6, true);
      place(9, false);
      break;
    case Obj::kLabel:
      place(0, true);
      break;
    case Obj::kArrow:
      place(0, true);
      place(3, false);
      place(6, false);
      break;
  }
  return v;
}

// One thing to draw after projection, ordered far to near.
struct Item {
  enum Kind { kFace, kStroke, kText } kind;
  double depth;
  std::vector<double> xy;   // projected pixels
  Colour colour;
  Colour fill;
  bool filled;
  bool closed;
  double angle = 0, height = 0;
  std::string text;
};

class Projector {
 public:
  Projector(const float* view) {
    double az = view[1] * plotwerk::kPi / 180, el = view[2] * plotwerk::kPi / 180;
    m_ca = std::cos(az);
    m_sa = std::sin(az);
    m_ce = std::cos(el);
    m_se = std::sin(el);
  }
  // View coordinates: x right, y up, z towards the viewer.
  V3 View(V3 p) const {
    double xr = p.x * m_ca + p.z * m_sa;
    double zr = -p.x * m_sa + p.z * m_ca;
    return {xr, p.y * m_ce - zr * m_se, p.y * m_se + zr * m_ce};
  }

 private:
  double m_ca, m_sa, m_ce, m_se;
};

// The scene in view coordinates, before fitting into the picture.
struct Scene {
  struct Poly {
    std::vector<V3> pts;   // view coordinates
    Colour colour, fill;
    bool filled, closed;
    int object = -1;       // index of the scene object it belongs to
    bool force = false;    // a point load's arrow (shaft or head)
  };
  struct Label {
    V3 at;
    double angle;      // degrees on screen
    double height;     // drawing units
    std::string text;
    Colour colour;
    // A load's label: `at` is its arrow's free end and `tip` the point the
    // arrow loads (view coordinates). A point load's arrow may be drawn
    // longer, to the label (extend).
    bool load = false, extend = false;
    V3 tip{0, 0, 0};
    // A line load's label: `rest` is the other end of the line through its
    // arrows' free ends.
    bool tail = false;
    V3 rest{0, 0, 0};
    // A text on its base line (a dimension's line): `from` and `to` are the
    // line's ends (view coordinates) and `away` is 1 where the text stands
    // on the side of its up, -1 on the other. It is placed a few pixels
    // beside that line, whatever its drawn height, and tied to it by a line
    // where it has to move further off.
    bool onLine = false;
    V3 from{0, 0, 0}, to{0, 0, 0};
    double away = 1;
    // A label whose text ends at `at` (it starts there otherwise): it is
    // shifted along its text to the left first.
    bool ending = false;
    // A load's value at `at`, the free end of its arrow, which points down
    // the screen: it stands beside the end, or beside the arrow drawn on
    // upwards.
    bool atArrow = false;
  };
  std::vector<Poly> polys;
  std::vector<Label> labels;
};


void AddArrow(Scene& sc, const Projector& pr, V3 tip, V3 dir, double length, double head, Colour colour) {
  V3 d = Unit(dir);
  if (Len(d) == 0) d = {0, -1, 0};
  V3 tail = Sub(tip, Mul(d, length));
  sc.polys.push_back({{pr.View(tail), pr.View(tip)}, colour, colour, false, false});
  if (head <= 0) return;
  // The head lies in the plane of the arrow and the screen.
  V3 vd = Unit(Sub(pr.View(tip), pr.View(Sub(tip, d))));
  V3 side = Unit(Cross(vd, {0, 0, 1}));
  if (Len(side) == 0) side = {1, 0, 0};
  V3 vt = pr.View(tip);
  V3 base = Sub(vt, Mul(vd, head));
  sc.polys.push_back({{vt, Add(base, Mul(side, head * 0.3)), Sub(base, Mul(side, head * 0.3))}, colour, colour,
                      true, true});
}

// The local frame of an extrusion axis: u and v span the outline's plane,
// so that an axis along +z gives u = x, v = y and one along -z u = -x.
void Frame(V3 axis, V3* u, V3* v) {
  V3 w = Unit(axis);
  V3 ref = std::fabs(w.y) > 0.999 ? V3{0, 0, 1} : V3{0, 1, 0};
  *u = Unit(Cross(ref, w));
  *v = Cross(w, *u);
}

void BuildScene(const State3D& s, const Projector& pr, Scene& sc) {
  for (size_t index = 0; index < s.objects.size(); index++) {
    const Obj& o = s.objects[index];
    const size_t first = sc.polys.size();
    const std::vector<float> placed = Placed(o);
    const float* f = placed.data();
    switch (o.kind) {
      case Obj::kExtrusion: {
        const std::vector<float>& a = s.outlines[static_cast<size_t>(std::abs(o.outline)) - 1];
        const std::vector<float>* b = &a;
        LONG k2 = std::abs(o.outline2);
        if (k2 >= 1 && static_cast<size_t>(k2) <= s.outlines.size() && s.outlines[static_cast<size_t>(k2) - 1].size() == a.size())
          b = &s.outlines[static_cast<size_t>(k2) - 1];
        V3 from = At(f), to = At(f + 3), u, v;
        // The outline lies in the frame of the axis as given, so that it
        // turns with the coordinate system it was given in.
        Frame(FromScene(o, Sub(to, from)), &u, &v);
        u = ToScene(o, u, false);
        v = ToScene(o, v, false);
        size_t n = a.size() / 2;
        std::vector<V3> bottom(n), top(n);
        for (size_t i = 0; i < n; i++) {
          bottom[i] = pr.View(Add(from, Add(Mul(u, a[2 * i]), Mul(v, a[2 * i + 1]))));
          top[i] = pr.View(Add(to, Add(Mul(u, (*b)[2 * i]), Mul(v, (*b)[2 * i + 1]))));
        }
        // A body in an outline-only colour shows its edges and hides
        // nothing behind it, like a wire body.
        bool solid = o.outline > 0 && !o.outlineOnly;
        // A solid is closed: a face turned away from the viewer lies behind
        // the body's own front faces and is left out. Which way a face
        // looks out follows from the outline's turning sense (the frame is
        // right-handed, the axis running from bottom to top).
        double area = 0;
        for (size_t i = 0; i < n; i++) {
          size_t j = (i + 1) % n;
          area += a[2 * i] * a[2 * j + 1] - a[2 * j] * a[2 * i + 1];
        }
        const double turn = area > 0 ? 1 : area < 0 ? -1 : 0;
        auto turnedAway = [&](const std::vector<V3>& pts, double outward) {
          if (!solid || n < 3 || turn == 0) return false;
          V3 nrm{0, 0, 0};
          for (size_t i = 0; i < pts.size(); i++) {
            const V3& p = pts[i];
            const V3& q = pts[(i + 1) % pts.size()];
            nrm.x += (p.y - q.y) * (p.z + q.z);
            nrm.y += (p.z - q.z) * (p.x + q.x);
            nrm.z += (p.x - q.x) * (p.y + q.y);
          }
          return nrm.z * outward * turn < -1e-12 * Len(nrm);
        };
        auto face = [&](std::vector<V3> pts, double outward) {
          if (turnedAway(pts, outward)) return;
          V3 nrm = Unit(Cross(Sub(pts[1], pts[0]), Sub(pts[2], pts[0])));
          Colour fill = Shade(o.colour == 0 ? 0x808080 : o.colour, 0.55 + 0.45 * std::fabs(nrm.z));
          sc.polys.push_back({std::move(pts), Shade(o.colour, kEdgeShade), fill, solid, true});
        };
        if (n >= 3) {
          face(bottom, -1);
          face(top, 1);
          for (size_t i = 0; i < n; i++) {
            size_t j = (i + 1) % n;
            face({bottom[i], bottom[j], top[j], top[i]}, 1);
          }
        } else if (n == 2) {
          // A two-point outline sweeps one face: four edges, filled when solid.
          face({bottom[0], bottom[1], top[1], top[0]}, 1);
        } else if (n == 1) {
          sc.polys.push_back({{bottom[0], top[0]}, o.colour, o.colour, false, false});
        }
        break;
      }
      case Obj::kPolyline:
      case Obj::kPolygon: {
        std::vector<V3> pts;
        for (size_t i = 0; i + 2 < o.v.size(); i += 3) pts.push_back(pr.View(At(f + i)));
        // A polygon is closed whether filled or not; its flag only says
        // whether it is the outline alone.
        bool closed = o.kind == Obj::kPolygon && pts.size() >= 3;
        bool filled = closed && !o.flag && !o.outlineOnly;
        sc.polys.push_back({std::move(pts), o.colour, o.colour, filled, closed});
        break;
      }
      case Obj::kPointLoad:
        AddArrow(sc, pr, At(f), At(f + 3), f[7], f[6], o.colour);
        for (size_t i = first; i < sc.polys.size(); i++) sc.polys[i].force = true;
        if (!o.text.empty())
          sc.labels.push_back(
              {pr.View(Sub(At(f), Mul(Unit(At(f + 3)), f[7]))), 0, o.textHeight, o.text, o.colour, true, true, pr.View(At(f))});
        break;
      case Obj::kLineLoad: {
        V3 a = At(f), b = At(f + 3), d = Unit(At(f + 6));
        double head = f[9], q1 = f[10], q2 = f[11];
        int arrows = std::clamp(static_cast<int>(f[12]), 2, 50);
        for (int i = 0; i < arrows; i++) {
          double t = static_cast<double>(i) / (arrows - 1);
          AddArrow(sc, pr, Add(a, Mul(Sub(b, a), t)), d, q1 + (q2 - q1) * t, head, o.colour);
        }
        V3 ta = Sub(a, Mul(d, q1)), tb = Sub(b, Mul(d, q2));
        sc.polys.push_back({{pr.View(ta), pr.View(tb)}, o.colour, o.colour, false, false});
        if (!o.text.empty())
          sc.labels.push_back(
              {pr.View(ta), 0, o.textHeight, o.text, o.colour, true, false, pr.View(a), true, pr.View(tb)});
        if (!o.text2.empty())
          sc.labels.push_back(
              {pr.View(tb), 0, o.textHeight, o.text2, o.colour, true, false, pr.View(b), true, pr.View(ta)});
        break;
      }
      case Obj::kLoadArrows: {
        size_t n = (o.v.size() - 4) / 4;
        V3 d = At(f);
        double head = f[3];
        const float* pts = f + 4;
        const float* lengths = f + 4 + 3 * n;
        std::vector<V3> tails;
        for (size_t i = 0; i < n; i++) {
          AddArrow(sc, pr, At(pts + 3 * i), d, lengths[i], head, o.colour);
          tails.push_back(pr.View(Sub(At(pts + 3 * i), Mul(Unit(d), lengths[i]))));
        }
        if (tails.size() >= 2) sc.polys.push_back({tails, o.colour, o.colour, false, true});
        if (!o.text.empty() && !tails.empty())
          sc.labels.push_back({tails[0], 0, o.textHeight, o.text, o.colour, true, false, pr.View(At(pts))});
        break;
      }
      case Obj::kText: {
        // The text stands on its base line from start to end, centred
        // between them, on the side of the up point; it reads from left to
        // right or from bottom to top, whichever way the line runs on
        // screen.
        V3 a = pr.View(At(f)), b = pr.View(At(f + 3)), up = pr.View(At(f + 6));
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        if (len > 0) {
          dx /= len;
          dy /= len;
        } else {
          dx = 1;
          dy = 0;
        }
        const double eps = 1e-9;
        if (dx < -eps || (std::fabs(dx) <= eps && dy < 0)) {
          dx = -dx;
          dy = -dy;
        }
        const double nx = -dy, ny = dx;   // the text's up
        const double side = (up.x - a.x) * nx + (up.y - a.y) * ny;
        const double h = o.textHeight, w = plotwerk::TextWidth(h, o.text);
        const double below = side < 0 ? h : 0;
        V3 at{(a.x + b.x) / 2 - dx * w / 2 - nx * below, (a.y + b.y) / 2 - dy * w / 2 - ny * below, (a.z + b.z) / 2};
        Scene::Label label{at, std::atan2(dy, dx) * 180 / plotwerk::kPi, h, o.text, o.colour};
        label.onLine = true;
        label.from = a;
        label.to = b;
        label.away = side < 0 ? -1 : 1;
        sc.labels.push_back(std::move(label));
        break;
      }
      case Obj::kLabel:
        sc.labels.push_back({pr.View(At(f)), 0, o.textHeight, o.text, o.colour});
        sc.labels.back().ending = o.flag;
        sc.labels.back().atArrow = o.atArrow;
        break;
      case Obj::kArrow: {
        double size = std::fabs(f[9]);
        AddArrow(sc, pr, Add(At(f), Mul(Unit(At(f + 3)), size)), At(f + 3), size, size * 0.3, o.colour);
        break;
      }
    }
    for (size_t i = first; i < sc.polys.size(); i++) sc.polys[i].object = static_cast<int>(index);
  }
}

// ------------------------------------------------------ hidden surfaces
//
// The faces and strokes are painted far to near in the order of a binary
// space partition over the planes of the faces (view coordinates, the
// viewer at +z far away): at each node everything behind the node's plane
// is painted first, then what lies in it, then what lies in front. A piece
// that crosses a plane is split there; the edges a split makes are filled
// but never stroked, so a split face looks as it did whole.

struct Piece {
  std::vector<V3> pts;
  // Per edge i (pts[i] to pts[i + 1], closing edge last): stroked or not;
  // empty: every edge is stroked (a piece never split).
  std::vector<char> stroke;
  const Scene::Poly* poly;
  char Stroked(size_t i) const { return stroke.empty() ? 1 : stroke[i]; }
};

struct Plane {
  V3 n;
  double d;
  bool ok;
};

constexpr double kPlaneEps = 1e-9;

bool IsFace(const Piece& p) { return p.poly->closed && p.pts.size() >= 3; }

Plane PlaneOf(const Piece& p) {
  Plane pl{{0, 0, 0}, 0, false};
  if (!IsFace(p)) return pl;
  V3 n{0, 0, 0};
  for (size_t i = 0; i < p.pts.size(); i++) {   // Newell's normal
    const V3& a = p.pts[i];
    const V3& b = p.pts[(i + 1) % p.pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  double l = Len(n);
  if (!(l > 0) || !std::isfinite(l)) return pl;
  n = Mul(n, 1 / l);
  V3 c{0, 0, 0};
  for (const V3& q : p.pts) c = Add(c, q);
  c = Mul(c, 1.0 / p.pts.size());
  pl.n = n;
  pl.d = -Dot(n, c);
  pl.ok = true;
  return pl;
}

// The tolerance of a plane test: relative to the size of the scene.
struct Splitter {
  double eps;
  // -1 behind, 0 in, 1 in front, 2 across.
  int Classify(const Plane& pl, const Piece& p) const {
    bool front = false, back = false;
    for (const V3& q : p.pts) {
      double v = Dot(pl.n, q) + pl.d;
      if (v > eps) front = true;
      else if (v < -eps) back = true;
    }
    return front && back ? 2 : front ? 1 : back ? -1 : 0;
  }
  // Clips the piece to each side of the plane. Every edge keeps its
  // stroke flag on both sides; the edge a face gets along the plane is a
  // split edge and is not stroked. A stroke (two points) is cut in two.
  void Split(const Plane& pl, const Piece& p, Piece* front, Piece* back) const {
    const size_t n = p.pts.size();
    front->poly = back->poly = p.poly;
    std::vector<int> side(n);
    std::vector<double> v(n);
    for (size_t i = 0; i < n; i++) {
      v[i] = Dot(pl.n, p.pts[i]) + pl.d;
      side[i] = v[i] > eps ? 1 : v[i] < -eps ? -1 : 0;
    }
    if (n == 2) {
      V3 x = p.pts[0];
      if (side[0] * side[1] < 0) x = Add(p.pts[0], Mul(Sub(p.pts[1], p.pts[0]), v[0] / (v[0] - v[1])));
      for (int k = 0; k < 2; k++) {
        Piece* out = side[k] > 0 ? front : back;
        out->pts = k == 0 ? std::vector<V3>{p.pts[0], x} : std::vector<V3>{x, p.pts[1]};
        out->stroke.clear();
      }
      return;
    }
    for (int which : {1, -1}) {
      Piece* out = which > 0 ? front : back;
      for (size_t i = 0; i < n; i++) {
        size_t j = (i + 1) % n;
        int sc = side[i] * which, sn = side[j] * which;
        if (sc >= 0) {
          out->pts.push_back(p.pts[i]);
          out->stroke.push_back(sc == 0 && sn < 0 ? 0 : p.Stroked(i));
        }
        if (sc * sn < 0) {
          out->pts.push_back(Add(p.pts[i], Mul(Sub(p.pts[j], p.pts[i]), v[i] / (v[i] - v[j]))));
          out->stroke.push_back(sn > 0 ? p.Stroked(i) : 0);
        }
      }
    }
  }
};

struct Node {
  Plane plane;
  std::vector<Piece> in;
  int back = -1, front = -1;
};

// Builds the tree without recursion; the splitter of a node is the best of
// a few sampled faces (fewest splits, then the most even halves).
class PaintOrder {
 public:
  PaintOrder(std::vector<Piece> pieces, double eps) : m_split{eps} {
    if (pieces.empty()) return;
    m_nodes.reserve(pieces.size());
    std::vector<std::pair<int, std::vector<Piece>>> work;
    m_nodes.push_back(Node());
    work.push_back({0, std::move(pieces)});
    while (!work.empty()) {
      int at = work.back().first;
      std::vector<Piece> list = std::move(work.back().second);
      work.pop_back();
      size_t source = 0;
      Plane pl = Choose(list, &source);
      if (!pl.ok) {   // strokes only: nothing to split by
        m_nodes[at].plane = pl;
        m_nodes[at].in = std::move(list);
        continue;
      }
      std::vector<Piece> front, back;
      front.reserve(list.size() / 2);
      back.reserve(list.size() / 2);
      Node& node = m_nodes[at];
      node.plane = pl;
      for (size_t i = 0; i < list.size(); i++) {
        Piece& p = list[i];
        // The splitter's own face stays in its plane even when it is not
        // quite flat.
        int c = i == source ? 0 : m_split.Classify(pl, p);
        if (c == 0) node.in.push_back(std::move(p));
        else if (c == 1) front.push_back(std::move(p));
        else if (c == -1) back.push_back(std::move(p));
        else {
          Piece f, b;
          m_split.Split(pl, p, &f, &b);
          if (f.pts.size() >= (p.pts.size() == 2 ? 2u : 3u)) front.push_back(std::move(f));
          if (b.pts.size() >= (p.pts.size() == 2 ? 2u : 3u)) back.push_back(std::move(b));
        }
      }
      if (!back.empty()) {
        int k = static_cast<int>(m_nodes.size());
        m_nodes[at].back = k;
        m_nodes.push_back(Node());
        work.push_back({k, std::move(back)});
      }
      if (!front.empty()) {
        int k = static_cast<int>(m_nodes.size());
        m_nodes[at].front = k;
        m_nodes.push_back(Node());
        work.push_back({k, std::move(front)});
      }
    }
  }

  // Far to near for a viewer at +z.
  template <class F>
  void Visit(F paint) const {
    if (m_nodes.empty()) return;
    std::vector<std::pair<int, int>> stack{{0, 0}};
    while (!stack.empty()) {
      auto [at, stage] = stack.back();
      stack.pop_back();
      const Node& node = m_nodes[at];
      // The viewer lies in front of a plane whose normal points towards +z.
      bool viewerFront = !node.plane.ok || node.plane.n.z >= 0;
      int farSide = viewerFront ? node.back : node.front;
      int nearSide = viewerFront ? node.front : node.back;
      if (stage == 0) {
        stack.push_back({at, 1});
        if (farSide >= 0) stack.push_back({farSide, 0});
        continue;
      }
      // Faces of the plane first, then the strokes lying in it.
      for (const Piece& p : node.in)
        if (IsFace(p)) paint(p);
      for (const Piece& p : node.in)
        if (!IsFace(p)) paint(p);
      if (nearSide >= 0) stack.push_back({nearSide, 0});
    }
  }

 private:
  Plane Choose(const std::vector<Piece>& list, size_t* source) const {
    Plane best{{0, 0, 0}, 0, false};
    size_t bestSplits = 0, bestImbalance = 0;
    const size_t candidates = 6;
    const size_t step = std::max<size_t>(1, list.size() / candidates);
    // Sampled faces spread over the list, each judged against a sample.
    const size_t probeStep = std::max<size_t>(1, list.size() / 64);
    size_t tried = 0;
    for (size_t start = 0; start < list.size() && tried < candidates; start += step) {
      size_t i = start;
      Plane pl = PlaneOf(list[i]);
      while (!pl.ok && ++i < list.size() && i < start + step) pl = PlaneOf(list[i]);
      if (!pl.ok) continue;
      tried++;
      size_t splits = 0, front = 0, back = 0;
      for (size_t k = 0; k < list.size(); k += probeStep) {
        int c = m_split.Classify(pl, list[k]);
        if (c == 2) splits++;
        else if (c == 1) front++;
        else if (c == -1) back++;
      }
      size_t imbalance = front > back ? front - back : back - front;
      if (!best.ok || splits < bestSplits || (splits == bestSplits && imbalance < bestImbalance)) {
        best = pl;
        *source = i;
        bestSplits = splits;
        bestImbalance = imbalance;
      }
    }
    return best;
  }

  Splitter m_split;
  std::vector<Node> m_nodes;
};

// Calls paint with the pieces of a scene's polys in paint order.
template <class F>
void PaintPieces(const Scene& sc, F paint) {
  std::vector<Piece> pieces;
  pieces.reserve(sc.polys.size());
  double size = 0;
  for (const auto& p : sc.polys) {
    if (p.pts.empty()) continue;
    for (const V3& q : p.pts) size = std::max({size, std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
    if (p.closed && p.pts.size() >= 3) {
      pieces.push_back({p.pts, {}, &p});
    } else if (p.pts.size() == 1) {
      pieces.push_back({{p.pts[0], p.pts[0]}, {}, &p});
    } else {
      // An open chain is painted as its segments, each placed on its own.
      for (size_t i = 0; i + 1 < p.pts.size(); i++) pieces.push_back({{p.pts[i], p.pts[i + 1]}, {}, &p});
    }
  }
  PaintOrder tree(std::move(pieces), std::max(size, 1.0) * kPlaneEps);
  tree.Visit(paint);
}

// A label's box on the picture (lower left corner, along and across the
// text, y downwards) and whether it shares ground with others.
struct LabelBox {
  double x, y, corners[8];
  static LabelBox Of(double x, double y, double angle, double width, double height) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    return {x, y, {x, y, x + width * ca, y - width * sa, x + width * ca - height * sa, y - width * sa - height * ca,
                   x - height * sa, y - height * ca}};
  }
  // Separating axes of two rectangles, with half a pixel of slack.
  // With a gap: whether they come nearer than that many pixels.
  bool Meets(const LabelBox& o, double gap = 0) const {
    for (const LabelBox* b : {this, &o})
      for (int i = 0; i < 2; i++) {
        const double ex = b->corners[2 * i + 2] - b->corners[2 * i], ey = b->corners[2 * i + 3] - b->corners[2 * i + 1];
        const double len = std::hypot(ex, ey);
        if (len == 0) continue;
        const double nx = -ey / len, ny = ex / len;
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        int k = 0;
        for (const LabelBox* c : {this, &o}) {
          for (int j = 0; j < 4; j++) {
            const double d = c->corners[2 * j] * nx + c->corners[2 * j + 1] * ny;
            lo[k] = std::min(lo[k], d);
            hi[k] = std::max(hi[k], d);
          }
          k++;
        }
        if (std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]) <= 0.5 - gap) return false;
      }
    return true;
  }
  // The box grown by `gap` pixels on every side.
  LabelBox Grown(double gap) const {
    const double w = std::hypot(corners[2] - x, corners[3] - y), h = std::hypot(corners[6] - x, corners[7] - y);
    const double ax = w > 0 ? (corners[2] - x) / w : 1, ay = w > 0 ? (corners[3] - y) / w : 0;
    const double ux = h > 0 ? (corners[6] - x) / h : 0, uy = h > 0 ? (corners[7] - y) / h : -1;
    LabelBox grown = *this;
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; i++) {
      grown.corners[2 * i] += gap * (sx[i] * ax + sy[i] * ux);
      grown.corners[2 * i + 1] += gap * (sx[i] * ay + sy[i] * uy);
    }
    grown.x = grown.corners[0];
    grown.y = grown.corners[1];
    return grown;
  }
  bool MeetsAny(const std::vector<LabelBox>& others, double gap = 0) const {
    return std::any_of(others.begin(), others.end(), [&](const LabelBox& o) { return Meets(o, gap); });
  }
  // The point of the box's rim nearest (px, py), a pixel short of it
  // towards (px, py), and how far that rim point lies.
  double Nearest(double px, double py, double* nx, double* ny) const {
    double best = 1e300;
    for (int i = 0; i < 4; i++) {
      const int j = (i + 1) % 4;
      const double x0 = corners[2 * i], y0 = corners[2 * i + 1], dx = corners[2 * j] - x0, dy = corners[2 * j + 1] - y0;
      const double len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0;
      const double qx = x0 + t * dx, qy = y0 + t * dy, d = std::hypot(px - qx, py - qy);
      if (d < best) {
        best = d;
        *nx = d > 1 ? qx + (px - qx) / d : qx;
        *ny = d > 1 ? qy + (py - qy) / d : qy;
      }
    }
    return best;
  }
  // Whether the box stands inside the picture, plotwerk::kEdgeMargin from
  // its edges (a picture too small for that: a quarter of its size).
  bool Inside(int width, int height) const {
    const double m = Margin(width, height);
    for (int i = 0; i < 4; i++)
      if (corners[2 * i] < m - 0.5 || corners[2 * i] > width - m + 0.5 || corners[2 * i + 1] < m - 0.5 ||
          corners[2 * i + 1] > height - m + 0.5)
        return false;
    return true;
  }
  static double Margin(int width, int height) {
    return std::min({plotwerk::kEdgeMargin, width / 4.0, height / 4.0});
  }
  // The box moved the least way that brings it inside (where it fits).
  LabelBox MovedInside(int width, int height) const {
    const double m = Margin(width, height);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; i++) {
      x0 = std::min(x0, corners[2 * i]), x1 = std::max(x1, corners[2 * i]);
      y0 = std::min(y0, corners[2 * i + 1]), y1 = std::max(y1, corners[2 * i + 1]);
    }
    const double dx = x0 < m ? m - x0 : x1 > width - m ? std::max(m - x0, width - m - x1) : 0;
    const double dy = y0 < m ? m - y0 : y1 > height - m ? std::max(m - y0, height - m - y1) : 0;
    LabelBox moved = *this;
    moved.x += dx;
    moved.y += dy;
    for (int i = 0; i < 4; i++) moved.corners[2 * i] += dx, moved.corners[2 * i + 1] += dy;
    return moved;
  }
  // Whether a line from (x0, y0) to (x1, y1) runs through the box, its rim
  // of a pixel left out.
  bool Crosses(double x0, double y0, double x1, double y1) const {
    const double w = std::hypot(corners[2] - x, corners[3] - y), h = std::hypot(corners[6] - x, corners[7] - y);
    if (w <= 2 || h <= 2) return false;
    const double ax = (corners[2] - x) / w, ay = (corners[3] - y) / w;
    const double ux = (corners[6] - x) / h, uy = (corners[7] - y) / h;
    const double u0 = (x0 - x) * ax + (y0 - y) * ay, v0 = (x0 - x) * ux + (y0 - y) * uy;
    const double du = (x1 - x) * ax + (y1 - y) * ay - u0, dv = (x1 - x) * ux + (y1 - y) * uy - v0;
    const double p[4] = {-du, du, -dv, dv}, q[4] = {u0 - 1, w - 1 - u0, v0 - 1, h - 1 - v0};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; i++) {
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    return t1 > t0;
  }
  // Whether a filled outline (x, y pairs) reaches into the box.
  bool OnArea(const std::vector<double>& xy) const {
    const size_t n = xy.size() / 2;
    for (size_t i = 0; i < n; i++) {
      const size_t j = (i + 1) % n;
      if (Crosses(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1])) return true;
    }
    const double cx = (corners[0] + corners[4]) / 2, cy = (corners[1] + corners[5]) / 2;
    return plotwerk::InOutline(xy.data(), n, cx, cy);
  }
};

// Whether the line tying a label placed at the box to (px, py) would run
// through one of the labels placed before it.
bool LeaderCrosses(const LabelBox& box, double px, double py, const std::vector<LabelBox>& placed) {
  double lx = px, ly = py;
  box.Nearest(px, py, &lx, &ly);
  return std::any_of(placed.begin(), placed.end(), [&](const LabelBox& b) { return b.Crosses(px, py, lx, ly); });
}

// How far a box lies from the line from (x0, y0) to (x1, y1), and the line
// that ties them in t: from the line's point nearest the box to the box's
// rim, a pixel short of it.
double TieToLine(const LabelBox& box, double x0, double y0, double x1, double y1, double t[4]) {
  auto onSegment = [&](double px, double py, double* qx, double* qy) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    const double k = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0;
    *qx = x0 + k * dx;
    *qy = y0 + k * dy;
    return std::hypot(px - *qx, py - *qy);
  };
  double best = 1e300;
  bool atCorner = false;
  // The box's corners to the line, the line's ends to the box's rim (a
  // pixel short of it already).
  for (int i = 0; i < 4; i++) {
    double qx = x0, qy = y0;
    const double d = onSegment(box.corners[2 * i], box.corners[2 * i + 1], &qx, &qy);
    if (d < best) {
      best = d;
      atCorner = true;
      t[0] = qx, t[1] = qy, t[2] = box.corners[2 * i], t[3] = box.corners[2 * i + 1];
    }
  }
  for (const auto& [px, py] : {std::pair<double, double>{x0, y0}, {x1, y1}}) {
    double rx = px, ry = py;
    const double d = box.Nearest(px, py, &rx, &ry);
    if (d < best) {
      best = d;
      atCorner = false;
      t[0] = px, t[1] = py, t[2] = rx, t[3] = ry;
    }
  }
  // A segment crossing the box meets it: no corner or end tells that.
  if (box.Crosses(x0, y0, x1, y1)) best = 0;
  // A pixel short of the rim, so that the line does not touch the text.
  if (const double len = std::hypot(t[2] - t[0], t[3] - t[1]); atCorner && len > 1) {
    t[2] -= (t[2] - t[0]) / len;
    t[3] -= (t[3] - t[1]) / len;
  }
  return best;
}

// What the labels keep clear of besides each other: the lines and the
// filled faces of the picture.
struct Drawn {
  std::vector<std::array<double, 4>> lines;
  std::vector<std::array<double, 4>> forces;   // the point loads' arrows' lines and heads' edges, among `lines`
  std::vector<std::vector<double>> areas;
  std::vector<std::array<double, 4>> areaBounds;   // left, top, right, bottom of each area
  void AddArea(const std::vector<double>& xy) {
    std::array<double, 4> b{1e300, 1e300, -1e300, -1e300};
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      b[0] = std::min(b[0], xy[i]);
      b[1] = std::min(b[1], xy[i + 1]);
      b[2] = std::max(b[2], xy[i]);
      b[3] = std::max(b[3], xy[i + 1]);
    }
    areas.push_back(xy);
    areaBounds.push_back(b);
  }
  // What lies wholly beside the box's bounds is passed over unexamined.
  bool Meets(const LabelBox& box) const {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (int i = 0; i < 4; i++) {
      left = std::min(left, box.corners[2 * i]);
      right = std::max(right, box.corners[2 * i]);
      top = std::min(top, box.corners[2 * i + 1]);
      bottom = std::max(bottom, box.corners[2 * i + 1]);
    }
    for (const auto& l : lines) {
      if (std::max(l[0], l[2]) < left || std::min(l[0], l[2]) > right || std::max(l[1], l[3]) < top ||
          std::min(l[1], l[3]) > bottom)
        continue;
      if (box.Crosses(l[0], l[1], l[2], l[3])) return true;
    }
    for (size_t i = 0; i < areas.size(); i++) {
      const auto& b = areaBounds[i];
      if (b[2] < left || b[0] > right || b[3] < top || b[1] > bottom) continue;
      if (box.OnArea(areas[i])) return true;
    }
    return false;
  }
  // Whether the box comes within `gap` pixels of a point load's arrow.
  bool NearForce(const LabelBox& box, double gap) const {
    const LabelBox grown = box.Grown(gap);
    return std::any_of(forces.begin(), forces.end(),
                       [&](const std::array<double, 4>& l) { return grown.Crosses(l[0], l[1], l[2], l[3]); });
  }
};

// A label's glyphs stand at least kLeastLabelPixels high (a cell whose
// capitals stand 8 pixels high: 8.1 in the pictures' font), as do the axes'
// titles.
constexpr double kLeastLabelPixels = 13.0;
constexpr double kWidestLabel = 0.4;

// A label's height and width in pixels at the scale, in a picture `width`
// wide: its own height, at least kLeastLabelPixels; one wider than
// kWidestLabel of the picture (a narrow picture, whose bodies fill its
// height and show large) stands smaller, down to the least height, so that
// it finds a place clear of the bodies.
std::pair<double, double> LabelPixels(const Scene::Label& l, double scale, int width) {
  double h = std::max(l.height > 0 ? kLeastLabelPixels : 1.0, l.height * scale);
  if (const double wide = plotwerk::TextWidth(h, l.text), room = kWidestLabel * width; wide > room && wide > 0)
    h = std::max(std::min(h, kLeastLabelPixels), h * room / wide);
  return {h, plotwerk::TextWidth(h, l.text)};
}

}  // namespace

namespace plotwerk3d {

void Paint(const State3D& s, plotwerk::Canvas& canvas, int width, int height,
           std::vector<CPlotwerk3D::PaintedFace>* record, std::vector<CPlotwerk3D::TextLine>* textLines) {
  canvas.Background(s.background);
  Projector pr(s.view);
  Scene sc;
  BuildScene(s, pr, sc);
  double box[4] = {0, 0, 0, 0};
  bool any = false;
  auto grow = [&](V3 p) {
    if (!any) {
      box[0] = box[2] = p.x;
      box[1] = box[3] = p.y;
      any = true;
    }
    box[0] = std::min(box[0], p.x);
    box[1] = std::min(box[1], p.y);
    box[2] = std::max(box[2], p.x);
    box[3] = std::max(box[3], p.y);
  };
  // A label counts with its whole box, so that no text runs past the
  // picture's edge: as high as it is drawn, which in a small picture is its
  // least height, more than its own height there (a load's value beside a
  // narrow pane's bodies ran onto them, its room kept for a smaller text).
  std::vector<double> heights;
  for (const auto& l : sc.labels) heights.push_back(l.height);
  double scale = 1;
  for (int round = 0; round < 4; round++) {
    any = false;
    for (const auto& p : sc.polys)
      for (V3 q : p.pts) grow(q);
    for (size_t i = 0; i < sc.labels.size(); i++) {
      const Scene::Label& l = sc.labels[i];
      const double h = heights[i], w = plotwerk::TextWidth(h, l.text), a = l.angle * plotwerk::kPi / 180;
      const double ca = std::cos(a), sa = std::sin(a);
      grow(l.at);
      grow({l.at.x + w * ca, l.at.y + w * sa, l.at.z});
      grow({l.at.x + w * ca - h * sa, l.at.y + w * sa + h * ca, l.at.z});
      grow({l.at.x - h * sa, l.at.y + h * ca, l.at.z});
    }
    const double bw = box[2] - box[0], bh = box[3] - box[1];
    scale = 1;
    if (bw > 0 && bh > 0) scale = std::min(width / bw, height / bh);
    else if (bw > 0) scale = width / bw;
    else if (bh > 0) scale = height / bh;
    scale *= 0.85 * s.view[3];
    if (!(scale > 0) || !std::isfinite(scale)) break;   // no picture to fit (a window of no size)
    bool grown = false;
    for (size_t i = 0; i < sc.labels.size(); i++)
      if (const double drawn = LabelPixels(sc.labels[i], scale, width).first / scale; drawn > heights[i] * 1.001) {
        heights[i] = drawn;
        grown = true;
      }
    if (!grown) break;
  }
  const double bw = box[2] - box[0], bh = box[3] - box[1];
  double cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
  double ox = width / 2.0 + s.view[4] * width, oy = height / 2.0 - s.view[5] * height;
  // The axes' symbol: its lines kAxis long from a point kCorner in from the
  // lower left corner, their titles beyond, in a square twice kCorner wide.
  // Its titles stand as high as the picture's least label (as the 2D
  // sketches' axis letters as high as their texts at least), the symbol
  // grown with them, its square up to a tenth of the picture's smaller side
  // (as the 2D sketches' symbols): at the least height of a label in a
  // larger pane, whose labels grow with the bodies, they read smaller than
  // every other text. A person's zoom leaves the symbol as it is.
  const double unzoomed = s.view[3] > 0 ? scale / s.view[3] : scale;
  double least = HUGE_VAL;
  for (const Scene::Label& l : sc.labels)
    if (l.height > 0) least = std::min(least, LabelPixels(l, unzoomed, width).first);
  constexpr double kLeastAxis = 24, kLeastCorner = 44;
  const double roomy = std::max(1.0, 0.1 * std::min(width, height) / kLeastCorner);
  const double grown = std::isfinite(least) ? std::clamp(least / kLeastLabelPixels, 1.0, roomy) : 1.0;
  const double axisTitle = kLeastLabelPixels * grown, kAxis = kLeastAxis * grown, kCorner = kLeastCorner * grown;
  // At the view as set up (no zoom or shift of a person's), bodies that
  // would reach into that square (a low pane, which the drawing fills) are
  // shown above it or right of it, whichever leaves them larger: the axes'
  // titles stood on the bodies.
  if (s.axisShow && s.view[3] == 1 && s.view[4] == 0 && s.view[5] == 0 && bw > 0 && bh > 0) {
    const double side = 2 * kCorner;
    const bool reaches = std::any_of(sc.polys.begin(), sc.polys.end(), [&](const Scene::Poly& poly) {
      return std::any_of(poly.pts.begin(), poly.pts.end(), [&](V3 q) {
        return ox + (q.x - cx) * scale < side && oy - (q.y - cy) * scale > height - side;
      });
    });
    if (reaches && width > side && height > side) {
      const double above = 0.85 * std::min(width / bw, (height - side) / bh);
      const double right = 0.85 * std::min((width - side) / bw, height / bh);
      if (above >= right) {
        scale = std::min(scale, above);
        oy = (height - side) / 2.0;
      } else {
        scale = std::min(scale, right);
        ox = side + (width - side) / 2.0;
      }
    }
  }
  auto X = [&](V3 p) { return ox + (p.x - cx) * scale; };
  auto Y = [&](V3 p) { return oy - (p.y - cy) * scale; };

  std::vector<double> xy;
  Drawn drawn;
  PaintPieces(sc, [&](const Piece& p) {
    const Scene::Poly& poly = *p.poly;
    xy.clear();
    for (V3 q : p.pts) {
      xy.push_back(X(q));
      xy.push_back(Y(q));
    }
    const size_t n = p.pts.size();
    const plotwerk::Pen pen{poly.colour, 0};
    const plotwerk::Fill fill{poly.fill, poly.filled ? 0 : plotwerk::kFillNone};
    for (size_t i = 0; i + 1 < n + (IsFace(p) ? 1 : 0); i++) {
      const std::array<double, 4> line{xy[2 * i], xy[2 * i + 1], xy[2 * ((i + 1) % n)], xy[2 * ((i + 1) % n) + 1]};
      if (!IsFace(p) || p.Stroked(i)) drawn.lines.push_back(line);
      if (poly.force) drawn.forces.push_back(line);
    }
    if (IsFace(p) && poly.filled && poly.fill != s.background) drawn.AddArea(xy);
    if (!IsFace(p)) {
      canvas.Path(xy.data(), n, false, pen, {0, plotwerk::kFillNone});
      return;
    }
    if (record) {
      std::vector<double> depth;
      for (V3 q : p.pts) depth.push_back(q.z);
      record->push_back({poly.object, static_cast<LONG>(poly.filled ? poly.fill : poly.colour), xy, depth, poly.filled});
    }
    if (std::all_of(p.stroke.begin(), p.stroke.end(), [](char c) { return c != 0; })) {   // empty: all
      canvas.Path(xy.data(), n, true, pen, fill);
      return;
    }
    // A split face: filled, its rim drawn in the fill colour so that no
    // seam shows between the pieces, then only its own edges stroked. A
    // concave face cut at a plane may keep two parts joined along the plane
    // by a bridge of no width (a ring open at one side, cut at its inner
    // face): the rim is drawn only where the piece lies on one side of it,
    // else the bridge showed as a thin line across the open room.
    if (poly.filled) {
      canvas.Path(xy.data(), n, true, {poly.fill, plotwerk::kLineNone}, fill);
      for (size_t i = 0; i < n; i++) {
        const size_t j = (i + 1) % n;
        const double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
        const double len = std::hypot(bx - ax, by - ay);
        if (!(len > 0)) continue;
        if (p.Stroked(i)) {
          double edge[4] = {ax, ay, bx, by};
          canvas.Path(edge, 2, false, {poly.fill, 0}, {0, plotwerk::kFillNone});
          continue;
        }
        // The edge in stretches between the piece's corners that lie on it,
        // each drawn where a point half a pixel to one side of its middle
        // lies in the piece and the one to the other side does not.
        std::vector<double> at{0, 1};
        for (size_t k = 0; k < n; k++) {
          const double t = ((xy[2 * k] - ax) * (bx - ax) + (xy[2 * k + 1] - ay) * (by - ay)) / (len * len);
          const double off = ((xy[2 * k] - ax) * (by - ay) - (xy[2 * k + 1] - ay) * (bx - ax)) / len;
          if (t > 0 && t < 1 && std::fabs(off) < 0.01) at.push_back(t);
        }
        std::sort(at.begin(), at.end());
        const double nx = -(by - ay) / len * 0.5, ny = (bx - ax) / len * 0.5;
        for (size_t k = 0; k + 1 < at.size(); k++) {
          if (at[k + 1] - at[k] < 1e-9) continue;
          const double mx = ax + (bx - ax) * (at[k] + at[k + 1]) / 2, my = ay + (by - ay) * (at[k] + at[k + 1]) / 2;
          const bool one = plotwerk::InOutline(xy.data(), n, mx + nx, my + ny);
          if (one == plotwerk::InOutline(xy.data(), n, mx - nx, my - ny)) continue;
          double edge[4] = {ax + (bx - ax) * at[k], ay + (by - ay) * at[k], ax + (bx - ax) * at[k + 1],
                            ay + (by - ay) * at[k + 1]};
          canvas.Path(edge, 2, false, {poly.fill, 0}, {0, plotwerk::kFillNone});
        }
      }
    }
    for (size_t i = 0; i < n; i++) {
      if (!p.Stroked(i)) continue;
      size_t j = (i + 1) % n;
      double edge[4] = {xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]};
      canvas.Path(edge, 2, false, pen, {0, plotwerk::kFillNone});
    }
  });
  // Labels in their order, each moved off those placed before it and off
  // the lines and faces of the picture: across its own line, a step of its
  // height and a little at a time, first to the side its text stands on
  // (away from a dimension line), then to the other, then as far again
  // shifted along its text (a label on nothing, a value above what it
  // names, tries its own side at every shift before the other; one drawn
  // ending at its point shifts left first). The first place clear of everything is taken
  // (for a dimension's text at last the one nearest its line anywhere),
  // else the first one across clear of the other labels; where neither is
  // found it stays as placed (LabelPixels gives its size).
  constexpr int kFarSteps = 12;
  // Pixels between the places a dimension's text that finds none on that
  // grid tries anywhere in the picture (a pocket may be a few pixels wide).
  constexpr double kFineStep = 2;
  // Pixels kept free between two labels, so that no two read as one.
  constexpr double kLabelGap = 3;
  // Pixels between a text and the line it stands on; a text further than
  // kTieBeyond from that line is tied to it.
  constexpr double kLineGap = 2, kTieBeyond = 4;
  // Pixels a load's value keeps its glyphs off the lines and faces where it
  // can (besides the rim Crosses leaves out): one standing on a face's edge
  // or a dimension's line reads as part of it.
  constexpr double kLoadGap = 2;
  // Pixels a dimension's text keeps its glyphs off a point load's arrow: one
  // against the arrow's head reads as the force's value.
  constexpr double kForceGap = 2;
  // The labels keep off the square the axes' symbol takes.
  std::vector<LabelBox> placed;
  if (s.axisShow) placed.push_back(LabelBox::Of(0, height, 0, 2 * kCorner, 2 * kCorner));
  // The point loads' labels that find no place at their arrows wait until
  // every other label is placed: the arrow drawn on to them takes no room
  // those labels had.
  std::vector<const Scene::Label*> later;
  // A label's height and width in pixels.
  auto measure = [&](const Scene::Label& l) { return LabelPixels(l, scale, width); };
  // A text on its line stands kLineGap pixels beside it, centred on it: its
  // box there.
  auto atLineMiddle = [&](const Scene::Label& l, double h, double w) {
    const double a = l.angle * plotwerk::kPi / 180, upX = -std::sin(a), upY = -std::cos(a);
    const double lift = l.away > 0 ? kLineGap : -(h + kLineGap);
    return LabelBox::Of((X(l.from) + X(l.to)) / 2 - std::cos(a) * w / 2 + upX * lift,
                        (Y(l.from) + Y(l.to)) / 2 + std::sin(a) * w / 2 + upY * lift, a, w, h);
  };
  std::vector<LabelBox> atTheirLines;
  // The lines and texts the labels add, drawn once every label has its
  // place: where one of the loads' values finds no place kLoadGap off the
  // lines and faces that stands at its arrow (a crowded end face), the
  // labels are placed again as near them as their rims (loadGap 0), so
  // that no value takes the place another one needs.
  struct Written {
    double x, y, angle, h, w;
    std::string text;
    Colour colour;
  };
  std::vector<std::pair<std::array<double, 4>, Colour>> stroked;
  std::vector<Written> written;
  auto stroke = [&](const double* line, Colour colour) {
    stroked.push_back({{line[0], line[1], line[2], line[3]}, colour});
  };
  double loadGap = kLoadGap;
  bool crowded = false;
  auto place = [&](const Scene::Label& l, bool last) {
    // Plain names, not a structured binding: the lambdas below use them,
    // which clang before 16 does not allow for bindings.
    const auto size = measure(l);
    const double h = size.first, w = size.second;
    const double a = l.angle * plotwerk::kPi / 180, upX = -std::sin(a), upY = -std::cos(a);
    double x = X(l.at) - (l.ending ? w * std::cos(a) : 0), y = Y(l.at) + (l.ending ? w * std::sin(a) : 0);
    const double lx0 = X(l.from), ly0 = Y(l.from), lx1 = X(l.to), ly1 = Y(l.to);
    if (l.onLine) {
      const LabelBox middle = atLineMiddle(l, h, w);
      x = middle.x;
      y = middle.y;
    }
    // The part of a box at `here` that the text's glyphs take: what stands
    // at its line, or is tied to it.
    double glyphShift = 0, glyphCell = h;
    const double glyphSpan = plotwerk::DrawnTextSpan(h, w, l.text, &glyphShift, &glyphCell);
    auto glyphs = [&](const LabelBox& here) {
      return LabelBox::Of(here.x + glyphShift * std::cos(a), here.y - glyphShift * std::sin(a), a, glyphSpan, glyphCell);
    };
    // Whether the line that ties the text at `here` to its line would run
    // through a label placed before.
    auto tieCrosses = [&](const LabelBox& here) {
      if (l.extend) return LeaderCrosses(here, x, y, placed);
      if (!l.onLine) return false;
      double t[4];
      if (TieToLine(glyphs(here), lx0, ly0, lx1, ly1, t) <= kTieBeyond) return false;
      return std::any_of(placed.begin(), placed.end(), [&](const LabelBox& b) { return b.Crosses(t[0], t[1], t[2], t[3]); });
    };
    if (!l.text.empty() && l.text.find_first_not_of(' ') != std::string::npos) {
      std::optional<LabelBox> apart, clear;   // the first places clear of the labels, of everything
      // A load's value beside its arrow's free end, its foot a little above
      // it, starting right of it or ending left of it; where that place is
      // taken, beside the arrow drawn on upwards, as far as a placed label,
      // clear of the places the dimensions' texts have at their lines' middles
      // where one such is found (the text would be moved off its line), but
      // not drawn on past such a place into a face that its free end does
      // not stand on: a lower slab's value, passing the wall's texts' places
      // between the slabs, stood over the slab above, read as its load.
      if (l.atArrow) {
        const double ex = X(l.at), ey = Y(l.at), gap = std::max(2.0, 0.25 * h);
        auto onFace = [&](size_t i, double px, double py) {
          const auto& b = drawn.areaBounds[i];
          return px >= b[0] && px <= b[2] && py >= b[1] && py <= b[3] &&
                 plotwerk::InOutline(drawn.areas[i].data(), drawn.areas[i].size() / 2, px, py);
        };
        auto onOtherFace = [&](double px, double py) {
          for (size_t i = 0; i < drawn.areas.size(); i++)
            if (onFace(i, px, py) && !onFace(i, ex, ey)) return true;
          return false;
        };
        // The least lift at which the text is clear of the picture and the
        // labels placed before, the dimensions' texts' places aside.
        double lowest = -1;
        bool pastSpot = false, freeEndOnFace = false;
        for (size_t i = 0; i < drawn.areas.size(); i++) freeEndOnFace = freeEndOnFace || onFace(i, ex, ey);
        x = l.ending ? ex - gap - w : ex + gap;
        y = ey - gap;
        // Whether the text with its foot t above the place beside the free
        // end is clear (of the dimensions' texts' places too in pass 0).
        auto clearAt = [&](int pass, double t) {
          const LabelBox here = LabelBox::Of(x, y - t, a, w, h);
          if (pass == 0 && lowest < 0 && here.Inside(width, height) && !here.MeetsAny(placed, kLabelGap) &&
              !drawn.Meets(glyphs(here)))
            lowest = t;
          if (!here.Inside(width, height) || here.MeetsAny(placed, kLabelGap) || drawn.Meets(glyphs(here))) return false;
          if (pass == 0 && glyphs(here).MeetsAny(atTheirLines, kLabelGap)) return false;
          clear = here;
          return true;
        };
        for (int pass = 0; pass < 2 && !clear; pass++) {
          // In the second pass, an arrow whose free end stands on no face:
          // where the arrow drawn on would reach into a face, the text
          // first stands with its foot level with the free end (a narrow
          // pane's slab above reached down to the text a little above it).
          bool level = pass == 0 || freeEndOnFace;
          // A free end on a face whose place beside it the drawing takes
          // (a support hanging down from the slab above): the text first
          // stands with its foot level with the free end.
          if (pass == 1 && freeEndOnFace && drawn.Meets(glyphs(LabelBox::Of(x, y, a, w, h))) && clearAt(pass, -gap))
            break;
          for (double t = 0; y - t - h >= 0 && !clear; t += gap) {
            const double top = ey - gap - t - h / 2;   // the drawn-on arrow ends at the text's middle
            if (t > 0 && std::any_of(placed.begin(), placed.end(), [&](const LabelBox& b) { return b.Crosses(ex, ey, ex, top); }))
              break;
            if (pass == 0 && t > 0) {
              pastSpot = pastSpot || std::any_of(atTheirLines.begin(), atTheirLines.end(),
                                                 [&](const LabelBox& b) { return b.Crosses(ex, ey, ex, top); });
              if (pastSpot && onOtherFace(ex, top)) break;
            }
            if (!level && t > 0 && onOtherFace(ex, top)) {
              level = true;
              if (clearAt(pass, -gap)) break;
            }
            if (clearAt(pass, t) && pass == 0 && lowest >= 0 && t - lowest > h && y - t - h < 2 * h) {
              // Drawn on up to the pane's top, a text height or more past a
              // place only a dimension's text wanted: the value takes that
              // place, and the text makes room (in a low pane a slab's
              // value took the top, the load from above's place).
              clear = LabelBox::Of(x, y - lowest, a, w, h);
              t = lowest;
            }
            if (clear && t > 0) {
              const double top = ey - gap - t - h / 2;
              double line[4] = {ex, ey, ex, top};
              stroke(line, l.colour);
              drawn.lines.push_back({ex, ey, ex, top});
            }
          }
        }
      }
      LabelBox box = LabelBox::Of(x, y, a, w, h);
      if (l.load) {
        // A load's label stands at its arrow's free end, on the side away
        // from the point it loads: beyond the end along the arrow, else
        // beside the end. Where the end lies on a face (a load on a wall,
        // in front of a pillar), a point load's arrow is drawn on, away
        // from the point it loads, until its label finds a clear place
        // at its end: the label stays at the arrow and off the faces.
        const double tx = X(l.at), ty = Y(l.at);
        double ux = tx - X(l.tip), uy = ty - Y(l.tip);
        if (const double len = std::hypot(ux, uy); len > 1e-9) {
          ux /= len;
          uy /= len;
        } else {
          ux = 0;
          uy = -1;
        }
        const double gap = std::max(2.0, 0.25 * h), reach = std::hypot(width, height);
        const double step = std::max(2.0, 0.5 * h), shaft = std::hypot(X(l.tip) - tx, Y(l.tip) - ty);
        // The box's lower left corner for its centre at cx, cy.
        auto at = [&](double cx, double cy) {
          return LabelBox::Of(cx - w / 2 * std::cos(a) - h / 2 * upX, cy + w / 2 * std::sin(a) - h / 2 * upY, a, w, h);
        };
        // How far the box's centre lies from the rim of its glyphs (centred
        // along the box, which may be wider) in the direction (dx, dy).
        auto rim = [&](double dx, double dy) {
          const double along = std::fabs(dx * std::cos(a) - dy * std::sin(a)), across = std::fabs(dx * upX + dy * upY);
          return std::min(along > 1e-9 ? glyphSpan / 2 / along : 1e300, across > 1e-9 ? h / 2 / across : 1e300);
        };
        // The box beside the point at t along the arrow (negative: from its
        // free end towards the point it loads), on the side (dx, dy).
        double keep = loadGap;
        auto beside = [&](double t, double dx, double dy) -> std::optional<LabelBox> {
          const double px = tx + ux * t, py = ty + uy * t, r = rim(dx, dy) + gap;
          const LabelBox here = at(px + dx * r, py + dy * r);
          if (!here.Inside(width, height) || here.MeetsAny(placed, kLabelGap) ||
              drawn.Meets(glyphs(here).Grown(keep)))
            return std::nullopt;
          return here;
        };
        // Each place kLoadGap off the lines and faces first (the arrow drawn
        // on to one included), then one that only keeps clear of them.
        for (const double k : {loadGap, 0.0}) {
          if (clear) break;
          keep = k;
          // At the free end: beyond it, then to either side; then beside the
          // arrow towards the point it loads, and beyond that point.
          for (const auto& d : {std::array<double, 2>{ux, uy}, {-uy, ux}, {uy, -ux}})
            if (!clear) clear = beside(0, d[0], d[1]);
          for (double t = step; t < shaft && !clear; t += step)
            for (const auto& d : {std::array<double, 2>{-uy, ux}, {uy, -ux}})
              if (!clear) clear = beside(-t, d[0], d[1]);
          if (!clear && shaft > 0) clear = beside(-shaft, -ux, -uy);
          // Else any place as near the arrow (within a text height of it),
          // the one nearest its free end first.
          if (!clear) {
            const double ex = X(l.tip), ey = Y(l.tip);
            auto toSegment = [](double px, double py, double x0, double y0, double x1, double y1) {
              const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
              const double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0;
              return std::hypot(px - x0 - t * dx, py - y0 - t * dy);
            };
            // How far a box lies from the line from (x0, y0) to (x1, y1)
            // that does not run into it: the nearest of its corners to the
            // line and of the line's ends to its sides.
            auto from = [&](const LabelBox& b, double x0, double y0, double x1, double y1) {
              double best = 1e300;
              for (int i = 0; i < 4; i++) {
                const int j = (i + 1) % 4;
                const double* c = b.corners;
                best = std::min({best, toSegment(c[2 * i], c[2 * i + 1], x0, y0, x1, y1),
                                 toSegment(x0, y0, c[2 * i], c[2 * i + 1], c[2 * j], c[2 * j + 1]),
                                 toSegment(x1, y1, c[2 * i], c[2 * i + 1], c[2 * j], c[2 * j + 1])});
              }
              return best;
            };
            // A line load's label may stand at the line through its arrows'
            // free ends too (a value longer than the pane has room for beside
            // the end, above a sloping line).
            const double rx = l.tail ? X(l.rest) : tx, ry = l.tail ? Y(l.rest) : ty;
            std::vector<std::pair<double, LabelBox>> around;
            const double near = h, spanX = w / 2 + h / 2 + near + step, spanY = spanX;
            for (double cx = std::min({tx, ex, rx}) - spanX; cx <= std::max({tx, ex, rx}) + spanX; cx += step)
              for (double cy = std::min({ty, ey, ry}) - spanY; cy <= std::max({ty, ey, ry}) + spanY; cy += step) {
                const LabelBox b = at(cx, cy), g = glyphs(b);
                if (from(g, tx, ty, ex, ey) > near && from(g, tx, ty, rx, ry) > near) continue;
                around.push_back({from(g, tx, ty, tx, ty), b});
              }
            std::stable_sort(around.begin(), around.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
            for (const auto& [d, b] : around)
              if (b.Inside(width, height) && !b.MeetsAny(placed, kLabelGap) && !drawn.Meets(glyphs(b).Grown(keep))) {
                clear = b;
                break;
              }
          }
          if (!clear && l.extend && !last) {
            later.push_back(&l);
            return;
          }
          // The arrow drawn on beyond its free end.
          for (double t = step; t <= reach && !clear && l.extend; t += step) {
            const double px = tx + ux * t, py = ty + uy * t;
            if (px < 0 || py < 0 || px > width || py > height) break;
            if (std::any_of(placed.begin(), placed.end(), [&](const LabelBox& b) { return b.Crosses(tx, ty, px, py); }))
              break;
            for (const auto& d : {std::array<double, 2>{ux, uy}, {-uy, ux}, {uy, -ux}}) {
              if (clear) break;
              clear = beside(t, d[0], d[1]);
            }
            if (clear) {
              double line[4] = {tx, ty, px, py};
              stroke(line, l.colour);
              drawn.lines.push_back({tx, ty, px, py});
            }
          }
        }
      }
      const bool atArrow = clear.has_value();
      const double alongX = std::cos(a), alongY = -std::sin(a);
      // A text on its line stands beside it: where its place at the line's
      // middle is taken (a text longer than its short line, met by what
      // stands at one of its ends), it slides along the line a few pixels
      // at a time, on the side away from what the line measures, then on
      // the other, as far as one of them still spans the other (further,
      // it takes the place of the texts at the line's ends); then it stands
      // in line with its line beyond either end (a short line in front of a
      // face, where beside it the text stood on the face).
      if (l.onLine && !clear) {
        const double len = std::hypot(lx1 - lx0, ly1 - ly0), slide = std::max(2.0, 0.25 * h);
        const double room = std::fabs(glyphSpan - len) / 2;
        // The text at `across` with its glyphs' middle `along` from the
        // line's middle (the glyphs need not stand in the middle of the
        // box: a leading blank).
        const double centre = glyphShift + glyphSpan / 2 - w / 2;
        auto free = [&](double across, double along) {
          const double by = along - centre;
          const LabelBox here = LabelBox::Of(x + across * upX + by * alongX, y + across * upY + by * alongY, a, w, h);
          const LabelBox drawnPart = glyphs(here);
          if (!clear && here.Inside(width, height) && !drawnPart.MeetsAny(placed, kLabelGap) && !drawn.Meets(drawnPart) &&
              !drawn.NearForce(drawnPart, kForceGap))
            clear = here;
        };
        for (const double side : {0.0, -l.away * (h + 2 * kLineGap)})
          for (double along = 0; along <= room && !clear; along += slide)
            for (const double sign : {1.0, -1.0}) free(side, sign * along);
        const double beyond = (len + glyphSpan) / 2 + kLabelGap, inLine = -l.away * (h / 2 + kLineGap);
        for (const double sign : {1.0, -1.0}) free(inLine, sign * beyond);
      }
      // Along the text too, by half its width at a time, where no step
      // across frees it (a label on a long wall).
      // The shifts along the text, each with the place across it starts
      // from: a text on its line, where none of the steps at the line frees
      // it (a text longer than its line, crossing what stands at the line's
      // ends), first stands beyond either end of its line, in line with it.
      std::vector<std::pair<double, double>> shifts{{0, 0}};
      if (l.onLine) {
        const double beyond = std::hypot(lx1 - lx0, ly1 - ly0) / 2 + w / 2 + kLabelGap;
        const double inLine = -l.away * (h / 2 + kLineGap);
        shifts.push_back({-beyond, inLine});
        shifts.push_back({beyond, inLine});
      }
      const double first = l.ending ? -1 : 1;
      for (int shift = 1; shift <= 4; shift++)
        shifts.push_back({first * (shift % 2 ? 1 : -1) * ((shift + 1) / 2) * 0.6 * w, 0});
      // A label standing on nothing (a value above what it names) tries its
      // own side at every shift before the other: a step down first put a
      // slab's value below the slab, where one along its text was free.
      const bool ownSideFirst = !l.onLine && !l.load;
      for (int pass = ownSideFirst ? 0 : 1; pass < 2 && !clear; pass++) {
        for (size_t shift = 0; shift < shifts.size() && !clear; shift++) {
          const auto [by2, from] = shifts[shift];
          for (int step = 0; step <= 8 && !clear; step++) {
            if (pass == 0 && step % 2 == 0 && step > 0) continue;
            const double by = from + l.away * (step % 2 ? 1 : -1) * ((step + 1) / 2) * 1.1 * h;
            const LabelBox here =
                LabelBox::Of(x + by * upX + by2 * alongX, y + by * upY + by2 * alongY, a, w, h);
            if (here.MeetsAny(placed, kLabelGap) || !here.Inside(width, height)) continue;
            if (!apart && shift == 0) apart = here;
            if (!drawn.Meets(here) && !tieCrosses(here) && !(l.onLine && drawn.NearForce(glyphs(here), kForceGap)))
              clear = here;
          }
        }
      }
      // A label deep inside a face (a load on a wall) finds no clear place
      // that near: the nearest one further out is taken, on a grid of steps
      // of its height, as far as kFarSteps of them.
      if (!clear) {
        std::vector<std::pair<int, int>> steps;
        for (int i = -kFarSteps; i <= kFarSteps; i++)
          for (int j = -kFarSteps; j <= kFarSteps; j++) steps.push_back({i, j});
        std::stable_sort(steps.begin(), steps.end(), [](const auto& p, const auto& q) {
          return p.first * p.first + p.second * p.second < q.first * q.first + q.second * q.second;
        });
        for (const auto& [i, j] : steps) {
          const LabelBox here = LabelBox::Of(x + i * 1.1 * h, y + j * 1.1 * h, a, w, h);
          if (here.Inside(width, height) && !here.MeetsAny(placed, kLabelGap) && !drawn.Meets(here) &&
              !tieCrosses(here)) {
            clear = here;
            break;
          }
        }
      }
      // A dimension's text that finds no place that near (a crowded model
      // in a pane that shows its texts large, or a pocket between the grid's
      // steps) takes the clear place nearest its line anywhere in the
      // picture, kFineStep pixels at a time, and is tied to the line: left
      // on a face or a value, it read as neither.
      if (!clear && l.onLine) {
        std::vector<std::pair<double, LabelBox>> anywhere;
        for (double cy = 0; cy <= height; cy += kFineStep)
          for (double cx = 0; cx <= width; cx += kFineStep) {
            const LabelBox here = LabelBox::Of(cx, cy, a, w, h);
            if (!here.Inside(width, height)) continue;
            double t[4];
            anywhere.push_back({TieToLine(glyphs(here), lx0, ly0, lx1, ly1, t), here});
          }
        std::stable_sort(anywhere.begin(), anywhere.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        for (const auto& [d, here] : anywhere)
          if (!here.MeetsAny(placed, kLabelGap) && !drawn.Meets(here) && !tieCrosses(here) &&
              !drawn.NearForce(glyphs(here), kForceGap)) {
            clear = here;
            break;
          }
      }
      // A point load's label that found its place further than its height
      // from the arrow's free end (no room nearer in a turned or zoomed
      // view) is tied to that end by a line in its colour.
      if (l.extend && clear && !atArrow) {
        double lx = x, ly = y;
        if (clear->Nearest(x, y, &lx, &ly) > h) {
          double line[4] = {x, y, lx, ly};
          stroke(line, l.colour);
          drawn.lines.push_back({x, y, lx, ly});
        }
      }
      if (!clear || (l.load && !atArrow)) crowded = true;
      if (clear) box = *clear;
      else if (apart) box = *apart;
      // Where no place inside the margin is clear, it is moved inside: a
      // label at the pane's border is cut or read as part of the frame.
      if (!box.Inside(width, height)) box = box.MovedInside(width, height);
      // A text moved off its line is tied to it by a line in its colour,
      // from the nearest point of the line to the text's rim.
      if (double t[4]; l.onLine && TieToLine(glyphs(box), lx0, ly0, lx1, ly1, t) > kTieBeyond) {
        stroke(t, l.colour);
        drawn.lines.push_back({t[0], t[1], t[2], t[3]});
      }
      x = box.x;
      y = box.y;
      // The labels after it keep clear of its glyphs, not of the blank its
      // box holds beside them (a leading blank took a text's one place).
      placed.push_back(glyphs(box));
    }
    written.push_back({x, y, l.angle, h, w, l.text, l.colour});
  };
  if (textLines)
    for (const auto& l : sc.labels)
      if (l.onLine) textLines->push_back({l.text, {X(l.from), Y(l.from), X(l.to), Y(l.to)}});
  // The places the dimensions' texts have at their lines' middles, kept
  // clear by the loads' values placed before them where they can.
  for (const auto& l : sc.labels)
    if (l.onLine) {
      const auto [h, w] = measure(l);
      atTheirLines.push_back(atLineMiddle(l, h, w));
    }
  const Drawn drawnBefore = drawn;
  const std::vector<LabelBox> placedBefore = placed;
  for (const auto& l : sc.labels) place(l, false);
  for (size_t i = 0; i < later.size(); i++) place(*later[i], true);
  if (crowded) {
    drawn = drawnBefore;
    placed = placedBefore;
    later.clear();
    stroked.clear();
    written.clear();
    loadGap = 0;
    for (const auto& l : sc.labels) place(l, false);
    for (size_t i = 0; i < later.size(); i++) place(*later[i], true);
  }
  for (auto& [line, colour] : stroked) canvas.Path(line.data(), 2, false, {colour, 0}, {0, plotwerk::kFillNone});
  for (const Written& t : written) canvas.Text(t.x, t.y, t.angle, t.h, t.w, t.text, t.colour);
  if (s.axisShow) {   // the axes' directions with their titles, lower left
    // Each title stands beyond the tip of its axis, its box centred on the
    // axis' direction, clear of the three lines.
    const V3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double bx = kCorner, by = height - kCorner, h = axisTitle;
    for (int i = 0; i < 3; i++) {
      V3 d = pr.View(axes[i]);
      double line[4] = {bx, by, bx + d.x * kAxis, by - d.y * kAxis};
      canvas.Path(line, 2, false, {0x808080, 0}, {0, plotwerk::kFillNone});
      const double w = plotwerk::TextWidth(h, s.axisTitles[i]), len = std::hypot(d.x, d.y);
      const double ux = len > 1e-9 ? d.x / len : 1, uy = len > 1e-9 ? -d.y / len : 0;
      // The distance from the box's centre to its rim along the direction.
      const double reach = std::min(std::fabs(ux) > 1e-9 ? w / 2 / std::fabs(ux) : 1e9,
                                    std::fabs(uy) > 1e-9 ? h / 2 / std::fabs(uy) : 1e9) + 2;
      const double cx = line[2] + ux * reach, cy = line[3] + uy * reach;
      canvas.Text(cx - w / 2, cy + h / 2, 0, h, w, s.axisTitles[i], 0x808080);
    }
  }
}

}  // namespace plotwerk3d
