// The coin curve: coins after each of the 37 missions for a player who wins each once (from a
// fresh start: the coached mission 1, then the menu's welcome gift), without and with head shots,
// and with the reward video watched too; then after which mission each rifle and each part level
// can be paid for, bought alone. Mission rewards are read from the gameplay scene as shipped,
// target counts from the outcome's own table (the scene's count where the table leaves it).
//   coin_curve [CONTENT_DIR]
#include "core/product.h"
#include "menus/armoury_tables.h"
#include "mission/enemy_counter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kMissions = 37;
constexpr int kWelcomeGift = 2000;
constexpr int kPerTarget = 100;
constexpr int kPerHeadShot = 200;
constexpr const char* kRifleNames[] = {"rifle 0", "rifle 1", "rifle 2", "rifle 3",
                                       "rifle 4", "rifle 5", "rifle 6"};

// The first component of this type anywhere in the scene's objects.
const nlohmann::json* FindComponent(const nlohmann::json& objects, const std::string& type) {
    for (const auto& o : objects) {
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c.value("type", "") == type) return &c;
        if (o.contains("children"))
            if (const nlohmann::json* found = FindComponent(o["children"], type)) return found;
    }
    return nullptr;
}

struct Curve {
    const char* name;
    std::array<long, kMissions> after{};  // coins after mission i
};

// The first mission (1-based) after which the curve reaches `price`, or 0 for never.
int AffordableAfter(const Curve& curve, long price) {
    for (int i = 0; i < kMissions; ++i)
        if (curve.after[static_cast<size_t>(i)] >= price) return i + 1;
    return 0;
}

std::string When(int mission) {
    return mission == 0 ? "never" : "after " + std::to_string(mission);
}

}  // namespace

int main(int argc, char** argv) {
    game::NameTheProduct();
    const std::string content = argc > 1 ? argv[1] : KESTRUNE_DEFAULT_CONTENT_DIR;
    std::ifstream in(content + "/scenes/my_levels.json");
    if (!in) {
        std::fprintf(stderr, "coin_curve: cannot read %s/scenes/my_levels.json\n", content.c_str());
        return 1;
    }
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects")) {
        std::fprintf(stderr, "coin_curve: the gameplay scene is not a scene file\n");
        return 1;
    }
    const nlohmann::json* score = FindComponent(scene["objects"], "CompleteMissionAnimatedScore");
    const nlohmann::json* counter = FindComponent(scene["objects"], "EnemyCounter");
    if (!score || !score->contains("LevelRewards") ||
        (*score)["LevelRewards"].size() != kMissions) {
        std::fprintf(stderr, "coin_curve: the gameplay scene has no 37 mission rewards\n");
        return 1;
    }
    const int sceneTargets = counter ? counter->value("TotalEnemies", 1) : 1;

    Curve plain{"no head shots"}, heads{"all head shots"}, doubled{"head shots + video"};
    long p = 0, h = 0, d = 0;
    std::printf(
        "mission  reward  targets  pays(body)  pays(head)   coins(body)   coins(head)  "
        "coins(head+video)\n");
    for (int i = 0; i < kMissions; ++i) {
        const int reward = (*score)["LevelRewards"][static_cast<size_t>(i)].get<int>();
        int targets = game::EnemyCounter::TargetsOf(i);
        if (targets < 0) targets = sceneTargets;
        const long body = reward + kPerTarget * targets;
        const long head = body + kPerHeadShot * targets;
        p += body;
        h += head;
        d += 2 * head;
        if (i == 0) {  // the menu's welcome gift waits for the first return from the tutorial
            p += kWelcomeGift;
            h += kWelcomeGift;
            d += kWelcomeGift;
        }
        plain.after[static_cast<size_t>(i)] = p;
        heads.after[static_cast<size_t>(i)] = h;
        doubled.after[static_cast<size_t>(i)] = d;
        std::printf("%7d  %6d  %7d  %10ld  %10ld  %12ld  %12ld  %17ld\n", i + 1, reward, targets,
                    body, head, p, h, d);
    }

    std::printf(
        "\nbought alone, affordable (missions are 1-based; coins counted from a fresh start):\n");
    std::printf("%-22s %8s  %-14s %-14s %-18s\n", "item", "price", plain.name, heads.name,
                doubled.name);
    const auto row = [&](const std::string& item, long price) {
        std::printf("%-22s %8ld  %-14s %-14s %-18s\n", item.c_str(), price,
                    When(AffordableAfter(plain, price)).c_str(),
                    When(AffordableAfter(heads, price)).c_str(),
                    When(AffordableAfter(doubled, price)).c_str());
    };
    using game::armoury::Part;
    long allParts = 0;
    for (const Part part : game::armoury::kParts) {
        long upTo = 0;
        for (int level = 1; level <= game::armoury::kTopLevel; ++level) {
            const int price = game::armoury::PartPrice(part, level);
            upTo += price;
            row(std::string(game::armoury::Info(part).name) + " level " + std::to_string(level),
                price);
        }
        row(std::string(game::armoury::Info(part).name) + " 1+2+3", upTo);
        allParts += upTo;
    }
    row("every part level", allParts);
    for (int g = 1; g < game::armoury::kRifles; ++g)
        row(kRifleNames[g], game::armoury::RiflePrice(g));
    return 0;
}
