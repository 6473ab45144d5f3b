#pragma once
// Olivia.
#include "game/puppets/Puppet.h"

namespace game {

class CharacterGirl2 : public Puppet {
public:
    static engine::Ref<CharacterGirl2> create(engine::Context& ctx);
    explicit CharacterGirl2(engine::Context& ctx) : Puppet(ctx) {}
    std::string typeName() const override { return "CharacterGirl2"; }
    // outfit 1 school, 2 party; faceVariant 1 rests on head 1, anything else on head 2.
    void createCharacter(int outfit, int faceVariant);
    void sadFace(float seconds) { showExpression(Expression::Sad, seconds); }
    void angryFace(float seconds) { showExpression(Expression::Angry, seconds); }
};

}  // namespace game
