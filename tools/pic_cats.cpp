// The three street cats. One rig (torso, head, ears, four jointed legs, tail)
// is posed frame by frame; each cat gives it its own build, fur and face.
#include "pic_cats.h"
#include "pic_looks.h"
#include "pic_palettes.h"

#include <cmath>
#include <cstdio>

namespace pic {

namespace {

const double GROUND = 188;      // ground line while drawing a fighter image
const double OUTLINE = 2.6;     // width of the dark line around the silhouette

// Where a paw goes: forward of its shoulder or hip, and how high off the ground.
struct paw_at {
  double dx;     // forward of the joint it hangs from
  double lift;   // above the ground
};

// One pose of the rig.
struct cat_pose {
  double hip_x;      // x of the hip joint
  double hip_h;      // hip height, as a share of the hind leg's reach
  double sho_h;      // shoulder height, as a share of the fore leg's reach
  double head_dx;    // head centre forward of the shoulder
  double head_dy;    // head centre below the shoulder (negative: above)
  double tilt;       // head tilt, radians, positive turns the nose down
  paw_at nf, ff;     // near and far fore paws
  paw_at nh, fh;     // near and far hind paws
  double tail_rise;  // tail root angle above the horizontal, degrees
  double tail_curl;  // bend along the tail, degrees per tenth of it
  double ears_back;  // 0 pricked .. 1 flat back
  double mouth;      // 0 shut .. 1 wide open
  double fur;        // 0 sleek .. 1 bristling
  double arch;       // how far the middle of the back rises, pixels
  double squint;     // 0 round eyes .. 1 slits
  bool claws;        // claws out on the near fore paw
};

// Walk: stand, near fore and far hind swing, stride, the other pair swings.
const cat_pose WALK[WALK_IMAGES] = {
    {58, 0.86, 0.93, 30, -36, 0, {5, 0}, {-5, 0}, {-3, 0}, {5, 0}, 38, 9, 0.1, 0, 0, 0, 0, false},
    {58, 0.88, 0.95, 31, -37, 0.02, {10, 13}, {-9, 0}, {-12, 0}, {4, 11}, 32, 8, 0.1, 0, 0, 0, 0, false},
    {58, 0.85, 0.92, 32, -35, 0.04, {20, 0}, {-15, 2}, {-17, 3}, {13, 0}, 28, 7, 0.1, 0, 0, 0, 0, false},
    {58, 0.88, 0.95, 31, -37, 0.02, {-2, 0}, {7, 13}, {5, 11}, {-8, 0}, 34, 8, 0.1, 0, 0, 0, 0, false},
};

// Guard: crouch, ears going back, the near fore paw up before the face; held at 3.
const cat_pose GUARD[GUARD_IMAGES] = {
    {56, 0.83, 0.90, 29, -34, 0, {7, 4}, {-4, 0}, {-4, 0}, {5, 0}, 40, 8, 0.35, 0.1, 0.1, 0, 0.1, false},
    {54, 0.74, 0.80, 27, -32, 0.05, {16, 24}, {-2, 0}, {-6, 0}, {4, 0}, 42, 9, 0.65, 0.3, 0.25, 2, 0.25, false},
    {53, 0.68, 0.75, 25, -30, 0.1, {30, 50}, {2, 0}, {-8, 0}, {3, 0}, 44, 10, 0.9, 0.45, 0.4, 3, 0.35, false},
    {52, 0.64, 0.72, 24, -29, 0.12, {40, 62}, {4, 0}, {-9, 0}, {3, 0}, 46, 10, 1.0, 0.55, 0.5, 4, 0.4, false},
    {54, 0.74, 0.80, 27, -32, 0.05, {18, 20}, {-2, 0}, {-6, 0}, {4, 0}, 42, 9, 0.6, 0.25, 0.25, 2, 0.25, false},
};

// Attack: settle, crouch, paw cocked high, lunge, full reach with claws out, recover.
const cat_pose ATTACK[ATTACK_IMAGES] = {
    {56, 0.80, 0.86, 29, -34, 0.02, {10, 8}, {-4, 0}, {-6, 0}, {4, 0}, 40, 8, 0.4, 0.2, 0.1, 1, 0.2, false},
    {54, 0.70, 0.80, 26, -33, 0.0, {10, 36}, {-2, 0}, {-10, 0}, {2, 0}, 46, 9, 0.6, 0.35, 0.2, 3, 0.3, false},
    {53, 0.66, 0.86, 22, -36, -0.12, {6, 96}, {0, 0}, {-12, 0}, {0, 0}, 52, 10, 0.85, 0.6, 0.35, 4, 0.4, true},
    {56, 0.70, 0.84, 31, -27, 0.0, {26, 130}, {6, 0}, {-16, 0}, {-6, 0}, 44, 8, 1.0, 0.8, 0.45, 2, 0.5, true},
    {58, 0.74, 0.82, 22, -36, -0.05, {90, 46}, {16, 0}, {-24, 0}, {-16, 0}, 42, 7, 1.0, 1.0, 0.5, 0, 0.55, true},
    {57, 0.78, 0.84, 31, -33, 0.02, {26, 16}, {6, 0}, {-12, 0}, {-4, 0}, 40, 8, 0.5, 0.3, 0.2, 1, 0.3, false},
};

// Growl: back arched high, fur on end, tail up and bristling, fangs bared.
const cat_pose GROWL[GROWL_IMAGES] = {
    {54, 0.92, 0.86, 27, -26, 0.12, {4, 0}, {-7, 0}, {0, 0}, {9, 0}, 84, 2, 0.9, 0.95, 1.0, 16, 0.5, false},
};

// The poses of each animation, by ANIM_WALK, ANIM_GUARD, ANIM_ATTACK, ANIM_GROWL.
const cat_pose* const POSES[CAT_ANIMATIONS] = {WALK, GUARD, ATTACK, GROWL};

// The same fright as a shape against the moon: head up, ears showing.
const cat_pose SILHOUETTE = {54, 0.92, 0.86, 30, -34, -0.1, {4, 0}, {-7, 0}, {0, 0}, {9, 0}, 80, 6, 0.35, 0.7, 0.6,
                             16, 0.5, false};

struct pt {
  double x, y;
};

// Plane vector arithmetic for the rig.
pt add(pt a, pt b) { return {a.x + b.x, a.y + b.y}; }
pt sub(pt a, pt b) { return {a.x - b.x, a.y - b.y}; }
pt scale(pt a, double k) { return {a.x * k, a.y * k}; }
double len(pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
pt polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }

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

// Everything the drawing of one cat needs, worked out from look and pose.
struct rig {
  const cat_look* lk;
  const cat_pose* ps;
  pt hip, sho;                 // hip and shoulder joints
  pt head;                     // head centre
  double tilt;                 // head tilt
  pt nf[4], ff[4];             // fore legs: shoulder, elbow, wrist, toe
  pt nh[5], fh[5];             // hind legs: hip, knee, hock, ankle, toe
  double top_y;                // highest point, for the fur gradient
};

// Lays out the fore leg from the shoulder to a paw target.
void place_fore(const cat_look& lk, pt sho, const paw_at& p, pt* out) {
  pt target = {sho.x + p.dx, GROUND - lk.paw_r - p.lift};
  pt wrist;
  out[0] = sho;
  out[1] = reach(sho, target, lk.f_up, lk.f_low, 1, &wrist);
  out[2] = wrist;
  // The paw lies flat on the ground, and follows the forearm once it is lifted high.
  pt fore = sub(wrist, out[1]);
  double fl = len(fore);
  double t = p.lift > 24 ? 1.0 : p.lift / 24.0;
  pt dir = {1 - t + t * fore.x / fl, t * fore.y / fl};
  double dl = len(dir);
  out[3] = add(wrist, scale(dir, lk.paw_r * 1.1 / dl));
}

// Lays out the hind leg: thigh forward to the knee, shin back to the hock, then down to the paw.
void place_hind(const cat_look& lk, pt hip, const paw_at& p, pt* out) {
  pt ankle = {hip.x + p.dx, GROUND - lk.paw_r - p.lift};
  pt hock = {ankle.x - lk.hock * 0.3, ankle.y - lk.hock};
  pt hk;
  out[0] = hip;
  out[1] = reach(hip, hock, lk.h_up, lk.h_low, -1, &hk);
  out[2] = hk;
  out[3] = add(hk, sub(ankle, hock));
  out[4] = add(out[3], {lk.paw_r * 1.1, 0});
}

// Works out every joint of a cat of this build in this pose.
rig make_rig(const cat_look& lk, const cat_pose& ps) {
  rig r;
  r.lk = &lk;
  r.ps = &ps;
  // Heights are shares of the leg above the paw (and, behind, above the upright hock),
  // so 1 is a straight leg whatever the build.
  double hip_joint_y = GROUND - lk.paw_r - lk.hock - (lk.h_up + lk.h_low) * ps.hip_h;
  double sho_joint_y = GROUND - lk.paw_r - (lk.f_up + lk.f_low) * ps.sho_h;
  r.hip = {ps.hip_x, hip_joint_y - lk.hip_r * 0.1};
  double sy = sho_joint_y - lk.chest_r * 0.25;
  double dy = sy - r.hip.y;
  double dx = std::sqrt(std::fmax(lk.torso * lk.torso - dy * dy, 100.0));
  r.sho = {r.hip.x + dx, sy};
  double k = (lk.chest_r + lk.head_r) / 46.0;
  r.head = {r.sho.x + ps.head_dx * k, r.sho.y + ps.head_dy * k};
  r.tilt = ps.tilt;
  pt sj = {r.sho.x - 2, sho_joint_y};
  pt hj = {r.hip.x + 2, hip_joint_y};
  place_fore(lk, sj, ps.nf, r.nf);
  place_fore(lk, {sj.x - 4, sj.y}, ps.ff, r.ff);
  place_hind(lk, hj, ps.nh, r.nh);
  place_hind(lk, {hj.x - 4, hj.y}, ps.fh, r.fh);
  r.top_y = r.head.y - lk.head_r - lk.ear_h;
  return r;
}

// Path of a fore leg.
void fore_path(cairo_t* cr, const rig& r, const pt* l, bool near) {
  const cat_look& lk = *r.lk;
  double w = lk.leg_w * (near ? 1.0 : 0.92);
  capsule(cr, l[0], 9.5 * w, l[1], 6.2 * w);
  capsule(cr, l[1], 6.2 * w, l[2], 5.0 * w);
  capsule(cr, l[2], lk.paw_r * 0.8, l[3], lk.paw_r);
}

// Path of a hind leg.
void hind_path(cairo_t* cr, const rig& r, const pt* l, bool near) {
  const cat_look& lk = *r.lk;
  double w = lk.leg_w * (near ? 1.0 : 0.92);
  capsule(cr, l[0], lk.hip_r * 0.78, l[1], 7.5 * w);
  capsule(cr, l[1], 7.0 * w, l[2], 4.6 * w);
  capsule(cr, l[2], 4.6 * w, l[3], 4.6 * w);
  capsule(cr, l[3], lk.paw_r * 0.8, l[4], lk.paw_r);
}

// Samples of the back line from the rump top to the chest top.
void back_line(const rig& r, pt* out, int n, pt* normal_out) {
  const cat_look& lk = *r.lk;
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt up = polar(1, th - PI / 2);
  pt p0 = add(r.hip, scale(up, lk.hip_r)), p3 = add(r.sho, scale(up, lk.chest_r));
  double arch = r.ps->arch;
  pt c1 = add(add(p0, scale(ax, 0.3)), scale(up, arch * 1.3 - 2));
  pt c2 = add(add(p3, scale(ax, -0.3)), scale(up, arch * 1.3 - 2));
  for (int i = 0; i < n; i++) {
    double t = (double)i / (n - 1), u = 1 - t;
    out[i] = {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
              u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
  }
  *normal_out = up;
}

// Path of the torso: rump, back (arched and bristling as posed), chest, belly.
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
  for (int i = 1; i < N; i++) {
    double spike = (i % 2 == 1 && i < N - 2) ? fur * 5.5 : 0;
    pt p = add(back[i], scale(n, spike));
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_arc(cr, r.sho.x, r.sho.y, lk.chest_r, th - PI / 2, th + PI / 2);
  pt b0 = add(r.sho, scale(up, -lk.chest_r)), b1 = add(r.hip, scale(up, -lk.hip_r));
  double sag = 3 - r.ps->arch * 0.3;
  pt c1 = add(add(b0, scale(ax, -0.35)), scale(up, -sag));
  pt c2 = add(add(b1, scale(ax, 0.35)), scale(up, -sag));
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b1.x, b1.y);
  cairo_close_path(cr);
}

// Spine of the tail from its root, turning by the pose's curl.
void tail_spine(const rig& r, pt* out, int n) {
  const cat_look& lk = *r.lk;
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt root = add(r.hip, polar(lk.hip_r * 0.75, th + PI + 0.55));
  double a = PI + th + r.ps->tail_rise * PI / 180;
  double step = lk.tail_len / (n - 1);
  out[0] = root;
  for (int i = 1; i < n; i++) {
    // The curl grows toward the tip, like a question mark.
    double bend = r.ps->tail_curl * PI / 180 * (0.4 + 1.4 * i / n) * 10 / (n - 1) * 1.6;
    a += bend;
    out[i] = add(out[i - 1], polar(step, a));
  }
}

// Width of the tail at a share t of its length.
double tail_width(const cat_look& lk, double t) {
  double w = lk.tail_w0 + (lk.tail_w1 - lk.tail_w0) * t;
  if (lk.marks & FLUFFY) w *= 1 + 0.35 * std::sin(t * PI);
  return w / 2;
}

// Path of the tail: a tapering band around its spine, shaggy when bristling.
void tail_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  const int N = 20;
  pt s[N];
  tail_spine(r, s, N);
  pt left[N], right[N];
  double fur = r.ps->fur * 3.5 + ((lk.marks & FLUFFY) ? 2.5 : 0);
  for (int i = 0; i < N; i++) {
    pt d = sub(s[i < N - 1 ? i + 1 : i], s[i > 0 ? i - 1 : i]);
    double dl = len(d);
    pt nrm = {-d.y / dl, d.x / dl};
    double w = tail_width(lk, (double)i / (N - 1));
    double shag = (i % 2 == 1 && i > 2) ? fur : 0;
    left[i] = add(s[i], scale(nrm, w + shag));
    right[i] = add(s[i], scale(nrm, -w - shag));
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (int i = 1; i < N; i++) cairo_line_to(cr, left[i].x, left[i].y);
  pt d = sub(s[N - 1], s[N - 2]);
  double a = std::atan2(d.y, d.x);
  cairo_arc(cr, s[N - 1].x, s[N - 1].y, tail_width(lk, 1), a + PI / 2 - PI, a + PI / 2);
  for (int i = N - 1; i >= 0; i--) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

// Puts the drawing into the head's own frame: centre at origin, nose toward +x.
void head_frame(cairo_t* cr, const rig& r) {
  cairo_translate(cr, r.head.x, r.head.y);
  cairo_rotate(cr, r.tilt);
}

// Path of one ear in the head frame; far ears sit further back.
void ear_path(cairo_t* cr, const rig& r, bool near) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, eb = r.ps->ears_back;
  double h = lk.ear_h * (1 - 0.4 * eb), w = R * 0.62 * lk.ear_w;
  pt base = near ? pt{R * 0.05, -R * 0.72} : pt{-R * 0.38, -R * 0.68};
  double rot = -eb * 1.15 - (near ? 0 : 0.15);
  auto at = [&](double x, double y) {
    double c = std::cos(rot), s = std::sin(rot);
    return add(base, pt{x * c - y * s, x * s + y * c});
  };
  pt p0 = at(-w / 2, 4), tip = at(-w * 0.12, -h), p1 = at(w / 2, 4);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p0.x, p0.y);
  if (near && (lk.marks & TORN_EAR)) {
    // A bite out of the back edge, halfway up.
    pt a = at(-w * 0.36, -h * 0.35), b = at(-w * 0.12, -h * 0.5), c = at(-w * 0.27, -h * 0.68);
    cairo_line_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
  }
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, p1.x, p1.y);
  cairo_close_path(cr);
}

