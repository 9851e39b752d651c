#include "foundation/EditorTools.h"

#include "platform/Errors.h"
#include "platform/ExitHandler.h"

#include <QDateTime>
#include <QLineEdit>
#include <QWidget>

TCommandLine WalkCommandLine(const QStringList& Params) {
    // A parameter is a switch only when it is one of these; anything else names a file, so
    // that absolute paths stay file names.
    static const QStringList switches{"/GET",    "/SUN",    "/RCONNECT", "/NEW",
                                      "/NOOPEN", "/INSTAL", "/DONTSAVE"};
    TCommandLine line;
    for (const QString& p : Params) {
        const QString u = p.toUpper();
        if (!switches.contains(u)) {
            line.FileName = p;
            break;
        }
        if (u == QLatin1String("/GET")) {
            line.Mode = TCommandLine::Read;
            break;
        }
        if (u == QLatin1String("/RCONNECT")) {
            line.Mode = TCommandLine::Remote;
            break;
        }
        if (u == QLatin1String("/NEW")) break;
        if (u == QLatin1String("/SUN")) line.ExtendedReport = true;
        if (u == QLatin1String("/NOOPEN")) line.NoOpen = true;
    }
    return line;
}

QString MakeTempConfigID(const QString& Prefix, int Length) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddmmsszzz"));
    return FitConfigID(Prefix + stamp, Length);
}

QString FitConfigID(const QString& Text, int Length) {
    return Text.left(Length).leftJustified(Length, QLatin1Char(' '));
}

TEnableAtEnd::~TEnableAtEnd() {
    form_->setEnabled(true);
}

bool CommitActiveEdit(QWidget* Form) {
    QWidget* focused = Form->focusWidget();
    if (!focused || !qobject_cast<QLineEdit*>(focused) || !HasOnExit(focused)) return true;
    try {
        CallOnExit(focused);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}
