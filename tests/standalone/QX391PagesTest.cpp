// The QX391 pages, rules, number lists, event texts and printout through the real form
// (offscreen, not shown: the rules read the controls' own flags).
#include "../dialogs/ModalScript.h"
#include "EditorFixture.h"
#include "PrintoutText.h"
#include "StandaloneFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/ModToolsReport.h"
#include "foundation/PlinPrn.h"
#include "foundation/PlinPrv.h"
#include "platform/ExitHandler.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/EventNames.h"
#include "standalone/common/NumberLists.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Events.h"
#include "standalone/qx391/QX391Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using StandaloneNumbers::TLSBNum;

namespace {

QStringList Texts(const QComboBox* Combo) {
    QStringList t;
    for (int i = 0; i < Combo->count(); ++i)
        t << Combo->itemText(i);
    return t;
}

QList<int> Values(const QComboBox* Combo) {
    QList<int> v;
    for (int i = 0; i < Combo->count(); ++i)
        v << Combo->itemData(i).toInt();
    return v;
}

// -1 marks a combo without a selection, because 0 is itself a valid item value.
int Selected(const QComboBox* Combo) {
    return Combo->currentIndex() < 0 ? -1 : Combo->currentData().toInt();
}

// Builds a real form for each test and leaves it unshown; tests that need focus, key events or
// layout show it themselves. Declaring session before form means it is constructed first and
// outlives the form.
class QX391Pages : public ::testing::Test {
protected:
    QX391Pages() {
        InitQX391Defs();
        form = std::make_unique<TFDevice>(QStringList{});
        form->RunCommandLine();
    }
    ~QX391Pages() override { form.reset(); }

    // A New configuration left on the mode page with the given mode and medium.
    void LeaveMode(bool Panel, bool Gprs) {
        // The page is chosen directly, but it is left through the Forward button, because leaving
        // it is what applies the defaults of the chosen mode and medium.
        form->SelectPage(form->tsMode);
        form->Radio("rgMode")->SetItemIndex(Panel ? 1 : 0);
        form->Radio("rgTrybKom")->SetItemIndex(Gprs ? 0 : 1);
        form->bbForwardClick();
    }
    // Chooses Value in the combo as the user does.
    void Choose(const QString& Name, int Value) { ChooseItem(form->Combo(Name), Value); }
    QString SaveLines(const QString& Name) {
        const QString path = QString::fromStdString((session.Folder / Name.toStdString()).string());
        EXPECT_TRUE(form->SaveConfig(path, false, 0));
        QStringList lines;
        LoadConfigFile(path, lines);
        return lines.join('\n');
    }
    QStringList FileLines(const QString& Name) {
        QStringList lines;
        // Lines are read back through the program's own loader, so tests compare what an open
        // would see.
        LoadConfigFile(QString::fromStdString((session.Folder / Name.toStdString()).string()),
                       lines);
        return lines;
    }
    QString Path(const char* Name) const {
        return QString::fromStdString((session.Folder / Name).string());
    }

