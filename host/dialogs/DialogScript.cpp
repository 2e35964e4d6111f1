/*
 * Turns a dialog script's text into actions. Each line, cut at '#', is split into words, and the
 * first word is looked up in kUsages for the action kind and argument count. readArguments then
 * parses and range-checks the remaining words. Bad lines are collected as errors tagged with file
 * and line while parsing goes on, so one pass reports every bad line. readDialogScript turns a
 * read failure into one such error.
 */
#include "dialogs/DialogScript.h"
#include "text/EchoedInput.h"

#include "files/InputFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvane::host {
namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  // Carriage returns count as blanks, so a file with CRLF line ends reads the same as one with LF.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i]))
      ++i;
    const size_t start = i;
    while (i < line.size() && !blank(line[i]))
      ++i;
    if (i > start)
      out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<int64_t> parseWhole(std::string_view text) {
  // from_chars takes no plus sign, so one is stripped here; a second one, as in "++5", or a lone
  // "+" is refused.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty() || text.front() == '+')
    return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value that overflows 64 bits and trailing text such as "12abc" both fail here.
  if (ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<int32_t> parseInt32(std::string_view text) {
  const std::optional<int64_t> value = parseWhole(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

struct Usage {
  std::string_view name;
  ScriptAction::Kind kind;
  size_t arguments;
  std::string_view form;
};

// ok and cancel are clicks without arguments; readArguments gives them their item from the name.
constexpr Usage kUsages[] = {
    {"choose", ScriptAction::Kind::Choose, 2, "choose ITEM INDEX"},
    {"set", ScriptAction::Kind::Set, 2, "set ITEM VALUE"},
    {"check", ScriptAction::Kind::Check, 2, "check ITEM on|off"},
    {"click", ScriptAction::Kind::Click, 1, "click ITEM"},
    {"track", ScriptAction::Kind::Track, 3, "track ITEM X Y"},
    {"move", ScriptAction::Kind::Move, 2, "move LEFT TOP"},
    {"dump", ScriptAction::Kind::Dump, 0, "dump"},
    {"ok", ScriptAction::Kind::Click, 0, "ok"},
    {"cancel", ScriptAction::Kind::Click, 0, "cancel"},
};

// Fills the action from the words after the action's name; gives the reason when one is bad.
std::optional<std::string>
readArguments(const Usage& usage, const std::vector<std::string_view>& args, ScriptAction& action) {
  const auto quoted = quotedInput;
  // Only called for usages with at least one argument, since the count was checked before
  // readArguments.
  const auto item = [&]() -> std::optional<std::string> {
    const std::optional<int32_t> id = parseInt32(args[0]);
    if (!id)
      return "bad item " + quoted(args[0]) + ": expected a whole number";
    action.item = *id;
    return std::nullopt;
  };
  const auto point = [&](size_t first, std::string_view what) -> std::optional<std::string> {
    const std::optional<int32_t> x = parseInt32(args[first]);
    const std::optional<int32_t> y = parseInt32(args[first + 1]);
    // The message quotes the first bad coordinate: for "track 4 10 y" it quotes y.
    if (!x || !y)
      return "bad " + std::string(what) + " " + quoted(args[x ? first + 1 : first]) +
             ": expected a whole number";
    action.point = {*x, *y};
    return std::nullopt;
  };
  if (usage.name == "ok")
    action.item = 1;
  else if (usage.name == "cancel")
    action.item = 2;
  switch (usage.kind) {
  case ScriptAction::Kind::Choose: {
    if (auto problem = item())
      return problem;
    const std::optional<int64_t> index = parseWhole(args[1]);
    // Entries are indexed from 0 and capped at the 32-bit maximum before being widened.
    if (!index || *index < 0 || *index > std::numeric_limits<int32_t>::max())
      return "bad entry index " + quoted(args[1]) + ": expected a whole number from 0";
    action.entry = static_cast<uint64_t>(*index);
    return std::nullopt;
  }
  case ScriptAction::Kind::Set: {
    if (auto problem = item())
      return problem;
    const std::optional<ScriptNumber> number = parseScriptNumber(args[1]);
    if (!number)
      return "bad value " + quoted(args[1]) + ": expected a finite number";
    action.value = number->value;
    action.wholeNumber = number->whole;
    return std::nullopt;
  }
  case ScriptAction::Kind::Check: {
    if (auto problem = item())
      return problem;
    const std::string word(args[1]);
    // Lower case only here, unlike parseOnOff.
    if (word != "on" && word != "off")
      return "check takes on or off, not " + quoted(args[1]);
    action.checked = word == "on";
    return std::nullopt;
  }
  case ScriptAction::Kind::Click:
    // click reads its item; ok and cancel keep the item set above.
    return usage.arguments == 1 ? item() : std::nullopt;
  case ScriptAction::Kind::Track:
    if (auto problem = item())
      return problem;
    return point(1, "mouse coordinate");
  case ScriptAction::Kind::Move:
    return point(0, "dialog coordinate");
  case ScriptAction::Kind::Dump:
  case ScriptAction::Kind::Enter:
    break;
  }
  return std::nullopt;
}

} // namespace

std::optional<ScriptNumber> parseScriptNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty() || text.front() == '+')
    return std::nullopt;
  double value = 0.0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which the finiteness test refuses, and values out of
  // double range fail with an error code.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  // A number is whole when, apart from a leading minus, it is all digits: "-12" and "+7" are
  // whole, "3.0" and "1e3" are not.
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  const bool whole = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  return ScriptNumber{value, whole};
}

std::optional<bool> parseOnOff(std::string_view text) {
  std::string word(text);
  // Case is ignored, so ON, On and on are all true.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "on" || word == "1" || word == "true")
    return true;
  if (word == "off" || word == "0" || word == "false")
    return false;
  return std::nullopt;
}

DialogScript parseDialogScript(std::string_view text, const std::string& fileName) {
  DialogScript script;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no action.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  size_t lineNumber = 0;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    ++lineNumber;
    // Everything from '#' on is a comment; a line left with no words is skipped but still counted.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> tokens = words(line);
    if (tokens.empty())
      continue;
    const std::string where = fileName + ":" + std::to_string(lineNumber);
    const Usage* usage = nullptr;
    for (const Usage& u : kUsages)
      if (u.name == tokens[0])
        usage = &u;
    if (!usage) {
      // An unknown first word is an error for that line only.
      script.errors.push_back(where + ": unknown action " + quotedInput(tokens[0]));
      continue;
    }
    const std::vector<std::string_view> args(tokens.begin() + 1, tokens.end());
    // The argument count must match exactly, and the usage's form becomes the message.
    if (args.size() != usage->arguments) {
      script.errors.push_back(where + ": expected " + std::string(usage->form));
      continue;
    }
    ScriptAction action;
    action.kind = usage->kind;
    // The action keeps the same file:line tag that this line's errors carry.
    action.where = where;
    if (std::optional<std::string> problem = readArguments(*usage, args, action)) {
      script.errors.push_back(where + ": " + *problem);
      continue;
    }
    script.actions.push_back(std::move(action));
  }
  script.endWhere = fileName + ":" + std::to_string(std::max<size_t>(lineNumber, 1));
  return script;
}

DialogScript readDialogScript(const std::filesystem::path& file) {
  // A script is typed by a person; a larger file is no script.
  constexpr std::uintmax_t kLargestScript = 16 << 20;
  try {
    return parseDialogScript(readInputFile(file, kLargestScript), file.string());
  } catch (const InputFileError& e) {
    DialogScript script;
    script.errors.push_back(file.string() + ": cannot read the dialog script: " + e.what());
    return script;
  }
}

} // namespace quorvane::host
