#!/usr/bin/env bash
# Two processes on this machine play fights over real UDP sockets, IPv4 and IPv6, on a clean link
# and on one slowed and made lossy in the bots themselves: both print the same lines (each fight's
# end with its winner and the state's hash, then the leave). Games whose rule switches differ are
# refused, on both sides, with a line naming them.
SCENARIO=two_processes
source "$(dirname "$0")/lib.sh"

play clean_ipv4 127.0.0.1 --speed 4 --seed 5 --fights 2
same_lines clean_ipv4 3
play lossy_ipv4 127.0.0.1 --speed 2 --seed 6 --fights 1 --delay 30 --jitter 20 --loss 10
same_lines lossy_ipv4 2
if ip -6 addr show dev lo 2>/dev/null | grep -q '::1'; then
  play clean_ipv6 '[::1]' --speed 4 --seed 7 --fights 1
  same_lines clean_ipv6 2
else
  log "NOTE: no IPv6 loopback here; the IPv6 run is left out"
fi

# The host plays with "mutant", the joiner without: both refuse, naming the switch words.
port="$(free_port)"
"$NETBOT" host "$port" --rules mutant >"$ART/refused-host.out" 2>"$ART/refused-host.err" &
host_pid=$!
"$NETBOT" join "127.0.0.1:$port" >"$ART/refused-join.out" 2>"$ART/refused-join.err"
join_rc=$?
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
[ "$join_rc" = 1 ] || fail "a joiner with other rules ended with $join_rc, not 1"
grep -q "the host refused: the host plays with the switch words mutant, this game with none" "$ART/refused-join.err" ||
  fail "the joiner's refusal does not name the rules: $(cat "$ART/refused-join.err")"
grep -q "refused a game from 127.0.0.1:[0-9]*: the joining game plays with the switch words none, this game with mutant" \
  "$ART/refused-host.err" || fail "the host's refusal does not name the rules: $(cat "$ART/refused-host.err")"
log "refused on both sides: $(cat "$ART/refused-join.err")"
log "passed"
