#!/usr/bin/env bash
# Recipes of the game's 36 sound effects, generated with sox at build time.
# Usage: sound_effects.sh OUT_DIR        writes OUT_DIR/<name>.ogg for every effect
#        sound_effects.sh OUT_DIR NAME   writes only that effect
# Every effect is short, mono, 44.1 kHz, faded in and out so nothing clicks, and kept soft
# (peaks around -6 dBFS) so repeated taps never become harsh.
set -euo pipefail
out=${1:?output folder}
only=${2:-}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

R="-r 44100 -c 1"
# tone FILE SECONDS SYNTH-ARGS... : one synthesised layer
tone() { local f=$1 d=$2; shift 2; sox -V1 -n $R "$tmp/$f.wav" synth "$d" "$@"; }
# delayed FILE SECONDS : the layer shifted later in time
delayed() { sox "$tmp/$1.wav" "$tmp/$1.d.wav" pad "$2" 0; mv "$tmp/$1.d.wav" "$tmp/$1.wav"; }
# finish NAME EFFECTS... : mix every layer made for this effect, shape it and write the clip
finish() {
  local name=$1; shift
  local layers=("$tmp"/L*.wav)
  if [ ${#layers[@]} -gt 1 ]; then sox -V1 -m "${layers[@]}" "$tmp/mix.wav"; else cp "${layers[0]}" "$tmp/mix.wav"; fi
  sox -V1 "$tmp/mix.wav" "$out/$name.ogg" "$@" norm -6 fade 0.005 -0 0.02
  rm -f "$tmp"/*.wav
}

se_barcode()      { tone L1 0.07 sine 1800; tone L2 0.07 sine 2400; delayed L2 0.1; finish se_barcode; }
se_breakwall()    { tone L1 0.9 brownnoise lowpass 700 fade 0 0.9 0.8; tone L2 0.25 brownnoise; delayed L2 0.18
                    tone L3 0.3 pinknoise lowpass 1500 fade 0 0.3 0.28; delayed L3 0.35; finish se_breakwall; }
se_brush()        { tone L1 0.45 pinknoise highpass 1800 lowpass 6000 fade h 0.15 0.45 0.25; finish se_brush; }
se_bt_menu()      { tone L1 0.02 brownnoise; tone L2 0.14 pluck 660 fade 0 0.14 0.1; finish se_bt_menu; }
se_button1()      { tone L1 0.12 pluck 880 fade 0 0.12 0.09; finish se_button1; }
se_coins()        { tone L1 0.25 sine 2637 fade 0 0.25 0.24; tone L2 0.25 sine 3136 fade 0 0.25 0.24; delayed L2 0.07
                    tone L3 0.3 sine 2349 fade 0 0.3 0.29; delayed L3 0.16; tone L4 0.04 whitenoise highpass 4000; finish se_coins; }
se_curtain()      { tone L1 1.2 pinknoise lowpass 1400 highpass 200 fade h 0.4 1.2 0.6; finish se_curtain; }
se_doorlocked()   { tone L1 0.06 brownnoise; tone L2 0.08 square 140 lowpass 600 fade 0 0.08 0.06
                    tone L3 0.06 brownnoise; delayed L3 0.16; tone L4 0.08 square 120 lowpass 600 fade 0 0.08 0.06; delayed L4 0.16
                    finish se_doorlocked; }
se_dooropen()     { tone L1 1.0 sawtooth 180:320 lowpass 900 tremolo 18 60 fade h 0.1 1.0 0.3; tone L2 0.12 brownnoise; delayed L2 0.9
                    finish se_dooropen; }
se_getitem()      { tone L1 0.18 pluck 659 fade 0 0.18 0.15; tone L2 0.18 pluck 880; delayed L2 0.08
                    tone L3 0.4 pluck 1319 fade 0 0.4 0.35; delayed L3 0.16; finish se_getitem; }
se_gimmick()      { tone L1 0.06 sine 1200 fade 0 0.06 0.05; tone L2 0.015 brownnoise; finish se_gimmick; }
se_glass()        { tone L1 0.7 sine 3020 fade 0 0.7 0.68; tone L2 0.5 sine 4510 fade 0 0.5 0.48; finish se_glass; }
se_gondola()      { tone L1 1.6 brownnoise lowpass 250 tremolo 3 40 fade h 0.3 1.6 0.5; tone L2 1.6 sine 60 fade h 0.3 1.6 0.5
                    finish se_gondola; }
se_hook()         { tone L1 0.35 square 410 lowpass 2500 fade 0 0.35 0.33; tone L2 0.3 sine 1130 fade 0 0.3 0.28; finish se_hook; }
se_horror()       { tone L1 2.2 sine 55 fade h 0.8 2.2 0.8; tone L2 2.2 sine 58.3 fade h 0.8 2.2 0.8
                    tone L3 2.2 pinknoise lowpass 400 fade h 1.0 2.2 0.8; tone L4 1.6 sine 740:700 fade h 0.8 1.6 0.6; delayed L4 0.4
                    finish se_horror; }
se_key1()         { tone L1 0.12 sine 2100 fade 0 0.12 0.1; tone L2 0.12 sine 2650 fade 0 0.12 0.1; delayed L2 0.06
                    tone L3 0.15 sine 2380 fade 0 0.15 0.13; delayed L3 0.13; finish se_key1; }
se_key2()         { tone L1 0.03 whitenoise bandpass 3000 800; tone L2 0.05 square 900 lowpass 3000 fade 0 0.05 0.04; delayed L2 0.12
                    tone L3 0.03 whitenoise bandpass 2500 800; delayed L3 0.22; finish se_key2; }
se_manhole()      { tone L1 0.9 brownnoise lowpass 320 fade h 0.1 0.9 0.3; tone L2 0.2 sine 70 fade 0 0.2 0.18; delayed L2 0.85
                    finish se_manhole; }
se_move_main()    { tone L1 0.09 brownnoise lowpass 300 fade 0 0.09 0.08; tone L2 0.09 brownnoise lowpass 260 fade 0 0.09 0.08
                    delayed L2 0.28; finish se_move_main; }
se_openbox1()     { tone L1 0.03 brownnoise; tone L2 0.35 sawtooth 240:200 lowpass 800 tremolo 25 50 fade h 0.05 0.35 0.15
                    delayed L2 0.03; finish se_openbox1; }
se_openbox2()     { tone L1 0.2 pluck 300 fade 0 0.2 0.18; tone L2 0.15 pinknoise lowpass 1200 fade 0 0.15 0.14; delayed L2 0.05
                    finish se_openbox2; }
se_opendrawer()   { tone L1 0.45 brownnoise bandpass 500 300 fade h 0.05 0.45 0.1; tone L2 0.08 sine 110 fade 0 0.08 0.07
                    delayed L2 0.42; finish se_opendrawer; }
se_openfetters()  { tone L1 0.05 whitenoise bandpass 3200 900; tone L2 0.05 whitenoise bandpass 2800 900; delayed L2 0.09
                    tone L3 0.07 whitenoise bandpass 3500 900; delayed L3 0.17; tone L4 0.3 sine 1480 fade 0 0.3 0.28; delayed L4 0.05
                    finish se_openfetters; }
se_openitem()     { tone L1 0.15 pinknoise highpass 2500 fade 0 0.15 0.12; tone L2 0.12 sine 990 fade 0 0.12 0.1; finish se_openitem; }
se_openrefrige1() { tone L1 0.05 brownnoise lowpass 400; tone L2 0.8 sine 120 lowpass 300 fade h 0.1 0.8 0.4; delayed L2 0.05
                    finish se_openrefrige1; }
se_openshutter()  { tone L1 1.2 square 28 lowpass 900 tremolo 12 70 fade h 0.1 1.2 0.3; tone L2 1.2 brownnoise lowpass 600 fade h 0.1 1.2 0.3
                    finish se_openshutter; }
se_putstep()      { tone L1 0.14 sine 120 fade 0 0.14 0.12; tone L2 0.04 brownnoise lowpass 500; finish se_putstep; }
se_saw()          { tone L1 1.2 whitenoise bandpass 1800 1200 tremolo 4 90 fade h 0.05 1.2 0.2; finish se_saw; }
se_screw()        { for i in 1 2 3 4 5; do tone L$i 0.02 whitenoise bandpass 4000 1500; delayed L$i "0.$((i * 11))"; done; finish se_screw; }
se_selectitem()   { tone L1 0.045 sine 1500 fade 0 0.045 0.04; finish se_selectitem; }
se_spray()        { tone L1 0.8 whitenoise highpass 3000 fade h 0.05 0.8 0.3; finish se_spray; }
se_switch1()      { tone L1 0.02 whitenoise highpass 1500; tone L2 0.04 sine 2000 fade 0 0.04 0.03; finish se_switch1; }
se_switch2()      { tone L1 0.03 brownnoise; tone L2 0.07 square 800 lowpass 2500 fade 0 0.07 0.06; finish se_switch2; }
se_synthitem()    { tone L1 0.12 pluck 880; tone L2 0.12 pluck 1175; delayed L2 0.07; tone L3 0.12 pluck 1568; delayed L3 0.14
                    tone L4 0.45 pluck 2093 fade 0 0.45 0.4; delayed L4 0.21; finish se_synthitem; }
se_tv()           { tone L1 0.8 whitenoise bandpass 2500 2000 fade h 0.02 0.8 0.2; tone L2 0.8 sine 7800 fade h 0.02 0.8 0.2
                    finish se_tv gain -10; }
se_water_on()     { tone L1 1.2 brownnoise highpass 300 lowpass 2500 tremolo 7 30 fade h 0.15 1.2 0.4; finish se_water_on; }

all=(se_barcode se_breakwall se_brush se_bt_menu se_button1 se_coins se_curtain se_doorlocked se_dooropen
     se_getitem se_gimmick se_glass se_gondola se_hook se_horror se_key1 se_key2 se_manhole se_move_main
     se_openbox1 se_openbox2 se_opendrawer se_openfetters se_openitem se_openrefrige1 se_openshutter
     se_putstep se_saw se_screw se_selectitem se_spray se_switch1 se_switch2 se_synthitem se_tv se_water_on)

if [ -n "$only" ]; then "$only"; else for name in "${all[@]}"; do "$name"; done; fi
