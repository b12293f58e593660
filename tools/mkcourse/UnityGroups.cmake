# The unity units of mkcourse_content, written by cmake/unity_clashes.py from the files' names:
# no two files of a unit declare for themselves a name the other names (see the script).
# A file in none of them (3 now, and every new file until the script runs
# again) is compiled alone.
pel_unity_group(mkcourse_content 0
  BookMedia.cpp
  BoxPictures.cpp
  ButtonIcons.cpp
  CourseWriter.cpp
  ExercisePictures.cpp
  HelpFiles.cpp
  LessonContent.cpp
  MediaFiles.cpp
)
pel_unity_group(mkcourse_content 1
  IdentificationPictures.cpp
  MediaJobs.cpp
  MenuPictures.cpp
  MessageContent.cpp
  OpeningMedia.cpp
  PrintObjects.cpp
  StudentTemplate.cpp
  SystemFolder.cpp
)
pel_unity_group(mkcourse_content 2
  ItemPictures.cpp
  ToolbarPictures.cpp
)
