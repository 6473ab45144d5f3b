#include "engine/InstantActions.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

void CallFunc::execute()
{
    // The callback may stop this very action and drop the last reference to it: keep it
    // (and so what the callback captured) alive until the call returns.
    Ref<Action> keep = referenceCount() > 0 ? Ref<Action>(this) : Ref<Action>();
    if (fn_) fn_();
}

void Place::execute() { target_->setPosition(p_); }
void Show::execute() { target_->setVisible(true); }
void Hide::execute() { target_->setVisible(false); }
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

void FlipX::execute()
{
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedX(flipped_);
}

void FlipY::execute()
{
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedY(flipped_);
}

void RemoveSelf::execute()
{
    Ref<Node> keep(target_);  // alive until the step that removed it has returned
    target_->removeFromParent(cleanup_);
}

}  // namespace engine
