// The kinds of dialog item the host makes, known to plug-ins by their type names.
#pragma once

#include <optional>
#include <string_view>

namespace quorvane::host {

enum class ItemKind {
  SpinEdit,
  TextStatic,
  PicturePushButton,
  PopupList,
  TextPushButton,
  TextCheckBox,
};

// The kind for a type name such as "ADM Spin Edit Type"; none for a name the host does not make.
std::optional<ItemKind> itemKindFromTypeName(std::string_view typeName);
// The type name plug-ins use for the kind.
std::string_view typeName(ItemKind kind);
// "spin edit", "popup list" and so on, for messages.
std::string_view kindDescription(ItemKind kind);

} // namespace quorvane::host
