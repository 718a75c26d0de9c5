#pragma once
// A host for a machine with no host of its own: each method it knows is a handler given by the
// game; a method without one is logged once and answers "".
#include "engine/platform/host.h"

#include <map>
#include <set>

namespace engine {

class DesktopHost : public Host {
  public:
    using Handler = std::function<std::string(const HostArguments&)>;

    void On(const std::string& method, Handler handler);
    std::string Call(const std::string& method, const HostArguments& arguments) override;

  private:
    std::map<std::string, Handler> handlers_;
    std::set<std::string> reportedUnknown_;
};

}  // namespace engine
