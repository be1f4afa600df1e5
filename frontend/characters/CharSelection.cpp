/*
 * Steps CurrentCount through the nine characters and derives the screen from it. Start loads the
 * stored choice, Next and Prev change the count, and each of them calls CheckLock, which sets the
 * price label and buttons for that character. Update works beside it every frame: it handles the
 * buttons CheckLock leaves alone, refreshes the coin total and moves this object towards the
 * current stand. Ownership and coins live in PlayerPrefs, so Buy writes there and a delayed
 * CheckLock shows the result. The character stepped to is stored only on Select or Customize.
 */
#include "frontend/characters/CharSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendFacade.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"
#include "gameplay/audio/SoundController.h"

namespace game {

using engine::PlayerPrefs;

namespace {
struct CharSelectionState {
    engine::Ref<CharSelection> Instance;
};
}  // namespace

const engine::ButtonActionTable<CharSelection>& CharSelection::Actions() {
    static const engine::ButtonActionTable<CharSelection> table{
        {"Next", &CharSelection::Next},
        {"Prev", &CharSelection::Prev},
        {"BackBtn", &CharSelection::Back},
        {"Select", &CharSelection::Select},
        {"Customize", &CharSelection::Customize},
        {"FbShare", &CharSelection::FbShare},
        {"Buy", &CharSelection::Buy},
    };
    return table;
}

engine::Ref<CharSelection>& CharSelection::Instance() {
    return engine::Engine::Get().State<CharSelectionState>().Instance;
}

namespace {

constexpr int kN = FrontendKeys::kCharacters;

// Overload for the raw pointers that VideoButton returns and CheckLock takes from a label;
// screen::SetActive wants a Ref.
void SetActive(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

engine::GameObject* CharSelection::Stand(int n) const {
    const engine::Ref<engine::GameObject>* stands[kN] = {&Char1MovePos, &Char2MovePos, &Char3MovePos,
                                                         &Char4MovePos, &Char5MovePos, &Char6MovePos,
                                                         &Char7MovePos, &Char8MovePos, &Char9MovePos};
    return n >= 1 && n <= kN ? stands[n - 1]->get() : nullptr;
}

// The table starts at character 3, so 3 gives index 0 and 9 gives index 6; characters 1 and 2 have
// no video button and get null.
engine::GameObject* CharSelection::VideoButton(int n) const {
    const engine::Ref<engine::GameObject>* buttons[] = {
        &VideoBtnForChar3, &VideoBtnForChar4, &VideoBtnForChar5, &VideoBtnForChar6,
        &VideoBtnForChar7, &VideoBtnForChar8, &VideoBtnForChar9};
    return n >= 3 && n <= kN ? buttons[n - 3]->get() : nullptr;
}

// The labels come from the scene, so the bound is the list's own size, which may be below nine.
engine::Text* CharSelection::PriceLabel(int n) const {
    return n >= 1 && n <= static_cast<int>(PlayerPricesTexts.size()) ? PlayerPricesTexts[n - 1].get()
                                                                     : nullptr;
}

// Only a stored 1 counts as owned. CheckLock does not ask this for character 1, which is open
// without a key.
bool CharSelection::Owned(int n) const { return PlayerPrefs::GetInt(FrontendKeys::PlayerBuyed(n)) == 1; }

void CharSelection::Start() {
    screen::BeginScreen();
    Instance() = this;
    screen::SetActive(FShareToUnlock, false);
    if (!PlayerPrefs::HasKey(FrontendKeys::SelectedChar)) PlayerPrefs::SetInt(FrontendKeys::SelectedChar, 1);
    CurrentCount = FrontendKeys::Selected();
    CheckLock();
}

void CharSelection::OnDestroy() {
    // Clears the reference only if it still points here, so a newer screen that has already
    // registered itself is kept.
    if (Instance().get() == this) Instance() = nullptr;
}

void CharSelection::MakeVideoBTnsFalse() {
    for (int n = 3; n <= kN; ++n) SetActive(VideoButton(n), false);
}

// Call after a change of CurrentCount or of ownership. The branches leave some buttons alone:
// Update hides the video buttons for characters 1 and 2, the share offer on the others and the buy
// button on character 2.
void CharSelection::CheckLock() {
    const int n = CurrentCount;
    for (int k = 1; k <= static_cast<int>(PlayerPricesTexts.size()); ++k)
        if (engine::Text* label = PriceLabel(k)) SetActive(&label->gameObject(), k == n);
    if (n == 1) {
        screen::SetActive(BuyBtn, false);
        screen::SetActive(SelectBtn, true);
        screen::SetActive(CustomizeBtn, true);
    } else if (n == 2) {
        if (!Owned(2)) {
            screen::SetActive(FShareToUnlock, true);
            screen::SetActive(SelectBtn, false);
            screen::SetActive(CustomizeBtn, false);
        } else {
            if (engine::Text* label = PriceLabel(2)) label->text = "Available";
            screen::SetActive(FShareToUnlock, false);
            screen::SetActive(SelectBtn, true);
            screen::SetActive(CustomizeBtn, true);
        }
    } else {
        // Clears the button of the character just left before the current one's is shown; stepping
        // from 3 to 4 would otherwise leave both up.
        MakeVideoBTnsFalse();
        if (!Owned(n)) {
            SetActive(VideoButton(n), true);
            screen::SetActive(BuyBtn, true);
            screen::SetActive(SelectBtn, false);
            screen::SetActive(CustomizeBtn, false);
        } else {
            if (engine::Text* label = PriceLabel(n)) label->text = "Available";
            screen::SetActive(BuyBtn, false);
            screen::SetActive(SelectBtn, true);
            screen::SetActive(CustomizeBtn, true);
        }
    }
}

void CharSelection::Update() {
    const int n = CurrentCount;
    if (n == 1 || n == 2) MakeVideoBTnsFalse();
    if (n == 2) {
        // Read every frame, so the share offer gives way to Select and Customize as soon as the
        // key for character 2 becomes 1.
        const bool owned = Owned(2);
        screen::SetActive(FShareToUnlock, !owned);
        screen::SetActive(SelectBtn, owned);
        screen::SetActive(CustomizeBtn, owned);
        screen::SetActive(BuyBtn, false);
    } else {
        screen::SetActive(FShareToUnlock, false);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("Menu");
    screen::SetNumber(TotalCoins, PlayerPrefs::GetInt(FrontendKeys::TotalScore), shownCoins_);

    if (engine::GameObject* stand = Stand(n)) {
        const float dt = engine::Time::deltaTime();
        engine::Transform& me = transform();
        const engine::Transform& target = stand->transform();
        // Covers a share of the remaining distance, so the glide slows as it nears: at 60 frames a
        // second, 3 / 60 is 5% per frame. The turn below has a steady rate, 90 / 60 = 1.5 degrees
        // per frame.
        me.SetPosition(engine::Vector3::Lerp(me.position(), target.position(), dt * speedToMove));
        me.SetRotation(engine::Quaternion::RotateTowards(me.rotation(), target.rotation(), dt * RotateSpeed));
    }
}

void CharSelection::ButtonActions(std::string Button) { Actions().Run(*this, Button); }

void CharSelection::Next() {
    if (SoundController* s = screen::Sound()) s->CharSelCam();
    CurrentCount = CurrentCount >= kN ? 1 : CurrentCount + 1;
    CheckLock();
}

void CharSelection::Prev() {
    if (SoundController* s = screen::Sound()) s->CharSelCam();
    CurrentCount = CurrentCount <= 1 ? kN : CurrentCount - 1;
    CheckLock();
}

void CharSelection::Back() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("Menu");
}

void CharSelection::Select() {
    screen::PlayClick();
    PlayerPrefs::SetInt(FrontendKeys::SelectedChar, CurrentCount);
    engine::SceneManager::LoadScene("LevelSelectionNew");
}

void CharSelection::Customize() {
    screen::PlayClick();
    // CharSetUp reads its character from this key, so it is stored before the load.
    PlayerPrefs::SetInt(FrontendKeys::SelectedChar, CurrentCount);
    engine::SceneManager::LoadScene("CharSetUp");
}

// Opens the share and nothing more: ownership of character 2 is not written here.
void CharSelection::FbShare() { FrontendFacade::Get().NativeShare(ShareTarget::FACEBOOK); }

void CharSelection::Buy() {
    screen::PlayClick();
    const int n = CurrentCount;
    // Also stops a second charge: the buy button stays up until CheckLock runs 1.5 seconds later,
    // and a press in that time finds the character owned.
    if (n < 3 || n > kN || Owned(n)) return;
    // Character 3 costs kPrices[2], 35000: with 40000 coins 5000 are left, and with 34999 nothing
    // is stored.
    const int price = kPrices[n - 1];
    const int coins = PlayerPrefs::GetInt(FrontendKeys::TotalScore);
    if (coins < price) return;
    PlayerPrefs::SetInt(FrontendKeys::TotalScore, coins - price);
    PlayerPrefs::SetInt(FrontendKeys::PlayerBuyed(n), 1);
    screen::SetActive(StarsObj, true);
    // CheckLock reads CurrentCount when it fires, so it is right even if the player has stepped on
    // to another character.
    Invoke(&CharSelection::CheckLock, 1.5f);
}

void CharSelection::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Char1MovePos", Char1MovePos);
    r("Char2MovePos", Char2MovePos);
    r("Char3MovePos", Char3MovePos);
    r("Char4MovePos", Char4MovePos);
    r("Char5MovePos", Char5MovePos);
    r("Char6MovePos", Char6MovePos);
    r("Char7MovePos", Char7MovePos);
    r("Char8MovePos", Char8MovePos);
    r("Char9MovePos", Char9MovePos);
    r("speedToMove", speedToMove);
    r("RotateSpeed", RotateSpeed);
    r("BuyBtn", BuyBtn);
    r("SelectBtn", SelectBtn);
    r("CustomizeBtn", CustomizeBtn);
    r("FShareToUnlock", FShareToUnlock);
    r("PlayerPricesTexts", PlayerPricesTexts);
    r("StarsObj", StarsObj);
    r("TotalCoins", TotalCoins);
    r("VideoBtnForChar3", VideoBtnForChar3);
    r("VideoBtnForChar4", VideoBtnForChar4);
    r("VideoBtnForChar5", VideoBtnForChar5);
    r("VideoBtnForChar6", VideoBtnForChar6);
    r("VideoBtnForChar7", VideoBtnForChar7);
    r("VideoBtnForChar8", VideoBtnForChar8);
    r("VideoBtnForChar9", VideoBtnForChar9);
}

void CharSelection::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &CharSelection::ButtonActions);
    m.Add("CheckLock", &CharSelection::CheckLock);
    m.Add("MakeVideoBTnsFalse", &CharSelection::MakeVideoBTnsFalse);
}

}  // namespace game
