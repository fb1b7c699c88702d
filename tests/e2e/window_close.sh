#!/usr/bin/env bash
# The game's window: named and classed as the game ("mrowlix", "Mrowlix", as the desktop
# entry's StartupWMClass says), titled with the version, carrying the game's icon in the old
# hints and as _NET_WM_ICON; its
# close button (a WM_DELETE_WINDOW message, as a window manager sends it) ends the game
# with status 0, in the menu and in the middle of a fight.
SCENARIO=window_close
source "$(dirname "$0")/lib.sh"

# The id of the top-level window of class ("mrowlix" "Mrowlix"); "" when there is none.
game_window() {
  xwininfo -root -tree | awk 'index($0, "(\"mrowlix\" \"Mrowlix\")") {print $1; exit}'
}

# Sends the close button's message to the game's window and checks that the game ends with 0.
close_and_expect_zero() {
  local id
  id="$(game_window)"
  [ -n "$id" ] || fail "no window of class Mrowlix to close"
  "$E2E_CLOSE" "$id" || fail "the close message could not be sent to $id"
  wait_exit 15
  [ "$GAME_RC" = 0 ] || fail "the close button ended the game with status $GAME_RC, not 0"
}

step "start the display and the game in a window"
start_display
start_game windowed
wait_for 'screen=menu button=[0-3] ' 60

step "the window's class, title and icon"
id="$(game_window)"
xwininfo -root -tree >"$ART/windows.txt"
[ -n "$id" ] || fail "no window of class (\"mrowlix\" \"Mrowlix\") (see windows.txt)"
xprop -id "$id" >"$ART/xprop.txt"
grep -qF 'WM_CLASS(STRING) = "mrowlix", "Mrowlix"' "$ART/xprop.txt" || fail "WM_CLASS is not mrowlix, Mrowlix"
grep -qF "WM_NAME(STRING) = \"Mrowlix $E2E_VERSION\"" "$ART/xprop.txt" || fail "the title is not Mrowlix $E2E_VERSION"
grep -q 'bitmap id # to use for icon' "$ART/xprop.txt" || fail "the window carries no icon"
grep -q 'WM_DELETE_WINDOW' "$ART/xprop.txt" || fail "the window does not take the close button's message"
# The icon as today's desktops read it too: _NET_WM_ICON, width, height and the icon file's
# pixels as ARGB, opaque where the file gives a colour.
# (xprop draws an icon as a picture unless given the property's format and a layout of its values)
xprop -id "$id" -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$ART/net-wm-icon.txt"
read -r icon_w icon_h _ < <(sed -n 3p "$GAME_DIR/Data/mrowlix.xpm" | tr -d '",')
values="$(sed 's/^_NET_WM_ICON = //' "$ART/net-wm-icon.txt" | tr ',' '\n' | tr -d ' ' | grep -c '^[0-9]')"
[[ "$(head -c 200 "$ART/net-wm-icon.txt")" == "_NET_WM_ICON = $icon_w, $icon_h, "* ]] ||
  fail "_NET_WM_ICON does not start with the icon's size $icon_w x $icon_h (see net-wm-icon.txt)"
[ "$values" = $((2 + icon_w * icon_h)) ] || fail "_NET_WM_ICON holds $values values, not $((2 + icon_w * icon_h))"
opaque="$(tr ',' '\n' <"$ART/net-wm-icon.txt" | tr -d ' ' | awk '$1 >= 4278190080' | wc -l)"
[ "$opaque" -ge $((icon_w * icon_h / 4)) ] || fail "_NET_WM_ICON has only $opaque opaque pixels"

step "the close button in the menu ends the game with 0"
close_and_expect_zero

step "the close button in a fight ends the game with 0"
GAME_HOME=""
start_game windowed
wait_for 'screen=menu button=[0-3] ' 60
menu_select 0
press_until Return 'screen=selection p1=0 p2=1' 4 6
press_until Shift_R 'screen=selection p1=[0-9] p2=1 .*ready=P1 ' 4 8
press_until q 'screen=fight p2=[a-z]+ p1=[a-z]+ ' 4 6
keep fight
close_and_expect_zero
pass
