#pragma once

#include "platform/view/Views.h"

// The review prompt's header: the app icon, 70 by 70 points with rounded corners.
struct ZephrinReviewImageView {
    platform::view::View body() const;
};