    TStandaloneSession session{TStandaloneModel::QX391};
    std::unique_ptr<TFDevice> form;
};

TEST_F(QX391Pages, ModeAndMediumChooseTheListsAndGroups) {
    // A panel has one reaction more than a transmitter, 14 against 13 with GPRS and 5 against 4
    // without, because only the panel offers "Brak". GPRS itself adds nine reactions in both
    // modes.
    const struct {
        bool Panel, Gprs;
        int Kinds, Functions, Reactions;
        bool Times;
        const char* Power;
    } cases[] = {
        {false, true, 2, 4, 13, false, "Raporty o zasilaniu (GPRS/SMS)"},
        {false, false, 2, 4, 4, false, "Raporty o zasilaniu (SMS)"},
        // Input 14 arms by impulse: the others lose level arming.
        {true, true, 7, 8, 14, true, "Raporty o zasilaniu (GPRS/SMS)"},
        {true, false, 7, 8, 5, true, "Raporty o zasilaniu (SMS)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel " << c.Panel << " gprs " << c.Gprs);
        // A new configuration is started for each row, so lists cut down by the row before do not
        // affect the counts.
        form->NewConfiguration(0, form->tsMode);
        LeaveMode(c.Panel, c.Gprs);
        EXPECT_EQ(form->Combo("cmWeRo3")->count(), c.Kinds);
        if (!c.Panel) {
            EXPECT_EQ(Texts(form->Combo("cmWeRo3")), (QStringList{"nieaktywna", "24 godzinna"}));
        }
        EXPECT_EQ(form->Combo("cmWyRo2")->count(), c.Functions);
        if (!c.Panel) {
            EXPECT_EQ(Values(form->Combo("cmWyRo2")), (QList<int>{0, 5, 6, 7}));
        }
        // A transmitter's reporting input always reports: no "Brak".
        EXPECT_EQ(form->Combo("cmWeRR3")->count(), c.Reactions);
        // The form is not shown, so isVisible would be false for every control. isHidden reports
        // the control's own flag, which is what the mode rules set.
        EXPECT_EQ(!form->W("gbCzasy")->isHidden(), c.Times);
        for (const char* g : {"paParams3", "paDownloading", "gbTestGPRS"})
            EXPECT_EQ(!form->W(g)->isHidden(), c.Gprs) << g;
        EXPECT_EQ(qobject_cast<QGroupBox*>(form->W("gbZasilanie"))->title(), U(c.Power));
        // The mark is cleared so that the next pass starts its new configuration without unsaved
        // changes.
        form->Modified = false;
    }
}

TEST_F(QX391Pages, LeavingTheModePageBringsTheModeDefaults) {
    LeaveMode(true, true);
    QList<int> kinds;
    for (int n = 1; n <= 14; ++n)
        kinds << Selected(form->Combo(Nm("cmWeRo", n)));
    // The defaults of a panel: inputs 1 and 2 have kinds of their own, inputs 3 to 11 share kind
    // 3, 12 and 13 are "24 godzinna" and input 14 arms by impulse, kind 6.
    EXPECT_EQ(kinds, (QList<int>{2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 6}));
    EXPECT_EQ(form->Combo("cmWeTyp14")->currentText(), "NO");
    QList<int> outputs;
    for (int n = 1; n <= 4; ++n)
        outputs << Selected(form->Combo(Nm("cmWyRo", n)));
    EXPECT_EQ(outputs, (QList<int>{4, 2, 1, 5}));
    // Reaction 0 is "Brak": by default the first input of a panel sends no report.
    EXPECT_EQ(Selected(form->Combo("cmWeRR1")), 0);

    for (const bool gprs : {true, false}) {
        form->Modified = false;
        form->NewConfiguration(0, form->tsMode);
        LeaveMode(false, gprs);
        // The default reaction follows the medium: 20 with GPRS and 3 without it. The alarm box is
        // checked in both cases.
        EXPECT_EQ(Selected(form->Combo("cmWeRR5")), gprs ? 20 : 3);
        EXPECT_TRUE(form->Check("cbWeA5")->isChecked());
        outputs.clear();
        for (int n = 1; n <= 4; ++n)
            outputs << Selected(form->Combo(Nm("cmWyRo", n)));
        // A transmitter's outputs 1 and 2 start with function 6, controlled by CLIP, and so need
        // authorised numbers. Outputs 3 and 4 have function 5 and hide the button for them.
        EXPECT_EQ(outputs, (QList<int>{6, 6, 5, 5}));
        // CLIP-controlled outputs show their authorised numbers.
        EXPECT_FALSE(form->W("bbWyNum1")->isHidden());
        EXPECT_TRUE(form->W("bbWyNum3")->isHidden());
    }
}

// One input arming by impulse takes level arming from the others, and four use up impulse arming
// as well. One input arming by level takes both kinds away. With no arming input both are offered.
TEST_F(QX391Pages, ArmingKindsAreLimited) {
    LeaveMode(true, false);
    const struct {
        QList<int> Kinds; // of inputs 1, 2, ...; the others "24 godzinna"
        int Probe;        // an input still on "24 godzinna"
        bool Impulse, Level;
    } cases[] = {
        {{6}, 9, true, false},  {{6, 6}, 9, true, false}, {{6, 6, 6, 6}, 9, false, false},
        {{7}, 9, false, false}, {{}, 9, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Kinds.size() << " first " << (c.Kinds.isEmpty() ? 0 : c.Kinds[0]));
        // All inputs go back to kind 0 first. The arming kind of an earlier case, or the default
        // of input 14, would otherwise limit what the choices below may pick.
        for (int n = 1; n <= 14; ++n)
            Choose(Nm("cmWeRo", n), 0);
        for (int i = 0; i < c.Kinds.size(); ++i)
            Choose(Nm("cmWeRo", i + 1), c.Kinds[i]);
        // The probe is an input that does not arm, so its list shows what the other inputs leave
        // to it.
        const QList<int> offered = Values(form->Combo(Nm("cmWeRo", c.Probe)));
        EXPECT_EQ(offered.contains(6), c.Impulse);
        EXPECT_EQ(offered.contains(7), c.Level);
    }
    // The one arming by impulse keeps level arming while it is the only one.
    Choose("cmWeRo1", 6);
    EXPECT_TRUE(Values(form->Combo("cmWeRo1")).contains(7));
}

TEST_F(QX391Pages, ReportBoxesAndCodes) {
    LeaveMode(false, false);
    // Input 14 reports by CLIP/SMS with its alarm checked and the default code.
    EXPECT_TRUE(form->Check("cbWeA14")->isChecked());
    EXPECT_EQ(form->Edit("edSBLongWeA14")->text(), "1E");
    // Unchecking the only checked box checks it again.
    form->Check("cbWeA14")->click();
    // The rule is that one of the two boxes stays checked. Which one is left open here, so the
    // test accepts either.
    EXPECT_TRUE(form->Check("cbWeA14")->isChecked() || form->Check("cbWeP14")->isChecked());
    // The restore on, then the alarm off: its code goes, on again it comes back.
    form->Check("cbWeP14")->click();
    // With the restore report on, the alarm is no longer the last checked box, so the next click
    // may really switch it off.
    ASSERT_TRUE(form->Check("cbWeP14")->isChecked());
    EXPECT_EQ(form->Edit("edSBLongWeP14")->text(), "5E");
    form->Check("cbWeA14")->click();
    EXPECT_FALSE(form->Check("cbWeA14")->isChecked());
    // The field is emptied but the code is remembered, and checking the box again brings back 1E.
    // The mains-loss report below differs: its code is forgotten.
    EXPECT_EQ(form->Edit("edSBLongWeA14")->text(), "");
    form->Check("cbWeA14")->click();
    EXPECT_EQ(form->Edit("edSBLongWeA14")->text(), "1E");
    // The mains-loss report brings "E2", off forgets it.
    form->Check("cbA230")->click();
    EXPECT_EQ(form->Edit("edSBKodLong2")->text(), "E2");
    EXPECT_TRUE(form->Button("bbA230")->isEnabled());
    form->Check("cbA230")->click();
    EXPECT_EQ(form->Edit("edSBKodLong2")->text(), "");
    EXPECT_FALSE(form->Button("bbA230")->isEnabled());

    // Kinds without reports hide them and save reaction 0.
    form->NewConfiguration(0, form->tsMode);
    LeaveMode(true, true);
    // Input 14 arms by impulse by default, which would take kind 7 from input 3. Setting it to 0
    // makes all three kinds of the loop available.
    Choose("cmWeRo14", 0);
    for (const int kind : {5, 6, 7}) {
        Choose("cmWeRo3", 0);
        // A real reaction is chosen before the kind changes, so the 0 in the saved list must come
        // from the new kind and not from an earlier state.
        Choose("cmWeRR3", 20);
        Choose("cmWeRo3", kind);
        EXPECT_TRUE(form->W("cmWeRR3")->isHidden()) << kind;
        EXPECT_TRUE(form->W("cbWeA3")->isHidden()) << kind;
        EXPECT_EQ(form->W("edWeLicz3")->isHidden(), true);
        QStringList list;
        form->SaveControlsAndPhoneBook(list);
        // "?" is returned for a missing key, so a row that was not saved fails instead of passing
        // as 0.
        EXPECT_EQ(GetValueStr(list, "cmWeRR3", "?"), "0") << kind;
    }
}

TEST_F(QX391Pages, PageChecksKeepThePageAndFocusTheControl) {
    ScriptedMessages boxes;
    // This test checks the focus, so the form has to be visible.
    form->show();
    const QString mandatory = U("Wypełnij wszystkie pola obowiązkowe!");
    const QString noNumbers = U("Brak przypisanych numerów telefonów!");
    // Each case spoils one thing in an otherwise complete configuration. Page is a pointer to
    // member because the page has to be looked up in the form the test has built.
    const struct {
        const char* Name;
        std::function<void(TFDevice&)> Set;
        QWidget* TFDevice::*Page;
        const char* Focused;
        QString Message;
    } cases[] = {
        {"pin blank", [](TFDevice& f) { f.Edit("edPIN")->setText("    "); }, &TFDevice::tsParams,
         "edPIN", mandatory},
        {"pin gap", [](TFDevice& f) { f.Edit("edPIN")->setText("12 4"); }, &TFDevice::tsParams,
         "edPIN", mandatory},
        {"no address",
         [](TFDevice& f) {
             f.Edit("edPIN")->setText("1234");
             f.Edit("edRemoteIP1")->setText("0.0.0.0");
         },
         &TFDevice::tsParams, "edRemoteIP1", mandatory},
        {"empty code", [](TFDevice& f) { f.Edit("edSBLongWeA2")->clear(); }, &TFDevice::tsWe,
         "edSBLongWeA2", U("Puste pole kodu!")},
        {"clip without numbers",
         [](TFDevice& f) {
             SelectComboObject(f.Combo("cmWeRR2"), 1);
             f.cmWeRRChange(2);
         },
         &TFDevice::tsWe, "bbWeA2", noNumbers},
        {"output 6 without numbers", [](TFDevice&) {}, &TFDevice::tsWe, "bbWyNum1", noNumbers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->Modified = false;
        form->NewConfiguration(0, form->tsMode);
        // A transmitter with GPRS has the parameters page with its address and access point
        // fields, and starts with outputs 1 and 2 on CLIP control.
        LeaveMode(false, true);
        // Everything complete but what the case spoils.
        form->Edit("edPIN")->setText("1234");
        form->Edit("edRemoteIP1")->setText("10.0.0.1");
        form->Edit("edUser1IP")->setText("10.0.0.2");
        form->Edit("edNazwaAPN1")->setText("apn");
        form->Edit("edKonto")->setText("AB12");
        // The page checks look at the text of the number edits, so plain text is enough here and
        // no phone book entries are needed.
        for (int n = 1; n <= 14; ++n)
            form->Edit(Nm("edSBNumA", n))->setText("600");
        // Cases for the inputs page first pass the parameters page. All but the output case also
        // get numbers for outputs 1 and 2, which would otherwise be able to stop the walk with a
        // message of their own.
        if (c.Page == &TFDevice::tsWe) {
            form->bbForwardClick();
            ASSERT_EQ(form->PageControl->currentWidget(), form->tsWe);
            if (QLatin1String(c.Focused) != u"bbWyNum1")
                for (int n = 1; n <= 2; ++n)
                    form->Edit(Nm("edWyNum", n))->setText("600");
        }
        c.Set(*form);
        // Cleared after Set, since the loop above has filled the numbers of all 14 inputs. What is
        // left is a CLIP reaction with nobody to call.
        if (QLatin1String(c.Name) == u"clip without numbers") form->Edit("edSBNumA2")->clear();
        // Messages from reaching the page are dropped, so the last text checked below belongs to
        // this click.
        boxes.shown.clear();
        QWidget* page = (*form).*c.Page;
        form->bbForwardClick();
        EXPECT_EQ(form->PageControl->currentWidget(), page);
        ASSERT_FALSE(boxes.Texts().isEmpty());
        EXPECT_EQ(boxes.Texts().last(), c.Message);
        EXPECT_EQ(form->focusWidget(), form->W(c.Focused))
            << (form->focusWidget() ? form->focusWidget()->objectName().toStdString() : "");
    }
}

TEST_F(QX391Pages, TestIntervalsAndTheSafetySwitch) {
    LeaveMode(false, false);
    Choose("cmTestAction", 3);
    // The lower limit of the minutes depends on the hours. With 1 hour, 0 minutes are allowed.
    // With 0 hours the minimum is 5, so an interval of 0:00 cannot be set.
    form->Spin("edHBGodz")->SetValue(1);
    EXPECT_EQ(form->Spin("edHBMin")->MinValue(), 0);
    form->Spin("edHBGodz")->SetValue(0);
    EXPECT_EQ(form->Spin("edHBMin")->MinValue(), 5);
    // Without GPRS the GPRS intervals are 0 and disabled.
    EXPECT_FALSE(form->Spin("edHBGodzGPRS")->isEnabled());
    EXPECT_EQ(form->Spin("edHBMinGPRS")->Value(), 0);

    // Switching the protection off sets the limits to fixed values and locks them: 255 for the
    // daily SMS field edMaxSMS and 0 for the limits of all 14 inputs.
    form->Check("cbBezZabezp")->click();
    EXPECT_EQ(form->Spin("edResetIlWyzw")->Value(), 1);
    EXPECT_EQ(form->Spin("edCzestSMS")->Value(), 0);
    EXPECT_EQ(form->Spin("edHBIlPow")->Value(), 10);
    EXPECT_EQ(form->Spin("edMaxSMS")->Value(), 255);
    EXPECT_FALSE(form->Spin("edMaxSMS")->isEnabled());
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(form->Spin(Nm("edWeWyz", n))->Value(), 0);
    // The second click restores the defaults, not what stood there before the first. edResetIlWyzw
    // is 1 in both states.
    form->Check("cbBezZabezp")->click();
    EXPECT_EQ(form->Spin("edResetIlWyzw")->Value(), 1);
    EXPECT_EQ(form->Spin("edCzestSMS")->Value(), 1);
    EXPECT_EQ(form->Spin("edHBIlPow")->Value(), 3);
    EXPECT_EQ(form->Spin("edMaxSMS")->Value(), 20);
    EXPECT_EQ(form->Spin("edWeWyz4")->Value(), 10);
    EXPECT_TRUE(form->Spin("edMaxSMS")->isEnabled());
}

TEST_F(QX391Pages, KeyFilters) {
    form->show();
    LeaveMode(false, true);
    // The plus is taken in first place only, so "+48+6a0" gives "+4860". The PIN edit overwrites:
    // 1234 fills its four places, the letter is skipped and the 5 wraps round to the first, giving
    // "5234". The key edit turns "a" into "A" and drops "g".
    const struct {
        const char* Name;
        QString Start;
        int Caret;
        const char* Keys;
        QString Result;
    } cases[] = {
        {"edSMSCenter", "", 0, "+48+6a0", "+4860"}, {"edSBLongWeA1", "", 0, " AZ_az[{1", " AZ_az1"},
        {"edKonto", "", 0, "ab-12.X", "ab12X"},     {"edPIN", "    ", 0, "12a345", "5234"},
        {"edCipherKey", "", 0, "1ag", "1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QLineEdit* e = form->Edit(c.Name);
        e->setFocus();
        e->setText(c.Start);
        // setText moves the cursor to the end, so the caret is placed after it. In the PIN case
        // typing must begin at the first of the four blanks.
        e->setCursorPosition(c.Caret);
        QTest::keyClicks(e, QLatin1String(c.Keys));
        EXPECT_EQ(e->text(), c.Result);
    }
    // On leaving, the key is padded to 32 digits.
    CallOnExit(form->Edit("edCipherKey"));
    // The zeros are added on the left, so the typed digits keep their value as the low end of the
    // key.
    EXPECT_EQ(form->Edit("edCipherKey")->text(), QString(30, '0') + "1A");
    // The account takes as many characters as its field holds.
    QLineEdit* account = form->Edit("edKonto");
    account->clear();
    account->setFocus();
    QTest::keyClicks(account, "123456789012345");
    // Of 15 keys the first 14 are kept. The surplus key is ignored and does not replace the last
    // character.
    EXPECT_EQ(account->text(), "12345678901234");
}

TEST_F(QX391Pages, MendsOfClipLengthAndBackupSwitches) {
    // A CLIP length above the 6-bit field becomes 63, not 100 modulo 64.
    QStringList list;
    // The list is taken from the form itself and then changed in one key, so everything else in it
    // is valid and loads unchanged.
    form->SaveControlsAndPhoneBook(list);
    SetValueStr(list, "edDlugoscCLIP", "100");
    form->LoadConfigList(&list);
    // Cutting the value to six bits would give 100 - 64 = 36, a plausible but wrong length. It is
    // limited to the largest value that fits.
    EXPECT_EQ(form->Spin("edDlugoscCLIP")->Value(), 63);
    QStringList saved;
    form->SaveControlsAndPhoneBook(saved);
    EXPECT_EQ(GetValueStr(saved, "edDlugoscCLIP", ""), "63");
    // Other loaded values outside a range stay until edited.
    EXPECT_EQ(form->Spin("edWeLicz1")->Value(), 0);

    // The roaming box in a valid configuration: modified, "-" identifier.
    form->SetConfigValid(true);
    form->Modified = false;
    form->Check("cbRoaming")->click();
    EXPECT_TRUE(form->Modified);
    EXPECT_TRUE(form->edConfigID->text().startsWith('-'));
    form->Check("cbUzyjAPN2")->click();
    EXPECT_FALSE(form->W("paAPN2")->isHidden());
}

// An unknown parameter is printed as its number, as with (143) and (43). An unknown code, such as
// 55, takes the name at index 0 and prints both code and parameter.
TEST(QX391EventText, NameDetailAndTime) {
    InitQX391Defs();
    const struct {
        uint8_t Code, Param;
        const char* Detail;
    } cases[] = {
        {1, 0, " (wejście)"},
        {1, 7, " (kod: 7)"},
        {17, 3, " ()"},
        {38, 0x2F, " (linia 2, kod 16-24)"},
        {38, 0x23, " (linia 2, kod 3)"},
        {41, 16, " (GSM: 2, Linia: 2)"},
        {41, 135, " (Uzbrojenie)"},
        {41, 143, " (143)"},
        {16, 21, " (Powrót na linii 1)"},
        {16, 42, " (Wyłączenie wyjścia 4)"},
        {16, 43, " (43)"},
        {55, 0, " (55) (0)"},
    };
    for (const auto& c : cases) {
        const uint8_t event[8] = {c.Code, c.Param, 0x09, 0x12, 0x31, 0x23, 0x59, 0x58};
        // The leftover text proves that EventText replaces its output and does not append to it.
        QString text = "old";
        EventText(event, 0, false, text);
        QString name = EventNames()[c.Code];
        if (c.Code == 55) name = EventNames()[0];
        EXPECT_EQ(text, name + U(c.Detail)) << int(c.Code) << "/" << int(c.Param);
        EventText(event, 0, true, text);
        EXPECT_EQ(text, "2009-12-31 23:59:58 " + name + U(c.Detail));
    }
}

// The number-list dialog selects the given rows (by number) and confirms.
void SelectInDialog(QStringList Numbers) {
    WhenModal<TLSBNum>([Numbers](TLSBNum* dialog) {
        for (int i = 0; i < dialog->taSB.RecordCount(); ++i) {
            dialog->taSB.MoveTo(i);
            const QString number = dialog->taSB.Current().Numer;
            // The mark is set for every row, also to false, so rows the dialog had already
            // selected are deselected when they are not in Numbers. Post stores the edited buffer
            // in the table.
            dialog->taSB.Buffer().Wybrany = Numbers.contains(number);
            dialog->taSB.Post();
        }
        dialog->bbOK->click();
    });
}

TEST_F(QX391Pages, NumberListsShareThePool) {
    ScriptedMessages boxes;
    LeaveMode(false, false);
    form->PhoneBook[0] = {true, 128, "600", "a"}; // the test's
    form->PhoneBook[1] = {true, 128, "700", "b"};
    // Input 3 takes 700 and 600: one entry each, in entry order, 600 listed from the test.
    SelectInDialog({"700", "600"});
    form->Button("bbWeA3")->click();
    EXPECT_EQ(form->Edit("edSBNumA3")->text(), "600, 700");
    // Alarm lists have the keys from 64, so input 3 has 64 + 2 = 66. The numbers get two entries
    // of their own, the first free ones, although both already belong to the list of the test.
    EXPECT_EQ(form->PhoneBook[2].ListKey, 66);
    EXPECT_EQ(form->PhoneBook[3].ListKey, 66);
    // The glyph tells at a glance that the list has numbers.
    EXPECT_EQ(form->Button("bbWeA3")->property("Glyph").toInt(), 1);
    // Opening again selects both: a shared number never drops out.
    SelectInDialog({"600", "700"});
    form->Button("bbWeA3")->click();
    EXPECT_EQ(form->Edit("edSBNumA3")->text(), "600, 700");
    // Confirming the same selection reuses the two entries. A third would use up the shared pool a
    // little more with each opening.
    EXPECT_EQ(form->PhoneBook[4].ListKey, 0);
    // Deselecting all frees them.
    SelectInDialog({});
    form->Button("bbWeA3")->click();
    EXPECT_EQ(form->Edit("edSBNumA3")->text(), "");
    EXPECT_EQ(form->PhoneBook[2].ListKey, 0);
    EXPECT_EQ(form->PhoneBook[3].ListKey, 0);
    // Freeing the numbers of one list leaves entries of other lists alone, even those with the
    // same number.
    EXPECT_EQ(form->PhoneBook[0].ListKey, 128);

    // 200 entries of other lists: no dialog.
    for (auto& e : form->PhoneBook)
        e = {true, 128, "600", "a"};
    boxes.shown.clear();
    // No dialog script is armed here: with every entry taken by another list, the click has to end
    // in the message.
    form->Button("bbWeA3")->click();
    EXPECT_EQ(boxes.Texts(), QStringList{U("Osiągnięto maksymalną liczbę numerów telefonów.")});
}

TEST_F(QX391Pages, ReportsLoadAndSaveWithTheirNumbers) {
    LeaveMode(false, false);
    QStringList list;
    form->SaveControlsAndPhoneBook(list);
    // A report code without numbers loads its box checked; a switched-off report's entry goes.
    SetValueStr(list, "edSBKodLong2", "E2");
    // Entry 7 belongs to list 95 while its box is off in the form. Loading has to check the box
    // because the entry exists.
    SetValueStr(list, "cmSBOpis7", "95"); // low voltage, its box off
    SetValueStr(list, "edStacja7", "600");
    SetValueStr(list, "edSBNazwa7", "x");
    form->LoadConfigList(&list);
    EXPECT_TRUE(form->Check("cbA230")->isChecked());
    EXPECT_TRUE(form->Check("cbAV")->isChecked());
    // Switching the report off removes its numbers. The save then writes the entry as free, with
    // key 0 and empty texts, so no number stays behind without a report.
    form->Check("cbAV")->click();
    QStringList saved;
    form->SaveControlsAndPhoneBook(saved);
    EXPECT_EQ(GetValueStr(saved, "cmSBOpis7", "?"), "0");
    EXPECT_EQ(GetValueStr(saved, "edStacja7", "?"), "");
    EXPECT_EQ(GetValueStr(saved, "edSBNazwa7", "?"), "");
}

TEST_F(QX391Pages, SaveOpenSaveGivesTheSameFile) {
    // The factory configuration, then one with every page edited.
    for (const bool edited : {false, true}) {
        // The pass is named in failures, because both run the same checks on different files.
        SCOPED_TRACE(edited);
        form->NewConfiguration(0, form->tsMode);
        if (edited) {
            LeaveMode(true, true);
            form->Edit("edPIN")->setText("1234");
            form->Edit("edKonto")->setText("K1");
            form->Check("cbUzyjAPN2")->click();
            form->Edit("edNazwaAPN2")->setText("apn2");
            Choose("cmWeRR3", 19);
            // The entry and the text of the edit are set together so that they agree. Index 9
            // appears in the file as cmSBOpis10.
            form->PhoneBook[9] = {true, 66, "600", "a"};
            form->Edit("edSBNumA3")->setText("600");
            Choose("cmWyRo1", 7);
            Choose("cmWyTyp1", 1);
            Choose("cmTestAction", 11);
            form->Spin("edDlugoscCLIP")->SetValue(40);
            form->Check("cbP230")->click();
            form->Edit("edWeOpis2")->setText("Drzwi");
        }
        // Made valid by hand, since this test does not walk to the last page.
        form->SetConfigValid(true);
        const QString first = edited ? "e1.CEN" : "f1.CEN";
        const QString second = edited ? "e2.CEN" : "f2.CEN";
        ASSERT_TRUE(form->SaveConfig(Path(first.toLatin1()), true, 0));
        ASSERT_TRUE(form->OpenConfig(Path(first.toLatin1()), 0));
        EXPECT_FALSE(form->Modified); // loading marks nothing
        ASSERT_TRUE(form->SaveConfig(Path(second.toLatin1()), true, 0));
        QStringList a = FileLines(first), b = FileLines(second);
        // Identifiers are left out of the comparison. The remaining lines must match in content
        // and order.
        a.removeIf([](const QString& l) { return l.startsWith("ConfigID="); });
        b.removeIf([](const QString& l) { return l.startsWith("ConfigID="); });
        EXPECT_EQ(a, b);
        if (edited) {
            // Two equal files could both have lost a setting. These lines show that edited values
            // really reached the first one.
            EXPECT_TRUE(a.contains("cmSBOpis10=66"));
            EXPECT_TRUE(a.contains("edDlugoscCLIP=40"));
        }
    }
}

TEST_F(QX391Pages, PrintoutFollowsThePages) {
    // The access code must appear in neither printout. The medium decides the rest: without GPRS
    // the parameters and downloading sections are missing.
    const struct {
        bool Gprs;
        QStringList Has, HasNot;
    } cases[] = {
        {true,
         {"Tryb pracy", "Parametry", U("Połączenie podstawowe"), "Downloading", "Kody",
          U("Wejścia/Wyjścia"), U("Linie wejściowe"), U("Wyjścia"), U("Pozostałe ustawienia"),
          U("Zabezpieczenia"), U("Test aktywności"), "Raporty o zasilaniu (GPRS/SMS)",
          "--- Strona 1 z "},
         {"D4B8", "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72"}},
        {false,
         {"Kody", "Raporty o zasilaniu (SMS)", "Testy SMS/CLIP - Powtarzaj co", "0:30"},
         {"Parametry", "Downloading", "D4B8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gprs);
        form->NewConfiguration(0, form->tsMode);
        LeaveMode(false, c.Gprs);
        // The section on SMS and CLIP tests is expected in the printout, so such a test has to be
        // chosen first. It prints with its interval of 0:30.
        if (!c.Gprs) Choose("cmTestAction", 3);
        const QString text = PrintoutText(*form);
        ExpectPrintoutTexts(text, c.Has, c.HasNot);
        EXPECT_EQ(ReportFontName, "Courier New");
        // An inactive input prints no reporting cells, the entry and exit times always print.
        EXPECT_TRUE(text.contains(U("Czas na wejście [s]")));
        // Kind 5 makes input 3 inactive. The table counts rows from 0, so input 3 is row 2, and
        // row 3 is the still reporting input 4.
        Choose("cmWeRo3", 5);
        form->PrintInputsTable(*form->Report);
        QStandardItemModel* table = ReportDataSet();
        const int reaction = FindField(table, "Reakcja");
        EXPECT_EQ(table->item(2, reaction)->text(), "");
        EXPECT_NE(table->item(3, reaction)->text(), "");
        // The table is shared by the report code, so its rows are removed before the next pass
        // prints into it.
        table->clear();
        EXPECT_EQ(Printer()->pageLayout().orientation(), QPageLayout::Landscape);
        form->Modified = false;
    }
}

} // namespace

namespace {

// At the window's own size every page fits without a horizontal scroll and the last
// status-bar panel keeps its border inside the window.
TEST_F(QX391Pages, PagesAndStatusBarFitTheWindow) {
    form->show();
    // The sizes compared below exist only after layout, so the form is shown and resized and
    // pending events are processed, again after each change of page.
    form->resize(1024, 768);
    LeaveMode(true, true);
    // The second access point panel is opened to test the parameters page with this extra content.
    form->Check("cbUzyjAPN2")->click();
    QCoreApplication::processEvents();
    for (QWidget* page : {form->tsMode, form->tsParams, form->tsWe, form->tsWy}) {
        form->PageControl->setCurrentWidget(page);
        QCoreApplication::processEvents();
        auto* inner = page->findChild<QWidget*>(page->objectName() + "Box");
        ASSERT_NE(inner, nullptr);
        // A content box whose minimum width exceeds its parent's would force a horizontal scroll
        // bar.
        EXPECT_LE(inner->minimumSizeHint().width(), inner->parentWidget()->width())
            << page->objectName().toStdString();
    }
    const QLabel* last = form->StatusPanels.last();
    // The point at x = width lies one pixel to the right of the label, so staying below the form's
    // width keeps the whole border visible.
    EXPECT_LT(last->mapTo(form.get(), QPoint(last->width(), 0)).x(), form->width());
}

} // namespace

namespace {

// The event download of the transmission window describes the simulator's events by the
// QX391 texts.
TEST(QX391EventList, TheSimulatorsEventListsWithItsTime) {
    TStandaloneSession session(TStandaloneModel::QX391);
    ASSERT_TRUE(session.Connect());
    // The download turns raw events into text through this global function, so it is set before
    // the events are fetched.
    MemoryMap.EventDescFunc = EventText;
    // One event of eight bytes: code 1, parameter 7 and the BCD time. With code 1 the parameter is
    // shown as a code number.
    session.Device.SetEvents({std::string("\x01\x07\x09\x12\x31\x23\x59\x58", 8)});
    ASSERT_TRUE(session.Window()->DownloadEvents(1));
    ASSERT_EQ(session.EventLists.size(), 1);
    ASSERT_EQ(session.EventLists[0].size(), 1);
    // The time takes 19 characters and 13 blanks follow, so the description starts after 32. The
    // event text is thus used without a time of its own.
    EXPECT_EQ(session.EventLists[0][0],
              "2009-12-31 23:59:58" + QString(13, ' ') + "Uzbrojenie systemu (kod: 7)");
}

} // namespace

namespace {

// Pictures of every page for a reviewer, rendered offscreen into the build tree at the
// window's own size: a panel with GPRS and a transmitter with CLIP/SMS.
TEST_F(QX391Pages, EveryPageIsRenderedToAPicture) {
    const QString folder = QStringLiteral(QX391_SCREENSHOT_DIR);
    // The folder is created along with missing parents, because QPixmap::save creates no
    // directories.
    QDir().mkpath(folder);
    form->show();
    form->resize(1024, 768);
    for (const bool panel : {true, false}) {
        form->Modified = false;
        form->NewConfiguration(0, form->tsMode);
        // One flag drives both choices, which gives the two combinations named in the file names.
        LeaveMode(panel, panel);
        for (QWidget* page : {form->tsMode, form->tsParams, form->tsWe, form->tsWy}) {
            form->SelectPage(page);
            // Pending layout and paint work is finished first, so the picture shows the page just
            // selected.
            QCoreApplication::processEvents();
            const QString file =
                folder + QLatin1Char('/') + page->objectName() +
                (panel ? QStringLiteral("-panel-gprs") : QStringLiteral("-transmitter-sms")) +
                QStringLiteral(".png");
            EXPECT_TRUE(form->grab().save(file)) << file.toStdString();
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
        }
    }
}

} // namespace
