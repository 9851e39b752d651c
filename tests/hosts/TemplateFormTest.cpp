// The template list of one device over a real template folder, its buttons answered through
// the recorded message boxes.
#include "HostFixture.h"

#include "foundation/tvtemplate.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace hosttest;

// Works on a Templates folder below the fixture's root. A file name is the device type as four
// hexadecimal digits, an underscore, the template's name and an extension that tells built-in
// (CEF) from user templates (CES).
class TemplateForm : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // A file stream creates no directories, so without this Files() would write nothing and
        // report no error.
        fs::create_directory(folder);
    }
    // The tests go by names and by whether a file exists, so one byte of content is enough.
    void Files(const std::vector<std::string>& Names) {
        for (const std::string& name : Names)
            std::ofstream(folder / name) << "x";
    }
    // Returns the texts as displayed, with the mark or the three spaces in front of the name.
    static QStringList Lines(const TTemplateForm& Form) {
        QStringList lines;
        for (int i = 0; i < Form.liTemplates->count(); ++i)
            lines << Form.liTemplates->item(i)->text();
        return lines;
    }
    static bool ButtonsEnabled(const TTemplateForm& Form) {
        return Form.bbUse->isEnabled() && Form.bbEdit->isEnabled() && Form.bbDelete->isEnabled();
    }

    // The base class is constructed before this initialiser runs, so root already has its value.
    fs::path folder = root / "Templates";
};

TEST_F(TemplateForm, ListsTheDevicesTemplatesBuiltInMarked) {
    Files({"0012_Biuro.CEF", "0012_Biuro.CES", "0012_dom.CES", "0012_zz.cef", "0013_x.CES"});
    TTemplateForm form;
    // 18 is 0x12, which selects the files starting with 0012_ and leaves out 0013_x.CES. The lines
    // are ordered by name, and the built-in Biuro comes before the user's own.
    form.FillList(18, "QX-539 2009");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lista szablonów - QX-539 2009"));
    EXPECT_EQ(Lines(form), (QStringList{"* Biuro", "   Biuro", "   dom", "* zz"}));
    QString name, file;
    // The first line is selected after filling. The name comes back with its mark, so only the
    // file value can be used to find the template on disk.
    form.GetSelected(name, file);
    EXPECT_EQ(name, "* Biuro");
    EXPECT_EQ(file, "0012_Biuro.CEF");
    EXPECT_TRUE(ButtonsEnabled(form));
}

TEST_F(TemplateForm, WithoutFilesOnlyNewIsOffered) {
    // The folder itself is missing here, not just empty; filling the list has to cope with that
    // too.
    fs::remove(folder);
    TTemplateForm form;
    form.FillList(18, "");
    // With an empty device name the title loses its " - " as well.
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lista szablonów"));
    EXPECT_FALSE(form.bbUse->isEnabled());
    EXPECT_FALSE(form.bbEdit->isEnabled());
    EXPECT_FALSE(form.bbDelete->isEnabled());
    form.bbNew->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Filled beforehand to show that GetSelected clears both when no line is selected. New and Use
    // both end in Accepted, so the empty strings are what sets New apart here.
    QString name = "x", file = "x";
    form.GetSelected(name, file);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(file.isEmpty());
}

TEST_F(TemplateForm, ResultsOfTheButtonsAndKeys) {
    Files({"0012_dom.CES"});
    const struct {
        std::function<void(TTemplateForm&)> Act;
        int Result;
    } cases[] = {
        {[](TTemplateForm& f) { f.bbUse->click(); }, QDialog::Accepted},
        {[](TTemplateForm& f) { f.bbEdit->click(); }, TemplateCopyResult},
        {[](TTemplateForm& f) { f.bbClose->click(); }, QDialog::Rejected},
        {[](TTemplateForm& f) { QTest::keyClick(f.liTemplates, Qt::Key_Return); },
         QDialog::Accepted},
    };
    for (const auto& c : cases) {
        TTemplateForm form;
        form.FillList(18, "");
        // A new QDialog already has the result 0, which is Rejected. Without the -1 the Close case
        // would pass even if the button did nothing.
        form.setResult(-1);
        c.Act(form);
        EXPECT_EQ(form.result(), c.Result);
    }
}

TEST_F(TemplateForm, DeletingAsksAndSelectsTheNextLine) {
    Files({"0012_Biuro.CEF", "0012_dom.CES", "0012_ogród.CES"});
    TTemplateForm form;
    form.FillList(18, "");

    form.bbDelete->click(); // the built-in one
    // A built-in template is refused with a single message and no question, so no answer is queued
    // for it.
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Nie można usuwać szablonów wbudowanych.")});
    EXPECT_TRUE(fs::exists(folder / "0012_Biuro.CEF"));

    messages.shown.clear();
    form.liTemplates->setCurrentRow(1);
    // The answer must be queued before the key or click, because the message box is answered while
    // that call runs.
    messages.Answer(idNo);
    QTest::keyClick(form.liTemplates, Qt::Key_Delete);
    EXPECT_TRUE(fs::exists(folder / "0012_dom.CES"));
    messages.Answer(idYes);
    form.bbDelete->click();
    // The key and the button ask the same question, quoting the displayed line with its leading
    // spaces.
    EXPECT_EQ(messages.Texts(), (QStringList{QString::fromUtf8("Usunąć szablon \"   dom\"?"),
                                             QString::fromUtf8("Usunąć szablon \"   dom\"?")}));
    EXPECT_FALSE(fs::exists(folder / "0012_dom.CES"));
    EXPECT_EQ(Lines(form), (QStringList{"* Biuro", QString::fromUtf8("   ogród")}));
    // Row 1 was deleted and the line below moved up into it, so the row number stays the same
    // while the text changes.
    EXPECT_EQ(form.liTemplates->currentRow(), 1);

    // The last line: the new last line is selected.
    messages.Answer(idYes);
    form.bbDelete->click();
    EXPECT_EQ(Lines(form), QStringList{"* Biuro"});
    EXPECT_EQ(form.liTemplates->currentRow(), 0);
}

TEST_F(TemplateForm, AFailedDeleteKeepsTheLine) {
    Files({"0012_dom.CES"});
    TTemplateForm form;
    form.FillList(18, "");
    fs::remove(folder / "0012_dom.CES");
    // A directory with something in it takes the file's name, so removing it as a file fails
    // whatever rights the test runs with.
    fs::create_directory(folder / "0012_dom.CES");
    std::ofstream(folder / "0012_dom.CES" / "inside") << "x";
    messages.Answer(idYes);
    form.bbDelete->click();
    // Text 0 is the question and text 1 the error. value() gives an empty string if the second is
    // missing, so the check fails instead of crashing.
    EXPECT_EQ(messages.Texts().value(1), QString::fromUtf8("Nie można usunąć szablonu!"));
    EXPECT_EQ(Lines(form), QStringList{"   dom"});
    EXPECT_TRUE(ButtonsEnabled(form));

    // Deleting the only line leaves nothing to use, copy or delete.
    fs::remove_all(folder / "0012_dom.CES");
    // The list is not filled again: the line kept after the failure still stands for this file,
    // and the second attempt removes it.
    std::ofstream(folder / "0012_dom.CES") << "x";
    messages.Answer(idYes);
    form.bbDelete->click();
    EXPECT_EQ(form.liTemplates->count(), 0);
    EXPECT_FALSE(form.bbUse->isEnabled() || form.bbEdit->isEnabled() || form.bbDelete->isEnabled());
}

} // namespace
