/*
 * Runs the installer dialog and does the work behind it: it copies the host program, its libraries
 * and its templates, stamps the code into the copy and writes the desktop registration. The two
 * line edits feed edTargetFolderChange, which guards the install button; bbInstallClick then calls
 * Install and turns its result into a message. ForceFolder and CopyFileChecked show their own
 * errors, so Install answers Stopped after them and the click handler adds nothing. The
 * registration comes last and runs after a successful installation.
 */
#include "hosts/common/install.h"

#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/InstallStamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <sys/stat.h>

namespace Hosts {

namespace {

// What the installation of each host differs in.
struct TInstallVariant {
    // Compared by address with the object Host() returns, so a row must point at that very object
    // and not at an equal copy.
    const THostVariant* Variant;
    const char* FirmFolder; // between the target and "Tolvern"; nullptr: none
    const char* Memo;       // lines separated by "\n"
};

const TInstallVariant InstallVariants[] = {
    {&Tolvern2009, "Dorvik",
     "Zapraszamy do instalacji programu Tolvern 2009 firmy Dorvik.\n"
     "\n"
     "Tolvern 2009 jest programem typu \"portable\", czyli może być przenoszony między "
     "komputerami np. \n"
     "na nośniku USB.\n"
     "\n"
     "Podczas instalacji programu należy podać kod instalacji, który służy do zabezpieczenia \n"
     "zapisywanych plików. Program potrafi otworzyć tylko te pliki, które pochodzą z "
     "instalacji \n"
     "utworzonych przy użyciu jednakowego kodu."},
    {&Tolvern3, nullptr,
     "Zapraszamy do instalacji programu Tolvern III firmy Dorvik.\n"
     "\n"
     "Tolvern III jest programem typu \"portable\", czyli może być przenoszony między "
     "komputerami \n"
     "np. na nośniku USB.\n"
     "\n"
     "Podczas instalacji programu należy podać kod instalacji, który służy do zabezpieczenia \n"
     "zapisywanych plików. Program potrafi otworzyć tylko te pliki, które pochodzą z "
     "instalacji \n"
     "utworzonych przy użyciu jednakowego kodu."},
};

// Falls back to the first row when no entry matches the running host, so callers get a usable
// reference in any case.
const TInstallVariant& InstallVariant() {
    for (const TInstallVariant& row : InstallVariants)
        if (row.Variant == &Host()) return row;
    return InstallVariants[0];
}

// An empty Folder becomes "/", the root, because only the last character is tested.
QString WithSeparator(const QString& Folder) {
    return Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

// Copies the files of Folder matching Pattern into Target (each folder ending with "/").
bool CopyListed(const QString& Folder, const QString& Pattern, const QString& Target) {
    // Stops at the first file that fails; files copied before it stay in Target. An empty list
    // counts as success.
    QStringList names;
    ListFiles(Folder + Pattern, faReadOnly | faArchive, names, true);
    for (const QString& name : names)
        if (!CopyFileChecked(Folder + name, Target + name)) return false;
    return true;
}

// A value that is unset, empty or relative is ignored in favour of Fallback under the home folder.
// Fallback must end with "/" because callers append names directly: with home /home/u and
// ".config/" the result is /home/u/.config/.
QString XdgHome(const char* Variable, const char* Fallback) {
    const QString value = qEnvironmentVariable(Variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return WithSeparator(value);
    return WithSeparator(QDir::homePath()) + QLatin1String(Fallback);
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short write
// leaves the previous file as it was. The parent folders are created first, since opening the file
// does not create them.
bool WriteWhole(const QString& FileName, const QByteArray& Data) {
    if (!QDir().mkpath(QFileInfo(FileName).absolutePath())) return false;
    QSaveFile file(FileName);
    return file.open(QIODevice::WriteOnly) && file.write(Data) == Data.size() && file.commit();
}

// Lines of mimeapps.list with Entry set in [Default Applications], every other line kept.
QByteArray WithDefaultApplication(const QByteArray& Old, const QByteArray& Key,
                                  const QByteArray& Value) {
    QList<QByteArray> lines = Old.split('\n');
    // Text that ends with a newline splits into a last empty element. Dropping it avoids a blank
    // line before an appended entry, as each return adds the final newline again. Empty input also
    // splits into one empty element and so becomes an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const QByteArray entry = Key + '=' + Value;
    // Index of the [Default Applications] line, or -1 until it has been passed; keys in other
    // groups are thereby left alone.
    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.startsWith('[')) {
            // A further group begins and the key was not found, so the entry goes in just before
            // it. With the wanted header at 0, one other key at 1 and "[Added Associations]" at 2,
            // the entry is inserted at 2.
            if (section >= 0) {
                lines.insert(i, entry);
                return lines.join('\n') + '\n';
            }
            if (line == "[Default Applications]") section = i;
        } else if (section >= 0 && line.startsWith(Key) &&
                   line.mid(Key.size()).trimmed().startsWith('=')) {
            lines[i] = entry;
            return lines.join('\n') + '\n';
        }
    }
    // Reached when the group is missing or is the last one without the key; in both cases
    // appending at the end puts the entry into the right group.
    if (section < 0) lines << "[Default Applications]";
    lines << entry;
    return lines.join('\n') + '\n';
}

} // namespace

TInstallForm::TInstallForm(const QString& SourceProgram, QWidget* Parent)
    : QDialog(Parent),
      m_source(SourceProgram.isEmpty() ? QCoreApplication::applicationFilePath() : SourceProgram) {
    setObjectName(QStringLiteral("InstallForm"));
    setWindowTitle(QStringLiteral("Instalacja aplikacji Tolvern III"));
    setFixedSize(492, 304);

    Memo = new QTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setPlainText(QString::fromUtf8(InstallVariant().Memo));
    // Alignment applies to the selected paragraphs, hence the selection of the whole text first.
    // Moving the cursor to the start drops the selection and shows the first line.
    Memo->selectAll();
    Memo->setAlignment(Qt::AlignHCenter);
    Memo->moveCursor(QTextCursor::Start);

    edTargetFolder = new QLineEdit(this);
    edTargetFolder->setObjectName(QStringLiteral("edTargetFolder"));
    edTargetFolder->setReadOnly(true);
    btTargetFolder = new QToolButton(this);
    btTargetFolder->setObjectName(QStringLiteral("btTargetFolder"));
    btTargetFolder->setText(QStringLiteral("..."));
    edCode = new QLineEdit(this);
    edCode->setObjectName(QStringLiteral("edCode"));
    bbCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setAutoDefault(false);
    bbInstall = new QPushButton(QStringLiteral("Instaluj"), this);
    bbInstall->setObjectName(QStringLiteral("bbInstall"));
    bbInstall->setDefault(true);
    // Both fields start empty, so the button starts disabled; edTargetFolderChange takes over from
    // the first change.
    bbInstall->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Memo, 0, 0, 1, 4);
    auto* folderLabel = new QLabel(QString::fromUtf8("Utwórz folder z programem w:"), this);
    folderLabel->setBuddy(edTargetFolder);
    layout->addWidget(folderLabel, 1, 0, 1, 4);
    layout->addWidget(edTargetFolder, 2, 0, 1, 3);
    layout->addWidget(btTargetFolder, 2, 3);
    auto* codeLabel = new QLabel(QStringLiteral("Kod instalacji:"), this);
    codeLabel->setBuddy(edCode);
    layout->addWidget(codeLabel, 3, 0, 1, 4);
    layout->addWidget(edCode, 4, 0);
    layout->addWidget(bbCancel, 4, 1);
    layout->addWidget(bbInstall, 4, 2, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);

