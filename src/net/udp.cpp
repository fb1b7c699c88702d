// Plain UDP sockets, non-blocking, IPv4 and IPv6.
#include "udp.h"

#include "sim/escaped.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

// Opens non-blocking UDP sockets, moves packets over them, and parses, compares and prints the
// addresses they use. A link is filled either by listening, which leaves it without a peer, or by
// resolving a host and keeping the first address a socket can be made for. Each opening function
// closes the link first, so its fd must already be -1 or an open socket. A listening IPv6 socket
// also carries IPv4, whose addresses then come in mapped form; sending from a chosen address,
// comparing and printing therefore unmap them first.
const int HIGHEST_PORT = 65535;

// Makes a socket non-blocking and closed on exec, and asks the system to stamp each packet with
// its arrival and the address it reached (where it can: without them packets still come).
bool set_up(int fd) {
  // F_SETFL replaces the whole set of flags, so the present ones are read first and O_NONBLOCK is
  // added to them.
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return false;
  const int on = 1;
  // The results of these three are ignored on purpose: an IPv4 socket refuses the IPv6 option, for
  // one, and packets flow without it.
  setsockopt(fd, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);
  setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
  setsockopt(fd, IPPROTO_IPV6, IPV6_RECVPKTINFO, &on, sizeof on);
  return true;
}

// Microseconds of the wall clock, which the system's arrival stamps are on.
int64_t wall_us() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (int64_t)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// The IPv4 address inside an IPv6-mapped one, or the address itself.
sockaddr_storage unmapped(const sockaddr_storage& a, socklen_t* len) {
  // For anything but a mapped address *len stays as the caller gave it; it changes only together
  // with the family.
  if (a.ss_family != AF_INET6) return a;
  const sockaddr_in6& six = reinterpret_cast<const sockaddr_in6&>(a);
  if (!IN6_IS_ADDR_V4MAPPED(&six.sin6_addr)) return a;
  sockaddr_storage out = {};
  sockaddr_in& four = reinterpret_cast<sockaddr_in&>(out);
  four.sin_family = AF_INET;
  four.sin_port = six.sin6_port;
  // A mapped address keeps its IPv4 part in the last 4 of its 16 bytes, from index 12, already in
  // network order like the port.
  std::memcpy(&four.sin_addr, &six.sin6_addr.s6_addr[12], 4);
  *len = sizeof four;
  return out;
}

}  // namespace

bool parse_port(const std::string& text, int* port) {
  // Five digits at most keep atoi within int: "99999" still converts and is then refused by the
  // range check, while "00080" passes as 80. *port is written only on success.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const int p = std::atoi(text.c_str());
  if (p < 1 || p > HIGHEST_PORT) return false;
  *port = p;
  return true;
}

// On failure *host and *port may already have been changed, so the caller should use them only
// after true.
bool parse_host_port(const std::string& text, int default_port, std::string* host, int* port, std::string* why) {
  *port = default_port;
  std::string port_text;
  if (!text.empty() && text[0] == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos) {
      *why = "an IPv6 address opened with [ and not closed";
      return false;
    }
    *host = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') {
        *why = "something after the ] that is not :PORT";
        return false;
      }
      // With "[abc]:7000" the ] is at 4, so the host is the 3 characters from 1 and the port text
      // starts at 6. With nothing after the ] the default port stays.
      port_text = text.substr(close + 2);
      if (port_text.empty()) {
        *why = "a : without a port after it";
        return false;
      }
    }
  } else if (std::count(text.begin(), text.end(), ':') == 1) {
    // Exactly one colon parts host and port. Two or more mean a bare IPv6 address, which can be
    // given a port only in brackets.
    const size_t colon = text.find(':');
    *host = text.substr(0, colon);
    port_text = text.substr(colon + 1);
    if (port_text.empty()) {
      *why = "a : without a port after it";
      return false;
    }
  } else {
    *host = text;  // a name, an IPv4 address, or a bare IPv6 address
  }
  // Catches an empty text, "[]" and ":7000" alike.
  if (host->empty()) {
    *why = "no host named";
    return false;
  }
  if (!port_text.empty() && !parse_port(port_text, port)) {
    *why = "the port \"" + escaped(port_text) + "\" is not a number from 1 to 65535";
    return false;
  }
  return true;
}

