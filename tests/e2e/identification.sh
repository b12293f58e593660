#!/usr/bin/env bash
# From the course disc: the opening plays and the identification box comes up over it; a new
# student confirms a name and a class and says yes, and their file is made from the template
# with its identification row; the same student a second time has the file compacted and opened.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"
check_new_and_returning_student "" "$course/c/KELU/DADOS/MDBKELU"
echo "e2e identification: 2 passed, 0 failed"
