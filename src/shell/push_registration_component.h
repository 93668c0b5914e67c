#pragma once
// The push-notification registration, over the platform's push client. At start it reads its
// credentials and application ids from the app's settings (the settings file; empty unless given),
// starts the client and takes the production ids as the ones in use. Registering a device is not
// done yet: RegisterDevice and CheckForDeviceToken do nothing, and no endpoint is ever known, so
// UnregisterDevice has nothing to delete. Credentials and ids never reach the log.
#include <cstdint>
#include <string>

#include "data/app_property.h"
#include "platform/component.h"

namespace kuroha {

// The service's north-east Asia (Tokyo) region, used when the settings name none.
inline constexpr const char* kDefaultPushRegion = "ap-northeast-1";

class PushRegistrationComponent final : public engine::ComponentOf<PushRegistrationComponent> {
public:
    static constexpr const char* kTypeName = "PushRegistrationComponent";
    const char* TypeName() const override { return kTypeName; }

    // From the settings.
    std::string accessKey;
    std::string secretKey;
    std::string androidProductionAppId;
    std::string androidDevelopmentAppId;
    std::string iosProductionAppId;
    std::string iosDevelopmentAppId;
    std::string androidProjectNumber;
    std::string region = kDefaultPushRegion;
    // Chosen at start: the production ids.
    std::string applicationIdAndroid;
    std::string applicationIdIos;
    // Kept for a registration; nothing fills them yet.
    std::string endpointId;
    std::string deviceToken;
    int32_t counter = 0;

    void ReadSettings(const AppProperty::Settings& settings);
    void Start() override;  // reads the settings, starts the client, picks the ids in use

    void RegisterDevice() {}
    void CheckForDeviceToken() {}
    // Deletes the known endpoint (none is ever known yet) without waiting for the answer.
    void UnregisterDevice();

    bool ClientStarted() const { return m_clientStarted; }

private:
    // The client is started on first use and kept.
    void EnsureClient();
    bool m_clientStarted = false;
};

}  // namespace kuroha
