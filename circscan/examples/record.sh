#!/bin/sh
# Reproduces one row of docs/records.md: the largest circulant of degree 2K
# (or of degree DEG, with --degree) and diameter D, searched down from the
# lattice bound with a checkpoint under docs/records/ (run it again after a
# stop and it resumes), then the first search (circscan::reference) on
# CHECKS randomly drawn N above the answer (even N for an odd degree), each
# of which must have no set. From the repository root, after
#   cmake --preset release
#   cmake --build --preset release --target circscan circscan_reference_check
# usage: circscan/examples/record.sh K D [CHECKS]
#        circscan/examples/record.sh --degree DEG D [CHECKS]
set -eu
if [ "$1" = --degree ]; then
  degree=$2
  shift 2
else
  degree=$((2 * $1))
  shift
fi
d=$1
checks=${2:-3}
k=$((degree / 2))
half=$((degree % 2))
build=${CIRCSCAN_BUILD:-build/release/circscan}
# An even degree is the search by k, with the same checkpoint as before.
if [ "$half" -eq 1 ]; then
  checkpoint=docs/records/deg$degree-d$d.ckpt
  question="--degree $degree"
else
  checkpoint=docs/records/k$k-d$d.ckpt
  question="--k $k"
fi
mkdir -p docs/records
row=$(/usr/bin/time -f "largest: wall %e s, CPU %U s user + %S s system, %M KB" \
  "$build/circscan" largest $question --diameter "$d" --checkpoint "$checkpoint" --format csv |
  tail -n 1)
echo "$row"
n=$(echo "$row" | cut -d, -f3)
bound=$(python3 -c "from math import comb
b = lambda r: sum(2**i * comb($k, i) * comb(r, i) for i in range($k + 1))
print(b($d) + b($d - 1) if $half else b($d))")
# The N above the answer that the search counted: all of them, or the even
# ones n + 2, n + 4, ... for an odd degree.
step=$((half + 1))
above=$(((bound - n) / step))
if [ "$checks" -gt 0 ] && [ "$above" -gt 0 ]; then
  "$build/bench/circscan_reference_check" --degree "$degree" "$d" \
    $(shuf -i "1-$above" -n "$checks" | while read -r i; do echo $((n + step * i)); done)
fi
