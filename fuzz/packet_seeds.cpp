// Writes seeds for the packet fuzzer: packets of every kind, as two sessions of session 77 send
// them to each other over a few seconds of play, the handshake's (a hello without a cookie and
// one with the cookie that holds, the cookie, the welcome and a refusal that answer the fuzzer's
// joiner), and the state of a fight in progress, one file each: mrowlix_packet_seeds FOLDER
#include "net/session.h"
#include "packet_fixture.h"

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
  session_start(a, true, SESSION_ID, start, session_config{});
  session_start(b, false, SESSION_ID, start, session_config{});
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
  state.session = SESSION_ID;
  state.frame = 270;
  state.count = (uint16_t)sim_field_count();
  sim_pack(start, state.values);
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(state, packet);
  sent.emplace_back(packet, packet + size);
  int written = 0;
  // The file of one packet in the folder.
  auto write_seed = [&](const std::string& name, const uint8_t* data, size_t n) {
    FILE* f = std::fopen((std::string(argv[1]) + "/" + name + ".packet").c_str(), "wb");
    if (!f) return;
    std::fwrite(data, 1, n, f);
    std::fclose(f);
    written++;
  };
  for (size_t i = 0; i < sent.size(); i += 23) write_seed("seed-" + std::to_string(i), sent[i].data(), sent[i].size());
  net_message hello = fuzz_good_hello();
  net_message cookie = {};
  cookie.kind = NET_COOKIE;
  cookie.nonce = FUZZ_NONCE;
  cookie.cookie = hello.cookie;
  net_message welcome = {};
  welcome.kind = NET_WELCOME;
  welcome.session = SESSION_ID;
  welcome.nonce = FUZZ_NONCE;
  welcome.seed = 5;
  net_message refuse = {};
  refuse.kind = NET_REFUSE;
  refuse.nonce = FUZZ_NONCE;
  refuse.refusal = REFUSE_VERSION;
  refuse.identity = fuzz_game();
  std::strcpy(refuse.identity.version, "0.9.9");
  const struct {
    const char* name;
    const net_message* m;
  } handshake[] = {{"hello-with-cookie", &hello}, {"cookie", &cookie}, {"welcome", &welcome}, {"refuse", &refuse}};
  for (const auto& h : handshake) write_seed(h.name, packet, write_message(*h.m, packet));
  hello.cookie = 0;
  write_seed("hello", packet, write_message(hello, packet));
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
  write_seed("seed-fight-state", packet, write_message(state, packet));
  std::printf("%d packet seeds written\n", written + 1);
  delete a;
  delete b;
  return 0;
}
