#pragma once
// The host the game runs inside: methods called by name with plain arguments, each giving a text
// back, and callbacks that the host answers later as (callback, record text) pairs. Where those
// answers go is set by the program; a run without a host has none.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArgument = std::variant<int, std::string>;
using HostArguments = std::vector<HostArgument>;

struct HostCall {
    std::string method;
    HostArguments arguments;
    friend bool operator==(const HostCall&, const HostCall&) = default;
};

class Host {
  public:
    // Receives a host callback: its name and its record.
    using ReplySink = std::function<void(const std::string& callback, const std::string& record)>;

    virtual ~Host() = default;
    // The host's answer; "" when it has none.
    virtual std::string Call(const std::string& method, const HostArguments& arguments) = 0;

    void SetReplySink(ReplySink sink) { sink_ = std::move(sink); }
    // Hands a callback to the sink; dropped when none is set.
    void Reply(const std::string& callback, const std::string& record) const;

    // The host of this run, or null.
    static void SetCurrent(Host* host);
    static Host* Current();

  private:
    ReplySink sink_;
};

// Text of an argument list for logs and state dumps: 1200, "Banner1".
std::string DescribeArguments(const HostArguments& arguments);

}  // namespace engine
