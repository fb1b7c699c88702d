// A state read from a replay or sent by the other game names pictures by their sprite ids: each
// such field must name one fit for its use, or the state is refused with the field and why; every
// state of real play passes; and a state that passes draws without fault, at its extremes too.
#include <allegro.h>

#include "build_info.h"
#include "headless.h"
#include "sim/replay_file.h"
#include "sim_bot.h"
#include "draw/draw.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string REPLAYS = std::string(MROWLIX_SOURCE_DIR) + "/tests/replays/";
const char* const KEPT[] = {"fight_end_left_by_escape.replay", "ladder_climbs_after_a_win.replay",
                            "pause_leaves_no_trace.replay"};

// The place of a field in the packed values, by its name; -1 when the state has none.
int field_index(const std::string& name) {
  struct finding {
    std::string name;
    int at;
    int found;
  } f = {name + " ", 0, -1};
  sim_state s;
  sim_reset(s, sim_rules{}, 1);
  sim_write_fields(
      s,
      [](const char* text, void* to) {
        finding* f = static_cast<finding*>(to);
        if (std::string(text).rfind(f->name, 0) == 0) f->found = f->at;
        f->at++;
      },
      &f);
  return f.found;
}

// A state with one field set to a value, packed as the other game sends it.
std::vector<uint32_t> packed_with(const sim_state& s, const std::string& name, int32_t value) {
  std::vector<uint32_t> values(sim_field_count());
  sim_pack(s, values.data());
  const int at = field_index(name);
  EXPECT_GE(at, 0) << name;
  if (at >= 0) values[at] = (uint32_t)value;
  return values;
}

// The same state as the text of a replay that starts from it.
std::string replay_with(const sim_state& s, const std::string& name, int32_t value) {
  replay_file r;
  r.game_version = MROWLIX_VERSION;
  r.rules = s.rules;
  r.start = s;
  std::string text = replay_text(r);
  const std::string line = "\nfield " + name + " ";
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << name;
  if (at == std::string::npos) return text;
  const size_t end = text.find('\n', at + 1);
  text.replace(at, end - at, line + std::to_string(value));
  return text;
}

// A fight a few seconds in: player 1 the black cat, the CPU the yellow one, both shown.
sim_state fight_under_way(int p1_kind = KIND_BLACK, int p2_kind = KIND_YELLOW, int level = 3) {
  sim_state s = one_player_fight(7, level, p1_kind, p2_kind);
  sim_bot bot = make_bot(1, 3);
  for (int f = 0; f < 200 && sim_fighting(s); f++) {
    frame_input in = {};
    bot_input(&bot, s, &in);
    sim_step(s, in, nullptr);
  }
  return s;
}

// The sprite ids a file can name, the table's end row's 0 and one past it included.
std::vector<int32_t> every_sprite_id() {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id <= SPRITE_TABLE_ROWS; id++) ids.push_back(id);
  return ids;
}

// Whether a kind's sprite set gives the id for a field of the fighter block.
bool in_set(const cat_kind& k, const std::string& field, int32_t id) {
  if (field == "portrait") return id == k.portrait;
  if (field == "label") return id == k.label;
  if (field == "walk_sprite") return id == k.walk;
  if (field == "guard_sprite") return id == k.guard;
  if (field == "growl_sprite") return id == k.growl;
  if (field == "attack_sprite") return id == k.attack;
  return false;
}

// Expects a state refused both ways it can come: sent by the other game and read from a replay,
// with a reason that names the field, its value and the words given.
void expect_refused(const sim_state& s, const std::string& name, int32_t value, const std::string& words) {
  SCOPED_TRACE(name + " " + std::to_string(value));
  const std::vector<uint32_t> values = packed_with(s, name, value);
  sim_state out;
  const char* why = "";
  EXPECT_FALSE(sim_unpack(out, values.data(), (int)values.size(), &why));
  const std::string reason = why;
  if (words != "range") {
    EXPECT_NE(reason.find(name + " " + std::to_string(value)), std::string::npos) << reason;
  }
  EXPECT_NE(reason.find(words), std::string::npos) << reason;
  replay_file r;
  std::string line;
  EXPECT_FALSE(parse_replay(replay_with(s, name, value), MROWLIX_VERSION, &r, &line));
  EXPECT_NE(line.find(words), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
}

// Expects a state taken both ways.
void expect_taken(const sim_state& s, const std::string& name, int32_t value) {
  SCOPED_TRACE(name + " " + std::to_string(value));
  const std::vector<uint32_t> values = packed_with(s, name, value);
  sim_state out;
  const char* why = "";
  EXPECT_TRUE(sim_unpack(out, values.data(), (int)values.size(), &why)) << why;
  replay_file r;
  std::string line;
  EXPECT_TRUE(parse_replay(replay_with(s, name, value), MROWLIX_VERSION, &r, &line)) << line;
}

}  // namespace

