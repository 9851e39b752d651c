// The engine routines that the library editors call, by their names, as an editor uses them:
// factory values into the controls, a typed-over code, marked packets, the list saved, and
// the printout built from the controls and a table; then the framework's forms, windows and
// services as an editor of the Probe-4 library uses them.
#include "LibEngineFixture.h"
#include "ProbeLibraryFixture.h"
#include "devlib/ATFTools.h"
#include "devlib/DHPanel.h"
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "devlib/LibReport.h"
#include "devlib/TransmissionSets.h"
#include "devlib/fTrSet2.h"
#include "foundation/CommonTools.h"
#include "foundation/FListaPakietow.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/IPAddressEdit.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "probe/ProbeForm.h"
#include "probe/ProbeTransmit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

struct Editor {
    QWidget form;
    QLabel* laName = new QLabel("Nazwa obiektu:", &form);
    QLineEdit* edName = new QLineEdit(&form);
    QComboBox* cmTyp = new QComboBox(&form);
    QCheckBox* cbFlag = new QCheckBox("Sygnalizacja", &form);
    QLineEdit* edKod = new QLineEdit("0000", &form);

    Editor() {
        edName->setObjectName("edName");
        cmTyp->setObjectName("cmTyp");
        cbFlag->setObjectName("cbFlag");
        edKod->setObjectName("edKod");
        laName->setBuddy(edName);
        SetTag(cmTyp, tfItemObject | 0x000102);
        SetTag(edKod, tfSelfHandled);
        edKod->setMaxLength(4);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{laName, edName, cmTyp, cbFlag, edKod})
            layout->addWidget(w);
        form.show();
    }
};

using EngineRoutines = LibEngineTest;

