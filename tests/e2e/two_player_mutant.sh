#!/usr/bin/env bash
# Two-player game with "mutant": both players pick the black cat (right shift confirms
# player 1 there; player 2's cursor starts on the yellow cat, D moves it left to the black
# one, Q confirms), and both fighters are the mutant: its label under each of them and a
# green glow on both.
SCENARIO=two_player_mutant
source "$(dirname "$0")/lib.sh"

GLOW=3   # a mutant's pixels are greener than red and blue by this much on average
         # (the plain black cat's are about -9, the mutant's about +7)

step "start the display and the game with mutant"
start_display
start_game mutant
wait_for 'screen=menu button=[0-3] ' 60

step "choose the two-player game"
menu_select 0
press_until Return 'screen=selection' 4 6
wait_for 'screen=selection p1=0 p2=1' 10
keep selection-start

step "right shift confirms player 1 on the black cat"
press_until Shift_R 'screen=selection p1=[0-9] p2=1 .*ready=P1 ' 3 10

step "D moves player 2's cursor to the black cat"
# Both frames show on the one cat: player 2's inside player 1's.
press_until d 'screen=selection p1=0 p2=0 shared=yes ready=P1 ' 4 8
keep selection-both-black

step "Q confirms player 2 and the fight starts with two mutants"
press_until q 'screen=fight ' 4 6
wait_for 'screen=fight p2=mutant p1=mutant level=- ' 10
keep fight-start

step "both fighters glow green"
left="$(field green_left)"
right="$(field green_right)"
log "green excess of the fighters' pixels: left $left, right $right ($LOOK)"
awk -v l="$left" -v r="$right" -v s="$GLOW" 'BEGIN{exit !(l >= s && r >= s)}' ||
  fail "the fighters are not both green (left $left, right $right)"

step "escape back to the menu and end the game"
press_until Escape 'screen=menu ' 4 6
quit_with_f12
pass
