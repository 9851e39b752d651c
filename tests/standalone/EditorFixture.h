#pragma once
// A standalone program's editor beside the session's simulated transmitter (access code D4B8)
// and a file dialog that answers with DialogFile, the titles it was asked with kept. The
// program's fixture prepares its tables and makes the editor with Start.
#include "StandaloneFixture.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/ProtIface.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

template <class TForm> class TEditorFixture : public ::testing::Test {
protected:
    explicit TEditorFixture(TStandaloneModel Model) : session(Model) {
        session.Device.SetAccessCode("D4B8");
        previousDialog = SetConfigFileDialog([this](const TFileDialogRequest& R) {
            DialogTitles << R.Title;
            return DialogFile;
        });
    }
    ~TEditorFixture() override {
        form.reset();
        SetConfigFileDialog(previousDialog);
    }

    // The editor made anew, its command line run.
    TForm& Start(std::unique_ptr<TForm> Form) {
        form = std::move(Form);
        form->RunCommandLine();
        QCoreApplication::processEvents();
        return *form;
    }
    QString Path(const char* Name) const {
        return QString::fromStdString((session.Folder / Name).string());
    }
    QLineEdit* Edit(const QString& Name) const { return qobject_cast<QLineEdit*>(form->Ctl(Name)); }
    QStringList FileLines(const QString& File) const {
        QStringList list;
        LoadConfigFile(File, list);
        return list;
    }
    // Get all over a local link: Reads blocks read, the first and the last as given; the
    // account and the identifier the device holds come into the editor.
    void ExpectGetAll(size_t Reads, const char* First, const char* Last, const char* Account,
                      const char* ConfigId) {
        form->ConnectDirect(TRANSPORT_LOCAL, false);
        ASSERT_TRUE(form->Connected);
        session.Device.ClearRecord();
        ASSERT_TRUE(form->GetAllAction());
        const auto reads = session.RequestsOf("01");
        ASSERT_EQ(reads.size(), Reads);
        EXPECT_EQ(reads.front(), First);
        EXPECT_EQ(reads.back(), Last);
        EXPECT_EQ(Edit("edKonto")->text(), Account);
        EXPECT_EQ(form->edConfigID->text(), ConfigId);
    }

    // The next supervision tick finds the device changed: the link ends with its message.
    void ExpectLinkBrokenAtTick() {
        session.Boxes.shown.clear();
        form->TimerTimer();
        EXPECT_FALSE(form->Connected);
        EXPECT_EQ(session.Boxes.Texts(),
                  QStringList{QString::fromUtf8("Połączenie z urządzeniem zostało zerwane.")});
    }

    TStandaloneSession session;
    std::unique_ptr<TForm> form;
    QString DialogFile;
    QStringList DialogTitles;
    TFileDialogHook previousDialog;
};
