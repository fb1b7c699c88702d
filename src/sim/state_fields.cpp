// Every field of the state, named once: the state's hash, the comparison of two states, and
// the text a replay's starting state and a state dump are written in and read back from. A
// value read back must lie in its field's range, so that a damaged file cannot send an index
// out of its table or a counter round its end.
#include "sim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum field_kind { FIELD_INT, FIELD_BOOL, FIELD_WORD };

// One field: where it is in the state, what it holds and what a file may set it to.
struct field {
  std::string name;   // "fighters[0].x"
  size_t offset;      // from the start of the state
  field_kind kind;    // a 32-bit integer, a bool or a 32-bit word
  int64_t lo, hi;     // the values a file may give it
};

const int64_t ANY_COORDINATE = 100000;   // far beyond any screen, not near any overflow
const int64_t ANY_AMOUNT = 1000000;      // health, rage and their fulls
const int64_t ANY_TIMER = 100000;        // frames a timer may still have to run
// The most images of a fighter's animations: a count reaches it as the longest one runs through,
// and a fighter that falls or is clawed keeps its count into another animation, which then shows
// it as gone round.
constexpr int most_images() {
  int most = 0;
  for (const cat_animation& a : CAT_ANIMATION) most = a.images > most ? a.images : most;
  return most;
}
const int64_t IMAGE_LAST = most_images();
const int64_t IMAGE_FIRST = -CAT_ANIMATION[ANIM_WALK].images;  // walking away counts down to this
const int64_t WORD_MAX = 0xffffffffll;

// A field of an object record, described once for the controller and both fighters.
struct object_field {
  const char* name;
  size_t offset;
  field_kind kind;
  int64_t lo, hi;
};

#define OBJ_INT(f, lo, hi) {#f, offsetof(obj_data, f), FIELD_INT, lo, hi}
#define OBJ_BOOL(f) {#f, offsetof(obj_data, f), FIELD_BOOL, 0, 1}

const object_field OBJECT_FIELDS[] = {
    OBJ_INT(type, 0, OBJ_BAR),
    OBJ_INT(x, -ANY_COORDINATE, ANY_COORDINATE),
    OBJ_INT(y, -ANY_COORDINATE, ANY_COORDINATE),
    OBJ_INT(p1_kind, 0, PICKABLE_KINDS - 1),
    OBJ_INT(p2_kind, 0, PICKABLE_KINDS - 1),
    OBJ_BOOL(p1_human),
    OBJ_BOOL(p2_human),
    OBJ_INT(p1_cat, NO_FIGHTER, FIGHTERS - 1),
    OBJ_INT(p2_cat, NO_FIGHTER, FIGHTERS - 1),
    OBJ_BOOL(fight_over),
    OBJ_INT(kind, 0, FIGHTER_KINDS - 1),
    OBJ_INT(portrait, 0, SPRITE_TABLE_ROWS),
    OBJ_INT(label, 0, SPRITE_TABLE_ROWS),
    OBJ_BOOL(faces_left),
    OBJ_INT(state, 0, CAT_ATTACK),
    OBJ_INT(image_index, IMAGE_FIRST, IMAGE_LAST),
    OBJ_INT(image_timer, -ANY_TIMER, ANY_TIMER),
    OBJ_INT(opponent, NO_FIGHTER, FIGHTERS - 1),
    OBJ_BOOL(pushed),
    OBJ_INT(sound_delay, -ANY_TIMER, ANY_TIMER),
    OBJ_INT(health, -ANY_AMOUNT, ANY_AMOUNT),
    OBJ_INT(max_health, 0, ANY_AMOUNT),
    OBJ_INT(hit_timer, -ANY_TIMER, ANY_TIMER),
    OBJ_BOOL(dead),
    OBJ_INT(rage, -ANY_AMOUNT, ANY_AMOUNT),
    OBJ_INT(max_rage, 0, ANY_AMOUNT),
    OBJ_BOOL(berserk),
    OBJ_INT(walk_sprite, 0, SPRITE_TABLE_ROWS),
    OBJ_INT(attack_sprite, 0, SPRITE_TABLE_ROWS),
    OBJ_INT(growl_sprite, 0, SPRITE_TABLE_ROWS),
    OBJ_INT(guard_sprite, 0, SPRITE_TABLE_ROWS),
    OBJ_BOOL(cpu),
    OBJ_BOOL(knocks_back),
    OBJ_BOOL(shown),
    OBJ_INT(shown_sprite, 0, SPRITE_TABLE_ROWS),
    OBJ_INT(shown_image, IMAGE_FIRST, IMAGE_LAST),
    OBJ_INT(shown_x, -ANY_COORDINATE, ANY_COORDINATE),
    OBJ_INT(shown_y, -ANY_COORDINATE, ANY_COORDINATE),
    OBJ_INT(shown_glow, 0, GLOW_MAX),
    OBJ_INT(shown_splash, -1, SPLASH_IMAGES - 1),
};

