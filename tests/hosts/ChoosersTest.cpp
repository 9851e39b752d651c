// The device and protocol choosers of the hosts.
#include "HostFixture.h"

#include "ModalScript.h"
#include "hosts/common/selProt.h"
#include "hosts/common/tvSelect.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

using namespace hosttest;

// Lists Count device libraries named "D0", "D1", ...
void ListDevices(int Count) {
    // Emptied first, so that no library of an earlier case stays in the shared list.
    Hosts::DevLibraries.clear();
    for (int i = 0; i < Count; ++i) {
        Hosts::RDevLibraryInfo2 entry{};
        entry.Info.DeviceCode = static_cast<uint16_t>(20 + i);
        SetShortString(entry.Info.Name, "D" + std::to_string(i));
        entry.FileName = QString("D%1.so").arg(i);
        Hosts::DevLibraries.push_back(entry);
    }
}

class Choosers : public HostFixture {
protected:
    // The selected host outlives a test and the cases switch it, so Tolvern2009 is selected again
    // here.
    void TearDown() override {
        Hosts::SelectHost(Hosts::Tolvern2009);
        HostFixture::TearDown();
    }
};

// Runs ChooseDevice once per table row. The rows pin down when the window is skipped: with no
// library the call fails under both hosts, while a single library is taken without asking under
// Tolvern2009 but still offered under Tolvern3. A call that fails must leave the index as it was.
TEST_F(Choosers, ChooseDevice) {
    using Action = std::function<void(Hosts::TFSelectDevice*)>;
    const Action ok = [](Hosts::TFSelectDevice* f) { f->bbOK->click(); };
    struct Case {
        const char* What;
        const Hosts::THostVariant& Host;
        int Devices;
        int Preselect;
        std::optional<Action> Window; // none: no window may come up
        bool Result;
        int Index; // Index after the call
    };
    const Case cases[] = {
        {"no library", Hosts::Tolvern2009, 0, 5, std::nullopt, false, 5},
        {"no library, III", Hosts::Tolvern3, 0, 5, std::nullopt, false, 5},
        {"one library", Hosts::Tolvern2009, 1, 5, std::nullopt, true, 0},
        {"one library, III", Hosts::Tolvern3, 1, 5, ok, true, 0},
        {"preselection past the list", Hosts::Tolvern2009, 3, 7,
         [](Hosts::TFSelectDevice* f) {
             // Index 7 does not exist among D0 to D2, so the window starts on row 0 and OK returns
             // that.
             EXPECT_EQ(f->GetSelected(), 0);
             f->bbOK->click();
         },
         true, 0},
        {"preselection kept", Hosts::Tolvern2009, 3, 1, ok, true, 1},
        {"nothing selected", Hosts::Tolvern2009, 3, 1,
         [](Hosts::TFSelectDevice* f) {
             f->liDevices->clearSelection();
             // With no row selected, OK makes the call fail, and the caller's index stays 1
             // instead of becoming -1.
             EXPECT_EQ(f->GetSelected(), -1);
             f->bbOK->click();
         },
         false, 1},
        {"cancel", Hosts::Tolvern3, 3, 1, [](Hosts::TFSelectDevice* f) { f->bbCancel->click(); },
         false, 1},
        {"double click", Hosts::Tolvern2009, 3, 0,
         [](Hosts::TFSelectDevice* f) {
             QListWidget* list = f->liDevices;
             // The rectangle is in viewport coordinates, so the clicks go to the viewport and not
             // to the list itself. The preselection is 0, so a result of 2 has to come from the
             // clicks.
             const QRect line = list->visualItemRect(list->item(2));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
         },
         true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Hosts::SelectHost(c.Host);
        ListDevices(c.Devices);
        std::vector<ModalScript::TStep> steps;
        // The step runs later, inside ChooseDevice while the window is open, so it keeps its own
        // copy of the action. Rows without a window queue no step, and Done must stay 0.
        if (c.Window)
            steps.push_back([action = *c.Window](QWidget* Window) {
                auto* form = qobject_cast<Hosts::TFSelectDevice*>(Window);
                ASSERT_TRUE(form);
                EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Wybierz urządzenie"));
                EXPECT_EQ(form->liDevices->count(), static_cast<int>(Hosts::DevLibraries.size()));
                EXPECT_EQ(form->liDevices->item(0)->text(), "D0");
                action(form);
            });
        ModalScript script(std::move(steps));
        int index = c.Preselect;
        EXPECT_EQ(Hosts::ChooseDevice(index), c.Result);
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(script.Done(), c.Window ? 1 : 0);
        EXPECT_EQ(script.Unexpected, 0);
    }
}

TEST_F(Choosers, TheProtocolChooserGivesTheLineClickedTwice) {
    Hosts::TSelectProtForm form;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wybierz protokół"));
    form.liProtocols->addItems({"MemoryAccess over Cable (RS)", "Byte by byte (RS)"});
    // Starts on row 0, so that row 1 at the end shows the clicks moved the selection.
    form.liProtocols->setCurrentRow(0);
    // Must exist before exec, which does not return until the dialog closes. No button is pressed,
    // so the double click alone has to accept the dialog.
    ModalScript script({[](QWidget* Window) {
        auto* f = qobject_cast<Hosts::TSelectProtForm*>(Window);
        ASSERT_TRUE(f);
        QListWidget* list = f->liProtocols;
        const QRect line = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
    }});
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.liProtocols->currentRow(), 1);
    EXPECT_EQ(script.Unexpected, 0);
}

} // namespace
