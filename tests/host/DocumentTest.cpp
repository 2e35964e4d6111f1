// The document model: layers, art, the message journal and the whole-message history.
#include "document/Document.h"
#include "document/Handles.h"
#include "export/JsonWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

namespace quorvane::host {
namespace {

// Builds a corner segment whose point and both handles all lie on (h, v).
HostPathSegment cornerAt(float h, float v) {
  HostPathSegment s{};
  s.p = s.in = s.out = {h, v};
  s.corner = 1;
  return s;
}

TEST(DocumentTest, HandlesCarryTheirSlotAndGenerationWithinAPointerOfThisHost) {
  // 32 + 32 bits in a 64-bit pointer, 22 + 10 bits in a 32-bit one.
  EXPECT_EQ(kSlotBits + std::bit_width(kLastGeneration), 8 * sizeof(void*));
  // The cases pair the first and last slots with the first, second and last generations, so a lost
  // bit in either field would show on the round trip.
  const SlotRef cases[] = {{0, 1},
                           {1, 2},
                           {static_cast<uint32_t>(kSlotLimit - 1), 1},
                           {0, kLastGeneration},
                           {static_cast<uint32_t>(kSlotLimit - 1), kLastGeneration}};
  for (const SlotRef& ref : cases) {
    const auto handle = encodeSlot<HostArtHandle>(ref);
    // Generation 0 is never used, so even slot 0 encodes to a non-null handle.
    EXPECT_NE(handle, nullptr);
    const SlotRef back = decodeSlot(handle);
    EXPECT_EQ(back.slot, ref.slot) << "generation " << ref.generation;
    EXPECT_EQ(back.generation, ref.generation) << "slot " << ref.slot;
  }
  EXPECT_EQ(nextGeneration(kLastGeneration - 1), kLastGeneration);
  EXPECT_EQ(nextGeneration(kLastGeneration), 1u); // never 0, so never a null handle
}

TEST(DocumentTest, NewDocumentHasOneCurrentLayerAndNewLayersGoOnTop) {
  Document document;
  ASSERT_EQ(document.layerCount(), 1u);
  EXPECT_EQ(document.layerAt(0).name, "Layer 1");
  EXPECT_EQ(document.currentLayer(), document.layerHandleAt(0));

  // The new layer goes on top at index 1, is named Layer 2, and becomes the current layer.
  const HostLayerHandle second = document.insertLayer();
  ASSERT_EQ(document.layerCount(), 2u);
  EXPECT_EQ(document.layerAt(1).name, "Layer 2");
  EXPECT_EQ(document.layerHandleAt(1), second);
  EXPECT_EQ(document.currentLayer(), second);

  // New art goes on top of the current layer.
  const HostArtHandle art = document.newPath();
  EXPECT_TRUE(document.layerAt(0).art.empty());
  ASSERT_EQ(document.layerAt(1).art.size(), 1u);
  // findArt reaches the same art object that the layer's slot list holds.
  EXPECT_EQ(&document.artInSlot(document.layerAt(1).art[0]), document.findArt(art));
}

TEST(DocumentTest, NewArtHasTheNewDocumentStyleOfItsColourModel) {
  struct Case {
    ColorModel model;
    int32_t kind;
    HostColor fill, stroke;
  };
  const Case cases[] = {
      {ColorModel::Cmyk, kHostFourColor, {1, {0, 0, 0, 0}}, {1, {0, 0, 0, 1}}},
      {ColorModel::Rgb, kHostThreeColor, {5, {1, 1, 1, 0}}, {5, {0, 0, 0, 0}}},
      {ColorModel::Gray, kHostGrayColor, {0, {0, 0, 0, 0}}, {0, {1, 0, 0, 0}}},
  };
  // Each colour model gives fill and stroke colours of its own kind, with a stroke width of 1 and
  // full opacity.
  for (const Case& c : cases) {
    Document document({612, 792, c.model});
    const PathArt& art = *document.findArt(document.newPath());
    EXPECT_TRUE(art.style.fillPaint && art.style.strokePaint);
    EXPECT_EQ(art.style.strokeWidth, 1.0f);
    EXPECT_EQ(art.opacity, 1.0f);
    EXPECT_EQ(art.style.fillColor.kind, c.kind);
    EXPECT_EQ(art.style.strokeColor.kind, c.kind);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(art.style.fillColor.c[i], c.fill.c[i]) << "fill component " << i;
      EXPECT_EQ(art.style.strokeColor.c[i], c.stroke.c[i]) << "stroke component " << i;
    }
  }
}

TEST(DocumentTest, DuplicateGoesToTheTopOfTheReferencesLayer) {
  Document document;
  const HostArtHandle original = document.newRectangle(10, 0, 0, 10, false);
  document.editArt(original)->opacity = 0.25f;
  document.insertLayer();
  const HostArtHandle elsewhere = document.newPath();

  // The original is on layer 0, but elsewhere lies on layer 1, so the copy goes to the top of
  // layer 1.
  const HostArtHandle copy = document.duplicateArt(original, elsewhere);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(document.layerAt(1).art.size(), 2u);
  EXPECT_EQ(&document.artInSlot(document.layerAt(1).art.back()), document.findArt(copy));
  EXPECT_EQ(document.findArt(copy)->opacity, 0.25f);
  // The copy keeps the 0.25 opacity set on the original and the rectangle's four segments.
  EXPECT_EQ(document.findArt(copy)->segments.size(), 4u);

  // A null art handle gives a null copy.
  EXPECT_EQ(document.duplicateArt(nullptr, nullptr), nullptr);
}

// A document with art made outside any message, so it is the state every undo returns to.
class JournalTest : public ::testing::Test {
protected:
  void SetUp() override {
    // This art is made outside any message, so before_ holds the JSON state that each undo must
    // restore.
    existing_ = document_.newRectangle(100, 0, 0, 50, false);
    document_.setInteger("kept", 1);
    before_ = writeJson(document_);
  }

