# The unity units of pel_database, written by cmake/unity_clashes.py from the files' names:
# no two files of a unit declare for themselves a name the other names (see the script).
# A file in none of them (0 now, and every new file until the script runs
# again) is compiled alone.
pel_unity_group(pel_database 0
  Connection.cpp
  ConnectionDdl.cpp
  Database.cpp
  Dump.cpp
  Dynaset.cpp
  JetImport.cpp
  ReadTurn.cpp
  TableRecordset.cpp
)
