#pragma once
// Small text helpers: the "@" formatter, the password signature, zero padding.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Template with each "@" replaced by the next argument, left to right; an "@" inside an
// inserted argument is not replaced, surplus "@" and surplus arguments stay as they are.
QString FormatAt(const QString& Template, const QStringList& Args);

// Signed 32-bit signature of the text's Windows-1250 bytes (the password signature).
int32_t StrSignature(const QString& Text);

inline QString IfThenStr(bool Condition, const QString& TrueText, const QString& FalseText) {
    return Condition ? TrueText : FalseText;
}

// "0" x Count followed by Text, then its last Count characters.
QString ZeroPadLeft(const QString& Text, int Count);

// The system's default beep, or the installed hook's call.
void Beep();
// Installs Hook (an empty one restores the system beep) and returns the previous one.
std::function<void()> SetBeepHook(std::function<void()> Hook);

template <typename T> bool InRange(T Value, T Min, T Max) {
    return Min <= Value && Value <= Max;
}
template <typename T> bool IsInRange(T Value, T Min, T Max) {
    return InRange(Value, Min, Max);
}
