#pragma once
// Unit tvtemplate: the template list of one device. Built-in templates ("*.CEF") are marked
// with "* " and cannot be deleted here; user templates ("*.CES") can. The caller reads the
// modal result: OK with a file name uses the template, OK without one starts a new template,
// TemplateCopyResult copies the template, Cancel does nothing.
#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QEvent;
class QListWidget;
class QPushButton;

// The modal result of "&Kopiuj" (the class library's Retry).
constexpr int TemplateCopyResult = 4;

class TTemplateForm : public QDialog {
    Q_OBJECT
public:
    explicit TTemplateForm(QWidget* Parent = nullptr);

    QListWidget* liTemplates;
    QPushButton* bbUse;
    QPushButton* bbEdit;
    QPushButton* bbNew;
    QPushButton* bbDelete;
    QPushButton* bbClose;

    // Lists the templates of one device from the template folder and selects the first.
    void FillList(int64_t DeviceCode, const QString& DeviceName);
    // The selected line's text (with its mark) and its file name; both empty without one.
    void GetSelected(QString& Name, QString& FileName) const;
    void UpdateButtons();

    void bbUseClick();
    void bbNewClick();
    void bbDeleteClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TEntry {
        QString FileName; // without folder
        bool BuiltIn;
    };
    void SelectRow(int Row);

    QString m_prefix;
    std::vector<TEntry> m_files; // line for line with liTemplates
};

// The parts both template windows are built from: the list "liTemplates" (its keys go to
// Form's event filter), a button that is no auto-default, a double click that clicks Button
// when it is enabled.
QListWidget* NewTemplateList(QDialog* Form);
QPushButton* NewTemplateButton(QWidget* Parent, const char* Name, const QString& Text);
void ClickOnDoubleClick(QListWidget* List, QPushButton* Button);
// A template list's keys: Delete clicks DeleteButton, Enter UseButton, each only when it is
// enabled. True when the key was one of them.
bool TemplateListKey(QEvent* Event, QPushButton* DeleteButton, QPushButton* UseButton);
