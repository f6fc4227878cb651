/*
 * Lets the user drag a light into place, asking for its position and then, if wanted, its target.
 * run() counts the stages and starts one drag for each; during a drag sampler() turns the cursor
 * into position_ or target_, and update() copies these to the light. A drag without a target still
 * yields one, 10 units below the position.
 */
#include "light_jig.h"

#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "ed/XrEdView.h"

namespace {

constexpr unsigned kSamplerControls = 0x1082;

void set_prompt(XrEdJig& jig, unsigned id) {
    camera_resources_scope texts;
    jig.setDispPrompt(camera_resources_scope::text(id).str().c_str());
}

// `p` moved 10 units down the Z axis of the user coordinate system.
XrGePoint3d below_in_user_coordinates(const XrGePoint3d& p) {
    // The codes 0 and 1 name the world and the user system for xredTrans. With a user Z axis along
    // world X, the world point (5, 0, 0) comes back as (-5, 0, 0).
    resbuf world{}, user{};
    world.restype = user.restype = RTSHORT;
    world.resval.rint = 0;
    user.resval.rint = 1;
    double at[3] = {p.x, p.y, p.z};
    // If either transformation fails, the drop is made along world Z from the untouched `p`, not
    // from the half-converted `at`.
    if (xredTrans(at, &world, &user, 0, at) != RTNORM) return p - XrGeVector3d(0, 0, 10);
    at[2] -= 10;
    if (xredTrans(at, &user, &world, 0, at) != RTNORM) return p - XrGeVector3d(0, 0, 10);
    return {at[0], at[1], at[2]};
}

}  // namespace

bool XrDbLightJig::run(bool dropped) {
    if (!light_) return false;
    // The drags move the light as they go: a cancel puts it back.
    const XrGePoint3d was_at = light_->position(), was_aimed_at = light_->targetLocation();
    // The drop point stands for the first answer. Without a target nothing is left to ask, so
    // stage 2 ends the loop before any drag; with one, only the target is asked.
    if (dropped) {
        position_ = light_->position();
        if (!has_target_) {
            target_ = below(position_);
            stage_ = 2;
        } else {
            stage_ = 1;
        }
    }
    bool repeat = false;
    for (;;) {
        // The stage is not set back for a repeat. A spot light aimed at itself leaves stage 1 as
        // 2, `repeat` lets the loop go on, and the next answer makes it 3.
        if (stage_ >= 2 && !repeat) break;
        repeat = false;
        set_prompt(*this, stage_ == 0 ? strings::camera::kLightPromptPosition : strings::camera::kLightPromptTarget);
        const DragStatus answer = drag();
        if (answer == kNull) {
            // An empty answer takes a default: the origin, aimed at (0, 0, -10), or for the target
            // the point below the position already chosen.
            if (stage_ == 0) {
                position_ = XrGePoint3d::kOrigin;
                target_ = XrGePoint3d(0, 0, -10);
            } else {
                target_ = below(position_);
            }
        } else if (answer == kCancel) {
            light_->setPosition(was_at);
            light_->setTargetLocation(was_aimed_at);
            return false;
        }
        ++stage_;
        // One answer is enough here, since the position sampler has set the target along with it.
        if (!has_target_) break;
        if (stage_ > 0 && (answer == kNormal || answer == kNull) && light_->lightType() == XrDbLight::kSpotLight &&
            light_->position().isEqualTo(target_))
            repeat = true;  // a spot light cannot aim at itself: ask for the target again
    }
    light_->setPosition(position_);
    light_->setTargetLocation(target_);
    return true;
}

// The target is sampled from stage 1 upward, not at 1 alone, because a repeated target question
// runs at stage 2 or more.
XrEdJig::DragStatus XrDbLightJig::sampler() {
    setUserInputControls(kSamplerControls);
    if (!has_target_) return sample_position_without_target();
    return stage_ >= 1 ? sample_target() : sample_position();
}

XrEdJig::DragStatus XrDbLightJig::sample_target() {
    XrGePoint3d point;
    // The position serves as base point for the cursor. Any status but kNormal goes back to the
    // drag as it is and leaves target_ alone.
    if (const DragStatus got = acquirePoint(point, position_); got != kNormal) return got;
    if (point.isEqualTo(target_)) return kNoChange;
    target_ = point;
    return kNormal;
}

XrEdJig::DragStatus XrDbLightJig::sample_position() {
    XrGePoint3d point;
    if (const DragStatus got = acquirePoint(point); got != kNormal) return got;
    // An unmoved cursor reports no change, so the light is not updated for nothing.
    if (point.isEqualTo(position_)) return kNoChange;
    position_ = point;
    target_ = below(point);
    return kNormal;
}

XrEdJig::DragStatus XrDbLightJig::sample_position_without_target() {
    XrGePoint3d point;
    if (const DragStatus got = acquirePoint(point); got != kNormal) return got;
    if (point.isEqualTo(position_)) return kNoChange;
    position_ = point;
    // Down follows the user's coordinate system here, whereas sample_position() goes down world Z.
    target_ = below_in_user_coordinates(point);
    return kNormal;
}

bool XrDbLightJig::update() {
    if (!light_) return false;
    light_->setPosition(position_);
    light_->setTargetLocation(target_);
    // While the position is still being asked, the direction is not set from the two points.
    if (stage_ >= 1) light_->setLightDirection(target_ - position_);
    return true;
}
