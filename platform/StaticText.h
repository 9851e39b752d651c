#pragma once
// Static text: a label that is a control of its own (the configuration transfer loads it; a
// plain QLabel is a caption and is never loaded).
#include <QLabel>

class TStaticText : public QLabel {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr) : QLabel(parent) {}
};
