/*
 * Follows stored records through a scene with one save driver and three data owners: loaded at the
 * start, written in the first frame, then again after a delay, on a pause on phones and on quit.
 * The fixture opens an in-memory store before the scene is loaded, so a test can place records for
 * the owners to find. MakeWorld then loads the scene, and running frames drives the rest. Tests
 * change live data through the features and compare the raw stored text and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Registration/RegisterGameTypes.h"
#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Stats/Code/StatsFeature.h"
#include "_CORE/Store/Code/StoreFeature.h"
#include "_CORE/Wallet/Code/WalletFeature.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestWorld.h"

using platform::KeyValueStore;
using platform::LogLevel;
using platform::RuntimePlatform;
using testsupport::TestWorld;

namespace {

// The store driver with its three record owners, as the game scene holds them.
constexpr const char* kScene = R"({"objects": [
    {"name": "Store", "components": [
        {"type": "StoreFeature", "settings": "@settings/StoreSettings.json"}, {"type": "StoreLogic"}]},
    {"name": "Main", "components": [
        {"type": "MainFeature", "settings": "@settings/MainSettings.json"}, {"type": "StoreMainLogic"}]},
    {"name": "Wallet", "components": [
        {"type": "WalletFeature", "settings": "@settings/WalletSettings.json"}, {"type": "StoreWalletLogic"}]},
    {"name": "Stats", "components": [
        {"type": "StatsFeature", "settings": "@settings/StatsSettings.json"}, {"type": "StoreStatsLogic"}]}]})";

// The driver's log line for one saved record. Counting it counts the saves.
constexpr const char* kSavedMain = R"(store: saved "main")";

// Keeps one current world and a log capture for each test. Records must be set before MakeWorld
// and the frames that follow, because the owners read the store when the scene starts.
class Store : public ::testing::Test {
protected:
    // The scene text names its components by type, so the types must be registered before it is
    // loaded.
    void SetUp() override { Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance()); }
    // The platform is a static value shared by the whole program, so a test that plays a phone
    // would otherwise affect the tests after it.
    void TearDown() override { platform::Application::platform = RuntimePlatform::Desktop; }

    // A world whose scene owns an in-memory store, empty until the scene is loaded.
    static std::unique_ptr<TestWorld> OpenWorld() {
        auto world = std::make_unique<TestWorld>();
        world->scene().System<KeyValueStore>().Open(":memory:");
        return world;
    }
    // Loads the scene above into the current world; `storeSettings` replaces the
    // authored settings asset.
    TestWorld* MakeWorld(const std::string& storeSettings = "") {
        // The replacement has to be in place before the load, because the scene refers to the
        // settings file. The argument is just the fields, such as "savingEnabled": false, and the
        // text around them is added here.
        if (!storeSettings.empty())
            _world->AddFile("settings/StoreSettings.json",
                            R"({"name": "StoreSettings", "components": [{"type": "StoreSettings", )" + storeSettings +
                                "}]}");
        _world->LoadSceneJson(kScene);
        // The fixture keeps ownership, so the pointer is valid until _world is replaced or the
        // test ends.
        return _world.get();
    }
    // Looks up the store of whichever world is current, so after _world is replaced the same call
    // reaches the new store.
    KeyValueStore& store() { return _world->scene().System<KeyValueStore>(); }
    template <typename F> static F& Feature(TestWorld& world) { return *world.scene().FindObjectOfType<F>(); }

    int Errors() const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == LogLevel::Error;
        return n;
    }

    // Declared before the log, so this world has already opened its store when capturing starts,
    // and the log is destroyed before the world.
    std::unique_ptr<TestWorld> _world = OpenWorld();
    platform::LogCapture log;
};

TEST_F(Store, FirstRunUsesDefaultsAndStoresThemAfterTheFirstFrame) {
    auto world = MakeWorld();
    EXPECT_TRUE(store().Keys().empty()); // nothing is written before the first frame ends
    world->Frames(1);

    const auto& main = Feature<CORE::Main::MainFeature>(*world).data;
    const auto& wallet = Feature<CORE::Wallet::WalletFeature>(*world).data;
    const auto& stats = Feature<CORE::Stats::StatsFeature>(*world).data;
    EXPECT_EQ(main.timer, 0);
    EXPECT_EQ(main.count, 0);
    EXPECT_EQ(wallet.money, 0);
    EXPECT_TRUE(wallet.initialized);
    // Stats default to 1 and not to 0, which lets other tests tell applied defaults from untouched
    // data.
    EXPECT_EQ(std::vector<int>({stats.stat1, stats.stat2, stats.stat3}), std::vector<int>({1, 1, 1}));
    EXPECT_TRUE(stats.initialized);

    // The keys are expected in alphabetical order, not in the scene's order of main, wallet,
    // stats.
    EXPECT_EQ(store().Keys(), (std::vector<std::string>{"main", "stats", "wallet"}));
    EXPECT_EQ(store().Get("main"), R"({"timer":0,"count":0})");
    EXPECT_EQ(store().Get("wallet"), R"({"money":0})");
    EXPECT_EQ(store().Get("stats"), R"({"stat1":1,"stat2":1,"stat3":1})");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(Store, StoredRecordsAreLoadedAtStartWhateverTheVisitOrder) {
    // Seed 0 leaves the visit order alone and the others shuffle it, so loading must not depend on
    // which object has its turn first.
    for (std::uint64_t seed : {0u, 1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // A new world for every round, so nothing stored under one seed can help the next.
        _world = OpenWorld();
        store().Set("main", R"({"timer":12,"count":3})");
        store().Set("wallet", R"({"money":250})");
        store().Set("stats", R"({"stat1":4,"stat2":5,"stat3":6})");
        if (seed) _world->scene().ShuffleVisitOrder(seed);
        TestWorld& world = *MakeWorld();
        world.Frames(1);
        const auto& main = Feature<CORE::Main::MainFeature>(world).data;
        const auto& stats = Feature<CORE::Stats::StatsFeature>(world).data;
        EXPECT_EQ(main.timer, 12);
        EXPECT_EQ(main.count, 3);
        EXPECT_EQ(Feature<CORE::Wallet::WalletFeature>(world).data.money, 250);
        EXPECT_EQ(std::vector<int>({stats.stat1, stats.stat2, stats.stat3}), std::vector<int>({4, 5, 6}));
        EXPECT_EQ(store().Get("wallet"), R"({"money":250})"); // the first save writes back what was loaded
    }
}

TEST_F(Store, SavesAgainOnlyOnceTheDelayOfFrameTimeHasPassed) {
    auto world = MakeWorld(); // 30 s between saves
    constexpr float dt = 0.5f; // exact in binary: 60 frames are exactly 30 s
    // The first frame saves straight away, and the delay counts from there.
    world->Frames(1, dt);
    EXPECT_EQ(log.Count(kSavedMain), 1);

    // Changed right after a save, so the store must keep the old amount until the next one is due.
    Feature<CORE::Wallet::WalletFeature>(*world).data.money = 42;
    world->Frames(59, dt); // 29.5 s later
    EXPECT_EQ(log.Count(kSavedMain), 1);
    EXPECT_EQ(store().Get("wallet"), R"({"money":0})");
    world->Frames(1, dt); // 30 s
    EXPECT_EQ(log.Count(kSavedMain), 2);
    EXPECT_EQ(store().Get("wallet"), R"({"money":42})"); // saves carry the live values
    // A further 30 s bring one more save, which shows that the delay starts again after the
    // second.
    world->Frames(60, dt);
    EXPECT_EQ(log.Count(kSavedMain), 3);
}

TEST_F(Store, PauseSavesOnPhonesOnlyAndQuitSavesEverywhere) {
    struct Case {
        RuntimePlatform platform;
        // How many saves a pause is expected to cause on this platform.
        int pauseSaves;
    };
    for (const Case& c : {Case{RuntimePlatform::Desktop, 0}, Case{RuntimePlatform::Android, 1},
                          Case{RuntimePlatform::IPhonePlayer, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        platform::Application::platform = c.platform;
        _world = OpenWorld();
        auto world = MakeWorld();
        world->Frames(1);
        // Drops the line of the first frame's save, so the counts below start from zero.
        log.Clear();

        world->scene().SendApplicationPause(true);
        EXPECT_EQ(log.Count(kSavedMain), c.pauseSaves);
        world->scene().SendApplicationPause(false); // resuming never saves
        EXPECT_EQ(log.Count(kSavedMain), c.pauseSaves);
        world->scene().SendApplicationQuit();
        // Quitting adds one save on each platform: 0 + 1 = 1 on the desktop and 1 + 1 = 2 on
        // phones.
        EXPECT_EQ(log.Count(kSavedMain), c.pauseSaves + 1);
        EXPECT_EQ(log.Count(R"(store: saved "wallet")"), c.pauseSaves + 1);
        EXPECT_EQ(log.Count(R"(store: saved "stats")"), c.pauseSaves + 1);
    }
}

TEST_F(Store, WithLoadingDisabledTheDataKeepZeroValuesAndFlagsStayDown) {
    store().Set("wallet", R"({"money":99})");
    auto world = MakeWorld(R"("loadingEnabled": false)");
    world->Frames(1);
    const auto& wallet = Feature<CORE::Wallet::WalletFeature>(*world).data;
    const auto& stats = Feature<CORE::Stats::StatsFeature>(*world).data;
    // The store holds 99, so a 0 here shows that the record was not read.
    EXPECT_EQ(wallet.money, 0);
    EXPECT_FALSE(wallet.initialized);
    // Zeros and not the usual ones: the defaults are applied as part of loading, so switching that
    // off leaves them out too.
    EXPECT_EQ(std::vector<int>({stats.stat1, stats.stat2, stats.stat3}), std::vector<int>({0, 0, 0}));
    EXPECT_FALSE(stats.initialized);
}

TEST_F(Store, WithSavingDisabledTheDriverWritesNothing) {
    // A phone platform, so that the pause below would save if saving were enabled.
    platform::Application::platform = RuntimePlatform::Android;
    store().Set("wallet", R"({"money":99})");
    auto world = MakeWorld(R"("savingEnabled": false)");
    // 60 s of frame time, twice the authored delay, so periodic saves would have had their chance.
    world->Frames(120, 0.5f);
    world->scene().SendApplicationPause(true);
    world->scene().SendApplicationQuit();
    // Switching off saving leaves loading at work.
    EXPECT_EQ(Feature<CORE::Wallet::WalletFeature>(*world).data.money, 99);
    // The main and stats records would be here if the driver had written anything.
    EXPECT_EQ(store().Keys(), std::vector<std::string>{"wallet"});
    EXPECT_EQ(log.Count(R"(store: saved "wallet")"), 1); // the set-up's own write
}

TEST_F(Store, AnUnreadableRecordIsSetAsideAndItsOwnerUsesDefaults) {
    // Valid JSON with text where a number belongs. The readable stat2 of 2 is not rescued: the
    // whole record counts as unreadable and all three values become 1.
    const std::string badStats = R"({"stat1":"high","stat2":2})";
    store().Set("stats", badStats);
    // Not JSON at all, the other way in which a record can be unreadable.
    store().Set("wallet", "money: 5");
    store().Set("main", R"({"timer":8,"count":2})");
    // Removes the lines logged by the writes above, so only what loading reports is counted.
    log.Clear();
    auto world = MakeWorld();
    world->Frames(1);
    EXPECT_EQ(Errors(), 2); // one line for each unreadable record
    // A second frame shows that the errors are reported once and do not come back with each frame.
    world->Frames(1);
    EXPECT_EQ(Errors(), 2);
    int statsLines = 0;
    for (const auto& line : log.Lines())
        statsLines += line.level == LogLevel::Error && line.text.find(R"("stats")") != std::string::npos;
    // The total of 2 could also come from two lines about one record, so the stats line is counted
    // by itself.
    EXPECT_EQ(statsLines, 1);

    const auto& stats = Feature<CORE::Stats::StatsFeature>(*world).data;
    EXPECT_EQ(std::vector<int>({stats.stat1, stats.stat2, stats.stat3}), std::vector<int>({1, 1, 1}));
    EXPECT_TRUE(stats.initialized);
    EXPECT_EQ(Feature<CORE::Wallet::WalletFeature>(*world).data.money, 0);
    EXPECT_EQ(Feature<CORE::Main::MainFeature>(*world).data.timer, 8); // a readable neighbour is unaffected
    // The original text is kept unchanged under the record's name with ".corrupt" added, so the
    // save that replaces the record does not lose it.
    EXPECT_EQ(store().Get("stats.corrupt"), badStats);
    EXPECT_EQ(store().Get("wallet.corrupt"), "money: 5");
    EXPECT_EQ(store().Get("stats"), R"({"stat1":1,"stat2":1,"stat3":1})"); // replaced by the first save
}

TEST_F(Store, MissingFieldsKeepTheDefaultsOfAMissingRecordAndOutOfRangeNumbersAreUnreadable) {
    // Just one of three fields is present: stat2 takes the stored 5 and the others keep their
    // default of 1.
    store().Set("stats", R"({"stat2":5})");
    // This is 2 to the power of 64 minus 1, beyond a signed 64-bit integer. It is treated as
    // unreadable and not cut down to fit.
    store().Set("wallet", R"({"money":18446744073709551615})");
    log.Clear();
    auto world = MakeWorld();
    world->Frames(1);
    const auto& stats = Feature<CORE::Stats::StatsFeature>(*world).data;
    EXPECT_EQ(std::vector<int>({stats.stat1, stats.stat2, stats.stat3}), std::vector<int>({1, 5, 1}));
    EXPECT_EQ(Feature<CORE::Wallet::WalletFeature>(*world).data.money, 0);
    EXPECT_EQ(store().Get("wallet.corrupt"), R"({"money":18446744073709551615})");
    // The one error belongs to the wallet. A missing field in stats is not reported as an error.
    EXPECT_EQ(Errors(), 1);
}

TEST_F(Store, ClearStoredDataRemovesEachRecordOrSaysItIsMissing) {
    auto world = MakeWorld();
    auto& main = Feature<CORE::Main::MainFeature>(*world);
    auto& wallet = Feature<CORE::Wallet::WalletFeature>(*world);
    auto& stats = Feature<CORE::Stats::StatsFeature>(*world);
    // A key that belongs to none of the three owners, to show that clearing removes just their own
    // records.
    store().Set("other", "kept");

    // No frame has run yet, so there is no wallet record and the call can only report that.
    wallet.ClearStoredData();
    EXPECT_EQ(log.Count("wallet --- not found"), 1);
    EXPECT_EQ(store().Keys(), std::vector<std::string>{"other"});

    // The first frame writes all three records, which gives the calls below something to remove.
    world->Frames(1);
    main.ClearStoredData();
    wallet.ClearStoredData();
    stats.ClearStoredData();
    EXPECT_EQ(log.Count("main --- cleared"), 1);
    EXPECT_EQ(log.Count("wallet --- cleared"), 1);
    EXPECT_EQ(log.Count("stats --- cleared"), 1);
    EXPECT_EQ(store().Keys(), std::vector<std::string>{"other"});
}

TEST_F(Store, EachSceneKeepsItsRecordsInItsOwnStore) {
    // Held outside the fixture, so two loaded scenes exist side by side, and store() reaches only
    // the one made below.
    auto other = OpenWorld();
    other->LoadSceneJson(kScene);
    auto* world = MakeWorld();
    world->Frames(1);
    other->Frames(1);
    // Different amounts in the two scenes, so a store shared by both would show the wrong one in
    // at least one comparison.
    Feature<CORE::Wallet::WalletFeature>(*world).data.money = 7;
    Feature<CORE::Wallet::WalletFeature>(*other).data.money = 9;
    world->scene().SendApplicationQuit();
    other->scene().SendApplicationQuit();
    EXPECT_EQ(store().Get("wallet"), R"({"money":7})");
    EXPECT_EQ(other->scene().System<KeyValueStore>().Get("wallet"), R"({"money":9})");
}

TEST_F(Store, WithoutAStoreTheGameRunsOnDefaults) {
    // Replaces the fixture's world with one whose store has not been opened.
    _world = std::make_unique<TestWorld>();
    auto world = MakeWorld();
    world->Frames(1);
    world->scene().SendApplicationQuit();
    const auto& stats = Feature<CORE::Stats::StatsFeature>(*world).data;
    EXPECT_EQ(std::vector<int>({stats.stat1, stats.stat2, stats.stat3}), std::vector<int>({1, 1, 1}));
    // Asks for at least one error and fixes no number. What matters is that the failure is
    // reported and the game carries on.
    EXPECT_GT(Errors(), 0);
    // A save that could not be written must not be logged as done.
    EXPECT_FALSE(log.Contains("store: saved"));
}

} // namespace
