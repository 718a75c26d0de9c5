// The rifle's bolt and reload cycle, its spent cases and its sounds.
#include "engine/anim/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/by_name.h"
#include "engine/runtime/random.h"
#include "engine/runtime/time.h"
#include "shooting/rifle/gun.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kPoseFade = 0.5f;       // cross-fade into the bolt and reload clips
constexpr float kIdleFade = 0.3f;       // and back to the idle pose
constexpr float kBoltDoneAt = 0.9f;     // normalised time of the bolt clip that chambers a round
constexpr float kReloadDoneAt = 0.8f;   // of the reload clip that refills the magazine
constexpr float kBoltRollOnStart = 20;  // camera roll while zoomed as the bolt opens
constexpr float kBoltKickOnStart = 0.2f;
constexpr float kBoltRollOnEject = -5;  // and as the case flies
constexpr float kBoltKickOnEject = 0.1f;
constexpr float kShellForce = 2;
constexpr float kShellTorque = 10;
constexpr float kShellLifetime = 5;

constexpr const char* kAudioSourceType = "AudioSource";

// A rotation drawn uniformly from all rotations.
engine::Quaternion RandomRotation() {
    // Three uniform draws give an even spread over rotations. u1 divides the unit length between
    // two pairs: at 0.25, s1 squared is 0.75 and s2 squared is 0.25, so the quaternion has length
    // 1.
    const float u1 = engine::Random::value(), u2 = engine::Random::value(),
                u3 = engine::Random::value();
    const float twoPi = 2 * engine::Mathf::PI;
    const float s1 = std::sqrt(1 - u1), s2 = std::sqrt(u1);
    return engine::Quaternion(s1 * std::cos(twoPi * u2), s1 * std::sin(twoPi * u2),
                              s2 * std::sin(twoPi * u3), s2 * std::cos(twoPi * u3));
}

// A missing clip reads as 0, which stays below the bolt and reload thresholds.
float NormalizedTime(engine::Animation& anim, const std::string& clip) {
    const engine::AnimationState* state = anim.GetState(clip);
    return state ? state->normalizedTime() : 0;
}

}  // namespace

engine::Animation* Gun::RifleAnimation() const {
    return gameObject()->GetComponentInChildren<engine::Animation>(true);
}

