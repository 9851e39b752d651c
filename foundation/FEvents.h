#pragma once
// The event list window with its export to a text or CSV file.
#include <QDialog>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTableView;

// Horizontal header roles of an event table: the field name (default: the header text)
// and whether the field is of text type (default: yes). Only visible text fields export.
constexpr int EventFieldNameRole = Qt::UserRole + 1;
constexpr int EventFieldIsTextRole = Qt::UserRole + 2;

// Which build of the window: the programs' (TXT and CSV, every visible text field, the
// phone-number note), the device libraries' (TXT only, the "Event" field, no note) or the
// standalone programs' (TXT only, the "Event" field, the note always shown).
enum class TEventListBuild { Program, Library, Standalone };
extern TEventListBuild EventListBuild;
// Whether the phone-number note is shown in the program build (programs set it).
extern bool ShowEventNumbersNote;

class T_FEvents : public QDialog {
    Q_OBJECT
public:
    explicit T_FEvents(QWidget* Parent = nullptr);

    QTableView* dgEvents;
    QLabel* laEvCntCaption;
    QLabel* laEvCnt;
    QPushButton* bbSave;
    QWidget* paClose;
    QPushButton* bbClose;
    QLabel* laSBNumbers; // nullptr in the library build

    // The save dialog's filter for this build.
    static QString SaveFilter();

    void bbSaveClick();

protected:
    void showEvent(QShowEvent* Event) override;
};

// Writes the grid's events to FileName in the format of this build, one line per record
// ended by CR LF; the grid's current row and the cursor are restored afterwards. A file
// that cannot be written throws EEventExportError.
void ExportEvents(QTableView* Grid, const QString& FileName);

class EEventExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One exported line of the program build: the fields joined by ";"; a field that holds
// ";", a quotation mark or a line break is quoted (inner quotation marks doubled).
QString JoinEventFields(const QStringList& Fields);
