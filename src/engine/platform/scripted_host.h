#pragma once
// A host for tests and scripted runs: it keeps every call in order and answers nothing by itself;
// its callbacks are whatever the script sends, and a method answers only what a test set for it.
#include "engine/platform/host.h"

#include <map>

namespace engine {

class ScriptedHost : public Host {
  public:
    std::string Call(const std::string& method, const HostArguments& arguments) override;
    const std::vector<HostCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    void SetAnswer(const std::string& method, std::string answer) { answers_[method] = std::move(answer); }

  private:
    std::vector<HostCall> calls_;
    std::map<std::string, std::string> answers_;
};

}  // namespace engine
