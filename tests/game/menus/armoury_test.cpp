// The armoury: its price and figure tables, buying a rifle or a part at exactly the price, one coin
// short and at the top level, equipping only what is owned, the level selection's advice and its
// shortcut (also on the way back from a mission), and the coach of the first part purchase.
#include "menu_scene_fixture.h"
#include "menus/armoury_tables.h"
#include "menus/gun_selection.h"
#include "menus/upgradation_of_guns.h"
#include "menus/upgrade_advice.h"
#include "menus/upgrade_tutorial.h"

#include <gtest/gtest.h>

namespace {

using game::armoury::Part;
using game::armoury::Stat;

// Checks the tables directly, without a scene. Part levels count from 1, so the price of level n
// sits at index n - 1: level 2 of the scope is prices[1], 9000.
TEST(ArmouryTables, PricesAndFiguresFollowTheTables) {
    const std::array<int, 7> rifles = {0, 300000, 300000, 300000, 600000, 600000, 600000};
    for (int g = 0; g < 7; ++g)
        EXPECT_EQ(game::armoury::RiflePrice(g), rifles[static_cast<size_t>(g)]) << g;
    struct PartCase {
        Part part;
        std::array<int, 3> prices;
    };
    for (const PartCase& c :
         {PartCase{Part::Scope, {4000, 9000, 14000}}, PartCase{Part::Muzzle, {7000, 14000, 21000}},
          PartCase{Part::Magazine, {5000, 10000, 15000}},
          PartCase{Part::Ammo, {8000, 16000, 24000}}})
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(game::armoury::PartPrice(c.part, level),
                      c.prices[static_cast<size_t>(level - 1)]);
    // There is no fourth level, and its price reads as 0. A check of the coins alone would
    // therefore let such a purchase through, so the shop has to stop at the top level by itself.
    EXPECT_EQ(game::armoury::PartPrice(Part::Scope, 4), 0);

    struct FigureCase {
        int rifle;
        Stat stat;
        int level;
        float fill;
        std::string text;
    };
    // The texts are compared exactly, and their spelling differs between rifles: rifle 0 has "3x"
    // and "75 ft", rifle 2 has "7X" and rifle 6 has "100ft". Level 0 is the rifle without the
    // part.
    for (const FigureCase& c : {FigureCase{0, Stat::Damage, 0, 0.30f, "45%"},
                                FigureCase{0, Stat::Damage, 3, 0.55f, "90%"},
                                FigureCase{0, Stat::Range, 2, 0.58f, "75 ft"},
                                FigureCase{0, Stat::MaxZoom, 1, 0.60f, "3x"},
                                FigureCase{0, Stat::Stability, 3, 0.50f, "4"},
                                FigureCase{2, Stat::MaxZoom, 3, 0.60f, "7X"},
                                FigureCase{6, Stat::Range, 0, 0.80f, "100ft"},
                                FigureCase{4, Stat::Stability, 2, 0.55f, "7"}}) {
        const game::armoury::StatFigure f = game::armoury::Figure(c.rifle, c.stat, c.level);
        EXPECT_FLOAT_EQ(f.fill, c.fill) << c.rifle << " " << c.text;
        EXPECT_EQ(f.text, c.text);
    }
}

// Text and highlights are built differently. With no parts bought at progress 14, three parts are
// highlighted but the text names just the last of them, Ammo. At progress 3 there is a text and no
// highlight at all.
TEST(UpgradeAdvice, TheLastRuleThatHoldsGivesTheTextAndHighlightsAddUp) {
    using game::advice::Levels;
    const game::advice::Recommendation early = game::advice::StartUp(Levels{0, 0, 0, 0}, 3);
    EXPECT_EQ(early.text, "It is recommend to upgrade your gun's  Scope");
    EXPECT_TRUE(early.highlights.empty());
    const game::advice::Recommendation later = game::advice::StartUp(Levels{0, 0, 0, 0}, 14);
    EXPECT_EQ(later.text, "It is recommend to upgrade your gun's  Ammo to increase the Damage");
    EXPECT_EQ(later.highlights, (std::vector<Part>{Part::Magazine, Part::Muzzle, Part::Ammo}));
    // The two empty ends: progress too early for any advice, and all parts already at level 3.
    EXPECT_TRUE(game::advice::StartUp(Levels{0, 0, 0, 0}, 2).text.empty());
    EXPECT_TRUE(game::advice::StartUp(Levels{3, 3, 3, 3}, 36).text.empty());

    // Scope, muzzle and magazine at level 1 before mission 11: only the scope, browsed to level 2.
    const auto one = game::advice::Shortcut(Levels{1, 1, 1, 0}, 10);
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].part, Part::Scope);
    EXPECT_EQ(one[0].rightPresses, 2);
    // The same progress with nothing bought gives three entries. Their order is part of the
    // result, and it puts the magazine before the muzzle.
    const auto all = game::advice::Shortcut(Levels{0, 0, 0, 0}, 10);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].part, Part::Scope);
    EXPECT_EQ(all[1].part, Part::Magazine);
    EXPECT_EQ(all[2].part, Part::Muzzle);
}

