# The QX417 program: its editor frame and pages, the program and its start-up benchmark.
add_library(qx417_frame STATIC
  QX417Form.cpp QX417Form.h QX417FormFiles.cpp QX417Link.cpp QX417Link.h QX417Main.cpp
  QX417Main.h QX417Messages.h QX417PageBuilder.cpp QX417PageBuilder.h QX417Pages.h
  QX417PageHarmonogram.cpp QX417PageInOut.cpp QX417PageKeyboards.cpp QX417PageMode.cpp
  QX417PageParams.cpp QX417PageReactions.cpp QX417PageSettings.cpp)
# Pages I: navigation and working mode, notification rows, parameters, input lines.
target_sources(qx417_frame PRIVATE QX417Navigation.cpp QX417Notify.cpp QX417Params.cpp
  QX417Inputs.cpp)
target_link_libraries(qx417_frame PUBLIC qx417_defs Qt6::Widgets)

tolvern_program(QX417 SOURCES QX417Program.cpp LIBS qx417_frame)

# Tools that start the program by script: the start-up benchmark and the screenshot tour.
add_library(qx417_scripted STATIC QX417ScriptedStart.cpp QX417ScriptedStart.h)
target_link_libraries(qx417_scripted PUBLIC qx417_frame)
add_executable(QX417Bench QX417Bench.cpp)
set_target_properties(QX417Bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(QX417Bench PRIVATE qx417_scripted)
add_executable(QX417Shots QX417Shots.cpp)
set_target_properties(QX417Shots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(QX417Shots PRIVATE qx417_scripted)
