#pragma once
// IP-address edit: dotted text, the address as a 32-bit number (first octet most significant).
#include <QLineEdit>

#include <cstdint>

class TIPAddressEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TIPAddressEdit(QWidget* parent = nullptr);

    // Fields that are missing or no number 0..255 count as 0.
    uint32_t Address() const;
    void SetAddress(uint32_t address);

    // "a.b.c.d" of the four bytes, most significant first.
    static QString DottedText(uint32_t address);
};
