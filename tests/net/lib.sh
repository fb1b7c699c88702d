# Shared by the network tests: two headless bots (NETBOT) playing each other, their outputs kept
# in NET_ARTIFACTS/<scenario>/, and their fight lines compared. Sourced after setting SCENARIO.
set -u
: "${NETBOT:?}" "${NET_ARTIFACTS:?}"
ART="$NET_ARTIFACTS/$SCENARIO"
rm -rf "$ART"
mkdir -p "$ART"
log() { echo "[$(date +%H:%M:%S.%3N)] $SCENARIO: $*"; }
fail() { echo "FAIL: $SCENARIO: $*" >&2; exit 1; }

# A free UDP port on this machine: one that nothing listens on now.
free_port() {
  local p
  for ((p = 20000 + RANDOM % 20000; ; p++)); do
    ss -Hulpn "sport = :$p" 2>/dev/null | grep -q . || { echo "$p"; return; }
  done
}

# Plays one session: play NAME HOST-ADDRESS [words for both bots...]; the host listens, the
# joiner joins HOST-ADDRESS:PORT; both outputs and their status are kept. PREFIX (an array) goes
# before each bot's command, as "ip netns exec NAME" does.
play() {
  local name="$1" address="$2"; shift 2
  local port; port="$(free_port)"
  log "$name: host on port $port, joiner to $address"
  ${PREFIX[@]+"${PREFIX[@]}"} "$NETBOT" host "$port" "$@" >"$ART/$name-host.out" 2>"$ART/$name-host.err" &
  local host_pid=$!
  ${PREFIX[@]+"${PREFIX[@]}"} "$NETBOT" join "$address:$port" "$@" >"$ART/$name-join.out" 2>"$ART/$name-join.err"
  JOIN_RC=$?
  wait "$host_pid"
  HOST_RC=$?
  log "$name: host $HOST_RC, joiner $JOIN_RC"
  sed 's/^/  host:   /' "$ART/$name-host.err"
  sed 's/^/  joiner: /' "$ART/$name-join.err"
}

# Both bots ended well and printed the same fight lines, at least $2 of them (fights and the leave).
same_lines() {
  local name="$1" least="$2"
  [ "$HOST_RC" = 0 ] || fail "$name: the host ended with $HOST_RC ($(tail -1 "$ART/$name-host.err"))"
  [ "$JOIN_RC" = 0 ] || fail "$name: the joiner ended with $JOIN_RC ($(tail -1 "$ART/$name-join.err"))"
  cmp -s "$ART/$name-host.out" "$ART/$name-join.out" ||
    fail "$name: the two sides' lines differ: $(diff "$ART/$name-host.out" "$ART/$name-join.out" | head -4)"
  local n; n="$(grep -c 'hash ' "$ART/$name-host.out")"
  [ "$n" -ge "$least" ] || fail "$name: $n lines with a hash, at least $least expected"
  log "$name: the same $n lines on both sides: $(tail -1 "$ART/$name-host.out")"
}
