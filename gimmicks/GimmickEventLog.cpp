/*
 * Builds a one-line text of an object's visible state and writes it to the log, on request or when
 * it changes. Update compares the new text of each watched object with the one it logged last, so
 * the text itself decides what counts as a change. Anything added to Description therefore also
 * becomes something that triggers a log line.
 */
#include "gimmicks/GimmickEventLog.h"

#include <cmath>
#include <cstdio>

#include "gimmicks/Pinch.h"
#include "gimmicks/SharedMaterial.h"
#include "gimmicks/ToggleRotation.h"
#include "gimmicks/ToggleRotation_Anime.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Camera.h"
#include "platform/widgets/Sprite.h"

namespace {
std::string Number(float v) {
  // Values that would print as zero lose their sign: -0.003 would otherwise give "-0.00" and look
  // like a change from "0.00".
  if (std::fabs(v) < 0.005f) v = 0;  // no "-0.00"
  char text[32];
  // snprintf is bounded by the buffer, so a very large value is cut short instead of overrunning
  // it.
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}
}  // namespace

void GimmickEventLog::Log(const std::string& message) {
  mw::Log::Info("gimmick " + message);
}

void GimmickEventLog::Describe(mw::GameObject* object) {
  if (!object) {
    mw::Log::Warning("GimmickEventLog " + gameObject()->Path() + ": nothing to describe");
    return;
  }
  mw::Log::Info("gimmick " + Description(*object));
}

std::string GimmickEventLog::Description(const mw::GameObject& o) {
  mw::Vec3 p = o.localPosition;
  std::string out =
      o.name + " at (" + Number(p.x) + ", " + Number(p.y) + ") turned " + Number(o.localEulerAngles.z);
  // From here on, each part is added only if the object carries the component, so the length of
  // the line varies between objects.
  if (auto* sprite = o.GetComponent<mw::Sprite>()) {
    out += " sprite " + sprite->sprite_name + " depth " + std::to_string(sprite->depth) + " alpha " +
           Number(sprite->alpha());
    mw::Vec2 offset = SharedMaterial::MainTextureOffset(sprite->sprite_name);
    if (offset.x != 0 || offset.y != 0) out += " offset " + Number(offset.y);
  }
  if (auto* pinch = o.GetComponent<Pinch>()) out += " zoom " + Number(pinch->zoom_value);
  if (auto* toggle = o.GetComponent<ToggleRotation>()) out += " pose " + std::to_string(toggle->roll_state);
  if (auto* toggle = o.GetComponent<ToggleRotation_Anime>())
    out += " pose " + std::to_string(toggle->roll_state);
  if (auto* camera = o.GetComponent<mw::Camera>()) out += " size " + Number(camera->orthographic_size);
  return out;
}

void GimmickEventLog::Update() {
  // Follows changes to the list made at run time. New entries start empty and no description is
  // empty, so a newly watched object is logged on its first frame.
  last_.resize(watch.size());
  for (size_t i = 0; i < watch.size(); ++i) {
    if (!watch[i]) continue;
    std::string now = Description(*watch[i]);
    // Changes below the printed precision stay quiet: 1.001 and 1.002 both read "1.00".
    if (now == last_[i]) continue;
    last_[i] = now;
    mw::Log::Info("gimmick " + now);
  }
}

void GimmickEventLog::Register() {
  mw::TypeRegistry::Register<GimmickEventLog>("GimmickEventLog")
      .Field("watch", &GimmickEventLog::watch)
      .Method("Log", &GimmickEventLog::Log)
      .Method("Describe", &GimmickEventLog::Describe);
}
