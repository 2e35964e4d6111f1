// The document: page, layers with their art, swatches, views and named values, and the undo
// journal of the host message being handled.
//
// Art and layers live in slot arrays; their handles name a slot and its generation (Handles.h),
// so lookup is O(1) and a handle to removed art is refused instead of reaching whatever took the
// slot later.
//
// Every change made inside a message is journaled: undoMessageChanges() returns the document to
// what it was when the message began, as often as asked. A message that changed something becomes
// one step of the Edit > Undo / Redo history when it ends. Changes made outside any message (by
// the host itself) are not undoable and clear that history. The history keeps the newest steps:
// at most kHistoryLimit, and older ones only while its records fit in the setup's historyBytes.
#pragma once

#include "document/ColorModel.h"
#include "document/DocumentView.h"
#include "document/MessageJournal.h"
#include "document/PathArt.h"
#include "document/SwatchList.h"
#include "hostapi/HostTypes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::host {

struct DocumentSetup {
  float pageWidth = 612.0f;
  float pageHeight = 792.0f;
  ColorModel colorModel = ColorModel::Cmyk;
  // What the Edit > Undo history may hold beyond the document itself (see Document::endMessage).
  size_t historyBytes = 64 * 1024 * 1024;
};

struct Layer {
  std::string name;
  bool isTemplate = false;
  std::vector<uint32_t> art; // art slots, bottom first; see Document::artInSlot
};

class Document {
public:
  static constexpr int32_t kViewWidth = 1024;
  static constexpr int32_t kViewHeight = 768;
  static constexpr size_t kHistoryLimit = 100;

  explicit Document(DocumentSetup setup = {});
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  float pageWidth() const { return setup_.pageWidth; }
  float pageHeight() const { return setup_.pageHeight; }
  ColorModel colorModel() const { return setup_.colorModel; }
  const HostPathStyle& newArtStyle() const { return newArtStyle_; }
  // The style new art gets from now on (the host's current fill and stroke).
  void setNewArtStyle(const HostPathStyle& style) { newArtStyle_ = style; }

  // Layers, bottom first.
  size_t layerCount() const { return layerOrder_.size(); }
  const Layer& layerAt(size_t index) const;
  HostLayerHandle layerHandleAt(size_t index) const;
  HostLayerHandle currentLayer() const;
  const Layer* findLayer(HostLayerHandle layer) const;
  // A new layer "Layer N" (the next free N) on top; it becomes the current layer.
  HostLayerHandle insertLayer();
  bool setLayerTemplate(HostLayerHandle layer, bool isTemplate);

  // Art. New art goes on top of the current layer with the new-art style.
  const PathArt& artInSlot(uint32_t slot) const { return artSlots_[slot].art; }
  const PathArt* findArt(HostArtHandle art) const;
  // The art to change in place; null for unknown art.
  PathArt* editArt(HostArtHandle art);
  HostArtHandle newPath();
  HostArtHandle newRectangle(float top, float left, float bottom, float right, bool reversed);
  // A copy on top of the reference art's layer (of the art's own layer when reference is null).
  // Null when either is unknown.
  HostArtHandle duplicateArt(HostArtHandle art, HostArtHandle reference);
  size_t pathCount() const;

  // Named integers kept with the document.
  void setInteger(const std::string& key, int32_t value);
  std::optional<int32_t> integer(const std::string& key) const;

  SwatchList& swatches() { return swatches_; }
  const SwatchList& swatches() const { return swatches_; }

  size_t viewCount() const { return views_.size(); }
  DocumentView& view(size_t index) { return views_.at(index); }
  const DocumentView& view(size_t index) const { return views_.at(index); }

  // Message scope. Nested messages belong to the outermost one.
  void beginMessage();
  void endMessage();
  bool inMessage() const { return messageDepth_ > 0; }
  // Takes back every change since the current message began. Outside a message: false.
  bool undoMessageChanges();

  // Edit > Undo / Redo of whole messages; only between messages.
  bool canUndo() const { return messageDepth_ == 0 && historyCursor_ > 0; }
  bool canRedo() const { return messageDepth_ == 0 && historyCursor_ < history_.size(); }
  bool undo();
  bool redo();
  // The memory the history's records take (MessageJournal::heldBytes).
  size_t historyBytes() const { return historyBytes_; }

private:
  enum class SlotState : uint8_t { Free, Live, Detached };

  struct ArtSlot {
    PathArt art;
    uint32_t generation = 1;
    uint32_t layer = 0;        // layer slot
    uint64_t journalEpoch = 0; // equal to epoch_ once this message has recorded or made it
    SlotState state = SlotState::Free;
  };

  struct LayerSlot {
    Layer layer;
    uint32_t generation = 1;
    uint64_t journalEpoch = 0;
    SlotState state = SlotState::Free;
  };

  ArtSlot* liveArt(HostArtHandle art);
  const ArtSlot* liveArt(HostArtHandle art) const;
  LayerSlot* liveLayer(HostLayerHandle layer);
  const LayerSlot* liveLayer(HostLayerHandle layer) const;
  HostArtHandle artHandle(uint32_t slot) const;
  HostLayerHandle layerHandle(uint32_t slot) const;

  // Adds art to the top of the layer and journals it.
  HostArtHandle addArt(PathArt art, uint32_t layerSlot);
  uint32_t takeArtSlot();
  void freeArtSlot(uint32_t slot);
  void detachArt(uint32_t slot);
  void attachArt(uint32_t slot);
  uint32_t takeLayerSlot();
  void freeLayerSlot(uint32_t slot);
  std::string nextLayerName() const;

  // Called before a change; true when the change must be journaled as a first touch.
  bool firstTouch(uint64_t& journalEpoch);
  void changedOutsideMessage();
  void discardRedoSteps();
  void startJournal();
  void recount(MessageJournal& step);

  DocumentSetup setup_;
  HostPathStyle newArtStyle_;
  std::vector<ArtSlot> artSlots_;
  std::vector<uint32_t> freeArtSlots_;
  std::vector<LayerSlot> layerSlots_;
  std::vector<uint32_t> freeLayerSlots_;
  std::vector<uint32_t> layerOrder_; // layer slots, bottom first
  uint32_t currentLayer_ = 0;
  std::map<std::string, int32_t> dictionary_;
  SwatchList swatches_;
  std::vector<DocumentView> views_;

  int messageDepth_ = 0;
  uint64_t epoch_ = 1;
  MessageJournal journal_;
  std::deque<MessageJournal> history_;
  size_t historyCursor_ = 0; // steps [0, cursor) are done, the rest can be redone
  size_t historyBytes_ = 0;
};

} // namespace quorvane::host
