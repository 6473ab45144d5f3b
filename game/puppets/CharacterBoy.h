#pragma once
// Jacob: two-segment limbs, a leg-turning walk and expressions that appear on an overlay that
// is otherwise transparent.
#include "game/puppets/Puppet.h"

namespace game {

class CharacterBoy : public Puppet {
public:
    static engine::Ref<CharacterBoy> create(engine::Context& ctx);
    explicit CharacterBoy(engine::Context& ctx) : Puppet(ctx) {}
    std::string typeName() const override { return "CharacterBoy"; }
    // outfit 1 school, 2 party (the number fills the outfit images' names).
    void createCharacter(int outfit, int faceVariant);

protected:
    void applyExpression(engine::Sprite* overlay, const HeadLook& head, Expression expression) override;
};

}  // namespace game
