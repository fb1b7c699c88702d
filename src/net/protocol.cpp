// Packets: every message written field by field, little-endian, sealed with a CRC-32 of its
// bytes, and read back only when the packet came whole and is exactly one message of ours, every
// count and frame in its range.
#include "protocol.h"

#include <cstring>

namespace {

const size_t HEADER_BYTES = 4 + 1 + 1 + 4 + 4;  // magic, version, kind, sequence, session

// The CRC-32 of the bytes (the polynomial of zip and Ethernet): a flipped bit or a burst of
// damage up to 32 bits long always changes it.
uint32_t crc32_of(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; i++) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Appends little-endian values to a buffer of NET_MOST_BYTES, the checksum's room kept free.
struct writer {
  uint8_t* out;
  size_t size;
  bool full;

  void bytes(const void* data, size_t n) {
    if (full || size + n > NET_MOST_BYTES - NET_CHECKSUM_BYTES) {
      full = true;
      return;
    }
    std::memcpy(out + size, data, n);
    size += n;
  }
  void u8(uint8_t v) { bytes(&v, 1); }
  void u16(uint16_t v) {
    const uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
    bytes(b, 2);
  }
  void u32(uint32_t v) {
    const uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    bytes(b, 4);
  }
  void u64(uint64_t v) {
    u32((uint32_t)v);
    u32((uint32_t)(v >> 32));
  }
};

// Takes little-endian values from a packet; once it runs short every read fails.
struct reader {
  const uint8_t* data;
  size_t size;
  size_t at;
  bool short_of_bytes;

  bool bytes(void* into, size_t n) {
    if (short_of_bytes || at + n > size) {
      short_of_bytes = true;
      std::memset(into, 0, n);
      return false;
    }
    std::memcpy(into, data + at, n);
    at += n;
    return true;
  }
  uint8_t u8() {
    uint8_t v = 0;
    bytes(&v, 1);
    return v;
  }
  uint16_t u16() {
    uint8_t b[2];
    bytes(b, 2);
    return (uint16_t)(b[0] | b[1] << 8);
  }
  uint32_t u32() {
    uint8_t b[4];
    bytes(b, 4);
    return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
  }
  uint64_t u64() {
    const uint64_t lo = u32();
    return lo | (uint64_t)u32() << 32;
  }
};

// A frame of a packet: within a session's reach (-1 names no frame, for an acknowledgement).
bool frame_ok(int32_t f, bool may_be_none) { return (may_be_none && f == -1) || (f >= 0 && f <= NET_MOST_FRAME); }

// A game's identity; a refusal leaves out the data's hash, which is the host's to keep.
void write_identity(writer& w, const net_identity& id, bool with_data) {
  w.bytes(id.version, NET_VERSION_TEXT);
  if (with_data) w.u64(id.data_hash);
  w.u8(id.rules);
}

bool read_identity(reader& r, net_identity* id, bool with_data) {
  r.bytes(id->version, NET_VERSION_TEXT);
  id->version[NET_VERSION_TEXT] = '\0';
  id->data_hash = with_data ? r.u64() : 0;
  id->rules = r.u8();
  // The version is printable text, padded with NULs after it and nothing else.
  bool ended = false;
  for (int i = 0; i < NET_VERSION_TEXT; i++) {
    const char c = id->version[i];
    if (c == '\0') {
      ended = true;
    } else if (ended || c < 0x20 || c > 0x7e) {
      return false;
    }
  }
  return id->version[0] != '\0' && (id->rules & ~(RULE_LOW_FPS | RULE_IMMORTALITY | RULE_MUTANT)) == 0;
}

// A run of inputs: the first frame, the count and the inputs.
void write_inputs(writer& w, const net_message& m) {
  w.u32((uint32_t)m.first);
  w.u8((uint8_t)m.count);
  for (int i = 0; i < m.count; i++) w.u16(m.inputs[i]);
}

bool read_inputs(reader& r, net_message* m) {
  m->first = (int32_t)r.u32();
  m->count = r.u8();
  if (m->count > NET_MOST_INPUTS) return false;
  for (int i = 0; i < m->count; i++) {
    m->inputs[i] = r.u16();
    if (m->inputs[i] & ~NET_INPUT_MASK) return false;
  }
  return frame_ok(m->first, false) && m->first + m->count - 1 <= NET_MOST_FRAME;
}

}  // namespace

const char* const NET_DAMAGED = "damaged on the way (its checksum differs)";