// The arguments are the rifle, the progress and the four part levels. An empty result means that
// no icon advice applies, which is different from a result whose icons are hidden.
TEST(UpgradeAdvice, IconsFollowTheRifleTheProgressAndThePartLevels) {
    using game::advice::Icon;
    const auto fixed = game::advice::Icons(1, 30, {0, 0, 0, 0});
    // The result is dereferenced below, which is undefined for an empty optional, so the test must
    // stop here if there is none.
    ASSERT_TRUE(fixed);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(fixed->icons[static_cast<size_t>(i)].shown);
        EXPECT_EQ(fixed->icons[static_cast<size_t>(i)].slot, i + 1);
        EXPECT_EQ(fixed->icons[static_cast<size_t>(i)].marker1, true);
    }
    EXPECT_FALSE(game::advice::Icons(0, 20, {0, 0, 0, 0}));
    EXPECT_FALSE(game::advice::Icons(3, 5, {0, 0, 0, 0}));

    // Varies the muzzle level alone, with rifle 0 and progress 6 fixed, so any change in the range
    // icon comes from that level.
    const auto range = [](int muzzle) {
        return game::advice::Icons(0, 6, {0, muzzle, 0, 0})
            ->icons[static_cast<size_t>(Icon::Range)];
    };
    // marker2 has three states, and an empty one equals neither true nor false. It goes from true
    // to false to empty as the muzzle goes from level 0 to 2.
    EXPECT_EQ(range(0).marker2, true);
    EXPECT_EQ(range(1).marker2, false);
    EXPECT_EQ(range(2).marker2, std::nullopt);
    const auto l1 = *game::advice::Icons(0, 1, {0, 0, 0, 0});
    // An icon can be touched and hidden at once: the two flags are separate, and a caller cannot
    // infer one from the other.
    EXPECT_FALSE(l1.icons[static_cast<size_t>(Icon::Range)].shown);
    EXPECT_TRUE(l1.touched[static_cast<size_t>(Icon::Range)]);
    EXPECT_EQ(l1.icons[static_cast<size_t>(Icon::Zoom)].slot, 3);
}

// Adds a quick way into the shop and access to its two scripts. The scripts belong to the scene
// now open, so a reference kept across OpenShop would dangle; the accessors look them up again on
// every call.
class Armoury : public MenuScene {
  protected:
    // A fresh player each time, with these stored values, on the gun shop page.
    void OpenShop(const std::map<std::string, int>& ints) {
        // The old scene goes before the store is replaced, so nothing it might store while
        // shutting down can reach the new player's values.
        engine_.reset();
        // Open writes the keys it is given and leaves others alone. Without this reset, a rifle or
        // part bought in one case of a loop would still be owned in the next.
        engine::PrefsStore::ResetToInMemory();
        Open(ints);
        menu().Play();
        Frames(2);
    }
    game::GunSelection& shop() {
        return *Find("Menu Canvas/Gun Shop Page").GetComponent<game::GunSelection>();
    }
    game::UpgradationOfGuns& upgrade() {
        return *Find("Tavrin's Script").GetComponent<game::UpgradationOfGuns>();
    }
};

// Each case opens a new shop, tries to buy and then presses the confirmation whether or not it was
// offered. A refused purchase must leave both the coins and the ownership as they were.
TEST_F(Armoury, ARifleIsBoughtWithExactlyItsPriceAndNotWithOneCoinLess) {
    struct Case {
        int rifle, coins;
        bool bought;
    };
    for (const Case c : {Case{1, 300000, true}, Case{1, 299999, false}, Case{4, 600000, true},
                         Case{6, 599999, false}}) {
        SCOPED_TRACE(testing::Message() << "rifle " << c.rifle << " coins " << c.coins);
        OpenShop({{keys::coins, c.coins}});
        shop().select_gun_fun(c.rifle);
        shop().BuyGun();
        EXPECT_EQ(Shown("Menu Canvas/Buy Confirm Panel"), c.bought);
        EXPECT_EQ(Shown("Menu Canvas/Sorry Panel"), !c.bought);
        shop().ConfirmGunBuy();  // pressed anyway: a stale confirmation must not buy on credit
        // The full price is taken: 300000 - 300000 leaves 0, while the player with 299999 keeps
        // all of it.
        EXPECT_EQ(Prefs::GetInt(keys::coins), c.bought ? 0 : c.coins);
        EXPECT_EQ(game::GunSelection::Owned(c.rifle), c.bought);
        EXPECT_EQ(Shown("Menu Canvas/Gun Shop Page/Equip Button"), c.bought);
        // The label is expected for rifles 1 and 2 but not for rifle 4, even though that one was
        // bought and can be equipped.
        EXPECT_EQ(Shown("Menu Canvas/Gun Shop Page/Owned Label"), c.bought && c.rifle <= 2);
    }
}

