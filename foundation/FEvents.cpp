/*
 * Shows an event table in a window and writes it to a text file. The caller gives dgEvents its
 * model; showEvent then fills in the row count, and bbSaveClick asks for a file name and passes
 * the grid to ExportEvents. That function picks the columns once, then writes row by row, while an
 * ExportState object holds the grid still and restores it on every way out. EventListBuild steers
 * the window's layout, the filters and the file format alike, so it must be set before the window
 * is built and stay unchanged during an export.
 */
#include "foundation/FEvents.h"

#include "foundation/Application.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "platform/Win1250.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The constructor decides by this whether the note label exists, and showEvent reads it again for
// the visibility.
TEventListBuild EventListBuild = TEventListBuild::Program;
bool ShowEventNumbersNote = false;

namespace {

// Only the "Event" field goes to the file, one per line.
bool ExportsEventOnly() {
    return EventListBuild != TEventListBuild::Program;
}

// A model that sets no EventFieldNameRole is matched by its visible header text instead.
QString FieldName(const QAbstractItemModel* Model, int Column) {
    const QVariant name = Model->headerData(Column, Qt::Horizontal, EventFieldNameRole);
    return name.isValid() ? name.toString()
                          : Model->headerData(Column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool IsTextField(const QAbstractItemModel* Model, int Column) {
    const QVariant isText = Model->headerData(Column, Qt::Horizontal, EventFieldIsTextRole);
    // A column without the role counts as text, so a model has to mark just those it wants left
    // out.
    return !isText.isValid() || isText.toBool();
}

// The columns a line is made of, in field order.
QList<int> ExportColumns(const QTableView* Grid) {
    const QAbstractItemModel* model = Grid->model();
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (ExportsEventOnly()) {
            // Matched by name without regard to case, and taken even when the column is hidden.
            // The first match ends the search, so at most one column results.
            if (FieldName(model, c).compare(QStringLiteral("Event"), Qt::CaseInsensitive) == 0) {
                columns << c;
                break;
            }
        } else if (!Grid->isColumnHidden(c) && IsTextField(model, c)) {
            columns << c;
        }
    }
    return columns;
}

// Restores the cursor, the grid's updates and its current row however the export ends.
class ExportState {
public:
    // The index is persistent, so it follows its row if the model moves it and turns invalid if
    // the row goes. SetAppCursor's result is kept to be handed back by the destructor.
    explicit ExportState(QTableView* Grid)
        : m_grid(Grid), m_current(Grid->currentIndex()), m_cursor(SetAppCursor(crHourGlass)) {
        m_grid->setUpdatesEnabled(false);
    }
    ~ExportState() {
        m_grid->setUpdatesEnabled(true);
        if (m_current.isValid()) m_grid->setCurrentIndex(m_current);
        SetAppCursor(m_cursor);
    }
    // A copy would run the restoring destructor a second time.
    ExportState(const ExportState&) = delete;
    ExportState& operator=(const ExportState&) = delete;

private:
    QTableView* m_grid;
    QPersistentModelIndex m_current;
    int m_cursor;
};

} // namespace

QString JoinEventFields(const QStringList& Fields) {
    QStringList out;
    for (const QString& f : Fields) {
        // The fields x and a;b give x;"a;b", and 5" becomes "5""". Inner marks are doubled before
        // the outer pair is added, so the outer pair stays single.
        if (f.contains(u';') || f.contains(u'"') || f.contains(u'\r') || f.contains(u'\n')) {
            QString quoted = f;
            quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out << QStringLiteral("\"") + quoted + QStringLiteral("\"");
        } else {
            out << f;
        }
    }
    return out.join(u';');
}

void ExportEvents(QTableView* Grid, const QString& FileName) {
    // Created before the file is opened, so a failed open restores the grid and cursor too.
    ExportState state(Grid);
    QFile file(FileName);
    // Truncate drops the old contents at once, so an error further on leaves a partial file. Text
    // mode is not requested, so the CR LF below is written as it stands.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EEventExportError(file.errorString().toStdString());
    const QAbstractItemModel* model = Grid->model();
    const QList<int> columns = ExportColumns(Grid);
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStringList fields;
        for (int c : columns)
            fields << model->index(row, c).data(Qt::DisplayRole).toString();
        // The single Event field goes out unquoted, semicolons included. Without an Event column,
        // value(0) is an empty string and each row gives a blank line.
        const QString line = ExportsEventOnly() ? fields.value(0) : JoinEventFields(fields);
        if (file.write(ToWin1250(line + QStringLiteral("\r\n"))) < 0)
            throw EEventExportError(file.errorString().toStdString());
    }
    // Writes are buffered, so a full disk may show up just here; closing in the destructor would
    // not report it.
    if (!file.flush()) throw EEventExportError(file.errorString().toStdString());
}