size_t write_message(const net_message& m, uint8_t* out) {
  writer w = {out, 0, false};
  w.u32(NET_MAGIC);
  w.u8(NET_VERSION);
  w.u8(m.kind);
  w.u32(m.sequence);
  w.u32(m.session);
  switch (m.kind) {
    case NET_HELLO:
      w.u32(m.nonce);
      w.u64(m.cookie);
      write_identity(w, m.identity, true);
      break;
    case NET_WELCOME:
      w.u32(m.nonce);
      w.u32(m.seed);
      break;
    case NET_REFUSE:
      w.u32(m.nonce);
      w.u8(m.refusal);
      write_identity(w, m.identity, false);
      break;
    case NET_COOKIE:
      w.u32(m.nonce);
      w.u64(m.cookie);
      break;
    case NET_INPUT:
      if (m.count > NET_MOST_INPUTS) return 0;
      w.u32((uint32_t)m.frame);
      w.u32((uint32_t)m.ack);
      w.u8((uint8_t)m.advantage);
      w.u32(m.ping);
      w.u32(m.pong);
      w.u16(m.held);
      w.u32((uint32_t)m.hash_frame);
      w.u64(m.hash);
      write_inputs(w, m);
      break;
    case NET_STATE:
      if (m.count > NET_MOST_FIELDS) return 0;
      w.u32((uint32_t)m.frame);
      w.u16(m.count);
      for (int i = 0; i < m.count; i++) w.u32(m.values[i]);
      break;
    case NET_LEAVE:
      if (m.count > NET_MOST_INPUTS) return 0;
      w.u32((uint32_t)m.frame);
      w.u64(m.hash);
      write_inputs(w, m);
      break;
    default:
      return 0;
  }
  if (w.full) return 0;
  seal_packet(out, w.size + NET_CHECKSUM_BYTES);
  return w.size + NET_CHECKSUM_BYTES;
}

bool packet_intact(const uint8_t* data, size_t size) {
  if (size < HEADER_BYTES + NET_CHECKSUM_BYTES || size > NET_MOST_BYTES) return false;
  const uint8_t* sum = data + size - NET_CHECKSUM_BYTES;
  const uint32_t carried = (uint32_t)sum[0] | (uint32_t)sum[1] << 8 | (uint32_t)sum[2] << 16 | (uint32_t)sum[3] << 24;
  return carried == crc32_of(data, size - NET_CHECKSUM_BYTES);
}

void seal_packet(uint8_t* data, size_t size) {
  if (size < NET_CHECKSUM_BYTES) return;
  const uint32_t crc = crc32_of(data, size - NET_CHECKSUM_BYTES);
  for (size_t i = 0; i < NET_CHECKSUM_BYTES; i++) data[size - NET_CHECKSUM_BYTES + i] = (uint8_t)(crc >> (8 * i));
}

bool read_message(const uint8_t* data, size_t size, net_message* m, const char** why) {
  *why = nullptr;
  if (size > NET_MOST_BYTES) {
    *why = "oversized";
    return false;
  }
  if (size < HEADER_BYTES + NET_CHECKSUM_BYTES) {
    *why = "too short";
    return false;
  }
  reader r = {data, size - NET_CHECKSUM_BYTES, 0, false};
  if (r.u32() != NET_MAGIC) {
    *why = "not ours";
    return false;
  }
  if (r.u8() != NET_VERSION) {
    *why = "another protocol version";
    return false;
  }
  if (!packet_intact(data, size)) {
    *why = NET_DAMAGED;
    return false;
  }
  std::memset(m, 0, sizeof *m);
  m->kind = (net_kind)r.u8();
  m->sequence = r.u32();
  m->session = r.u32();
  bool ok = true;
  switch (m->kind) {
    case NET_HELLO:
      m->nonce = r.u32();
      m->cookie = r.u64();
      ok = read_identity(r, &m->identity, true);
      break;
    case NET_WELCOME:
      m->nonce = r.u32();
      m->seed = r.u32();
      break;
    case NET_REFUSE:
      m->nonce = r.u32();
      m->refusal = r.u8();
      ok = read_identity(r, &m->identity, false) && m->refusal >= REFUSE_VERSION && m->refusal <= REFUSE_BUSY;
      break;
    case NET_COOKIE:
      m->nonce = r.u32();
      m->cookie = r.u64();
      break;
    case NET_INPUT:
      m->frame = (int32_t)r.u32();
      m->ack = (int32_t)r.u32();
      m->advantage = (int8_t)r.u8();
      m->ping = r.u32();
      m->pong = r.u32();
      m->held = r.u16();
      m->hash_frame = (int32_t)r.u32();
      m->hash = r.u64();
      ok = frame_ok(m->frame, false) && frame_ok(m->ack, true) && frame_ok(m->hash_frame, true) && read_inputs(r, m);
      break;
    case NET_STATE:
      m->frame = (int32_t)r.u32();
      m->count = r.u16();
      ok = frame_ok(m->frame, false) && m->count <= NET_MOST_FIELDS;
      for (int i = 0; ok && i < m->count; i++) m->values[i] = r.u32();
      break;
    case NET_LEAVE:
      m->frame = (int32_t)r.u32();
      m->hash = r.u64();
      ok = frame_ok(m->frame, false) && read_inputs(r, m);
      break;
    default:
      *why = "of an unknown kind";
      return false;
  }
  if (r.short_of_bytes) {
    *why = "cut short";
    return false;
  }
  if (!ok) {
    *why = "a value out of its range";
    return false;
  }
  if (r.at != r.size) {
    *why = "longer than its message";
    return false;
  }
  return true;
}