bool udp_listen(udp_link* link, int port, std::string* why) {
  udp_close(link);
  int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd >= 0) {
    const int off = 0;
    // Must come before bind. With it off, the one socket takes IPv4 packets too, their senders
    // shown as mapped addresses.
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    sockaddr_in6 any = {};
    any.sin6_family = AF_INET6;
    any.sin6_addr = in6addr_any;
    any.sin6_port = htons((uint16_t)port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
      close(fd);
      // Any failure to bind leads to the IPv4 attempt below, so the error reported in the end is
      // that of the IPv4 attempt.
      fd = -1;
    }
  }
  if (fd < 0) {
    // No IPv6 here: IPv4 alone.
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
      *why = std::string("no socket: ") + std::strerror(errno);
      return false;
    }
    sockaddr_in any = {};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons((uint16_t)port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
      *why = "port " + std::to_string(port) + ": " + std::strerror(errno);
      // Closed only after the message is made, since close may change errno.
      close(fd);
      return false;
    }
  }
  if (!set_up(fd)) {
    *why = std::string("the socket cannot be set up: ") + std::strerror(errno);
    close(fd);
    return false;
  }
  // The link is touched only once everything has worked; after a failure it stays closed, as
  // udp_close left it.
  link->fd = fd;
  // No peer yet: udp_send does nothing on such a link, and packets go out through udp_send_to with
  // an address.
  link->peer_len = 0;
  return true;
}

// Looks up both address families and keeps the resolver's order, which is the order udp_open_found
// tries. The lookup may block for as long as the resolver takes. *found is replaced only on
// success.
bool resolve_name(const std::string& host, int port, std::vector<found_address>* found, std::string* why) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
  if (rc != 0) {
    *why = escaped(host) + ": " + gai_strerror(rc);
    return false;
  }
  found->clear();
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    found_address f = {};
    // Copied by value, because freeaddrinfo below releases what ai_addr points to.
    std::memcpy(&f.address, a->ai_addr, a->ai_addrlen);
    f.len = (socklen_t)a->ai_addrlen;
    f.family = a->ai_family;
    f.socktype = a->ai_socktype;
    f.protocol = a->ai_protocol;
    found->push_back(f);
  }
  freeaddrinfo(list);
  return true;
}

bool numeric_host(const std::string& host) {
  uint8_t bytes[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), bytes) == 1 || inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

// Takes the first address for which a socket can be made and set up. Nothing is sent or connected,
// so success does not tell whether the other side can be reached. When all fail, *why carries the
// last error.
bool udp_open_found(udp_link* link, const std::vector<found_address>& found, const std::string& host, std::string* why) {
  udp_close(link);
  std::string last = "no address";
  for (const found_address& a : found) {
    const int fd = socket(a.family, a.socktype, a.protocol);
    if (fd < 0) {
      last = std::strerror(errno);
      continue;
    }
    if (!set_up(fd)) {
      last = std::strerror(errno);
      close(fd);
      continue;
    }
    link->fd = fd;
    link->peer = a.address;
    link->peer_len = a.len;
    return true;
  }
  *why = escaped(host) + ": " + last;
  return false;
}

bool udp_open_to(udp_link* link, const std::string& host, int port, std::string* why) {
  // Closed here as well as in udp_open_found, so that a failed lookup also leaves the link closed.
  udp_close(link);
  std::vector<found_address> found;
  return resolve_name(host, port, &found, why) && udp_open_found(link, found, host, why);
}

void udp_send(udp_link* link, const uint8_t* data, size_t size) {
  if (link->peer_len == 0) return;
  udp_send_to(link, link->peer, link->peer_len, data, size, &link->from);
}