// Every sprite id in each picture field of a fighter: only its kind's own sprite for that use is
// taken; a picture of another use is refused as unfit (the fight display scaled a menu button as
// a face), another kind's as not the fighter's own.
TEST(StateCheck, EachPictureFieldTakesOnlyItsKindsSprite) {
  const sim_state s = fight_under_way();
  ASSERT_TRUE(sim_has_fighters(s));
  struct picture_case {
    const char* field;  // of the fighter block
    const char* what;   // the reason's words for a picture of another use
  } const cases[] = {
      {"portrait", "is not a portrait"},    {"label", "is not a name label"},
      {"walk_sprite", "is not a walk sheet"}, {"guard_sprite", "is not a guard sheet"},
      {"growl_sprite", "is not a growl sheet"}, {"attack_sprite", "is not a claw sheet"},
  };
  for (int place = 0; place < FIGHTERS; place++) {
    const obj_data& f = s.fighters[place];
    const cat_kind& own = CAT_KINDS[f.kind];
    for (const picture_case& c : cases) {
      const std::string name = "fighters[" + std::to_string(place) + "]." + c.field;
      for (int32_t id : every_sprite_id()) {
        bool fits_some_kind = false;
        for (const cat_kind& k : CAT_KINDS) fits_some_kind = fits_some_kind || in_set(k, c.field, id);
        if (in_set(own, c.field, id))
          expect_taken(s, name, id);
        else if (fits_some_kind)
          expect_refused(s, name, id, "'s (");
        else
          expect_refused(s, name, id, c.what);
      }
    }
  }
}

// The pictures the fight display crashed on, as the portrait of either player: refused with the
// field, the value and what would fit.
TEST(StateCheck, APortraitThatIsNoFaceIsRefused) {
  const sim_state s = fight_under_way();
  for (int place = 0; place < FIGHTERS; place++)
    for (int32_t id : {5, 6, 7, 8, 17, 20, 26, 39, 40})
      expect_refused(s, "fighters[" + std::to_string(place) + "].portrait", id, "is not a portrait (31, 16 or 37)");
}

// The other fields that name a picture or an image of one: the sheet shown, the image counters,
// the splash, the banner's level, the room, the kind; and no picture where there is no fighter.
TEST(StateCheck, OtherPictureFieldsAreChecked) {
  const sim_state fight = fight_under_way();
  const obj_data& p1 = fight.fighters[0];
  ASSERT_TRUE(p1.shown);
  struct field_case {
    std::string field;
    int32_t value;
    const char* words;  // "" when the value is taken
  } const cases[] = {
      {"fighters[0].shown_sprite", p1.walk_sprite, ""},
      {"fighters[0].shown_sprite", p1.attack_sprite, ""},
      {"fighters[0].shown_sprite", p1.portrait, "is not one of its walk, guard, growl or claw sheets"},
      {"fighters[0].shown_sprite", SPR_YELLOW_WALK, "is not one of its"},
      {"fighters[0].shown_sprite", SPR_SPLASH, "is not one of its"},
      {"fighters[0].shown_sprite", 0, "is not one of its"},
      {"fighters[1].shown_sprite", SPR_ARENA, "is not one of its"},
      {"fighters[0].shown_image", -WALK_IMAGES, ""},
      {"fighters[0].shown_image", ATTACK_IMAGES, ""},
      {"fighters[0].shown_image", -WALK_IMAGES - 1, "range"},
      {"fighters[0].shown_image", ATTACK_IMAGES + 1, "range"},
      {"fighters[1].image_index", ATTACK_IMAGES + 1, "range"},
      {"fighters[1].image_index", -64, "range"},
      {"cpu.enemy_last_image_index", 64, "range"},
      {"fighters[0].shown_splash", SPLASH_IMAGES - 1, ""},
      {"fighters[0].shown_splash", SPLASH_IMAGES, "range"},
      {"frame_dam_p1", SPLASH_IMAGES, "range"},
      {"frame_dam_p2", -1, "range"},
      {"cpu_level", TOP_LEVEL, ""},
      {"cpu_level", TOP_LEVEL + 1, "range"},
      {"cpu_level", 0, "range"},
      {"shown_room", ROOM_ENDING + 1, "range"},
      {"fighters[0].kind", FIGHTER_KINDS, "range"},
      {"fighters[0].shown_glow", GLOW_MAX + 1, "range"},
      {"cp.portrait", SPR_BLACK_PORTRAIT, "names a picture, and cp is no fighter"},
      {"cp.shown_sprite", SPR_BLACK_WALK, "names a picture"},
      {"cp.label", SPR_MUTANT_LABEL, "names a picture"},
  };
  for (const field_case& c : cases) {
    if (c.words[0])
      expect_refused(fight, c.field, c.value, c.words);
    else
      expect_taken(fight, c.field, c.value);
  }
  // An empty place names no picture either.
  sim_state menu;
  sim_reset(menu, sim_rules{}, 1);
  expect_taken(menu, "fighters[1].portrait", 0);
  expect_refused(menu, "fighters[1].portrait", SPR_BLACK_PORTRAIT, "names a picture, and fighters[1] is no fighter");
  expect_refused(menu, "fighters[0].walk_sprite", SPR_BUTTON_FIRST, "is no fighter");
  expect_refused(menu, "fighters[0].shown_sprite", SPR_GREY_WALK, "is no fighter");
}

