/*
 * Runs level choice on a screen of buttons, in two steps: a slot is chosen first and entered with
 * Next. Start fills in missing keys, opens the unlocked buttons and chooses the newest open slot.
 * Choose writes the choice to both the ClickedLevel field and the preference; Update paints the
 * screen from the preference, while Next enters the slot held in the field. Next sets entering_,
 * after which PressSlot changes nothing, so the choice cannot drift from the destination already
 * given to Loading.
 */
#include "frontend/levels/LevelSelectionNew.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"
#include "frontend/levels/SlotTable.h"
#include "frontend/screens/Loading.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Gives null both for an index outside the list and for an unset entry, so callers need only one
// test.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// Writes only when the key is missing, so a stored value, even 0, is left alone.
void SetDefault(const char* key, int value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

}  // namespace

const engine::ButtonActionTable<LevelSelectionNew>& LevelSelectionNew::Actions() {
    // The slot buttons are named by plain numbers, "1" to "25", and each name is bound to its own
    // instantiation of Slot; a new slot needs a new entry here.
    static const engine::ButtonActionTable<LevelSelectionNew> table{
        {"BackBtn", &LevelSelectionNew::Back}, {"NextBtn", &LevelSelectionNew::Next},
        {"1", &LevelSelectionNew::Slot<1>},    {"2", &LevelSelectionNew::Slot<2>},
        {"3", &LevelSelectionNew::Slot<3>},    {"4", &LevelSelectionNew::Slot<4>},
        {"5", &LevelSelectionNew::Slot<5>},    {"6", &LevelSelectionNew::Slot<6>},
        {"7", &LevelSelectionNew::Slot<7>},    {"8", &LevelSelectionNew::Slot<8>},
        {"9", &LevelSelectionNew::Slot<9>},    {"10", &LevelSelectionNew::Slot<10>},
        {"11", &LevelSelectionNew::Slot<11>},  {"12", &LevelSelectionNew::Slot<12>},
        {"13", &LevelSelectionNew::Slot<13>},  {"14", &LevelSelectionNew::Slot<14>},
        {"15", &LevelSelectionNew::Slot<15>},  {"16", &LevelSelectionNew::Slot<16>},
        {"17", &LevelSelectionNew::Slot<17>},  {"18", &LevelSelectionNew::Slot<18>},
        {"19", &LevelSelectionNew::Slot<19>},  {"20", &LevelSelectionNew::Slot<20>},
        {"21", &LevelSelectionNew::Slot<21>},  {"22", &LevelSelectionNew::Slot<22>},
        {"23", &LevelSelectionNew::Slot<23>},  {"24", &LevelSelectionNew::Slot<24>},
        {"25", &LevelSelectionNew::Slot<25>},
    };
    return table;
}

void LevelSelectionNew::Start() {
    screen::BeginScreen();
    entering_ = false;
    SetDefault(FrontendKeys::UnLockedLevels, FrontendKeys::kSlots);
    for (const char* k :
         {FrontendKeys::SecondAsstdone, FrontendKeys::ThirdAsstdone, FrontendKeys::FourthAsstdone})
        SetDefault(k, 0);
    if (PlayerPrefs::GetInt(FrontendKeys::UnLockedLevels) >= FrontendKeys::kSlots)
        PlayerPrefs::SetInt(FrontendKeys::UnLockedLevels, FrontendKeys::kSlots);
    for (const char* k : {FrontendKeys::BossAsst, FrontendKeys::TempAd1, FrontendKeys::TempAd2,
                          FrontendKeys::TempForEnveHelp})
        SetDefault(k, 0);

    // Unset buttons still add a null entry, which keeps images_ in line with AllLevels: images_[k]
    // belongs to slot k + 1. Clearing first keeps that true if Start runs again.
    images_.clear();
    for (const auto& b : AllLevels) images_.push_back(b ? b->GetComponent<engine::Image>() : nullptr);
    const int u = FrontendKeys::UnlockedLevels();
    for (int k = 0; k < u; ++k) {
        if (engine::GameObject* b = At(AllLevels, k)) b->SetActive(true);
        if (engine::GameObject* l = At(LockedLevels, k)) l->SetActive(false);
    }
    if (engine::GameObject* p = At(PresentLevel, u - 1)) p->SetActive(true);
    // The newest open slot is preselected, so Next works without a slot being pressed first.
    Choose(u);
    if (presentLevelText) presentLevelText->text = std::to_string(u);
    // The help panel appears only while exactly two slots are open and TempAd1 is still 0.
    if (u == 2 && PlayerPrefs::GetInt(FrontendKeys::TempAd1) == 0) {
        PlayerPrefs::SetInt(FrontendKeys::TempForEnveHelp, 1);
        screen::SetActive(TempEnveHelp, true);
    }
}

