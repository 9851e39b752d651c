// The editor base form and the library state in this process: the Probe-4 editor and tables
// built in, as a library carries them.
#include "ProbeLibraryFixture.h"
#include "devlib/ATFTools.h"
#include "devlib/DevDefs.h"
#include "devlib/DevExports.h"
#include "devlib/DevLibrary.h"
#include "foundation/Folders.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/MaskEdit.h"
#include "platform/SpinEdit.h"
#include "probe/ProbeForm.h"

#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>

#include <cstdlib>
#include <fstream>

namespace {

// Runs the editor form and the library's global state directly, without a host process between.
// Each test gets a started library with its own App folder from the fixture, then works on a
// TFDevice of its own or on the shared form made by DevLib::CreateLibForm. The form reports
// changes into the global ChangedPackets, and the access code comes from the form or, without one,
// from TOLVERN.INI.
class EditorBaseTest : public ::testing::Test {
protected:
    TProbeLibraryStarted Library;
    // Refers into Library, so it has to stay declared after it.
    const testsupport::TempDir& App = Library.App;
};

TEST_F(EditorBaseTest, BuildingTheTablesAgainReplacesThem) {
    const size_t recs = ATFTools::DataRecs.size(), ops = ATFTools::CommOps.size();
    const QStringList factory = FactoryValues;
    // A second build that appended instead of replacing would double the counts taken above.
    DeviceDefinitions().BuildDeviceTables();
    EXPECT_EQ(ATFTools::DataRecs.size(), recs);
    EXPECT_EQ(ATFTools::CommOps.size(), ops);
    EXPECT_EQ(ATFTools::DataGroups.size(), 2u);
    EXPECT_EQ(ATFTools::TransmissionSets.size(), 3u);
    EXPECT_EQ(FactoryValues, factory);
}

TEST_F(EditorBaseTest, OnlyAUsersChangeMarksItsPacket) {
    TFDevice form;
    form.BeginUpdate();
    form.BeginUpdate();
    form.EndUpdate();
    EXPECT_TRUE(form.IsUpdating());
    // One of the two nested locks is still held, so neither this change nor the flag set next is
    // recorded.
    form.ControlChanged(form.edCount);
    form.SetDataChanged(true);
    form.EndUpdate();
    form.EndUpdate(); // unbalanced: stays 0
    EXPECT_FALSE(form.IsUpdating());
    // The form itself belongs to no packet, so nothing is marked even without a lock.
    form.ControlChanged(&form);
    EXPECT_TRUE(ChangedPackets.empty());
    EXPECT_FALSE(form.DataChanged());
    form.ControlChanged(form.edIP);
    EXPECT_EQ(ChangedPackets, std::vector<uint32_t>{0x10003});
    EXPECT_TRUE(form.DataChanged());
    EXPECT_EQ(form.GetChangedPacketsText(), "Stacja bazowa (1)\r");
    // Had the extra EndUpdate taken the count below 0, this pair would not bring it back to 0.
    form.BeginUpdate();
    form.EndUpdate();
    EXPECT_FALSE(form.IsUpdating());
}

TEST_F(EditorBaseTest, OnlyAFocusedPlainEditIsValidated) {
    TFDevice form;
    form.show();
    QApplication::setActiveWindow(&form);
    int maskExits = 0;
    SetOnExit(form.meTime, [&](QWidget*) { ++maskExits; });
    for (QWidget* w : {static_cast<QWidget*>(form.meTime), static_cast<QWidget*>(form.edCount),
                       static_cast<QWidget*>(form.edIP)}) {
        w->setFocus();
        // Taken after setFocus, because moving the focus off meTime can run its exit handler; only
        // exits caused by the validation must show.
        const int before = maskExits;
        EXPECT_TRUE(form.ValidateActiveEdit()) << w->objectName().toStdString();
        EXPECT_EQ(maskExits, before);
    }
    ScriptedMessages boxes;
    form.edName->clear();
    form.edName->setFocus();
    EXPECT_FALSE(form.ValidateActiveEdit());
    EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8("Nazwa nie może być pusta")});
    // Gives the edit a valid name again before the form is destroyed.
    form.edName->setText(QStringLiteral("Probe"));
}

TEST_F(EditorBaseTest, TheAccessCodeWithoutAFormIsASetting) {
    EXPECT_EQ(GetDeviceAccessCode(), "D4B8");
    std::ofstream(App / "TOLVERN.INI") << "[Probe-4]\r\nAccessCode=1234\r\n";
    // The setting is read at each call, so the new file counts at once.
    EXPECT_EQ(GetDeviceAccessCode(), "1234");
    QMdiArea area;
    DevLib::CreateLibForm(qApp, &area);
    ASSERT_NE(LibForm(), nullptr);
    // An empty list loads the factory values, so the form holds D4B8 while the file still says
    // 1234.
    DevLib::LoadConfig(nullptr, 0);
    EXPECT_EQ(GetDeviceAccessCode(), "D4B8"); // the form's field
    DevLib::DestroyLibForm();
    EXPECT_EQ(LibForm(), nullptr);
}

} // namespace
