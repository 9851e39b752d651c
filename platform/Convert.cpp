/*
 * Converts text to numbers and numbers to text. The Try functions do the parsing and answer bad
 * input with an empty optional; their StrTo counterparts call them and turn that empty result into
 * an EConvertError naming the text. The 32-bit parser has no scanner of its own: it narrows what
 * the 64-bit one returns, with a wider range for hexadecimal.
 */
#include "Convert.h"

#include "Errors.h"

#include <QRegularExpression>

#include <cmath>

namespace {
// Knows the hexadecimal digits whatever the base in use, so "f" gives 15 even in a decimal text;
// the caller has to refuse digits that reach its base. Anything else gives -1.
int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
} // namespace

std::optional<int64_t> TryStrToInt64(QStringView Text) {
    qsizetype i = 0;
    const qsizetype n = Text.size();
    while (i < n && Text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (Text[i] == QLatin1Char('-') || Text[i] == QLatin1Char('+'))) {
        negative = Text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && Text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && Text[i] == QLatin1Char('0') &&
               (Text[i + 1] == QLatin1Char('x') || Text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with nothing behind it, such as "-" or "$", is no number, and neither is an
    // empty text.
    if (i >= n) return std::nullopt;
    // Accumulated as a negative number so that the most negative value fits.
    int64_t value = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(Text[i]);
        // The bound is tested before multiplying, since signed overflow is undefined. With value
        // at -922337203685477580 in base 10, a digit 8 still passes and gives INT64_MIN, while for
        // 9 the bound is -922337203685477579 and the text is refused.
        if (digit < 0 || digit >= base || value < (INT64_MIN + digit) / base) return std::nullopt;
        value = value * base - digit;
    }
    if (negative) return value;
    // Without a minus sign this value would be 2^63, which has no positive int64_t, so negating it
    // would overflow.
    if (value == INT64_MIN) return std::nullopt;
    return -value;
}

namespace {
[[noreturn]] void ThrowNotInteger(QStringView Text) {
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(Text).toStdString());
}
} // namespace

int64_t StrToInt64(QStringView Text) {
    if (const auto v = TryStrToInt64(Text)) return *v;
    ThrowNotInteger(Text);
}

std::optional<int32_t> TryStrToInt(const QString& Text) {
    const auto v = TryStrToInt64(Text);
    if (!v) return std::nullopt;
    // The text has already parsed, so one of these characters can only be part of the prefix.
    const bool hex = Text.contains(QLatin1Char('$')) || Text.contains(QLatin1Char('x')) ||
                     Text.contains(QLatin1Char('X'));
    if (hex) {
        if (*v < -int64_t(UINT32_MAX) || *v > int64_t(UINT32_MAX)) return std::nullopt;
        // The low 32 bits are taken as a signed number: "$FFFFFFFF" parses as 4294967295 and
        // becomes -1.
        return static_cast<int32_t>(static_cast<uint32_t>(*v));
    }
    if (*v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*v);
}

int32_t StrToInt(const QString& Text) {
    if (const auto v = TryStrToInt(Text)) return *v;
    ThrowNotInteger(Text);
}

std::optional<double> TryStrToFloat(const QString& Text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)\\s*$"));
    const QRegularExpressionMatch m = re.match(Text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok); // QString::toDouble is locale-independent
    // A well-formed number too large for a double, such as "1e999", is refused here.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

double StrToFloat(const QString& Text) {
    if (const auto v = TryStrToFloat(Text)) return *v;
    throw EConvertError(
        QStringLiteral("'%1' is not a valid floating point value").arg(Text).toStdString());
}

QString FloatToStr(double Value) {
    QString text = QString::number(Value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // Without an exponent the text is final; this also covers "inf" and "nan".
    if (e < 0) return text;
    QString exponent = text.mid(e + 1);
    bool negative = exponent.startsWith(QLatin1Char('-'));
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')))
        exponent.remove(0, 1);
    // Leading zeros go but the last digit stays: "1e-05" ends as "1E-5", and the plus of "1e+20"
    // is dropped to give "1E20".
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) +
           exponent;
}

int64_t RoundHalfEven(double Value) {
    // nearbyint follows the current floating-point rounding mode, by default to nearest with ties
    // to even: 2.5 gives 2 and 3.5 gives 4. Value must fit into int64_t, as the cast is undefined
    // beyond that.
    return static_cast<int64_t>(std::nearbyint(Value));
}
