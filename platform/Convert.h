#pragma once
// Number conversions of the class library: integers in the platform's format and floats
// always with "." as the decimal separator, whatever the locale.
#include <QString>

#include <cstdint>
#include <optional>

// Decimal (or "$"/"0x" hexadecimal) 64-bit integer; leading blanks allowed, nothing after.
std::optional<int64_t> TryStrToInt64(QStringView Text);
inline std::optional<int64_t> TryStrToInt64(const QString& Text) {
    return TryStrToInt64(QStringView(Text));
}
// As TryStrToInt64; raises EConvertError "'Text' is not a valid integer value".
int64_t StrToInt64(QStringView Text);
inline int64_t StrToInt64(const QString& Text) {
    return StrToInt64(QStringView(Text));
}

// 32-bit integer as the class library's StrToInt: a decimal within the signed range, or "$"/"0x"
// hexadecimal of up to 32 bits (so "$C0A80001" is -1062731775).
std::optional<int32_t> TryStrToInt(const QString& Text);
// As TryStrToInt; raises EConvertError "'Text' is not a valid integer value".
int32_t StrToInt(const QString& Text);

// Float with "." decimals and an optional exponent; surrounding blanks allowed.
std::optional<double> TryStrToFloat(const QString& Text);
// As TryStrToFloat; raises EConvertError "'Text' is not a valid floating point value".
double StrToFloat(const QString& Text);
// General format: up to 15 significant digits, "." decimals, "E" exponent ("1.5", "1E20").
QString FloatToStr(double Value);

// Banker's rounding of the class library's Round: halves go to the even neighbour.
int64_t RoundHalfEven(double Value);
