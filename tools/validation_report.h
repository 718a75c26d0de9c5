#pragma once
// The problems the validator finds, each tied to a content file and, where there is one, the
// object path inside it.
#include <ostream>
#include <string>
#include <vector>

namespace tools {

struct Problem {
    std::string file;    // relative to the content folder
    std::string object;  // path from the file's root object; empty for the file as a whole
    std::string message;

    std::string Text() const {
        std::string out = file;
        if (!object.empty()) out += ": object '" + object + "'";
        return out + ": " + message;
    }
};

struct Report {
    std::vector<Problem> problems;
    int filesChecked = 0;

    bool Clean() const { return problems.empty(); }
    void Add(std::string file, std::string object, std::string message) {
        problems.push_back({std::move(file), std::move(object), std::move(message)});
    }
    void Print(std::ostream& out) const {
        for (const Problem& p : problems) out << p.Text() << "\n";
    }
};

}  // namespace tools
