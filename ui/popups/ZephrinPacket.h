#pragma once

#include <utility>

#include "ui/popups/ZephrinBucket.h"
#include "ui/popups/ZephrinBuilder.h"

// The popups one view tree registers: made from a builder block, which runs
// once, when the packet is made.
//
//     ZephrinPacket ratingPopUp([] { return ZephrinBuilder::buildBlock(ButtonsPrompt{}); });
struct ZephrinPacket {
    ZephrinBucket popups;

    ZephrinPacket() = default;
    template <typename Block>
    requires requires(Block block) {
        { block() } -> std::convertible_to<ZephrinBucket>;
    }
    explicit ZephrinPacket(Block&& block) : popups(std::forward<Block>(block)()) {}
};
