#pragma once
// Sophia: always in the party outfit, and without the sad and angry faces.
#include "game/puppets/Puppet.h"

namespace game {

class CharacterGirl3 : public Puppet {
public:
    static engine::Ref<CharacterGirl3> create(engine::Context& ctx);
    explicit CharacterGirl3(engine::Context& ctx) : Puppet(ctx) {}
    std::string typeName() const override { return "CharacterGirl3"; }
    // faceVariant 1 rests on head 1, anything else on head 2.
    void createCharacter(int faceVariant);
};

}  // namespace game
