#pragma once
// The QX652 and QX658 editors' tests: the real form offscreen beside the simulated
// transmitter on a pseudo-terminal, files in the session's folder.
#include "EditorFixture.h"
#include "StandaloneFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/FoundationOptions.h"
#include "foundation/MAFTools.h"
#include "foundation/MAFTrans.h"
#include "foundation/ModConsts.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"
#include "standalone/qx658/QX658Defs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline std::string Bytes(const std::vector<uint8_t>& Image, int Address, int Count) {
    return std::string(reinterpret_cast<const char*>(Image.data()) + Address,
                       static_cast<size_t>(Count));
}

// The QX652 or QX658 editor beside its simulated transmitter and the program's foundation
// options.
class QX65xEditor : public TEditorFixture<TFDevice> {
protected:
    explicit QX65xEditor(TStandaloneModel Model) : TEditorFixture(Model), Model(Model) {
        const bool qx658 = Model == TStandaloneModel::QX658;
        if (qx658)
            InitQX658Defs();
        else
            InitQX652Defs();
        // As the program's start-up sets them.
        FoundationOptions.AddValueSetsValue = qx658;
        FoundationOptions.EditValuesRaw = qx658;
        FoundationOptions.CursorScreenOnly = qx658;
        MemoryMap.EventDescFunc = nullptr;
    }
    ~QX65xEditor() override {
        form.reset();
        FoundationOptions = TFoundationOptions{};
    }

    TFDevice& Form(const QStringList& Params = {}) {
        return Start(std::make_unique<TFDevice>(
            Params, Model == TStandaloneModel::QX658 ? QX658Switches() : TQX65xSwitches{}));
    }
    // The factory configuration made complete for the page checks: the mandatory fields of
    // "Parametry" and a number for every report that asks for one.
    void Complete() {
        form->BeginUpdate();
        Edit("edPIN")->setText("4321");
        Edit("edKonto")->setText("1234");
        Edit("edRemoteIP1")->setText("10.0.0.1");
        Edit("edNazwaAPN1")->setText("internet");
        Edit("edUser1IP")->setText("10.0.0.2");
        form->PhoneBook[4].Mask = 0xF000 | form->PhoneBook[4].Mask;
        if (form->PhoneBook[4].Number.isEmpty()) form->PhoneBook[4].Number = "600";
        form->RefreshDependentControls();
        form->EndUpdate();
    }
    void Walk() {
        Complete();
        for (int i = 0; i < 10 && form->PageControl->currentWidget() != form->tsFinish; ++i)
            form->bbForwardClick();
        EXPECT_EQ(form->PageControl->currentWidget(), form->tsFinish)
            << session.Boxes.Texts().join("|").toStdString();
    }
    QCheckBox* Box(const char* Name) const {
        return qobject_cast<QCheckBox*>(form->Ctl(QLatin1String(Name)));
    }
    // A valid file with the given lines over the factory values.
    QString WriteFile(const char* Name, const QStringList& Lines) {
        QStringList list = FactoryValues;
        for (const QString& l : Lines)
            SetValueStr(list, l.section('=', 0, 0), l.section('=', 1));
        list.prepend("Device=" + QString::number(DeviceRecord.DeviceCode));
        list.prepend("CfgVersion=1");
        list.prepend("Application=Tolvern2009");
        EXPECT_TRUE(SaveConfigFile(Path(Name), list));
        return Path(Name);
    }
    std::vector<uint8_t> Image() const {
        std::vector<uint8_t> image(ImageSize, 0);
        QStringList list;
        form->BuildConfigList(list, 0);
        EncodeImage(DataRecs, list, image.data());
        return image;
    }

    // Send all: "?", "07", the clock, Blocks blocks from 0x0018 (the last one at Last with
    // LastSize bytes), "+"; the progress at Progress of Progress; the memory up to End as the
    // image.
    void ExpectSendAll(size_t Blocks, const char* Last, int LastSize, int Progress, int End) {
        session.Device.ClearRecord();
        ASSERT_TRUE(form->SendAll()) << session.Boxes.Texts().join("|").toStdString();
        const auto requests = session.Device.Requests();
        ASSERT_GE(requests.size(), Blocks + 3);
        EXPECT_EQ(requests[0].substr(0, 12), "00D4B800043F");
        EXPECT_EQ(requests[1], "07");
        EXPECT_EQ(requests[2].substr(0, 6), "09D4B8");
        EXPECT_EQ(requests[2].size(), 18u);
        const auto sets = session.RequestsOf("00D4B8");
        ASSERT_EQ(sets.size(), Blocks + 2);
        EXPECT_EQ(sets[1].substr(0, 10), "00D4B80018");
        EXPECT_EQ(sets[Blocks].substr(0, 10), Last);
        EXPECT_EQ(sets[Blocks].size(), 10u + 2 * LastSize);
        EXPECT_EQ(sets[Blocks + 1].substr(0, 12), "00D4B800042B");
        ASSERT_NE(TransmitForm, nullptr);
        EXPECT_EQ(TransmitForm->ProgressBar->maximum(), Progress);
        EXPECT_EQ(TransmitForm->ProgressBar->value(), Progress);
        const std::vector<uint8_t> image = Image();
        EXPECT_EQ(session.Device.ReadMemory(0x0018, End - 0x0018),
                  Bytes(image, 0x0018, End - 0x0018));
    }

    const TStandaloneModel Model;
};
