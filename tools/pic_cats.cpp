// The three street cats. Each has its own build and stance (pic_looks.h); the poses of
// the animations move it from that stance. Legs, body, head and tail are furred shapes
// outlined once around the whole cat; a near leg parts from the body by a shadow, not a
// line, and the light of the night catches the top edges.
#include "pic_cats.h"
#include "pic_looks.h"
#include "pic_palettes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pic {

namespace {

const double GROUND = 188;      // ground line while drawing a fighter image
const uint32_t SHADOW_CORE = 0x26242E;  // the contact shadow under a fighter, its dense middle...
const uint32_t SHADOW_RIM = 0x45435A;   // ...and its lighter rim
const double OUTLINE = 2.4;     // width of the dark line around the silhouette
const double HIP_X = 60;        // hip joint's x in the stance, before the cat is centred in its cell
const double FORE_REACH = 60;   // fore leg length the poses' paw steps are written for
const double HIND_REACH = 75;   // hind leg length, the same for the hind paws
const double SHOULDER = 66;     // shoulder height the poses' raised fore paws are written for

// Where a paw goes, from its place in the stance.
struct paw_at {
  double dx;     // forward of its stance place
  double lift;   // above the ground
};

// One pose: how far an image moves the cat from its stance.
struct cat_pose {
  double body_dx;    // hips and shoulders moved forward (+) or back
  double hip_dy;     // hips lowered (+) or raised
  double sho_dy;     // shoulders lowered (+) or raised
  double head_dx;    // head moved forward of its stance place
  double head_dy;    // head lowered (+) or raised
  double tilt;       // head turned nose down (+) or up from its stance, radians
  paw_at nf, ff;     // near and far fore paws
  paw_at nh, fh;     // near and far hind paws
  double tail_rise;  // tail raised from its stance carriage, degrees
  double tail_curl;  // more bend along the tail, degrees per tenth of it
  double ears_back;  // 0 pricked .. 1 flat back
  double mouth;      // 0 shut .. 1 wide open
  double fur;        // 0 sleek .. 1 bristling
  double arch;       // how far the middle of the back rises, pixels
  double squint;     // 0 round eyes .. 1 shut tight
  bool claws;        // claws out on the near fore paw
  double smear;      // the swipe's blur behind the near fore paw, degrees of arc; 0 for none
  double tail_swing = 0;  // how far the tail's tip sways aside, pixels, whatever the tail's length
};

// Walk: the legs pass in diagonal pairs, the near fore with the far hind: stride, the far
// fore and near hind swing through, the other stride, the first pair swings through.
// Planted paws slide back, lifted ones come forward. The body sinks onto each stride and
// rises as the legs pass under it; the head rides against it, level-eyed like a hunter's,
// the back lifts a little as it rises, and the tail sways from side to side over the cycle.
const cat_pose WALK[WALK_IMAGES] = {
    {0, 1.5, 1.5, 0, -3, 0, {5, 0}, {-5, 0}, {-4, 0}, {4, 0}, 0, 0, 0.05, 0, 0, 0, 0, false, 0, -5},
    {0, -1.5, -1.5, 0, 3, 0, {0, 0}, {0, 9}, {0, 8}, {0, 0}, 1, 1, 0.05, 0, 0, 0.5, 0, false, 0, 0},
    {0, 1.5, 1.5, 0, -3, 0, {-5, 0}, {5, 0}, {4, 0}, {-4, 0}, 0, 0, 0.05, 0, 0, 0, 0, false, 0, 5},
    {0, -1.5, -1.5, 0, 3, 0, {0, 9}, {0, 0}, {0, 0}, {0, 8}, 1, -1, 0.05, 0, 0, 0.5, 0, false, 0, 0},
};

// Guard, which is also how a clawed cat flinches: it rocks back onto its haunches, ducks its
// head, shuts its eyes, flattens its ears and throws the near fore paw up before its face;
// held at image 3, then let go.
const cat_pose GUARD[GUARD_IMAGES] = {
    {-1, 1, 1, -1, 1, 0.03, {2, 12}, {0, 0}, {0, 0}, {0, 0}, 2, 1, 0.35, 0, 0.15, 0, 0.3, false, 0},
    {-1, 2, 2, -2, 2, -0.04, {5, 28}, {-1, 0}, {0, 0}, {0, 0}, 4, 2, 0.7, 0.1, 0.35, 1, 0.7, false, 0},
    {-2, 3, 4, -3, 4, -0.09, {10, 42}, {-2, 0}, {0, 0}, {0, 0}, 6, 3, 0.9, 0.25, 0.5, 2, 1.0, false, 0},
    {-2, 4, 5, -4, 5, -0.12, {13, 50}, {-2, 0}, {0, 0}, {0, 0}, 6, 4, 1.0, 0.3, 0.6, 2, 1.0, false, 0},
    {-2, 3, 4, -3, 4, -0.08, {9, 36}, {-1, 0}, {0, 0}, {0, 0}, 4, 3, 0.8, 0.2, 0.45, 2, 0.8, false, 0},
};

// Claw: settle; wind up, rocking back onto the haunches with the paw drawn up; cocked
// high over the head at the deepest of the wind-up, the tail lashing up; the lunge begins
// and the paw comes over; the strike at full reach, the body thrown forward, with the
// swipe's blur behind it (the image the claw lands on); the follow-through, the paw raking
// on down past where it struck while the body still leans into it.
const cat_pose ATTACK[ATTACK_IMAGES] = {
    {0, 1, 1, 0, 1, 0.02, {3, 12}, {0, 0}, {0, 0}, {0, 0}, 2, 1, 0.3, 0.15, 0.15, 0, 0.15, false, 0},
    {-3, 3, 3, -2, 2, 0.0, {2, 36}, {0, 0}, {0, 0}, {0, 0}, 5, 2, 0.55, 0.35, 0.35, 2, 0.3, false, 0},
    {-5, 4, 2, -3, 1, -0.1, {-1, 74}, {0, 0}, {0, 0}, {0, 0}, 8, 3, 0.8, 0.6, 0.5, 3, 0.4, true, 0, -3},
    {-1, 3, 3, 1, 2, -0.04, {24, 80}, {0, 0}, {0, 0}, {0, 0}, 6, 2, 0.9, 0.8, 0.5, 2, 0.45, true, 35, -1},
    {4, 3, 4, 4, 4, 0.02, {42, 60}, {0, 0}, {0, 0}, {0, 0}, 3, 1, 1.0, 1.0, 0.6, 1, 0.5, true, 80, 2},
    {4, 4, 5, 4, 6, 0.08, {40, 36}, {0, 0}, {0, 0}, {0, 0}, 1, 1, 0.7, 0.5, 0.4, 1, 0.35, true, 0, 3},
};

// Growl: back arched high, fur on end, tail up and bristling, fangs bared.
const cat_pose GROWL[GROWL_IMAGES] = {
    {0, -2, 6, -2, 8, 0.12, {-2, 0}, {-3, 0}, {3, 0}, {2, 0}, 30, 2, 0.9, 0.95, 1.0, 14, 0.5, false, 0},
};

// The poses of each animation, by ANIM_WALK, ANIM_GUARD, ANIM_ATTACK, ANIM_GROWL.
const cat_pose* const POSES[CAT_ANIMATIONS] = {WALK, GUARD, ATTACK, GROWL};

// The same fright as a shape against the moon: head up, ears showing.
const cat_pose SILHOUETTE = {-2, -2, 4, 0, -2, -0.1, {-2, 0}, {-3, 0}, {3, 0}, {2, 0}, 30, 4, 0.35, 0.7, 0.6,
                             14, 0.5, false, 0};

struct pt {
  double x, y;
};

// Plane vector arithmetic for the rig.
pt add(pt a, pt b) { return {a.x + b.x, a.y + b.y}; }
pt sub(pt a, pt b) { return {a.x - b.x, a.y - b.y}; }
pt scale(pt a, double k) { return {a.x * k, a.y * k}; }
double len(pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
pt polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }
pt unit(pt a) { return scale(a, 1 / std::fmax(len(a), 1e-9)); }
pt lerp(pt a, pt b, double t) { return add(a, scale(sub(b, a), t)); }

// Two-bone reach from root toward target; bend +1 puts the joint behind the line
// of a leg hanging down (elbow), -1 in front of it (knee). Returns the joint;
// end receives where the second bone ends (short of the target when out of reach).
pt reach(pt root, pt target, double a, double b, int bend, pt* end) {
  pt d = sub(target, root);
  double dist = len(d);
  double lo = std::fabs(a - b) + 0.5, hi = a + b - 0.5;
  double dd = dist < lo ? lo : dist > hi ? hi : dist;
  double base = std::atan2(d.y, d.x);
  double cosr = (a * a + dd * dd - b * b) / (2 * a * dd);
  cosr = cosr < -1 ? -1 : cosr > 1 ? 1 : cosr;
  pt joint = add(root, polar(a, base + bend * std::acos(cosr)));
  pt dir = sub(add(root, polar(dd, base)), joint);
  *end = add(joint, scale(dir, b / len(dir)));
  return joint;
}

// A quadratic curve from the current point, as cairo has only cubics.
void quad_to(cairo_t* cr, double cx, double cy, double x, double y) {
  double x0, y0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y),
                 x, y);
}