// Every state of real play passes: each frame of the kept replays, of ladder fights of every
// kind against every CPU kind, the mutant at the top, at both frame rates, and of two players'
// fights with the mutant rule.
TEST(StateCheck, EveryStateOfPlayPasses) {
  auto passes = [](const sim_state& s, const std::string& where) {
    const char* why = "";
    if (sim_check_pictures(s, &why)) return true;
    ADD_FAILURE() << where << " frame " << s.frame << ": " << why;
    return false;
  };
  for (const char* file : KEPT) {
    replay_file r;
    std::string why;
    ASSERT_TRUE(read_replay_file(REPLAYS + file, MROWLIX_VERSION, &r, &why)) << why;
    sim_state s;
    if (r.from_menu)
      sim_reset(s, r.rules, r.seed);
    else
      s = r.start;
    replay_cursor at = {};
    frame_input in;
    while (next_replay_input(r, &at, &in) && passes(s, file)) sim_step(s, in, nullptr);
  }
  int states = 0;
  for (bool low_fps : {false, true})
    for (int p1 = 0; p1 < PICKABLE_KINDS; p1++)
      for (int p2 = 0; p2 < PICKABLE_KINDS; p2++)
        for (int level : {1, 4, TOP_LEVEL}) {
          sim_rules rules = {};
          rules.low_fps = low_fps;
          sim_state s = one_player_fight(p1 * 7 + p2 + level, level, p1, p2, rules);
          sim_bot bot = make_bot(1, (uint32_t)(p1 + 3 * p2 + level));
          for (int f = 0; f < 3000 && sim_has_fighters(s); f++, states++) {
            if (!passes(s, "kinds " + std::to_string(p1) + " " + std::to_string(p2))) break;
            // And what passes the check goes through the packing whole.
            std::vector<uint32_t> values(sim_field_count());
            sim_pack(s, values.data());
            sim_state back;
            const char* why = "";
            ASSERT_TRUE(sim_unpack(back, values.data(), (int)values.size(), &why)) << why;
            frame_input in = {};
            bot_input(&bot, s, &in);
            sim_step(s, in, nullptr);
          }
        }
  // Two players over the network, the black cat made the mutant by the rule, fight after fight.
  int mutant_states = 0;
  for (int p2 = 0; p2 < PICKABLE_KINDS; p2++) {
    sim_rules rules = {};
    rules.mutant = true;
    sim_state s;
    sim_start_session(s, rules, 11 + p2);
    ASSERT_TRUE(sim_start_fight(s, true, KIND_BLACK, p2));
    sim_bot bots[PLAYERS] = {make_bot(1, 5 + p2), make_bot(2, 9 + p2)};
    for (int f = 0; f < 4000; f++, states++) {
      if (!passes(s, "two players, kind " + std::to_string(p2))) break;
      if (is_mutant(sim_player(s, 1))) mutant_states++;
      frame_input in = {};
      for (sim_bot& bot : bots) bot_input(&bot, s, &in);
      sim_step(s, in, nullptr);
    }
  }
  EXPECT_GT(states, 10000);
  EXPECT_GT(mutant_states, 1000);
}