#define ST_INT(f, lo, hi) add(#f, offsetof(sim_state, f), FIELD_INT, lo, hi)
#define ST_BOOL(f) add(#f, offsetof(sim_state, f), FIELD_BOOL, 0, 1)

// The whole table, made once: constant for the run.
struct field_table {
  std::vector<field> fields;

  void add(const std::string& name, size_t offset, field_kind kind, int64_t lo, int64_t hi) {
    fields.push_back({name, offset, kind, lo, hi});
  }

  void add_object(const std::string& prefix, size_t offset) {
    for (const object_field& f : OBJECT_FIELDS) add(prefix + "." + f.name, offset + f.offset, f.kind, f.lo, f.hi);
  }

  field_table() {
    ST_BOOL(rules.low_fps);
    ST_BOOL(rules.immortality);
    ST_BOOL(rules.mutant);
    add("frame", offsetof(sim_state, frame), FIELD_WORD, 0, WORD_MAX);
    ST_INT(room, ROOM_MENU, ROOM_ENDING);
    ST_INT(cpu_level, 1, TOP_LEVEL);
    ST_BOOL(redraw_menu);
    ST_INT(menu_restart, 0, MENU_RESTART_TURN | MENU_RESTART_FULL);
    ST_INT(shown_room, ROOM_NONE, ROOM_ENDING);
    add_object("cp", offsetof(sim_state, cp));
    for (int i = 0; i < FIGHTERS; i++)
      add_object("fighters[" + std::to_string(i) + "]", offsetof(sim_state, fighters) + i * sizeof(obj_data));
    ST_BOOL(swap_cats);
    ST_BOOL(p1_steps_first);
    ST_BOOL(aic.none);
    ST_BOOL(aic.hold);
    ST_BOOL(aic.forward);
    ST_BOOL(aic.back);
    ST_BOOL(aic.up);
    ST_BOOL(aic.down);
    ST_BOOL(aic.attack);
    ST_INT(last_blood, 0, 30000);
    ST_INT(cpu.lbl, -ANY_TIMER, ANY_TIMER);
    ST_BOOL(cpu.impatient);
    ST_INT(cpu.last_hit, -ANY_TIMER, ANY_TIMER);
    ST_INT(cpu.wait_and_see, -ANY_TIMER, ANY_TIMER);
    ST_INT(cpu.last_state, 0, CAT_ATTACK);
    ST_INT(cpu.enemy_last_image_index, IMAGE_FIRST, IMAGE_LAST);
    ST_BOOL(cpu.force_claw);
    ST_BOOL(p1_cd);
    ST_BOOL(p2_cd);
    ST_INT(gdel_1, -ANY_TIMER, ANY_TIMER);
    ST_INT(gdel_2, -ANY_TIMER, ANY_TIMER);
    ST_BOOL(show_dam_p1);
    ST_BOOL(show_dam_p2);
    ST_INT(frame_dam_p1, 0, SPLASH_IMAGES - 1);
    ST_INT(frame_dam_p2, 0, SPLASH_IMAGES - 1);
    ST_INT(time_delay, 0, ANY_TIMER);
    ST_INT(glow, 0, GLOW_MAX);
    ST_BOOL(glow_rising);
    ST_INT(ender, 0, SCREEN_HEIGHT);
    ST_BOOL(bar_shown);
    ST_BOOL(p1_chosen);
    ST_BOOL(p2_chosen);
    ST_BOOL(paused);
    ST_BOOL(rematch);
    for (int i = 0; i < RNG_DEGREE; i++)
      add("rng.table[" + std::to_string(i) + "]", offsetof(sim_state, rng.table) + i * sizeof(uint32_t), FIELD_WORD,
          0, WORD_MAX);
    ST_INT(rng.rear, 0, RNG_DEGREE - 1);
  }
};

