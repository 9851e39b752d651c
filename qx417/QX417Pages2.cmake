# Pages II: output lines, event rows, keypads and user codes, arming schedule, other settings.
target_sources(qx417_frame PRIVATE QX417PageOutputs.cpp QX417Outputs.cpp QX417EventRows.cpp
  QX417Keypads.cpp QX417Schedule.cpp QX417Settings.cpp QX417Rules.h)
