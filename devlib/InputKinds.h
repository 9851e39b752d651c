#pragma once
// The input-kind boxes of the transmitters' editors: the kind of an input, the arming mode of
// all inputs and the filter of the offered kinds.
#include <QChar>
#include <QList>

#include <cstdint>

class QComboBox;

constexpr int KindArmingImpulse = 6;
constexpr int KindArmingLevel = 7;

inline bool IsArmingKind(int Kind) {
    return Kind == KindArmingImpulse || Kind == KindArmingLevel;
}

// The selected kind's value; -1 when nothing is selected.
int SelectedInputKind(const QComboBox* Box);

// Scanning from the first input: ' ' no arming input, 'I' one arming by pulse, '2' two arming
// by pulse, 'P' one arming by level.
QChar ArmingInputMode(const QList<QComboBox*>& Boxes);

// Reloads every box with the shared item list of the eight kinds and removes what Mode and
// the device's options (bit 0x40: the arming filter) do not offer; the selected value stays
// when it is still offered, else nothing is selected.
void FilterInputKinds(const QList<QComboBox*>& Boxes, QChar Mode, uint8_t DeviceOptions);
