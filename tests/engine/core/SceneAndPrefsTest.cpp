// Scene loading (deferred, asynchronous, failing) and the durable preference store.
#include "tests/EngineFixture.h"

#include "engine/core/GameObject.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Counts Awake calls over all Waker instances. It is a global because the scene builders create
// the components and the tests hold no pointer to them.
int g_wakes = 0;
struct Waker : Behaviour {
    void Awake() override { ++g_wakes; }
};

class SceneTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_wakes = 0;
        // The position in this list is the build index: Menu is 0 and Level1 is 1, so the index 7
        // used below matches nothing.
        SceneManager::SetBuildList({"Menu", "Level1"});
        SceneManager::SetAlias("charSel", "Level1");
        SceneManager::RegisterScene("Menu", [] { GameObject::Create("MenuRoot")->AddComponent<Waker>(); });
        SceneManager::RegisterScene("Level1", [] { GameObject::Create("LevelRoot")->AddComponent<Waker>(); });
    }
};

// Returns the whole file as text. A file that can't be opened gives an empty string, so a search
// in the result then fails.
std::string ReadFile(const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(SceneTest, LoadByNameIndexOrAliasAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    // The request was accepted, but the load waits for the end of the frame, so no scene is active
    // yet.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    ASSERT_TRUE(SceneManager::LoadScene("charSel"));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    ASSERT_TRUE(eng().LoadSceneNow("Menu"));
    EXPECT_FALSE(SceneManager::LoadScene("menu"));  // names are case-sensitive
    EXPECT_FALSE(SceneManager::LoadScene(7));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // The error has to name the scene that was asked for, not just report a failure.
    EXPECT_TRUE(log.Contains("menu", LogLevel::Error));
}

TEST_F(SceneTest, AFailingBuildKeepsTheCurrentScene) {
    SceneManager::SetBuildList({"Menu", "Level1", "Broken"});
    SceneManager::SetSceneProvider([](const std::string& name) -> SceneBuilder {
        // An empty builder means the provider has no such scene. Menu gets that answer too and
        // still loads, through its registration in SetUp.
        if (name != "Broken") return {};
        return [](std::string& error) {
            // Creates an object before reporting failure, so the test can tell whether a
            // half-finished build is thrown away.
            GameObject::Create("HalfBuilt");
            error = "Broken.json: bad field";
            return false;
        };
    });
    ASSERT_TRUE(eng().LoadSceneNow("Menu"));
    // Accepted because "Broken" is a listed name. The builder runs only at the end of the frame,
    // so the failure shows in the log and not in this result.
    ASSERT_TRUE(SceneManager::LoadScene("Broken"));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(GameObject::Find("HalfBuilt"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_TRUE(log.Contains("bad field", LogLevel::Error));
}

TEST_F(SceneTest, AsyncLoadWithActivationHeldParksAtNinetyPercentAndWakesNothing) {
    ASSERT_TRUE(eng().LoadSceneNow("Menu"));
    int wakesBefore = g_wakes;
    auto op = SceneManager::LoadSceneAsync("Level1");
    // Must be set before a frame runs, or the load could finish and switch scenes first.
    op->allowSceneActivation = false;
    Frames(20);
    // Held back, the load stops at 0.9 however many frames pass, and isDone stays false until
    // activation is allowed.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(g_wakes, wakesBefore);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    // Exactly one more wake: the Waker of Level1 woke on activation and not while the load was
    // parked.
    EXPECT_EQ(g_wakes, wakesBefore + 1);
}

TEST_F(SceneTest, SceneEventsFireInOrder) {
    std::vector<std::string> order;
    SceneManager::sceneUnloaded().Add([&](Scene s) { order.push_back("unloaded " + s.name); });
    SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { order.push_back("loaded " + s.name); });
    eng().LoadSceneNow("Menu");
    eng().LoadSceneNow("Level1");
    // The first load has no earlier scene to unload, so it gives one entry. The second reports
    // Menu as unloaded before Level1 as loaded.
    EXPECT_EQ(order, (std::vector<std::string>{"loaded Menu", "unloaded Menu", "loaded Level1"}));
}

using PrefsTest = bt_test::EngineFixture;

TEST_F(PrefsTest, ValuesKeepTheirKindAcrossSaveAndLoad) {
    PlayerPrefs::SetInt("TotalScore", 2500);
    // A whole number on purpose: the file must keep it recognisable as a float, or the kind would
    // be lost on loading.
    PlayerPrefs::SetFloat("Volume", 1.0f);
    PlayerPrefs::SetString("Name", "Guest \"one\"");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("TotalScore", 1);  // not saved
    // Replaces the values in memory with those of the file, so the unsaved 1 gives way to 2500.
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalScore"), 2500);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1);  // a float is not an int
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Guest \"one\"");
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);
    PlayerPrefs::DeleteKey("Name");
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
}

TEST_F(PrefsTest, AnInterruptedWriteLosesNothingThatWasSaved) {
    PlayerPrefs::SetInt("UnLockedLevels", 25);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The next write runs out of disk space part way: its temporary file is a link to /dev/full, which takes
    // the open but fails the flush, as a full or failing disk does.
    const std::string tmp = PlayerPrefs::FilePath() + ".tmp";
    // Placed at the very path Save uses for its temporary file, so the next Save writes through
    // the link.
    fs::create_symlink("/dev/full", tmp);
    PlayerPrefs::SetInt("UnLockedLevels", 26);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::dirty());  // kept for the next try
    EXPECT_TRUE(log.Contains("could not save the preferences", LogLevel::Error));
    // symlink_status looks at the link itself. A plain exists(tmp) would follow it to /dev/full
    // and report true for as long as the link was there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));  // the broken temporary is cleared away
    // Read from disk and not through PlayerPrefs, whose memory already holds 26.
    EXPECT_NE(ReadFile(PlayerPrefs::FilePath()).find("\"UnLockedLevels\": 25"), std::string::npos);
    // The failed write did not touch what was saved, and the retry goes through.
    ASSERT_TRUE(PlayerPrefs::Save());
    // This 1 stays in memory only. Load must then bring back 26, the value that survived the
    // failed Save and was written by the retry.
    PlayerPrefs::SetInt("UnLockedLevels", 1);
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("UnLockedLevels"), 26);
}

TEST_F(PrefsTest, ACorruptFileIsKeptAsideAndTheGameStartsEmpty) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(PlayerPrefs::FilePath()) << "{ not json";
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalScore"));
    EXPECT_TRUE(fs::exists(PlayerPrefs::FilePath() + ".corrupt"));
    // The unreadable text is kept word for word under the new name.
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".corrupt"), "{ not json");
    EXPECT_TRUE(log.Contains("corrupt", LogLevel::Error));
}

TEST_F(PrefsTest, TheStoreIsWrittenOnSceneLoad) {
    PlayerPrefs::Install();
    SceneManager::RegisterScene("S", [] {});
    PlayerPrefs::SetInt("IsIntroDone", 1);
    // The test never calls Save itself, so a clean dirty flag and the key in the file can come
    // only from the scene load.
    eng().LoadSceneNow("S");
    EXPECT_FALSE(PlayerPrefs::dirty());
    EXPECT_NE(ReadFile(PlayerPrefs::FilePath()).find("IsIntroDone"), std::string::npos);
}
