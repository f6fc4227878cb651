// Jigs: an entity dragged into place by the user. A jig overrides the sampler (asks for the next
// input), the update (applies it to the entity) and the entity (what is drawn while dragging).
// The host has no cursor: every drag is one question of the scripted user (a point, Enter or
// cancel) with the jig's prompt; an unanswered prompt cancels.
#pragma once
#include <string>

#include "ge/XrGeGeometry.h"
#include "rx/XrRxObject.h"
#include "xred_api.h"

class XrDbEntity;

class XRED_API XrEdJig : public XrRxObject {
public:
    enum DragStatus { kNormal = 0, kNull = -1, kCancel = -4, kNoChange = -6 };
    // The input the jig takes; kept for the prompts (nothing constrains a scripted point).
    enum UserInputControls : unsigned {
        kGovernedByOrthoMode = 0x0001,
        kNullResponseAccepted = 0x0002,
        kDontEchoCancelForCtrlC = 0x0004,
        kNoZeroResponseAccepted = 0x0080,
        kAccept3dCoordinates = 0x1000,
    };

    XrEdJig();
    ~XrEdJig() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    void setDispPrompt(const wchar_t* prompt) { prompt_ = prompt ? prompt : L""; }
    const std::wstring& dispPrompt() const { return prompt_; }

    // One drag: the sampler asks; a new or unchanged point is taken (update, then the entity is
    // drawn) and answers kNormal; Enter answers kNull, cancel kCancel.
    DragStatus drag();

    virtual DragStatus sampler() = 0;
    virtual bool update() = 0;
    virtual XrDbEntity* entity() const = 0;

    // A point for the prompt: kNormal with `point`, kNull for Enter, kCancel.
    DragStatus acquirePoint(XrGePoint3d& point);
    // The same with a rubber band from `base`.
    DragStatus acquirePoint(XrGePoint3d& point, const XrGePoint3d& base);

    unsigned userInputControls() const { return controls_; }
    void setUserInputControls(unsigned controls) { controls_ = controls; }

private:
    std::wstring prompt_;
    unsigned controls_ = 0;
};

// How many times a jig's entity was drawn by drag (tests read it).
XRED_API int xredJigDrawCount();

namespace JigUtil {
// A direction from two points the user gives: "from", then "to" with a rubber band from it.
// False when either prompt is cancelled or answered with Enter, or the points coincide.
XRED_API bool GetVectorDirection(XrGeVector3d& direction, XrGePoint3d& from, XrGePoint3d& to);
// The same starting at `from`: only "to" is asked.
XRED_API bool GetVectorDirection(const XrGePoint3d& from, XrGeVector3d& direction, XrGePoint3d& to);
}  // namespace JigUtil
