// Prefab instances overriding their descendants: fields of a grandchild, added children and components,
// switched-off descendants, renames, nested prefabs overridden from inside and from outside, and the
// problems a bad override gives.
#include "tests/engine/data/ContentFixture.h"

#include "engine/data/Resources.h"

#include <fmt/format.h>

using engine::ContentProblem;
using engine::GameObject;
using engine::Vector3;
using Kind = engine::ContentProblemKind;

namespace datatest {
namespace {

// Writes three prefab files before each test; a test then adds its scene, calls LoadContentOk and
// loads or checks the scene. The marker ids differ from object to object, so a list of ids tells
// which component an override reached and which it left alone.
class Overrides : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Popup/Frame/Close with markers on every level; Holder on the root points at the close button.
        Prefab("Popup",
               {{"components", {{{"type", "Holder"}, {"hand", "Frame/Close"}, {"hp", 1}}}},
                {"children",
                 {{{"name", "Frame"},
                   {"components", {{{"type", "Marker"}, {"id", 1}}}},
                   {"children",
                    {{{"name", "Close"},
                      {"position", {1, 2, 3}},
                      {"components", {{{"type", "Marker"}, {"id", 2}}, {{"type", "Marker"}, {"id", 3}}}}},
                     {{"name", "Text"}, {"components", {{{"type", "Marker"}, {"id", 4}}}}}}}},
                  {{"name", "Shadow"}}}}});
        // Lamp/Bulb; a Street holds two lamps and overrides the second lamp's bulb from inside the prefab.
        Prefab("Lamp",
               {{"tag", "Enemy"},
                {"children", {{{"name", "Bulb"}, {"components", {{{"type", "Marker"}, {"id", 10}}}}}}}});
        // Gives one bulb two layers of values: Lamp writes id 10, and Street turns the bulb under
        // Lamp2 into 11 while the one under Lamp1 stays at 10. A scene can add a third layer from
        // outside.
        Prefab("Street",
               {{"children",
                 {{{"prefab", "Lamp"}, {"name", "Lamp1"}, {"position", {0, 0, 0}}},
                  {{"prefab", "Lamp"},
                   {"name", "Lamp2"},
                   {"position", {10, 0, 0}},
                   {"overrides", {{"Bulb", {{"components", {{{"type", "Marker"}, {"id", 11}}}}}}}}}}}});
    }
    // The path starts below root, so root's own name is not part of it. A null root or a path that
    // leads nowhere gives null, which MarkerIds turns into an empty list, so MarkerIds(At(...))
    // needs no check in between.
    static GameObject* At(GameObject* root, const char* path) {
        auto* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Roots of the running scenes by name, inactive ones too.
    GameObject* Root(const std::string& name) {
        // Templates are skipped because a loaded prefab can bear the same name as its instance,
        // for example "Popup", and objects with a parent because a descendant may share a root's
        // name. The first match is returned, so the roots of a test scene need different names.
        for (auto& o : eng().objects())
            if (o && !o->isTemplate() && !o->transform().parent() && o->name() == name) return o.get();
        return nullptr;
    }
    // The ids come in the order GetComponents returns the components, so a comparison with {2, 30}
    // checks which Marker got the value as well as the value itself.
    static std::vector<int> MarkerIds(GameObject* go) {
        std::vector<int> ids;
        if (go)
            for (Marker* m : go->GetComponents<Marker>()) ids.push_back(m->id);
        return ids;
    }
};

// Loads two instances of Popup side by side, Card with overrides and Plain with none, so that a
// change written into something they share would show up in Plain.
TEST_F(Overrides, ReachGrandchildrenAddChildrenAndSwitchDescendants) {
    // ordered_json: the entries must stay in this order (a rename, then the new name).
    using ordered = nlohmann::ordered_json;
    // Plain nlohmann::json sorts its keys, which would put "Frame/Caption" ahead of "Frame/Text",
    // and the new name would be looked up before the rename had made it. Dumping the ordered type
    // to text carries the order into the file.
    Write("scenes/Level.json",
          ordered{
              {"objects",
               ordered::array(
                   {{{"prefab", "Popup"}, {"name", "Plain"}},
                    {{"prefab", "Popup"},
                     {"name", "Card"},
                     {"components", {{{"type", "Holder"}, {"hp", 7}}}},
                     {"overrides",
                      {{"Frame/Close",
                        {{"position", {4, 5, 6}},
                         {"tag", "Player"},
                         {"layer", "UI"},
                         // the second Marker of Close; the first keeps its id; Holder is added; its reference
                         // is relative to Close
                         {"components",
                          {{{"type", "Marker"}},
                           {{"type", "Marker"}, {"id", 30}},
                           {{"type", "Holder"}, {"hand", "../Caption"}}}},
                         {"children",
                          {{{"name", "Icon"}, {"components", {{{"type", "Marker"}, {"id", 40}}}}}}}}},
                       {"Frame/Close/Icon", {{"scale", {2, 2, 2}}}},  // reaches a child the entry above added
                       {"Shadow", {{"active", false}}},
                       {"Frame/Text", {{"name", "Caption"}}},
                       {"Frame/Caption", {{"components", {{{"type", "Marker"}, {"id", 44}}}}}},
                       {"Frame", {{"children", {{{"name", "Badge"}}}}}},
                       {"Frame/Badge", {{"active", false}}}}},
                     {"children",
                      {{{"name", "Extra"},
                        {"components", {{{"type", "Holder"}, {"hand", "/Card/Frame/Caption"}}}}}}}}})}}
              .dump(1));
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Level")) << Logged();

    GameObject* card = Root("Card");
    ASSERT_NE(card, nullptr);
    GameObject* close = At(card, "Frame/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->transform().localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(close->tag(), "Player");
    EXPECT_EQ(close->layer(), 5);
    // Entries of a type pair up in order with the components already there: the first Marker entry
    // has no id and leaves 2 alone, the second writes 30 over 3. The parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(MarkerIds(close), (std::vector<int>{2, 30}));
    ASSERT_NE(close->GetComponent<Holder>(), nullptr);
    // "../Caption" goes up from Close to Frame and down to a child that is still called Text when
    // the entry for Close is reached. It resolves because references are looked up after the later
    // rename has been applied.
    EXPECT_EQ(close->GetComponent<Holder>()->hand.get(), At(card, "Frame/Caption"));
    GameObject* icon = At(close, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(MarkerIds(icon), std::vector<int>{40});
    EXPECT_EQ(icon->transform().localScale(), Vector3(2, 2, 2));
    ASSERT_NE(At(card, "Shadow"), nullptr);
    EXPECT_FALSE(At(card, "Shadow")->activeSelf());
    EXPECT_EQ(At(card, "Frame/Text"), nullptr);
    EXPECT_EQ(MarkerIds(At(card, "Frame/Caption")), (std::vector<int>{44}));
    ASSERT_NE(At(card, "Frame/Badge"), nullptr);
    EXPECT_FALSE(At(card, "Frame/Badge")->activeSelf());
    EXPECT_EQ(card->GetComponent<Holder>()->hp, 7);
    EXPECT_EQ(card->GetComponent<Holder>()->hand.get(), close);  // the template's own reference, remapped
    ASSERT_NE(At(card, "Extra"), nullptr);
    EXPECT_EQ(At(card, "Extra")->GetComponent<Holder>()->hand.get(), At(card, "Frame/Caption"));

    // Every component woke and loaded once; the switched-off one never woke.
    EXPECT_EQ(close->GetComponent<Holder>()->loadedCalls, 1);
    EXPECT_EQ(close->GetComponent<Holder>()->awakeCalls, 1);

    // The other instance and the template keep the prefab's values.
    GameObject* plain = Root("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(MarkerIds(At(plain, "Frame/Close")), (std::vector<int>{2, 3}));
    EXPECT_EQ(At(plain, "Frame/Close")->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(At(plain, "Shadow")->activeSelf());
    EXPECT_NE(At(plain, "Frame/Text"), nullptr);
    GameObject* tpl = engine::Resources::Load<GameObject>("Popup").get();
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(MarkerIds(At(tpl, "Frame/Close")), (std::vector<int>{2, 3}));
    EXPECT_EQ(At(tpl, "Frame/Close/Icon"), nullptr);
}

TEST_F(Overrides, SwitchedOffDescendantComesBackOn) {
    Prefab("Dim", {{"children", {{{"name", "Glow"}, {"active", false}}}}});
    // The first instance has no name of its own and takes the prefab's, which is why Root("Dim")
    // finds it below.
    Scene("Level", {{{"prefab", "Dim"}, {"overrides", {{"Glow", {{"active", true}}}}}},
                    {{"prefab", "Dim"}, {"name", "Off"}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Level")) << Logged();
    EXPECT_TRUE(At(Root("Dim"), "Glow")->activeSelf());
    EXPECT_FALSE(At(Root("Off"), "Glow")->activeSelf());
}

// Overrides, from a scene, a prefab that already overrides its own nested instance. The bulb under
// Main's Lamp2 goes from 10 in Lamp to 11 in Street and to 12 in the scene, so the layers must
// take effect from the innermost file outwards.
TEST_F(Overrides, NestedPrefabsTakeOverridesFromInsideAndOutside) {
    Scene("Town", {{{"prefab", "Street"}},
                   {{"prefab", "Street"},
                    {"name", "Main"},
                    {"overrides",
                     {{"Lamp2/Bulb", {{"components", {{{"type", "Marker"}, {"id", 12}}}}}},
                      {"Lamp1", {{"tag", "Player"}, {"children", {{{"name", "Sign"}}}}}}}}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Town")) << Logged();
    GameObject* street = Root("Street");
    GameObject* main = Root("Main");
    ASSERT_NE(street, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MarkerIds(At(street, "Lamp1/Bulb")), std::vector<int>{10});
    EXPECT_EQ(MarkerIds(At(street, "Lamp2/Bulb")), std::vector<int>{11});  // the prefab's own override
    EXPECT_EQ(MarkerIds(At(main, "Lamp2/Bulb")), std::vector<int>{12});    // the outer one wins
    EXPECT_EQ(At(main, "Lamp1")->tag(), "Player");
    EXPECT_EQ(At(main, "Lamp2")->tag(), "Enemy");
    EXPECT_NE(At(main, "Lamp1/Sign"), nullptr);
    EXPECT_EQ(At(street, "Lamp1/Sign"), nullptr);
    EXPECT_EQ(At(main, "Lamp2")->transform().localPosition(), Vector3(10, 0, 0));
}

TEST_F(Overrides, ManySiblingsAreFoundByName) {
    // A block of 300 houses overridden from its far end: each path finds its own house.
    nlohmann::json houses = nlohmann::json::array();
    nlohmann::json overrides = nlohmann::json::object();
    for (int i = 0; i < 300; ++i) {
        houses.push_back(
            {{"name", fmt::format("House{}", i)}, {"components", {{{"type", "Marker"}, {"id", i}}}}});
        // House number 299 - i gets 1000 + i: i = 0 writes 1000 to House299 and i = 299 writes
        // 1299 to House0. The houses' own ids stop at 299, so a house that was missed or mixed up
        // with another cannot show the right number.
        overrides[fmt::format("House{}", 299 - i)] = {
            {"components", {{{"type", "Marker"}, {"id", 1000 + i}}}}};
    }
    Prefab("Block", {{"children", houses}});
    Scene("Level", {{{"prefab", "Block"}, {"overrides", overrides}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Level")) << Logged();
    GameObject* block = Root("Block");
    // The expected values are 1299, 1298, 1149 and 1000. The string made by fmt::format lives
    // until the end of the full expression, so the pointer from c_str() is still good while At
    // uses it.
    for (int i : {0, 1, 150, 299})
        EXPECT_EQ(MarkerIds(At(block, fmt::format("House{}", i).c_str())), std::vector<int>{1000 + 299 - i});
}

// One row of the table: a root object with one fault and the problem it has to give. Rows are
// filled in by position, so the order of the members matters.
struct BadOverrideCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    nlohmann::json object;  // a root object of scenes/Bad.json
    Kind kind;
    // A path from the scene's root. It stops at the instance when the entry itself is bad and goes
    // on to the descendant when something inside a good entry is.
    const char* object_;  // the object the problem names
    const char* field;
    const char* message;  // part of the message
};

// googletest prints a parameter with this operator; without it the struct would come out as raw
// bytes. It sits in the struct's own namespace so that the lookup finds it.
std::ostream& operator<<(std::ostream& os, const BadOverrideCase& c) { return os << c.name; }

// Overrides is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second ::testing::Test base.
class BadOverrides : public Overrides, public ::testing::WithParamInterface<BadOverrideCase> {};

// nlohmann::json reads a braced list as an object when its items are pairs that start with a
// string, and as an array otherwise. So {{"Shadow", false}} is an object with one key, and {1, 2}
// is the array that OverridesNotObject needs.
const BadOverrideCase kBadOverrides[] = {
    {"NoSuchDescendant",
     {{"prefab", "Popup"}, {"name", "Card"}, {"overrides", {{"Frame/Clsoe", {{"active", false}}}}}},
     Kind::BadOverride,
     "/Card",
     "overrides[Frame/Clsoe]",
     "no descendant at \"Frame/Clsoe\": \"Frame\" has no child \"Clsoe\""},
    {"EmptyStep",
     {{"prefab", "Popup"}, {"overrides", {{"Frame//Close", {{"active", false}}}}}},
     Kind::BadOverride,
     "/Popup",
     "overrides[Frame//Close]",
     "empty step"},
    {"EmptyPath",
     {{"prefab", "Popup"}, {"overrides", {{"", {{"active", false}}}}}},
     Kind::BadOverride,
     "/Popup",
     "overrides[]",
     "empty step"},
    {"ValueNotObject",
     {{"prefab", "Popup"}, {"overrides", {{"Shadow", false}}}},
     Kind::WrongType,
     "/Popup",
     "overrides[Shadow]",
     "expected an object of fields"},
    {"OverridesNotObject",
     {{"prefab", "Popup"}, {"overrides", {1, 2}}},
     Kind::WrongType,
     "/Popup",
     "overrides",
     "got an array"},
    {"UnknownKey",
     {{"prefab", "Popup"}, {"overrides", {{"Shadow", {{"actve", false}}}}}},
     Kind::UnknownField,
     "/Popup",
     "overrides[Shadow].actve",
     "unknown field; an override has"},
    {"PrefabKey",
     {{"prefab", "Popup"}, {"overrides", {{"Shadow", {{"prefab", "Lamp"}}}}}},
     Kind::UnknownField,
     "/Popup",
     "overrides[Shadow].prefab",
     "cannot make a descendant a prefab instance"},
    {"NestedOverrides",
     {{"prefab", "Popup"}, {"overrides", {{"Frame", {{"overrides", {{"Close", {{"active", false}}}}}}}}}},
     Kind::UnknownField,
     "/Popup",
     "overrides[Frame].overrides",
     "overrides do not nest"},
    {"NotAnInstance",
     {{"name", "Box"}, {"overrides", {{"Lid", {{"active", false}}}}}},
     Kind::BadOverride,
     "/Box",
     "overrides",
     "only a prefab instance has overrides"},
    // Problems inside a good entry name the descendant.
    {"FieldInsideEntry",
     {{"prefab", "Popup"},
      {"overrides", {{"Frame/Close", {{"components", {{{"type", "Marker"}, {"idd", 1}}}}}}}}},
     Kind::UnknownField,
     "/Popup/Frame/Close",
     "Marker.idd",
     "unknown field"},
    {"RelativeRefInsideEntry",
     {{"prefab", "Popup"},
      {"overrides", {{"Frame", {{"components", {{{"type", "Holder"}, {"hand", "Shadow"}}}}}}}}},
     Kind::UnresolvedReference,
     "/Popup/Frame",
     "Holder.hand",
     "\"Frame\" has no child \"Shadow\""},
    {"TagInsideEntry",
     {{"prefab", "Popup"}, {"overrides", {{"Shadow", {{"tag", "Hero"}}}}}},
     Kind::BadValue,
     "/Popup/Shadow",
     "tag",
     "\"Hero\" is not a tag"},
};

// Each row goes through Check, and the result must hold exactly two problems: the expected one and
// the one for the unknown type in After. A third would mean that one mistake was reported twice or
// had spoilt something else.
TEST_P(BadOverrides, NameTheFileTheInstanceAndThePathAndKeepLoadingTheFile) {
    const BadOverrideCase& c = GetParam();
    // A broken object after the bad one shows that the rest of the file is still read.
    Scene("Bad", {c.object, {{"name", "After"}, {"components", {{{"type", "Nope"}}}}}});
    LoadContentOk();
    std::vector<ContentProblem> problems = Check("Bad");
    const ContentProblem* match = nullptr;
    bool after = false;
    for (const ContentProblem& p : problems) {
        if (p.kind == c.kind && p.object == c.object_ && p.field == c.field) match = &p;
        after |= p.object == "/After";
    }
    ASSERT_NE(match, nullptr) << "got:\n" << engine::DescribeAll(problems);
    EXPECT_TRUE(match->file.ends_with("scenes/Bad.json")) << match->file;
    EXPECT_NE(match->message.find(c.message), std::string::npos) << match->message;
    EXPECT_TRUE(after) << engine::DescribeAll(problems);
    EXPECT_EQ(problems.size(), 2u) << engine::DescribeAll(problems);
}

INSTANTIATE_TEST_SUITE_P(Table, BadOverrides, ::testing::ValuesIn(kBadOverrides),
                         [](const ::testing::TestParamInfo<BadOverrideCase>& i) {
                             return std::string(i.param.name);
                         });

// The bad path sits in a prefab that the scene merely uses, so the problem has to point at
// Avenue.json, where the mistake is written, and not at the scene that was checked.
TEST_F(Overrides, BadPathInsideAPrefabNamesThePrefabFile) {
    Prefab("Avenue",
           {{"children", {{{"prefab", "Lamp"}, {"overrides", {{"Bulb/Glass", {{"active", false}}}}}}}}});
    Scene("Level", {{{"prefab", "Avenue"}}});
    LoadContentOk();
    std::vector<ContentProblem> problems = Check("Level");
    const ContentProblem* match = nullptr;
    for (const ContentProblem& p : problems)
        if (p.kind == Kind::BadOverride) match = &p;
    ASSERT_NE(match, nullptr) << engine::DescribeAll(problems);
    EXPECT_TRUE(match->file.ends_with("prefabs/Avenue.json")) << match->file;
    EXPECT_EQ(match->object, "/Avenue/Lamp");
    EXPECT_EQ(match->field, "overrides[Bulb/Glass]");
    // The front of the description is the file's path, which depends on where the test content
    // lives, so its length is cut off and the rest is compared exactly.
    EXPECT_EQ(match->Describe().substr(match->file.size()),
              ": object \"/Avenue/Lamp\", field \"overrides[Bulb/Glass]\": no descendant at \"Bulb/Glass\": "
              "\"Bulb\" has no child \"Glass\"");
}

}  // namespace
}  // namespace datatest
