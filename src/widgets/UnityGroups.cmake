# The unity units of pel_widgets, written by cmake/unity_clashes.py from the files' names:
# no two files of a unit declare for themselves a name the other names (see the script).
# A file in none of them (1 now, and every new file until the script runs
# again) is compiled alone.
pel_unity_group(pel_widgets 0
  CliqueRetido.cpp
  CtlFtHint.cpp
  CtlFtHintRtf.cpp
  ExtenderControl.cpp
  FxImage.cpp
  FxLabel.cpp
  FxRText.cpp
  GuardedApplication.cpp
)
pel_unity_group(pel_widgets 1
  HotSpotMap.cpp
  OwnedWindow.cpp
  PictureButton.cpp
  PictureFile.cpp
  RichLabel.cpp
  Rtf.cpp
  RtfWrite.cpp
  VDTTip.cpp
)
