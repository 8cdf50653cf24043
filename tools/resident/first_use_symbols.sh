#!/usr/bin/env bash
# Writes app/first_use_symbols.txt: the client's functions that the start, the login
# view, the sign-in and a room's opening run, which the link lays out together, in the
# order of those steps: the login view's first, so that it pages in only its own, then
# what the sign-in adds, then the room's. It runs the resident-size walk with the client
# under callgrind, its counts written out at each figure, and keeps the functions of
# the program itself. Run from the project's root after a release build; redo it when
# the start-up path changes much (a name no longer found is only left out).
set -eu
bin=${1:-build/rel/bin}
work=$(mktemp -d)
WRAP="valgrind --tool=callgrind --callgrind-out-file=$work/calls --dump-instr=no --compress-strings=no \
--compress-pos=no --demangle=no" AT_FIGURE="callgrind_control -d" SLOW=${SLOW:-12} tools/resident/resident_size.sh "$bin" "$work/run" >/dev/null
# Each part written at a figure (calls.1, calls.2, ...) holds the functions run since the
# one before; the end's part (calls) comes last.
python3 - "$(readlink -f "$bin/QuorvexDesk")" "$work" >app/first_use_symbols.txt <<'PY'
import os, re, sys
program, current, called, seen = sys.argv[1], None, None, set()
numbered = sorted((int(f.split(".")[1]), f) for f in os.listdir(sys.argv[2]) if re.fullmatch(r"calls\.\d+", f))
parts = [os.path.join(sys.argv[2], f) for _, f in numbered] + [os.path.join(sys.argv[2], "calls")]
def keep(obj, name):
    name = re.sub(r"'\d+$", "", name)
    if obj == program and not name.startswith("0x") and name not in seen:
        seen.add(name)
        print(name)
for part in parts:
  if not os.path.exists(part): continue
  for line in open(part, errors="replace"):
    key, value = line.rstrip("\n").split("=", 1) if "=" in line else ("", "")
    if key == "ob": current = value
    elif key == "cob": called = value
    elif key == "fn": keep(current, value)
    elif key == "cfn": keep(called or current, value); called = None
PY
echo "$(wc -l <app/first_use_symbols.txt) functions in app/first_use_symbols.txt"
rm -rf "$work"
