#pragma once

// The corners of a popup's card and buttons; each popup view maps a style to
// its own radius (the card: 0, 10, 30; a button: 0, 10, 25).
enum class ZephrinCornerStyle { squared, rounded, capsule };
