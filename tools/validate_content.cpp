// validate_content [--pending FILE] [CONTENT_DIR]: checks every scene, level template and prefab
// of a content folder and lists each problem with its file and object. A pending file lists
// problems already known and awaited (one problem's text per line, # for comments): they are
// shown but do not fail the run, and a listed problem that no longer occurs fails it, so that
// the list only shrinks. Exit 0 when clean, 1 with problems, 2 on a wrong command line.
#include "content_validator.h"
#include "core/product.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <set>

#ifndef KESTRUNE_DEFAULT_CONTENT_DIR
#define KESTRUNE_DEFAULT_CONTENT_DIR "content"
#endif

namespace {

int Usage() {
    std::cerr << "usage: validate_content [--pending FILE] [CONTENT_DIR]   (default " KESTRUNE_DEFAULT_CONTENT_DIR
                 ")\n";
    return 2;
}

bool ReadPending(const std::filesystem::path& file, std::set<std::string>& out) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') out.insert(line);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    game::NameTheProduct();
    std::filesystem::path dir = KESTRUNE_DEFAULT_CONTENT_DIR;
    std::optional<std::filesystem::path> pendingFile;
    bool dirGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Usage();
        if (arg == "--pending") {
            if (++i == argc) return Usage();
            pendingFile = argv[i];
        } else if (!dirGiven && arg.rfind("--", 0) != 0) {
            dir = arg;
            dirGiven = true;
        } else {
            return Usage();
        }
    }
    std::set<std::string> pending;
    if (pendingFile && !ReadPending(*pendingFile, pending)) {
        std::cerr << "validate_content: cannot read the pending list " << pendingFile->string() << "\n";
        return 2;
    }

    const tools::Report report = tools::ValidateContent(dir);
    size_t failing = 0, awaited = 0;
    std::set<std::string> seen;
    for (const tools::Problem& p : report.problems) {
        const std::string text = p.Text();
        seen.insert(text);
        if (pending.count(text)) {
            std::cout << "pending: " << text << "\n";
            ++awaited;
        } else {
            std::cout << text << "\n";
            ++failing;
        }
    }
    for (const std::string& text : pending) {
        if (seen.count(text)) continue;
        std::cout << "no longer occurs, remove it from the pending list: " << text << "\n";
        ++failing;
    }
    std::cout << "validate_content: " << report.filesChecked << (report.filesChecked == 1 ? " file" : " files")
              << " checked, " << report.problems.size() << (report.problems.size() == 1 ? " problem" : " problems")
              << " (" << awaited << " pending) in "
              << dir.string() << "\n";
    return failing == 0 ? 0 : 1;
}
