#include "platform/view/SizeClass.h"

namespace platform::view {

SizeClasses SizeClasses::of(double width, double height, bool tablet) {
    using enum UserInterfaceSizeClass;
    if (tablet) return {regular, regular};
    return {compact, height > width ? regular : compact};
}

}  // namespace platform::view
