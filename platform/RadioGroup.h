#pragma once
// Radio group: a box of radio buttons, one per item, with the selected item's index
// (-1 = none) and an integer object per item.
#include <QGroupBox>
#include <QList>
#include <QStringList>

#include <cstdint>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    void AddItem(const QString& text, int64_t object = 0);
    void Clear();
    int Count() const { return static_cast<int>(buttons_.size()); }
    QString ItemText(int index) const;
    int64_t ItemObject(int index) const;
    void SetItemObject(int index, int64_t object);
    QRadioButton* Button(int index) const;

    int ItemIndex() const;
    // -1 (or less) clears the selection; an index past the items selects the last one.
    void SetItemIndex(int index);

signals:
    // OnClick: the selection changed.
    void Clicked();

private:
    QButtonGroup* group_;
    QVBoxLayout* layout_;
    QList<QRadioButton*> buttons_;
    QList<int64_t> objects_;
};