// States that pass, at the extremes of what they may name and hold, draw without fault: every
// kind and the mutant, every sheet and image it may show, far off the screen, the health and
// rage at their ends, the splash's last image, the overlay at both ends of its slide, the
// banner's top level, with and without the helpers. The sanitizer build proves no byte is read
// or written outside a picture.
TEST(StateCheck, StatesThatPassDrawWithoutFault) {
  headless_fresh_game();
  BITMAP* page = new_page();
  const int32_t coordinates[] = {-100000, -CELL, 0, SCREEN_WIDTH - 1, 100000};
  int drawn = 0;
  // Checks a state as the other game's would be, then paints it as the game paints a frame.
  auto draw = [&](sim_state s) {
    std::vector<uint32_t> values(sim_field_count());
    sim_pack(s, values.data());
    const char* why = "";
    sim_state checked;
    ASSERT_TRUE(sim_unpack(checked, values.data(), (int)values.size(), &why)) << why;
    game = checked;
    redraw_all(page);
    drawn++;
  };
  for (bool helpers : {false, true}) {
    settings.helpers = helpers;
    for (int p1 = 0; p1 < FIGHTER_KINDS; p1++)
      for (int p2 = 0; p2 < FIGHTER_KINDS; p2++) {
        sim_state s = fight_under_way(p1 < PICKABLE_KINDS ? p1 : KIND_BLACK, p2 < PICKABLE_KINDS ? p2 : KIND_BLACK,
                                      p2 == KIND_MUTANT ? TOP_LEVEL : 3);
        ASSERT_TRUE(sim_has_fighters(s));
        assign_cat_sprites(&s.fighters[s.cp.p1_cat], p1);
        assign_cat_sprites(&s.fighters[s.cp.p2_cat], p2);
        for (obj_data& f : s.fighters) f.shown_sprite = f.walk_sprite;
        for (int place = 0; place < FIGHTERS; place++) {
          for (int32_t obj_data::*sheet :
               {&obj_data::walk_sprite, &obj_data::guard_sprite, &obj_data::growl_sprite, &obj_data::attack_sprite}) {
            sim_state t = s;
            obj_data& f = t.fighters[place];
            f.shown_sprite = f.*sheet;
            for (int32_t image = -WALK_IMAGES; image <= ATTACK_IMAGES; image++) {
              f.shown_image = image;
              f.faces_left = image % 2 != 0;
              f.shown_splash = image % 3 == 0 ? SPLASH_IMAGES - 1 : -1;
              draw(t);
            }
          }
          for (int32_t x : coordinates)
            for (int32_t y : coordinates) {
              sim_state t = s;
              t.fighters[place].shown_x = x;
              t.fighters[place].shown_y = y;
              t.fighters[place].shown_glow = GLOW_MAX;
              draw(t);
            }
        }
        // The bar's tints and the overlay at their ends.
        struct ends {
          int32_t health, max_health, rage, max_rage;
        } const tints[] = {{-1000000, 1, 1000000, 1}, {1000000, 1, -1000000, 1}, {0, 0, 0, 0},
                           {1000000, 1000000, 1000000, 1000000}, {-1000000, 1000000, -1000000, 1000000}};
        for (const ends& e : tints)
          for (int32_t ender : {0, SCREEN_HEIGHT / 2, SCREEN_HEIGHT}) {
            sim_state t = s;
            for (obj_data& f : t.fighters) {
              f.health = e.health;
              f.max_health = e.max_health;
              f.rage = e.rage;
              f.max_rage = e.max_rage;
            }
            t.fighters[t.cp.p2_cat].dead = ender > 0;
            t.cp.fight_over = ender > 0;
            t.ender = ender;
            t.cpu_level = ender == SCREEN_HEIGHT ? TOP_LEVEL : 1;
            draw(t);
            release_fight_display();
          }
      }
  }
  settings.helpers = DEFAULT_SETTINGS.helpers;
  release_fight_display();
  destroy_bitmap(page);
  headless_fresh_game();
  EXPECT_GT(drawn, 1000);
}

// The replays kept in fuzz/regressions crashed the game once; each is refused now with one line,
// or read and drawn without fault.
TEST(StateCheck, KeptReplaysThatOnceCrashedStayHarmless) {
  headless_fresh_game();
  BITMAP* page = new_page();
  const std::string folder = std::string(MROWLIX_SOURCE_DIR) + "/fuzz/regressions/";
  int seen = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".replay") continue;
    SCOPED_TRACE(name);
    seen++;
    replay_file r;
    std::string why;
    if (!read_replay_file(e.path().string(), MROWLIX_VERSION, &r, &why)) {
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
      if (name.rfind("portrait_", 0) == 0) {
        EXPECT_NE(why.find("is not a portrait"), std::string::npos) << why;
      }
      continue;
    }
    game = r.start;
    redraw_all(page);
  }
  EXPECT_GE(seen, 2);
  release_fight_display();
  destroy_bitmap(page);
  headless_fresh_game();
}
