// Configuration files through the editor: what the editor saved, it opens and saves back to
// the same content, also after every editable field of the output, event, keypad, schedule
// and settings pages was changed.
#include "Pages2Fixture.h"

#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "platform/MaskEdit.h"
#include "platform/Tag.h"

#include <QStackedWidget>
#include <QTabWidget>


namespace {

using RoundTrip = Pages2Fixture;

// The lines of a saved configuration file.
QStringList Lines(const QString& File) {
    QStringList list;
    EXPECT_TRUE(LoadConfigFile(File, list)) << File.toStdString();
    return list;
}

// Saves to First, opens it, saves to Second: both files hold the same lines.
void ExpectSameAfterReopen(TFDevice& Form, const QString& First, const QString& Second) {
    ASSERT_TRUE(Form.SaveConfig(First, true));
    ASSERT_TRUE(Form.OpenConfig(First));
    EXPECT_FALSE(Form.Modified);
    ASSERT_TRUE(Form.SaveConfig(Second, true));
    const QStringList a = Lines(First);
    const QStringList b = Lines(Second);
    EXPECT_EQ(a.size(), b.size());
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        EXPECT_EQ(a[i].toStdString(), b[i].toStdString());
}

TEST_F(RoundTrip, TheDefaultConfigurationSavesBackUnchanged) {
    ExpectSameAfterReopen(*form, RootPath("default.cfg"), RootPath("again.cfg"));
}

// Shown to the user: neither it nor a panel holding it on Page is hidden.
// A sheet of a tab control counts when its tab is shown.
bool ShownOnPage(const QWidget* W, const QWidget* Page) {
    for (const QWidget* w = W; w && w != Page; w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && !tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(w)))) return false;
        if (w->isHidden() && !stack) return false;
    }
    return true;
}

// Every enabled, shown data control of Page takes another value as the user would give it.
void ChangeEveryField(TFDevice& Form, QWidget* Page, int Seed) {
    int n = Seed;
    for (QWidget* w : FormComponents(&Form)) {
        if (!IsInside(w, Page) || !w->isEnabled() || !ShownOnPage(w, Page)) continue;
        if (!(GetTag(w) & tfAddressMask)) continue; // not a data control
        ++n;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->click();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->count() > 1) combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else if (auto* spin = qobject_cast<TSpinEdit*>(w)) {
            const double min = spin->MinValue(), max = spin->MaxValue();
            spin->SetValue(spin->Value() < max ? spin->Value() + 1 : min);
        } else if (auto* mask = qobject_cast<TMaskEdit*>(w)) {
            mask->setText(QStringLiteral("01:%1:03").arg(n % 60, 2, 10, QLatin1Char('0')));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly()) {
            if (w->objectName().startsWith(QLatin1String("edKbKod_")))
                edit->setText(QString::number(2000 + n));
            else
                edit->setText(QStringLiteral("A%1").arg(n));
        }
    }
}

TEST_F(RoundTrip, EveryEditedFieldOfThesePagesSavesBackUnchanged) {
    for (QWidget* page : {form->tsWe, form->tsReactions, form->tsKeyboards, form->tsHarmonogram,
                          form->tsSettings})
        ChangeEveryField(*form, page, 0);
    // Every list the edits opened gets a number, as the page check asks.
    PhoneBook[0].Number = QStringLiteral("600700800");
    for (const TFDevice::TNumberListRow& row : form->NumberLists) {
        if (!row.Button->isEnabled() || !ShownOnPage(row.Button, form.get())) continue;
        const int list = GetTag(row.Numbers) & 0xFF;
        (row.Set == 0 ? PhoneBook[0].MonitoringSet
                      : row.Set == 1 ? PhoneBook[0].UserSet : PhoneBook[0].RightsSet)
            .SetFlag(list);
    }
    form->RefreshNumberLists();
    ASSERT_TRUE(form->Modified);
    ExpectSameAfterReopen(*form, RootPath("edited.cfg"), RootPath("edited-again.cfg"));
    // The edits reached the file.
    const QStringList saved = Lines(RootPath("edited.cfg"));
    EXPECT_NE(GetValueStr(saved, QStringLiteral("edMaxSMSWe"), QString()), QStringLiteral("30"));
    EXPECT_NE(GetValueStr(saved, QStringLiteral("edEvSMS_25"), QString()), QStringLiteral("EC"));
}

// Defaults outside their spins' ranges are kept by a load and saved as loaded.
TEST_F(RoundTrip, LoadedValuesOutsideASpinsRangeAreKept) {
    ASSERT_TRUE(form->SaveConfig(RootPath("default.cfg"), true));
    const QStringList saved = Lines(RootPath("default.cfg"));
    for (const char* name : {"vLLNaruszenie_1", "edMaksCzasPol", "edCzasPotw1"})
        EXPECT_EQ(GetValueStr(saved, QLatin1String(name), QString()),
                  GetDefaultValue(QLatin1String(name), QStringLiteral("0")))
            << name;
    // The user's edit gives the spin its range back.
    TSpinEdit* spin = Spin("edMaksCzasPol");
    spin->SetValue(300);
    spin->BeforeExit();
    EXPECT_EQ(spin->Value(), 255);
}

} // namespace
