/*
 * Keeps layers and art in reusable slot arrays reached through generation-tagged handles, and
 * journals every change made inside a host message so it can be taken back or replayed. Lookups go
 * through liveArt and liveLayer, which refuse stale and non-live slots. A mutator either records a
 * first-touch copy or lists a new slot in journal_; outside a message it calls
 * changedOutsideMessage, which drops the whole history. endMessage turns a non-empty journal into
 * a history step, and undo and redo swap each record with the document so the record then holds
 * the other side. Slots created by a step are only detached on undo and are freed when redo steps
 * are discarded.
 */
#include "document/Document.h"

#include "document/Handles.h"

#include <algorithm>
#include <stdexcept>

namespace quorvane::host {

// The first layer and the view are made outside any message; with the history still empty,
// changedOutsideMessage has nothing to clear.
Document::Document(DocumentSetup setup)
    : setup_(setup), newArtStyle_(quorvane::host::newArtStyle(setup.colorModel)),
      swatches_(setup.colorModel) {
  const uint32_t first = takeLayerSlot();
  layerSlots_[first].layer.name = "Layer 1";
  layerSlots_[first].state = SlotState::Live;
  layerOrder_.push_back(first);
  currentLayer_ = first;
  // The view is centred on the middle of the page, so a 612 by 792 page gives the centre (306,
  // 396).
  views_.emplace_back(kViewWidth, kViewHeight,
                      HostRealPoint{setup.pageWidth / 2.0f, setup.pageHeight / 2.0f});
}

// ---- lookup

Document::ArtSlot* Document::liveArt(HostArtHandle art) {
  // A handle whose slot number lies past the array is refused before the array is indexed.
  const SlotRef ref = decodeSlot(art);
  if (ref.slot >= artSlots_.size())
    return nullptr;
  ArtSlot& slot = artSlots_[ref.slot];
  // A changed generation means the slot was freed, and perhaps reused, since the handle was made;
  // a Detached slot belongs to an undone step and stays out of reach until redo.
  if (slot.generation != ref.generation || slot.state != SlotState::Live)
    return nullptr;
  return &slot;
}

const Document::ArtSlot* Document::liveArt(HostArtHandle art) const {
  return const_cast<Document*>(this)->liveArt(art);
}

Document::LayerSlot* Document::liveLayer(HostLayerHandle layer) {
  const SlotRef ref = decodeSlot(layer);
  if (ref.slot >= layerSlots_.size())
    return nullptr;
  LayerSlot& slot = layerSlots_[ref.slot];
  if (slot.generation != ref.generation || slot.state != SlotState::Live)
    return nullptr;
  return &slot;
}

const Document::LayerSlot* Document::liveLayer(HostLayerHandle layer) const {
  return const_cast<Document*>(this)->liveLayer(layer);
}

// The slot must be a valid index; the handle carries the slot's current generation.
HostArtHandle Document::artHandle(uint32_t slot) const {
  return encodeSlot<HostArtHandle>({slot, artSlots_[slot].generation});
}

HostLayerHandle Document::layerHandle(uint32_t slot) const {
  return encodeSlot<HostLayerHandle>({slot, layerSlots_[slot].generation});
}

// ---- layers

const Layer& Document::layerAt(size_t index) const {
  // at() throws std::out_of_range for an index past the layer count, where layerHandleAt returns
  // null instead.
  return layerSlots_[layerOrder_.at(index)].layer;
}

HostLayerHandle Document::layerHandleAt(size_t index) const {
  if (index >= layerOrder_.size())
    return nullptr;
  return layerHandle(layerOrder_[index]);
}

HostLayerHandle Document::currentLayer() const {
  return layerHandle(currentLayer_);
}

const Layer* Document::findLayer(HostLayerHandle layer) const {
  const LayerSlot* slot = liveLayer(layer);
  return slot ? &slot->layer : nullptr;
}

// Counting starts at the layer count plus one and rises until no layer in layerOrder_ has the
// name: with "Layer 1" and "Layer 3" it tries "Layer 3", finds it taken, and returns "Layer 4".
std::string Document::nextLayerName() const {
  for (size_t n = layerOrder_.size() + 1;; ++n) {
    std::string name = "Layer " + std::to_string(n);
    const bool taken = std::any_of(layerOrder_.begin(), layerOrder_.end(), [&](uint32_t slot) {
      return layerSlots_[slot].layer.name == name;
    });
    if (!taken)
      return name;
  }
}

HostLayerHandle Document::insertLayer() {
  std::string name = nextLayerName();
  const uint32_t slot = takeLayerSlot();
  // The reference is taken only after takeLayerSlot, whose emplace_back may move every slot.
  LayerSlot& layer = layerSlots_[slot];
  layer.layer = Layer{std::move(name), false, {}};
  layer.state = SlotState::Live;
  layerOrder_.push_back(slot);
  // Stamping the slot with epoch_ keeps later changes to this layer in the same message from being
  // recorded, because undoing the message removes the layer anyway. Outside a message the stamp is
  // 0, which never equals epoch_, since epoch_ starts at 1 and only grows.
  if (inMessage()) {
    layer.journalEpoch = epoch_;
    journal_.addedLayers.push_back(slot);
  } else {
    layer.journalEpoch = 0;
    changedOutsideMessage();
  }
  currentLayer_ = slot;
  return layerHandle(slot);
}

bool Document::setLayerTemplate(HostLayerHandle handle, bool isTemplate) {
  LayerSlot* layer = liveLayer(handle);
  if (!layer)
    return false;
  // The flag as it was before the message is recorded once per message; the slot index is the
  // pointer's offset in layerSlots_.
  if (firstTouch(layer->journalEpoch))
    journal_.templateFlags.push_back(
        {static_cast<uint32_t>(layer - layerSlots_.data()), layer->layer.isTemplate});
  layer->layer.isTemplate = isTemplate;
  return true;
}

// ---- art

const PathArt* Document::findArt(HostArtHandle art) const {
  const ArtSlot* slot = liveArt(art);
  return slot ? &slot->art : nullptr;
}

PathArt* Document::editArt(HostArtHandle art) {
  ArtSlot* slot = liveArt(art);
  if (!slot)
    return nullptr;
  // The caller changes the art through the returned pointer, so the pre-message copy has to be
  // taken here. The pointer points into artSlots_, and adding art can grow that array and move it.
  if (firstTouch(slot->journalEpoch))
    journal_.changedArt.push_back({static_cast<uint32_t>(slot - artSlots_.data()), slot->art});
  return &slot->art;
}

HostArtHandle Document::addArt(PathArt art, uint32_t layerSlot) {
  // This can throw std::length_error at kSlotLimit; layerSlot is not checked and must name an
  // existing layer slot.
  const uint32_t slot = takeArtSlot();
  ArtSlot& s = artSlots_[slot];
  s.art = std::move(art);
  s.layer = layerSlot;
  s.state = SlotState::Live;
  // Pushing to the back puts the art on top, because a layer's list is bottom first.
  layerSlots_[layerSlot].layer.art.push_back(slot);
  if (inMessage()) {
    s.journalEpoch = epoch_;
    journal_.addedArt.push_back(slot);
  } else {
    s.journalEpoch = 0;
    changedOutsideMessage();
  }
  return artHandle(slot);
}

HostArtHandle Document::newPath() {
  PathArt art;
  art.style = newArtStyle_;
  return addArt(std::move(art), currentLayer_);
}

HostArtHandle Document::newRectangle(float top, float left, float bottom, float right,
                                     bool reversed) {
  PathArt art;
  art.style = newArtStyle_;
  art.segments = rectangleSegments(top, left, bottom, right, reversed);
  art.closed = true;
  return addArt(std::move(art), currentLayer_);
}

HostArtHandle Document::duplicateArt(HostArtHandle art, HostArtHandle reference) {
  const ArtSlot* source = liveArt(art);
  const ArtSlot* target = reference ? liveArt(reference) : source;
  if (!source || !target)
    return nullptr;
  // The layer is read before addArt because target points into artSlots_, which takeArtSlot may
  // reallocate.
  const uint32_t layer = target->layer;
  return addArt(source->art, layer); // copies before the slot array may grow
}

size_t Document::pathCount() const {
  // Only art listed in the layers of layerOrder_ is counted; detached art has been removed from
  // its layer's list.
  size_t count = 0;
  for (uint32_t layer : layerOrder_)
    count += layerSlots_[layer].layer.art.size();
  return count;
}

// ---- dictionary

void Document::setInteger(const std::string& key, int32_t value) {
  // The whole dictionary is copied once, at its first change in a message; later sets find
  // journal_.dictionary filled and copy nothing.
  if (inMessage()) {
    if (!journal_.dictionary)
      journal_.dictionary = dictionary_;
  } else {
    changedOutsideMessage();
  }
  dictionary_[key] = value;
}

std::optional<int32_t> Document::integer(const std::string& key) const {
  auto it = dictionary_.find(key);
  if (it == dictionary_.end())
    return std::nullopt;
  return it->second;
}

// ---- slots

uint32_t Document::takeArtSlot() {
  // Free slots are reused last-in, first-out; freeArtSlot has already advanced their generation.
  if (!freeArtSlots_.empty()) {
    const uint32_t slot = freeArtSlots_.back();
    freeArtSlots_.pop_back();
    return slot;
  }
  if (artSlots_.size() >= kSlotLimit)
    throw std::length_error("too many art objects");
  artSlots_.emplace_back();
  return static_cast<uint32_t>(artSlots_.size() - 1);
}

// The art is not removed from its layer's list here: callers pass art that detachArt has already
// taken out.
void Document::freeArtSlot(uint32_t slot) {
  ArtSlot& s = artSlots_[slot];
  s.art = PathArt{};
  s.state = SlotState::Free;
  s.generation = nextGeneration(s.generation);
  freeArtSlots_.push_back(slot);
}

// The search runs from the top of the layer. If the slot is not found, nothing is erased.
// std::next(it).base() is the forward iterator to the element that it points at.
void Document::detachArt(uint32_t slot) {
  std::vector<uint32_t>& art = layerSlots_[artSlots_[slot].layer].layer.art;
  // Art of a message sits at the top of its layer, so this is found at once.
  auto it = std::find(art.rbegin(), art.rend(), slot);
  if (it != art.rend())
    art.erase(std::next(it).base());
  artSlots_[slot].state = SlotState::Detached;
}

// Redo calls this in creation order, so the art of one step goes back on top of its layer in its
// earlier order.
void Document::attachArt(uint32_t slot) {
  layerSlots_[artSlots_[slot].layer].layer.art.push_back(slot);
  artSlots_[slot].state = SlotState::Live;
}

uint32_t Document::takeLayerSlot() {
  if (!freeLayerSlots_.empty()) {
    const uint32_t slot = freeLayerSlots_.back();
    freeLayerSlots_.pop_back();
    return slot;
  }
  layerSlots_.emplace_back();
  return static_cast<uint32_t>(layerSlots_.size() - 1);
}

void Document::freeLayerSlot(uint32_t slot) {
  LayerSlot& s = layerSlots_[slot];
  s.layer = Layer{};
  s.state = SlotState::Free;
  s.generation = nextGeneration(s.generation);
  freeLayerSlots_.push_back(slot);
}

// ---- journal

bool Document::firstTouch(uint64_t& journalEpoch) {
  // Outside a message nothing is journaled, and any change ends the undo history.
  if (messageDepth_ == 0) {
    changedOutsideMessage();
    return false;
  }
  // A stamp equal to epoch_ means the object was already recorded, or created, in this message.
  if (journalEpoch == epoch_)
    return false;
  journalEpoch = epoch_;
  return true;
}

void Document::changedOutsideMessage() {
  if (history_.empty())
    return;
  // Undone steps hold detached objects that nothing can reach. Freeing them first returns their
  // slots to the free lists before the history is dropped.
  discardRedoSteps();
  history_.clear();
  historyCursor_ = 0;
  historyBytes_ = 0;
}

void Document::discardRedoSteps() {
  // Steps from the cursor on have been undone, so the objects they added are detached and can be
  // freed.
  for (size_t i = historyCursor_; i < history_.size(); ++i) {
    for (uint32_t slot : history_[i].addedArt)
      freeArtSlot(slot);
    for (uint32_t slot : history_[i].addedLayers)
      freeLayerSlot(slot);
    historyBytes_ -= history_[i].bytes;
  }
  history_.resize(historyCursor_);
}

void Document::recount(MessageJournal& step) {
  historyBytes_ -= step.bytes;
  step.bytes = step.heldBytes(); // the records now hold the other side of the change
  historyBytes_ += step.bytes;
}

void Document::startJournal() {
  // A new epoch makes every earlier stamp stale, so the first change to each object in this
  // journal is recorded.
  ++epoch_;
  journal_ = MessageJournal{};
  journal_.currentLayer = currentLayer_;
}

void Document::beginMessage() {
  // Only the outermost begin starts a journal; nested messages add to it.
  if (messageDepth_++ == 0)
    startJournal();
}

void Document::endMessage() {
  // An endMessage without a matching begin is ignored, and inner ends only lower the depth.
  if (messageDepth_ == 0 || --messageDepth_ > 0)
    return;
  ++epoch_; // nothing after this message may match its records
  // A message that changed nothing adds no step and leaves the redo steps in place.
  if (journal_.empty())
    return;
  // A new step throws away the steps that were undone.
  discardRedoSteps();
  journal_.bytes = journal_.heldBytes();
  historyBytes_ += journal_.bytes;
  history_.push_back(std::move(journal_));
  journal_ = MessageJournal{};
  // The oldest steps go first; the newest stays whatever it holds, so that the last change can
  // always be undone. A step's art stays; it just can no longer be undone.
  while (history_.size() > kHistoryLimit ||
         (history_.size() > 1 && historyBytes_ > setup_.historyBytes)) {
    // With a 64 MiB budget and steps of 30, 30 and 10 MiB, the total of 70 goes over, the oldest
    // step goes, and 40 MiB is left.
    historyBytes_ -= history_.front().bytes;
    history_.pop_front();
  }
  historyCursor_ = history_.size();
}

bool Document::undoMessageChanges() {
  if (!inMessage())
    return false;
  // Moving out of the records is enough, because startJournal below replaces the journal.
  for (ArtStateRecord& record : journal_.changedArt)
    artSlots_[record.slot].art = std::move(record.state);
  // Added art is removed newest first, so each piece is found at once on top of its layer. Freeing
  // it advances the generation, so the handles given out during the message stop working.
  for (auto it = journal_.addedArt.rbegin(); it != journal_.addedArt.rend(); ++it) {
    detachArt(*it);
    freeArtSlot(*it);
  }
  for (const TemplateFlagRecord& record : journal_.templateFlags)
    layerSlots_[record.layerSlot].layer.isTemplate = record.isTemplate;
  // Layers are freed only after their art has been detached, because detachArt edits the art list
  // of the layer the art sits in.
  for (auto it = journal_.addedLayers.rbegin(); it != journal_.addedLayers.rend(); ++it) {
    layerOrder_.erase(std::find(layerOrder_.begin(), layerOrder_.end(), *it));
    freeLayerSlot(*it);
  }
  currentLayer_ = journal_.currentLayer;
  if (journal_.dictionary)
    dictionary_ = std::move(*journal_.dictionary);
  // A fresh journal with a new epoch lets the message change things again and be taken back again.
  startJournal();
  return true;
}

bool Document::undo() {
  if (!canUndo())
    return false;
  MessageJournal& step = history_[--historyCursor_];
  // Swapping restores the state from before the step and leaves the state after it in the record,
  // ready for redo.
  for (ArtStateRecord& record : step.changedArt)
    std::swap(artSlots_[record.slot].art, record.state);
  for (auto it = step.addedArt.rbegin(); it != step.addedArt.rend(); ++it)
    detachArt(*it);
  for (TemplateFlagRecord& record : step.templateFlags)
    std::swap(layerSlots_[record.layerSlot].layer.isTemplate, record.isTemplate);
  // Added layers keep their slot and contents while Detached, so redo can put them back as they
  // were.
  for (auto it = step.addedLayers.rbegin(); it != step.addedLayers.rend(); ++it) {
    layerOrder_.erase(std::find(layerOrder_.begin(), layerOrder_.end(), *it));
    layerSlots_[*it].state = SlotState::Detached;
  }
  std::swap(currentLayer_, step.currentLayer);
  if (step.dictionary)
    std::swap(dictionary_, *step.dictionary);
  // The records now hold the other side of the change, so the history total is brought up to date.
  recount(step);
  return true;
}

bool Document::redo() {
  if (!canRedo())
    return false;
  MessageJournal& step = history_[historyCursor_++];
  // Layers come back before art, so art added into them has its layer list back in place. Re-added
  // layers go on top in creation order.
  for (uint32_t slot : step.addedLayers) {
    layerOrder_.push_back(slot);
    layerSlots_[slot].state = SlotState::Live;
  }
  for (uint32_t slot : step.addedArt)
    attachArt(slot);
  for (TemplateFlagRecord& record : step.templateFlags)
    std::swap(layerSlots_[record.layerSlot].layer.isTemplate, record.isTemplate);
  for (ArtStateRecord& record : step.changedArt)
    std::swap(artSlots_[record.slot].art, record.state);
  std::swap(currentLayer_, step.currentLayer);
  if (step.dictionary)
    std::swap(dictionary_, *step.dictionary);
  recount(step);
  return true;
}

} // namespace quorvane::host
