// The C library's random numbers in bulk: the menu's noise needs about 1.5 million of
// them in one frame, and rand() takes a lock around every single draw. Here the values
// are made by stepping the library's own generator state directly, so every value and
// the state left behind are exactly those of the same number of rand() calls. A check
// at start compares a few hundred values with rand(); wherever the library's generator
// is not the one expected, plain rand() is used instead. No thread but the game's own
// draws random numbers, so nothing can draw between the two locks taken here.
// The same reading and writing of the library's state lends its stream to the game's
// fight, which steps its own copy of the generator, and takes it back after the step.
#include "mrowlix.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const int CHECK_VALUES = 400;  // values compared with rand() by the check

#ifdef __GLIBC__
// The library's additive generator, as srand() leaves it: a table of 31 words, a front
// and a rear position three apart; the word before the table tells the type and the rear.
const int GENERATOR_TYPE = 3;
const int TYPES = 5;           // the type is the word modulo this, the rear the quotient
const int DEGREE = 31;
const int STATE_BYTES = 128;   // a state of our own, to swap in while the library's is read

enum check_result { NOT_CHECKED, STEPS_MATCH, STEPS_DIFFER };
check_result checked = NOT_CHECKED;
bool forced_plain = false;           // tests: use rand() whatever the check found
alignas(int32_t) char own_state[STATE_BYTES];  // swapped in for the moment the library's is stepped
random_data own_data;

// The library's generator as it stood when taken: its state words, type and rear.
struct taken_state {
  char* swapped_out;  // what setstate() gave back: the type-and-rear word, then the table
  int32_t* table;
  int rear;
};

// Takes the library's state out of use: its position is written into its first word on the way.
// False, with the state back in use, when it is not the generator expected.
bool take_state(taken_state* s) {
  static bool own_ready = false;
  if (!own_ready) {
    std::memset(&own_data, 0, sizeof own_data);
    if (initstate_r(1, own_state, sizeof own_state, &own_data) != 0) return false;
    own_ready = true;
  }
  s->swapped_out = setstate(own_state);
  if (!s->swapped_out) return false;
  int32_t word;
  std::memcpy(&word, s->swapped_out, sizeof word);
  s->table = reinterpret_cast<int32_t*>(s->swapped_out) + 1;
  s->rear = word / TYPES;
  if (word % TYPES != GENERATOR_TYPE || s->rear < 0 || s->rear >= DEGREE) {
    setstate(s->swapped_out);
    return false;
  }
  return true;
}

// Puts the library's state back in use at its new rear position.
void give_back(const taken_state& s) {
  const int32_t word = TYPES * s.rear + GENERATOR_TYPE;
  std::memcpy(s.swapped_out, &word, sizeof word);
  setstate(s.swapped_out);
}

// The next `count` values of the generator whose table and rear are given, advancing both,
// exactly as random_r() does it: the game's own stepping of the same generator.
void step(int32_t* table, int* rear, int* out, int count) {
  sim_rng r;
  std::memcpy(r.table, table, sizeof r.table);
  r.rear = *rear;
  rng_fill(r, out, count);
  std::memcpy(table, r.table, sizeof r.table);
  *rear = r.rear;
}

// Steps a copy of the library's state and compares its values and the state it leaves with
// those of rand(); the library's generator ends where it began.
bool steps_match_rand() {
  taken_state lib;
  if (!take_state(&lib)) return false;
  int32_t before[DEGREE];
  std::memcpy(before, lib.table, sizeof before);
  const int rear_before = lib.rear;
  int32_t copy[DEGREE];
  std::memcpy(copy, before, sizeof copy);
  int stepped_rear = lib.rear;
  int stepped[CHECK_VALUES];
  step(copy, &stepped_rear, stepped, CHECK_VALUES);
  give_back(lib);

  bool same = true;
  for (int i = 0; i < CHECK_VALUES; i++) same = (rand() == stepped[i]) && same;
  if (!take_state(&lib)) return false;
  same = same && lib.rear == stepped_rear && std::memcmp(lib.table, copy, sizeof copy) == 0;
  std::memcpy(lib.table, before, sizeof before);
  lib.rear = rear_before;
  give_back(lib);
  return same;
}
#endif

}  // namespace

// Checks once whether the library's generator can be stepped directly; true when it can.
bool check_rand_steps() {
#ifdef __GLIBC__
  if (checked == NOT_CHECKED) checked = steps_match_rand() ? STEPS_MATCH : STEPS_DIFFER;
  return checked == STEPS_MATCH && !forced_plain;
#else
  return false;
#endif
}

// Tests only: the check is made again at the next use, on whatever generator the library has then.
void forget_rand_check() {
#ifdef __GLIBC__
  checked = NOT_CHECKED;
#endif
}

// Tests only: from now on draw through plain rand() (true) or as the check decides (false).
void force_plain_rand(bool plain) {
#ifdef __GLIBC__
  forced_plain = plain;
#else
  (void)plain;
#endif
}

// The C library's generator copied into the game's: the same table and position.
bool rng_from_c_library(sim_rng* r) {
#ifdef __GLIBC__
  taken_state lib;
  check_rand_steps();
  if (checked != STEPS_MATCH || !take_state(&lib)) return false;
  std::memcpy(r->table, lib.table, sizeof r->table);
  r->rear = lib.rear;
  give_back(lib);
  return true;
#else
  (void)r;
  return false;
#endif
}

// The game's generator made the C library's, so that rand() goes on from where the game left it.
bool rng_to_c_library(const sim_rng& r) {
#ifdef __GLIBC__
  taken_state lib;
  check_rand_steps();
  if (checked != STEPS_MATCH || !take_state(&lib)) return false;
  if (r.rear < 0 || r.rear >= DEGREE) {
    give_back(lib);
    return false;
  }
  std::memcpy(lib.table, r.table, sizeof r.table);
  lib.rear = r.rear;
  give_back(lib);
  return true;
#else
  (void)r;
  return false;
#endif
}

// The next `count` values of rand(), in order, leaving the generator where that many rand()
// calls would.
void next_rand_values(int* out, int count) {
#ifdef __GLIBC__
  taken_state lib;
  if (check_rand_steps() && take_state(&lib)) {
    step(lib.table, &lib.rear, out, count);
    give_back(lib);
    return;
  }
#endif
  for (int i = 0; i < count; i++) out[i] = rand();
}