// A smooth open curve through the points (Catmull-Rom), continuing the current path.
void smooth_through(cairo_t* cr, const std::vector<pt>& p) {
  for (size_t i = 0; i + 1 < p.size(); i++) {
    pt p0 = p[i > 0 ? i - 1 : i], p1 = p[i], p2 = p[i + 1], p3 = p[i + 2 < p.size() ? i + 2 : i + 1];
    pt c1 = add(p1, scale(sub(p2, p0), 1.0 / 6)), c2 = sub(p2, scale(sub(p3, p1), 1.0 / 6));
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
}

// A rounded limb segment: circles at both ends joined by their outer tangents.
void capsule(cairo_t* cr, pt a, double ra, pt b, double rb) {
  pt d = sub(b, a);
  double dist = len(d);
  cairo_new_sub_path(cr);
  if (dist < std::fabs(ra - rb) + 0.01) {
    cairo_arc(cr, a.x, a.y, ra > rb ? ra : rb, 0, 2 * PI);
    cairo_close_path(cr);
    return;
  }
  double th = std::atan2(d.y, d.x), ph = std::asin((ra - rb) / dist);
  cairo_arc(cr, a.x, a.y, ra, th + PI / 2 + ph, th + 3 * PI / 2 - ph);
  cairo_arc(cr, b.x, b.y, rb, th - PI / 2 - ph, th + PI / 2 + ph);
  cairo_close_path(cr);
}

// An ellipse of radii rx, ry about c, turned by angle a.
void ellipse(cairo_t* cr, pt c, double rx, double ry, double a) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, a);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// A tuft of fur: a curved spike from a base of width w at `at`, pointing along dir for l.
void tuft(cairo_t* cr, pt at, pt dir, double l, double w) {
  pt u = unit(dir), n = {-u.y, u.x};
  pt a = add(at, scale(n, w / 2)), b = add(at, scale(n, -w / 2)), tip = add(at, scale(u, l));
  pt bend = add(lerp(at, tip, 0.6), scale(n, -w * 0.35));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, a.x, a.y);
  quad_to(cr, bend.x + n.x * w * 0.3, bend.y + n.y * w * 0.3, tip.x, tip.y);
  quad_to(cr, bend.x - n.x * w * 0.2, bend.y - n.y * w * 0.2, b.x, b.y);
  cairo_close_path(cr);
}

// A limb as one furred shape along a chain of points: each point has a width on the side
// its normal points to (back of a leg hanging down) and on the other; the ends are round.
void limb(cairo_t* cr, const std::vector<pt>& c, const std::vector<double>& back, const std::vector<double>& front) {
  size_t n = c.size();
  std::vector<pt> left(n), right(n);
  for (size_t i = 0; i < n; i++) {
    pt t = unit(sub(c[i + 1 < n ? i + 1 : i], c[i > 0 ? i - 1 : i]));
    pt nrm = {-t.y, t.x};
    left[i] = add(c[i], scale(nrm, back[i]));
    right[i] = add(c[i], scale(nrm, -front[i]));
  }
  pt t0 = unit(sub(c[1], c[0])), t1 = unit(sub(c[n - 1], c[n - 2]));
  double a0 = std::atan2(t0.y, t0.x), a1 = std::atan2(t1.y, t1.x);
  cairo_new_sub_path(cr);
  cairo_arc(cr, c[0].x, c[0].y, (back[0] + front[0]) / 2, a0 - PI / 2, a0 + PI / 2);
  cairo_line_to(cr, left[0].x, left[0].y);
  smooth_through(cr, left);
  cairo_arc_negative(cr, c[n - 1].x, c[n - 1].y, (back[n - 1] + front[n - 1]) / 2, a1 + PI / 2, a1 - PI / 2);
  std::vector<pt> back_way(right.rbegin(), right.rend());
  cairo_line_to(cr, back_way[0].x, back_way[0].y);
  smooth_through(cr, back_way);
  cairo_close_path(cr);
}

// Fills every sub-path of the current path on its own, so overlapping parts drawn in
// either direction make one solid union; the path is used up.
void fill_each(cairo_t* cr) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  bool open = false;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        if (open) cairo_fill(cr);
        cairo_move_to(cr, d[1].point.x, d[1].point.y);
        open = true;
        break;
      case CAIRO_PATH_LINE_TO: cairo_line_to(cr, d[1].point.x, d[1].point.y); break;
      case CAIRO_PATH_CURVE_TO:
        cairo_curve_to(cr, d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x, d[3].point.y);
        break;
      case CAIRO_PATH_CLOSE_PATH: cairo_close_path(cr); break;
    }
  }
  if (open) cairo_fill(cr);
  cairo_path_destroy(path);
}

// Everything the drawing of one cat needs, worked out from look and pose.
struct rig {
  const cat_look* lk;
  const cat_pose* ps;
  pt hip_j, sho_j;             // hip and shoulder joints, where the legs hang from
  pt hip, sho;                 // centres of rump and chest
  pt head;                     // head centre
  double tilt;                 // head tilt
  pt nf[4], ff[4];             // fore legs: shoulder, elbow, wrist, paw
  pt nh[5], fh[5];             // hind legs: hip, knee, hock, ankle, paw
  double top_y;                // highest point, for the fur gradient
};

// How much longer a leg's two bones must be to reach from `root` to `target`: 1 when they
// reach already. A planted paw stands on the ground however the body rises over it.
double stretch_to(pt root, pt target, double a, double b) {
  return std::fmax(1.0, (len(sub(target, root)) + 0.6) / (a + b));
}

// Lays out the fore leg from the shoulder to a paw target; the paw lies flat on the
// ground and follows the forearm once lifted.
void place_fore(const cat_look& lk, pt sho, pt target, double lift, pt* out) {
  pt wrist;
  double k = lift > 0 ? 1.0 : stretch_to(sho, target, lk.f_up, lk.f_low);
  out[0] = sho;
  out[1] = reach(sho, target, lk.f_up * k, lk.f_low * k, 1, &wrist);
  out[2] = wrist;
  pt fore = unit(sub(wrist, out[1]));
  double t = lift > 20 ? 1.0 : lift / 20.0;
  pt dir = unit({1 - t + t * fore.x, t * fore.y});
  out[3] = add(wrist, scale(dir, lk.paw_r * 0.75));
}

