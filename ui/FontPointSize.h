#pragma once

#include "platform/view/Font.h"

// The point size of a text style at one of the app's seven text-size steps:
// the platform's standard sizes for the content-size categories extra small
// (step 0) to extra extra extra large (step 6); step 3 is the platform's
// default (body 17 points). Any other step, a fractional one included, and a
// style outside the eleven text styles give 0. A pure lookup.
float fontPointSize(platform::view::TextStyle style, float step);