// Inner part of the near ear.
void inner_ear_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, eb = r.ps->ears_back;
  double h = lk.ear_h * (1 - 0.4 * eb), w = R * 0.62 * lk.ear_w;
  pt base = {R * 0.05, -R * 0.72};
  double rot = -eb * 1.15;
  auto at = [&](double x, double y) {
    double c = std::cos(rot), s = std::sin(rot);
    return add(base, pt{x * c - y * s, x * s + y * c});
  };
  pt p0 = at(-w * 0.05, 0), tip = at(-w * 0.1, -h * 0.7), p1 = at(w * 0.32, 0);
  cairo_move_to(cr, p0.x, p0.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, p1.x, p1.y);
  cairo_close_path(cr);
}

// Path of skull, cheeks, muzzle and jaw in the head frame.
void head_path(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  double R = lk.head_r, m = lk.muzzle;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_scale(cr, 1.0, 0.9);
  cairo_arc(cr, 0, 0, R, 0, 2 * PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  // Cheek: round, or a shaggy ruff.
  if (lk.marks & FLUFFY) {
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 16; i++) {
      double a = PI * 0.3 + PI * 1.1 * i / 16;
      double rr = R * (i % 2 ? 0.78 : 0.6);
      pt p = {-R * 0.1 + rr * std::cos(a), R * 0.22 + rr * std::sin(a)};
      if (i == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
  } else {
    capsule(cr, {-R * 0.15, R * 0.25}, R * 0.62, {R * 0.45, R * 0.35}, R * 0.45);
  }
  // Muzzle, and the lower jaw swinging open with the mouth.
  capsule(cr, {R * 0.55, R * 0.18}, R * 0.36 * m, {R * 1.0, R * 0.22}, R * 0.3 * m);
  // The bridge from brow to nose gives the profile its slope.
  capsule(cr, {R * 0.45, -R * 0.2}, R * 0.4, {R * 1.0, R * 0.1}, R * 0.24);
  double open = r.ps->mouth;
  pt jaw_tip = {R * (0.88 - 0.12 * open), R * (0.5 + 0.42 * open)};
  capsule(cr, {R * 0.3, R * 0.42}, R * 0.24 * m, jaw_tip, R * 0.16 * m);
}

// Fills the current path with the cat's fur: light on the back, darker below.
void fur_fill(cairo_t* cr, const rig& r, double shade) {
  const cat_look& lk = *r.lk;
  linear(cr, 0, r.top_y + 20, 0, GROUND, mix(lk.fur_top, LINE, shade), mix(lk.fur_under, LINE, shade));
  cairo_fill(cr);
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
  // Eye: an almond, narrowing with the squint, slit pupil.
  double ex = R * 0.42, ey = -R * 0.12, ew = R * 0.25, eh = R * 0.17 * (1 - 0.45 * ps.squint);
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
  cairo_set_line_width(cr, 1.3);
  for (int i = 0; i < 3; i++) {
    double a = -0.25 + 0.22 * i;
    cairo_move_to(cr, R * 0.8, R * 0.28);
    cairo_line_to(cr, R * 0.8 + R * 0.95 * std::cos(a), R * 0.28 + R * 0.95 * std::sin(a));
  }
  cairo_stroke(cr);
}

// A quadratic curve from the current point, as cairo has only cubics.
void quad_to(cairo_t* cr, double cx, double cy, double x, double y) {
  double x0, y0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y),
                 x, y);
}

