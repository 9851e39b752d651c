#pragma once
// The modal chooser of one line of a list: the list, OK and Cancel; a double click on a line
// clicks OK. The choosers of protocols and devices are built on it.
#include <QDialog>

class QListWidget;
class QPushButton;

class TListChooserForm : public QDialog {
    Q_OBJECT
public:
    // The controls take the given object names; OkFirst puts OK left of Cancel.
    TListChooserForm(QWidget* Parent, const char* ListName, const char* OkName,
                     const char* CancelName, bool OkFirst);

    QListWidget* List;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // The current line's index when it is selected, else -1.
    int SelectedRow() const;
};
