#pragma once
// A standalone program's editor beside the session's simulated transmitter (access code D4B8)
// and a file dialog that answers with DialogFile, the titles it was asked with kept. The
// program's fixture prepares its tables and makes the editor with Start.
#include "StandaloneFixture.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/MAFTools.h"
#include "foundation/ProtIface.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Chooses the item of Value in Combo as the user does.
inline void ChooseItem(QComboBox* Combo, int Value) {
    const int index = Combo->findData(QVariant::fromValue<qlonglong>(Value));
    ASSERT_GE(index, 0) << Combo->objectName().toStdString() << " " << Value;
    Combo->setCurrentIndex(index);
    emit Combo->activated(index);
}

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

    // Every row but the phone book's (cmSBOpis, edStacja, edSBNazwa) has its control.
    void ExpectEveryRowHasItsControl() const {
        for (const TDataRec& r : DataRecs) {
            if (r.Name.startsWith("cmSBOpis") || r.Name.startsWith("edStacja") ||
                r.Name.startsWith("edSBNazwa"))
                continue;
            EXPECT_NE(form->Ctl(r.Name), nullptr) << r.Name.toStdString();
        }
    }
    // Send all with the fifth block answered by an error: Yes sends again from the "?" mark
    // (Mark), "07" and the failed block (Block), the clock set on the first attempt only.
    void ExpectSendResumesAtTheFailedBlock(const char* Mark, const char* Block) {
        session.Device.ClearRecord();
        session.AtProgress(4, [this] { session.Device.InjectFault(sim::TSimFault::OutOfRange); });
        session.Boxes.shown.clear();
        session.Boxes.Answer(idYes);
        EXPECT_TRUE(form->SendAll());
        EXPECT_TRUE(session.Boxes.Texts().contains(
            QString::fromUtf8("Nie wszystkie dane zostały poprawnie przesłane do "
                              "centralki.\rPowtórzyć transmisję?")));
        const auto requests = session.Device.Requests();
        size_t at = 0;
        for (size_t i = 1; i < requests.size(); ++i)
            if (requests[i].compare(0, 12, Mark) == 0) at = i;
        ASSERT_GT(at, 0u);
        EXPECT_EQ(requests[at + 1], "07");
        EXPECT_EQ(requests[at + 2].substr(0, 10), Block);
        EXPECT_EQ(session.RequestsOf("09").size(), 1u);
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