// The stored ownership keys count from one, so Gun3 stands for rifle 2. Rifle 3 is therefore not
// owned: Equip must leave the stored rifle at 0 and the page open. Equipping rifle 2 stores it and
// moves on to the level selection.
TEST_F(Armoury, OnlyAnOwnedRifleIsEquipped) {
    OpenShop({{keys::Gun3, 1}});
    shop().select_gun_fun(3);
    shop().Equip();
    EXPECT_EQ(Prefs::GetInt(keys::gun), 0);
    EXPECT_TRUE(Shown("Menu Canvas/Gun Shop Page"));
    shop().select_gun_fun(2);
    shop().Equip();
    EXPECT_EQ(Prefs::GetInt(keys::gun), 2);
    EXPECT_TRUE(Shown("Menu Canvas/Level Selection"));
    // The equipped rifle is the one on the turntable, alone.
    OpenShop({{keys::Gun3, 1}, {keys::gun, 2}});
    EXPECT_TRUE(Shown("Guns/Rifle 2"));
    EXPECT_FALSE(Shown("Guns/Rifle 0"));
    EXPECT_EQ(shop().GunName->text, "北风");
    // A settings file naming a rifle not owned shows the starter rifle.
    OpenShop({{keys::gun, 5}});
    // Checks the script's selection and the model, since either could follow the stored 5 on its
    // own.
    EXPECT_EQ(shop().active_gun_val, 0);
    EXPECT_TRUE(Shown("Guns/Rifle 0"));
}

// In each case level is what the player already owns, so the purchase is for level + 1. Ammo at
// level 2 needs the third price, 24000, and the scope at level 3 has nothing left to buy however
// many coins there are.
TEST_F(Armoury, APartIsBoughtAtItsPriceOnceAndNothingIsOfferedAtTheTopLevel) {
    struct Case {
        Part part;
        int level, coins;
        bool bought;
    };
    for (const Case c : {Case{Part::Scope, 0, 4000, true}, Case{Part::Muzzle, 0, 6999, false},
                         Case{Part::Muzzle, 0, 7000, true}, Case{Part::Ammo, 2, 24000, true},
                         Case{Part::Scope, 3, 99999, false}}) {
        SCOPED_TRACE(testing::Message()
                     << game::armoury::Info(c.part).name << " " << c.level << " coins " << c.coins);
        OpenShop({{keys::coins, c.coins}, {game::armoury::Info(c.part).key, c.level}});
        upgrade().UpgradeButtonWork();
        // Each part has its own method for opening it, and it must be open before BuyPart, which
        // takes no argument to say which part is meant.
        switch (c.part) {
            case Part::Scope:
                upgrade().ScopeOpen();
                break;
            case Part::Muzzle:
                upgrade().MuzzleOpen();
                break;
            case Part::Magazine:
                upgrade().MagazineOpen();
                break;
            case Part::Ammo:
                upgrade().AmmoOpen();
                break;
        }
        Frames(1);
        const bool topLevel = c.level == 3;
        // At the top level the button is hidden, yet BuyPart is still called below. Neither panel
        // may open then, which differs from being short of coins, where the sorry panel does.
        EXPECT_EQ(Shown("Menu Canvas/Gun Upgradation/Buy Button"), !topLevel);
        upgrade().BuyPart();
        EXPECT_EQ(Shown("Menu Canvas/Part Confirm Panel"), c.bought);
        EXPECT_EQ(Shown("Menu Canvas/Part Sorry Panel"), !c.bought && !topLevel);
        upgrade().ConfirmBuyPart();
        // For a part at level 3 this asks for level 4 and gets 0, which goes unused because
        // nothing was bought.
        const int price = game::armoury::PartPrice(c.part, c.level + 1);
        EXPECT_EQ(Prefs::GetInt(keys::coins), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(Prefs::GetInt(game::armoury::Info(c.part).key), c.bought ? c.level + 1 : c.level);
    }
}

// The first Right moves from the offered level 2 to level 1, and the second returns to 2. Level 2
// costs 9000, so 20000 becomes 11000. Charging for both levels, 4000 + 9000, would leave 7000.
TEST_F(Armoury, TwoLevelModelsShownChargeOnlyTheLevelBought) {
    OpenShop({{keys::coins, 20000}, {keys::GunScope1, 1}});
    upgrade().UpgradeButtonWork();
    upgrade().ScopeOpen();  // level 2 on offer
    upgrade().Right();      // browsing from the first model: level 1 alone is shown
    EXPECT_EQ(upgrade().OfferedLevel(), 1);
    upgrade().Right();
    EXPECT_EQ(upgrade().OfferedLevel(), 2);
    upgrade().BuyPart();
    upgrade().ConfirmBuyPart();
    EXPECT_EQ(Prefs::GetInt(keys::GunScope1), 2);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 11000);
}

