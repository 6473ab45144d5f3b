#pragma once
// Isabella.
#include "game/puppets/Puppet.h"

namespace game {

class CharacterGirl1 : public Puppet {
public:
    static engine::Ref<CharacterGirl1> create(engine::Context& ctx);
    explicit CharacterGirl1(engine::Context& ctx) : Puppet(ctx) {}
    std::string typeName() const override { return "CharacterGirl1"; }
    // outfit 1 school, 2 party; faceVariant 1 rests on head 1, anything else on head 2.
    void createCharacter(int outfit, int faceVariant);
    void sadFace(float seconds) { showExpression(Expression::Sad, seconds); }
    void angryFace(float seconds) { showExpression(Expression::Angry, seconds); }
};

}  // namespace game
