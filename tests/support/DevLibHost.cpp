// DevLibHost <library> [--protocols <folder>]: a host of one device library for tests. A main
// window with an MDI area; the library's exports bound by name; commands read from stdin, one a
// line, named like the exports without "DL_"; each answered by one result line ("ok [value]" or
// "error <text>"), preceded by what came meanwhile:
//   enable <id> <0|1>              the library's action enabler (interface 6)
//   protocol 0x<mask>              the library's protocol request (interface 4)
//   message 0x8001 <w> 0x<l>       a window message to the main window
//   box <caption>: <text>          a message box; modal <title>: another modal window
//   read <name> <checked> <enabled> <text>    a Read step
//   action <id> <caption>          a row of GetActionList
//   unscripted <title>, unclosed <title>      a modal window without (enough of a) script: closed
// Commands besides the exports:
//   Load, Unload                   bind the library / flush deferred deletions and unload it
//   CreateLibForm [noarea], CloseSubWindow (as the window system closes it), SubWindows (count)
//   LoadConfig -|<file> [mode], UpdateConfig <file>, SaveConfig <file> [mode]: the list is the
//     file's lines (SaveConfig starts from them when the file exists and writes the list back)
//   RegisterProtocol <id> <transport> <priority> <name> <file>
//   Type <control> [text] (no text: empties it), Click <control>, Focus <control>,
//   Read <control>: as a user would, on the main window's controls
//   Modal <step>;<step>...: steps for the next modal window, several queue in order:
//     Click <name|caption>, Tick <name|caption>, Untick <name|caption>, Read <name|caption>,
//     Type <edit> <text> (typed from the edit's first character),
//     Later <command>: the command runs when the library next lets messages run (its lines then
//     start with "later ")
//   A modal window is one that waits in its own loop; a window shown modal while the library
//   works on (the automatic transmission window) asks nothing and is left alone.
//   A check list reads as its items, each "[x] " or "[ ] " and its text, joined by "|".
//   Mapped <text>: whether a mapping of the process names it; Quit (the form destroyed and the
//   library unloaded first); Quit keep: "ok", then the application ends with the library
//   loaded; Exit: "ok", then exit() at once, the library and its form as they are.
// Each text the status grid of a window "Transmisja" takes is printed as "status <line>", but
// the "..." ones of a step under way.
// ProvideProtocol (the protocol handler) binds the interface-3 library of the protocols folder
// (default dist/Program/Protocols beside the host's run tree) whose id shares a bit with the
// mask: the only one, or the user's choice.
#include "foundation/LibIface.h"
#include "foundation/ObjectStrings.h"
#include "foundation/ProtIface3.h"
#include "foundation/ProtIface45.h"
#include "foundation/ProtTools.h"
#include "foundation/tvSelProt.h"
#include "platform/MessageEvent.h"
#include "platform/Win1250.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Put before every line while a Later command runs.
QString OutPrefix;