// Lays out the hind leg: thigh forward to the knee, shin back to the hock, then down to the paw.
void place_hind(const cat_look& lk, pt hip, pt ankle, bool planted, pt* out) {
  pt hock = {ankle.x - lk.hock * 0.32, ankle.y - lk.hock};
  pt hk;
  double k = planted ? stretch_to(hip, hock, lk.h_up, lk.h_low) : 1.0;
  out[0] = hip;
  out[1] = reach(hip, hock, lk.h_up * k, lk.h_low * k, -1, &hk);
  out[2] = hk;
  out[3] = add(hk, sub(ankle, hock));
  out[4] = add(out[3], {lk.paw_r * 0.75, 0});
}

// Works out every joint of a cat of this build in this pose.
rig make_rig(const cat_look& lk, const cat_pose& ps) {
  rig r;
  r.lk = &lk;
  r.ps = &ps;
  r.hip_j = {HIP_X + ps.body_dx, GROUND - lk.hip_y + ps.hip_dy};
  double sy = GROUND - lk.sho_y + ps.sho_dy;
  double dy = sy - r.hip_j.y;
  r.sho_j = {r.hip_j.x + std::sqrt(std::fmax(lk.torso * lk.torso - dy * dy, 100.0)), sy};
  r.hip = {r.hip_j.x - 2, r.hip_j.y - lk.hip_r * 0.2};
  r.sho = {r.sho_j.x + 2, r.sho_j.y - lk.chest_r * 0.15};
  r.head = {r.sho_j.x + lk.head_dx + ps.head_dx, r.sho_j.y + lk.head_dy + ps.head_dy};
  r.tilt = lk.head_tilt + ps.tilt;
  double fk = (lk.f_up + lk.f_low) / FORE_REACH, hk = (lk.h_up + lk.h_low + lk.hock) / HIND_REACH;
  double lk_up = lk.sho_y / SHOULDER;  // a raised paw reaches the same place on the cat's face
  double ground_paw = GROUND - lk.paw_r * 0.8;
  // A paw on the ground stays where it stands when the body moves over it.
  auto held = [&](const paw_at& p) { return p.lift > 0 ? 0.0 : ps.body_dx; };
  auto fore_target = [&](pt sho, double step, const paw_at& p) {
    return pt{sho.x + step + p.dx * fk - held(p), ground_paw - p.lift * lk_up};
  };
  pt sj = r.sho_j, fsj = {sj.x - 3, sj.y};
  place_fore(lk, sj, fore_target(sj, lk.fore_step, ps.nf), ps.nf.lift, r.nf);
  place_fore(lk, fsj, fore_target(fsj, -lk.fore_step, ps.ff), ps.ff.lift, r.ff);
  pt hj = r.hip_j, fhj = {hj.x + 3, hj.y};
  place_hind(lk, hj, {hj.x - lk.hind_step + ps.nh.dx * hk - held(ps.nh), ground_paw - ps.nh.lift * hk},
             ps.nh.lift <= 0, r.nh);
  place_hind(lk, fhj, {fhj.x + lk.hind_step + ps.fh.dx * hk - held(ps.fh), ground_paw - ps.fh.lift * hk},
             ps.fh.lift <= 0, r.fh);
  r.top_y = r.head.y - lk.head_r - lk.ear_h;
  return r;
}

// The paw: an oval pad flat on the ground, or turned with the leg when lifted, with the
// round of its toes at the front.
void paw_path(cairo_t* cr, const rig& r, pt wrist, pt paw) {
  const cat_look& lk = *r.lk;
  pt u = unit(sub(paw, wrist)), n = {-u.y, u.x};
  ellipse(cr, paw, lk.paw_r * 1.15, lk.paw_r * 0.8, std::atan2(u.y, u.x));
  for (int i = 0; i < 2; i++) {
    pt toe = add(add(paw, scale(u, lk.paw_r * (0.55 + 0.2 * i))), scale(n, lk.paw_r * (0.35 - 0.1 * i)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, toe.x, toe.y, lk.paw_r * 0.48, 0, 2 * PI);
    cairo_close_path(cr);
  }
}

// Path of a fore leg: shoulder, upper arm, a tufted elbow, slim forearm and paw.
void fore_path(cairo_t* cr, const rig& r, const pt* l, bool near) {
  const cat_look& lk = *r.lk;
  double w = lk.leg_w * (near ? 1.0 : 0.9);
  pt up_mid = lerp(l[0], l[1], 0.5), low_mid = lerp(l[1], l[2], 0.45);
  limb(cr, {l[0], up_mid, l[1], low_mid, l[2]}, {lk.chest_r * 0.45, 8.5 * w, 6.5 * w, 4.8 * w, 4.0 * w},
       {lk.chest_r * 0.5, 8.0 * w, 6.0 * w, 5.4 * w, 4.2 * w});
  paw_path(cr, r, l[2], l[3]);
  // The tuft at the back of the elbow.
  pt along = unit(sub(l[2], l[1])), back = {along.y, -along.x};
  if (back.x > 0) back = scale(back, -1);
  tuft(cr, add(l[1], scale(back, 4.5 * w)), add(scale(back, 1.0), scale(along, 0.9)), lk.tuft + 3, 6 * w);
}

// Path of a hind leg: the haunch, the shin with its calf, the tufted heel, the long foot and paw.
void hind_path(cairo_t* cr, const rig& r, const pt* l, bool near) {
  const cat_look& lk = *r.lk;
  double w = lk.leg_w * (near ? 1.0 : 0.9);
  pt thigh = lerp(l[0], l[1], 0.5), shin = lerp(l[1], l[2], 0.4);
  limb(cr, {l[0], thigh, l[1], shin, l[2], l[3]},
       {lk.hip_r * 0.85, lk.hip_r * 0.62, 6.5 * w, 4.2 * w, 4.2 * w, 3.8 * w},
       {lk.hip_r * 0.85, lk.hip_r * 0.55, 6.0 * w, 6.2 * w, 4.0 * w, 3.8 * w});
  paw_path(cr, r, l[3], l[4]);
  // The tuft behind the heel, and for a shaggy cat its breeches down the back of the thigh.
  pt foot = unit(sub(l[3], l[2]));
  tuft(cr, add(l[2], {-3.5 * w, 1}), {-1, 0.5 + foot.y * 0.3}, lk.tuft + 2, 6 * w);
  if (lk.marks & FLUFFY)
    for (int i = 0; i < 3; i++) {
      pt at = add(lerp(l[0], l[1], 0.35 + 0.25 * i), {-lk.hip_r * 0.5, 2.0 * i});
      tuft(cr, at, {-1, 0.9}, lk.tuft, 8);
    }
}

// The back line from the rump top to the chest top, with its normal pointing up.
void back_line(const rig& r, pt* out, int n, pt* normal_out) {
  const cat_look& lk = *r.lk;
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt up = polar(1, th - PI / 2);
  pt p0 = add(r.hip, scale(up, lk.hip_r)), p3 = add(r.sho, scale(up, lk.chest_r));
  double arch = r.ps->arch;
  pt c1 = add(add(p0, scale(ax, 0.3)), scale(up, arch * 1.3 - 1));
  pt c2 = add(add(p3, scale(ax, -0.3)), scale(up, arch * 1.3 + lk.hump * 0.6));
  for (int i = 0; i < n; i++) {
    double t = (double)i / (n - 1), u = 1 - t;
    out[i] = {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
              u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
  }
  *normal_out = up;
}

// Path of the torso: rump, back (arched and bristling as posed), shoulder blades, chest,
// belly, with the neck up to the head and the fur of the chest.
void torso_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt up = polar(1, th - PI / 2);
  const int N = 24;
  pt back[N], n;
  back_line(r, back, N, &n);
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.hip.x, r.hip.y, lk.hip_r, th + PI / 2, th + 3 * PI / 2);
  double fur = r.ps->fur * ((lk.marks & FLUFFY) ? 1.3 : 1.0);
  // Bristles of uneven length, so the raised fur looks ruffled rather than toothed.
  const double BRISTLE[5] = {1.0, 0.55, 0.85, 0.4, 0.7};
  for (int i = 1; i < N; i++) {
    double spike = (i % 2 == 1 && i < N - 2) ? fur * 5 * BRISTLE[(i / 2) % 5] : 0;
    pt p = add(back[i], scale(n, spike));
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_arc(cr, r.sho.x, r.sho.y, lk.chest_r, th - PI / 2, th + PI / 2);
  pt b0 = add(r.sho, scale(up, -lk.chest_r)), b1 = add(r.hip, scale(up, -lk.hip_r));
  double sag = lk.belly + 2 - r.ps->arch * 0.3;
  pt c1 = add(add(b0, scale(ax, -0.35)), scale(up, -sag));
  pt c2 = add(add(b1, scale(ax, 0.35)), scale(up, -sag));
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b1.x, b1.y);
  cairo_close_path(cr);
  // The shoulder blades stand up over the back when the cat is lean or heavy-set.
  if (lk.hump > 0) ellipse(cr, add(r.sho, add(scale(ax, -0.18), scale(up, lk.chest_r * 0.55))), lk.chest_r * 0.7,
                           lk.chest_r * 0.45 + lk.hump * 0.5, th - 0.2);
  // The neck, broad where it leaves the chest.
  double nr = std::fmin(lk.chest_r, lk.head_r) * 0.8;
  capsule(cr, add(r.sho, scale(up, lk.chest_r * 0.1)), lk.chest_r * 0.85, lerp(r.sho, r.head, 0.78), nr);
  // Fur at the chest and under the belly, longer on a shaggy cat.
  pt chest_low = add(r.sho, polar(lk.chest_r * 0.92, th + 0.9));
  int tufts = (lk.marks & FLUFFY) ? 4 : 2;
  for (int i = 0; i < tufts; i++) {
    pt at = add(r.sho, polar(lk.chest_r * 0.92, th + 0.15 + 0.3 * i));
    tuft(cr, at, polar(1, th + 0.6 + 0.3 * i), lk.tuft + 1 - i * 0.4, 7);
  }
  if (lk.marks & FLUFFY)
    for (int i = 0; i < 4; i++) {
      pt at = lerp(chest_low, add(r.hip, scale(up, -lk.hip_r * 0.9)), 0.2 + 0.2 * i);
      tuft(cr, add(at, scale(up, -sag * 0.6)), polar(1, th + PI / 2 + 0.35), lk.tuft * 0.8, 9);
    }
}

