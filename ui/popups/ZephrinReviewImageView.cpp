#include "ui/popups/ZephrinReviewImageView.h"

namespace view = platform::view;

view::View ZephrinReviewImageView::body() const {
    using namespace platform::view;
    return Image("Settings_app_icon").resizable().frame(70, 70).cornerRadius(15);
}
