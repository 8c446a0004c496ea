#!/usr/bin/env bash
# The tour's street views drawn with and without culling, from a copy of the
# program folder (the tour writes config.ini there). OCCLUSION_SHOTS keeps the pictures.
set -euo pipefail
tour=$1 dist=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program"
ln -s "$dist/data" "$dist/music" "$work/program/"
cp -r "$dist/atlas" "$work/program/atlas"
printf '[General]\r\nFullscreen=0\r\nResolution=1024\r\n' > "$work/program/config.ini"
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
"$tour" --occlusion "$work/program" "${OCCLUSION_SHOTS:-$work/out}"