// Spine of the tail from its root, turning by the stance's and the pose's curl.
void tail_spine(const rig& r, pt* out, int n) {
  const cat_look& lk = *r.lk;
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt root = add(r.hip, polar(lk.hip_r * 0.75, th + PI + 0.55));
  // A sway of the same reach at the tip whatever the tail's length: a stub swings wider.
  double a = PI + th + (lk.tail_rise + r.ps->tail_rise) * PI / 180 + r.ps->tail_swing / lk.tail_len;
  double curl = lk.tail_curl + r.ps->tail_curl;
  double step = lk.tail_len / (n - 1);
  out[0] = root;
  for (int i = 1; i < n; i++) {
    // The curl grows toward the tip, like a question mark.
    double bend = curl * PI / 180 * (0.4 + 1.4 * i / n) * 10 / (n - 1) * 1.6;
    a += bend;
    out[i] = add(out[i - 1], polar(step, a));
  }
}

// Width of the tail at a share t of its length.
double tail_width(const cat_look& lk, double t) {
  double w = lk.tail_w0 + (lk.tail_w1 - lk.tail_w0) * t;
  if (lk.marks & FLUFFY) w *= 1 + 0.4 * std::sin(t * PI);
  return w / 2;
}

// Path of the tail: a tapering band around its spine, shaggy when bristling or fluffy.
void tail_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  const int N = 20;
  pt s[N];
  tail_spine(r, s, N);
  pt left[N], right[N];
  double fur = r.ps->fur * 3 + ((lk.marks & FLUFFY) ? lk.tuft * 0.6 : 0);
  for (int i = 0; i < N; i++) {
    pt d = sub(s[i < N - 1 ? i + 1 : i], s[i > 0 ? i - 1 : i]);
    double dl = len(d);
    pt nrm = {-d.y / dl, d.x / dl};
    double w = tail_width(lk, (double)i / (N - 1));
    double shag = (i % 2 == 1 && i > 2) ? fur : 0;
    left[i] = add(s[i], scale(nrm, w + shag));
    right[i] = add(s[i], scale(nrm, -w - shag * 0.8));
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (int i = 1; i < N; i++) cairo_line_to(cr, left[i].x, left[i].y);
  pt d = sub(s[N - 1], s[N - 2]);
  double a = std::atan2(d.y, d.x);
  cairo_arc(cr, s[N - 1].x, s[N - 1].y, tail_width(lk, 1), a + PI / 2 - PI, a + PI / 2);
  for (int i = N - 1; i >= 0; i--) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
  // A brush at the tip.
  tuft(cr, s[N - 2], d, tail_width(lk, 1) + lk.tuft * 0.8, tail_width(lk, 1) * 1.6);
}

// Puts the drawing into the head's own frame: centre at origin, nose toward +x.
void head_frame(cairo_t* cr, const rig& r) {
  cairo_translate(cr, r.head.x, r.head.y);
  cairo_rotate(cr, r.tilt);
}

// Turns a point of an ear's own frame into the head frame.
pt ear_point(const rig& r, bool near, double x, double y) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, eb = r.ps->ears_back;
  pt base = near ? pt{R * 0.02, -R * 0.74} : pt{-R * 0.4, -R * 0.68};
  double rot = -eb * 1.2 - (near ? 0 : 0.15);
  double c = std::cos(rot), s = std::sin(rot);
  return add(base, pt{x * c - y * s, x * s + y * c});
}

// Path of one ear in the head frame; far ears sit further back.
void ear_path(cairo_t* cr, const rig& r, bool near) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, eb = r.ps->ears_back;
  double h = lk.ear_h * (1 - 0.4 * eb), w = R * 0.62 * lk.ear_w;
  auto at = [&](double x, double y) { return ear_point(r, near, x, y); };
  pt p0 = at(-w / 2, 4), tip = at(-w * 0.12, -h), p1 = at(w / 2, 4);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p0.x, p0.y);
  if (near && (lk.marks & TORN_EAR)) {
    // A bite out of the back edge, halfway up.
    pt a = at(-w * 0.36, -h * 0.35), b = at(-w * 0.1, -h * 0.5), c = at(-w * 0.27, -h * 0.7);
    cairo_line_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
  }
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, p1.x, p1.y);
  cairo_close_path(cr);
  if (lk.marks & FLUFFY) tuft(cr, at(-w * 0.12, -h * 0.9), {tip.x - p0.x, tip.y - p0.y}, lk.tuft * 0.8, 3);
}

// Inner part of the near ear.
void inner_ear_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, eb = r.ps->ears_back;
  double h = lk.ear_h * (1 - 0.4 * eb), w = R * 0.62 * lk.ear_w;
  auto at = [&](double x, double y) { return ear_point(r, true, x, y); };
  pt p0 = at(-w * 0.05, 0), tip = at(-w * 0.1, -h * 0.7), p1 = at(w * 0.32, 0);
  cairo_move_to(cr, p0.x, p0.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, p1.x, p1.y);
  cairo_close_path(cr);
}

