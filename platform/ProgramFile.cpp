/*
 * Derives the local executable's name from a Windows program file name.
 */
#include "platform/ProgramFile.h"

QString PlatformProgramName(const QString& ProgramFile) {
    static const QString exe = QStringLiteral(".exe");
    // The size test keeps a name consisting of ".exe" alone from becoming empty.
    if (ProgramFile.size() > exe.size() && ProgramFile.endsWith(exe, Qt::CaseInsensitive))
        return ProgramFile.chopped(exe.size());
    return ProgramFile;
}
