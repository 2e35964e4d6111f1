/*
 * Loads and saves one plug-in's parameter block in a file inside the state folder, named after the
 * plug-in. The constructor fixes that path once. load reads at most 1 MiB and decodes it with
 * decodeState; when the contents cannot be used, it renames the file aside so later runs do not
 * trip over it. save creates the folder and writes the encoded block with Flushed durability. Both
 * turn the failures they catch into one-line warnings instead of throwing.
 */
#include "state/StateStore.h"

#include "export/OutputFile.h"
#include "files/FileMove.h"
#include "files/InputFile.h"
#include "plugins/HostError.h"
#include "state/StateFile.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <system_error>
#include <variant>

namespace quorvane::host {
namespace {

// Each byte other than a letter, digit, '.', '-' or '_' becomes one '_', so "My Filter/2" gives
// "My_Filter_2.qvstate".
std::string fileNameFor(const std::string& pluginName) {
  std::string name;
  for (char c : pluginName) {
    const bool plain =
        std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  // An empty name or one starting with '.' gets "plugin" in front: "" gives "plugin.qvstate" and
  // ".x" gives "plugin.x.qvstate".
  if (name.empty() || name.front() == '.')
    name.insert(0, "plugin");
  return name + ".qvstate";
}

// A state file holds one small record; anything much larger is not one, and is not read in.
constexpr std::uintmax_t kLargestStateFile = 1 << 20;

// Sets a file that cannot be used aside beside it, as FILE.bad, else FILE.bad.2, .bad.3 and so on:
// an earlier one is never replaced. The name used, or why it could not be set aside.
std::variant<std::filesystem::path, std::string> setAside(const std::filesystem::path& file) {
  constexpr int kMostAside = 1000;
  for (int n = 1; n <= kMostAside; ++n) {
    std::filesystem::path aside = file;
    // n = 1 gives FILE.bad and n = 3 gives FILE.bad.3.
    aside += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
    const FileMove move = moveToUnusedName(file, aside);
    // Any outcome other than Moved or Failed, such as a taken name, goes on to the next n; a
    // failed move stops at once.
    if (move.outcome == FileMove::Outcome::Moved)
      return aside;
    if (move.outcome == FileMove::Outcome::Failed)
      return move.reason;
  }
  return "there are " + std::to_string(kMostAside) + " set aside already";
}

} // namespace

StateStore::StateStore(std::filesystem::path folder, std::string pluginName)
    : folder_(std::move(folder)), pluginName_(std::move(pluginName)),
      file_(folder_ / fileNameFor(pluginName_)) {}

StateStore::Loaded StateStore::load(const RecordLayout& layout) const {
  std::error_code error;
  // Only a path that is not there at all counts as no record. symlink_status does not follow
  // links, so a dangling link is not treated as missing. Any other status, including an error,
  // goes on to the read, which reports its own failure.
  if (std::filesystem::symlink_status(file_, error).type() == std::filesystem::file_type::not_found)
    return {};
  std::variant<std::vector<std::byte>, std::string> decoded;
  try {
    decoded = decodeState(readInputFile(file_, kLargestStateFile), pluginName_, layout);
  } catch (const InputFileError& e) {
    // A file that cannot be read is left in place and only reported. A too-large one is treated
    // like undecodable contents, so it is set aside below.
    if (e.kind() != InputFileError::Kind::TooLarge)
      return {std::nullopt, "cannot read the state file " + file_.string() + " (" + e.what() +
                                "); starting without a saved record"};
    decoded = std::string(e.what()) + ", too large";
  }
  if (auto* block = std::get_if<std::vector<std::byte>>(&decoded))
    return {std::move(*block), std::nullopt};
  const std::string why = std::get<std::string>(decoded);
  const auto aside = setAside(file_);
  const std::string fate = std::holds_alternative<std::string>(aside)
                               ? "it could not be set aside (" + std::get<std::string>(aside) + ")"
                               : "set aside as " + std::get<std::filesystem::path>(aside).string();
  return {std::nullopt, "the state file " + file_.string() + " cannot be used (" + why + "); " +
                            fate + "; starting without a saved record"};
}

std::optional<std::string> StateStore::save(std::span<const std::byte> block) const {
  std::error_code error;
  // With an error_code, create_directories reports failure there instead of throwing; a folder
  // that already exists is not an error.
  std::filesystem::create_directories(folder_, error);
  if (error)
    return "cannot save the filter's settings: cannot make the folder " + folder_.string() + ": " +
           error.message();
  try {
    writeOutput(file_.string(), encodeState(pluginName_, block), Durability::Flushed);
  } catch (const HostError& e) {
    return std::string("cannot save the filter's settings: ") + e.what();
  } catch (const std::bad_alloc&) {
    return std::string("cannot save the filter's settings: out of memory");
  }
  return std::nullopt;
}

} // namespace quorvane::host