// Claws out of the near fore paw, hooked forward and down.
void claws(cairo_t* cr, const rig& r) {
  const cat_look& lk = *r.lk;
  pt wrist = r.nf[2], toe = r.nf[3];
  pt d = sub(toe, wrist);
  double dl = len(d);
  pt u = scale(d, 1 / dl), n = {-u.y, u.x};
  for (int i = -1; i <= 1; i++) {
    pt base = add(add(toe, scale(u, lk.paw_r * 0.55)), scale(n, i * lk.paw_r * 0.55));
    double L = lk.paw_r * 1.9;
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

// Fills a part with the colour each part gets, flat when `flat` is set.
void fill_part(cairo_t* cr, const rig& r, part p, bool flat, uint32_t flat_colour) {
  cairo_new_path(cr);
  part_path(cr, r, p);
  if (flat) {
    set_rgb(cr, flat_colour);
    cairo_fill(cr);
    return;
  }
  bool far = p == FAR_FORE || p == FAR_HIND || p == FAR_EAR;
  fur_fill(cr, r, far ? 0.38 : 0.0);
}

// Paw path alone, for socks.
void paw_path(cairo_t* cr, const rig& r, const pt* l, bool fore) {
  const cat_look& lk = *r.lk;
  if (fore) capsule(cr, l[2], lk.paw_r * 0.8, l[3], lk.paw_r);
  else capsule(cr, l[3], lk.paw_r * 0.8, l[4], lk.paw_r);
}

// Draws one posed cat: far legs, the outlined body, markings, face and claws.
void draw_rig(cairo_t* cr, const rig& r, bool flat = false, uint32_t flat_colour = LINE) {
  const cat_look& lk = *r.lk;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const part far_parts[] = {FAR_FORE, FAR_HIND};
  const part main_parts[] = {FAR_EAR, TAIL, TORSO, NEAR_HIND, HEAD, NEAR_EAR, NEAR_FORE};
  // Outline of each group first, then the fills over it: one line around the union.
  for (int group = 0; group < 2; group++) {
    const part* parts = group == 0 ? far_parts : main_parts;
    int n = group == 0 ? 2 : 7;
    cairo_new_path(cr);
    for (int i = 0; i < n; i++) part_path(cr, r, parts[i]);
    set_rgb(cr, flat ? flat_colour : LINE);
    // A silhouette keeps its bristles sharp: only a thin edge of its own colour.
    cairo_set_line_width(cr, flat ? 1.0 : OUTLINE * 2);
    cairo_stroke(cr);
    for (int i = 0; i < n; i++) {
      if (parts[i] == NEAR_FORE && !flat) break;  // drawn after the face, so a raised paw covers it
      fill_part(cr, r, parts[i], flat, flat_colour);
      if (!flat && group == 0 && (lk.marks & SOCKS)) {
        paw_path(cr, r, parts[i] == FAR_FORE ? r.ff : r.fh, parts[i] == FAR_FORE);
        set_rgb(cr, mix(lk.cream, LINE, 0.35));
        cairo_fill(cr);
      }
    }
  }
  if (flat) return;

  // Markings on the torso.
  cairo_save(cr);
  cairo_new_path(cr);
  torso_path(cr, r);
  cairo_clip(cr);
  pt ax = sub(r.sho, r.hip);
  double th = std::atan2(ax.y, ax.x);
  pt up = polar(1, th - PI / 2);
  if (lk.marks & STRIPES) {
    pt a = add(r.hip, scale(up, lk.hip_r * 0.6)), b = add(r.sho, scale(up, lk.chest_r * 0.5));
    stripes(cr, r, a, b, 5, 4.5, lk.hip_r * 0.8);
  }
  if (lk.marks & BIB) {
    pt c = add(add(r.sho, scale(up, -lk.chest_r * 0.55)), polar(lk.chest_r * 0.45, th));
    set_rgb(cr, lk.cream);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, th + 0.6);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, lk.chest_r * 0.75, 0, 2 * PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  if (lk.marks & LOCKET) {
    pt c = add(add(r.sho, scale(up, -lk.chest_r * 0.25)), polar(lk.chest_r * 0.78, th));
    set_rgb(cr, lk.cream);
    cairo_arc(cr, c.x, c.y, 3.2, 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Rings on the tail.
  if (lk.marks & STRIPES) {
    cairo_save(cr);
    cairo_new_path(cr);
    tail_path(cr, r);
    cairo_clip(cr);
    const int N = 20;
    pt s[N];
    tail_spine(r, s, N);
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
  // Near hind leg: thigh contour, stripes, sock.
  cairo_new_path(cr);
  hind_path(cr, r, r.nh, true);
  set_rgb(cr, lk.rim);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  fill_part(cr, r, NEAR_HIND, false, 0);
  if (lk.marks & STRIPES) {
    cairo_save(cr);
    cairo_new_path(cr);
    hind_path(cr, r, r.nh, true);
    cairo_clip(cr);
    stripes(cr, r, r.nh[0], r.nh[2], 3, 3.5, 10);
    cairo_restore(cr);
  }
  if (lk.marks & SOCKS) {
    cairo_new_path(cr);
    paw_path(cr, r, r.nh, false);
    set_rgb(cr, lk.cream);
    cairo_fill(cr);
  }

  // Head: markings, inner ear, face.
  cairo_save(cr);
  head_frame(cr, r);
  double R = lk.head_r, m = lk.muzzle;
  cairo_new_path(cr);
  head_path(cr, r);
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
    cairo_move_to(cr, -R * 0.55, R * 0.35);
    cairo_line_to(cr, -R * 0.05, R * 0.38);
    cairo_stroke(cr);
  }
  if (lk.marks & BIB) {
    set_rgb(cr, lk.cream);
    capsule(cr, {R * 0.62, R * 0.28}, R * 0.26 * m, {R * 1.03, R * 0.28}, R * 0.22 * m);
    double open = r.ps->mouth;
    pt jaw_tip = {R * (0.88 - 0.12 * open), R * (0.5 + 0.42 * open)};
    capsule(cr, {R * 0.3, R * 0.46}, R * 0.2 * m, jaw_tip, R * 0.14 * m);
    cairo_fill(cr);
  }
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  inner_ear_path(cr, r);
  set_rgb(cr, lk.inner_ear);
  cairo_fill(cr);
  if (lk.marks & FLUFFY) {
    // Tufts at the ear tip.
    cairo_new_path(cr);
    ear_path(cr, r, true);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  face_details(cr, r);
  cairo_restore(cr);

  // Near fore leg last, so a raised paw covers the face; its own contour keeps it apart.
  cairo_new_path(cr);
  fore_path(cr, r, r.nf, true);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, OUTLINE * 2);
  cairo_stroke(cr);
  if (lk.rim != LINE) {
    // The fill covers the inner half of this line and every joint inside the leg.
    cairo_new_path(cr);
    fore_path(cr, r, r.nf, true);
    set_rgb(cr, lk.rim);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
  }
  fill_part(cr, r, NEAR_FORE, false, 0);
  if (lk.marks & STRIPES) {
    cairo_save(cr);
    cairo_new_path(cr);
    fore_path(cr, r, r.nf, true);
    cairo_clip(cr);
    stripes(cr, r, r.nf[0], r.nf[2], 3, 3.5, 9);
    cairo_restore(cr);
  }
  if (lk.marks & SOCKS) {
    cairo_new_path(cr);
    paw_path(cr, r, r.nf, true);
    set_rgb(cr, lk.cream);
    cairo_fill(cr);
  }
  // Toe lines on the near fore paw.
  pt d = sub(r.nf[3], r.nf[2]);
  double dl = len(d);
  pt u = scale(d, 1 / dl), n = {-u.y, u.x};
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 1.2);
  for (int i = -1; i <= 1; i += 2) {
    pt a = add(add(r.nf[3], scale(u, lk.paw_r * 0.9)), scale(n, i * lk.paw_r * 0.3));
    pt b = add(a, scale(u, -lk.paw_r * 0.6));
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

// Draws one fighter image into a sheet cell, its lowest pixel on GROUND_ROW.
void fighter_cell(sheet& s, const cat_look& lk, const cat_pose& ps, int x, int y, double shift) {
  canvas c = new_canvas(CELL, CELL + 24);
  rig r = make_rig(lk, ps);
  cairo_translate(c.cr, shift, 0);
  draw_rig(c.cr, r);
  int low = lowest_kept_row(c);
  put_canvas(s, c, x, y, LINE, low - GROUND_ROW, CELL);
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

// A cat in its fright pose as a flat silhouette of one colour, with one glowing eye.
void draw_cat_silhouette(cairo_t* cr, int kind, double x, double ground_y, double k, uint32_t colour, bool mirror,
                         uint32_t eye) {
  rig r = make_rig(LOOKS[kind], SILHOUETTE);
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
  draw_label_text(c.cr, lk.name, CELL / 2, CELL - 6, LABEL_HEIGHT, CELL - 6, lk.label_top, lk.label_bottom);
  put_canvas(s, c, CAT_COL_LABEL * CELL, CAT_ROW_EXTRAS * CELL);
  free_canvas(c);
  return s;
}

}  // namespace pic
