#!/usr/bin/env bash
# Writes app/first_use_symbols.txt: the client's functions that the start, the login
# view, the sign-in and a room's opening run, which the link lays out together. It runs
# the resident-size walk with the client under callgrind and keeps the functions of
# the program itself. Run from the project's root after a release build; redo it when
# the start-up path changes much (a name no longer found is only left out).
set -eu
bin=${1:-build/rel/bin}
work=$(mktemp -d)
WRAP="valgrind --tool=callgrind --callgrind-out-file=$work/calls --dump-instr=no --compress-strings=no \
--compress-pos=no --demangle=no" SLOW=${SLOW:-12} tools/resident/resident_size.sh "$bin" "$work/run" >/dev/null
python3 - "$work/calls" "$(readlink -f "$bin/QuorvexDesk")" >app/first_use_symbols.txt <<'PY'
import re, sys
program, current, called, seen = sys.argv[2], None, None, set()
def keep(obj, name):
    name = re.sub(r"'\d+$", "", name)
    if obj == program and not name.startswith("0x") and name not in seen:
        seen.add(name)
        print(name)
for line in open(sys.argv[1], errors="replace"):
    key, value = line.rstrip("\n").split("=", 1) if "=" in line else ("", "")
    if key == "ob": current = value
    elif key == "cob": called = value
    elif key == "fn": keep(current, value)
    elif key == "cfn": keep(called or current, value); called = None
PY
echo "$(wc -l <app/first_use_symbols.txt) functions in app/first_use_symbols.txt"
rm -rf "$work"