    // textChanged also fires for setText, which matters because the folder field is read-only and
    // is filled by ChooseTargetFolder.
    connect(edTargetFolder, &QLineEdit::textChanged, this, &TInstallForm::edTargetFolderChange);
    connect(edCode, &QLineEdit::textChanged, this, &TInstallForm::edTargetFolderChange);
    connect(btTargetFolder, &QToolButton::clicked, this, &TInstallForm::ChooseTargetFolder);
    connect(bbCancel, &QPushButton::clicked, this, &TInstallForm::bbCancelClick);
    connect(bbInstall, &QPushButton::clicked, this, &TInstallForm::bbInstallClick);
}

void TInstallForm::edTargetFolderChange() {
    bbInstall->setEnabled(!edTargetFolder->text().isEmpty() && !edCode->text().isEmpty());
}

void TInstallForm::bbCancelClick() {
    reject();
}

// An empty answer from the dialog keeps the folder chosen earlier.
void TInstallForm::ChooseTargetFolder() {
    TFileDialogRequest request;
    request.ChooseFolder = true;
    request.Folder = edTargetFolder->text();
    const QString folder = RunFileDialog(request);
    if (!folder.isEmpty()) edTargetFolder->setText(folder);
}

// Succeeded and Failed both close the window through accept(), so the dialog code does not tell
// them apart; Stopped leaves it open for another try.
void TInstallForm::bbInstallClick() {
    const TBusyCursor cursor;
    TInstallResult result = TInstallResult::Failed;
    // An exception from a step becomes Failed here and does not travel on into Qt's event
    // handling.
    try {
        result = Install();
    } catch (const std::exception&) {
        result = TInstallResult::Failed;
    }
    if (result == TInstallResult::Stopped) return; // the step has said why; the window stays
    if (result == TInstallResult::Succeeded) {
        ShowInfo(QString::fromUtf8("Instalacja zakończona pomyślnie"));
        // The result is ignored: the installation has already been reported as done and does not
        // depend on the association.
        RegisterFileAssociation(m_source);
    } else {
        ShowInfo(QString::fromUtf8("Instalacja nie powiodła się"));
    }
    accept();
}

// For the target /media/usb a variant with the firm folder "Dorvik" installs into
// /media/usb/Dorvik/Tolvern/, one without into /media/usb/Tolvern/. Existing folders are accepted
// and files overwritten, so it can run again over an earlier installation.
TInstallForm::TInstallResult TInstallForm::Install() {
    const TInstallVariant& variant = InstallVariant();
    QString target;
    if (variant.FirmFolder) {
        target = WithSeparator(edTargetFolder->text()) + QLatin1String(variant.FirmFolder);
        // ForceFolder makes one level per call, so the firm folder has to exist before "Tolvern"
        // can be made inside it.
        if (!ForceFolder(target)) return TInstallResult::Stopped;
        target += QStringLiteral("/Tolvern");
    } else {
        target = edTargetFolder->text() + QStringLiteral("/Tolvern");
    }
    if (!ForceFolder(target)) return TInstallResult::Stopped;
    target += u'/';
    const QString program = target + QFileInfo(m_source).fileName();
    if (!CopyFileChecked(m_source, program)) return TInstallResult::Stopped;
    const uint16_t code = InstallCodeOf(edCode->text());
    // A failed stamp does not end the work: the libraries and templates are still copied and the
    // failure is reported at the end. The file time is set only once the stamp has been written.
    const bool stamped = WriteInstallStamp(program, code) && StampFileTime(program, code);
    const struct {
        QString Source, Name, Pattern;
    } folders[] = {{DevicesFolder(), QStringLiteral("Devices"), QStringLiteral("*.so")},
                   {ProtocolsFolder(), QStringLiteral("Protocols"), QStringLiteral("*.so")},
                   {TemplatesFolder(), QStringLiteral("Templates"), QStringLiteral("*.CES")}};
    for (const auto& folder : folders) {
        const QString into = target + folder.Name;
        if (!ForceFolder(into) || !CopyListed(folder.Source, folder.Pattern, into + u'/'))
            return TInstallResult::Stopped;
    }
    return stamped ? TInstallResult::Succeeded : TInstallResult::Failed;
}

bool ForceFolder(const QString& Path) {
    // A plain file of that name does not pass this test; mkdir then fails and the error is shown.
    if (QFileInfo(Path).isDir()) return true;
    if (mkdir(QFile::encodeName(Path).constData(), 0777) == 0) return true;
    // Saved at once, because building the message may make calls that change errno.
    const int error = errno;
    ShowError(QString::fromUtf8("Nie mozna utworzyć folderu ") + Path + QStringLiteral("\r[") +
              QString::fromLocal8Bit(std::strerror(error)) + u']');
    return false;
}

bool CopyFileChecked(const QString& Source, const QString& Target) {
    namespace fs = std::filesystem;
    const fs::path source(QFile::encodeName(Source).toStdString());
    const fs::path target(QFile::encodeName(Target).toStdString());
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    const fs::path temporary = target.string() + ".part";
    std::error_code error;
    // Copying a file onto itself is refused. For a target that does not exist yet equivalent()
    // gives false, so a first installation goes on to the copy; overwrite_existing accepts a
    // ".part" file left by an interrupted run.
    bool copied = !fs::equivalent(source, target, error) &&
                  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
    if (copied) {
        // The mode is set before the rename, so the file does not appear under its final name
        // without its execute bits.
        fs::permissions(temporary, fs::status(source, error).permissions(), error);
        copied = !error && std::rename(temporary.c_str(), target.c_str()) == 0;
        if (!copied) fs::remove(temporary, error);
    }
    if (!copied)
        ShowError(QString::fromUtf8("Błąd kopiowania pliku ") + Target + QStringLiteral("\r"));
    return copied;
}

// The empty result is free to signal refusal, since an accepted program yields at least the two
// quotes.
QString DesktopExecQuoted(const QString& Program) {
    QString quoted;
    for (const QChar c : Program) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QString();
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    // The order matters: the value is first escaped for the quoted argument, then every backslash,
    // the inserted ones included, is doubled for the string value of the file. The path /opt/a$b
    // 5% becomes "/opt/a\\$b 5%%", and one literal backslash becomes four.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // A single percent sign would be read as a field code such as the %f added by
    // RegisterFileAssociation.
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

bool RegisterFileAssociation(const QString& Program) {
    // Checked before anything is written, so a refused name leaves no files behind.
    const QString exec = DesktopExecQuoted(Program);
    if (exec.isEmpty()) return false;
    const QString name = QFileInfo(Program).fileName();
    const QString data = XdgHome("XDG_DATA_HOME", ".local/share/");
    const QString config = XdgHome("XDG_CONFIG_HOME", ".config/");
    const QByteArray mimeType = "application/x-tolvern-qrv";
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                             "\nExec=" + exec.toUtf8() + " %f\nMimeType=" + mimeType +
                             ";\nNoDisplay=true\n";
    const QByteArray mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        mimeType +
        "\">\n"
        "    <comment>Tolvern</comment>\n"
        "    <glob pattern=\"*.qrv\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    // The desktop entry and the MIME type come before mimeapps.list, so the default does not name
    // an entry that could not be written. Files already written stay when a later step fails.
    if (!WriteWhole(data + QStringLiteral("applications/") + name + QStringLiteral(".desktop"),
                    entry) ||
        !WriteWhole(data + QStringLiteral("mime/packages/tolvern-qrv.xml"), mime))
        return false;
    const QString listName = config + QStringLiteral("mimeapps.list");
    QByteArray old;
    // A missing list counts as empty. One that exists but cannot be opened ends the registration,
    // because writing on would replace the user's other defaults with this single entry.
    if (QFile list(listName); list.exists()) {
        if (!list.open(QIODevice::ReadOnly)) return false;
        old = list.readAll();
    }
    return WriteWhole(listName, WithDefaultApplication(
                                    old, mimeType, (name + QStringLiteral(".desktop")).toUtf8()));
}

} // namespace Hosts
