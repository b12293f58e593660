# Precompiled headers: the Qt and standard headers that nearly every unit of the program and of its
# tests includes. Parsing them took about two thirds of each unit's compile time.
#
# pel_precompile(<target> [TESTS]) gives the target its own precompiled header (a header serves
# only units built with the same flags, and the tests build without optimisation); TESTS adds the
# test framework's headers. pel_precompile(<target> REUSE <other>) uses <other>'s header: the test
# programs share one, since building a header costs as much as several small units. So do the
# program's other targets built with the same flags: the small programs and their libraries reuse
# the widget library's header (the Qt modules they add define only their own QT_*_LIB, which no
# header in it reads), the tools and the course generator the program library's, whose flags they
# take with it. Each of their files parsed the headers anew, a third of its processor time.
option(PELMARIN_PRECOMPILED_HEADERS "Precompile the common Qt and standard headers" ON)

set(PEL_PCH_HEADERS
  <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>
  <QApplication> <QDebug> <QDir> <QElapsedTimer> <QEvent> <QFile> <QFileInfo> <QHash> <QImage>
  <QKeyEvent> <QLabel> <QLineEdit> <QList> <QMouseEvent> <QPainter> <QPixmap> <QPointer>
  <QPushButton> <QSet> <QString> <QStringList> <QTextDocument> <QTextEdit> <QTimer> <QVariant>
  <QWidget>)

function(pel_precompile target)
  if(NOT PELMARIN_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(arg "TESTS" "REUSE" "" ${ARGN})
  if(arg_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE})
    return()
  endif()
  set(headers ${PEL_PCH_HEADERS})
  if(arg_TESTS)
    list(APPEND headers <gtest/gtest.h> <QSignalSpy> <QTest>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
