#include "ui/popups/ZephrinFonts.h"

namespace view = platform::view;

const view::Font& ZephrinFonts::popupHeadlineFont() {
    static const view::Font font = view::Font::system(21, view::FontWeight::bold, view::FontDesign::rounded);
    return font;
}

const view::Font& ZephrinFonts::bannerHeadlineFont() {
    static const view::Font font = view::Font::system(15, view::FontWeight::bold, view::FontDesign::rounded);
    return font;
}

const view::Font& ZephrinFonts::popupBodyFont() {
    static const view::Font font =
        view::Font::system(15, view::FontWeight::regular, view::FontDesign::rounded);
    return font;
}

const view::Font& ZephrinFonts::popupButtonFont() {
    static const view::Font font = view::Font::system(18, view::FontWeight::bold, view::FontDesign::rounded);
    return font;
}