TEST_F(EngineRoutines, AnEditorsRoundByName) {
    const QStringList savedFactory = FactoryValues, savedDefaults = DefaultValues;
    FactoryValues = {"edName=Sklep Łąka", "cmTyp=2", "cbFlag=1"};
    DefaultValues = {"edName=Obiekt"};
    FallbackAccessCode = "D4B8";

    Editor e;
    // The type list without its middle item: the items keep their original numbers.
    SetIndexedItems("Brak\rCentrala\rNadajnik");
    TObjectStrings items = IndexedItems();
    items.removeAt(1);
    AssignItems(e.cmTyp, items);
    LoadControls(&e.form, FactoryValues);
    EXPECT_EQ(e.edName->text(), GetDefaultValue("edName", ""));
    EXPECT_EQ(e.cmTyp->currentIndex(), IndexOfObjectDef(e.cmTyp, 2, -1));
    EXPECT_EQ(e.cmTyp->currentText(), "Nadajnik");
    EXPECT_TRUE(e.cbFlag->isChecked());

    // The field restored from its default, the code typed over, the packets marked.
    e.edName->setText(GetFieldDefaultText("edName", ""));
    e.edKod->setCursorPosition(0);
    for (QChar key : QString("d4b8")) {
        OverwriteKeyPress(e.edKod, key, "0123456789abcdefABCDEF");
    }
    EXPECT_EQ(e.edKod->text(), FallbackAccessCode);
    EXPECT_EQ(StrToRawInt(e.edKod->text()), 0x38423444u);
    ClearChangedPackets();
    MarkPacketChanged(GetTag(e.cmTyp) & tfAddressMask);
    MarkPacketChanged(GetTag(e.cmTyp) & tfAddressMask);
    EXPECT_EQ(ChangedPackets, (std::vector<uint32_t>{0x102}));
    ClearChangedPackets();
    EXPECT_TRUE(ChangedPackets.empty());

    QStringList list;
    SaveControls(&e.form, list);
    EXPECT_EQ(list, (QStringList{"edName=Obiekt", "cmTyp=2", "cbFlag=1"}));

    // The printout: a section of control rows, then a table of the report data set.
    TPlinPrinter printer;
    printer.BeginDoc();
    PrintSectionTitle(&printer, ToSmsText("Ustawienia ogólne"), true);
    SetupReportColumns(20, 20, 20, taRightJustify);
    PrintControl(&printer, e.edName);
    PrintControlText(&printer, "Typ: ", e.cmTyp, " (urz.)");
    PrintControlRow(&printer, "", e.cbFlag, false, "");
    e.edKod->setEnabled(false);
    PrintControlRow(&printer, "", e.edKod, true, "");
    EXPECT_TRUE(IsControlShowing(e.edKod));
    EXPECT_EQ(GetControlPrintText(e.edName, 0), "Nazwa obiektu:");
    PrintTableRows(&printer, ColumnDataSet());
    AddMemoField(ReportDataSet(), "Nr", 3);
    AddMemoField(ReportDataSet(), "Numer", 12);
    AppendRecord(ReportDataSet(), {"1", "112"});
    PrintReportTable(&printer);
    PrintReportTitlesAndRows(&printer);
    printer.EndDoc();

    const QString page = printer.Pages().join("");
    for (const char* text : {"Ustawienia ogolne", "Nazwa obiektu:", "Obiekt",
                             "Typ: ", "Nadajnik (urz.)", "Sygnalizacja", "D4B8", "Numer", "112"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(page.count("112"), 2) << "the table twice";
    EXPECT_EQ(FirstLines("a\rb\rc", -1), "a\rb");

    ReportDataSet()->clear();
    ColumnDataSet()->clear();
    FactoryValues = savedFactory;
    DefaultValues = savedDefaults;
    FallbackAccessCode.clear();
}

// The next modal window, once it waits, handed to Answer.
void OnNextModal(std::function<void(QWidget*)> Answer) {
    QTimer::singleShot(0, [Answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) Answer(modal);
    });
}

class FrameworkRoutines : public LibEngineTest {
protected:
    TProbeLibraryStarted Library;
};

TEST_F(FrameworkRoutines, AnEditorsTransfersByName) {
    // The editor base form: the lock keeps loads from counting, a user's change marks its packet.
    auto* form = new TFDevice;
    form->SetFlags(1);
    EXPECT_EQ(form->Flags, 1);
    form->BeginUpdate();
    EXPECT_TRUE(form->IsUpdating());
    form->ControlChanged(form->edCount);
    form->EndUpdate();
    EXPECT_FALSE(form->IsUpdating());
    EXPECT_TRUE(ChangedPackets.empty());
    form->ControlChanged(form->edIP);
    EXPECT_TRUE(form->DataChanged());
    form->SetDataChanged(false);
    EXPECT_FALSE(form->DataChanged());
    EXPECT_TRUE(form->ValidateActiveEdit());
    EXPECT_TRUE(form->CanFreePageHandles());
    EXPECT_TRUE(form->ValidateConfig());
    TDHPanel page;
    page.DestroyHandle();

    // The sets for the chooser: the used two, "Stacje bazowe" holding the change.
    TObjectStrings sets;
    uint16_t changed = 0;
    GetTransmissionSets(sets, changed);
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[1].Text, "Stacje bazowe");
    EXPECT_EQ(changed, 2);

    // The chooser by hand: its details are the packet list.
    TTransmissionSetForm2 chooser;
    chooser.Setup(sets, changed, form->GetChangedPacketsText(), tsSending, 0);
    EXPECT_TRUE(chooser.rbZmiany->isChecked());
    QStringList details;
    OnNextModal([&](QWidget* w) {
        auto* list = static_cast<TListaPakietowForm*>(w);
        details << list->lbPackets->item(0)->text() << list->laPacketCnt->text();
        list->accept();
    });
    chooser.bbDetailsClick();
    EXPECT_EQ(details, QStringList({"Stacja bazowa (1)", "1"}));
    chooser.rbAllClick();
    chooser.rbWybraneClick();
    chooser.rbZmianyClick();
    chooser.RadioClick(chooser.rbZmiany);
    uint16_t mask = 0, flags = tsSending;
    chooser.GetSelection(mask, flags);
    EXPECT_EQ(mask, 2);
    EXPECT_EQ(flags, 0);

    // The chooser as the flows run it: OK on its opening choice.
    QString caption;
    OnNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        static_cast<TTransmissionSetForm2*>(w)->bbOK->click();
    });
    mask = 0;
    flags = tsSending;
    EXPECT_TRUE(ChooseTransmissionSets(sWriteSetCaption, mask, flags, {}));
    EXPECT_EQ(caption, QString::fromUtf8("Zakres danych wysyłanych"));
    EXPECT_EQ(mask, 2);

    // The access code: the definitions' one without a form, the form's with one.
    EXPECT_EQ(GetDeviceAccessCode(), "D4B8");
    SetLibForm(form, nullptr);
    form->edKodDostepu->setText("1234");
    EXPECT_EQ(GetDeviceAccessCode(), "1234");

    // The transmission window's automatic work.
    std::unique_ptr<TTransmitWindow> window(DeviceDefinitions().CreateTransmitWindow());
    TConnectionParams params{};
    window->SetConnectionParams(params);
    window->SetManualMode(false, 0);
    QStringList list;
    EXPECT_TRUE(window->ReadConfig(list, tsAllSets));
    EXPECT_TRUE(window->SendConfig(list, true));
    EXPECT_TRUE(window->SendAccessCode(StrToRawInt("1234")));
    FreeLibForm();
    EXPECT_EQ(GetDeviceAccessCode(), FallbackAccessCode);
    ClearChangedPackets();
}

} // namespace
