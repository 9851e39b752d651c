// Tolvern3's template window over a real template folder: every user template of every
// device by file name, "Usuń" removing only the line, the remembered name shown on OK.
#include "HostFixture.h"

#include "ModalScript.h"
#include "hosts/Tolvern3/tvtemplate.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace hosttest;

// Two user templates of different devices and one built-in one. This window lists the first two by
// their full file names and leaves out the CEF file.
class Tolvern3Templates : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Selected before a test creates its window, so that the window is built under this host.
        Hosts::SelectHost(Hosts::Tolvern3);
        fs::create_directory(root / "Templates");
        for (const char* name : {"0012_dom.CES", "0013_x.CES", "0012_Biuro.CEF"})
            std::ofstream(root / "Templates" / name) << "x";
    }
    static QStringList Lines(const Hosts::TTemplateForm& Form) {
        QStringList lines;
        for (int i = 0; i < Form.liTemplates->count(); ++i)
            lines << Form.liTemplates->item(i)->text();
        // Sorted so that the comparison does not depend on the order in which the window lists the
        // files.
        lines.sort();
        return lines;
    }
};

TEST_F(Tolvern3Templates, DeleteRemovesTheLineOnlyAndKeysFollowTheButtons) {
    Hosts::TTemplateForm form;
    EXPECT_EQ(Lines(form), (QStringList{"0012_dom.CES", "0013_x.CES"}));
    EXPECT_EQ(form.liTemplates->currentRow(), 0);
    // Read from the list and not written as a constant, since the test does not assume which file
    // comes first.
    const QString first = form.liTemplates->item(0)->text();

    messages.Answer(idNo);
    QTest::keyClick(form.liTemplates, Qt::Key_Delete);
    EXPECT_EQ(form.liTemplates->count(), 2);
    messages.Answer(idYes);
    form.bbDelete->click();
    // Text 0 is the question raised by the key and answered No; text 1 is the one from the button.
    EXPECT_EQ(messages.Texts().value(1), QString::fromUtf8("Usunąć szablon \"") + first + "\"?");
    EXPECT_EQ(form.liTemplates->count(), 1);
    EXPECT_EQ(form.liTemplates->currentRow(), 0);
    // The template is gone from the list but its file stays on disk.
    EXPECT_TRUE(fs::exists(root / "Templates" / first.toStdString()));

    messages.Answer(idYes);
    form.bbDelete->click();
    EXPECT_EQ(form.liTemplates->count(), 0);
    EXPECT_FALSE(form.bbUse->isEnabled());
    EXPECT_FALSE(form.bbDelete->isEnabled());
    // With -1 set, either way of ending the dialog would show as a changed result.
    form.setResult(-1);
    QTest::keyClick(form.liTemplates, Qt::Key_Return); // Use is disabled
    EXPECT_EQ(form.result(), -1);
    form.bbNew->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Selected().isEmpty());
}

TEST_F(Tolvern3Templates, TheItemShowsTheChosenTemplate) {
    // In both cases the same line is made current. With New the message still ends without a name,
    // so New ignores the selection.
    const struct {
        const char* Button;
        const char* Message;
    } cases[] = {{"bbUse", "Wybrany szablon: 0012_dom.CES"}, {"bbNew", "Wybrany szablon: "}};
    for (const auto& c : cases) {
        messages.shown.clear();
        // The script must exist before the window opens: ShowTemplatesWindow returns only once the
        // window is closed, and this step runs inside that call.
        ModalScript script({[&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("liTemplates");
            // Found by text, because the row is not known; value(0) gives null instead of crashing
            // when nothing matches.
            list->setCurrentItem(list->findItems("0012_dom.CES", Qt::MatchExactly).value(0));
            w->findChild<QPushButton*>(c.Button)->click();
        }});
        Hosts::ShowTemplatesWindow(nullptr);
        EXPECT_EQ(messages.Texts(), QStringList{c.Message});
        EXPECT_EQ(script.Unexpected, 0);
    }
}

} // namespace
