# The unity units of pel_platform, written by cmake/unity_clashes.py from the files' names:
# no two files of a unit declare for themselves a name the other names (see the script).
# A file in none of them (0 now, and every new file until the script runs
# again) is compiled alone.
pel_unity_group(pel_platform 0
  AllocatorHeaps.cpp
  AnimationPlayer.cpp
  Drives.cpp
  FontWarmUp.cpp
  HelpArchive.cpp
  HelpWindow.cpp
  Instance.cpp
  Keyboard.cpp
)
pel_unity_group(pel_platform 1
  MediaPipeline.cpp
  MediaSupport.cpp
  MediaWarmUp.cpp
  Mp3EncoderTag.cpp
  Paths.cpp
  Pointer.cpp
  Process.cpp
  Profile.cpp
)
pel_unity_group(pel_platform 2
  Screen.cpp
  Shutdown.cpp
  Sound.cpp
  TerminationSignal.cpp
  Windows1252.cpp
)
