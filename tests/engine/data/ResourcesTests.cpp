// Resources: text assets, kinds registered by other modules (by code and by name in content), caching, and
// refusal of names that leave the content folder.
#include "tests/engine/data/ContentFixture.h"

#include "engine/data/Resources.h"

using engine::Ref;
using engine::Resources;
using engine::TextAsset;
using nlohmann::json;

namespace datatest {
namespace {

class Palette : public engine::Object {
    BT_OBJECT(Palette, engine::Object)
public:
    explicit Palette(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

// Refers to a Palette from content: the "palette" key in a scene file takes a resource name, and
// the registered loader turns it into the object.
class Painter : public engine::Behaviour {
    BT_OBJECT(Painter, engine::Behaviour)
public:
    Ref<Palette> palette;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r("palette", palette);
    }
};

// A global because the loader captures nothing and has to count across calls. It outlives a test,
// so SetUp sets it back to 0.
int g_paletteLoads = 0;

class ResourcesTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        engine::Register<Painter>();
        g_paletteLoads = 0;
        // For a name it does not have, the loader returns null and fills in error; that text ends
        // up in the warning the tests look for.
        Resources::RegisterLoader<Palette>(
            [](const std::string& name, std::string& error) -> std::unique_ptr<Palette> {
                ++g_paletteLoads;
                if (name != "Warm") {
                    error = "only Warm exists";
                    return nullptr;
                }
                return std::make_unique<Palette>(name);
            });
        LoadContentOk();
    }
};

TEST_F(ResourcesTest, TextAssetsByNameWithOrWithoutExtension) {
    // SetUp has already loaded the content, so these files must be found when they are asked for.
    Write("text/Strings.csv", "key,en\nplay,Play\n");
    Write("text/config.json", "{\"a\": 1}");
    Write("text/Levels/Intro.txt", "once upon a time");
    Ref<TextAsset> strings = Resources::Load<TextAsset>("Strings");
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->text(), "key,en\nplay,Play\n");
    EXPECT_EQ(strings->name(), "Strings");
    EXPECT_EQ(Resources::Load<TextAsset>("Strings"), strings);  // cached
    EXPECT_EQ(Resources::Load<TextAsset>("config.json")->text(), "{\"a\": 1}");
    EXPECT_EQ(Resources::Load<TextAsset>("Levels/Intro")->text(), "once upon a time");
}

TEST_F(ResourcesTest, MissingAndUnsafeNamesGiveNullWithAWarning) {
    // Lies beside the text folder, so "../secret" would reach a real file if the name were let
    // through.
    Write("secret.txt", "not a text asset");
    for (const char* name :
         {"Missing", "../secret", "../settings.json", "/etc/passwd", "a//b", "", "text\\x"}) {
        // Cleared for each name so that the count of 1 belongs to that name. The check after the
        // loop needs "text\\x" to stay last in the list, because earlier warnings are gone by
        // then.
        log.Clear();
        EXPECT_FALSE(Resources::Load<TextAsset>(name)) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << name;
    }
    EXPECT_TRUE(
        log.Contains("Resources.Load<TextAsset>(\"text\\x\"): \"text\\x\" is not a usable resource name"));
}

TEST_F(ResourcesTest, RegisteredKindsLoadOnceByCodeAndByContent) {
    Ref<Palette> warm = Resources::Load<Palette>("Warm");
    ASSERT_TRUE(warm);
    EXPECT_EQ(Resources::Load<Palette>("Warm"), warm);
    EXPECT_FALSE(Resources::Load<Palette>("Cold"));
    EXPECT_FALSE(Resources::Load<Palette>("Cold"));  // the failure is remembered too
    // Four requests, two loader calls: one for Warm and one for Cold.
    EXPECT_EQ(g_paletteLoads, 2);
    EXPECT_TRUE(
        log.Contains("Resources.Load<Palette>(\"Cold\"): only Warm exists", engine::LogLevel::Warning));

    Scene("Studio", {{{"name", "Easel"}, {"components", {{{"type", "Painter"}, {"palette", "Warm"}}}}}});
    ASSERT_TRUE(eng().LoadSceneNow("Studio")) << Logged();
    auto* painter = engine::GameObject::Find("Easel")->GetComponent<Painter>();
    EXPECT_EQ(painter->palette, warm);
    // Still 2: the scene got Warm from the same cache as the code.
    EXPECT_EQ(g_paletteLoads, 2);

    json dump = json::parse(engine::DumpState());
    for (auto& o : dump["objects"]) {
        if (o["path"] == "/Easel") {
            EXPECT_EQ(o["components"][0]["palette"], "Warm");
        }
    }
}

TEST_F(ResourcesTest, ResourcesDieWithTheEngine) {
    Write("text/Note.txt", "x");
    Ref<TextAsset> note = Resources::Load<TextAsset>("Note");
    Ref<engine::GameObject> prefab;
    Prefab("Box", {{"components", {{{"type", "Marker"}}}}});
    prefab = Resources::Load<engine::GameObject>("Box");
    ASSERT_TRUE(note);
    ASSERT_TRUE(prefab);
    // A Ref does not keep its object alive: both turn false once the engine is gone. From here on
    // the fixture has no engine to use.
    engine_.reset();
    EXPECT_FALSE(note);
    EXPECT_FALSE(prefab);
}

}  // namespace
}  // namespace datatest
