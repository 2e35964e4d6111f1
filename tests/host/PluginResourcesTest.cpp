// The resource document of a module: what is read, and what is refused.
#include "plugins/PluginResources.h"
#include "plugins/HostError.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorvane::host {
namespace {

// One document fills every section the parser reads, then one value per section is checked, along
// with the optional values the document leaves out.
TEST(PluginResourcesTest, ReadsEveryPart) {
  const PluginResources r = parsePluginResources(R"({
    "properties": [{"vendor": "ADBE", "key": "kind", "value": "SPEA"},
                   {"vendor": "ADBE", "key": "ivrs", "value": 2}],
    "stringLists": {"16050": ["a", "b"]},
    "dialogs": {"16100": {"caption": "Grid", "font": "Sans", "fontSize": 8,
                          "bounds": [1, 2, 640, 270]}},
    "version": {"fileVersion": "1.0", "fileName": "Q.aip", "codePage": 1252},
    "filterParameters": {"size": 8, "fields": [
      {"name": "frames", "offset": 0, "type": "int", "default": 19, "item": 15,
       "min": 0, "max": 300, "decimals": 0},
      {"name": "swatch", "offset": 4, "type": "int", "maxIsSwatchCount": true}]},
    "filterDialogRoles": {"presets": 55, "shuffle": 66,
                          "pages": [{"button": 70, "caption": 76}, {"button": 71, "caption": 77}]}
  })",
                                                 "m");
  // Property values come back as text whatever their JSON type, so the number 2 under "ivrs" reads
  // as "2". A key that is not in the list gives no value rather than an empty one.
  EXPECT_EQ(r.property("ivrs"), "2");
  EXPECT_FALSE(r.property("pinm").has_value());
  // indexString counts from 1, so index 1 of list 16050 is "a". Index 0, index 3 (past the two
  // entries) and an unknown list id all give an empty string, not an error.
  EXPECT_EQ(r.indexString(16050, 1), "a");
  EXPECT_EQ(r.indexString(16050, 3), "");
  EXPECT_EQ(r.indexString(16050, 0), "");
  EXPECT_EQ(r.indexString(99, 1), "");
  const DialogResource& dialog = r.dialogs.at(16100);
  EXPECT_EQ(dialog.caption, "Grid");
  EXPECT_EQ(dialog.bounds.right, 640);
  EXPECT_EQ(r.version.codePage, 1252);
  EXPECT_EQ(r.version.fileName, "Q.aip");
  ASSERT_EQ(r.filterParameters.fields.size(), 2u);
  // The result of field is dereferenced here, so "frames" must be among the parsed fields or the
  // checks below cannot run.
  const RecordField& frames = *r.filterParameters.field("frames");
  EXPECT_EQ(frames.item, 15);
  EXPECT_EQ(frames.max, 300);
  EXPECT_EQ(frames.defaultValue, 19);
  EXPECT_TRUE(r.filterParameters.field("swatch")->maxIsSwatchCount);
  // "swatch" gives no "min", so its min stays empty while maxIsSwatchCount is set.
  EXPECT_FALSE(r.filterParameters.field("swatch")->min.has_value());
  const DialogRoles& roles = r.filterDialogRoles;
  EXPECT_EQ(roles.presets, 55);
  EXPECT_EQ(roles.shuffle, 66);
  // "tumble" is absent from the document, so that role stays unset while "presets" and "shuffle"
  // carry their numbers.
  EXPECT_FALSE(roles.tumble.has_value());
  ASSERT_EQ(roles.pages.size(), 2u);
  // Pages keep their order in the document: the second entry has button 71 and caption 77.
  EXPECT_EQ(roles.pages[1].button, 71);
  EXPECT_EQ(roles.pages[1].caption, 77);
}

// Every section is optional. An empty object gives an empty parameter layout, no dialog roles and
// no pages.
TEST(PluginResourcesTest, AModuleWithoutARecordHasAnEmptyLayoutAndNoRoles) {
  const PluginResources r = parsePluginResources("{}", "m");
  EXPECT_TRUE(r.filterParameters.empty());
  EXPECT_FALSE(r.filterDialogRoles.presets.has_value());
  EXPECT_TRUE(r.filterDialogRoles.pages.empty());
}

TEST(PluginResourcesTest, MalformedDocumentsAreRefusedWithTheReason) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view json;
    const char* reason;
  };
  // Each document is paired with a fragment its error must contain. The string_view case keeps the
  // NUL, so bytes follow the first object and the document is refused. An int of 4 bytes at offset
  // 6 in an 8-byte block would run to byte 10, so it lies outside the block. An int at offset 2 is
  // not a multiple of 4. 1e10 does not fit in 32 bits.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {"{}\0{\"x\": 1}"sv, "not valid JSON"},
      {"{\"caption\": \"\xC3\x28\"}", "not valid UTF-8"},
      {"[]", "must be a JSON object"},
      {R"({"properties": {"kind": "SPEA"}})", "\"properties\" must be a list"},
      {R"({"stringLists": {"x": ["a"]}})", "not a number"},
      {R"({"stringLists": {"1": [1]}})", "list of texts"},
      {R"({"filterParameters": {"fields": []}})", "needs a size"},
      {R"({"filterParameters": {"size": 99999999}})", "at most"},
      {R"({"filterParameters": {"size": 8, "fields": [{"name": "a", "offset": 6,
          "type": "int"}]}})",
       "outside the block"},
      {R"({"filterParameters": {"size": 8, "fields": [{"name": "a", "offset": 4,
          "type": "int"}, {"name": "b", "offset": 4, "type": "real"}]}})",
       "overlaps"},
      {R"({"filterParameters": {"size": 8, "fields": [{"name": "a", "offset": 2,
          "type": "int"}]}})",
       "not a multiple of 4"},
      {R"({"filterParameters": {"size": 8, "fields": [{"name": "a", "offset": 0,
          "type": "int"}, {"name": "a", "offset": 4, "type": "int"}]}})",
       "appears twice"},
      {R"({"filterParameters": {"size": 4, "fields": [{"name": "a", "offset": 0,
          "type": "bool"}]}})",
       "int, real or flag"},
      {R"({"filterParameters": {"size": 4, "fields": [{"name": "a", "offset": 0,
          "type": "int", "min": 5, "max": 1}]}})",
       "minimum above its maximum"},
      {R"({"filterDialogRoles": [55]})", "\"filterDialogRoles\" must be an object"},
      {R"({"filterDialogRoles": {"presets": "55"}})", "presets must be a 32-bit integer"},
      {R"({"filterDialogRoles": {"tumble": 1e10}})", "tumble must be a 32-bit integer"},
      {R"({"filterDialogRoles": {"pages": {"button": 70}}})", "pages must be a list"},
      {R"({"filterDialogRoles": {"pages": [{"button": 70}]}})", "needs a button and a caption"},
  };
  for (const Case& c : cases) {
    try {
      // Every case must throw HostError. Reaching the next line means the parser accepted a
      // document it should refuse.
      parsePluginResources(std::string(c.json), "Mod.aip");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const HostError& e) {
      const std::string message = e.what();
      // The reason is matched as a substring, so the rest of the message may vary.
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      // rfind from position 0 checks that the message begins with the module name passed to the
      // parser.
      EXPECT_EQ(message.rfind("Mod.aip", 0), 0u) << message;
    }
  }
}

} // namespace
} // namespace quorvane::host
