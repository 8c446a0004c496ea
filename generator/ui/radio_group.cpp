#include "generator_ui/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

namespace korvane {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setGeometry(8, 18 + i * 24, 240, 20);
    group_->addButton(button, i);
    buttons_.push_back(button);
  }
  connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked && onClick) onClick();
  });
}

int TRadioGroup::itemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < count()) buttons_[static_cast<size_t>(index)]->setChecked(true);
}

void TRadioGroup::setItemIndexSilently(int index) {
  const QSignalBlocker block(group_);
  setItemIndex(index);
}

void TRadioGroup::setItems(const QStringList& items) {
  for (int i = 0; i < count() && i < items.size(); ++i) buttons_[static_cast<size_t>(i)]->setText(items[i]);
}

}  // namespace korvane