// Path of skull, cheeks, muzzle and jaw in the head frame, with the cheek tufts.
void head_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, m = lk.muzzle, j = lk.jowl;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_scale(cr, 1.0, 0.9);
  cairo_arc(cr, 0, 0, R, 0, 2 * PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  // Cheek: round, heavy on a brawler, a shaggy ruff on a fluffy cat.
  if (lk.marks & FLUFFY) {
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 18; i++) {
      double a = PI * 0.3 + PI * 1.15 * i / 18;
      double rr = R * (i % 2 ? 0.84 : 0.62);
      pt p = {-R * 0.12 + rr * std::cos(a), R * 0.22 + rr * std::sin(a)};
      if (i == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
  } else {
    capsule(cr, {-R * 0.15, R * 0.22}, R * 0.6 * j, {R * 0.42, R * 0.34}, R * 0.44 * j);
    tuft(cr, {-R * 0.55, R * 0.5}, {-0.8, 0.7}, lk.tuft + 2, 6);
  }
  // Muzzle, the bridge from brow to nose, and the lower jaw swinging open with the mouth.
  capsule(cr, {R * 0.55, R * 0.18}, R * 0.36 * m, {R * 1.0, R * 0.22}, R * 0.3 * m);
  capsule(cr, {R * 0.45, -R * 0.2}, R * 0.4, {R * 1.0, R * 0.1}, R * 0.24);
  double open = r.ps->mouth;
  pt jaw_tip = {R * (0.88 - 0.12 * open), R * (0.5 + 0.42 * open)};
  capsule(cr, {R * 0.3, R * 0.42}, R * 0.24 * m, jaw_tip, R * 0.16 * m);
}

// The colour of the fur at the height of the cat it fills, as a gradient source.
void fur_source(cairo_t* cr, const rig& r, double shade) {
  const cat_look& lk = *r.lk;
  linear(cr, 0, r.top_y + 20, 0, GROUND, mix(lk.fur_top, LINE, shade), mix(lk.fur_under, LINE, shade));
}

// n tabby stripes across the line from `from` to `to`, on whatever the clip leaves.
void stripes(cairo_t* cr, const rig& r, pt from, pt to, int n, double width, double across) {
  pt d = sub(to, from);
  double dl = len(d);
  pt nrm = {-d.y / dl, d.x / dl};
  set_rgb(cr, r.lk->mark);
  for (int i = 0; i < n; i++) {
    pt c = add(from, scale(d, (i + 0.5) / n));
    pt a = add(c, scale(nrm, across)), b = add(c, scale(nrm, -across * 0.3));
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + d.x / dl * 4, a.y + d.y / dl * 4, b.x - d.x / dl * 3, b.y - d.y / dl * 3, b.x, b.y);
  }
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The near eye, brow, nose, mouth, fangs and whiskers, in the head frame.
void face_details(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  const cat_pose& ps = *r.ps;
  double R = lk.head_r, m = lk.muzzle;
  double ex = R * 0.42, ey = -R * 0.12, ew = R * 0.25;
  if (ps.squint >= 0.9) {
    // Shut tight: a lid line bowed down, creased at its corners.
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, ex - ew, ey - R * 0.04);
    cairo_curve_to(cr, ex - ew * 0.3, ey + R * 0.12, ex + ew * 0.3, ey + R * 0.12, ex + ew, ey - R * 0.02);
    cairo_move_to(cr, ex + ew * 0.8, ey - R * 0.02);
    cairo_line_to(cr, ex + ew * 1.3, ey - R * 0.16);
    cairo_move_to(cr, ex - ew * 0.9, ey - R * 0.02);
    cairo_line_to(cr, ex - ew * 1.2, ey + R * 0.1);
    cairo_stroke(cr);
  } else {
    // An almond, narrowing with the squint, slit pupil.
    double eh = R * 0.17 * (1 - 0.5 * ps.squint);
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, 0.18);
    cairo_move_to(cr, -ew, 0);
    cairo_curve_to(cr, -ew * 0.4, -eh * 1.3, ew * 0.4, -eh * 1.3, ew, 0);
    cairo_curve_to(cr, ew * 0.4, eh * 1.3, -ew * 0.4, eh * 1.3, -ew, 0);
    cairo_close_path(cr);
    set_rgb(cr, lk.eye);
    cairo_fill_preserve(cr);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 0.3, 1.0);
    cairo_arc(cr, ew * 0.4 / 0.3, 0, eh * 0.95, 0, 2 * PI);
    cairo_restore(cr);
    cairo_fill(cr);
    set_rgb(cr, fighter_colours::EYE_GLINT);
    cairo_arc(cr, ew * 0.05, -eh * 0.35, 1.2, 0, 2 * PI);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Brow: a hard slant that lowers as the cat gets angry.
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 2.6);
  double anger = ps.ears_back;
  cairo_move_to(cr, R * 0.15, -R * (0.36 + 0.06 * anger));
  cairo_line_to(cr, R * 0.68, -R * (0.26 - 0.08 * anger));
  cairo_stroke(cr);
  if (lk.marks & SCAR) {
    set_rgb(cr, fighter_colours::SCAR);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, R * 0.28, -R * 0.58);
    cairo_line_to(cr, R * 0.58, R * 0.2);
    cairo_stroke(cr);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 3; i++) {
      double t = 0.2 + 0.3 * i;
      pt c = {R * (0.28 + 0.3 * t), -R * (0.58 - 0.78 * t)};
      cairo_move_to(cr, c.x - 3, c.y - 1);
      cairo_line_to(cr, c.x + 3, c.y + 1);
    }
    cairo_stroke(cr);
  }
  // Mouth: a dark wedge with fangs when open, a short line when shut.
  double open = ps.mouth;
  if (open > 0.05) {
    pt jaw_tip = {R * (0.88 - 0.12 * open), R * (0.5 + 0.42 * open)};
    cairo_move_to(cr, R * 0.32, R * 0.36);
    cairo_line_to(cr, R * 1.08 * m, R * 0.36);
    cairo_line_to(cr, jaw_tip.x + R * 0.1, jaw_tip.y - R * 0.1);
    cairo_line_to(cr, R * 0.35, R * 0.45);
    cairo_close_path(cr);
    set_rgb(cr, fighter_colours::MOUTH);
    cairo_fill_preserve(cr);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Fangs: long upper, short lower.
    double fl = R * (0.12 + 0.16 * open);
    set_rgb(cr, fighter_colours::FANG);
    cairo_move_to(cr, R * 0.78, R * 0.35);
    cairo_line_to(cr, R * 0.92, R * 0.35);
    cairo_line_to(cr, R * 0.84, R * 0.35 + fl);
    cairo_close_path(cr);
    cairo_move_to(cr, jaw_tip.x - R * 0.08, jaw_tip.y - R * 0.14);
    cairo_line_to(cr, jaw_tip.x + R * 0.04, jaw_tip.y - R * 0.16);
    cairo_line_to(cr, jaw_tip.x - R * 0.03, jaw_tip.y - R * 0.14 - fl * 0.6);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  } else {
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, R * 1.1 * m, R * 0.3);
    cairo_curve_to(cr, R * 0.95, R * 0.42, R * 0.75, R * 0.42, R * 0.62, R * 0.38);
    cairo_stroke(cr);
  }
  // Nose at the tip of the muzzle.
  double nx = R * (1.0 + 0.3 * m) - R * 0.04, ny = R * 0.08;
  cairo_move_to(cr, nx - R * 0.2, ny - R * 0.1);
  cairo_line_to(cr, nx + R * 0.06, ny - R * 0.1);
  cairo_line_to(cr, nx + R * 0.02, ny + R * 0.1);
  cairo_close_path(cr);
  set_rgb(cr, lk.nose);
  cairo_fill_preserve(cr);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Whiskers.
  set_rgb(cr, mix(lk.cream, WHITE, 0.5));
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 3; i++) {
    double a = -0.25 + 0.22 * i;
    cairo_move_to(cr, R * 0.8, R * 0.28);
    cairo_line_to(cr, R * 0.8 + R * 0.9 * std::cos(a), R * 0.28 + R * 0.9 * std::sin(a));
  }
  cairo_stroke(cr);
}

