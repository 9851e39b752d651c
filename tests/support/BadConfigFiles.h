#pragma once
// One table of bad configuration files, run against every program and host that opens them:
// empty, binary, another program's or device's, another version, values out of every field's
// range, broken lines. A refused file shows the message of its kind (a value of no field's
// kind: the error the application shows) and changes nothing; a loaded one shows at most the
// editor's note of what it corrected and holds values that save and load back unchanged.
//
// A program joins with its description and an adapter (RunBadConfigFiles below):
//   RunBadConfigFiles({"Tolvern2009", 41, 26, SavedLines()}, {open, list, other}, boxes, folder);
#include "ScriptedMessages.h"
#include "foundation/Application.h"
#include "foundation/ConfigFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace badfiles {

// What a program's own files look like.
struct TProgram {
    QString Marker;      // the value of "Application"
    int DeviceCode;      // the value of "Device"
    int OtherDeviceCode; // a device whose files the program refuses
    QStringList Saved;   // a whole list the program saved, its header included
    // An editor refuses files of another version or device and fits every value to its field;
    // a host's file reading leaves both to the device library.
    bool IsEditor = true;
    // The values of a loaded list that do not fit their device fields (ImageFields.h); none:
    // only the round trip through a file is checked.
    std::function<QStringList(const QStringList& List)> Misfits = nullptr;
    // Saved with every number just past its device field (ImageFields.h); none: that file is
    // the program's own.
    std::function<QStringList(const QStringList& Saved)> PastFields = nullptr;
};

// What opening a bad file must end in.
enum class TOutcome { BadFormat, BadVersion, BadDevice, Loads };

struct TContent {
    QByteArray Raw;    // written as it is when Lines is empty
    QStringList Lines; // else scrambled and written as the programs write them
};

struct TBadFile {
    const char* Name;
    TOutcome Outcome;
    TContent (*Make)(const TProgram& Program);
};

inline QString OtherMarker(const QString& Marker) {
    return Marker == u"Tolvern2009" ? QStringLiteral("TolvernIII") : QStringLiteral("Tolvern2009");
}

inline QStringList WithValue(QStringList Lines, const QString& Name, const QString& Value) {
    for (QString& line : Lines)
        if (line.section(u'=', 0, 0) == Name) line = Name + u'=' + Value;
    return Lines;
}

inline bool IsHeaderName(const QString& Name) {
    return Name == u"Application" || Name == u"CfgVersion" || Name == u"Device";
}

// How OutOfRange replaces the values.
enum class TRange { Large, Negative, Long };

// Every field's value replaced by one out of any field's range: a number by a huge one (or a
// negative one), a text by one far longer than any field.
inline QStringList OutOfRange(const QStringList& Saved, TRange Range) {
    QStringList lines;
    for (const QString& line : Saved) {
        const QString name = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1);
        bool number = false;
        value.toLongLong(&number);
        if (IsHeaderName(name) || !line.contains(u'=') || number == (Range == TRange::Long))
            lines << line;
        else if (Range == TRange::Long)
            lines << name + u'=' + QString(300, u'Ź');
        else
            lines << name + (Range == TRange::Negative ? QStringLiteral("=-2147483649")
                                                       : QStringLiteral("=99999999999"));
    }
    return lines;
}

inline QByteArray Binary() {
    QByteArray bytes;
    for (int i = 0; i < 1024; ++i)
        bytes.append(static_cast<char>((i * 37 + 11) & 0xFF));
    return bytes;
}

