#pragma once
// The shared table of bad configuration files run against a standalone editor: its own file
// saved from the complete configuration Form holds, every value checked against its device
// field.
#include "BadConfigFiles.h"
#include "ImageFields.h"
#include "StandaloneFixture.h"
#include "foundation/ConfigFiles.h"

#include <utility>

namespace badfiles {

inline QStringList StandaloneFileLines(const QString& File) {
    QStringList list;
    LoadConfigFile(File, list);
    return list;
}

// A file of Lines that Form refuses: the open fails with Message as its only box.
template <class TForm>
void ExpectRefusedFile(TForm& Form, ScriptedMessages& Boxes, const QString& File, QStringList Lines,
                       const QString& Message) {
    ASSERT_TRUE(SaveConfigFile(File, Lines));
    Boxes.shown.clear();
    EXPECT_FALSE(Form.OpenConfig(File, 0)) << File.toStdString();
    EXPECT_EQ(Boxes.Texts(), QStringList{Message}) << File.toStdString();
}

// OtherDevice: a device code whose files the program refuses.
template <class TForm>
void RunStandaloneBadFiles(TForm& Form, TStandaloneSession& Session, int OtherDevice) {
    const QString folder = QString::fromStdString(Session.Folder.path().string()) + u'/';
    ASSERT_TRUE(Form.SaveConfig(folder + "saved.CEN", true, 0));
    // The state as saved, without the checks a saving may run first.
    const auto list = [&] {
        const QString file = folder + "state.CEN";
        const auto check = std::exchange(Form.Hooks.PreSaveCheck, nullptr);
        EXPECT_TRUE(Form.SaveConfig(file, false, 0));
        Form.Hooks.PreSaveCheck = check;
        return StandaloneFileLines(file);
    };
    TProgram program{QStringLiteral("Tolvern2009"), DeviceRecord.DeviceCode, OtherDevice,
                     StandaloneFileLines(folder + "saved.CEN")};
    program.Misfits = ImageMisfits;
    program.PastFields = PastFields;
    RunBadConfigFiles(program,
                      {[&](const QString& File) { return Form.OpenConfig(File, 0); }, list,
                       [&] {
                           return QStringList{Form.FileName, Form.windowTitle(),
                                              Form.Modified ? "modified" : "",
                                              Form.ConfigValid ? "valid" : ""};
                       }},
                      Session.Boxes, Session.Folder.path());
}

} // namespace badfiles
