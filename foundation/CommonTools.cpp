#include "CommonTools.h"

#include "FoundationOptions.h"
#include "platform/Convert.h"

TFoundationOptions FoundationOptions;

QString NameOfLine(const QString& Line) {
    const qsizetype eq = Line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : Line.left(eq);
}

int IndexOfName(const QStringList& List, const QString& Name) {
    for (qsizetype i = 0; i < List.size(); ++i) {
        const QString& line = List[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && QStringView(line).left(eq).compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString GetValueStr(const QStringList& List, const QString& Name, const QString& Default) {
    const int i = IndexOfName(List, Name);
    if (i < 0) return Default;
    const QString& line = List[i];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

int64_t GetValueInt(const QStringList& List, const QString& Name, int64_t Default) {
    const int i = IndexOfName(List, Name);
    if (i < 0) return Default;
    const QString text = GetValueStr(List, Name, QString());
    return FoundationOptions.Int32ListValues ? StrToInt(text) : StrToInt64(text);
}

double GetValueFloat(const QStringList& List, const QString& Name, double Default) {
    const int i = IndexOfName(List, Name);
    return i < 0 ? Default : StrToFloat(GetValueStr(List, Name, QString()));
}

bool GetValueBool(const QStringList& List, const QString& Name, bool Default) {
    return GetValueInt(List, Name, Default ? 1 : 0) != 0;
}

void AddValueStr(QStringList& List, const QString& Name, const QString& Value) {
    if (FoundationOptions.AddValueSetsValue)
        SetValueStr(List, Name, Value);
    else
        List.append(Name + QLatin1Char('=') + Value);
}

void AddValueInt(QStringList& List, const QString& Name, int64_t Value) {
    AddValueStr(
        List, Name,
        QString::number(FoundationOptions.Int32ListValues ? static_cast<int32_t>(Value) : Value));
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
        List[i] = Name + QLatin1Char('=') + Value;
    } else {
        List.append(Name + QLatin1Char('=') + Value);
    }
}

QString BytesToHex(const uint8_t* Bytes, int Count) {
    if (!Bytes || Count <= 0) return QString();
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(Bytes), Count).toHex().toUpper());
}

QString BytesToHex(const QByteArray& Bytes) {
    return QString::fromLatin1(Bytes.toHex().toUpper());
}

QString TabsToSpaces(const QString& Text) {
    QString result = Text;
    return result.replace(QLatin1Char('\t'), QStringLiteral("    "));
}
