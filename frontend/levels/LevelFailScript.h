// LevelFailScript: the results of a lost level ("LevelFail"). It allows pausing again, slides its buttons in,
// shows the balance and reports the page; it pays nothing and changes no progress. "Retry" enters the same
// slot again by the slot table (the intro level while "IsIntroDone" is 0), "Home" and the back key open the
// menu. None of its buttons clicks.
//
// A retry is final: further presses of "Retry" before the loading screen opens are ignored.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"
#include "frontend/ScreenUtil.h"

namespace engine {
class Text;
}

namespace game {

class LevelFailScript : public engine::Behaviour {
    BT_OBJECT(LevelFailScript, engine::Behaviour)
  public:
    static constexpr float kRetryDelay = 0.6f;

    engine::Ref<engine::Text> TotalCash;
    engine::Ref<engine::GameObject> NextBtn, HomeBtn, MoreGamesBtn;
    std::string PublisherName = screen::kPublisherName;
    std::string FeaturedGameId = screen::kFeaturedGameId;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<LevelFailScript>& Actions();

    void LevelFailButtonAction(std::string ButtonClick);
    void CallNextPage();
    void ShowAd();

    void Retry();
    void Home();
    void MoreGames();
    void FeaturedGame();

  private:
    bool retrying_ = false;
};

}  // namespace game
