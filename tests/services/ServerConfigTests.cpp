// The configuration documents: tolerant reading, the packaged copies, and the loader's fallback per document.
#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "services/core/ServerDataHandler.h"

namespace {

using game::ADS;
using game::BaseData;
using game::CommonData;
using game::ServerDataHandler;

// Checks the path of the two configuration documents from raw text to the handler's fields. Parse
// gives no result for text that is not a JSON object, but replaces single bad or absent fields by
// defaults and logs a warning. ReadPackaged supplies the built-in text, and LoadServerData chooses
// between server and package for each document separately. The log serves as evidence throughout,
// so some tests clear it before the step they examine.
class ServerConfigTest : public bt_test::ServicesFixture {};

TEST_F(ServerConfigTest, ReadingIsTolerantAndReportsWhatItDefaulted) {
    // One text mixes the cases: 2 and 0 are known networks, 99 is not, PromoCoins has the wrong
    // type, and several keys are absent. The document as a whole must still be accepted.
    auto base = ServerDataHandler::Parse<BaseData>(
        R"({"MenuAds": [2, 0], "RewardVideoAds": [3, 99], "InterstitialAdsShowingType": 2,
            "Promo": {"PromoCoins": "lots", "PromoCode": "ABC"}, "AdsDelay": {"AdToAdDelay": 2.5}})",
        "remote");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->MenuAds, (std::vector<ADS>{ADS::ADMOB, ADS::KESTRUN}));
    EXPECT_EQ(base->InterstitialAdsShowingType, game::ADSHOWINGTYPE::BACKUP_ROTATIONAL);
    EXPECT_EQ(base->RewardedAdsShowingType, game::ADSHOWINGTYPE::ROTATIONAL) << "absent: its default";
    EXPECT_FALSE(base->isalterAds);
    EXPECT_FALSE(base->RatePopUp.isEnabled);
    EXPECT_EQ(base->Promo.PromoCoins, 0) << "wrong type: the default";
    EXPECT_EQ(base->Promo.PromoCode, "ABC");
    EXPECT_FLOAT_EQ(base->AdsDelay.AdToAdDelay, 2.5f);
    EXPECT_TRUE(log.Contains("PromoCoins", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"isalterAds\" is missing", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("99", engine::LogLevel::Warning)) << "an unknown network number is reported";

    // Here the whole document is refused. The array and null are valid JSON, but neither is an
    // object with keys to read.
    for (const char* bad : {"", "not json", "[1, 2]", "{\"MenuAds\": [0, ", "null"})
        EXPECT_FALSE(ServerDataHandler::Parse<CommonData>(bad, "remote")) << bad;
}

TEST_F(ServerConfigTest, PackagedCopiesAreCompleteAndNamesCannotLeaveTheTextFolder) {
    // The loop below looks at every logged line, so lines from before the two reads must be gone.
    log.Clear();
    auto common = ServerDataHandler::Parse<CommonData>(ServerDataHandler::ReadPackaged("CommonData"), "packaged");
    auto base = ServerDataHandler::Parse<BaseData>(ServerDataHandler::ReadPackaged("BaseData"), "packaged");
    ASSERT_TRUE(common && base);
    // The packaged copies name every key but the published version (no update check without a server).
    for (const auto& line : log.lines)
        if (line.text.find("is missing") != std::string::npos) {
            EXPECT_NE(line.text.find("key \"version\" is missing"), std::string::npos) << line.text;
        }
    EXPECT_EQ(base->MenuAds, std::vector<ADS>{ADS::KESTRUN});
    EXPECT_FALSE(common->MenuAd.KestrunAd.PackageName.empty());
    // A parent path, an absolute path, a name with a space and an empty name all have to read as
    // empty text.
    for (const char* name : {"../settings", "/etc/passwd", "Base Data", ""})
        EXPECT_TRUE(ServerDataHandler::ReadPackaged(name).empty()) << name;
}

TEST_F(ServerConfigTest, EachDocumentFallsBackToItsPackagedCopyOnItsOwn) {
    devserver::Options o;
    o.publishedVersion = "7.5";
    // Only the common document fails, so the base document shows whether one failure drags the
    // other along.
    Serve(o).SetFailure("common", devserver::Failure::Status500);
    auto* go = engine::GameObject::Create("PluginManager");
    // The facade supplies the addresses; switched off, it does not run a start-up chain of its own.
    go->AddComponent<game::PluginManager>()->SetEnabled(false);
    auto* handler = go->AddComponent<ServerDataHandler>();
    handler->StartCoroutine(handler->LoadServerData());
    ASSERT_TRUE(RunUntil([&] { return handler->isInitilized; }, 5));
    ASSERT_TRUE(handler->CommonData && handler->BaseData);
    // The packaged base data has no version, so 7.5 can only have come from the server.
    EXPECT_EQ(handler->BaseData->version.x86, "7.5") << "base data from the server";
    EXPECT_TRUE(handler->BaseData->version.armv7 == "7.5");
    EXPECT_TRUE(log.Contains("HTTP 500", engine::LogLevel::Warning)) << "common data from the package";
    // A single hit also shows that the failed document was not asked for again before the
    // fallback.
    EXPECT_EQ(server->hits("common"), 1);
    EXPECT_EQ(server->hits("base"), 1);
}

TEST_F(ServerConfigTest, DefaultDocumentsGoToTheLogCommonFirstWithoutBuiltInCodes) {
    auto* pm = engine::GameObject::Create("PluginManager")->AddComponent<game::PluginManager>();
    pm->SetEnabled(false);
    log.Clear();
    pm->CreateDefaultServerJSON();
    // One line per document and nothing else, which lets the checks below pick them by position.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].text.find("CommonData"), std::string::npos);
    const std::string base = log.lines[1].text;
    // Networks are written as numbers and without spaces, in the same form that Parse reads.
    EXPECT_NE(base.find("\"MenuAds\":[2,0]"), std::string::npos) << base;
    EXPECT_NE(base.find("\"AdToAdDelay\":30"), std::string::npos) << base;
    EXPECT_EQ(base.find("\"version\""), std::string::npos) << "no version in the defaults";
    EXPECT_NE(base.find("\"PromoCode\":\"\""), std::string::npos) << "the code comes from settings (none set)";
}

}  // namespace
