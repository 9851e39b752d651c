// The QX652 and QX658 pages as an installer meets them: every page fits the programs' window,
// the red marks of the mandatory fields, the SMS-centre presets beside the centre's edit, the
// help window on F1, the address edits and the order in which the number lists are rebuilt.
#include "../dialogs/ModalScript.h"
#include "QX65xFixture.h"
#include "foundation/HintWnd.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "standalone/common/NumberLists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

namespace {

class QX65xLayout : public QX65xEditor {
protected:
    explicit QX65xLayout(TStandaloneModel Model = TStandaloneModel::QX652) : QX65xEditor(Model) {}

    // The editor shown at its own size, on GPRS with every group of its pages in sight: the
    // backup APN set, the remote-access addresses and a test on every path.
    TFDevice& Shown() {
        TFDevice& f = Form();
        f.show();
        f.resize(1024, 768);
        Box("cbUzyjAPN2")->setChecked(true);
        f.Radio("rbAccessCln")->SetItemIndex(2);
        f.OnDownloadChange();
        Choose("cmTestAction", 11);
        QCoreApplication::processEvents();
        return f;
    }
    void Choose(const char* Name, int Value) {
        QComboBox* c = form->Combo(QLatin1String(Name));
        c->setCurrentIndex(c->findData(QVariant::fromValue<qlonglong>(Value)));
    }
    // The help window's text after F1 on Control.
    QString HelpFor(QWidget* Control) {
        Control->setFocus();
        QCoreApplication::processEvents();
        QString text = QStringLiteral("<none>");
        WhenModal<THintWnd>([&text](THintWnd* w) {
            text = w->stHint->text();
            w->accept();
        });
        QTest::keyClick(Control, Qt::Key_F1);
        return text;
    }
    // Every page's scrolled content fits its view: no scrolling either way.
    void ExpectPagesFit() {
        for (QWidget* page : {form->tsMode, form->tsParams, form->tsWe, form->tsWy}) {
            SCOPED_TRACE(page->objectName().toStdString());
            form->PageControl->setCurrentWidget(page);
            QCoreApplication::processEvents();
            auto* scroll = page->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            const QSize need = scroll->widget()->minimumSizeHint();
            const QSize room = scroll->viewport()->size();
            EXPECT_LE(need.width(), room.width());
            EXPECT_LE(need.height(), room.height());
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        }
        const QLabel* last = nullptr;
        for (QLabel* p : form->StatusPanels)
            if (!p->isHidden()) last = p;
        ASSERT_NE(last, nullptr);
        EXPECT_LE(last->mapTo(form.get(), QPoint(last->width(), 0)).x(), form->width());
    }
};

class QX658Layout : public QX65xLayout {
protected:
    QX658Layout() : QX65xLayout(TStandaloneModel::QX658) {}
};

TEST_F(QX65xLayout, EveryPageFitsTheWindowWithoutScrolling) {
    Shown();
    ExpectPagesFit();
    form->Modified = false;
}

TEST_F(QX658Layout, EveryPageFitsTheWindowWithoutScrolling) {
    Shown();
    ExpectPagesFit();
    form->Modified = false;
}

// The marks of the addresses, APN names and local port follow their fields; the account's
// and the PIN's always show; address 1's follows the remote access.
TEST_F(QX65xLayout, RedMarksOfTheMandatoryFields) {
    TFDevice& f = Form();
    for (const char* mark : {"shRemoteIP1", "shRemoteIP2", "shNazwaAPN1", "shNazwaAPN2",
                             "shLocalPort", "shKonto", "shPIN"}) {
        QWidget* m = f.W(QLatin1String(mark));
        EXPECT_FALSE(m->isHidden()) << mark;
        EXPECT_EQ(qobject_cast<QLabel*>(m)->text(), "*") << mark;
    }
    const struct {
        int Cln, Srv;
        bool Address, Port;
    } access[] = {{0, 0, false, false},
                  {0, 1, false, true},
                  {0, 2, true, true},
                  {1, 0, true, true},
                  {2, 1, true, true}};
    for (const auto& a : access) {
        f.Radio("rbAccessCln")->SetItemIndex(a.Cln);
        f.Radio("rbAccessSrv")->SetItemIndex(a.Srv);
        f.OnDownloadChange();
        EXPECT_EQ(f.Ctl("edUser1IP")->isEnabled(), a.Address) << a.Cln << a.Srv;
        EXPECT_EQ(!f.W("shUser1IP")->isHidden(), a.Address) << a.Cln << a.Srv;
        EXPECT_EQ(f.Ctl("edUser1Port")->isEnabled(), a.Port) << a.Cln << a.Srv;
    }
    // A disabled field loses its mark at the next reset of the marks.
    f.Ctl("edLocalPort")->setEnabled(false);
    f.UpdateMandatoryMarks();
    EXPECT_TRUE(f.W("shLocalPort")->isHidden());
    f.Modified = false;
}

// The interval groups of the test: "Testy SMS/CLIP" only with a telephone path, "Testy GPRS"
// only on GPRS.
TEST_F(QX65xLayout, TestIntervalGroupsFollowTheTestAndTheMedium) {
    TFDevice& f = Form();
    const struct {
        int Reaction;
        bool Tel, Gprs;
    } cases[] = {{0, false, false}, {16, false, true}, {1, true, false}, {11, true, true}};
    for (const auto& c : cases) {
        Choose("cmTestAction", c.Reaction);
        EXPECT_EQ(f.W("gbTest")->isEnabled(), c.Tel) << c.Reaction;
        EXPECT_EQ(f.Ctl("edHBGodzGPRS")->isEnabled(), c.Gprs) << c.Reaction;
    }
    EXPECT_FALSE(f.W("gbTestGPRS")->isHidden());
    f.Radio("rgTrybKom")->SetItemIndex(1);
    f.rgTrybKomClick();
    EXPECT_TRUE(f.W("gbTestGPRS")->isHidden());
    f.Modified = false;
}

// Each preset writes its operator's number into the centre beside it and marks the change.
TEST_F(QX65xLayout, SmsCentrePresetsBesideTheCentre) {
    TFDevice& f = Shown();
    f.SelectPage(f.tsParams);
    QCoreApplication::processEvents();
    QLineEdit* centre = Edit("edSMSCenter");
    QStringList numbers;
    for (const char* name : {"Button2", "Button3", "Button5"}) {
        QPushButton* b = f.Button(QLatin1String(name));
        const QPoint middle = b->mapTo(&f, b->rect().center());
        const QRect edit(centre->mapTo(&f, QPoint(0, 0)), centre->size());
        EXPECT_TRUE(middle.y() >= edit.top() && middle.y() <= edit.bottom()) << name;
        EXPECT_GT(middle.x(), edit.right()) << name;
        f.Modified = false;
        b->click();
        EXPECT_TRUE(centre->text().startsWith('+')) << name;
        EXPECT_FALSE(centre->text().contains(' ')) << name;
        EXPECT_TRUE(f.Modified) << name;
        numbers << centre->text();
    }
    numbers.removeDuplicates();
    EXPECT_EQ(numbers.size(), 3);
    f.Modified = false;
}

// F1 on a control opens the help with its own hint or its group's.
TEST_F(QX65xLayout, F1ShowsTheHelpOfTheFocusedControl) {
    TFDevice& f = Shown();
    f.SelectPage(f.tsWe);
    const QString reaction = f.Ctl("cmWeRR1")->toolTip();
    EXPECT_TRUE(reaction.startsWith(U("Reakcja - określa"))) << reaction.toStdString();
    EXPECT_EQ(HelpFor(f.Ctl("cmWeRR1")), "\r" + reaction);
    f.SelectPage(f.tsWy);
    EXPECT_TRUE(HelpFor(f.Ctl("edSBKod8"))
                    .startsWith(U("\rKonfiguracja testów urządzenia polega na ustaleniu:")));
    // A spin's hint is its range.
    EXPECT_EQ(HelpFor(f.Ctl("edDlugoscCLIP")), "\r15 - 63");
    f.SelectPage(f.tsParams);
    EXPECT_TRUE(HelpFor(f.Ctl("edPIN")).contains(U("PIN karty SIM")));
    f.Modified = false;
}

// The addresses are address edits: a file's number shows dotted and saves as the number; a
// text "0" still counts as no address.
TEST_F(QX65xLayout, AddressEditsShowTheFilesNumbersDotted) {
    const QString file = WriteFile("ip.CEN", {"edRemoteIP1=3232235786", "edUser2IP=167772161"});
    TFDevice& f = Form();
    for (const char* n : {"edRemoteIP1", "edRemoteIP2", "edUser1IP", "edUser2IP"})
        EXPECT_NE(qobject_cast<TIPAddressEdit*>(f.Ctl(QLatin1String(n))), nullptr) << n;
    ASSERT_TRUE(f.OpenConfig(file, 0));
    EXPECT_EQ(Edit("edRemoteIP1")->text(), "192.168.1.10");
    EXPECT_EQ(Edit("edUser2IP")->text(), "10.0.0.1");
    EXPECT_EQ(Edit("edRemoteIP2")->text(), "0.0.0.0");
    QStringList list;
    ASSERT_TRUE(f.BuildConfigList(list, 0));
    EXPECT_EQ(GetValueStr(list, "edRemoteIP1", ""), "3232235786");
    EXPECT_EQ(GetValueStr(list, "edRemoteIP2", ""), "0");
    Complete();
    EXPECT_TRUE(f.CheckMandatoryFields());
    for (const char* empty : {"0", "", "0.0.0.0"}) {
        Edit("edRemoteIP1")->setText(empty);
        EXPECT_FALSE(f.CheckMandatoryFields()) << empty;
    }
    f.Modified = false;
}

// When a number that other events use changes in the dialog, the other lists are rebuilt in
// the program's order: the power reports, the test, the monitoring, then line by line.
void ExpectRebuildOrder(TFDevice& Form, TStandaloneSession& Session, const QStringList& Order) {
    // Line 1 reports its alarm by CLIP/SMS: its numbers button is on.
    QComboBox* reaction = Form.Combo(QStringLiteral("cmWeRR1"));
    reaction->setCurrentIndex(reaction->findData(QVariant::fromValue<qlonglong>(3)));
    if (!Form.Check(QStringLiteral("cbWeA1"))->isChecked())
        Form.Check(QStringLiteral("cbWeA1"))->click();
    ASSERT_TRUE(Form.Button(QStringLiteral("bbWeA1"))->isEnabled());
    Form.PhoneBook[0].Mask = 0xFFFF;
    Form.PhoneBook[0].Number = QStringLiteral("500");
    QStringList rebuilt;
    for (const TFDevice::TReportList& l : Form.ReportLists())
        QObject::connect(Form.Edit(l.Numbers), &QLineEdit::textChanged, &Form,
                         [&rebuilt, l] { rebuilt << l.Numbers; });
    WhenModal<StandaloneNumbers::TLSBNum>([](StandaloneNumbers::TLSBNum* d) {
        d->GoToRow(0);
        d->taSB.Buffer().Numer = QStringLiteral("501");
        d->bbOK->click();
    });
    Session.Boxes.Answer(idYes);
    Form.Button(QStringLiteral("bbWeA1"))->click();
    EXPECT_EQ(rebuilt.join(' ').toStdString(), Order.join(' ').toStdString());
    Form.Modified = false;
}

TEST_F(QX65xLayout, TheNumberListDialogRebuildsTheOtherListsInOrder) {
    Form();
    ExpectRebuildOrder(*form, session,
                       {"edSBNumA1", "edSBNumVA", "edSBNumVP", "edSBNumA230", "edSBNumP230",
                        "edSBNumTest", "edSBNumMonit", "edSBNumP1", "edSBNumA2", "edSBNumP2",
                        "edSBNumA3", "edSBNumP3", "edSBNumA4", "edSBNumP4"});
}

TEST_F(QX658Layout, TheNumberListDialogRebuildsTheOtherListsInOrder) {
    Form();
    ExpectRebuildOrder(*form, session,
                       {"edSBNumA1", "edSBNumVA", "edSBNumVP", "edSBNumTest", "edSBNumMonit",
                        "edSBNumP1", "edSBNumA2", "edSBNumP2", "edSBNumA3", "edSBNumP3",
                        "edSBNumA4", "edSBNumP4"});
}

} // namespace