// Failures are not reported: a packet that cannot be sent is simply lost, as UDP allows anyway.
// Without a `from`, or with its len 0, the system picks the source address.
void udp_send_to(udp_link* link, const sockaddr_storage& to, socklen_t to_len, const uint8_t* data, size_t size,
                 const udp_local* from) {
  if (link->fd < 0) return;
  if (!from || from->len == 0) {
    sendto(link->fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), to_len);
    return;
  }
  iovec part = {const_cast<uint8_t*>(data), size};
  msghdr m = {};
  m.msg_name = const_cast<sockaddr_storage*>(&to);
  m.msg_namelen = to_len;
  m.msg_iov = &part;
  m.msg_iovlen = 1;
  // Sized for the IPv6 record, the larger of the two that may go in, and aligned because it is
  // read as a cmsghdr.
  alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(in6_pktinfo))] = {};
  m.msg_control = control;
  cmsghdr* c = reinterpret_cast<cmsghdr*>(control);
  socklen_t local_len = from->len;
  const sockaddr_storage local = unmapped(from->address, &local_len);
  if (local.ss_family == AF_INET) {
    // An IPv4 address, on a socket of either family: the system takes IP_PKTINFO for both.
    in_pktinfo info = {};
    // When sending, ipi_spec_dst is the source address to use. The interface index stays 0, which
    // leaves the choice of interface to routing.
    info.ipi_spec_dst = reinterpret_cast<const sockaddr_in&>(local).sin_addr;
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof info);
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
    // Cut down to the one record written, since the buffer has room for more than an IPv4 record
    // needs.
    m.msg_controllen = CMSG_SPACE(sizeof info);
  } else {
    in6_pktinfo info = {};
    info.ipi6_addr = reinterpret_cast<const sockaddr_in6&>(local).sin6_addr;
    info.ipi6_ifindex = (unsigned)from->interface;
    c->cmsg_level = IPPROTO_IPV6;
    c->cmsg_type = IPV6_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof info);
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
    m.msg_controllen = CMSG_SPACE(sizeof info);
  }
  // An address this machine no longer has: the system's own choice then.
  if (sendmsg(link->fd, &m, MSG_NOSIGNAL) < 0 && errno == EINVAL)
    sendto(link->fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), to_len);
}

// Returns the packet's length, or -1 when there is nothing to read; an empty packet gives 0. `how`
// may be null when the arrival details are not wanted.
long udp_receive(udp_link* link, uint8_t* buffer, size_t capacity, sockaddr_storage* from, socklen_t* from_len,
                 udp_arrival* how) {
  if (link->fd < 0) return -1;
  for (;;) {
    iovec part = {buffer, capacity};
    alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(timeval)) + CMSG_SPACE(sizeof(in6_pktinfo)) +
                                     CMSG_SPACE(sizeof(in_pktinfo))];
    // Built anew on each pass, because recvmsg writes the lengths it used back into it.
    msghdr m = {};
    m.msg_name = from;
    m.msg_namelen = sizeof *from;
    m.msg_iov = &part;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    // MSG_TRUNC makes the result the packet's true length, even beyond the buffer: a packet of
    // 2000 bytes with a capacity of 1500 returns 2000 with 1500 stored. The caller must compare
    // the result with the capacity before reading.
    const ssize_t got = recvmsg(link->fd, &m, MSG_TRUNC);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Nothing more has come, or the other side's port is closed for now (an ICMP answer):
      // either way there is nothing to read.
      return -1;
    }
    *from_len = m.msg_namelen;
    if (how) {
      *how = udp_arrival{};
      for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMP) {
          timeval stamp;
          std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
          const int64_t arrived = (int64_t)stamp.tv_sec * 1000000 + stamp.tv_usec;
          // A stamp of 5000000 read at 5003000 gives a wait of 3000 microseconds. The wall clock
          // can be set back in between, so a negative wait counts as 0.
          how->waited_us = std::max<int64_t>(0, wall_us() - arrived);
        } else if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
          in_pktinfo info;
          std::memcpy(&info, CMSG_DATA(c), sizeof info);
          sockaddr_in& four = reinterpret_cast<sockaddr_in&>(how->to.address);
          four.sin_family = AF_INET;
          // The address the packet was sent to, which udp_send_to can use as the source of an
          // answer. The port is not filled in.
          four.sin_addr = info.ipi_addr;
          how->to.len = sizeof four;
          how->to.interface = info.ipi_ifindex;
        } else if (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_PKTINFO) {
          in6_pktinfo info;
          std::memcpy(&info, CMSG_DATA(c), sizeof info);
          sockaddr_in6& six = reinterpret_cast<sockaddr_in6&>(how->to.address);
          six.sin6_family = AF_INET6;
          six.sin6_addr = info.ipi6_addr;
          how->to.len = sizeof six;
          how->to.interface = (int)info.ipi6_ifindex;
        }
      }
    }
    return (long)got;
  }
}

