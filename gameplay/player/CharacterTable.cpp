/*
 * Loads the character facts from JSON into a table indexed by character number and answers lookups
 * from it. The first lookup reads the file and caches the result in the engine's state; later ones
 * only index the cache. Reading goes on past a bad entry, so one pass collects the problems of the
 * whole list while the good entries stay usable. The content check runs the same reader but leaves
 * the cache alone.
 */
#include "gameplay/player/CharacterTable.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/data/ContentFile.h"
#include "engine/data/JsonReader.h"
#include "gameplay/player/PlayerKeys.h"

#include <fmt/format.h>

#include <string>

// The numbers follow the declaration order of the enumerators, so reordering or adding one means
// changing these lists too.
BT_ENUM_NAMES(game::CharacterFacts::Voice, {{"None", 0}, {"Male", 1}, {"Female", 2}, {"Robot", 3}})
BT_ENUM_NAMES(game::CharacterFacts::AirCamera, {{"Follow", 0}, {"Orbit", 1}})

namespace game {
namespace {

// Character numbers are what the selection screen stores in "SelectedChar" and what the item keys are named
// by.
constexpr int kFirstCharacter = 1;
constexpr int kLastCharacter = 9;

// Indexed by character number; entry 0 is unused.
std::vector<CharacterFacts> Read(std::vector<engine::ContentProblem>& problems) {
    // Ten slots, so that numbers 1 to 9 index directly. The early returns below hand back this
    // full-sized table as well, which Find relies on when it indexes without a size check.
    std::vector<CharacterFacts> table(kLastCharacter + 1);
    const std::string file = engine::Application::dataPath() + "/characters.json";
    engine::JsonDocument doc;
    if (!engine::ContentFile::ReadDocument(file, doc, problems)) return table;
    auto problem = [&](engine::ContentProblemKind kind, std::string object, std::string field,
                       std::string why) {
        problems.push_back({kind, file, 0, 0, std::move(object), std::move(field), std::move(why)});
    };
    const engine::JsonValue* list = doc.root().is_object() ? doc.root().Get("characters") : nullptr;
    if (!list || !list->is_array()) {
        problem(engine::ContentProblemKind::MissingField, {}, "characters",
                "expected {\"characters\": [ {\"number\": 1, ...}, ... ]}");
        return table;
    }
    for (const engine::JsonMember& m : doc.root().fields())
        if (m.key != "characters")
            problem(engine::ContentProblemKind::UnknownField, {}, std::string(m.key),
                    "unknown field; the file has \"characters\"");
    engine::JsonReader reader(file, problems);
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = fmt::format("characters[{}]", i);
        if (!(*list)[i].is_object()) {
            problem(engine::ContentProblemKind::WrongType, path, {}, "expected an object of character facts");
            continue;
        }
        CharacterFacts facts;
        reader.ReadRecord(facts, (*list)[i], path, {});
        // An entry that sets no number keeps the default 0 and is reported here.
        if (facts.number < kFirstCharacter || facts.number > kLastCharacter) {
            problem(engine::ContentProblemKind::BadValue, path, "number",
                    fmt::format("{} is not a character number {}..{}", facts.number, kFirstCharacter,
                                kLastCharacter));
        } else if (table[static_cast<size_t>(facts.number)].number != 0) {
            // The first entry wins: a second one for character 3 is reported and dropped. A slot
            // whose number is still 0 counts as free.
            problem(engine::ContentProblemKind::BadValue, path, "number",
                    fmt::format("character {} is listed twice", facts.number));
        } else {
            table[static_cast<size_t>(facts.number)] = facts;
        }
    }
    return table;
}

struct CharacterState {
    bool loaded = false;
    std::vector<CharacterFacts> table;
};

const std::vector<CharacterFacts>& Table() {
    CharacterState& s = engine::Engine::Get().State<CharacterState>();
    if (!s.loaded) {
        // Set before the read, so a faulty or absent file is read and logged once, not at each
        // lookup.
        s.loaded = true;
        std::vector<engine::ContentProblem> problems;
        s.table = Read(problems);
        if (!problems.empty()) engine::Debug::LogError("character table:\n{}", engine::DescribeAll(problems));
    }
    return s.table;
}

}  // namespace

void CharacterFacts::Reflect(engine::Reflector& r) {
    r("number", number);
    r("voice", voice);
    r("jumpSound", jumpSound);
    r("airCamera", airCamera);
    r("anyWeaponFlagArms", anyWeaponFlagArms);
}

const CharacterFacts* CharacterTable::Find(int number) {
    const auto& table = Table();
    if (number < kFirstCharacter || number > kLastCharacter) return nullptr;
    const CharacterFacts& f = table[static_cast<size_t>(number)];
    // An unlisted character's slot still holds number 0, so Find(4) without an entry 4 compares 0
    // with 4 and gives null. The pointer leads into the cached table, which is not changed after
    // loading.
    return f.number == number ? &f : nullptr;
}

const CharacterFacts* CharacterTable::Selected() { return Find(PlayerKeys::SelectedCharacter()); }

std::vector<engine::ContentProblem> CharacterTable::Check() {
    std::vector<engine::ContentProblem> problems;
    Read(problems);
    return problems;
}

}  // namespace game
