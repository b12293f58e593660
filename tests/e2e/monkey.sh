#!/usr/bin/env bash
# Random but legal input against the real program on the sample course, with a watchdog after
# every action (see monkey.py): no window may freeze, the program may not crash and the student's
# file must stay sound. In the test suite, without a window manager: two minutes from a fixed seed
# (e2e_monkey), and the fixed cases (monkeycases.py) a few to a test, without random input
# (e2e_monkey_cases_N). scripts/monkey runs it longer: MONKEY_SECONDS, MONKEY_SEED, MONKEY_WM=yes;
# MONKEY_CASES names the cases to replay before (all unless set, none if empty).
source "$(dirname "$0")/lib.bash"
seconds=${MONKEY_SECONDS:-120}
seed=${MONKEY_SEED:-4711}
start_display
options=()
cases=${MONKEY_CASES-all}
[ -z "$cases" ] || options+=(--cases "$cases")
if [ "${MONKEY_WM:-no}" = yes ]; then
  start_window_manager
  options+=(--wm)
fi
make_course
cd "$course/d"
python3 "$top/tests/e2e/monkey.py" --build "$build" --students "$course/c/KELU/DADOS/MDBKELU" --work "$work" \
  --shots "$shots" --seconds "$seconds" --seed "$seed" "${options[@]}" ${MONKEY_OPTIONS:-}
