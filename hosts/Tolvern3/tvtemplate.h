#pragma once
// Tolvern3's template window: the user templates of every device, by file name. "Usuń"
// removes a line from the list only; nothing is loaded from a template.
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace Hosts {

class TTemplateForm : public QDialog {
    Q_OBJECT
public:
    explicit TTemplateForm(QWidget* Parent = nullptr);

    QListWidget* liTemplates;
    QPushButton* bbNew;
    QPushButton* bbDelete;
    QPushButton* bbUse;

    // The line "Użyj" remembered; empty after "Nowy".
    QString Selected() const { return m_selected; }

    void UpdateButtons();
    void bbUseClick();
    void bbDeleteClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QString m_selected;
};

// The "Szablony..." item: the window, then "Wybrany szablon: " and the remembered name on OK.
void ShowTemplatesWindow(QWidget* Parent);

} // namespace Hosts
