// One item of a dialog, as the dialog manager keeps it: no drawing, only what a plug-in sets and
// what a user changes.
//
// Every item holds one number that serves as both its integer and its real value (setting the
// integer sets the real and back). A value set outside the item's range is clamped to it: the
// integer setter uses the integer minimum and maximum, the real setter the real ones. Without a
// range the integer value may be any 32-bit integer and the real value any finite float
// (±FLT_MAX). The setter used last makes the item integer-valued or real-valued, which decides
// the range a typed number is clamped to and whether it must be a whole number.
#pragma once

#include "dialogs/ItemKind.h"
#include "dialogs/PopupList.h"
#include "hostapi/suites/ADMTypes.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace quorvane::host {

class DialogItem {
public:
  static constexpr int32_t kDefaultDecimals = 0;

  DialogItem(int32_t id, ItemKind kind, HostRect bounds);

  int32_t id() const { return id_; }
  ItemKind kind() const { return kind_; }

  HostRect bounds() const { return bounds_; }
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int32_t font() const { return font_; }
  void setFont(int32_t font) { font_ = font; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  int32_t units() const { return units_; }
  void setUnits(int32_t units) { units_ = units; }
  int32_t decimals() const { return decimals_; }
  void setDecimals(int32_t decimals) { decimals_ = decimals; }

  bool booleanValue() const { return boolean_; }
  void setBooleanValue(bool value) { boolean_ = value; }

  // The number rounded to the nearest integer (halves away from zero), within 32 bits.
  int32_t intValue() const;
  float realValue() const { return static_cast<float>(number_); }
  bool integerValued() const { return integerValued_; }
  void setIntValue(int32_t value);
  // A NaN is ignored; infinities are clamped like any other value.
  void setRealValue(float value);
  // A number typed by the user, clamped to the range of the item's kind of value.
  void typeNumber(double value);

  int32_t minInt() const { return minInt_; }
  int32_t maxInt() const { return maxInt_; }
  float minReal() const { return minReal_; }
  float maxReal() const { return maxReal_; }
  // A minimum above the maximum moves the maximum up to it, and a maximum below the minimum
  // moves the minimum down, so the range is never empty; the value is clamped to the new range.
  void setMinInt(int32_t value);
  void setMaxInt(int32_t value);
  void setMinReal(float value);
  void setMaxReal(float value);

  HostADMItemNotifyProc notifyProc() const { return notify_; }
  void setNotifyProc(HostADMItemNotifyProc proc) { notify_ = proc; }
  HostADMItemTrackProc trackProc() const { return track_; }
  void setTrackProc(HostADMItemTrackProc proc) { track_ = proc; }
  void* userData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }

  // Popups only; null for every other kind.
  PopupList* list() { return list_ ? &*list_ : nullptr; }
  const PopupList* list() const { return list_ ? &*list_ : nullptr; }

private:
  void clampToIntRange();
  void clampToRealRange();

  int32_t id_;
  ItemKind kind_;
  HostRect bounds_;
  std::string text_;
  int32_t font_ = kHostADMDefaultFont;
  bool visible_ = true;
  bool enabled_ = true;
  int32_t units_ = 0;
  int32_t decimals_ = kDefaultDecimals;
  bool boolean_ = false;
  double number_ = 0.0; // a double holds every 32-bit integer and every float exactly
  bool integerValued_ = false;
  int32_t minInt_ = std::numeric_limits<int32_t>::min();
  int32_t maxInt_ = std::numeric_limits<int32_t>::max();
  float minReal_ = -std::numeric_limits<float>::max();
  float maxReal_ = std::numeric_limits<float>::max();
  HostADMItemNotifyProc notify_ = nullptr;
  HostADMItemTrackProc track_ = nullptr;
  void* userData_ = nullptr;
  std::optional<PopupList> list_;
};

} // namespace quorvane::host
