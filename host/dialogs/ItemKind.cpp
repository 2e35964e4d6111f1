/*
 * Maps each item kind to its plug-in type name and its description for messages through one
 * six-row table. Lookups in both directions scan that table in order, so a kind and its names stay
 * together in a single row.
 */
#include "dialogs/ItemKind.h"

#include "hostapi/suites/ADMTypes.h"

#include <array>

namespace quorvane::host {
namespace {

struct KindName {
  ItemKind kind;
  std::string_view typeName;
  std::string_view description;
};

constexpr std::array<KindName, 6> kKinds = {{
    {ItemKind::SpinEdit, kHostADMSpinEditType, "spin edit"},
    {ItemKind::TextStatic, kHostADMTextStaticType, "text label"},
    {ItemKind::PicturePushButton, kHostADMPicturePushButtonType, "picture button"},
    {ItemKind::PopupList, kHostADMPopupListType, "popup list"},
    {ItemKind::TextPushButton, kHostADMTextPushButtonType, "text button"},
    {ItemKind::TextCheckBox, kHostADMTextCheckBoxType, "check box"},
}};

// A kind with no row in the table falls back to the first row, so it gets the spin edit's names
// instead of failing.
const KindName& entry(ItemKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind)
      return k;
  return kKinds[0];
}

} // namespace

std::optional<ItemKind> itemKindFromTypeName(std::string_view name) {
  for (const KindName& k : kKinds)
    if (k.typeName == name)
      return k.kind;
  return std::nullopt;
}

std::string_view typeName(ItemKind kind) {
  return entry(kind).typeName;
}

std::string_view kindDescription(ItemKind kind) {
  return entry(kind).description;
}

} // namespace quorvane::host
