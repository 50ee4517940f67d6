#pragma once
// Start-up of the cloud services and the fetch of the remote configuration, whose "config" value is
// the catalogue version the song catalogue compares ("cloud_remote_config_version"). One instance:
// the first registers itself, later ones destroy themselves.
#include "platform/cloud/RemoteConfigTypes.h"
#include "platform/core/Behaviour.h"

class CloudSetup final : public Engine::Behaviour {
public:
    static constexpr const char* kVersionKey = "cloud_remote_config_version";
    static constexpr const char* kDefaultVersion = "0.0.1";

    static inline bool init = false;  // the services answered "available"

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Run();
    static void OnFetchEnded(Engine::FetchOutcome outcome);  // worker thread
    static void ApplyRemoteValues();                         // main thread
};
