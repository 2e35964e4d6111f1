/*
 * Keeps a dialog item's value rules. One double holds the number, and each setter clamps what
 * comes in to the integer or real range. Moving either end of a range keeps that range non-empty.
 * The setter that ran last decides which range typeNumber uses.
 */
#include "dialogs/DialogItem.h"

#include <algorithm>
#include <cmath>

namespace quorvane::host {

DialogItem::DialogItem(int32_t id, ItemKind kind, HostRect bounds)
    : id_(id), kind_(kind), bounds_(bounds) {
  // Only a popup owns a list, and it starts empty; list() stays null for every other kind.
  if (kind == ItemKind::PopupList)
    list_.emplace();
}

int32_t DialogItem::intValue() const {
  // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3; the clamp keeps the
  // cast defined for numbers beyond 32 bits.
  const double rounded = std::round(number_);
  return static_cast<int32_t>(std::clamp(rounded, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

void DialogItem::setIntValue(int32_t value) {
  integerValued_ = true;
  number_ = std::clamp(value, minInt_, maxInt_);
}

void DialogItem::setRealValue(float value) {
  if (std::isnan(value))
    return;
  integerValued_ = false;
  number_ = std::clamp(value, minReal_, maxReal_);
}

void DialogItem::typeNumber(double value) {
  if (std::isnan(value))
    return;
  if (integerValued_) {
    // Example: an integer item with range 0..10 rounds a typed 12.6 to 13, then clamps it to 10.
    number_ =
        std::clamp(std::round(value), static_cast<double>(minInt_), static_cast<double>(maxInt_));
  } else {
    // Clamped before it is narrowed, so values beyond the float range cannot become infinite.
    number_ = static_cast<float>(std::clamp(value, double{minReal_}, double{maxReal_}));
  }
}

void DialogItem::clampToIntRange() {
  if (integerValued_)
    number_ = std::clamp(number_, static_cast<double>(minInt_), static_cast<double>(maxInt_));
}

void DialogItem::clampToRealRange() {
  if (!integerValued_)
    number_ = std::clamp(number_, double{minReal_}, double{maxReal_});
}

void DialogItem::setMinInt(int32_t value) {
  // Example: with range 0..3, setMinInt(5) gives 5..5, and an integer-valued number becomes 5.
  minInt_ = value;
  maxInt_ = std::max(maxInt_, value);
  clampToIntRange();
}

void DialogItem::setMaxInt(int32_t value) {
  maxInt_ = value;
  minInt_ = std::min(minInt_, value);
  clampToIntRange();
}

void DialogItem::setMinReal(float value) {
  if (std::isnan(value))
    return;
  minReal_ = value;
  maxReal_ = std::max(maxReal_, value);
  clampToRealRange();
}

void DialogItem::setMaxReal(float value) {
  if (std::isnan(value))
    return;
  maxReal_ = value;
  minReal_ = std::min(minReal_, value);
  clampToRealRange();
}

} // namespace quorvane::host
