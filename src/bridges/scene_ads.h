#pragma once
// Small scene components that reach the ad bridge: ShowInsertAd asks for an interstitial and a
// patch while it is shown, PatchAd once when it first becomes active, ShareApp opens the share
// sheet and the privacy dialog, AnalyticScript sends the mission-start event.
#include "engine/runtime/component.h"

#include <string>

namespace game {

class ShowInsertAd : public engine::Behaviour {
    ENGINE_COMPONENT(ShowInsertAd, engine::Behaviour)
  public:
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<ShowInsertAd>&) {}
};

class PatchAd : public engine::Behaviour {
    ENGINE_COMPONENT(PatchAd, engine::Behaviour)
  public:
    bool IsShowInster = true;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<PatchAd>& t) { t.Field("IsShowInster", &PatchAd::IsShowInster); }
};

class ShareApp : public engine::Behaviour {
    ENGINE_COMPONENT(ShareApp, engine::Behaviour)
  public:
    static engine::Ref<ShareApp> instance;
    std::string subject = "Download and Play Now Kestrune";
    std::string body;

    ShareApp();
    void Start() override { instance = this; }
    void shareText();
    void ShowPri(int type);

    static void Reflect(engine::TypeBuilder<ShareApp>& t) {
        t.Field("subject", &ShareApp::subject)
            .Field("body", &ShareApp::body)
            .Method("shareText", &ShareApp::shareText)
            .Method("ShowPri", &ShareApp::ShowPri);
    }
};

class AnalyticScript : public engine::Behaviour {
    ENGINE_COMPONENT(AnalyticScript, engine::Behaviour)
  public:
    void Start() override;
    static void Reflect(engine::TypeBuilder<AnalyticScript>&) {}
};

}  // namespace game