// A mapped IPv4 address equals its plain form, ports included. An IPv6 scope is not compared, and
// addresses of other families never match, not even themselves.
bool same_address(const sockaddr_storage& a, socklen_t a_len, const sockaddr_storage& b, socklen_t b_len) {
  const sockaddr_storage x = unmapped(a, &a_len);
  const sockaddr_storage y = unmapped(b, &b_len);
  if (x.ss_family != y.ss_family) return false;
  if (x.ss_family == AF_INET) {
    const sockaddr_in& p = reinterpret_cast<const sockaddr_in&>(x);
    const sockaddr_in& q = reinterpret_cast<const sockaddr_in&>(y);
    return p.sin_port == q.sin_port && p.sin_addr.s_addr == q.sin_addr.s_addr;
  }
  if (x.ss_family == AF_INET6) {
    const sockaddr_in6& p = reinterpret_cast<const sockaddr_in6&>(x);
    const sockaddr_in6& q = reinterpret_cast<const sockaddr_in6&>(y);
    return p.sin6_port == q.sin6_port && std::memcmp(&p.sin6_addr, &q.sin6_addr, sizeof p.sin6_addr) == 0;
  }
  return false;
}

// Writes the family, the address and the port in network order and returns the count: 7 bytes for
// IPv4, 19 for IPv6, so `out` needs room for 19. Another family gives its one byte alone.
size_t address_bytes(const sockaddr_storage& a, socklen_t len, uint8_t* out) {
  const sockaddr_storage x = unmapped(a, &len);
  size_t n = 0;
  out[n++] = (uint8_t)x.ss_family;
  if (x.ss_family == AF_INET) {
    const sockaddr_in& four = reinterpret_cast<const sockaddr_in&>(x);
    std::memcpy(out + n, &four.sin_addr, 4);
    n += 4;
    std::memcpy(out + n, &four.sin_port, 2);
    n += 2;
  } else if (x.ss_family == AF_INET6) {
    const sockaddr_in6& six = reinterpret_cast<const sockaddr_in6&>(x);
    std::memcpy(out + n, &six.sin6_addr, 16);
    n += 16;
    std::memcpy(out + n, &six.sin6_port, 2);
    n += 2;
  }
  return n;
}

std::string address_text(const sockaddr_storage& a, socklen_t len) {
  const sockaddr_storage x = unmapped(a, &len);
  char text[INET6_ADDRSTRLEN] = "?";
  if (x.ss_family == AF_INET) {
    const sockaddr_in& four = reinterpret_cast<const sockaddr_in&>(x);
    inet_ntop(AF_INET, &four.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(four.sin_port));
  }
  if (x.ss_family == AF_INET6) {
    const sockaddr_in6& six = reinterpret_cast<const sockaddr_in6&>(x);
    inet_ntop(AF_INET6, &six.sin6_addr, text, sizeof text);
    // The brackets keep the port's colon apart from the address's own, in the form parse_host_port
    // reads.
    return "[" + std::string(text) + "]:" + std::to_string(ntohs(six.sin6_port));
  }
  return "?";
}

void udp_close(udp_link* link) {
  if (link->fd >= 0) close(link->fd);
  // Marks the link closed, so a second call closes nothing. Clearing `from` keeps the next socket
  // from sending with the old one's source address.
  link->fd = -1;
  link->peer_len = 0;
  link->from = udp_local{};
}
