// Plain UDP sockets for a fight over the network, IPv4 and IPv6: a host listens on a port, a
// joiner sends to a host found by name. Never blocking: the frame loop asks for what has come.
#ifndef MROWLIX_NET_UDP_H
#define MROWLIX_NET_UDP_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/socket.h>

const int DEFAULT_PORT = 7413;  // the port a host listens on when none is given

// One of this machine's addresses, as a packet reached it or leaves it.
struct udp_local {
  sockaddr_storage address = {};  // the address (its port unused)
  socklen_t len = 0;              // 0 for none: the system picks
  int interface = 0;              // the interface it came in on, for an IPv6 link-local address
};

// One socket and the other side's address, once known.
struct udp_link {
  int fd = -1;                  // the socket, -1 when closed
  sockaddr_storage peer = {};   // where packets go
  socklen_t peer_len = 0;       // 0 while the other side is unknown
  udp_local from;               // the address they leave from: the one the other side reached
};

// How a packet came: how long it waited in the socket before it was taken, and the address of
// this machine it was sent to.
struct udp_arrival {
  int64_t waited_us = 0;  // from its arrival to its taking, by the system's own stamp
  udp_local to;           // the address it reached, when the system tells
};

// Where a joiner looks for its host: "HOST", "HOST:PORT", "[IPv6]:PORT" or a bare IPv6 address.
// False, with why, for anything else (an empty host, a port that is not 1 to 65535).
bool parse_host_port(const std::string& text, int default_port, std::string* host, int* port, std::string* why);
// A port word: 1 to 65535; false otherwise.
bool parse_port(const std::string& text, int* port);

// Listens on a port of every address, IPv6 and IPv4 alike where the system allows; false with why.
bool udp_listen(udp_link* link, int port, std::string* why);
// One address a name stands for, as the system found it.
struct found_address {
  sockaddr_storage address;  // the address and port
  socklen_t len;             // its size
  int family;                // the socket to open for it
  int socktype;
  int protocol;
};

// Finds the addresses of a host's name (or its address written out) for a port: true with them
// in *found, or false with why. The system's lookup, which may take seconds for a name.
typedef bool (*name_resolver)(const std::string& host, int port, std::vector<found_address>* found, std::string* why);
bool resolve_name(const std::string& host, int port, std::vector<found_address>* found, std::string* why);
// Whether a host is an address written out (IPv4 or IPv6), which needs no lookup.
bool numeric_host(const std::string& host);
// Makes the first of the addresses found for a host that takes a socket the other side; false with why.
bool udp_open_found(udp_link* link, const std::vector<found_address>& found, const std::string& host, std::string* why);
// Finds a host by name or address and makes it the other side; false with why.
bool udp_open_to(udp_link* link, const std::string& host, int port, std::string* why);
// Sends to the other side; a packet that cannot go is lost, as on the network.
void udp_send(udp_link* link, const uint8_t* data, size_t size);
// Sends to an address of its own, as a host answers a game that asked to join, from the address
// of this machine given (the one that game reached: a host on every address answers from the one
// it was asked at), or from the one the system picks.
void udp_send_to(udp_link* link, const sockaddr_storage& to, socklen_t to_len, const uint8_t* data, size_t size,
                 const udp_local* from = nullptr);
// One packet that has come, if any: its size (0 and up), or -1 when none has; its sender in *from,
// and how it came in *how when given.
long udp_receive(udp_link* link, uint8_t* buffer, size_t capacity, sockaddr_storage* from, socklen_t* from_len,
                 udp_arrival* how = nullptr);
// Whether two addresses are the same (an IPv4 address and its IPv6-mapped form alike).
bool same_address(const sockaddr_storage& a, socklen_t a_len, const sockaddr_storage& b, socklen_t b_len);
// An address as bytes, the same for an IPv4 address and its IPv6-mapped form: the family, the
// address and the port, into out (at least ADDRESS_MOST_BYTES); how many.
const size_t ADDRESS_MOST_BYTES = 1 + 16 + 2;
size_t address_bytes(const sockaddr_storage& a, socklen_t len, uint8_t* out);
// An address as text, "192.0.2.7:7413" or "[2001:db8::1]:7413".
std::string address_text(const sockaddr_storage& a, socklen_t len);
void udp_close(udp_link* link);

#endif
