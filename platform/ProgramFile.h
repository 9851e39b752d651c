#pragma once
// Program files named the Windows way ("QX417.EXE") and the executable names here.
#include <QString>

// The executable's name for a program file of the suite: "QX417.EXE" gives "QX417" (the
// ".EXE" extension in any letter case dropped); other names stay as they are.
QString PlatformProgramName(const QString& ProgramFile);
