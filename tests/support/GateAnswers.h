#pragma once
// Answers to the agreement window of a program's start-up, for ModalScript steps.
#include "foundation/LicenceForm.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

inline void Agree(QWidget* w) {
    auto* licence = qobject_cast<TLicenceForm*>(w);
    ASSERT_NE(licence, nullptr);
    licence->rbAccept->click();
    licence->btNext->click();
}

inline void Refuse(QWidget* w) {
    auto* licence = qobject_cast<TLicenceForm*>(w);
    ASSERT_NE(licence, nullptr);
    licence->rbReject->click();
    licence->btNext->click();
}