T_FEvents::T_FEvents(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("_FEvents"));
    setWindowTitle(QStringLiteral("Zdarzenia"));
    setMinimumSize(260, 130);
    dgEvents = new QTableView(this);
    dgEvents->setObjectName(QStringLiteral("dgEvents"));
    dgEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    laEvCntCaption = new QLabel(QString::fromUtf8("Liczba zdarzeń:"), this);
    laEvCnt = new QLabel(this);
    laEvCnt->setObjectName(QStringLiteral("laEvCnt"));
    bbSave = new QPushButton(QStringLiteral("Zapisz"), this);
    bbSave->setObjectName(QStringLiteral("bbSave"));
    paClose = new QWidget(this);
    paClose->setObjectName(QStringLiteral("paClose"));
    bbClose = new QPushButton(QStringLiteral("Zamknij"), paClose);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    auto* closeLayout = new QHBoxLayout(paClose);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeLayout->addWidget(bbClose);

    // showEvent tests this pointer, so it needs a value in the library build as well.
    laSBNumbers = nullptr;
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bbSave);
    if (EventListBuild != TEventListBuild::Library) {
        laSBNumbers = new QLabel(
            QString::fromUtf8("Wymienione na liście numery telefonów pochodzą z bieżącej "
                              "konfiguracji nadajnika."),
            this);
        laSBNumbers->setObjectName(QStringLiteral("laSBNumbers"));
        laSBNumbers->setWordWrap(true);
        bottom->addSpacing(15);
        bottom->addWidget(laSBNumbers, 1);
        bottom->addSpacing(15);
    } else {
        // Takes up the space of the missing note and keeps the close button at the right edge.
        bottom->addStretch(1);
    }
    bottom->addWidget(paClose);

    auto* count = new QHBoxLayout;
    count->addWidget(laEvCntCaption);
    count->addWidget(laEvCnt);
    count->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgEvents, 1);
    layout->addLayout(count);
    layout->addLayout(bottom);

    connect(bbSave, &QPushButton::clicked, this, &T_FEvents::bbSaveClick);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The parts are joined by ";;", the mark at which bbSaveClick splits them again: three filters for
// the program build, two for the others.
QString T_FEvents::SaveFilter() {
    QString filter = sFilterTextFiles + QStringLiteral(" (*.TXT *.txt)");
    if (EventListBuild == TEventListBuild::Program)
        filter += QStringLiteral(";;") + sFilterCsvFiles + QStringLiteral(" (*.CSV *.csv)");
    return filter + QStringLiteral(";;") + sFilterAllFiles + QStringLiteral(" (*)");
}

void T_FEvents::showEvent(QShowEvent* Event) {
    const QAbstractItemModel* model = dgEvents->model();
    // Counted at each showing, so rows added while the window stays open do not change the number.
    laEvCnt->setText(QString::number(model ? model->rowCount() : 0));
    if (laSBNumbers)
        laSBNumbers->setVisible(EventListBuild == TEventListBuild::Standalone ||
                                ShowEventNumbersNote);
    QDialog::showEvent(Event);
}

void T_FEvents::bbSaveClick() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(SaveFilter().split(QStringLiteral(";;")));
    // A name typed without an extension gets this one, so "lista" is saved as "lista.TXT". Neither
    // the extension nor the chosen filter affects the contents; EventListBuild does.
    dialog.setDefaultSuffix(QStringLiteral("TXT"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        ExportEvents(dgEvents, dialog.selectedFiles().front());
    } catch (const EEventExportError& e) {
        // By now ExportState has been destroyed, so the error box appears with the earlier cursor
        // and a repainting grid.
        HandleException(e); // the application's error box
    }
}
