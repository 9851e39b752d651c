/*
 * Googletest picks these overloads by argument type; the list version prints its lines through the
 * string version.
 */
#pragma once
// Readable Qt texts in test failure messages.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& line : list) {
        PrintTo(line, os);
        *os << ' ';
    }
    *os << '}';
}
