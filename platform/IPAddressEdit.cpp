/*
 * A line edit whose text is the only store of the address: setting writes dotted text, and reading
 * parses whatever is typed at that moment.
 */
#include "IPAddressEdit.h"

#include <QRegularExpressionValidator>

TIPAddressEdit::TIPAddressEdit(QWidget* parent) : QLineEdit(parent) {
    // Fields may be empty or missing while typing, and values such as 999 pass too; Address()
    // sorts those out.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\d{0,3}(\\.\\d{0,3}){0,3}$")), this));
    setText(DottedText(0));
}

uint32_t TIPAddressEdit::Address() const {
    const QStringList parts = text().split(QLatin1Char('.'));
    uint32_t address = 0;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int octet = i < parts.size() ? parts[i].trimmed().toInt(&ok) : 0;
        address = address << 8 | (ok && octet >= 0 && octet <= 255 ? octet : 0);
    }
    return address;
}

void TIPAddressEdit::SetAddress(uint32_t address) {
    setText(DottedText(address));
}

QString TIPAddressEdit::DottedText(uint32_t address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg(address >> 16 & 0xFF)
        .arg(address >> 8 & 0xFF)
        .arg(address & 0xFF);
}