inline const std::vector<TBadFile>& Table() {
    static const std::vector<TBadFile> table = {
        {"empty", TOutcome::BadFormat, [](const TProgram&) { return TContent{}; }},
        {"binary", TOutcome::BadFormat,
         [](const TProgram&) {
             return TContent{Binary(), {}};
         }},
        {"another-program", TOutcome::BadFormat,
         [](const TProgram& P) {
             return TContent{{}, WithValue(P.Saved, "Application", OtherMarker(P.Marker))};
         }},
        {"no-marker", TOutcome::BadFormat,
         [](const TProgram& P) {
             QStringList lines = P.Saved;
             lines.removeIf([](const QString& l) { return l.startsWith(u"Application="); });
             return TContent{{}, lines};
         }},
        {"another-device", TOutcome::BadDevice,
         [](const TProgram& P) {
             return TContent{{}, WithValue(P.Saved, "Device", QString::number(P.OtherDeviceCode))};
         }},
        {"device-no-number", TOutcome::BadDevice,
         [](const TProgram& P) {
             return TContent{{}, WithValue(P.Saved, "Device", "QX")};
         }},
        {"another-version", TOutcome::BadVersion,
         [](const TProgram& P) {
             return TContent{{}, WithValue(P.Saved, "CfgVersion", "2")};
         }},
        {"version-no-number", TOutcome::BadVersion,
         [](const TProgram& P) {
             return TContent{{}, WithValue(P.Saved, "CfgVersion", "1.0")};
         }},
        {"numbers-too-large", TOutcome::Loads,
         [](const TProgram& P) {
             return TContent{{}, OutOfRange(P.Saved, TRange::Large)};
         }},
        {"numbers-negative", TOutcome::Loads,
         [](const TProgram& P) {
             return TContent{{}, OutOfRange(P.Saved, TRange::Negative)};
         }},
        {"numbers-past-their-fields", TOutcome::Loads,
         [](const TProgram& P) {
             return TContent{{}, P.PastFields ? P.PastFields(P.Saved) : P.Saved};
         }},
        {"texts-too-long", TOutcome::Loads,
         [](const TProgram& P) {
             return TContent{{}, OutOfRange(P.Saved, TRange::Long)};
         }},
        {"broken-lines", TOutcome::Loads,
         [](const TProgram& P) {
             QStringList lines = P.Saved;
             lines << ""
                   << "="
                   << "NoValue"
                   << "==x" << QString(5000, u'a') + "=1";
             return TContent{{}, lines};
         }},
    };
    return table;
}

// The box of a refused file of that outcome, as the programs word it.
inline QString Message(TOutcome Outcome, const QString& File) {
    switch (Outcome) {
    case TOutcome::BadFormat:
        return QStringLiteral("Niewłaściwy format pliku ") + File;
    case TOutcome::BadVersion:
        return QStringLiteral("Niewłaściwa wersja pliku");
    case TOutcome::BadDevice:
        return QStringLiteral("Błędny typ urządzenia");
    case TOutcome::Loads:
        break;
    }
    return QString();
}

inline void Write(const QString& File, const TContent& Content) {
    if (Content.Lines.isEmpty()) {
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Content.Raw);
        return;
    }
    QStringList lines = Content.Lines;
    ASSERT_TRUE(SaveConfigFile(File, lines));
}

// How the table reaches one program: open a file as its Open command does, the configuration
// list the editor would save, and the rest of what a file could change (file name, caption).
struct TEditor {
    std::function<bool(const QString& File)> Open;
    std::function<QStringList()> List;
    std::function<QStringList()> Other;
    QStringList State() const { return List() + QStringList{"--"} + Other(); }
};

inline void RunBadConfigFiles(const TProgram& Program, const TEditor& Editor,
                              ScriptedMessages& Boxes, const std::filesystem::path& Folder) {
    for (const TBadFile& bad : Table()) {
        SCOPED_TRACE(bad.Name);
        const QString file =
            QString::fromStdString((Folder / (std::string(bad.Name) + ".CEN")).string());
        const TContent content = bad.Make(Program);
        Write(file, content);
        const TOutcome outcome =
            Program.IsEditor || bad.Outcome == TOutcome::BadFormat ? bad.Outcome : TOutcome::Loads;
        const QStringList before = Editor.State();
        Boxes.shown.clear();
        bool opened = false;
        try {
            opened = Editor.Open(file);
        } catch (const std::exception& e) {
            HandleException(e); // as the application does with an error that reaches it
        }
        if (outcome != TOutcome::Loads) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(Boxes.Texts(), QStringList{Message(outcome, file)});
            EXPECT_EQ(Editor.State(), before);
            continue;
        }
        if (!opened) {
            // Refused with the message of the field's error: the editor as it was.
            EXPECT_EQ(Boxes.Texts().size(), 1);
            EXPECT_EQ(Editor.State(), before);
            continue;
        }
        // At most the editor's own note of what it corrected.
        EXPECT_LE(Boxes.Texts().size(), 1) << Boxes.Texts().join(u'|').toStdString();
        // What it holds fits its fields and saves and loads back unchanged.
        const QStringList after = Editor.List();
        if (Program.Misfits) {
            // Beyond those of the program's own file (a value such as 0 in a field that
            // stores the value less one).
            QStringList misfits = Program.Misfits(after);
            const QStringList own = Program.Misfits(Program.Saved);
            misfits.removeIf([&own](const QString& m) { return own.contains(m); });
            EXPECT_EQ(misfits.join(u'\n').toStdString(), "");
        }
        const QString again = QString::fromStdString((Folder / "again.CEN").string());
        Write(again, {{}, after});
        Boxes.shown.clear();
        EXPECT_TRUE(Editor.Open(again));
        EXPECT_EQ(Editor.List(), after);
    }
}

} // namespace badfiles
