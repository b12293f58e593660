#!/usr/bin/env bash
# From the course disc, in Spanish: a start on the whole course passes, then one page of the
# book's lesson database goes bad keeping the file's size and time (as a bad sector or a copy that
# keeps times leaves it). The next start shows the program's own message box, which names the
# damaged file and says to reinstall the course in the installation's language; OK ends the
# program with a failure status. The same with the message database damaged: the box then speaks
# with the program's own text, since the catalogue it would read is the damaged file.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course --language ESP
cd "$course/d"

lesson=$(cd "$course/d" && ls | grep -i '^[A-Z][A-Z][0-9]*\.mdb$' | head -n1)
[ -n "$lesson" ] || fail "the sample disc has no lesson database"

# Zeroes the page before the last one of a database file and gives it back its time.
damage() {
  local file=$1
  cp -p "$file" "$work/time-reference"
  python3 - "$file" <<'EOF'
import sys
path = sys.argv[1]
with open(path, "r+b") as f:
    data = f.read()
    page = int.from_bytes(data[16:18], "big") or 65536
    pages = len(data) // page
    f.seek((pages - 2) * page)
    f.write(b"\0" * page)
EOF
  touch -r "$work/time-reference" "$file"
}

# Starts the program, waits for its box, checks what it says, answers OK and checks the exit.
refused() {
  local name=$1 file=$2 words=$3
  start_program "$name"
  # The loading window shows first: the box is awaited by what the program says it shows.
  wait_said "$name" 'message box:' || { cat "$work/$name.log"; screenshot "damaged-$name-no-box"; fail "no box told of the damaged $file"; }
  grep -qF "$file" <<<"$said" || { cat "$work/$name.log"; fail "the box did not name $file"; }
  grep -qF "$words" <<<"$said" || { cat "$work/$name.log"; fail "the box did not say '$words'"; }
  click_box 0 30 mid "damaged-$name-box"
  wait_exit "$program" 30 || { screenshot "damaged-$name-still-running"; fail "OK on the box did not end the program"; }
  [ "$exit_status" != 0 ] || { cat "$work/$name.log"; fail "the program ended with status 0 on a damaged $file"; }
}

# A first start on the whole course passes the check and reaches the opening.
start_to_opening whole
stop_program

damage "$course/d/$lesson"
refused lesson "D:\\$lesson" "Reinstala el curso"

# The lesson database whole again; the message database damaged.
rm -rf "$course"
make_course --language ESP
cd "$course/d"
messages=$(find "$course/c" -iname 'BancoMsg.Mdb' | head -n1)
[ -n "$messages" ] || fail "the sample installation has no message database"
damage "$messages"
refused messages "BancoMsg.Mdb" "Reinstala el curso"
echo "e2e damaged: 2 passed, 0 failed"
