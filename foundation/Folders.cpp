/*
 * Works out the application's folders and opens its INI file, matching names without regard to
 * case. InitFolders or InitHostFolders fills one shared TFolders, and the accessors read from it;
 * if neither has run, the first access initialises it from the running program's folder. Stored
 * folder paths end in a slash, which the name lookups rely on when they append a name.
 */
#include "foundation/Folders.h"

#include "foundation/Misc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

struct TFolders {
    QString App;
    QString Data;
    QString Program;
    std::unique_ptr<TIniFile> Settings;
};

// Each initialisation replaces the whole object, so a reference obtained from SettingsFile does
// not survive the next one.
std::unique_ptr<TFolders> g_folders;

QString WithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString RunningProgramFolder() {
    // applicationDirPath needs an application object; before one exists, the link to the running
    // executable gives the folder.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

const TFolders& Folders() {
    if (!g_folders) InitFolders(RunningProgramFolder());
    return *g_folders;
}

// The actual name of an entry of Folder matching Name (exact first), or empty.
QString EntryNoCase(const QString& folder, const QString& name, QDir::Filters filters) {
    // Filters play no part in the exact match, so a plain file can be returned where a folder is
    // wanted; SubFolderNoCase therefore checks isDir again.
    if (QFileInfo::exists(folder + name)) return name;
    const QStringList entries =
        QDir(folder).entryList(filters | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

} // namespace

// Folder's sub-folder Name when it exists, else Folder itself.
static QString SubFolderOr(const QString& folder, const QString& name) {
    const QString sub = SubFolderNoCase(folder, name);
    return sub.isEmpty() ? folder : sub;
}

QString PathNoCase(const QString& Folder, const QString& Name) {
    const QString entry = EntryNoCase(Folder, Name, QDir::AllEntries | QDir::NoDotAndDotDot);
    // Without a match the path carries Name as given, so it may point to something that does not
    // exist yet.
    return Folder + (entry.isEmpty() ? Name : entry);
}

QString SubFolderNoCase(const QString& Folder, const QString& Name) {
    const QString entry = EntryNoCase(Folder, Name, QDir::Dirs | QDir::NoDotAndDotDot);
    if (entry.isEmpty() || !QFileInfo(Folder + entry).isDir()) return {};
    return Folder + entry + u'/';
}

void InitCommonTools(const QString& RootFolder) {
    UseDialogBoxes = false;
    InitFolders(RootFolder.isEmpty() ? RunningProgramFolder() : RootFolder);
}

void InitHostCommonTools(const QString& HostFolder) {
    UseDialogBoxes = false;
    InitHostFolders(HostFolder.isEmpty() ? RunningProgramFolder() : HostFolder);
}

// Must not call AppFolder or the other accessors: with g_folders still empty they would come back
// here without end. The new set is installed last, so an exception leaves the old one in place.
void InitFolders(const QString& RootFolder) {
    auto f = std::make_unique<TFolders>();
    // cleanPath drops a trailing slash, so "/opt/app" and "/opt/app/" both end up as "/opt/app/".
    f->App = WithSlash(QDir::cleanPath(QFileInfo(RootFolder).absoluteFilePath()));
    f->Data = SubFolderOr(f->App, QStringLiteral("Dane"));
    f->Program = SubFolderOr(f->App, QStringLiteral("Program"));
    // Needs Program, which falls back to the application folder when there is no such sub-folder.
    f->Settings = std::make_unique<TIniFile>(PathNoCase(f->Program, QStringLiteral("TOLVERN.INI")));
    g_folders = std::move(f);
}

void InitHostFolders(const QString& HostFolder) {
    auto f = std::make_unique<TFolders>();
    f->App = WithSlash(QDir::cleanPath(QFileInfo(HostFolder).absoluteFilePath()));
    // A host keeps everything in one folder, so no sub-folders are looked for.
    f->Data = f->App;
    f->Program = f->App;
    f->Settings = std::make_unique<TIniFile>(PathNoCase(f->App, QStringLiteral("TOLVERN.INI")));
    g_folders = std::move(f);
}

QString AppFolder() {
    return Folders().App;
}
QString DataFolder() {
    return Folders().Data;
}
QString ProgramFolder() {
    return Folders().Program;
}

QString ProtocolsFolder() {
    return PathNoCase(ProgramFolder(), QStringLiteral("Protocols")) + u'/';
}
QString TemplatesFolder() {
    return PathNoCase(ProgramFolder(), QStringLiteral("Templates")) + u'/';
}
QString DevicesFolder() {
    return PathNoCase(ProgramFolder(), QStringLiteral("Devices")) + u'/';
}

QString GetProgramDir() {
    // Searches the disk at each call, whereas ProgramFolder returns what initialisation found.
    // After InitHostFolders the two can differ.
    return SubFolderOr(AppFolder(), QStringLiteral("Program"));
}

TIniFile& SettingsFile() {
    // Called for its side effect: it makes sure g_folders is filled before the next line uses it.
    Folders();
    return *g_folders->Settings;
}

QString GetDataDir() {
    // The DataDir setting comes before the folder found at start. DataFolder itself ignores the
    // setting, so code that should follow SetDataDir has to call this.
    return SettingsFile().ReadString(QStringLiteral("Application"), QStringLiteral("DataDir"),
                                     DataFolder());
}

void SetDataDir(const QString& Folder) {
    SettingsFile().WriteString(QStringLiteral("Application"), QStringLiteral("DataDir"), Folder);
}