void Out(const QString& Line) {
    QString text = OutPrefix + Line;
    text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString Hex(uint32_t Value, int Digits) {
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(Value, Digits, 16, QLatin1Char('0')).toUpper();
}

QString NoAccelerator(QString Text) {
    return Text.remove(u'&');
}

// The bound exports of the library; the interface-4 and -6 forms of the same name share a slot.
struct TExports {
    void* Module = nullptr;
    uint32_t Version = 0;
    TL_GetTolvLibraryInfo_t GetTolvLibraryInfo = nullptr;
    DL_GetDevLibraryInfo_t GetDevLibraryInfo = nullptr;
    DL_CreateLibForm_t CreateLibForm = nullptr;
    DL_DestroyLibForm_t DestroyLibForm = nullptr;
    DL_ShowForm_t ShowForm = nullptr;
    DL_HideForm_t HideForm = nullptr;
    void* LoadConfig = nullptr;
    DL_UpdateConfig_t UpdateConfig = nullptr;
    void* SaveConfig = nullptr;
    DL_SetDataChanged_t SetDataChanged = nullptr;
    DL_GetDataChanged_t GetDataChanged = nullptr;
    DL_PrintConfig_t PrintConfig = nullptr;
    DL_GetActionList_t GetActionList = nullptr;
    DL_ExecuteAction_t ExecuteAction = nullptr;
    void* GetAll = nullptr;
    void* SendAll = nullptr;
    DL_SetProtocolHandler_t SetProtocolHandler = nullptr;
    DL_RegisterProtocol_t RegisterProtocol = nullptr;
    DL_SetActionEnabler_t SetActionEnabler = nullptr;
    DL_ValidateConfig_t ValidateConfig = nullptr;
    DL_SetFlags_t SetFlags = nullptr;
    DL_GetFlags_t GetFlags = nullptr;
};

template <typename T> T Cast(void* Entry) {
    using Generic = void (*)();
    return reinterpret_cast<T>(reinterpret_cast<Generic>(Entry));
}

class TMainForm : public QMainWindow {
public:
    TMainForm() {
        setObjectName(QStringLiteral("MainForm"));
        Screen = new QMdiArea(this);
        Screen->setObjectName(QStringLiteral("Screen"));
        setCentralWidget(Screen);
        resize(800, 600);
    }
    QMdiArea* Screen;

protected:
    bool event(QEvent* Event) override {
        if (Event->type() == WM_DEVCODECHANGED) {
            auto* message = static_cast<TMessageEvent*>(Event);
            Out(QStringLiteral("message 0x8001 %1 %2")
                    .arg(message->WParam)
                    .arg(Hex(static_cast<uint32_t>(message->LParam), 8)));
            message->Result = 0;
            return true;
        }
        return QMainWindow::event(Event);
    }
};

// Prints each text the status grid of a "Transmisja" window takes, as "status <line>", but
// the "..." ones of a step under way.
class TStatusWatch : public QObject {
public:
    TStatusWatch() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(Watched);
        if (!dialog || dialog->windowTitle() != u"Transmisja") return false;
        auto* grid = dialog->findChild<QAbstractItemView*>(QStringLiteral("RxDBGrid1"));
        if (!grid || !grid->model() || watched_.contains(grid->model())) return false;
        QAbstractItemModel* model = grid->model();
        watched_.append(model);
        auto print = [model](int First, int Last) {
            for (int r = First; r <= Last; ++r) {
                const QString line = model->index(r, 0).data().toString();
                if (!line.endsWith(QStringLiteral("..."))) Out(QStringLiteral("status ") + line);
            }
        };
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [print](const QModelIndex&, int First, int Last) { print(First, Last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [print](const QModelIndex& From, const QModelIndex& To) {
                    print(From.row(), To.row());
                });
        connect(model, &QObject::destroyed, this, [this, model] { watched_.removeAll(model); });
        return false;
    }

private:
    QList<QObject*> watched_;
};

class THost : public QObject {
    static constexpr int WatchIntervalMs = 10;

public:
    THost(QString Library, QString ProtocolsFolder)
        : library_(std::move(Library)), protocols_(std::move(ProtocolsFolder)) {
        form_.show();
        Activate();
        stdin_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(stdin_, &QSocketNotifier::activated, this, &THost::ReadInput);
        QTimer::singleShot(WatchIntervalMs, this, &THost::WatchModal);
    }

private:
    void Activate() {
        form_.activateWindow();
        QApplication::setActiveWindow(&form_);
    }

    void ReadInput() {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            Quit();
            return;
        }
        input_.append(buffer, static_cast<qsizetype>(n));
        stdin_->setEnabled(false);
        for (qsizetype eol; !quitting_ && (eol = input_.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(input_.left(eol)).trimmed();
            input_.remove(0, eol + 1);
            if (!line.isEmpty()) Execute(line);
        }
        stdin_->setEnabled(!quitting_);
    }

    void Quit() {
        if (quitting_) return;
        quitting_ = true;
        stdin_->setEnabled(false);
        if (ex_.Module) {
            ex_.DestroyLibForm();
            Unload();
        }
        QCoreApplication::exit(0);
    }

    // As a process ends that never unloads its library.
    void QuitKeeping() {
        quitting_ = true;
        stdin_->setEnabled(false);
        Out(QStringLiteral("ok"));
        QCoreApplication::exit(0);
    }

    bool Bound() const { return ex_.Module != nullptr; }

    void Load() {
        if (Bound()) return Out(QStringLiteral("error loaded"));
        void* module = dlopen(QFile::encodeName(library_).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return Out(QStringLiteral("error ") + QString::fromLocal8Bit(dlerror()));
        TExports ex;
        ex.Module = module;
        QStringList missing;
        auto find = [&](const char* name) {
            void* entry = dlsym(module, name);
            if (!entry) missing << QString::fromLatin1(name);
            return entry;
        };
        ex.GetTolvLibraryInfo = Cast<TL_GetTolvLibraryInfo_t>(find("TL_GetTolvLibraryInfo"));
        if (ex.GetTolvLibraryInfo) ex.Version = ex.GetTolvLibraryInfo().Version;
        ex.GetDevLibraryInfo = Cast<DL_GetDevLibraryInfo_t>(find("DL_GetDevLibraryInfo"));
        ex.CreateLibForm = Cast<DL_CreateLibForm_t>(find("DL_CreateLibForm"));
        ex.DestroyLibForm = Cast<DL_DestroyLibForm_t>(find("DL_DestroyLibForm"));
        ex.ShowForm = Cast<DL_ShowForm_t>(find("DL_ShowForm"));
        ex.HideForm = Cast<DL_HideForm_t>(find("DL_HideForm"));
        ex.LoadConfig = find("DL_LoadConfig");
        ex.UpdateConfig = Cast<DL_UpdateConfig_t>(find("DL_UpdateConfig"));
        ex.SaveConfig = find("DL_SaveConfig");
        ex.SetDataChanged = Cast<DL_SetDataChanged_t>(find("DL_SetDataChanged"));
        ex.GetDataChanged = Cast<DL_GetDataChanged_t>(find("DL_GetDataChanged"));
        ex.PrintConfig = Cast<DL_PrintConfig_t>(find("DL_PrintConfig"));
        ex.GetActionList = Cast<DL_GetActionList_t>(find("DL_GetActionList"));
        ex.ExecuteAction = Cast<DL_ExecuteAction_t>(find("DL_ExecuteAction"));
        ex.GetAll = find("DL_GetAll");
        ex.SendAll = find("DL_SendAll");
        if (ex.Version == 6) {
            ex.RegisterProtocol = Cast<DL_RegisterProtocol_t>(find("DL_RegisterProtocol"));
            ex.SetActionEnabler = Cast<DL_SetActionEnabler_t>(find("DL_SetActionEnabler"));
            ex.ValidateConfig = Cast<DL_ValidateConfig_t>(find("DL_ValidateConfig"));
            ex.SetFlags = Cast<DL_SetFlags_t>(find("DL_SetFlags"));
            ex.GetFlags = Cast<DL_GetFlags_t>(find("DL_GetFlags"));
        } else {
            ex.SetProtocolHandler = Cast<DL_SetProtocolHandler_t>(find("DL_SetProtocolHandler"));
        }
        if (!missing.isEmpty()) {
            dlclose(module);
            return Out(QStringLiteral("error missing ") + missing.join(u' '));
        }
        ex_ = ex;
        const TLibraryIdInfo id = ex_.GetTolvLibraryInfo();
        Out(QStringLiteral("ok %1 %2").arg(id.Kind).arg(id.Version));
    }

    void Unload() {
        void* module = ex_.Module;
        ex_ = TExports();
        // Nothing of the library may run after it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        dlclose(module);
    }

    static QStringList ReadList(const QString& File) {
        QFile file(File);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }

    static void WriteList(const QString& File, const QStringList& List) {
        QFile file(File);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const QString& line : List)
                file.write((line + u'\n').toUtf8());
    }

    static void Result(bool Value) { Out(Value ? QStringLiteral("ok 1") : QStringLiteral("ok 0")); }

    QWidget* Control(const QString& Name) {
        for (QWidget* w : form_.findChildren<QWidget*>())
            if (w->objectName().compare(Name, Qt::CaseInsensitive) == 0) return w;
        return nullptr;
    }

    void Execute(const QString& Line) {
        const QStringList words = Line.split(u' ', Qt::SkipEmptyParts);
        const QString command = words[0];
        const QString arg = words.value(1);
        const QString rest = Line.section(u' ', 1).trimmed();
        if (command == u"Load") return Load();
        if (command == u"Quit") return arg == u"keep" ? QuitKeeping() : Quit();
        if (command == u"Exit") {
            Out(QStringLiteral("ok"));
            std::exit(0);
        }
        if (command == u"Mapped") return Result(Mapped(arg));
        if (command == u"SubWindows")
            return Out(QStringLiteral("ok %1").arg(form_.Screen->subWindowList().size()));
        if (command == u"Modal") {
            scripts_.push_back(rest.split(u';', Qt::SkipEmptyParts));
            return Out(QStringLiteral("ok"));
        }
        if (!Bound()) return Out(QStringLiteral("error not loaded"));
        const bool six = ex_.Version == 6;
        if (command == u"Unload") {
            Unload();
        } else if (command == u"GetTolvLibraryInfo") {
            const TLibraryIdInfo id = ex_.GetTolvLibraryInfo();
            return Out(QStringLiteral("ok %1 %2").arg(id.Kind).arg(id.Version));
        } else if (command == u"GetDevLibraryInfo") {
            const TDevLibraryInfo info = ex_.GetDevLibraryInfo();
            return Out(QStringLiteral("ok %1 %2 %3 %4")
                           .arg(info.DeviceCode)
                           .arg(Hex(info.Capabilities, 2), Hex(info.ProtocolMask, 2),
                                FromWin1250(GetShortString(info.Name))));
        } else if (command == u"CreateLibForm") {
            ex_.CreateLibForm(qApp, arg == u"noarea" ? nullptr : form_.Screen);
        } else if (command == u"DestroyLibForm") {
            ex_.DestroyLibForm();
        } else if (command == u"CloseSubWindow") {
            if (QMdiSubWindow* sub = form_.Screen->subWindowList().value(0)) sub->close();
        } else if (command == u"ShowForm") {
            ex_.ShowForm();
        } else if (command == u"HideForm") {
            ex_.HideForm();
        } else if (command == u"PrintConfig") {
            ex_.PrintConfig();
        } else if (command == u"LoadConfig") {
            const QStringList list = ReadList(arg);
            const QStringList* listArg = arg == u"-" ? nullptr : &list;
            if (six)
                Cast<DL_LoadConfig6_t>(ex_.LoadConfig)(listArg, words.value(2).toInt());
            else
                Cast<DL_LoadConfig4_t>(ex_.LoadConfig)(listArg);
        } else if (command == u"UpdateConfig") {
            const QStringList list = ReadList(arg);
            ex_.UpdateConfig(&list);
        } else if (command == u"SaveConfig") {
            QStringList list = ReadList(arg);
            const bool ok =
                six ? Cast<DL_SaveConfig6_t>(ex_.SaveConfig)(&list, words.value(2).toInt())
                    : Cast<DL_SaveConfig4_t>(ex_.SaveConfig)(&list);
            WriteList(arg, list);
            return Result(ok);
        } else if (command == u"SetDataChanged") {
            ex_.SetDataChanged(arg == u"1");
        } else if (command == u"GetDataChanged") {
            return Result(ex_.GetDataChanged());
        } else if (command == u"GetActionList") {
            QList<TDevAction> list = {{99, QStringLiteral("stale")}};
            ex_.GetActionList(&list);
            for (const TDevAction& a : list)
                Out(QStringLiteral("action %1 %2").arg(a.Id).arg(a.Caption));
            return Out(QStringLiteral("ok %1").arg(list.size()));
        } else if (command == u"ExecuteAction") {
            ex_.ExecuteAction(arg.toInt());
        } else if (command == u"GetAll" || command == u"SendAll") {
            void* entry = command == u"GetAll" ? ex_.GetAll : ex_.SendAll;
            return Result(six ? Cast<DL_GetAll6_t>(entry)(static_cast<uint16_t>(arg.toUInt()))
                              : Cast<DL_GetAll4_t>(entry)());
        } else if (command == u"SetProtocolHandler" && !six) {
            ex_.SetProtocolHandler(&THost::ProvideProtocol, this);
        } else if (command == u"SetActionEnabler" && six) {
            ex_.SetActionEnabler(&THost::EnableAction, this);
        } else if (command == u"RegisterProtocol" && six) {
            RProtLibraryInfo2 info{};
            info.ProtocolId = static_cast<uint16_t>(words.value(1).toUInt(nullptr, 0));
            info.Transport = static_cast<uint16_t>(words.value(2).toUInt());
            info.Priority = static_cast<uint16_t>(words.value(3).toUInt());
            SetShortString(info.Name, ToWin1250Std(words.mid(4, words.size() - 5).join(u' ')));
            info.FileName = words.last();
            ex_.RegisterProtocol(&info);
        } else if (command == u"ValidateConfig" && six) {
            return Result(ex_.ValidateConfig());
        } else if (command == u"SetFlags" && six) {
            ex_.SetFlags(arg.toInt());
        } else if (command == u"GetFlags" && six) {
            return Out(QStringLiteral("ok %1").arg(ex_.GetFlags()));
        } else if (command == u"Type" || command == u"Click" || command == u"Focus" ||
                   command == u"Read") {
            QWidget* control = Control(arg);
            if (!control) return Out(QStringLiteral("error no ") + arg);
            Activate();
            if (command == u"Read") {
                ReadControl(arg, control);
            } else if (command == u"Click") {
                ClickOn(control);
            } else {
                control->setFocus(Qt::OtherFocusReason);
                if (command == u"Type") TypeInto(control, Line.section(u' ', 2));
            }
        } else {
            return Out(QStringLiteral("error unknown ") + command);
        }
        Out(QStringLiteral("ok"));
    }

    // A click as a user aims it: on the indicator of a check box or radio button (a stretched
    // one answers only there and on its text), elsewhere in the middle.
    static void ClickOn(QWidget* Control) {
        if (qobject_cast<QCheckBox*>(Control) || qobject_cast<QRadioButton*>(Control))
            QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(6, Control->height() / 2));
        else
            QTest::mouseClick(Control, Qt::LeftButton);
    }

    static void TypeInto(QWidget* Control, const QString& Text) {
        if (Text.isEmpty()) {
            QTest::keyClick(Control, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Control, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(Control, Text);
        }
    }

    static bool Mapped(const QString& Name) {
        std::ifstream maps("/proc/self/maps");
        const std::string wanted = Name.toStdString();
        for (std::string line; std::getline(maps, line);)
            if (line.find(wanted) != std::string::npos) return true;
        return false;
    }

    // The text a user sees in a control.
    static QString TextOf(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return NoAccelerator(b->text());
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem* item = list->item(i);
                if (!item->data(Qt::CheckStateRole).isValid())
                    items << item->text();
                else
                    items << (item->checkState() == Qt::Checked ? QStringLiteral("[x] ")
                                                                : QStringLiteral("[ ] ")) +
                                 item->text();
            }
            return items.join(u'|');
        }
        if (qobject_cast<QGroupBox*>(w))
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
                if (r->isChecked()) return r->text();
        return {};
    }

    static void ReadControl(const QString& Name, QWidget* w) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        const bool checked = button && button->isChecked();
        Out(QStringLiteral("read %1 %2 %3 %4")
                .arg(Name)
                .arg(checked ? 1 : 0)
                .arg(w->isEnabled() ? 1 : 0)
                .arg(TextOf(w)));
    }

    // A control of a modal window by name, else a button or label by its caption.
    static QWidget* FindIn(QWidget* Window, const QString& Name) {
        for (QWidget* w : Window->findChildren<QWidget*>())
            if (w->objectName().compare(Name, Qt::CaseInsensitive) == 0) return w;
        for (QAbstractButton* b : Window->findChildren<QAbstractButton*>())
            if (NoAccelerator(b->text()).compare(Name, Qt::CaseInsensitive) == 0) return b;
        for (QLabel* l : Window->findChildren<QLabel*>())
            if (NoAccelerator(l->text()).compare(Name, Qt::CaseInsensitive) == 0) return l;
        return nullptr;
    }

    static bool SetItemChecked(QWidget* Window, const QString& Name, bool Checked) {
        for (QListWidget* list : Window->findChildren<QListWidget*>()) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                if (item->text().compare(Name, Qt::CaseInsensitive) != 0) continue;
                item->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
                return true;
            }
        }
        auto* button = qobject_cast<QAbstractButton*>(FindIn(Window, Name));
        if (!button) return false;
        if (button->isChecked() != Checked) ClickOn(button);
        return true;
    }

    static void CloseModal(QWidget* Window) {
        if (auto* dialog = qobject_cast<QDialog*>(Window))
            dialog->reject();
        else
            Window->close();
    }

    // A command of a Later step, run on the next pass of the event loop.
    void RunLater(const QString& Command) {
        QMetaObject::invokeMethod(
            this,
            [this, Command] {
                const QScopedValueRollback prefix(OutPrefix, QStringLiteral("later "));
                Execute(Command);
            },
            Qt::QueuedConnection);
    }

    // Each look schedules the next first: a timer does not fire inside its own handler, and a
    // step may open a window of its own.
    void WatchModal() {
        if (quitting_) return;
        QTimer::singleShot(WatchIntervalMs, this, &THost::WatchModal);
        // The main loop is level 1; a window waiting for an answer runs one more.
        if (QThread::currentThread()->loopLevel() < 2) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || handled_.contains(modal)) return;
        handled_.removeAll(nullptr);
        handled_.append(modal);
        const QPointer<QWidget> window = modal;
        const QString title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            Out(QStringLiteral("box %1: %2").arg(title, box->text()));
        else
            Out(QStringLiteral("modal ") + title);
        if (scripts_.empty()) {
            Out(QStringLiteral("unscripted ") + title);
            return CloseModal(modal);
        }
        const QStringList steps = scripts_.front();
        scripts_.pop_front();
        for (const QString& step : steps) {
            if (!window) break;
            const QString verb = step.section(u' ', 0, 0).trimmed();
            const QString name = step.section(u' ', 1).trimmed();
            QWidget* target = FindIn(window, verb == u"Type" ? name.section(u' ', 0, 0) : name);
            if (verb == u"Click" && qobject_cast<QAbstractButton*>(target)) {
                ClickOn(target);
            } else if (verb == u"Read" && target) {
                ReadControl(name, target);
            } else if (verb == u"Type" && qobject_cast<QLineEdit*>(target)) {
                // From the first character, as a user types into a fresh field.
                auto* edit = static_cast<QLineEdit*>(target);
                edit->setFocus(Qt::OtherFocusReason);
                edit->setCursorPosition(0);
                QTest::keyClicks(edit, name.section(u' ', 1));
            } else if (verb == u"Later") {
                RunLater(name);
            } else if ((verb == u"Tick" || verb == u"Untick") &&
                       SetItemChecked(window, name, verb == u"Tick")) {
            } else {
                Out(QStringLiteral("unscripted ") + title + QStringLiteral(": ") + step);
                break;
            }
        }
        if (window && window->isVisible()) {
            Out(QStringLiteral("unclosed ") + title);
            CloseModal(window);
        }
    }

    static void EnableAction(void*, int32_t Tag, bool Enabled) {
        Out(QStringLiteral("enable %1 %2").arg(Tag).arg(Enabled ? 1 : 0));
    }

    static void ProvideProtocol(void* Data, uint32_t ProtocolMask, TProtocolLibRecord* Rec) {
        auto* host = static_cast<THost*>(Data);
        Out(QStringLiteral("protocol ") + Hex(ProtocolMask, 2));
        ZeroProtLibRecord(*Rec);
        struct TCandidate {
            QString File;
            RProtLibraryInfo Info;
        };
        QList<TCandidate> candidates;
        for (const QString& name : ListProtLibraryFiles(host->protocols_)) {
            RProtLibraryInfo info;
            uint32_t version = 3;
            if (ReadProtLibraryInfo(host->protocols_ + name, info, version) &&
                (info.ProtocolId & ProtocolMask))
                candidates.append({name, info});
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.Info.Transport == TRANSPORT_LOCAL && b.Info.Transport != TRANSPORT_LOCAL;
        });
        TObjectStrings items;
        for (int i = 0; i < candidates.size(); ++i) {
            const RProtLibraryInfo& info = candidates[i].Info;
            const QString kind = info.Transport == TRANSPORT_LOCAL     ? QStringLiteral("RS")
                                 : info.Transport == TRANSPORT_NETWORK ? QStringLiteral("Sieć")
                                                                       : QStringLiteral("nieznany");
            items.append(
                {FromWin1250(GetShortString(info.Name)) + QStringLiteral(" (") + kind + u')', i});
        }
        if (const auto chosen = SelectProtocol(items))
            RebindProtLibrary(host->protocols_ + candidates[static_cast<int>(*chosen)].File, *Rec);
    }

    QString library_;
    QString protocols_;
    TMainForm form_;
    TStatusWatch statusWatch_;
    TExports ex_;
    QSocketNotifier* stdin_ = nullptr;
    bool quitting_ = false;
    QByteArray input_;
    std::deque<QStringList> scripts_;
    QList<QPointer<QWidget>> handled_;
};

} // namespace

// The font library keeps what it allocated when a process ends by exit() with its application.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs("usage: DevLibHost <library> [--protocols <folder>]\n", stderr);
        return 2;
    }
    QString protocols = QString::fromUtf8(TOLVERN_DIST_DIR) + QStringLiteral("/Program/Protocols/");
    if (const char* dist = std::getenv("TOLVERN_DIST"); dist && *dist)
        protocols = QString::fromLocal8Bit(dist) + QStringLiteral("/Program/Protocols/");
    const int at = static_cast<int>(args.indexOf(QStringLiteral("--protocols")));
    if (at > 0 && at + 1 < args.size()) protocols = args[at + 1];
    if (!protocols.endsWith(u'/')) protocols += u'/';
    THost host(args[1], protocols);
    return app.exec();
}