const field_table& table() {
  static const field_table t;
  return t;
}

// A field's value, widened.
int64_t value_of(const sim_state& s, const field& f) {
  const char* at = reinterpret_cast<const char*>(&s) + f.offset;
  switch (f.kind) {
    case FIELD_BOOL: {
      bool b;
      std::memcpy(&b, at, sizeof b);
      return b ? 1 : 0;
    }
    case FIELD_WORD: {
      uint32_t w;
      std::memcpy(&w, at, sizeof w);
      return w;
    }
    default: {
      int32_t i;
      std::memcpy(&i, at, sizeof i);
      return i;
    }
  }
}

void set_value(sim_state& s, const field& f, int64_t v) {
  char* at = reinterpret_cast<char*>(&s) + f.offset;
  switch (f.kind) {
    case FIELD_BOOL: {
      const bool b = v != 0;
      std::memcpy(at, &b, sizeof b);
      break;
    }
    case FIELD_WORD: {
      const uint32_t w = (uint32_t)v;
      std::memcpy(at, &w, sizeof w);
      break;
    }
    default: {
      const int32_t i = (int32_t)v;
      std::memcpy(at, &i, sizeof i);
      break;
    }
  }
}

}  // namespace

int sim_field_count() { return (int)table().fields.size(); }

// FNV-1a over each field's value as four little-endian bytes, in the table's order.
uint64_t sim_hash(const sim_state& s) {
  uint64_t h = 1469598103934665603ull;
  for (const field& f : table().fields) {
    const uint32_t v = (uint32_t)value_of(s, f);
    for (int b = 0; b < 4; b++) h = (h ^ ((v >> (8 * b)) & 0xff)) * 1099511628211ull;
  }
  return h;
}

bool sim_same(const sim_state& a, const sim_state& b) { return sim_first_difference(a, b)[0] == '\0'; }

const char* sim_first_difference(const sim_state& a, const sim_state& b) {
  static std::string found;
  found.clear();
  for (const field& f : table().fields) {
    const int64_t va = value_of(a, f), vb = value_of(b, f);
    if (va == vb) continue;
    found = f.name + " " + std::to_string(va) + " != " + std::to_string(vb);
    break;
  }
  return found.c_str();
}

void sim_write_fields(const sim_state& s, void (*line)(const char* text, void* to), void* to) {
  for (const field& f : table().fields) {
    const std::string text = f.name + " " + std::to_string(value_of(s, f));
    line(text.c_str(), to);
  }
}

void sim_pack(const sim_state& s, uint32_t* values) {
  int i = 0;
  for (const field& f : table().fields) values[i++] = (uint32_t)value_of(s, f);
}

bool sim_unpack(sim_state& s, const uint32_t* values, int count, const char** why) {
  if (count != sim_field_count()) {
    *why = "has another number of fields";
    return false;
  }
  sim_state out = {};
  int i = 0;
  for (const field& f : table().fields) {
    const int64_t v = f.kind == FIELD_INT ? (int64_t)(int32_t)values[i] : (int64_t)values[i];
    if (v < f.lo || v > f.hi) {
      *why = "has a field out of its range";
      return false;
    }
    set_value(out, f, v);
    i++;
  }
  if (!sim_check_pictures(out, why)) return false;
  s = out;
  return true;
}

bool sim_read_field(sim_state& s, const char* name, const char* value, const char** why) {
  for (const field& f : table().fields) {
    if (f.name != name) continue;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(value, &end, 10);
    if (!value[0] || end == value || *end != '\0' || errno != 0) {
      *why = "is not a whole number";
      return false;
    }
    if (v < f.lo || v > f.hi) {
      *why = "is out of its range";
      return false;
    }
    set_value(s, f, v);
    return true;
  }
  *why = "is not a field of the game's state";
  return false;
}
