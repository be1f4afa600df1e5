/*
 * Picks the plugin object the game gets, from the installed factory or else the desktop kind, and
 * queues its answers through SdkMessages.
 */
#include "engine/sdk/NativePlugin.h"

#include "engine/sdk/DesktopNativePlugin.h"
#include "engine/sdk/SdkMessages.h"

namespace engine::sdk {

namespace {
// Built on first use, so SetFactory works even during static initialisation.
NativePlugin::Factory& factory() {
    static NativePlugin::Factory f;
    return f;
}
}  // namespace

std::unique_ptr<NativePlugin> NativePlugin::Create() {
    if (factory()) return factory()();
    return std::make_unique<DesktopNativePlugin>();
}

void NativePlugin::SetFactory(Factory f) { factory() = std::move(f); }

void NativePlugin::Send(const std::string& method, const std::string& arg) const {
    SdkMessages::Post(receiver_, method, arg);
}

}  // namespace engine::sdk
