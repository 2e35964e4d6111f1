// Where a plug-in module keeps its resources, and what they hold.
//
// The host reads a module's resources from the file, before and without running its code. They
// are one JSON document; an ELF module stores it in the section named by kHostResourceSection,
// zero-terminated, and a Windows module splits it into Windows resources (see the end).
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
//
// A Windows module holds the same document as resources of its own, all of neutral language:
//   - the property list, kHostPropertyListID of type kHostPropertyListType: the document's
//     JSON without "stringLists", "dialogs" and "version", and with "stringTables" instead of
//     "stringLists": {"16050": 2} says that list 16050 has 2 strings, the string at position P
//     being string 16050 + P - 1 of the module's string table;
//   - each dialog as a resource of type kHostDialogType with the dialog's ID, holding the
//     JSON object of that dialog;
//   - the string table (STRINGTABLE): every string list;
//   - the version resource (VERSIONINFO 1): its first string table's language and code page
//     are "language" (as a locale name) and "codePage", and its strings FileVersion,
//     ProductVersion, FileDescription and OriginalFilename are "fileVersion",
//     "productVersion", "description" and "fileName".
// The JSON resources are UTF-8 text, not zero-terminated.
#pragma once

#define kHostResourceSection ".qvrsrc"

#define kHostPropertyListType "QVPROPERTIES"
#define kHostPropertyListID 16000
#define kHostDialogType "QVDIALOG"
#define kHostStringTablesKey "stringTables"
#define kHostVersionID 1
