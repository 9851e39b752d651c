#pragma once
// The login window of the password gate, also used to change the password. Mode bits:
// 0x01 user panel shown, 0x02 user edit enabled, 0x04 password panel shown,
// 0x08 new-password panel shown and caption "Zmiana hasła".
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// Which build of the window: the programs' ("Logowanie do aplikacji …", "Login:") or the
// standalone programs' ("Logowanie", "Użytkownik:", no proxy section).
enum class TLoginBuild { Program, Standalone };
extern TLoginBuild LoginBuild;

class TLoginForm : public QDialog {
    Q_OBJECT
public:
    // Receives the form; returns whether it may close with OK.
    using TValidateFunc = std::function<bool(QWidget* Form)>;

    enum : int {
        lmUserShown = 0x01,
        lmUserEnabled = 0x02,
        lmPassword = 0x04,
        lmNewPassword = 0x08
    };

    explicit TLoginForm(QWidget* Owner = nullptr);

    // A limit of 0 means no limit.
    void Setup(const QString& User, const QString& Password, int Mode, TValidateFunc Validate,
               int MaxPassword, int MaxUser);
    QString GetPassword() const { return edPassword->text(); }
    QString GetNewPassword() const { return edNewPass->text(); }

    // OK closes only when the close check passes; Cancel and the close box close at once.
    void done(int Result) override;

    QWidget* paUser;
    QLabel* lbUser;
    QLineEdit* edUser;
    QWidget* paPassword;
    QLabel* lbPassword;
    QLineEdit* edPassword;
    QWidget* paNewPass;
    QLabel* lbNewPass;
    QLineEdit* edNewPass;
    QLabel* lbCheckPass;
    QLineEdit* edCheckPass;
    QWidget* paProxy; // nullptr in the standalone build
    QPushButton* btCancel;
    QPushButton* btOK;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    bool FormCloseQuery();
    void TrimEdits();

    int m_mode = lmUserShown | lmUserEnabled | lmPassword;
    TValidateFunc m_validate;
};
