// The whole state of a dialog as data, for tests, tools and the interactive app:
//
//   {"name": "Quorvane", "resourceID": 16100, "caption": "Quorvane Plugin",
//    "bounds": [left, top, right, bottom],          // screen pixels
//    "open": true, "ended": false, "result": null,  // result: the ID of the item that ended it
//    "items": [                                     // in the order they were made
//      {"id": 4, "type": "ADM Spin Edit Type", "bounds": [l, t, r, b], "text": "", "font": 0,
//       "visible": true, "enabled": true, "units": 0, "decimals": 2,
//       "booleanValue": false, "intValue": 0, "realValue": 0.5, "integerValued": false,
//       "minInt": -2147483648, "maxInt": 2147483647, "minReal": -500000, "maxReal": 500000,
//       "notify": true, "tracker": false,           // whether a procedure is installed
//       "list": {"active": 0, "picked": 0,          // popups only; null when none
//                "entries": [{"text": " 1 Reset", "id": 0, "selected": true}, ...]}}]}
//
// Reals are written as the shortest decimal that reads back as the same float.
#pragma once

#include "dialogs/Dialog.h"

#include <nlohmann/json.hpp>

namespace quorvane::host {

nlohmann::json dialogToJson(const Dialog& dialog);

} // namespace quorvane::host
