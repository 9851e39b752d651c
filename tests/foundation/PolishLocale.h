#pragma once
// Runs a test with a Polish default locale (decimal comma), in Qt and in the C library.
#include <QLocale>

#include <clocale>
#include <string>

class PolishLocale {
public:
    PolishLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        if (!std::setlocale(LC_ALL, "pl_PL.UTF-8")) std::setlocale(LC_NUMERIC, "pl_PL");
    }
    ~PolishLocale() {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, saved_.c_str());
    }

private:
    std::string saved_;
};
