# The unity units of pel_base, written by cmake/unity_clashes.py from the files' names:
# no two files of a unit declare for themselves a name the other names (see the script).
# A file in none of them (1 now, and every new file until the script runs
# again) is compiled alone.
pel_unity_group(pel_base 0
  Colors.cpp
  Contained.cpp
  Error.cpp
  Format.cpp
  PictureCache.cpp
  Text.cpp
  Timer.cpp
  Wait.cpp
)
