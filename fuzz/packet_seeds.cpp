// Writes seeds for the packet fuzzer: packets of every kind, as two sessions of session 77 send
// them to each other over a few seconds of play, and the state of a fight in progress, one file
// each: mrowlix_packet_seeds FOLDER
#include "net/session.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<uint8_t>> sent;  // every packet, in the order sent

void keep(void*, const uint8_t* data, size_t size) { sent.emplace_back(data, data + size); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  sim_state start;
  sim_start_session(start, sim_rules{}, 5);
  online_session* a = new online_session();
  online_session* b = new online_session();
  session_start(a, true, 77, start, session_config{});
  session_start(b, false, 77, start, session_config{});
  int64_t now = 0;
  for (int f = 0; f < 300; f++, now += 17) {
    const size_t before = sent.size();
    cue_list sounds{};
    session_tick(a, now, (net_input)(f % 7 == 0 ? 0x1041 : 0), &sounds, {keep, nullptr});
    session_tick(b, now, (net_input)(f % 5 == 0 ? 0x0082 : 0), &sounds, {keep, nullptr});
    for (size_t i = before; i < sent.size(); i++) session_receive(i % 2 ? a : b, sent[i].data(), sent[i].size(), now);
  }
  session_leave(a, {keep, nullptr});
  net_message state = {};
  state.kind = NET_STATE;
  state.session = 77;
  state.frame = 270;
  state.count = (uint16_t)sim_field_count();
  sim_pack(start, state.values);
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(state, packet);
  sent.emplace_back(packet, packet + size);
  int written = 0;
  for (size_t i = 0; i < sent.size(); i += 23) {
    const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(i) + ".packet";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) continue;
    std::fwrite(sent[i].data(), 1, sent[i].size(), f);
    std::fclose(f);
    written++;
  }
  const std::string last = std::string(argv[1]) + "/seed-last.packet";
  if (FILE* f = std::fopen(last.c_str(), "wb")) {
    std::fwrite(sent.back().data(), 1, sent.back().size(), f);
    std::fclose(f);
  }
  // And the state of a fight in progress, the mutant against the grey cat, so that the fuzzer's
  // states name fighters' pictures for the check and the drawing.
  sim_state fight;
  sim_reset(fight, sim_rules{}, 9);
  fight.cpu_level = TOP_LEVEL;
  sim_start_fight(fight, false, KIND_GREY, KIND_BLACK);
  for (int f = 0; f < 90; f++) sim_step(fight, frame_input{}, nullptr);
  state.frame = 90;
  sim_pack(fight, state.values);
  const size_t fight_size = write_message(state, packet);
  const std::string fight_path = std::string(argv[1]) + "/seed-fight-state.packet";
  if (FILE* f = std::fopen(fight_path.c_str(), "wb")) {
    std::fwrite(packet, 1, fight_size, f);
    std::fclose(f);
  }
  std::printf("%d packet seeds written\n", written + 2);
  delete a;
  delete b;
  return 0;
}
