#!/usr/bin/env bash
# Remakes every sound of the game from synthesised tones and noise (needs sox).
# Effects: mono, 22050 Hz, 16-bit WAV. Music: looping Ogg Vorbis.
# Run: bash data/audio/make_sounds.sh
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

FMT=(-r 22050 -c 1 -b 16)

# tone OUT SECONDS SYNTH-ARGS... : one synthesised tone with a short fade in and a decaying tail.
tone() {
    local out=$1 len=$2
    shift 2
    sox -n "${FMT[@]}" "$out" synth "$len" "$@" fade q 0.004 "$len" "$(awk "BEGIN { print $len * 0.8 }")"
}

# join OUT IN... : plays the inputs one after the other.
join() {
    local out=$1
    shift
    sox "$@" "${FMT[@]}" "$out"
}

# layer OUT IN... : plays the inputs at the same time.
layer() {
    local out=$1
    shift
    sox -m "$@" "${FMT[@]}" "$out"
}

finish() {  # finish OUT IN : normalise to a comfortable level, keep it short and clean.
    sox "$2" "${FMT[@]}" "$1" gain -n -3
}

# ---- interface
tone "$work/b1.wav" 0.05 sine 900:1500
tone "$work/b2.wav" 0.05 sine 1800:2600 gain -12
layer "$work/button.wav" "$work/b1.wav" "$work/b2.wav"
finish Button.wav "$work/button.wav"

tone "$work/tick.wav" 0.025 sine 2200
finish CountTick.wav "$work/tick.wav"

tone "$work/e1.wav" 0.28 square 110 tremolo 18 80 lowpass 1400
finish ErrorBuzz.wav "$work/e1.wav"

# ---- pieces
tone "$work/sel.wav" 0.12 sine 480:960
finish SelectPiece.wav "$work/sel.wav"

tone "$work/s1.wav" 0.14 sine 260:110
tone "$work/s2.wav" 0.04 pluck 1320
layer "$work/snap.wav" "$work/s1.wav" "$work/s2.wav"
finish Drag2Map.wav "$work/snap.wav"

tone "$work/r1.wav" 0.26 sine 820:300
tone "$work/r2.wav" 0.26 pinknoise lowpass 900 gain -14
layer "$work/back.wav" "$work/r1.wav" "$work/r2.wav"
finish DragBack.wav "$work/back.wav"

tone "$work/t1.wav" 0.12 sine E6
tone "$work/t2.wav" 0.3 sine B6
join "$work/tips.wav" "$work/t1.wav" "$work/t2.wav"
finish Tips.wav "$work/tips.wav"

tone "$work/h1.wav" 0.09 sine 300:900
tone "$work/h2.wav" 0.09 pluck 1760 gain -6
layer "$work/harvest.wav" "$work/h1.wav" "$work/h2.wav"
finish Harvest.wav "$work/harvest.wav"

# ---- rewards
# arpeggio OUT STEP TAIL NOTE... : plucked notes STEP seconds apart, the last one ringing TAIL seconds.
arpeggio() {
    local out=$1 step=$2 tail=$3
    shift 3
    local parts=() n i=0
    for n in "$@"; do
        i=$((i + 1))
        if [ "$i" -eq "$#" ]; then
            tone "$work/arp$i.wav" "$tail" pluck "$n"
        else
            tone "$work/arp$i.wav" "$step" pluck "$n"
        fi
        parts+=("$work/arp$i.wav")
    done
    join "$out" "${parts[@]}"
}

arpeggio "$work/fan1.wav" 0.11 0.9 C5 E5 G5 C6
tone "$work/fan2.wav" 0.9 sine C5 sine E5 sine G5 gain -8
sox "$work/fan2.wav" "${FMT[@]}" "$work/fan2d.wav" pad 0.33
layer "$work/fanfare.wav" "$work/fan1.wav" "$work/fan2d.wav"
finish FinishLevel.wav "$work/fanfare.wav"

arpeggio "$work/settle.wav" 0.1 0.5 G5 C6 E6
finish Settlement.wav "$work/settle.wav"

arpeggio "$work/reward.wav" 0.06 0.6 C6 E6 G6 C7 E7
finish GetReward.wav "$work/reward.wav"

tone "$work/d1.wav" 0.5 sine C7
tone "$work/d2.wav" 0.5 sine G7 gain -6
layer "$work/diamond.wav" "$work/d1.wav" "$work/d2.wav"
finish DiamondCollect.wav "$work/diamond.wav"

tone "$work/u1.wav" 0.08 brownnoise lowpass 600
arpeggio "$work/u2.wav" 0.08 0.6 E5 A5 E6
join "$work/unlock.wav" "$work/u1.wav" "$work/u2.wav"
finish UnlockCup.wav "$work/unlock.wav"

# ---- music: plucked arpeggios over soft pads, four bars of C Am F G.
# bar OUT PAD-NOTES ARP-NOTES : one two-second bar.
bar() {
    local out=$1 pad=$2 arp=$3 parts=() n i=0
    for n in $arp; do
        i=$((i + 1))
        sox -n "${FMT[@]}" "$work/n$i.wav" synth 0.25 pluck "$n" fade q 0.003 0.25 0.2 gain -4
        parts+=("$work/n$i.wav")
    done
    join "$work/arp.wav" "${parts[@]}"
    local voices=()
    for n in $pad; do voices+=(sine "$n"); done
    sox -n "${FMT[@]}" "$work/pad.wav" synth 2 "${voices[@]}" fade h 0.3 2 0.4 gain -16
    layer "$out" "$work/arp.wav" "$work/pad.wav"
}

bar "$work/m1.wav" "C3 G3 E4" "C5 E5 G5 E5 C5 E5 G5 C6"
bar "$work/m2.wav" "A2 E3 C4" "A4 C5 E5 C5 A4 C5 E5 A5"
bar "$work/m3.wav" "F2 C3 A3" "F4 A4 C5 A4 F4 A4 C5 F5"
bar "$work/m4.wav" "G2 D3 B3" "G4 B4 D5 B4 G4 B4 D5 G5"
bar "$work/m5.wav" "C3 G3 E4" "E5 G5 C6 G5 E5 G5 C6 E6"
bar "$work/m6.wav" "A2 E3 C4" "C5 E5 A5 E5 C5 E5 A5 C6"
bar "$work/m7.wav" "F2 C3 A3" "A4 C5 F5 C5 A4 C5 F5 A5"
bar "$work/m8.wav" "G2 D3 B3" "B4 D5 G5 D5 B4 D5 G5 B4"
join "$work/bgm.wav" "$work"/m{1,2,3,4,5,6,7,8}.wav "$work"/m{1,2,3,4,5,6,7,8}.wav
sox "$work/bgm.wav" -r 22050 -c 1 -C 2 BGM.ogg gain -n -4

bar "$work/w1.wav" "C3 G3 E4" "C5 G5 E5 G5 C6 G5 E5 G5"
bar "$work/w2.wav" "F2 C3 A3" "F5 C6 A5 C6 F6 C6 A5 C6"
bar "$work/w3.wav" "G2 D3 B3" "G5 D6 B5 D6 G6 D6 B5 D6"
bar "$work/w4.wav" "C3 G3 E4" "E6 C6 G5 E5 C5 E5 G5 C6"
join "$work/win.wav" "$work"/w{1,2,3,4}.wav "$work"/w{1,2,3,4}.wav
sox "$work/win.wav" -r 22050 -c 1 -C 2 BGM_Win.ogg gain -n -4