TEST_F(Armoury, TheShortcutWorksOnTheWayBackFromAMissionAndBuyingHidesTheHighlight) {
    // The second argument opens the level selection directly, as after a mission. The 8000 coins
    // are exactly the price of the first ammo level.
    Open({{keys::level_complete, 14}, {keys::coins, 8000}}, 1);
    ASSERT_TRUE(Shown("Menu Canvas/Level Selection"));
    EXPECT_TRUE(Find("Menu Canvas/Gun Upgradation/Parts/Ammo/Highlight").activeSelf());
    levels().GoToUpgrade();
    Frames(1);
    EXPECT_TRUE(Shown("Menu Canvas/Gun Upgradation"));
    EXPECT_FALSE(Shown("Menu Canvas/Level Selection"));
    // The shortcut must arrive with the advised part already open, so that BuyPart works without
    // AmmoOpen being called first.
    EXPECT_EQ(upgrade().Dummy, "Ammo");
    upgrade().BuyPart();
    upgrade().ConfirmBuyPart();
    EXPECT_EQ(Prefs::GetInt(keys::GunAmmo1), 1);
    // Buying removes the highlight of that part alone; the muzzle is still at level 0 and stays
    // recommended.
    EXPECT_FALSE(Find("Menu Canvas/Gun Upgradation/Parts/Ammo/Highlight").activeSelf());
    EXPECT_TRUE(Find("Menu Canvas/Gun Upgradation/Parts/Muzzle/Highlight").activeSelf());
    // Back must return to the page the shortcut was used from, and not to the gun shop that
    // normally leads to the upgrades.
    menu().Back();
    Frames(1);
    EXPECT_TRUE(Shown("Menu Canvas/Level Selection"));
    EXPECT_EQ(menu().BackString, "LevelSelection");
}

// The coach leads through buying the first scope level, which costs 4000. With 3999 coins the
// player could not complete it, so the coach must stay off.
TEST_F(Armoury, TheCoachStartsOnlyForAPlayerWhoCanFinishItAndFreesItsButtonsAfter) {
    OpenShop({{keys::coins, 3999}});
    upgrade().UpgradeButtonWork();
    Frames(1);
    EXPECT_FALSE(Find("Upgrade Tutorial Canvas/Upgrade Tutorial")
                     .GetComponent<game::UpgradeTutorial>()
                     ->enabled());

    OpenShop({{keys::coins, 4000}});
    // Looked up after the second OpenShop, since the object from the first shop went away with its
    // engine.
    auto& guided =
        *Find("Upgrade Tutorial Canvas/Upgrade Tutorial").GetComponent<game::UpgradeTutorial>();
    upgrade().UpgradeButtonWork();
    Frames(1);
    ASSERT_TRUE(guided.enabled());
    // While the coach runs, both ways of cancelling are blocked, so the player cannot leave the
    // guided purchase halfway. They must work again once it is done.
    EXPECT_FALSE(guided.ConfirmCancelButton->interactable);
    EXPECT_FALSE(guided.RecommendedImage_cancel->interactable);
    upgrade().ScopeOpen();
    upgrade().BuyPart();
    Frames(1);
    // The arrow points at a step already taken once the confirmation is open, so it must be gone
    // by the next frame.
    EXPECT_FALSE(guided.BuyArrow->activeSelf());
    upgrade().ConfirmBuyPart();
    Frames(1);
    EXPECT_EQ(Prefs::GetInt(keys::GunScope1), 1);
    EXPECT_TRUE(guided.ConfirmCancelButton->interactable);
    EXPECT_TRUE(guided.RecommendedImage_cancel->interactable);
}

}  // namespace