// Advances the cycle by at most one state per call. An empty chamber leads from kReady to kBolt,
// or to kReloadRequest when the magazine is empty too; a finished reload returns to kReady, from
// where the bolt chambers the first round.
void Gun::RunGunStates(engine::Animation& anim) {
    switch (gunState) {
        case kReady:
            if (AmmoIn >= 1) break;
            if (Clip < 1) {
                gunState = kReloadRequest;
                break;
            }
            anim.CrossFade(BoltPose, kPoseFade);
            if (Zooming) {
                // Read, changed and written back so that x and y of the offset survive.
                engine::Vector3 offset = look_.GetVector3("localCameraRotationOffset");
                offset.z = kBoltRollOnStart;
                look_.SetVector3("localCameraRotationOffset", offset);
                look_.SetFloat("stunY", kBoltKickOnStart);
            }
            PlaySound(SoundBoltStart);
            // The round leaves the magazine now but reaches AmmoIn when the bolt closes. From Clip
            // 5 the counts are 4 and 0 in between.
            Clip -= 1;
            gunState = kBolt;
            break;
        case kCooldown:
            if (engine::Time::time() >= CooldownTime + cooldownStamp_) gunState = kReady;
            break;
        case kBolt: {
            if (!anim.GetState(BoltPose)) {  // a rifle without a bolt clip chambers at once
                AmmoIn = 1;
                gunState = kReady;
                break;
            }
            // Starts a clip that stopped before its end was noticed; otherwise this state would
            // never be left.
            if (!anim.IsPlaying(BoltPose)) anim.Play(BoltPose);
            const float t = NormalizedTime(anim, BoltPose);
            // The clip stays past BoltTime for many frames, so boltout limits this to one case per
            // shot until Shoot clears it.
            if (t > BoltTime && !boltout) {
                EjectShell();
                boltout = true;
                if (Zooming) {
                    engine::Vector3 offset = look_.GetVector3("localCameraRotationOffset");
                    offset.z = kBoltRollOnEject;
                    look_.SetVector3("localCameraRotationOffset", offset);
                    look_.SetFloat("stunY", kBoltKickOnEject);
                }
            }
            // Shoot refuses to fire outside kReady, so no round can leave before this point of the
            // clip.
            if (t > kBoltDoneAt) {
                AmmoIn = 1;
                anim.CrossFade(IdlePose, kIdleFade);
                PlaySound(SoundBoltEnd);
                gunState = kReady;
            }
            break;
        }
        case kReloadRequest:
            // With no clip or no spare rounds the request is dropped. If chamber and magazine are
            // empty, kReady asks again on the next call, so the two states alternate until
            // AmmoPack rises.
            if (!anim.GetState(ReloadPose) || (AmmoPack < 1 && !InfinityAmmo)) {
                gunState = kReady;
                break;
            }
            anim.CrossFade(ReloadPose, kPoseFade);
            // A reload ends the zoom.
            Zooming = false;
            PlaySound(SoundReloadStart);
            gunState = kReloading;
            break;
        case kReloading: {
            if (!anim.GetState(ReloadPose)) {
                gunState = kReady;
                break;
            }
            if (!anim.IsPlaying(ReloadPose)) anim.CrossFade(ReloadPose, kPoseFade);
            // Nothing is counted until the clip passes 0.8, so leaving earlier changes no
            // ammunition.
            if (NormalizedTime(anim, ReloadPose) <= kReloadDoneAt) break;
            gunState = kReady;
            if (InfinityAmmo) {
                Clip = ClipSize;
            } else {
                // With ClipSize 5, a pack of 12 gives Clip 5 and leaves 7; a pack of 3 gives Clip
                // 3 and leaves 0. Clip is replaced, not added to, and must be computed before
                // AmmoPack changes.
                Clip = std::min(AmmoPack, ClipSize);
                AmmoPack = AmmoPack < ClipSize ? 0 : AmmoPack - ClipSize;
            }
            if (Clip >= 1) {
                anim.CrossFade(IdlePose, kIdleFade);
                PlaySound(SoundReloadEnd);
            }
            break;
        }
        default:
            break;
    }
}

// Called at once by a semi-automatic shot, otherwise partway through the bolt clip. Without a
// shell asset or spawn point it does nothing.
void Gun::EjectShell() {
    engine::Transform* spawn = ShellSpawn.Get();
    if (!Shell || !spawn) return;
    engine::GameObject* shell = engine::Instantiate(Shell, spawn->position(), spawn->rotation());
    if (!shell) return;
    if (auto* body = shell->GetComponent<engine::Rigidbody>()) {
        body->AddForce(spawn->right() * kShellForce);
        // The random rotation's Euler angles serve as the torque, so cases tumble differently.
        body->AddTorque(engine::Quat::EulerAngles(RandomRotation()) * kShellTorque);
    }
    // Removal is timed so that spent cases do not pile up.
    engine::Destroy(shell, kShellLifetime);
}

// The rifle's own sound source is reached by type name, so that the rifle works (silently) with
// or without the sound module.
void Gun::PlaySound(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip) return;
    engine::Component* source = engine::by_name::ComponentOfType(gameObject(), kAudioSourceType);
    if (!source) return;
    const engine::Value name(clip.name);
    // The clip is passed by name. If the source does not take PlayOneShot, the clip is set as its
    // field and played from there.
    if (engine::by_name::Call(*source, "PlayOneShot", &name)) return;
    if (engine::by_name::SetField(*source, "clip", name)) engine::by_name::Call(*source, "Play");
}

void Gun::SetAudioPitch(float pitch) {
    engine::Component* source = engine::by_name::ComponentOfType(gameObject(), kAudioSourceType);
    if (source) engine::by_name::SetField(*source, "pitch", engine::Value(pitch));
}

}  // namespace game
