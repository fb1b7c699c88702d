#!/usr/bin/env bash
# Two processes in a network namespace of the test's own, whose loopback drops packets at random
# (nftables' numgen: this machine's kernel has no netem, so the delay and jitter come from the
# bots themselves): both print the same lines, and a joiner that asks at a second address of the
# host's machine plays too. The namespace is removed at the end. Without the
# rights or the tools for it the test is skipped, saying why.
SCENARIO=namespace_loss
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIPPED: $SCENARIO: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "not root: a network namespace needs the rights"
command -v ip >/dev/null || skip "no ip command (iproute2)"
command -v nft >/dev/null || skip "no nft command (nftables)"
NS="mrowlix-net-$$"
ip netns add "$NS" 2>"$ART/netns.err" || skip "a network namespace cannot be made here: $(cat "$ART/netns.err")"
trap 'ip netns del "$NS" 2>/dev/null' EXIT
ip netns exec "$NS" ip link set lo up || fail "the namespace's loopback does not come up"
LOSS=15
ip netns exec "$NS" nft -f - <<NFT || fail "the dropping rule cannot be set"
table inet mrowlix_loss {
  chain out {
    type filter hook output priority 0; policy accept;
    meta l4proto udp numgen random mod 100 < $LOSS counter drop
  }
}
NFT
PREFIX=(ip netns exec "$NS")
play lossy_namespace 127.0.0.1 --speed 2 --seed 8 --fights 1 --delay 20 --jitter 10 --timeout 6000
dropped="$(ip netns exec "$NS" nft list table inet mrowlix_loss | sed -n 's/.*counter packets \([0-9]*\).*/\1/p')"
log "nftables dropped ${dropped:-?} packets"
[ "${dropped:-0}" -gt 0 ] || fail "nftables dropped nothing: the link was not lossy"
same_lines lossy_namespace 2
# A host on every address, a joiner asking at another address of the host's machine (the
# namespace's own loopback, 127.0.0.2): the system would answer from 127.0.0.1; the host answers
# from the address it was asked at, and the joiner knows its answer by the hello's nonce anyway.
play second_address 127.0.0.2 --speed 4 --seed 9 --fights 1 --timeout 6000
same_lines second_address 2
log "passed"