  // Adds, changes and layers in every way a message can.
  void changeEverything() {
    const HostArtHandle added = document_.newPath();
    const HostPathSegment segments[] = {cornerAt(1, 2), cornerAt(3, 4)};
    document_.editArt(added)->segments.assign(std::begin(segments), std::end(segments));
    PathArt* existing = document_.editArt(existing_);
    existing->segments[0].p = {-5, -5};
    existing->closed = false;
    existing->guide = true;
    existing->opacity = 0.5f;
    existing->style.strokeWidth = 7;
    // The same art is changed twice in one message, so undo must return to the state before the
    // first change.
    document_.editArt(existing_)->segments.pop_back(); // a second change of the same art
    // Making layer 0 a template, inserting a layer and drawing on it, and changing and adding
    // integers cover layers and values as well as art.
    ASSERT_TRUE(document_.setLayerTemplate(document_.layerHandleAt(0), true));
    document_.insertLayer();
    document_.newRectangle(1, 1, 0, 0, true);
    document_.setInteger("kept", 2);
    document_.setInteger("added", 3);
  }

  Document document_;
  HostArtHandle existing_ = nullptr;
  std::string before_;
};

TEST_F(JournalTest, UndoInAMessageReturnsExactlyToTheStartAsOftenAsAsked) {
  document_.beginMessage();
  changeEverything();
  ASSERT_NE(writeJson(document_), before_);
  ASSERT_TRUE(document_.undoMessageChanges());
  EXPECT_EQ(writeJson(document_), before_);
  // Undo also restores layer 0 as the current layer and removes the integer the message added.
  EXPECT_EQ(document_.currentLayer(), document_.layerHandleAt(0));
  EXPECT_EQ(document_.integer("kept"), 1);
  EXPECT_FALSE(document_.integer("added").has_value());

  // A second pass in the same message is taken back just as well (the preview case).
  changeEverything();
  ASSERT_TRUE(document_.undoMessageChanges());
  EXPECT_EQ(writeJson(document_), before_);
  EXPECT_EQ(document_.layerCount(), 1u);
  document_.endMessage();
  // Nothing changed overall, so ending the message records no step.
  EXPECT_FALSE(document_.canUndo()); // nothing changed in the end: no undo step
}

TEST_F(JournalTest, UndoOutsideAMessageIsRefused) {
  EXPECT_FALSE(document_.undoMessageChanges());
}

TEST_F(JournalTest, HandlesToArtTakenBackAreStaleEvenWhenTheSlotIsReused) {
  document_.beginMessage();
  const HostArtHandle gone = document_.newPath();
  document_.undoMessageChanges();
  // The rectangle may take the slot of the path that was taken back; the generation held in the
  // old handle keeps that handle from finding it.
  const HostArtHandle reused = document_.newRectangle(1, 0, 0, 1, false);
  EXPECT_EQ(document_.findArt(gone), nullptr);
  EXPECT_EQ(document_.editArt(gone), nullptr);
  ASSERT_NE(document_.findArt(reused), nullptr);
  EXPECT_EQ(document_.findArt(reused)->segments.size(), 4u);
  document_.endMessage();
  // A made-up handle finds no art.
  EXPECT_EQ(document_.findArt(reinterpret_cast<HostArtHandle>(uintptr_t{0xdead})), nullptr);
}

TEST_F(JournalTest, WholeMessagesAreUndoneAndRedoneAsSteps) {
  document_.beginMessage();
  document_.newPath();
  document_.endMessage();
  const std::string afterFirst = writeJson(document_);

  document_.beginMessage();
  changeEverything();
  document_.endMessage();
  const std::string afterSecond = writeJson(document_);

  // Each undo takes back one whole message, and a third undo has nothing left.
  ASSERT_TRUE(document_.undo());
  EXPECT_EQ(writeJson(document_), afterFirst);
  ASSERT_TRUE(document_.undo());
  EXPECT_EQ(writeJson(document_), before_);
  EXPECT_FALSE(document_.undo());
  ASSERT_TRUE(document_.redo());
  ASSERT_TRUE(document_.redo());
  EXPECT_EQ(writeJson(document_), afterSecond);
  // After the redos, the current layer is again the one changeEverything inserted.
  EXPECT_EQ(document_.currentLayer(), document_.layerHandleAt(1));

  // A new step after an undo drops the step that could have been redone.
  ASSERT_TRUE(document_.undo());
  document_.beginMessage();
  document_.newPath();
  document_.endMessage();
  // A message after an undo drops the step that could have been redone; undo then returns to the
  // state after the first message.
  EXPECT_FALSE(document_.canRedo());
  ASSERT_TRUE(document_.undo());
  EXPECT_EQ(writeJson(document_), afterFirst);
}

TEST_F(JournalTest, EditUndoWaitsForTheMessageToEnd) {
  document_.beginMessage();
  document_.newPath();
  document_.endMessage();
  document_.beginMessage();
  // Undo is refused while a message is open and works once the message ends.
  EXPECT_FALSE(document_.undo());
  document_.endMessage();
  EXPECT_TRUE(document_.undo());
}

} // namespace
} // namespace quorvane::host

