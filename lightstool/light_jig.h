// The jig that places a light made from a lights tool: its position, then (when the tool wants
// one) its target.
#pragma once
#include "db/lights/XrDbLight.h"
#include "ed/XrEdJig.h"

class XrDbLightJig : public XrEdJig {
public:
    // The light is not owned and not yet in a database.
    XrDbLightJig(XrDbLight* light, bool has_target) : light_(light), has_target_(has_target) {}
    ~XrDbLightJig() override = default;

    // True when the light was placed (its position and target set), false when the user
    // cancelled (the light is as it was). `dropped`: the light already stands at its drop point.
    bool run(bool dropped);

    DragStatus sampler() override;
    bool update() override;
    XrDbEntity* entity() const override { return light_; }

    const XrGePoint3d& position() const { return position_; }
    const XrGePoint3d& target() const { return target_; }
    int stage() const { return stage_; }

private:
    // `point` 10 below `from` along world Z.
    static XrGePoint3d below(const XrGePoint3d& from) { return from - XrGeVector3d(0, 0, 10); }
    DragStatus sample_target();
    DragStatus sample_position();
    DragStatus sample_position_without_target();

    XrDbLight* light_;
    XrGePoint3d position_;
    XrGePoint3d target_;
    int stage_ = 0;  // 0 asking the position, 1 the target, 2 done
    bool has_target_;
};
