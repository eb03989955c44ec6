#!/bin/sh
# Rebuilds the shipped level catalogue with the makers' tools:
#   masks/<chapter>/<board>.txt --board--> boards/<chapter>/<board>/map.json
#   --generate--> boards/<chapter>/<board>/Round/round<k>.json
#   --pack--> a level pack --build-catalogue (chapters.json)--> content/
# Usage: levels/build-catalogue.sh path/to/cropfit-tools
# Every step is seeded, so a rebuild gives the same catalogue.
set -eu
TOOLS=${1:?usage: build-catalogue.sh path/to/cropfit-tools}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Weights of 3 ... 12 pieces: mostly p, some p - 1 and p + 1, within [3, max].
piece_weights() {
    p=$1 max=$2 out="" k=3
    while [ $k -le 12 ]; do
        w=0
        [ $k -eq $p ] && w=4
        [ $k -eq $((p - 1)) ] || [ $k -eq $((p + 1)) ] && w=1
        [ $k -gt $max ] && w=0
        out="$out${out:+,}$w"
        k=$((k + 1))
    done
    echo "$out"
}

# chapter board: extras as "fill2 holes interference", types, deviation, cells per piece, max pieces
finish() {
    ch=$1 b=$2
    case $ch in
    1) echo "0 0 0|0,1,1,0,0|0|3|3" ;;
    2) echo "0 0 0|1,3,3,1,1|2|4|6" ;;
    3) if [ "$b" -le 5 ]; then echo "0 0 0|1,3,3,2,1|2|4|7"; else echo "1 0 0|1,3,3,2,1|2|4|7"; fi ;;
    4) if [ "$b" -le 3 ]; then echo "1 0 0|1,3,3,2,2|2|4|8"
       elif [ "$b" -le 7 ]; then echo "0 0 1|1,3,3,2,2|2|4|8"
       else echo "1 0 1|1,3,3,2,2|2|4|8"; fi ;;
    5) if [ "$b" -le 4 ]; then echo "1 0 1|1,2,3,3,2|2|4|9"
       elif [ "$b" -le 7 ]; then echo "0 1 1|1,2,3,3,2|2|4|9"
       else echo "1 1 1|1,2,3,3,2|2|4|9"; fi ;;
    6) if [ "$b" -le 5 ]; then echo "1 1 1|1,2,3,3,3|3|4|9"; else echo "2 1 1|1,2,3,3,3|3|4|9"; fi ;;
    esac
}

for mask in "$HERE"/masks/*/*.txt; do
    ch=$(basename "$(dirname "$mask")")
    b=$(basename "$mask" .txt)
    folder="$HERE/boards/$ch/$b"
    rows=$(wc -l < "$mask")
    cols=$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$mask")
    cells=$(tr -cd o < "$mask" | wc -c)
    IFS='|' read -r extras types deviation per max <<EOT
$(finish "$ch" "$b")
EOT
    set -- $extras
    p=$(( (cells + per / 2) / per ))
    [ $p -lt 3 ] && p=3
    [ $p -gt "$max" ] && p=$max
    "$TOOLS" board "$folder" --rows "$rows" --cols "$cols" --mask "$mask" --no-screenshot
    rounds=3 spare=9
    [ "$ch" = 1 ] && rounds=1  # the tutorial is one level
    # Boards are independent: each is cut in a job of its own, all cores at work.
    "$TOOLS" generate "$folder" --rounds $rounds --spare $spare --seed $((ch * 100 + ${b#0})) --jobs 1 --time-budget 900 \
        --piece-weights "$(piece_weights $p "$max")" --type-weights "$types" --deviation "$deviation" \
        --fill2 "$1" --holes "$2" --interference "$3" --no-screenshots > "$WORK/$ch-$b.log" 2>&1 &
done
wait
if grep -l "cropfit-tools:" "$WORK"/*.log; then cat "$WORK"/*.log >&2; exit 1; fi

"$TOOLS" pack "$HERE/boards" "$WORK/pack" --seed 2024
"$TOOLS" build-catalogue "$WORK/pack" "$HERE/chapters.json" "$HERE/../content"
