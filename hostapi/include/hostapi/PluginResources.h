// Where a plug-in module keeps its resources, and what they hold.
//
// The host reads a module's resources from the file, before and without running its code: they
// are one JSON document stored in the ELF section named by kHostResourceSection, zero-terminated.
//
//   {
//     "properties": [ {"vendor": "ADBE", "key": "kind", "value": "SPEA"},      // a plug-in
//                     {"vendor": "ADBE", "key": "ivrs", "value": 2},           // interface 2
//                     {"vendor": "ADBE", "key": "wx86", "value": "PluginMain"},// entry point
//                     {"vendor": "ADBE", "key": "pinm", "value": "Name"} ],    // plug-in name
//     "stringLists": { "16050": ["first", "second", ...] },   // positions 1, 2, ...
//     "dialogs": { "16100": { "caption": "...", "font": "...", "fontSize": 8,
//                             "bounds": [left, top, right, bottom],     // dialog units
//                             "items": [ {"id": 1, "type": "ADM Text Push Button Type",
//                                         "bounds": [l, t, r, b], "text": "OK"} ] } },
//                                        // items the host makes before the init procedure
//     "version": { "fileVersion": "1.0", "productVersion": "1.0", "description": "...",
//                  "fileName": "...", "language": "en-US", "codePage": 1252 },
//     "filterParameters": {                      // layout of the filters' parameter block
//       "size": 252,
//       "fields": [ { "name": "frames", "offset": 68, "type": "int" | "real" | "flag",
//                     "default": 19,             // absent: the field has no default
//                     "item": 15,                // dialog item that edits it; absent: none
//                     "min": 0, "max": 300,      // absent: any finite value of the type
//                     "maxIsSwatchCount": false, // the maximum is the document's swatch count
//                     "decimals": 2 } ] },
//     "filterDialogRoles": {                     // items of the filters' parameters dialog
//       "presets": 55,                           // the presets popup
//       "tumble": 67, "shuffle": 66,             // buttons a host may press for the user
//       "pages": [ {"button": 70, "caption": 76} ] }  // page order; the shown page's caption
//   }                                                 // is in the emphasised font
//
// The host uses "filterParameters" only to offer a command line that sets fields by name; it
// never reads the block otherwise. It finds the presets list, Tumble, Shuffle and the pages
// through "filterDialogRoles" alone; every role may be left out.
#pragma once

#define kHostResourceSection ".qvrsrc"