namespace quorvane::host {
namespace {

// Steps that each change one long existing path: every step's record holds a copy of it.
TEST(DocumentHistoryTest, KeepsTheNewestStepsThatFitItsMemoryBound) {
  struct Case {
    const char* what;
    size_t bound;
    size_t segments; // of the path each step changes
    int steps;
  };
  const Case cases[] = {
      {"steps of 280 KB under 1 MiB", 1024 * 1024, 10000, 20},
      {"steps of 28 KB under 1 MiB", 1024 * 1024, 1000, 60},
      {"one step larger than the bound", 1024, 10000, 5},
      {"small steps stop at the step limit", 64 * 1024 * 1024, 10, Document::kHistoryLimit + 20},
  };
  for (const Case& c : cases) {
    DocumentSetup setup;
    // Each case sets its own history byte bound.
    setup.historyBytes = c.bound;
    Document document(setup);
    const HostArtHandle path = document.newPath();
    document.editArt(path)->segments.assign(c.segments, cornerAt(0, 0));
    size_t stepBytes = 0;
    for (int step = 1; step <= c.steps; ++step) {
      document.beginMessage();
      document.editArt(path)->segments[0].p.h = static_cast<float>(step);
      document.endMessage();
      // stepBytes is measured while the history holds one step; that step holds at least a copy of
      // the whole path.
      if (step == 1)
        stepBytes = document.historyBytes();
    }
    ASSERT_GE(stepBytes, c.segments * sizeof(HostPathSegment)) << c.what;
    // This is how many steps fit the bound, at least one. At about 280 KB per step, 1 MiB holds 3,
    // so 3 of the 20 steps are kept.
    const size_t fit = std::max<size_t>(1, c.bound / stepBytes);
    const size_t expected = std::min({static_cast<size_t>(c.steps), Document::kHistoryLimit, fit});
    // A step larger than the bound is still kept, so the history may grow to that one step's size.
    EXPECT_LE(document.historyBytes(), std::max(c.bound, stepBytes)) << c.what;

    // The newest steps are the ones kept: undoing them all leaves the path as the oldest kept
    // step found it.
    size_t undone = 0;
    while (document.undo())
      ++undone;
    EXPECT_EQ(undone, expected) << c.what;
    // Undoing the kept steps leaves the value written by the last step not kept: with 20 steps and
    // 3 undone, the point's h is 17.
    EXPECT_EQ(document.findArt(path)->segments[0].p.h, static_cast<float>(c.steps - undone))
        << c.what;
    while (document.redo())
      ;
    // Redoing every kept step brings back the value of the newest step.
    EXPECT_EQ(document.findArt(path)->segments[0].p.h, static_cast<float>(c.steps)) << c.what;
    EXPECT_LE(document.historyBytes(), std::max(c.bound, stepBytes)) << c.what;
  }
}

} // namespace
} // namespace quorvane::host
