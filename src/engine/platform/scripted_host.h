#pragma once
// A host for tests and scripted runs: it keeps every call in order and answers nothing by itself;
// its callbacks are whatever the script sends.
#include "engine/platform/host.h"

namespace engine {

class ScriptedHost : public Host {
  public:
    std::string Call(const std::string& method, const HostArguments& arguments) override;
    const std::vector<HostCall>& calls() const { return calls_; }

  private:
    std::vector<HostCall> calls_;
};

}  // namespace engine
