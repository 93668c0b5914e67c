#!/usr/bin/env bash
# Recipes of the three music tracks, generated with sox at build time.
# Usage: music.sh OUT_DIR   writes kuroha_bgm_main.ogg, kuroha_bgm_game01.ogg, kuroha_bgm_game02.ogg
# Each is a quiet loop in the Japanese "in" scale (E F A B C): plucked koto-like notes over a soft
# drone, with a long reverb tail folded back into the start so the loop seam is not heard.
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
R="-r 44100 -c 2"

# Note frequencies of the scale over three octaves.
declare -A F=([E2]=82.41 [F2]=87.31 [A2]=110 [B2]=123.47 [C3]=130.81 [E3]=164.81 [F3]=174.61 [A3]=220 [B3]=246.94
              [C4]=261.63 [E4]=329.63 [F4]=349.23 [A4]=440 [B4]=493.88 [C5]=523.25 [E5]=659.26)

# track NAME SECONDS DRONE-NOTES "TIME:NOTE:LENGTH ..." [EXTRA LAYER COMMAND writing to OUT]
track() {
  local name=$1 seconds=$2 drone=$3 notes=$4
  local layers=()
  local i=0
  # The drone: two detuned sines per note, swelling slowly.
  for n in $drone; do
    sox -V1 -n $R "$tmp/d$i.wav" synth "$seconds" sine "${F[$n]}" sine "$(awk "BEGIN{print ${F[$n]} * 1.003}")" \
      tremolo 0.08 40 gain -14 fade h 3 "$seconds" 3
    layers+=("$tmp/d$i.wav"); i=$((i + 1))
  done
  for event in $notes; do
    IFS=: read -r at note len <<<"$event"
    sox -V1 -n $R "$tmp/n$i.wav" synth "$len" pluck "${F[$note]}" lowpass 2400 fade 0 "$len" "$(awk "BEGIN{print $len * 0.9}")" gain -6 pad "$at" 0
    layers+=("$tmp/n$i.wav"); i=$((i + 1))
  done
  if [ -n "${5:-}" ]; then eval "${5//OUT/$tmp/x.wav}"; layers+=("$tmp/x.wav"); fi
  sox -V1 -m "${layers[@]}" "$tmp/mix.wav" trim 0 "$seconds"
  sox -V1 "$tmp/mix.wav" "$tmp/wet.wav" reverb 60 50 90 100 20 pad 0 4
  # Fold the reverb tail past the loop end back onto the start.
  sox -V1 "$tmp/wet.wav" "$tmp/head.wav" trim 0 "$seconds"
  sox -V1 "$tmp/wet.wav" "$tmp/tail.wav" trim "$seconds"
  sox -V1 -m "$tmp/head.wav" "$tmp/tail.wav" "$tmp/loop.wav"
  sox -V1 "$tmp/loop.wav" "$out/$name.ogg" norm -8
  rm -f "$tmp"/*.wav
}

# Title: slow, calm, a phrase that rises and settles.
track kuroha_bgm_main 32 "E2 B2" \
  "0:E4:2.5 1.5:F4:2 3:A4:3 6:B4:2 7.5:A4:2 9:F4:3 12:E4:3.5 16:E4:2.5 17.5:F4:2 19:A4:2 20.5:C5:3 23:B4:2 24.5:A4:2 26:E4:4 29:B3:3"

# Exploration: sparse notes, long silences, a low wind.
track kuroha_bgm_game01 40 "E2" \
  "2:B3:3 6:C4:3 7.5:B3:2 14:E4:3 18:F4:2.5 19.5:E4:3 27:A3:3 31:B3:2.5 32.5:C4:2 34:B3:4" \
  "sox -V1 -n $R OUT synth 40 brownnoise lowpass 300 tremolo 0.05 80 gain -26 fade h 4 40 4"

# Ending: a deeper drone and a slow heartbeat under falling phrases.
track kuroha_bgm_game02 32 "E2 F2" \
  "1:E5:2.5 2.5:C5:2.5 4:B4:3 9:A4:2.5 10.5:F4:2.5 12:E4:4 17:E5:2.5 18.5:C5:2.5 20:B4:3 25:A4:2.5 26.5:F4:2.5 28:E4:4" \
  "sox -V1 -n $R OUT synth 0.12 sine 55 fade 0 0.12 0.1 gain -10 pad 0 1.08 repeat 26"
