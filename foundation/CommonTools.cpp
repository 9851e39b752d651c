#include "CommonTools.h"

#include "FoundationOptions.h"
#include "platform/Convert.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

TFoundationOptions FoundationOptions;

QString NameOfLine(const QString& Line) {
    const qsizetype eq = Line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : Line.left(eq);
}

namespace {

// The walks' indexes, innermost first. Configuration lists are walked on the GUI thread only;
// a thread-local here would be dynamic TLS in every loaded device library, which the leak
// checker misreads once such a library has been unloaded.
TListNameIndex* innermostIndex = nullptr;

QString NameValueLine(const QString& Name, const QString& Value) {
    QString line;
    line.reserve(Name.size() + 1 + Value.size());
    return line.append(Name).append(QLatin1Char('=')).append(Value);
}

} // namespace

namespace {

// A code unit of a name as its hash takes it: bit 5 set makes the letters of either case alike
// (the few other characters it pairs up only share a hash); a surrogate counts alike whatever
// it is (folding keeps a character in its plane, so equal names have surrogates alike).
uint64_t HashUnit(char16_t Unit) {
    if (Unit < 0x80) return Unit | 0x20u;
    if (QChar::isSurrogate(Unit)) return 0xD800u;
    return (QChar::toCaseFolded(Unit) | 0x20u) & 0xFFFFu;
}

} // namespace

// Four code units at a time: a block of ASCII as it stands with bit 5 set, any other block
// unit by unit; equal names without regard to case give the same blocks.
size_t qHash(TListNameIndex::TName Name, size_t Seed) {
    const char16_t* const text = Name.Text.utf16();
    const qsizetype size = Name.Text.size();
    size_t h = Seed ^ 0xcbf29ce484222325ULL;
    for (qsizetype i = 0; i < size; i += 4) {
        const qsizetype units = std::min<qsizetype>(4, size - i);
        uint64_t block = 0;
        std::memcpy(&block, text + i, static_cast<size_t>(2 * units));
        if (block & 0xFF80FF80FF80FF80ULL) {
            block = 0;
            for (qsizetype k = units - 1; k >= 0; --k)
                block = block << 16 | HashUnit(text[i + k]);
        } else {
            block |= 0x0020002000200020ULL >> (16 * (4 - units));
        }
        h = std::rotl((h ^ block) * 0x9E3779B97F4A7C15ULL, 29);
    }
    // Every bit mixed into the low ones, which choose a bucket.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

TListNameIndex::TListNameIndex(const QStringList& List)
    : list_(List), data_(List.constData()), size_(List.size()), outer_(innermostIndex) {
    // A walk within a walk of the same list uses the index it has.
    if (const TListNameIndex* living = For(List)) {
        table_ = living;
        return;
    }
    first_.reserve(size_);
    for (qsizetype i = 0; i < size_; ++i) {
        const QString& line = List[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const TName name{QStringView(line).left(eq)};
        if (!first_.contains(name)) first_.insert(name, static_cast<int>(i));
    }
    innermostIndex = this;
}

TListNameIndex::~TListNameIndex() {
    if (table_ == this) innermostIndex = outer_;
}

const TListNameIndex* TListNameIndex::For(const QStringList& List) {
    for (const TListNameIndex* index = innermostIndex; index; index = index->outer_)
        if (&index->list_ == &List)
            return List.constData() == index->data_ && List.size() == index->size_ ? index
                                                                                   : nullptr;
    return nullptr;
}

int IndexOfName(const QStringList& List, const QString& Name) {
    if (const TListNameIndex* index = TListNameIndex::For(List)) return index->IndexOf(Name);
    for (qsizetype i = 0; i < List.size(); ++i) {
        const QString& line = List[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && QStringView(line).left(eq).compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The value of line I (after its first "="), in place.
QStringView ValueViewOfLine(const QStringList& List, int I) {
    const QString& line = List[I];
    return QStringView(line).mid(line.indexOf(QLatin1Char('=')) + 1);
}

QString ValueOfLine(const QStringList& List, int I) {
    return ValueViewOfLine(List, I).toString();
}

} // namespace

QString GetValueStr(const QStringList& List, const QString& Name, const QString& Default) {
    const int i = IndexOfName(List, Name);
    return i < 0 ? Default : ValueOfLine(List, i);
}

QStringView GetValueView(const QStringList& List, const QString& Name) {
    const int i = IndexOfName(List, Name);
    return i < 0 ? QStringView() : ValueViewOfLine(List, i);
}

int64_t GetValueInt(const QStringList& List, const QString& Name, int64_t Default) {
    const int i = IndexOfName(List, Name);
    if (i < 0) return Default;
    const QStringView text = ValueViewOfLine(List, i);
    return FoundationOptions.Int32ListValues ? StrToInt(text.toString()) : StrToInt64(text);
}

double GetValueFloat(const QStringList& List, const QString& Name, double Default) {
    const int i = IndexOfName(List, Name);
    return i < 0 ? Default : StrToFloat(ValueOfLine(List, i));
}

bool GetValueBool(const QStringList& List, const QString& Name, bool Default) {
    return GetValueInt(List, Name, Default ? 1 : 0) != 0;
}

namespace {

// Replaces the name's line or appends one; an empty value keeps its line.
void ReplaceOrAppend(QStringList& List, const QString& Name, const QString& Value) {
    const int i = IndexOfName(List, Name);
    if (i >= 0)
        List[i] = NameValueLine(Name, Value);
    else
        List.append(NameValueLine(Name, Value));
}

} // namespace

void AddValueStr(QStringList& List, const QString& Name, const QString& Value) {
    if (FoundationOptions.AddValueSetsValue)
        ReplaceOrAppend(List, Name, Value);
    else
        List.append(NameValueLine(Name, Value));
}

void AddValueInt(QStringList& List, const QString& Name, int64_t Value) {
    if (FoundationOptions.Int32ListValues) Value = static_cast<int32_t>(Value);
    if (FoundationOptions.AddValueSetsValue) {
        ReplaceOrAppend(List, Name, QString::number(Value));
        return;
    }
    // The decimal digits straight into the line (a walk appends one per row).
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(Value));
    QString line;
    line.reserve(Name.size() + 1 + n);
    List.append(line.append(Name).append(QLatin1Char('=')).append(QLatin1String(digits, n)));
}

void AddValueFloat(QStringList& List, const QString& Name, double Value) {
    AddValueStr(List, Name, FloatToStr(Value));
}

void AddValueBool(QStringList& List, const QString& Name, bool Value) {
    AddValueStr(List, Name, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SetValueStr(QStringList& List, const QString& Name, const QString& Value) {
    const int i = IndexOfName(List, Name);
    if (Value.isEmpty()) {
        if (i >= 0) List.removeAt(i);
    } else if (i >= 0) {
        List[i] = NameValueLine(Name, Value);
    } else {
        List.append(NameValueLine(Name, Value));
    }
}

QString BytesToHex(const uint8_t* Bytes, int Count) {
    if (!Bytes || Count <= 0) return QString();
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text(2 * Count, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < Count; ++i) {
        *out++ = QLatin1Char(digits[Bytes[i] >> 4]);
        *out++ = QLatin1Char(digits[Bytes[i] & 0x0F]);
    }
    return text;
}

QString BytesToHex(const QByteArray& Bytes) {
    return QString::fromLatin1(Bytes.toHex().toUpper());
}

QString TabsToSpaces(const QString& Text) {
    QString result = Text;
    return result.replace(QLatin1Char('\t'), QStringLiteral("    "));
}