// Claws out of the near fore paw, hooked forward and down.
void claws(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  pt wrist = r.nf[2], toe = r.nf[3];
  pt u = unit(sub(toe, wrist)), n = {-u.y, u.x};
  for (int i = -1; i <= 1; i++) {
    pt base = add(add(toe, scale(u, lk.paw_r * 0.9)), scale(n, i * lk.paw_r * 0.5));
    double L = lk.paw_r * 1.6 + 3;
    pt tip = add(add(base, scale(u, L)), scale(n, L * 0.45));
    pt c = add(add(base, scale(u, L * 0.7)), scale(n, -L * 0.05));
    cairo_move_to(cr, base.x - n.x * 1.8, base.y - n.y * 1.8);
    quad_to(cr, c.x, c.y, tip.x, tip.y);
    quad_to(cr, c.x + n.x * 1.5, c.y + n.y * 1.5, base.x + n.x * 2.2, base.y + n.y * 2.2);
    cairo_close_path(cr);
  }
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  set_rgb(cr, fighter_colours::CLAW);
  cairo_fill(cr);
}

// The swipe's blur: a crescent swept round the shoulder up to the striking paw, widest at
// the paw, pale fur streaked with light.
void smear(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  pt c = r.nf[0], paw = r.nf[3];
  pt d = sub(paw, c);
  double R = len(d) + lk.paw_r * 0.3, a1 = std::atan2(d.y, d.x), a0 = a1 - r.ps->smear * PI / 180;
  const int N = 24;
  double wmax = lk.paw_r * 1.5 + 2;
  std::vector<pt> outer, inner;
  for (int i = 0; i <= N; i++) {
    double t = (double)i / N, a = a0 + (a1 - a0) * t, w = wmax * std::pow(t, 0.8);
    outer.push_back(add(c, polar(R + w * 0.55, a)));
    inner.push_back(add(c, polar(R - w, a)));
  }
  cairo_new_path(cr);
  cairo_move_to(cr, outer[0].x, outer[0].y);
  smooth_through(cr, outer);
  std::vector<pt> back(inner.rbegin(), inner.rend());
  cairo_line_to(cr, back[0].x, back[0].y);
  smooth_through(cr, back);
  cairo_close_path(cr);
  set_rgb(cr, mix(lk.fur_top, WHITE, 0.45));
  cairo_fill(cr);
  // Streaks of light along the sweep, the claws' own trails.
  set_rgb(cr, mix(fighter_colours::CLAW, lk.rim, 0.3));
  cairo_set_line_width(cr, 1.6);
  for (int k = 0; k < 3; k++) {
    double rr = R - wmax * (0.15 + 0.3 * k), from = a0 + (a1 - a0) * (0.25 + 0.15 * k);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, rr, from, a1 - 0.05);
  }
  cairo_stroke(cr);
}

// The parts of the rig, in the order they are painted.
enum part { FAR_FORE, FAR_HIND, FAR_EAR, TAIL, TORSO, NEAR_HIND, HEAD, NEAR_EAR, NEAR_FORE };

// Adds the path of one part of the cat, built in its own frame when it belongs to the head.
void part_path(cairo_t* cr, const rig& r, part p) {
  switch (p) {
    case FAR_FORE: fore_path(cr, r, r.ff, false); break;
    case FAR_HIND: hind_path(cr, r, r.fh, false); break;
    case TAIL: tail_path(cr, r); break;
    case TORSO: torso_path(cr, r); break;
    case NEAR_HIND: hind_path(cr, r, r.nh, true); break;
    case NEAR_FORE: fore_path(cr, r, r.nf, true); break;
    case FAR_EAR:
    case HEAD:
    case NEAR_EAR:
      cairo_save(cr);
      head_frame(cr, r);
      if (p == HEAD) head_path(cr, r); else ear_path(cr, r, p == NEAR_EAR);
      cairo_restore(cr);
      break;
  }
}

