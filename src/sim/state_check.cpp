// The pictures a state names, checked before it is drawn: a state read from a replay or sent by
// the other game may set each field within its range and still name, say, a menu button as a
// fighter's face, which the fight display would scale as a 192x192 picture. Which sprites fit
// each field is read from the fighter kinds' sprite sets, so a sprite added to a set fits at once.
#include "sim.h"

#include <string>

namespace {

// A field of a fighter that names a sprite, and the sprite of a kind's set that it shows.
struct picture_field {
  const char* name;            // as the state's fields name it: "portrait"
  int32_t obj_data::*field;    // the field
  int cat_kind::*member;       // the kinds' sprite that fits it
  const char* what;            // what a fitting sprite is: "a portrait"
};

const picture_field PICTURE_FIELDS[] = {
    {"portrait", &obj_data::portrait, &cat_kind::portrait, "a portrait"},         // scaled onto the bar
    {"label", &obj_data::label, &cat_kind::label, "a name label"},                // over the bar, in the overlay
    {"walk_sprite", &obj_data::walk_sprite, &cat_kind::walk, "a walk sheet"},     // standing and walking
    {"guard_sprite", &obj_data::guard_sprite, &cat_kind::guard, "a guard sheet"},  // the guard
    {"growl_sprite", &obj_data::growl_sprite, &cat_kind::growl, "a growl sheet"},  // the growl
    {"attack_sprite", &obj_data::attack_sprite, &cat_kind::attack, "a claw sheet"},  // the claw
};

// The fighter kinds as a reason names them, by kind.
const char* const KIND_NAMES[FIGHTER_KINDS] = {"the black cat", "the yellow cat", "the grey cat", "the mutant"};

// The four sheets a fighter shows its animations with.
int32_t obj_data::*const ANIMATION_SHEETS[] = {&obj_data::walk_sprite, &obj_data::guard_sprite,
                                                &obj_data::growl_sprite, &obj_data::attack_sprite};

thread_local std::string reason;  // the last refusal's words

// Whether some kind's set gives this sprite for the field.
bool fits(const picture_field& p, int32_t id) {
  for (const cat_kind& k : CAT_KINDS)
    if (k.*(p.member) == id) return true;
  return false;
}

// The sprites that fit a field, for a reason: "31, 16 or 37".
std::string fitting(const picture_field& p) {
  int ids[FIGHTER_KINDS];
  int count = 0;
  for (const cat_kind& k : CAT_KINDS) {
    bool said = false;
    for (int i = 0; i < count; i++) said = said || ids[i] == k.*(p.member);
    if (!said) ids[count++] = k.*(p.member);
  }
  std::string list;
  for (int i = 0; i < count; i++) list += (i == 0 ? "" : i == count - 1 ? " or " : ", ") + std::to_string(ids[i]);
  return list;
}

// Refuses with these words.
bool refuse(const std::string& words, const char** why) {
  reason = words;
  *why = reason.c_str();
  return false;
}

// A fighter in its place: each picture fit for its use, all of them its own kind's, the one it
// shows one of its animation sheets.
bool check_fighter(const obj_data& f, const std::string& place, const char** why) {
  for (const picture_field& p : PICTURE_FIELDS) {
    const int32_t id = f.*(p.field);
    if (!fits(p, id))
      return refuse(place + "." + p.name + " " + std::to_string(id) + " is not " + p.what + " (" + fitting(p) + ")",
                    why);
  }
  if (f.kind < 0 || f.kind >= FIGHTER_KINDS)
    return refuse(place + ".kind " + std::to_string(f.kind) + " is no fighter kind", why);
  const cat_kind& own = CAT_KINDS[f.kind];
  for (const picture_field& p : PICTURE_FIELDS) {
    const int32_t id = f.*(p.field);
    if (id != own.*(p.member))
      return refuse(place + "." + p.name + " " + std::to_string(id) + " is not " + KIND_NAMES[f.kind] + "'s (" +
                        std::to_string(own.*(p.member)) + ")",
                    why);
  }
  // Until its first frame has been shown a fighter shows no sheet yet.
  bool own_sheet = !f.shown && f.shown_sprite == 0;
  for (int32_t obj_data::*sheet : ANIMATION_SHEETS) own_sheet = own_sheet || f.shown_sprite == f.*sheet;
  if (!own_sheet)
    return refuse(place + ".shown_sprite " + std::to_string(f.shown_sprite) +
                      " is not one of its walk, guard, growl or claw sheets",
                  why);
  return true;
}

// An object that is not a fighter (the controller, an empty place) names no picture.
bool check_no_pictures(const obj_data& o, const std::string& place, const char** why) {
  for (const picture_field& p : PICTURE_FIELDS)
    if (o.*(p.field) != 0)
      return refuse(place + "." + p.name + " " + std::to_string(o.*(p.field)) + " names a picture, and " + place +
                        " is no fighter",
                    why);
  if (o.shown_sprite != 0 || o.shown)
    return refuse(place + ".shown_sprite " + std::to_string(o.shown_sprite) + " names a picture, and " + place +
                      " is no fighter",
                  why);
  return true;
}

}  // namespace

bool sim_check_pictures(const sim_state& s, const char** why) {
  if (!check_no_pictures(s.cp, "cp", why)) return false;
  for (int place = 0; place < FIGHTERS; place++) {
    const obj_data& f = s.fighters[place];
    const std::string name = "fighters[" + std::to_string(place) + "]";
    const bool ok = f.type == OBJ_CAT ? check_fighter(f, name, why) : check_no_pictures(f, name, why);
    if (!ok) return false;
  }
  return true;
}
