// Build step, run on the build machine: puts a module's resource document into the form of the
// module's platform (hostapi/PluginResources.h), a C++ source for the ELF section or a Windows
// resource script with its files, and writes the document as the module holds it, for the tests.
//
//   ResourceGen [--quorvane] [--drop KEY]... IN.json (--elf OUT.cpp | --windows OUT.rc)
//               --document OUT.json
//
// --quorvane joins the plug-in's parameter record layout (from its field table) and the roles
// of its dialog's items into the document; --drop leaves a top-level part out.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ElfResourceSource.h"
#include "GridParamsTable.h"
#include "WindowsResourceScript.h"

namespace {

const char* TypeName(FieldType type) {
  switch (type) {
  case FieldType::Int:
    return "int";
  case FieldType::Real:
    return "real";
  case FieldType::Flag:
    return "flag";
  }
  return "int";
}

nlohmann::json RecordLayout() {
  nlohmann::json fields = nlohmann::json::array();
  for (const GridParamsField& f : kGridParamsFields) {
    nlohmann::json field = {{"name", f.name}, {"offset", f.offset}, {"type", TypeName(f.type)}};
    if (f.hasDefault) {
      field["default"] = f.defaultValue;
    }
    if (f.item != dialog::kNoItem) {
      field["item"] = static_cast<int32_t>(f.item);
    }
    if (f.hasRange) {
      field["min"] = f.min;
      if (!f.maxIsSwatchCount) {
        field["max"] = f.max;
      }
    }
    field["maxIsSwatchCount"] = f.maxIsSwatchCount;
    if (f.type == FieldType::Real && f.decimals >= 0) {
      field["decimals"] = f.decimals;
    }
    fields.push_back(field);
  }
  return {{"size", sizeof(GridParams)}, {"fields", fields}};
}

// The items a host may need to find without knowing this plug-in.
nlohmann::json DialogRoles() {
  nlohmann::json pages = nlohmann::json::array();
  for (int32_t page = 0; page < dialog::kPageCount; ++page) {
    pages.push_back(
        {{"button", dialog::kFirstPageButton + page}, {"caption", dialog::kFirstCaption + page}});
  }
  return {{"presets", static_cast<int32_t>(dialog::kPresets)},
          {"tumble", static_cast<int32_t>(dialog::kTumble)},
          {"shuffle", static_cast<int32_t>(dialog::kShuffle)},
          {"pages", pages}};
}

struct Arguments {
  bool quorvane = false;
  std::vector<std::string> drop;
  std::string input, elf, windows, document;
};

bool parseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--quorvane")
      args.quorvane = true;
    else if (arg == "--drop" && hasValue)
      args.drop.emplace_back(argv[++i]);
    else if (arg == "--elf" && hasValue)
      args.elf = argv[++i];
    else if (arg == "--windows" && hasValue)
      args.windows = argv[++i];
    else if (arg == "--document" && hasValue)
      args.document = argv[++i];
    else if (!arg.starts_with("--") && args.input.empty())
      args.input = arg;
    else
      return false;
  }
  return !args.input.empty() && !args.document.empty() && args.elf.empty() != args.windows.empty();
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  file.close();
  if (!file)
    std::cerr << "ResourceGen: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!parseArguments(argc, argv, args)) {
    std::cerr << "usage: ResourceGen [--quorvane] [--drop KEY]... IN.json "
                 "(--elf OUT.cpp | --windows OUT.rc) --document OUT.json\n";
    return 2;
  }
  std::ifstream in(args.input, std::ios::binary);
  if (!in) {
    std::cerr << "ResourceGen: cannot read " << args.input << "\n";
    return 1;
  }
  try {
    nlohmann::json resources = nlohmann::json::parse(in);
    if (args.quorvane) {
      resources["filterParameters"] = RecordLayout();
      resources["filterDialogRoles"] = DialogRoles();
    }
    for (const std::string& key : args.drop)
      resources.erase(key);
    const std::string text = resources.dump();
    if (!writeFile(args.document, text + "\n"))
      return 1;
    if (!args.elf.empty())
      return writeFile(args.elf, elfResourceSource(text, args.input)) ? 0 : 1;
    const WindowsResources windows = windowsResourceScript(resources, args.windows, args.input);
    for (const WindowsResourceFile& file : windows.files)
      if (!writeFile(file.path, file.bytes))
        return 1;
    return writeFile(args.windows, windows.script) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "ResourceGen: " << args.input << ": " << e.what() << "\n";
    return 1;
  }
}
