#include "state/StateStore.h"

#include "export/OutputFile.h"
#include "plugins/HostError.h"
#include "state/StateFile.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <variant>

namespace quorvane::host {
namespace {

std::string fileNameFor(const std::string& pluginName) {
  std::string name;
  for (char c : pluginName) {
    const bool plain =
        std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  if (name.empty() || name.front() == '.')
    name.insert(0, "plugin");
  return name + ".qvstate";
}

// A state file holds one small record; anything much larger is not one, and is not read in.
constexpr std::uintmax_t kLargestStateFile = 1 << 20;

std::optional<std::string> readWhole(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::string(std::strerror(errno));
  // One byte more than the limit tells a file that is too large.
  bytes.resize(kLargestStateFile + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad())
    return std::string("read failed");
  bytes.resize(static_cast<size_t>(in.gcount()));
  return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> defaultStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && std::filesystem::path(state).is_absolute())
    return std::filesystem::path(state) / "quorvane";
  const char* home = std::getenv("HOME");
  if (home && *home)
    return std::filesystem::path(home) / ".local" / "state" / "quorvane";
  return std::nullopt;
}

StateStore::StateStore(std::filesystem::path folder, std::string pluginName)
    : folder_(std::move(folder)), pluginName_(std::move(pluginName)),
      file_(folder_ / fileNameFor(pluginName_)) {}

StateStore::Loaded StateStore::load(const RecordLayout& layout, int32_t swatchCount) const {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return {};
  std::string bytes;
  std::optional<std::string> problem;
  if (error)
    problem = error.message();
  else if (status.type() != std::filesystem::file_type::regular)
    problem = "not a file";
  else
    problem = readWhole(file_, bytes);
  if (problem)
    return {std::nullopt, "cannot read the state file " + file_.string() + " (" + *problem +
                              "); starting without a saved record"};

  auto decoded = bytes.size() > kLargestStateFile
                     ? std::variant<std::vector<std::byte>, std::string>(
                           "over " + std::to_string(kLargestStateFile) + " bytes, too large")
                     : decodeState(bytes, pluginName_, layout, swatchCount);
  if (auto* block = std::get_if<std::vector<std::byte>>(&decoded))
    return {std::move(*block), std::nullopt};
  const std::string why = std::get<std::string>(decoded);
  std::filesystem::path aside = file_;
  aside += ".bad";
  std::filesystem::rename(file_, aside, error);
  const std::string fate = error ? "it could not be set aside (" + error.message() + ")"
                                 : "set aside as " + aside.string();
  return {std::nullopt, "the state file " + file_.string() + " cannot be used (" + why + "); " +
                            fate + "; starting without a saved record"};
}

std::optional<std::string> StateStore::save(std::span<const std::byte> block) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error)
    return "cannot save the filter's settings: cannot make the folder " + folder_.string() + ": " +
           error.message();
  try {
    writeOutput(file_.string(), encodeState(pluginName_, block));
  } catch (const HostError& e) {
    return std::string("cannot save the filter's settings: ") + e.what();
  } catch (const std::bad_alloc&) {
    return std::string("cannot save the filter's settings: out of memory");
  }
  return std::nullopt;
}

} // namespace quorvane::host
