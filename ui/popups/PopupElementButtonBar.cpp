#include "ui/popups/PopupElementButtonBar.h"

#include "ui/popups/PopupElementButtonBarHalf.h"

namespace view = platform::view;

view::View PopupElementButtonBar::body() const {
    using namespace platform::view;
    return HStack(VerticalAlignment::center, 0,
                  {
                      PopupElementButtonBarHalf{true, button1Text, button1Loading, button1Fill,
                                                button1TextColor, button1Action},
                      PopupElementButtonBarHalf{false, button2Text, button2Loading, button2Fill,
                                                button2TextColor, button2Action},
                  });
}
