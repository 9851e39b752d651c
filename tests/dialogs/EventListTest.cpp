// The event list's export, through its save button and a real file.
#include "foundation/FEvents.h"

#include "ModalScript.h"
#include "TestPaths.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Opened without text mode so that line ends are compared byte for byte. The check is an EXPECT
// because a gtest ASSERT cannot be used in a function that returns a value.
QByteArray ReadAll(const std::filesystem::path& path) {
    QFile f(QString::fromStdString(path.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// An event table: the given rows of text fields, with the header's field names.
struct EventTable {
    explicit EventTable(const QStringList& Fields) : model(0, Fields.size()) {
        for (int c = 0; c < Fields.size(); ++c) {
            model.setHeaderData(c, Qt::Horizontal, Fields[c]);
            // The field name is stored under its own role beside the visible header text.
            model.setHeaderData(c, Qt::Horizontal, Fields[c], EventFieldNameRole);
        }
    }
    // appendRow hands the items over to the model, which deletes them.
    void Add(const QStringList& Texts) {
        QList<QStandardItem*> row;
        for (const QString& t : Texts)
            row << new QStandardItem(t);
        model.appendRow(row);
    }
    QStandardItemModel model;
};

class EventList : public ::testing::Test {
protected:
    // Both switches are global, so they are put back for the next test.
    void TearDown() override {
        EventListBuild = TEventListBuild::Program;
        ShowEventNumbersNote = false;
    }
    testsupport::TempDir dir;
};

// Column 3 is hidden and column 4 marked as not text, so four of the six fields are written. The
// empty NrTel of the first row still gets its separator, giving "a;b;c;".
TEST_F(EventList, SaveWritesVisibleTextFieldsOneLinePerEvent) {
    EventTable table({"ID", "Opis", "Kod", "Hidden", "Count", "NrTel"});
    table.Add({"a", "b", "c", "x", "7", ""});
    table.Add({QString::fromUtf8("żółw"), "1;2", "say \"hi\"", "x", "8", "+48\r\n1"});
    table.model.setHeaderData(4, Qt::Horizontal, false, EventFieldIsTextRole);

    T_FEvents form;
    form.dgEvents->setModel(&table.model);
    form.dgEvents->setColumnHidden(3, true);
    // A current cell away from the start lets the last check prove that the export puts it back.
    form.dgEvents->setCurrentIndex(table.model.index(1, 1));
    ShowEventNumbersNote = true;

    const auto file = dir / "events.csv";
    bool dialogSeen = false;
    WhenModal<T_FEvents>([&](T_FEvents* f) {
        EXPECT_EQ(f->laEvCnt->text(), "2");
        EXPECT_TRUE(f->laSBNumbers->isVisible());
        // Registered before the click on bbSave, which opens the file dialog and blocks until it
        // is closed.
        WhenModal<QFileDialog>([&](QFileDialog* d) {
            dialogSeen = true;
            EXPECT_EQ(d->nameFilters(),
                      (QStringList{"Pliki tekstowe (*.TXT *.txt)", "Pliki CSV (*.CSV *.csv)",
                                   "Wszyskie pliki (*)"}));
            d->selectFile(QString::fromStdString(file.string()));
            // QFileDialog declares accept protected. Through the QDialog base it is public, and
            // the virtual call still reaches the override.
            static_cast<QDialog*>(d)->accept();
        });
        f->bbSave->click();
        f->bbClose->click();
    });
    form.exec();

    ASSERT_TRUE(dialogSeen);
    // The Polish letters are single Windows-1250 bytes. Fields holding a separator, a quote or a
    // line break are quoted, with inner quotes doubled.
    EXPECT_EQ(ReadAll(file), QByteArray("a;b;c;\r\n") + QByteArray("\xBF\xF3\xB3w") +
                                 ";\"1;2\";\"say \"\"hi\"\"\";\"+48\r\n1\"\r\n");
    EXPECT_EQ(form.dgEvents->currentIndex(), table.model.index(1, 1));
}

TEST_F(EventList, ExportOfThreeTextFields) {
    EventTable table({"A", "B", "C"});
    table.Add({"a", "b", "c"});
    QTableView grid;
    grid.setModel(&table.model);
    ExportEvents(&grid, QString::fromStdString((dir / "e.txt").string()));
    EXPECT_EQ(ReadAll(dir / "e.txt"), "a;b;c\r\n");
}

// The build is set before the form is created, since the note label must be missing from the
// start. Just the Event column is written, and its semicolon stays unquoted because there are no
// other fields to separate.
TEST_F(EventList, LibraryBuildWritesTheEventFieldOnlyAndHasNoNote) {
    EventListBuild = TEventListBuild::Library;
    EventTable table({"Nr", "Event"});
    table.Add({"1", "Uzbrojenie; strefa 1"});
    table.Add({"2", "Brak 230V"});
    T_FEvents form;
    EXPECT_EQ(form.laSBNumbers, nullptr);
    EXPECT_EQ(T_FEvents::SaveFilter(), "Pliki tekstowe (*.TXT *.txt);;Wszyskie pliki (*)");
    form.dgEvents->setModel(&table.model);
    ExportEvents(form.dgEvents, QString::fromStdString((dir / "e.txt").string()));
    EXPECT_EQ(ReadAll(dir / "e.txt"), "Uzbrojenie; strefa 1\r\nBrak 230V\r\n");
}

// The folder does not exist, so opening the file fails. The wait cursor, the grid's updates and
// the current cell must be restored even though the export leaves by an exception.
TEST_F(EventList, UnwritableFileThrowsAfterRestoring) {
    EventTable table({"A"});
    table.Add({"a"});
    QTableView grid;
    grid.setModel(&table.model);
    grid.setCurrentIndex(table.model.index(0, 0));
    EXPECT_THROW(ExportEvents(&grid, QString::fromStdString((dir / "no/such/e.txt").string())),
                 EEventExportError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.currentIndex(), table.model.index(0, 0));
}

} // namespace
