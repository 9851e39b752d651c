#pragma once
// The input-kind lists of the editors whose inputs can arm the device: the arming mode the
// kinds show and the filter of the kinds still offered.
#include <QChar>
#include <QList>

#include <cstdint>

class QComboBox;

// The kind value of 6 "uzbr./rozbr. impulsem" and 7 "uzbr./rozbr. poziomem".
bool IsArmingKind(int Kind);
// ' ' no arming input, 'I' one impulse input, '2' two or more, 'P' a level input.
QChar ArmingInputMode(const QList<QComboBox*>& Kinds);
// Each box's items := the shared item list less what Mode and the options forbid, its kind
// kept. With the arming-kind filter (DeviceOptions 0x40) "sterowanie uzbrajaniem" and
// "informacyjna" never stand, else neither arming kind does.
void FilterInputKinds(const QList<QComboBox*>& Kinds, uint8_t DeviceOptions, QChar Mode);
