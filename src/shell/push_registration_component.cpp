/*
 * Copies the push settings into the component's fields and starts the platform's push client with
 * them, once. Start has to read the settings and pick the production ids before it calls
 * EnsureClient, because the client is given the fields as they stand at that moment and later
 * changes to them are not passed on.
 */
#include "shell/push_registration_component.h"

#include "platform/services.h"

namespace kuroha {

void PushRegistrationComponent::ReadSettings(const AppProperty::Settings& settings) {
    accessKey = settings.pushAccessKey;
    secretKey = settings.pushSecretKey;
    androidProductionAppId = settings.pushAndroidProductionAppId;
    androidDevelopmentAppId = settings.pushAndroidDevelopmentAppId;
    iosProductionAppId = settings.pushIosProductionAppId;
    iosDevelopmentAppId = settings.pushIosDevelopmentAppId;
    androidProjectNumber = settings.pushAndroidProjectNumber;
    // Only the region has a fallback; the other settings are copied even when empty.
    region = settings.pushServiceRegion.empty() ? kDefaultPushRegion : settings.pushServiceRegion;
}

void PushRegistrationComponent::Start() {
    ReadSettings(AppProperty::GetSettings());
    applicationIdAndroid = androidProductionAppId;
    applicationIdIos = iosProductionAppId;
    EnsureClient();
}

void PushRegistrationComponent::EnsureClient() {
    if (m_clientStarted) return;
    // Set before the client starts, so later calls return at once whatever becomes of the start.
    m_clientStarted = true;
    engine::PushClientSettings client;
    client.accessKey = accessKey;
    client.secretKey = secretKey;
    client.applicationIdAndroid = applicationIdAndroid;
    client.applicationIdIos = applicationIdIos;
    client.androidProjectNumber = androidProjectNumber;
    client.region = region;
    engine::Services::Get().StartPushClient(client);
}

void PushRegistrationComponent::UnregisterDevice() {
    if (endpointId.empty()) return;
    // Covers a call made before Start has run.
    EnsureClient();
    // The answer is not waited for and not looked at.
    engine::Services::Get().DeletePushEndpoint(endpointId, {});
}

}  // namespace kuroha
