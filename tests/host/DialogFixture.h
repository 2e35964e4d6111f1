// A host running the test plug-in, whose get-parameters step opens its small dialog, driven by
// a dialog script given as text.
#pragma once

#include "dialogs/DialogScript.h"
#include "dialogs/ScriptDriver.h"
#include "plugins/Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane::host {

// The test plug-in's record.
struct TestRecord {
  int32_t count;
  float scale;
  int32_t guides;
  int32_t swatch;
};

class DialogFixture : public ::testing::Test {
protected:
  struct Run {
    HostErr result = kHostNoErr;
    std::optional<DialogOutcome> outcome;
    std::vector<nlohmann::json> dumps; // one per `dump`
  };

  void SetUp() override {
    HostOptions options;
    options.pluginsDir = QV_TEST_PLUGIN_DIR;
    options.seed = 3;
    options.printAlerts = false;
    host_ = std::make_unique<Host>(options);
    host_->start();
  }

  // "AI Get Parameters" with the script as the user.
  Run runScript(const std::string& text) {
    DialogScript script = parseDialogScript(text, "t.txt");
    EXPECT_TRUE(script.errors.empty()) << script.errors.front();
    std::ostringstream dumps;
    ScriptDriver driver(std::move(script), dumps);
    host_->setDialogDriver(&driver);
    host_->dialogs().clearLastOutcome();
    Run run;
    run.result = host_->runFilterGetParameters(0);
    host_->setDialogDriver(nullptr);
    run.outcome = host_->dialogs().lastOutcome();
    std::istringstream lines(dumps.str());
    for (std::string line; std::getline(lines, line);)
      run.dumps.push_back(nlohmann::json::parse(line));
    return run;
  }

  TestRecord record() {
    TestRecord r{};
    const std::span<std::byte> block = host_->filterParameterBlock(0);
    EXPECT_EQ(block.size(), sizeof r);
    std::memcpy(&r, block.data(), std::min(block.size(), sizeof r));
    return r;
  }

  // The item with that ID in a dump.
  static const nlohmann::json& item(const nlohmann::json& dialog, int32_t id) {
    for (const nlohmann::json& i : dialog.at("items"))
      if (i.at("id") == id)
        return i;
    throw std::out_of_range("no item " + std::to_string(id) + " in the dump");
  }

  std::unique_ptr<Host> host_;
};

} // namespace quorvane::host
