#pragma once
// A captioned group of radio buttons with one item index, whose click handler
// runs whenever the index changes, whoever changes it.

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace korvane {

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int itemIndex() const;
  // Runs onClick when the index changes; the current index again runs nothing.
  void setItemIndex(int index);
  // Sets the index without running onClick.
  void setItemIndexSilently(int index);
  void setItems(const QStringList& items);
  QRadioButton* button(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int count() const { return static_cast<int>(buttons_.size()); }

  std::function<void()> onClick;

 private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace korvane
