// The fight's random numbers: the C library's additive generator of degree 31, held in the
// state. Seeded and stepped exactly as srand() and rand() do it, so that a stream taken over
// from the C library goes on with the very numbers rand() would have given.
#include "sim.h"

#include <cstring>

namespace {

const int SEPARATION = 3;           // the two words summed are this far apart
const int SEED_MODULUS = 2147483647;  // the seeding's multiplicative generator, 16807 x mod 2^31 - 1
const int SEED_MULTIPLIER = 16807;
const int SCHRAGE_Q = 127773;       // the modulus divided by the multiplier, for a product that never overflows
const int SCHRAGE_R = 2836;         // and the remainder of that division
const int WARM_UP = 10 * RNG_DEGREE;  // numbers thrown away after seeding
const int BLOCK = 1024;             // sums worked out along one straight run at a time

}  // namespace

void rng_seed(sim_rng& r, unsigned seed) {
  if (seed == 0) seed = 1;
  int32_t word = (int32_t)seed;
  r.table[0] = (uint32_t)word;
  for (int i = 1; i < RNG_DEGREE; i++) {
    const long hi = word / SCHRAGE_Q;
    const long lo = word % SCHRAGE_Q;
    long next = SEED_MULTIPLIER * lo - SCHRAGE_R * hi;
    if (next < 0) next += SEED_MODULUS;
    word = (int32_t)next;
    r.table[i] = (uint32_t)word;
  }
  r.rear = 0;
  for (int i = 0; i < WARM_UP; i++) rng_next(r);
}

int rng_next(sim_rng& r) {
  const int front = (r.rear + SEPARATION) % RNG_DEGREE;
  r.table[front] += r.table[r.rear];
  const int value = (int)(r.table[front] >> 1);
  r.rear = (r.rear + 1) % RNG_DEGREE;
  return value;
}

// Read from the front, oldest first, the table is a run of the last 31 sums; each new sum is
// the one 31 back plus the one 3 back, so the sums are worked out along a straight run, in
// blocks, and the last 31 go back into the table.
void rng_fill(sim_rng& r, int* out, int count) {
  if (count <= 0) return;
  uint32_t run[RNG_DEGREE + BLOCK];
  const int front = (r.rear + SEPARATION) % RNG_DEGREE;
  for (int k = 0; k < RNG_DEGREE; k++) run[k] = r.table[(front + k) % RNG_DEGREE];
  for (int done = 0; done < count;) {
    const int n = count - done < BLOCK ? count - done : BLOCK;
    for (int i = 0; i < n; i++) {
      const uint32_t sum = run[i] + run[i + RNG_DEGREE - SEPARATION];
      run[i + RNG_DEGREE] = sum;
      out[done + i] = (int)(sum >> 1);
    }
    std::memmove(run, run + n, RNG_DEGREE * sizeof run[0]);
    done += n;
  }
  const int new_front = (int)((front + (long)count) % RNG_DEGREE);
  for (int k = 0; k < RNG_DEGREE; k++) r.table[(new_front + k) % RNG_DEGREE] = run[k];
  r.rear = (new_front + RNG_DEGREE - SEPARATION) % RNG_DEGREE;
}

int sim_rand(sim_state& s) { return rng_next(s.rng); }
