/*
 * Tells a component registry how to fill each shell component from scene data: every type is
 * registered under its own kTypeName with a function that copies named fields into the new object.
 * One overload works on any registry and reports success; the other applies it to the process-wide
 * registry a single time.
 */
#include "shell/shell_components.h"

#include "platform/component_registry.h"
#include "shell/house_adverts.h"
#include "shell/interstitial_ad_component.h"
#include "shell/menu_controller.h"
#include "shell/push_registration_component.h"
#include "shell/settings_page.h"

namespace kuroha {

using engine::FieldReader;

bool RegisterShellComponents(engine::ComponentRegistry& registry) {
    // The quoted names are the keys looked up in the scene data, so renaming one here means
    // renaming it in the scenes as well. They match the member names only by convention.
    bool ok = registry.RegisterType<MenuController>(MenuController::kTypeName, [](MenuController& menu, FieldReader& fields) {
        fields.ReadNodeRef("parentView", menu.parentView);
        fields.ReadNodeRef("menuView", menu.menuView);
        fields.ReadNodeRef("logListView", menu.logListView);
        fields.ReadNodeRef("lineTemplate", menu.lineTemplate);
        fields.ReadNodeRef("backButton", menu.backButton);
        fields.ReadNodeRef("settingsView", menu.settingsView);
        fields.ReadNodeRef("pageTitle", menu.pageTitle);
    });
    // The registration stands to the left of && so that it runs even when an earlier one failed.
    // Written the other way round, one failure would skip all the types after it. The result is
    // true only if each registration succeeded.
    ok = registry.RegisterType<SettingsPage>(SettingsPage::kTypeName, [](SettingsPage& page, FieldReader& fields) {
        fields.ReadNodeRef("textSizeButton", page.textSizeButton);
        fields.ReadNodeRef("motionButton", page.motionButton);
        fields.ReadNodeRef("soundButton", page.soundButton);
    }) && ok;
    ok = registry.RegisterType<HouseAdverts>(HouseAdverts::kTypeName, [](HouseAdverts& adverts, FieldReader& fields) {
        fields.ReadNodeRef("topBanner", adverts.topBanner);
        fields.ReadNodeRef("bottomBanner", adverts.bottomBanner);
        fields.ReadNodeRef("rectBanner", adverts.rectBanner);
        fields.ReadNodeRef("interstitial", adverts.interstitial);
        fields.ReadNodeRef("video", adverts.video);
        fields.Read("videoSeconds", adverts.videoSeconds);
    }) && ok;
    ok = registry.RegisterType<InterstitialAdComponent>(InterstitialAdComponent::kTypeName,
                                                        [](InterstitialAdComponent&, FieldReader&) {}) && ok;
    // Its credentials and ids come from the settings file, never from the scene.
    ok = registry.RegisterType<PushRegistrationComponent>(PushRegistrationComponent::kTypeName,
                                                          [](PushRegistrationComponent&, FieldReader&) {}) && ok;
    return ok;
}

// Later calls return at once, so several start-up paths may call this without registering a type
// twice. The flag is a plain bool with no locking, so calls must not overlap on different threads.
void RegisterShellComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterShellComponents(engine::GetComponentRegistry());
}

}  // namespace kuroha
