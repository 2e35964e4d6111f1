// A headless user for the filter's dialog: a list of actions and looks played in order.
#pragma once

#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "dialogs/DialogDriver.h"

namespace quorvane::test {

using host::UserAction;
using Look = std::function<void(const host::Dialog&)>;
using Step = std::variant<UserAction, Look>;

// Plays the steps in order: actions go to the dialog, looks run on the dialog as it stands.
class StepDriver : public host::DialogDriver {
public:
  explicit StepDriver(std::vector<Step> steps) : steps_(std::move(steps)) {}
  host::DriverStep nextAction(const host::Dialog& dialog) override {
    while (next_ < steps_.size()) {
      Step& step = steps_[next_++];
      if (auto* look = std::get_if<Look>(&step)) {
        (*look)(dialog);
        continue;
      }
      return std::get<UserAction>(step);
    }
    return host::DriverFailure{"the test ran out of steps"};
  }

private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

inline UserAction Ok() {
  return UserAction::click(1);
}
inline UserAction Cancel() {
  return UserAction::click(2);
}
inline UserAction Click(int32_t item) {
  return UserAction::click(item);
}
inline UserAction Pick(int32_t item, size_t entry) {
  return UserAction::pick(item, entry);
}
inline UserAction Type(int32_t item, double value) {
  return UserAction::type(item, value);
}
inline UserAction Tick(int32_t item, bool on) {
  return UserAction::check(item, on);
}

} // namespace quorvane::test