void LevelSelectionNew::Update() {
    const int u = FrontendKeys::UnlockedLevels();
    const int clicked = FrontendKeys::Clicked();
    const int n = static_cast<int>(images_.size());
    // All open slots are repainted first and the chosen one after them; in the reverse order the
    // chosen slot would lose its colour. With 5 open and 3 chosen, images_[2] ends up with
    // PresentLevelSprite.
    for (int k = 0; k < u && k < n; ++k)
        if (images_[k]) images_[k]->color = UnlockedSprite;
    if (clicked <= n && images_[clicked - 1]) images_[clicked - 1]->color = PresentLevelSprite;
    screen::SetNumber(presentLevelText, clicked, shownNumber_);
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("CharSel");
    // Every marker is set on each frame, so the marker of the previous choice goes off as the new
    // one comes on.
    for (int k = 0; k < static_cast<int>(PresentLevel.size()); ++k)
        screen::SetActive(PresentLevel[k], k == clicked - 1);
}

void LevelSelectionNew::Choose(int slot) {
    // Field and key change together because they have different readers: a choice written to only
    // one would be shown but not entered, or entered but not shown.
    ClickedLevel = slot;
    PlayerPrefs::SetInt(FrontendKeys::ClickedLevel, slot);
}

void LevelSelectionNew::ButtonActions(std::string ClickedButton) { Actions().Run(*this, ClickedButton); }

void LevelSelectionNew::PressSlot(int slot) {
    if (!entering_) Choose(slot);
}

void LevelSelectionNew::Back() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("CharSel");
}

void LevelSelectionNew::Next() {
    if (entering_) return;
    entering_ = true;
    // The clamp keeps the slot in 1..kSlots, and the corrected number is stored again so that the
    // results screens read the slot that is really entered.
    const int slot = std::clamp(ClickedLevel, 1, FrontendKeys::kSlots);
    PlayerPrefs::SetInt(FrontendKeys::ClickedLevel, slot);
    // Slot 1 gets no special case here: its destination goes through the loading scene like the
    // others, unlike in LevelSelection.
    Loading::LevelToLoad() = SlotTable::Destination(slot);
    Invoke(&LevelSelectionNew::CallNextPage, kEnterDelay);
}

void LevelSelectionNew::CallNextPage() { engine::SceneManager::LoadScene("Loading"); }

// Only hides the panel; the preferences written when it was opened stay as they are.
void LevelSelectionNew::close() { screen::SetActive(TempEnveHelp, false); }

void LevelSelectionNew::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("AllLevels", AllLevels);
    r("LockedLevels", LockedLevels);
    r("PresentLevel", PresentLevel);
    r("presentLevelText", presentLevelText);
    r("PresentLevelSprite", PresentLevelSprite);
    r("UnlockedSprite", UnlockedSprite);
    r("TempEnveHelp", TempEnveHelp);
}

void LevelSelectionNew::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &LevelSelectionNew::ButtonActions);
    m.Add("CallNextPage", &LevelSelectionNew::CallNextPage);
    m.Add("close", &LevelSelectionNew::close);
}

}  // namespace game
