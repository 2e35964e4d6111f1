/*
 * Picks the state store for the first filter's plug-in and loads its saved record into that
 * filter's parameter block. filterStateStore runs first, and its result is what loadFilterState
 * takes.
 */
#include "state/FilterState.h"

namespace quorvane::host {

std::optional<StateStore> filterStateStore(const Host& host, bool noState,
                                           const std::optional<std::filesystem::path>& folder,
                                           std::ostream& err) {
  // With no filter parameters described there is nothing to save, so no store is made.
  if (noState || host.pluginResources(0).filterParameters.empty())
    return std::nullopt;
  const std::optional<std::filesystem::path> chosen = folder ? folder : defaultStateFolder();
  if (!chosen) {
    err << "quorvane: warning: " << missingStateFolderReason()
        << "; the filter's settings are not kept (use --state DIR)\n";
    return std::nullopt;
  }
  // The store is named by the owning plug-in's pinm property, else by its file name without
  // extension.
  const LoadedPlugin& owner = *host.plugins().at(host.filters()[0].plugin);
  return StateStore(*chosen, owner.resources.property("pinm").value_or(owner.file.stem().string()));
}

std::optional<std::vector<std::byte>> loadFilterState(const std::optional<StateStore>& store,
                                                      Host& host, std::ostream& err) {
  if (!store)
    return std::nullopt;
  StateStore::Loaded loaded = store->load(host.pluginResources(0).filterParameters);
  if (loaded.warning)
    err << "quorvane: warning: " << *loaded.warning << '\n';
  if (loaded.record)
    host.setFilterParameterBlock(0, *loaded.record);
  // Returns the record that was copied into the block, or nullopt when none was loaded, even if a
  // warning was printed.
  return std::move(loaded.record);
}

} // namespace quorvane::host