// A band of colour along the edges of a part that face away from (dx, dy): the part less
// itself moved by that much. Light from above and behind makes a rim; shade underneath.
void edge_band(cairo_t* cr, const rig& r, part p, double dx, double dy, uint32_t colour, double alpha) {
  cairo_push_group(cr);
  cairo_new_path(cr);
  part_path(cr, r, p);
  set_rgb(cr, colour);
  fill_each(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  part_path(cr, r, p);
  cairo_restore(cr);
  set_rgb(cr, BLACK);
  fill_each(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// The same band along the outer edges of several parts together, none along where they meet.
void union_band(cairo_t* cr, const rig& r, const part* parts, int n, double dx, double dy, uint32_t colour,
                double alpha) {
  cairo_push_group(cr);
  cairo_new_path(cr);
  for (int i = 0; i < n; i++) part_path(cr, r, parts[i]);
  set_rgb(cr, colour);
  fill_each(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  for (int i = 0; i < n; i++) part_path(cr, r, parts[i]);
  cairo_restore(cr);
  set_rgb(cr, BLACK);
  fill_each(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// A line of shade along the jaw and cheek, only where they lie over another part: the neck.
void edge_over(cairo_t* cr, const rig& r, part line, part under, uint32_t colour, double width) {
  cairo_push_group(cr);
  cairo_new_path(cr);
  part_path(cr, r, under);
  set_rgb(cr, BLACK);
  fill_each(cr);
  cairo_pattern_t* inside = cairo_pop_group(cr);
  cairo_push_group(cr);
  // Only the jaw and cheek, below the eye: the back of the skull stays one with the neck.
  cairo_save(cr);
  head_frame(cr, r);
  cairo_rectangle(cr, -r.lk->head_r * 0.5, r.lk->head_r * 0.15, r.lk->head_r * 3, r.lk->head_r * 2);
  cairo_restore(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  part_path(cr, r, line);
  set_rgb(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_t* stroke = cairo_pop_group(cr);
  cairo_set_source(cr, stroke);
  cairo_mask(cr, inside);
  cairo_pattern_destroy(stroke);
  cairo_pattern_destroy(inside);
}

// The light of the night on the top and back edges of some parts, the shade along their undersides.
void light_and_shade(cairo_t* cr, const rig& r, const part* parts, int n) {
  const cat_look& lk = *r.lk;
  union_band(cr, r, parts, n, 0, -4, lk.shade, 0.5);
  union_band(cr, r, parts, n, 1.5, 2.5, lk.rim, lk.rim_alpha);
}

// A near leg parts from the body by a line of shade, except where it grows out of the body
// at the top, inside a circle of radius `merge` about its first joint.
void near_leg(cairo_t* cr, const rig& r, part p, pt joint, double merge) {
  const cat_look& lk = *r.lk;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, -CELL, -CELL, 4 * CELL, 4 * CELL);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, joint.x, joint.y, merge, 2 * PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
  part_path(cr, r, p);
  set_rgb(cr, mix(lk.shade, LINE, 0.4));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  part_path(cr, r, p);
  fur_source(cr, r, 0);
  fill_each(cr);
}

// Draws one posed cat: far legs, the outlined body, light and shade, markings, face, near
// legs, claws and the swipe; or, when flat, its whole shape in one colour.
void draw_rig(cairo_t* cr, const rig& r, bool flat = false, uint32_t flat_colour = LINE) {
  const cat_look& lk = *r.lk;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const part far_parts[] = {FAR_FORE, FAR_HIND};
  const part main_parts[] = {FAR_EAR, TAIL, TORSO, NEAR_HIND, HEAD, NEAR_EAR, NEAR_FORE};
  // The outline of each group first, then the fills over it: one line around the union.
  for (int group = 0; group < 2; group++) {
    const part* parts = group == 0 ? far_parts : main_parts;
    int n = group == 0 ? 2 : 7;
    cairo_new_path(cr);
    for (int i = 0; i < n; i++) part_path(cr, r, parts[i]);
    set_rgb(cr, flat ? flat_colour : lk.outline);
    // A silhouette keeps its bristles sharp: only a thin edge of its own colour.
    cairo_set_line_width(cr, flat ? 1.0 : OUTLINE * 2);
    cairo_stroke(cr);
    for (int i = 0; i < n; i++) {
      part p = parts[i];
      if (!flat && (p == NEAR_FORE || p == NEAR_HIND)) continue;  // drawn over the body below
      cairo_new_path(cr);
      part_path(cr, r, p);
      if (flat) {
        set_rgb(cr, flat_colour);
      } else {
        bool far = group == 0 || p == FAR_EAR;
        fur_source(cr, r, far ? 0.32 : 0.0);
      }
      fill_each(cr);
      if (!flat && group == 0) {
        edge_band(cr, r, p, 1.5, 2.5, lk.rim, lk.rim_alpha * 0.5);
        if (lk.marks & SOCKS) {
          const pt* l = p == FAR_FORE ? r.ff : r.fh;
          cairo_new_path(cr);
          paw_path(cr, r, l[p == FAR_FORE ? 2 : 3], l[p == FAR_FORE ? 3 : 4]);
          set_rgb(cr, mix(lk.cream, LINE, 0.35));
          cairo_fill(cr);
        }
      }
    }
  }
  if (flat) return;

  // Markings on the torso.
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt up = polar(1, th - PI / 2);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, r.hip.x, r.hip.y, lk.hip_r, 0, 2 * PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.sho.x, r.sho.y, lk.chest_r, 0, 2 * PI);
  cairo_move_to(cr, r.hip.x, r.hip.y - lk.hip_r);
  cairo_line_to(cr, r.sho.x, r.sho.y - lk.chest_r - lk.hump);
  cairo_line_to(cr, r.sho.x, r.sho.y + lk.chest_r);
  cairo_line_to(cr, r.hip.x, r.hip.y + lk.hip_r);
  cairo_close_path(cr);
  cairo_clip(cr);
  if (lk.marks & STRIPES) {
    pt a = add(r.hip, scale(up, lk.hip_r * 0.6)), b = add(r.sho, scale(up, lk.chest_r * 0.5));
    stripes(cr, r, a, b, 5, 4.5, lk.hip_r * 0.8);
  }
  if (lk.marks & BIB) {
    pt c = add(add(r.sho, scale(up, -lk.chest_r * 0.3)), polar(lk.chest_r * 0.62, th));
    set_rgb(cr, lk.cream);
    ellipse(cr, c, lk.chest_r * 0.6, lk.chest_r * 0.36, th + 1.2);
    cairo_fill(cr);
  }
  if (lk.marks & LOCKET) {
    pt c = add(add(r.sho, scale(up, -lk.chest_r * 0.2)), polar(lk.chest_r * 0.78, th));
    set_rgb(cr, lk.cream);
    cairo_arc(cr, c.x, c.y, 2.8, 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Rings on the tail.
  if (lk.marks & STRIPES) {
    const int N = 20;
    pt s[N];
    tail_spine(r, s, N);
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < N - 1; i++) capsule(cr, s[i], tail_width(lk, i / (N - 1.0)), s[i + 1],
                                            tail_width(lk, (i + 1) / (N - 1.0)));
    cairo_clip(cr);
    set_rgb(cr, lk.mark);
    cairo_set_line_width(cr, 4);
    for (int i = 5; i < N; i += 4) {
      pt d = sub(s[i + 1 < N ? i + 1 : i], s[i - 1]);
      double dl = len(d);
      pt n = {-d.y / dl * 12, d.x / dl * 12};
      cairo_move_to(cr, s[i].x + n.x, s[i].y + n.y);
      cairo_line_to(cr, s[i].x - n.x, s[i].y - n.y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }

  // The near hind leg over the body: its haunch grows out of the rump.
  near_leg(cr, r, NEAR_HIND, r.nh[0], lk.hip_r * 0.9);
  if (lk.marks & STRIPES) {
    cairo_save(cr);
    cairo_new_path(cr);
    capsule(cr, r.nh[0], lk.hip_r * 0.8, r.nh[1], 6 * lk.leg_w);
    capsule(cr, r.nh[1], 6 * lk.leg_w, r.nh[2], 4 * lk.leg_w);
    cairo_clip(cr);
    stripes(cr, r, r.nh[0], r.nh[2], 3, 3.5, 10);
    cairo_restore(cr);
  }
  if (lk.marks & SOCKS) {
    cairo_new_path(cr);
    paw_path(cr, r, r.nh[3], r.nh[4]);
    set_rgb(cr, lk.cream);
    cairo_fill(cr);
  }

  // Light and shade over the body, the head and the near hind leg as one shape.
  const part body[] = {FAR_EAR, TAIL, TORSO, NEAR_HIND, HEAD, NEAR_EAR};
  light_and_shade(cr, r, body, 6);

  // A shaggy cat's ruff parts its head from its neck already.
  if (!(lk.marks & FLUFFY)) edge_over(cr, r, HEAD, TORSO, mix(lk.shade, lk.fur_under, 0.35), 1.8);

  // Head: markings, inner ear, face.
  cairo_save(cr);
  head_frame(cr, r);
  double R = lk.head_r, m = lk.muzzle;
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_scale(cr, 1.0, 0.9);
  cairo_arc(cr, 0, 0, R * 1.05, 0, 2 * PI);
  cairo_restore(cr);
  cairo_clip(cr);
  if (lk.marks & STRIPES) {
    set_rgb(cr, lk.mark);
    cairo_set_line_width(cr, 3.2);
    for (int i = 0; i < 3; i++) {
      double x = -R * 0.15 + i * R * 0.28;
      cairo_move_to(cr, x, -R * 0.95);
      cairo_line_to(cr, x + R * 0.05, -R * 0.5);
    }
    cairo_move_to(cr, -R * 0.6, R * 0.05);
    cairo_line_to(cr, -R * 0.1, R * 0.15);
    cairo_stroke(cr);
  }
  cairo_reset_clip(cr);
  if (lk.marks & BIB) {
    set_rgb(cr, lk.cream);
    cairo_new_path(cr);
    capsule(cr, {R * 0.62, R * 0.28}, R * 0.25 * m, {R * 1.03, R * 0.28}, R * 0.21 * m);
    double open = r.ps->mouth;
    pt jaw_tip = {R * (0.88 - 0.12 * open), R * (0.5 + 0.42 * open)};
    capsule(cr, {R * 0.32, R * 0.46}, R * 0.19 * m, jaw_tip, R * 0.13 * m);
    fill_each(cr);
  }
  cairo_new_path(cr);
  inner_ear_path(cr, r);
  set_rgb(cr, lk.inner_ear);
  cairo_fill(cr);
  face_details(cr, r);
  cairo_restore(cr);

  // The swipe's blur, then the near fore leg last, so a raised paw covers the face.
  if (r.ps->smear > 0) smear(cr, r);
  cairo_new_path(cr);
  fore_path(cr, r, r.nf, true);
  set_rgb(cr, lk.outline);
  cairo_set_line_width(cr, OUTLINE * 2);
  cairo_save(cr);
  // Only where the leg stands clear of the chest does it take the full outline.
  cairo_new_path(cr);
  cairo_rectangle(cr, -CELL, -CELL, 4 * CELL, 4 * CELL);
  cairo_new_sub_path(cr);
  bool raised = r.nf[3].y < GROUND - 20;
  cairo_arc_negative(cr, r.nf[0].x, r.nf[0].y, lk.chest_r * (raised ? 0.5 : 0.95), 2 * PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
  fore_path(cr, r, r.nf, true);
  cairo_set_line_width(cr, raised ? OUTLINE * 2 : 2.0);
  cairo_stroke(cr);
  cairo_restore(cr);
  near_leg(cr, r, NEAR_FORE, r.nf[0], lk.chest_r * 0.85);
  const part fore[] = {NEAR_FORE};
  light_and_shade(cr, r, fore, 1);
  if (lk.marks & STRIPES) {
    cairo_save(cr);
    cairo_new_path(cr);
    capsule(cr, r.nf[0], 7 * lk.leg_w, r.nf[1], 6 * lk.leg_w);
    capsule(cr, r.nf[1], 6 * lk.leg_w, r.nf[2], 4 * lk.leg_w);
    cairo_clip(cr);
    stripes(cr, r, r.nf[0], r.nf[2], 3, 3.5, 9);
    cairo_restore(cr);
  }
  if (lk.marks & SOCKS) {
    cairo_new_path(cr);
    paw_path(cr, r, r.nf[2], r.nf[3]);
    set_rgb(cr, lk.cream);
    cairo_fill(cr);
  }
  // Toe lines on the near fore paw.
  pt u = unit(sub(r.nf[3], r.nf[2])), n = {-u.y, u.x};
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 1.2);
  for (int i = -1; i <= 1; i += 2) {
    pt a = add(add(r.nf[3], scale(u, lk.paw_r * 1.15)), scale(n, i * lk.paw_r * 0.3));
    pt b = add(a, scale(u, -lk.paw_r * 0.5));
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_stroke(cr);
  if (r.ps->claws) claws(cr, r);
}

// Widens [lo, hi] by the columns a posed cat covers when drawn CELL / 2 to the right.
void cover_columns(const cat_look& lk, const cat_pose& ps, int* lo, int* hi) {
  canvas c = new_canvas(2 * CELL, CELL + 24);
  rig r = make_rig(lk, ps);
  cairo_translate(c.cr, CELL / 2, 0);
  draw_rig(c.cr, r);
  cairo_surface_flush(c.surface);
  const unsigned char* data = cairo_image_surface_get_data(c.surface);
  int stride = cairo_image_surface_get_stride(c.surface);
  for (int y = 0; y < c.h; y++) {
    const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
    for (int i = 0; i < c.w; i++)
      if ((int)(row[i] >> 24) >= ALPHA_CUT) {
        if (i < *lo) *lo = i;
        if (i > *hi) *hi = i;
      }
  }
  free_canvas(c);
}

// How far to move a cat sideways so that all its poses together sit in the middle of the cell.
double centring_shift(const cat_look& lk) {
  int lo = 4 * CELL, hi = -1;
  for (int a = 0; a < CAT_ANIMATIONS; a++)
    for (int i = 0; i < CAT_ANIMATION[a].images; i++) cover_columns(lk, POSES[a][i], &lo, &hi);
  return std::floor((CELL - (lo + hi)) / 2.0) + CELL / 2;
}

// The shadow a fighter casts on the ground it stands on, drawn into its image: a flat
// ellipse under its paws, dense in the middle, lighter toward its rim and thinning out to
// every other pixel at the very edge, so that it reads soft over whatever ground is behind.
// It takes only the cell's empty pixels: the cat stands on it.
void contact_shadow(sheet& s, int x, int y) {
  const int PAW_ROWS = 12;           // the rows over the ground row where the paws on the ground are
  const double REACH = 16;           // the shadow reaches this far past the outermost paws
  const double DEPTH = 5.5;          // half its height
  const double RISE = 3.5;           // its middle lies this far over the ground row: the paws stand in it
  const double CORE = 0.4, RIM = 0.75;  // where its dense middle ends, and its solid rim
  int lo = CELL, hi = -1;
  for (int j = GROUND_ROW - PAW_ROWS; j <= GROUND_ROW; j++)
    for (int i = 0; i < CELL; i++)
      if (s.px[(size_t)(y + j) * s.w + x + i] != MAGENTA) lo = std::min(lo, i), hi = std::max(hi, i);
  if (hi < lo) return;
  double cx = (lo + hi + 1) / 2.0, rx = std::fmin((hi - lo + 1) / 2.0 + REACH, std::fmin(cx - 2, CELL - 2 - cx));
  double cy = GROUND_ROW - RISE;
  for (int j = (int)(cy - DEPTH); j <= (int)(cy + DEPTH) && j < CELL; j++)
    for (int i = (int)(cx - rx); i <= (int)(cx + rx); i++) {
      double u = (i + 0.5 - cx) / rx, v = (j + 0.5 - cy) / DEPTH, d = u * u + v * v;
      uint32_t& p = s.px[(size_t)(y + j) * s.w + x + i];
      if (d >= 1 || p != MAGENTA) continue;
      if (d < CORE) p = SHADOW_CORE;
      else if (d < RIM || (i + j) % 2 == 0) p = SHADOW_RIM;
    }
}

// Draws one fighter image into a sheet cell, its lowest pixel on GROUND_ROW, over its shadow.
void fighter_cell(sheet& s, const cat_look& lk, const cat_pose& ps, int x, int y, double shift) {
  canvas c = new_canvas(CELL, CELL + 24);
  rig r = make_rig(lk, ps);
  cairo_translate(c.cr, shift, 0);
  draw_rig(c.cr, r);
  int low = lowest_kept_row(c);
  put_canvas(s, c, x, y, lk.outline, low - GROUND_ROW, CELL);
  contact_shadow(s, x, y);
  // A picture that touches the cell's sides or top has been cut off: say so.
  for (int j = 0; j < CELL; j++)
    for (int i = 0; i < CELL; i++)
      if ((i == 0 || i == CELL - 1 || j == 0) && s.px[(size_t)(y + j) * s.w + x + i] != MAGENTA) {
        std::fprintf(stderr, "mrowlix_assets: %s image at (%d, %d) is cut at (%d, %d)\n", lk.name, x, y, i, j);
        j = CELL;
        break;
      }
  free_canvas(c);
}

}  // namespace

// The cat's name, as its label shows it.
const char* cat_name(int kind) { return LOOKS[kind].name; }

// A cat in its fright pose, or at ease, as a flat silhouette of one colour, with one glowing eye.
void draw_cat_silhouette(cairo_t* cr, int kind, double x, double ground_y, double k, uint32_t colour, bool mirror,
                         uint32_t eye, bool at_ease) {
  rig r = make_rig(LOOKS[kind], at_ease ? WALK[0] : SILHOUETTE);
  cairo_save(cr);
  cairo_translate(cr, x, ground_y);
  cairo_scale(cr, mirror ? -k : k, k);
  cairo_translate(cr, 0, -GROUND);
  draw_rig(cr, r, true, colour);
  if (eye != 0) {
    head_frame(cr, r);
    double R = LOOKS[kind].head_r;
    cairo_translate(cr, R * 0.42, -R * 0.12);
    cairo_rotate(cr, 0.25);
    cairo_move_to(cr, -R * 0.3, 0);
    cairo_curve_to(cr, -R * 0.1, -R * 0.22, R * 0.1, -R * 0.22, R * 0.3, 0);
    cairo_curve_to(cr, R * 0.1, R * 0.12, -R * 0.1, R * 0.12, -R * 0.3, 0);
    cairo_close_path(cr);
    set_rgb(cr, eye);
    cairo_fill(cr);
    cairo_scale(cr, 0.25, 1);
    cairo_arc(cr, 0, -R * 0.03, R * 0.1, 0, 2 * PI);
    set_rgb(cr, colour);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The whole sheet of a cat kind.
sheet make_cat_sheet(int kind) {
  const cat_look& lk = LOOKS[kind];
  sheet s = new_sheet(CAT_SHEET_W, CAT_SHEET_H, MAGENTA);
  double shift = centring_shift(lk);
  for (int a = 0; a < CAT_ANIMATIONS; a++) {
    const cat_animation& an = CAT_ANIMATION[a];
    for (int i = 0; i < an.images; i++)
      fighter_cell(s, lk, POSES[a][i], (an.first_column + i) * CELL, an.sheet_row * CELL, shift);
  }
  canvas c = new_canvas(CELL, CELL);
  draw_cat_face(c.cr, kind, 0, 0, CELL, true);
  put_canvas(s, c, CAT_COL_PORTRAIT * CELL, CAT_ROW_EXTRAS * CELL);
  free_canvas(c);
  c = new_canvas(CELL, CELL);
  draw_name_plate(c.cr, lk.name, lk.label_top, lk.label_bottom, lk.plate);
  put_canvas(s, c, CAT_COL_LABEL * CELL, CAT_ROW_EXTRAS * CELL);
  free_canvas(c);
  return s;
}

}  // namespace pic
