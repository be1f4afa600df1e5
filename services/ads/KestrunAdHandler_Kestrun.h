// KestrunAdHandler_Kestrun: the house-ad step of the start-up chain. It downloads the house-ad image (the
// game that CommonData's MenuAd.KestrunAd advertises) into "<persistent data>/kestrun_ad.jpg" at most once
// per calendar day and again whenever the advertised package changes, and then tells the facade to go on
// (OnKestrunAdLoaded) exactly once, whatever happened.
//
// The image is checked before it is kept (a PNG or JPEG within the byte and pixel caps; written to a
// temporary file and renamed when whole). "previous_pkg" names the package the file on disk shows: it is
// written together with the file, so the menu-ad scene never shows an old image for a new package. A stored
// date that cannot be read back counts as "not today" and the image is fetched again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"

#include <string>

namespace game {

class KestrunAdHandler_Kestrun : public engine::Behaviour {
    BT_OBJECT(KestrunAdHandler_Kestrun, engine::Behaviour)
public:
    static engine::InstanceRef<KestrunAdHandler_Kestrun> Instance;
    bool isIntialized = false;

    static std::string ImagePath();

    void Awake() override;
    engine::Routine Initialize();
    void DownLoadAd();

private:
    void Finish(bool downloaded, const std::string& package);
};

}  // namespace game
